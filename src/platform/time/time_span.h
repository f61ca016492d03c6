// A length of calendar time.
#pragma once

#include <compare>
#include <cstdint>

namespace tessaly {

/// A signed count of ticks of 100 ns.
struct TimeSpan {
  static constexpr std::int64_t kTicksPerMicrosecond = 10;
  static constexpr std::int64_t kTicksPerMillisecond = 10'000;
  // Each unit from here on is built from the one before it in 64 bits; a day comes to
  // 864,000,000,000 ticks, more than a 32-bit integer holds.
  static constexpr std::int64_t kTicksPerSecond = 1000 * kTicksPerMillisecond;
  static constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
  static constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
  static constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;

  /// These round to the nearest tick, and hold a length that does not fit at about 10,000 years.
  static constexpr TimeSpan FromMilliseconds(double count) { return Of(count, kTicksPerMillisecond); }
  static constexpr TimeSpan FromSeconds(double count) { return Of(count, kTicksPerSecond); }
  static constexpr TimeSpan FromMinutes(double count) { return Of(count, kTicksPerMinute); }
  static constexpr TimeSpan FromHours(double count) { return Of(count, kTicksPerHour); }
  static constexpr TimeSpan FromDays(double count) { return Of(count, kTicksPerDay); }

  // The conversion to double keeps the fraction: 90 minutes are 1.5 in TotalHours but 1 in Hours.
  constexpr double TotalMilliseconds() const { return double(ticks) / kTicksPerMillisecond; }
  constexpr double TotalSeconds() const { return double(ticks) / kTicksPerSecond; }
  constexpr double TotalMinutes() const { return double(ticks) / kTicksPerMinute; }
  constexpr double TotalHours() const { return double(ticks) / kTicksPerHour; }
  constexpr double TotalDays() const { return double(ticks) / kTicksPerDay; }

  /// The parts as a countdown shows them; all are negative for a negative span.
  constexpr int Days() const { return int(ticks / kTicksPerDay); }
  // Whole units are counted first, then the remainder drops those that fill the next larger unit.
  // Minus 90 minutes reads as -1 hour and -30 minutes, since division and remainder both keep the
  // sign.
  constexpr int Hours() const { return int(ticks / kTicksPerHour % 24); }
  constexpr int Minutes() const { return int(ticks / kTicksPerMinute % 60); }
  constexpr int Seconds() const { return int(ticks / kTicksPerSecond % 60); }

  // Sums are not clamped as in Of, but two spans at its limit add up to 6.4e18 ticks, which still
  // fits.
  constexpr TimeSpan operator+(TimeSpan other) const { return {ticks + other.ticks}; }
  constexpr TimeSpan operator-(TimeSpan other) const { return {ticks - other.ticks}; }
  constexpr TimeSpan operator-() const { return {-ticks}; }
  constexpr auto operator<=>(const TimeSpan&) const = default;

  std::int64_t ticks = 0;

 private:
  static constexpr TimeSpan Of(double count, std::int64_t unit) {
    // Below the 9.2e18 that 64 bits hold, since converting a double outside that range is
    // undefined.
    constexpr double kLimit = 3.2e18;
    const double exact = count * double(unit);
    // The cast cuts toward zero, so half a tick is added away from zero first: -2.6 becomes -3.1,
    // then -3. NaN fails both comparisons and ends at the positive limit.
    if (exact > -kLimit && exact < kLimit) return {std::int64_t(exact + (exact < 0 ? -0.5 : 0.5))};
    return {std::int64_t(exact < 0 ? -kLimit : kLimit)};
  }
};

}  // namespace tessaly
