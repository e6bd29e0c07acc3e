// Sections of plates ("S"): the input mask of the plate rows and the checks
// that a section of up to 12 flat (angle 0, width along y) and upright
// (angle 90, width along z) rectangular plates forms a sound section.
//
// Tolerance of every comparison: that of Sgntol, 0.00001 in the stored
// unit (m): two plate edges closer than that coincide.
#pragma once

#include <array>
#include <string>

namespace section {

// The rectangle of a plate centred at (y, z) of width b and thickness t:
// yr = {upper, lower} y, zr = {lower, upper} z. The nearest integer of the
// angle decides: 0 the width runs along y, any other value along z.
void Blechbox(const float& y, const float& z, const float& b, const float& t, const float& angle,
              std::array<float, 2>& yr, std::array<float, 2>& zr);

// True when the two plates overlap: their y ranges and their z ranges
// overlap each by at least 0.00001. Plates sharing only an edge or a corner
// do not overlap.
bool Blechdeck(const float& y1, const float& z1, const float& b1, const float& t1, const float& angle1, const float& y2,
               const float& z2, const float& b2, const float& t2, const float& angle2);

// True when the two plates touch: an edge of one lies on the line of an
// edge of the other (within 0.00001) and the ranges across it meet; a
// corner contact counts.
bool Blechkont(const float& y1, const float& z1, const float& b1, const float& t1, const float& angle1, const float& y2,
               const float& z2, const float& b2, const float& t2, const float& angle2);

// Result of Psk_stes.
inline constexpr int plate_check_passed = 0;
inline constexpr int plate_check_resume_row = 1;  // the input resumes at row i + 1
inline constexpr int plate_check_end_button = 2;  // the input stays at the end button

// Checks S section s, in this order, showing the message of the first
// failure:
//   1. every plate: width and thickness at least 0.00001 (-11), thickness
//      smaller than the width (-28);          resume at that plate's row
//   2. at least two plates (-29);             resume at row 2
//   3. not all flat (-30), not all upright (-31); resume at the row after
//      the last plate, at the last row when all 12 rows hold plates
//   4. no two plates overlap (-18);           resume at the later plate's row
//   5. every plate touches another (-19);     stay at the end button
//   6. the holes of a plate do not add up to its width (-37); its row.
// i receives the row before the one at which the input resumes.
int Psk_stes(const int& s, int& i);

// The input mask of S section s (mask 10 of "proskein.msk"). flag 1 fixes
// the layout: the number of plates and their directions stay as they are.
void Psk_styp(const int& s, int& flag);

// A section name (16 characters) edited in a field of 13: the field's
// characters followed by the last three of the stored name.
std::string edited_name(std::string field, std::string stored);

// Removes plate i of S section s: the plates after it move up one place
// with their holes; the freed last plate is cleared. Nothing for a plate
// number outside 1..n.
void remove_plate(int s, int i);
// Inserts an empty plate at place i of S section s (1..n, n below 12): the
// plates from i on move down one place with their holes.
void insert_plate(int s, int i);

}  // namespace section
