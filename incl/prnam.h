// The accepted-family list: the families of the profile library whose shape
// kind is 1 to 7, in the order of the library's family index.
#pragma once

#include <array>
#include <cstdint>

#include "platform/records/records.h"

struct PrnamCom {
  std::int32_t count = 0;                   // accepted families n
  std::array<std::int16_t, 50> head{};      // head record of family i
  std::array<std::int16_t, 50> profiles{};  // number of profiles of family i
  std::array<platform::Text<10>, 50> name;
};

inline PrnamCom prnam;
