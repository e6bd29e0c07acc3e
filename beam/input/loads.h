// The loads and actions of a beam (the Last and Einw records of the beam
// input common): the division a load is measured against, the load-code
// normaliser, the concentrated loads at a point, the section at a load, the
// checks of the loads with the message each failure answers, the rows of the
// loads table with their three load-transfer cells, the action table that
// follows the loads, and the number of load combinations. No screen here:
// the actions and loads step shows the messages.
#pragma once

#include <string>
#include <string_view>

#include "beam/input/strein.h"

namespace beam {

inline constexpr int max_loads = 50;
inline constexpr int max_actions = 20;

// Messages of the input mask file.
inline constexpr int message_load_delete_nothing = -34;
inline constexpr int message_load_insert_nothing = -36;
inline constexpr int message_loads_full = -37;
inline constexpr int message_no_load = -47;
inline constexpr int message_load_position = -48;
inline constexpr int message_load_not_positive = -52;
inline constexpr int message_load_beyond_end = -57;
inline constexpr int message_load_arm_negative = -59;
inline constexpr int message_load_arm_too_long = -60;
inline constexpr int message_twenty_actions = -86;
inline constexpr int message_load_at_hinge = -95;
inline constexpr int message_load_on_boundary = -96;
inline constexpr int message_load_section_missing = -12;
inline constexpr int message_reference_field = -130;

// The division a load is measured against: 1 segment list 1 (X), 2 segment
// list 2 (Y), 3 the fields (Z); a moment with the code "Y  " is measured
// against the fields, one with "Z  " against segment list 2.
int load_division(const Lastsatz& load);
// The number of lengths of division d: Istr(46 + d).
int division_count(int d);
// Where the load's position is measured from, m: 0 for reference field 0,
// else the end of the first n - 1 lengths of its division.
float load_base(const Lastsatz& load);
// True when the load's reference field names the beam start or a field of
// its division.
bool reference_field_valid(const Lastsatz& load);

// Lastcod: the point-of-attack pairs of all 50 load records brought to the
// load-code scheme Istr(46).
void Lastcod(Strein& s);

// Einzlast: 1 when a concentrated load of division d acts exactly at x (m,
// tolerance 1e-5); mode 1 counts only loads measured from the beam start.
int Einzlast(float x, int d, int mode);

// Lastqs: the index (1 .. Istr(20)) in Qszuord of the section of the field
// that holds the point a (m) behind reference field n of division d; 0 when
// the field carries no section of the list.
int Lastqs(int n, float a, int d);

// The checks of the divisions (position and length inside the beam, no
// concentrated load on a boundary measured from the beam start or on a
// hinge): 0 when all loads pass, else the first failing message.
int loads_division_message();

// The checks when the loads step is left forwards, before the division
// check: the message and the row of the first failure, message 0 when all
// pass.
struct LoadsCheck {
  int message = 0;
  int row = 0;
};
LoadsCheck loads_leaving_check();

// The check of a typed action number: -47 for 0 without the self weight,
// -52 for a number not above 0, -86 for a new number while 20 actions
// exist (the action table is rebuilt first).
int action_number_message(int number);

// The default load record, with its three load-transfer cells cleared.
void reset_load_row(int row);
// The three load-transfer cells of a row cleared: integer and real words 0,
// source reference blank.
void clear_load_cells(int row);
// Deletes load |row|: the rows below move up with their cells, the vacated
// row is reset. -34 on the entry row or without loads.
int delete_load(int row);
// Inserts a load before |row|, a copy of its action, code, reference field
// and kind with zero values and cleared cells. -36 on the entry row or
// without loads, -37 with 50 loads.
int insert_load(int row);
// Clears the cells of every row beyond the Istr(9) loads (before the bind
// table is written).
void clear_cells_beyond_loads();
// A bound load-transfer cell of the row for its kind's unit.
bool load_cell_bound(int row);

// A new code of a load: "X..." turns kind "t" into "q", any other direction
// turns "B" into "M". True when the kind changed.
bool take_load_code(Lastsatz& load, std::string_view code);
// A new kind of a load: its three cells are cleared. True when the kind
// changed.
bool take_load_kind(int row, char kind);

// The unit kind of load transfer for a kind (0 not bound, 1 force, 2
// moment, 3 bimoment), the "L"-key line prefix and program digits.
int load_unit_kind(char kind);
std::string load_line_prefix(const Lastsatz& load);
std::string load_program_digits(char kind);

// St_m5b without the message: the action table rebuilt from the loads and
// the self-weight switch, records and selections (Nopt3) kept for numbers
// that still occur. Returns true when more than 20 numbers had to be cut
// to the first 20.
bool rebuild_actions(Strein& s);

// Kombanz: the number of combinations into Istr(50) and the count line
// (strein.texte.count_line).
void Kombanz();

// A changed action type with the defaults of its factors: "G" factor 1
// 1.35 and factor 3 1.0; "Q" factor 1 1.5, factor 2 0.9, factors 3 and 4
// 1.0.
void take_action_type(Einwsatz& action, std::string_view type);
// Whether factor f (1..4) of an action is offered by the variant Istr(19)
// and the length switch Istr(25).
bool action_factor_offered(const Einwsatz& action, int f);
// The same for the beam s.
bool action_factor_offered(const Strein& s, const Einwsatz& action, int f);

}  // namespace beam
