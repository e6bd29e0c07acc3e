// The failure body of the bearing-capacity check below the effective base:
// an active wedge under the base, a zone bounded by a logarithmic spiral
// r = r0 e^(t tan phi) about the front base edge, and a passive wedge up to
// the ground surface in front (Prandtl's mechanism, with the wedge angles
// of DIN 4017 for inclined load, ground and base). The
// body is integrated over the soil layers (25 x 25 sub-triangles per
// triangle) for its mean unit weight, the failure line for the mean
// cohesion and friction angle; the geometry depends on the friction
// angle, so the mean friction angle is iterated.
#include <algorithm>
#include <cmath>

#include "incl/gracom.h"
#include "incl/kuvicm.h"
#include "incl/kuvikr.h"
#include "wall/calc/base_checks.h"
#include "wall/calc/earth_pressure_driver.h"
#include "wall/calc/support_routines.h"
#include "wall/model/geometry.h"
#include "wall/plot/plot_primitives.h"
#include "wall/plot/plot_windows.h"
#include "wall/plot/system_picture.h"

namespace wall {

namespace t = base_texts;

namespace {

constexpr float pi = base_pi;
constexpr float degree = pi / 180.0f;
// The failure body's pen in the step window.
constexpr int failure_body_pen = 12;
// Runs of the mean-angle iteration before it is given up.
constexpr int mean_angle_runs = 50;
// Subdivision of a triangle along each of its two edges from vertex 1.
constexpr int subdivision = 25;

bool frictionless(float phi) { return phi <= 1.0e-5f; }

// The warnings that adjust an angle and let the step go on: texts in the
// error window, the step window closed and cleared, no more waiting.
void adjusting_warning(int first, int last) {
  Winerr(first, last);
  Graclo(0, 0);
  Winclr(0, 4);
  kuvicm.Bi4 = 0;
}

// Height of the substitute ground at x.
bool substitute_height(float x, float& y) {
  const Kuvikr& c = kuvikr;
  for (int k = 2; k <= c.Neg; ++k)
    if (c.Xeg(k - 1) <= x && x <= c.Xeg(k)) {
      y = Linint(c.Yeg(k - 1), c.Yeg(k), c.Xeg(k - 1), c.Xeg(k), x);
      return true;
    }
  return false;
}

// The groundwater level at x for the failure body: y = 0 without a
// groundwater line.
bool water_level(float x, float& y_w) {
  if (kuvicm.Opt(1) == 2) {
    y_w = 0.0f;
    return true;
  }
  double level = 0.0;
  if (!groundwater_level_at(x, level)) {
    base_failure(t::no_groundwater_segment, t::no_groundwater_segment);
    return false;
  }
  y_w = static_cast<float>(level);
  return true;
}

// The chain of one run: effective base, inclinations, active-wedge angle,
// active wedge, spiral zone, passive wedge, surcharge, means.
bool chain() {
  const Kuvicm& m = kuvicm;
  for (void (*step)() : {Sb2300, Sb2400, Sb2500, Sb2600, Sb3400, Sb3700, Sb3800, Sb4000}) {
    step();
    if (m.Ifehl == 1) return false;
  }
  return true;
}

}  // namespace

// 1. The means of all layers; the mid-point of the base.
// 2. The start angle: the friction angle of the layer below the base's
//    mid-point (the first boundary line lower than it), else the mean of
//    all layers; unit weight and cohesion the means of all layers.
// 3. The inclination of the substitute ground.
// 4. Without the bearing-capacity check: effective base and inclinations.
// 5. The mean-angle iteration: the body shaped with the mean of the start
//    angle and the last mean friction angle of the failure line, until
//    that mean stays within 3 % of the start angle (a purely cohesive soil
//    after the first run); given up after 50 runs.
// 6. The final body with the mean of both angles, which is the angle kept;
//    the flag of a layer cut by the failure line whose friction angle
//    differs from it by more than 5 degrees.
void Sb2000() {
  Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  float phi_sum = 0.0f, gamma_sum = 0.0f, c_sum = 0.0f;
  for (int j = 1; j <= m.Nsch; ++j) {
    phi_sum += m.Kennw(j, 4);
    gamma_sum += m.Kennw(j, 1);
    c_sum += m.Kennw(j, 3);
  }
  const float layers = static_cast<float>(std::max(m.Nsch, 1));
  const float x_m = (m.Xw(m.Iwp1) + m.Xw(m.Iwp2)) / 2.0f;
  const float y_m = (m.Yw(m.Iwp1) + m.Yw(m.Iwp2)) / 2.0f;
  c.Phim = phi_sum / layers;
  for (int j = 1; j <= m.Nsch; ++j) {
    float h = 0.0f;
    bool found = false;
    for (int k = 2; k <= m.Nlp(j) && !found; ++k)
      if (m.Xl(j, k - 1) <= x_m && x_m <= m.Xl(j, k)) {
        h = m.Xl(j, k - 1) == m.Xl(j, k) ? m.Yl(j, k) : Linint(m.Yl(j, k - 1), m.Yl(j, k), m.Xl(j, k - 1), m.Xl(j, k), x_m);
        found = true;
      }
    if (found && h < y_m) {
      c.Phim = m.Kennw(j, 4);
      break;
    }
  }
  c.Phi0 = c.Phim;
  c.Gamm = gamma_sum / layers;
  c.Cm = c_sum / layers;
  c.Beta = c.Neg >= 2 && c.Xeg(c.Neg) != c.Xeg(1)
               ? std::atan((c.Yeg(c.Neg) - c.Yeg(1)) / (c.Xeg(c.Neg) - c.Xeg(1)))
               : 0.0f;
  if (m.Opt(11) == 2) {
    Sb2300();
    if (m.Ifehl == 1) return;
    Sb2400();
    return;
  }
  c.Kab = c.Kad = c.Kac = 1.0f;
  for (int k = 0;; ++k) {
    if (k > 0 && std::abs(c.Phim - c.Phi0) <= 0.03f * c.Phi0) break;
    if (k == mean_angle_runs) {
      base_failure(t::no_convergence, t::no_convergence);
      return;
    }
    if (c.Phim != c.Phi0) c.Phim = (c.Phi0 + c.Phim) / 2.0f;
    if (!chain()) return;
    if (frictionless(c.Phim)) return;
  }
  c.Phim = (c.Phi0 + c.Phim) / 2.0f;
  c.Phi0 = c.Phim;
  if (!chain()) return;
  c.Phim = c.Phi0;
  c.Phix = c.Phim;
  c.Fphid = 0;
  for (int j = 1; j <= m.Nsch; ++j)
    if (std::abs(m.Kennw(j, 4) - c.Phix) > pi * 0.027777778f && c.Alen(j) != 0.0f) c.Fphid = 1;
}

// 1. The terrain over the heel (Ytb1 the higher one of both edges).
// 2. The effective base b' = b - 2e: the edge on the resultant's nearer
//    side stays at its base point, the other moves to twice the
//    resultant's distance from it, on the straight line through both
//    base points.
// 3. Rule 1: a horizontal base at the lower edge.
void Sb2300() {
  const Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  const float x1 = m.Xw0(m.Iwp10), y1 = m.Yw0(m.Iwp10);
  const float x2 = m.Xw0(m.Iwp20), y2 = m.Yw0(m.Iwp20);
  float heel = 0.0f;
  if (!line_height(0, x1, false, heel)) {
    base_failure(t::no_terrain_heel, t::no_terrain_heel);
    return;
  }
  c.Ytb1 = std::max(heel, c.Ytb2);
  const float xR = m.Bgr(1);
  const auto on_base = [&](float x) { return x1 == x2 ? y2 : Linint(y2, y1, x2, x1, x); };
  if (xR - x2 <= x1 - xR) {
    c.Xb2 = x2, c.Yb2 = y2;
    c.Xb1 = x2 + 2.0f * (xR - x2);
    c.Yb1 = on_base(c.Xb1);
  } else {
    c.Xb1 = x1, c.Yb1 = y1;
    c.Xb2 = x1 - 2.0f * (x1 - xR);
    c.Yb2 = on_base(c.Xb2);
  }
  if (m.Opt(6) == 1) c.Yb1 = c.Yb2 = std::min(c.Yb1, c.Yb2);
  c.Bw = c.Bw2 = c.Xb1 - c.Xb2;
}

// 1. The limit inclination delta_s = atan(H / (b' c / tan phi + V)) (0 for
//    a frictionless soil).
// 2. The inclination of the resultant delta = atan(H / V) and of the base.
// 3. Both taken to the base normal.
// 4. Limits: base inclination 35 degrees for the table rules, a resultant
//    inclined against the base, 40 degrees for rule 3, and an inclination
//    beyond the mean friction angle (the base slides; not for a purely
//    cohesive soil, whose inclined load the cohesion carries: DIN 4017's
//    kappa_c for phi = 0 checks it).
void Sb2400() {
  const Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  const float H = m.Bgr(2), V = m.Bgr(3);
  const float delta_s = frictionless(c.Phim) ? 0.0f : std::atan(H / (c.Bw2 * c.Cm / std::tan(c.Phim) + V));
  const float delta = std::atan(H / V);
  c.Alfa = std::atan((m.Yw0(m.Iwp20) - m.Yw0(m.Iwp10)) / (m.Xw0(m.Iwp10) - m.Xw0(m.Iwp20)));
  c.Delta = delta - c.Alfa;
  c.Deltas = delta_s - c.Alfa;
  const bool table_rule = m.Opt(6) == 1 || m.Opt(6) == 3;
  if (c.Alfa > 35.0f * degree && table_rule) {
    base_failure(t::base_inclination_first, t::base_inclination_last);
  } else if (c.Delta < 0.0f) {
    base_failure(t::load_against_base_first, t::load_against_base_last);
  } else if (c.Delta > 40.0f * degree && m.Opt(6) == 3) {
    base_failure(t::load_inclination_40_first, t::load_inclination_40_last);
  } else if (c.Delta > c.Phim && m.Opt(11) == 1 && !(frictionless(c.Phim) && c.Cm > 0.0f)) {
    base_failure(t::load_beyond_friction_first, t::load_beyond_friction_last);
  }
}

// The angle of the active wedge's flank at the back edge for an inclined
// load (pi/4 for a frictionless soil); the inclination flag.
void Sb2500() {
  const Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  const float delta = std::atan(m.Bgr(2) / m.Bgr(3));
  c.inclination_flag = delta >= c.Phim ? 1 : 0;
  if (frictionless(c.Phim)) {
    c.Theta = pi / 4.0f;
    return;
  }
  if (c.Deltas > c.Phim) {
    base_failure(t::wedge_angle_first, t::wedge_angle_last);
    return;
  }
  const float cd = std::cos(c.Deltas), sd = std::sin(c.Deltas);
  const float cp = std::cos(c.Phim), sp = std::sin(c.Phim);
  const float s = std::sqrt(std::max(0.0f, cd * cd - cp * cp));
  c.Theta = std::atan((cd * s + cd * cd - cp * cp) / (sd * s + cp * sp + cd * sd));
}

// The active wedge under the effective base.
//   Rule 1: the flanks from the front edge at -(pi/2 + phi - theta + alpha)
//   and from the back edge at theta - alpha; their meeting point is the
//   tip.
//   Otherwise the wedge of DIN 4017 for inclined ground, load and base:
//   psi1 = pi/4 - phi/2 - (beta + w1)/2 (the passive flank to the ground),
//   psi2 = phi/2 + pi/4 - (w2 - delta)/2 (the flank at the front edge),
//   psi3 = (w2 - delta)/2 + phi/2 + pi/4 (at the back edge), with
//   sin w1 = -sin beta / sin phi and sin w2 = -sin delta / sin phi; the
//   front flank r0 = sin psi3 b' / (sin(psi3 + psi2) cos alpha); for a
//   vertical load on level ground Prandtl's wedge pi/4 + phi/2.
// The tip must lie inside the step window; the wedge is integrated and
// drawn.
void Sb2600() {
  const Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  const float phi = c.Phim;
  if (m.Opt(6) == 1) {
    const float T1 = std::tan(-(pi / 2.0f + phi - c.Theta + c.Alfa));
    const float T2 = std::tan(c.Theta - c.Alfa);
    if (T1 == T2) {
      base_failure(t::wedge_parallel, t::wedge_parallel);
      return;
    }
    c.Xe = (c.Xb2 * T1 - c.Xb1 * T2 + c.Yb1 - c.Yb2) / (T1 - T2);
    c.Ye = c.Yb2 + T1 * (c.Xe - c.Xb2);
  } else {
    float psi1 = pi / 4.0f - phi / 2.0f;
    float psi2 = phi / 2.0f + pi / 4.0f;
    float psi3 = psi2;
    float r0 = c.Bw / (2.0f * std::cos(psi2));
    if ((c.Beta != 0.0f || c.Delta != 0.0f || c.Alfa != 0.0f) && !frictionless(phi)) {
      const float w1 = std::asin(std::max(-1.0f, -std::sin(c.Beta) / std::sin(phi)));
      const float w2 = std::asin(std::clamp(-std::sin(c.Delta) / std::sin(phi), -1.0f, 1.0f));
      psi1 = pi / 4.0f - phi / 2.0f - (c.Beta + w1) / 2.0f;
      psi2 = phi / 2.0f + pi / 4.0f - (w2 - c.Delta) / 2.0f;
      psi3 = (w2 - c.Delta) / 2.0f + phi / 2.0f + pi / 4.0f;
      r0 = std::sin(psi3) * c.Bw / (std::sin(psi3 + psi2) * std::cos(c.Alfa));
    }
    c.psi1 = psi1, c.psi2 = psi2, c.psi3 = psi3;
    c.Xe = c.Xb2 + std::cos(c.Alfa + psi2) * r0;
    c.Ye = c.Yb2 - std::sin(c.Alfa + psi2) * r0;
  }
  if (!(c.Xe > gracom.world_xmin && c.Ye > gracom.world_ymin)) {
    base_failure(t::outside_window_first, t::outside_window_last);
    return;
  }
  c.Alen.fill(0.0f);
  c.Afl.fill(0.0f);
  Sb2800(c.Xb1, c.Yb1, c.Xe, c.Ye, c.Xb2, c.Yb2);
  if (m.Ifehl == 1) return;
  Sb3300(failure_body_pen, gracom.default_pen);
}

// Heron's area of the triangle, split into 25 x 25 sub-triangles of equal
// area by the parallels to its two edges from vertex 1; each passes its
// centroid to Sb2900, the first row's upward ones also their share of the
// failure line (vertex 1 to vertex 2).
void Sb2800(float x1, float y1, float x2, float y2, float x3, float y3) {
  const Kuvicm& m = kuvicm;
  const double a = std::hypot(x2 - x1, y2 - y1), b = std::hypot(x3 - x2, y3 - y2), e = std::hypot(x1 - x3, y1 - y3);
  const double s = (a + b + e) / 2.0;
  const float area = static_cast<float>(std::sqrt(std::max(0.0, s * (s - a) * (s - b) * (s - e))));
  const int n = subdivision;
  const float part = area / static_cast<float>(n * n);
  const float piece = static_cast<float>(a) / static_cast<float>(n);
  const auto P = [&](int k, int j, float& x, float& y) {
    const float u = static_cast<float>(k) / n, v = static_cast<float>(j) / n;
    x = x1 + u * (x2 - x1) + v * (x3 - x1);
    y = y1 + u * (y2 - y1) + v * (y3 - y1);
  };
  for (int j = 0; j < n; ++j)
    for (int k = 1; k <= n - j; ++k) {
      float ax = 0, ay = 0, bx = 0, by = 0, cx = 0, cy = 0;
      P(k - 1, j, ax, ay);
      P(k, j, bx, by);
      P(k - 1, j + 1, cx, cy);
      Sb2900((ax + bx + cx) / 3.0f, (ay + by + cy) / 3.0f, part, j == 0 ? piece : 0.0f);
      if (m.Ifehl == 1) return;
      if (k < n - j) {
        P(k, j + 1, ax, ay);
        Sb2900((bx + ax + cx) / 3.0f, (by + ay + cy) / 3.0f, part, 0.0f);
        if (m.Ifehl == 1) return;
      }
    }
}

// The sub-triangle belongs to the layer whose lower boundary is the first
// line below its centroid, above or below the groundwater line; a centroid
// above the terrain is not soil.
void Sb2900(float x, float y, float area, float length) {
  const Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  float y_w = 0.0f;
  if (!water_level(x, y_w)) return;
  for (int j = 0; j <= m.Nsch; ++j) {
    float h = 0.0f;
    if (!line_height(j, x, false, h)) {
      base_failure(t::no_boundary_segment, t::no_boundary_segment);
      return;
    }
    if (h < y) {
      if (j == 0) return;
      c.Afl(j, y >= y_w ? 1 : 2) += area;
      c.Alen(j) += length;
      return;
    }
  }
  base_failure(t::outside_window_first, t::outside_window_last);
}

// The spiral zone about the front edge from the wedge tip, r0 the front
// flank.
// 1. Opening angle at first pi/2.
// 2. The passive flank to the ground: rule 1 2 r0 cos(pi/4 - phi/2)
//    e^(omega tan phi); otherwise the side of the passive wedge on the
//    ground, cos phi r0 e^(w' tan phi) / cos(phi + psi1) with
//    w' = pi - alpha - beta - psi1 - psi2 (the spiral's end radius
//    r0 e^(w' tan phi) by the sine rule of the passive wedge).
// 3. The exit point: the circle of that radius about the front edge on
//    the substitute ground (first segment, first root); the berm of the
//    DIN rule's repeat at its slope.
// 4. The ground inclination from the front edge to the exit point (rule 3
//    at most 35 degrees).
// 5. The opening angle anew; again while it changes by more than a degree
//    (at most 20 passes).
// 6. The spiral's points every 10 degrees up to the opening angle, each
//    sector integrated with the front edge; drawn.
void Sb3400() {
  Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  const float phi = c.Phim, tp = std::tan(phi);
  const float r0 = std::hypot(c.Xe - c.Xb2, c.Ye - c.Yb2);
  const bool rule_1 = m.Opt(6) == 1;
  c.Omega = pi / 2.0f;
  c.beta_warning_shown = 0;
  for (int pass = 1;; ++pass) {
    if (pass > 20) {
      base_failure(t::spiral_open_first, t::spiral_open_last);
      return;
    }
    float w_used = c.Omega;
    if (rule_1) {
      c.Rend = 2.0f * r0 * std::cos(pi / 4.0f - phi / 2.0f) * std::exp(c.Omega * tp);
    } else {
      w_used = pi - c.Alfa - c.Beta - c.psi1 - c.psi2;
      c.Rend = std::cos(phi) * r0 * std::exp(w_used * tp) / std::cos(phi + c.psi1);
    }
    if (m.Opt(6) == 2 && c.Igpass == 1) {
      c.Beta = c.berm_slope;
      c.Xp = c.Xb2 - c.Rend * std::cos(c.Beta);
      c.Yp = c.Yb2 - c.Rend * std::sin(c.Beta);
    } else {
      bool found = false, root_left_of_end = false;
      for (int i = 2; i <= c.Neg && !found; ++i) {
        const float slope = segment_slope(c.Xeg(i - 1), c.Yeg(i - 1), c.Xeg(i), c.Yeg(i));
        const double mm = slope;
        const double cc = static_cast<double>(c.Yeg(i - 1)) - c.Yb2 - static_cast<double>(c.Xeg(i - 1)) * mm;
        const double p = (mm * cc - c.Xb2) / (mm * mm + 1.0);
        const double q = (static_cast<double>(c.Xb2) * c.Xb2 + cc * cc - static_cast<double>(c.Rend) * c.Rend) /
                         (mm * mm + 1.0);
        if (p * p - q < 0.0) continue;
        const double root[2] = {std::sqrt(p * p - q) - p, -p - std::sqrt(p * p - q)};
        for (const double x : root) {
          if (c.Xeg(c.Neg) > x) root_left_of_end = true;
          if (c.Xeg(i - 1) <= x && x <= c.Xeg(i)) {
            c.Xp = static_cast<float>(x);
            c.Yp = Linint(c.Yeg(i - 1), c.Yeg(i), c.Xeg(i - 1), c.Xeg(i), c.Xp);
            found = true;
            break;
          }
        }
      }
      if (!found) {
        if (root_left_of_end) {
          base_failure_value(t::circle_short_first, t::circle_short_last, c.Rend);
        } else {
          base_failure(t::circle_missed_first, t::circle_missed_last);
        }
        return;
      }
      c.Beta = std::atan((c.Yb2 - c.Yp) / (c.Xb2 - c.Xp));
    }
    if (c.Beta > 35.0f * degree && m.Opt(6) == 3) {
      if (c.beta_warning_shown == 0) adjusting_warning(t::beta_35_first, t::beta_35_last);
      c.beta_warning_shown = 1;
      c.Beta = pi * 0.19444445f;
    }
    if (rule_1) {
      const float w_new = pi - pi / 4.0f + phi / 2.0f - pi / 2.0f - phi + c.Theta - c.Alfa - c.Beta;
      if (std::abs(w_new - c.Omega) <= degree) break;
      c.Omega = w_new;
    } else {
      c.Omega = pi - c.Alfa - c.Beta - c.psi1 - c.psi2;
      if (std::abs(c.Omega - w_used) <= degree) break;
    }
  }
  if (c.Omega < 0.0f) {
    base_failure(t::spiral_negative_first, t::spiral_negative_last);
    return;
  }
  c.Nsp = 1;
  c.Xsp(1) = c.Xe;
  c.Ysp(1) = c.Ye;
  const float t0 = rule_1 ? c.Alfa + pi / 2.0f + phi - c.Theta : c.Alfa + c.psi2;
  for (float t = 0.0f; t < c.Omega;) {
    t = std::min(t + pi / 18.0f, c.Omega);
    const float r = r0 * std::exp(t * tp);
    float g = -(t + t0);
    const int whole_degrees = static_cast<int>(std::abs(g) / degree);
    if (whole_degrees == 90 || whole_degrees == 270) g -= degree;
    // Direction from the front edge: cos g, sin g by the tangent (g lies
    // between -pi and 0, kept off the vertical).
    const float mm = -std::abs(std::tan(g));
    float cs = 1.0f / std::sqrt(mm * mm + 1.0f);
    if (g < -pi / 2.0f) cs = -cs;
    const float sn = mm / std::sqrt(mm * mm + 1.0f);
    if (c.Nsp >= kuvikr_capacity::spiral_points) {
      base_failure(t::spiral_points, t::spiral_points);
      return;
    }
    ++c.Nsp;
    c.Xsp(c.Nsp) = c.Xb2 + cs * r;
    c.Ysp(c.Nsp) = c.Yb2 + sn * r;
    if (c.Xsp(c.Nsp) != c.Xsp(c.Nsp - 1)) {
      Sb2800(c.Xsp(c.Nsp - 1), c.Ysp(c.Nsp - 1), c.Xsp(c.Nsp), c.Ysp(c.Nsp), c.Xb2, c.Yb2);
      if (m.Ifehl == 1) return;
    }
  }
  Sb3630(failure_body_pen);
}

// The passive wedge from the spiral's end to the exit point: its flank on
// the ground must not cut the terrain (tolerance 5 mm); integrated, drawn,
// the body's depth below the front edge.
void Sb3700() {
  const Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  for (int i = 1; i <= 20; ++i) {
    const float x = c.Xp + static_cast<float>(i) * (c.Xb2 - c.Xp) / 20.0f;
    const float y_line = Linint(c.Yp, c.Yb2, c.Xp, c.Xb2, x);
    float h = 0.0f;
    if (line_height(0, x, false, h) && h + 0.005f < y_line) {
      base_failure(t::passive_wedge_first, t::passive_wedge_last);
      return;
    }
  }
  Sb2800(c.Xsp(c.Nsp), c.Ysp(c.Nsp), c.Xp, c.Yp, c.Xb2, c.Yb2);
  if (m.Ifehl == 1) return;
  Sb3750(failure_body_pen);
  c.Dmax = std::max(c.Dmax, c.Yb2 - c.Yp);
}

// The surcharge P0 beside the foundation: the weight of the soil above the
// base level of the passive zone (the substitute ground for the DIN rule,
// else the passive flank), in 20 strips from the exit point to the front
// edge, for the DIN rule at most 2 b' high; the surface loads over the
// same width; the mean over the width.
void Sb3800() {
  const Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  const float width = c.Xb2 - c.Xp;
  const float dx = width / 20.0f;
  float sum = 0.0f;
  for (int i = 0; i < 20; ++i) {
    const float x = c.Xp + dx / 2.0f + static_cast<float>(i) * dx;
    float y_b = Linint(c.Yp, c.Yb2, c.Xp, c.Xb2, x);
    if (m.Opt(6) == 2 && !substitute_height(x, y_b)) y_b = Linint(c.Yp, c.Yb2, c.Xp, c.Xb2, x);
    float y_w = 0.0f;
    if (!water_level(x, y_w)) return;
    float previous = 0.0f;
    for (int j = 0; j <= m.Nsch; ++j) {
      float y_j = 0.0f;
      if (!line_height(j, x, false, y_j)) {
        base_failure(t::surcharge_segment, t::surcharge_segment);
        return;
      }
      if (m.Opt(6) == 2 && y_j - y_b > 2.0f * c.Bw) {
        y_j = y_b + 2.0f * c.Bw;
      } else if (j >= 1 && y_b < previous) {
        y_j = std::max(y_j, y_b);
        const float top = previous, bottom = y_j;
        const float g1 = m.Kennw(j, 1), g2 = m.Kennw(j, 2);
        float weight = 0.0f;
        if (y_w <= bottom) weight = g1 * (top - bottom);
        else if (y_w >= top) weight = g2 * (top - bottom);
        else weight = g1 * (top - y_w) + g2 * (y_w - bottom);
        sum += dx * weight;
      }
      previous = y_j;
    }
  }
  if (m.Opt(3) == 1 || m.Opt(4) == 1) {
    if (m.Opt(4) == 1)
      for (int i = 1; i <= m.Nlb; ++i) {
        if (m.Lbq(i) == 0.0f || !row_b_takes_part(i)) continue;
        const float from = std::max(c.Xp, m.Lbx(1, i)), to = std::min(c.Xb2, m.Lbx(2, i));
        if (to > from) sum += (to - from) * m.Lbq(i);
      }
    if (m.Opt(3) == 1)
      for (int i = 1; i <= m.Nla; ++i) {
        if (m.Lab(i) == 0.0f || !row_a_takes_part(i)) continue;
        if (c.Xp <= m.Laa(i) && m.Laa(i) <= c.Xb2) sum += m.Lab(i);
      }
  }
  c.P0 = sum / width;
}

// The mean unit weight of the body (by area, above and below the
// groundwater line), the mean cohesion and friction angle of the failure
// line (by length; for the DIN rule the friction angle as atan of the
// mean tan phi); the limits of the rules; the ground inclination kept
// below the mean friction angle for the table rules.
void Sb4000() {
  Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  float area = 0.0f, weight = 0.0f, length = 0.0f, cohesion = 0.0f, friction = 0.0f;
  for (int j = 1; j <= m.Nsch; ++j) {
    area += c.Afl(j, 1) + c.Afl(j, 2);
    weight += c.Afl(j, 1) * m.Kennw(j, 1) + c.Afl(j, 2) * m.Kennw(j, 2);
    length += c.Alen(j);
    cohesion += c.Alen(j) * m.Kennw(j, 3);
    friction += c.Alen(j) * (m.Opt(6) == 2 ? std::tan(m.Kennw(j, 4)) : m.Kennw(j, 4));
  }
  if (!(area > 0.0f && length > 0.0f)) {
    base_failure(t::outside_window_first, t::outside_window_last);
    return;
  }
  c.Gamm = weight / area;
  c.Cm = cohesion / length;
  c.Phim = m.Opt(6) == 2 ? std::atan(friction / length) : friction / length;
  if (m.Opt(6) == 3 && c.Phim > 40.0f * degree) {
    base_failure(t::phi_above_40_first, t::phi_above_40_last);
    return;
  }
  if (m.Opt(6) == 2 && c.Phim > 42.5f * degree && c.Alfa == 0.0f && c.Beta == 0.0f) {
    base_failure(t::phi_above_42_first, t::phi_above_42_last);
    return;
  }
  if (std::abs(c.Beta) > c.Phim && m.Opt(6) != 2) {
    adjusting_warning(t::beta_phi_first, t::beta_phi_last);
    c.Beta = c.Phim - pi / 720.0f;
  }
}

}  // namespace wall
