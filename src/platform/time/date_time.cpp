/*
 * Turns a count of ticks into calendar fields, text, Unix time and local time, and back. Values
 * built from fields or ISO text pass through `TicksOf`, which refuses impossible dates, while
 * those reached by arithmetic are held in range by the tick constructor. Changes of zone go
 * through `UtcOffsetAt`, which asks the headless host or the C library. `FormatTo` walks a pattern
 * and leaves the fields to `AppendField`; `IsoTo` builds on it, and `IsoReader` does the reverse
 * for `ParseIso`.
 */
#include "platform/time/date_time.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <iterator>
#include <stdexcept>

#include "platform/host/engine.h"

namespace tessaly {
namespace {

namespace chrono = std::chrono;

constexpr chrono::sys_days kFirstDay = chrono::year(1) / 1 / 1;
// The last tick of year 9999, one short of the first day of year 10000.
constexpr std::int64_t kLastTick =
    (chrono::sys_days(chrono::year(10000) / 1 / 1) - kFirstDay).count() * TimeSpan::kTicksPerDay - 1;
constexpr int kFractionDigits = 7;

// Rounds down to the day, since ticks are never negative.
chrono::sys_days DayOf(std::int64_t ticks) { return kFirstDay + chrono::days(ticks / TimeSpan::kTicksPerDay); }

// The ranges are tested as ints because a `chrono::day` or `month` may keep only the low bits of a
// larger number; `ok` then refuses such days as 30 February.
std::optional<std::int64_t> TicksOf(int year, int month, int day, int hour, int minute, int second) {
  const auto within = [](int value, int low, int high) { return value >= low && value <= high; };
  const chrono::year_month_day date = chrono::year(year) / month / day;
  if (!within(year, 1, 9999) || !within(month, 1, 12) || !within(day, 1, 31) || !date.ok()) return {};
  if (!within(hour, 0, 23) || !within(minute, 0, 59) || !within(second, 0, 59)) return {};
  return (chrono::sys_days(date) - kFirstDay).count() * TimeSpan::kTicksPerDay + hour * TimeSpan::kTicksPerHour +
         minute * TimeSpan::kTicksPerMinute + second * TimeSpan::kTicksPerSecond;
}

/// The system knows the offset of any instant; the headless host keeps one that a test sets.
TimeSpan UtcOffsetAt(DateTime utc) {
  if (Engine::Exists() && Host::Current().IsHeadless())
    return TimeSpan::FromSeconds(Host::Current().UtcOffsetSeconds());
  // No call back into this function: `UnixSeconds` converts only local readings, and the callers
  // pass none.
  const std::time_t seconds = utc.UnixSeconds();
  std::tm local{};
  ::tzset();  // The player may have travelled since the last call.
  return ::localtime_r(&seconds, &local) ? TimeSpan::FromSeconds(double(local.tm_gmtoff)) : TimeSpan();
}

/// Takes an ISO 8601 text apart from the left. A field that is not there reads as -1, which no date accepts.
struct IsoReader {
  bool Skip(char expected) {
    if (!rest.starts_with(expected)) return false;
    rest.remove_prefix(1);
    return true;
  }

  // Takes exactly `count` digits or gives -1. A failure on the first one consumes nothing, which
  // `Fraction` relies on to leave the zone in place.
  int Digits(int count) {
    int value = 0;
    for (; count > 0; --count, rest.remove_prefix(1)) {
      if (rest.empty() || rest[0] < '0' || rest[0] > '9') return -1;
      value = value * 10 + (rest[0] - '0');
    }
    return value;
  }

  int PairAfter(char separator) { return Skip(separator) ? Digits(2) : -1; }

  TimeSpan Fraction() {
    TimeSpan fraction;
    if (!Skip('.')) return fraction;
    std::int64_t place = TimeSpan::kTicksPerSecond;
    // ".25" gives 2 * 1,000,000 + 5 * 100,000 = 2,500,000 ticks. From the eighth digit on `place`
    // is 0, so finer digits are read but add nothing.
    for (int digit; (digit = Digits(1)) >= 0;) fraction.ticks += digit * (place /= 10);
    return fraction;
  }

  std::optional<TimeSpan> Offset() {
    if (Skip('Z')) return TimeSpan();
    const int sign = Skip('+') ? 1 : Skip('-') ? -1 : 0;
    const int hours = Digits(2);
    const int minutes = PairAfter(':');
    if (sign == 0 || hours < 0 || minutes < 0) return {};
    return TimeSpan::FromMinutes(sign * (hours * 60 + minutes));
  }

  std::string_view rest;
};

void AppendField(std::string& text, const DateTime& time, char letter, std::size_t width) {
  const auto padded = [&](int value) { fmt::format_to(std::back_inserter(text), "{:0{}}", value, width); };
  switch (letter) {
    case 'y':
      return padded(width <= 2 ? time.Year() % 100 : time.Year());
    case 'M':
      return padded(time.Month());
    case 'd':
      return padded(time.Day());
    case 'H':
      return padded(time.Hour());
    case 'h':
      // Midnight gives (0 + 11) % 12 + 1 = 12, and 13 gives 24 % 12 + 1 = 1.
      return padded((time.Hour() + 11) % 12 + 1);
    case 'm':
      return padded(time.Minute());
    case 's':
      return padded(time.Second());
    case 'f': {
      std::array<char, 32> digits;
      const char* end =
          fmt::format_to(digits.data(), "{:0{}}", time.Ticks() % TimeSpan::kTicksPerSecond, kFractionDigits);
      // Cuts rather than rounds: 1234567 ticks under "fff" give "123".
      return void(text.append(digits.data(), std::min(std::size_t(end - digits.data()), width)));
    }
    default:
      return void(text.append(width, letter));
  }
}

}  // namespace

DateTime::DateTime(std::int64_t ticks, Zone zone) : ticks(std::clamp<std::int64_t>(ticks, 0, kLastTick)), zone(zone) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, Zone zone) : zone(zone) {
  const auto exact = TicksOf(year, month, day, hour, minute, second);
  if (!exact) throw std::invalid_argument("No such date or time");
  ticks = *exact;
}

