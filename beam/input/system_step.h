// The structural system step of the steel-beam input: the fields of the
// beam in the three directions, one direction shown at a time, with their
// lengths, elements, sections and detail buttons, the bottom line (delete,
// insert, copy, end plates, directions, sketch) and the checks when the
// step is left forwards; the copy window between the directions.
#pragma once

#include <utility>

namespace beam {

// The step. iret receives the field return code that ended it: the
// forward code after the checks passed, 3 (Esc) or 5 (back) at once.
void St_m3(int& iret);

// The copy window: the division of another direction replaces that of the
// shown one. result 1 or 2 (the button of the copied direction) or -1.
void Kop_fens(int& result);

// The two-button choice of the copy window between the directions of
// `offered`, window at top row and left column: choice enters as 1 and
// leaves as 1 or 2, or -1 on Esc.
void Kopwahl(int& choice, std::pair<int, int> offered, int top, int left);

}  // namespace beam
