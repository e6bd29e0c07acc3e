// The numeric parameters of the beam without the screen: the steel grade
// with its material values, the partial factors, the switches of the
// stress check and of the combination choice, the admissible deflections
// and the evaluation points along the beam, with the checks that answer
// with a message of the input mask file.
#pragma once

#include <array>

#include "beam/input/strein.h"

namespace beam {

inline constexpr int message_not_positive = -1;
inline constexpr int message_deflection_not_positive = -52;
inline constexpr int message_outside_beam = -81;
inline constexpr int message_outside_field = -82;
inline constexpr int message_factor_below_1 = -105;
inline constexpr int message_method_with_scheme_4 = -116;
inline constexpr int message_delete_not_possible = -34;
inline constexpr int message_insert_not_possible = -36;
inline constexpr int message_positions_full = -37;

inline constexpr int max_positions = 10;
inline constexpr int own_grade = 7;

// Characteristic material values of a grade in the beam's units (kN, m):
// E, G, fy,k and fu,k in kN/m², the weight density in kN/m³, alpha in 1/K.
//
// The six grades, matched by fy,k and fu,k (t <= 40 mm, cast steel t <=
// 100 mm, heat-treatable steel t <= 16 mm) against the characteristic
// values of DIN 18800-1 (11.90), Table 1; E 210000 and G 81000 N/mm²,
// alpha 1.2e-5 1/K for all:
//   1  St 37-2 (also USt 37-2, RSt 37-2, St 37-3)   240 / 360 N/mm²
//   2  St 52-3                                      360 / 510 N/mm²
//   3  fine-grained steel StE 355                   360 / 510 N/mm²
//   4  cast steel GS-52.3                           260 / 520 N/mm²
//   5  cast steel GS-20 Mn 5                        260 / 500 N/mm²
//   6  heat-treatable steel C 35 N                  280 / 480 N/mm²
//   7  the engineer's own values
struct MaterialValues {
  float E, G, fy, fu, weight, alpha;
};
const std::array<MaterialValues, 6>& grade_table();

// Grade k (1..7) chosen: a grade other than the current one becomes
// Istr(1); grades 1 to 6 bring their six values, grade 7 keeps the current
// ones as the start of the own values.
void choose_grade(Strein& s, int k);

// The admissible deflections Parlen1 and Parlen2 that are still 0 get
// the system length / smallest count of segments or fields / 100. With a
// direction that has no segments (the step reached from the step menu
// before the system was entered) no default is formed and they stay 0.
void deflection_defaults(Strein& s);

// A partial factor is at least 1, within 1e-5.
bool factor_accepted(float factor);

// The switch Istr(24) (stress check by method 750) may not be on with
// load-code scheme 4; the message, or 0.
int method_switch_message(const Strein& s, int switch_24);

// The check of one evaluation point: reference 0 measures from the beam
// start (0 to Rstr(29), else -81), reference n from the start of field n
// (0 to its length, else -82; also -82 for a reference that names no field
// of the beam, 1 .. Istr(49)). 0 when it lies on the beam.
int position_message(const Strein& s, const Parampaar& p);

// The first evaluation point (1-based) that fails, with its message; 0, 0
// when all lie on the beam.
struct PositionsCheck {
  int position = 0;
  int message = 0;
};
PositionsCheck check_positions(const Strein& s);

// Insert before point i (1 .. Istr(26), fewer than 10 points): the points
// from i on move down, point i becomes (0, 0). Delete point i (1 ..
// Istr(26)): the points behind it move up, the vacated last one is
// cleared. The message (0 done).
int insert_position(Strein& s, int i);
int delete_position(Strein& s, int i);

}  // namespace beam
