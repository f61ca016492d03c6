// Shows a sprite in the world, with the sprite's pivot at the node's position. The node's own size plays no part.
#pragma once

#include "platform/graphics/sprite.h"
#include "platform/graphics/visual.h"

namespace tessaly {

class SpriteRenderer : public Visual {
 public:
  static void Reflect(Type<SpriteRenderer>& type);

  float Alpha() const { return color.a; }
  void SetAlpha(float alpha) { color.a = alpha; }

  /// What the sprite covers, in the node's space and in the world.
  Rect LocalBounds() const;
  Rect Bounds() const;

  void Draw(DrawList& list, const DrawState& state) override;

  std::shared_ptr<Sprite> sprite;
  Color color;
  DrawMode drawMode = DrawMode::Simple;
  Vec2 size{};  ///< When sliced or tiled; a simple sprite has its own size.
  Blend blend = Blend::Normal;
};

}  // namespace tessaly
