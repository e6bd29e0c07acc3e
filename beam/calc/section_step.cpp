#include "beam/calc/section_step.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>
#include <string>

#include "beam/calc/kernel_status.h"
#include "kernels/section_values/section_values.h"

namespace kavo2 {

namespace {

constexpr double position_tolerance = 1e-9;  // m
constexpr double snap_tolerance = 1e-4;      // m: a shear centre this close to the origin lies on it
constexpr double Iom_negligible = 1e-13;     // m6
constexpr double lambda_limit = 250.0;       // 1/m: above it warping plays no part
constexpr double angle_tolerance = 1e-9;     // degrees

// Order of the item's dimension values d1 .. d24 in the library's values
// L1 .. L24.
constexpr std::array<int, 24> library_order = {1,  2,  3,  7,  8,  9,  6,  4,  5,  10, 11, 14,
                                               15, 12, 13, 16, 17, 18, 19, 20, 21, 22, 23, 24};

double d(const QsItem& item, int k) { return item.values[static_cast<std::size_t>(k - 1)]; }

double snapped(double value) { return std::fabs(value) > position_tolerance ? value : 0.0; }

int fail(Fehlersatz& fehler, std::int32_t code, std::int32_t item = 0) {
  set_error(fehler, step_sections, code);
  fehler.Code4 = item;
  return -1;
}

// The item checks before the library is called: 0 or the detail code.
std::int32_t item_fault(const QsItem& item) {
  if (item.kind < 0 || item.kind > 7) return section_item_type;
  if (item.kind == 0) {
    if (!(d(item, 16) > 0.0) || !(d(item, 19) > 0.0)) return section_dimension;
  } else {
    for (int k : {1, 2, 3, 7, 8, 10, 12, 13, 16, 17, 18, 19})
      if (!(d(item, k) > 0.0)) return section_dimension;
    if (!(d(item, 11) >= 0.0)) return section_dimension;
    if (!(d(item, 16) > d(item, 12)) || !(d(item, 17) > d(item, 13))) return section_rolled_outline;
  }
  for (const Loch& hole : item.holes)
    if (!(hole.b > 0.0)) return section_hole;
  return 0;
}

// The library's output record, released on every path out.
struct LibraryOutput {
  kernels::DqsErgebnis record;
  ~LibraryOutput() { kernels::DuenQuerSchnittAusFrei(record); }
};

// The corners of one plate segment. The segment runs from end a to end b
// (coordinates from the centroid); its corners lie on both faces at
// m stations from a to b, m growing with the plate's share of the
// section's extent. The static moments grow from a with the trapezoid of
// the coordinate along the plate: S(L) = S(a) + t (c + c_a) / 2 L.
Teilsatz segment_part(const kernels::DqsSegment& seg, double shift_y, double shift_z, const Qswert& q, int K) {
  const int a = seg.o == 0 ? 0 : 1;
  const int b = 1 - a;
  const double ya = seg.y[a] - shift_y, za = seg.z[a] - shift_z;
  const double yb = seg.y[b] - shift_y, zb = seg.z[b] - shift_z;
  const double alpha = std::atan2(za - zb, ya - yb);
  double sign = seg.o == 0 ? 1.0 : -1.0;
  if (alpha < 0.0) sign = -sign;
  const double t = seg.t;

  // Share of the extent; an extent of zero has no share.
  auto share = [](double projection, double extent) { return extent > 0.0 ? projection / extent : 0.0; };
  int m = static_cast<int>(std::trunc(
      std::max(share(std::fabs(za - zb), q.zmax - q.zmin), share(std::fabs(ya - yb), q.ymax - q.ymin)) * K + 2.0));
  if (m % 2 == 0) m -= 1;
  const int n = 2 * m < 5 ? 4 : 2 * m;

  Teilsatz part;
  part.t = sign * t;
  // The library's flow runs from end 0 to end 1; the part's positive
  // direction is sign times the direction from b to a.
  part.q_t = (a == 0 ? -sign : sign) * seg.q_t;
  part.corners.resize(static_cast<std::size_t>(n));
  const int half = n / 2;
  for (int i = 0; i < half; ++i) {
    const double f = static_cast<double>(i) / (half - 1);
    const double y = ya + (yb - ya) * f;
    const double z = za + (zb - za) * f;
    const double omega = seg.omega[a] + (seg.omega[b] - seg.omega[a]) * f;
    const double L = std::hypot(y - ya, z - za);
    Ecksatz c;
    c.omega = omega;
    c.Sy = sign * seg.Sy[a] + (z + za) * sign * t / 2.0 * L;
    c.Sz = sign * seg.Sz[a] + (y + ya) * sign * t / 2.0 * L;
    c.Somega = sign * seg.Somega[a] + (omega + seg.omega[a]) * sign * t / 2.0 * L;
    Ecksatz& first = part.corners[static_cast<std::size_t>(i)];
    Ecksatz& other = part.corners[static_cast<std::size_t>(n - 1 - i)];
    first = c;
    other = c;
    first.y = y - t / 2.0 * std::sin(alpha);
    first.z = z + t / 2.0 * std::cos(alpha);
    other.y = y + t / 2.0 * std::sin(alpha);
    other.z = z - t / 2.0 * std::cos(alpha);
  }
  return part;
}

// The design strengths: fy / gammaM, its shear share fy / (gammaM sqrt 3)
// and the raised comparison limit; a plate thicker than the limit
// thickness takes 0.9 fy rounded to the nearest 5000 kN/m2.
int design_strengths(const Werkstoffwerte& material, const Qsgruppe& section, Qswert& q, Fehlersatz& fehler) {
  double tmax = 0.0;
  for (const QsItem& item : section.items) {
    tmax = std::max(tmax, d(item, 19));
    if (item.kind != 0) tmax = std::max(tmax, d(item, 18));
  }
  double fy = material.fy;
  if (material.limit_thickness > 0.0 && material.limit_thickness < tmax) {
    constexpr double reduction = static_cast<double>(0.9f);  // the factor as the tables carry it
    fy = std::floor((fy * reduction + 2500.0) / 5000.0) * 5000.0;
  }
  if (!(fy > 0.0) || !(material.gammaM > 0.0)) return fail(fehler, section_strength);
  q.SigRd = fy / material.gammaM;
  q.TauRd = q.SigRd / 1.732050807569;
  q.SigRd_raised = 1.1 * q.SigRd;
  return 0;
}

}  // namespace

Werkstoffwerte material_values(const Eingabemodell& m) {
  return Werkstoffwerte{m.werkstoff1[0], m.werkstoff1[1], m.werkstoff1[2], m.werkstoff2[0], m.werkstoff3[4]};
}

// The values of one section:
//  1. the section has items and a division count;
//  2. every item's dimensions and holes are checked (Code4 the item);
//  3. the library's input is built, the library called;
//  4. the values are taken over, coordinates within 1e-9 of zero as 0, a
//     shear centre within 1e-4 of the origin onto it, warping only where it
//     plays a part (lambda up to 250 1/m);
//  5. area and moments must be positive;
//  6. each plate segment of the library becomes a part with its corners;
//  7. the design strengths.
int Qswerte(const Werkstoffwerte& material, const Qsgruppe& section, Qswert& q, Fehlersatz& fehler,
            std::string& library_text) {
  if (section.items.empty() || section.K == 0) return fail(fehler, section_empty);
  for (std::size_t i = 0; i < section.items.size(); ++i)
    if (const std::int32_t code = item_fault(section.items[i])) return fail(fehler, code, static_cast<std::int32_t>(i));

  std::vector<kernels::DqsTeil> items(section.items.size());
  std::vector<std::vector<kernels::DqsLoch>> holes(section.items.size());
  for (std::size_t i = 0; i < section.items.size(); ++i) {
    const QsItem& in = section.items[i];
    kernels::DqsTeil& out = items[i];
    out.typ = static_cast<std::uint16_t>(in.kind);
    out.y = in.y;
    out.z = in.z;
    out.winkel = in.angle;
    for (std::size_t k = 0; k < library_order.size(); ++k) out.v[k] = d(in, library_order[k]);
    for (const Loch& h : in.holes) {
      kernels::DqsLoch hole;
      hole.position = h.a;
      hole.diameter = h.b;
      hole.code = static_cast<std::uint16_t>(h.word);
      holes[i].push_back(hole);
    }
    out.nLoecher = static_cast<std::uint16_t>(holes[i].size());
    out.loecher = holes[i].empty() ? nullptr : holes[i].data();
  }
  kernels::DqsKopf head;
  head.item_count = static_cast<std::uint16_t>(items.size());
  head.items = items.data();

  LibraryOutput output;
  kernels::DqsFehler library_error;
  if (kernels::DuenQuerSchnitt(head, output.record, library_error) != 0) {
    library_text = library_error.text;
    return fail(fehler, section_library_failed);
  }
  const kernels::DqsErgebnis& r = output.record;

  q.typ = static_cast<std::int16_t>(r.typ);
  q.Win = r.winkel * 180.0 / std::numbers::pi;
  q.ys = snapped(r.ys);
  q.zs = snapped(r.zs);
  q.ym = snapped(r.ym);
  q.zm = snapped(r.zm);
  if (std::fabs(q.ym + q.ys) < snap_tolerance) q.ym = -q.ys;
  if (std::fabs(q.zm + q.zs) < snap_tolerance) q.zm = -q.zs;
  q.Ax = r.A;
  q.Ay = r.Ay;
  q.Az = r.Az;
  q.Iy = r.Iy;
  q.Iz = r.Iz;
  q.Iyz = r.Iyz;
  q.It = r.It;
  q.Iom = 0.0;
  q.lambda = 0.0;
  if (std::fabs(r.Iom) > Iom_negligible) {
    q.Iom = r.Iom;
    if (r.Iom > 0.0) q.lambda = std::sqrt(material.G / material.E * r.It / r.Iom);
    if (q.lambda > lambda_limit) q.Iom = q.lambda = 0.0;
  }
  q.hw = r.hw;
  q.s = r.s;
  q.b1 = r.b1;
  q.t1 = r.t1;
  q.b2 = r.b2;
  q.t2 = r.t2;
  q.ymin = r.ymin;
  q.ymax = r.ymax;
  q.zmin = r.zmin;
  q.zmax = r.zmax;
  if (!(q.Ax > 0.0) || q.Ay < 0.0 || q.Az < 0.0) return fail(fehler, section_area);
  if (!(q.Iy > 0.0) || !(q.Iz > 0.0) || !(q.It > 0.0) || q.Iom < 0.0) return fail(fehler, section_moments);

  q.parts.clear();
  const double shift_y = r.ys - r.y0;
  const double shift_z = r.zs - r.z0;
  for (std::uint16_t i = 0; i < r.nSegmente; ++i)
    if (r.segmente[i].t != 0.0) q.parts.push_back(segment_part(r.segmente[i], shift_y, shift_z, q, section.K));
  return design_strengths(material, section, q, fehler);
}

// Haunches that repeat an earlier one (same steps, same end sections in
// the same or the reverse order) share its generated sections:
//  1. haunch h has the provisional number h;
//  2. a repeat takes the number of the haunch it repeats, and every later
//     haunch not yet known as a repeat moves down by one;
//  3. the generated sections of the distinct haunches follow the input
//     sections in the order of their numbers.
std::size_t Voutlist(const std::vector<Voute>& haunches, std::size_t input_sections, std::vector<Voutzuordnung>& list) {
  const std::size_t n = haunches.size();
  std::vector<int> number(n);
  list.assign(n, Voutzuordnung{});
  for (std::size_t h = 0; h < n; ++h) number[h] = static_cast<int>(h);
  for (std::size_t i = 0; i < n; ++i) {
    if (list[i].orientation != 0) continue;
    for (std::size_t j = i + 1; j < n; ++j) {
      if (list[j].orientation != 0 || haunches[i].divisions != haunches[j].divisions) continue;
      const Voute& a = haunches[i];
      const Voute& b = haunches[j];
      const bool same = a.section_start == b.section_start && a.section_end == b.section_end;
      const bool reverse = a.section_start == b.section_end && a.section_end == b.section_start;
      if (!same && !reverse) continue;
      for (std::size_t k = j + 1; k < n; ++k)
        if (list[k].orientation == 0) --number[k];
      list[j].orientation = same ? 1 : -1;
      number[j] = number[i];
    }
  }
  std::size_t sections = input_sections;
  for (std::size_t h = 0; h < n; ++h) {
    std::size_t first = input_sections;
    for (std::size_t g = 0; g < n; ++g)
      if (list[g].orientation == 0 && number[g] < number[h])
        first += static_cast<std::size_t>(std::max<int>(0, haunches[g].divisions));
    list[h].first = static_cast<std::uint16_t>(first);
    sections = std::max(sections, first + static_cast<std::size_t>(std::max<int>(0, haunches[h].divisions)));
  }
  return sections;
}

// An input section gets a holed copy when one of its items has holes and
// a hole zone lies in a field of that section.
std::size_t Lochlist(const Eingabemodell& m, std::size_t sections, std::vector<Lochkopie>& list) {
  list.clear();
  const Richtung& z = m.richtung[direction_z];
  for (std::size_t s = 0; s < m.qsGruppen.size(); ++s) {
    const auto& items = m.qsGruppen[s].items;
    const bool holed = std::any_of(items.begin(), items.end(), [](const QsItem& i) { return !i.holes.empty(); });
    const bool zone = std::any_of(z.loecher.begin(), z.loecher.end(), [&](const Lochbereich& h) {
      return h.field >= 0 && static_cast<std::size_t>(h.field) < z.felder.size() &&
             z.felder[static_cast<std::size_t>(h.field)].section == static_cast<std::int16_t>(s);
    });
    if (holed && zone) list.push_back({static_cast<std::uint16_t>(s), static_cast<std::uint16_t>(sections++)});
  }
  return sections;
}

void Qskopie(const Qsgruppe& source, Qsgruppe& target, bool keep_holes) {
  target = source;
  if (!keep_holes)
    for (QsItem& item : target.items) item.holes.clear();
}

// The section of a haunch from section s1 to s2 at t (0 at s1, 1 at s2):
// s1 without holes, each item's placement, angle, width d16 and thickness
// d19 interpolated, value = value at s1 - (value at s1 - value at s2) t; the
// end sections must have the same items (type, angle within 1e-9, hole
// count) and division count. 0, or -1 when they differ in structure.
int Qsvoute_at(const Qsgruppe& s1, const Qsgruppe& s2, double t, Qsgruppe& g) {
  Qskopie(s1, g, false);
  if (g.items.size() != s2.items.size() || g.K != s2.K) return -1;
  for (std::size_t i = 0; i < g.items.size(); ++i) {
    const QsItem& a = g.items[i];  // the copy, without holes
    const QsItem& b = s2.items[i];
    if (a.kind != b.kind || std::fabs(a.angle - b.angle) > angle_tolerance || a.holes.size() != b.holes.size())
      return -1;
  }
  auto between = [t](double at_s1, double at_s2) { return at_s1 - (at_s1 - at_s2) * t; };
  for (std::size_t i = 0; i < g.items.size(); ++i) {
    QsItem& item = g.items[i];
    const QsItem& end = s2.items[i];
    item.y = between(item.y, end.y);
    item.z = between(item.z, end.z);
    item.angle = between(item.angle, end.angle);
    item.values[plate_width_slot] = between(item.values[plate_width_slot], end.values[plate_width_slot]);
    item.values[plate_thickness_slot] = between(item.values[plate_thickness_slot], end.values[plate_thickness_slot]);
  }
  return 0;
}

// The sections along a haunch of n steps from section s1 to s2: step k
// takes the section at t = (k + 0.5) / n.
int Qsvoute(const Eingabemodell& m, const std::vector<Voutzuordnung>& list, std::vector<Qsgruppe>& copies) {
  const auto& haunches = m.richtung[direction_z].vouten;
  for (std::size_t h = 0; h < list.size(); ++h) {
    const Voute& v = haunches[h];
    if (v.divisions < 1 || v.section_start < 0 || v.section_end < 0 ||
        static_cast<std::size_t>(v.section_start) >= m.qsGruppen.size() ||
        static_cast<std::size_t>(v.section_end) >= m.qsGruppen.size())
      return -1;
    const std::size_t first = list[h].first;
    if (!copies[first].items.empty()) continue;  // a repeat: generated already
    const Qsgruppe& s1 = m.qsGruppen[static_cast<std::size_t>(v.section_start)];
    const Qsgruppe& s2 = m.qsGruppen[static_cast<std::size_t>(v.section_end)];
    for (int k = 0; k < v.divisions; ++k)
      if (Qsvoute_at(s1, s2, (k + 0.5) / v.divisions, copies[first + static_cast<std::size_t>(k)]) != 0) return -1;
  }
  return 0;
}

// The load generation splits the loads of application codes 1 and 2 of
// both kinds by the same angle: together they act along the axes of the
// turned section, and the solver's global axes stay those of the building.
void turn_by_system_angle(const Eingabemodell& m, Qsgruppe& section) {
  if (m.geometrieArt != 2 && m.geometrieArt != 3) return;
  const double phi = m.geometrieWinkel * std::numbers::pi / 180.0;
  for (QsItem& item : section.items) {
    const double y = item.y * std::cos(phi) - item.z * std::sin(phi);
    const double z = item.y * std::sin(phi) + item.z * std::cos(phi);
    item.y = y;
    item.z = z;
    item.angle += m.geometrieWinkel;
  }
}

void Qsloch(const Eingabemodell& m, const std::vector<Lochkopie>& list, std::vector<Qsgruppe>& copies) {
  for (const Lochkopie& c : list) Qskopie(m.qsGruppen[c.input], copies[c.copy], true);
}

// The step:
//  1. the number of sections: the input sections, none is an error;
//  2. the haunch sections and the holed copies are added;
//  3. the working copies: the input sections without holes, the haunch
//     sections, the holed copies;
//  4. per section, on a beam whose section is turned by the system angle
//     (geometry kinds 2 and 3) its items turned by that angle, then its
//     values;
//  5. the stress-line buffer for the largest corner count.
int Qsgang(Rechkern& kern) {
  const Eingabemodell& m = kern.eingabe;
  Ergebnismodell& e = kern.ergebnis;
  if (m.qsGruppen.empty()) return fail(kern.fehler, section_none);
  try {
    std::size_t sections = Voutlist(m.richtung[direction_z].vouten, m.qsGruppen.size(), e.voutliste);
    sections = Lochlist(m, sections, e.lochliste);
    e.qsKopien.assign(sections, Qsgruppe{});
    e.section_records.assign(sections, Qswert{});
    for (std::size_t i = 0; i < m.qsGruppen.size(); ++i) Qskopie(m.qsGruppen[i], e.qsKopien[i], false);
    if (!e.voutliste.empty() && Qsvoute(m, e.voutliste, e.qsKopien) != 0) return fail(kern.fehler, section_haunch_ends);
    Qsloch(m, e.lochliste, e.qsKopien);

    const Werkstoffwerte material = material_values(m);
    std::size_t largest = 0;
    for (std::size_t i = 0; i < sections; ++i) {
      std::string status = "Querschnitt ";
      if (sections > 1) status += std::to_string(i + 1) + "/" + std::to_string(sections);
      Kstatus(status.c_str());
      Qsgruppe& g = e.qsKopien[i];
      turn_by_system_angle(m, g);
      if (Qswerte(material, g, e.section_records[i], kern.fehler, e.section_library_text) != 0) return -1;
      std::size_t corners = 0;
      for (const Teilsatz& p : e.section_records[i].parts) corners += p.corners.size();
      largest = std::max(largest, corners);
    }
    e.stress_lines = largest;
  } catch (const std::bad_alloc&) {
    return fail(kern.fehler, section_no_memory);
  }
  return 0;
}

}  // namespace kavo2
