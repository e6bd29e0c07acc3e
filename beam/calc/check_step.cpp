#include "beam/calc/check_step.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "beam/calc/stress_step.h"

namespace kavo2 {

namespace {

// The normal stress of a line without the plastic shape factors: the
// plate checks take the elastic stresses.
double elastic_sigma(const Spannungszeile& line, const ShapeFactors& alpha) {
  const auto& v = line.values;
  return v[stress_sigma_N] + alpha.alpha_y * v[stress_sigma_My] + alpha.alpha_z * v[stress_sigma_Mz] +
         v[stress_sigma_omega];
}

const Spannungszeile* line_at(const Auswertungssatz& station, std::size_t p, std::size_t k) {
  for (const Spannungszeile& line : station.lines)
    if (line.part == p && line.corner == k) return &line;
  return nullptr;
}

int check_face(const Qswert& q, std::size_t p, const Auswertungssatz& station, double gammaM, int table, std::size_t ka,
               std::size_t kb, const PlateEnds* ends) {
  const Teilsatz& part = q.parts[p];
  const Spannungszeile* la = line_at(station, p, ka);
  const Spannungszeile* lb = line_at(station, p, kb);
  if (la == nullptr || lb == nullptr) return 0;
  const ShapeFactors alpha = recorded_shape_factors(q, station);
  const Ecksatz& a = part.corners[ka];
  const Ecksatz& b = part.corners[kb];
  const double width = std::hypot(a.y - b.y, a.z - b.z);
  const double ca = -elastic_sigma(*la, alpha);
  const double cb = -elastic_sigma(*lb, alpha);
  const double ra = std::hypot(a.y, a.z);
  const double rb = std::hypot(b.y, b.z);
  // Corner a lies at the part's start on face 0 (corner 0) and at its end
  // on face 1 (corner n/2).
  const bool a_is_start = ka == 0 || ka == part.corners.size() - 1;
  double c1 = ca, c2 = cb;
  bool a_inner = ra < rb;
  if (ends != nullptr && ends->start_joined != ends->end_joined)
    a_inner = a_is_start ? ends->start_joined : ends->end_joined;
  bool inner = a_inner;
  if (ca < cb) {
    c1 = cb;
    c2 = ca;
    inner = ends != nullptr && ends->start_joined != ends->end_joined ? !a_inner : ra >= rb;
  }
  if (!(c1 > 0.0)) return 0;
  double psi = 0.0;
  if (c2 != 0.0) {
    const double ratio = c1 / c2;
    psi = ratio > 1.0 || ratio < -1.0 ? 1.0 / ratio : ratio;
  }
  const double t = std::fabs(part.t);
  if (!(t > 0.0)) return 0;
  return width / t > plate_limit(table, inner, psi, c1, gammaM) ? table : 0;
}

int check_faces(const Qswert& q, std::size_t p, const Auswertungssatz& station, double gammaM, int table,
                const PlateEnds* ends) {
  const std::size_t n = q.parts[p].corners.size();
  if (n < 4) return 0;
  if (const int r = check_face(q, p, station, gammaM, table, 0, n / 2 - 1, ends)) return r;
  return check_face(q, p, station, gammaM, table, n / 2, n - 1, ends);
}

// Btgrenz for a part of a section of several items, its table chosen by
// its ends: an internal plate when other plates meet both its ends, an
// outstand when one end is free (its joined end is the inner edge).
int check_joined_part(const Qswert& q, std::size_t p, const Auswertungssatz& station, double gammaM,
                      const PlateEnds& ends) {
  const int table = ends.start_joined && ends.end_joined ? table_internal : table_outstand;
  return check_faces(q, p, station, gammaM, table, &ends);
}

}  // namespace

// DIN 18800-1 (11.90), Tables 12 and 13 (method elastic-elastic), with
// e = sqrt(240000 / (c1 gammaM)) and c1 the larger compression [kN/m2]:
//   table 12, psi > 0:   (1 - 0.278 psi - 0.025 psi^2) sqrt(8.2 / (psi + 1.05)) 27.1 e
//   table 12, psi <= 0:  sqrt(7.81 - 6.29 psi + 9.78 psi^2) 27.1 e
//   table 13, c1 inner, psi > 0:  sqrt(0.578 / (psi + 0.34)) 19.7 e
//   table 13, c1 inner, psi <= 0: sqrt(1.7 - 5 psi + 17.1 psi^2) 19.7 e
//   table 13, c1 outer:           sqrt(0.57 - 0.21 psi + 0.07 psi^2) 19.7 e
// (37.78 e, 75.7 e and 132.4 e at psi = 1, 0, -1; 12.94 e and 12.92 e for
// an outstand under uniform compression).
double plate_limit(int table, bool c1_inner, double psi, double c1, double gammaM) {
  const double e = std::sqrt(240000.0 / c1 / gammaM);
  if (table == table_internal) {
    if (psi > 0.0) return (1.0 - 0.278 * psi - 0.025 * psi * psi) * std::sqrt(8.2 / (psi + 1.05)) * e * 27.1;
    return std::sqrt(7.81 - 6.29 * psi + 9.78 * psi * psi) * e * 27.1;
  }
  if (c1_inner) {
    if (psi > 0.0) return std::sqrt(0.578 / (psi + 0.34)) * e * 19.7;
    return std::sqrt(1.7 - 5.0 * psi + 17.1 * psi * psi) * e * 19.7;
  }
  return std::sqrt(0.57 - 0.21 * psi + 0.07 * psi * psi) * e * 19.7;
}

// Table 12 and 13: face by face (corners 0 and n/2 - 1, then n/2 and
// n - 1), b the distance of the face's end corners; a face without
// compression passes. Table 14 (round tube, DIN 18800-1 Table 14):
// (d - t) / t <= (90 - 20 cN / c) 240000 / (c gammaM), d the mean outer
// dimension, c the largest compression, cN that of N.
int Btgrenz(const Qswert& q, std::size_t p, const Auswertungssatz& station, double gammaM, int table) {
  if (p >= q.parts.size()) return 0;
  if (table == table_tube) {
    if (station.lines.empty()) return 0;
    const ShapeFactors alpha = recorded_shape_factors(q, station);
    double cmax = 0.0;
    for (const Spannungszeile& line : station.lines) cmax = std::max(cmax, -elastic_sigma(line, alpha));
    const double cN = std::max(0.0, -static_cast<double>(station.lines.front().values[stress_sigma_N]));
    if (!(cmax > 0.0)) return 0;
    const double d = ((q.ymax - q.ymin) + (q.zmax - q.zmin)) / 2.0;
    const double t = std::fabs(q.parts[p].t);
    if (!(t > 0.0)) return 0;
    return (d - t) / t <= (90.0 - 20.0 * cN / cmax) * 240000.0 / cmax / gammaM ? 0 : table_tube;
  }
  return check_faces(q, p, station, gammaM, table, nullptr);
}

// By the section's items:
//   one rolled I, U or Z: part 1 (the web) table 12, the others 13;
//   one rolled L or T: every part 13; a round tube: part 0, table 14;
//   a square tube: every part 12; a plate: nothing to check;
//   several items (welded, mixed): plate by plate, an internal plate
//   (other plates meet both its ends) table 12, an outstand 13.
// The last failing part's table remains.
int Btquers(const Qsgruppe& copy, const Qswert& q, Auswertungssatz& station, double gammaM) {
  if (station.lines.empty()) return 0;
  station.width_thickness = 0;
  if (copy.items.empty()) {
    station.width_thickness = -1;
    return 0;
  }
  if (copy.items.size() > 1) {
    const std::vector<PlateEnds> ends = plate_connectivity(q);
    for (std::size_t p = 0; p < q.parts.size(); ++p)
      if (const int r = check_joined_part(q, p, station, gammaM, ends[p]))
        station.width_thickness = static_cast<std::int16_t>(r);
    return 0;
  }
  auto check = [&](std::size_t p, int table) {
    if (const int r = Btgrenz(q, p, station, gammaM, table)) station.width_thickness = static_cast<std::int16_t>(r);
  };
  switch (copy.items.front().kind) {
    case 1:
    case 2:
    case 7:
      for (std::size_t p = 0; p < q.parts.size(); ++p) check(p, p == 1 ? table_internal : table_outstand);
      break;
    case 3:
    case 6:
      for (std::size_t p = 0; p < q.parts.size(); ++p) check(p, table_outstand);
      break;
    case 4: check(0, table_tube); break;
    case 5:
      for (std::size_t p = 0; p < q.parts.size(); ++p) check(p, table_internal);
      break;
    default: break;
  }
  return 0;
}

// Steps:
//  1. the stations in haunches take the section at their position;
//  2. the ratio arrays and evaluation-point records (Auswpkt);
//  3. the stresses and deflections of every combination and station
//     (Spannung);
//  4. the width-to-thickness checks (Btnachw);
//  5. the flags of the kinds and the warning of closed sections.
// A failure of 1 to 4 is 20/5/1.
int Nachwgang(Rechkern& kern) {
  auto failed = [&kern] {
    set_error(kern.fehler, step_design_checks, error_design_checks);
    return -1;
  };
  int stresses = 0;
  try {
    if (haunch_station_sections(kern) != 0) return -1;
    if (Auswpkt(kern) != 0) return failed();
    stresses = Spannung(kern);
    if (stresses == -1) return failed();
    if (Btnachw(kern) != 0) return failed();
  } catch (const std::bad_alloc&) {
    return failed();
  }
  return finish_design_checks(kern, stresses == 1);
}

int finish_design_checks(Rechkern& kern, bool closed_section_seen) {
  Ergebnismodell& e = kern.ergebnis;
  e.nachweise[kind_local_y].nicht_erfuellt = check_not_made;
  e.nachweise[kind_local_z].nicht_erfuellt = check_not_made;
  const bool second_order_serviceability =
      kern.eingabe.theorie != 0 && (kern.eingabe.durchbiegung[0] != 0.0 || kern.eingabe.durchbiegung[1] != 0.0);
  bool plate_fails = false;
  for (const Auswertungssatz& s : e.evaluation_records) plate_fails = plate_fails || s.width_thickness > 0;
  for (const Nachweissumme& k : e.nachweise) plate_fails = plate_fails || k.governing.width_thickness > 0;
  if (plate_fails) e.nachweise[kind_sigma].nicht_erfuellt = check_not_fulfilled;
  if (second_order_serviceability)
    for (int k : {kind_sigma, kind_tau, kind_comparison}) e.nachweise[k].nicht_erfuellt = check_not_made;
  if (!closed_section_seen) return 0;
  add_warning(kern.fehler, warning_closed_section);
  return 1;
}

int Btnachw(Rechkern& kern) {
  Ergebnismodell& e = kern.ergebnis;
  const double gammaM = kern.eingabe.werkstoff3[4];
  auto rate = [&](Auswertungssatz& station) {
    const auto s = static_cast<std::size_t>(station.section);
    if (station.section < 0 || s >= e.section_records.size() || s >= e.qsKopien.size()) return;
    Btquers(e.qsKopien[s], e.section_records[s], station, gammaM);
  };
  for (Auswertungssatz& station : e.evaluation_records) rate(station);
  for (Nachweissumme& kind : e.nachweise) rate(kind.governing);
  return 0;
}

}  // namespace kavo2
