/*
 * Answers what time it is in UTC and how far local time is from it, from the operating system or
 * from a manual clock. A ManualWallClock registers itself in one shared atomic pointer while it
 * lives, and Current reads that pointer at each call.
 */
#include "platform/time/wall_clock.h"

#include <chrono>
#include <ctime>

namespace tessaly {
namespace {

class SystemWallClock final : public WallClock {
 public:
  DateTime UtcNow() const override {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, TimeSpan::kTicksPerSecond>>;
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return DateTime::UnixEpoch() + TimeSpan{std::chrono::duration_cast<Ticks>(sinceEpoch).count()};
  }

  TimeSpan UtcOffsetAt(DateTime utc) const override {
    const std::time_t seconds = utc.UnixSeconds();
    std::tm local{};
    ::tzset();  // The player may have travelled since the last call.
    // The offset includes daylight saving time at that instant; a failed conversion counts as UTC.
    return ::localtime_r(&seconds, &local) ? TimeSpan::FromSeconds(double(local.tm_gmtoff)) : TimeSpan();
  }
};

std::atomic<const WallClock*> manual = nullptr;

}  // namespace

const WallClock& WallClock::Current() {
  static const SystemWallClock system;
  const WallClock* clock = manual;
  return clock ? *clock : system;
}

ManualWallClock::ManualWallClock(DateTime utcNow) : ticks(utcNow.Ticks()) { manual = this; }

ManualWallClock::~ManualWallClock() {
  const WallClock* self = this;
  // Clears the pointer only if it still names this clock, so a manual clock created later stays
  // current.
  manual.compare_exchange_strong(self, nullptr);
}

}  // namespace tessaly
