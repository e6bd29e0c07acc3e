// The reinforced-concrete design step: the section forces of the design
// sections by reruns of the earth-pressure steps and by the strip
// summation of the toe, the design of both tables and block D of kuvi.tmp.
#include "wall/calc/rc_design_driver.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "incl/kuvicm.h"
#include "incl/kuvikr.h"
#include "wall/calc/back_plane.h"
#include "wall/calc/base_pressure.h"
#include "wall/calc/earth_pressure_driver.h"
#include "wall/calc/loads_anchors.h"
#include "wall/calc/rc_section_design.h"
#include "wall/calc/scratch_file.h"
#include "wall/calc/sliding_wedges.h"
#include "wall/calc/step_driver.h"
#include "wall/calc/support_routines.h"
#include "wall/calc/wall_points.h"
#include "wall/model/geometry.h"
#include "wall/plot/plot_primitives.h"

namespace wall {

namespace {

constexpr float water_unit_weight = 10.0f;  // kN/m³
constexpr int strips = 20;                  // of the toe section

// What ERDUMV saved: Opt(17) and, when it was 1, the figure.
struct SavedFigure {
  bool saved = false;
  int Opt17 = 0;
  int Nrv = 0;
  std::vector<float> Rva, Rvb;
};
SavedFigure saved_figure;

void save_figure() {
  const Kuvicm& m = kuvicm;
  SavedFigure& s = saved_figure;
  s.saved = true;
  s.Opt17 = m.Opt(17);
  if (s.Opt17 != 1) return;
  s.Nrv = m.Nrv;
  s.Rva.assign(static_cast<std::size_t>(kuvicm_capacity::redistribution_rows), 0.0f);
  s.Rvb = s.Rva;
  for (int j = 1; j <= kuvicm_capacity::redistribution_rows; ++j) {
    s.Rva[static_cast<std::size_t>(j - 1)] = m.Rva(j);
    s.Rvb[static_cast<std::size_t>(j - 1)] = m.Rvb(j);
  }
}

// The automatic figure: 1.0 at the crown (point 1 of the polygon as read),
// 2.0 at level y.
void set_figure(float y) {
  Kuvicm& m = kuvicm;
  m.Rva(1) = kuvikr.copy_Yw(1);
  m.Rvb(1) = 1.0f;
  m.Rva(2) = y;
  m.Rvb(2) = 2.0f;
  m.Nrv = 2;
  m.Opt(17) = 1;
}

bool figure_permitted() {
  return kuvicm.Ibem == 2 && saved_figure.saved && saved_figure.Opt17 == 2 && kuvikr.redistribution_permit == 1;
}

// The load values of both tables, saved before a rerun and restored after
// it.
struct SavedLoads {
  std::vector<float> Laa, Lab, Lbx1, Lbx2, Lbq;
};

SavedLoads save_loads() {
  const Kuvicm& m = kuvicm;
  SavedLoads s;
  for (int i = 1; i <= m.Nla; ++i) {
    s.Laa.push_back(m.Laa(i));
    s.Lab.push_back(m.Lab(i));
  }
  for (int i = 1; i <= m.Nlb; ++i) {
    s.Lbx1.push_back(m.Lbx(1, i));
    s.Lbx2.push_back(m.Lbx(2, i));
    s.Lbq.push_back(m.Lbq(i));
  }
  return s;
}

void restore_loads(const SavedLoads& s) {
  Kuvicm& m = kuvicm;
  for (std::size_t i = 0; i < s.Laa.size(); ++i) {
    const int r = static_cast<int>(i) + 1;
    m.Laa(r) = s.Laa[i];
    m.Lab(r) = s.Lab[i];
  }
  for (std::size_t i = 0; i < s.Lbq.size(); ++i) {
    const int r = static_cast<int>(i) + 1;
    m.Lbx(1, r) = s.Lbx1[i];
    m.Lbx(2, r) = s.Lbx2[i];
    m.Lbq(r) = s.Lbq[i];
  }
}

// Step 1 of SCHNKR: what the earth-pressure driver clears in its
// preparation, for a rerun: the resultant sums, the soil bodies, the load
// values and band pressures of the rows (their copies of the main run stay:
// the reruns take them), the passive-resistance state.
void clear_for_rerun() {
  Kuvikr& c = kuvikr;
  c.Sumvx = c.Sumhy = c.Sumv = c.Sumh = 0.0f;
  c.Eah_vx = c.Eah_hy = c.Eah_v = c.Eah_h = 0.0f;
  c.Ep_vx = c.Ep_hy = c.Ep_v = c.Ep_h = 0.0f;
  c.Ep_x = c.Ep_y = 0.0f;
  c.Nbody = 0;
  for (int row = 1; row <= kuvikr_capacity::load_rows; ++row) {
    for (Kuvikr::LoadRow* r : {&c.row_a(row), &c.row_b(row)}) {
      r->value = r->band = r->reach = r->width = 0.0f;
    }
  }
  c.Ewst = 0;
  c.Epas = c.Zpas = 0.0f;
  c.Npas = 0;
}

// Steps 4 to 8 of SCHNKR for Kmode 0, 2 and 3; they end at the first
// failure (Ifehl = 1).
void rerun_earth_pressure() {
  Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  int terrain_warnings = 0, angle_warnings = 0;
  // 4. Wall weight, back-face points, base check, fictitious back plane.
  open_step_window(1, title_code::wedges, 2);
  Sa1600();
  Sa1700();
  if (m.Ifehl != 1) {
    Sa1800();
    Sa1900();
  }
  if (m.Ifehl != 1) Sa2500(terrain_warnings);
  if (m.Ifehl == 1) return;
  if (m.Ifehl != 2) close_step_window();
  // 5.-7. The working copy; the load projection, the preparatory pass and
  //    the main pass (the section forces of Kmode 2 and 3).
  take_working_copy();
  if (!sliding_wedge_passes(terrain_warnings, angle_warnings)) return;
  if (c.Kmode > 0) return;
  // 8. The earth-pressure resultant (Kmode 0).
  open_step_window(3, title_code::earth_pressure, 0);
  Sa5200();
  close_step_window();
}

// y at x on the polygon Xw, Yw walked from point `from` to point `to`
// (either direction): the first segment of non-zero width that holds x.
bool polygon_height(int from, int to, float x, float& y) {
  const Kuvicm& m = kuvicm;
  const int step = from <= to ? 1 : -1;
  for (int i = from; i != to; i += step) {
    const float x1 = m.Xw(i), x2 = m.Xw(i + step);
    if (x1 == x2 || x < std::min(x1, x2) || x > std::max(x1, x2)) continue;
    y = Linint(m.Yw(i), m.Yw(i + step), x1, x2, x);
    return true;
  }
  return false;
}

// The height of boundary line j at x (the first segment of non-zero width
// that holds x).
bool line_height(int j, float x, float& y) {
  const Kuvicm& m = kuvicm;
  for (int i = 2; i <= m.Nlp(j); ++i) {
    const float x1 = m.Xl(j, i - 1), x2 = m.Xl(j, i);
    if (x1 == x2 || x < x1 || x > x2) continue;
    y = Linint(m.Yl(j, i - 1), m.Yl(j, i), x1, x2, x);
    return true;
  }
  return false;
}

// The groundwater level at x on the segment with Xgw(i-1) <= x < Xgw(i).
bool water_level(float x, float& hw) {
  const Kuvicm& m = kuvicm;
  if (m.Opt(1) != 1) return false;
  for (int i = 2; i <= m.Ngw; ++i) {
    if (m.Xgw(i - 1) <= x && x < m.Xgw(i)) {
      hw = Linint(m.Ygw(i - 1), m.Ygw(i), m.Xgw(i - 1), m.Xgw(i), x);
      return true;
    }
  }
  return false;
}

// A design section k of table t with its points within the polygon as read.
struct SectionForces {
  float h = 0.0f, N = 0.0f, M = 0.0f, V = 0.0f, a1 = 0.0f, a2 = 0.0f;
};

SectionForces section_of(int table, int k) {
  const Kuvicm& m = kuvicm;
  const Kuvikr& c = kuvikr;
  SectionForces s;
  s.h = c.Sfh(table, k);
  s.N = c.Sfn(table, k);
  s.M = c.Sfm(table, k);
  s.V = c.Sfv(table, k);
  s.a1 = (table == 1 ? m.Bsc(k) : m.Btb(k)) / 100.0f;
  s.a2 = (table == 1 ? m.Bsb(k) : m.Btc(k)) / 100.0f;
  return s;
}

ScratchRecord reals(std::int32_t k, std::initializer_list<float> values) {
  ScratchRecord r{k};
  for (const float v : values) r.emplace_back(v);
  return r;
}

}  // namespace

bool design_section_has_points(int table, int k) {
  const Kuvicm& m = kuvicm;
  return table == 1 ? m.Bsi(k) >= 1 && m.Bsj(k) >= 1 : m.Bti(k) >= 1 && m.Btj(k) >= 1;
}

// 1. The polygon as read from its second copy (every mode); mode 1 ends
//    the back face at Bsi and the base at Bsj.
// 2. Mode 2, base section k at x0 = Bta(k):
//    a. no cut when a point 1..Bti(k) lies beyond x0 (the base then ends at
//       Btj(k) when that comes earlier);
//    b. the terrain height at x0;
//    c. point 1 := (x0, terrain), the points Bti(k).. follow from point 2;
//       the back face ends at Btj(k);
//    d. the base ends at the point after the old toe whose x is nearest to
//       the back face's end (the first of equal distances);
//    e. the cut polygon is also the polygon as read of the rerun.
void MAQUER(int mode) {
  Kuvicm& m = kuvicm;
  const Kuvikr& c = kuvikr;
  m.Nwp = m.Nwp0 = c.copy_Nwp;
  m.Iwp1 = m.Iwp10 = c.copy_Iwp1;
  m.Iwp2 = m.Iwp20 = c.copy_Iwp2;
  for (int i = 1; i <= c.copy_Nwp; ++i) {
    m.Xw(i) = m.Xw0(i) = c.copy_Xw(i);
    m.Yw(i) = m.Yw0(i) = c.copy_Yw(i);
  }
  const int k = c.Ksec;
  if (mode == 1) {
    m.Iwp1 = m.Bsi(k);
    m.Iwp2 = m.Bsj(k);
    return;
  }
  if (mode != 2) return;
  const float x0 = m.Bta(k);
  const int P = m.Bti(k), Q = m.Btj(k);
  for (int j = 1; j <= P; ++j) {
    if (m.Xw(j) > x0) {
      if (Q < m.Iwp1) m.Iwp1 = Q;
      return;
    }
  }
  // b. The terrain above the section; a terrain that does not reach x0
  //    leaves no soil above it (the new point 1 at the section's top).
  float yT = m.Yw(P);
  for (int i = 2; i <= m.Nlp(0); ++i) {
    const float x1 = m.Xl(0, i - 1), x2 = m.Xl(0, i);
    if (x1 <= x0 && x0 <= x2 && x1 != x2) {
      yT = Linint(m.Yl(0, i - 1), m.Yl(0, i), x1, x2, x0);
      break;
    }
  }
  // c. The points from P on move to positions 2, 3, ...
  const int s = P - 2;
  std::vector<float> x{x0}, y{yT};
  for (int i = P; i <= m.Nwp; ++i) {
    x.push_back(m.Xw(i));
    y.push_back(m.Yw(i));
  }
  const int old_Iwp2 = m.Iwp2;
  m.Nwp = static_cast<int>(x.size());
  for (int i = 1; i <= m.Nwp; ++i) {
    m.Xw(i) = x[static_cast<std::size_t>(i - 1)];
    m.Yw(i) = y[static_cast<std::size_t>(i - 1)];
  }
  m.Iwp1 = Q - s;
  // d. The end of the base.
  double nearest = 1.0E11;
  for (int i = std::max(old_Iwp2 - s, 2); i <= m.Nwp; ++i) {
    const double distance = std::fabs(static_cast<double>(m.Xw(i)) - m.Xw(m.Iwp1));
    if (distance < nearest) {
      nearest = distance;
      m.Iwp2 = i;
    }
  }
  // e.
  m.Nwp0 = m.Nwp;
  m.Iwp10 = m.Iwp1;
  m.Iwp20 = m.Iwp2;
  for (int i = 1; i <= m.Nwp; ++i) {
    m.Xw0(i) = m.Xw(i);
    m.Yw0(i) = m.Yw(i);
  }
}

// Modes 1, 2 and 3 save Opt(17) (with the figure when it is 1): mode 3
// sets a figure that mode 4 takes back, so it saves as well (else a base
// section of a wall without stem sections would restore a value never
// saved). Mode 1: a stem section above a flat segment of the back face
// (the top of a heel) gets the figure 1.0 at the crown to 2.0 at that
// segment; mode 3: a base section the figure down to its upper point. Both
// only for Ibem 2 without an entered figure and while the main run
// permits it. Mode 4 restores.
void ERDUMV(int mode) {
  Kuvicm& m = kuvicm;
  const Kuvikr& c = kuvikr;
  if (mode >= 1 && mode <= 3) save_figure();
  if (mode == 1 && figure_permitted()) {
    for (int a = 2; a <= c.copy_Iwp2; ++a) {
      const float dx = c.copy_Xw(a) - c.copy_Xw(a - 1), dy = c.copy_Yw(a) - c.copy_Yw(a - 1);
      if (std::fabs(dy) < std::fabs(dx) && dx > 0.0f && c.copy_Yw(a - 1) <= m.Bsa(c.Ksec) + 0.0001f) {
        set_figure(c.copy_Yw(a - 1));
        break;
      }
    }
  }
  if (mode == 3 && figure_permitted()) set_figure(c.copy_Yw(m.Bti(c.Ksec)));
  if (mode == 4 && saved_figure.saved) {
    const SavedFigure& s = saved_figure;
    m.Opt(17) = s.Opt17;
    if (s.Opt17 == 1) {
      m.Nrv = s.Nrv;
      for (int j = 1; j <= kuvicm_capacity::redistribution_rows; ++j) {
        m.Rva(j) = s.Rva[static_cast<std::size_t>(j - 1)];
        m.Rvb(j) = s.Rvb[static_cast<std::size_t>(j - 1)];
      }
    }
  }
}

// 1. The state of the main run cleared; loads switched off by their option
//    words; the load values saved.
// 2. Kmode 2 (mode 1), 0 (mode 0), 3 (mode 2), 4 (mode 3).
// 3. Kmode 4: the toe's strip summation.
// 4.-8. The earth-pressure steps (rerun_earth_pressure).
// 9. The load values restored (also after a failure).
void SCHNKR(int mode) {
  Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  clear_for_rerun();
  if (m.Opt(3) == 2) m.Nla = 0;
  if (m.Opt(4) == 2) m.Nlb = 0;
  const SavedLoads loads = save_loads();
  c.Kmode = mode == 1 ? 2 : mode == 0 ? 0 : mode == 2 ? 3 : 4;
  if (c.Kmode == 4) SPORNL();
  else rerun_earth_pressure();
  restore_loads(loads);
}

// The toe section k = Ksec at x0 = Bta(k) with its upper point P = Bti(k)
// and lower point Q = Btj(k), on the polygon as read; the free body is the
// toe in front of x0.
// 1. Water on the section face.
// 2. The passive resistance of the main run over the section's height.
// 3. Anchors in front of the section.
// 4. The horizontal base pressure under the toe.
// 5. 20 strips from the toe to x0: self weight, water, soil, loads.
// 6. The vertical base pressure under the toe: its rectangle and
//    triangle.
// 7. Sfm := -M, Sfv := -V, Sfn := N (compression positive), of the state
//    that governs (8).
// 8. Under a computed resultant with soil or strips left out (below): the
//    soil-present state as well; the state of the larger moment governs.
//
// The base pressure under the toe is the one of the resultant, so the toe
// carries the loads that the resultant carries and no others: a load that
// pressed on the toe without being in the resultant would take moment off
// the toe that no base pressure gives back (unsafe for the tension at the
// underside). A computed resultant holds no soil in front of the wall (the
// soil bodies of the earth-pressure steps lie behind it) and no strip load
// of table B that ends before the wall's back edge (only strips reaching
// it are summed); the toe leaves both out. The water on the toe and under
// it, the line loads on the wall and the strips reaching the back edge are
// in the resultant and stay. A given resultant (Opt(10) 2) is the
// engineer's whole force on the base, the soil on the toe included.
// The soil-removed state is the upper bound of the sagging moment only for
// a toe shorter than half the base (inside the kern the soil's own base
// pressure gives back the fraction 4t - 5t² + 2t³, t = toe / base, of the
// soil's moment, more than all of it for t > 1/2), and it leaves out the
// hogging of the soil on a toe that the base pressure hardly reaches. So
// the toe is also cut from the soil-present state: the resultant with the
// soil and those strips, its base pressure, the toe with both.
void SPORNL() {
  const Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  const int k = c.Ksec;
  if (k < 1 || k > kuvikr_capacity::design_sections || k > kuvicm_capacity::base_sections) return;
  const int P = m.Bti(k), Q = m.Btj(k);
  const float x0 = m.Bta(k);
  const double yP = m.Yw(P), yQ = m.Yw(Q);
  double N = 0.0, V = 0.0, M = 0.0;
  c.Sfh(2, k) = static_cast<float>(std::fabs(yP - yQ));
  // 1.
  float hw = 0.0f;
  if (m.Opt(1) == 1 && water_level(m.Xw(P), hw)) {
    const double h1 = yP < hw ? hw - yP : 0.0;
    const double L = yP < hw ? yP - yQ : hw - yQ;
    const double h2 = yQ < hw ? hw - yQ : 0.0;
    N = (h1 + h2) / 2.0 * L * water_unit_weight * c.Tsf(3);
  }
  // 2.
  const double y_toe = m.Yw(m.Iwp2);
  float t = 0.0f;
  if (m.Opt(20) > 1 && line_height(0, m.Xw(m.Iwp2), t)) {
    const double hs = yP - y_toe, ht = t - y_toe;
    if (ht > hs && ht > 0.0) {
      const double e = 2.0 * c.design_Epas / ht;
      N += ((ht - hs) * e / ht + e) / 2.0 * hs * c.Tsf(6);
    } else if (ht <= hs) {
      N += c.design_Epas * c.Tsf(6);
    }
  }
  // 3.
  if (m.Opt(8) == 1) {
    for (int i = 1; i <= m.Nank; ++i) {
      if (m.Ank1(i) <= x0 && yQ <= m.Ank2(i) && m.Ank2(i) <= yP) {
        N += m.Ank3(1, i) * c.Tsf(4);
        V += m.Ank3(2, i) * c.Tsf(4);
        M += (x0 - m.Ank1(i)) * m.Ank3(2, i) * c.Tsf(4);
      }
    }
  }
  // 4. and 6. The base pressure of a figure under the toe, from its toe
  //    end x1 to xs (at most its other end): the horizontal part into N,
  //    the vertical rectangle and triangle into V and M.
  const double xQ = m.Xw(Q);
  const auto horizontal_pressure = [&](const BasePressureEnd& toe, const BasePressureEnd& heel, double& n) {
    const double x1 = toe.x;
    const double xs = std::min(xQ, static_cast<double>(heel.x));
    if (x1 > xQ) return;
    const double p1 = toe.p2;
    const double ps = heel.x != toe.x ? p1 + (heel.p2 - p1) * (xs - x1) / (heel.x - toe.x) : p1;
    n += c.Tsf(7) * (xs - x1) * (std::min(ps, p1) + std::fabs(p1 - ps) / 2.0);
  };
  const auto vertical_pressure = [&](const BasePressureEnd& toe, const BasePressureEnd& heel, double& v,
                                     double& mo) {
    const double x1 = toe.x;
    const double xs = std::min(xQ, static_cast<double>(heel.x));
    if (x1 > xQ) return;
    const double q1 = toe.p1;
    const double qs = heel.x != toe.x ? q1 + (heel.p1 - q1) * (xs - x1) / (heel.x - toe.x) : q1;
    const double D = xs - x1;
    const double rectangle = c.Tsf(7) * D * std::min(qs, q1);
    v -= rectangle;
    mo -= rectangle * (xQ - (xs + x1) / 2.0);
    const double T = c.Tsf(7) * D * std::fabs(q1 - qs) / 2.0;
    const double L = q1 >= qs ? D * 2.0 / 3.0 + (xQ - xs) : D / 3.0 + (xQ - xs);
    v -= T;
    mo -= T * L;
  };
  const double N_loads = N;
  horizontal_pressure(c.base_pressure_toe, c.base_pressure_heel, N);
  // 5. Loads left out under a computed resultant are summed apart
  //    (unfactored, with their moment about x0) for the soil-present state.
  const bool computed_resultant = m.Opt(10) != 2;
  double soil_V = 0.0, soil_M = 0.0, strips_V = 0.0, strips_M = 0.0;
  const double w = std::fabs(m.Xw(m.Iwp2) - x0) / strips;
  for (double xk = m.Xw(m.Iwp2); w > 0.0 && xk + w <= x0 + 0.005; xk += w) {
    const float xm = static_cast<float>(xk + w / 2.0);
    float yb = 0.0f, yt = 0.0f;
    if (!polygon_height(m.Iwp1, m.Iwp2, xm, yb) || !polygon_height(m.Iwp2, P, xm, yt)) continue;
    double dV = 0.0;
    // a. Self weight.
    dV += (yt - yb) * m.Wandw1 * w * c.Tsf(1);
    // b. Water: the uplift under the slab, the water above it.
    float level = 0.0f;
    const bool water = water_level(xm, level);
    if (water && level > yb) {
      dV -= (level - yb) * w * water_unit_weight * c.Tsf(3);
      if (yt < level) dV += (level - yt) * w * water_unit_weight * c.Tsf(3);
    }
    // c. The soil above the slab, layer by layer, buoyant below the water
    //    (without groundwater over the strip the whole column lies above
    //    the water); on the toe of the given resultant, apart under a
    //    computed one.
    double below = yt;
    for (int j = m.Nsch; j >= 0; --j) {
      float hj = 0.0f;
      if (!line_height(j, xm, hj) || hj <= below) continue;
      const double g_dry = m.Kennw(j + 1, 1), g_wet = m.Kennw(j + 1, 2);
      double weight = 0.0;
      if (!water || level <= below) weight = (hj - below) * g_dry;
      else if (level >= hj) weight = (hj - below) * g_wet;
      else weight = (level - below) * g_wet + (hj - level) * g_dry;
      if (computed_resultant) {
        soil_V += w * weight;
        soil_M += (x0 - xm) * w * weight;
      } else {
        dV += w * weight * c.Tsf(2);
      }
      below = hj;
    }
    M += (x0 - xm) * dV;
    V += dV;
    // d. Loads on the strip.
    if (m.Opt(3) == 1) {
      for (int i = 1; i <= m.Nla; ++i) {
        if (!row_a_takes_part(i) || !(xk <= m.Laa(i) && m.Laa(i) < xk + w)) continue;
        const double F = m.Lab(i) * c.Tsf(4);
        V += F;
        M += (x0 - m.Laa(i)) * F;
      }
    }
    if (m.Opt(4) == 1) {
      for (int i = 1; i <= m.Nlb; ++i) {
        if (!row_b_takes_part(i)) continue;
        const double l = std::max(static_cast<double>(m.Lbx(1, i)), xk);
        const double r = std::min(static_cast<double>(m.Lbx(2, i)), xk + w);
        if (r <= l) continue;
        if (computed_resultant && m.Lbx(2, i) < m.Xw0(1)) {
          strips_V += m.Lbq(i) * (r - l);
          strips_M += (x0 - (l + r) / 2.0) * m.Lbq(i) * (r - l);
          continue;
        }
        const double F = m.Lbq(i) * (r - l) * c.Tsf(4);
        V += F;
        M += (x0 - (l + r) / 2.0) * F;
      }
    }
  }
  const double V_loads = V, M_loads = M;
  // 6.
  vertical_pressure(c.base_pressure_toe, c.base_pressure_heel, V, M);
  // 8. The soil-present state (computed resultant with soil or strips left
  //    out): the resultant with the soil and the strips on the toe added at
  //    their centroid, its base pressure by the rule of the main run, the
  //    toe with them and that pressure. The state of the larger moment
  //    governs, with its own shear and normal force; where the moments have
  //    opposite signs the other face is not designed for the smaller one
  //    (one design moment per section).
  const double extra_V = soil_V + strips_V;
  if (computed_resultant && extra_V > 0.0 && c.resultant_on_base == 1 && m.Listschalter(40) != 2 &&
      m.Bgr(3) != 0.0f) {
    const float H = m.Bgr(2) != 0.0f ? m.Bgr(2) : 1.0E-8f;
    const double V_all = m.Bgr(3) + extra_V;
    const double x_extra = x0 - (soil_M + strips_M) / extra_V;
    // The line of action of the sum through (xa, Bgry) at the main point's height.
    const float xa = static_cast<float>(m.Bgr(1) + extra_V * (x_extra - m.Bgr(1)) / V_all);
    int i1 = m.Iwp1, i2 = m.Iwp2;
    float xr = 0.0f, yr = 0.0f;
    if (Sa7100(xa, m.Bgry, static_cast<float>(V_all / H), i1, i2, m.Xw, m.Yw, xr, yr) == 1) {
      const BasePressureFigure f = base_pressure_figure(xr, yr, m.Bgr(2), static_cast<float>(V_all));
      double N2 = N_loads, V2 = V_loads + c.Tsf(2) * soil_V + c.Tsf(4) * strips_V;
      double M2 = M_loads + c.Tsf(2) * soil_M + c.Tsf(4) * strips_M;
      horizontal_pressure(f.toe, f.heel, N2);
      vertical_pressure(f.toe, f.heel, V2, M2);
      if (std::fabs(M2) > std::fabs(M)) {
        N = N2;
        V = V2;
        M = M2;
      }
    }
  }
  c.Sfm(2, k) = static_cast<float>(-M);
  c.Sfv(2, k) = static_cast<float>(-V);
  c.Sfn(2, k) = static_cast<float>(N);
}

// The records of table t (n = Nbs or Nbt sections, at most 20; sections
// without their wall points are not designed), written as one design table
// of block D: Ibem 2 bending records B, shear records S with R; Ibem 3 O
// and P (without normal force); Ibem 4 Q, and T with U. The design normal
// force is the negated Sfn (tension positive).
void BESCHN(int table) {
  const Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  const int n = std::min(table == 1 ? m.Nbs : m.Nbt, kuvikr_capacity::design_sections);
  if (n <= 0) return;
  std::vector<int> sections;
  for (int k = 1; k <= n; ++k)
    if (design_section_has_points(table, k)) sections.push_back(k);
  DesignTable out;
  if (m.Ibem == 2) {
    DINKON(1);
    for (const int k : sections) {
      const SectionForces s = section_of(table, k);
      c.Zsec(k) = -1.0f;
      const DinBending r = DINBIE(k, -s.N, s.M, s.V, s.h, s.a1, s.a2);
      out.bending.push_back(reals(k, {s.h, -s.N, s.M, r.As1, r.As2, r.e3, static_cast<float>(r.code)}));
    }
    DINKON(2);
    for (const int k : sections) {
      const SectionForces s = section_of(table, k);
      const DinShear r = DINSCH(k, -s.N, s.M, s.V, s.h, s.a1, s.a2);
      out.shear.push_back({reals(k, {s.h, s.M, s.V, r.z}), {r.r1, r.r2, r.r3, r.r4, r.r5, r.r6, r.r7, r.r8}});
    }
  } else if (m.Ibem == 3) {
    for (const int k : sections) {
      const SectionForces s = section_of(table, k);
      const AustrianBending o = OENBIE(k, 0.0f, s.M, s.V, s.h, s.a1, s.a2);
      out.bending.push_back(reals(k, {s.M, s.h, o[0], o[1], o[2], o[3], o[4], o[5], o[6]}));
    }
    for (const int k : sections) {
      const SectionForces s = section_of(table, k);
      float z = 0.0f;
      const AustrianShear q = OENSCH(k, 0.0f, s.M, s.V, z, s.h, s.a1, s.a2);
      out.shear.push_back({reals(k, {z, s.V, s.h, q[0], q[1], q[2], q[3], q[4]}), {}});
    }
  } else if (m.Ibem == 4) {
    O47KON(1);
    for (const int k : sections) {
      const SectionForces s = section_of(table, k);
      const B4700Bending r = O47BIE(k, -s.N, s.M, s.V, s.h, s.a1, s.a2);
      out.bending.push_back({k, r.code, s.h, -s.N, s.M, r.As1, r.As2, r.As3, r.r3, r.r4, r.r5, r.r6});
    }
    for (const int k : sections) {
      const SectionForces s = section_of(table, k);
      O47KON(1);
      const B4700Bending b = O47BIE(k, -s.N, s.M, s.V, s.h, s.a1, s.a2);
      float t1 = 0.0f, t2 = 0.0f;
      if (s.M < 0.0f) t1 = b.As1, t2 = b.As2;
      if (s.M > 0.0f) t1 = b.As2, t2 = b.As1;
      O47KON(2);
      const B4700Shear r = O47SCH(k, -s.N, s.M, s.V, s.h, s.a1, s.a2, t1, t2);
      out.shear.push_back({{k, r.code, s.h, s.M, s.V}, {r.d1, r.d2, r.theta, r.d4, r.d5, r.d6, r.d7}});
    }
  } else {
    return;
  }
  write_design_table(m.Unit3, m.Ibem, out);
}

// 1. Bi4 2; Ibem 4: the partial factors of B 4700. The passive force of
//    the main run kept for the toe; the state of the main run kept for the
//    steps after the design.
// 2.-3. Table 1 and its design.
// 4. Ibem 4: the wall weight factor 1.35 for the base sections.
// 5. The toe: the last row of table 2 with its upper point in front of
//    the wall (beyond the toe point of the polygon as read).
// 6. Table 2 without the toe: the earth-pressure resultant on the wall
//    above the section (handed over), then the rerun on the cut polygon.
// 7. The toe by the strip summation.
// 8. The design of table 2; the polygon as read; Bi4.
void kuvi25() {
  Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  const int saved_Bi4 = m.Bi4;
  m.Bi4 = 2;
  if (m.Ibem == 4) TEILSI(2);
  c.design_Epas = m.Opt(20) != 1 && c.Ewst == 2 ? c.Epas : 0.0f;
  const auto main_run = std::make_unique<Kuvikr>(c);
  const auto envelope_count = m.envelope_count;
  const auto envelope_x = m.envelope_x;
  const auto envelope_y = m.envelope_y;
  saved_figure = {};

  const int stem_sections = std::min(m.Nbs, kuvikr_capacity::design_sections);
  for (c.Ksec = 1; c.Ksec <= stem_sections; ++c.Ksec) {
    if (!design_section_has_points(1, c.Ksec)) continue;
    MAQUER(1);
    ERDUMV(1);
    SCHNKR(1);
    ERDUMV(4);
  }
  BESCHN(1);

  if (m.Ibem == 4) c.Tsf(1) = 1.35f;
  int toe_row = 0;
  if (m.Nbt > 0 && m.Nbt <= kuvikr_capacity::design_sections && m.Iwp20 < m.Bti(m.Nbt) &&
      design_section_has_points(2, m.Nbt)) {
    toe_row = m.Nbt;
    --m.Nbt;
  }
  const int base_sections = std::min(m.Nbt, kuvikr_capacity::design_sections);
  for (c.Ksec = 1; c.Ksec <= base_sections; ++c.Ksec) {
    const int k = c.Ksec;
    if (!design_section_has_points(2, k)) continue;
    MAQUER(4);
    m.Iwp1 = m.Bti(k);
    ERDUMV(3);
    SCHNKR(0);
    c.Xep = c.copy_Xw(m.Bti(k));
    if (c.Sumv != 0.0f && c.Eah_v != 0.0f) c.Xep = c.Eah_vx / c.Eah_v;
    c.Yep = c.Eah_h != 0.0f ? c.Eah_hy / c.Eah_h : c.copy_Yw(m.Bti(k));
    c.design_force_x = c.Xep;
    c.design_force_y = c.Yep;
    c.design_force_H = c.Eah_h;
    c.design_force_V = c.Eah_v;
    ERDUMV(4);
    MAQUER(2);
    ERDUMV(2);
    SCHNKR(2);
    ERDUMV(4);
  }
  if (toe_row > 0) {
    c.Ksec = toe_row;
    MAQUER(3);
    SCHNKR(3);
    m.Nbt = toe_row;
  }
  BESCHN(2);
  MAQUER(4);
  m.Bi4 = saved_Bi4;

  // The design's results into the main run's state, which the steps after
  // the design find as the earth-pressure step left it.
  const auto design = std::make_unique<Kuvikr>(c);
  c = *main_run;
  c.Sfh = design->Sfh;
  c.Sfm = design->Sfm;
  c.Sfv = design->Sfv;
  c.Sfn = design->Sfn;
  c.Zsec = design->Zsec;
  c.Ksec = design->Ksec;
  c.Xep = design->Xep;
  c.Yep = design->Yep;
  c.design_force_x = design->design_force_x;
  c.design_force_y = design->design_force_y;
  c.design_force_H = design->design_force_H;
  c.design_force_V = design->design_force_V;
  c.Betar = design->Betar;
  c.Betas = design->Betas;
  c.Epsc = design->Epsc;
  c.Epss = design->Epss;
  c.Fcw1 = design->Fcw1;
  c.Fcw2 = design->Fcw2;
  c.Fcw3 = design->Fcw3;
  c.Fyb = design->Fyb;
  c.Fys = design->Fys;
  c.Tsf = design->Tsf;
  m.envelope_count = envelope_count;
  m.envelope_x = envelope_x;
  m.envelope_y = envelope_y;
}

}  // namespace wall
