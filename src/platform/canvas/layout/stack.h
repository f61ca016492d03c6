// Rows and columns. A child keeps the size that it came with; a side of 0 is automatic: along the stack it is as long
// as the child's content, and across the stack it fills the room.
#pragma once

#include "platform/canvas/layout/layout.h"

namespace tessaly {

class Stack : public LayoutGroup {
 public:
  static void Reflect(Type<Stack>& type);

  void Apply() override;
  float PreferredWidth() const override;
  float PreferredHeight(float width) const override;

  float spacing = 0;
  /// Of the children together, along the stack.
  Alignment justify = Alignment::Start;
  /// Of each child, across the stack.
  Alignment align = Alignment::Center;
  /// When off, an automatic side across the stack fits the child's content too.
  bool stretch = true;

 protected:
  explicit Stack(Axis axis) : along(int(axis)), across(1 - int(axis)) {}

 private:
  struct Slot {
    Node* node;
    const LayoutElement* element;
    const SizeFitter* fitter;
    Vec2 size{};

    bool FollowsContent(int axis) const { return element->IsAutomatic(axis) || (fitter && fitter->Fits(axis)); }
    /// The height is for the width in `size`.
    float Wish(int axis) const;
  };

  void Gather() const;
  /// Sizes one side of every slot; without `room`, to its wish.
  void Measure(int axis, std::optional<float> room) const;
  void ShareOut(float room) const;
  float Extent(int axis) const;

  int along, across;
  mutable std::vector<Slot> slots;
};

class VerticalStack : public Stack {
 public:
  VerticalStack() : Stack(Axis::Vertical) {}
};

/// When the row is too narrow, the children of automatic width shrink.
class HorizontalStack : public Stack {
 public:
  HorizontalStack() : Stack(Axis::Horizontal) {}
};

}  // namespace tessaly
