// Input group 5 of kuvi1, the loads on the terrain: page A, the line loads
// (switch Opt(3), rows Laa position, Lab load, Lak variable), then page B,
// the strip loads (switch Opt(4), rows Lbx(1) start, Lbx(2) end, the strip's
// length along the terrain shown, Lbq load per area, Lbk variable). Both
// tables hold up to 20 rows between the terrain's first and last x. PgUp
// on page B goes back to page A. The picture Plober shows the system with
// the loads.
#pragma once

#include "incl/kuvicm.h"

namespace wall {

// Runs the mask; kuviex.Mret 0 afterwards, 3 after Esc.
void Lasten();

// The length of strip i along the terrain (boundary line 0): the heights of
// its ends on the terrain's sloping edges that hold them (a later edge
// overrides an earlier one; an end on no edge keeps the height given).
float strip_length(const Kuvicm& m, int i, float& y1, float& y2);

// A strip that starts exactly at a vertical step of the terrain (two
// points of the same x to within 0.002) starts 0.001 further right.
void off_terrain_step(Kuvicm& m, int i);

inline constexpr int strip_reversed_first = 101, strip_reversed_last = 102;

}  // namespace wall
