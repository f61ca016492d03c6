// Content that moves behind a window: dragged, flung, turned by the wheel, and springing back from beyond its ends.
// It runs on unscaled time.
#pragma once

#include "platform/canvas/graphic.h"
#include "platform/canvas/pointer/pointer.h"

namespace tessaly {

NAMED_ENUM(ScrollMovement, Elastic, Clamped, Unrestricted);

/// A component beside a scroll view that knows the ends better than the content's rectangle does.
class ScrollGuide {
 public:
  /// The positions that the content may rest at. Sides may be infinite.
  virtual Rect ScrollRange() const = 0;
  /// True when the guide made the move itself. Positive steps lead towards the end.
  virtual bool StepByWheel(float steps) = 0;

 protected:
  ~ScrollGuide() = default;
};

class ScrollView : public Component, public DragHandler, public WheelHandler {
 public:
  static void Reflect(Type<ScrollView>& type);

  Node& Viewport() const { return viewport ? *viewport : GetNode(); }
  bool IsDragging() const { return dragging; }
  void StopMovement();

  /// x runs from 0 at the left to 1 at the right, y from 1 at the top to 0 at the bottom; past the ends both go on.
  Vec2 NormalizedPosition() const;
  void SetHorizontalPosition(float normalized) { SetNormalized(0, normalized); }
  void SetVerticalPosition(float normalized) { SetNormalized(1, normalized); }
  /// Jumps no further than it takes to show a node of the content.
  void Reveal(const Node& node);
  /// Ends any overscroll at once.
  void ClampToRange();

  /// Once in each frame in which the content moved, with the normalised position.
  WiredEvent<Vec2> onValueChanged;
  Event<> DragBegan, Dragged, DragEnded;

  /// A child of the viewport.
  Ref<Node> content;
  /// By default the scroll view's own node. It needs a mask, and a graphic to take presses between the rows.
  Ref<Node> viewport;
  /// A thumb that runs along its parent, seen while the content moves.
  Ref<Graphic> indicator;
  bool horizontal = false;
  bool vertical = true;
  ScrollMovement movement = ScrollMovement::Elastic;
  bool inertia = true;
  float decelerationRate = 0.135f;  ///< The share of a fling's speed that is left after a second.
  float elasticity = 0.1f;          ///< About the seconds that springing back takes.
  float wheelStep = 220;            ///< Units for one notch.

  /// Of the content, in units a second.
  Vec2 velocity{};

 protected:
  bool OnPotentialDrag(const Pointer& pointer) override;
  /// Leaves a drag along the other axis to an enclosing scroll view.
  bool TakesDrag(const Pointer& pointer) const override;
  void OnBeginDrag(const Pointer& pointer) override;
  void OnDrag(const Pointer& pointer) override;
  void OnEndDrag(const Pointer& pointer) override;
  bool TakesWheel(Vec2 notches) const override;
  void OnWheel(Vec2 notches) override;

  void OnFrame() override;
  void OnLateFrame() override;
  void OnDisabled() override;

 private:
  bool Scrolls(int axis) const { return axis == 0 ? horizontal : vertical; }
  Rect Range() const;
  Rect BoundsInViewport(const Node& node) const;
  void SetNormalized(int axis, float normalized);
  void Pull(int axis, float distance, const Rect& range);
  void Coast(int axis, float seconds, const Rect& range);
  void ShowIndicator();

  bool dragging = false;
  /// What is left to travel of the wheel's turns.
  Vec2 wheelTravel{};
  std::optional<Vec2> announced;
  float restSeconds = 1e3f;
};

}  // namespace tessaly
