// The common area of the access layer by byte positions: the unit on which
// the caller has opened the result file (or kavo2 its combination file),
// the count of reads that failed since the caller last cleared it (a
// record missing or unreadable) and the count of failed writes of the
// combination file's writers.
#pragma once

#include <cstdint>

struct Bilcom {
  std::int32_t unit = 30;
  std::int32_t failed_reads = 0;
  std::int32_t failed_writes = 0;
};

inline Bilcom bilcom;
