// The detail windows of a field of the structural system: up to two steps,
// hinges, hole regions, section changes or haunches of field p, edited in
// a pop-up window over the system step and written back with their flag
// word when the window is accepted (Esc changes nothing).
#pragma once

namespace beam {

void Ss_abs(int p);
// The hinges of element p of the division shown (Richtung).
void Ss_gel(int p);
// dx: the largest hole of the field's section (Dxloch), m.
void Ss_loch(int p, float dx);
void Ss_spr(int p);
void Ss_vout(int p);

}  // namespace beam
