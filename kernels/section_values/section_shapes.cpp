// Item geometry: exact outlines, mid-line models, torsion constants and holes.
//
// Local axes of a rolled shape as the outline routines draw it: x along the
// section's y, "y" along the section's z (pointing down in pictures), origin at
// the placement point (the shape's centroid when D1, D2 are the tabulated
// centroid distances). Here they are named y (across) and z (down).
//
// The walls of a mid-line model come in the order of the output's segments.
// In rolled I, U and Z shapes the web is the second plate, after the first
// flange (outstand): the width-to-thickness checks take the second plate of
// these shapes as the internal plate and every other one as an outstand.
// Holes do not change the order: the pieces of a holed plate come back as
// the one segment of that plate.
#include "kernels/section_values/section_shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kernels {

// Sutherland-Hodgman: the subject clipped at each side of `clip` in turn.
double area_inside(const Outline& clip, const Outline& subject) {
  double signed_area = 0.0;
  for (std::size_t i = 0; i < clip.size(); ++i)
    signed_area += clip[i].y * clip[(i + 1) % clip.size()].z - clip[(i + 1) % clip.size()].y * clip[i].z;
  const double sense = signed_area >= 0.0 ? 1.0 : -1.0;
  Outline poly = subject;
  for (std::size_t i = 0; i < clip.size() && !poly.empty(); ++i) {
    const Point& a = clip[i];
    const Point& b = clip[(i + 1) % clip.size()];
    auto side = [&](const Point& p) { return sense * ((b.y - a.y) * (p.z - a.z) - (b.z - a.z) * (p.y - a.y)); };
    Outline out;
    for (std::size_t k = 0; k < poly.size(); ++k) {
      const Point& p = poly[k];
      const Point& q = poly[(k + 1) % poly.size()];
      const double sp = side(p), sq = side(q);
      if (sp >= 0.0) out.push_back(p);
      if ((sp >= 0.0) != (sq >= 0.0)) {
        const double f = sp / (sp - sq);
        out.push_back({p.y + (q.y - p.y) * f, p.z + (q.z - p.z) * f});
      }
    }
    poly = std::move(out);
  }
  return poly.size() < 3 ? 0.0 : polygon_integrals(poly).A;
}

