// Section values of the column's parts (see section_values.h).
#include "column/kernel/section_values.h"

#include "column/kernel/material_laws.h"

#include <algorithm>
#include <utility>

namespace orvastil {

namespace {

struct OutlineSums {
  float A = 0, Sx = 0, Sy = 0;
};

// Area and first moments of a closed outline (vertex n-1 equal to vertex 0)
// from the cross products c_i = x_i y_(i+1) - x_(i+1) y_i.
OutlineSums outline_sums(const PolygonData& p) {
  OutlineSums s;
  for (int i = 0; i + 1 < p.n_outline; ++i) {
    const float c = p.x[i] * p.y[i + 1] - p.x[i + 1] * p.y[i];
    s.A += c / 2.0f;
    s.Sx += (p.x[i] + p.x[i + 1]) * c / 6.0f;
    s.Sy += (p.y[i] + p.y[i + 1]) * c / 6.0f;
  }
  return s;
}

int library_polygon(int mode, const stuedat& record, int s, PolygonData& p, PartValues& values) {
  // 1. The record of the key.
  int nA = 0, nB = 0;
  if (polles(mode + 1, record.sec_key[s], p.x, p.y, p.bar_x, p.bar_y, p.bar_w, nA, nB) != 0) return 1;
  if (nA < 4) return 1;  // fewer than three vertices enclose nothing
  // 2. The closing vertex is the first.
  p.n_outline = nA;
  p.x[nA - 1] = p.x[0];
  p.y[nA - 1] = p.y[0];
  if (mode == 1) p.n_bars = nB;
  // 3. Area, first moments and extents.
  OutlineSums sums = outline_sums(p);
  if (sums.A == 0.0f) return 1;
  if (sums.A < 0.0f) {
    // A clockwise outline: reversed (vertex k with vertex nA - 1 - k), so
    // that the area and the second moments come out positive.
    for (int k = 1; nA - 1 - k > k; ++k) {
      std::swap(p.x[k], p.x[nA - 1 - k]);
      std::swap(p.y[k], p.y[nA - 1 - k]);
    }
    sums = outline_sums(p);
  }
  float x_min = 1e38f, x_max = -1e38f, y_min = 1e38f, y_max = -1e38f;
  for (int i = 0; i + 1 < nA; ++i) {
    x_min = std::min(x_min, p.x[i]);
    x_max = std::max(x_max, p.x[i]);
    y_min = std::min(y_min, p.y[i]);
    y_max = std::max(y_max, p.y[i]);
  }
  values.A = sums.A;
  values.hx = x_max - x_min;
  values.hy = y_max - y_min;
  // 4. Centroid; the outline moved to it.
  const float xs = sums.Sx / sums.A;
  const float ys = sums.Sy / sums.A;
  for (int i = 0; i < nA; ++i) {
    p.x[i] -= xs;
    p.y[i] -= ys;
    p.vertices[i].x = p.x[i];
    p.vertices[i].y = p.y[i];
  }
  // 5. Mode 1: the bars moved to the centroid as well.
  if (mode == 1) {
    for (int i = 0; i < nB; ++i) {
      p.bar_x[i] -= xs;
      p.bar_y[i] -= ys;
    }
    return 0;
  }
  // 6. Second moments about the centroidal axes.
  float Ix = 0, Iy = 0;
  for (int i = 0; i + 1 < nA; ++i) {
    const float x1 = p.x[i], y1 = p.y[i], x2 = p.x[i + 1], y2 = p.y[i + 1];
    const float c = x1 * y2 - x2 * y1;
    Ix += (y1 * y1 + y1 * y2 + y2 * y2) * c / 12.0f;
    Iy += (x1 * x1 + x1 * x2 + x2 * x2) * c / 12.0f;
  }
  values.Ix = Ix;
  values.Iy = Iy;
  return 0;
}

}  // namespace

int qwerte(int mode, const stuedat& record, int s, PolygonData& polygon, PartValues& values) {
  const char type = record.sec_type[s];
  if (type == 'R') {
    const float b = record.sec_dim1[s], h = record.sec_dim2[s];
    values.A = b * h;
    values.Ix = b * h * h * h / 12.0f;
    values.Iy = h * b * b * b / 12.0f;
    values.hx = b;
    values.hy = h;
    return 0;
  }
  if (type == 'K') {
    const float ro = record.sec_dim1[s], ri = record.sec_dim2[s];
    values.A = pi_f * (ro * ro - ri * ri);
    values.Ix = pi_f * (ro * ro * ro * ro - ri * ri * ri * ri) / 4.0f;
    values.Iy = values.Ix;
    values.hx = 2.0f * ro;
    values.hy = 2.0f * ro;
    return 0;
  }
  if (type == '0') {
    values.A = record.sec_dim1[s];
    values.Ix = record.sec_dim3[s];
    values.Iy = record.sec_dim4[s];
    values.hx = record.sec_rho_min[s];
    values.hy = record.sec_rho_max[s];
    return 0;
  }
  return library_polygon(mode, record, s, polygon, values);
}

}  // namespace orvastil
