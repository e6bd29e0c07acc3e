#include "beam/calc/input_checks.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <new>
#include <numbers>

namespace kavo2 {

namespace {

constexpr double length_tolerance = 1e-9;     // m: a length must exceed it, closer positions are equal
constexpr double interval_tolerance = 1e-12;  // m: an interval may end this much beyond its field

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// An index into a list of |count| entries.
bool valid_index(std::int64_t index, std::size_t count) {
  return index >= 0 && static_cast<std::size_t>(index) < count;
}

bool valid_field(const Richtung& r, std::int16_t field) { return valid_index(field, r.felder.size()); }

double field_length(const Richtung& r, std::int16_t field) { return r.felder[static_cast<std::size_t>(field)].length; }

// The start of field |field| along the beam: the lengths of the fields
// before it.
double field_start(const Richtung& r, std::int16_t field) {
  double x = 0.0;
  for (std::int16_t k = 0; k < field; ++k) x += field_length(r, k);
  return x;
}

// An interval [start, start + length] inside its field: start at least 0,
// length at least the tolerance, start and end not beyond the field.
bool interval_in_field(const Richtung& r, std::int16_t field, double start, double length) {
  if (!valid_field(r, field)) return false;
  const double L = field_length(r, field);
  return start >= 0.0 && length >= length_tolerance && start <= L && start + length - interval_tolerance <= L;
}

// Intervals of one field must not overlap; touching is allowed. Entries
// with the same start always overlap.
template <typename Entry>
bool overlap_in_field(const std::vector<Entry>& list) {
  for (std::size_t i = 0; i < list.size(); ++i)
    for (std::size_t j = 0; j < list.size(); ++j) {
      if (i == j || list[i].field != list[j].field) continue;
      if (list[j].start >= list[i].start && list[i].start + list[i].length > list[j].start) return true;
    }
  return false;
}

// A restraint as the kinematic scan counts it: the support value truncated
// towards zero (a spring below 1 counts as free, -1 as rigid).
bool restrained(double value) { return std::trunc(value) != 0.0; }

// One entry of the chain of supports and hinges along the beam.
struct ChainEntry {
  bool hinge = false;
  bool t = false;  // translational (x: torsion) restraint of a support
  bool r = false;  // rotational restraint of a support
};

}  // namespace

// Code 2: the geometry angle (inclined and turned beams) and the angle of
// the second material line must both leave a positive cosine.
int Pruefwinkel(const Eingabemodell& m, Rechzustand& state) {
  if (m.geometrieArt >= 1 && m.geometrieArt <= 3) {
    state.sin_angle = std::sin(radians(m.geometrieWinkel));
    state.cos_angle = std::cos(radians(m.geometrieWinkel));
    if (!(state.cos_angle > length_tolerance)) return 1;
  }
  return std::cos(radians(m.werkstoff4[1])) > length_tolerance ? 0 : 1;
}

// Code 3: the fields of the beam axis; their sum is the beam length.
int Pruefzfeld(const Eingabemodell& m, Rechzustand& state) {
  const Richtung& z = m.richtung[direction_z];
  if (z.felder.empty()) return 1;
  double sum = 0.0;
  for (const Feld& f : z.felder) {
    if (!(f.length > length_tolerance) || !valid_index(f.section, m.qsGruppen.size()) || f.divisions == 0) return 1;
    sum += f.length;
  }
  state.gesamtlaenge = sum;
  return 0;
}

// Codes 4, 5: the segments of y or x cover the beam length.
int Pruefsumme(const Richtung& r, double gesamtlaenge) {
  if (r.felder.empty()) return 1;
  double sum = 0.0;
  for (const Feld& f : r.felder) {
    if (!(f.length > length_tolerance)) return 1;
    sum += f.length;
  }
  return std::fabs(sum - gesamtlaenge) <= length_tolerance ? 0 : 1;
}

// Codes 6, 7: a joint carried by columns gets their springs. Per column of
// length l: axial E A / l into the translational value, c E I / l into the
// rotational value with c = 3 for a hinged far end and 4 for a fixed one.
// Bits of the kind word: 1 first column, 2 second column, 4 and 8 their
// far ends hinged.
int Stielfedern(Richtung& r, const Eingabemodell& m, const std::vector<Qswert>& values) {
  const double E = m.werkstoff1[0];
  const std::size_t sections = std::min(m.qsGruppen.size(), values.size());
  for (Knoten& joint : r.knoten) {
    if ((joint.kind & 3) == 0) continue;
    if (joint.columns.size() != static_cast<std::size_t>(column_count(joint.kind))) return 1;
    double translational = 0.0;
    double rotational = 0.0;
    for (std::size_t c = 0; c < joint.columns.size(); ++c) {
      const Stiel& column = joint.columns[c];
      if (!valid_index(column.section, sections) || !(column.length >= length_tolerance)) return 1;
      const bool second = c == 1 || (joint.kind & 1) == 0;
      const bool hinged_far_end = (joint.kind & (second ? 8 : 4)) != 0;
      const Qswert& q = values[static_cast<std::size_t>(column.section)];
      translational += E / column.length * q.Ax;
      rotational += (hinged_far_end ? 3.0 : 4.0) * E / column.length * q.Iy;
    }
    joint.translational = translational;
    joint.rotational = rotational;
  }
  return 0;
}

// Codes 8, 9: additional divisions, which must not overlap along the beam
// whatever their fields and kinds.
int Pruefbereich(const Richtung& r) {
  std::vector<double> x;
  for (const Bereich& b : r.bereiche) {
    if (b.kind < 0 || b.kind > 2 || !valid_field(r, b.field) || !(b.length >= length_tolerance)) return 1;
    x.push_back(field_start(r, b.field) + b.start);
  }
  for (std::size_t i = 0; i < x.size(); ++i)
    for (std::size_t j = 0; j < x.size(); ++j)
      if (i != j && x[i] <= x[j] && x[j] < x[i] + r.bereiche[i].length - length_tolerance) return 1;
  return 0;
}

// Code 10: hole zones.
int Pruefloch(const Richtung& r) {
  for (const Lochbereich& h : r.loecher)
    if (h.letter < 0 || h.letter > 3 || !interval_in_field(r, h.field, h.start, h.length)) return 1;
  return overlap_in_field(r.loecher) ? 1 : 0;
}

// Code 11: changes of section.
int Pruefwechsel(const Richtung& r, std::size_t sections) {
  for (const QsWechsel& w : r.qsWechsel)
    if (w.letter < 0 || w.letter > 3 || !interval_in_field(r, w.field, w.start, w.length) ||
        !valid_index(w.section, sections))
      return 1;
  return overlap_in_field(r.qsWechsel) ? 1 : 0;
}

// Codes 12 to 14: hinges inside their fields, no two at one point.
int Pruefgelenk(const Richtung& r) {
  for (const Gelenk& g : r.gelenke)
    if (!valid_field(r, g.field) || !(g.position >= 0.0) || g.position > field_length(r, g.field)) return 1;
  for (std::size_t i = 0; i < r.gelenke.size(); ++i)
    for (std::size_t j = i + 1; j < r.gelenke.size(); ++j)
      if (r.gelenke[i].field == r.gelenke[j].field &&
          std::fabs(r.gelenke[i].position - r.gelenke[j].position) < length_tolerance)
        return 1;
  return 0;
}

// Code 15: haunches.
int Pruefvoute(const Richtung& r, std::size_t sections) {
  for (const Voute& v : r.vouten)
    if (v.letter < 0 || v.letter > 3 || !valid_index(v.section_start, sections) ||
        !valid_index(v.section_end, sections) || v.divisions == 0 || !interval_in_field(r, v.field, v.start, v.length))
      return 1;
  return overlap_in_field(r.vouten) ? 1 : 0;
}

// Code 16: steps of the section; they may overlap, but two equal ones in
// one field are refused.
int Pruefabsatz(const Richtung& r) {
  for (const Absatz& a : r.absaetze)
    if (!interval_in_field(r, a.field, a.start, a.length)) return 1;
  for (std::size_t i = 0; i < r.absaetze.size(); ++i)
    for (std::size_t j = i + 1; j < r.absaetze.size(); ++j) {
      const Absatz& a = r.absaetze[i];
      const Absatz& b = r.absaetze[j];
      if (a.field == b.field && std::fabs(a.start - b.start) < length_tolerance &&
          std::fabs(a.length - b.length) < length_tolerance)
        return 1;
    }
  return 0;
}

// Codes 17, 18: the beam in z or y is no mechanism. The joints and hinges
// are scanned in order along the beam with the restraints T (translation)
// and R (rotation) carried from the start:
//  1. the chain: per field its start joint, then its hinges; the end joint
//     last; a hinge at a rotationally free first or last joint is left out;
//  2. T, R from the first joint;
//  3. a hinge takes R, else T, else the beam is a mechanism; a support held
//     in translation only adds R when T is held, else T; a clamped support
//     adds both, but only once T is held;
//  4. the end joint must close the chain;
//  5. a beam without hinges that has inner joints, all of them clamped,
//     and a free end joint passes.
int Kinematik(const Richtung& r) {
  if (r.felder.empty() || r.knoten.size() != r.felder.size() + 1) return 1;
  std::vector<ChainEntry> chain;
  try {
    chain.reserve(r.felder.size() + r.gelenke.size() + 1);
  } catch (const std::bad_alloc&) {
    return -1;
  }
  const std::size_t last_field = r.felder.size() - 1;
  const bool first_free = r.knoten.front().rotational == 0.0;
  const bool last_free = r.knoten.back().rotational == 0.0;
  bool any_hinge = false;
  for (std::size_t k = 0; k < r.felder.size(); ++k) {
    chain.push_back({false, restrained(r.knoten[k].translational), restrained(r.knoten[k].rotational)});
    for (const Gelenk& g : r.gelenke) {
      if (static_cast<std::size_t>(g.field) != k) continue;
      if (k == 0 && first_free && g.position <= length_tolerance) continue;
      if (k == last_field && last_free && r.felder[k].length - g.position <= length_tolerance) continue;
      chain.push_back({true, false, false});
      any_hinge = true;
    }
  }
  chain.push_back({false, restrained(r.knoten.back().translational), restrained(r.knoten.back().rotational)});

  bool T = chain.front().t;
  bool R = chain.front().r;
  bool passed = true;
  bool inner_clamped = true;
  for (std::size_t i = 1; i + 1 < chain.size(); ++i) {
    const ChainEntry& e = chain[i];
    if (e.hinge) {
      if (R) R = false;
      else if (T) T = false;
      else passed = false;
      continue;
    }
    if (!(e.t && e.r)) inner_clamped = false;
    if (e.t && !e.r) {
      if (T) R = true;
      else T = true;
    } else if (e.t && e.r && T) {
      R = true;
    }
  }
  const ChainEntry& end = chain.back();
  if ((end.t && !end.r && !T && !R) || (!end.t && !end.r && (!T || !R)) || (!end.t && end.r && !T)) passed = false;
  // The exception holds for a chain with clamped inner joints only: without
  // any inner joint it would let a beam pass that is free or held at one
  // end by a pin alone.
  const bool inner_joints = chain.size() > 2;
  if (!any_hinge && inner_joints && inner_clamped && !end.t && !end.r) passed = true;
  return passed ? 0 : 1;
}

// Code 19: the beam is held axially at one joint at least, and against
// twisting: the same scan with the torsion restraint alone, in which only
// hinges that release torsion (kind other than 1, which releases warping
// only) count.
int Kinematikx(const Richtung& r) {
  if (r.felder.empty() || r.knoten.size() != r.felder.size() + 1) return 1;
  bool axial = false;
  for (const Knoten& j : r.knoten)
    if (j.axial != 0.0) axial = true;
  if (!axial) return 1;
  std::vector<ChainEntry> chain;
  try {
    chain.reserve(r.felder.size() + r.gelenke.size() + 1);
  } catch (const std::bad_alloc&) {
    return -1;
  }
  for (std::size_t k = 0; k < r.felder.size(); ++k) {
    chain.push_back({false, restrained(r.knoten[k].torsion), false});
    for (const Gelenk& g : r.gelenke)
      if (static_cast<std::size_t>(g.field) == k && g.kind != 1) chain.push_back({true, false, false});
  }
  chain.push_back({false, restrained(r.knoten.back().torsion), false});
  bool R = chain.front().t;
  for (std::size_t i = 1; i + 1 < chain.size(); ++i) {
    if (chain[i].hinge) {
      if (!R) return 1;
      R = false;
    } else if (chain[i].t) {
      R = true;
    }
  }
  return chain.back().t || R ? 0 : 1;
}

// Code 20: every load fits the geometry kind, its field and its kind:
//  1. the direction letter becomes upper case; the application code fits
//     the direction and the geometry kind;
//  2. the field exists, the extent is not negative, the load starts inside
//     its field and a distributed load ends there;
//  3. B only along x, T never along x, Q with an extent.
int Pruefllast(Eingabemodell& m) {
  const int k = m.geometrieArt;
  for (Last& l : m.lasten) {
    l.direction = static_cast<char>(std::toupper(static_cast<unsigned char>(l.direction)));
    const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(l.kind)));
    const int a = l.application;
    int direction = -1;
    bool application_ok = false;
    switch (l.direction) {
      case 'X':
        direction = direction_x;
        application_ok = a == 0;
        break;
      case 'Y':
        direction = direction_y;
        if (a == 0) application_ok = k == 0 || k == 1;
        else if (a >= 1 && a <= 4) application_ok = k == 2 || k == 3 || ((k == 0 || k == 1) && kind == 'M');
        break;
      case 'Z':
        direction = direction_z;
        if (a == 0) application_ok = k == 0 || k == 1;
        else if (a >= 1 && a <= 4) application_ok = k >= 1 && k <= 3;
        break;
      default: break;
    }
    if (!application_ok) return 1;

