/*
 * Narrows the clip of the draw state to the node's padded rectangle, so masks inside one another
 * show only what each of them leaves open.
 */
#include "platform/canvas/rect_mask.h"

namespace tessaly {

REGISTER_CLASS(RectMask);

void RectMask::Reflect(Type<RectMask>& type) { type.Field("padding", &RectMask::padding); }

Rect RectMask::LocalRect() const {
  const Rect rect = GetNode().LocalRect();
  return {rect.min + Vec2(padding.left, padding.bottom), rect.max - Vec2(padding.right, padding.top)};
}

void RectMask::Affect(DrawState& state) const {
  state.clip = state.clip.Intersection(PixelRect::Covering(state.toPixels, LocalRect()));
}

}  // namespace tessaly
