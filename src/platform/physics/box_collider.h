// Hit areas in the world, and the queries that find them. A query sees every move made before it, and no collider that
// is disabled or on an inactive node.
#pragma once

#include <functional>

#include "platform/base/math.h"
#include "platform/scene/component.h"

namespace tessaly {

class BoxCollider : public Component {
 public:
  static void Reflect(Type<BoxCollider>& type);

  /// In the world. The box follows its node's scale; when the node is turned, these are its upright bounds.
  Rect Bounds() const;

  Vec2 size = {100, 100};
  Vec2 offset{};  ///< Of the centre, in the node's space.

 private:
  void OnEnabled() override;
};

using ColliderPreference = std::function<bool(const BoxCollider&)>;

/// A collider that touches the rectangle between two corners, which may have no width or height. The mask has the
/// bit `1 << layer` for each node layer to look at. Of several, it gives one that `prefer` accepts, and then the
/// one whose centre is nearest.
Ref<BoxCollider> OverlapArea(Vec2 corner, Vec2 oppositeCorner, int layerMask, const ColliderPreference& prefer = {});

inline Ref<BoxCollider> OverlapPoint(Vec2 point, int layerMask) { return OverlapArea(point, point, layerMask); }

}  // namespace tessaly
