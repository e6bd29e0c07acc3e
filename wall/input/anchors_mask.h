// Input group 6 of kuvi1, the anchors: the switch Opt(8) above a table of up
// to 20 anchors, each with its head (Ank1, Ank2) inside the wall's box, the
// horizontal and vertical force (Ank3), whether the calculation varies its
// force (Ankint, 1 yes, 2 no) and, for a varied anchor, its length from the
// head along the force (Ank5). A varied anchor needs a negative horizontal
// force (text 108). The picture Planke shows the system with the anchors.
#pragma once

#include "incl/kuvicm.h"

namespace wall {

// Runs the mask; kuviex.Mret 0 afterwards, 3 after Esc.
void Ankerl();

// The wall's box of the anchor heads: the smallest and largest x and y of
// the wall's points, the largest at least 0.
struct WallBox {
  float xmin = 0, xmax = 0, ymin = 0, ymax = 0;
};
WallBox anchor_box(const Kuvicm& m);

inline constexpr int varied_anchor_text = 108;

}  // namespace wall
