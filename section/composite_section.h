// Composite sections ("G"): up to 20 placed parts, rolled profiles from the
// library (placed at their centroid and turned) and plates (flat or
// upright), with their input mask and the checks before a section is taken.
//
// Part p (1..20) of section s is part slot p + 13; the profile of a profile
// part is kept in record 21 (s - 1) + p + 1 of the temporary profile file,
// and moves with the part.
#pragma once

#include <string>

#include "platform/records/records.h"

namespace section {

// Result of Psk_vtes.
inline constexpr int composite_check_passed = 0;
inline constexpr int composite_check_failed = 1;

// Checks G section s, in this order, showing the message of the first
// failure; the table is not changed:
//   1. every plate part: width and thickness at least 0.00001 (-11),
//      thickness smaller than the width (-28), hole diameters not adding up
//      to the width (-37);
//   2. a section of plates only: at least two (-29), not all flat (-30),
//      not all upright (-31), every plate touching another (-19);
//   3. the notice that the overlaps are being checked (topic -24), a pause
//      of one second;
//   4. no two parts overlap: two plates by their rectangles (-18), any pair
//      with a profile by the outlines (-25);
//   5. every hole of a profile part lies in its plate of the profile (-7).
// Needs the temporary profile file open on its unit.
int Psk_vtes(const int& s);

// The input mask of G section s (masks 12 and 13 of "proskein.msk"). flag 1
// fixes the layout: kind, family, profile, angle and direction are only
// shown, no part is added or removed.
void Psk_vtyp(const int& s, int& flag);

// Edits a section name (16 characters) in a small window (mask 14).
void Psk_vqna(platform::Text<16>& name);

// True when the mode word is 2 and the last event was a key, or a click on
// row `row` between column and column + width - 1.
bool Feldtref(const int& mode_word, const int& column, const int& row, const int& width);

// The temporary-file record of part p of section s.
int part_record(int s, int p);

// Part p of G section s becomes the default part: a profile of the first
// family, its second profile (the library's default profile), at (0, 0)
// unturned, without holes; its temporary-file record is built from that
// library record. Needs the library and the temporary file open.
void set_default_part(int s, int p);

// Removes part i of G section s: the parts after it move up one place with
// their temporary-file records; the freed slot becomes the default part.
void remove_part(int s, int i);
// Inserts the default part at place i of G section s (1..n, n below 20):
// the parts from i on move down one place with their records.
void insert_part(int s, int i);

}  // namespace section
