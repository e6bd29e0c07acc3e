#include "wall/calc/passive_resistance.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "incl/gracom.h"
#include "incl/kuvicm.h"
#include "incl/kuvikr.h"
#include "wall/calc/calculation_notes.h"
#include "wall/calc/earth_pressure_driver.h"
#include "wall/calc/polylines.h"
#include "wall/calc/scratch_file.h"
#include "wall/calc/support_routines.h"
#include "wall/model/geometry.h"
#include "wall/plot/plot_primitives.h"
#include "wall/plot/plot_windows.h"
#include "wall/plot/system_picture.h"

namespace wall {

namespace {

constexpr float water_unit_weight = 10.0f;  // kN/m³
constexpr double smallest_angle = 0.0001;   // rad: a sliding line never runs downwards
constexpr double frictionless_limit = 1.0E-4;
constexpr int passive_pen = 8;  // the eighth pen of the step drawings

// A failure of the group (612 to 623): its text, the step window closed
// without waiting, window 0 cleared, Bi4 0, Ifehl 1. The points of the
// sliding line close the window before the message.
void passive_failure(int text, bool window_first = false) {
  if (!window_first) {
    step_failure(text, text);
    return;
  }
  Graclo(0, 0);
  Winclr(0, 4);
  Winerr(text, text);
  kuvicm.Bi4 = 0;
  kuvicm.Ifehl = 1;
}

// Where the front face (the toe up to the last wall point) meets the
// terrain; false for a wall buried in the soil.
bool front_face_on_terrain(float& xF, float& yF) {
  const Kuvicm& m = kuvicm;
  int i1 = 1, i2 = m.Nlp(0), j1 = m.Iwp2, j2 = m.Nwp;
  float xs = 0.0f, ys = 0.0f;
  if (Sa7200(i1, i2, LineX{m, 0}, LineY{m, 0}, j1, j2, m.Xw, m.Yw, xs, ys) != 1) return false;
  xF = xs;
  yF = ys;
  return true;
}

// The segment s of boundary line q with Xl(q, s-1) < x <= Xl(q, s); 0 none.
int segment_holding(int q, double x) {
  const Kuvicm& m = kuvicm;
  for (int s = 2; s <= m.Nlp(q); ++s)
    if (m.Xl(q, s - 1) < x && x <= m.Xl(q, s)) return s;
  return 0;
}

double inclination(int q, int s) { return -std::atan(static_cast<double>(kuvikr.Bsl(q, s))); }

struct Point {
  double x = 0.0, y = 0.0;
};

// The sliding line under construction: its points in Xpas, Ypas, the
// current point R and angle theta, and the layers whose friction angle was
// too small for the sliding-angle formula.
class SlidingLine {
 public:
  enum class Append { ok, too_many, failed };

  explicit SlidingLine(Point toe) : R(toe) {
    kuvikr.Xpas(1) = static_cast<float>(toe.x);
    kuvikr.Ypas(1) = static_cast<float>(toe.y);
  }

  // The sliding angle in layer i under a boundary of inclination beta.
  double angle(int i, double beta) {
    const double phi = kuvicm.Kennw(i, 4);
    if (phi < frictionless_limit) frictionless.insert(i);
    return passive_sliding_angle(phi, beta, kuvicm.Opt(20));
  }
  // The point of the sliding line through R at x.
  Point at(double x) const { return {x, R.y + std::tan(theta) * (R.x - x)}; }

  // Appends N; the previous point must not lie left of it by more than
  // the tolerance (error text otherwise). More than 22 points: too_many.
  Append append(Point N, int error, double tolerance = 0.0) {
    Kuvikr& c = kuvikr;
    if (n >= kuvikr_capacity::passive_line_points) return Append::too_many;
    if (c.Xpas(n) + tolerance < N.x) {
      passive_failure(error, true);
      return Append::failed;
    }
    ++n;
    c.Xpas(n) = static_cast<float>(N.x);
    c.Ypas(n) = static_cast<float>(N.y);
    return Append::ok;
  }

