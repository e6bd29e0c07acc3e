#include "beam/calc/stress_step.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <new>
#include <numbers>
#include <string>
#include <utility>

#include "beam/calc/kernel_files.h"
#include "beam/calc/kernel_status.h"
#include "beam/calc/result_file.h"
#include "beam/calc/section_step.h"

namespace kavo2 {

namespace {

constexpr double divisor_limit = 1e-18;      // a section value below it divides nothing
constexpr double thickness_limit = 1e-9;     // m
constexpr double joint_tolerance = 1e-6;     // m: part ends this close meet
constexpr double symmetry_tolerance = 1e-4;  // m: shear centre on the centroid, equal flanges

bool usable(double value) { return value > divisor_limit; }

// The mid-line points of a part's start and end: halfway between the
// opposite corners of its two faces.
struct MidlineEnds {
  double ya = 0.0, za = 0.0, yb = 0.0, zb = 0.0;
};
MidlineEnds midline_ends(const Teilsatz& p) {
  const std::size_t n = p.corners.size();
  const Ecksatz& a1 = p.corners.front();
  const Ecksatz& a2 = p.corners.back();
  const Ecksatz& b1 = p.corners[n / 2 - 1];
  const Ecksatz& b2 = p.corners[n / 2];
  return {(a1.y + a2.y) / 2, (a1.z + a2.z) / 2, (b1.y + b2.y) / 2, (b1.z + b2.z) / 2};
}

double part_length(const Teilsatz& p) {
  const MidlineEnds e = midline_ends(p);
  return std::hypot(e.yb - e.ya, e.zb - e.za);
}

bool doubly_symmetric(const Qswert& q) {
  auto same = [](double a, double b) { return std::fabs(a - b) <= symmetry_tolerance * std::max(1.0, std::fabs(a)); };
  return same(q.b1, q.b2) && same(q.t1, q.t2) && std::fabs(q.ym) <= symmetry_tolerance &&
         std::fabs(q.zm) <= symmetry_tolerance && std::fabs(q.Iyz) <= 1e-9 * std::sqrt(q.Iy * q.Iz);
}

// DIN 18800-1 (11.90), Tables 16 and 17 (method elastic-plastic, doubly
// symmetric I sections): the full plastic moment holds while
//   |N| <= 0.1 Npl,d                     (Table 16, taken for both axes),
//   |V| <= 0.25 Vpl,d along the web and across it (Table 17; the lower
//                                        of the two tables' shear limits,
//                                        Table 16 allows 0.33 along the web),
// with Npl,d = A fy,d, Vpl,d = Aw tau,d (the web hw s, across it the
// flanges b1 t1 + b2 t2). Beyond these the plastic reserve is reduced, so
// the shape factors 1.14 and 1.25 of element 750 are not used there.
bool within_interaction_limits(const Qswert& q, const Schnittgroessen& f) {
  const double phi = q.Win * std::numbers::pi / 180.0;
  const double Npl = q.Ax * q.SigRd;
  const double V_web = -f[force_Vy] * std::sin(phi) + f[force_Vz] * std::cos(phi);
  const double V_flanges = f[force_Vy] * std::cos(phi) + f[force_Vz] * std::sin(phi);
  const double Vpl_web = q.hw * q.s * q.TauRd;
  const double Vpl_flanges = (q.b1 * q.t1 + q.b2 * q.t2) * q.TauRd;
  if (!usable(Npl) || !usable(Vpl_web) || !usable(Vpl_flanges)) return false;
  return std::fabs(f[force_N]) <= 0.1 * Npl && std::fabs(V_web) <= 0.25 * Vpl_web &&
         std::fabs(V_flanges) <= 0.25 * Vpl_flanges;
}

// DIN 18800-1 (11.90), Table 15 (method elastic-plastic),
// eps = sqrt(240 / fy,k) with fy,k in N/mm2:
//   plate supported at both edges (a web):  grenz(b/t) = 37 eps / alpha,
//     alpha the compressed share of the plate under the plastic stress
//     block: 0.5 + Nc / (2 b t fy,d) for a web under My and a compression
//     Nc, taken at least 0.5 (a tension does not widen the limit here);
//   outstand (one edge free):               grenz(b/t) = 11 eps / alpha,
//     taken with alpha = 1 (a fully compressed outstand, the least value).
// b is measured along the mid-line from joint to end, t the plate's.
bool plates_compact(const Qswert& q, const Schnittgroessen& f, double gammaM) {
  const double fyk = q.SigRd * gammaM / 1000.0;  // N/mm2
  if (!(fyk > 0.0)) return false;
  const double eps = std::sqrt(240.0 / fyk);
  const std::vector<PlateEnds> ends = plate_connectivity(q);
  const double Nc = std::max(0.0, -f[force_N]);
  for (std::size_t p = 0; p < q.parts.size(); ++p) {
    const Teilsatz& part = q.parts[p];
    const double t = std::fabs(part.t);
    if (!(t > thickness_limit) || part.corners.size() < 4) continue;
    const double b = part_length(part);
    double limit = 11.0 * eps;
    if (ends[p].start_joined && ends[p].end_joined) {
      const double alpha = std::clamp(0.5 + Nc / (2.0 * b * t * q.SigRd), 0.5, 1.0);
      limit = 37.0 * eps / alpha;
    }
    if (b / t > limit) return false;
  }
  return true;
}

}  // namespace

StressRules stress_rules(const Rechkern& kern) {
  StressRules r;
  r.torsion = kern.rechzustand.torsion != 0;
  r.raised_comparison = kern.eingabe.nachweisVerfahren[0] == code_raised;
  r.plastic_factors = kern.eingabe.nachweisVerfahren[1] == code_plastic;
  r.gammaM = kern.eingabe.werkstoff3[4];
  return r;
}

bool is_closed_section(std::int16_t type) {
  return type == -5 || type == -4 || type == 4 || type == 5 || type == 25 || type == 45;
}

bool is_i_section(std::int16_t type) { return type == 1 || type == 20 || type == 40; }

// The plastic shape factors of element 750 (alpha_y = 1.14 about the
// strong axis, 1.25 about the weak one, mixed by the angle of the
// principal axes) apply only to a doubly symmetric I section whose plates
// meet the limits of Table 15 and at a station within the N and V limits
// of Tables 16 and 17; never with torsion. Elsewhere both stay 1.0.
ShapeFactors shape_factors(const Qswert& q, const Schnittgroessen& f, const StressRules& rules) {
  if (rules.torsion || !rules.plastic_factors || !is_i_section(q.typ) || !doubly_symmetric(q)) return {};
  if (!within_interaction_limits(q, f) || !plates_compact(q, f, rules.gammaM)) return {};
  const double phi = q.Win * std::numbers::pi / 180.0;
  const double c2 = std::cos(phi) * std::cos(phi);
  const double s2 = std::sin(phi) * std::sin(phi);
  return ShapeFactors{1.14 * c2 + 1.25 * s2, 1.25 * c2 + 1.14 * s2, true};
}

ShapeFactors recorded_shape_factors(const Qswert& q, const Auswertungssatz& station) {
  if (station.code_shape != code_plastic) return {};
  const double phi = q.Win * std::numbers::pi / 180.0;
  const double c2 = std::cos(phi) * std::cos(phi);
  const double s2 = std::sin(phi) * std::sin(phi);
  return ShapeFactors{1.14 * c2 + 1.25 * s2, 1.25 * c2 + 1.14 * s2, true};
}

std::vector<PlateEnds> plate_connectivity(const Qswert& q) {
  std::vector<MidlineEnds> ends;
  ends.reserve(q.parts.size());
  for (const Teilsatz& p : q.parts) ends.push_back(p.corners.size() >= 4 ? midline_ends(p) : MidlineEnds{});
  auto meets = [&](std::size_t self, double y, double z) {
    for (std::size_t o = 0; o < q.parts.size(); ++o) {
      if (o == self || q.parts[o].corners.size() < 4) continue;
      if (std::hypot(ends[o].ya - y, ends[o].za - z) <= joint_tolerance ||
          std::hypot(ends[o].yb - y, ends[o].zb - z) <= joint_tolerance)
        return true;
    }
    return false;
  };
  std::vector<PlateEnds> out(q.parts.size());
  for (std::size_t p = 0; p < q.parts.size(); ++p) {
    if (q.parts[p].corners.size() < 4) continue;
    out[p].start_joined = meets(p, ends[p].ya, ends[p].za);
    out[p].end_joined = meets(p, ends[p].yb, ends[p].zb);
  }
  return out;
}

// The stresses at one corner (y, z from the centroid, t the plate's
// thickness):
//   sigma = N/A + (Iz z - Iyz y) My / (D alpha_y) - (Iy y - Iyz z) Mz / (D alpha_z)
//           + Bx omega / Iom (with torsion only),        D = Iy Iz - Iyz^2,
//   tau   = (Iy Sz - Iyz Sy) Vy / (D t) + (Iz Sy - Iyz Sz) Vz / (D t)
//           + tau of Mp + Ms S_omega / (Iom t),
// tau counting positive in the part's direction (its signed thickness);
// the shear flow of Vy, Vz and Ms is the library's, whose static moments
// of closed sections include the circulating part. Mp: in a closed wall
// the cells' flow, Mp q_t / t, uniform over the thickness; in an open wall
// the Saint-Venant stress Mp t / It at the faces, which a positive torque
// (turning from y towards z) drives against the part's direction on the
// face to the left of it (the first face) and along it on the other.
//   sigma-v = sqrt(sigma^2 + 3 tau^2).
// A station without torsion whose |sigma N + sigma M| stays within
// 0.8 SigRd at every corner takes the raised comparison limit (749).
void station_stresses(const Qswert& q, const Schnittgroessen& f, const StressRules& rules, Auswertungssatz& station) {
  station.code_shape = code_elastic;
  station.code_comparison = code_elastic;
  station.lines.clear();
  const ShapeFactors alpha = shape_factors(q, f, rules);
  if (alpha.applied) station.code_shape = code_plastic;
  const double D = q.Iy * q.Iz - q.Iyz * q.Iyz;
  const double threshold = 0.8 * q.SigRd;
  bool raised = !rules.torsion && rules.raised_comparison;

  for (std::size_t p = 0; p < q.parts.size(); ++p) {
    const Teilsatz& part = q.parts[p];
    const double t = std::fabs(part.t);
    const bool thick = t > thickness_limit;
    const std::size_t n = part.corners.size();
    for (std::size_t k = 0; k < n; ++k) {
      const Ecksatz& c = part.corners[k];
      const double sN = usable(q.Ax) ? f[force_N] / q.Ax : 0.0;
      const double sMy = usable(D) ? (q.Iz * c.z - q.Iyz * c.y) * f[force_My] / D / alpha.alpha_y : 0.0;
      const double sMz = usable(D) ? -(q.Iy * c.y - q.Iyz * c.z) * f[force_Mz] / D / alpha.alpha_z : 0.0;
      const double sOmega = rules.torsion && usable(q.Iom) ? f[force_Bx] * c.omega / q.Iom : 0.0;
      const double sigma = sN + sMy + sMz + sOmega;
      double tVy = 0.0, tVz = 0.0, tMp = 0.0, tMs = 0.0;
      if (thick) {
        if (usable(D)) {
          tVy = (q.Iy * c.Sz - q.Iyz * c.Sy) * f[force_Vy] / D / t;
          tVz = (q.Iz * c.Sy - q.Iyz * c.Sz) * f[force_Vz] / D / t;
        }
        if (part.q_t != 0.0) {
          tMp = f[force_Mp] * part.q_t / t;
        } else if (usable(q.It)) {
          const double face = k < n / 2 ? -1.0 : 1.0;
          tMp = face * f[force_Mp] * part.t / q.It;
        }
        if (usable(q.Iom)) tMs = f[force_Ms] * c.Somega / q.Iom / t;
      }
      const double tau = tVy + tVz + tMp + tMs;
      if (std::fabs(sN + sMy) > threshold || std::fabs(sN + sMz) > threshold) raised = false;
      Spannungszeile line;
      line.part = static_cast<std::uint16_t>(p);
      line.corner = static_cast<std::uint16_t>(k);
      auto& v = line.values;
      v[stress_sigma_N] = static_cast<float>(sN);
      v[stress_sigma_My] = static_cast<float>(sMy);
      v[stress_sigma_Mz] = static_cast<float>(sMz);
      v[stress_sigma_omega] = static_cast<float>(sOmega);
      v[stress_sigma] = static_cast<float>(sigma);
      v[stress_tau_Vy] = static_cast<float>(tVy);
      v[stress_tau_Vz] = static_cast<float>(tVz);
      v[stress_tau_Mp] = static_cast<float>(tMp);
      v[stress_tau_Ms] = static_cast<float>(tMs);
      v[stress_tau] = static_cast<float>(tau);
      v[stress_sigma_v] = static_cast<float>(std::sqrt(sigma * sigma + 3.0 * tau * tau));
      station.lines.push_back(line);
    }
  }
  if (raised) station.code_comparison = code_raised;
}

double sigma_ratio(const Qswert& q, const Spannungszeile& line) {
  return usable(q.SigRd) ? std::fabs(line.values[stress_sigma]) / q.SigRd : 0.0;
}

double tau_ratio(const Qswert& q, const Spannungszeile& line) {
  return usable(q.TauRd) ? std::fabs(line.values[stress_tau]) / q.TauRd : 0.0;
}

double comparison_ratio(const Qswert& q, const Spannungszeile& line, const Auswertungssatz& station) {
  const double limit = station.code_comparison == code_raised ? q.SigRd_raised : q.SigRd;
  return usable(limit) ? std::fabs(line.values[stress_sigma_v]) / limit : 0.0;
}

double evaluation_point_x(const Eingabemodell& m, const Auswertungspunkt& point) {
  const auto& fields = m.richtung[direction_z].felder;
  double x = point.position;
  for (std::size_t f = 0; f < fields.size() && static_cast<std::int64_t>(f) < point.field; ++f) x += fields[f].length;
  return x;
}

namespace {
constexpr double point_tolerance = 1e-4;  // m: a station this close lies at the evaluation point
}  // namespace

std::size_t evaluation_record_count(const Eingabemodell& m, const std::vector<double>& station_x,
                                    std::size_t combinations) {
  std::size_t count = 0;
  for (const Auswertungspunkt& p : m.auswertungspunkte) {
    const double x = evaluation_point_x(m, p);
    for (double xs : station_x)
      if (std::fabs(xs - x) <= point_tolerance) count += combinations;
  }
  return count;
}

// The governing search starts below every ratio for the stress kinds (a
// station without forces still governs, ratio 0), at 1e-9 for the
// deflections (no governing deflection without one).
StressChecks::StressChecks(Rechkern& kern) : kern_(kern), rules_(stress_rules(kern)) {
  governing_.fill(-1.0);
  governing_[kind_deflection_y] = governing_[kind_deflection_z] = static_cast<double>(1e-9f);
  for (const Auswertungspunkt& p : kern.eingabe.auswertungspunkte)
    points_x_.push_back(evaluation_point_x(kern.eingabe, p));
}

// One station: its stress lines with the section at the station, each
// line's ratios against the station's entries and the governing values
// (strictly larger becomes governing, result 1 above 1.0); the governing
// stress kinds take a copy of the station; an evaluation point at the
// station takes one; then the deflections |W| / admissible W.
void StressChecks::rate(std::int16_t combination, std::int16_t station_index, const CombinedStation& station) {
  Ergebnismodell& e = kern_.ergebnis;
  if (station.section >= e.section_records.size()) return;
  const Qswert& q = e.section_records[station.section];
  if (is_closed_section(q.typ)) closed_seen_ = true;
  Auswertungssatz current;
  current.x = station.x;
  current.combination = combination;
  current.section = static_cast<std::int16_t>(station.section);
  station_stresses(q, station.forces, rules_, current);

  constexpr std::array<int, 3> kinds = {kind_sigma, kind_tau, kind_comparison};
  constexpr std::array<int, 3> codes = {stress_sigma, stress_tau, stress_sigma_v};
  std::array<bool, 3> marked{};
  for (std::size_t i = 0; i < current.lines.size(); ++i) {
    const Spannungszeile& line = current.lines[i];
    const std::array<double, 3> ratios = {sigma_ratio(q, line), tau_ratio(q, line), comparison_ratio(q, line, current)};
    for (std::size_t k = 0; k < kinds.size(); ++k) {
      Nachweissumme& kind = e.nachweise[static_cast<std::size_t>(kinds[k])];
      const auto s = static_cast<std::size_t>(station_index);
      if (s < kind.ratios.size() && ratios[k] > kind.ratios[s]) kind.ratios[s] = static_cast<float>(ratios[k]);
      if (ratios[k] > governing_[static_cast<std::size_t>(kinds[k])]) {
        governing_[static_cast<std::size_t>(kinds[k])] = ratios[k];
        kind.value_code = static_cast<std::int16_t>(codes[k]);
        kind.line = static_cast<std::int16_t>(i);
        kind.station = station_index;
        kind.combination = combination;
        kind.nicht_erfuellt = ratios[k] > 1.0 ? check_not_fulfilled : check_fulfilled;
        marked[k] = true;
      }
    }
  }
  for (std::size_t k = 0; k < kinds.size(); ++k)
    if (marked[k]) e.nachweise[static_cast<std::size_t>(kinds[k])].governing = current;
  for (double x : points_x_)
    if (std::fabs(x - station.x) <= point_tolerance) e.evaluation_records.push_back(current);

  const auto& admissible = kern_.eingabe.durchbiegung;
  for (int k : {kind_deflection_y, kind_deflection_z}) {
    const std::size_t a = k == kind_deflection_y ? 0 : 1;
    const double w = station.deformations[k == kind_deflection_y ? 1 : 2];
    const double ratio = admissible[a] != 0.0 ? std::fabs(w) / admissible[a] : 0.0;
    if (ratio > governing_[static_cast<std::size_t>(k)]) {
      governing_[static_cast<std::size_t>(k)] = ratio;
      Nachweissumme& kind = e.nachweise[static_cast<std::size_t>(k)];
      kind.value_code = static_cast<std::int16_t>(a + 1);
      kind.line = 0;
      kind.station = station_index;
      kind.combination = combination;
      kind.nicht_erfuellt = ratio > 1.0 ? check_not_fulfilled : check_fulfilled;
    }
  }
}

namespace {

// A combined station as the result file holds it.
Station station_record(const CombinedStation& c) {
  Station s;
  s.qs = c.section;
  s.x = c.x;
  const auto& w = c.deformations;
  const auto& f = c.forces;
  auto f32 = [](double v) { return static_cast<float>(v); };
  s.Wx = f32(w[0]), s.Wy = f32(w[1]), s.Wz = f32(w[2]), s.Fix = f32(w[3]), s.Fiy = f32(w[4]), s.Fiz = f32(w[5]);
  s.Fixd = f32(w[6]);
  s.Nx = f32(f[force_N]), s.Vy = f32(f[force_Vy]), s.Vz = f32(f[force_Vz]), s.Mx = f32(f[force_Mx]);
  s.My = f32(f[force_My]), s.Mz = f32(f[force_Mz]), s.Bx = f32(f[force_Bx]), s.Mp = f32(f[force_Mp]);
  s.Ms = f32(f[force_Ms]);
  return s;
}

std::array<double, 7> deformations_of(const Station& s) { return {s.Wx, s.Wy, s.Wz, s.Fix, s.Fiy, s.Fiz, s.Fixd}; }
Schnittgroessen forces_of(const Station& s) { return {s.Nx, s.Vy, s.Vz, s.Mx, s.My, s.Mz, s.Bx, s.Mp, s.Ms}; }

// Station i of combination k: the deformations with the G factors, the
// internal forces with the T factors, section and position of the first
// load case.
CombinedStation combined_station(const std::vector<Lastfall>& cases, const Lastkombination& k, std::size_t i) {
  CombinedStation c;
  const Station& first = cases.front().stationen[i];
  c.section = first.qs;
  c.x = first.x;
  for (std::size_t l = 0; l < cases.size(); ++l) {
    if (i >= cases[l].stationen.size()) continue;  // every load case has the first one's stations
    const Station& s = cases[l].stationen[i];
    const double T = l < k.factors_T.size() ? k.factors_T[l] : 0.0;
    const double G = l < k.factors_G.size() ? k.factors_G[l] : 0.0;
    const std::array<double, 7> w = deformations_of(s);
    const Schnittgroessen f = forces_of(s);
    for (std::size_t j = 0; j < w.size(); ++j) c.deformations[j] += G * w[j];
    for (std::size_t j = 0; j < f.size(); ++j) c.forces[j] += T * f[j];
  }
  return c;
}

std::string factor_bytes(const std::vector<float>& factors) {
  std::string out;
  for (float f : factors) put_f32(out, f);
  return out;
}

// The status of combination c of n.
void combination_status(std::size_t c, std::size_t n, bool numbered) {
  if (!(n < 30 || (c + 1) % 10 == 0)) return;
  std::string text = "Kombination ";
  if (n > 1 && numbered) text += std::to_string(c + 1) + "/" + std::to_string(n);
  Kstatus(text.c_str());
}

}  // namespace

int haunch_station_sections(Rechkern& kern) {
  Ergebnismodell& e = kern.ergebnis;
  const Eingabemodell& m = kern.eingabe;
  const auto& haunches = m.richtung[direction_z].vouten;
  const auto& fields = m.richtung[direction_z].felder;
  if (haunches.empty() || e.lastfaelle.empty() || e.voutliste.size() != haunches.size()) return 0;
  const Werkstoffwerte material = material_values(m);
  std::map<std::pair<std::size_t, double>, std::uint16_t> made;  // (haunch, t) -> section
  const std::size_t stations = e.lastfaelle.front().stationen.size();
  for (std::size_t i = 0; i < stations; ++i) {
    const Station& s = e.lastfaelle.front().stationen[i];
    for (std::size_t h = 0; h < haunches.size(); ++h) {
      const Voute& v = haunches[h];
      const std::size_t first = e.voutliste[h].first;
      if (s.qs < first || s.qs >= first + static_cast<std::size_t>(std::max<int>(0, v.divisions))) continue;
      double x0 = v.start;
      for (std::size_t f = 0; f < fields.size() && static_cast<std::int64_t>(f) < v.field; ++f) x0 += fields[f].length;
      if (!(v.length > 0.0) || s.x < x0 - 1e-9 || s.x > x0 + v.length + 1e-9) continue;
      if (v.section_start < 0 || v.section_end < 0 || static_cast<std::size_t>(v.section_start) >= m.qsGruppen.size() ||
          static_cast<std::size_t>(v.section_end) >= m.qsGruppen.size())
        continue;
      const double t = std::clamp((s.x - x0) / v.length, 0.0, 1.0);
      auto found = made.find({h, t});
      if (found == made.end()) {
        Qsgruppe g;
        if (Qsvoute_at(m.qsGruppen[static_cast<std::size_t>(v.section_start)],
                       m.qsGruppen[static_cast<std::size_t>(v.section_end)], t, g) != 0) {
          set_error(kern.fehler, step_sections, 13);
          return -1;
        }
        turn_by_system_angle(m, g);
        Qswert q;
        if (Qswerte(material, g, q, kern.fehler, e.section_library_text) != 0) return -1;
        std::size_t corners = 0;
        for (const Teilsatz& p : q.parts) corners += p.corners.size();
        e.stress_lines = std::max(e.stress_lines, corners);
        e.qsKopien.push_back(std::move(g));
        e.section_records.push_back(std::move(q));
        found = made.emplace(std::make_pair(h, t), static_cast<std::uint16_t>(e.section_records.size() - 1)).first;
      }
      for (Lastfall& lc : e.lastfaelle)
        if (i < lc.stationen.size()) lc.stationen[i].qs = found->second;
      break;
    }
  }
  return 0;
}

int Auswpkt(Rechkern& kern) {
  Ergebnismodell& e = kern.ergebnis;
  try {
    std::vector<double> xs;
    if (!e.lastfaelle.empty())
      for (const Station& s : e.lastfaelle.front().stationen) xs.push_back(s.x);
    for (int k : {kind_sigma, kind_tau, kind_comparison})
      e.nachweise[static_cast<std::size_t>(k)].ratios.assign(xs.size(), 0.0f);
    e.evaluation_records.clear();
    e.evaluation_records.reserve(evaluation_record_count(kern.eingabe, xs, e.kombinationen.size()));
  } catch (const std::bad_alloc&) {
    return -1;
  }
  return 0;
}

// Steps:
//  1. "arb8." anew: three zero head words, one combination record per
//     combination at 12 (counts of the first load case);
//  2. the governing search starts;
//  3. per combination: its status; its T and G factors; its reactions in
//     X, Y, Z (the first load case's positions, each value summed with the
//     T factors); its stations, each written combined and rated;
//  4. close: 1 when a rated station's section is closed, else 0.
// A short write ends in Dskvoll.
int Spannung(Rechkern& kern, std::string_view file, bool numbered_status) {
  Ergebnismodell& e = kern.ergebnis;
  const std::vector<Lastfall>& cases = e.lastfaelle;
  const std::vector<Lastkombination>& combinations = e.kombinationen;
  e.result_file_started = false;
  ResultFile out;
  if (!out.create(file)) return -1;
  const Lastfall empty;
  const Lastfall& first = cases.empty() ? empty : cases.front();
  const std::size_t stations = first.stationen.size();
  bool ok = out.write(std::string(arb8::Head::size, '\0'));
  for (const Lastkombination& k : combinations)
    ok = ok &&
         out.write(combination_record_bytes(k, record_count(first.reaktionen[reaction_x].size()),
                                            record_count(first.reaktionen[reaction_y].size()),
                                            record_count(first.reaktionen[reaction_z].size()), record_count(stations)));
  auto patch = [&out](std::size_t slot) {
    std::int32_t position = -1;
    Offpatch(out, slot, position);
  };
  StressChecks checks(kern);
  for (std::size_t c = 0; ok && c < combinations.size(); ++c) {
    const Lastkombination& k = combinations[c];
    combination_status(c, combinations.size(), numbered_status);
    const std::size_t record = arb8::Head::size + c * arb8::Combination::size;
    patch(record + arb8::Combination::T_factors.offset);
    ok = ok && out.write(factor_bytes(k.factors_T));
    patch(record + arb8::Combination::G_factors.offset);
    ok = ok && out.write(factor_bytes(k.factors_G));
    for (std::size_t d = 0; ok && d < 3; ++d) {
      const std::vector<Reaktion>& list = first.reaktionen[d];
      if (list.empty()) continue;
      patch(record + arb8::Combination::reactions[d].offset);
      for (std::size_t j = 0; ok && j < list.size(); ++j) {
        double force = 0.0, moment = 0.0, bimoment = 0.0;
        for (std::size_t l = 0; l < cases.size() && l < k.factors_T.size(); ++l) {
          if (j >= cases[l].reaktionen[d].size()) continue;
          const Reaktion& r = cases[l].reaktionen[d][j];
          force += k.factors_T[l] * r.force;
          moment += k.factors_T[l] * r.moment;
          bimoment += k.factors_T[l] * r.bimoment;
        }
        ok = out.write(reaction_record_bytes(
            Reaktion{list[j].x, static_cast<float>(force), static_cast<float>(moment), static_cast<float>(bimoment)}));
      }
    }
    if (!ok) break;
    if (stations > 0) patch(record + arb8::Combination::stations.offset);
    for (std::size_t i = 0; ok && i < stations; ++i) {
      const CombinedStation s = combined_station(cases, k, i);
      ok = out.write(station_record_bytes(station_record(s)));
      checks.rate(static_cast<std::int16_t>(c), static_cast<std::int16_t>(i), s);
    }
  }
  if (!ok) return Dskvoll(out, kern.fehler);
  switch (out.close()) {
    case ResultFile::Closed::ok: break;
    case ResultFile::Closed::short_write: return Dskvoll(out, kern.fehler);
    case ResultFile::Closed::not_closed: return -1;
  }
  e.result_file_started = true;
  return checks.closed_section_seen() ? 1 : 0;
}

}  // namespace kavo2