    const Richtung& r = m.richtung[static_cast<std::size_t>(direction)];
    const double position = l.values[0];
    const double extent = l.values[3];
    if (!valid_field(r, l.field) || !(extent >= 0.0)) return 1;
    const double L = field_length(r, l.field);
    if (!(position <= L + length_tolerance)) return 1;
    const bool distributed = kind == 'Q' || kind == 'T';
    if (distributed && !(position + extent <= L + length_tolerance)) return 1;

    switch (kind) {
      case 'B':
        if (direction != direction_x) return 1;
        break;
      case 'M':
      case 'P': break;
      case 'Q':
        if (!(extent >= length_tolerance)) return 1;
        break;
      case 'T':
        if (direction == direction_x) return 1;
        break;
      default: return 1;
    }
  }
  return 0;
}

// Code 21: the actions are exactly those the loads use, each of kind F, G
// or Q (second-order theory also takes other letters).
int Pruefeinw(const Eingabemodell& m) {
  int highest = -1;
  for (const Last& l : m.lasten) {
    if (!valid_index(l.action, m.einwirkungen.size())) return 1;
    highest = std::max(highest, static_cast<int>(l.action));
  }
  if (m.einwirkungen.size() != static_cast<std::size_t>(highest + 1)) return 1;
  if (m.theorie != 0) return 0;
  for (const Einwirkung& e : m.einwirkungen) {
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(e.letter)));
    if (letter != 'F' && letter != 'G' && letter != 'Q') return 1;
  }
  return 0;
}

