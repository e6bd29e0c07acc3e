// The combinations window of the actions and loads step: the actions
// named, typed and given their factors, and the number of combinations.
#pragma once

#include <initializer_list>

namespace beam {

// The pictures of the factor columns, masks 77 and 78 of the input's mask
// file: pixel pictures of the symbols that the cell font has not, gamma F
// (the partial safety factor) and psi (the combination factor), drawn in
// the row at the columns of each pair given. The current mask and its
// pull-down lists stay as they were.
struct FactorSymbols {
  int gamma_column = 0;
  int psi_column = 0;
};
void draw_factor_pictures(int row, std::initializer_list<FactorSymbols> pairs);

// The window over the loads table. |code| is the framework's return code:
// on return 1 goes on, 5 back to the loads table; a leave request inside
// the window comes back as 5.
void St_m5a(int& code);

}  // namespace beam
