/*
 * Moves the content under a finger, by wheel or by its own momentum. OnDrag sets the position
 * through Pull and records a velocity, which Coast spends frame by frame after the release; wheel
 * turns pile up in `wheelTravel` and are worked off there too. Range gives the allowed positions,
 * from a ScrollGuide on the same node if there is one, otherwise from the bounds of content and
 * viewport. Late in the frame the position is compared with the last announced one, so listeners
 * and the indicator notice a change whatever caused it.
 */
#include "platform/canvas/scroll/scroll_view.h"

#include <algorithm>
#include <cmath>

namespace tessaly {
namespace {

// In units a second.
constexpr float kRestSpeed = 8;
constexpr float kCatchSpeed = 300;
constexpr float kTopSpeed = 14'000;

/// How much of a pull beyond the end the content follows at first. It follows ever less, and never leaves the view.
constexpr float kGive = 0.55f;

// In a view of 1000 a pull of 100 shows as about 52 and one of 500 as about 216.
float Stretch(float pull, float viewLength) {
  return pull * kGive * viewLength / (std::abs(pull) * kGive + viewLength);
}

// The inverse of Stretch, which turns 52 back into about 100. The floor of 1 prevents a division
// by zero when the stretch reaches the view's length.
float PullFor(float stretch, float viewLength) {
  return stretch * viewLength / (kGive * std::max(viewLength - std::abs(stretch), 1.f));
}

float Nearest(const Rect& range, int axis, float position) {
  return std::max(range.min[axis], std::min(position, range.max[axis]));
}

}  // namespace

REGISTER_CLASS(ScrollView);

void ScrollView::Reflect(Type<ScrollView>& type) {
  type.Field("content", &ScrollView::content)
      .Field("viewport", &ScrollView::viewport)
      .Field("indicator", &ScrollView::indicator)
      .Field("horizontal", &ScrollView::horizontal)
      .Field("vertical", &ScrollView::vertical)
      .Field("movement", &ScrollView::movement)
      .Field("inertia", &ScrollView::inertia)
      .Field("decelerationRate", &ScrollView::decelerationRate)
      .Field("elasticity", &ScrollView::elasticity)
      .Field("wheelStep", &ScrollView::wheelStep)
      .Field("onValueChanged", &ScrollView::onValueChanged);
}

Rect ScrollView::BoundsInViewport(const Node& node) const {
  Affine toViewport;
  for (const Node* at = &node; at != &Viewport() && at->Parent(); at = at->Parent()) {
    toViewport = at->place.ToParent(at->Parent()->LocalRect()) * toViewport;
  }
  return toViewport.Bounds(node.LocalRect());
}

Rect ScrollView::Range() const {
  if (const auto* guide = GetNode().TryGet<ScrollGuide>()) return guide->ScrollRange();
  const Rect view = Viewport().LocalRect();
  const Rect bounds = BoundsInViewport(*content);
  const Vec2 atTopLeft = content->place.position + view.At({0, 1}) - bounds.At({0, 1});
  const Vec2 hidden = bounds.Size() - view.Size();
  // Content 400 higher than the view may move up by 400; content that fits has a range of no
  // length.
  return Rect::Between(atTopLeft, atTopLeft + Vec2(-std::max(hidden.x, 0.f), std::max(hidden.y, 0.f)));
}

Vec2 ScrollView::NormalizedPosition() const {
  const Rect range = Range();
  // The start reads as 0 at the left and 1 at the top, and an endless axis keeps these values.
  Vec2 normalized(0, 1);
  for (const int axis : {0, 1}) {
    const float position = content->place.position[axis];
    const float length = range.Size()[axis];
    if (std::isinf(length)) continue;
    // Content that fits is at its start, until it is pulled past the other end.
    const float fromMax = range.max[axis] - position;
    if (length > 0.5f) {
      normalized[axis] = fromMax / length;
    } else if (std::abs(fromMax) > 0.5f) {
      // Pulled 100 to the left in a view of 1000, fitting content reads 1.1, and to the right
      // -0.1.
      normalized[axis] = (fromMax > 0 ? 1 : 0) + fromMax / std::max(Viewport().Size()[axis], 1.f);
    }
  }
  return normalized;
}

void ScrollView::SetNormalized(int axis, float normalized) {
  const Rect range = Range();
  if (std::isinf(range.Size()[axis])) return;
  content->place.position[axis] = Lerp(range.max[axis], range.min[axis], normalized);
  velocity[axis] = wheelTravel[axis] = 0;
}

void ScrollView::Reveal(const Node& node) {
  const Rect view = Viewport().LocalRect();
  const Rect bounds = BoundsInViewport(node);
  for (const int axis : {0, 1}) {
    if (!Scrolls(axis)) continue;
    // A node that sticks out 50 below the view raises the content by 50; one already inside moves
    // nothing.
    content->place.position[axis] +=
        std::max(view.min[axis] - bounds.min[axis], 0.f) + std::min(view.max[axis] - bounds.max[axis], 0.f);
  }
  StopMovement();
  ClampToRange();
}

void ScrollView::ClampToRange() {
  if (movement == ScrollMovement::Unrestricted) return;
  const Rect range = Range();
  Vec2& position = content->place.position;
  for (const int axis : {0, 1}) {
    if (Scrolls(axis)) position[axis] = Nearest(range, axis, position[axis]);
  }
}

void ScrollView::StopMovement() { velocity = wheelTravel = {}; }

bool ScrollView::OnPotentialDrag(const Pointer&) {
  if (dragging) return false;
  const bool flying = Length(velocity) > kCatchSpeed;
  StopMovement();
  return flying;
}

bool ScrollView::TakesDrag(const Pointer& pointer) const {
  return Scrolls(std::abs(pointer.delta.x) > std::abs(pointer.delta.y) ? 0 : 1);
}

void ScrollView::OnBeginDrag(const Pointer& pointer) {
  if (!content) return;
  dragging = true;
  StopMovement();
  DragBegan.Raise();
  OnDrag(pointer);
}

void ScrollView::OnDrag(const Pointer& pointer) {
  if (!dragging || !content) return;
  const Affine toViewport = pointer.ScreenTo(Viewport());
  const Rect range = Range();
  for (const int axis : {0, 1}) {
    if (!Scrolls(axis)) continue;
    Pull(axis, toViewport.Direction(pointer.delta)[axis], range);
    // Kept up to date during the drag, so that the release finds its fling speed here.
    velocity[axis] = std::clamp(toViewport.Direction(pointer.velocity)[axis], -kTopSpeed, kTopSpeed);
  }
  if (pointer.delta != Vec2(0)) Dragged.Raise();
}

void ScrollView::Pull(int axis, float distance, const Rect& range) {
  float& position = content->place.position[axis];
  if (distance == 0) return;
  if (movement == ScrollMovement::Unrestricted) return void(position += distance);
  const float viewLength = std::max(Viewport().Size()[axis], 1.f);
  const float from = Nearest(range, axis, position);
  // The stretch shown so far is turned back into the finger's own pull before the new distance is
  // added, so many small moves end where one long one would.
  const float finger = from + PullFor(position - from, viewLength) + distance;
  position = Nearest(range, axis, finger);
  if (movement == ScrollMovement::Elastic) position += Stretch(finger - position, viewLength);
}

void ScrollView::OnEndDrag(const Pointer&) {
  if (!std::exchange(dragging, false)) return;
  // Raised before the stop, so listeners can still read the velocity.
  DragEnded.Raise();
  if (!inertia) StopMovement();
}

bool ScrollView::TakesWheel(Vec2 notches) const { return Scrolls(std::abs(notches.x) > std::abs(notches.y) ? 0 : 1); }

void ScrollView::OnWheel(Vec2 notches) {
  if (dragging || !(horizontal || vertical)) return;
  // Most mice have one wheel, so it also serves a view that only runs sideways.
  const Vec2 steps = vertical ? Vec2(horizontal ? notches.x : 0, -notches.y) : Vec2(notches.x - notches.y, 0);
  auto* guide = GetNode().TryGet<ScrollGuide>();
  if (guide && guide->StepByWheel(steps.x + steps.y)) return;
  // Otherwise Coast would resume the old fling once the wheel's travel is used up.
  velocity = {};
  wheelTravel += steps * Vec2(-wheelStep, wheelStep);
}

void ScrollView::OnFrame() {
  const float seconds = Time::UnscaledDelta();
  if (!content || dragging || seconds <= 0) return;
  const Rect range = movement == ScrollMovement::Unrestricted ? Rect{Vec2(-INFINITY), Vec2(INFINITY)} : Range();
  for (const int axis : {0, 1}) {
    if (Scrolls(axis)) {
      Coast(axis, seconds, range);
    } else {
      velocity[axis] = wheelTravel[axis] = 0;
    }
  }
}

void ScrollView::Coast(int axis, float seconds, const Rect& range) {
  constexpr float kWheelResponse = 18;  // Per second.
  constexpr float kCloseEnough = 0.25f;
  float& position = content->place.position[axis];
  float& speed = velocity[axis];
  float& travel = wheelTravel[axis];

  // Returning from beyond an end comes before wheel and fling, and drops what is left of the
  // wheel's travel.
  if (const float end = Nearest(range, axis, position); end != position) {
    travel = 0;
    position = SmoothDamp(position, end, speed, elasticity, seconds);
    if (movement == ScrollMovement::Clamped || std::abs(position - end) < kCloseEnough) {
      position = end;
      speed = 0;
    }
  } else if (travel != 0) {
    // The share depends on the time passed, not on the frame count: at 60 frames a second it is
    // about a quarter each frame. The last bit is taken whole, so the travel ends at exactly 0.
    const float step = std::abs(travel) < kCloseEnough ? travel : travel * (1 - std::exp(-kWheelResponse * seconds));
    const float wanted = position + step;
    position = Nearest(range, axis, wanted);
    travel = position == wanted ? travel - step : 0;
  } else if (speed != 0) {
    // The rate is the share of speed left after one second; at 0.25, half is left after half a
    // second.
    speed *= std::pow(decelerationRate, seconds);
    if (std::abs(speed) < kRestSpeed) speed = 0;
    position += speed * seconds;
    // Elastic content may overrun here; the first branch brings it back from the next frame on.
    if (movement == ScrollMovement::Clamped && Nearest(range, axis, position) != position) {
      position = Nearest(range, axis, position);
      speed = 0;
    }
  }
}

void ScrollView::OnLateFrame() {
  if (!content) return;
  const Vec2 position = content->place.position;
  const std::optional<Vec2> before = std::exchange(announced, position);
  restSeconds = before && *before != position ? 0 : restSeconds + Time::UnscaledDelta();
  if (indicator) ShowIndicator();
  // An empty `before` differs as well, so the first position is announced too.
  if (before != position) onValueChanged.Raise(NormalizedPosition());
}

void ScrollView::ShowIndicator() {
  constexpr float kLingerSeconds = 0.5f;
  constexpr float kFadeSeconds = 0.3f;
  constexpr float kShortest = 0.06f;
  // Full for half a second of rest, then fading until it is gone after 0.8 seconds.
  indicator->tint.a = 1 - Clamp01((restSeconds - kLingerSeconds) / kFadeSeconds);
  if (indicator->tint.a == 0) return;

  const int axis = vertical ? 1 : 0;
  const float hidden = Range().Size()[axis];
  if (hidden < 1 || std::isinf(hidden)) return void(indicator->tint.a = 0);
  const float viewLength = Viewport().Size()[axis];
  // A view of 600 with 1800 hidden gives a quarter.
  const float share = std::max(kShortest, viewLength / (viewLength + hidden));
  Placement& place = indicator->GetNode().place;
  // Clamped so that a pull beyond an end leaves the indicator within its anchors' 0 to 1.
  place.anchorMin[axis] = Clamp01(NormalizedPosition()[axis]) * (1 - share);
  place.anchorMax[axis] = place.anchorMin[axis] + share;
}

void ScrollView::OnDisabled() {
  // A drag cut off here ends without DragEnded.
  dragging = false;
  StopMovement();
}

}  // namespace tessaly
