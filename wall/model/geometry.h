// Geometry routines of the retaining-structure calculation, shared by the
// earth-pressure steps, the base checks, the slip circles, the settlement,
// the drawings of both programs: segment tables of the boundary lines,
// linear interpolation, the meeting point of a straight line with a
// segment, a polyline or a second polyline, the area and centroid of a
// triangle and of a polygon, the layer of a back-face point, inclinations,
// and a free slot in the wall polygon.
//
// Coordinates in m (x towards the backfill, y upwards), slopes dy/dx,
// angles in radians. The model's reals are single precision; the routines
// compute in double precision and store single, as the 80-bit registers of
// the original run time did (a nearly vertical line, slope 1e6, keeps its
// meeting point to the millimetre that way). Lengths and slope differences
// are compared with the tolerance 0.0001.
#pragma once

#include <cmath>
#include <vector>

#include "incl/kuvicm.h"
#include "incl/kuvikr.h"

namespace wall {

// Tolerance of the meeting-point routines (m, and for slopes).
inline constexpr double geometry_tolerance = 0.0001;
// Marks a value that cannot be computed (an interpolation on a vertical
// segment).
inline constexpr float not_computable = -1.0E11f;
// Slope that stands for a vertical line or segment.
inline constexpr float vertical_slope = 1.0E6f;

// A segment without slope in a boundary line (Sb1500) or the groundwater
// line (Sb1700, line -1): its end point k.
struct VerticalSegment {
  int line = 0;
  int point = 0;
  bool operator==(const VerticalSegment&) const = default;
};

// Segment tables of the boundary lines 0..Nsch: Bsl(j, k) slope and
// Bic(j, k) intercept of the segment that ends at point k. A vertical
// segment gets the slope +-vertical_slope (its sign that of dy) and the
// intercept that goes with it; it is returned so that the caller can repair
// the line and say so.
std::vector<VerticalSegment> Sb1500(const Kuvicm& m, Kuvikr& c);
std::vector<VerticalSegment> Sb1500();
// The same for the groundwater line into Gsl, Gic; nothing with Opt(1) = 2.
std::vector<VerticalSegment> Sb1700(const Kuvicm& m, Kuvikr& c);
std::vector<VerticalSegment> Sb1700();

// y at x on the straight line through (x1, y1) and (x2, y2);
// not_computable when x2 = x1.
float Linint(float y1, float y2, float x1, float x2, float x);

// Meeting point (xs, ys) of the straight line through (x0, y0) with slope m
// and the segment (x1, y1)-(x2, y2). Returns found: 1 when the point lies
// on the segment (the distances from its ends add up to its length within
// the tolerance), else 0. A segment shorter than the tolerance, or parallel
// to the line (slopes within the tolerance), leaves xs, ys as they were;
// otherwise they hold the meeting point of the two straight lines even when
// it lies off the segment.
int Sa7000(float x0, float y0, float m, float x1, float y1, float x2, float y2, float& xs, float& ys);

// Meeting point of the straight line with the polyline X, Y walked from
// point i1 towards point i2 (upward when i1 < i2, else downward): at the
// first segment hit, i1 and i2 become the numbers of its two points and 1
// is returned; no hit (also i1 = i2): 0, i1 and i2 unchanged. X and Y are
// any arrays indexed by point number (X(i)).
template <class ArrayX, class ArrayY>
int Sa7100(float x0, float y0, float m, int& i1, int& i2, const ArrayX& X, const ArrayY& Y, float& xs, float& ys) {
  const int step = i1 < i2 ? 1 : -1;
  for (int i = i1; i != i2; i += step) {
    if (Sa7000(x0, y0, m, X(i), Y(i), X(i + step), Y(i + step), xs, ys) == 1) {
      i1 = i;
      i2 = i + step;
      return 1;
    }
  }
  return 0;
}

// Slope of the segment (x1, y1)-(x2, y2); +-vertical_slope for a vertical one.
float segment_slope(float x1, float y1, float x2, float y2);
// Whether (xs, ys) lies on the segment (x1, y1)-(x2, y2) within the tolerance.
bool on_segment(float x1, float y1, float x2, float y2, float xs, float ys);

// First meeting point of two polylines: each segment of the second one
// (X2, Y2, walked from j1 towards j2) that is at least the tolerance long is
// taken as a straight line through its start and searched for on the first
// one (X1, Y1, from i1 towards i2, as on entry, with Sa7100); a meeting point
// that lies on the segment of the second polyline too is the result: i1, i2
// as Sa7100 left them, j1, j2 the numbers of the second polyline's segment,
// and 1. No hit: 0, the index pairs as on entry. A vertical segment of the
// second polyline is taken with the slope +-vertical_slope.
template <class ArrayX1, class ArrayY1, class ArrayX2, class ArrayY2>
int Sa7200(int& i1, int& i2, const ArrayX1& X1, const ArrayY1& Y1, int& j1, int& j2, const ArrayX2& X2,
           const ArrayY2& Y2, float& xs, float& ys) {
  const int i1_in = i1, i2_in = i2;
  const int step = j1 < j2 ? 1 : -1;
  for (int j = j1; j != j2; j += step) {
    const float xa = X2(j), ya = Y2(j), xb = X2(j + step), yb = Y2(j + step);
    if (std::hypot(static_cast<double>(xb) - xa, static_cast<double>(yb) - ya) < geometry_tolerance) continue;
    i1 = i1_in;
    i2 = i2_in;
    if (Sa7100(xa, ya, segment_slope(xa, ya, xb, yb), i1, i2, X1, Y1, xs, ys) == 1 &&
        on_segment(xa, ya, xb, yb, xs, ys)) {
      j1 = j;
      j2 = j + step;
      return 1;
    }
  }
  i1 = i1_in;
  i2 = i2_in;
  return 0;
}

// Number of layer boundaries above wall point n: the points 1..n-1 whose
// origin Lwp lies between 1 and 20; point n lies in layer count + 1.
int Sa7300(int n, const Kuvikr& c);

// Signed area of the triangle (x1, y1), (x2, y2), (x3, y3), positive when
// the points run counter-clockwise.
float Fna(float x1, float x2, float x3, float y1, float y2, float y3);

// Arc cosine of c by atan(sqrt(1 - c²) / c), the form of the original
// (right for c > 0; c = 0 gives pi/2; |c| a rounding above 1 gives 0).
float Fnacs(float c);

// Area and centroid of the scratch polygon Xsc, Ysc of n points, the last
// equal to the first. Points equal to their predecessor are removed first
// (n decreases); the area is the fan of triangles from point 1. With an
// area of 0, xc and yc are left as they were.
void Sa3550(int& n, float& area, float& xc, float& yc, Kuvikr& c);

// Opens slot k in the wall polygon when k <= m: points k..Nwp (with Lwp and
// Delw) move one place up; Nwp, Iwp1, Iwp2 and k grow by 1. Returns false,
// changing nothing, when the working polygon is full.
bool Sa3900(int m, int& k, Kuvicm& model, Kuvikr& c);

// Inclination of boundary line L at x into Betl(L): atan of the slope of the
// segment k with Xl(L, k-1) <= x < Xl(L, k) (the last such segment); left
// unchanged when no segment holds x.
void Sa4510(int L, float x, const Kuvicm& m, Kuvikr& c);

// Inclination of the back face at x into Betl(L): the first segment from
// point i downwards (k = i, i-1, .., 2) with Xw(k) < x < Xw(k-1).
void Sa4516(int i, int L, float x, const Kuvicm& m, Kuvikr& c);

}  // namespace wall
