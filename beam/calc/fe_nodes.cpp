#include "beam/calc/fe_nodes.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

namespace kavo2 {

namespace {

constexpr double position_tolerance = 1e-9;          // m: closer nodes are one node
constexpr double rigid_spring = 1e15;                // a rigid restraint as a spring
constexpr double warping_wave = 18.5;                // decay lengths per warping subdivision
constexpr double deflection_point_gap = 9.99999e-4;  // m: a deflection point this close to a node adds none

namespace nf = node_flag;

// The restraint value of a joint as a spring: -1 (rigid) becomes 1e15.
double spring(double value) { return value < 0.0 ? rigid_spring : value; }

// Warping subdivisions of a field: n elements over the field.
int subdivisions(double length, double lambda) {
  return static_cast<int>(std::trunc(length * lambda / warping_wave)) + 1;
}

double lambda_of(const Ergebnismodell& e, std::size_t section) {
  return section < e.section_records.size() ? e.section_records[section].lambda : 0.0;
}

// Section of a field as the subdivision sees it: the X segments carry none
// and take section 0.
std::size_t field_section(const Richtung& r, std::size_t k, int direction) {
  if (direction == direction_x) return 0;
  return static_cast<std::size_t>(std::max<std::int16_t>(0, r.felder[k].section));
}

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool is_temperature(const Last& l) { return upper(l.kind) == 'T'; }
bool acts_in_z(const Last& l) { return upper(l.direction) != 'Y'; }
bool acts_in_y(const Last& l) { return upper(l.direction) != 'Z'; }

int direction_of(const Last& l) {
  switch (upper(l.direction)) {
    case 'X': return direction_x;
    case 'Y': return direction_y;
    default: return direction_z;
  }
}

// The axis offset between section r and its replacement s by the side the
// entry names: 1 the faces at zmin line up, 2 those at zmax, 3 the mean of
// both, 0 the centroid axes.
double side_offset(const Ergebnismodell& e, std::size_t r, std::size_t s, std::int16_t side) {
  if (r >= e.section_records.size() || s >= e.section_records.size()) return 0.0;
  const Qswert& a = e.section_records[r];
  const Qswert& b = e.section_records[s];
  switch (side) {
    case 1: return a.zmin - b.zmin;
    case 2: return a.zmax - b.zmax;
    case 3: return ((a.zmin - b.zmin) + (a.zmax - b.zmax)) / 2.0;
    default: return 0.0;
  }
}

// The holed copy of section r, or r itself.
std::size_t holed_copy(const Ergebnismodell& e, std::size_t r) {
  for (const Lochkopie& c : e.lochliste)
    if (c.input == r) return c.copy;
  return r;
}

std::size_t z_field_section(const Eingabemodell& m, std::size_t field) {
  const auto& felder = m.richtung[direction_z].felder;
  return field < felder.size() ? static_cast<std::size_t>(std::max<std::int16_t>(0, felder[field].section)) : 0;
}

// The generated section of step j of haunch h.
std::size_t haunch_section(const Eingabemodell& m, const Ergebnismodell& e, std::size_t h, int j) {
  const Voute& v = m.richtung[direction_z].vouten[h];
  if (h >= e.voutliste.size()) return z_field_section(m, static_cast<std::size_t>(v.field));
  const Voutzuordnung& a = e.voutliste[h];
  const int k = a.orientation == -1 ? v.divisions - j - 1 : j;
  return static_cast<std::size_t>(a.first) + static_cast<std::size_t>(std::max(0, k));
}

// 1. The joints and the warping subdivision of the fields of one direction.
void Feldknoten(const Richtung& r, const Ergebnismodell& e, int direction, std::vector<Netzknoten>& nodes) {
  const std::uint32_t flag = direction == direction_z   ? nf::joint_z
                             : direction == direction_y ? nf::joint_y
                                                        : nf::joint_x;
  double x0 = 0.0;
  for (std::size_t k = 0; k < r.felder.size(); ++k) {
    Knotenneu(r, nodes, k, x0, 0.0, 0.0, flag);
    const double length = r.felder[k].length;
    const int n = subdivisions(length, lambda_of(e, field_section(r, k, direction)));
    for (int j = 1; j < n; ++j) Knotenneu(r, nodes, 0, x0 + length * j / n, 0.0, 0.0, nf::subdivision);
    x0 += length;
  }
  Knotenneu(r, nodes, r.felder.size(), x0, 0.0, 0.0, flag);
}

// 4. The hinges of one direction, then a plain node midway between two
// hinges whose releases face each other, so that no element is released
// at both ends.
void Gelenkknoten(const Richtung& r, int direction, std::vector<Netzknoten>& nodes) {
  const std::size_t first = nodes.size();
  for (const Gelenk& g : r.gelenke) {
    const bool at_start = g.position < position_tolerance;
    std::uint32_t flag = 0;
    if (direction == direction_z) flag = at_start ? nf::hinge_z_start : nf::hinge_z_end;
    else if (direction == direction_y) flag = at_start ? nf::hinge_y_start : nf::hinge_y_end;
    else {
      // Kind 0 torsion, 1 warping, 2 both; at a field start as inside.
      const bool torsion = g.kind == 0 || g.kind == 2;
      const bool warping = g.kind == 1 || g.kind == 2;
      if (torsion) flag |= at_start ? nf::hinge_torsion_start : nf::hinge_torsion_end;
      if (warping) flag |= at_start ? nf::hinge_warping_start : nf::hinge_warping_end;
    }
    Knotenneu(r, nodes, 0, field_start(r, static_cast<std::size_t>(g.field)) + g.position, 0.0, 0.0, flag);
  }
  constexpr std::pair<std::uint32_t, std::uint32_t> pairs[] = {{nf::hinge_z_start, nf::hinge_z_end},
                                                               {nf::hinge_y_start, nf::hinge_y_end},
                                                               {nf::hinge_torsion_start, nf::hinge_torsion_end},
                                                               {nf::hinge_warping_start, nf::hinge_warping_end}};
  const std::size_t last = nodes.size();
  for (std::size_t i = first; i + 1 < last; ++i) {
    const Netzknoten& a = nodes[i];
    const Netzknoten& b = nodes[i + 1];
    bool facing = false;
    for (const auto& [at_start, in_field] : pairs) {
      if (b.x > a.x && (a.flags & at_start) && (b.flags & in_field)) facing = true;
      if (!(b.x > a.x) && (a.flags & in_field) && (b.flags & at_start)) facing = true;
    }
    if (facing) Knotenneu(r, nodes, 0, (a.x + b.x) / 2.0, 0.0, 0.0, 0);
  }
}

// B. Merges coincident nodes (flags or-ed, springs and offsets added; the
// merged node moves beyond the beam) and sorts the rest along the beam.
void Knotensort(std::vector<Netzknoten>& nodes, double gesamtlaenge) {
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    for (std::size_t j = i + 1; j < nodes.size(); ++j) {
      Netzknoten& a = nodes[i];
      Netzknoten& b = nodes[j];
      if (std::fabs(a.x - b.x) < position_tolerance) {
        a.flags |= b.flags;
        a.Tx += b.Tx;
        a.Ty += b.Ty;
        a.Tz += b.Tz;
        a.Wx += b.Wx;
        a.Rx += b.Rx;
        a.Ry += b.Ry;
        a.Rz += b.Rz;
        a.ey += b.ey;
        a.ez += b.ez;
        b = Netzknoten{};
        b.x = 2.0 * gesamtlaenge + 1.0;
      } else if (b.x < a.x) {
        std::swap(a, b);
      }
    }
  }
  std::size_t n = 0;
  while (n < nodes.size() && nodes[n].x <= gesamtlaenge + position_tolerance) ++n;
  nodes.resize(n);
  if (!nodes.empty()) nodes.back().x = gesamtlaenge;
}

// Removes a release with the restraint it frees.
void drop(Netzknoten& node, std::uint32_t release, std::uint32_t restraint_flag, double& restraint) {
  if (!(node.flags & release)) return;
  node.flags &= ~release;
  node.flags &= ~restraint_flag;
  restraint = 0.0;
}

// B3. Releases at the beam ends free nothing: they go with their restraint.
// An inner node released at both sides keeps the release of the element
// that ends there; in bending its rotational restraint goes as well.
void end_releases(std::vector<Netzknoten>& nodes) {
  if (nodes.empty()) return;
  Netzknoten& a = nodes.front();
  drop(a, nf::hinge_z_start, nf::Ry, a.Ry);
  drop(a, nf::hinge_y_start, nf::Rz, a.Rz);
  drop(a, nf::hinge_torsion_start, nf::Rx, a.Rx);
  drop(a, nf::hinge_warping_start, nf::Wx, a.Wx);
  Netzknoten& b = nodes.back();
  drop(b, nf::hinge_z_end, nf::Ry, b.Ry);
  drop(b, nf::hinge_y_end, nf::Rz, b.Rz);
  drop(b, nf::hinge_torsion_end, nf::Rx, b.Rx);
  drop(b, nf::hinge_warping_end, nf::Wx, b.Wx);
  for (std::size_t i = 1; i + 1 < nodes.size(); ++i) {
    Netzknoten& k = nodes[i];
    if ((k.flags & nf::hinge_z_end) && (k.flags & nf::hinge_z_start)) drop(k, nf::hinge_z_start, nf::Ry, k.Ry);
    if ((k.flags & nf::hinge_y_end) && (k.flags & nf::hinge_y_start)) drop(k, nf::hinge_y_start, nf::Rz, k.Rz);
    if ((k.flags & nf::hinge_torsion_end) && (k.flags & nf::hinge_torsion_start)) k.flags &= ~nf::hinge_torsion_start;
    if ((k.flags & nf::hinge_warping_end) && (k.flags & nf::hinge_warping_start)) k.flags &= ~nf::hinge_warping_start;
  }
}

// C. Section and length of every element.
void Elementqs(const Eingabemodell& m, std::vector<Netzknoten>& nodes) {
  FieldWalk walk(m.richtung[direction_z].felder);
  for (std::size_t i = 0; i + 1 < nodes.size(); ++i) {
    walk.advance_to(nodes[i].x);
    nodes[i].qs = static_cast<std::uint16_t>(z_field_section(m, walk.field));
    nodes[i].elementlaenge = nodes[i + 1].x - nodes[i].x;
  }
  if (nodes.size() >= 2) nodes[nodes.size() - 2].elementlaenge += position_tolerance;
}

// One interval of a pass in its field: start and length.
struct Interval {
  std::size_t index = 0;
  std::int16_t field = 0;
  double start = 0.0;
  double length = 0.0;
};

enum class Pass { haunch, hole, change, step };

// D. One interval pass: at a node that carries the pass's flag, the first
// interval of its field that holds it opens a run to the interval's end (the
// node at the end excluded). The run's nodes take the flag and the offsets
// of the run where they have none, and their section by the kind of pass.
void interval_pass(const Eingabemodell& m, const Ergebnismodell& e, std::vector<Netzknoten>& nodes, Pass pass,
                   std::uint32_t flag, const std::vector<Interval>& intervals) {
  FieldWalk walk(m.richtung[direction_z].felder);
  std::size_t i = 0;
  while (i < nodes.size()) {
    walk.advance_to(nodes[i].x);
    const double b = walk.start;
    // The run's end: haunches and hole zones end 1e-9 before the
    // interval's end, section changes as well but strictly, steps at it.
    auto inside = [&](const Interval& iv, double x) {
      const double t = x - b;
      const double end = iv.start + iv.length;
      switch (pass) {
        case Pass::haunch:
        case Pass::hole: return t <= end - position_tolerance;
        case Pass::change: return t < end - position_tolerance;
        case Pass::step: return t < end;
      }
      return false;
    };
    // The first interval of the field that the node opens; one that ends at
    // the node does not hold it, so that an interval starting where another
    // ends is found.
    const Interval* found = nullptr;
    if (nodes[i].flags & flag) {
      for (const Interval& iv : intervals) {
        if (iv.field == static_cast<std::int16_t>(walk.field) && nodes[i].x - b >= iv.start - position_tolerance &&
            inside(iv, nodes[i].x)) {
          found = &iv;
          break;
        }
      }
    }
    if (found == nullptr) {
      ++i;
      continue;
    }
    const std::size_t field_section_index = z_field_section(m, walk.field);
    int step_index = 0;
    const Netzknoten* previous = nullptr;
    std::size_t k = i;
    for (; k < nodes.size() && inside(*found, nodes[k].x); ++k) {
      Netzknoten& node = nodes[k];
      const bool next_is_haunch_node = k + 1 < nodes.size() && (nodes[k + 1].flags & flag);
      node.flags |= flag;
      if (previous != nullptr) {
        if (node.ey == 0.0 && previous->ey != 0.0) node.ey = previous->ey;
        if (node.ez == 0.0 && previous->ez != 0.0) node.ez = previous->ez;
      }
      switch (pass) {
        case Pass::haunch:
          node.qs = static_cast<std::uint16_t>(haunch_section(m, e, found->index, step_index));
          if (next_is_haunch_node) ++step_index;
          break;
        case Pass::hole: node.qs = static_cast<std::uint16_t>(holed_copy(e, field_section_index)); break;
        case Pass::change:
          node.qs = static_cast<std::uint16_t>(
              std::max<std::int16_t>(0, m.richtung[direction_z].qsWechsel[found->index].section));
          break;
        case Pass::step: break;
      }
      previous = &node;
    }
    // The walk goes on with the node at the interval's end.
    i = std::max(k, i + 1);
  }
}

template <class List>
std::vector<Interval> intervals_of(const List& list) {
  std::vector<Interval> out;
  for (std::size_t i = 0; i < list.size(); ++i) out.push_back({i, list[i].field, list[i].start, list[i].length});
  return out;
}

}  // namespace

