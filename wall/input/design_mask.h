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
// stem section removes the points inserted for it.
#pragma once

#include "incl/kuvicm.h"

namespace wall {

// Runs the mask; kuviex.Mret 0 afterwards, 3 after Esc.
void BEMESE();

// What the section finder did besides its tables.
struct SectionFinding {
  int error = 0;                // mode 4: 1 the row is refused (its x lies at no wall point of Bti)
  bool table_overflow = false;  // modes 1 and 3: more sections than the table holds, the rest dropped
  bool polygon_full = false;    // a point was not inserted: the polygon has 40 points
};
// The section finder on a model: mode 1 proposes table 1, 2 ties row `row`
// of table 1 to its wall points, 3 proposes table 2, 4 checks row `row` of
// table 2 and ties it to its second wall point.
SectionFinding find_sections(Kuvicm& m, int mode, int row);
// HSCHNI on kuvicm, with its messages (mode 4 texts 657-658, and the two
// notices of a full table or polygon).
void HSCHNI(int mode, int row, int& error);

// A wall point inserted at position p (1 .. Nwp + 1) of the polygon, marked
// 0: the later points move up, every stored point number at or above p
// rises by one (base, both design tables). False when the polygon holds
// 40 points already (nothing changes).
bool insert_wall_point(Kuvicm& m, int p, float x, float y);
// After a stem section at `level` was deleted: every inserted point (Iwpart
// 0) at that level other than Iwp1 leaves the polygon, and the point numbers
// above it fall by one (a number that named it becomes 0).
void remove_section_points(Kuvicm& m, float level);

// The wall points of the polygon at most (the wall mask's limit).
inline constexpr int wall_point_capacity = 40;
// Texts of the design mask.
namespace design_texts {
inline constexpr int equal_distances_first = 655, equal_distances_last = 656;
inline constexpr int base_x_first = 657, base_x_last = 658;
inline constexpr int levels_first = 814, levels_last = 815;
// Ours: more sections found than a table holds; no room for a wall point.
inline constexpr int table_overflow = 937;
inline constexpr int polygon_full = 938;
}  // namespace design_texts

}  // namespace wall
