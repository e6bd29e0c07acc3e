// The safety factor of a slip circle: the driving moment about the centre
// with the horizontal resistances of the straight end zones (Sc4600), and
// the factor as the ratio of the resisting to the driving moment by the
// simplified method of Bishop (Sc4700), with the anchors' head forces as
// loads and their pull where they cross the slip surface.
#include <algorithm>
#include <cmath>
#include <string>

#include "incl/gracom.h"
#include "incl/kuvicm.h"
#include "incl/kuvikr.h"
#include "platform/records/records.h"
#include "wall/calc/slip_circles.h"
#include "wall/model/geometry.h"
#include "wall/plot/plot_primitives.h"
#include "wall/plot/screen_mapping.h"

namespace wall {

namespace {

constexpr int pixel_position = 1;  // Gratxt: at pixel offsets from the window's top left

// The simplified method of Bishop takes the base force of a slice from the
// vertical equilibrium of the slice; its denominator
//   m_alpha = cos a + sin a tan phi / F
// becomes small or negative where the slip surface rises steeply against
// the sliding (the passive end), and the base force then grows without
// bound. The floor m_alpha >= 0.2 is the one commonly used with the method
// (e.g. Whitman and Bailey, "Use of computers for slope stability analysis",
// J. Soil Mech. Found. Div. ASCE 93 (1967)); lifting the denominator only
// lowers the resistance of the slice.
constexpr double m_alpha_floor = 0.2;

constexpr int most_rounds = 50;
constexpr double converged = 0.0001;
constexpr float factor_cap = 99.999f;

bool left_zone_active() {
  return kuvikr.Ista == 2 && (kuvicm.Bi5 == 2 || kuvicm.Bi5 == 4);
}
bool right_zone_active() {
  return kuvikr.Istb == 2 && (kuvicm.Bi5 == 3 || kuvicm.Bi5 == 4);
}

float zone_width(int j) {
  const Kuvikr& c = kuvikr;
  if (j <= c.Nsa) return c.Bla;
  if (j <= c.Nsa + c.Nsm) return c.Blm;
  return c.Blb;
}

struct PieceX {
  const Kuvikr& c;
  bool left;
  float operator()(int k) const { return left ? c.Xpa(k) : c.Xpb(k); }
};
struct PieceY {
  const Kuvikr& c;
  bool left;
  float operator()(int k) const { return left ? c.Ypa(k) : c.Ypb(k); }
};

// Height of an end piece at x on the segment that holds it; false when none.
bool piece_height_at(bool left, float x, float& y) {
  const Kuvikr& c = kuvikr;
  const PieceX X{c, left};
  const PieceY Y{c, left};
  const int n = left ? c.Npa : c.Npb;
  for (int k = 2; k <= n; ++k) {
    if (std::min(X(k), X(k - 1)) <= x && x <= std::max(X(k), X(k - 1))) {
      y = X(k) == X(k - 1) ? Y(k) : Linint(Y(k - 1), Y(k), X(k - 1), X(k), x);
      return true;
    }
  }
  return false;
}

// Meeting point of the anchor line (through the head with slope m) with an
// end piece, when it lies between the head and the root in x.
bool crosses_piece(bool left, float head_x, float head_y, float m, float xr, float& x) {
  const Kuvikr& c = kuvikr;
  int i1 = 1, i2 = left ? c.Npa : c.Npb;
  float xs = 0.0f, ys = 0.0f;
  if (i2 < 2 || Sa7100(head_x, head_y, m, i1, i2, PieceX{c, left}, PieceY{c, left}, xs, ys) != 1) return false;
  if (!(head_x < xs && xs < xr)) return false;
  x = xs;
  return true;
}

// The terms of one anchor whose pull crosses the slip surface: the moment
// of the anchor force about the centre, |F| d with the lever d of the
// anchor line (its sign turning the body against the sliding when the
// anchor pulls towards the backfill below the centre), into A; on the circle
// also the friction that the force's component normal to the slip surface
// mobilises, cos theta tan phi Rk |F| / F (sin theta = d / Rk), into Mr.
// Where the line crosses a straight end piece its lever is taken from its
// own line as on the circle, and the friction term is left out: its lever
// and angle on the straight piece are not those of the circle, and leaving
// a resisting term out errs on the safe side.
void anchor_crossing(int i, double F, double& A, double& Mr) {
  const Kuvicm& m = kuvicm;
  const Kuvikr& c = kuvikr;
  const double Fx = m.Ank3(1, i), Fy = m.Ank3(2, i);
  const double force = std::hypot(Fx, Fy);
  if (force == 0.0) return;
  const double hx = m.Ank1(i), hy = m.Ank2(i);
  const double xr = hx - m.Ank5(i) * Fx / force, yr = hy - m.Ank5(i) * Fy / force;
  const double root_distance = std::hypot(xr - c.Xm, yr - c.Ym);
  const float slope = segment_slope(static_cast<float>(hx), static_cast<float>(hy), static_cast<float>(xr),
                                    static_cast<float>(yr));
  // The line's distance from the centre, signed: negative when the centre
  // lies below the line.
  const auto lever = [&] {
    const double mm = slope;
    double d = std::fabs(mm * c.Xm - c.Ym + yr - mm * xr) / std::sqrt(mm * mm + 1.0);
    if (c.Ym < mm * c.Xm + (yr - mm * xr)) d = -d;
    return d;
  };
  const double sign = Fx > 0.0 ? 1.0 : Fx < 0.0 ? -1.0 : 0.0;
  float x = 0.0f;
  if (c.Ista == 2 && crosses_piece(true, static_cast<float>(hx), static_cast<float>(hy), slope,
                                   static_cast<float>(xr), x)) {
    float y = 0.0f;
    if (root_distance > c.Rk && piece_height_at(true, static_cast<float>(xr), y) && y > yr) {
      A += sign * lever() * force;
      return;
    }
  }
  if (c.Istb == 2 && crosses_piece(false, static_cast<float>(hx), static_cast<float>(hy), slope,
                                   static_cast<float>(xr), x)) {
    A += sign * lever() * force;
    return;
  }
  // The circle.
  if (root_distance < c.Rk || xr == hx) return;
  const double d = lever();
  if (std::fabs(d) > c.Rk) return;
  const double theta = std::asin(std::fabs(d) / c.Rk);
  // Line y = mm x + b against (x - Xm)² + (y - Ym)² = Rk².
  const double mm = slope, b = yr - mm * xr;
  const double qa = mm * mm + 1.0, qb = mm * (b - c.Ym) - c.Xm;
  const double qc = c.Xm * c.Xm + (b - c.Ym) * (b - c.Ym) - static_cast<double>(c.Rk) * c.Rk;
  const double disc = qb * qb - qa * qc;
  if (disc < 0.0) return;
  const double lo = std::min(hx, xr), hi = std::max(hx, xr);
  const double x_big = (-qb + std::sqrt(disc)) / qa, x_small = (-qb - std::sqrt(disc)) / qa;
  double xc = 0.0;
  if (lo <= x_big && x_big <= hi) xc = x_big;
  else if (lo <= x_small && x_small <= hi) xc = x_small;
  if (c.Ista == 2 && c.Xpa(1) > xc) return;
  if (c.Istb == 2 && c.Xpb(1) < xc) return;
  for (int j = 1; j <= c.Nsa + c.Nsm + c.Nsb; ++j) {
    const double b2 = zone_width(j) / 2.0;
    if (c.Xs(j) - b2 <= xc && xc <= c.Xs(j) + b2) {
      Mr += std::cos(theta) * std::tan(c.Phs(j)) * c.Rk * force / F;
      A += sign * d * force;
      return;
    }
  }
}

// The label of the circle: its radius and factor below the previous one,
// in a new column when the window's bottom is near.
void label(int pen) {
  Kuvikr& c = kuvikr;
  std::string text;
  platform::write_internal(text, "(F6.2,2X,F6.3)", {c.Rhs(c.Nsa + 1), c.Fk});
  text += '\0';
  c.Ipy += Grapiy(10);
  if (c.Ipy > gracom.win_px_height - Grapiy(15)) {
    c.Ipx += Grapix(120);
    c.Ipy = Grapiy(35);
  }
  Gratxt(c.Ipx, c.Ipy, 0.0f, 0.0f, pixel_position, text, pen, 1, 1);
}

}  // namespace

// 1. Ms from the lateral water forces; the end-zone sums cleared.
// 2. Per slice with its base point y and zone width b:
//    a. left end zone: the wedge on the piece's segment of inclination
//       theta (rising towards smaller x) resists horizontally with
//       H = tan(phi + theta) N, N = G + W + V - U, and c cos theta b;
//       its line of action at mid-height between terrain and base;
//    b. middle zone: the moment of the vertical loads about the centre,
//       (G + W + V) sin a r, and of the horizontal ones at terrain height;
//    c. right end zone: the same with theta negative for a piece rising
//       towards larger x (the pushing wedge).
// 3. The head forces of the anchors applied to the structure (Ankint not
//    1), their moment about the centre.
// 4. The heights of the end-zone forces.
void Sc4600() {
  const Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  double Ms = c.Wr * c.Zr - c.Wl * c.Zl;
  double Ha = 0.0, Hb = 0.0, SA = 0.0, SB = 0.0;
  for (int q = 1; q <= c.Nsa + c.Nsm + c.Nsb; ++q) {
    const double y = c.Ym - c.Rhs(q) * c.Cosa(q);
    const double b = zone_width(q);
    const double N = c.Gs(q) + c.Ws(q) + c.Vs(q) - c.Us(q);
    const double z = (c.Yls(0, q) + y) / 2.0;
    if (q <= c.Nsa) {
      if (!left_zone_active()) continue;
      int k = 2;
      while (k <= c.Npa && !(c.Xpa(k) <= c.Xs(q) && c.Xs(q) <= c.Xpa(k - 1))) ++k;
      if (k > c.Npa) {
        slip_failure(slip_texts::left_piece_no_segment, slip_texts::left_piece_no_segment, true);
        return;
      }
      const double theta = std::atan((c.Ypa(k) - c.Ypa(k - 1)) / (c.Xpa(k - 1) - c.Xpa(k)));
      c.piece_cos(q) = static_cast<float>(std::cos(theta));
      const double H = std::tan(c.Phs(q) + theta) * N - c.Hs(q) - c.Whs(q);
      SA += y * c.Chs(q) * std::cos(theta) * b + z * H;
      Ha += c.Chs(q) * std::cos(theta) * b + H;
    } else if (q <= c.Nsa + c.Nsm) {
      Ms += (c.Gs(q) + c.Ws(q) + c.Vs(q)) * c.Sina(q) * c.Rhs(q) + (c.Whs(q) + c.Hs(q)) * (c.Ym - c.Yls(0, q));
    } else {
      if (!right_zone_active()) continue;
      int k = 2;
      while (k <= c.Npb && !(c.Xpb(k - 1) <= c.Xs(q) && c.Xs(q) <= c.Xpb(k))) ++k;
      if (k > c.Npb) {
        slip_failure(slip_texts::right_piece_no_segment, slip_texts::right_piece_no_segment, false);
        return;
      }
      const double theta = std::atan((c.Ypb(k) - c.Ypb(k - 1)) / (c.Xpb(k - 1) - c.Xpb(k)));
      c.piece_cos(q) = static_cast<float>(std::cos(theta));
      const double H = std::tan(c.Phs(q) + theta) * N + c.Whs(q) + c.Hs(q);
      SB += y * c.Chs(q) * std::cos(theta) * b + z * H;
      Hb += c.Chs(q) * std::cos(theta) * b + H;
    }
  }
  // The head force (Fx towards the front, Fy downwards) turns the body
  // clockwise by Fx (Ym - y) + Fy (x - Xm), as a slice's horizontal force
  // and load do in 2b.
  if (m.Opt(8) == 1)
    for (int i = 1; i <= m.Nank; ++i)
      if (m.Ankint(i) != 1) Ms += (c.Ym - m.Ank2(i)) * m.Ank3(1, i) + (m.Ank1(i) - c.Xm) * m.Ank3(2, i);
  c.Ms = static_cast<float>(Ms);
  c.Ha = static_cast<float>(Ha);
  c.Hb = static_cast<float>(Hb);
  if (Ha != 0.0) c.Za = static_cast<float>(SA / Ha);
  if (Hb != 0.0) c.Zb = static_cast<float>(SB / Hb);
}

// Simplified Bishop (A. W. Bishop, "The use of the slip circle in the
// stability analysis of slopes", Geotechnique 5 (1955)):
//   F = sum r (c b + (W - U) tan phi) / m_alpha / (Ms + A),
//   m_alpha = cos a + sin a tan phi / F,
// F on both sides, found by the fixed-point step F := (F + F_old) / 2 from
// 3 (the first trial value 1.5), at most 50 rounds, until the computed
// factor differs from the round's trial value by less than 0.0001. The end
// zones act through their horizontal resistances Ha, Hb at their levels;
// the anchor heads' vertical forces load their slices, their pull where
// they cross the slip surface resists.
void Sc4700(int pen) {
  const Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  double F = 3.0, Fold = 0.0, S = 0.0, Mr = 0.0;
  int round = 1;
  while (round <= most_rounds && std::fabs(Fold - F) >= converged) {
    F = (F + Fold) / 2.0;
    Fold = F;
    Mr = 0.0;
    for (int j = 1; j <= c.Nsa + c.Nsm + c.Nsb; ++j) {
      if (j <= c.Nsa && left_zone_active()) continue;
      if (j > c.Nsa + c.Nsm && right_zone_active()) continue;
      const double b = zone_width(j);
      double N = c.Gs(j) + c.Vs(j) + c.Ws(j) - c.Us(j);
      if (m.Opt(8) == 1)
        for (int i = 1; i <= m.Nank; ++i)
          if (m.Ankint(i) != 1 && c.Xs(j) - b / 2.0 < m.Ank1(i) && m.Ank1(i) <= c.Xs(j) + b / 2.0) N += m.Ank3(2, i);
      const double tan_phi = std::tan(static_cast<double>(c.Phs(j)));
      const double m_alpha = std::max(m_alpha_floor, c.Cosa(j) + c.Sina(j) * tan_phi / F);
      Mr += c.Rhs(j) * (c.Chs(j) * b + N * tan_phi) / m_alpha;
    }
    double A = 0.0;
    if (m.Opt(8) == 1)
      for (int i = 1; i <= m.Nank; ++i)
        if (m.Ankint(i) != 2) anchor_crossing(i, F, A, Mr);
    Mr += (c.Ym - c.Zb) * c.Hb + (c.Ym - c.Za) * c.Ha;
    S = c.Ms + A;
    if (S <= 0.0) S = 0.000001;
    F = Mr / S;
    ++round;
  }
  slip_circle_counts().most_rounds = std::max(slip_circle_counts().most_rounds, round - 1);
  c.Mr = static_cast<float>(Mr);
  c.Ms = static_cast<float>(S);
  c.Fk = static_cast<float>(std::min(F, static_cast<double>(factor_cap)));
  label(pen);
}

}  // namespace wall