// Code 22: end-plate joints inside their fields with codes in range: the
// options 0 or 1, the flange position 0 to 3, a bolt type of the
// end-plate kernel's table (0 to 8, M16 to M30) and a hole clearance of 0
// to 3 mm (kept in m), the range the kernel takes.
int Pruefstirn(const Eingabemodell& m) {
  const Richtung& z = m.richtung[direction_z];
  constexpr double largest_clearance = 0.003;  // m
  for (const Stirnstoss& p : m.stirnstoesse) {
    if (!valid_field(z, p.slot) || !(p.position >= 0.0) || p.position > field_length(z, p.slot)) return 1;
    const auto in = [](int v, int first, int last) { return v >= first && v <= last; };
    if (!in(p.word3, 0, 1) || !in(p.word8, 0, 3) || !in(p.word4, 0, 1) || !in(p.word7, 0, 1) || !in(p.word5, 0, 8))
      return 1;
    if (!(p.word6 >= 0.0) || p.word6 > largest_clearance + 1e-12) return 1;
  }
  return 0;
}

// Code 23: evaluation points inside their fields.
int Pruefausw(const Eingabemodell& m) {
  const Richtung& z = m.richtung[direction_z];
  for (const Auswertungspunkt& p : m.auswertungspunkte)
    if (!valid_field(z, p.field) || !(p.position >= 0.0) || p.position > field_length(z, p.field)) return 1;
  return 0;
}

