// Input group 2 of kuvi1, the soil layers and their boundary lines, in two
// stages:
//   1. the table of the layer names (up to 20); a layer row carries its
//      name, its soil values and its boundary line, which move together
//      when rows are inserted or deleted; PgUp at the first row leaves the
//      mask without the lines;
//   2. the points of one boundary line at a time (up to 30), line 0 (the
//      terrain, "GOK") first, then the line below each layer; a list jumps
//      to any line ("beenden", offered after the first visit, ends the
//      mask), a question takes over the points of the line above. Every
//      line starts at the terrain's first x and runs to its last x with x
//      never falling; the terrain does not start right of the wall's toe.
//      PgUp at the first point goes back to the names.
// The picture Plschi marks the line being edited.
#pragma once

namespace wall {

// Runs the mask; kuviex.Mret 0 afterwards, 3 after Esc.
void Schich();

inline constexpr int line_order_first = 60, line_order_last = 63;
inline constexpr int line_end_first = 64, line_end_last = 65;
inline constexpr int terrain_right_of_toe_first = 742, terrain_right_of_toe_last = 743;

}  // namespace wall
