/*
 * Plays a glint on its node for as long as the component is enabled, each round starting the next
 * when it completes.
 */
#include "progression/result/star_effect.h"

#include "platform/animation/tween.h"
#include "platform/time/random.h"

namespace tessaly::progression {

REGISTER_CLASS(starEffect);
REGISTER_CLASS(StarCrownBar);

void starEffect::Reflect(Type<starEffect>& type) {
  type.Field("duration", &starEffect::duration).Field("scaleTo", &starEffect::scaleTo);
}

void starEffect::OnDisabled() { Tween::KillAll(this); }

void starEffect::Glint() {
  const Ref<Node> node = &GetNode();
  const float delay = Random::Range(0.f, 1.5f);
  node->place.rotation = 0;
  node->place.scale = {0, 0};
  // With the default duration and a delay of 1, the node swells from 1 to 1.5 seconds, shrinks
  // until 2 and turns through both; then a new delay is drawn.
  Tween::Sequence(this)
      .Insert(delay, Tween::Rotate(node, 180, duration * 2))
      .Insert(delay, Tween::Scale(node, {scaleTo, scaleTo}, duration))
      .Insert(delay + duration, Tween::Scale(node, {0, 0}, duration))
      .OnComplete({this, &starEffect::Glint});
}

}  // namespace tessaly::progression
