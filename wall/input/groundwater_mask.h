// Input group 4 of kuvi1, the groundwater: the switch Opt(1) above the
// table of the groundwater line, up to 30 points (Xgw, Ygw) from the
// terrain's first x to its last x with x never falling. The page cannot be
// finished with the switch on until the line's last point lies at the
// terrain's last x (texts 91 and 92; a line without a point counts as one
// that does not reach it). The picture Plener shows the line's point
// numbers.
#pragma once

namespace wall {

// Runs the mask; kuviex.Mret 0 afterwards, 3 after Esc.
void Grundw();

// Numbered texts of the mask.
inline constexpr int groundwater_order_first = 87, groundwater_order_last = 90;
inline constexpr int groundwater_end_first = 91, groundwater_end_last = 92;

}  // namespace wall
