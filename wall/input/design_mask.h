// Input group 7 of kuvi1, the reinforced-concrete design of the wall: the
// design code with its materials and safety (page 1), the options of the
// Austrian standard B 4700 (code 4 only), and the design sections (codes 2
// to 4): table 1 the horizontal sections of the stem, each a level Bsa with
// a wall point on the back face (Bsi, points 1 to Iwp1) and one on the front
// face (Bsj, points Iwp2 to Nwp), table 2 the vertical sections of the base,
// each an abscissa Bta with its wall points Bti and Btj, both with the axis
// distances of the reinforcement. The section finder HSCHNI proposes the
// sections from the polygon and the anchors and ties every section to wall
// points, inserting points (Iwpart 0) where the polygon has none; deleting a
// stem section removes the points inserted for it (wall/input/section_finder.h).
#pragma once

#include "incl/kuvicm.h"

namespace wall {

// Runs the mask; kuviex.Mret 0 afterwards, 3 after Esc.
void BEMESE();

// Texts of the design mask.
namespace design_texts {
inline constexpr int equal_distances_first = 655, equal_distances_last = 656;
inline constexpr int levels_first = 814, levels_last = 815;
}  // namespace design_texts

}  // namespace wall
