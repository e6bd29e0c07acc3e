#include "wall/calc/base_pressure.h"

#include <algorithm>
#include <cmath>

#include "incl/gracom.h"
#include "incl/kuvicm.h"
#include "incl/kuvikr.h"
#include "wall/calc/earth_pressure_driver.h"
#include "wall/calc/scratch_file.h"
#include "wall/model/geometry.h"
#include "wall/plot/plot_primitives.h"
#include "wall/plot/plot_windows.h"

namespace wall {

namespace {

// The resultant as an arrow onto its point on the base.
void draw_resultant() {
  const Kuvicm& m = kuvicm;
  const Kuvikr& c = kuvikr;
  const double H = c.Sumh, V = c.Sumv;
  const double R = std::hypot(H, V);
  if (R == 0.0) return;
  const int pen = gracom.picture_pens[3];
  Gramov(m.Bgr(1), m.Bgry);
  Graplt(static_cast<float>(m.Bgr(1) + 5.0 * H / R), static_cast<float>(m.Bgry + 5.0 * V / R), pen);
  const double a = V != 0.0 ? c.Pi / 2.0 - std::atan(H / V) : 0.0;
  for (const double side : {-1.0, 1.0}) {
    const double g = a + side * c.Pi / 12.0;
    Gramov(m.Bgr(1), m.Bgry);
    Graplt(static_cast<float>(m.Bgr(1) + 0.4 * std::cos(g)), static_cast<float>(m.Bgry + 0.4 * std::sin(g)), pen);
  }
}

// The y of the input base (Iwp10..Iwp20) at x; the corner's when no
// segment holds x.
double base_height(double x) {
  const Kuvicm& m = kuvicm;
  for (int i = m.Iwp10; i < m.Iwp20; ++i) {
    const double xa = m.Xw0(i), xb = m.Xw0(i + 1);
    if (std::min(xa, xb) <= x && x <= std::max(xa, xb))
      return xa == xb ? m.Yw0(i) : m.Yw0(i) + (m.Yw0(i + 1) - static_cast<double>(m.Yw0(i))) * (x - xa) / (xb - xa);
  }
  return m.Yw0(m.Iwp10);
}

}  // namespace

// 1. Given forces: the base height at Bgr(1).
// 2. Computed forces: the line of action (through the heel corner's height
//    with Sumh 1e-8 when there is no horizontal force) cut with the base;
//    drawn; Bgr(2), Bgr(3).
// 3. Record B.
// 4. Missed base: texts 186, 187, the checks and listing sections of the
//    base off.
void Sa5900() {
  Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  int found = 0;
  bool no_vertical = false;
  if (m.Opt(10) == 2) {
    no_vertical = m.Bgr(3) == 0.0f;
    for (int i = m.Iwp1; i <= m.Iwp2 - 1 && !no_vertical; ++i) {
      if (m.Xw(i) >= m.Bgr(1) && m.Bgr(1) >= m.Xw(i + 1)) {
        const float y = Linint(m.Yw(i), m.Yw(i + 1), m.Xw(i), m.Xw(i + 1), m.Bgr(1));
        m.Bgry = y == not_computable ? std::min(m.Yw(i), m.Yw(i + 1)) : y;
        found = 1;
        break;
      }
    }
  } else {
    no_vertical = c.Sumv == 0.0f;
    if (!no_vertical) {
      const float x0 = c.Sumvx / c.Sumv;
      float y0 = 0.0f;
      if (c.Sumh == 0.0f) {
        y0 = m.Yw(m.Iwp1);
        c.Sumh = 1.0E-8f;
      } else {
        y0 = c.Sumhy / c.Sumh;
      }
      int i1 = m.Iwp1, i2 = m.Iwp2;
      float xs = 0.0f, ys = 0.0f;
      if (Sa7100(x0, y0, c.Sumv / c.Sumh, i1, i2, m.Xw, m.Yw, xs, ys) == 1) {
        m.Bgr(1) = xs;
        m.Bgry = ys;
        found = 1;
        draw_resultant();
      }
    }
    m.Bgr(2) = c.Sumh;
    m.Bgr(3) = c.Sumv;
  }
  c.resultant_on_base = found;
  if (c.Kmode == 1) write_resultant(m.Unit3, {m.Bgr(1), m.Bgry, m.Bgr(2), m.Bgr(3), found});
  if (found == 0) {
    // No error of the calculation (Ifehl stays): the message, the window
    // closed, no key awaited from here on.
    Winerr(earth_texts::off_base_first, earth_texts::off_base_last);
    Graclo(0, 0);
    Winclr(0, 4);
    m.Bi4 = 0;
    for (const int k : {11, 12, 13, 15}) m.Opt(k) = 2;
    m.Listschalter(16) = 2;
    m.Listschalter(25) = 2;
    // Without a vertical force no base pressure can be formed: the
    // sections switch 40 guards are switched off as well, so that the
    // base-pressure step keeps the values of the common.
    if (no_vertical) m.Listschalter(40) = 2;
  }
}

// The figure of base_pressure_figure:
// 1. Distances to the base corners P1 (heel) and P2 (toe), b', b.
// 2. Mean pressure V / b'.
// 3. Eccentricity e = b/2 - b'/2 (negative towards the heel).
// 4. Base inclination, the resultant's angle omega to the base normal, the
//    normal and the tangential force N, T.
// 5. Inside the kern (e < b/6): trapezoid.
// 6. Outside: triangle over 3 b'/2 from the nearer corner.
// 8. On an inclined base the components along the resultant.
BasePressureFigure base_pressure_figure(float x, float y, float H, float V) {
  const Kuvicm& m = kuvicm;
  BasePressureFigure f;
  BasePressureEnd& toe = f.toe;
  BasePressureEnd& heel = f.heel;
  const double xP1 = m.Xw0(m.Iwp10), yP1 = m.Yw0(m.Iwp10);
  const double xP2 = m.Xw0(m.Iwp20), yP2 = m.Yw0(m.Iwp20);
  const double d1 = std::hypot(x - xP1, y - yP1);
  const double d2 = std::hypot(x - xP2, y - yP2);
  const double b_eff = 2.0 * std::min(d1, d2);
  const double b = std::hypot(xP1 - xP2, yP1 - yP2);
  f.mean = b_eff > 0.0 ? static_cast<float>(V / b_eff) : 0.0f;
  double e = b / 2.0 - b_eff / 2.0;
  const double x_mid = (xP1 + xP2) / 2.0;
  if (x_mid < x) e = -e;
  const double s = e < 0.0 ? -1.0 : 1.0;
  e = std::fabs(e);
  const double beta_b = xP1 != xP2 ? std::atan((yP2 - yP1) / (xP1 - xP2)) : 0.0;
  const double omega = std::atan2(H, V) - beta_b;
  const double R = std::hypot(H, V);
  const double N = R * std::cos(omega), T = R * std::sin(omega);
  f.omega = static_cast<float>(omega);
  f.beta = static_cast<float>(beta_b);
  double n2 = 0.0, t2 = 0.0, n1 = 0.0, t1 = 0.0;  // P2 side, P1 side
  double x2 = xP2, y2 = yP2, x1 = xP1, y1 = yP1;
  if (e < b / 6.0) {
    const double es = s * e;
    n2 = N / b * (1.0 + 6.0 * es / b);
    t2 = T / b * (1.0 + 6.0 * es / b);
    n1 = N / b * (1.0 - 6.0 * es / b);
    t1 = T / b * (1.0 - 6.0 * es / b);
  } else {
    const double nmax = 2.0 * N / (3.0 * (b / 2.0 - e)), tmax = 2.0 * T / (3.0 * (b / 2.0 - e));
    const double compressed = 3.0 * b_eff / 2.0;
    if (x_mid > x) {
      n2 = nmax, t2 = tmax;
      x1 = xP2 + compressed;
      y1 = base_height(x1);
    } else {
      n1 = nmax, t1 = tmax;
      x2 = xP1 - compressed;
      y2 = base_height(x2);
    }
  }
  toe.normal = static_cast<float>(n2);
  heel.normal = static_cast<float>(n1);
  if (beta_b != 0.0) {
    const double p2 = std::hypot(n2, t2), p1 = std::hypot(n1, t1);
    n2 = p2 * std::cos(omega + beta_b), t2 = p2 * std::sin(omega + beta_b);
    n1 = p1 * std::cos(omega + beta_b), t1 = p1 * std::sin(omega + beta_b);
  }
  toe.x = static_cast<float>(x2), toe.y = static_cast<float>(y2);
  toe.p1 = static_cast<float>(n2), toe.p2 = static_cast<float>(t2);
  heel.x = static_cast<float>(x1), heel.y = static_cast<float>(y1);
  heel.p1 = static_cast<float>(n1), heel.p2 = static_cast<float>(t1);
  return f;
}

// 9. Record C.
void Sa6500() {
  Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  if (m.Listschalter(40) != 2) {
    const BasePressureFigure f = base_pressure_figure(m.Bgr(1), m.Bgry, m.Bgr(2), m.Bgr(3));
    c.base_pressure_mean = f.mean;
    c.base_omega = f.omega;
    c.base_beta = f.beta;
    c.base_pressure_toe = f.toe;
    c.base_pressure_heel = f.heel;
  }
  if (c.Kmode == 1) write_base_pressure(m.Unit3, {c.base_pressure_mean, c.base_pressure_toe, c.base_pressure_heel});
}

}  // namespace wall
