// The slip-circle step of the retaining-structure calculation kuvi2: the
// overall stability of the wall and its soil on circular slip surfaces that
// pass below the whole wall.
//
// Kuvi23 tries centres from a grid or from an automatic descent search; each
// circle is evaluated by Sc2500: its validity against the terrain and the
// lowest boundary line, optionally straight end pieces where the circle
// would leave the soil too steeply (Sc5400, Sc5800), the slices with their
// soil and wall weight, water and surface loads (Sc3000 .. Sc4100), the
// driving moment and the end-zone resistances (Sc4600) and the safety
// factor of the simplified Bishop form (Sc4700). The minimum keeper Sc4800
// retains the governing circle; Sc5000 passes it again, Sc6000 may iterate
// the anchor forces towards a required factor, and the final pass Sc5300
// records every slice in kuvi.tmp (block F).
//
// Everything works on kuvicm and kuvikr (the fields of the slip circles in
// incl/kuvikr.h); angles in radians while the calculation runs; moments
// about the circle centre, positive when they turn the sliding body
// clockwise (towards the front of the wall, smaller x). Anchor forces Ank3
// follow the sign convention of the wall forces: Fx positive towards the
// front, Fy positive downwards.
#pragma once

#include <functional>

namespace wall {

// Numbered texts of the slip-circle step (kuvi.rnn).
namespace slip_texts {
inline constexpr int title_governing = 240;  // picture titles by mode 0, 1, 2
inline constexpr int title_search = 241;
inline constexpr int title_final = 242;
inline constexpr int label_head = 243;  // head of the circle labels
inline constexpr int title_rerun = 666;
inline constexpr int axis_unit = 712;
inline constexpr int progress = 730;  // smallest factor so far
// Errors.
inline constexpr int slice_beyond_line = 245;
inline constexpr int slice_beyond_groundwater = 246;
inline constexpr int left_zone_no_segment = 247;
inline constexpr int left_piece_no_segment = 249;
inline constexpr int left_departure_above = 250;
inline constexpr int left_point_outside_a = 251, left_point_outside_b = 252;
inline constexpr int right_zone_no_segment = 570;
inline constexpr int right_piece_no_segment = 571;
inline constexpr int left_piece_turned_back = 580;
inline constexpr int no_circle_first = 599, no_circle_last = 600;
inline constexpr int no_rising_secant_first = 601, no_rising_secant_last = 602;
inline constexpr int grid_no_circle_first = 653, grid_no_circle_last = 654;
// Ours. The right piece's three messages: the numbers its construction
// would share with the bearing-capacity check's limit of the load
// inclination (196 to 198) hold that message.
inline constexpr int right_departure_above = 972;
inline constexpr int right_point_outside_a = 973, right_point_outside_b = 974;
inline constexpr int too_many_wall_crossings = 975;
inline constexpr int too_many_piece_points = 976;
}  // namespace slip_texts

// The slip-circle step; nothing when Opt(14) = 2.
//   1. Segment tables of the boundary lines and of the groundwater line
//      anew; Fmin = 1e11, the governing centre (0, 0).
//   2. Opt(7) = 1 the grid of centres, 2 the automatic search.
//   3. The governing-circle pass.
//   4. With Opt(18) = 1 and Opt(8) not 2 the anchor-force iteration.
//   5. The final pass.
// Each part only while Ifehl is not 1.
void Kuvi23();

void Sc2000();  // grid of centres
void Sc2100();  // automatic descent search
void Sc5000();  // governing-circle pass
void Sc6000();  // anchor-force iteration
void Sc5300();  // final pass

// Keeps the minimum after an evaluation whose slip surface is valid.
void Sc4800(int kind, int mode);

// Evaluation of the circle Xm, Ym, Rk: mode 1 a circle of a search, 0 the
// governing circle after the search, 2 the final pass.
void Sc2500(int mode);
// Validity of the circle: 2 or 4 terrain cuts (usable), 3 rejected (centre
// outside the terrain's x range or below the terrain, or the circle cuts
// the lowest boundary line), else the count of terrain cuts.
int Sc3100(int pen);
// Meeting points of the circle with boundary line `line` into Pkx, Pky;
// their count.
int Sc2900(int line);
// Draws the slip arc from Xe1 to Xe2 and keeps its ends.
void Sc3160(int pen);

// Straight end pieces (mode 2 in this system).
void Sc5400(int mode, int pen);
void Sc5800(int mode, int pen);
// The inclination of the plane on which a wedge slides in a layer of
// friction angle phi under a boundary of inclination eps: theta = -phi for
// a resisting wedge (left), +phi for a pushing one (right); rad.
double wedge_inclination(double theta, double eps);

// Slices and their loads.
void Sc3000();
void Sc3200();
void Sc3300();
void Sc3400();
void Sc3500();
void Sc3600();
void Sc3700();
void Sc4100();

// Driving moment and end-zone resistances; safety factor with the label.
void Sc4600();
void Sc4700(int pen);

// The failure of a slip-circle routine: its texts in the error window
// (before the rest, or after it), the picture closed without waiting,
// window 0 cleared with colour 4, Bi4 = 0, Ifehl = 1.
void slip_failure(int first, int last, bool window_first);

// Counts of the run for the benchmark and the tests: evaluations, those
// rejected by the validity test, the most rounds one factor iteration took.
struct SlipCircleCounts {
  long evaluations = 0;
  long rejected = 0;
  int most_rounds = 0;
};
SlipCircleCounts& slip_circle_counts();
// Told the centre and radius of every evaluation, with its mode.
std::function<void(float Xm, float Ym, float Rk, int mode)>& circle_observer();

}  // namespace wall
