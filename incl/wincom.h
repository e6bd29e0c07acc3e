// The window table of the retaining-structure plot library: text rows and
// columns of the screen windows 0..10. The plot library sets window 5, the
// picture window, from Grawin to Graclo; the input program's mask engine
// sets further windows.
#pragma once

#include <array>
#include <cstdint>

struct Wincom {
  std::array<std::int32_t, 11> win_top{}, win_left{}, win_bottom{}, win_right{};
};

inline Wincom wincom;
