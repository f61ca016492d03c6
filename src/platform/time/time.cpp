/*
 * Advances the game's clocks once per frame and hands out fixed steps until they catch up with
 * game time.
 */
#include "platform/time/time.h"

#include <algorithm>

#include "platform/host/host.h"

namespace tessaly {

Time::State Time::state;

double Time::Real() { return Host::Current().RealTime(); }

void Time::BeginFrame(float seconds) {
  constexpr double kAverageWeight = 0.2;
  constexpr double kRepaidEachFrame = 0.1;

  const double step = std::min(seconds, kMaxDelta);
  // The first frame sets the average outright.
  state.averageDelta += (step - state.averageDelta) * (state.frameCount++ == 0 ? 1 : kAverageWeight);
  state.owed += step;
  // With an average of 0.016 and 0.026 owed, this frame gives 0.016 + 0.010 * 0.1 = 0.017 and the
  // rest stays owed.
  const double smooth = std::max(0.0, state.averageDelta + (state.owed - state.averageDelta) * kRepaidEachFrame);
  state.owed -= smooth;

  state.unscaledDelta = seconds;
  state.delta = float(step) * state.scale;
  state.smoothDelta = float(smooth) * state.scale;
  state.unscaledNow += seconds;
  state.now += state.delta;
}

bool Time::TakeFixedStep() {
  if (state.fixedNow + kFixedStep > state.now) return false;
  state.fixedNow += kFixedStep;
  return true;
}

}  // namespace tessaly
