// Measures one download, leaving out the time for which it is stopped.
#pragma once

#include "platform/time/stopwatch.h"

namespace tessaly::content_sdk {

enum class EnumWatchState { Pause, Running, EndLifeCycle };

class CustomizedStopWatch {
 public:
  void Start() { Enter(EnumWatchState::Running); }
  void Stop() { Enter(EnumWatchState::Pause); }
  void EndLife() { Enter(EnumWatchState::EndLifeCycle); }

  EnumWatchState WatchState() const { return state; }
  TimeSpan ElapsedTime() const { return watch.Elapsed(); }

 private:
  void Enter(EnumWatchState next) {
    state = next;
    state == EnumWatchState::Running ? watch.Start() : watch.Stop();
  }

  Stopwatch watch;
  EnumWatchState state = EnumWatchState::Pause;
};

}  // namespace tessaly::content_sdk
