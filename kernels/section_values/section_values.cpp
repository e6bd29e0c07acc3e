// Section values of one cross-section from its items.
//
// Area, centroid and second moments come from the exact outlines of the items
// (rolled shapes with their radii and sloped flanges), less the holes. Shear
// centre, warping constant, sectorial coordinate, static moments and shear
// areas come from thin-walled theory on the mid-line model of all items
// joined where they meet. The torsion constant is the sum of the items' own
// values (rolled open shapes with their fillets, tubes closed) plus the
// circulating flow of the cells that the items form together.
//
// Joints of the mid-line model: the free end of a plate that stands on the
// face of another item (within half that item's thickness of its mid-line)
// is drawn onto that mid-line; a plate in line with another, end to end, is
// butt-jointed; a plate lying flat on another is tied to it at the middle of
// their whole contact, once, by a link without area or stiffness of its own
// (stacked plates are not taken as one thicker plate, and they enclose no
// area: such a link never closes a cell). Items whose areas overlap are
// refused. Items that touch nowhere form separate parts (two channels with
// battens): their values follow the convention written in thin_walled.cpp.
//
// Section type: a single item gives its own type (0 plate, 1..7 rolled);
// plates only give 20 a doubly symmetric I (web with two equal flanges, each
// met at its centre), 21 an I with unequal flanges, 22 a channel (two flanges
// met at their ends on one side), 25 a closed section, else 24; plates mixed
// with rolled shapes give 45 when closed, else 44.
#include "kernels/section_values/section_values.h"

#include "kernels/section_values/section_shapes.h"
#include "kernels/section_values/thin_walled.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <tuple>
#include <vector>

