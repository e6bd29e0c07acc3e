#include "beam/calc/fe_loads.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <new>
#include <stdexcept>
#include <string_view>

#include "beam/calc/fe_input_file.h"
#include "beam/calc/fe_nodes.h"

namespace kavo2 {
namespace {

constexpr double length_tolerance = 1e-9;  // m

// Details of the FE step (Code3 with Code2 3) that the load generation gives.
constexpr std::int32_t fe_no_memory = 1;   // no memory for an item list
constexpr std::int32_t fe_not_finite = 3;  // an item that cannot be written

char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// The load seen from the element: its position r from the element start,
// its application point (ly, lz) from the centroid in the axes of the
// section values (turned with the section on geometry kinds 2 and 3) and
// its eccentricity (ey, ez) from the shear centre, the ends a, b of a
// distributed load clipped to the element and its linear values qa, qb
// there.
struct Lage {
  double r = 0.0;
  double ly = 0.0, lz = 0.0;
  double ey = 0.0, ez = 0.0;
  double extent = 0.0;
  double q = 0.0, q2 = 0.0;  // first and second value
  double a = 0.0, b = 0.0;
  double qa = 0.0, qb = 0.0;
};

Lage lage(const Laststelle& place, const Last& load) {
  Lage g;
  g.r = load.values[0] + place.field_start - place.node.x;
  g.ly = load.values[1];
  g.lz = load.values[2];
  if (place.geometrieArt == 2 || place.geometrieArt == 3) {
    // The section step has turned the section by the system angle; the
    // point, given in the section's own axes, turns with it, so that it
    // stays the same point of the section.
    const double y = g.ly * place.c - g.lz * place.s;
    const double z = g.ly * place.s + g.lz * place.c;
    g.ly = y;
    g.lz = z;
  }
  g.ey = g.ly - place.section.ym;
  g.ez = g.lz - place.section.zm;
  g.extent = load.values[3];
  g.q = load.further[0];
  g.q2 = load.further[1];
  g.a = std::max(0.0, g.r);
  g.b = std::min(place.node.elementlaenge, g.r + g.extent);
  g.qa = g.q;
  g.qb = g.q2;
  if (g.extent != 0.0) {
    auto at = [&g](double x) { return g.q + (g.q2 - g.q) * (x - g.r) / g.extent; };
    g.qa = at(g.a);
    g.qb = at(g.b);
  }
  return g;
}

// The items of one load on one element, with the load case, the factor of
// a second-order run and what the routine leaves.
struct Itemziel {
  const Laststelle& place;
  const Lage& g;
  char direction = 'Z';
  std::uint16_t load_case = 0;
  Lastergebnis result;
  bool omega_known = false;
  double omega = 0.0;
};

// Lastwert: adds one item to the element.
//  1. A distributed item (code S..) shorter than 1e-9 is dropped.
//  2. An item without |keep| whose two values are 0 is dropped.
//  3. A second-order run puts it into load case 0, times the design factor.
//  4. An item that is not a finite number is a fault and never stored.
//  5. A point item consumes the load: no later element takes it.
void Lastwert(Itemziel& t, bool keep, std::string_view code, double start, double y, double z, double end,
              double value_start, double value_end) {
  if (t.result.step != 0) return;
  const bool distributed = code.front() == 'S';
  if (distributed && std::fabs(end - start) < length_tolerance) return;
  if (!keep && value_start == 0.0 && value_end == 0.0) return;
  Elementlast item;
  item.direction = t.direction;
  item.code = code;
  item.action = t.load_case;
  item.load_case = t.load_case;
  item.group = -1;
  item.start = start;
  item.y = y;
  item.z = z;
  item.end = end;
  item.value_start = value_start;
  item.value_end = value_end;
  if (t.place.zweiteOrdnung) {
    item.action = 0;
    item.load_case = 0;
    item.value_start *= t.place.design_factor;
    item.value_end *= t.place.design_factor;
  }
  for (double v : {item.start, item.y, item.z, item.end, item.value_start, item.value_end})
    if (!std::isfinite(v)) {
      t.result.step = step_fe;
      t.result.detail = fe_not_finite;
      return;
    }
  t.place.node.elementlasten.push_back(item);
  if (!distributed) t.result.consumed = true;
}

// A point item at the load's position.
void point(Itemziel& t, bool keep, std::string_view code, double value) {
  Lastwert(t, keep, code, t.g.r, 0.0, 0.0, 0.0, value, 0.0);
}

// A point force, which carries its application point and extent.
void force(Itemziel& t, bool keep, std::string_view code, double value) {
  Lastwert(t, keep, code, t.g.r, t.g.ly, t.g.lz, t.g.extent, value, 0.0);
}

// A distributed item over the clipped ends: factor times the load's values.
void line(Itemziel& t, bool keep, std::string_view code, double factor) {
  Lastwert(t, keep, code, t.g.a, 0.0, 0.0, t.g.b, factor * t.g.qa, factor * t.g.qb);
}

// A temperature item over the clipped ends: factor times the two face
// temperatures as they stand.
void temperature(Itemziel& t, bool keep, std::string_view code, double factor) {
  Lastwert(t, keep, code, t.g.a, 0.0, 0.0, t.g.b, factor * t.g.q, factor * t.g.q2);
}

// The sectorial coordinate at the load's point for the bimoment of an
// axial force there (always found):
//  1. at the centroid 0: an axial force there causes no bimoment, since
//     the principal sectorial coordinate has no resultant over the area;
//  2. on a wall, the sectorial coordinate of that wall, linear along it:
//     the force enters the section there, so its bimoment is N times the
//     warping ordinate of that very point. This is right for every
//     section; for a monosymmetric one (channel, T, unequal flanges) the
//     product of the eccentricities is not the sectorial coordinate.
//  3. on no wall (beside the web, between the flanges, out on a bracket or
//     a purlin cleat): no wall point says how the force spreads into the
//     walls, so the classical rule of the bimoment of an eccentric axial
//     force stands, B = N ey ez, i.e. omega = -ey ez from the shear centre
//     in the principal axes. It is exact for a doubly symmetric I, whose
//     flanges carry omega = -y z and whose web and axes carry 0, and it
//     joins the walls' values there; taken in the principal axes, it does
//     not depend on how the section lies (turned by the system angle, or an
//     I on its side). The load is marked, so that the protocol says so.
double load_omega(Itemziel& t) {
  if (t.omega_known) return t.omega;
  t.omega_known = true;
  if (std::fabs(t.g.ly) <= length_tolerance && std::fabs(t.g.lz) <= length_tolerance) {
    t.omega = 0.0;
  } else if (!sectorial_coordinate(t.place.section, t.g.ly, t.g.lz, t.omega)) {
    t.omega = sectorial_coordinate_off_wall(t.place.section, t.g.ey, t.g.ez);
    t.result.off_wall = true;
    t.result.omega = t.omega;
  }
  return t.omega;
}

// The bimoment item of an axial force N at the load's point: the item BU
// b does the work b phi' in the solver, and the warping displacement of
// the point is -omega phi', so b = -N omega (for a doubly symmetric I,
// where omega = -y z, this is N y z).
double bimoment_item(Itemziel& t, double N) {
  if (N == 0.0) return 0.0;
  return -N * load_omega(t);
}

// The moment items of a force whose axial part N (along the element axis
// u) acts at the centroid and whose transverse part Fw (along w) acts at
// the shear centre: the torque ey Fw, the moments lz N about v and -ly N
// about w, and the bimoment of N. Point items when |distributed| is false,
// else items per element length over the clipped ends (N and Fw per unit
// of the load's value).
void eccentric_items(Itemziel& t, bool distributed, double N, double Fw) {
  const Lage& g = t.g;
  if (distributed) {
    line(t, false, "SUM", g.ey * Fw);
    line(t, false, "SVM", g.lz * N);
    line(t, false, "SWM", -g.ly * N);
    if (N != 0.0 && (g.qa != 0.0 || g.qb != 0.0)) line(t, false, "SUB", -N * load_omega(t));
  } else {
    point(t, false, "MU", g.ey * Fw * g.q);
    point(t, false, "MV", g.lz * N * g.q);
    point(t, false, "MW", -g.ly * N * g.q);
    if (g.q != 0.0) point(t, false, "BU", bimoment_item(t, N * g.q));
  }
}

Itemziel target(const Laststelle& place, const Last& load, const Lage& g) {
  const std::uint16_t load_case = static_cast<std::uint16_t>(load.action + (place.self_weight ? 1 : 0));
  return Itemziel{place, g, upper(load.direction), load_case, {}, false, 0.0};
}

bool turned(std::int16_t k) { return k == 2 || k == 3; }
bool split(std::int16_t c1) { return c1 == 1 || c1 == 2; }
bool unsplit(std::int16_t c1) { return c1 == 3 || c1 == 4; }

}  // namespace

bool sectorial_coordinate(const Qswert& section, double y, double z, double& omega) {
  bool found = false;
  double nearest = 0.0;
  for (const Teilsatz& part : section.parts) {
    const std::size_t n = part.corners.size();
    if (n < 4) continue;
    // The mid-line ends: the corners 0 and n-1 lie opposite each other at
    // the start, n/2-1 and n/2 at the end; omega is that of the mid-line.
    const Ecksatz& a0 = part.corners[0];
    const Ecksatz& a1 = part.corners[n - 1];
    const Ecksatz& b0 = part.corners[n / 2 - 1];
    const Ecksatz& b1 = part.corners[n / 2];
    const double ya = (a0.y + a1.y) / 2, za = (a0.z + a1.z) / 2;
    const double yb = (b0.y + b1.y) / 2, zb = (b0.z + b1.z) / 2;
    const double dy = yb - ya, dz = zb - za;
    const double length2 = dy * dy + dz * dz;
    double f = length2 > 0.0 ? ((y - ya) * dy + (z - za) * dz) / length2 : 0.0;
    f = std::clamp(f, 0.0, 1.0);
    const double distance = std::hypot(y - (ya + f * dy), z - (za + f * dz));
    if (distance > std::fabs(part.t) / 2 + length_tolerance) continue;
    if (found && distance >= nearest) continue;
    found = true;
    nearest = distance;
    omega = a0.omega + f * (b0.omega - a0.omega);
  }
  return found;
}

double sectorial_coordinate_off_wall(const Qswert& section, double ey, double ez) {
  // The principal axes as the solver takes them: turned by Win when Iyz is
  // not negligible, else the section's own axes, exactly (so that a point
  // on an axis of a symmetric section gets exactly 0). The product is
  // -eta zeta with eta along the axis of the larger moment; an I lying on
  // its side (Iz > Iy, web along y) has omega = +y z.
  const Hauptachsen axes = principal_axes(section);
  const double eta = ey * axes.c + ez * axes.s;
  const double zeta = -ey * axes.s + ez * axes.c;
  return axes.Iy >= axes.Iz ? -eta * zeta : eta * zeta;
}

std::string off_wall_note(std::size_t number, double y, double z, double omega) {
  char line[200];
  std::snprintf(line, sizeof line,
                " Last %zu: Lastpunkt y = %+08.5lf, z = %+08.5lf liegt auf keiner Querschnittswand; Bimoment der "
                "Normalkraft mit om = -ey*ez (Hauptachsen) = %+08.5lf m2",
                number, y + 0.0, z + 0.0, std::fabs(omega) < 0.5e-5 ? 0.0 : omega);
  return line;
}

// X loads act along the beam axis at the load's point: an axial force with
// its moments lz N about v and -ly N about w and its bimoment -N omega, an
// axial moment, a bimoment.
Lastergebnis Lastx(const Laststelle& place, const Last& load) {
  const Lage g = lage(place, load);
  Itemziel t = target(place, load, g);
  switch (upper(load.kind)) {
    case 'P':
      force(t, true, "PU", g.q);
      point(t, false, "MV", g.q * g.lz);
      point(t, false, "MW", -g.q * g.ly);
      if (g.q != 0.0) point(t, false, "BU", bimoment_item(t, g.q));
      break;
    case 'M': point(t, true, "MU", g.q); break;
    case 'Q':
      line(t, true, "SUL", 1.0);
      line(t, false, "SVM", g.lz);
      line(t, false, "SWM", -g.ly);
      if (g.qa != 0.0 || g.qb != 0.0) line(t, false, "SUB", -load_omega(t));
      break;
    case 'B': point(t, true, "BU", -g.q); break;
    default: break;
  }
  return t.result;
}

// Y loads act across the beam at the shear centre, with the torque of
// their eccentricity. On a beam whose section is turned by the system angle
// (geometry kinds 2 and 3, the section step turns the section by the same
// angle) the application codes mean:
//   1, 2  along the turned section's axes (perpendicular and parallel to a
//         roof of that pitch): split by c and s into the global axes;
//   3, 4  along the global axes, as given;
//   0     no load.
Lastergebnis Lasty(const Laststelle& place, const Last& load) {
  const Lage g = lage(place, load);
  Itemziel t = target(place, load, g);
  const std::int16_t k = place.geometrieArt, c1 = load.application;
  const double s = place.s, c = place.c;
  const bool level = k == 0 || k == 1;
  switch (upper(load.kind)) {
    case 'P':
      if (level || (turned(k) && unsplit(c1))) {
        force(t, true, "PV", g.q);
        point(t, false, "MU", -g.q * g.ez);
      } else if (turned(k) && split(c1)) {
        force(t, true, "PV", g.q * c);
        point(t, false, "MU", -g.q * g.ez * c);
        force(t, false, "PW", g.q * s);
        point(t, false, "MU", g.q * g.ey * s);
      }
      break;
    case 'M':
      if (k == 0 || (k == 1 && c1 == 0) || (turned(k) && unsplit(c1))) {
        point(t, true, "MW", g.q);
        point(t, false, "BU", -g.q * g.ez);
      } else if (k == 1 && (c1 == 1 || c1 == 3)) {
        point(t, true, "MZ", g.q);
        point(t, false, "BU", -g.q * g.ez * s);
      } else if (k == 1 && (c1 == 2 || c1 == 4)) {
        point(t, true, "MX", g.q);
        point(t, false, "BU", -g.q * g.ez * c);
      } else if (turned(k) && split(c1)) {
        point(t, true, "MW", g.q * c);
        point(t, false, "BU", -g.q * g.ez * c);
        point(t, false, "MV", -g.q * s);
        point(t, false, "BU", -g.q * s * g.ey);
      }
      break;
    case 'Q':
      if (level || (turned(k) && unsplit(c1))) {
        line(t, true, "SVL", 1.0);
        line(t, false, "SUM", -g.ez);
      } else if (turned(k) && split(c1)) {
        line(t, true, "SVL", c);
        line(t, false, "SUM", -g.ez * c);
        line(t, false, "SWL", s);
        line(t, false, "SUM", g.ey * s);
      }
      break;
    case 'T':
      if (level || (turned(k) && unsplit(c1))) {
        temperature(t, true, "SYT", 1.0);
      } else if (turned(k) && split(c1)) {
        temperature(t, true, "SYT", c);
        temperature(t, true, "SZT", s);
      }
      break;
    default: break;
  }
  return t.result;
}

// Z loads. On a beam whose section is turned (geometry kinds 2 and 3) the
// application codes mean what they mean for Y loads. On an inclined beam
// (geometry kind 1) the element axes in
// global x, y, z are u = (c, 0, -s) up the slope, v = y, w = (s, 0, c),
// and the application codes mean:
//   0  perpendicular to the axis, per element length: SWL q
//   1  vertical, per element length:                 SZL q
//   2  horizontal, per element length:               SXL q
//   3  vertical, per plan length:                    SZL q c
//   4  horizontal, per unit of height:               SXL q s
// (point forces: PW for 0, PZ for 1 and 3, PX for 2 and 4). A load per
// plan length q gives q dx = q c ds per element length ds, one per unit of
// height q dz = q s ds. Every item is per element length, and the moment
// items are the exact moments of the load at its point: a vertical unit
// force has N = -s along u and Fw = c along w, a horizontal one N = c and
// Fw = s. Nothing divides by c or s.
Lastergebnis Lastz(const Laststelle& place, const Last& load) {
  const Lage g = lage(place, load);
  Itemziel t = target(place, load, g);
  const std::int16_t k = place.geometrieArt, c1 = load.application;
  const double s = place.s, c = place.c;
  const bool perpendicular = k == 0 || (k == 1 && c1 == 0);
  const bool inclined = k == 1 && c1 >= 1 && c1 <= 4;
  const bool vertical = c1 == 1 || c1 == 3;  // inclined beam: else horizontal
  const double N = vertical ? -s : c;
  const double Fw = vertical ? c : s;
  switch (upper(load.kind)) {
    case 'P':
      if (perpendicular) {
        force(t, true, "PW", g.q);
        point(t, false, "MU", g.q * g.ey);
      } else if (inclined) {
        force(t, true, vertical ? "PZ" : "PX", g.q);
        eccentric_items(t, false, N, Fw);
      } else if (turned(k) && split(c1)) {
        force(t, true, "PZ", g.q * c);
        point(t, false, "MX", g.q * g.ey * c);
        force(t, false, "PY", -g.q * s);
        point(t, false, "MX", g.q * g.ez * s);
      } else if (turned(k) && unsplit(c1)) {
        force(t, true, "PZ", g.q);
        point(t, false, "MX", g.q * g.ey);
      }
      break;
    case 'M':
      if (k == 0 || k == 1 || (turned(k) && unsplit(c1))) {
        point(t, true, "MV", g.q);
        point(t, false, "BU", g.q * g.ey);
      } else if (turned(k) && split(c1)) {
        point(t, true, "MV", g.q * c);
        point(t, false, "BU", g.q * g.ey * c);
        point(t, false, "MW", g.q * s);
        point(t, false, "BU", g.q * g.ey * s);
      }
      break;
    case 'Q':
      if (perpendicular) {
        line(t, true, "SWL", 1.0);
        line(t, false, "SUM", g.ey);
      } else if (inclined) {
        // The load per element length: a factor c per plan length, s per
        // unit of height.
        const double factor = c1 == 3 ? c : c1 == 4 ? s : 1.0;
        line(t, true, vertical ? "SZL" : "SXL", factor);
        eccentric_items(t, true, factor * N, factor * Fw);
      } else if (turned(k) && split(c1)) {
        line(t, true, "SZG", c);
        line(t, false, "SXM", g.ey * c);
        line(t, false, "SYG", -s);
        line(t, false, "SXM", g.ez * s);
      } else if (turned(k) && unsplit(c1)) {
        line(t, true, "SZG", 1.0);
        line(t, false, "SXM", g.ey);
      }
      break;
    case 'T':
      if (k == 0 || k == 1 || (turned(k) && unsplit(c1))) {
        temperature(t, true, "SZT", 1.0);
      } else if (turned(k) && split(c1)) {
        temperature(t, true, "SZT", c);
        temperature(t, false, "SYT", -s);
      }
      break;
    default: break;
  }
  return t.result;
}

}  // namespace kavo2

