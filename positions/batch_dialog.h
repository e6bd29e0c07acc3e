// The batch list of the position manager: the user names a position of the
// program, chooses how the results are printed and starts its calculation.
#pragma once

namespace positions {

// Returns only when the user leaves with Esc or PgUp (commal's field return
// code 3 or 5; status 0); a started batch ends the program by chaining to
// the calculation program.
void Stapeiqw(int& status);

}  // namespace positions