DateTime DateTime::UtcNow() {
  const std::int64_t microseconds =
      Engine::Exists()
          ? Host::Current().UtcMicroseconds()
          : chrono::duration_cast<chrono::microseconds>(chrono::system_clock::now().time_since_epoch()).count();
  return UnixEpoch() + TimeSpan{microseconds * TimeSpan::kTicksPerMicrosecond};
}

TimeSpan DateTime::UtcOffset() { return UtcOffsetAt(UtcNow()); }

DateTime DateTime::FromUnixMilliseconds(std::int64_t milliseconds) {
  constexpr std::int64_t kLimit = kLastTick / TimeSpan::kTicksPerMillisecond;
  // Clamped before the multiplication, which could otherwise overflow; the addition then holds the
  // sum in range.
  return UnixEpoch() + TimeSpan{std::clamp(milliseconds, -kLimit, kLimit) * TimeSpan::kTicksPerMillisecond};
}

std::optional<DateTime> DateTime::ParseIso(std::string_view text) {
  IsoReader in{text};
  const int year = in.Digits(4);
  const int month = in.PairAfter('-');
  const int day = in.PairAfter('-');
  // Once anything follows the date, hour, minute and second are all required: a missing one reads
  // as -1 and `TicksOf` refuses it.
  const bool hasTime = !in.rest.empty();
  const int hour = hasTime ? in.PairAfter('T') : 0;
  const int minute = hasTime ? in.PairAfter(':') : 0;
  const int second = hasTime ? in.PairAfter(':') : 0;
  const auto whole = TicksOf(year, month, day, hour, minute, second);
  if (!whole) return {};

  const TimeSpan fraction = in.Fraction();
  if (in.rest.empty()) return DateTime(*whole) + fraction;
  const auto offset = in.Offset();
  if (!offset || !in.rest.empty()) return {};
  // "09:30:00+02:00" is 07:30 UTC, so the offset is taken away.
  return DateTime(*whole, Zone::Utc) + fraction - *offset;
}

int DateTime::Year() const { return int(chrono::year_month_day(DayOf(ticks)).year()); }
int DateTime::Month() const { return int(unsigned(chrono::year_month_day(DayOf(ticks)).month())); }
int DateTime::Day() const { return int(unsigned(chrono::year_month_day(DayOf(ticks)).day())); }
int DateTime::DayOfYear() const { return (*this - DateTime(Year(), 1, 1)).Days() + 1; }
// `c_encoding` counts from Sunday as 0, so the names in `DayOfWeek` must keep that order.
DayOfWeek DateTime::Weekday() const { return DayOfWeek(chrono::weekday(DayOf(ticks)).c_encoding()); }

DateTime DateTime::ToUtc() const {
  if (zone == Zone::Utc) return *this;
  // The offset belongs to an instant, which is what is sought: the second look corrects one near a change of clocks.
  const DateTime reading(ticks, Zone::Utc);
  // Say clocks go from +1 to +2 at 01:00 UTC. A reading of 01:30 looks up +2 at first, giving
  // 23:30 the day before, where the offset is +1; the result is 00:30 UTC.
  return reading - UtcOffsetAt(reading - UtcOffsetAt(reading));
}

DateTime DateTime::ToLocal() const {
  if (zone == Zone::Local) return *this;
  return DateTime(ticks, Zone::Local) + UtcOffsetAt(*this);
}

TimeSpan DateTime::SinceUnixEpoch() const { return (zone == Zone::Local ? ToUtc() : *this) - UnixEpoch(); }

DateTime DateTime::operator+(TimeSpan span) const {
  // Both terms lie within `kLastTick` of zero, so the sum fits 64 bits before the constructor
  // clamps it.
  return DateTime(ticks + std::clamp(span.ticks, -kLastTick, kLastTick), zone);
}

std::string DateTime::Format(std::string_view pattern) const {
  std::string text;
  FormatTo(text, pattern);
  return text;
}

void DateTime::FormatTo(std::string& text, std::string_view pattern) const {
  while (!pattern.empty()) {
    std::size_t length = 0;
    if (pattern[0] == '\'') {
      length = std::min(pattern.find('\'', 1), pattern.size());
      // `length` goes one past the closing quote. With no closing quote the rest is literal and
      // `length` ends beyond the pattern, hence the `min` below.
      text += pattern.substr(1, length++ - 1);
    } else {
      length = std::min(pattern.find_first_not_of(pattern[0]), pattern.size());
      AppendField(text, *this, pattern[0], length);
    }
    pattern.remove_prefix(std::min(length, pattern.size()));
  }
}

std::string DateTime::ToIso() const {
  std::string text;
  IsoTo(text);
  return text;
}

void DateTime::IsoTo(std::string& text) const {
  FormatTo(text, "yyyy-MM-ddTHH:mm:ss.fffffff");
  if (zone != Zone::Local) {
    if (zone == Zone::Utc) text += 'Z';
    return;
  }
  const TimeSpan offset = *this - ToUtc();
  // The sign comes from the whole offset, since at -00:30 the hours are 0 and carry none.
  fmt::format_to(std::back_inserter(text), "{}{:02}:{:02}", offset.ticks < 0 ? '-' : '+', std::abs(offset.Hours()),
                 std::abs(offset.Minutes()));
}

}  // namespace tessaly
