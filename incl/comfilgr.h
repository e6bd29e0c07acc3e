// Path-table indices of the file groups, passed as path index to Openan.
#pragma once

#include <array>
#include <cstdint>

struct Comfilgr {
  // group[k-1] is the path-table entry that holds the directory of group k.
  std::array<std::int32_t, 10> group{};
};

inline Comfilgr comfilgr;
