// The passive resistance of the soil in front of the wall (at smaller x
// than the toe), which resists the wall's movement away from the backfill:
// Sa8000 drives the group, Sa8100 builds the sliding line of the passive
// wedge from the toe up through the layers to the terrain, Sa8200 cuts the
// wedge into 20 vertical slices and sums the resisting force and its level
// (with Sa8300 the weight of a slice's band in a layer, Sa8400 its pore
// water), Sa8600 draws the force at the toe, and Sa8450 takes it out of the
// resultant sums of the wall.
//
// The results are Ewst (0 no passive zone, 1 the sliding line leaves the
// terrain, 2 found), the sliding line Npas, Xpas, Ypas, the force Epas
// (after the factor Bv8) and its level Zpas in the calculation common;
// Kuvi21 clears them before the group. Only the earth-pressure run
// (Kmode 1) writes record A4 of kuvi.tmp.
#pragma once

#include <array>

#include "incl/kuvikr.h"

namespace wall {

// Text numbers of the group.
namespace passive_texts {
inline constexpr int no_wedge_first = 610, no_wedge_last = 611;  // the line leaves the terrain
inline constexpr int no_line_below_toe = 612;
// A new point of the sliding line right of the previous one: at a kink
// under a vertex, on the lower boundary, on the upper boundary, following
// the upper boundary.
inline constexpr int right_of_previous_at_vertex = 613;
inline constexpr int right_of_previous_on_lower = 614;
inline constexpr int right_of_previous_on_upper = 617;
inline constexpr int right_of_previous_along_upper = 618;
inline constexpr int no_lower_segment = 615;
inline constexpr int no_upper_segment = 616;
inline constexpr int slice_outside_line = 619;
inline constexpr int slice_outside_groundwater = 620;
inline constexpr int slice_outside_sliding_line = 621;
inline constexpr int slice_outside_sliding_line_sums = 623;
inline constexpr int sliding_line_above_terrain = 622;
// Ours: listing lines.
inline constexpr int level_rule = 985;     // how the level of the force is formed
inline constexpr int frictionless = 986;   // "%" the layer: its sliding line at 45 degrees
inline constexpr int buried_front = 987;   // the front face does not meet the terrain
}  // namespace passive_texts

// Number of slices of the passive wedge.
inline constexpr int passive_slices = 20;

// Inclination theta (from the horizontal, rad) of the passive sliding line
// in soil of friction angle phi under a boundary of inclination beta
// (positive when it rises away from the wall, limited to |phi|): the
// extreme of the wedge force,
//   theta = -phi + atan(t + sqrt(t (t + cot phi))),  t = tan(phi + beta),
// which is Rankine's 45 - phi/2 on level ground. Below phi = 1e-4 rad (the
// formula needs cot phi) the limit of level ground, 45 degrees. With
// Opt(20) = 3 the line runs at phi itself.
double passive_sliding_angle(double phi, double beta, int Opt20);

// The group: nothing with Opt(20) = 1; else the sliding line, then by Ewst
// either no passive zone (record A4: toe x, 0, 0), a line that leaves the
// terrain (texts 610, 611, Bi4 0, the same record; no error: the
// calculation goes on without passive resistance) or the slices and the
// arrow.
void Sa8000();

// The sliding line from the toe through the layers to the terrain, drawn
// with the pen; Ewst, Npas, Xpas, Ypas. A wall whose front face does not
// meet the terrain has no passive zone (a listing line says so); a line
// that would need more than 22 points is treated as one that leaves the
// terrain (no passive resistance, on the safe side).
void Sa8100(int pen);

// One slice of the passive wedge: centre x, heights H(j) of the boundary
// lines at the centre, groundwater level g, sliding-line height h, soil
// weight W (the part W_own of it in the layer of the sliding line), load
// Q, free water F, pore water U (the part U_own of it in that layer),
// cohesion c and friction angle phi at the sliding line, and that layer.
struct PassiveSlice {
  float x = 0.0f;
  std::array<float, 22> H{};
  float g = 0.0f, h = 0.0f;
  float W = 0.0f, W_own = 0.0f, Q = 0.0f, F = 0.0f, U = 0.0f, U_own = 0.0f;
  float c = 0.0f, phi = 0.0f;
  int layer = 0;
};
struct PassiveSlices {
  float w = 0.0f;  // common width
  std::array<PassiveSlice, passive_slices + 1> k{};  // 1..20
};

// Steps 1 to 9 of Sa8200: the slices of the wedge with their weights,
// water and loads; false after an error (Ifehl 1).
bool passive_slices_of_wedge(PassiveSlices& s);

// The slices summed: E = sum of c cos(a) w + T with T = tan(phi + a)
// (W + Q + F - U) (Opt(20) = 2; (1 - sin phi) tan phi (...) without
// cohesion with Opt(20) = 3), its level Zpas, record A4 in Kmode 1,
// Epas = Bv8 E.
void Sa8200();

// The weight of the band from bottom to top of slice k in layer j + 1 into
// W(k): unit weight above the groundwater level, (buoyant + 10) below it.
void Sa8300(PassiveSlices& s, int k, int j, float bottom, float top);
// The pore-water force U(k) = (g - h) w 10 at the sliding line.
void Sa8400(PassiveSlices& s, int k);

// The passive force out of the resultant sums (Sumh, Sumhy).
void Sa8450();

// The force as an arrow onto the toe at its level.
void Sa8600();

}  // namespace wall