namespace kavo2 {

// The items of all elements, in one pass over the elements and, per
// element, over the loads in their order:
//  1. an element not longer than 1e-9 gets no items;
//  2. the direction letter chooses the routine (X, Y, Z; any other skips
//     the load); a second-order run factors every item by gamma psi of its
//     action (third and fourth factor);
//  3. a load reaches the element when it touches it: a point load lies
//     within the element's ends, except that one at the very start of a
//     field belongs to the element that starts there; a distributed load
//     overlaps it (touching counts, the routine drops the piece of zero
//     length);
//  4. a point load is taken by the first element that stores an item of it
//     and by no other.
int Lastvert(Rechkern& kern) {
  const Eingabemodell& m = kern.eingabe;
  Rechzustand& state = kern.rechzustand;
  std::vector<Netzknoten>& nodes = state.netzknoten;
  const bool self_weight = m.werkstoff3[0] != 0.0;
  const bool second_order = state.zweiteOrdnung != 0;
  kern.ergebnis.load_notes.clear();
  try {
    std::vector<bool> consumed(m.lasten.size(), false);
    std::vector<bool> off_wall(m.lasten.size(), false);
    std::vector<double> omega(m.lasten.size(), 0.0);
    for (std::size_t i = 0; i + 1 < nodes.size(); ++i) {
      Netzknoten& node = nodes[i];
      const double e = node.x;
      const double L = node.elementlaenge;
      if (!(L > length_tolerance)) continue;
      const Qswert& section = kern.ergebnis.section_records.at(node.qs);
      const bool later_element = i + 2 < nodes.size();
      for (std::size_t k = 0; k < m.lasten.size(); ++k) {
        if (consumed[k]) continue;
        const Last& load = m.lasten[k];
        Lastergebnis (*routine)(const Laststelle&, const Last&) = nullptr;
        std::size_t direction = direction_z;
        if (load.direction == 'X') {
          routine = Lastx;
          direction = direction_x;
        } else if (load.direction == 'Y') {
          routine = Lasty;
          direction = direction_y;
        } else if (load.direction == 'Z') {
          routine = Lastz;
        } else {
          continue;
        }
        const double f = field_start(m.richtung[direction], static_cast<std::size_t>(load.field));
        const double position = load.values[0];
        const double p = f + position;
        const char kind = upper(load.kind);
        if (kind == 'P' || kind == 'M' || kind == 'B') {
          if (p < e - length_tolerance || p > e + L + length_tolerance) continue;
          if (later_element && position <= length_tolerance && p >= e + L - length_tolerance) continue;
        } else if (p > e + L || p + load.values[3] < e) {
          continue;
        }
        double design_factor = 1.0;
        if (second_order) {
          const Einwirkung& action = m.einwirkungen.at(static_cast<std::size_t>(load.action));
          design_factor = action.factors[2] * action.factors[3];
        }
        const Laststelle place{node,          section,         m.geometrieArt,  self_weight,
                               design_factor, state.sin_angle, state.cos_angle, f,
                               second_order};
        const Lastergebnis result = routine(place, load);
        if (result.step != 0) {
          set_error(kern.fehler, result.step, result.detail);
          return -1;
        }
        if (result.consumed) consumed[k] = true;
        if (result.off_wall && !off_wall[k]) {
          // The first element's value (the section may change along a
          // distributed load).
          off_wall[k] = true;
          omega[k] = result.omega;
        }
      }
    }
    for (std::size_t k = 0; k < m.lasten.size(); ++k)
      if (off_wall[k])
        kern.ergebnis.load_notes.push_back(
            off_wall_note(k + 1, m.lasten[k].values[1], m.lasten[k].values[2], omega[k]));
  } catch (const std::bad_alloc&) {
    set_error(kern.fehler, step_fe, fe_no_memory);
    return -1;
  } catch (const std::out_of_range&) {
    // An element whose section number has no section values.
    set_error(kern.fehler, step_fe, fe_no_memory);
    return -1;
  }
  return 0;
}

}  // namespace kavo2
