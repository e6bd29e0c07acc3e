// The supports of the beam: the support kinds of the nodes of the three
// levels (x the beam axis, y, z), their springs and bearing state, and the
// columns below and above a node of the fields. The checks of the supports
// step and of its column window, without the screen.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "beam/input/screen_settings.h"
#include "beam/input/system_division.h"  // section_defined
#include "beam/input/strein.h"

namespace beam {

// Messages of the input mask file.
inline constexpr int message_value_not_positive = -1;
inline constexpr int message_no_such_section = -12;
inline constexpr int message_no_column = -68;
inline constexpr int message_kind_out_of_range = -74;
inline constexpr int message_no_fixed_bearing = -75;
inline constexpr int message_spring_missing = -76;
inline constexpr int message_free_inner_node = -109;
inline constexpr int message_mixed_columns = -111;

// Whether a column's A (m²), I (m⁴) or E (MN/m²) is a usable value: finite
// and greater than 0. The framework's sign tolerance of 1e-5 suits lengths
// in m but not these: a HEB 100 has I = 4.5e-6 m⁴ and A = 2.6e-3 m², and
// any value above 0 is a real, if small, stiffness.
bool column_value_positive(float value);

// The nodes of the level of direction d (1 x, 2 y, 3 z) and their number.
Knotsatz* level_nodes(Strein& s, int direction);
const Knotsatz* level_nodes(const Strein& s, int direction);
int node_count(const Strein& s, int direction);

// Whether a node of kind |kind| in direction |direction| holds a spring in
// value 1 (the first spring column) or in value 2 (the second). In y and z
// value 1 springs the translation (kinds 4, 6, 8) and value 2 the rotation
// (kinds 4, 5, 7); in x value 2 springs the twist (kinds 4, 6, 8) and value
// 1 the warping (kinds 4, 5, 7).
bool has_spring_1(int direction, int kind);
bool has_spring_2(int direction, int kind);

// The typed kind rounded to a whole number, halves away from zero.
int typed_kind(double value);

// What a typed kind at node j (1-based) of n nodes asks for: 0 take it,
// -109 free at an inner node, -74 out of range (negative, 9 or more in x
// and y, above 9 in z), or +9 the column window first (kind 9 in z).
inline constexpr int kind_needs_columns = 9;
int kind_entry(int direction, int node, int nodes, int kind);

// Stores the kind and sets to 0 the springs the kind does not have.
void set_kind(Knotsatz& node, int direction, int kind);

// A typed spring in the first column is taken when it is positive beyond
// the sign tolerance 1e-5, one in the second column when it is above 0.
bool spring_1_taken(float shown);
bool spring_2_taken(float shown);

// Outcome of the leaving checks: message 0 when the step may be left;
// otherwise the message and the direction (and node, 1-based) to show.
struct SupportsCheck {
  int message = 0;
  int direction = 0;
  int node = 0;
};
// At least one node of x fixed in the beam axis (-75); then for x, y, z in
// turn kind 3 only at the end nodes of a level (-109: an inserted field can
// make an end node inner) and every spring of the node's kind positive
// (-76).
SupportsCheck supports_leaving_check(const Strein& s);

// The force unit of the supports step's screens (MN, springs in MN/m and
// MNm, every direction with its own division), registered so that every
// way out and a temporary save keep the user's values.
void set_supports_screen_units(ScreenSettings& settings);

// The spring cell of a kind-9 node: St_m4a of |mode| (2 axial in the first
// column, 1 rotational in the second) written "(f10.2)"; "    autom." when
// a column is given by its section; blank when a present column has a
// length or modulus that is not positive (nothing can be computed).
std::string column_spring_cell(int mode, const Lagersatz& columns);

// --- the column window -----------------------------------------------------


// The values of the section-number list of a column: 0 (own values), then
// the numbers of the defined sections without a haunch partner, in list
// order.
std::vector<int> column_section_values(const Strein& s);

// The fields of one column row of the window.
enum class ColumnField { presence, length, section, area, inertia, modulus };

struct ColumnsCheck {
  int message = 0;
  bool above = false;
  ColumnField field = ColumnField::presence;
};
// The closing checks of the window: for the column below, then above, a
// present column needs a positive length, with section 0 a positive A, I
// and E (-1), with a section a defined one (-12); two present columns, one
// by its section and the other by its own values: -111 at the section of
// the column below.
ColumnsCheck columns_closing_check(const Strein& s, const Lagersatz& columns);

// The record as the window writes it back: a column not present has no
// values, one given by its section no A, I and E; no column at all leaves
// all 14 words 0.
Lagersatz closed_columns(const Lagersatz& columns);

}  // namespace beam

namespace beam {

// The number of a field's typed text as it stands, not rounded to the
// field's edit format (an "f8.6" field would keep 0.000002 of a typed
// 1.71e-6, an "f8.2" field 0.00 of a soft spring); false for a blank text
// or one that is not a number.
bool field_number(std::string_view text, float& value);

}  // namespace beam
