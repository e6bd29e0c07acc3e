// The base checks of the retaining-structure calculation kuvi2: the step
// Kuvi22 checks the foundation of the wall under the resultant through the
// base (Bgr(1) its x, Bgry its y, Bgr(2) = H, Bgr(3) = V): the effective
// base width, the ground surface in front of the base and its substitute
// through the front base edge, the three-zone failure body (active wedge,
// logarithmic spiral, passive wedge) with the mean soil values along it,
// the bearing-capacity factors by one of three rules, the safety against
// bearing failure, the safety against sliding and the eccentricity class.
//   base_checks_driver.cpp  the driver, the effective base edges, the
//                           substitute ground, the repeat pass of the DIN
//                           rule, the drawings, the scratch-file records
//   failure_body.cpp        the failure body and the mean soil values
//   bearing_factors.cpp     the factors (rule 1 the table "oenorm.bwt",
//                           rule 2 the formulas of DIN 4017, rule 3 the
//                           tables "trbwt.seq"/"trbwt.rnd"), the bearing
//                           pressure, sliding and eccentricity
// The routines work on the model kuvicm and the base-check block of the
// calculation common kuvikr. Inside the step angles are in radians and
// pi is the single-precision 3.1415927. Every routine that fails ends
// through the standard error exit (its texts in the error window, the step
// window closed and cleared, Bi4 = 0, Ifehl = 1) and returns.
#pragma once

#include <string>

#include "incl/kuvikr.h"
#include "wall/model/bearing_files.h"

