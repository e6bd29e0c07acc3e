// The integer constants 0 to 10 that routines pass where a variable is
// required; filled by que_inc() after program start.
#pragma once

#include <array>
#include <cstdint>

struct QueInc {
  std::array<std::int32_t, 11> value{};  // value[k] == k after que_inc()
};

inline QueInc que_inc_constants;
