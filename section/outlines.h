// Outline polygons of the parts of a cross-section and the tests of two
// outlines against each other: the profile dimensions D1..D13 from a
// profile's values, the outline of a rolled profile or a plate placed and
// turned in the section plane, the relation of two outlines, of a point and
// a polygon, and the extents of a turned rectangle.
//
// Single-precision reals throughout, as the profile records hold them; the
// tolerance of every comparison is that of Sgntol (0.00001).
//
// Outline: alternating coordinates y1, z1, y2, z2, ... (section y, section z)
// with their count of reals; closed, the last point repeats the first.
#pragma once

#include <array>
#include <span>

namespace section {

// Pi as a single-precision real.
float Pikonst();

// The dimensions of a profile that the outlines and drawings use.
//   D1  distance of the centroid from the left edge of the bounding rectangle
//       (channel and angle: back of the web; Z: web centre line to flange tip)
//   D2  distance of the centroid from the outer face of the horizontal leg
//       (angle) or of the flange (T)
//   D3  width, D4 height, D5 web or wall thickness, D6 flange thickness
//   D7  root radius (rectangular hollow section: inner corner radius)
//   D8  toe radius (rectangular hollow section: outer corner radius)
//   D9  distance from the flange tip at which D6 holds (channel)
//   D10 flange slope, D11 web slope (T)
//   D12 width of the bounding rectangle
//   D13 height of the centroid above the bottom edge of the bounding
//       rectangle as the profile is drawn
struct Masse {
  float D1 = 0, D2 = 0, D3 = 0, D4 = 0, D5 = 0, D6 = 0, D7 = 0, D8 = 0, D9 = 0, D10 = 0, D11 = 0, D12 = 0, D13 = 0;
};

// The dimensions of shape kind |kind| from the 28 values of a profile record
// (values 11 to 21; 20 and 21 are slopes times 100).
Masse Prmasse(const std::array<float, 28>& values, int kind);

// Status of Pr_koor.
inline constexpr int koor_ok = 0;
inline constexpr int koor_capacity = 1;  // the outline does not fit; nothing written

// Most reals of an outline: a circular hollow section, 51 points.
inline constexpr int outline_max_values = 102;

// Outline of a part: shape kind 1..7 with the values of its profile, or a
// plate (kind 0 or less) of |width| and |thickness|; placed with its
// centroid (plate: centre) at (y0, z0) and turned by |angle| [rad] from the
// y axis towards z. Every point is followed by the midpoint of the edge to
// the next one (a circular hollow section has no midpoints). Returns
// koor_capacity, with nout 0, when the outline holds more than |capacity|
// reals or more than |out| holds.
int Pr_koor(int kind, const std::array<float, 28>& values, float y0, float z0, float angle, int capacity,
            std::span<float> out, int& nout, float width, float thickness);

// Relation of two outlines: 0 apart (touching from outside included);
// 1 identical or an edge of one crosses an edge of the other; 2 one lies
// partly inside and partly outside the other; 3 one lies inside the other;
// 4 inside and touching the other's boundary.
int Prienik(std::span<const float> A, int nA, std::span<const float> B, int nB);

// Relation of point (x, y) to the closed polygon P of n reals: 0 outside,
// 1 inside, 2 on an edge, 3 at a vertex.
void Lkpoin(std::span<const float> P, int n, float x, float y, float tol, int& result);

// Relation of point (xp, yp) to the segment (x1, y1)-(x2, y2): the signed
// angle under which the segment is seen from the point and a code:
//   5 at the first end of a segment shorter than tol, 2 at the first end,
//   4 the segment shorter than tol, 3 at the second end, 1 on the segment,
//   -1 on its line beyond it, 0 off the line.
void Lkwink(float x1, float y1, float xp, float yp, float x2, float y2, float& angle, int& code, float tol);

// Foot (fx, fy) of the perpendicular from (xp, yp) onto the line through
// (x1, y1) and (x2, y2).
void Lotfuss(float& fx, float& fy, float x1, float y1, float x2, float y2, float xp, float yp);

// Extents of a rectangle a wide and b high whose reference point lies c1
// from its left and c2 from its bottom edge, turned by |angle| about that
// point; relative to the reference point, which may lie anywhere.
void Drehbox(float a, float b, float c1, float c2, float angle, float& xmax, float& xmin, float& ymax, float& ymin);

}  // namespace section
