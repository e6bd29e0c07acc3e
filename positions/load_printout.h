// The transferred loads of the current position in its calculation report:
// for every occupied cell of the bind table a value line and a factor line,
// under a heading of the source's volume, group and project, in the
// layouts of mask 100 of the print masks "..\druqf.msk".
#pragma once

#include <string_view>

namespace positions {

inline constexpr std::string_view print_mask_file = "..\\druqf.msk";
inline constexpr int print_mask_transferred_loads = 100;

// Filter 0 prints every first index of the table, n > 0 only first index
// n. count is the number of cells printed for the last first index.
void lw_ausg(int& count, int filter);

}  // namespace positions
