// Design forces from load transfer: before the kernel runs, the design
// forces of the kernel input "arb1" whose bind cell is bound (to a reaction
// of another position, or an own value with a factor) are replaced by
// their current values. The project test first brings the source
// positions up to date.
//
//   key   bind cell (i, j, k)
//   Myd   (1, 1, 2)
//   Vzd   (1, 3, 1)
//   Nd    (1, 2, 1)
//
// Only the lines of these keys (key rule of the keyword files: the key,
// then blanks up to column 8) change; every other line is kept byte for
// byte. The new file replaces "arb1" only when it is complete.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace joint {

struct BoundForceCell {
  std::string_view key;
  int i;
  int j;
  int k;
};

inline constexpr std::array<BoundForceCell, 3> bound_force_cells = {{
    {"Myd", 1, 1, 2},
    {"Vzd", 1, 3, 1},
    {"Nd", 1, 2, 1},
}};

// The value of a bind cell as the bind table gives it.
struct CellValue {
  bool bound = false;       // the cell's marker is not 0
  std::int16_t status = 0;  // the store's status of the fetch
  double value = 0.0;
};
using CellFetch = std::function<CellValue(int i, int j, int k)>;

// The kernel input with the bound values written in; failure holds the
// reason (German) when a bound value cannot be fetched, is the no-value
// marker of a source without results, is not finite or is too wide for
// the value field. The bytes are then unchanged.
struct DesignForceRewrite {
  std::string bytes;
  std::string failure;
};
DesignForceRewrite with_bound_design_forces(std::string_view kernel_input, const CellFetch& fetch);

// Runs the project test for "drelwik4.exe" (mode 0), then writes the bound
// design forces into "arb1" from the position's bind table. Status 0 done,
// also when nothing is bound; 1 a bound value cannot be used or "arb1"
// cannot be read or written (a message line is written; "arb1" stays as it
// was and the kernel must not run).
void Arb1_vor(int& status);

}  // namespace joint
