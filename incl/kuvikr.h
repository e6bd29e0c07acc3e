// The calculation common of the retaining-structure calculation kuvi2: the
// working state that its steps share. It starts zero-initialised; each
// step driver clears the parts it owns before use. The error flag, the
// step-stop word and the unit words live in the model (incl/kuvicm.h).
//
// Units: m, kN, kN/m², angles in radians.
#pragma once

#include <cstdint>

#include "platform/system/indexed_array.h"

namespace kuvikr_capacity {
inline constexpr int soil_bodies = 30;
inline constexpr int working_wall_points = 150;
inline constexpr int load_rows = 20;
inline constexpr int scratch_points = 150;
inline constexpr int substitute_ground_points = 30;  // Neg, Nalt
inline constexpr int spiral_points = 20;             // Nsp
inline constexpr int ground_polyline_points = 40;    // Nglp
inline constexpr int slices = 150;                   // slices of a slip circle
inline constexpr int anchors = 21;
}  // namespace kuvikr_capacity

// One end of the base-pressure figure.
struct BasePressureEnd {
  float x = 0.0f, y = 0.0f;
  float p1 = 0.0f, p2 = 0.0f;  // the two pressure components, kN/m²
  float normal = 0.0f;         // normal pressure, kN/m²
  bool operator==(const BasePressureEnd&) const = default;
};

struct Kuvikr {
  template <class T, int First, int Last>
  using Array = platform::IndexedArray<T, First, Last>;
  template <class T, int F1, int L1, int F2, int L2>
  using Array2 = platform::IndexedArray2<T, F1, L1, F2, L2>;
  using Int = std::int32_t;

  // Mode words: Kmode 1 the main earth-pressure run (only it writes
  // kuvi.tmp), 0, 2, 3, 4 the reruns of the design sections; Kpass 1 the
  // preparatory pass of the sliding-wedge search, 0 the main pass, 2 a
  // silent rerun.
  Int Kmode = 0;
  Int Kpass = 0;
  float Pi = 0.0f;  // 3.14159, from the fictitious back plane on 3.1415925
  // Partial safety factors: 1 wall weight, 2 soil bodies on the wall,
  // 3 water pressure, 4 active earth pressure, 5 earth pressure at rest,
  // 6 passive resistance, 7 loads on the wall section.
  Array<float, 1, 7> Tsf;

  // Sums of the forces acting on the wall: vertical force times x,
  // horizontal force times y, vertical and horizontal force.
  float Sumvx = 0.0f, Sumhy = 0.0f, Sumv = 0.0f, Sumh = 0.0f;
  Array<float, 1, 6> further_sums;  // the six sums beside them (earth pressure alone, ...)

  // Soil bodies resting on the wall: point of application and weight.
  Int Nbody = 0;
  Array<float, 1, kuvikr_capacity::soil_bodies> Xbody, Ybody, Wbody;

  // Per point of the working wall polygon: wall friction angle, origin
  // (-1 input point, 1..20 boundary line, 21 groundwater, 0 first point,
  // 100 t + i load edge of row i of table t) and fictitious-back-plane mark.
  Array<float, 1, kuvikr_capacity::working_wall_points> Delw;
  Array<Int, 1, kuvikr_capacity::working_wall_points> Lwp, Fwp;
  // The wall polygon as the earth-pressure step left it.
  Int Nwk = 0, Iwk1 = 0, Iwk2 = 0;
  Array<float, 1, kuvikr_capacity::working_wall_points> Xwk, Ywk;

  // Segment tables: slope and intercept of segment k (ending at point k)
  // of boundary line j and of the groundwater line.
  Array2<float, 0, 21, 1, 31> Bsl, Bic;
  Array<float, 1, 31> Gsl, Gic;
  // Scratch polygon of the area and centroid routine (soil bodies, wedges).
  Array<float, 1, kuvikr_capacity::scratch_points> Xsc, Ysc;
  // Inclination of boundary line j (or of the back face) at the point in
  // question, radians.
  Array<float, 0, 20> Betl;
  // Where the current fictitious back plane meets boundary line j; 1.0E10
  // for none.
  Array<float, 0, 20> Xfb, Yfb;