// The checks in their order; the first failure is reported by its code.
int Eingpruef(Rechkern& kern) {
  Eingabemodell& m = kern.eingabe;
  Rechzustand& state = kern.rechzustand;
  std::vector<Qswert>& values = kern.ergebnis.section_records;
  const std::size_t sections = m.qsGruppen.size();
  Richtung& x = m.richtung[direction_x];
  Richtung& y = m.richtung[direction_y];
  Richtung& z = m.richtung[direction_z];
  auto fail = [&kern](std::int32_t code) {
    set_error(kern.fehler, step_input_checks, code);
    return -1;
  };
  auto kinematic = [&](int result, std::int32_t code) { return result == -1 ? check_no_memory : result ? code : 0; };

  if (Pruefwinkel(m, state)) return fail(check_angle);
  if (Pruefzfeld(m, state)) return fail(check_z_fields);
  if (Pruefsumme(y, state.gesamtlaenge)) return fail(check_y_fields);
  if (Pruefsumme(x, state.gesamtlaenge)) return fail(check_x_fields);
  if (Stielfedern(z, m, values)) return fail(check_z_columns);
  if (Stielfedern(y, m, values)) return fail(check_y_columns);
  if (Pruefbereich(z)) return fail(check_z_divisions);
  if (Pruefbereich(y)) return fail(check_y_divisions);
  if (Pruefloch(z)) return fail(check_holes);
  if (Pruefwechsel(z, sections)) return fail(check_section_changes);
  if (Pruefgelenk(z)) return fail(check_z_hinges);
  if (Pruefgelenk(y)) return fail(check_y_hinges);
  if (Pruefgelenk(x)) return fail(check_x_hinges);
  if (Pruefvoute(z, sections)) return fail(check_haunches);
  if (Pruefabsatz(z)) return fail(check_steps);
  if (const int c = kinematic(Kinematik(z), check_z_kinematic)) return fail(c);
  if (const int c = kinematic(Kinematik(y), check_y_kinematic)) return fail(c);
  if (const int c = kinematic(Kinematikx(x), check_x_kinematic)) return fail(c);
  if (Pruefllast(m)) return fail(check_loads);
  if (Pruefeinw(m)) return fail(check_actions);
  if (Pruefstirn(m)) return fail(check_end_plates);
  if (Pruefausw(m)) return fail(check_evaluation_points);
  return 0;
}

}  // namespace kavo2
