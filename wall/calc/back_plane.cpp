#include "wall/calc/back_plane.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "incl/gracom.h"
#include "incl/kuvicm.h"
#include "incl/kuvikr.h"
#include "wall/calc/earth_pressure_driver.h"
#include "wall/calc/polylines.h"
#include "wall/calc/scratch_file.h"
#include "wall/calc/support_routines.h"
#include "wall/calc/wall_points.h"
#include "wall/model/geometry.h"
#include "wall/plot/plot_primitives.h"

namespace wall {

namespace {

constexpr float none = 1.0E10f;
constexpr float exists_below = 1.0E8f;  // a point whose coordinates lie below this exists

struct Point {
  double x = 0.0, y = 0.0;
};

int plot_pen() { return gracom.picture_pens[1]; }

// The inclination of the wall segment ending at point k, from the
// vertical: atan of its slope plus pi/2, or minus pi/2 when that atan is
// positive (0 for a vertical segment).
double wall_inclination(int k) {
  const Kuvicm& m = kuvicm;
  const double dx = static_cast<double>(m.Xw(k)) - m.Xw(k - 1);
  if (dx == 0.0) return 0.0;
  const double a = std::atan((static_cast<double>(m.Yw(k)) - m.Yw(k - 1)) / dx);
  return a > 0.0 ? a - kuvikr.Pi / 2.0 : a + kuvikr.Pi / 2.0;
}

// The slope angle of boundary line L at x: the segment with
// Xl(L, j-1) <= x < Xl(L, j); 0 when none holds x.
double line_slope_angle(int L, double x) {
  const Kuvicm& m = kuvicm;
  for (int j = 2; j <= m.Nlp(L); ++j)
    if (m.Xl(L, j - 1) <= x && x < m.Xl(L, j))
      return std::atan((static_cast<double>(m.Yl(L, j)) - m.Yl(L, j - 1)) /
                       (static_cast<double>(m.Xl(L, j)) - m.Xl(L, j - 1)));
  return 0.0;
}

// A crossing of the body outline with the groundwater line: the outline
// segment (a, a+1), the groundwater segment (g, g+1), the point.
struct Crossing {
  int a = 0, g = 0;
  Point p;
};

// The crossings of the outline's segments with the groundwater line in
// the order of the outline (on one segment, nearest its start first).
std::vector<Crossing> groundwater_crossings(const std::vector<Point>& outline) {
  const Kuvicm& m = kuvicm;
  std::vector<Crossing> found;
  for (std::size_t a = 0; a + 1 < outline.size(); ++a) {
    const Point& p = outline[a];
    const Point& q = outline[a + 1];
    std::vector<Crossing> here;
    for (int g = 1; g <= m.Ngw - 1; ++g) {
      const float gx1 = m.Xgw(g), gy1 = m.Ygw(g), gx2 = m.Xgw(g + 1), gy2 = m.Ygw(g + 1);
      float xs = 0.0f, ys = 0.0f;
      if (Sa7000(gx1, gy1, segment_slope(gx1, gy1, gx2, gy2), static_cast<float>(p.x), static_cast<float>(p.y),
                 static_cast<float>(q.x), static_cast<float>(q.y), xs, ys) != 1)
        continue;
      if (!on_segment(gx1, gy1, gx2, gy2, xs, ys)) continue;
      here.push_back({static_cast<int>(a), g, {xs, ys}});
    }
    std::sort(here.begin(), here.end(), [&p](const Crossing& u, const Crossing& v) {
      return std::hypot(u.p.x - p.x, u.p.y - p.y) < std::hypot(v.p.x - p.x, v.p.y - p.y);
    });
    for (const Crossing& c : here) {
      if (!found.empty() && std::fabs(found.back().p.x - c.p.x) < 0.001 && std::fabs(found.back().p.y - c.p.y) < 0.001)
        continue;
      found.push_back(c);
    }
  }
  return found;
}

// The groundwater points strictly between a crossing on segment g1 and one
// on segment g2, in the order from the first to the second.
std::vector<Point> groundwater_between(int g1, int g2) {
  const Kuvicm& m = kuvicm;
  std::vector<Point> points;
  if (g1 < g2)
    for (int j = g1 + 1; j <= g2; ++j) points.push_back({m.Xgw(j), m.Ygw(j)});
  else
    for (int j = g1; j >= g2 + 1; --j) points.push_back({m.Xgw(j), m.Ygw(j)});
  return points;
}

// What the back plane leaves: the bodies for record A2.
struct PlaneRun {
  int& warnings;
  std::vector<SoilBody> bodies;
};

// One soil body of the outline: area and centroid (Sa3550 on the scratch
// polygon), weight -(unit weight) * area (positive for the clockwise
// outline of the soil on the wall), into the sums, the body list and, in
// Kmode 1, the record list. False after a failure.
bool add_body(PlaneRun& run, const std::vector<Point>& outline, float unit_weight, bool with_level, int L) {
  Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  if (static_cast<int>(outline.size()) > kuvikr_capacity::scratch_points) {
    capacity_failure(earth_texts::full_body_outline);
    return false;
  }
  int n = static_cast<int>(outline.size());
  for (int i = 1; i <= n; ++i) {
    c.Xsc(i) = static_cast<float>(outline[static_cast<std::size_t>(i - 1)].x);
    c.Ysc(i) = static_cast<float>(outline[static_cast<std::size_t>(i - 1)].y);
  }
  float area = 0.0f, xc = c.Xsc(1), yc = c.Ysc(1);
  Sa3550(n, area, xc, yc, c);
  if (area == 0.0f) return true;
  float gamma = unit_weight;
  if (with_level) {
    double level = 0.0;
    if (!groundwater_level_at(xc, level)) {
      step_failure(earth_texts::centroid_outside_water, earth_texts::centroid_outside_water);
      return false;
    }
    gamma = yc > level ? m.Kennw(L + 1, 1) : m.Kennw(L + 1, 2);
  }
  if (c.Nbody >= kuvikr_capacity::soil_bodies) {
    capacity_failure(earth_texts::full_soil_bodies);
    return false;
  }
  const float W = -gamma * area;
  c.Sumvx += W * xc;
  c.Sumv += W;
  ++c.Nbody;
  c.Xbody(c.Nbody) = xc;
  c.Ybody(c.Nbody) = yc;
  c.Wbody(c.Nbody) = W;
  if (c.Kmode == 1) run.bodies.push_back({area, W});
  return true;
}

// Step 8 of the layer loop: the outline drawn and weighed as one body, or
// cut by the groundwater line into the part above and the part below.
bool weigh_outline(PlaneRun& run, const std::vector<Point>& P, int L) {
  const Kuvicm& m = kuvicm;
  Gramov(static_cast<float>(P.front().x), static_cast<float>(P.front().y));
  for (const Point& p : P) Graplt(static_cast<float>(p.x), static_cast<float>(p.y), plot_pen());
  if (m.Opt(1) == 2) return add_body(run, P, m.Kennw(L + 1, 1), false, L);
  const std::vector<Crossing> cuts = groundwater_crossings(P);
  if (cuts.empty()) return add_body(run, P, 0.0f, true, L);
  if (cuts.size() < 2) {
    step_failure(earth_texts::outline_water_once, earth_texts::outline_water_once);
    return false;
  }
  const Crossing& c1 = cuts[0];
  const Crossing& c2 = cuts[1];
  // The first body: the outline to the first crossing, the groundwater line
  // to the second, the outline from there to its end.
  std::vector<Point> first(P.begin(), P.begin() + c1.a + 1);
  first.push_back(c1.p);
  for (const Point& g : groundwater_between(c1.g, c2.g)) first.push_back(g);
  first.push_back(c2.p);
  first.insert(first.end(), P.begin() + c2.a + 1, P.end());
  // The second body: the first crossing, the outline between the
  // crossings, the second crossing, the groundwater line back to the first.
  std::vector<Point> second{c1.p};
  second.insert(second.end(), P.begin() + c1.a + 1, P.begin() + c2.a + 1);
  second.push_back(c2.p);
  for (const Point& g : groundwater_between(c2.g, c1.g)) second.push_back(g);
  second.push_back(c1.p);
  // The body that starts with the outline's first point lies above the
  // water when its centroid does (the outline usually starts high on the
  // wall; an outline that starts below the water is weighed the other way
  // round, not with the unit weights exchanged).
  bool first_above = true;
  {
    std::vector<Point> probe = first;
    Kuvikr& c = kuvikr;
    int n = static_cast<int>(probe.size());
    if (n <= kuvikr_capacity::scratch_points) {
      for (int i = 1; i <= n; ++i) {
        c.Xsc(i) = static_cast<float>(probe[static_cast<std::size_t>(i - 1)].x);
        c.Ysc(i) = static_cast<float>(probe[static_cast<std::size_t>(i - 1)].y);
      }
      float area = 0.0f, xc = c.Xsc(1), yc = c.Ysc(1);
      Sa3550(n, area, xc, yc, c);
      double level = 0.0;
      if (area != 0.0f && groundwater_level_at(xc, level)) first_above = yc > level;
    }
  }
  const float above = m.Kennw(L + 1, 1), below = m.Kennw(L + 1, 2);
  const std::vector<Point>& upper = first_above ? first : second;
  const std::vector<Point>& lower = first_above ? second : first;
  return add_body(run, upper, above, false, L) && add_body(run, lower, below, false, L);
}

// The plane's start A on a leaning run of the back face that begins at
// point k: the run is followed down while it keeps running towards the
// soil and is not steeper downwards than the wall friction angle of its
// layer.
int leaning_run_end(int k) {
  const Kuvicm& m = kuvicm;
  while (k < m.Iwp1 && m.Xw(k + 1) > m.Xw(k)) {
    ++k;
    const int L = Sa7300(k, kuvikr);
    const double s = (static_cast<double>(m.Yw(k)) - m.Yw(k - 1)) / (static_cast<double>(m.Xw(k)) - m.Xw(k - 1));
    if (-std::atan(s) >= m.Kennw(L + 1, 5)) {
      --k;
      break;
    }
  }
  return k;
}

// Puts point (x, y) into slot m of the working polygon after opening slot
// k when k <= m (Sa3900; Fwp moves with the points).
bool put_plane_point(int m, int& k, double x, double y) {
  Kuvicm& model = kuvicm;
  Kuvikr& c = kuvikr;
  if (k <= m) {
    if (model.Nwp >= kuvicm_capacity::working_wall_points) return false;
    for (int i = model.Nwp; i >= k; --i) c.Fwp(i + 1) = c.Fwp(i);
    Sa3900(m, k, model, c);
  }
  model.Xw(m) = static_cast<float>(x);
  model.Yw(m) = static_cast<float>(y);
  return true;
}

// One fictitious back plane from the leaning run that starts at point k;
// returns false after a failure. k is the index of the run's lowest point
// on return (the points between the plane's wall end and it removed).
bool back_plane(PlaneRun& run, int& k, double alpha) {
  Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  const double pi = c.Pi;
  int L = Sa7300(k, c);
  Point A{m.Xw(k), m.Yw(k)};
  for (int j = 0; j <= 20; ++j) c.Xfb(j) = c.Yfb(j) = none;
  Point S{none, none};
  int s_lower = 0;  // lower end of the wall segment the plane meets
  int kept = 0;     // segment index of the plane's point on the boundary below the current layer
  bool complete = false;
  // What the plane's bodies add, taken back when the plane ends nowhere.
  const int bodies_before = c.Nbody;
  const std::size_t records_before = run.bodies.size();
  const float Sumvx_before = c.Sumvx, Sumv_before = c.Sumv;
  while (!complete) {
    // 1., 2. Inclination of the boundary above and the friction angle.
    double beta = m.Xw(1) > A.x ? 0.0 : line_slope_angle(L, A.x);
    const double phi = m.Kennw(L + 1, 4);
    if (beta >= phi) {
      if (run.warnings == 0) step_warning(earth_texts::terrain_slope_first, earth_texts::terrain_slope_last);
      beta = phi - pi / 720.0;
      ++run.warnings;
    }
    // 3. The angle of the active sliding planes (Rankine's planes for an
    //    inclined surface: theta = (phi + beta + acos(sin beta / sin phi)) / 2,
    //    45 + phi/2 for level ground).
    double theta = 0.0;
    if (beta == 0.0) {
      theta = (pi / 2.0 + beta + phi) / 2.0;
    } else if (std::fabs(beta) > phi) {
      step_failure(earth_texts::slope_too_steep_first, earth_texts::slope_too_steep_last);
      return false;
    } else {
      theta = (Fnacs(static_cast<float>(std::sin(beta) / std::sin(phi))) + beta + phi) / 2.0;
      if (theta < 0.0) theta += pi / 2.0;
    }
    // 4. A plane as steep as the wall segment: no plane on this run.
    double psi = -(pi / 2.0 + phi - theta);
    if (std::fabs(psi) < pi / 2.0 - alpha + 0.0001) return true;
    // 5. The plane not flatter than the smallest friction angle above.
    double phimin = pi / 2.0;
    for (int j = 1; j <= L + 1; ++j) phimin = std::min<double>(phimin, m.Kennw(j, 4));
    alpha = pi / 2.0;
    if (pi / 2.0 - phimin > pi / 2.0 + phimin - theta - pi / 360.0) psi = -(pi / 2.0 - phimin + pi / 360.0);
    if (pi / 2.0 + phimin - theta >= pi / 2.0) psi = -(pi / 2.0 - pi / 360.0);
    // 6. The plane meets the back face above (S) and boundary line L (B).
    const float slope = static_cast<float>(std::tan(psi));
    {
      int i1 = k - 1, i2 = 1;
      float xs = 0.0f, ys = 0.0f;
      if (k - 1 > 1 &&
          Sa7100(static_cast<float>(A.x), static_cast<float>(A.y), slope, i1, i2, m.Xw, m.Yw, xs, ys) == 1) {
        S = {xs, ys};
        s_lower = i1;
      } else {
        S = {none, none};
        s_lower = 0;
      }
    }
    int b_low = 0;
    {
      int j1 = m.Nlp(L), j2 = 1;
      float xs = 0.0f, ys = 0.0f;
      if (m.Nlp(L) >= 2 && Sa7100(static_cast<float>(A.x), static_cast<float>(A.y), slope, j1, j2, LineX{m, L},
                                  LineY{m, L}, xs, ys) == 1) {
        c.Xfb(L) = xs;
        c.Yfb(L) = ys;
        b_low = j2;
      }
    }
    const Point B{c.Xfb(L), c.Yfb(L)};
    // 7. The outline of the body in this layer.
    const bool D = std::fabs(A.x - m.Xw(k)) < 0.0001 && std::fabs(A.y - m.Yw(k)) < 0.0001;
    const bool wall_first = S.y < exists_below && c.Yfb(L) >= S.y;
    const bool boundary_first = c.Yfb(L) < S.y;
    std::vector<Point> P;
    // The wall point where boundary line `line` meets the back face,
    // searched upwards from k.
    const auto boundary_point_on_wall = [&](int line) {
      for (int j = k; j >= 1; --j)
        if (c.Lwp(j) == line) return j;
      return 0;
    };
    // The points of boundary line `line` from the first one up to index
    // `last` whose x exceeds x0.
    const auto line_points_right_of = [&](int line, int last, double x0) {
      for (int j = 1; j <= last; ++j)
        if (m.Xl(line, j) > x0) P.push_back({m.Xl(line, j), m.Yl(line, j)});
    };
    // The points of boundary line L+1 from the kept index down while they
    // lie right of x0.
    const auto lower_line_points = [&](double x0) {
      for (int j = kept; j >= 1 && m.Xl(L + 1, j) > x0; --j) P.push_back({m.Xl(L + 1, j), m.Yl(L + 1, j)});
    };
    if (D && wall_first) {
      c.Xfb(L) = c.Yfb(L) = none;
      P.push_back(S);
      P.push_back(A);
      for (int j = k - 1; j >= s_lower; --j) P.push_back({m.Xw(j), m.Yw(j)});
      P.push_back(S);
      complete = true;
      Gramov(static_cast<float>(S.x), static_cast<float>(S.y));
      Graplt(static_cast<float>(A.x), static_cast<float>(A.y), plot_pen());
    } else if (D && boundary_first) {
      const int W = boundary_point_on_wall(L);
      P.push_back(B);
      P.push_back(A);
      for (int j = k - 1; j >= std::max(W, 1); --j) P.push_back({m.Xw(j), m.Yw(j)});
      line_points_right_of(L, b_low, W >= 1 ? m.Xw(W) : A.x);
      P.push_back(B);
      Gramov(static_cast<float>(B.x), static_cast<float>(B.y));
      Graplt(static_cast<float>(A.x), static_cast<float>(A.y), plot_pen());
    } else if (!D && wall_first) {
      c.Xfb(L) = c.Yfb(L) = none;
      const int W = boundary_point_on_wall(L + 1);
      if (W == 0) {
        step_failure(earth_texts::no_wall_point_below, earth_texts::no_wall_point_below);
        return false;
      }
      P.push_back(S);
      P.push_back(A);
      lower_line_points(m.Xw(W));
      P.push_back({m.Xw(W), m.Yw(W)});
      for (int j = W - 1; j >= s_lower; --j) P.push_back({m.Xw(j), m.Yw(j)});
      P.push_back(S);
      complete = true;
      Gramov(static_cast<float>(A.x), static_cast<float>(A.y));
      Graplt(static_cast<float>(S.x), static_cast<float>(S.y), plot_pen());
    } else if (!D && boundary_first) {
      const int W = boundary_point_on_wall(L + 1);
      if (W == 0) {
        step_failure(earth_texts::no_wall_point_below_b, earth_texts::no_wall_point_below_b);
        return false;
      }
      const int top = boundary_point_on_wall(L);
      P.push_back(B);
      P.push_back(A);
      lower_line_points(m.Xw(W));
      P.push_back({m.Xw(W), m.Yw(W)});
      for (int j = W - 1; j >= std::max(top, 1); --j) P.push_back({m.Xw(j), m.Yw(j)});
      line_points_right_of(L, b_low, top >= 1 ? m.Xw(top) : m.Xw(1));
      P.push_back(B);
      Gramov(static_cast<float>(B.x), static_cast<float>(B.y));
      Graplt(static_cast<float>(A.x), static_cast<float>(A.y), plot_pen());
    } else {
      // No body in this layer while the plane is not complete: the plane
      // ends here (the next layer would start from no point).
      break;
    }
    // 8. The body or bodies and their weights.
    if (!weigh_outline(run, P, L)) return false;
    // 9. On to the layer above, from B.
    if (complete) break;
    A = B;
    kept = b_low;
    --L;
    if (L < 0) break;  // the plane has reached the terrain
  }

  // A plane that met neither the wall nor the terrain (it ended where no
  // body could be formed) is given up: the back face stays as it is and
  // its bodies are taken back.
  if (!(S.x < exists_below && S.y < exists_below) && !(c.Xfb(0) < exists_below && c.Yfb(0) < exists_below)) {
    c.Nbody = bodies_before;
    run.bodies.resize(records_before);
    c.Sumvx = Sumvx_before;
    c.Sumv = Sumv_before;
    return true;
  }

  // Rebuilding the back face: S at the lower end of the wall segment it
  // lies on, the plane's points on the boundaries below it, the buried
  // points removed.
  int mslot = 0;
  if (S.x < exists_below && S.y < exists_below) {
    mslot = s_lower;
    if (!put_plane_point(mslot, k, S.x, S.y)) {
      capacity_failure(earth_texts::full_wall_polygon);
      return false;
    }
    c.Delw(mslot) = m.Kennw(Sa7300(mslot, c) + 1, 4);
    c.Lwp(mslot) = -1;
    c.Fwp(mslot) = 1;
  }
  for (int j = 0; j <= m.Nsch; ++j) {
    if (c.Xfb(j) >= exists_below || c.Yfb(j) >= exists_below) continue;
    ++mslot;
    if (!put_plane_point(mslot, k, c.Xfb(j), c.Yfb(j))) {
      capacity_failure(earth_texts::full_wall_polygon);
      return false;
    }
    c.Delw(mslot) = m.Kennw(j + 1, 4);
    c.Lwp(mslot) = j;
    c.Fwp(mslot) = 1;
  }
  if (mslot + 1 < k) {
    const int d = k - mslot - 1;
    remove_wall_points(mslot + 1, d);
    k -= d;
  }
  return true;
}

// Heel adjustment: the heel corner moves up the back face while the
// lowest back-face segment takes no active pressure (the sliding angle
// beyond the vertical with active pressure only) or no pressure at rest.
void adjust_heel(PlaneRun& run) {
  Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  const double pi = c.Pi;
  while (m.Iwp1 > 2) {
    const int L = Sa7300(m.Iwp1, c);
    const double phi = m.Kennw(L + 1, 4);
    double beta = 0.0;
    if (!(m.Xw(m.Iwp1) < m.Xw(1))) {
      c.Betl(L) = 0.0f;
      Sa4510(L, m.Xw(m.Iwp1), m, c);
      beta = c.Betl(L);
    }
    double alpha = 0.0, a0 = 0.0;
    if (m.Xw(m.Iwp1 - 1) != m.Xw(m.Iwp1)) {
      alpha = wall_inclination(m.Iwp1);
      if (alpha < -phi) {
        a0 = alpha;
        alpha = 0.0;
      }
    }
    const double delta = c.Delw(m.Iwp1 - 1);
    if (beta > phi) {
      if (run.warnings == 0) step_warning(earth_texts::terrain_slope_first, earth_texts::terrain_slope_last);
      ++run.warnings;
      m.Ifehl = 2;
      beta = phi - pi / 720.0;
    }
    const double theta = coulomb_sliding_angle(phi, alpha, beta, delta) * m.Bv4;
    if (pi / 2.0 + a0 < theta && m.Bv5 > 0.0f && m.Bv6 == 0.0f) {
      --m.Iwp1;
      continue;
    }
    if (pi / 2.0 + a0 <= phi && m.Bv5 == 0.0f && m.Bv6 > 0.0f) {
      --m.Iwp1;
      continue;
    }
    break;
  }
}

}  // namespace

// Start: Delw(1) the wall friction of layer 1; pi 3.1415925 from here on.
// Back-face loop, k = 2..Iwp1 (the bound read anew):
// 1. An unset Delw(k) takes that of the point above.
// 2. Only segments that run towards the soil (Xw(k-1) < Xw(k)),
// 3. and lean more than their wall friction angle, start a plane.
// 4. The leaning run followed down to A.
// 5. The plane (back_plane), then the back face rebuilt.
// Heel adjustment (Kmode 0 and 1). Records A2, A3 (Kmode 1), the working
// copy; Sa3950.
void Sa2500(int& warnings) {
  Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  PlaneRun run{warnings, {}};
  c.Delw(1) = m.Kennw(1, 5);
  c.Pi = 3.1415925f;
  for (int k = 2; k <= m.Iwp1; ++k) {
    if (c.Delw(k) == -1.0f) c.Delw(k) = c.Delw(k - 1);
    if (!(m.Xw(k - 1) < m.Xw(k))) continue;
    const double alpha = wall_inclination(k);
    if (!(c.Delw(k) < alpha)) continue;
    k = leaning_run_end(k);
    if (!back_plane(run, k, alpha)) return;
    if (c.Delw(k) == -1.0f) c.Delw(k) = c.Delw(k - 1);
  }
  if (c.Kmode == 0 || c.Kmode == 1) adjust_heel(run);
  if (m.Ifehl == 1) return;

  if (c.Kmode == 1) write_soil_bodies(m.Unit3, run.bodies);
  if (m.Opt(10) == 2) {
    c.Sumh = m.Bgr(2);
    c.Sumv = m.Bgr(3);
  } else {
    WorkingPolygon polygon{m.Nwp, m.Iwp1, m.Iwp2, {}};
    for (int i = 1; i <= m.Nwp; ++i) polygon.points.push_back({m.Xw(i), m.Yw(i)});
    take_working_copy();
    if (c.Kmode == 1) write_working_polygon(m.Unit3, polygon);
  }
  Sa3950();
}

// A body above a segment (i-1, i) of the input back face, i = 2..Iwp10,
// with Xw0(i-1) <= Xbody <= Xw0(i), is set onto that segment.
void Sa3950() {
  const Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  for (int b = 1; b <= c.Nbody; ++b) {
    for (int i = 2; i <= m.Iwp10; ++i) {
      if (m.Xw0(i - 1) <= c.Xbody(b) && c.Xbody(b) <= m.Xw0(i) && c.Ybody(b) > m.Yw0(i)) {
        const float y = Linint(m.Yw0(i - 1), m.Yw0(i), m.Xw0(i - 1), m.Xw0(i), c.Xbody(b));
        if (y != not_computable) c.Ybody(b) = y;
        break;
      }
    }
  }
}

}  // namespace wall
