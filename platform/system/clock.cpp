/*
 * Wraps the system's real-time clock for dates and its monotonic clock for measuring and waiting,
 * reducing both to plain integers.
 */
#include "platform/system/clock.h"

#include <cerrno>
#include <ctime>

namespace platform {

DateTime local_date_time(long long seconds, long nanoseconds) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm parts{};
  ::localtime_r(&t, &parts);
  DateTime now;
  now.year = parts.tm_year + 1900;
  now.month = parts.tm_mon + 1;
  now.day = parts.tm_mday;
  now.hour = parts.tm_hour;
  now.minute = parts.tm_min;
  now.second = parts.tm_sec > 59 ? 59 : parts.tm_sec;  // a leap second shows as :59
  // Truncates rather than rounds, so 999999999 ns gives 99 and never 100.
  now.hundredths = static_cast<int>(nanoseconds / 10000000L);
  return now;
}

DateTime current_date_time() {
  std::timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return local_date_time(now.tv_sec, now.tv_nsec);
}

long long milliseconds() {
  std::timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

void sleep_milliseconds(int milliseconds) {
  if (milliseconds <= 0) return;
  // nanosleep rejects a nanosecond part of a full second or more, hence the split: 1500 becomes 1
  // s and 500000000 ns.
  std::timespec wait{milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1000000L};
  // After a signal the loop waits only for the time left.
  std::timespec rest{};
  while (::nanosleep(&wait, &rest) != 0 && errno == EINTR) wait = rest;
}

}  // namespace platform
