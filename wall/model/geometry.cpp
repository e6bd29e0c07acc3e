#include "wall/model/geometry.h"

#include <cmath>

namespace wall {

namespace {

double distance(double xa, double ya, double xb, double yb) { return std::hypot(xb - xa, yb - ya); }

// Slope and intercept of the segment from (xa, ya) to (xb, yb), into the
// table entries; a vertical segment is noted.
void table_entry(float xa, float ya, float xb, float yb, float& slope, float& intercept, int line, int point,
                 std::vector<VerticalSegment>& vertical) {
  slope = segment_slope(xa, ya, xb, yb);
  if (xb == xa) vertical.push_back({line, point});
  intercept = static_cast<float>(static_cast<double>(yb) - static_cast<double>(xb) * slope);
}

}  // namespace

float segment_slope(float x1, float y1, float x2, float y2) {
  const double dx = static_cast<double>(x2) - x1;
  const double dy = static_cast<double>(y2) - y1;
  if (dx == 0.0) return dy < 0.0 ? -vertical_slope : vertical_slope;
  return static_cast<float>(dy / dx);
}

bool on_segment(float x1, float y1, float x2, float y2, float xs, float ys) {
  const double length = distance(x1, y1, x2, y2);
  return std::fabs(length - distance(x1, y1, xs, ys) - distance(x2, y2, xs, ys)) < geometry_tolerance;
}

std::vector<VerticalSegment> Sb1500(const Kuvicm& m, Kuvikr& c) {
  std::vector<VerticalSegment> vertical;
  for (int j = 0; j <= m.Nsch; ++j)
    for (int k = 2; k <= m.Nlp(j); ++k)
      table_entry(m.Xl(j, k - 1), m.Yl(j, k - 1), m.Xl(j, k), m.Yl(j, k), c.Bsl(j, k), c.Bic(j, k), j, k, vertical);
  return vertical;
}

std::vector<VerticalSegment> Sb1500() { return Sb1500(kuvicm, kuvikr); }

std::vector<VerticalSegment> Sb1700(const Kuvicm& m, Kuvikr& c) {
  std::vector<VerticalSegment> vertical;
  if (m.Opt(1) == 2) return vertical;
  for (int k = 2; k <= m.Ngw; ++k)
    table_entry(m.Xgw(k - 1), m.Ygw(k - 1), m.Xgw(k), m.Ygw(k), c.Gsl(k), c.Gic(k), -1, k, vertical);
  return vertical;
}

std::vector<VerticalSegment> Sb1700() { return Sb1700(kuvicm, kuvikr); }

float Linint(float y1, float y2, float x1, float x2, float x) {
  if (x2 - x1 == 0.0f) return not_computable;
  const double d1 = y1, d2 = y2, e1 = x1, e2 = x2;
  return static_cast<float>(d1 + (d2 - d1) / (e2 - e1) * (static_cast<double>(x) - e1));
}

// 1. A segment shorter than the tolerance meets nothing.
// 2. Not vertical: its slope s; parallel to the line (|s - m| below the
//    tolerance) meets nothing; otherwise the meeting point of the two
//    straight lines, on a horizontal segment exactly at its height.
// 3. Vertical: the line's height at the segment's x.
// 4. Found when the point lies on the segment.
int Sa7000(float x0, float y0, float m, float x1, float y1, float x2, float y2, float& xs, float& ys) {
  const double length = distance(x1, y1, x2, y2);
  if (length < geometry_tolerance) return 0;
  const double dm = m;
  if (std::fabs(static_cast<double>(x2) - x1) >= geometry_tolerance) {
    const double s = (static_cast<double>(y2) - y1) / (static_cast<double>(x2) - x1);
    if (std::fabs(s - dm) < geometry_tolerance) return 0;
    const double x = (static_cast<double>(y0) - y1 + static_cast<double>(x1) * s - dm * x0) / (s - dm);
    const double y = (x - x0) * dm + y0;
    xs = static_cast<float>(x);
    ys = y2 == y1 ? y1 : static_cast<float>(y);
  } else {
    xs = x1;
    ys = static_cast<float>((static_cast<double>(x1) - x0) * dm + y0);
  }
  return on_segment(x1, y1, x2, y2, xs, ys) ? 1 : 0;
}

int Sa7300(int n, const Kuvikr& c) {
  int count = 0;
  for (int i = 1; i <= n - 1; ++i)
    if (c.Lwp(i) >= 1 && c.Lwp(i) <= 20) ++count;
  return count;
}

float Fna(float x1, float x2, float x3, float y1, float y2, float y3) {
  const double a = (static_cast<double>(y3) - y1) * x2 + (static_cast<double>(y2) - y3) * x1 +
                   (static_cast<double>(y1) - y2) * x3;
  return static_cast<float>(a / 2.0);
}

float Fnacs(float c) {
  const double s = std::sqrt(std::fmax(0.0, 1.0 - static_cast<double>(c) * c));
  return static_cast<float>(std::atan(s / c));
}

// 1. Points equal to their predecessor are removed, the later points moving
//    down.
// 2. Fan of triangles (P1, Pj, Pj+1), j = 2..n-2: area sum, first moments
//    of area from each triangle's centroid.
// 3. The centroid, when the area is not 0.
void Sa3550(int& n, float& area, float& xc, float& yc, Kuvikr& c) {
  for (int i = 2; i <= n;) {
    if (c.Xsc(i) == c.Xsc(i - 1) && c.Ysc(i) == c.Ysc(i - 1)) {
      for (int k = i; k < n; ++k) {
        c.Xsc(k) = c.Xsc(k + 1);
        c.Ysc(k) = c.Ysc(k + 1);
      }
      --n;
    } else {
      ++i;
    }
  }
  double a_sum = 0.0, mx = 0.0, my = 0.0;
  for (int j = 2; j <= n - 2; ++j) {
    const double a = Fna(c.Xsc(1), c.Xsc(j), c.Xsc(j + 1), c.Ysc(1), c.Ysc(j), c.Ysc(j + 1));
    a_sum += a;
    mx += a * (static_cast<double>(c.Xsc(1)) + c.Xsc(j) + c.Xsc(j + 1)) / 3.0;
    my += a * (static_cast<double>(c.Ysc(1)) + c.Ysc(j) + c.Ysc(j + 1)) / 3.0;
  }
  area = static_cast<float>(a_sum);
  if (area != 0.0f) {
    xc = static_cast<float>(mx / a_sum);
    yc = static_cast<float>(my / a_sum);
  }
}

bool Sa3900(int m, int& k, Kuvicm& model, Kuvikr& c) {
  if (k > m) return true;
  if (model.Nwp >= kuvicm_capacity::working_wall_points) return false;
  for (int i = model.Nwp; i >= k; --i) {
    model.Xw(i + 1) = model.Xw(i);
    model.Yw(i + 1) = model.Yw(i);
    c.Lwp(i + 1) = c.Lwp(i);
    c.Delw(i + 1) = c.Delw(i);
  }
  ++model.Nwp;
  ++model.Iwp1;
  ++model.Iwp2;
  ++k;
  return true;
}

void Sa4510(int L, float x, const Kuvicm& m, Kuvikr& c) {
  for (int k = 2; k <= m.Nlp(L); ++k)
    if (m.Xl(L, k - 1) <= x && x < m.Xl(L, k))
      c.Betl(L) = static_cast<float>(std::atan((static_cast<double>(m.Yl(L, k)) - m.Yl(L, k - 1)) /
                                               (static_cast<double>(m.Xl(L, k)) - m.Xl(L, k - 1))));
}

void Sa4516(int i, int L, float x, const Kuvicm& m, Kuvikr& c) {
  for (int k = i; k >= 2; --k) {
    if (m.Xw(k) < x && x < m.Xw(k - 1)) {
      c.Betl(L) = static_cast<float>(std::atan((static_cast<double>(m.Yw(k - 1)) - m.Yw(k)) /
                                               (static_cast<double>(m.Xw(k - 1)) - m.Xw(k))));
      return;
    }
  }
}

}  // namespace wall
