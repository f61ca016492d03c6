/*
 * Lays out children in a row or a column, with one algorithm for both, indexed by `along` and
 * `across`. Each query gathers the slots anew, measures widths, then heights, and reads the result
 * from `Extent`; `Apply` goes on to place the children. The slots are scratch storage that the
 * methods share, so `Gather` has to come before `Measure`, and width before height.
 */
#include "platform/canvas/layout/stack.h"

#include <algorithm>

namespace tessaly {

REGISTER_CLASS(VerticalStack);
REGISTER_CLASS(HorizontalStack);

void Stack::Reflect(Type<Stack>& type) {
  type.Base<LayoutGroup>()
      .Field("spacing", &Stack::spacing)
      .Field("justify", &Stack::justify)
      .Field("align", &Stack::align)
      .Field("stretch", &Stack::stretch);
}

// Starts from the child's own or its content's length, then applies the fitter's limits, and the
// element's minimum last, so that the minimum prevails.
float Stack::Slot::Wish(int axis) const {
  float length = node->place.sizeDelta[axis];
  if (FollowsContent(axis)) length = axis == 0 ? ContentWidth(*node) : ContentHeight(*node, size.x);
  if (fitter && fitter->Fits(axis)) length = fitter->Limited(axis, length);
  return std::max(length, element->minSize[axis]);
}

void Stack::Gather() const {
  slots.clear();
  for (int index = 0; index < GetNode().ChildCount(); ++index) {
    Node& child = GetNode().Child(index);
    if (const auto* element = LayoutElement::Of(child)) slots.push_back({&child, element, child.TryGet<SizeFitter>()});
  }
}

void Stack::Measure(int axis, std::optional<float> room) const {
  for (Slot& slot : slots) {
    const bool fitted = slot.fitter && slot.fitter->Fits(axis);
    // Sides along the stack, fixed sides and sides without a given room take their wish. What
    // remains is an automatic side across the stack, which fills the room or is capped by it.
    if (!room || axis == along || !slot.FollowsContent(axis)) {
      slot.size[axis] = slot.Wish(axis);
    } else {
      slot.size[axis] = stretch && !fitted ? *room : std::min(*room, slot.Wish(axis));
    }
  }
  if (room && axis == along) ShareOut(*room);
}

void Stack::ShareOut(float room) const {
  const auto shrinks = [this](const Slot& slot) { return along == 0 && slot.FollowsContent(0); };
  float shares = 0;
  float shrinkable = 0;
  for (Slot& slot : slots) {
    const float least = slot.element->minSize[along];
    // Flexible children start from their minimum, so their content does not count against the
    // room.
    if (slot.element->flexible > 0) slot.size[along] = least;
    shares += slot.element->flexible;
    if (shrinks(slot)) shrinkable += slot.size[along] - least;
  }
  const float spare = room - Extent(along);
  for (Slot& slot : slots) {
    float& length = slot.size[along];
    // With 300 to spare, shares of 1 and 3 receive 75 and 225.
    if (spare > 0 && shares > 0) length += spare * slot.element->flexible / shares;
    if (spare < 0 && shrinkable > 0 && shrinks(slot)) {
      // Each gives up the same fraction of what it has above its minimum. Widths 200 and 100 with
      // minimums 0 and 50 in a room of 240 lack 60 of 250, so they lose 48 and 12.
      length -= (length - slot.element->minSize[along]) * Clamp01(-spare / shrinkable);
    }
  }
}

float Stack::Extent(int axis) const {
  float extent = 0;
  for (const Slot& slot : slots) extent = axis == along ? extent + slot.size[axis] : std::max(extent, slot.size[axis]);
  // The check for empty also keeps the unsigned `size() - 1` from wrapping around.
  return axis == along && !slots.empty() ? extent + spacing * float(slots.size() - 1) : extent;
}

float Stack::PreferredWidth() const {
  Gather();
  Measure(0, std::nullopt);
  return Extent(0) + PaddingSize().x;
}

float Stack::PreferredHeight(float width) const {
  Gather();
  // The widths are settled as `Apply` would settle them, so that wrapped text reports its height
  // for the width it will get.
  Measure(0, width - PaddingSize().x);
  Measure(1, std::nullopt);
  return Extent(1) + PaddingSize().y;
}

void Stack::Apply() {
  const Vec2 room = GetNode().Size() - PaddingSize();
  Gather();
  Measure(0, room.x);
  Measure(1, room.y);

  Vec2 next(padding.left, padding.top);
  // Room left over moves the whole run: 100 to spare, centred, starts it 50 further on.
  next[along] += (room[along] - Extent(along)) * Fraction(justify);
  for (const Slot& slot : slots) {
    Vec2 corner = next;
    corner[across] += (room[across] - slot.size[across]) * Fraction(align);
    Place(*slot.node, corner, slot.size);
    next[along] += slot.size[along] + spacing;
  }
}

}  // namespace tessaly