double field_start(const Richtung& r, std::size_t field) {
  double x = 0.0;
  for (std::size_t k = 0; k < field && k < r.felder.size(); ++k) x += r.felder[k].length;
  return x;
}

std::size_t Knotenschaetzung(const Eingabemodell& m, const Ergebnismodell& e) {
  std::size_t n = 3;
  for (int d = 0; d < 3; ++d) {
    const Richtung& r = m.richtung[static_cast<std::size_t>(d)];
    const std::size_t F = r.felder.size();
    const std::size_t G = r.gelenke.size();
    n += F + G;
    // Between two hinges lies at most one added node.
    if (G > 0) n += std::max(F, G - 1);
    for (std::size_t k = 0; k < F; ++k)
      n += static_cast<std::size_t>(subdivisions(r.felder[k].length, lambda_of(e, field_section(r, k, d))) - 1);
  }
  const Richtung& z = m.richtung[direction_z];
  n += 2 * (z.absaetze.size() + z.qsWechsel.size() + z.loecher.size());
  for (const Last& l : m.lasten)
    if (is_temperature(l)) n += 2 * ((acts_in_z(l) ? 1 : 0) + (acts_in_y(l) ? 1 : 0));
  for (const Voute& v : z.vouten) n += static_cast<std::size_t>(std::max<int>(1, v.divisions)) + 1;
  n += e.erstordnung.size();
  return n;
}

