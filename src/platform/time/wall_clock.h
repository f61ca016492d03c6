// Where `DateTime` gets the date and the time zone from: the system, unless a manual clock is in place.
#pragma once

#include <atomic>

#include "platform/time/date_time.h"

namespace tessaly {

/// Read from any thread.
class WallClock {
 public:
  static const WallClock& Current();

  virtual ~WallClock() = default;
  virtual DateTime UtcNow() const = 0;
  /// Local time minus UTC at that instant.
  virtual TimeSpan UtcOffsetAt(DateTime utc) const = 0;
};

/// The headless host's calendar. It is the current clock for as long as it lives, and starts in the zone of UTC.
class ManualWallClock final : public WallClock {
 public:
  explicit ManualWallClock(DateTime utcNow);
  ~ManualWallClock() override;

  DateTime UtcNow() const override { return DateTime(ticks, DateTime::Zone::Utc); }
  TimeSpan UtcOffsetAt(DateTime) const override { return {offsetTicks}; }

  void Set(DateTime utcNow) { ticks = utcNow.Ticks(); }
  void Advance(TimeSpan span) { ticks += span.ticks; }
  void SetUtcOffset(TimeSpan offset) { offsetTicks = offset.ticks; }

 private:
  std::atomic<std::int64_t> ticks;
  std::atomic<std::int64_t> offsetTicks = 0;
};

}  // namespace tessaly
