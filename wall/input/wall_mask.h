// Input group 1 of kuvi1, the wall polygon: the cross-section of the wall as
// a closed polygon of up to 40 points, the two points that bound its base
// (Iwp1 at the heel, Iwp2 at the toe), the unit weight of the wall and the
// friction angle of the base. The points are a table; a point after the
// first is given by its coordinates while its offset from the point before
// is zero, else through that point's offset fields. Insertions and
// deletions keep the base points and the design sections' point numbers on
// their points. The preview `Plsohl` shows the wall with its base.
#pragma once

#include <array>
#include <vector>

#include "incl/kuvicm.h"

namespace wall {

// Runs the mask; kuviex.Mret 0 after it was left, 3 after Esc.
void Stuetz();
// The mask's picture (also the engine's callback for the enlarged picture).
void Plsohl();

// The greatest number of wall points the mask takes.
inline constexpr int max_wall_points = 40;

// The offsets of the points from the point before (index 2..Nwp; 1 unused).
struct WallOffsets {
  std::array<float, kuvicm_capacity::wall_points + 2> dx{}, dy{};
};
// Recomputed for points 2..count.
void recompute_offsets(const Kuvicm& m, int count, WallOffsets& d);

// What an insertion or deletion reported (numbered texts and the row).
struct PointChange {
  bool done = false;
  bool design_section_lost = false;  // texts 902 to 903
  bool base_point_lost = false;      // texts 904 to 905
};
// A point inserted before `row` of a table of `rows` rows (the model's Nwp
// follows when it is not 0): the points from `row` on move down, the new
// point repeats the one before it (its offsets are zero, so its coordinates
// are editable); base points and, with a design code, the design sections'
// point numbers of `row` and above move along. Nothing with 40 rows.
PointChange insert_point(Kuvicm& m, int row, int& rows);
// Point `row` deleted (only while more than one row is there): the later
// points move up, the last row is cleared; a design section or a base point
// on it is reported (a design section's number becomes 0), numbers above it
// move down.
PointChange delete_point(Kuvicm& m, int row, int& rows);

// Point `to` takes point `from` (its coordinates and its Iwpart).
void move_point(Kuvicm& m, int to, int from);
// The point numbers after a point was inserted before `row`: the base
// points and, with a design code, the design sections' point numbers of
// `row` and above one up.
void number_after_insertion(Kuvicm& m, int row);
// The point numbers after point `row` was deleted: those above it one down;
// a design section's number on it becomes 0, reported as the base point
// on it.
PointChange number_after_deletion(Kuvicm& m, int row);

// The base follows the data on a first visit: the lowest point from point
// 2 on (scanning points 1..count) and its successor.
void follow_lowest_point(Kuvicm& m, int count);

// The base check on leaving: Iwp1 before Iwp2, the heel right of the toe,
// the base no steeper than Wandw2 degrees.
bool base_valid(const Kuvicm& m);
// The first of two consecutive points that coincide (1..count-1), 0 none.
int coinciding_point(const Kuvicm& m, int count);

// Numbered texts of the mask.
inline constexpr int wall_title_text = 41;
inline constexpr int lower_limit_text = 2;
inline constexpr int upper_limit_text = 3;
inline constexpr int base_error_first = 46, base_error_last = 51;
inline constexpr int section_lost_first = 902, section_lost_last = 903;
inline constexpr int base_lost_first = 904, base_lost_last = 905;
inline constexpr int polygon_changed_first = 906, polygon_changed_last = 907;
inline constexpr int coinciding_text = 908;
inline constexpr int picture_title_text = 552;
inline constexpr int axis_unit_text = 712;

}  // namespace wall