namespace kernels {

namespace {

constexpr double pi = std::numbers::pi;

Point place(const Point& p, const DqsTeil& item) {
  const double a = item.winkel * pi / 180.0;
  const double c = std::cos(a), s = std::sin(a);
  return {item.y + p.y * c - p.z * s, item.z + p.y * s + p.z * c};
}

Point turn(const Point& p, const DqsTeil& item) {
  const double a = item.winkel * pi / 180.0;
  const double c = std::cos(a), s = std::sin(a);
  return {p.y * c - p.z * s, p.y * s + p.z * c};
}

double wall_length(const MidlineModel& m, int w) {
  const MidlineNode& a = m.nodes[m.walls[w].a];
  const MidlineNode& b = m.nodes[m.walls[w].b];
  return std::hypot(b.y - a.y, b.z - a.z);
}

// Splits wall w at distance s from its node a; the new wall (new node to the
// old node b) follows w in the wall list. Returns the new node.
int split_wall(MidlineModel& m, int w, double s) {
  const MidlineWall old = m.walls[w];
  const MidlineNode& a = m.nodes[old.a];
  const MidlineNode& b = m.nodes[old.b];
  const double f = s / wall_length(m, w);
  m.nodes.push_back({a.y + (b.y - a.y) * f, a.z + (b.z - a.z) * f});
  const int n = static_cast<int>(m.nodes.size()) - 1;
  m.walls[w].b = n;
  MidlineWall piece = old;
  piece.a = n;
  m.walls.insert(m.walls.begin() + w + 1, piece);
  return n;
}

// Nearest point of wall w to p: distance, parameter along the wall from a.
struct Projection {
  double distance = std::numeric_limits<double>::infinity();
  double s = 0.0;
  double length = 0.0;
};

Projection project(const MidlineModel& m, int w, double py, double pz) {
  const MidlineNode& a = m.nodes[m.walls[w].a];
  const MidlineNode& b = m.nodes[m.walls[w].b];
  Projection r;
  r.length = wall_length(m, w);
  const double ey = (b.y - a.y) / r.length, ez = (b.z - a.z) / r.length;
  r.s = (py - a.y) * ey + (pz - a.z) * ez;
  const double sc = std::clamp(r.s, 0.0, r.length);
  r.distance = std::hypot(a.y + ey * sc - py, a.z + ez * sc - pz);
  return r;
}

// Takes the interval [s - d/2, s + d/2] around the projection s of `centre`
// out of wall w (clipped to the wall): that piece keeps its stiffness but no
// area (t_net 0).
void cut_wall(MidlineModel& m, int w, const Point& centre, double diameter) {
  const Projection p = project(m, w, centre.y, centre.z);
  const double s1 = std::max(0.0, p.s - diameter / 2);
  const double s2 = std::min(p.length, p.s + diameter / 2);
  if (!(s2 - s1 > 1e-12 * p.length)) return;
  if (s1 > 1e-12 * p.length) {
    split_wall(m, w, s1);
    ++w;
  }
  const double rest = s2 - s1;
  if (rest < wall_length(m, w) * (1.0 - 1e-12)) split_wall(m, w, rest);
  m.walls[w].t_net = 0.0;
}

// Takes the hole's width out of the item's mid-line: out of the wall nearest
// to the hole's centre and, where that wall is a piece of a plate of several
// pieces in line (a sloped flange), out of every piece the hole reaches.
void cut_hole(MidlineModel& m, const HoleCut& cut) {
  int best = -1;
  Projection pb;
  for (int w = 0; w < static_cast<int>(m.walls.size()); ++w) {
    const Projection p = project(m, w, cut.centre.y, cut.centre.z);
    if (p.distance < pb.distance - 1e-12) {
      pb = p;
      best = w;
    }
  }
  if (best < 0) return;
  const int plate = m.walls[best].plate;
  // from the last wall back, so that splitting keeps the earlier indices
  for (int w = static_cast<int>(m.walls.size()) - 1; w >= 0; --w)
    if (w == best || (plate >= 0 && m.walls[w].plate == plate)) cut_wall(m, w, cut.centre, cut.diameter);
}

struct ItemModel {
  int type = 0;
  ItemShape shape;
  int first_node = 0, first_wall = 0, n_walls = 0;
};

// A joint where the free end of one item meets another item.
struct Joint {
  int item = 0;    // the item whose free end it is
  int other = 0;   // the item it meets
  double f = 0.0;  // where along that item's plate (0..1 of the wall)
};

// Groups of items joined to one another through the walls of the model:
// the group of each wall's item, by the nodes the walls share.
std::vector<int> part_of_items(const MidlineModel& m, const std::vector<int>& wall_item) {
  std::vector<int> root(m.nodes.size());
  for (std::size_t n = 0; n < root.size(); ++n) root[n] = static_cast<int>(n);
  auto find = [&](int n) {
    while (root[n] != n) n = root[n] = root[root[n]];
    return n;
  };
  for (const MidlineWall& w : m.walls) root[find(w.a)] = find(w.b);
  int n_items = 0;
  for (int i : wall_item) n_items = std::max(n_items, i + 1);
  std::vector<int> part(n_items, -1);
  for (std::size_t w = 0; w < m.walls.size(); ++w)
    if (wall_item[w] >= 0) part[wall_item[w]] = find(m.walls[w].a);
  return part;
}

// A contact of two plates lying flat on one another: the stretch over which
// wall wx of item ix and wall wy of item iy overlap, as an interval lo..hi of
// the coordinate along the contact and the points of wx at its ends.
struct FlatContact {
  int ix = 0, iy = 0;
  Point x0, x1;  // the wall of ix
  Point y0, y1;  // the wall of iy
  double gap = 0.0;
  double lo = 0.0, hi = 0.0;
};

// Ties plates lying flat on one another. Plates that lie flat on each other
// enclose no area, so such a contact never closes a cell: the items of the
// model fall into parts (groups joined through their walls), and all the
// contacts between two parts together are one contact, tied once, at the
// middle of its whole length, by a link wall without area or stiffness of
// its own (stacked plates are not taken as one thicker plate). A contact
// between items of one part, or between parts already tied through another
// contact, gets no link. Contacts are tied longest first, so the result does
// not depend on the order of the items: a cover plate on the flange of a
// symmetric section is tied on the axis of symmetry, also when it is entered
// as two plates.
void link_flat_plates(MidlineModel& m, std::vector<int>& wall_item) {
  const std::vector<int> part = part_of_items(m, wall_item);
  // The contacts between the parts, one list per pair of parts.
  std::map<std::pair<int, int>, std::vector<FlatContact>> contacts;
  const int n_walls = static_cast<int>(m.walls.size());
  for (int wi = 0; wi < n_walls; ++wi) {
    for (int wj = 0; wj < n_walls; ++wj) {
      const int i = wall_item[wi], j = wall_item[wj];
      if (i < 0 || j < 0 || part[i] >= part[j]) continue;
      const MidlineNode a = m.nodes[m.walls[wi].a];
      const MidlineNode b = m.nodes[m.walls[wi].b];
      const MidlineNode c = m.nodes[m.walls[wj].a];
      const MidlineNode d = m.nodes[m.walls[wj].b];
      const double li = wall_length(m, wi), lj = wall_length(m, wj);
      const double ey = (b.y - a.y) / li, ez = (b.z - a.z) / li;
      // Flat on each other: at most the small angle below which a free end
      // counts as lying on a wall (a plate on the outer face of a sloped
      // flange, whose mid-line runs at half the flange slope), the
      // mid-lines at the middle of the overlap no farther apart than the
      // half thicknesses.
      const double sin_angle = std::fabs(ey * (d.z - c.z) - ez * (d.y - c.y)) / lj;
      if (sin_angle >= 0.1) continue;
      const double sc = (c.y - a.y) * ey + (c.z - a.z) * ez;
      const double sd = (d.y - a.y) * ey + (d.z - a.z) * ez;
      const double lo = std::max(0.0, std::min(sc, sd)), hi = std::min(li, std::max(sc, sd));
      if (hi - lo < 1e-6) continue;
      const double mid = 0.5 * (lo + hi);
      const double gap = project(m, wj, a.y + ey * mid, a.z + ez * mid).distance;
      if (gap > (m.walls[wi].t + m.walls[wj].t) / 2 + 1e-6 || gap < 1e-9) continue;
      FlatContact fc;
      fc.ix = i;
      fc.iy = j;
      fc.x0 = {a.y + ey * lo, a.z + ez * lo};
      fc.x1 = {a.y + ey * hi, a.z + ez * hi};
      fc.y0 = {c.y, c.z};
      fc.y1 = {d.y, d.z};
      fc.gap = gap;
      contacts[{part[i], part[j]}].push_back(fc);
    }
  }

  // One contact per pair of parts: its direction (the walls' directions
  // turned to the sense of the first), its whole length and its middle.
  struct Tie {
    std::pair<int, int> parts;
    FlatContact contact;  // the contact the link is placed on
    Point at;             // the link's end on the wall of contact.ix
    double length = 0.0;
  };
  std::vector<Tie> ties;
  for (auto& [parts, list] : contacts) {
    double ey = 0.0, ez = 0.0;
    const double ry = list.front().x1.y - list.front().x0.y, rz = list.front().x1.z - list.front().x0.z;
    for (const FlatContact& fc : list) {
      const double dy = fc.x1.y - fc.x0.y, dz = fc.x1.z - fc.x0.z;
      const double sense = (dy * ry + dz * rz >= 0.0 ? 1.0 : -1.0) / std::hypot(dy, dz);
      ey += sense * dy;
      ez += sense * dz;
    }
    const double e = std::hypot(ey, ez);
    ey /= e;
    ez /= e;
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    for (FlatContact& fc : list) {
      fc.lo = fc.x0.y * ey + fc.x0.z * ez;
      fc.hi = fc.x1.y * ey + fc.x1.z * ez;
      if (fc.lo > fc.hi) {
        std::swap(fc.lo, fc.hi);
        std::swap(fc.x0, fc.x1);
      }
      lo = std::min(lo, fc.lo);
      hi = std::max(hi, fc.hi);
    }
    const double mid = 0.5 * (lo + hi);
    // The contact the middle lies on (the closest pair of walls where
    // several meet there); where the middle falls between contacts, the
    // contact nearest to it.
    const FlatContact* best = nullptr;
    double best_off = 0.0;
    for (const FlatContact& fc : list) {
      const double off = std::max({0.0, fc.lo - mid, mid - fc.hi});
      if (!best || off < best_off - 1e-12 || (off <= best_off + 1e-12 && fc.gap < best->gap - 1e-12)) {
        best = &fc;
        best_off = off;
      }
    }
    Tie tie;
    tie.parts = parts;
    tie.contact = *best;
    const double s = std::clamp(mid, best->lo, best->hi);
    const double f = best->hi > best->lo ? (s - best->lo) / (best->hi - best->lo) : 0.5;
    tie.at = {best->x0.y + (best->x1.y - best->x0.y) * f, best->x0.z + (best->x1.z - best->x0.z) * f};
    tie.length = hi - lo;
    ties.push_back(tie);
  }
  // Longest first, then by place (on a grid of 1e-9 m, so that rounding
  // does not change the order; whole numbers held as reals, which cannot
  // overflow).
  auto key = [](const Tie& t) {
    return std::make_tuple(-std::round(t.length * 1e9), std::round(t.at.y * 1e9), std::round(t.at.z * 1e9));
  };
  std::sort(ties.begin(), ties.end(), [&](const Tie& a, const Tie& b) { return key(a) < key(b); });

  // The node of item `item` at point p on one of its walls, splitting the
  // wall there unless p is at one of its ends; -1 when no wall passes p.
  auto node_at = [&](int item, const Point& p) {
    int best = -1;
    Projection pb;
    for (int w = 0; w < static_cast<int>(m.walls.size()); ++w) {
      if (wall_item[w] != item) continue;
      const Projection pr = project(m, w, p.y, p.z);
      if (pr.distance < pb.distance) {
        pb = pr;
        best = w;
      }
    }
    if (best < 0 || pb.distance > 1e-9 + 1e-9 * pb.length) return -1;
    const double s = std::clamp(pb.s, 0.0, pb.length);
    if (s <= 1e-9 * pb.length) return m.walls[best].a;
    if (s >= pb.length * (1 - 1e-9)) return m.walls[best].b;
    const int n = split_wall(m, best, s);
    wall_item.insert(wall_item.begin() + best + 1, wall_item[best]);
    return n;
  };
  // parts tied so far (a part is named by a node of it)
  std::vector<int> root(m.nodes.size());
  for (std::size_t k = 0; k < root.size(); ++k) root[k] = static_cast<int>(k);
  auto find = [&](int k) {
    while (root[k] != k) k = root[k] = root[root[k]];
    return k;
  };
  for (const Tie& tie : ties) {
    const int a = find(tie.parts.first), b = find(tie.parts.second);
    if (a == b) continue;  // tied already: another link would close a cell without area
    const FlatContact& fc = tie.contact;
    // the foot of the link's end on the other plate's mid-line
    const double dy = fc.y1.y - fc.y0.y, dz = fc.y1.z - fc.y0.z;
    const double f = ((tie.at.y - fc.y0.y) * dy + (tie.at.z - fc.y0.z) * dz) / (dy * dy + dz * dz);
    const Point foot{fc.y0.y + dy * f, fc.y0.z + dz * f};
    const int n1 = node_at(fc.ix, tie.at);
    const int n2 = node_at(fc.iy, foot);
    if (n1 < 0 || n2 < 0) continue;
    double t = std::numeric_limits<double>::infinity();
    for (int w = 0; w < static_cast<int>(m.walls.size()); ++w)
      if (wall_item[w] == fc.ix || wall_item[w] == fc.iy) t = std::min(t, m.walls[w].t);
    // The link only ties the plates' deformation together; it has no area
    // and a vanishing stiffness of its own.
    m.walls.push_back({n1, n2, 1e-9 * t, 0.0});
    wall_item.push_back(-1);
    root[a] = b;
  }
}

// Joins the items' mid-lines: a free end that lies on another item's wall
// (within half that wall's thickness, coming at it at an angle) is moved onto
// that wall; a plate lying flat on another is tied to it at the middle of
// their overlap by a link wall without area.
void join_items(MidlineModel& m, std::vector<int>& wall_item, std::vector<Joint>& joints) {
  auto degree_of = [&](int node) {
    int d = 0;
    for (const MidlineWall& w : m.walls) d += (w.a == node) + (w.b == node);
    return d;
  };
  for (int w0 = 0; w0 < static_cast<int>(m.walls.size()); ++w0) {
    for (int end = 0; end < 2; ++end) {
      const int node = end == 0 ? m.walls[w0].a : m.walls[w0].b;
      if (degree_of(node) != 1) continue;
      const int item = wall_item[w0];
      const MidlineNode p = m.nodes[node];
      const MidlineNode q = m.nodes[end == 0 ? m.walls[w0].b : m.walls[w0].a];
      const double own = std::hypot(p.y - q.y, p.z - q.z);
      const double dy = (p.y - q.y) / own, dz = (p.z - q.z) / own;
      int best = -1;
      Projection pb;
      for (int w = 0; w < static_cast<int>(m.walls.size()); ++w) {
        if (wall_item[w] == item) continue;
        const Projection pr = project(m, w, p.y, p.z);
        const double reach = m.walls[w].t / 2 + 1e-6 + 1e-6 * pr.length;
        const double along = 1e-9 + 1e-9 * pr.length;  // the end must face the wall
        if (pr.s < -along || pr.s > pr.length + along || pr.distance > reach || pr.distance >= pb.distance) continue;
        const MidlineNode& a = m.nodes[m.walls[w].a];
        const MidlineNode& b = m.nodes[m.walls[w].b];
        const double sin_angle = std::fabs(dy * (b.z - a.z) - dz * (b.y - a.y)) / pr.length;
        const bool butt = pr.distance <= along && (pr.s <= along || pr.s >= pr.length - along);
        if (sin_angle < 0.1 && !butt) continue;  // flat on it: tied below (in line and end to end: a butt joint)
        best = w;
        pb = pr;
      }
      if (best < 0) continue;
      const int other = wall_item[best];
      // Meet the other wall at its node when the point lies at it. When
      // the other plate runs on past this plate's mid-line by no more
      // than half this plate's thickness (a flange covering the web's
      // thickness at a corner), its free end is drawn back onto the
      // mid-line: the corner of a mid-line model has no stub. Else the
      // wall is split at the point.
      int target = -1;
      const double at = 1e-9 + 1e-9 * pb.length;
      const double stub = m.walls[w0].t / 2 + at;
      const double s = std::clamp(pb.s, 0.0, pb.length);
      const int wa = m.walls[best].a, wb = m.walls[best].b;
      const MidlineNode foot{m.nodes[wa].y + (m.nodes[wb].y - m.nodes[wa].y) * s / pb.length,
                             m.nodes[wa].z + (m.nodes[wb].z - m.nodes[wa].z) * s / pb.length};
      if (s <= at) target = wa;
      else if (pb.length - s <= at) target = wb;
      else if (s <= stub && degree_of(wa) == 1) {
        target = wa;
        m.nodes[wa] = foot;
      } else if (pb.length - s <= stub && degree_of(wb) == 1) {
        target = wb;
        m.nodes[wb] = foot;
      } else {
        target = split_wall(m, best, s);
        wall_item.insert(wall_item.begin() + best + 1, other);
        if (best < w0) ++w0;
      }
      joints.push_back({item, other, target == wa ? 0.0 : target == wb ? 1.0 : s / pb.length});
      for (MidlineWall& w : m.walls) {
        if (w.a == node) w.a = target;
        if (w.b == node) w.b = target;
      }
    }
  }
  link_flat_plates(m, wall_item);
}

bool fail(DqsFehler& err, int code, int item, std::string text) {
  err.code = code;
  err.teil = item;
  err.text = std::move(text);
  return false;
}

bool finite(double x) { return std::isfinite(x); }

// No cross-section of a member reaches this far (m): a position or a
// dimension beyond it comes from damaged input, and the outline's products
// and the sort keys of its ties (on a grid of 1e-9 m) would leave the range
// of the numbers.
constexpr double largest_extent = 1.0e4;

// The plate of a shape that a hole code names (as the hole cut reads it).
int hole_plate(int type, int code) {
  switch (type) {
    case 0:
    case 4: return 0;
    case 3: return code == 2 ? 2 : 1;
    case 6: return code == 1 ? 1 : 2;
    default: return code == 2 || code == 3 ? code : 1;
  }
}

// Section type of a section of several plates from how they meet.
std::uint16_t welded_type(const std::vector<ItemModel>& items, const std::vector<Joint>& joints,
                          const DqsTeil* item_list, DqsErgebnis& output) {
  if (items.size() != 3 || joints.size() != 2) return 24;
  const int web = joints[0].item;
  if (joints[1].item != web || joints[0].other == joints[1].other) return 24;
  const int f1 = joints[0].other, f2 = joints[1].other;
  const auto centred = [&](const Joint& j) { return std::fabs(j.f - 0.5) < 1e-3; };
  const auto at_end = [&](const Joint& j) { return j.f < 1e-3 || j.f > 1 - 1e-3; };
  // Upper flange: the one with the smaller z.
  const bool first_upper = item_list[f1].z <= item_list[f2].z;
  const int up = first_upper ? f1 : f2, low = first_upper ? f2 : f1;
  if (centred(joints[0]) && centred(joints[1])) {
    output.b1 = item_list[up].v[15];
    output.t1 = item_list[up].v[18];
    output.b2 = item_list[low].v[15];
    output.t2 = item_list[low].v[18];
    output.hw = item_list[web].v[15];
    output.s = item_list[web].v[18];
    const bool equal = std::fabs(output.b1 - output.b2) < 1e-9 && std::fabs(output.t1 - output.t2) < 1e-9;
    return equal ? 20 : 21;
  }
  if (at_end(joints[0]) && at_end(joints[1])) {
    output.b1 = item_list[up].v[15];
    output.t1 = item_list[up].v[18];
    output.b2 = item_list[low].v[15];
    output.t2 = item_list[low].v[18];
    output.hw = item_list[web].v[15];
    output.s = item_list[web].v[18];
    return 22;
  }
  return 24;
}

// One piece of a plate segment: a wall of the mid-line model, run along its
// own direction (end 0 to end 1) or against it.
struct Piece {
  int wall = 0;
  bool forward = true;
};

// Values at the start (e = 0) or end (e = 1) of a piece, in the direction the
// segment runs. The static moments give the shear flow in the direction of s
// and change sign with it; omega is a coordinate and does not.
struct PieceEnd {
  int node = 0;
  double omega = 0.0;
  double S[3] = {};  // Sy, Sz, Somega
};

PieceEnd piece_end(const ThinWalledValues& tw, const Piece& p, int e) {
  const WallValues& v = tw.walls[p.wall];
  const int k = p.forward ? e : 1 - e;
  const double sign = p.forward ? 1.0 : -1.0;
  PieceEnd out;
  out.node = k == 0 ? v.end0 : v.end1;
  out.omega = v.omega[k];
  out.S[0] = sign * v.Sy[k];
  out.S[1] = sign * v.Sz[k];
  out.S[2] = sign * v.Somega[k];
  return out;
}

std::vector<Piece> reversed(const std::vector<Piece>& chain) {
  std::vector<Piece> out(chain.rbegin(), chain.rend());
  for (Piece& p : out) p.forward = !p.forward;
  return out;
}

// The plates of the mid-line model as chains of pieces: the walls of one
// plate of one item (the pieces between holes and under them, the pieces of
// a tapered plate) that follow one another through nodes where no other wall
// meets. A node where another plate meets ends the chain, so the static
// moments are continuous along every chain. Chains come in the order of
// their first wall; each runs in the direction of that wall.
std::vector<std::vector<Piece>> plate_chains(const MidlineModel& m, const std::vector<int>& wall_item,
                                             const ThinWalledValues& tw) {
  const int n_walls = static_cast<int>(m.walls.size());
  std::vector<std::vector<int>> walls_at(m.nodes.size());
  for (int w = 0; w < n_walls; ++w) {
    walls_at[m.walls[w].a].push_back(w);
    walls_at[m.walls[w].b].push_back(w);
  }
  auto same_plate = [&](int u, int w) {
    return wall_item[u] >= 0 && wall_item[u] == wall_item[w] && m.walls[u].plate >= 0 &&
           m.walls[u].plate == m.walls[w].plate;
  };
  // The piece that continues wall w through node n, -1 where the plate ends.
  auto following = [&](int w, int n) {
    if (walls_at[n].size() != 2) return -1;
    const int u = walls_at[n][0] == w ? walls_at[n][1] : walls_at[n][0];
    return u != w && same_plate(u, w) ? u : -1;
  };
  std::vector<bool> used(n_walls, false);
  std::vector<std::vector<Piece>> chains;
  for (int w0 = 0; w0 < n_walls; ++w0) {
    if (used[w0]) continue;
    used[w0] = true;
    std::vector<Piece> chain{{w0, true}};
    int w = w0, n = tw.walls[w0].end1, u = -1;
    while ((u = following(w, n)) >= 0 && !used[u]) {
      const bool forward = tw.walls[u].end0 == n;
      chain.push_back({u, forward});
      used[u] = true;
      n = forward ? tw.walls[u].end1 : tw.walls[u].end0;
      w = u;
    }
    std::vector<Piece> before;
    w = w0;
    n = tw.walls[w0].end0;
    while ((u = following(w, n)) >= 0 && !used[u]) {
      const bool forward = tw.walls[u].end1 == n;
      before.push_back({u, forward});
      used[u] = true;
      n = forward ? tw.walls[u].end0 : tw.walls[u].end1;
      w = u;
    }
    chain.insert(chain.begin(), before.rbegin(), before.rend());
    chains.push_back(std::move(chain));
  }
  return chains;
}

// The value of f = z - zs, y - ys, omega (k = 0, 1, 2) at a node.
double f_at(const MidlineModel& m, const AreaValues& av, int node, double omega, int k) {
  return k == 0 ? m.nodes[node].z - av.zc : k == 1 ? m.nodes[node].y - av.yc : omega;
}

// How far the static moments that a user of the segment rebuilds along it -
// from the start value, growing with the segment's thickness t by
// t * integral(f ds) with f linear between the segment's ends - fall short
// of the net section's exact values: the largest shortfall in the direction
// of the exact value, relative to the largest static moment of its kind in
// the section (scale). Over a hole the rebuild counts the hole's strip as
// material, so beyond it the two differ by t d f at the hole.
double rebuild_shortfall(const MidlineModel& m, const AreaValues& av, const ThinWalledValues& tw,
                         const std::vector<Piece>& chain, double t, const double scale[3]) {
  const PieceEnd a = piece_end(tw, chain.front(), 0);
  const PieceEnd b = piece_end(tw, chain.back(), 1);
  double L = 0.0;
  for (const Piece& p : chain) L += wall_length(m, p.wall);
  double worst = 0.0, s0 = 0.0;
  for (const Piece& p : chain) {
    const PieceEnd e0 = piece_end(tw, p, 0), e1 = piece_end(tw, p, 1);
    const double l = wall_length(m, p.wall), t_net = m.walls[p.wall].t_net;
    const int samples = 8;
    for (int i = 0; i <= samples; ++i) {
      const double sigma = l * i / samples, s = s0 + sigma;
      for (int k = 0; k < 3; ++k) {
        if (!(scale[k] > 0.0)) continue;
        const double f0 = f_at(m, av, e0.node, e0.omega, k), f1 = f_at(m, av, e1.node, e1.omega, k);
        const double exact = e0.S[k] + t_net * (f0 * sigma + (f1 - f0) * sigma * sigma / (2.0 * l));
        const double fa = f_at(m, av, a.node, a.omega, k), fb = f_at(m, av, b.node, b.omega, k);
        const double fs = fa + (fb - fa) * s / L;
        const double rebuilt = a.S[k] + t * (fs + fa) / 2.0 * s;
        const double shortfall = exact >= 0.0 ? exact - rebuilt : rebuilt - exact;
        worst = std::max(worst, shortfall / scale[k]);
      }
    }
    s0 += l;
  }
  return worst;
}

// The plate segments of the output: one per plate chain (see the segment
// record in section_values.h), of the plate's gross (for a tapered plate its
// mean) thickness, its end values the exact ones of the net section. A link
// between plates lying flat on one another has no area: thickness 0.
// Direction: a plate with one free end starts there (static moments 0); a
// holed plate between two joints or with two free ends runs in the direction
// in which the rebuild across its holes falls short least (the safe side:
// for a web hole below the neutral axis from the lower flange upwards).
std::vector<DqsSegment> plate_segments(const MidlineModel& m, const std::vector<int>& wall_item, const AreaValues& av,
                                       const ThinWalledValues& tw, double It) {
  std::vector<int> degree(m.nodes.size(), 0);
  for (const MidlineWall& w : m.walls) {
    ++degree[w.a];
    ++degree[w.b];
  }
  double scale[3] = {};
  for (const WallValues& v : tw.walls)
    for (int e = 0; e < 2; ++e) {
      scale[0] = std::max(scale[0], std::fabs(v.Sy[e]));
      scale[1] = std::max(scale[1], std::fabs(v.Sz[e]));
      scale[2] = std::max(scale[2], std::fabs(v.Somega[e]));
    }
  std::vector<DqsSegment> segments;
  for (std::vector<Piece> chain : plate_chains(m, wall_item, tw)) {
    const bool link = wall_item[chain.front().wall] < 0;
    double tl = 0.0, L = 0.0;
    bool holed = false, uniform = true;
    for (const Piece& p : chain) {
      const MidlineWall& wall = m.walls[p.wall];
      const double l = wall_length(m, p.wall);
      tl += wall.t * l;
      L += l;
      holed = holed || wall.t_net < wall.t;
      uniform = uniform && wall.t == m.walls[chain.front().wall].t;
    }
    const double t = link ? 0.0 : uniform ? m.walls[chain.front().wall].t : tl / L;
    if (!link) {
      const bool start_free = degree[piece_end(tw, chain.front(), 0).node] == 1;
      const bool end_free = degree[piece_end(tw, chain.back(), 1).node] == 1;
      if (end_free && !start_free) {
        chain = reversed(chain);
      } else if (holed && start_free == end_free) {
        const std::vector<Piece> other = reversed(chain);
        if (rebuild_shortfall(m, av, tw, other, t, scale) < rebuild_shortfall(m, av, tw, chain, t, scale) - 1e-12)
          chain = other;
      }
    }
    const PieceEnd a = piece_end(tw, chain.front(), 0);
    const PieceEnd b = piece_end(tw, chain.back(), 1);
    DqsSegment seg;
    seg.o = 0;
    seg.t = t;
    seg.y[0] = m.nodes[a.node].y;
    seg.z[0] = m.nodes[a.node].z;
    seg.y[1] = m.nodes[b.node].y;
    seg.z[1] = m.nodes[b.node].z;
    seg.omega[0] = a.omega;
    seg.omega[1] = b.omega;
    seg.Sy[0] = a.S[0];
    seg.Sy[1] = b.S[0];
    seg.Sz[0] = a.S[1];
    seg.Sz[1] = b.S[1];
    seg.Somega[0] = a.S[2];
    seg.Somega[1] = b.S[2];
    // The cells' flow for unit twist per unit torque (T = G It theta'),
    // in the direction the segment runs; one value along a plate chain,
    // which no other wall meets.
    const Piece& first = chain.front();
    seg.q_t = link ? 0.0 : (first.forward ? 1.0 : -1.0) * tw.walls[first.wall].q_twist / It;
    segments.push_back(seg);
  }
  return segments;
}

bool section_values(const DqsKopf& input_head, DqsErgebnis& output, DqsFehler& err) {
  if (input_head.item_count == 0 || input_head.items == nullptr)
    return fail(err, dqs_no_items, -1, "Querschnitt ohne Teile");
  const int n_items = input_head.item_count;
  std::vector<ItemModel> items(n_items);
  AreaIntegrals area;
  std::vector<Point> outline_points;
  MidlineModel model;
  std::vector<int> wall_item;
  std::vector<std::vector<Outline>> placed_solids(n_items), placed_voids(n_items);
  double It_total = 0.0;
  // The area integrals are taken about the first item's placement point
  // (small coordinates, no cancellation far from the origin).
  const Point ref{input_head.items[0].y, input_head.items[0].z};
  auto relative = [&](const Point& p) { return Point{p.y - ref.y, p.z - ref.z}; };
  double tube_cells = 0.0;

  for (int i = 0; i < n_items; ++i) {
    const DqsTeil& item = input_head.items[i];
    if (item.typ > 7) return fail(err, dqs_item_type, i, "Teiltyp groesser als 7");
    if (!finite(item.y) || !finite(item.z) || !finite(item.winkel))
      return fail(err, dqs_dimension, i, "Lage des Teils ist keine Zahl");
    if (std::fabs(item.y) > largest_extent || std::fabs(item.z) > largest_extent)
      return fail(err, dqs_dimension, i, "Lage des Teils ausserhalb jedes Querschnitts");
    for (double value : item.v) {
      if (!finite(value)) return fail(err, dqs_dimension, i, "Abmessung des Teils ist keine Zahl");
      if (std::fabs(value) > largest_extent)
        return fail(err, dqs_dimension, i, "Abmessung des Teils ausserhalb jedes Querschnitts");
    }
    ItemModel& im = items[i];
    im.type = item.typ;
    std::string text;
    if (!item_shape(item.typ, item.v, im.shape, text)) return fail(err, dqs_dimension, i, text);
    if (item.nLoecher > 0 && item.loecher == nullptr) return fail(err, dqs_hole, i, "Lochliste fehlt");

    // Place the item: exact area and outline.
    for (const Outline& o : im.shape.solids) {
      Outline placed, absolute;
      for (const Point& p : o) {
        placed.push_back(relative(place(p, item)));
        absolute.push_back(place(p, item));
      }
      area.add(polygon_integrals(placed), 1.0);
      outline_points.insert(outline_points.end(), absolute.begin(), absolute.end());
      placed_solids[i].push_back(std::move(absolute));
    }
    for (const Outline& o : im.shape.voids) {
      Outline placed, absolute;
      for (const Point& p : o) {
        placed.push_back(relative(place(p, item)));
        absolute.push_back(place(p, item));
      }
      area.add(polygon_integrals(placed), -1.0);
      placed_voids[i].push_back(std::move(absolute));
    }
    if (im.shape.ring) {
      area.add(ring_integrals(item.y - ref.y, item.z - ref.z, im.shape.ring_ro, im.shape.ring_ri), 1.0);
      const double ro = im.shape.ring_ro;
      for (const Point& p : std::vector<Point>{{-ro, 0}, {ro, 0}, {0, -ro}, {0, ro}})
        outline_points.push_back({item.y + p.y, item.z + p.z});
    }
    MidlineModel local = im.shape.midline;
    for (MidlineNode& n : local.nodes) {
      const Point p = place({n.y, n.z}, item);
      n.y = p.y;
      n.z = p.z;
    }
    // Every wall of the item's own mid-line is one plate; the pieces a hole
    // cuts out of it keep its number and come back as one segment.
    for (int w = 0; w < static_cast<int>(local.walls.size()); ++w)
      if (local.walls[w].plate < 0) local.walls[w].plate = w;
    // Two holes in one plate must not overlap (their strips would be taken
    // out twice).
    for (int h = 0; h < item.nLoecher; ++h) {
      for (int g = 0; g < h; ++g) {
        const DqsLoch& a = item.loecher[g];
        const DqsLoch& b = item.loecher[h];
        const bool same_plate = hole_plate(item.typ, a.code) == hole_plate(item.typ, b.code);
        double gap = std::fabs(a.position - b.position);
        if (item.typ == 4) {  // positions are angles on the mean circle
          double turn = std::fmod(gap, 360.0);
          turn = std::min(turn, 360.0 - turn);
          gap = turn * pi / 180.0 * (item.v[15] - item.v[17]) / 2;
        }
        if (same_plate && gap < (a.diameter + b.diameter) / 2 - 1e-9)
          return fail(err, dqs_hole, i, "Loecher ueberschneiden sich");
      }
    }
    for (int h = 0; h < item.nLoecher; ++h) {
      const DqsLoch& hole = item.loecher[h];
      HoleCut cut;
      if (!hole_cut(item.typ, item.v, hole.position, hole.diameter, hole.code, cut, text))
        return fail(err, dqs_hole, i, text);
      Outline placed;
      for (const Point& p : cut.rectangle) placed.push_back(relative(place(p, item)));
      area.add(polygon_integrals(placed), -1.0);
      cut.centre = place(cut.centre, item);
      cut.direction = turn(cut.direction, item);
      cut_hole(local, cut);
    }
    if (im.shape.closed) {
      ThinWalledValues alone = analyse_midline(local, AreaValues{item.y, item.z, 1.0, 1.0, 1.0, 0.0});
      if (alone.ok) tube_cells += alone.It_cells;
    }
    // A plate alone: the solid rectangle's torsion constant; in a section
    // of several plates each plate counts b t^3 / 3.
    It_total += n_items == 1 && item.typ == 0 ? rectangle_torsion(item.v[15], item.v[18]) : im.shape.It;
    im.first_node = static_cast<int>(model.nodes.size());
    im.first_wall = static_cast<int>(model.walls.size());
    im.n_walls = static_cast<int>(local.walls.size());
    for (const MidlineNode& n : local.nodes) model.nodes.push_back(n);
    for (MidlineWall w : local.walls) {
      w.a += im.first_node;
      w.b += im.first_node;
      model.walls.push_back(w);
      wall_item.push_back(i);
    }
  }

  // Parts must not overlap (their common area would count twice): each
  // plate against every other item.
  for (int i = 0; i < n_items; ++i) {
    if (items[i].type != 0) continue;
    for (int j = 0; j < n_items; ++j) {
      if (j == i || (items[j].type == 0 && j < i)) continue;
      double common = 0.0;
      for (const Outline& o : placed_solids[j]) common += area_inside(placed_solids[i][0], o);
      for (const Outline& o : placed_voids[j]) common -= area_inside(placed_solids[i][0], o);
      if (items[j].shape.ring) {
        const DqsTeil& tube = input_head.items[j];
        const int n = 96;
        for (double radius : {items[j].shape.ring_ro, items[j].shape.ring_ri}) {
          // the circle as a polygon of equal area
          const double r = radius * std::sqrt(2.0 * pi / n / std::sin(2.0 * pi / n));
          Outline circle;
          for (int k = 0; k < n; ++k)
            circle.push_back({tube.y + r * std::cos(2 * pi * k / n), tube.z + r * std::sin(2 * pi * k / n)});
          common += (radius == items[j].shape.ring_ro ? 1.0 : -1.0) * area_inside(placed_solids[i][0], circle);
        }
      }
      const double plate_area = input_head.items[i].v[15] * input_head.items[i].v[18];
      if (common > 1e-6 * plate_area) return fail(err, dqs_overlap, j, "Querschnittsteile ueberschneiden sich");
    }
  }

  if (!(area.A > 0.0)) return fail(err, dqs_values, -1, "Querschnittsflaeche nicht positiv");
  AreaValues av;
  av.A = area.A;
  const double yr = area.Sz / area.A, zr = area.Sy / area.A;  // from ref
  av.yc = ref.y + yr;
  av.zc = ref.z + zr;
  av.Iy = area.Iyy - area.A * zr * zr;
  av.Iz = area.Izz - area.A * yr * yr;
  av.Iyz = area.Iyz - area.A * yr * zr;

  std::vector<Joint> joints;
  if (n_items > 1) join_items(model, wall_item, joints);
  const ThinWalledValues tw = analyse_midline(model, av);
  if (!tw.ok) {
    const int code = tw.failure == 2 ? dqs_cell : dqs_dimension;
    return fail(err, code, -1, tw.text);
  }

  const double D = av.Iy * av.Iz - av.Iyz * av.Iyz;
  if (!(av.Iy > 0.0) || !(av.Iz > 0.0) || !(D > 1e-12 * av.Iy * av.Iz))
    return fail(err, dqs_values, -1, "Flaechenmomente 2. Grades nicht positiv");

  // Section type and the flange and web dimensions.
  const bool closed = tw.cells > 0;
  if (n_items == 1) {
    output.typ = items[0].type;
    const ItemShape& s = items[0].shape;
    output.b1 = s.b1;
    output.t1 = s.t1;
    output.b2 = s.b2;
    output.t2 = s.t2;
    output.hw = s.hw;
    output.s = s.s;
  } else {
    bool plates = true;
    for (const ItemModel& im : items) plates = plates && im.type == 0;
    if (plates) output.typ = closed ? 25 : welded_type(items, joints, input_head.items, output);
    else output.typ = closed ? 45 : 44;
  }

  output.ys = av.yc;
  output.zs = av.zc;
  output.ym = tw.yM - av.yc;
  output.zm = tw.zM - av.zc;
  output.A = av.A;
  const double shear_cap = 5.0 / 6.0 * av.A;
  output.Ay = tw.shear_integral_y > 0.0 ? std::min(shear_cap, D * D / tw.shear_integral_y) : shear_cap;
  output.Az = tw.shear_integral_z > 0.0 ? std::min(shear_cap, D * D / tw.shear_integral_z) : shear_cap;
  output.Iy = av.Iy;
  output.Iz = av.Iz;
  output.Iyz = av.Iyz;
  const double mean = 0.5 * (av.Iy + av.Iz);
  const double radius = std::hypot(0.5 * (av.Iy - av.Iz), av.Iyz);
  output.I1 = mean + radius;
  output.I2 = mean - radius;
  output.winkel = radius > 1e-12 * mean ? 0.5 * std::atan2(-2.0 * av.Iyz, av.Iy - av.Iz) : 0.0;
  if (output.winkel <= -pi / 2 + 1e-12) output.winkel += pi;
  output.It = It_total + std::max(0.0, tw.It_cells - tube_cells);
  output.Iom = (n_items == 1 && items[0].type == 4) ? 0.0 : tw.Iom;
  output.y0 = 0.0;
  output.z0 = 0.0;
  output.ymin = output.zmin = std::numeric_limits<double>::infinity();
  output.ymax = output.zmax = -std::numeric_limits<double>::infinity();
  for (const Point& p : outline_points) {
    output.ymin = std::min(output.ymin, p.y - av.yc);
    output.ymax = std::max(output.ymax, p.y - av.yc);
    output.zmin = std::min(output.zmin, p.z - av.zc);
    output.zmax = std::max(output.zmax, p.z - av.zc);
  }
  if (!(output.It > 0.0)) return fail(err, dqs_values, -1, "Torsionstraegheitsmoment nicht positiv");

  const double checked[] = {output.winkel, output.ym,   output.zm,   output.Ay,   output.Az,  output.It,
                            output.Iom,    output.ymin, output.ymax, output.zmin, output.zmax};
  for (double value : checked)
    if (!finite(value)) return fail(err, dqs_values, -1, "Querschnittswerte nicht berechenbar");

  std::vector<DqsSegment> segments = plate_segments(model, wall_item, av, tw, output.It);
  for (const DqsSegment& seg : segments) {
    const double values[] = {seg.t,     seg.y[0],  seg.y[1],  seg.z[0],  seg.z[1],      seg.omega[0],  seg.omega[1],
                             seg.Sy[0], seg.Sy[1], seg.Sz[0], seg.Sz[1], seg.Somega[0], seg.Somega[1], seg.q_t};
    for (double value : values)
      if (!finite(value)) return fail(err, dqs_values, -1, "Querschnittswerte nicht berechenbar");
  }
  if (segments.size() > 65535) return fail(err, dqs_values, -1, "Zu viele Blechabschnitte");
  output.segmente = new DqsSegment[segments.size()];
  output.nSegmente = static_cast<std::uint16_t>(segments.size());
  std::copy(segments.begin(), segments.end(), output.segmente);
  return true;
}

}  // namespace

int DuenQuerSchnitt(const DqsKopf& input_head, DqsErgebnis& output, DqsFehler& err) {
  output = DqsErgebnis{};
  err = DqsFehler{};
  if (section_values(input_head, output, err)) return 0;
  DuenQuerSchnittAusFrei(output);
  return 1;
}

void DuenQuerSchnittAusFrei(DqsErgebnis& output) {
  delete[] output.segmente;
  output.segmente = nullptr;
  output.nSegmente = 0;
}

}  // namespace kernels
