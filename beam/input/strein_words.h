// The control words Istr(k) and the real words Rstr(k) of the beam input
// common strein by what they mean, and the one accessor that takes the
// name: word(s, istr::load_count) is Istr(9) of s, word(s, rstr::E) is
// Rstr(1). The numbers are those of the work file (counted from 1), the
// column "set by" the step of the input program that edits the word; words
// that the input program only keeps for the calculation carry their number.
//
//  Istr  name                      meaning, values (default)                          set by
//   1    steel_grade               1 to 7, 7 own material values (1)                   numeric parameters
//   2    length_unit               system lengths: 1 mm, 2 cm, 3 m (3)                  general data
//   3    dimension_unit            section dimensions: 1 mm, 2 cm, 3 m (1)              general data
//   4    force_unit                1 N, 2 kN, 3 MN (2)                                   general data
//   8    kept_8                    kept for the calculation (1)
//   9    load_count                loads in Last, 0 to 50 (0)                            loads
//  10-13 kept_10 .. kept_13        kept for the calculation (0, 1, 0, 0)
//  14    extra_option_base         Istr(14 + d) is the extra option of direction d (0)
//  15    field_division            1 one division for x, y and z, 2 own per direction    general data, system
//  16    extra_option_y            option of the extra segment list of y: 0, 1, 2       extra segments
//  17    extra_option_z            the same of z
//  18    extra_lists               extra segment lists in use: 0, 1 (0)                  general data
//  19    calculation_variant       1 first order (check options St_m6), 2 second        general data
//                                  order (St_m6a, extra segment lists allowed) (1)
//  20    section_count             cross sections, 0 to 16 (0)                           sections
//  21    end_plate_count           end plates, 0 to 10 (0)                               end plates
//  22    self_weight               1: action 0 is the self weight (1)                    loads
//  23    raised_comparison_limit   1: the raised comparison-stress limit (code 749)      numeric parameters
//  24    plastic_shape_factors     1: the plastic shape factors (code 750)               numeric parameters
//  25    deflection_check          1: deflections checked against Parlen1, Parlen2      general data, numeric
//  26    evaluation_point_count    pairs in Paramtab, 0 to 10 (0)                        numeric parameters
//  27    combination_selection     0 none, 1 by the first test, 2 by the second (0)     numeric parameters
//  28    selection_mask            1: the combination selection mask is shown (0)       numeric parameters
//  41    extra_groups_base         Istr(41 + d) is the group count of direction d
//  43    extra_groups_y            groups of the extra segment list of y, 0 to 10       extra segments
//  44    extra_groups_z            the same of z
//  45    action_count              actions in Einw, 0 to 20 (0)                          loads
//  46    load_code_scheme          1 to 4: points of attack of the load codes; 2 to 4    general data
//                                  with the angle Rstr(28), 2 an inclined beam (1)
//  47    segment_count_x           segments of segment list 1 Abschn1, 0 to 10           system
//  48    segment_count_y           segments of segment list 2 Abschn2, 0 to 10           system
//  49    field_count               fields (spans, z) Feld, 0 to 10                       system
//  50    combination_count         load combinations (0)                                 combinations
//  51    sketch_action             action shown in the system sketch, -1 all (-1)        sketch
// Direction d (1 x, 2 y, 3 z) addresses its segment count as Istr(46 + d),
// its extra option as Istr(14 + d) and its group count as Istr(41 + d).
//
//  Rstr  name                      meaning                                    unit
//   1    E                         modulus of elasticity (2.1e8)             kN/m²
//   2    fy                        yield strength (240000)                    kN/m²
//   3    fu                        tensile strength (360000)                  kN/m²
//   4    density                   unit weight of the steel (78.5)            kN/m³
//   5    dimension_factor          shown = stored × factor (1000 for mm)
//   6    length_factor             the same of system lengths (1 for m)
//   7    kept_7                    kept for the calculation (0)
//   8    force_factor              1000 for N, 1 for kN, 0.001 for MN
//  10-16 kept_10 .. kept_16        kept for the calculation (0.5, 0.5, 0, 0, 17.5, 0, 0)
//  17    alpha_T                   coefficient of thermal expansion (1.2e-5)  1/K
//  18-21 kept_18 .. kept_21        kept for the calculation (0)
//  24    kept_24                   kept for the calculation (0)
//  25    G                         shear modulus (8.1e7)                      kN/m²
//  26,27 kept_26, kept_27          kept for the calculation (0)
//  28    angle                     of the load-code schemes 2 to 4, the       degrees
//                                  inclination of the beam with scheme 2
//  29    system_length             the sum of the field lengths               m
//  30    gamma_M                   partial factor of the material (1.1)
//  31    stiffness_factor          partial factor of the stiffness (1.0)
#pragma once

