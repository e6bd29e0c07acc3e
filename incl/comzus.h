// Further file codes of a position that the program keeps with it.
#pragma once

#include <array>
#include <cstdint>

struct Comzus {
  std::int32_t count = 0;                // at most 20 are used
  std::array<std::int32_t, 20> codes{};  // e.g. 16 bind table, 17 load-transfer data
  std::int32_t no_code_1_file = 0;       // 1 = the program keeps no data file of code 1
};

inline Comzus COMZUS;
