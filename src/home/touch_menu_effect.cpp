// The sparkle under the player's finger on the menus. Only templates use these components.
#include "platform/graphics/effects/particle_system.h"
#include "platform/graphics/view.h"
#include "platform/host/input.h"

namespace tessaly::home {
namespace {

/// Puts a copy of an effect wherever the screen is pressed.
class TouchMenuEffect : public Component {
 public:
  static void Reflect(Type<TouchMenuEffect>& type) {
    type.Field("TouchMenuParticle", &TouchMenuEffect::TouchMenuParticle)
        .Field("touchCamera", &TouchMenuEffect::touchCamera)
        .Field("delayClickEffect", &TouchMenuEffect::delayClickEffect);
  }

 private:
  void OnStarted() override { SetEnabled(TouchMenuParticle && touchCamera); }

  void OnFrame() override {
    currentDelay += Time::Delta();
    const std::span<const Touch> touches = Input::Touches();
    if (currentDelay <= delayClickEffect || touches.empty() || touches.front().phase != TouchPhase::Began) return;
    SpawnParticle(touchCamera->ScreenToWorld(touches.front().position));
  }

  void SpawnParticle(Vec2 worldPosition) {
    const Ref<Node> copy = TouchMenuParticle->Clone(&GetNode());
    copy->SetWorldPosition(worldPosition);
    copy->SetActive(true);
  }

  Ref<Node> TouchMenuParticle;
  Ref<View> touchCamera;
  float delayClickEffect = 0;  ///< Seconds after the start in which presses show nothing.
  float currentDelay = 0;
};

/// Removes its node once the particles there have died, or their screen has been hidden.
class OneShotEffect : public Component {
  void OnFrame() override {
    if (!Get<ParticleSystem>()->IsPlaying()) GetNode().Destroy();
  }
  void OnDisabled() override { GetNode().DestroyLater(); }
};

/// Marks a place for the player's friends, and does nothing.
class SocialList : public Component {};

REGISTER_CLASS(TouchMenuEffect);
REGISTER_CLASS(OneShotEffect);
REGISTER_CLASS(SocialList);

}  // namespace
}  // namespace tessaly::home
