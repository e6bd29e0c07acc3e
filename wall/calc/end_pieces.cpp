// Straight end pieces of the slip surface: where the circle would rise
// more steeply than the plane on which a wedge of soil slides, the slip
// surface leaves it and runs straight up to the terrain, with the
// inclination of a resisting (passive) wedge on the left (Sc5400) and of a
// pushing (active) wedge on the right (Sc5800), anew at every bend of the
// boundary above and in every layer it crosses; where a boundary below is
// steeper than the wedge the piece follows that boundary.
//
// Inclinations omega and eps are measured from the horizontal, rising
// towards the terrain end of the piece: towards smaller x on the left
// (eps = -arctan(slope)), towards larger x on the right (+arctan(slope)).
#include <algorithm>
#include <cmath>

#include "incl/kuvicm.h"
#include "incl/kuvikr.h"
#include "wall/calc/polylines.h"
#include "wall/calc/slip_circles.h"
#include "wall/model/geometry.h"
#include "wall/plot/plot_primitives.h"

namespace wall {

// Coulomb's wedge on a plane: for a layer of friction angle phi under a
// boundary of inclination eps, with theta = -phi (resisting wedge) or +phi
// (pushing wedge) and t = tan(theta - eps), the critical plane lies at
//   omega = arctan(sqrt(t (cot theta + t)) - t) + theta,
// 45 - phi/2 and 45 + phi/2 on level ground. A layer without friction
// (theta = 0, where cot theta has no value) has the plane of the cohesive
// wedge, halfway between the vertical and the boundary: 45 + eps/2, the
// formula's value for eps = 0 as phi goes to 0.
double wedge_inclination(double theta, double eps) {
  if (theta == 0.0) return 3.14159265358979 / 4.0 + eps / 2.0;
  const double t = std::tan(theta - eps);
  const double radicand = t * (1.0 / std::tan(theta) + t);
  return std::atan(std::sqrt(std::max(0.0, radicand)) - t) + theta;
}

namespace {

// A cut within this of the current point in x is "at the start"; a new
// point may lie this much beyond the previous one.
constexpr double at_start = 0.001;
constexpr double advance_tolerance = 0.00001;
// Distance of a fallback point beyond the end of the boundary segment
// above, and of the points of the right piece beyond a vertex.
constexpr double beyond = 0.01;
constexpr double past_vertex = 0.001;

struct Point {
  double x = 0.0, y = 0.0;
};

// How a construction ended: on the terrain, with a state set (no piece, or
// not usable), or with an error shown.
enum class Outcome { terrain, state, error };

const Kuvicm& model() { return kuvicm; }

int points_of(int line) { return model().Nlp(line); }
double X(int line, int k) { return model().Xl(line, k); }
double Y(int line, int k) { return model().Yl(line, k); }
double slope(int line, int k) { return kuvikr.Bsl(line, k); }
double height(int line, int k, double x) { return kuvikr.Bsl(line, k) * x + kuvikr.Bic(line, k); }

// The segment k of a line with x(k-1) < x <= x(k) (closed on the right) or
// x(k-1) <= x < x(k) (closed on the left); 0 when none.
int segment_closed_right(int line, double x) {
  for (int k = 2; k <= points_of(line); ++k)
    if (X(line, k - 1) < x && x <= X(line, k)) return k;
  return 0;
}
int segment_closed_left(int line, double x) {
  for (int k = 2; k <= points_of(line); ++k)
    if (X(line, k - 1) <= x && x < X(line, k)) return k;
  return 0;
}
// The first segment that holds x, ends included.
int segment_holding(int line, double x) {
  for (int k = 2; k <= points_of(line); ++k)
    if (X(line, k - 1) <= x && x <= X(line, k)) return k;
  return 0;
}

double terrain_height(double x, bool& found) {
  const int k = segment_holding(0, x);
  found = k != 0;
  return found ? height(0, k, x) : 0.0;
}

// The first meeting point of the straight part through (x0, y0) with slope
// m with line j, walking from the vertex nearest x0 towards the end of the
// piece (left: from the first point at or right of x0 towards point 1,
// right: from the last point at or left of x0 towards the last point); a
// meeting point that lies behind the start (beyond x0 by more than the
// start tolerance against the direction of the piece) is passed over.
bool first_cut(int line, bool left, double x0, double y0, double m, Point& cut) {
  const int n = points_of(line);
  if (n < 2) return false;
  int start = left ? n : 1;
  if (left) {
    for (int k = 1; k <= n; ++k)
      if (X(line, k) >= x0) {
        start = k;
        break;
      }
  } else {
    for (int k = n; k >= 1; --k)
      if (X(line, k) <= x0) {
        start = k;
        break;
      }
  }
  const int step = left ? -1 : 1;
  const LineX lx{model(), line};
  const LineY ly{model(), line};
  for (int i = start; i + step >= 1 && i + step <= n; i += step) {
    int i1 = i, i2 = i + step;
    float xs = 0.0f, ys = 0.0f;
    if (Sa7100(static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(m), i1, i2, lx, ly, xs, ys) != 1)
      continue;
    const bool behind = left ? xs > x0 + at_start : xs < x0 - at_start;
    if (behind) continue;
    cut = {xs, ys};
    return true;
  }
  return false;
}

// The construction of one piece, shared by both sides: the points, the
// working values of the current layer and straight part.
struct Construction {
  bool left = true;
  int n = 0;           // points so far
  int i = 0;           // boundary line above the current layer
  double phi = 0.0;    // friction angle of the current layer
  double theta = 0.0;  // -phi left, +phi right
  double eps = 0.0;    // inclination of the boundary above
  double s = 0.0;      // far end (towards the terrain end) of the segment of the boundary above
  double omega = 0.0, omega_prev = 0.0;
  double lower = 0.0;  // lower bound of omega (left piece)
  Point p;             // current point