#include <cstddef>
#include <cstdint>

#include "beam/input/strein.h"

namespace istr {
enum Word : int {
  steel_grade = 1,
  length_unit = 2,
  dimension_unit = 3,
  force_unit = 4,
  kept_8 = 8,
  load_count = 9,
  kept_10 = 10,
  kept_11 = 11,
  kept_12 = 12,
  kept_13 = 13,
  extra_option_base = 14,
  field_division = 15,
  extra_option_y = 16,
  extra_option_z = 17,
  extra_lists = 18,
  calculation_variant = 19,
  section_count = 20,
  end_plate_count = 21,
  self_weight = 22,
  raised_comparison_limit = 23,
  plastic_shape_factors = 24,
  deflection_check = 25,
  evaluation_point_count = 26,
  combination_selection = 27,
  selection_mask = 28,
  extra_groups_base = 41,
  extra_groups_y = 43,
  extra_groups_z = 44,
  action_count = 45,
  load_code_scheme = 46,
  segment_count_x = 47,
  segment_count_y = 48,
  field_count = 49,
  combination_count = 50,
  sketch_action = 51,
};

// The words of direction d: 1 x, 2 y, 3 z (extra segment lists: y and z).
constexpr Word segment_count(int d) { return static_cast<Word>(segment_count_x - 1 + d); }
constexpr Word extra_option(int d) { return static_cast<Word>(extra_option_base + d); }
constexpr Word extra_groups(int d) { return static_cast<Word>(extra_groups_base + d); }
}  // namespace istr

namespace rstr {
enum Word : int {
  E = 1,
  fy = 2,
  fu = 3,
  density = 4,
  dimension_factor = 5,
  length_factor = 6,
  kept_7 = 7,
  force_factor = 8,
  kept_10 = 10,
  kept_11 = 11,
  kept_12 = 12,
  kept_13 = 13,
  kept_14 = 14,
  kept_15 = 15,
  kept_16 = 16,
  alpha_T = 17,
  kept_18 = 18,
  kept_19 = 19,
  kept_20 = 20,
  kept_21 = 21,
  kept_24 = 24,
  G = 25,
  kept_26 = 26,
  kept_27 = 27,
  angle = 28,
  system_length = 29,
  gamma_M = 30,
  stiffness_factor = 31,
};
}  // namespace rstr

inline std::int32_t& word(Strein& s, istr::Word k) { return s.Istr[static_cast<std::size_t>(k) - 1]; }
inline std::int32_t word(const Strein& s, istr::Word k) { return s.Istr[static_cast<std::size_t>(k) - 1]; }
inline float& word(Strein& s, rstr::Word k) { return s.Rstr[static_cast<std::size_t>(k) - 1]; }
inline float word(const Strein& s, rstr::Word k) { return s.Rstr[static_cast<std::size_t>(k) - 1]; }

// The check-option words Nopt1(k), Nopt2(k) and Nopt3(k), counted from 1 as
// the options mask numbers them: word 1 of Nopt1 and Nopt2 the preset of its
// group, the others on/off options of the rows of the mask; Nopt3(1) an
// option of its own, Nopt3(k + 1) the selection of action k.
inline std::int32_t& nopt1(Strein& s, int k) { return s.Nopt1[static_cast<std::size_t>(k - 1)]; }
inline std::int32_t nopt1(const Strein& s, int k) { return s.Nopt1[static_cast<std::size_t>(k - 1)]; }
inline std::int32_t& nopt2(Strein& s, int k) { return s.Nopt2[static_cast<std::size_t>(k - 1)]; }
inline std::int32_t nopt2(const Strein& s, int k) { return s.Nopt2[static_cast<std::size_t>(k - 1)]; }
inline std::int32_t& nopt3(Strein& s, int k) { return s.Nopt3[static_cast<std::size_t>(k - 1)]; }
inline std::int32_t nopt3(const Strein& s, int k) { return s.Nopt3[static_cast<std::size_t>(k - 1)]; }
