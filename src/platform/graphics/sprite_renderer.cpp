/*
 * Places a sprite around its node by the pivot and passes it to DrawSprite. LocalBounds serves
 * both culling and drawing, so the two always agree.
 */
#include "platform/graphics/sprite_renderer.h"

namespace tessaly {

REGISTER_CLASS(SpriteRenderer);

void SpriteRenderer::Reflect(Type<SpriteRenderer>& type) {
  type.Field("sprite", &SpriteRenderer::sprite)
      .Field("color", &SpriteRenderer::color)
      .Field("drawMode", &SpriteRenderer::drawMode)
      .Field("size", &SpriteRenderer::size)
      .Field("blend", &SpriteRenderer::blend)
      .Field("order", &SpriteRenderer::order)
      .Property("alpha", &SpriteRenderer::Alpha, &SpriteRenderer::SetAlpha);
}

Rect SpriteRenderer::LocalBounds() const {
  if (!sprite) return {};
  const Vec2 shown = drawMode == DrawMode::Simple ? sprite->Size() : size;
  // A pivot of (0.5, 0) with a size of (4, 2) puts the bottom left at (-2, 0).
  return Rect::FromSize(-sprite->pivot * shown, shown);
}

Rect SpriteRenderer::Bounds() const { return GetNode().ToWorld().Bounds(LocalBounds()); }

void SpriteRenderer::Draw(DrawList& list, const DrawState& state) {
  const Rect rect = LocalBounds();
  if (!sprite || color.a <= 0 || !state.Shows(rect)) return;
  list.SetBlend(blend);
  // The state's alpha multiplies the sprite's own in a copy, so `color` stays as it was set.
  DrawSprite(list, state.toPixels, *sprite, rect, drawMode, {color.WithAlpha(color.a * state.alpha)});
}

}  // namespace tessaly