namespace {

constexpr double pi = std::numbers::pi;

// Dimensions of a rolled shape from its values (see section_values.h).
struct Dims {
  double D1, D2, D3, D4, D5, D6, D7, D8, D9, D10, D11;
};

Dims dims(const double v[24]) {
  return Dims{v[13], v[14], v[15], v[16], v[17], v[18], v[19], v[20], v[21], v[22] / 100.0, v[23] / 100.0};
}

// A wall of linearly varying thickness from node a to q, as four walls of
// their mean thickness (one plate of the output).
void add_tapered_wall(MidlineModel& m, int a, Point q, double ta, double tb, int& b_out) {
  const int pieces = std::fabs(ta - tb) > 1e-12 ? 4 : 1;
  const int plate = pieces > 1 ? static_cast<int>(m.walls.size()) : -1;
  const Point p{m.nodes[a].y, m.nodes[a].z};
  int from = a;
  for (int k = 1; k <= pieces; ++k) {
    const double f = static_cast<double>(k) / pieces;
    m.nodes.push_back({p.y + (q.y - p.y) * f, p.z + (q.z - p.z) * f});
    const int to = static_cast<int>(m.nodes.size()) - 1;
    const double fm = (k - 0.5) / pieces;
    const double t = ta + (tb - ta) * fm;
    m.walls.push_back({from, to, t, t, plate});
    from = to;
  }
  b_out = from;
}

// Area of the part of a polygon inside the box y1..y2, z1..z2 (the polygon
// may be concave).
double box_area(const Outline& polygon, double y1, double y2, double z1, double z2) {
  const double ya = std::min(y1, y2), yb = std::max(y1, y2);
  const double za = std::min(z1, z2), zb = std::max(z1, z2);
  return area_inside({{ya, za}, {yb, za}, {yb, zb}, {ya, zb}}, polygon);
}

// A sloped flange outstand in the mid-line model. Its mid-line is the line of
// the flange's mid-thickness, which for a flange tapering at the slope k
// against a flat outer face runs at k/2 to that face, from the web's centre
// line (node `junction`, which the caller places on that line) to the tip:
//   z(y) = z_outer + inward * t(y) / 2,  t(y) = t_tip + k |y_tip - y|.
// The piece from the web's centre line to the web face has the flange's
// thickness there; beyond the face the outstand is cut into pieces whose
// thickness carries the real material of the outline over each piece (the
// taper, the rounded toe that takes material off the tip where the sectorial
// coordinate is largest, and the root fillet), taken from the outline within
// z_reach of the outer face. All pieces are one plate of the output. Returns
// the tip node.
int add_sloped_outstand(MidlineModel& m, int junction, const Outline& solid, double y_face, double y_tip,
                        double z_outer, double inward, double t_tip, double k, double z_reach) {
  auto thickness = [&](double y) { return t_tip + k * std::fabs(y_tip - y); };
  auto node = [&](double y) {
    m.nodes.push_back({y, z_outer + inward * thickness(y) / 2.0});
    return static_cast<int>(m.nodes.size()) - 1;
  };
  const int plate = static_cast<int>(m.walls.size());
  const double y_web = m.nodes[junction].y;
  int from = junction;
  int to = node(y_face);
  m.walls.push_back({from, to, thickness(0.5 * (y_web + y_face)), thickness(0.5 * (y_web + y_face)), plate});
  const int pieces = 12;
  for (int i = 0; i < pieces; ++i) {
    from = to;
    const double ya = y_face + (y_tip - y_face) * i / pieces;
    const double yb = y_face + (y_tip - y_face) * (i + 1) / pieces;
    to = node(yb);
    const MidlineNode& a = m.nodes[from];
    const MidlineNode& b = m.nodes[to];
    const double length = std::hypot(b.y - a.y, b.z - a.z);
    double t = box_area(solid, ya, yb, z_outer, z_outer + inward * z_reach) / length;
    if (!(t > 0.0)) t = thickness(0.5 * (ya + yb));
    m.walls.push_back({from, to, t, t, plate});
  }
  return to;
}

int add_node(MidlineModel& m, double y, double z) {
  m.nodes.push_back({y, z});
  return static_cast<int>(m.nodes.size()) - 1;
}

void add_wall(MidlineModel& m, int a, int b, double t) { m.walls.push_back({a, b, t, t}); }

// Torsion constant of a rectangle of length a and thickness b with one free end.
double rectangle_torsion_one_end(double a, double b) {
  return a * b * b * b * (1.0 / 3.0 - 0.105 * (b / a) * (1.0 - std::pow(b / a, 4) / 192.0));
}

// Fillet contribution at a T junction (flange thickness tf, stem tw, root r):
// alpha D^4 after El Darwish and Johnston in the form of the standard
// torsion tables.
double tee_junction(double tf, double tw, double r) {
  const double alpha = std::min(tf, tw) / std::max(tf, tw) * (0.15 + 0.1 * r / tf);
  const double D = ((tf + r) * (tf + r) + r * tw + tw * tw / 4.0) / (2.0 * r + tf);
  return alpha * std::pow(D, 4);
}

// Fillet contribution at an L junction (leg thicknesses b through, d ending,
// root r).
double ell_junction(double b, double d, double r) {
  const double alpha = d / b * (0.07 + 0.076 * r / b);
  const double D = 2.0 * (d + b + 3.0 * r - std::sqrt(2.0 * (2.0 * r + b) * (2.0 * r + d)));
  return alpha * std::pow(D, 4);
}

bool positive(double x) { return x > 0.0 && std::isfinite(x); }

// Thickness of a plate of constant thickness with the same integral of t^3
// as a plate tapering linearly from ta to tb (the torsion of a sloped flange).
double torsion_thickness(double ta, double tb) {
  if (std::fabs(ta - tb) < 1e-12 * std::max(ta, tb)) return ta;
  return std::cbrt((std::pow(ta, 4) - std::pow(tb, 4)) / (4.0 * (ta - tb)));
}

}  // namespace

double rectangle_torsion(double a, double b) {
  if (a < b) std::swap(a, b);
  return a * b * b * b * (1.0 / 3.0 - 0.21 * (b / a) * (1.0 - std::pow(b / a, 4) / 12.0));
}

