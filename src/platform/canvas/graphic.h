// Something that fills its node's rectangle: an image, a label or an icon. Under a canvas it is part of the interface;
// under none, cameras draw it like a sprite, by `order`.
#pragma once

#include "platform/graphics/visual.h"

namespace tessaly {

class Graphic : public Visual {
 public:
  static void Reflect(Type<Graphic>& type);

  float Alpha() const { return color.a; }
  void SetAlpha(float alpha) { color.a = alpha; }

  /// The size that the content would like, for layout.
  virtual float PreferredWidth() const { return 0; }
  virtual float PreferredHeight(float /*width*/) const { return 0; }

  Color color;
  /// Multiplies `color`. It belongs to the control that shows its press with it, and is not kept in templates.
  Color tint;
  /// Whether a pointer over the rectangle stops here, however transparent it is. On for images, off for text.
  bool blocksInput = false;

 protected:
  Color ShownColor(const DrawState& state) const { return color * tint * Color::White().WithAlpha(state.alpha); }
};

}  // namespace tessaly
