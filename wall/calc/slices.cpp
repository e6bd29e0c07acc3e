// The slices of a slip circle and their loads: the sliding body between
// the slip surface and the terrain cut into vertical slices, each with its
// weight (soil layer by layer with the wall cut out, the wall with its own
// unit weight), free water on the terrain, pore water on its base, surface
// loads, its base geometry and base soil values; the lateral water forces at
// the two edges of the middle zone.
//
// Total weights with pore pressures: soil below the groundwater weighs
// gamma' + gamma_w, and the base carries the pore water force
// U = gamma_w h b; gamma_w = 10 kN/m³.
#include <algorithm>
#include <cmath>

#include "incl/kuvicm.h"
#include "incl/kuvikr.h"
#include "wall/calc/slip_circles.h"

namespace wall {

namespace {

constexpr float gamma_w = 10.0f;  // kN/m³

// Width of the zone slice j belongs to.
float zone_width(int j) {
  const Kuvikr& c = kuvikr;
  if (j <= c.Nsa) return c.Bla;
  if (j <= c.Nsa + c.Nsm) return c.Blm;
  return c.Blb;
}

int slice_count() { return kuvikr.Nsa + kuvikr.Nsm + kuvikr.Nsb; }

// Height of the groundwater line at x (the first segment that holds it);
// false when none does.
bool groundwater_at(float x, float& g) {
  const Kuvicm& m = kuvicm;
  for (int i = 2; i <= m.Ngw; ++i) {
    if (m.Xgw(i - 1) <= x && x <= m.Xgw(i)) {
      g = kuvikr.Gsl(i) * x + kuvikr.Gic(i);
      return true;
    }
  }
  return false;
}

// Base point of a slice in an end zone on the piece (X, Y) of n points:
// the segment that holds x, searched from point n towards point 1.
template <class Piece>
bool piece_height(const Piece& X, const Piece& Y, int n, float x, float& y) {
  for (int k = n; k >= 2; --k) {
    const float xa = std::min(X(k), X(k - 1)), xb = std::max(X(k), X(k - 1));
    if (xa <= x && x <= xb) {
      y = X(k) == X(k - 1) ? Y(k) : Y(k - 1) + (Y(k) - Y(k - 1)) / (X(k) - X(k - 1)) * (x - X(k - 1));
      return true;
    }
  }
  return false;
}

// The soil of the part Ybot .. Ytop of layer L + 1 at slice j, wet below the
// groundwater level of the slice.
void Sc3860(int j, int L, float Ybot, float Ytop) {
  const Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  const float gamma = m.Kennw(L + 1, 1), gamma_b = m.Kennw(L + 1, 2);
  const float g = c.Gws(j);
  float w = 0.0f;
  if (m.Opt(1) == 2 || g <= Ybot) w = (Ytop - Ybot) * gamma;
  else if (g >= Ytop) w = (Ytop - Ybot) * (gamma_b + gamma_w);
  else w = (g - Ybot) * (gamma_b + gamma_w) + (Ytop - g) * gamma;
  c.Gs(j) += c.Bcur * w;
}

// The soil of the part Ybot .. Ytop of layer L + 1 with the wall cut out:
// the soil below every wall pair that lies inside the part, then the part
// above the last of them, or below a pair that reaches above the part, or
// above a pair that starts below it; nothing where a pair covers the rest.
void Sc3800(int j, int L, float Ybot, float Ytop) {
  const Kuvikr& c = kuvikr;
  if (Ybot == Ytop) return;
  if (c.Nwx == 0) {
    Sc3860(j, L, Ybot, Ytop);
    return;
  }
  // The pairs are sorted upwards: one pass over them takes every pair
  // inside the part in turn.
  for (int p = 1; p + 1 <= c.Nwx; p += 2) {
    const float lower = c.wall_crossing(p), upper = c.wall_crossing(p + 1);
    if (lower >= Ybot && upper <= Ytop) {
      Sc3860(j, L, Ybot, lower);
      Ybot = upper;
    }
  }
  for (int p = 1; p + 1 <= c.Nwx; p += 2) {
    const float lower = c.wall_crossing(p), upper = c.wall_crossing(p + 1);
    if (Ybot <= lower && lower <= Ytop && Ytop <= upper) {
      Sc3860(j, L, Ybot, lower);
      return;
    }
  }
  for (int p = 1; p + 1 <= c.Nwx; p += 2) {
    const float lower = c.wall_crossing(p), upper = c.wall_crossing(p + 1);
    if (lower <= Ybot && Ybot <= upper && upper <= Ytop) {
      Sc3860(j, L, upper, Ytop);
      return;
    }
  }
  for (int p = 1; p + 1 <= c.Nwx; p += 2)
    if (c.wall_crossing(p) <= Ybot && c.wall_crossing(p + 1) >= Ytop) return;
  Sc3860(j, L, Ybot, Ytop);
}

// Where the centre line of slice j crosses the wall polygon as read, and
// the wall's weight between each pair of crossings. A line through a vertex
// (an odd number of crossings) is moved 0.001 m to the left. False when the
// line crosses the wall more often than the list holds.
bool Sc3750(int j) {
  const Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  c.Nwx = 0;
  float xmin = 1e11f, xmax = 0.0f;
  for (int i = 1; i <= m.Nwp0; ++i) {
    xmin = std::min(xmin, m.Xw0(i));
    xmax = std::max(xmax, m.Xw0(i));
  }
  float x = c.Xs(j);
  for (;;) {
    c.Nwx = 0;
    if (!(xmin < x && x < xmax)) return true;
    for (int i = 2; i <= m.Nwp0 + 1; ++i) {
      const int a = i - 1, b = i == m.Nwp0 + 1 ? 1 : i;
      const float xa = m.Xw0(a), xb = m.Xw0(b);
      if (xa == xb) continue;
      if (std::min(xa, xb) <= x && x <= std::max(xa, xb)) {
        if (c.Nwx == kuvikr_capacity::wall_crossings) return false;
        ++c.Nwx;
        c.wall_crossing(c.Nwx) = m.Yw0(a) + (m.Yw0(b) - m.Yw0(a)) / (xb - xa) * (x - xa);
      }
    }
    if (c.Nwx % 2 == 0) break;
    x -= 0.001f;
  }
  std::sort(&c.wall_crossing(1), &c.wall_crossing(1) + c.Nwx);
  for (int p = 1; p + 1 <= c.Nwx; p += 2)
    c.Gs(j) += (c.wall_crossing(p + 1) - c.wall_crossing(p)) * m.Wandw1 * c.Bcur;
  return true;
}

// Pore water force on the base of slice j (base point below the
// groundwater level).
void Sc3900(int j, float y) {
  Kuvikr& c = kuvikr;
  if (kuvicm.Opt(1) == 2) return;
  if (y < c.Gws(j)) c.Us(j) = (c.Gws(j) - y) * c.Bcur * gamma_w;
}

// Lateral water force at the outer edge of the first and of the last
// middle slice: the hydrostatic triangle from the groundwater level down to
// the slip surface, W = gamma_w h²/2 at a third of h above the slip
// surface; its lever is Ym minus that level.
void Sc3950(int j) {
  Kuvikr& c = kuvikr;
  if (kuvicm.Opt(1) == 2) return;
  const bool first = j == c.Nsa + 1, last = j == c.Nsa + c.Nsm;
  if (!first && !last) return;
  for (const bool left : {true, false}) {
    if ((left && !first) || (!left && !last)) continue;
    const float x = left ? c.Xs(j) - c.Bcur / 2.0f : c.Xs(j) + c.Bcur / 2.0f;
    const float ys = c.Ym - std::sqrt(std::fabs(c.Rhs(j) * c.Rhs(j) - (x - c.Xm) * (x - c.Xm)));
    float g = 0.0f;
    if (!groundwater_at(x, g) || g <= ys) continue;
    const float W = gamma_w * (g - ys) * (g - ys) / 2.0f;
    const float z = ys + (g - ys) / 3.0f;
    if (left) c.Wl = W, c.Zl = c.Ym - z;
    else c.Wr = W, c.Zr = c.Ym - z;
  }
}

}  // namespace

void Sc3000() {
  Kuvikr& c = kuvikr;
  for (auto* a : {&c.Gs, &c.Gws, &c.Hs, &c.Vs, &c.Us, &c.Ws, &c.Whs}) a->fill(0.0f);
}

// 1. The middle zone from Xe1 to Xe2.
// 2., 3. A usable left (right) end piece makes an end zone of 20 slices
//    between its terrain end and its departure point, where the middle zone
//    then begins (ends).
// 4. The middle zone in 10 slices, or in slices of at most Bv2 when that
//    gives more, at most 100.
// 5. The slice centres.
void Sc3200() {
  const Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  c.Nsa = c.Nsb = 0;
  float start = c.Xe1, end = c.Xe2;
  if (c.Ista == 2 && (m.Bi5 == 2 || m.Bi5 == 4)) {
    c.Bla = (c.Xpa(1) - c.Xpa(c.Npa)) / 20.0f;
    c.Nsa = 20;
    start = c.Xpa(1);
  }
  if (c.Istb == 2 && (m.Bi5 == 3 || m.Bi5 == 4)) {
    c.Blb = (c.Xpb(c.Npb) - c.Xpb(1)) / 20.0f;
    c.Nsb = 20;
    end = c.Xpb(1);
  }
  const float w = end - start;
  c.Blm = w / 10.0f;
  c.Nsm = 10;
  // A largest slice width of 0 or less asks for the finest division.
  if (m.Bv2 <= 0.0f) {
    c.Nsm = 100;
  } else if (w / 10.0f > m.Bv2) {
    const float n = w / m.Bv2 + 0.5f;
    c.Nsm = n > 100.0f ? 100 : static_cast<int>(n);
  }
  c.Nsm = std::min(c.Nsm, 100);
  c.Blm = w / static_cast<float>(c.Nsm);
  for (int j = 1; j <= c.Nsa; ++j) c.Xs(j) = c.Xpa(c.Npa) - c.Bla / 2.0f + c.Bla * static_cast<float>(j);
  for (int j = 1; j <= c.Nsm; ++j) c.Xs(c.Nsa + j) = start - c.Blm / 2.0f + c.Blm * static_cast<float>(j);
  for (int j = 1; j <= c.Nsb; ++j) c.Xs(c.Nsa + c.Nsm + j) = end - c.Blb / 2.0f + c.Blb * static_cast<float>(j);
}

// The heights of every boundary line at every slice centre, each line's
// segment search moving forward only (the centres grow in x).
void Sc3300() {
  const Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  for (int L = 0; L <= m.Nsch; ++L) {
    int k = 2;
    for (int j = 1; j <= slice_count(); ++j) {
      const float x = c.Xs(j);
      while (k <= m.Nlp(L) && !(m.Xl(L, k - 1) <= x && x <= m.Xl(L, k))) ++k;
      if (k > m.Nlp(L)) {
        slip_failure(slip_texts::slice_beyond_line, slip_texts::slice_beyond_line, true);
        return;
      }
      c.Yls(L, j) = c.Bsl(L, k) * x + c.Bic(L, k);
    }
  }
}

// The groundwater height at every slice centre (with groundwater).
void Sc3400() {
  const Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  if (m.Opt(1) == 2) return;
  int k = 2;
  for (int j = 1; j <= slice_count(); ++j) {
    const float x = c.Xs(j);
    while (k <= m.Ngw && !(m.Xgw(k - 1) <= x && x <= m.Xgw(k))) ++k;
    if (k > m.Ngw) {
      slip_failure(slip_texts::slice_beyond_groundwater, slip_texts::slice_beyond_groundwater, true);
      return;
    }
    c.Gws(j) = c.Gsl(k) * x + c.Gic(k);
  }
}

// The base point of every slice (on the circle, or on an end piece in the
// end zones), its distance from the centre and the inclination of the
// radius to it: sin a = (x - Xm)/r, cos a >= 0 for a base below the centre.
void Sc3500() {
  Kuvikr& c = kuvikr;
  constexpr float half_pi = 3.14159265f / 2.0f;
  for (int j = 1; j <= slice_count(); ++j) {
    const float x = c.Xs(j);
    float y = 0.0f;
    if (j <= c.Nsa) {
      if (!piece_height(c.Xpa, c.Ypa, c.Npa, x, y)) {
        slip_failure(slip_texts::left_zone_no_segment, slip_texts::left_zone_no_segment, false);
        return;
      }
      c.Rhs(j) = std::hypot(x - c.Xm, y - c.Ym);
    } else if (j <= c.Nsa + c.Nsm) {
      c.Rhs(j) = c.Rk;
      y = c.Ym - std::sqrt(std::max(0.0f, c.Rk * c.Rk - (x - c.Xm) * (x - c.Xm)));
    } else {
      if (!piece_height(c.Xpb, c.Ypb, c.Npb, x, y)) {
        slip_failure(slip_texts::right_zone_no_segment, slip_texts::right_zone_no_segment, false);
        return;
      }
      c.Rhs(j) = std::hypot(x - c.Xm, y - c.Ym);
    }
    c.Sina(j) = c.Rhs(j) > 0.0f ? (x - c.Xm) / c.Rhs(j) : 0.0f;
    const float q = std::max(0.0f, 1.0f - c.Sina(j) * c.Sina(j));
    c.Cosa(j) = std::copysign(std::sqrt(q), c.Ym - y);
    c.Als(j) = std::fabs(c.Sina(j)) > 0.999f ? std::copysign(half_pi, c.Sina(j))
                                             : std::atan(c.Sina(j) / std::sqrt(1.0f - c.Sina(j) * c.Sina(j)));
  }
}

// Free water standing on the terrain of a slice.
void Sc3600() {
  Kuvikr& c = kuvikr;
  if (kuvicm.Opt(1) == 2) return;
  for (int j = 1; j <= slice_count(); ++j) {
    if (c.Yls(0, j) < c.Gws(j)) {
      c.Ws(j) = (c.Gws(j) - c.Yls(0, j)) * zone_width(j) * gamma_w;
      c.Whs(j) = 0.0f;
    }
  }
}

// Per slice: the wall crossings and the wall's weight; the layer of the
// base point (the lowest boundary line above it gives layer L + 1), its
// soil, pore water and lateral water, its base soil values; the layers
// above it up to the terrain.
void Sc3700() {
  const Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  for (int j = 1; j <= slice_count(); ++j) {
    c.Bcur = zone_width(j);
    if (!Sc3750(j)) {
      slip_failure(slip_texts::too_many_wall_crossings, slip_texts::too_many_wall_crossings, true);
      return;
    }
    const float y = c.Ym - c.Rhs(j) * c.Cosa(j);
    int L = m.Nsch;
    while (L >= 0 && !(c.Yls(L, j) > y)) --L;
    if (L < 0) continue;
    Sc3800(j, L, y, c.Yls(L, j));
    Sc3900(j, y);
    Sc3950(j);
    c.Chs(j) = m.Kennw(L + 1, 3);
    c.Phs(j) = m.Kennw(L + 1, 4);
    for (int Lp = L - 1; Lp >= 0; --Lp) Sc3800(j, Lp, c.Yls(Lp + 1, j), c.Yls(Lp, j));
  }
}

// Surface loads on the slices: a strip load of table B by the length of
// its overlap with the slice, a line load of table A on the slice with
// left edge <= x < right edge; rows of kind 1 are left out with Bi6 = 2.
void Sc4100() {
  const Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  if (m.Opt(3) != 1 && m.Opt(4) != 1) return;
  for (int j = 1; j <= slice_count(); ++j) {
    const float b = zone_width(j);
    const float left = c.Xs(j) - b / 2.0f, right = c.Xs(j) + b / 2.0f;
    for (int i = 1; i <= m.Nlb; ++i) {
      if (m.Lbq(i) == 0.0f || (m.Bi6 == 2 && m.Lbk(i) == 1)) continue;
      const float overlap = std::min(m.Lbx(2, i), right) - std::max(m.Lbx(1, i), left);
      if (overlap > 0.0f) c.Vs(j) += m.Lbq(i) * overlap;
    }
    for (int i = 1; i <= m.Nla; ++i) {
      if (m.Lab(i) == 0.0f || (m.Bi6 == 2 && m.Lak(i) == 1)) continue;
      if (left <= m.Laa(i) && m.Laa(i) < right) c.Vs(j) += m.Lab(i);
    }
  }
}

}  // namespace wall