  // Saved at the start of the calculation, restored at its end: the load
  // values of tables A and B and the anchor forces of the input.
  Array<float, 1, kuvikr_capacity::load_rows> saved_Laa, saved_Lab, saved_Lbq;
  Array2<float, 1, 2, 1, kuvikr_capacity::load_rows> saved_Lbx;
  Array2<float, 1, 2, 1, kuvikr_capacity::anchors> saved_Ank3;

  // Slices of the slip circle under evaluation: weight, free water, the
  // horizontal water slot, pore water, base inclination, horizontal force,
  // vertical load, x of the centre.
  Array<float, 1, kuvikr_capacity::slices> Gs, Ws, Whs, Us, Als, Hs, Vs, Xs;

  // Passive resistance in front of the wall: as read back from the scratch
  // file (toe x, level of the resultant, force before the factor Bv8).
  float passive_toe_x = 0.0f;
  float passive_level = 0.0f;
  float passive_force = 0.0f;
  // x where the line of action of the running resultant crossed the last
  // step of the back face.
  float line_of_action_x = 0.0f;

  // The resultant's point on the base lies between Iwp1 and Iwp2 (1) or
  // not (0).
  Int resultant_on_base = 0;

  // Base pressure: the mean pressure on the effective width and the two
  // ends of the figure (toe side, heel side).
  float base_pressure_mean = 0.0f;
  BasePressureEnd base_pressure_toe;
  BasePressureEnd base_pressure_heel;

  // Base checks: pass word (0 ordinary, 1 repeat needed, 2 repeat pass),
  // effective base, inclinations, failure body, substitute ground surface,
  // spiral, mean soil values, the factors d, c, b, the lookup brackets and
  // corner coefficients, bearing capacity, sliding.
  Int Igpass = 0;
  float Bw = 0.0f, Bw2 = 0.0f;
  float Alfa = 0.0f, Delta = 0.0f, Deltas = 0.0f, Deltak = 0.0f, Theta = 0.0f, Beta = 0.0f, Omega = 0.0f;
  float Xe = 0.0f, Ye = 0.0f, Xp = 0.0f, Yp = 0.0f;
  float Xb1 = 0.0f, Yb1 = 0.0f, Xb2 = 0.0f, Yb2 = 0.0f;
  float Rend = 0.0f, Dmax = 0.0f;
  Int Neg = 0;
  Array<float, 1, kuvikr_capacity::substitute_ground_points> Xeg, Yeg;
  Int Nsp = 0;
  Array<float, 1, kuvikr_capacity::spiral_points> Xsp, Ysp;
  Int Nalt = 0;
  Array<float, 1, kuvikr_capacity::substitute_ground_points> Xalt, Yalt;
  float Gamm = 0.0f, Cm = 0.0f, Phim = 0.0f;
  float Nd = 0.0f, Nc = 0.0f, Nb = 0.0f;
  float Nud = 0.0f, Nuc = 0.0f, Nub = 0.0f;
  float Kad = 0.0f, Kac = 0.0f, Kab = 0.0f;
  float Lmd = 0.0f, Lmc = 0.0f, Lmb = 0.0f;
  float Xid = 0.0f, Xic = 0.0f, Xib = 0.0f;
  // Brackets of the coefficient lookup (degrees): base, ground and load
  // inclination, friction angle; lower and upper.
  Array<float, 1, 2> Abr, Bbr, Dbr, Pbr;
  // Table coefficients at the corners of the lookup box (base, ground,
  // load, friction index).
  struct Corners {
    float Tnb = 0.0f, Tnc = 0.0f, Tnd = 0.0f;
    bool operator==(const Corners&) const = default;
  };
  platform::IndexedArray<
      platform::IndexedArray<platform::IndexedArray<platform::IndexedArray<Corners, 1, 2>, 1, 2>, 1, 2>, 1, 2>
      corners;
  float Sigf = 0.0f, Vb = 0.0f, Eta = 0.0f;  // bearing pressure, failure load, safety
  float Tr = 0.0f, Nr = 0.0f;                // resultant along and normal to the base
  float Etag = 0.0f;                         // safety against sliding
  // The repeat pass with levelled terrain (pass word 1).
  float repeat_Sigf = 0.0f, repeat_Vb = 0.0f, repeat_Eta = 0.0f;

  bool operator==(const Kuvikr&) const = default;
};

inline Kuvikr kuvikr;
