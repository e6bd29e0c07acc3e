// The field divisions of the structural system in the three directions
// (segment lists X and Y, fields Z), their editing operations and the
// checks made when the system step is left: no screen, only the beam
// input data and the cross-section table.
#pragma once

#include "beam/input/strein.h"

namespace beam {

// Directions of the divisions: the value of Richtung.
inline constexpr int direction_x = 1;
inline constexpr int direction_y = 2;
inline constexpr int direction_z = 3;

// Messages of the system step (help entries of the input mask file).
namespace system_message {
inline constexpr int length_not_positive = -10;
inline constexpr int elements_not_positive = -11;
inline constexpr int section_not_defined = -12;
inline constexpr int hinge_outside = -16;
inline constexpr int elements_not_positive_leaving = -20;
inline constexpr int delete_not_possible = -34;
inline constexpr int no_haunch_partner = -35;
inline constexpr int insert_not_possible = -36;
inline constexpr int list_full = -37;
inline constexpr int regions_overlap = -38;
inline constexpr int no_fields = -39;
inline constexpr int length_not_positive_leaving = -40;
inline constexpr int haunch_invalid = -41;
inline constexpr int step_invalid = -42;
inline constexpr int section_change_invalid = -43;
inline constexpr int hole_region_invalid = -44;
inline constexpr int totals_differ = -45;
inline constexpr int no_holes = -73;
inline constexpr int end_plates_without_fields = -92;
inline constexpr int end_plate_position = -94;
inline constexpr int variant_needs_5_elements = -110;
inline constexpr int fewer_than_5_elements = -114;
// Notice after a field was inserted or deleted in front of the last one:
// the supports stay at their node numbers and have to be checked.
inline constexpr int check_supports = -117;
}  // namespace system_message

// The number of fields of direction d (Istr(46 + d)).
int field_count(const Strein& s, int d);

// The end of the first n segments of direction d (1 X, 2 Y, 3 Z) in m
// from the beam start.
float division_length(const Strein& s, int d, int n);

// Trglaen: the total beam length, the sum of the Z field lengths, into
// Rstr(29); returns it.
float Trglaen(Strein& s);

// Feldxy: with one common division X and Y take the count and the lengths
// of the Z fields, without hinges.
void Feldxy(Strein& s);

// Istr(21) := the number of fields 1 .. Istr(49) that carry an end plate.
void count_end_plates(Strein& s);

// True when n is the number of a defined section (word 1 of Qszuord(k),
// k = 1 .. Istr(20)).
bool section_defined(const Strein& s, int n);

// True when some defined section is tied to a haunch partner.
bool haunch_partner_exists(const Strein& s);

// Dxloch: the largest hole diameter of the parts of section number n that
// carry the section ("W" part 1, "S" the plates, "G" the placed parts), in
// m; 0 without such a section or without holes.
float Dxloch(const Strein& s, int n);

// St_m3a: 0 when hole regions may be entered for field i, 1 when not;
// message is -73 when the field's section exists but has no holes, else 0.
int St_m3a(const Strein& s, int i, int& message);

// A typed length (in the user's unit) for row i of direction d: stored in
// m, with a common division into all three directions; on the empty row
// (i = count + 1) the division gains the field. Returns 0 or -10.
int store_length(Strein& s, int d, int i, float shown);

// A typed number of elements for field i: 0, -11 or -114.
int store_elements(Strein& s, int i, float shown);

// A typed section number for field i: 0 or -12.
int store_section(Strein& s, int i, float shown);

// Result of an insert or delete: the message (0 done) and, when done,
// whether a field in front of the last one moved (the supports notice).
struct RowChange {
  int message = 0;
  bool supports_moved = false;
};

// Deletes row i of direction d: the records behind it move up (Z: with
// their end plates); the vacated last record is new again. -34 on the
// empty row or in an empty division.
RowChange delete_field(Strein& s, int d, int i);

// Inserts an empty record in front of row i of direction d (Z: with an
// empty end plate). -36 on the empty row or in an empty division, -37 with
// 10 fields.
RowChange insert_field(Strein& s, int d, int i);

// The copy of the copy window: the division of direction from replaces
// that of direction into.
void copy_division(Strein& s, int into, int from);

// Stpltest: 0 when an end plate may stand in field i (1 .. Istr(49)) at x
// m from the field start, 1 when not.
int Stpltest(const Strein& s, int i, float x);

// The sub-mask a failed leaving check opens for its field.
enum class DetailMask { none, hinges, haunches, steps, section_changes, hole_regions, end_plates };

// The first failure of the leaving checks: the message (0 when every check
// passes), the direction to show (0 the current one), the field and the
// sub-mask that opens for it.
struct SystemCheck {
  int message = 0;
  int direction = 0;
  int row = 0;
  DetailMask mask = DetailMask::none;
};

// The checks when the system step is left forwards, in their order; with
// a common division Feldxy runs first.
SystemCheck check_system(Strein& s);

}  // namespace beam
