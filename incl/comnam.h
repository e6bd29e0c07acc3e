// Footer lines of the printed output and the entries a program registers in
// the position manager's menu.
#pragma once

#include <array>
#include <cstdint>

#include "platform/records/records.h"

struct Comnam {
  std::array<platform::Text<80>, 3> footer_lines;
  std::array<platform::Text<50>, 5> entry_texts;  // columns 27-28: the entry's state number
  // Words 1-5: state number of registered entry 1-5 (0 = none);
  // word 11: 1 = no sub-choice, 2 = the new and open dialogs ask one.
  std::array<std::int32_t, 11> registration{};
};

inline Comnam comnam;
