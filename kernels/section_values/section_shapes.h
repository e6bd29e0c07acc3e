// Geometry of the items of a cross-section: the exact outline of plates and
// rolled shapes (root and toe radii, sloped flanges) for the area values, the
// mid-line model for thin-walled theory, the torsion constant of rolled open
// shapes with the fillet contribution, and the holes.
#pragma once

#include "kernels/section_values/thin_walled.h"

#include <string>
#include <vector>

namespace kernels {

struct Point {
  double y = 0.0;
  double z = 0.0;
};

using Outline = std::vector<Point>;  // closed polygon, last point not repeated

// Area integrals of a region: A, first moments Sy = int z dA, Sz = int y dA,
// second moments Iyy = int z^2 dA, Izz = int y^2 dA, Iyz = int y z dA, all
// about the axes' origin.
struct AreaIntegrals {
  double A = 0.0, Sy = 0.0, Sz = 0.0, Iyy = 0.0, Izz = 0.0, Iyz = 0.0;
  void add(const AreaIntegrals& o, double sign);
};

// Integrals of the region a polygon encloses (orientation does not matter).
AreaIntegrals polygon_integrals(const Outline& polygon);

// Area of the part of `subject` inside the convex polygon `clip` (either
// orientation; the subject may be concave).
double area_inside(const Outline& clip, const Outline& subject);

// Integrals of a circular ring (or disc, ri = 0) about its centre (yc, zc).
AreaIntegrals ring_integrals(double yc, double zc, double ro, double ri);

// A polygon whose corner k is rounded with radius radii[k] (0 sharp); the arc
// is replaced by short chords of at most 3 degrees.
Outline rounded_polygon(const std::vector<Point>& corners, const std::vector<double>& radii);

// Torsion constant of a solid rectangle a x b, both short ends free (the
// standard approximation of the series solution, within 0.5 %).
double rectangle_torsion(double a, double b);

// One item in its local axes (origin at the placement point).
struct ItemShape {
  std::vector<Outline> solids;  // material
  std::vector<Outline> voids;   // holes of the outline (tubes)
  bool ring = false;            // round tube: exact circles
  double ring_ro = 0.0, ring_ri = 0.0;
  MidlineModel midline;  // walls in the order of the segments
  double It = 0.0;       // torsion constant of the item alone
  bool closed = false;   // a tube
  double b1 = 0.0, t1 = 0.0, b2 = 0.0, t2 = 0.0, hw = 0.0, s = 0.0;
};

// The shape of item type `type` (0 plate, 1..7 rolled) from its 24 values;
// false with `text` set when a dimension makes no shape.
bool item_shape(int type, const double v[24], ItemShape& shape, std::string& text);

// A hole in the local axes: the rectangle it takes out and the point of the
// mid-line it cuts with the direction of the plate there.
struct HoleCut {
  Outline rectangle;
  Point centre;     // on the plate's mid-line
  Point direction;  // unit vector along the plate
  double diameter = 0.0;
};

// The cut of a hole (position, diameter, plate code) in an item; false with
// `text` when the hole does not lie in its plate.
bool hole_cut(int type, const double v[24], double position, double diameter, int code, HoleCut& cut,
              std::string& text);

}  // namespace kernels