  Point R;
  double theta = 0.0;
  int n = 1;
  std::set<int> frictionless;
};

// The crossing of the sliding line through R with boundary line q, copied
// into the scratch polyline X, Y from its point 1 up to its first point at
// or beyond R.x and searched from there back to point 1. xs holds the
// crossing that Sa7100 (or, without a hit, Sa7000) computed last.
template <class ArrayX, class ArrayY>
bool cross_boundary(const SlidingLine& line, int q, ArrayX& X, ArrayY& Y, float& xs, float& ys) {
  const Kuvicm& m = kuvicm;
  int last = m.Nlp(q);
  for (int k = 1; k <= m.Nlp(q); ++k) {
    X(k) = m.Xl(q, k);
    Y(k) = m.Yl(q, k);
    if (m.Xl(q, k) >= line.R.x) {
      last = k;
      break;
    }
  }
  int i1 = last, i2 = 1;
  xs = ys = 1.0E10f;
  return Sa7100(static_cast<float>(line.R.x), static_cast<float>(line.R.y),
                static_cast<float>(-std::tan(line.theta)), i1, i2, X, Y, xs, ys) == 1;
}

// An angle of the sliding line turned back from below the horizontal.
double not_downwards(double theta, double previous) {
  if (theta < 0.0 && previous > 0.0) theta = smallest_angle;
  return theta < 0.0 ? smallest_angle : theta;
}

}  // namespace

double passive_sliding_angle(double phi, double beta, int Opt20) {
  if (phi < frictionless_limit) return kuvikr.Pi / 4.0;
  if (Opt20 == 3) return phi;
  if (std::fabs(beta) > phi) beta = std::copysign(phi, beta);
  const double t = std::tan(phi + beta);
  return -phi + std::atan(t + std::sqrt(std::max(0.0, t * (t + 1.0 / std::tan(phi)))));
}

// 1. pi 3.1415925, the toe T.
// 2. The layer of the toe: the first boundary line (from the terrain down)
//    at or below it; beta and xb of that line's segment. A toe on or above
//    the terrain has no passive zone.
// 3. The front face must meet the terrain (else no passive zone); a front
//    face leaning over the toe starts the line on level ground.
// 4.-7. Point 1 the toe; a friction angle above 60 degrees, or a toe above
//    the terrain, no passive zone; the first sliding angle.
// 8.-13. Layer by layer upwards: the next point is the nearer crossing
//    with the layer's lower or upper boundary; a vertex of the upper
//    boundary between them kinks the line; a lower boundary steeper than
//    the line is followed, and so is an upper one that is steeper.
// 14. Ewst 2 (1 when the line ends beyond the terrain's first point), the
//    line drawn.
void Sa8100(int pen) {
  Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  c.Pi = 3.1415925f;
  const Point T{m.Xw(m.Iwp2), m.Yw(m.Iwp2)};
  c.passive_entry_y.fill(static_cast<float>(T.y));
  // 2.
  int L = -1;
  double beta = 0.0;
  double xb = 0.0;
  for (int l = 0; l <= m.Nsch && L < 0; ++l) {
    for (int s = 2; s <= m.Nlp(l); ++s) {
      if (!(m.Xl(l, s - 1) <= T.x && T.x <= m.Xl(l, s))) continue;
      const double y = static_cast<double>(c.Bsl(l, s)) * T.x + c.Bic(l, s);
      if (T.y >= y && l == 0) {
        c.Ewst = 0;
        return;
      }
      beta = inclination(l, s);
      xb = m.Xl(l, s - 1);
      if (T.y >= y) {
        L = l;
        break;
      }
    }
  }
  if (L < 0) {
    passive_failure(passive_texts::no_line_below_toe);
    return;
  }
  // 3. A buried wall: no crossing of the front face with the terrain, and
  //    so no soil in front that could be pushed up.
  float xF = 0.0f, yF = 0.0f;
  if (!front_face_on_terrain(xF, yF)) {
    c.Ewst = 0;
    if (c.Kmode == 1) add_calculation_note(passive_texts::buried_front);
    return;
  }
  if (T.x > xF) {
    beta = 0.0;
    xb = xF;
  }
  // 4., 5.
  SlidingLine line(T);
  if (m.Kennw(L, 4) > c.Pi * 0.33333334f) {
    c.Ewst = 0;
    return;
  }
  // 6.
  line.theta = line.angle(L, beta);
  // 7.
  for (int s = 2; s <= m.Nlp(0); ++s) {
    const double x1 = m.Xl(0, s - 1), x2 = m.Xl(0, s);
    if (!(x1 <= T.x && T.x <= x2) || x2 == x1) continue;
    if (T.y > m.Yl(0, s - 1) + (m.Yl(0, s) - static_cast<double>(m.Yl(0, s - 1))) / (x2 - x1) * (T.x - x1)) {
      c.Ewst = 0;
      return;
    }
  }

  // The outcome of an append: go on, or leave Sa8100 (a line of more than
  // 22 points gives no passive resistance, as one that leaves the terrain).
  const auto stop = [&](SlidingLine::Append a) {
    if (a == SlidingLine::Append::too_many) c.Ewst = 1;
    return a != SlidingLine::Append::ok;
  };
  double lambda = 0.0;
  double alpha = 0.0, xa = 0.0;
  int phi_layer = L;
  bool terrain = false;
  // 8. R lies in layer j + 1, between its upper line j and its lower line
  //    j + 1.
  for (int j = L - 1; j >= 0 && !terrain; --j) {
    c.passive_entry_y(j + 1) = static_cast<float>(line.R.y);
    for (bool in_layer = true; in_layer;) {
      // 9. The lower candidate.
      float xs = 0.0f, ys = 0.0f;
      bool hit = cross_boundary(line, j + 1, c.Xsc, c.Ysc, xs, ys);
      const bool on_lower = std::fabs(xs - line.R.x) <= 0.001;
      bool lower_candidate = false;
      Point QA;
      if (!on_lower) {
        if (!hit) {
          lower_candidate = true;
          QA = line.at(xb - 0.01);
        } else if (xs < line.R.x) {
          lower_candidate = true;
          QA = {xs, ys};
        }
      }
      // 10. The upper candidate.
      hit = cross_boundary(line, j, c.Xsc2, c.Ysc2, xs, ys);
      Point QB = line.at(xb - 0.01);
      if (hit && (xs < line.R.x || (on_lower && xs < line.R.x + 0.001))) QB = {xs, ys};
      // 11.
      const bool lower = lower_candidate && QA.x > QB.x && QA.x < line.R.x;
      Point N = lower ? QA : QB;
      // 12. A vertex of the upper boundary between R and N.
      int vertex = 0;
      for (int v = m.Nlp(j); v >= 2; --v) {
        if (N.x <= m.Xl(j, v) && m.Xl(j, v) < line.R.x) {
          vertex = v;
          break;
        }
      }
      if (vertex > 0) {
        N = line.at(m.Xl(j, vertex));
        if (stop(line.append(N, passive_texts::right_of_previous_at_vertex))) return;
        line.R = N;
        beta = inclination(j, vertex);
        xb = m.Xl(j, vertex - 1);
        const double previous = line.theta;
        line.theta = line.angle(phi_layer, beta);
        if (line.theta < 0.0 && previous > 0.0) line.theta = smallest_angle;
        if (line.theta < lambda) line.theta = lambda;
        if (line.theta < 0.0) line.theta = smallest_angle;
        continue;
      }
      if (lower) {
        // 13a. N on the lower boundary.
        for (;;) {
          if (N.x < m.Xl(0, 1)) {
            c.Ewst = 1;
            return;
          }
          if (stop(line.append(N, passive_texts::right_of_previous_on_lower))) return;
          const int s = segment_holding(j + 1, N.x);
          if (s == 0) {
            passive_failure(passive_texts::no_lower_segment);
            return;
          }
          const double a = inclination(j + 1, s);
          line.theta = not_downwards(line.angle(phi_layer, beta), 1.0);
          if (line.theta > a) {
            line.R = N;
            break;
          }
          // The line follows the lower boundary, which is steeper.
          const Point P{m.Xl(j + 1, s - 1), m.Yl(j + 1, s - 1)};
          if (xb < P.x) {
            N = P;
            continue;
          }
          N = {xb, static_cast<double>(c.Bsl(j + 1, s)) * xb + c.Bic(j + 1, s)};
          const int s2 = segment_holding(j, N.x);
          if (s2 == 0) {
            passive_failure(passive_texts::no_upper_segment);
            return;
          }
          beta = inclination(j, s2);
          xb = m.Xl(j, s2 - 1);
          line.theta = not_downwards(line.angle(phi_layer, beta), line.theta);
        }
        continue;
      }
      // 13b. N on the upper boundary.
      if (N.x < m.Xl(0, 1)) {
        c.Ewst = 1;
        return;
      }
      if (stop(line.append(N, passive_texts::right_of_previous_on_upper, 0.00005))) return;
      line.R = N;
      in_layer = false;
      if (j == 0) {
        terrain = true;
        break;
      }
      if (const int s = segment_holding(j - 1, line.R.x); s > 0) {
        beta = inclination(j - 1, s);
        xb = m.Xl(j - 1, s - 1);
      }
      phi_layer = j;
      for (;;) {
        line.theta = not_downwards(line.angle(phi_layer, beta), line.theta);
        const int s = segment_holding(j, line.R.x);
        if (s == 0) break;
        alpha = inclination(j, s);
        xa = m.Xl(j, s - 1);
        lambda = alpha;
        if (line.theta >= alpha) break;
        // The upper boundary is steeper than the line: the line follows it
        // while the next layer's boundary segment starts left of it.
        line.theta = alpha < 0.0 ? smallest_angle : alpha;
        if (xb > xa) break;
        const Point P{m.Xl(j, s - 1), m.Yl(j, s - 1)};
        if (stop(line.append(P, passive_texts::right_of_previous_along_upper))) return;
        line.R = P;
      }
    }
  }
  // 14.
  c.Ewst = m.Xl(0, 1) >= c.Xpas(line.n) ? 1 : 2;
  Gramov(c.Xpas(1), c.Ypas(1));
  for (int i = 2; i <= line.n; ++i) Graplt(c.Xpas(i), c.Ypas(i), pen);
  c.Npas = line.n;
  if (c.Kmode == 1)
    for (const int i : line.frictionless) add_calculation_note(passive_texts::frictionless, {i});
}

void Sa8300(PassiveSlices& s, int k, int j, float bottom, float top) {
  const Kuvicm& m = kuvicm;
  PassiveSlice& p = s.k[static_cast<std::size_t>(k)];
  if (bottom == top) return;
  const float gamma = m.Kennw(j + 1, 1), gamma_sat = m.Kennw(j + 1, 2) + water_unit_weight;
  float weight = 0.0f;
  if (m.Opt(1) == 2) {
    weight = (top - bottom) * gamma;
  } else if (p.g > top) {
    weight = gamma_sat * (top - bottom);
  } else if (bottom <= p.g) {
    weight = (p.g - bottom) * gamma_sat + (top - p.g) * gamma;
  } else {
    weight = (top - bottom) * gamma;
  }
  p.W += s.w * weight;
}

void Sa8400(PassiveSlices& s, int k) {
  PassiveSlice& p = s.k[static_cast<std::size_t>(k)];
  if (kuvicm.Opt(1) == 2) return;
  if (p.h < p.g) p.U = (p.g - p.h) * s.w * water_unit_weight;
}

// 1.-3. The slices: width w = (toe x - end x) / 20, centres from the end.
// 4. The heights of the boundary lines at each centre (under an overhang
//    of the wall at most the terrain's height at the front face).
// 5. The groundwater level. 6. The sliding-line height.
// 7. Free water above the terrain (Opt(2) = 1).
// 8. The weights: the band from the sliding line up to its layer's upper
//    boundary, then each layer above; the pore water at the sliding line.
// 9. Strip loads by their overlap, line loads in the one slice that holds
//    them (its left border included).
bool passive_slices_of_wedge(PassiveSlices& s) {
  Kuvicm& m = kuvicm;
  const Kuvikr& c = kuvikr;
  s = PassiveSlices{};
  float xF = 0.0f, yF = 0.0f;
  front_face_on_terrain(xF, yF);
  s.w = (c.Xpas(1) - c.Xpas(c.Npas)) / passive_slices;
  std::array<int, 22> line_segment;
  line_segment.fill(2);
  int groundwater_segment = 2;
  for (int k = 1; k <= passive_slices; ++k) {
    PassiveSlice& p = s.k[static_cast<std::size_t>(k)];
    p.x = c.Xpas(c.Npas) - s.w / 2.0f + static_cast<float>(k) * s.w;
    // 4.
    for (int j = 0; j <= m.Nsch; ++j) {
      int& seg = line_segment[static_cast<std::size_t>(j)];
      while (seg <= m.Nlp(j) && !(m.Xl(j, seg - 1) <= p.x && p.x <= m.Xl(j, seg))) ++seg;
      if (seg > m.Nlp(j)) {
        passive_failure(passive_texts::slice_outside_line);
        return false;
      }
      float H = c.Bsl(j, seg) * p.x + c.Bic(j, seg);
      if (p.x >= xF && H > yF) H = yF;
      p.H[static_cast<std::size_t>(j)] = H;
    }
    // 5.
    if (m.Opt(1) != 2) {
      while (groundwater_segment <= m.Ngw &&
             !(m.Xgw(groundwater_segment - 1) <= p.x && p.x <= m.Xgw(groundwater_segment)))
        ++groundwater_segment;
      if (groundwater_segment > m.Ngw) {
        passive_failure(passive_texts::slice_outside_groundwater);
        return false;
      }
      p.g = c.Gsl(groundwater_segment) * p.x + c.Gic(groundwater_segment);
    }
    // 6. The height of the sliding line at the centre, interpolated on its
    //    segment. (Formed again from the distance d to wall point 1 as
    //    Yw(1) - d cos psi it is the same height, except where the centre
    //    lies within 2.6 degrees of the horizontal through wall point 1:
    //    psi is then taken as 90 degrees and the height as the wall's head,
    //    up to 4.5 % of d too high, which stops the calculation when the
    //    ground in front lies near the head; and a point above the head
    //    would be mirrored below it.)
    int i = c.Npas;
    while (i >= 2 && !(c.Xpas(i) <= p.x && p.x <= c.Xpas(i - 1))) --i;
    if (i < 2) {
      passive_failure(passive_texts::slice_outside_sliding_line, true);
      return false;
    }
    p.h = c.Xpas(i - 1) == c.Xpas(i)
              ? std::max(c.Ypas(i), c.Ypas(i - 1))
              : c.Ypas(i) + (c.Ypas(i - 1) - c.Ypas(i)) * (p.x - c.Xpas(i)) / (c.Xpas(i - 1) - c.Xpas(i));
    // 7.
    if (m.Opt(2) == 1 && p.H[0] < p.g) p.F = (p.g - p.H[0]) * s.w * water_unit_weight;
    // 8.
    int j = m.Nsch;
    while (j >= 0 && !(p.h < p.H[static_cast<std::size_t>(j)])) --j;
    if (j < 0) {
      passive_failure(passive_texts::sliding_line_above_terrain);
      return false;
    }
    p.layer = j + 1;
    Sa8300(s, k, j, p.h, p.H[static_cast<std::size_t>(j)]);
    Sa8400(s, k);
    p.W_own = p.W;
    p.U_own = m.Opt(1) == 2 ? 0.0f : std::max(0.0f, std::min(p.g, p.H[static_cast<std::size_t>(j)]) - p.h) * s.w *
                                         water_unit_weight;
    p.c = m.Kennw(j + 1, 3);
    p.phi = m.Kennw(j + 1, 4);
    for (int q = j - 1; q >= 0; --q)
      Sa8300(s, k, q, p.H[static_cast<std::size_t>(q + 1)], p.H[static_cast<std::size_t>(q)]);
  }
  // 9.
  if (m.Opt(3) != 1 && m.Opt(4) != 1) return true;
  // The borders of slice k: l_k = x_k - w/2 and r_k = l_k + w, where r_k
  // is taken as the next slice's l so that a border is one number (a load
  // on it then counts for the slice on the right only).
  const auto left = [&s](int k) { return s.k[static_cast<std::size_t>(k)].x - s.w / 2.0f; };
  const auto right = [&s, &left](int k) { return k < passive_slices ? left(k + 1) : left(k) + s.w; };
  for (int i = 1; i <= m.Nlb; ++i) {
    if (m.Lbq(i) == 0.0f || !row_b_takes_part(i)) continue;
    const float a = m.Lbx(1, i), b = m.Lbx(2, i), q = m.Lbq(i);
    for (int k = 1; k <= passive_slices; ++k) {
      PassiveSlice& p = s.k[static_cast<std::size_t>(k)];
      const float l = left(k), r = right(k);
      if (a >= l && b <= r) p.Q += (b - a) * q;
      else if (l <= a && a <= r && b >= r) p.Q += (r - a) * q;
      else if (a <= l && b >= r) p.Q += q * s.w;
      else if (a <= l && l <= b && b <= r) p.Q += (b - l) * q;
    }
  }
  for (int i = 1; i <= m.Nla; ++i) {
    if (m.Lab(i) == 0.0f || !row_a_takes_part(i)) continue;
    for (int k = 1; k <= passive_slices; ++k) {
      PassiveSlice& p = s.k[static_cast<std::size_t>(k)];
      if (left(k) <= m.Laa(i) && m.Laa(i) < right(k)) {
        p.Q += m.Lab(i);
        break;
      }
    }
  }
  return true;
}

// 10. Per slice, with a the inclination of the sliding line under it:
//     Opt(20) = 2: T = tan(phi + a) (W + Q + F - U), the horizontal
//     equilibrium of a wedge slice without wall friction; on a plane line
//     through uniform soil the sum is Rankine's Kp 1/2 gamma h² exactly
//     (tan(phi + theta) cot theta = Kp for theta = 45 - phi/2), and with 20
//     slices exactly so, the weight being linear in x. Cohesion adds
//     c cos(a) w per slice, 1.5 c per metre of height on a 30-degree line
//     where the wedge equilibrium gives 2 c sqrt(Kp) = 3.46 c: the passive
//     resistance of a cohesive soil is underestimated, on the safe side.
//     Opt(20) = 3: T = (1 - sin phi) tan phi (W + Q + F - U), without
//     cohesion.
// 11. The level of the force. The passive pressure of a layer grows with
//     depth from its top: the part of the force from the soil's own weight
//     in the layer of the sliding line (W - U) acts at a third of that
//     layer's passive height above its bottom, the parts from the layers
//     above, the surface loads, the free water and the cohesion (uniform
//     over the layer) at half of it. The layer's passive height runs from
//     where the sliding line enters it to where it leaves it, the top layer
//     up to the terrain at the front face. (The slices' mid-heights would
//     place the force at the centroid of the wedge, 2/3 of the height above
//     the toe on level ground, twice as high as it acts.)
// 12. Record A4 in Kmode 1 (the force before the factor Bv8).
// 13. Epas = Bv8 E.
void Sa8200() {
  Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  PassiveSlices s;
  if (!passive_slices_of_wedge(s)) return;
  float xF = 0.0f, yF = 0.0f;
  front_face_on_terrain(xF, yF);
  const double toe_y = c.Ypas(1);
  const auto clamp_height = [&](double y) { return std::clamp(y, toe_y, std::max(toe_y, static_cast<double>(yF))); };
  double E = 0.0, M = 0.0;
  for (int k = 1; k <= passive_slices; ++k) {
    const PassiveSlice& p = s.k[static_cast<std::size_t>(k)];
    int i = 2;
    while (i <= c.Npas && !(c.Xpas(i - 1) >= p.x && p.x >= c.Xpas(i))) ++i;
    if (i > c.Npas) {
      passive_failure(passive_texts::slice_outside_sliding_line_sums);
      return;
    }
    const double a =
        std::atan((static_cast<double>(c.Ypas(i)) - c.Ypas(i - 1)) / (static_cast<double>(c.Xpas(i - 1)) - c.Xpas(i)));
    double factor = 0.0, cohesion = p.c;
    if (m.Opt(20) == 3) {
      factor = (1.0 - std::sin(p.phi)) * std::tan(p.phi);
      cohesion = 0.0;
    } else {
      factor = std::tan(p.phi + a);
    }
    const double own = factor * (p.W_own - p.U_own);
    const double uniform = factor * ((p.W - p.W_own) - (p.U - p.U_own) + p.Q + p.F) + cohesion * std::cos(a) * s.w;
    // The layer's passive height.
    const int layer = p.layer;
    const double bottom = clamp_height(c.passive_entry_y(layer));
    const double top = std::max(bottom, clamp_height(layer == 1 ? yF : c.passive_entry_y(layer - 1)));
    E += own + uniform;
    M += own * (bottom + (top - bottom) / 3.0) + uniform * (bottom + (top - bottom) / 2.0);
  }
  if (E != 0.0) c.Zpas = static_cast<float>(M / E);
  if (c.Kmode == 1) write_passive_resistance(m.Unit3, {m.Xw(m.Iwp2), c.Zpas, static_cast<float>(E)});
  c.Epas = m.Bv8 * static_cast<float>(E);
}

void Sa8450() {
  Kuvikr& c = kuvikr;
  if (kuvicm.Opt(20) == 1 || c.Ewst != 2) return;
  c.Sumhy -= c.Epas * c.Zpas;
  c.Sumh -= c.Epas;
}

// 1. The scale: an eighth of the window's height for the force (kept from
//    an earlier call when there is no force).
// 2., 3. Shaft from the toe at the level Zpas against the wall, head at
//    the toe.
void Sa8600() {
  static float f = 0.0f;
  const Kuvicm& m = kuvicm;
  const Kuvikr& c = kuvikr;
  const int pen = picture_pen(passive_pen);
  if (c.Epas > 0.0f) f = (gracom.world_ymax - gracom.world_ymin) / 8.0f / c.Epas;
  const float x0 = m.Xw(m.Iwp2), y0 = c.Zpas;
  const float x1 = x0 - c.Epas * f, y1 = c.Zpas;
  if (x0 == x1 && y0 == y1) return;
  Gramov(x0, y0);
  Graplt(x1, y1, pen);
  const float dx = x1 - x0, dy = y1 - y0;
  const float bx = x0 + dx / 5.0f, by = y0 + dy / 5.0f;
  Gramov(bx - dy / 10.0f, by + dx / 10.0f);
  Graplt(x0, y0, pen);
  Graplt(bx + dy / 10.0f, by - dx / 10.0f, pen);
}

// 1. Nothing with Opt(20) = 1 (Kuvi21 writes the record itself).
// 2. The sliding line with the eighth pen.
// 3. Ewst 1: texts 610, 611, the window closed and cleared, Bi4 0; the
//    calculation goes on without passive resistance; the record toe x, 0, 0.
// 4. Ewst 0: no passive zone, the same record.
// 5. Ewst 2: the slices, then the arrow.
void Sa8000() {
  Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  if (m.Opt(20) == 1) return;
  Sa8100(picture_pen(passive_pen));
  if (m.Ifehl == 1) return;
  if (c.Ewst == 1) {
    Winerr(passive_texts::no_wedge_first, passive_texts::no_wedge_last);
    Graclo(0, 0);
    Winclr(0, 4);
    m.Bi4 = 0;
  }
  if (c.Ewst != 2) {
    if (c.Kmode == 1) write_passive_resistance(m.Unit3, {m.Xw(m.Iwp2), 0.0f, 0.0f});
    return;
  }
  Sa8200();
  if (m.Ifehl != 1) Sa8600();
}

}  // namespace wall
