/*
 * Shows a glow where a finger holds a tile, and recycles the glows. A touch takes an idle effect
 * from the front of the queue and files it under the tile's address; the release finds it by that
 * address and puts it at the back. The touch calls just flip the animator's switch, while the
 * animation events show and hide the look.
 */
#include "gameplay/tiles/note_touch_effect.h"

#include "platform/graphics/view.h"
#include "platform/scene/templates.h"

namespace tessaly::gameplay {

REGISTER_CLASS(NoteTouchEffect);

void NoteTouchEffect::Reflect(Type<NoteTouchEffect>& type) {
  type.Field("look", &NoteTouchEffect::look)
      .Field("animator", &NoteTouchEffect::animator)
      .Method("OnAnimationShowStart", &NoteTouchEffect::OnAnimationShowStart)
      .Method("OnAnimationHideComplete", &NoteTouchEffect::OnAnimationHideComplete);
}

void NoteTouchEffect::PrepareArt() const {
  const auto [low, high] = animator->ScaleRange();
  View::Prepare(*look, low, high);
}

void NoteTouchEffect::OnTouchDown(Vec2 worldPosition) {
  GetNode().SetWorldPosition(worldPosition);
  animator->SetBool("show", true);
}

Ref<NoteTouchEffect> NoteTouchEffect::Instantiate() { return Clone(Ref<NoteTouchEffect>(this), GetNode().Parent()); }

void NoteTouchEffectManagement::OnTouchDown(const Node& tile, const TouchCover& touch) {
  // Cloning when no effect is idle keeps the front of the queue valid, and the pool grows to the
  // number of glows needed at once.
  if (queEffect.empty()) queEffect.push_back(baseEffectScript->Instantiate());
  const Ref<NoteTouchEffect> effect = queEffect.front();
  queEffect.pop_front();
  effect->OnTouchDown(noteCamera->ScreenToWorld(touch.position));
  // A tile keeps the first effect that it was given.
  dicEffect.try_emplace(&tile, effect);
}

void NoteTouchEffectManagement::OnTouchUp(const Node& tile) {
  // Extracting also forgets the tile, so a second release, or one for a tile that never had a
  // glow, ends at the next check.
  const auto shown = dicEffect.extract(&tile);
  if (!shown) return;
  shown.mapped()->OnTouchUp();
  // Joining at the back gives the hiding animation the longest time before this effect is used
  // again.
  queEffect.push_back(shown.mapped());
}

void NoteTouchEffectManagement::OnGameReset() {
  // Left of the view by a thousand units and the effect's own width.
  const float width = Length(baseEffectScript->GetNode().ToWorld().x);
  const Vec2 aside = noteCamera->GetNode().WorldPosition() - Vec2(width + 1000, 0);
  for (const Ref<NoteTouchEffect>& effect : queEffect) effect->GetNode().SetWorldPosition(aside);
}

}  // namespace tessaly::gameplay
