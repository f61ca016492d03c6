// Measures real time on the host's clock, and can be paused.
#pragma once

#include <optional>

#include "platform/time/time.h"
#include "platform/time/time_span.h"

namespace tessaly {

class Stopwatch {
 public:
  static Stopwatch StartNew() {
    Stopwatch watch;
    watch.Start();
    return watch;
  }

  /// Goes on from what has been measured so far.
  void Start() {
    if (!startedAt) startedAt = Time::Real();
  }

  void Stop() {
    banked = Seconds();
    startedAt.reset();
  }

  void Reset() { *this = {}; }
  void Restart() { *this = StartNew(); }

  bool IsRunning() const { return startedAt.has_value(); }
  TimeSpan Elapsed() const { return TimeSpan::FromSeconds(Seconds()); }
  std::int64_t ElapsedMilliseconds() const { return Elapsed().ticks / TimeSpan::kTicksPerMillisecond; }

 private:
  double Seconds() const { return banked + (startedAt ? Time::Real() - *startedAt : 0); }

  double banked = 0;
  std::optional<double> startedAt;
};

}  // namespace tessaly
