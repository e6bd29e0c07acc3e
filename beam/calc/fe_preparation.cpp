#include "beam/calc/fe_preparation.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>
#include <vector>

#include "beam/calc/fe_nodes.h"

namespace kavo2 {

namespace {

constexpr double position_tolerance = 1e-9;  // m
constexpr double table_tolerance = 1e-4;     // m: a deflection row at a node
constexpr double table_node_gap = 1e-3;      // m: a deflection row that takes a node's imperfection
constexpr double length_ratio_one = 1.000000001;

int direction_index(char letter) {
  switch (letter) {
    case 'X': return direction_x;
    case 'Y': return direction_y;
    default: return direction_z;
  }
}

// Whether a joint of |r| lies at x: a sum of the field lengths from the
// first field on equals x.
bool on_joint(const Richtung& r, double x) {
  double sum = 0.0;
  for (const Feld& f : r.felder) {
    sum += f.length;
    if (std::fabs(sum - x) < position_tolerance) return true;
  }
  return false;
}

// The field of |r| that holds x; a position at a field end belongs to the
// next field.
std::int16_t field_at(const Richtung& r, double x) {
  FieldWalk walk(r.felder);
  walk.advance_to(x);
  return static_cast<std::int16_t>(walk.field);
}

}  // namespace

// The load cases:
//  1. every item keeps its load case as its action number, no group;
//  2. the items of an action split field by field get new load cases, one
//     per element, action and direction;
//  3. an element that does not start on a joint of the item's direction
//     continues the load case of the same action and direction of the
//     elements before it in that field;
//  4. the group of such an item is the field it lies in;
//  5. load cases that no item uses are closed up (the self weight's stays);
//  6. the load cases are renumbered in the order of their action numbers.
// A second-order run carries all loads factored in one load case, whose
// stations every result needs alike: nothing is split there.
int Lfnum(const Eingabemodell& m, Rechkern& kern) {
  std::vector<Netzknoten>& nodes = kern.rechzustand.netzknoten;
  const bool second_order = kern.rechzustand.zweiteOrdnung != 0;
  const int h = m.werkstoff3[0] != 0.0 && !second_order ? 1 : 0;
  auto split = [&](const Elementlast& item) {
    if (second_order) return false;
    const int a = static_cast<int>(item.action) - h;
    if (a < 0 || static_cast<std::size_t>(a) >= m.einwirkungen.size()) return false;
    const Einwirkung& w = m.einwirkungen[static_cast<std::size_t>(a)];
    return w.letter == 'Q' && w.word != 0;
  };
  auto same = [](const Elementlast& a, const Elementlast& b) {
    return a.action == b.action && a.direction == b.direction;
  };

  int N = h;
  for (Netzknoten& node : nodes)
    for (Elementlast& item : node.elementlasten) {
      item.action = item.load_case;
      item.group = -1;
      N = std::max(N, static_cast<int>(item.load_case) + 1);
    }

  for (Netzknoten& node : nodes) {
    auto& items = node.elementlasten;
    for (std::size_t k = 0; k < items.size(); ++k) {
      if (!split(items[k])) continue;
      auto earlier = std::find_if(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(k),
                                  [&](const Elementlast& o) { return same(o, items[k]); });
      items[k].load_case = earlier != items.begin() + static_cast<std::ptrdiff_t>(k) ? earlier->load_case
                                                                                     : static_cast<std::uint16_t>(N++);
    }
  }

  for (std::size_t e = 1; e < nodes.size(); ++e) {
    for (Elementlast& item : nodes[e].elementlasten) {
      if (!split(item)) continue;
      const Richtung& r = m.richtung[static_cast<std::size_t>(direction_index(item.direction))];
      if (on_joint(r, nodes[e].x)) continue;
      // The last matching item of the nearest element before, within the
      // field.
      for (std::size_t k = e; k-- > 0;) {
        const auto& before = nodes[k].elementlasten;
        auto match = std::find_if(before.rbegin(), before.rend(), [&](const Elementlast& o) { return same(o, item); });
        if (match != before.rend()) {
          item.load_case = match->load_case;
          break;
        }
        if (k == 0 || on_joint(r, nodes[k].x)) break;
      }
    }
  }

  for (Netzknoten& node : nodes)
    for (Elementlast& item : node.elementlasten)
      if (split(item))
        item.group = field_at(m.richtung[static_cast<std::size_t>(direction_index(item.direction))], node.x);

  // Close the gaps above the self weight.
  int L = h;
  for (const Netzknoten& node : nodes)
    for (const Elementlast& item : node.elementlasten) L = std::max(L, static_cast<int>(item.load_case) + 1);
  std::vector<bool> used(static_cast<std::size_t>(L), false);
  for (int c = 0; c < h; ++c) used[static_cast<std::size_t>(c)] = true;
  for (const Netzknoten& node : nodes)
    for (const Elementlast& item : node.elementlasten) used[item.load_case] = true;
  std::vector<int> closed(static_cast<std::size_t>(L), 0);
  int next = 0;
  for (int c = 0; c < L; ++c)
    if (used[static_cast<std::size_t>(c)]) closed[static_cast<std::size_t>(c)] = next++;
  for (Netzknoten& node : nodes)
    for (Elementlast& item : node.elementlasten) item.load_case = static_cast<std::uint16_t>(closed[item.load_case]);

  // Renumber by action number, then by load case; a load case without
  // items (the self weight's) has action number 0.
  const int cases = next;
  std::vector<int> action(static_cast<std::size_t>(cases), -1);
  for (const Netzknoten& node : nodes)
    for (const Elementlast& item : node.elementlasten) {
      int& a = action[item.load_case];
      if (a < 0 || item.action < a) a = item.action;
    }
  std::vector<std::tuple<int, int>> order;
  for (int c = 0; c < cases; ++c) order.emplace_back(std::max(0, action[static_cast<std::size_t>(c)]), c);
  std::sort(order.begin(), order.end());
  std::vector<int> renumbered(static_cast<std::size_t>(cases), 0);
  for (std::size_t k = 0; k < order.size(); ++k)
    renumbered[static_cast<std::size_t>(std::get<1>(order[k]))] = static_cast<int>(k);
  for (Netzknoten& node : nodes)
    for (Elementlast& item : node.elementlasten)
      item.load_case = static_cast<std::uint16_t>(renumbered[item.load_case]);
  return 0;
}

// The output points of element i from x(i) to x(i+1) in Z field j starting
// at S: the evaluation points of the field strictly inside (1e-9), the
// end-plate joints of the field with the ends included, the division points
// S + length m/g (m = 1 .. g-1) strictly inside.
int Koordli(const Eingabemodell& m, Rechkern& kern) {
  std::vector<Netzknoten>& nodes = kern.rechzustand.netzknoten;
  const Richtung& z = m.richtung[direction_z];
  FieldWalk walk(z.felder);
  for (std::size_t i = 0; i + 1 < nodes.size(); ++i) {
    const double a = nodes[i].x;
    const double b = nodes[i + 1].x;
    walk.advance_to(a);
    const std::size_t j = walk.field;
    const double S = walk.start;
    auto& points = nodes[i].koordpunkte;
    points.clear();
    auto strictly_inside = [&](double p) { return a + position_tolerance <= p && p <= b - position_tolerance; };
    for (const Auswertungspunkt& p : m.auswertungspunkte) {
      const double x = S + p.position;
      if (static_cast<std::size_t>(p.field) == j && strictly_inside(x)) points.push_back({output_evaluation, x - a});
    }
    for (const Stirnstoss& s : m.stirnstoesse) {
      const double x = S + s.position;
      if (static_cast<std::size_t>(s.slot) == j && a - position_tolerance <= x && x <= b + position_tolerance)
        points.push_back({output_end_plate, x - a});
    }
    if (j < z.felder.size()) {
      const Feld& f = z.felder[j];
      for (int k = 1; k < f.divisions; ++k) {
        const double x = S + f.length * k / f.divisions;
        if (strictly_inside(x)) points.push_back({output_division, x - a});
      }
    }
  }
  return 0;
}

// The imperfection of one additional division of direction Y or Z with
// amplitude A over the length H from the field start F, at every node in
// it:
//  1. over the deflection rows in the division: w0 at the node, the
//     largest |W| (the first of equal ones) with its row u;
//  2. t = x - F, a maximum at the first or last row of the table turning the
//     half wave into a quarter wave with its peak at that end;
//  3. the sign of the largest deflection, so that the imperfection is
//     unfavourable like the first-order deflection;
//  4. by kind: 0 A sin(pi t / H), 1 the parabola 4 A t (H - t) / H²,
//     2 A w0 / |Wmax| (affine to the deflection).
void Imperf(const Eingabemodell& m, Rechkern& kern, Ergebnismodell& e) {
  auto& table = e.erstordnung;
  if (table.empty()) return;
  std::vector<Netzknoten>& nodes = kern.rechzustand.netzknoten;
  for (int d : {direction_y, direction_z}) {
    const Richtung& r = m.richtung[static_cast<std::size_t>(d)];
    auto W = [d](const Erstordnungszeile& row) { return d == direction_z ? row.Wz : row.Wy; };
    for (const Bereich& br : r.bereiche) {
      const double F = field_start(r, static_cast<std::size_t>(std::max<std::int16_t>(0, br.field)));
      const double H = br.length;
      const double A = std::fabs(br.value);
      if (!(H > position_tolerance)) continue;
      for (Netzknoten& node : nodes) {
        if (node.x < F || node.x > F + H) continue;
        double w0 = 0.0, Wmax = 0.0;
        std::size_t u = 0;
        for (std::size_t row = 0; row < table.size(); ++row) {
          const double xr = table[row].x;
          if (xr < F || xr > F + H + table_tolerance) continue;
          const double w = W(table[row]);
          if (std::fabs(xr - node.x) < table_tolerance) w0 = w;
          if (std::fabs(w) > std::fabs(Wmax)) {
            Wmax = w;
            u = row;
          }
        }
        double t = node.x - F;
        if (u == 0) t = (t + H) / 2.0;
        else if (u + 1 == table.size()) t = t / 2.0;
        const double sgn = Wmax != 0.0 ? Wmax / std::fabs(Wmax) : 0.0;
        double offset = 0.0;
        switch (br.kind) {
          case 0: offset = A * std::sin(std::numbers::pi * t / H) * sgn; break;
          case 1: offset = A * 4.0 * t * (H - t) * sgn / H / H; break;
          case 2: offset = std::fabs(Wmax) > 1e-9 ? A * w0 / std::fabs(Wmax) : w0; break;
          default: break;
        }
        (d == direction_z ? node.imperfZ : node.imperfY) += offset;
      }
    }
  }
  for (Erstordnungszeile& row : table)
    for (const Netzknoten& node : nodes)
      if (std::fabs(row.x - node.x) < table_node_gap) {
        row.Wy = node.imperfY;
        row.Wz = node.imperfZ;
        break;
      }
}

void Neigung(const Eingabemodell& m, Rechkern& kern) {
  if (m.geometrieArt != 1) return;
  const double s = kern.rechzustand.sin_angle;
  const double c = kern.rechzustand.cos_angle;
  for (Netzknoten& node : kern.rechzustand.netzknoten) node.z -= node.x * s / c;
}

void Stablang(Rechkern& kern) {
  std::vector<Netzknoten>& nodes = kern.rechzustand.netzknoten;
  for (std::size_t i = 0; i + 1 < nodes.size(); ++i) {
    Netzknoten& a = nodes[i];
    const Netzknoten& b = nodes[i + 1];
    const double D = std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y) + (b.z - a.z) * (b.z - a.z));
    double ratio = a.elementlaenge >= position_tolerance ? D / a.elementlaenge : 1.0;
    if (ratio < length_ratio_one) ratio = 1.0;
    a.laengenfaktor = ratio;
    if (ratio > 1.0) {
      for (Elementlast& item : a.elementlasten) {
        item.start *= ratio;
        item.end *= ratio;
      }
      for (Koordpunkt& p : a.koordpunkte) p.position *= ratio;
      a.elementlaenge = D;
    }
  }
}

}  // namespace kavo2
