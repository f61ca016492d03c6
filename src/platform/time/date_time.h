// Calendar dates and times of day, as saves and servers keep them: ticks of 100 ns since 0001-01-01 00:00.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/enum.h"
#include "platform/time/time_span.h"

namespace tessaly {

NAMED_ENUM(DayOfWeek, Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday);

/// A reading of a wall clock between the years 1 and 9999; anything beyond is held at that edge, so a damaged save
/// cannot overflow. Comparing and subtracting look at the reading alone, not at its zone.
class DateTime {
 public:
  enum class Zone { Unspecified, Utc, Local };

  DateTime() = default;
  explicit DateTime(std::int64_t ticks, Zone zone = Zone::Unspecified);
  /// Throws `std::invalid_argument` for a date or time that does not exist.
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, Zone zone = Zone::Unspecified);

  /// The host's clock, or the system's when no engine runs. Any thread.
  static DateTime UtcNow();
  static DateTime Now() { return UtcNow().ToLocal(); }
  /// Local time minus UTC, at present.
  static TimeSpan UtcOffset();

  static DateTime UnixEpoch() { return DateTime(1970, 1, 1, 0, 0, 0, Zone::Utc); }
  static DateTime FromUnixMilliseconds(std::int64_t milliseconds);
  /// Reads "2024-05-01", optionally followed by "T09:30:00", a fraction, and "Z" or an offset (which gives UTC).
  static std::optional<DateTime> ParseIso(std::string_view text);

  std::int64_t Ticks() const { return ticks; }
  Zone GetZone() const { return zone; }

  int Year() const;
  int Month() const;
  int Day() const;
  int DayOfYear() const;  ///< From 1.
  DayOfWeek Weekday() const;
  int Hour() const { return TimeOfDay().Hours(); }
  int Minute() const { return TimeOfDay().Minutes(); }
  int Second() const { return TimeOfDay().Seconds(); }
  TimeSpan TimeOfDay() const { return {ticks % TimeSpan::kTicksPerDay}; }
  DateTime Date() const { return *this - TimeOfDay(); }

  /// A reading without a zone is taken to be of the other one.
  DateTime ToUtc() const;
  DateTime ToLocal() const;

  /// Since 1970-01-01 00:00 UTC, truncated. A local reading is converted first.
  std::int64_t UnixSeconds() const { return SinceUnixEpoch().ticks / TimeSpan::kTicksPerSecond; }
  std::int64_t UnixMilliseconds() const { return SinceUnixEpoch().ticks / TimeSpan::kTicksPerMillisecond; }
  std::int64_t UnixMicroseconds() const { return SinceUnixEpoch().ticks / TimeSpan::kTicksPerMicrosecond; }

  /// The same in every locale. The pattern knows yyyy, yy, MM, dd, HH, hh (12-hour clock), mm, ss, one letter of those
  /// for no leading zero, and f to fffffff; other characters, and anything between single quotes, stand for themselves.
  std::string Format(std::string_view pattern) const;
  /// The same, added to `text`: nothing is allocated once it has room.
  void FormatTo(std::string& text, std::string_view pattern) const;
  /// "2024-05-01T09:30:00.0000000", then "Z" for UTC or the offset for local time.
  std::string ToIso() const;
  void IsoTo(std::string& text) const;
  /// "05/01/2024 09:30:00".
  std::string ToString() const { return Format("MM/dd/yyyy HH:mm:ss"); }

  DateTime AddSeconds(double seconds) const { return *this + TimeSpan::FromSeconds(seconds); }
  DateTime AddDays(double days) const { return *this + TimeSpan::FromDays(days); }

  DateTime operator+(TimeSpan span) const;
  DateTime operator-(TimeSpan span) const { return *this + -span; }
  TimeSpan operator-(DateTime other) const { return {ticks - other.ticks}; }
  bool operator==(const DateTime& other) const { return ticks == other.ticks; }
  std::strong_ordering operator<=>(const DateTime& other) const { return ticks <=> other.ticks; }

 private:
  TimeSpan SinceUnixEpoch() const;

  std::int64_t ticks = 0;
  Zone zone = Zone::Unspecified;
};

}  // namespace tessaly
