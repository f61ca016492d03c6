// Floating buttons that the player may drag about a plane. Each is anchored at the plane's bottom left with its pivot
// in its centre: anchor="bottom-left" pivot="0.5 0.5".
#pragma once

#include "platform/animation/tween.h"
#include "platform/canvas/pointer/pointer.h"

namespace tessaly::ui {

/// On the plane: keeps its buttons off one another.
class DraggingPosMgmt : public Component {
 public:
  static void Reflect(Type<DraggingPosMgmt>& type) { type.Field("buttons", &DraggingPosMgmt::buttons); }

  /// False after moving one coordinate of `oldPos` clear of the first button that `me` overlaps.
  bool CheckIfValidPos(const Node& me, Vec2& oldPos) const;

  std::vector<Ref<Node>> buttons;
};

class DraggableButton : public Component, public PressHandler, public DragHandler {
 public:
  static void Reflect(Type<DraggableButton>& type);

  Ref<Node> draggingPlane;
  float duration = 0.2f;  ///< Seconds of settling.
  float speedDrag = 25;   ///< The share of the gap to the finger that is closed in a second.

 protected:
  /// A press that was released without a drag.
  virtual void ClickButton() {}
  /// After every release, once the button lies inside the plane and clear of the others.
  virtual void CompleteMoving() {}

  /// An override calls this one too.
  void OnStarted() override;
  void OnPointerDown(const Pointer& pointer) override;
  void OnBeginDrag(const Pointer& pointer) override;
  void OnDrag(const Pointer& pointer) override;
  void OnPointerUp(const Pointer& pointer) override;

 private:
  void Settle();

  Ref<DraggingPosMgmt> mgmt;
  Vec2 halfSize{};
  Tween settling;
  bool isDown = false;
  bool isDragging = false;
};

}  // namespace tessaly::ui
