/*
 * Checks the conversion of seconds and nanoseconds to calendar fields, the current time and the
 * sleep. Each test first holds a guard that puts the process in UTC, so the expected fields do not
 * depend on the machine's zone; its destructor restores the old zone.
 */
#include "platform/system/clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>

namespace {

struct UtcZone {
  std::string old;
  // Tells an unset TZ from an empty one, so that the destructor removes the variable instead of
  // leaving it empty.
  bool had = false;
  UtcZone() {
    if (const char* tz = std::getenv("TZ")) {
      // Copied because the setenv below may invalidate the pointer from getenv.
      old = tz;
      had = true;
    }
    ::setenv("TZ", "UTC", 1);
    ::tzset();
  }
  ~UtcZone() {
    if (had) ::setenv("TZ", old.c_str(), 1);
    else ::unsetenv("TZ");
    ::tzset();
  }
};

TEST(Clock, CalendarOfKnownMoments) {
  UtcZone utc;
  struct Case {
    long long seconds;
    long nanoseconds;
    platform::DateTime expected;
  };
  // Hundredths are whole units of 10,000,000 ns: 123456789 gives 12.
  const Case cases[] = {
      {0, 0, {1970, 1, 1, 0, 0, 0, 0}},
      {951782400, 999999999, {2000, 2, 29, 0, 0, 0, 99}},  // leap day; hundredths cut, not rounded
      {1798190953, 123456789, {2026, 12, 25, 9, 29, 13, 12}},
  };
  for (const Case& c : cases) {
    const auto t = platform::local_date_time(c.seconds, c.nanoseconds);
    EXPECT_EQ(t.year, c.expected.year);
    EXPECT_EQ(t.month, c.expected.month);
    EXPECT_EQ(t.day, c.expected.day);
    EXPECT_EQ(t.hour, c.expected.hour);
    EXPECT_EQ(t.minute, c.expected.minute);
    EXPECT_EQ(t.second, c.expected.second);
    EXPECT_EQ(t.hundredths, c.expected.hundredths);
  }
}

TEST(Clock, NowAgreesWithTheSystemClockAndSleepWaits) {
  UtcZone utc;
  const std::time_t before = std::time(nullptr);
  const auto now = platform::current_date_time();
  std::tm parts{};
  ::gmtime_r(&before, &parts);
  EXPECT_EQ(now.year, parts.tm_year + 1900);
  EXPECT_EQ(now.month, parts.tm_mon + 1);
  EXPECT_GE(now.hundredths, 0);
  EXPECT_LE(now.hundredths, 99);

  const auto start = std::chrono::steady_clock::now();
  platform::sleep_milliseconds(60);
  // The cast cuts fractions, so 59.9 ms would count as 59 and fail.
  const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  EXPECT_GE(waited.count(), 60);
}

}  // namespace
