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
inline constexpr int load_rows = 21;  // rows of load tables A and B
inline constexpr int scratch_points = 150;
inline constexpr int substitute_ground_points = 30;  // Neg, Nalt
inline constexpr int spiral_points = 20;             // Nsp
inline constexpr int ground_polyline_points = 40;    // Nglp
inline constexpr int slices = 150;                   // slices of a slip circle
inline constexpr int anchors = 21;
inline constexpr int groundwater_wall_points = 10;  // Xgww, Ygww
inline constexpr int soil_rows = 21;                // rows of the soil values
inline constexpr int design_sections = 20;          // per design table
inline constexpr int passive_line_points = 22;      // Npas
inline constexpr int wall_crossings = 20;           // of a slice's centre line with the wall
inline constexpr int circle_points = 10;            // meeting points of a circle and a line
inline constexpr int end_piece_points = 21;         // Npa, Npb
inline constexpr int visited_centres = 100;         // Nsuch
inline constexpr int sublayer_points = 150;         // Nsub per base edge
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
  // horizontal force times y, vertical and horizontal force (V positive
  // downwards, H positive towards the front of the wall).
  float Sumvx = 0.0f, Sumhy = 0.0f, Sumv = 0.0f, Sumh = 0.0f;
  // The same four sums of the earth pressure alone, as the earth-pressure
  // resultant step adds it up from the step records.
  float Eah_vx = 0.0f, Eah_hy = 0.0f, Eah_v = 0.0f, Eah_h = 0.0f;
  // Sums of the design pressure increments of the sliding-wedge pass and
  // the point of the earth-pressure resultant that follows from them.
  float Ep_vx = 0.0f, Ep_hy = 0.0f, Ep_v = 0.0f, Ep_h = 0.0f;
  float Ep_x = 0.0f, Ep_y = 0.0f;

  // Soil bodies resting on the wall: point of application and weight.
  Int Nbody = 0;
  Array<float, 1, kuvikr_capacity::soil_bodies> Xbody, Ybody, Wbody;

  // Per point of the working wall polygon: wall friction angle, origin
  // (-1 input point, 1..20 boundary line, 21 groundwater, 0 first point,
  // 100 t + i load edge of row i of table t) and fictitious-back-plane mark.
  Array<float, 1, kuvikr_capacity::working_wall_points> Delw;
  Array<Int, 1, kuvikr_capacity::working_wall_points> Lwp, Fwp;
  // The wall polygon as the earth-pressure step left it, with the origin
  // and the wall friction angle of every point.
  Int Nwk = 0, Iwk1 = 0, Iwk2 = 0;
  Array<float, 1, kuvikr_capacity::working_wall_points> Xwk, Ywk;
  Array<Int, 1, kuvikr_capacity::working_wall_points> Lwk;
  Array<float, 1, kuvikr_capacity::working_wall_points> Delwk;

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

  // Second scratch polyline (a boundary line beside the sliding line).
  Array<float, 1, kuvikr_capacity::scratch_points> Xsc2, Ysc2;

  // Saved at the start of the calculation, restored at its end: the load
  // values of tables A and B (with the second copies of Lab and Lbq that
  // the anchor-force iteration restores from) and the anchor forces of the
  // input.
  Array<float, 1, kuvikr_capacity::load_rows> saved_Laa, saved_Lab, saved_Lbq;
  Array2<float, 1, 2, 1, kuvikr_capacity::load_rows> saved_Lbx;
  Array<float, 1, kuvikr_capacity::load_rows> saved_Lab2, saved_Lbq2;
  Array2<float, 1, 2, 1, kuvikr_capacity::anchors> saved_Ank3;
  // Second copy of the wall polygon as read (the design sections restore
  // their polygon from it).
  Int copy_Nwp = 0, copy_Iwp1 = 0, copy_Iwp2 = 0;
  Array<float, 1, kuvikr_capacity::working_wall_points> copy_Xw, copy_Yw;

  // Load state of a row of load table A (line load) or B (strip load) in
  // the current pass: its load value (set by the load projection; kN/m² on
  // the soil), the band pressure at its load edge (kN/m²), each with the
  // copy that the design reruns take, the level at which the load reaches
  // the back face and, for table B, the loaded width behind the wall.
  struct LoadRow {
    float value = 0.0f, value_copy = 0.0f;
    float band = 0.0f, band_copy = 0.0f;
    float reach = 0.0f;
    float width = 0.0f;
    bool operator==(const LoadRow&) const = default;
  };
  Array<LoadRow, 1, kuvikr_capacity::load_rows> row_a, row_b;

  // Results of the sliding-wedge search: the farthest terrain point a
  // sliding line reached and the farthest one of an at-rest line, the load
  // factor of the preparatory pass, the largest design increment (kN/m),
  // the flag that permits the earth-pressure redistribution of the design.
  float farthest_x = 0.0f, farthest_y = 0.0f;
  float rest_farthest_x = 0.0f, rest_farthest_y = 0.0f;
  float load_factor = 1.0f;
  float largest_increment = 0.0f;
  Int redistribution_permit = 0;
  // Outline of the at-rest search (the at-rest crossings of the soil rows
  // 1 .. and the step point) and the at-rest crossing of every soil row.
  Int rest_count = 0;
  Array<float, 1, kuvikr_capacity::soil_rows + 2> rest_x, rest_y;
  Array<float, 1, kuvikr_capacity::soil_rows> rest_cross_x, rest_cross_y;

  // Where the groundwater line meets the wall: 1 on the back face, 2 on
  // the front face.
  Array<float, 1, kuvikr_capacity::groundwater_wall_points> Xgww, Ygww;

  // Passive resistance in front of the wall: state (0 none, 1 no wedge,
  // 2 found), force after the factor Bv8 and the level of its line of
  // action; the sliding line of the passive wedge from the toe (point 1)
  // to the terrain, and the height at which it enters each layer.
  Int Ewst = 0;
  float Epas = 0.0f, Zpas = 0.0f;
  Int Npas = 0;
  Array<float, 1, kuvikr_capacity::passive_line_points> Xpas, Ypas;
  Array<float, 1, kuvikr_capacity::soil_rows> passive_entry_y;

  // Water pressure on the wall: the largest pressure ordinate (kN/m²) and,
  // for a design section of the base slab, the water forces on its faces
  // (point and components, H positive towards the front, V downwards).
  float water_ordinate_max = 0.0f;
  Int Nwf = 0;
  Array<float, 1, kuvikr_capacity::working_wall_points> Xwf, Ywf, Hwf, Vwf;

  // Design sections: the section being worked on, the section forces per
  // table (1 stem, 2 base slab) and section (depth, moment, force along and
  // normal to the section), the point of the earth-pressure resultant above
  // a base section, and the force the design driver hands to a base
  // section of table 2 (point and components).
  Int Ksec = 0;
  Array2<float, 1, 2, 1, kuvikr_capacity::design_sections> Sfh, Sfm, Sfv, Sfn;
  float Xep = 0.0f, Yep = 0.0f;
  float design_force_x = 0.0f, design_force_y = 0.0f, design_force_H = 0.0f, design_force_V = 0.0f;
  // The lever arm of the internal forces of section k, left by the bending
  // design and read by the shear design (m).
  Array<float, 1, kuvikr_capacity::design_sections> Zsec;
  // The passive force of the main run, kept by the design for the toe
  // section (the reruns clear Epas).
  float design_Epas = 0.0f;
  // Material values of the DIN design: concrete strength beta_R (negative)
  // and steel strength beta_S (kN/m²), limit strains of concrete and steel.
  float Betar = 0.0f, Betas = 0.0f, Epsc = 0.0f, Epss = 0.0f;
  // Material values of the B 4700 design (kN/m²): fcd, fctm, tau_Rd of the
  // concrete; fyd of the bending and of the shear reinforcement.
  float Fcw1 = 0.0f, Fcw2 = 0.0f, Fcw3 = 0.0f, Fyb = 0.0f, Fys = 0.0f;

  // Slices of the slip circle under evaluation: weight, free water, the
  // horizontal water slot, pore water, base inclination, horizontal force,
  // vertical load, x of the centre.
  Array<float, 1, kuvikr_capacity::slices> Gs, Ws, Whs, Us, Als, Hs, Vs, Xs;
  // Per slice: distance from the centre to the base point, sine and cosine
  // of the base inclination, cohesion and friction angle at the base point,
  // groundwater height at the centre line, cosine of the end piece's
  // segment (end-zone slices), and the heights of the boundary lines 0..Nsch
  // at the centre line.
  Array<float, 1, kuvikr_capacity::slices> Rhs, Sina, Cosa, Chs, Phs, Gws, piece_cos;
  Array2<float, 0, 21, 1, kuvikr_capacity::slices> Yls;
  // Zones: slices 1..Nsa the left end zone, then Nsm the middle zone, then
  // Nsb the right end zone, of the widths Bla, Blm, Blb; Bcur the width of
  // the slice being worked on.
  Int Nsa = 0, Nsm = 0, Nsb = 0;
  float Bla = 0.0f, Blm = 0.0f, Blb = 0.0f, Bcur = 0.0f;
  // Lateral water forces at the two edges of the middle zone and their
  // levers (Ym minus the level of the force); horizontal resistances of the
  // two end zones and the heights of their lines of action.
  float Wl = 0.0f, Zl = 0.0f, Wr = 0.0f, Zr = 0.0f;
  float Ha = 0.0f, Za = 0.0f, Hb = 0.0f, Zb = 0.0f;
  // Heights where the centre line of the slice crosses the wall polygon.
  Int Nwx = 0;
  Array<float, 1, kuvikr_capacity::wall_crossings> wall_crossing;

  // The slip circle under evaluation: centre, radius, safety factor,
  // resisting and driving moment sums; where its slip surface leaves the
  // terrain on the left and the right; the meeting points of the circle
  // with one boundary line.
  float Xm = 0.0f, Ym = 0.0f, Rk = 0.0f, Fk = 0.0f, Mr = 0.0f, Ms = 0.0f;
  float Xe1 = 0.0f, Xe2 = 0.0f;
  Int Npk = 0;
  Array<float, 1, kuvikr_capacity::circle_points> Pkx, Pky;
  // The straight end pieces: the left one from its departure point (1)
  // towards smaller x, the right one towards larger x; state 0 none, 1
  // built but not usable, 2 usable.
  Int Npa = 0, Ista = 0, Npb = 0, Istb = 0;
  Array<float, 1, kuvikr_capacity::end_piece_points + 1> Xpa, Ypa, Xpb, Ypb;
  // The governing circle: smallest factor found, centre, radius, moment
  // sums divided by the radius and the kind code 10 Ista + Istb.
  float Fmin = 0.0f, Xmb = 0.0f, Ymb = 0.0f, Rkb = 0.0f, Mrb = 0.0f, Msb = 0.0f;
  Int Kindb = 0;
  // The centres the automatic search visited (a negative x marks the best
  // of its round).
  Int Nsuch = 0;
  Array<float, 1, kuvikr_capacity::visited_centres> Xsu, Ysu;
  // Pixel position of the next circle label.
  Int Ipx = 0, Ipy = 0;
  // The circle table of one evaluation (its count is always 1): factor,
  // left and right end of the slip arc, and a mark.
  Int circle_count = 0;
  Array<float, 1, 50> circle_factor, circle_x1, circle_y1, circle_x2, circle_y2, circle_mark;
  // Evaluations of a slip circle in this program run.
  Int circle_calls = 0;

  // Settlement: per base edge e (1 toe, 2 heel) the heights of the boundary
  // lines at the edge, the groundwater level, the sublayer points 0..Nsub
  // with their layer, and the vertical stress at each point.
  Array<float, 0, 21> Hline;
  Array<float, 1, 2> Hwat;
  Array<Int, 1, 2> Nsub;
  Array2<float, 0, kuvikr_capacity::sublayer_points, 1, 2> Zsub, Sigz;
  Array2<Int, 0, kuvikr_capacity::sublayer_points, 1, 2> Lsub;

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
  // ends of the figure (toe side, heel side), the inclination of the
  // resultant to the base normal and the inclination of the base (rad).
  float base_pressure_mean = 0.0f;
  float base_omega = 0.0f, base_beta = 0.0f;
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

  // Work values of the base checks. Terrain height above the front base
  // edge and the greater one of both edges; the embedment of the front
  // edge below the terrain.
  float Ytb1 = 0.0f, Ytb2 = 0.0f, Hf = 0.0f;
  // Where the terrain meets the front face of the wall (as read).
  float front_x = 0.0f, front_y = 0.0f;
  // Start angle and averaged angle of the mean-angle iteration, the flag of
  // a layer deviating more than 5 degrees from it, the surcharge beside the
  // foundation (kN/m²), the inclination flag (1 when the resultant is
  // inclined by at least Phim before the base inclination is taken off).
  float Phi0 = 0.0f, Phix = 0.0f;
  Int Fphid = 0;
  float P0 = 0.0f;
  Int inclination_flag = 0;
  // Length of the failure line in layer j (m); area of the failure body in
  // layer j above (1) and below (2) the groundwater line (m²).
  Array<float, 0, kuvikr_capacity::soil_rows - 1> Alen;
  Array2<float, 1, kuvikr_capacity::soil_rows - 1, 1, 2> Afl;
  // The ground surface as the failure body sees it.
  Int Nglp = 0;
  Array<float, 1, kuvikr_capacity::ground_polyline_points> Xglp, Yglp;
  // Terrain line 0 saved before a repeat pass changed it.
  Int saved_terrain_count = 0;
  Array<float, 1, kuvikr_capacity::substitute_ground_points> saved_terrain_x, saved_terrain_y;
  // The repeat of the DIN rule: the x where the dip in front of the base
  // rises again, the rising segment of the substitute ground (its end
  // point) and the berm slope (rad).
  float X0 = 0.0f;
  Int dip_point = 0;
  float berm_slope = 0.0f;
  // The wedge angles handed from the active wedge to the spiral zone (rad).
  float psi1 = 0.0f, psi2 = 0.0f, psi3 = 0.0f;
  // The work pair of the factor iteration (H and V at the start of a pass)
  // and the repetitions made in the pass.
  float Tw = 0.0f, Nv = 0.0f;
  Int factor_repetitions = 0;
  // The warning of a ground inclination beyond 35 degrees was shown in this
  // spiral search.
  Int beta_warning_shown = 0;
  // Rule 1: the rows of "oenorm.bwt" (friction angle and load inclination
  // in radians, Nc, Nd, Nb).
  struct BearingRow {
    float phi = 0.0f, delta = 0.0f, Nc = 0.0f, Nd = 0.0f, Nb = 0.0f;
    bool operator==(const BearingRow&) const = default;
  };
  Int bearing_rows = 0;
  Array<BearingRow, 1, 140> bearing_table;
  // Rule 3: the start records of "trbwt.seq" (base inclination index,
  // ground inclination index) and the counts of the lookup box (0 when no
  // box has been built).
  Array2<Int, 1, 8, 1, 8> block_start;
  Int box_alpha = 0, box_beta = 0, box_delta = 0;

  bool operator==(const Kuvikr&) const = default;
};

inline Kuvikr kuvikr;