void Knotenneu(const Richtung& r, std::vector<Netzknoten>& nodes, std::size_t joint, double position, double ey,
               double ez, std::uint32_t flag) {
  Netzknoten node;
  node.x = position;
  node.ey = ey;
  node.ez = ez;
  node.flags = flag;
  if ((flag & (nf::joint_z | nf::joint_y | nf::joint_x)) && joint < r.knoten.size()) {
    const Knoten& k = r.knoten[joint];
    auto set = [&node](double value, double& target, std::uint32_t bit) {
      target = spring(value);
      if (value != 0.0) node.flags |= bit;
    };
    if (flag & nf::joint_z) {
      set(k.translational, node.Tz, nf::Tz);
      set(k.rotational, node.Ry, nf::Ry);
    } else if (flag & nf::joint_y) {
      set(k.translational, node.Ty, nf::Ty);
      set(k.rotational, node.Rz, nf::Rz);
    } else {
      set(k.axial, node.Tx, nf::Tx);
      set(k.warping, node.Wx, nf::Wx);
      set(k.torsion, node.Rx, nf::Rx);
    }
  }
  nodes.push_back(node);
}

// The node list:
//  A. the nodes of the joints and field subdivisions (Z, Y, X), hole
//     zones, section changes, hinges (Z, Y, X), haunches, section steps,
//     temperature loads and first-order deflection points;
//  B. merged, sorted, the releases at the beam ends removed;
//  C. the element sections and lengths;
//  D. the interval passes over haunches, hole zones, section changes and
//     section steps.
int Fenetz(Rechkern& kern, std::size_t* raw_count) {
  const Eingabemodell& m = kern.eingabe;
  const Ergebnismodell& e = kern.ergebnis;
  std::vector<Netzknoten>& nodes = kern.rechzustand.netzknoten;
  nodes.clear();
  const Richtung& z = m.richtung[direction_z];

  Feldknoten(z, e, direction_z, nodes);
  Feldknoten(m.richtung[direction_y], e, direction_y, nodes);
  Feldknoten(m.richtung[direction_x], e, direction_x, nodes);

  for (const Lochbereich& h : z.loecher) {
    const std::size_t r = z_field_section(m, static_cast<std::size_t>(h.field));
    const double a = field_start(z, static_cast<std::size_t>(h.field)) + h.start;
    Knotenneu(z, nodes, 0, a, 0.0, side_offset(e, r, holed_copy(e, r), h.letter), nf::hole);
    Knotenneu(z, nodes, 0, a + h.length, 0.0, 0.0, nf::hole);
  }
  for (const QsWechsel& c : z.qsWechsel) {
    const std::size_t r = z_field_section(m, static_cast<std::size_t>(c.field));
    const double a = field_start(z, static_cast<std::size_t>(c.field)) + c.start;
    const std::size_t s = static_cast<std::size_t>(std::max<std::int16_t>(0, c.section));
    Knotenneu(z, nodes, 0, a, 0.0, side_offset(e, r, s, c.letter), nf::section_change);
    Knotenneu(z, nodes, 0, a + c.length, 0.0, 0.0, nf::section_change);
  }
  Gelenkknoten(z, direction_z, nodes);
  Gelenkknoten(m.richtung[direction_y], direction_y, nodes);
  Gelenkknoten(m.richtung[direction_x], direction_x, nodes);
  for (std::size_t h = 0; h < z.vouten.size(); ++h) {
    const Voute& v = z.vouten[h];
    const std::size_t r = z_field_section(m, static_cast<std::size_t>(v.field));
    const double a = field_start(z, static_cast<std::size_t>(v.field)) + v.start;
    const int n = std::max<int>(1, v.divisions);
    for (int j = 0; j <= n; ++j) {
      const double ez = j < n ? side_offset(e, r, haunch_section(m, e, h, j), v.letter) : 0.0;
      Knotenneu(z, nodes, 0, a + v.length * j / n, 0.0, ez, nf::haunch);
    }
  }
  for (const Absatz& s : z.absaetze) {
    const double a = field_start(z, static_cast<std::size_t>(s.field)) + s.start;
    Knotenneu(z, nodes, 0, a, 0.0, s.value, nf::step);
    Knotenneu(z, nodes, 0, a + s.length, 0.0, 0.0, nf::step);
  }
  for (const Last& l : m.lasten) {
    if (!is_temperature(l)) continue;
    const Richtung& r = m.richtung[static_cast<std::size_t>(direction_of(l))];
    const double a = field_start(r, static_cast<std::size_t>(std::max<std::int16_t>(0, l.field))) + l.values[0];
    if (acts_in_z(l)) {
      Knotenneu(z, nodes, 0, a, 0.0, 0.0, nf::temperature_z);
      Knotenneu(z, nodes, 0, a + l.values[3], 0.0, 0.0, nf::temperature_z);
    }
    if (acts_in_y(l)) {
      Knotenneu(z, nodes, 0, a, 0.0, 0.0, nf::temperature_y);
      Knotenneu(z, nodes, 0, a + l.values[3], 0.0, 0.0, nf::temperature_y);
    }
  }
  for (const Erstordnungszeile& row : e.erstordnung) {
    const bool near = std::any_of(nodes.begin(), nodes.end(),
                                  [&](const Netzknoten& k) { return std::fabs(k.x - row.x) < deflection_point_gap; });
    if (!near) Knotenneu(z, nodes, 0, row.x, 0.0, 0.0, nf::first_order_point);
  }
  if (raw_count != nullptr) *raw_count = nodes.size();
  assert(nodes.size() <= Knotenschaetzung(m, e));

  Knotensort(nodes, kern.rechzustand.gesamtlaenge);
  end_releases(nodes);
  Elementqs(m, nodes);
  if (!z.vouten.empty()) interval_pass(m, e, nodes, Pass::haunch, nf::haunch, intervals_of(z.vouten));
  if (!z.loecher.empty()) interval_pass(m, e, nodes, Pass::hole, nf::hole, intervals_of(z.loecher));
  if (!z.qsWechsel.empty()) interval_pass(m, e, nodes, Pass::change, nf::section_change, intervals_of(z.qsWechsel));
  if (!z.absaetze.empty()) interval_pass(m, e, nodes, Pass::step, nf::step, intervals_of(z.absaetze));
  return 0;
}

int start_release(const Netzknoten& node) {
  return (node.flags & nf::hinge_torsion_start ? 1000 : 0) + (node.flags & nf::hinge_z_start ? 100 : 0) +
         (node.flags & nf::hinge_y_start ? 10 : 0) + (node.flags & nf::hinge_warping_start ? 1 : 0);
}

int end_release(const Netzknoten& node) {
  return (node.flags & nf::hinge_torsion_end ? 1000 : 0) + (node.flags & nf::hinge_z_end ? 100 : 0) +
         (node.flags & nf::hinge_y_end ? 10 : 0) + (node.flags & nf::hinge_warping_end ? 1 : 0);
}

}  // namespace kavo2
