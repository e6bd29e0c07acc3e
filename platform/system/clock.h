// Date and time of day as the run time gives them to the programs, and a
// plain wait.
#pragma once

namespace platform {

struct DateTime {
  int year = 0;        // four digits
  int month = 0;       // 1 to 12
  int day = 0;         // 1 to 31
  int hour = 0;        // 0 to 23
  int minute = 0;      // 0 to 59
  int second = 0;      // 0 to 59
  int hundredths = 0;  // 0 to 99
};

// The local date and time now.
DateTime current_date_time();

// The local date and time of a moment in seconds and nanoseconds since 1970.
DateTime local_date_time(long long seconds, long nanoseconds);

// A clock in milliseconds that only runs forward (for measuring how long
// something takes; its zero is no particular time).
long long milliseconds();

// Waits the given milliseconds (nothing for 0 or less).
void sleep_milliseconds(int milliseconds);

}  // namespace platform
