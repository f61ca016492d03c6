// What a component implements to hear fingers and the mouse wheel. A pointer lands on the topmost graphic that blocks
// input, and is answered by the nearest node at or above that graphic which has an enabled handler.
#pragma once

#include "platform/graphics/view.h"

namespace tessaly {

/// One finger, from its press to its release. Positions are on the `Screen`.
struct Pointer {
  /// The position, in the space of a node.
  Vec2 PositionIn(const Node& node) const { return ScreenTo(node).Point(position); }
  /// From the screen to the space of a node.
  Affine ScreenTo(const Node& node) const { return (projection * node.ToWorld()).Inverse(); }
  Vec2 WorldPosition() const { return projection.Inverse().Point(position); }

  int id = 0;
  Vec2 position{};
  Vec2 pressPosition{};
  /// Since the last frame; when a drag begins, since the press.
  Vec2 delta{};
  /// Per second, evened out over the last few frames.
  Vec2 velocity{};
  /// From the world to the screen, for the canvas that was pressed.
  Affine projection;
  /// The touch ended without the player lifting the finger, as when the window loses the focus.
  bool canceled = false;
};

class PressHandler {
 public:
  virtual void OnPointerDown(const Pointer&) {}
  /// The pressed finger left the node, or came back.
  virtual void OnPointerExit(const Pointer&) {}
  virtual void OnPointerEnter(const Pointer&) {}
  /// Follows every press: on release, on cancelling, and when a node above turns the press into a drag.
  virtual void OnPointerUp(const Pointer&) {}
  /// Follows `OnPointerUp` when the finger lifted over the node and nothing was dragged.
  virtual void OnPointerClick(const Pointer&) {}

 protected:
  ~PressHandler() = default;
};

class DragHandler {
 public:
  /// A finger landed somewhere inside. Answering true says that it caught something in motion and presses nothing.
  virtual bool OnPotentialDrag(const Pointer&) { return false; }
  /// Asked from the inside out, with the movement in `delta`. When all decline, the innermost gets it after all.
  virtual bool TakesDrag(const Pointer&) const { return true; }
  virtual void OnBeginDrag(const Pointer&) {}
  /// In every later frame of the drag, also while the finger rests.
  virtual void OnDrag(const Pointer&) {}
  virtual void OnEndDrag(const Pointer&) {}

 protected:
  ~DragHandler() = default;
};

class WheelHandler {
 public:
  /// Asked as `TakesDrag` is.
  virtual bool TakesWheel(Vec2 /*notches*/) const { return true; }
  virtual void OnWheel(Vec2 notches) = 0;

 protected:
  ~WheelHandler() = default;
};

/// Hands a node's presses to template wiring and listeners, without a look of its own.
class PointerTrigger : public Component, public PressHandler {
 public:
  static void Reflect(Type<PointerTrigger>& type);

  WiredEvent<> onDown, onExit, onUp, onClick;

 private:
  void OnPointerDown(const Pointer&) override { onDown.Raise(); }
  void OnPointerExit(const Pointer&) override { onExit.Raise(); }
  void OnPointerUp(const Pointer&) override { onUp.Raise(); }
  void OnPointerClick(const Pointer&) override { onClick.Raise(); }
};

}  // namespace tessaly
