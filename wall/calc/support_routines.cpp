/*
 * Helpers for the statics of force pairs and line loads, for lookups on polylines and for the
 * choice of load rows. The load and crossing routines read kuvicm and change kuvikr, whereas
 * RESULT and the Coulomb angle depend on their arguments alone. Sa5850 wraps the plain groundwater
 * lookup and turns a miss into a failure of the step.
 */
#include "wall/calc/support_routines.h"

#include <algorithm>
#include <cmath>

#include "incl/kuvicm.h"
#include "incl/kuvikr.h"
#include "wall/calc/earth_pressure_driver.h"
#include "wall/model/geometry.h"

namespace wall {

bool row_a_takes_part(int i) { return !(kuvicm.Bi6 == 2 && kuvicm.Lak(i) == 1); }
bool row_b_takes_part(int i) { return !(kuvicm.Bi6 == 2 && kuvicm.Lbk(i) == 1); }

// Needs phi above alpha, since phi = alpha divides by zero, and phi not below beta, since t then
// turns negative under the root. With phi = 30 degrees and the other angles 0, t = 0.577, A =
// 2.309 and B = 1; the root is 1.155, the arctangent 30 degrees and the result 60.
double coulomb_sliding_angle(double phi, double alpha, double beta, double delta) {
  const double t = std::tan(phi - beta);
  const double A = 1.0 / std::tan(phi - alpha) + t;
  const double B = std::tan(alpha + delta) / std::tan(phi - alpha) + 1.0;
  return phi + std::atan((std::sqrt(A * B * t) - t) / (A * std::tan(alpha + delta) + 1.0));
}

void RESULT(float x1, float y1, float H1, float V1, float x2, float y2, float H2, float V2, int mode, float& xo,
            float& yo, float& Hr, float& Vr) {
  const double h1 = H1, v1 = V1, h2 = H2, v2 = V2;
  double hr = h1 + h2, vr = v1 + v2;
  double x = 0.0, y = 0.0;
  const double m1 = h1 != 0.0 ? v1 / h1 : 0.0;
  const double m2 = h2 != 0.0 ? v2 / h2 : 0.0;
  if (h1 != 0.0 && h2 != 0.0 && m1 != m2) {
    // Equates y1 + (x - x1) m1 with y2 + (x - x2) m2. Lines through (0, 0) with slope 1 and (4, 0)
    // with slope -1 meet at x = 4 / 2 = 2, y = 2.
    x = (x1 * m1 - x2 * m2 + y2 - y1) / (m1 - m2);
    y = (x - x1) * m1 + y1;
  } else if (h1 != 0.0 && h2 == 0.0) {
    x = x2;
    y = (static_cast<double>(x2) - x1) * m1 + y1;
  } else if (h1 == 0.0 && h2 != 0.0) {
    x = x1;
    y = (static_cast<double>(x1) - x2) * m2 + y2;
  } else if (h2 == 0.0) {  // both vertical
    x = v1 + v2 != 0.0 ? (v1 * x1 + v2 * x2) / (v1 + v2) : 0.0;
    y = 0.0;
    hr = 0.0;
  } else if (v2 == 0.0) {  // both horizontal
    y = h1 + h2 != 0.0 ? (h1 * y1 + h2 * y2) / (h1 + h2) : 0.0;
    x = 0.0;
    vr = 0.0;
  } else {  // parallel and inclined: the line weighted by the forces at x = 0
    const double a = std::atan(m1);
    const double c1 = std::cos(a) * (y1 - x1 * m1), c2 = std::cos(a) * (y2 - x2 * m2);
    const double F1 = std::hypot(h1, v1);
    // The dot product gives F2 its sense relative to F1. Forces 3 and -1 on lines that cut x = 0
    // at y = 0 and 2 give y = -2 / 2 = -1, outside both lines on the side of the larger force.
    const double F2 = (h1 * h2 + v1 * v2 >= 0.0 ? 1.0 : -1.0) * std::hypot(h2, v2);
    x = 0.0;
    y = F1 + F2 != 0.0 ? ((F2 * c2 + F1 * c1) / (F1 + F2)) / std::cos(a) : 0.0;
  }
  Hr = static_cast<float>(hr);
  Vr = static_cast<float>(vr);
  if (mode == 0) {
    xo = static_cast<float>(x);
    yo = static_cast<float>(y);
  } else if (mode == 1) {
    if (Hr != 0.0f) yo = static_cast<float>((xo - x) * vr / hr + y);
  } else if (mode == 2) {
    if (Vr != 0.0f) xo = static_cast<float>((yo - y) * hr / vr + x);
  }
}

// The envelope into the scratch polyline, boundary line L into the second
// one; their crossing (the line searched from its last point) recorded.
void Sa6200(int L) {
  const Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  const int n = m.envelope_count;
  if (n < 2 || m.Nlp(L) < 2) return;
  // Overwrites the shared scratch polylines, so a caller must not keep data in them across this
  // call.
  for (int k = 1; k <= n; ++k) {
    c.Xsc(k) = m.envelope_x(k);
    c.Ysc(k) = m.envelope_y(k);
  }
  for (int k = 1; k <= m.Nlp(L); ++k) {
    c.Xsc2(k) = m.Xl(L, k);
    c.Ysc2(k) = m.Yl(L, k);
  }
  int i1 = 1, i2 = n, j1 = m.Nlp(L), j2 = 1;
  float xs = 0.0f, ys = 0.0f;
  if (Sa7200(i1, i2, c.Xsc, c.Ysc, j1, j2, c.Xsc2, c.Ysc2, xs, ys) == 1) {
    c.Xfb(L) = xs;
    c.Yfb(L) = ys;
  }
}

void Sa6400(float& sum, float terrain_x) {
  const Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  if (m.Nla + m.Nlb == 0) return;
  for (int i = 1; i <= m.Nla; ++i) {
    Kuvikr::LoadRow& r = c.row_a(i);
    if (r.value == 0.0f || !row_a_takes_part(i)) continue;
    if (m.Laa(i) <= terrain_x) {
      sum -= r.value;
      // The zero keeps a later call with a larger terrain_x from subtracting the same row twice.
      r.value = 0.0f;
    }
  }
  for (int i = 1; i <= m.Nlb; ++i) {
    Kuvikr::LoadRow& r = c.row_b(i);
    if (r.value == 0.0f || !row_b_takes_part(i)) continue;
    // A row whose end lies beyond terrain_x stays in with its full value; nothing is taken out in
    // part.
    if (m.Lbx(2, i) <= terrain_x) {
      sum -= r.value;
      r.value = 0.0f;
    }
  }
  if (sum < 0.0f) sum = 0.0f;
}

void LMAULA() {
  const Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  if (m.Nla <= 0 || m.Opt(3) != 1) return;
  for (int i = 1; i <= m.Nla; ++i) {
    if (!row_a_takes_part(i)) continue;
    if (m.Xw0(m.Iwp20) <= m.Laa(i) && m.Laa(i) <= m.Xw0(1)) {
      // Adds to the sums without clearing them; Sumvx is the moment about x = 0, so Sumvx / Sumv
      // is the x of the resultant.
      c.Sumvx += m.Lab(i) * m.Laa(i) * c.Tsf(4);
      c.Sumv += m.Lab(i) * c.Tsf(4);
    }
  }
}

bool groundwater_level_at(double x, double& y) {
  const Kuvicm& m = kuvicm;
  for (int k = 2; k <= m.Ngw; ++k) {
    const double x1 = m.Xgw(k - 1), x2 = m.Xgw(k);
    // Only segments running towards larger x, or vertical ones, can match. From (0, 2) to (4, 4),
    // x = 1 gives 2 + 2 * 1 / 4 = 2.5.
    if (x1 <= x && x <= x2) {
      y = x2 == x1 ? std::max(m.Ygw(k - 1), m.Ygw(k))
                   : m.Ygw(k - 1) + (m.Ygw(k) - static_cast<double>(m.Ygw(k - 1))) * (x - x1) / (x2 - x1);
      return true;
    }
  }
  return false;
}

void keep_with_copy(float& value, float& copy, float v) {
  if (kuvikr.Kmode <= 1) {
    value = copy = v;
  } else {
    // v is ignored here, so a main run must have filled the copy first.
    value = copy;
  }
}

bool Sa5850(float x, float& y) {
  double level = 0.0;
  if (groundwater_level_at(x, level)) {
    y = static_cast<float>(level);
    return true;
  }
  step_failure(earth_texts::water_level_missing, earth_texts::water_level_missing);
  return false;
}

}  // namespace wall
