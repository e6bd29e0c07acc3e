// The section finder HSCHNI of the design mask: it proposes the design
// sections of the wall from its polygon and its anchors and ties every
// section to two points of the polygon, inserting a point where the polygon
// has none. Table 1 holds the stem's sections (a level Bsa with a point Bsi
// on the back face, points 1 to Iwp1, and Bsj on the front face, Iwp2 to
// Nwp), table 2 the base's (an abscissa Bta with two points Bti, Btj). A
// point inserted for a section is marked Iwpart 0 and goes again when the
// section of table 1 is deleted.
//
//   mode 1  propose table 1: a section per anchor (at its head's height)
//           and per corner of the back face, sorted from the top down,
//           equal levels once;
//   mode 2  tie row q of table 1 to its points;
//   mode 3  propose table 2: a section at the start of every flat edge of
//           the back face's base part and at the end of every flat edge of
//           the front face's, sorted by their first point;
//   mode 4  check row q of table 2 (its abscissa at the x of Bti, within
//           0.005, else texts 657 to 658 and the error flag 1) and tie it
//           to its second point.
// The tables hold 20 and 10 rows; more proposals are left out with a
// message, and a point is inserted only while the polygon has fewer than 40.
#pragma once

#include "incl/kuvicm.h"

namespace wall {

void HSCHNI(int mode, int row, int& error);

// A point (x, y) inserted into the polygon at position p: the points from
// p on move up, every stored point number at or above p (the base points,
// both design tables) is raised, the point is marked Iwpart 0. False (with
// the message) when the polygon has 40 points already.
bool insert_wall_point(Kuvicm& m, int p, float x, float y);
// After a section at `level` was deleted: the points inserted for it (Iwpart
// 0 at that level, the heel excepted) leave the polygon, the point numbers
// above them move down.
void remove_section_points(Kuvicm& m, float level);

inline constexpr int stem_sections = 20, base_sections = 10;
inline constexpr int section_off_point_first = 657, section_off_point_last = 658;
inline constexpr int too_many_sections_text = 994;
inline constexpr int no_room_for_point_text = 995;

}  // namespace wall
