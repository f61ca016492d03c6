// Automatic sizes and places. Layout runs once a frame, after `OnLateFrame` and from the top of the tree down, so
// nothing has to be marked as changed. It allocates nothing in a steady frame.
#pragma once

#include "platform/scene/component.h"

namespace tessaly {

NAMED_ENUM(Axis, Horizontal, Vertical);
/// `Start` is the left or the top.
NAMED_ENUM(Alignment, Start, Center, End);

/// Lays out a node and all below it now, for code that needs the result within the frame.
void RebuildLayout(Node& node);

/// What the node's own label, icon, image, stack or grid would like.
float ContentWidth(const Node& node);
float ContentHeight(const Node& node, float width);

class LayoutController : public Component {
 public:
  virtual void Apply() = 0;

 private:
  void OnCreated() override;
};

/// Places the active children of its node, in their order.
class LayoutGroup : public LayoutController {
 public:
  static void Reflect(Type<LayoutGroup>& type);

  virtual float PreferredWidth() const = 0;
  virtual float PreferredHeight(float width) const = 0;

  Insets padding;

 protected:
  static float Fraction(Alignment alignment) { return float(alignment) / 2; }
  /// `corner` is the child's top left, measured rightwards and downwards from the group's.
  static void Place(Node& child, Vec2 corner, Vec2 size);
  Vec2 PaddingSize() const { return {padding.left + padding.right, padding.top + padding.bottom}; }
};

/// Gives its node the size of its content, about the pivot.
class SizeFitter : public LayoutController {
 public:
  static void Reflect(Type<SizeFitter>& type);

  void Apply() override;
  bool Fits(int axis) const { return IsEnabled() && (axis == 0 ? horizontal : vertical); }
  /// Holds a length between the limits.
  float Limited(int axis, float length) const;

  bool horizontal = false;
  bool vertical = true;
  Vec2 minSize{};
  Vec2 maxSize{};  ///< 0 sets no limit.
};

/// How a stack treats one child. The stack adds it where a template did not.
class LayoutElement : public Component {
 public:
  static void Reflect(Type<LayoutElement>& type);

  /// Null for a child that takes no part in layout.
  static LayoutElement* Of(Node& child);

  /// Whether the stack chooses this side, because the node came without a size there.
  bool IsAutomatic(int axis) const { return axis == 0 ? automaticWidth : automaticHeight; }

  bool ignoreLayout = false;
  /// Above 0, the child's length is this share of the room that the others leave.
  float flexible = 0;
  Vec2 minSize{};

 private:
  bool known = false;
  bool automaticWidth = false;
  bool automaticHeight = false;
};

}  // namespace tessaly
