// Short ways to place and size what is on screen.
#pragma once

#include "platform/scene/node.h"

namespace tessaly {
class Camera;
class SpriteRenderer;
}  // namespace tessaly

namespace tessaly::core::VelHelpers {

inline void SetLocalX(Node& node, float x) { node.SetLocalPosition({x, node.LocalPosition().y}); }
inline void SetLocalY(Node& node, float y) { node.SetLocalPosition({node.LocalPosition().x, y}); }
inline void SetLocalPosition(Node& node, float x, float y) { node.SetLocalPosition({x, y}); }

inline void SetX(Node& node, float x) { node.SetWorldPosition({x, node.WorldPosition().y}); }
inline void SetY(Node& node, float y) { node.SetWorldPosition({node.WorldPosition().x, y}); }
inline void AddY(Node& node, float y) { SetY(node, node.WorldPosition().y + y); }

/// For a sprite renderer, an image or a label.
void SetAlpha(auto& look, float alpha) { look.SetAlpha(alpha); }

/// World units. The width is set by scaling; the height too, unless the sprite is sliced or tiled. A sprite that covers
/// nothing is left alone.
void SetSizeX(SpriteRenderer& renderer, float width);
void SetSizeY(SpriteRenderer& renderer, float height);
/// In the parent's units for a sliced sprite, otherwise in the world's.
float GetSizeX(const SpriteRenderer& renderer);
float GetSizeY(const SpriteRenderer& renderer);

Rect GetViewMinMax(const Camera& camera);

/// Stored positions are "x:y:z", where z is 0. Reading gives 0 for a part that is missing or no number.
std::string Vector3ToString(Vec2 position);
Vec2 StringToVector3(std::string_view text);

}  // namespace tessaly::core::VelHelpers
