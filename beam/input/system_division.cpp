/*
 * Keeps the division of the beam in the record: up to 10 fields in z with their hinges, haunches,
 * steps, section changes, hole regions and end plates, and up to 10 segments each in x and y. The
 * store, delete and insert functions refuse an entry with a message code before they change
 * anything; 0 means done. With a field division of 1 the z fields rule and Feldxy derives x and y
 * from them; otherwise the three lists stand on their own and need equal totals. check_system runs
 * the checks for leaving and returns the first finding.
 */
#include "beam/input/system_division.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "beam/input/defaults.h"
#include "beam/input/strein_words.h"
#include "framework/core/text_utils.h"
#include "incl/quer_psk.h"

namespace beam {
namespace {

using framework::Sgntol;

// Entries are numbered from 1 throughout; an i of 0 would wrap to a huge index, so callers must
// pass at least 1.
std::size_t at(int i) { return static_cast<std::size_t>(i - 1); }

int& count_of(Strein& s, int d) { return word(s, istr::segment_count(d)); }

// Whatever is not x gets the y list, so z has to be handled before the call: its lengths are in
// Feld.
std::array<Abschnsatz, 10>& segments_of(Strein& s, int d) { return d == direction_x ? s.Abschn1 : s.Abschn2; }
const std::array<Abschnsatz, 10>& segments_of(const Strein& s, int d) {
  return d == direction_x ? s.Abschn1 : s.Abschn2;
}

// The hinge block of a field as a segment record, and back.
Abschnsatz segment_of_field(const Feldsatz& f) { return Abschnsatz{f.length, f.Gelflag, f.Gelanz, f.Gelpos}; }
void hinges_into_field(const Abschnsatz& a, Feldsatz& f) {
  f.length = a.length;
  f.Gelflag = a.hinge_flag;
  f.Gelanz = a.hinge_count;
  f.Gelpos = a.hinge_positions;
}

// The haunch, step, section-change and hole-region blocks of a field
// emptied: flags, counts and values 0, the kind letters "Z".
void empty_details(Feldsatz& f) {
  f.Vouflag = f.Vouanz = 0;
  f.Voutyp = {'Z', 'Z'};
  f.Vouint = {0, 0};
  f.Voua = f.Voul = {};
  f.Vouqa = f.Vouqe = {};
  f.Absflag = f.Absanz = 0;
  f.Absa = f.Absl = f.Absd = {};
  f.Sprflag = f.Spranz = 0;
  f.Sprtyp = {'Z', 'Z'};
  f.Spra = f.Sprl = {};
  f.Sprq = {};
  f.Lochflag = f.Lochanz = 0;
  f.Lochtyp = {'Z', 'Z'};
  f.Locha = f.Lochl = {};
}

// The entry of the cross-section table whose number is n, or nullptr.
const Qseintrag* section_entry(const Strein& s, int n) {
  // The number is searched for, not used as an index: if slot 3 carries number 7, n = 7 returns
  // the third entry of sections. The count is capped at 16 slots, and with a duplicate number the
  // first slot wins.
  for (int k = 1; k <= std::min(word(s, istr::section_count), 16); ++k)
    if (s.Qszuord[at(k)][0] == n) return &quer_psk.sections[at(k)];
  return nullptr;
}

// The parts that carry a section of its kind: first and last slot.
std::pair<int, int> carrying_parts(const Qseintrag& e) {
  // Slots count from 1: an S section with 3 plates uses 2 to 4, a G section with 2 parts 14 and
  // 15. A count of 0 or an unknown letter gives last < first, so a loop over the range does
  // nothing.
  switch (e.type_letter) {
    case 'W': return {1, 1};
    case 'S': return {2, std::min(e.plate_count + 1, 13)};
    case 'G': return {14, std::min(e.part_count + 13, 33)};
    default: return {1, 0};
  }
}

// a <= b within the tolerance; a < b beyond it.
bool not_above(float a, float b) { return Sgntol(b - a) >= 0; }
bool below(float a, float b) { return Sgntol(b - a) > 0; }

// A detail entry lies in its field: start not negative, length positive,
// end not beyond the field length L.
bool entry_in_field(float start, float length, float L) {
  return Sgntol(start) >= 0 && Sgntol(length) > 0 && not_above(start + length, L);
}

// The regions of a field's details (start, length) within their counts,
// with the sub-mask each belongs to.
struct Region {
  float a;
  float l;
  DetailMask mask;
};

// The detail arrays are read at places 0 and 1; a count in the record outside 0 .. 2 must not lead
// the loops past them.
int clamp_count(int n) { return std::clamp(n, 0, 2); }

std::vector<Region> detail_regions(const Feldsatz& f) {
  // Goes by the counts alone, not by the flags. The order matters: when two regions overlap,
  // check_system reports the mask of the one listed first.
  std::vector<Region> r;
  for (int k = 0; k < clamp_count(f.Vouanz); ++k) r.push_back({f.Voua[k], f.Voul[k], DetailMask::haunches});
  for (int k = 0; k < clamp_count(f.Absanz); ++k) r.push_back({f.Absa[k], f.Absl[k], DetailMask::steps});
  for (int k = 0; k < clamp_count(f.Spranz); ++k) r.push_back({f.Spra[k], f.Sprl[k], DetailMask::section_changes});
  for (int k = 0; k < clamp_count(f.Lochanz); ++k) r.push_back({f.Locha[k], f.Lochl[k], DetailMask::hole_regions});
  return r;
}

bool overlap(const Region& u, const Region& v) {
  return (below(u.a, v.a) && below(v.a, u.a + u.l)) || (below(v.a, u.a) && below(u.a, v.a + v.l));
}

// Every hinge of a segment or field lies within 0 .. L.
bool hinges_inside(int count, const std::array<float, 2>& positions, float L) {
  for (int k = 0; k < clamp_count(count); ++k)
    if (Sgntol(positions[k]) < 0 || !not_above(positions[k], L)) return false;
  return true;
}

// Checks of one segment list (X or Y) when leaving.
SystemCheck check_segments(const Strein& s, int d) {
  const int n = field_count(s, d);
  // With a common division an empty list is no finding here, because check_fields reports the
  // missing z fields.
  if (word(s, istr::field_division) != 1 && n < 1) return {system_message::no_fields, d, 1, DetailMask::none};
  const auto& list = segments_of(s, d);
  for (int i = 1; i <= n; ++i) {
    const Abschnsatz& a = list[at(i)];
    if (Sgntol(a.length) <= 0) return {system_message::length_not_positive_leaving, d, i, DetailMask::none};
    if (!hinges_inside(a.hinge_count, a.hinge_positions, a.length))
      return {system_message::hinge_outside, d, i, DetailMask::hinges};
  }
  return {};
}

// Checks of the Z fields when leaving.
SystemCheck check_fields(const Strein& s) {
  namespace m = system_message;
  const int n = field_count(s, direction_z);
  if (n < 1) return {m::no_fields, direction_z, 1, DetailMask::none};
  for (int i = 1; i <= n; ++i) {
    const Feldsatz& f = s.Feld[at(i)];
    const float L = f.length;
    if (Sgntol(L) <= 0) return {m::length_not_positive_leaving, direction_z, i, DetailMask::none};
    if (f.elements <= 0) return {m::elements_not_positive_leaving, direction_z, i, DetailMask::none};
    if (word(s, istr::calculation_variant) == 2 && f.elements < 5)
      return {m::variant_needs_5_elements, direction_z, i, DetailMask::none};
    if (!hinges_inside(f.Gelanz, f.Gelpos, L)) return {m::hinge_outside, direction_z, i, DetailMask::hinges};
    for (int k = 0; k < clamp_count(f.Vouanz); ++k) {
      if (!entry_in_field(f.Voua[k], f.Voul[k], L) || f.Vouint[k] <= 0)
        return {m::haunch_invalid, direction_z, i, DetailMask::haunches};
      // A haunch runs between two defined sections.
      if (!section_defined(s, f.Vouqa[k]) || !section_defined(s, f.Vouqe[k]))
        return {m::section_not_defined, direction_z, i, DetailMask::haunches};
    }
    for (int k = 0; k < clamp_count(f.Absanz); ++k)
      if (!entry_in_field(f.Absa[k], f.Absl[k], L)) return {m::step_invalid, direction_z, i, DetailMask::steps};
    for (int k = 0; k < clamp_count(f.Spranz); ++k) {
      if (!entry_in_field(f.Spra[k], f.Sprl[k], L))
        return {m::section_change_invalid, direction_z, i, DetailMask::section_changes};
      if (!section_defined(s, f.Sprq[k])) return {m::section_not_defined, direction_z, i, DetailMask::section_changes};
    }
    if (f.Lochanz > 0) {
      // A hole region may not be longer than the largest hole diameter of the field's section. If
      // the section has no holes, dx is 0 and any region fails.
      const float dx = Dxloch(s, f.section);
      for (int k = 0; k < clamp_count(f.Lochanz); ++k)
        if (!entry_in_field(f.Locha[k], f.Lochl[k], L) || !not_above(f.Lochl[k], dx))
          return {m::hole_region_invalid, direction_z, i, DetailMask::hole_regions};
    }
  }
  return {};
}

}  // namespace

// Clamped because the result serves as a loop bound over lists of 10 entries; code that changes
// the count writes through count_of instead.
int field_count(const Strein& s, int d) { return std::clamp(word(s, istr::segment_count(d)), 0, 10); }

float division_length(const Strein& s, int d, int n) {
  float sum = 0.0f;
  const int last = std::min(n, 10);
  for (int i = 1; i <= last; ++i) sum += d == direction_z ? s.Feld[at(i)].length : segments_of(s, d)[at(i)].length;
  return sum;
}

float Trglaen(Strein& s) {
  // Stores the total as well as returning it. The functions here that change lengths do not call
  // this, so the stored value must be refreshed after them.
  word(s, rstr::system_length) = division_length(s, direction_z, field_count(s, direction_z));
  return word(s, rstr::system_length);
}

void Feldxy(Strein& s) {
  if (word(s, istr::field_division) != 1) return;
  const int n = field_count(s, direction_z);
  // Hinges entered in the x and y lists are dropped by the rebuild. Entries behind n keep their
  // old content, which the new counts hide.
  word(s, istr::segment_count_x) = word(s, istr::segment_count_y) = n;
  for (int i = 1; i <= n; ++i)
    for (auto* list : {&s.Abschn1, &s.Abschn2}) (*list)[at(i)] = Abschnsatz{s.Feld[at(i)].length, 0, 0, {}};
}

// Plates behind the last field do not count, so this has to run after the field count has been
// updated.
void count_end_plates(Strein& s) {
  int plates = 0;
  for (int i = 1; i <= field_count(s, direction_z); ++i)
    if (s.Stplatte[at(i)].Vorh > 0) ++plates;
  word(s, istr::end_plate_count) = plates;
}

bool section_defined(const Strein& s, int n) { return n != 0 && section_entry(s, n) != nullptr; }

bool haunch_partner_exists(const Strein& s) {
  for (int k = 1; k <= std::min(word(s, istr::section_count), 16); ++k)
    if (s.Qszuord[at(k)][1] != 0) return true;
  return false;
}

float Dxloch(const Strein& s, int n) {
  const Qseintrag* e = section_entry(s, n);
  if (e == nullptr) return 0.0f;
  float dx = 0.0f;
  const auto [first, last] = carrying_parts(*e);
  for (int p = first; p <= last; ++p) {
    const Qsteil& part = e->parts[at(p)];
    for (int h = 0; h < std::clamp(part.hole_count, 0, 6); ++h) dx = std::max(dx, part.holes[h].diameter);
  }
  return dx;
}

// Returns 0 when field i may have hole regions, else 1. An undefined section gives 1 with message
// 0, a section without a hole in its carrying parts gives 1 with no_holes.
int St_m3a(const Strein& s, int i, int& message) {
  message = 0;
  const Qseintrag* e = section_entry(s, s.Feld[at(i)].section);
  if (e == nullptr) return 1;
  const auto [first, last] = carrying_parts(*e);
  if (last < first) return 0;  // a kind the step does not know: allowed
  for (int p = first; p <= last; ++p)
    if (e->parts[at(p)].hole_count > 0) return 0;
  message = system_message::no_holes;
  return 1;
}

int store_length(Strein& s, int d, int i, float shown) {
  // The factor is shown units per stored unit: with 100, a typed 450 is stored as 4.5.
  const float L = shown / word(s, rstr::length_factor);
  if (Sgntol(L) <= 0) return system_message::length_not_positive;
  const bool common = word(s, istr::field_division) == 1;
  const int dir = common ? direction_z : d;
  if (common) {
    s.Feld[at(i)].length = L;
    s.Abschn1[at(i)].length = L;
    s.Abschn2[at(i)].length = L;
  } else if (dir == direction_z) {
    s.Feld[at(i)].length = L;
  } else {
    segments_of(s, dir)[at(i)].length = L;
  }
  // A length typed in the row right behind the list adds that row: with 3 fields, i = 4 makes the
  // count 4. i must not exceed 10. With a common division only the z count grows here; Feldxy
  // brings the counts of x and y up to it.
  if (i == field_count(s, dir) + 1) count_of(s, dir) = i;
  return 0;
}

int store_elements(Strein& s, int i, float shown) {
  if (Sgntol(shown) <= 0) return system_message::elements_not_positive;
  if (std::lround(shown) < 5) return system_message::fewer_than_5_elements;
  s.Feld[at(i)].elements = static_cast<std::int32_t>(shown);
  return 0;
}

int store_section(Strein& s, int i, float shown) {
  const int n = static_cast<int>(std::lround(shown));
  if (!section_defined(s, n)) return system_message::section_not_defined;
  s.Feld[at(i)].section = n;
  return 0;
}

RowChange delete_field(Strein& s, int d, int i) {
  const int n = field_count(s, d);
  if (i < 1 || i > n) return {system_message::delete_not_possible, false};
  if (d == direction_z) {
    // With n = 4 and i = 2, entries 3 and 4 move to 2 and 3. The end plates are held in a list of
    // their own and must move in step with the fields.
    std::move(s.Feld.begin() + i, s.Feld.begin() + n, s.Feld.begin() + (i - 1));
    std::move(s.Stplatte.begin() + i, s.Stplatte.begin() + n, s.Stplatte.begin() + (i - 1));
    Kavofeld(s.Feld[at(n)]);
    s.Stplatte[at(n)] = Stirnsatz{};
  } else {
    auto& list = segments_of(s, d);
    std::move(list.begin() + i, list.begin() + n, list.begin() + (i - 1));
  }
  count_of(s, d) = n - 1;
  count_end_plates(s);
  return {0, i < n};
}

RowChange insert_field(Strein& s, int d, int i) {
  const int n = field_count(s, d);
  if (n == 0 || i < 1 || i > n) return {system_message::insert_not_possible, false};
  if (n >= 10) return {system_message::list_full, false};
  if (d == direction_z) {
    // The ranges overlap and the target lies higher, so the move has to run from the end: with n =
    // 4 and i = 2, entry 4 goes to 5, then 3 to 4, then 2 to 3. A forward std::move would
    // overwrite entries not yet moved. The test for 10 above keeps n + 1 within the lists.
    std::move_backward(s.Feld.begin() + (i - 1), s.Feld.begin() + n, s.Feld.begin() + (n + 1));
    std::move_backward(s.Stplatte.begin() + (i - 1), s.Stplatte.begin() + n, s.Stplatte.begin() + (n + 1));
    Kavofeld(s.Feld[at(i)]);
    s.Stplatte[at(i)] = Stirnsatz{};
  } else {
    auto& list = segments_of(s, d);
    std::move_backward(list.begin() + (i - 1), list.begin() + n, list.begin() + (n + 1));
    list[at(i)] = Abschnsatz{};
  }
  count_of(s, d) = n + 1;
  count_end_plates(s);
  return {0, true};
}

void copy_division(Strein& s, int into, int from) {
  if (into == from) return;
  const int n = field_count(s, from);
  if (into == direction_z) {
    const auto& list = segments_of(s, from);
    for (int i = 1; i <= n; ++i) {
      // The field keeps its section and element number. Its details are emptied because their
      // positions belonged to the former length.
      hinges_into_field(list[at(i)], s.Feld[at(i)]);
      empty_details(s.Feld[at(i)]);
    }
    for (int i = n + 1; i <= 10; ++i) s.Feld[at(i)].length = 0.0f;
  } else {
    auto& list = segments_of(s, into);
    for (int i = 1; i <= n; ++i)
      list[at(i)] = from == direction_z ? segment_of_field(s.Feld[at(i)]) : segments_of(s, from)[at(i)];
    for (int i = n + 1; i <= 10; ++i) list[at(i)] = Abschnsatz{};
    // Direction X takes one hinge per segment.
    if (into == direction_x)
      for (int i = 1; i <= n; ++i)
        if (list[at(i)].hinge_count == 2) {
          list[at(i)].hinge_count = 1;
          list[at(i)].hinge_positions[1] = 0.0f;
        }
  }
  count_of(s, into) = n;
  count_end_plates(s);
}

int Stpltest(const Strein& s, int i, float x) {
  const int n = field_count(s, direction_z);
  if (i < 1 || i > n) return 1;
  const Feldsatz& f = s.Feld[at(i)];
  const float L = f.length;
  // The result 1 means that no plate may stand at x. The end of a field is open to one only if the
  // next field has the same section, and the outer ends of the beam are closed; the next line does
  // the same for the start.
  if (Sgntol(x - L) == 0 && (i == n || s.Feld[at(i + 1)].section != f.section)) return 1;
  if (Sgntol(x) == 0 && (i == 1 || s.Feld[at(i - 1)].section != f.section)) return 1;
  if (f.Gelflag > 0)
    for (int k = 0; k < clamp_count(f.Gelanz); ++k)
      if (Sgntol(x - f.Gelpos[k]) == 0) return 1;
  // The borders count as inside: for a region from 2 to 3 both x = 2 and x = 3 are refused.
  const auto inside = [x](float start, float length) {
    return Sgntol(start - x) <= 0 && Sgntol(start + length - x) >= 0;
  };
  const auto any_inside = [&](int flag, int count, const std::array<float, 2>& a, const std::array<float, 2>& l) {
    if (flag <= 0) return false;
    for (int k = 0; k < clamp_count(count); ++k)
      if (inside(a[k], l[k])) return true;
    return false;
  };
  if (any_inside(f.Vouflag, f.Vouanz, f.Voua, f.Voul) || any_inside(f.Absflag, f.Absanz, f.Absa, f.Absl) ||
      any_inside(f.Sprflag, f.Spranz, f.Spra, f.Sprl) || any_inside(f.Lochflag, f.Lochanz, f.Locha, f.Lochl))
    return 1;
  return 0;
}

SystemCheck check_system(Strein& s) {
  namespace m = system_message;
  // The derived X and Y lists of a common division are made up to date
  // first, so that their checks see the Z lengths.
  Feldxy(s);
  const int n = field_count(s, direction_z);
  for (int i = 1; i <= n; ++i)
    if (!section_defined(s, s.Feld[at(i)].section)) return {m::section_not_defined, direction_z, i, DetailMask::none};
  for (int i = 1; i <= n; ++i) {
    const auto regions = detail_regions(s.Feld[at(i)]);
    for (std::size_t u = 0; u < regions.size(); ++u)
      for (std::size_t v = u + 1; v < regions.size(); ++v)
        if (overlap(regions[u], regions[v])) return {m::regions_overlap, direction_z, i, regions[u].mask};
  }
  for (int d : {direction_x, direction_y})
    if (SystemCheck c = check_segments(s, d); c.message != 0) return c;
  if (SystemCheck c = check_fields(s); c.message != 0) return c;
  if (word(s, istr::end_plate_count) > 0)
    for (int i = 1; i <= n; ++i)
      if (s.Stplatte[at(i)].Vorh > 0 && Stpltest(s, i, s.Stplatte[at(i)].Xst) != 0)
        return {m::end_plate_position, direction_z, i, DetailMask::end_plates};
  if (word(s, istr::field_division) != 1) {
    const float x = division_length(s, direction_x, field_count(s, direction_x));
    const float y = division_length(s, direction_y, field_count(s, direction_y));
    const float z = division_length(s, direction_z, n);
    // All three pairs are compared because equality within a tolerance does not carry over: with
    // 1e-5, x and y may differ by 0.8e-5 and y and z likewise, yet x and z by 1.6e-5. Direction
    // and row are 0 as no single entry is at fault.
    if (Sgntol(x - y) != 0 || Sgntol(y - z) != 0 || Sgntol(x - z) != 0)
      return {m::totals_differ, 0, 0, DetailMask::none};
  }
  return {};
}

}  // namespace beam