  float& px(int k) { return left ? kuvikr.Xpa(k) : kuvikr.Xpb(k); }
  float& py(int k) { return left ? kuvikr.Ypa(k) : kuvikr.Ypb(k); }
  double direction() const { return left ? -1.0 : 1.0; }
  // Slope dy/dx of the straight part.
  double part_slope() const { return direction() * std::tan(omega); }
  double part_height(double x) const { return p.y + part_slope() * (x - p.x); }
  double inclination(int line, int k) const { return direction() * std::atan(slope(line, k)); }

  // eps limited by the layer's friction: to |theta| in size on the left,
  // to at most phi on the right.
  void limit_eps() {
    if (left) {
      if (std::fabs(eps) > std::fabs(theta)) eps = std::copysign(std::fabs(theta), eps);
    } else if (eps > phi) {
      eps = phi;
    }
  }
  // omega anew for the current layer and boundary: on the left kept off
  // zero and at least the lower bound; on the right at least 0.
  void new_omega(bool with_lower_bound) {
    omega_prev = omega;
    omega = wedge_inclination(theta, eps);
    if (left) {
      if (omega < 0.0 && omega_prev > 0.0) omega = 0.0001;
      if (with_lower_bound) omega = std::max(omega, lower);
      if (omega < 0.0) omega = 0.0001;
    } else if (omega < 0.0) {
      omega = 0.0;
    }
  }
};

// The failure of a construction (texts in the order of their table).
Outcome fail(int text, bool window_first) {
  slip_failure(text, text, window_first);
  return Outcome::error;
}

// Appends a point; a left piece must not turn back (580, or no piece for
// its second point when `second_gives_none`); at most 21 points.
bool append(Construction& c, Point q, bool second_gives_none, Outcome& outcome) {
  if (c.left && c.n >= 1 && q.x > c.px(c.n) + advance_tolerance) {
    if (second_gives_none && c.n == 1) {
      kuvikr.Ista = 0;
      outcome = Outcome::state;
    } else {
      outcome = fail(slip_texts::left_piece_turned_back, false);
    }
    return false;
  }
  if (c.n == kuvikr_capacity::end_piece_points) {
    outcome = fail(slip_texts::too_many_piece_points, true);
    return false;
  }
  ++c.n;
  c.px(c.n) = static_cast<float>(q.x);
  c.py(c.n) = static_cast<float>(q.y);
  c.p = q;
  return true;
}

// A point beyond the terrain line's end (left: its first point right of
// the point; right: the point right of its last point): the piece is not
// usable.
bool beyond_terrain(const Construction& c, Point q) {
  const int n = points_of(0);
  return c.left ? X(0, 1) > q.x : q.x > X(0, n);
}
Outcome not_usable(const Construction& c) {
  (c.left ? kuvikr.Ista : kuvikr.Istb) = 1;
  return Outcome::state;
}

// The left piece from its departure point to the terrain.
//   1. The cut with the boundary below (left of x0; a cut at x0 marks the
//      start and is none; without a cut the point of the part at s - 0.01).
//   2. The cut with the boundary above (with the start marked up to 0.001
//      right of x0; else left of x0; otherwise the point at s - 0.01).
//   3. The above one, unless the below one lies between it and x0.
//   4. A vertex of the boundary above between them: the next point there,
//      omega anew with the boundary's next segment.
//   5. The below one: omega anew; where the boundary below is steeper than
//      the wedge the piece follows it to the next vertex of either line.
//   6. The above one: the layer above is entered; omega at least the
//      inclination of the crossed boundary, whose segments the piece
//      follows while it is steeper and the boundary above holds on.
Outcome construct_left(Construction& c) {
  Outcome outcome = Outcome::terrain;
  for (;;) {
    // 1.
    Point below, above;
    bool have_below = false, start_marked = false;
    {
      Point cut;
      if (first_cut(c.i + 1, true, c.p.x, c.p.y, c.part_slope(), cut)) {
        if (std::fabs(cut.x - c.p.x) <= at_start) start_marked = true;
        else if (cut.x < c.p.x) below = cut, have_below = true;
      } else {
        below = {c.s - beyond, c.part_height(c.s - beyond)};
        have_below = true;
      }
    }
    // 2.
    {
      Point cut;
      const bool found = first_cut(c.i, true, c.p.x, c.p.y, c.part_slope(), cut);
      if (found && ((start_marked && cut.x < c.p.x + at_start) || cut.x < c.p.x)) above = cut;
      else above = {c.s - beyond, c.part_height(c.s - beyond)};
    }
    // 3.
    const bool take_below = have_below && above.x < below.x && below.x < c.p.x;
    const Point chosen = take_below ? below : above;
    // 4.
    int vertex = 0;
    for (int k = points_of(c.i); k >= 1; --k)
      if (chosen.x <= X(c.i, k) && X(c.i, k) < c.p.x) {
        vertex = k;
        break;
      }
    if (vertex != 0) {
      const double xv = X(c.i, vertex);
      if (!append(c, {xv, c.part_height(xv)}, false, outcome)) return outcome;
      if (vertex < 2) return not_usable(c);
      c.eps = c.inclination(c.i, vertex);
      c.limit_eps();
      c.s = X(c.i, vertex - 1);
      c.new_omega(true);
      continue;
    }
    if (take_below) {
      // 5.
      Point q = chosen;
      for (;;) {
        if (beyond_terrain(c, q)) return not_usable(c);
        if (!append(c, q, false, outcome)) return outcome;
        const int k = segment_closed_right(c.i + 1, q.x);
        if (k == 0) return fail(slip_texts::left_point_outside_a, true);
        const double eps2 = c.inclination(c.i + 1, k);
        c.omega = wedge_inclination(c.theta, c.eps);
        if (c.omega < 0.0) c.omega = 0.0001;
        if (c.omega > eps2) break;
        const double xv = X(c.i + 1, k - 1);
        if (c.s < xv) {
          q = {xv, Y(c.i + 1, k - 1)};
        } else {
          q = {c.s, height(c.i + 1, k, c.s)};
          const int ka = segment_closed_right(c.i, c.s);
          if (ka == 0) return fail(slip_texts::left_point_outside_b, true);
          c.eps = c.inclination(c.i, ka);
          c.limit_eps();
          c.s = X(c.i, ka - 1);
          c.new_omega(false);
        }
      }
      continue;
    }
    // 6.
    if (beyond_terrain(c, chosen)) return not_usable(c);
    if (!append(c, chosen, true, outcome)) return outcome;
    if (c.i == 0) return Outcome::terrain;
    c.phi = kuvicm.Kennw(c.i, 4);
    c.theta = -c.phi;
    const int ka = segment_closed_right(c.i - 1, c.p.x);
    if (ka == 0) return fail(slip_texts::left_point_outside_b, true);
    c.eps = c.inclination(c.i - 1, ka);
    c.limit_eps();
    c.s = X(c.i - 1, ka - 1);
    c.new_omega(false);
    int kc = segment_closed_right(c.i, c.p.x);
    while (kc != 0) {
      const double eps_c = c.inclination(c.i, kc);
      c.lower = eps_c;
      if (c.omega >= eps_c) break;
      c.omega = eps_c < 0.0 ? 0.0001 : eps_c;
      if (!(c.s <= X(c.i, kc - 1))) break;
      if (!append(c, {X(c.i, kc - 1), Y(c.i, kc - 1)}, false, outcome)) return outcome;
      c.new_omega(false);
      kc = kc - 1 >= 2 ? kc - 1 : 0;
    }
    c.i -= 1;
  }
}

// The right piece, mirrored: cuts right of x0, the nearer candidate wins,
// no fallback below, vertices of the boundary above passed 0.001 beyond,
// omega never negative and without lower bound; it ends on the terrain.
Outcome construct_right(Construction& c) {
  Outcome outcome = Outcome::terrain;
  for (;;) {
    // 1.
    Point below, above;
    bool have_below = false, start_marked = false;
    {
      Point cut;
      if (first_cut(c.i + 1, false, c.p.x, c.p.y, c.part_slope(), cut)) {
        if (std::fabs(cut.x - c.p.x) <= at_start) start_marked = true;
        else if (cut.x > c.p.x) below = cut, have_below = true;
      }
    }
    // 2.
    {
      Point cut;
      const bool found = first_cut(c.i, false, c.p.x, c.p.y, c.part_slope(), cut);
      if (found && ((start_marked && cut.x > c.p.x - at_start) || cut.x > c.p.x)) above = cut;
      else above = {c.s + beyond, c.part_height(c.s + beyond)};
    }
    // 3.
    const bool take_below = have_below && below.x < above.x;
    const Point chosen = take_below ? below : above;
    // 4.
    int vertex = 0;
    for (int k = 1; k <= points_of(c.i); ++k)
      if (c.p.x < X(c.i, k) && X(c.i, k) <= chosen.x) {
        vertex = k;
        break;
      }
    if (vertex != 0) {
      const double xv = X(c.i, vertex) + past_vertex;
      const Point q{xv, c.part_height(xv)};
      if (!append(c, q, false, outcome)) return outcome;
      if (beyond_terrain(c, q) || vertex >= points_of(c.i)) return not_usable(c);
      c.eps = c.inclination(c.i, vertex + 1);
      c.limit_eps();
      c.s = X(c.i, vertex + 1);
      c.new_omega(false);
      continue;
    }
    if (take_below) {
      // 5.
      Point q = chosen;
      for (;;) {
        if (beyond_terrain(c, q)) return not_usable(c);
        if (!append(c, q, false, outcome)) return outcome;
        bool found = false;
        const double t = terrain_height(q.x, found);
        if (found && std::fabs(q.y - t) <= at_start) return Outcome::terrain;
        const int k = segment_closed_left(c.i + 1, q.x);
        if (k == 0) return fail(slip_texts::right_point_outside_a, false);
        const double eps2 = c.inclination(c.i + 1, k);
        c.omega = std::max(0.0, wedge_inclination(c.theta, c.eps));
        if (c.omega > eps2) break;
        const double xv = X(c.i + 1, k) + past_vertex;
        if (xv <= c.s) {
          q = {xv, Y(c.i + 1, k)};
        } else {
          const double xs = c.s + past_vertex;
          const int kb = segment_holding(c.i + 1, xs);
          if (xs > X(0, points_of(0)) || kb == 0) {
            kuvikr.Istb = 0;
            return Outcome::state;
          }
          q = {xs, height(c.i + 1, kb, xs)};
          const int ka = segment_closed_right(c.i, xs);
          if (ka == 0) return fail(slip_texts::right_point_outside_b, false);
          c.eps = c.inclination(c.i, ka);
          c.limit_eps();
          c.s = X(c.i, ka);
          c.new_omega(false);
        }
      }
      continue;
    }
    // 6.
    if (beyond_terrain(c, chosen)) return not_usable(c);
    if (!append(c, chosen, false, outcome)) return outcome;
    if (c.i == 0) return Outcome::terrain;
    c.phi = kuvicm.Kennw(c.i, 4);
    c.theta = c.phi;
    const int ka = segment_closed_right(c.i - 1, c.p.x);
    if (ka == 0) return fail(slip_texts::right_point_outside_b, false);
    c.eps = c.inclination(c.i - 1, ka);
    c.limit_eps();
    c.s = X(c.i - 1, ka);
    c.new_omega(false);
    int kc = segment_closed_left(c.i, c.p.x);
    while (kc != 0) {
      const double eps_c = c.inclination(c.i, kc);
      if (c.omega >= eps_c) break;
      c.omega = eps_c;
      if (!(c.s >= X(c.i, kc))) break;
      const Point q{X(c.i, kc), Y(c.i, kc)};
      if (!append(c, q, false, outcome)) return outcome;
      if (beyond_terrain(c, q)) return not_usable(c);
      c.new_omega(false);
      kc = kc + 1 <= points_of(c.i) ? kc + 1 : 0;
    }
    c.i -= 1;
  }
}

// The layer of a point P of the circle: the boundary lines from the
// terrain downwards, each at its segment that holds P.x; the first one
// below P gives the layer L (P between line L - 1 and line L). The last line
// above P gives the inclination eps and the far end s of its segment (its
// start on the left, its end on the right). False when no line lies below.
bool layer_of(const Construction& c, Point P, int& L, double& eps, double& s) {
  for (int j = 0; j <= kuvicm.Nsch; ++j) {
    const int k = segment_holding(j, P.x);
    if (k == 0) continue;
    if (height(j, k, P.x) < P.y) {
      L = j;
      return true;
    }
    eps = c.inclination(j, k);
    s = c.left ? X(j, k - 1) : X(j, k);
  }
  return false;
}

void draw_piece(Construction& c, int pen) {
  Gramov(c.px(1), c.py(1));
  for (int k = 2; k <= c.n; ++k) Graplt(c.px(k), c.py(k), pen);
}

}  // namespace

// 1. The circle from the left terrain end (at most 0.9 R from the centre)
//    walked down in steps of half a degree: the departure point is where
//    the circle's inclination beta has fallen to the resisting wedge's
//    inclination omega of its layer (within half the friction angle); a
//    layer above 60 degrees of friction gives no piece; past the lowest
//    point the piece starts there, horizontal.
// 2. A departure point above the terrain gives no piece; the first straight
//    part takes the circle's inclination there.
// 3. The construction to the terrain; the piece usable (2) when its end
//    lies left of Xe1 and inside the terrain line, else 1 or none.
void Sc5400(int /*mode*/, int pen) {
  Kuvikr& k = kuvikr;
  k.Pi = 3.1415925f;
  k.Ista = 0;
  k.Npa = 0;
  const double pi = k.Pi, delta = pi / 360.0;
  Construction c;
  c.left = true;
  const double s1 = std::min(0.9, (k.Xm - k.Xe1) / static_cast<double>(k.Rk));
  const double s2 = std::max(-0.9, (k.Xm - k.Xe2) / static_cast<double>(k.Rk));
  const double beta1 = std::asin(s1), beta2 = std::asin(s2);
  const int steps = static_cast<int>((beta2 - beta1) / -delta);
  bool found = false;
  Point P;
  double beta = 0.0, wedge = 0.0;
  for (int n = 1; n <= steps && !found; ++n) {
    beta = beta1 - delta * n;
    P = {k.Xm - k.Rk * std::sin(beta), k.Ym - k.Rk * std::cos(beta)};
    int L = 0;
    if (!layer_of(c, P, L, c.eps, c.s)) {
      slip_failure(slip_texts::left_departure_above, slip_texts::left_departure_above, true);
      return;
    }
    // A point of the circle above the terrain starts no piece.
    if (L == 0) return;
    c.phi = kuvicm.Kennw(L, 4);
    if (c.phi > pi / 3.0) return;
    c.theta = -c.phi;
    c.limit_eps();
    wedge = wedge_inclination(c.theta, c.eps);
    c.i = L - 1;
    if (beta < 0.0) {
      if (k.Xe1 >= k.Xm) return;
      P = {k.Xm, k.Ym - k.Rk};
      beta = 0.0;
      found = true;
    } else if (wedge >= beta && std::fabs(beta - wedge) <= std::fabs(c.theta) / 2.0) {
      found = true;
    }
  }
  if (!found) return;
  bool on_terrain = false;
  if (P.y > terrain_height(P.x, on_terrain) && on_terrain) return;
  c.omega_prev = wedge;
  c.omega = beta;
  Outcome outcome = Outcome::terrain;
  if (!append(c, P, false, outcome)) return;
  outcome = construct_left(c);
  k.Npa = c.n;
  if (outcome != Outcome::terrain) return;
  if (c.px(c.n) > k.Xe1) {
    k.Ista = 0;
    return;
  }
  k.Ista = X(0, 1) >= c.px(c.n) ? 1 : 2;
  draw_piece(c, pen);
}

// 1. The circle from the right terrain end (at most 0.95 R from the centre)
//    walked down in steps of half a degree to the lowest point: the
//    departure point is where the inclination has fallen to the pushing
//    wedge's; none when the two terrain ends lie within 0.01 R, above the
//    terrain, or in a layer of more than 60 degrees of friction.
// 2. The construction to the terrain; usable (2) when it ends right of Xe2
//    inside the terrain line, else 1 or none.
void Sc5800(int /*mode*/, int pen) {
  Kuvikr& k = kuvikr;
  k.Pi = 3.1415927f;
  k.Istb = 0;
  k.Npb = 0;
  const double pi = k.Pi, delta = pi / 360.0;
  Construction c;
  c.left = false;
  const double s1 = (k.Xe1 - k.Xm) / static_cast<double>(k.Rk);
  const double s2 = (k.Xe2 - k.Xm) / static_cast<double>(k.Rk);
  if (std::fabs(s1 - s2) < 0.01) return;
  const double beta2 = std::asin(std::min(0.95, s2));
  const int steps = static_cast<int>(beta2 / delta);
  bool found = false;
  Point P;
  double beta = 0.0, wedge = 0.0;
  for (int n = 1; n <= steps && !found; ++n) {
    beta = beta2 - delta * n;
    P = {k.Xm + k.Rk * std::sin(beta), k.Ym - k.Rk * std::cos(beta)};
    int L = 0;
    if (!layer_of(c, P, L, c.eps, c.s)) {
      slip_failure(slip_texts::right_departure_above, slip_texts::right_departure_above, false);
      return;
    }
    if (L == 0) return;
    bool on_terrain = false;
    if (P.y > terrain_height(P.x, on_terrain) && on_terrain) return;
    c.phi = kuvicm.Kennw(L, 4);
    if (c.phi * 180.0 / pi > 60.0) return;
    c.theta = c.phi;
    c.limit_eps();
    wedge = wedge_inclination(c.theta, c.eps);
    c.i = L - 1;
    if (wedge >= beta) found = true;
  }
  if (!found) return;
  c.omega_prev = wedge;
  c.omega = beta;
  Outcome outcome = Outcome::terrain;
  if (!append(c, P, false, outcome)) return;
  outcome = construct_right(c);
  k.Npb = c.n;
  if (outcome != Outcome::terrain) return;
  if (c.px(c.n) < k.Xe2) {
    k.Istb = 0;
    return;
  }
  k.Istb = X(0, points_of(0)) < c.px(c.n) ? 1 : 2;
  draw_piece(c, pen);
}

}  // namespace wall
