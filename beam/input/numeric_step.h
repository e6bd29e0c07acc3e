// The numeric parameters step of the steel-beam input: the steel grade or
// own material values, the two partial factors, the switches of the
// stress check and of the combination choice, the admissible deflections
// and, in a window of its own, the evaluation points along the beam.
#pragma once

namespace beam {

// The step. Returns 1 after a forward exit whose checks passed, 3 when
// left with Esc, 5 to go back.
int St_m60();

// The window of the evaluation points; changes Paramtab and Istr(26),
// restores the screen, the cursor and mask 50 when it ends.
void St_m61();

}  // namespace beam
