#include "section/outlines.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/core/text_utils.h"

namespace section {

using framework::Sgntol;

namespace {

constexpr float pi = 3.1415927f;

// Points of an outline in the profile's local plane (x across the width,
// y along the height, origin at the centroid) as they are generated.
struct LocalPoint {
  float x, y;
};

// A local point turned by |angle| and placed at (y0, z0): polar form of the
// point, turned, added to the part's position.
void add_turned(std::vector<float>& buffer, LocalPoint p, float y0, float z0, float angle) {
  const float r = std::sqrt(p.x * p.x + p.y * p.y);
  float phi;
  if (Sgntol(p.x) != 0) {
    phi = std::atan(p.y / p.x) + angle;
    if (Sgntol(p.x) == -1) phi += pi;
  } else {
    phi = static_cast<float>(Sgntol(p.y)) * pi / 2.0f + angle;
  }
  buffer.push_back(y0 + r * std::cos(phi));
  buffer.push_back(z0 + r * std::sin(phi));
}

// Root point of the sloped flange and web faces of a T section: the depth dt
// below the flange thickness D6 and the offset dx beyond the half web D5 / 2
// at which the two faces meet. Parallel faces meet at (D5/2, D6). A sloped
// web under a flange without slope meets the flange face at D6, where the
// web is wider than at mid-height by sin(aw) (D4/2 - D6): the limit of the
// sloped-flange formula, which divides by sin af = 0 there.
void tee_root(const Masse& d, float& dt, float& dx) {
  dt = 0.0f;
  dx = 0.0f;
  if (Sgntol(d.D11) != 1) return;
  const float aw = std::atan(d.D11);
  if (Sgntol(d.D10) == 0) {
    dx = std::sin(aw) * (d.D4 / 2.0f - d.D6);
    return;
  }
  const float af = std::atan(d.D10);
  const float g = d.D3 / 4.0f - d.D5 / 2.0f;
  dt = (std::sin(aw) * (d.D4 / 2.0f - d.D6) - g) / (std::sin(aw) - 1.0f / std::sin(af));
  dx = g - dt / std::sin(af);
}

// The points of a shape kind before turning.
std::vector<LocalPoint> shape_points(int kind, const Masse& d) {
  switch (kind) {
    case 1: {  // I section: flange thickness tf at the tip, tw at the web face
      const float tf = d.D6 - d.D3 / 4.0f * d.D10;
      const float tw = d.D6 + (d.D3 / 4.0f - d.D5 / 2.0f) * d.D10;
      const float b = d.D3 / 2, h = d.D4 / 2, s = d.D5 / 2, r = d.D7;
      return {{-b, -h},         {-b, -h + tf},    {-s - r, -h + tw}, {-s, -h + tw + r},
              {-s, h - tw - r}, {-s - r, h - tw}, {-b, h - tf},      {-b, h},
              {b, h},           {b, h - tf},      {s + r, h - tw},   {s, h - tw - r},
              {s, -h + tw + r}, {s + r, -h + tw}, {b, -h + tf},      {b, -h}};
    }
    case 2: {  // channel: t1 at the flange tip, t2 at the web face
      const float t1 = d.D6 - d.D9 * d.D10;
      const float t2 = d.D6 + (d.D3 - d.D9 - d.D5) * d.D10;
      const float h = d.D4 / 2;
      return {{-d.D1, -h},
              {-d.D1, h},
              {d.D3 - d.D1, h},
              {d.D3 - d.D1, h - t1},
              {d.D5 - d.D1, h - t2},
              {d.D5 - d.D1, -h + t2},
              {d.D3 - d.D1, -h + t1},
              {d.D3 - d.D1, -h}};
    }
    case 3: {  // angle: horizontal leg along y = D2, vertical leg along x = -D1
      const float phis[3] = {0.3926991f, 0.7853982f, 1.1780972f};
      std::vector<LocalPoint> p{
          {-d.D1, d.D2 - d.D4}, {-d.D1, d.D2}, {d.D3 - d.D1, d.D2}, {d.D3 - d.D1, d.D2 - d.D6 + d.D8}};
      for (float phi : phis)
        p.push_back({d.D3 - d.D1 - d.D8 + d.D8 * std::cos(phi), d.D2 - d.D6 + d.D8 - d.D8 * std::sin(phi)});
      p.push_back({d.D3 - d.D1 - d.D8, d.D2 - d.D6});
      p.push_back({d.D5 - d.D1 + d.D7, d.D2 - d.D6});
      for (float phi : phis)
        p.push_back({d.D5 - d.D1 + d.D7 - d.D7 * std::sin(phi), d.D2 - d.D6 - d.D7 + d.D7 * std::cos(phi)});
      p.push_back({d.D5 - d.D1, d.D2 - d.D6 - d.D7});
      p.push_back({d.D5 - d.D1, d.D2 - d.D4 + d.D8});
      for (float phi : phis)
        p.push_back({d.D5 - d.D1 - d.D8 + d.D8 * std::cos(phi), d.D2 - d.D4 + d.D8 - d.D8 * std::sin(phi)});
      p.push_back({d.D5 - d.D1 - d.D8, d.D2 - d.D4});
      return p;
    }
    case 4: {  // circular hollow section: outer circle up, inner circle back
      std::vector<LocalPoint> p;
      const float ro = d.D3 / 2, ri = d.D3 / 2 - d.D5;
      for (int k = 0; k <= 24; ++k) {
        const float phi = static_cast<float>(15 * k) * pi / 180.0f;
        p.push_back({ro * std::cos(phi), ro * std::sin(phi)});
      }
      for (int k = 24; k >= 0; --k) {
        const float phi = static_cast<float>(15 * k) * pi / 180.0f;
        p.push_back({ri * std::cos(phi), ri * std::sin(phi)});
      }
      return p;
    }
    case 5: {  // rectangular hollow section: outer and inner rectangle, no radii
      const float b = d.D3 / 2, h = d.D4 / 2;
      return {{-b, -h},
              {-b, h},
              {b, h},
              {b, -h},
              {-b, -h},
              {d.D5 - b, d.D6 - h},
              {b - d.D5, d.D6 - h},
              {b - d.D5, h - d.D6},
              {d.D5 - b, h - d.D6},
              {d.D5 - b, d.D6 - h}};
    }
    case 6: {  // T section: flange at -D2, sloped flange and web
      const float tf = d.D6 - d.D3 / 4.0f * d.D10;
      const float wt = d.D5 / 2.0f - d.D4 / 2.0f * d.D11;
      float dt, dx;
      tee_root(d, dt, dx);
      const float wr = d.D5 / 2 + dx, tr = d.D6 + dt;
      const float b = d.D3 / 2;
      return {{-b, -d.D2},       {-b, tf - d.D2}, {-wr, tr - d.D2}, {-wt, d.D4 - d.D2},
              {wt, d.D4 - d.D2}, {wr, tr - d.D2}, {b, tf - d.D2},   {b, -d.D2}};
    }
    case 7: {  // Z section: D1 from the web's centre line to a flange tip
      const float h = d.D4 / 2, s = d.D5 / 2;
      return {{-d.D1, -h}, {-d.D1, d.D6 - h}, {-s, d.D6 - h}, {-s, h},
              {d.D1, h},   {d.D1, h - d.D6},  {s, h - d.D6},  {s, -h}};
    }
    default: {  // plate of width D3 and thickness D6
      const float b = d.D3 / 2, t = d.D6 / 2;
      return {{-b, -t}, {-b, t}, {b, t}, {b, -t}};
    }
  }
}

// Signed distance of Q from the line through P1 and P2 (only the sign of a
// product of two such distances for one line is used).
float line_distance(float x1, float y1, float x2, float y2, float xq, float yq) {
  if (Sgntol(x1 - x2) == 0) return x1 - xq;
  const float m = (y1 - y2) / (x1 - x2);
  return (yq - m * xq - (y1 - m * x1)) / std::sqrt(m * m + 1.0f);
}

// The class of the points of outline B against outline A (Lkpoin): s the
// class of B's points that are not on A's boundary (2 and above: all on it),
// touch when a point of B lies on A's boundary; false when B's points fall
// on both sides of A's boundary.
bool classify(std::span<const float> A, int nA, std::span<const float> B, int nB, int& s_out, int& touch) {
  int s1 = 0;
  Lkpoin(A, nA, B[0], B[1], 1e-7f, s1);
  if (s1 >= 2) touch = 1;
  const int points = nB / 2;
  for (int k = 1; k < points - 1; ++k) {
    int s = 0;
    Lkpoin(A, nA, B[2 * k], B[2 * k + 1], 1e-7f, s);
    if (s1 >= 2 && s <= 1) s1 = s;
    if (s >= 2) touch = 1;
    if (s1 <= 1 && s <= 1 && s != s1) return false;
  }
  s_out = s1;
  return true;
}

}  // namespace

float Pikonst() { return pi; }

Masse Prmasse(const std::array<float, 28>& values, int kind) {
  Masse d;
  d.D1 = values[10];
  d.D2 = values[11];
  d.D3 = values[12];
  d.D4 = values[13];
  d.D5 = values[14];
  d.D6 = values[15];
  d.D7 = values[16];
  d.D8 = values[17];
  d.D9 = values[18];
  d.D10 = values[19] / 100.0f;
  d.D11 = values[20] / 100.0f;
  d.D12 = values[12];
  d.D13 = values[11];
  if (kind == 7) {
    d.D1 = values[12] - values[14] / 2.0f;
    d.D12 = 2.0f * d.D1;
  }
  if (kind == 6) d.D13 = values[13] - values[11];
  return d;
}

// Pr_koor:
//  1. dimensions from the profile (a plate: D3 the width, D6 the thickness);
//  2. the points of the shape kind, each turned and placed (a circular
//     hollow section is not turned: it is the same at every angle);
//  3. the first point once more to close the polygon;
//  4. into out: the circular hollow section as it stands, every other shape
//     with the midpoint of each edge after its first point and the closing
//     point last.
int Pr_koor(int kind, const std::array<float, 28>& values, float y0, float z0, float angle, int capacity,
            std::span<float> out, int& nout, float width, float thickness) {
  nout = 0;
  Masse d;
  if (kind > 0) {
    d = Prmasse(values, kind);
  } else {
    d.D3 = width;
    d.D6 = thickness;
  }
  const int shape = kind > 0 ? kind : 0;
  std::vector<float> buffer;
  for (const LocalPoint& p : shape_points(shape, d)) add_turned(buffer, p, y0, z0, shape == 4 ? 0.0f : angle);
  buffer.push_back(buffer[0]);
  buffer.push_back(buffer[1]);
  const int count = static_cast<int>(buffer.size());
  const int n = shape == 4 ? count : 4 * (count / 2) - 2;
  if (n > capacity || n > static_cast<int>(out.size())) return koor_capacity;
  if (shape == 4) {
    std::copy(buffer.begin(), buffer.end(), out.begin());
  } else {
    int k = 0;
    for (int i = 0; i + 3 < count; i += 2) {
      out[k++] = buffer[i];
      out[k++] = buffer[i + 1];
      out[k++] = (buffer[i] + buffer[i + 2]) / 2.0f;
      out[k++] = (buffer[i + 1] + buffer[i + 3]) / 2.0f;
    }
    out[k++] = buffer[count - 2];
    out[k++] = buffer[count - 1];
  }
  nout = n;
  return koor_ok;
}

// Prienik:
//  1. identical outlines: 1;
//  2. an edge of A that properly crosses an edge of B (the ends of each on
//     strictly opposite sides of the other's line): 1;
//  3. B's points against A, then A's points against B: points on both sides
//     of the boundary: 2;
//  4. all points of one inside the other: 3, or 4 when a point of either
//     lies on the other's boundary; otherwise 0.
int Prienik(std::span<const float> A, int nA, std::span<const float> B, int nB) {
  if (nA == nB) {
    bool same = true;
    for (int i = 0; i < nA && same; ++i) same = Sgntol(A[i] - B[i]) == 0;
    if (same) return 1;
  }
  for (int i = 0; i + 3 < nA; i += 2) {
    for (int j = 0; j + 3 < nB; j += 2) {
      const float d1 = line_distance(A[i], A[i + 1], A[i + 2], A[i + 3], B[j + 2], B[j + 3]);
      const float d2 = line_distance(A[i], A[i + 1], A[i + 2], A[i + 3], B[j], B[j + 1]);
      if (d1 * d2 >= -1e-7f) continue;
      const float d3 = line_distance(B[j], B[j + 1], B[j + 2], B[j + 3], A[i + 2], A[i + 3]);
      const float d4 = line_distance(B[j], B[j + 1], B[j + 2], B[j + 3], A[i], A[i + 1]);
      if (d3 * d4 < -1e-7f) return 1;
    }
  }
  int touch = 0, s1 = 0, s2 = 0;
  if (!classify(A, nA, B, nB, s1, touch)) return 2;
  if (!classify(B, nB, A, nA, s2, touch)) return 2;
  if (s1 == 1 || s2 == 1) return 3 + touch;
  return 0;
}

// Lkpoin:
//  1. outside the bounding box of the polygon by more than tol: outside;
//  2. each edge in turn (Lkwink): at a vertex 3, on an edge 2, otherwise
//     the angle under which the edge is seen is summed;
//  3. a sum of more than 1 in magnitude (the full turn of an enclosing
//     polygon): inside.
void Lkpoin(std::span<const float> P, int n, float x, float y, float tol, int& result) {
  result = 0;
  if (n < 2) return;
  float xmin = P[0], xmax = P[0], ymin = P[1], ymax = P[1];
  for (int i = 0; i + 1 < n; i += 2) {
    xmin = std::min(xmin, P[i]);
    xmax = std::max(xmax, P[i]);
    ymin = std::min(ymin, P[i + 1]);
    ymax = std::max(ymax, P[i + 1]);
  }
  if (x < xmin - tol || x > xmax + tol || y < ymin - tol || y > ymax + tol) return;
  float sum = 0.0f;
  for (int i = 0; i + 3 < n; i += 2) {
    float angle = 0.0f;
    int code = 0;
    Lkwink(P[i], P[i + 1], x, y, P[i + 2], P[i + 3], angle, code, tol);
    if (code == 2 || code == 3 || code == 5) {
      result = 3;
      return;
    }
    if (code == 1) {
      result = 2;
      return;
    }
    sum += angle;
  }
  if (std::fabs(sum) > 1.0f) result = 1;
}

void Lkwink(float x1, float y1, float xp, float yp, float x2, float y2, float& angle, int& code, float tol) {
  const float t = std::max(tol, 0.00001f);
  code = 0;
  angle = 0.0f;
  const bool near1 = std::hypot(xp - x1, yp - y1) < t;
  const bool is_short = std::hypot(x2 - x1, y2 - y1) < t;
  if (near1 || is_short) {
    code = near1 && is_short ? 5 : near1 ? 2 : 4;
    return;
  }
  if (std::hypot(xp - x2, yp - y2) < t) {
    code = 3;
    return;
  }
  const double ax = static_cast<double>(xp) - x1, ay = static_cast<double>(yp) - y1;
  const double bx = static_cast<double>(xp) - x2, by = static_cast<double>(yp) - y2;
  const double dot = ax * bx + ay * by;
  float fx = 0.0f, fy = 0.0f;
  Lotfuss(fx, fy, x1, y1, x2, y2, xp, yp);
  if (std::hypot(xp - fx, yp - fy) < t) {
    if (dot > 0.0) {
      code = -1;
    } else {
      code = 1;
      angle = Pikonst();
    }
    return;
  }
  const double cross = bx * ay - by * ax;
  double k = dot / (std::hypot(ax, ay) * std::hypot(bx, by));
  k = std::clamp(k, -1.0, 1.0);
  angle = static_cast<float>(std::acos(k));
  if (cross > 0.0) angle = -angle;
}

void Lotfuss(float& fx, float& fy, float x1, float y1, float x2, float y2, float xp, float yp) {
  const double dx = static_cast<double>(x2) - x1, dy = static_cast<double>(y2) - y1;
  if (std::fabs(dx) < 0.0001 && std::fabs(dy) < 0.0001) {
    fx = x1;
    fy = y1;
  } else if (std::fabs(dx) < 0.0001) {
    fx = x1;
    fy = yp;
  } else if (std::fabs(dy) < 0.0001) {
    fx = xp;
    fy = y1;
  } else {
    const double u = ((xp - x1) * dx / dy + (yp - y1)) * dx * dy / (dx * dx + dy * dy);
    fx = static_cast<float>(x1 + u);
    fy = static_cast<float>(y1 + dy / dx * u);
  }
}

// Drehbox: the four corners relative to the reference point, each turned by
// the angle as a vector; the extents of the turned corners. Turning the
// vectors themselves holds wherever the reference point lies.
void Drehbox(float a, float b, float c1, float c2, float angle, float& xmax, float& xmin, float& ymax, float& ymin) {
  const LocalPoint corners[4] = {{-c1, -c2}, {a - c1, -c2}, {a - c1, b - c2}, {-c1, b - c2}};
  const float c = std::cos(angle), s = std::sin(angle);
  for (int k = 0; k < 4; ++k) {
    const float x = corners[k].x * c - corners[k].y * s;
    const float y = corners[k].x * s + corners[k].y * c;
    if (k == 0) {
      xmax = xmin = x;
      ymax = ymin = y;
      continue;
    }
    xmax = std::max(xmax, x);
    xmin = std::min(xmin, x);
    ymax = std::max(ymax, y);
    ymin = std::min(ymin, y);
  }
}

}  // namespace section
