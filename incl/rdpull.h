// The pull-down definitions of the current mask (mask elements of type 5, in
// the order of the mask file; lists 1 to 10).
#pragma once

#include <array>
#include <cstdint>

#include "platform/records/records.h"

struct RdpullCom {
  std::array<std::array<platform::Text<80>, 24>, 10> items;  // item texts per list
  std::array<std::int32_t, 10> kind{};                       // p5
  std::array<std::int32_t, 10> column{};                     // p2
  std::array<std::int32_t, 10> row{};                        // p1
  std::array<std::int32_t, 10> count{};                      // p3 (at most 24)
  std::array<std::int32_t, 10> width{};                      // p4: cells of each item button
  std::array<std::int32_t, 10> value_code{};                 // p6 = s * 100 + w
  std::array<std::int32_t, 10> shown{};                      // p7: items shown, 0 all
  std::int32_t lists = 0;                                    // pull-down lists of the mask read last
};

inline RdpullCom rdpull_com;
