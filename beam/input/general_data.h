// Input step 1 of the steel-beam input: the units of lengths, section
// dimensions and forces, the load-code scheme with its angle, the field
// division, the calculation variant and the two switches; on leaving
// forwards the display factors, number formats and unit texts.
#pragma once

#include "beam/input/strein.h"

namespace beam {

// The general data step. Returns 3 when left with Esc, else the code with
// which the end control was left forwards.
int St_m1();

// The angle window of the load-code schemes 2 to 4 (Rstr(28)); iret takes
// the field return code of its last field.
void St_fens(int& iret);

// The factors Rstr(5), Rstr(6), Rstr(8), the formats Gcode(1), Gcode(3) to
// Gcode(9) and the unit texts from the unit words Istr(2), Istr(3) and
// Istr(4) of strein; a unit word outside 1 to 3 leaves its values as they are.
void derive_units();
// The same on another copy of the input.
void derive_units(Strein& s);

// Step state that the temporary save needs: 1 while the general data step
// is shown (its unit words may have changed since the values were derived).
bool general_data_shown();

}  // namespace beam
