// The end plates of the beam's fields: which plate the window edits,
// creating, choosing and deleting plates, the tests of the typed values
// and the final check of all plates. No screen; the position test
// Stpltest stands with the field divisions.
#pragma once

#include "beam/input/strein.h"

namespace beam {

// Messages of the end-plate window.
namespace plate_message {
inline constexpr int clearance = -62;
inline constexpr int position_outside = -64;
inline constexpr int option_not_0_or_1 = -66;
inline constexpr int position_not_allowed = -94;
// A bolt type outside 0 .. 8 (the bolt table of the end-plate kernel).
inline constexpr int bolt_type = -118;
}  // namespace plate_message

// Highest bolt type: types 0 .. 8 of the kernel's bolt table.
inline constexpr int last_bolt_type = 8;

// The field whose plate the window shows when it opens: the first field
// 1 .. Istr(49) with a plate; without one field 1 gets a plate at once.
// Istr(21) is recounted over the fields first.
int open_plate_field(Strein& s);

// The field button of field `selected` while `current` is shown: a field
// without a plate gets one (the layout words of the only plate so far
// become the layout of every field); returns the new current field.
int choose_plate_field(Strein& s, int current, int selected);

// Deletes the plate of field i (its words stay for a plate made there
// again); returns the first field that still has a plate, 0 when none is
// left (the window closes).
int delete_plate(Strein& s, int i);

// The typed values of the plate of field i, each returns 0 when taken or
// its message: the position in the length unit, the kernel options Vardo
// and Rund, the bolt type and the hole clearance in mm.
int take_plate_position(Strein& s, int i, float shown);
int take_plate_option(std::int32_t& word, float v);
int take_bolt_type(Strein& s, int i, float v);
int take_clearance(Strein& s, int i, float mm);

// Ueberst from the two projection boxes: lower flange 1, upper flange 2,
// both 3, none (flush) 0.
int projection(bool beyond_lower, bool beyond_upper);

// The final check of every plate in field order: the first failing field
// and its message, or message 0.
struct PlateCheck {
  int message = 0;
  int field = 0;
};
PlateCheck check_plates(const Strein& s);

}  // namespace beam