void AreaIntegrals::add(const AreaIntegrals& o, double sign) {
  A += sign * o.A;
  Sy += sign * o.Sy;
  Sz += sign * o.Sz;
  Iyy += sign * o.Iyy;
  Izz += sign * o.Izz;
  Iyz += sign * o.Iyz;
}

AreaIntegrals polygon_integrals(const Outline& p) {
  AreaIntegrals r;
  const std::size_t n = p.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Point& a = p[i];
    const Point& b = p[(i + 1) % n];
    const double c = a.y * b.z - b.y * a.z;
    r.A += c / 2.0;
    r.Sz += (a.y + b.y) * c / 6.0;
    r.Sy += (a.z + b.z) * c / 6.0;
    r.Izz += (a.y * a.y + a.y * b.y + b.y * b.y) * c / 12.0;
    r.Iyy += (a.z * a.z + a.z * b.z + b.z * b.z) * c / 12.0;
    r.Iyz += (a.y * b.z + 2.0 * a.y * a.z + 2.0 * b.y * b.z + b.y * a.z) * c / 24.0;
  }
  if (r.A < 0.0) {
    AreaIntegrals flipped;
    flipped.add(r, -1.0);
    return flipped;
  }
  return r;
}

AreaIntegrals ring_integrals(double yc, double zc, double ro, double ri) {
  AreaIntegrals r;
  r.A = pi * (ro * ro - ri * ri);
  const double I = pi * (std::pow(ro, 4) - std::pow(ri, 4)) / 4.0;
  r.Sy = r.A * zc;
  r.Sz = r.A * yc;
  r.Iyy = I + r.A * zc * zc;
  r.Izz = I + r.A * yc * yc;
  r.Iyz = r.A * yc * zc;
  return r;
}

Outline rounded_polygon(const std::vector<Point>& corners, const std::vector<double>& radii) {
  Outline out;
  const std::size_t n = corners.size();
  for (std::size_t k = 0; k < n; ++k) {
    const Point& v = corners[k];
    const double r = radii[k];
    if (!(r > 0.0)) {
      out.push_back(v);
      continue;
    }
    const Point& prev = corners[(k + n - 1) % n];
    const Point& next = corners[(k + 1) % n];
    double uy = prev.y - v.y, uz = prev.z - v.z;
    double wy = next.y - v.y, wz = next.z - v.z;
    const double lu = std::hypot(uy, uz), lw = std::hypot(wy, wz);
    uy /= lu, uz /= lu, wy /= lw, wz /= lw;
    const double cos_a = std::clamp(uy * wy + uz * wz, -1.0, 1.0);
    const double half = std::acos(cos_a) / 2.0;  // half the corner angle
    if (half < 1e-6 || half > pi / 2.0 - 1e-6) {
      out.push_back(v);
      continue;
    }
    const double tangent = r / std::tan(half);
    const Point t1{v.y + uy * tangent, v.z + uz * tangent};
    const Point t2{v.y + wy * tangent, v.z + wz * tangent};
    double by = uy + wy, bz = uz + wz;
    const double lb = std::hypot(by, bz);
    by /= lb, bz /= lb;
    const double dc = r / std::sin(half);
    const Point c{v.y + by * dc, v.z + bz * dc};
    double a1 = std::atan2(t1.z - c.z, t1.y - c.y);
    double a2 = std::atan2(t2.z - c.z, t2.y - c.y);
    double sweep = a2 - a1;
    while (sweep > pi) sweep -= 2.0 * pi;
    while (sweep < -pi) sweep += 2.0 * pi;
    // (the small allowance keeps mirrored arcs at the same number of chords)
    const int steps = std::max(2, static_cast<int>(std::ceil(std::fabs(sweep) / (pi / 60.0) - 1e-6)));
    for (int i = 0; i <= steps; ++i) {
      const double a = a1 + sweep * i / steps;
      out.push_back({c.y + r * std::cos(a), c.z + r * std::sin(a)});
    }
  }
  return out;
}

