// The common area of the result-file access layer: the unit on which the
// caller has opened the result file, and the count of reads that failed
// since the caller last cleared it (a record missing or unreadable).
#pragma once

#include <cstdint>

struct Bilcom {
  std::int32_t unit = 30;
  std::int32_t failed_reads = 0;
};

inline Bilcom bilcom;
