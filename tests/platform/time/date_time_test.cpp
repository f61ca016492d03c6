/*
 * Checks the calendar type with fixed moments: its count of ticks, its formats, its limits, the
 * ISO texts it accepts and the change to summer time. The tests share no fixture, but the last one
 * sets the time zone for the whole process.
 */
#include "platform/time/date_time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

namespace tessaly {
namespace {

TEST(DateTime, CountsTicksFromTheYearOne) {
  // A tick is 100 nanoseconds, so these are 62,135,596,800 seconds from the year 1 to 1970.
  EXPECT_EQ(DateTime::UnixEpoch().Ticks(), 621'355'968'000'000'000);
  const DateTime leapDay = DateTime::FromUnixMilliseconds(1'709'211'845'678);
  EXPECT_EQ(leapDay.ToIso(), "2024-02-29T13:04:05.6780000Z");
  EXPECT_EQ(leapDay.Format("yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fff'Z'"), "2024-02-29T13:04:05.678Z");
  // The small hh counts to twelve, so 13 becomes 01. MM is the month and mm the minute.
  EXPECT_EQ(leapDay.Format("dd/MM/yy hh:mm"), "29/02/24 01:04");
  EXPECT_EQ(EnumName(leapDay.Weekday()), "Thursday");
  // 31 days of January and 29 of February.
  EXPECT_EQ(leapDay.DayOfYear(), 60);
  EXPECT_EQ(leapDay.AddDays(1).Date(), DateTime(2024, 3, 1));
  EXPECT_EQ(leapDay.UnixMicroseconds(), 1'709'211'845'678'000);
}

TEST(DateTime, NonsenseFromASaveStaysInRange) {
  // Values out of range stop at the nearest end of the years 1 to 9999 instead of overflowing.
  EXPECT_EQ(DateTime(std::numeric_limits<std::int64_t>::max()).AddDays(1e30).Year(), 9999);
  EXPECT_EQ(DateTime(-5).AddDays(-1).Year(), 1);
  EXPECT_EQ(DateTime::FromUnixMilliseconds(std::numeric_limits<std::int64_t>::min()).Year(), 1);
}

TEST(DateTime, ReadsIsoTextsAndNothingElse) {
  // Digits beyond the seventh are cut, not rounded: .123456789 becomes .1234567. A text without a
  // zone stays without one, and an offset is turned into UTC, here 01:00 less 7 hours on the day
  // before.
  for (const auto& [text, read] : {std::pair{"2024-05-01", "2024-05-01T00:00:00.0000000"},
                                   {"2024-05-01T09:30:00.123456789Z", "2024-05-01T09:30:00.1234567Z"},
                                   {"2024-05-01T01:00:00+07:00", "2024-04-30T18:00:00.0000000Z"}}) {
    EXPECT_EQ(DateTime::ParseIso(text).value().ToIso(), read);
  }
  for (const char* bad : {"", "2023-02-29", "2024-5-1", "2024-05-01T24:00:00", "2024-05-01T09:30:00Zx"}) {
    EXPECT_FALSE(DateTime::ParseIso(bad)) << bad;
  }
}

TEST(DateTime, LocalTimeFollowsSummerTime) {
  // The rule is spelled out, so no time zone files are needed. Clocks change on the last Sunday of
  // March at 01:00 UTC: 00:30 UTC is 01:30 local time, and an hour later it is 03:30.
  setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
  const DateTime before(2024, 3, 31, 0, 30, 0, DateTime::Zone::Utc);
  EXPECT_EQ(before.ToLocal().ToIso(), "2024-03-31T01:30:00.0000000+01:00");
  EXPECT_EQ(before.AddSeconds(3600).ToLocal().ToIso(), "2024-03-31T03:30:00.0000000+02:00");
  EXPECT_EQ(before.ToLocal().ToUtc(), before);
}

}  // namespace
}  // namespace tessaly