namespace {

// An I section, parallel or sloped flanges; D6 holds at b/4 from the tip.
bool i_shape(const Dims& d, ItemShape& s, std::string& text) {
  const double b = d.D3, h = d.D4, tw = d.D5, r = d.D7;
  MidlineModel& m = s.midline;
  const double k = d.D10;
  const double tf_tip = d.D6 - b / 4.0 * k;
  const double tf_web = d.D6 + (b / 4.0 - tw / 2.0) * k;
  if (!positive(tf_tip) || !(2.0 * tf_web < h) || !(tw < b)) {
    text = "I-Profil: Abmessungen ergeben keinen Querschnitt";
    return false;
  }
  const double rt = d.D8;
  s.solids.push_back(rounded_polygon({{-b / 2, -h / 2},
                                      {b / 2, -h / 2},
                                      {b / 2, -h / 2 + tf_tip},
                                      {tw / 2, -h / 2 + tf_web},
                                      {tw / 2, h / 2 - tf_web},
                                      {b / 2, h / 2 - tf_tip},
                                      {b / 2, h / 2},
                                      {-b / 2, h / 2},
                                      {-b / 2, h / 2 - tf_tip},
                                      {-tw / 2, h / 2 - tf_web},
                                      {-tw / 2, -h / 2 + tf_web},
                                      {-b / 2, -h / 2 + tf_tip}},
                                     {0, 0, rt, r, r, rt, 0, 0, rt, r, r, rt}));
  // Mid-line: flanges at half their mean thickness from the outer face.
  const double tf_mean = d.D6 - tw / 4.0 * k;
  const double zt = -h / 2 + tf_mean / 2, zb = h / 2 - tf_mean / 2;
  const int top = add_node(m, 0.0, zt), bottom = add_node(m, 0.0, zb);
  int end = 0;
  const double t_at_web = d.D6 + b / 4.0 * k;  // thickness at the web line
  add_tapered_wall(m, top, {-b / 2, zt}, t_at_web, tf_tip, end);
  add_wall(m, top, bottom, tw);  // the web: the second plate
  add_tapered_wall(m, top, {b / 2, zt}, t_at_web, tf_tip, end);
  add_tapered_wall(m, bottom, {-b / 2, zb}, t_at_web, tf_tip, end);
  add_tapered_wall(m, bottom, {b / 2, zb}, t_at_web, tf_tip, end);
  s.It = 2.0 * rectangle_torsion(b, torsion_thickness(tf_web, tf_tip)) + (h - 2.0 * tf_mean) * tw * tw * tw / 3.0 +
         2.0 * tee_junction(tf_mean, tw, r);
  s.b1 = s.b2 = b;
  s.t1 = s.t2 = tf_mean;
  s.hw = h - 2.0 * tf_mean;
  s.s = tw;
  return true;
}

// A channel: back of the web at -D1, D6 holds at D9 from the tip.
bool channel_shape(const Dims& d, ItemShape& s, std::string& text) {
  const double b = d.D3, h = d.D4, tw = d.D5, r = d.D7;
  MidlineModel& m = s.midline;
  const double k = d.D10;
  const double tip = b - d.D1, back = -d.D1;
  const double tf_tip = d.D6 - d.D9 * k;
  const double tf_web = d.D6 + (b - d.D9 - tw) * k;
  if (!positive(tf_tip) || !positive(tf_web) || !(2.0 * tf_web < h) || !(tw < b) || !(d.D1 < b)) {
    text = "U-Profil: Abmessungen ergeben keinen Querschnitt";
    return false;
  }
  const double rt = d.D8;
  s.solids.push_back(rounded_polygon({{back, -h / 2},
                                      {tip, -h / 2},
                                      {tip, -h / 2 + tf_tip},
                                      {back + tw, -h / 2 + tf_web},
                                      {back + tw, h / 2 - tf_web},
                                      {tip, h / 2 - tf_tip},
                                      {tip, h / 2},
                                      {back, h / 2}},
                                     {0, 0, rt, r, r, rt, 0, 0}));
  const double tf_mean = 0.5 * (tf_tip + tf_web);
  const double yw = back + tw / 2;
  if (k != 0.0) {
    // flanges along the line of their mid-thickness (see add_sloped_outstand)
    const double t_at_web = d.D6 + (b - d.D9 - tw / 2) * k;  // at the web's centre line
    const int top = add_node(m, yw, -h / 2 + t_at_web / 2), bottom = add_node(m, yw, h / 2 - t_at_web / 2);
    const Outline& solid = s.solids.front();
    add_sloped_outstand(m, top, solid, back + tw, tip, -h / 2, 1.0, tf_tip, k, h / 2);
    add_wall(m, top, bottom, tw);
    add_sloped_outstand(m, bottom, solid, back + tw, tip, h / 2, -1.0, tf_tip, k, h / 2);
  } else {
    const double zt = -h / 2 + tf_mean / 2, zb = h / 2 - tf_mean / 2;
    const int top = add_node(m, yw, zt), bottom = add_node(m, yw, zb);
    add_wall(m, top, add_node(m, tip, zt), tf_mean);
    add_wall(m, top, bottom, tw);
    add_wall(m, bottom, add_node(m, tip, zb), tf_mean);
  }
  s.It = 2.0 * rectangle_torsion_one_end(b, torsion_thickness(tf_web, tf_tip)) +
         (h - 2.0 * tf_mean) * tw * tw * tw / 3.0 + 2.0 * ell_junction(tf_mean, tw, r);
  s.b1 = s.b2 = b;
  s.t1 = s.t2 = tf_mean;
  s.hw = h - 2.0 * tf_mean;
  s.s = tw;
  return true;
}

// An angle: heel at (-D1, D2), horizontal leg D3 x D6, vertical leg D4 x D5.
bool angle_shape(const Dims& d, ItemShape& s, std::string& text) {
  const double b = d.D3, h = d.D4, r = d.D7;
  MidlineModel& m = s.midline;
  const double left = -d.D1, face = d.D2, tl = d.D6, tv = d.D5, rt = d.D8;
  if (!(tv < b) || !(tl < h)) {
    text = "L-Profil: Abmessungen ergeben keinen Querschnitt";
    return false;
  }
  s.solids.push_back(rounded_polygon({{left, face - h},
                                      {left, face},
                                      {left + b, face},
                                      {left + b, face - tl},
                                      {left + tv, face - tl},
                                      {left + tv, face - h}},
                                     {0, 0, 0, rt, r, rt}));
  const double yh = left + tv / 2, zh = face - tl / 2;
  const int heel = add_node(m, yh, zh);
  add_wall(m, heel, add_node(m, left + b, zh), tl);
  add_wall(m, heel, add_node(m, yh, face - h), tv);
  s.It = rectangle_torsion(b, tl) + rectangle_torsion_one_end(h - tl, tv) + ell_junction(tl, tv, r);
  s.b1 = b;
  s.t1 = tl;
  s.hw = h - tl;
  s.s = tv;
  return true;
}

// A round tube: outside diameter D3, wall D5.
bool round_tube_shape(const Dims& d, ItemShape& s, std::string& text) {
  const double b = d.D3, tw = d.D5;
  MidlineModel& m = s.midline;
  const double ro = b / 2, ri = b / 2 - tw;
  if (!(ri > 0.0)) {
    text = "Rohr: Wanddicke nicht kleiner als der Radius";
    return false;
  }
  s.ring = true;
  s.closed = true;
  s.ring_ro = ro;
  s.ring_ri = ri;
  const double rm = (ro + ri) / 2;
  const int n = 24;
  for (int i = 0; i < n; ++i) add_node(m, rm * std::cos(2.0 * pi * i / n), rm * std::sin(2.0 * pi * i / n));
  for (int i = 0; i < n; ++i) add_wall(m, i, (i + 1) % n, tw);
  s.It = pi * (std::pow(ro, 4) - std::pow(ri, 4)) / 2.0;
  s.hw = b - 2.0 * tw;
  s.s = tw;
  return true;
}

// A rectangular tube: width D3, height D4, side walls D5, top and bottom
// D6, inner corner radius D7, outer corner radius D8.
bool rectangular_tube_shape(const Dims& d, ItemShape& s, std::string& text) {
  const double b = d.D3, h = d.D4, tw = d.D5;
  MidlineModel& m = s.midline;
  const double tf = d.D6, ri = d.D7, ro = d.D8;
  if (!(2.0 * tw < b) || !(2.0 * tf < h) || ro > std::min(b, h) / 2 || ri > std::min(b - 2 * tw, h - 2 * tf) / 2) {
    text = "Rechteckrohr: Abmessungen ergeben keinen Querschnitt";
    return false;
  }
  s.closed = true;
  s.solids.push_back(
      rounded_polygon({{-b / 2, -h / 2}, {b / 2, -h / 2}, {b / 2, h / 2}, {-b / 2, h / 2}}, {ro, ro, ro, ro}));
  const double bi = b / 2 - tw, hi = h / 2 - tf;
  s.voids.push_back(rounded_polygon({{-bi, -hi}, {bi, -hi}, {bi, hi}, {-bi, hi}}, {ri, ri, ri, ri}));
  const double ym = (b - tw) / 2, zm = (h - tf) / 2;
  const int n0 = add_node(m, -ym, -zm), n1 = add_node(m, ym, -zm);
  const int n2 = add_node(m, ym, zm), n3 = add_node(m, -ym, zm);
  add_wall(m, n0, n1, tf);
  add_wall(m, n1, n2, tw);
  add_wall(m, n2, n3, tf);
  add_wall(m, n3, n0, tw);
  // Torsion constant of hot-finished hollow sections (EN 10210-2):
  // It = t^3 hp / 3 + 2 K Ah with the mean corner radius Rc.
  const double t = 0.5 * (tw + tf);
  const double Rc = 0.5 * (ro + ri);
  const double hp = 2.0 * ((b - t) + (h - t)) - 2.0 * Rc * (4.0 - pi);
  const double Ah = (b - t) * (h - t) - Rc * Rc * (4.0 - pi);
  const double K = 2.0 * Ah * t / hp;
  s.It = t * t * t * hp / 3.0 + 2.0 * K * Ah;
  s.b1 = s.b2 = b;
  s.t1 = s.t2 = tf;
  s.hw = h - 2.0 * tf;
  s.s = tw;
  return true;
}

// A T section: flange face at -D2, flange D3 x D6, stem to D4 - D2.
bool tee_shape(const Dims& d, ItemShape& s, std::string& text) {
  const double b = d.D3, h = d.D4, tw = d.D5, r = d.D7;
  MidlineModel& m = s.midline;
  const double kf = d.D10, kw = d.D11;
  const double tf_tip = d.D6 - b / 4.0 * kf;
  const double wt = tw / 2 - h / 2 * kw;  // half stem thickness at its toe
  double dt = 0.0, dx = 0.0;
  if (kw > 1e-5 && kf > 1e-5) {
    const double af = std::atan(kf), aw = std::atan(kw), g = b / 4 - tw / 2;
    dt = (std::sin(aw) * (h / 2 - d.D6) - g) / (std::sin(aw) - 1.0 / std::sin(af));
    dx = g - dt / std::sin(af);
  }
  const double wr = tw / 2 + dx, tr = d.D6 + dt;
  const double top = -d.D2, rt = d.D8;
  if (!positive(tf_tip) || !positive(wt) || !(tr < h) || !(wr < b / 2)) {
    text = "T-Profil: Abmessungen ergeben keinen Querschnitt";
    return false;
  }
  s.solids.push_back(rounded_polygon({{-b / 2, top},
                                      {b / 2, top},
                                      {b / 2, top + tf_tip},
                                      {wr, top + tr},
                                      {wt, top + h},
                                      {-wt, top + h},
                                      {-wr, top + tr},
                                      {-b / 2, top + tf_tip}},
                                     {0, 0, rt, r, 0, 0, r, rt}));
  const double tf_mean = 0.5 * (tf_tip + tr);
  const double zf = top + tf_mean / 2;
  const int joint = add_node(m, 0.0, zf);
  int end = 0;
  add_tapered_wall(m, joint, {0.0, top + h}, 2.0 * wr, 2.0 * wt, end);
  add_tapered_wall(m, joint, {-b / 2, zf}, tr, tf_tip, end);
  add_tapered_wall(m, joint, {b / 2, zf}, tr, tf_tip, end);
  const double stem = wr + wt;  // mean stem thickness
  s.It = rectangle_torsion(b, torsion_thickness(tr, tf_tip)) +
         rectangle_torsion_one_end(h - tf_mean, torsion_thickness(2.0 * wr, 2.0 * wt)) + tee_junction(tf_mean, stem, r);
  s.b1 = b;
  s.t1 = tf_mean;
  s.hw = h - tf_mean;
  s.s = stem;
  return true;
}

// A Z section: flange tips at -D1 (upper) and +D1 (lower), D1 = D3 - D5/2.
bool zed_shape(const Dims& d, ItemShape& s, std::string& text) {
  const double b = d.D3, h = d.D4, tw = d.D5, r = d.D7;
  MidlineModel& m = s.midline;
  const double a = b - tw / 2, tf = d.D6;
  if (!(2.0 * tf < h) || !(tw < b)) {
    text = "Z-Profil: Abmessungen ergeben keinen Querschnitt";
    return false;
  }
  s.solids.push_back(rounded_polygon({{-a, -h / 2},
                                      {tw / 2, -h / 2},
                                      {tw / 2, h / 2 - tf},
                                      {a, h / 2 - tf},
                                      {a, h / 2},
                                      {-tw / 2, h / 2},
                                      {-tw / 2, -h / 2 + tf},
                                      {-a, -h / 2 + tf}},
                                     {0, 0, r, 0, 0, 0, r, 0}));
  const double zt = -h / 2 + tf / 2, zb = h / 2 - tf / 2;
  const int top = add_node(m, 0.0, zt), bottom = add_node(m, 0.0, zb);
  add_wall(m, top, add_node(m, -a, zt), tf);
  add_wall(m, top, bottom, tw);
  add_wall(m, bottom, add_node(m, a, zb), tf);
  s.It = 2.0 * rectangle_torsion_one_end(b, tf) + (h - 2.0 * tf) * tw * tw * tw / 3.0 + 2.0 * ell_junction(tf, tw, r);
  s.b1 = s.b2 = b;
  s.t1 = s.t2 = tf;
  s.hw = h - 2.0 * tf;
  s.s = tw;
  return true;
}

}  // namespace

