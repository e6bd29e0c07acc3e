#include "wall/calc/wall_points.h"

#include <algorithm>
#include <cmath>

#include "incl/kuvicm.h"
#include "incl/kuvikr.h"
#include "wall/calc/earth_pressure_driver.h"
#include "wall/calc/polylines.h"
#include "wall/calc/scratch_file.h"
#include "wall/model/geometry.h"

namespace wall {

namespace {

namespace cap = kuvicm_capacity;

// Two neighbouring points coincide within a millimetre.
bool coincide(int i, int j) {
  const Kuvicm& m = kuvicm;
  return std::fabs(m.Xw(i) - m.Xw(j)) < 0.001f && std::fabs(m.Yw(i) - m.Yw(j)) < 0.001f;
}

bool boundary_code(int lwp) { return lwp >= 1 && lwp <= 20; }

// The state of the polygon that Sa1900 changes, kept for its repeat.
struct PolygonState {
  Kuvicm::Int Nwp = 0, Iwp1 = 0, Iwp2 = 0;
  decltype(Kuvicm::Xw) Xw, Yw;
  decltype(Kuvikr::Delw) Delw;
  decltype(Kuvikr::Lwp) Lwp, Fwp;
};

PolygonState polygon_state() {
  const Kuvicm& m = kuvicm;
  const Kuvikr& c = kuvikr;
  return {m.Nwp, m.Iwp1, m.Iwp2, m.Xw, m.Yw, c.Delw, c.Lwp, c.Fwp};
}

void restore(const PolygonState& s) {
  kuvicm.Nwp = s.Nwp;
  kuvicm.Iwp1 = s.Iwp1;
  kuvicm.Iwp2 = s.Iwp2;
  kuvicm.Xw = s.Xw;
  kuvicm.Yw = s.Yw;
  kuvikr.Delw = s.Delw;
  kuvikr.Lwp = s.Lwp;
  kuvikr.Fwp = s.Fwp;
}

// One pass of the groundwater search of Sa1900: the crossings of the
// groundwater segments (from the last to the second point, each taken as
// the straight line through its end point) with the wall segments (q, q+1)
// of the closed polygon. Returns the number of crossings, or -1 when the
// working polygon or the list of crossings overflowed (the failure shown).
int groundwater_crossings() {
  Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  if (m.Nwp + 1 > cap::working_wall_points) {
    capacity_failure(earth_texts::full_wall_polygon);
    return -1;
  }
  int count = 0;
  int start = 1;
  m.Xw(m.Nwp + 1) = m.Xw(1);
  m.Yw(m.Nwp + 1) = m.Yw(1);
  for (int k = m.Ngw; k >= 2; --k) {
    const float gx1 = std::min(m.Xgw(k - 1), m.Xgw(k)), gx2 = std::max(m.Xgw(k - 1), m.Xgw(k));
    for (int q = start; q <= m.Nwp; ++q) {
      // Sa7000 leaves the point unchanged for a parallel or too short
      // segment: the sentinel then marks "no meeting point".
      float xs = 1.0E10f, ys = 1.0E10f;
      Sa7000(m.Xgw(k), m.Ygw(k), c.Gsl(k), m.Xw(q), m.Yw(q), m.Xw(q + 1), m.Yw(q + 1), xs, ys);
      if (xs >= 1.0E9f) continue;
      if (xs < gx1 || xs > gx2) continue;
      const float wx1 = std::min(m.Xw(q), m.Xw(q + 1)), wx2 = std::max(m.Xw(q), m.Xw(q + 1));
      if (m.Xw(q) == m.Xw(q + 1)) {
        const float wy1 = std::min(m.Yw(q), m.Yw(q + 1)), wy2 = std::max(m.Yw(q), m.Yw(q + 1));
        if (ys < wy1 || ys > wy2) continue;
      } else if (xs < wx1 || xs > wx2) {
        continue;
      }
      bool known = false;
      for (int j = 1; j <= count; ++j)
        if (std::fabs(xs - c.Xgww(j)) < 0.001f && std::fabs(ys - c.Ygww(j)) < 0.001f) known = true;
      if (known) continue;
      if (count >= kuvikr_capacity::groundwater_wall_points) {
        capacity_failure(earth_texts::full_groundwater_points);
        return -1;
      }
      // The closing copy of point 1 moves up with the others.
      if (m.Nwp + 2 > cap::working_wall_points) {
        capacity_failure(earth_texts::full_wall_polygon);
        return -1;
      }
      m.Xw(m.Nwp + 2) = m.Xw(m.Nwp + 1);
      m.Yw(m.Nwp + 2) = m.Yw(m.Nwp + 1);
      insert_wall_point(q + 1, xs, ys, 21, -1.0f, 0);
      ++count;
      c.Xgww(count) = xs;
      c.Ygww(count) = ys;
      start = q + 2;
      // The same groundwater segment is searched on from the new start.
      q = start - 1;
    }
  }
  return count;
}

}  // namespace

bool insert_wall_point(int k, float x, float y, int lwp, float delw, int fwp) {
  Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  if (m.Nwp >= cap::working_wall_points) return false;
  for (int i = m.Nwp; i >= k; --i) {
    m.Xw(i + 1) = m.Xw(i);
    m.Yw(i + 1) = m.Yw(i);
    c.Lwp(i + 1) = c.Lwp(i);
    c.Delw(i + 1) = c.Delw(i);
    c.Fwp(i + 1) = c.Fwp(i);
  }
  m.Xw(k) = x;
  m.Yw(k) = y;
  c.Lwp(k) = lwp;
  c.Delw(k) = delw;
  c.Fwp(k) = fwp;
  ++m.Nwp;
  if (m.Iwp1 >= k) ++m.Iwp1;
  if (m.Iwp2 >= k) ++m.Iwp2;
  return true;
}

void take_polygon_as_read() {
  Kuvicm& m = kuvicm;
  m.Nwp = m.Nwp0;
  m.Iwp1 = m.Iwp10;
  m.Iwp2 = m.Iwp20;
  for (int i = 1; i <= m.Nwp0; ++i) {
    m.Xw(i) = m.Xw0(i);
    m.Yw(i) = m.Yw0(i);
  }
}

void take_working_copy() {
  const Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  c.Nwk = m.Nwp;
  c.Iwk1 = m.Iwp1;
  c.Iwk2 = m.Iwp2;
  for (int i = 1; i <= m.Nwp; ++i) {
    c.Xwk(i) = m.Xw(i);
    c.Ywk(i) = m.Yw(i);
    c.Lwk(i) = c.Lwp(i);
    c.Delwk(i) = c.Delw(i);
  }
}

void restore_working_copy() {
  Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  m.Nwp = c.Nwk;
  m.Iwp1 = c.Iwk1;
  m.Iwp2 = c.Iwk2;
  for (int i = 1; i <= c.Nwk; ++i) {
    m.Xw(i) = c.Xwk(i);
    m.Yw(i) = c.Ywk(i);
    c.Lwp(i) = c.Lwk(i);
    c.Delw(i) = c.Delwk(i);
  }
}

void remove_wall_points(int k, int n) {
  Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  if (n <= 0) return;
  for (int i = k; i + n <= m.Nwp; ++i) {
    m.Xw(i) = m.Xw(i + n);
    m.Yw(i) = m.Yw(i + n);
    c.Lwp(i) = c.Lwp(i + n);
    c.Delw(i) = c.Delw(i + n);
    c.Fwp(i) = c.Fwp(i + n);
  }
  m.Nwp -= n;
  m.Iwp1 -= std::clamp(m.Iwp1 - k + 1, 0, n);
  m.Iwp2 -= std::clamp(m.Iwp2 - k + 1, 0, n);
}

// 1. Fan of triangles (P1, Pi, Pi+1), i = 2..Nwp-1: area, first moments
//    from each triangle's centroid.
// 2. Centroid; weight G = |Wandw1 * A| (kN/m).
// 3. G at the centroid into the resultant sums.
// 4. Kmode 1: the record (A, G).
void Sa1600() {
  const Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  double A = 0.0, Sx = 0.0;
  for (int i = 2; i <= m.Nwp - 1; ++i) {
    const double a = Fna(m.Xw(1), m.Xw(i), m.Xw(i + 1), m.Yw(1), m.Yw(i), m.Yw(i + 1));
    A += a;
    Sx += a * (static_cast<double>(m.Xw(1)) + m.Xw(i) + m.Xw(i + 1)) / 3.0;
  }
  const double xc = A != 0.0 ? Sx / A : static_cast<double>(m.Xw(1));
  const double G = std::fabs(static_cast<double>(m.Wandw1) * A);
  c.Sumvx += static_cast<float>(G * xc);
  c.Sumv += static_cast<float>(G);
  if (c.Kmode == 1) write_wall_weight(m.Unit3, static_cast<float>(A), static_cast<float>(G));
}

// 1. Every point: Delw -1 (not set), Lwp -1 (input point), Fwp 0; point 1
//    the first point with the wall friction angle of layer 1.
// 2. Boundary lines Nsch down to 0 on the back face: a second meeting
//    point apart from the first is an error; below the terrain the meeting
//    point is inserted at the end of the segment it lies on, then tidied.
// 3. Wall friction angles down the back face.
void Sa1700() {
  Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  for (int i = 1; i <= cap::working_wall_points; ++i) {
    c.Delw(i) = -1.0f;
    c.Lwp(i) = -1;
    c.Fwp(i) = 0;
  }
  c.Lwp(1) = 0;
  c.Delw(1) = m.Kennw(1, 5);
  for (int q = m.Nsch; q >= 0; --q) {
    if (m.Nlp(q) < 2) continue;
    int i1 = 1, i2 = m.Iwp1, j1 = 1, j2 = m.Nlp(q);
    float xs = 0.0f, ys = 0.0f;
    if (Sa7200(i1, i2, m.Xw, m.Yw, j1, j2, LineX{m, q}, LineY{m, q}, xs, ys) != 1) continue;
    int k1 = i2, k2 = m.Iwp1, l1 = 1, l2 = m.Nlp(q);
    float xs2 = 0.0f, ys2 = 0.0f;
    if (Sa7200(k1, k2, m.Xw, m.Yw, l1, l2, LineX{m, q}, LineY{m, q}, xs2, ys2) == 1 &&
        (std::fabs(xs2 - xs) >= 0.0001f || std::fabs(ys2 - ys) >= 0.0001f)) {
      step_failure(earth_texts::boundary_twice_first, earth_texts::boundary_twice_last);
      return;
    }
    if (q >= 1) {
      if (!insert_wall_point(i2, xs, ys, q, -1.0f, 0)) {
        capacity_failure(earth_texts::full_wall_polygon);
        return;
      }
      Sa7500();
    }
  }
  for (int i = 2; i <= m.Iwp1; ++i) {
    if (c.Lwp(i) > 0) c.Delw(i) = m.Kennw(c.Lwp(i) + 1, 5);
    else if (c.Lwp(i) == -1) c.Delw(i) = c.Delw(i - 1);
  }
}

// Scan i = 1..Nwp-1:
// 1. Pi, Pi+1 coincide within 0.001 in x and y.
// 2. Equal codes, or one of them an input point (-1), coinciding: two
//    codes (neither -1) end the tidying here (left as it stands: any points
//    further down stay untidied). Otherwise the code (with Delw, Fwp) of
//    point i+1 goes to point i when point i is an input point, and point
//    i+1 is removed; the freed last slot gets x = y = -(old Nwp).
// 3. Boundary points of different lines coinciding in the wrong order are
//    swapped and the scan starts again.
void Sa7500() {
  Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  for (int i = 1; i <= m.Nwp - 1; ++i) {
    const int a = c.Lwp(i), b = c.Lwp(i + 1);
    if (!coincide(i, i + 1)) continue;
    if (a == b || a == -1 || b == -1) {
      if (a != -1 && b != -1) return;
      if (a == -1) {
        c.Lwp(i) = b;
        c.Delw(i) = c.Delw(i + 1);
        c.Fwp(i) = c.Fwp(i + 1);
      }
      const int old_n = m.Nwp;
      remove_wall_points(i + 1, 1);
      m.Xw(old_n) = static_cast<float>(-old_n);
      m.Yw(old_n) = static_cast<float>(-old_n);
      continue;
    }
    if (boundary_code(a) && boundary_code(b) && b < a) {
      std::swap(c.Lwp(i), c.Lwp(i + 1));
      std::swap(c.Delw(i), c.Delw(i + 1));
      std::swap(c.Fwp(i), c.Fwp(i + 1));
      i = 0;  // the scan starts again at point 1
    }
  }
}

// 1. Opt(2) = 1; the polygon closed; the crossings counted.
// 2. (groundwater_crossings)
// 3. Two crossings: done. None: Opt(2) = 2. Another count: the polygon
//    as it was before the search, the inner groundwater points 0.001 m to
//    the left, their segment table anew, the search once more; then the
//    failure with texts 161 to 163.
void Sa1900() {
  Kuvicm& m = kuvicm;
  if (m.Opt(1) != 1) return;
  m.Opt(2) = 2;
  const PolygonState before = polygon_state();
  for (int attempt = 1; attempt <= 2; ++attempt) {
    m.Opt(2) = 1;
    const int count = groundwater_crossings();
    if (count < 0) return;
    if (count == 2) return;
    if (count == 0) {
      m.Opt(2) = 2;
      return;
    }
    if (attempt == 2) break;
    restore(before);
    for (int k = 2; k <= m.Ngw - 1; ++k) m.Xgw(k) -= 0.001f;
    Sb1700();
  }
  step_failure(earth_texts::groundwater_wall_first, earth_texts::groundwater_wall_last);
}

// 1. Switch 40 on; dx the width of the base.
// 2. Irregular when the base runs towards larger x anywhere; dy the
//    largest height difference of a base point from either corner.
// 3. Irregular or higher than wide, in Kmode 1: the base checks and the
//    design off.
void Sa1800() {
  Kuvicm& m = kuvicm;
  m.Listschalter(40) = 1;
  const float dx = std::fabs(m.Xw(m.Iwp1) - m.Xw(m.Iwp2));
  bool irregular = false;
  float dy = 0.0f;
  for (int i = m.Iwp1; i <= m.Iwp2 - 1; ++i) {
    if (m.Xw(i + 1) >= m.Xw(i)) irregular = true;
    dy = std::max({dy, std::fabs(m.Yw(i) - m.Yw(m.Iwp1)), std::fabs(m.Yw(i) - m.Yw(m.Iwp2))});
  }
  if ((irregular || dy > dx) && kuvikr.Kmode == 1) {
    m.Listschalter(40) = 2;
    for (const int k : {11, 12, 13, 14, 15}) m.Opt(k) = 2;
    m.Ibem = 1;
  }
}

}  // namespace wall
