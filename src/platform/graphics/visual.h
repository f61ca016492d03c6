// The base of every component that takes part in drawing.
#pragma once

#include <memory>
#include <span>

#include "platform/graphics/draw_list.h"
#include "platform/scene/component.h"

namespace tessaly {

class Sprite;
class View;

/// What a node hands down to its own components and to its descendants while a frame is drawn.
struct DrawState {
  Affine toPixels;  ///< From the node's local space.
  Rect rect;        ///< The node's own, in that space.
  PixelRect clip;
  float alpha = 1;
  int layer = 0;                 ///< A node on layer 0 is drawn on its parent's layer.
  const View* canvas = nullptr;  ///< The canvas that draws the node; none in the world.

  /// Whether anything within `margin` units of a local rectangle can be seen.
  bool Shows(const Rect& area, float margin = 0) const {
    return !PixelRect::Covering(toPixels, {area.min - margin, area.max + margin}).Grown(1).Intersection(clip).Empty();
  }
};

class Visual : public Component {
 public:
  Visual() : Component(true) {}

  /// The component as a visual, or null.
  static Visual* Of(Component& component) { return component.IsVisual() ? static_cast<Visual*>(&component) : nullptr; }
  static const Visual* Of(const Component& component) { return Of(const_cast<Component&>(component)); }

  /// Changes how the node and its descendants are drawn.
  virtual void Affect(DrawState&) const {}
  /// Adds triangles. It must not change the scene.
  virtual void Draw(DrawList&, const DrawState&) {}
  /// Makes ahead the pictures that Draw needs when the node is scaled by any factor from `low` to `high`, its own and
  /// `others`, which may come to take their place. See View::Prepare.
  virtual void Prepare(const DrawState&, float /*low*/, float /*high*/,
                       std::span<const std::shared_ptr<Sprite>> /*others*/) const {}

  /// Under a camera, a higher order is drawn later, and equal ones in the order of the tree. A canvas ignores it.
  int order = 0;
};

}  // namespace tessaly