namespace wall {

// pi of the base checks.
inline constexpr float base_pi = 3.1415927f;

// Text numbers of the base checks in kuvi.rnn.
namespace base_texts {
inline constexpr int corners_outside = 188;
inline constexpr int no_terrain_heel = 189;
inline constexpr int base_inclination_first = 190, base_inclination_last = 191;
inline constexpr int load_against_base_first = 192, load_against_base_last = 193;
inline constexpr int load_inclination_40_first = 194, load_inclination_40_last = 195;
inline constexpr int load_beyond_friction_first = 196, load_beyond_friction_last = 198;
inline constexpr int wedge_angle_first = 199, wedge_angle_last = 201;
inline constexpr int outside_window_first = 203, outside_window_last = 204;
inline constexpr int no_groundwater_segment = 205;
inline constexpr int no_boundary_segment = 206;
inline constexpr int circle_short_first = 208, circle_short_last = 209;
inline constexpr int circle_missed_first = 210, circle_missed_last = 211;
inline constexpr int spiral_open_first = 214, spiral_open_last = 215;
inline constexpr int spiral_negative_first = 216, spiral_negative_last = 219;
inline constexpr int spiral_points = 220;
inline constexpr int surcharge_segment = 221;
inline constexpr int phi_above_40_first = 222, phi_above_40_last = 224;
inline constexpr int phi_above_42_first = 225, phi_above_42_last = 227;
inline constexpr int corners_missing_first = 230, corners_missing_last = 231;
inline constexpr int sliding_segment = 233;
inline constexpr int sliding_layer = 234;
inline constexpr int block_missing_first = 235, block_missing_last = 236;
inline constexpr int no_cohesion_first = 237, no_cohesion_last = 238;
inline constexpr int cohesion_exceeded = 239;
inline constexpr int line_full = 269;
inline constexpr int deviation_first = 520, deviation_last = 521;
inline constexpr int beta_35_first = 586, beta_35_last = 589;
inline constexpr int beta_phi_first = 594, beta_phi_last = 598;
inline constexpr int no_upper_cut_first = 634, no_upper_cut_last = 635;
inline constexpr int cut_behind_first = 636, cut_behind_last = 637;
inline constexpr int frictionless_slope_first = 638, frictionless_slope_last = 639;
inline constexpr int embedment = 640;
inline constexpr int rule_3_switched_first = 641, rule_3_switched_last = 643;
inline constexpr int falling_terrain_first = 644, falling_terrain_last = 646;
inline constexpr int steep_slope_first = 647, steep_slope_last = 648;
inline constexpr int berm_first = 649, berm_last = 650;
inline constexpr int passive_wedge_first = 722, passive_wedge_last = 725;
inline constexpr int no_layer = 726;
// Ours. The coefficient files of rules 1 and 3: not installed (one line),
// damaged (two lines, the record number in the second); rule 3 needed for
// broken terrain but not installed; the mean-angle iteration does not
// converge; the terrain does not reach the front base edge; no vertical
// force in the base; rule 1 with a frictionless soil under sloping ground;
// the ground-surface polyline and the substitute ground full.
inline constexpr int rule_1_missing = bearing_file_texts::rule_1_missing;
inline constexpr int rule_3_missing_first = bearing_file_texts::rule_3_missing_first;
inline constexpr int rule_3_missing_last = bearing_file_texts::rule_3_missing_last;
inline constexpr int rule_1_damaged_first = 922, rule_1_damaged_last = 923;
inline constexpr int seq_damaged_first = 924, seq_damaged_last = 925;
inline constexpr int rnd_damaged_first = 926, rnd_damaged_last = 927;
inline constexpr int rule_3_needed_first = 928, rule_3_needed_last = 929;
inline constexpr int no_convergence = 930;
inline constexpr int no_terrain_toe = 931;
inline constexpr int no_vertical_force = 932;
inline constexpr int rule_1_frictionless = 933;
inline constexpr int ground_full = 934;
inline constexpr int substitute_full = 935;
// The flanks of the rule-1 wedge parallel (text 102 is kuvi1's).
inline constexpr int wedge_parallel = 936;
}  // namespace base_texts

// The coefficient files of the table rules and their installation:
// wall/model/bearing_files.h.

// ------------------------------------------------------------ driver
// The whole step: nothing with Opt(11), Opt(12) and Opt(13) all 2;
// otherwise the passes of the driver, each with its records in kuvi.tmp.
void Kuvi22();

// Start of a pass: work values, factors and brackets reset, the terrain's
// meeting point with the front face, with Opt(11) = 2 the substitute
// ground directly from the terrain, the base edges at the wall polygon's
// base points.
void Sb500();

// The ground surface in front of the base (Nglp, Xglp, Yglp) and the
// substitute ground through the front base edge (Neg, Xeg, Yeg): mode 1
// from the terrain with one run of the failure body (the DIN rule may be
// switched to rule 3 for broken terrain), mode 0 the terrain unchanged,
// mode -1 only the substitute ground from the polyline as it stands.
void Ersgok(int mode);

// Whether the terrain dips into the failure body in front of the base
// (DIN rule, not in the repeat pass): Igpass = 1 when it does.
void Dinber();

// The ground for the pass word: 1 the berm of the DIN rule before the
// dip, 2 the terrain in front levelled at the base edge's height.
void Gokneu();
// Terrain line 0 as it was before Gokneu.
void Gokalt();

// Inserts (x, y) into boundary line `line` of the model (a point at that x
// takes the new y); a line that would hold 31 points ends with texts 269.
void Neupkt(int line, float x, float y);
// The same for the ground-surface polyline Nglp, Xglp, Yglp.
void insert_ground_point(float x, float y);

// The layer holding (x, y): the first boundary line from the bottom whose
// height at x exceeds y lies above the layer; 0 and texts 726 when none.
int Getsch(float x, float y);

// The step window and its drawings.
void Sb1900();
void Sb3300(int wedge_pen, int ground_pen);
void Sb3630(int pen);
void Sb3750(int pen);

// The records of the pass into kuvi.tmp.
void Sb4900();

// ------------------------------------------------------------ failure body
// The whole chain of the failure body with the mean-angle iteration; with
// Opt(11) = 2 only the effective base and the inclinations.
void Sb2000();
void Sb2300();
void Sb2400();
void Sb2500();
void Sb2600();
void Sb3400();
void Sb3700();
void Sb3800();
void Sb4000();
// The triangle (x1, y1), (x2, y2), (x3, y3) into the layer areas Afl, the
// edge from vertex 1 to vertex 2 (the failure line) into Alen.
void Sb2800(float x1, float y1, float x2, float y2, float x3, float y3);
// One sub-triangle with its centroid (x, y).
void Sb2900(float x, float y, float area, float length);

// ------------------------------------------------------------ factors
// Nd, Nc, Nb by the rule Opt(6), the shape factors 1.
void Sb4100();
// The lookup box of rule 3 (the brackets and the corner coefficients);
// returns false after the failure of the step.
bool Sb5700(int& n_a, int& n_b, int& n_d);
// Inclination factors: rule 2 (DIN 4017), rule 1.
void Sb6500();
void Sb6600();
// Bearing capacity, sliding, eccentricity class.
void Sb4700();

// y1 + (y2 - y1) / (x2 - x1) (x - x1).
float Fnr(float x, float x1, float x2, float y1, float y2);
// The value z at (x, y) of the plane through three points.
void Linebe(float x1, float y1, float z1, float x2, float y2, float z2, float x3, float y3, float z3, float x,
            float y, float& z);

// The standard error exit of the step; with a value written into its
// texts (Winerz).
void base_failure(int first, int last);
void base_failure_value(int first, int last, float value);

}  // namespace wall
