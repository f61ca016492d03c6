// The snapping half of the recycling list.
#include <algorithm>
#include <cmath>

#include "platform/canvas/scroll/recycling_list.h"

namespace tessaly {

float RecyclingList::DistanceFromSnapPoint(const ListItem& item) const {
  // Centre to centre: in a viewport of 600 at offset 0, an item from 300 to 400 lies 50 beyond.
  return item.start + item.length / 2 - (Offset() + ViewLength() / 2);
}

float RecyclingList::SnapOffset(int index) const {
  // Needs a shown view. An index outside the run is reckoned from its nearest end, so item 8 lies
  // three average steps after a last item 5.
  const ListItem& known = *ShownItem(std::clamp(index, shown.front()->index, shown.back()->index));
  return known.start + (known.length - ViewLength()) / 2 + float(index - known.index) * AverageStep();
}

void RecyclingList::SetSnapTarget(int index) {
  snapTarget = Clamped(index);
  snapDue = true;
}

void RecyclingList::ClearSnapTarget() {
  snapTarget.reset();
  snapSpeed = 0;
  snapDue = true;
}

bool RecyclingList::StepByWheel(float steps) {
  if (!snap) return false;
  // Parts of a notch add up: three turns of 0.4 make one step and leave 0.2.
  wheelSteps += steps;
  const int whole = TruncateToInt(wheelSteps);
  wheelSteps -= float(whole);
  if (whole != 0) SetSnapTarget(snapTarget.value_or(NearestIndex()) + whole);
  return true;
}

void RecyclingList::UpdateSnapData() {
  if (!snap || updating || shown.empty()) return;
  const Ref<ListItem> item = std::ranges::min(shown, {}, [this](const Ref<ListItem>& candidate) {
    return candidate ? std::abs(DistanceFromSnapPoint(*candidate)) : INFINITY;
  });
  if (item && std::exchange(nearest, item->index) != item->index) NearestChanged.Raise(*item);
}

void RecyclingList::OnFrame() {
  UpdateSnapData();
  if (!snap || !snapDue || shown.empty() || Scroll().IsDragging()) return;
  const float flingSpeed = Along() == 1 ? Velocity().y : -Velocity().x;
  if (!snapTarget && std::abs(flingSpeed) >= snapSettings.speedThreshold) return;
  if (!snapTarget) snapTarget = NearestIndex();

  const float goal = SnapOffset(*snapTarget);
  const float distance = goal - Offset();
  // The glide takes over the finger's speed, as far as that cannot carry it past the goal.
  if (flingSpeed * distance > 0 && snapSpeed == 0) {
    snapSpeed =
        std::copysign(std::min(std::abs(flingSpeed), 2 * std::abs(distance) / snapSettings.smoothTime), distance);
  }
  Scroll().StopMovement();
  // Only the remaining distance is damped, because the goal can shift as its estimate improves.
  const float left = SmoothDamp(-distance, 0, snapSpeed, snapSettings.smoothTime, Time::UnscaledDelta());
  if (std::abs(left) >= snapSettings.finishThreshold) return SetOffset(goal + left);

  SetOffset(goal);
  const Ref<ListItem> item = ShownItem(*snapTarget);
  // The goal was an estimate and its item has no view yet, so the target stays for the next frame.
  if (!item) return;
  ClearSnapTarget();
  // Must follow ClearSnapTarget, which sets it to true; otherwise the list would snap again in the
  // next frame.
  snapDue = false;
  SnapFinished.Raise(*item);
}

}  // namespace tessaly
