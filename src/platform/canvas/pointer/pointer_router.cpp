/*
 * Turns the frame's touches and wheel movement into calls on the handlers of nodes. A touch that
 * lands on an interactable graphic gets a `Finger`, which remembers the node hit, the node pressed
 * and the node dragged until release. `Press` creates it, `Follow` updates it and may start a
 * drag, and `Release` ends it. Handlers may destroy nodes at any point, so nodes are held by `Ref`
 * and tested again after each call.
 */
#include "platform/canvas/pointer/pointer_router.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas/canvas.h"
#include "platform/canvas/pointer/hit_test.h"
#include "platform/host/screen.h"

namespace tessaly {
namespace {

/// Calls `action` on each running `Handler` of a node. An action may change the node's components or destroy it.
template <class Handler, class Action>
void ForHandlers(const Ref<Node>& node, Action action) {
  // The node and the count are read anew on each turn, because the last action may have changed
  // either. An empty node simply receives nothing, which callers rely on.
  for (size_t i = 0; node && i < node->Components().size(); ++i) {
    Component& component = *node->Components()[i];
    auto* handler = dynamic_cast<Handler*>(&component);
    if (handler && component.IsActiveAndEnabled()) Guarded("a pointer handler", [&] { action(*handler); });
  }
}

template <class Handler>
void Send(const Ref<Node>& node, void (Handler::*message)(const Pointer&), const Pointer& pointer) {
  ForHandlers<Handler>(node, [&](Handler& handler) { (handler.*message)(pointer); });
}

/// The nearest node from `start` upwards with a `Handler` that agrees; failing that, the nearest with any.
template <class Handler, class Question>
Ref<Node> FindTaker(const Ref<Node>& start, Question agrees) {
  Ref<Node> innermost;
  for (Ref<Node> node = start; node; node = node->Parent()) {
    bool taken = false;
    ForHandlers<Handler>(node, [&](const Handler& handler) {
      if (!innermost) innermost = node;
      // `|=` does not short-circuit, so every running handler of the node is asked.
      taken |= agrees(handler);
    });
    if (taken) return node;
  }
  return innermost;
}

Ref<Node> PressTarget(const Ref<Node>& hit) {
  if (!hit || !GroupsAllowInteraction(*hit)) return {};
  return FindTaker<PressHandler>(hit, [](const PressHandler&) { return true; });
}

void TrackVelocity(Pointer& pointer, const Touch& touch) {
  constexpr float kResponse = 30;  // Per second.
  const float seconds = Time::UnscaledDelta();
  // Lifting is often reported a frame after the last movement, which must not read as a stop.
  if (seconds <= 0 || (touch.IsOver() && touch.delta == Vec2(0))) return;
  // The exponential makes the smoothing independent of the frame rate: one step of 1/30 s moves
  // 63% of the way, as do two steps of 1/60 s at 39% each.
  pointer.velocity = Lerp(pointer.velocity, touch.delta / seconds, 1 - std::exp(-kResponse * seconds));
}

}  // namespace

void PointerRouter::Run(Phase phase) {
  if (phase != Phase::Input) return;
  for (const Touch& touch : Input::Touches()) {
    const auto finger = std::ranges::find(fingers, touch.fingerId, [](const Finger& f) { return f.pointer.id; });
    if (touch.phase == TouchPhase::Began) {
      Press(touch);
    } else if (finger != fingers.end()) {
      // The last touch is followed too, so that position, `over` and `canceled` are current when
      // `Release` reads them. Touches whose press met nothing have no finger and are passed over.
      Follow(*finger, touch);
      if (!touch.IsOver()) continue;
      Release(*finger);
      fingers.erase(finger);
    }
  }
  if (Input::Wheel() != Vec2(0)) TurnWheel(Input::Wheel());
}

void PointerRouter::Press(const Touch& touch) {
  const Ref<Node> hit = HitTest(touch.position);
  // Raised before the checks, so listeners also hear of presses that hit nothing or a disabled
  // group.
  Guarded("a pointer handler", [&] { Pressed.Raise(hit); });
  if (!hit || !GroupsAllowInteraction(*hit)) return;

  Finger& finger = fingers.emplace_back();
  finger.hit = hit;
  finger.pointer = {.id = touch.fingerId,
                    .position = touch.position,
                    .pressPosition = touch.position,
                    .projection = Canvas::Of(*hit)->Projection()};
  bool caught = false;
  // A handler may destroy the node, which would leave no parent to go on to.
  for (Ref<Node> node = hit; node; node = node ? node->Parent() : nullptr) {
    ForHandlers<DragHandler>(node, [&](DragHandler& handler) { caught |= handler.OnPotentialDrag(finger.pointer); });
  }
  // The finger stays on record without a pressed node: it can still drag, but it will not click.
  if (caught) return;
  finger.pressed = PressTarget(hit);
  Send(finger.pressed, &PressHandler::OnPointerDown, finger.pointer);
}

void PointerRouter::Follow(Finger& finger, const Touch& touch) {
  Pointer& pointer = finger.pointer;
  pointer.position = touch.position;
  pointer.delta = touch.delta;
  pointer.canceled = touch.phase == TouchPhase::Canceled;
  TrackVelocity(pointer, touch);

  // Scaled with the screen: at twice the design width, the finger has to travel twice as many
  // pixels.
  const float threshold = kDragThreshold * Screen::Size().x / Screen::kDesignSize.x;
  if (finger.moved) {
    Send(finger.dragged, &DragHandler::OnDrag, pointer);
  } else if (Length(pointer.position - pointer.pressPosition) > threshold) {
    BeginDrag(finger);
  }

  // A resting finger is spared the hit test.
  if (!finger.pressed || touch.phase == TouchPhase::Stationary) return;
  // Compares handlers' nodes, not graphics, so moving between two graphics inside one button does
  // not count as leaving it.
  const bool over = PressTarget(HitTest(pointer.position)) == finger.pressed;
  if (std::exchange(finger.over, over) == over) return;
  Send(finger.pressed, over ? &PressHandler::OnPointerEnter : &PressHandler::OnPointerExit, pointer);
}

void PointerRouter::BeginDrag(Finger& finger) {
  Pointer& pointer = finger.pointer;
  // Set even if nobody takes the drag, so the question is put once per press.
  finger.moved = true;
  // The whole way since the press, so handlers can judge the direction and the drag does not lose
  // the threshold distance.
  pointer.delta = pointer.position - pointer.pressPosition;
  const Ref<Node> taker =
      FindTaker<DragHandler>(finger.hit, [&](const DragHandler& handler) { return handler.TakesDrag(pointer); });
  if (!taker) return;

  // A different taker ends the press early. Clearing `pressed` prevents a second `OnPointerUp` on
  // release, and the handler called here may destroy the taker, hence the new test below.
  if (taker != finger.pressed) Send(std::exchange(finger.pressed, {}), &PressHandler::OnPointerUp, pointer);
  // A node follows one finger at a time.
  if (!taker || std::ranges::count(fingers, taker, &Finger::dragged) > 0) return;
  finger.dragged = taker;
  Send(taker, &DragHandler::OnBeginDrag, pointer);
}

void PointerRouter::Release(const Finger& finger) {
  Send(finger.pressed, &PressHandler::OnPointerUp, finger.pointer);
  // A drag by the pressed node itself leaves the press alive until now, so a click has to be ruled
  // out here.
  const bool clicked = finger.over && !finger.dragged && !finger.pointer.canceled;
  if (clicked) Send(finger.pressed, &PressHandler::OnPointerClick, finger.pointer);
  Send(finger.dragged, &DragHandler::OnEndDrag, finger.pointer);
}

void PointerRouter::TurnWheel(Vec2 notches) {
  const Ref<Node> hit = HitTest(Input::PointerPosition());
  if (!hit || !GroupsAllowInteraction(*hit)) return;
  // Chosen as for a drag: the nearest handler that agrees, or else the innermost one.
  const Ref<Node> taker =
      FindTaker<WheelHandler>(hit, [&](const WheelHandler& handler) { return handler.TakesWheel(notches); });
  ForHandlers<WheelHandler>(taker, [&](WheelHandler& handler) { handler.OnWheel(notches); });
}

}  // namespace tessaly