bool item_shape(int type, const double v[24], ItemShape& s, std::string& text) {
  s = ItemShape{};
  MidlineModel& m = s.midline;
  if (type == 0) {
    const double b = v[15], t = v[18];
    if (!positive(b) || !positive(t)) {
      text = "Blechbreite oder Blechdicke nicht positiv";
      return false;
    }
    s.solids.push_back({{-b / 2, -t / 2}, {b / 2, -t / 2}, {b / 2, t / 2}, {-b / 2, t / 2}});
    add_wall(m, add_node(m, -b / 2, 0.0), add_node(m, b / 2, 0.0), t);
    s.It = b * t * t * t / 3.0;
    return true;
  }
  const Dims d = dims(v);
  const bool tube = type == 4;  // needs diameter and wall only
  const bool sizes = positive(d.D3) && positive(d.D5) && (tube || (positive(d.D4) && positive(d.D6))) && d.D7 >= 0.0 &&
                     d.D8 >= 0.0 && std::isfinite(d.D10) && std::isfinite(d.D11);
  if (!sizes) {
    text = "Profilabmessung nicht positiv";
    return false;
  }
  switch (type) {
    case 1: return i_shape(d, s, text);
    case 2: return channel_shape(d, s, text);
    case 3: return angle_shape(d, s, text);
    case 4: return round_tube_shape(d, s, text);
    case 5: return rectangular_tube_shape(d, s, text);
    case 6: return tee_shape(d, s, text);
    case 7: return zed_shape(d, s, text);
    default: text = "Unbekannter Teiltyp"; return false;
  }
}

