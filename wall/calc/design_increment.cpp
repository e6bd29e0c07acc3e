// The design pressure increment of a step of the sliding-wedge pass: the
// factored active increment mixed with the factored earth pressure at
// rest, or the pass's total spread along the redistribution figure; the
// resultant sums of the design increments and the point of the
// earth-pressure resultant.
#include <algorithm>
#include <cmath>

#include "incl/gracom.h"
#include "incl/kuvicm.h"
#include "incl/kuvikr.h"
#include "wall/calc/earth_pressure_driver.h"
#include "wall/calc/polylines.h"
#include "wall/calc/support_routines.h"
#include "wall/calc/wedge_pass.h"
#include "wall/model/geometry.h"
#include "wall/plot/plot_primitives.h"

namespace wall {

namespace {

constexpr double none = 1.0E10;

// The at-rest search of a step: from the step point a line rises through
// the layers at each layer's angle of friction to the terrain (or to the
// wall above); the soil column over it gives the vertical stress s0 at the
// step (kN/m²), the at-rest surcharge sum on top. The line's crossings
// make the at-rest outline; the line that reaches farthest marks the
// farthest at-rest terrain point. False after a failure.
bool rest_search(WedgePass& p, double& s0) {
  Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  s0 = 0.0;
  double x0 = p.x, y0 = p.y;
  bool on_wall = false;
  const bool draw = m.Bv6 > m.Bv5;
  if (draw) Gramov(static_cast<float>(p.x), static_cast<float>(p.y));
  double ex = x0, ey = y0;
  for (int r = p.layer + 1; r >= 1; --r) {
    const float slope = static_cast<float>(std::tan(m.Kennw(r, 4)));
    const float fx = static_cast<float>(x0), fy = static_cast<float>(y0);
    // a. The groundwater line, from its last segment.
    bool g_found = false;
    double gy = 0.0;
    if (m.Opt(1) != 2 && m.Ngw >= 2) {
      int g1 = m.Ngw, g2 = 1;
      float xs = 0.0f, ys = 0.0f;
      if (Sa7100(fx, fy, slope, g1, g2, GroundwaterX{m}, GroundwaterY{m}, xs, ys) == 1) {
        g_found = true;
        gy = ys;
      }
    }
    // b. The working polygon above the step's segment.
    double wx = none, wy = none;
    if (p.segment - 1 > 1) {
      int i1 = p.segment - 1, i2 = 1;
      float xs = 0.0f, ys = 0.0f;
      if (Sa7100(fx, fy, slope, i1, i2, m.Xw, m.Yw, xs, ys) == 1 && xs > fx) wx = xs, wy = ys;
    }
    // c. The layer's upper boundary, line r - 1, from its first segment.
    const int line = r - 1;
    double bx = none, by = none;
    for (int j = 1; j < m.Nlp(line);) {
      int j1 = j, j2 = m.Nlp(line);
      float xs = 0.0f, ys = 0.0f;
      if (Sa7100(fx, fy, slope, j1, j2, LineX{m, line}, LineY{m, line}, xs, ys) != 1) break;
      if (xs < fx) {
        j = j1 + 1;
        continue;
      }
      bx = xs, by = ys;
      break;
    }
    if (bx >= none) {
      step_failure(earth_texts::rest_boundary_first, earth_texts::rest_boundary_last);
      return false;
    }
    c.rest_cross_x(r) = static_cast<float>(bx);
    c.rest_cross_y(r) = static_cast<float>(by);
    // d. The end of the line in this layer: the wall when the boundary lies
    //    beyond it, else the boundary when it lies between start and wall.
    if (wx < none && bx > wx) {
      ex = wx, ey = wy;
      on_wall = true;
    } else if (x0 <= bx && bx <= wx) {
      ex = bx, ey = by;
    } else {
      // Cannot happen with a boundary found at or beyond the start; shown
      // in the error window rather than left on the standard output.
      step_failure(earth_texts::rest_line_end, earth_texts::rest_line_end);
      return false;
    }
    if (draw) Graplt(static_cast<float>(ex), static_cast<float>(ey), gracom.picture_pens[3]);
    // e., f. The soil column of the layer between y0 and the end, split at
    //    the water level (without groundwater all above it).
    const double g1 = m.Kennw(r, 1), g2 = m.Kennw(r, 2);
    bool level_known = true;
    double yw = -none;
    if (m.Opt(1) != 2) {
      if (g_found) yw = gy;
      else level_known = groundwater_level_at(ex, yw);
    }
    if (level_known) {
      if (yw >= y0 && yw >= ey) s0 += (ey - y0) * g2;
      else if (y0 <= yw && yw <= ey) s0 += (yw - y0) * g2 + (ey - yw) * g1;
      else s0 += (ey - y0) * g1;
    }
    x0 = ex, y0 = ey;
    if (on_wall) break;
  }
  // 3. A line that reached the terrain farther out than any before.
  if (!on_wall && ex > c.rest_farthest_x) {
    if (c.Kmode <= 1) {
      c.rest_farthest_x = static_cast<float>(ex);
      c.rest_farthest_y = static_cast<float>(ey);
    }
    c.rest_count = p.layer + 2;
    for (int r = 1; r <= p.layer + 1; ++r) {
      c.rest_x(r) = c.rest_cross_x(r);
      c.rest_y(r) = c.rest_cross_y(r);
    }
    c.rest_x(p.layer + 2) = static_cast<float>(p.x);
    c.rest_y(p.layer + 2) = static_cast<float>(p.y);
  }
  // 4. The at-rest surcharge; the loads the line has passed leave it.
  s0 += p.rest_surcharge;
  if (!on_wall) Sa6400(p.rest_surcharge, static_cast<float>(ex));
  return true;
}

}  // namespace

double redistribution_ordinate(WedgePass& p, double y) {
  const Kuvicm& m = kuvicm;
  const auto line = [&](int a, int b) {
    const double ya = m.Rva(a), yb = m.Rva(b);
    if (ya == yb) return static_cast<double>(m.Rvb(b));
    return m.Rvb(a) + (m.Rvb(b) - static_cast<double>(m.Rvb(a))) * (y - ya) / (yb - ya);
  };
  if (m.Nrv >= 1 && y > m.Rva(1)) {
    p.ordinate = m.Nrv >= 2 ? line(1, 2) : m.Rvb(1);
    return p.ordinate;
  }
  for (int j = 2; j <= m.Nrv; ++j)
    if (m.Rva(j - 1) >= y && y >= m.Rva(j) && m.Rva(j - 1) != m.Rva(j)) p.ordinate = line(j - 1, j);
  return p.ordinate;
}

// 1. The active increment's components.
// 2. The at-rest increment E0h = K0 s0 dl with Jaky's K0 = 1 - sin phi,
//    E0v = tan(beta0) E0h with the at-rest inclination beta0 (soil value
//    6) of the step's layer.
// 3. H, V: the shares Bv5 of the factored active and Bv6 of the factored
//    at-rest increment.
// 4. With the at-rest share the larger, the farthest terrain point is the
//    at-rest one.
// 5. Redistribution state 2: H = |dy| q o(y), V = H r.
// 6. Magnitude and direction; the pass totals; state 1 ends here.
// 7. A magnitude of 0 counts as 1e-4 and a direction of 0 as 5e-5 in the
//    resultant sums (so that the point of the resultant stays defined);
//    the point of the earth-pressure resultant.
bool design_increment(WedgePass& p) {
  const Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  double H = 0.0, V = 0.0;
  if (p.redistribution != 2) {
    const double Eh = p.E * std::cos(p.E_direction), Ev = p.E * std::sin(p.E_direction);
    double E0h = 0.0, E0v = 0.0;
    if (m.Bv6 != 0.0f) {
      double s0 = 0.0;
      if (!rest_search(p, s0)) return false;
      const int row = p.layer + 1;
      E0h = (1.0 - std::sin(m.Kennw(row, 4))) * s0 * p.dl;
      E0v = std::tan(m.Kennw(row, 6)) * E0h;
    }
    H = m.Bv6 * c.Tsf(5) * E0h + c.Tsf(4) * m.Bv5 * Eh;
    V = c.Tsf(4) * m.Bv5 * Ev + m.Bv6 * c.Tsf(5) * E0v;
    if (m.Bv6 > m.Bv5 && c.Kmode <= 1) {
      c.farthest_x = c.rest_farthest_x;
      c.farthest_y = c.rest_farthest_y;
    }
  } else {
    H = std::fabs(p.dy) * p.q * redistribution_ordinate(p, p.y);
    V = H * p.r;
  }
  double mag = std::hypot(H, V);
  double a = mag == 0.0 ? 0.0 : std::atan2(V, H);
  p.H1 += mag * std::cos(a);
  p.V1 += mag * std::sin(a);
  p.magnitude = mag;
  p.direction = a;
  if (p.redistribution == 1) return true;
  if (mag == 0.0) mag = 1e-4;
  if (a == 0.0) a = 5e-5;
  p.magnitude = mag;
  p.direction = a;
  c.Ep_vx += static_cast<float>(mag * std::sin(a) * p.x);
  c.Ep_hy += static_cast<float>(mag * std::cos(a) * p.y);
  c.Ep_v += static_cast<float>(mag * std::sin(a));
  c.Ep_h += static_cast<float>(mag * std::cos(a));
  if (c.Ep_v != 0.0f) c.Ep_x = c.Ep_vx / c.Ep_v;
  if (c.Ep_h != 0.0f) c.Ep_y = c.Ep_hy / c.Ep_h;
  return true;
}

// The figure's area over the back face from Rva(1) down to the heel, its
// scale q = H1 / A and ratio r = V1 / H1; a figure without area over the
// back face ends the run (q would not be defined).
bool start_redistribution(WedgePass& p) {
  const Kuvicm& m = kuvicm;
  const double y_heel = m.Yw(m.Iwp1);
  double A = 0.0;
  for (int j = 1; j <= m.Nrv - 1; ++j) {
    if (m.Rva(j + 1) <= y_heel && y_heel <= m.Rva(j)) {
      const double keep = p.ordinate;
      const double o = redistribution_ordinate(p, y_heel);
      p.ordinate = keep;
      A += (o + m.Rvb(j)) / 2.0 * (m.Rva(j) - y_heel);
    } else if (m.Rva(j) > y_heel || m.Rva(j + 1) > y_heel) {
      A += (m.Rvb(j) + m.Rvb(j + 1)) / 2.0 * (m.Rva(j) - m.Rva(j + 1));
    }
  }
  if (!(A > 0.0)) {
    step_failure(earth_texts::redistribution_area, earth_texts::redistribution_area);
    return false;
  }
  p.q = p.H1 / A;
  p.r = p.H1 != 0.0 ? p.V1 / p.H1 : 1.0;
  p.H1 = p.V1 = 0.0;
  p.redistribution = 2;
  return true;
}

}  // namespace wall
