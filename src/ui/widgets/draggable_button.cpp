#include "ui/widgets/draggable_button.h"

#include <cmath>

namespace tessaly::ui {
namespace {

/// From the bottom-left corner of its plane, wherever the button is anchored.
Vec2 PlaceOnPlane(const Node& button) {
  return button.place.position + button.place.anchorMin * button.Parent()->Size();
}

}  // namespace

REGISTER_CLASS(DraggingPosMgmt);
REGISTER_CLASS(DraggableButton);

bool DraggingPosMgmt::CheckIfValidPos(const Node& me, Vec2& oldPos) const {
  const Vec2 size = me.Size();
  for (const Ref<Node>& other : buttons) {
    if (!other || other == &me) continue;
    const Vec2 gap = PlaceOnPlane(me) - PlaceOnPlane(*other);
    if (std::abs(gap.x) > size.x || std::abs(gap.y) > size.y) continue;

    const int axis = std::abs(gap.x) >= std::abs(gap.y) ? 0 : 1;
    const float before = PlaceOnPlane(*other)[axis] - other->Size()[axis];
    const float beyond = PlaceOnPlane(*other)[axis] + other->Size()[axis];
    if (gap[axis] >= 0) {
      oldPos[axis] = beyond > GetNode().Size()[axis] - size[axis] / 2 ? before : beyond;
    } else {
      oldPos[axis] = before < size[axis] / 2 ? beyond : before;
    }
    return false;
  }
  return true;
}

void DraggableButton::Reflect(Type<DraggableButton>& type) {
  type.Field("draggingPlane", &DraggableButton::draggingPlane)
      .Field("duration", &DraggableButton::duration)
      .Field("speedDrag", &DraggableButton::speedDrag);
}

void DraggableButton::OnStarted() {
  mgmt = draggingPlane->Get<DraggingPosMgmt>();
  halfSize = GetNode().Size() * 0.5f;
}

void DraggableButton::OnPointerDown(const Pointer&) {
  isDown = true;
  isDragging = false;
}

void DraggableButton::OnBeginDrag(const Pointer&) {
  if (!isDown) return;
  isDragging = true;
  settling.Kill();
  GetNode().BringToFront();
}

void DraggableButton::OnDrag(const Pointer& pointer) {
  if (!isDragging) return;
  Node& node = GetNode();
  node.SetWorldPosition(Lerp(node.WorldPosition(), pointer.WorldPosition(), Clamp01(Time::Delta() * speedDrag)));
}

void DraggableButton::OnPointerUp(const Pointer& pointer) {
  const bool clicked = isDown && !isDragging && !pointer.canceled;
  isDown = isDragging = false;
  if (clicked) ClickButton();
  if (IsAlive()) Settle();
}

void DraggableButton::Settle() {
  Node& node = GetNode();
  const Vec2 far = draggingPlane->Size() - halfSize;
  const Vec2 start = PlaceOnPlane(node);
  Vec2 target = start;
  for (const int axis : {0, 1}) target[axis] = std::max(halfSize[axis], std::min(target[axis], far[axis]));
  const bool moved = target != start;
  const bool valid = mgmt->CheckIfValidPos(node, target);
  if (valid && !moved) return CompleteMoving();
  settling.Kill();
  settling = Tween::Move(&node, node.place.position + target - start, duration)
                 .SetEase(Ease::InCubic)
                 .OnComplete({this, &DraggableButton::CompleteMoving});
}

}  // namespace tessaly::ui