namespace {

Outline box(double y1, double y2, double z1, double z2) { return {{y1, z1}, {y2, z1}, {y2, z2}, {y1, z2}}; }

}  // namespace

bool hole_cut(int type, const double v[24], double e, double dia, int code, HoleCut& cut, std::string& text) {
  cut = HoleCut{};
  cut.diameter = dia;
  if (!positive(dia) || !std::isfinite(e)) {
    text = "Lochdurchmesser nicht positiv";
    return false;
  }
  const Dims d = dims(v);
  const double r2 = dia / 2;
  auto across = [&](double y, double z1, double z2) {  // a hole through a horizontal plate
    cut.rectangle = box(y - r2, y + r2, z1, z2);
    cut.centre = {y, 0.5 * (z1 + z2)};
    cut.direction = {1.0, 0.0};
  };
  auto along = [&](double z, double y1, double y2) {  // a hole through a vertical plate
    cut.rectangle = box(y1, y2, z - r2, z + r2);
    cut.centre = {0.5 * (y1 + y2), z};
    cut.direction = {0.0, 1.0};
  };
  bool inside = true;
  const double tol = 1e-9;
  switch (type) {
    case 0: {
      const double b = v[15], t = v[18];
      across(e, -t / 2, t / 2);
      inside = std::fabs(e) + r2 <= b / 2 + tol;
      break;
    }
    case 1: {
      const double b = d.D3, h = d.D4, tw = d.D5;
      const double tf = d.D6 + (d.D3 / 4 - std::fabs(e)) * d.D10;
      if (code == 2) {
        along(e, -tw / 2, tw / 2);
        inside = std::fabs(e) + r2 <= h / 2 - tf + tol;
      } else {
        const double tf_mean = d.D6 - tw / 4.0 * d.D10;
        if (code == 3) across(e, h / 2 - tf, h / 2);
        else across(e, -h / 2, -h / 2 + tf);
        cut.centre.z = code == 3 ? h / 2 - tf_mean / 2 : -h / 2 + tf_mean / 2;
        inside = std::fabs(e) + r2 <= b / 2 + tol;
      }
      break;
    }
    case 2:
    case 7: {
      const double h = d.D4, tw = d.D5, b = d.D3;
      const bool channel = type == 2;
      if (code == 2) {
        const double y1 = channel ? -d.D1 : -tw / 2;
        along(e, y1, y1 + tw);
        inside = std::fabs(e) + r2 <= h / 2 + tol;
      } else {
        // the flange's thickness at the hole (a sloped channel flange
        // tapers across the hole linearly: its mean is the value at the
        // centre)
        const double tf_mean = channel ? d.D6 + (b - e - d.D9) * d.D10 : d.D6;
        double y = 0.0;
        if (channel) y = -d.D1 + e;
        else y = code == 3 ? (b - tw / 2) - e : -(b - tw / 2) + e;
        if (code == 3) across(y, h / 2 - tf_mean, h / 2);
        else across(y, -h / 2, -h / 2 + tf_mean);
        inside = e - r2 >= -tol && e + r2 <= b + tol;
      }
      break;
    }
    case 3: {
      const double left = -d.D1, face = d.D2;
      if (code == 2) {
        along(face - e, left, left + d.D5);
        inside = e - r2 >= -tol && e + r2 <= d.D4 + tol;
      } else {
        across(left + e, face - d.D6, face);
        inside = e - r2 >= -tol && e + r2 <= d.D3 + tol;
      }
      break;
    }
    case 4: {
      const double ro = d.D3 / 2, t = d.D5, rm = ro - t / 2;
      const double a = e * pi / 180.0;
      const double cy = std::cos(a), sz = std::sin(a);
      // rectangle of the hole's diameter along the tangent, the wall's thickness radially
      const Point tan{-sz, cy}, rad{cy, sz};
      auto at = [&](double u, double w) {
        return Point{rm * cy + u * tan.y + w * rad.y, rm * sz + u * tan.z + w * rad.z};
      };
      cut.rectangle = {at(-r2, -t / 2), at(r2, -t / 2), at(r2, t / 2), at(-r2, t / 2)};
      cut.centre = {rm * cy, rm * sz};
      cut.direction = tan;
      inside = dia < 2.0 * pi * rm / 4.0;
      break;
    }
    case 5: {
      const double b = d.D3, h = d.D4;
      if (code == 2) {
        along(e, -b / 2, -b / 2 + d.D5);
        inside = std::fabs(e) + r2 <= h / 2 - d.D6 + tol;
      } else {
        if (code == 3) across(e, h / 2 - d.D6, h / 2);
        else across(e, -h / 2, -h / 2 + d.D6);
        inside = std::fabs(e) + r2 <= b / 2 - d.D5 + tol;
      }
      break;
    }
    case 6: {
      const double top = -d.D2;
      if (code == 1) {
        across(e, top, top + d.D6);
        inside = std::fabs(e) + r2 <= d.D3 / 2 + tol;
      } else {
        along(top + e, -d.D5 / 2, d.D5 / 2);
        inside = e - r2 >= d.D6 - tol && e + r2 <= d.D4 + tol;
      }
      break;
    }
    default: inside = false;
  }
  if (!inside) {
    text = "Loch liegt nicht im Blech";
    return false;
  }
  return true;
}

}  // namespace kernels
