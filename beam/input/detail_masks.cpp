/*
 * Keeps the rules behind five small entry windows for the details of a beam field: a record of the
 * beam input is copied into a block of two rows, tested there and written back. load_detail and
 * detail_limits supply the block and its bounds, take_count and test_field check a value as it is
 * typed, and accept_detail checks the whole block again. store_detail tests nothing itself, so it
 * has to come after a passed accept_detail; it is the one function here that changes the beam
 * input. Rows, fields and table entries count from 1 and become array indexes through at().
 */
#include "beam/input/detail_masks.h"

#include <algorithm>
#include <cmath>

#include "beam/input/strein_words.h"
#include "beam/input/system_division.h"
#include "framework/core/text_utils.h"
#include "incl/quer_psk.h"

namespace beam {
namespace {

using framework::Sgntol;

// Messages of the sub-masks.
constexpr int message_count_range = -104;
constexpr int message_hinge_count = -15;
constexpr int message_start = -16;
constexpr int message_length = -17;
constexpr int message_end = -18;
constexpr int message_overlap = -19;
constexpr int message_whole_number = -20;
constexpr int message_hinge_outside = -21;
constexpr int message_hinges_equal = -22;
constexpr int message_step_size = -14;
constexpr int message_steps_equal = -33;
constexpr int message_hole_longer = -103;
// Given at acceptance for an undefined section, and for a step size when the field's section gives
// no height. While a section number is being typed, test_field refuses it with message 0 instead.
constexpr int message_section = -12;

// Turns a number counted from 1 into an array index. The argument must be 1 or more, because 0
// would wrap round to a huge unsigned value.
std::size_t at(int i) { return static_cast<std::size_t>(i - 1); }

DetailRefusal refuse(int message, int row, DetailField field) { return {true, message, row, field}; }

// The record of the hinges of element p: the field or a segment.
const Abschnsatz* hinge_segment(const Strein& s, int p) {
  // In direction x or y, p counts the segments of list 1 or 2. In another direction the null
  // result tells load_detail and detail_limits to use the field record.
  if (s.Richtung == direction_x) return &s.Abschn1[at(p)];
  if (s.Richtung == direction_y) return &s.Abschn2[at(p)];
  return nullptr;
}

int hinge_limit(int Richtung) { return Richtung == direction_x ? 1 : 2; }

// a at least 0 and less than L.
bool start_ok(float a, float L) { return Sgntol(a) >= 0 && Sgntol(a - L) < 0; }
// b greater than 0 and at most L.
bool length_ok(float b, float L) { return Sgntol(b) > 0 && Sgntol(b - L) <= 0; }
bool end_ok(float a, float b, float L) { return Sgntol(a + b - L) <= 0; }

// The two regions overlap; regions that only touch do not.
bool regions_overlap(const DetailRow& u, const DetailRow& v) {
  // True when the start of j lies in i, the end of i excluded. Both orders are tried because
  // either region may begin first. Example: 1 to 3 and 3 to 4 give 1 + 2 - 3 = 0, no overlap; with
  // the second start at 2.5 the result is 0.5, an overlap.
  const auto covers = [](const DetailRow& i, const DetailRow& j) {
    return Sgntol(j.a - i.a) >= 0 && Sgntol(i.a + i.b - j.a) > 0;
  };
  return covers(u, v) || covers(v, u);
}

// Cuts the fraction off instead of rounding, so 2.9 becomes 2.
int whole(float v) { return static_cast<int>(v); }

// The tests of start, length and end of row r that all region members
// share, with Ss_loch's hole limit between length and end.
DetailRefusal region_tests(Detail member, const DetailRow& row, int r, const DetailLimits& lim) {
  // The first failed test decides the message. The end test comes last and sends the cursor to the
  // start, although start and length have each passed on their own.
  if (!start_ok(row.a, lim.L)) return refuse(message_start, r, DetailField::a);
  if (!length_ok(row.b, lim.L)) return refuse(message_length, r, DetailField::b);
  if (member == Detail::hole_regions && Sgntol(row.b - lim.dx) > 0)
    return refuse(message_hole_longer, r, DetailField::b);
  if (!end_ok(row.a, row.b, lim.L)) return refuse(message_end, r, DetailField::a);
  return {};
}

}  // namespace

void clear_row(DetailBlock& block, Detail member, int r) {
  DetailRow& row = block.rows[at(r)];
  row = DetailRow{};
  // The 5 lets a fresh haunch row pass the whole-number test, which refuses 0 and below.
  row.w = member == Detail::haunches ? 5 : 0;
}

DetailBlock load_detail(const Strein& s, Detail member, int p) {
  DetailBlock b;
  // This reference is bound even when the hinges of a segment are loaded, so p must be a valid
  // index of Feld in that case too.
  const Feldsatz& f = s.Feld[at(p)];
  const auto row = [&b](int k) -> DetailRow& { return b.rows[static_cast<std::size_t>(k)]; };
  switch (member) {
    case Detail::hinges:
      if (const Abschnsatz* a = hinge_segment(s, p)) {
        b.count = a->hinge_count;
        for (int k = 0; k < 2; ++k) row(k).a = a->hinge_positions[static_cast<std::size_t>(k)];
      } else {
        b.count = f.Gelanz;
        for (int k = 0; k < 2; ++k) row(k).a = f.Gelpos[static_cast<std::size_t>(k)];
      }
      break;
    case Detail::steps:
      b.count = f.Absanz;
      for (int k = 0; k < 2; ++k) {
        const auto i = static_cast<std::size_t>(k);
        row(k).a = f.Absa[i], row(k).b = f.Absl[i], row(k).d = f.Absd[i];
      }
      break;
    case Detail::hole_regions:
      b.count = f.Lochanz;
      for (int k = 0; k < 2; ++k) {
        const auto i = static_cast<std::size_t>(k);
        row(k).kind = f.Lochtyp[i], row(k).a = f.Locha[i], row(k).b = f.Lochl[i];
      }
      break;
    case Detail::section_changes:
      b.count = f.Spranz;
      for (int k = 0; k < 2; ++k) {
        const auto i = static_cast<std::size_t>(k);
        row(k).kind = f.Sprtyp[i], row(k).a = f.Spra[i], row(k).b = f.Sprl[i];
        // Section numbers are whole in the record but float in the row, like the other typed
        // values; store_detail cuts them back to int.
        row(k).qa = static_cast<float>(f.Sprq[i]);
      }
      break;
    case Detail::haunches:
      b.count = f.Vouanz;
      for (int k = 0; k < 2; ++k) {
        const auto i = static_cast<std::size_t>(k);
        row(k).kind = f.Voutyp[i], row(k).a = f.Voua[i], row(k).b = f.Voul[i], row(k).w = f.Vouint[i];
        row(k).qa = static_cast<float>(f.Vouqa[i]), row(k).qe = static_cast<float>(f.Vouqe[i]);
      }
      break;
  }
  // The block has just two rows, so a stored count outside 0 to 2 is limited before it is used to
  // clear the rows behind it.
  b.count = std::clamp(b.count, 0, 2);
  for (int r = b.count + 1; r <= 2; ++r) clear_row(b, member, r);
  return b;
}

DetailLimits detail_limits(const Strein& s, Detail member, int p) {
  DetailLimits lim;
  const Feldsatz& f = s.Feld[at(p)];
  // Just the hinges can belong to a segment. The other members are measured against the field
  // length whatever the direction is.
  const Abschnsatz* a = member == Detail::hinges ? hinge_segment(s, p) : nullptr;
  lim.L = a != nullptr ? a->length : f.length;
  if (member == Detail::hole_regions) lim.dx = Dxloch(s, f.section);
  // Index k addresses the same section in Qszuord and in quer_psk.sections, so the two tables must
  // keep the same order. The search stops at the first entry with the field's number; without one,
  // has_H stays false.
  for (int k = 1; k <= std::min(word(s, istr::section_count), 16); ++k)
    if (s.Qszuord[at(k)][0] == f.section) {
      lim.H = quer_psk.sections[at(k)].section_values[1];
      lim.has_H = true;
      break;
    }
  return lim;
}

int take_count(DetailBlock& block, Detail member, float v, int Richtung, bool& count_changed) {
  const long rounded = std::lround(v);
  // The hinges are tested before the change is noted, so a refused hinge count leaves both the
  // block and count_changed as they were.
  if (member == Detail::hinges) {
    // A negative count is refused as well as one above the limit.
    if (rounded > hinge_limit(Richtung) || rounded < 0) return message_hinge_count;
  }
  // The flag is set here but never reset, so the caller has to start it at false.
  if (rounded != block.count) count_changed = true;
  if (member != Detail::hinges && (rounded < 0 || rounded > 2)) return message_count_range;
  block.count = whole(v);
  for (int r = block.count + 1; r <= 2; ++r) clear_row(block, member, r);
  return 0;
}

DetailRefusal test_field(const Strein& s, Detail member, const DetailBlock& block, int r, DetailField f,
                         const DetailLimits& lim) {
  const DetailRow& row = block.rows[at(r)];
  const DetailRow& first = block.rows[0];
  if (member == Detail::hinges) {
    if (Sgntol(row.a) < 0 || Sgntol(row.a - lim.L) > 0) return refuse(message_hinge_outside, r, f);
    // Row 1 is not compared with row 2, which may not have been entered yet; accept_detail
    // compares the pair whichever row was typed last.
    if (r == 2 && Sgntol(row.a - first.a) == 0) return refuse(message_hinges_equal, r, f);
    return {};
  }
  switch (f) {
    case DetailField::kind: return {};
    case DetailField::a:
      if (!start_ok(row.a, lim.L)) return refuse(message_start, r, f);
      return {};
    case DetailField::b:
      if (!length_ok(row.b, lim.L)) return refuse(message_length, r, f);
      if (member == Detail::hole_regions && Sgntol(row.b - lim.dx) > 0) return refuse(message_hole_longer, r, f);
      // Start and length are each within bounds here and just their sum is too long, so the cursor
      // goes back to the start of this row.
      if (!end_ok(row.a, row.b, lim.L)) return refuse(message_end, r, DetailField::a);
      // Two steps may overlap. They are refused only when both start and length agree, while the
      // other regions may not overlap at all.
      if (r == 2 && member == Detail::steps && Sgntol(row.a - first.a) == 0 && Sgntol(row.b - first.b) == 0)
        return refuse(message_steps_equal, 1, DetailField::a);
      if (r == 2 && member != Detail::steps && regions_overlap(first, row))
        return refuse(message_overlap, 1, DetailField::a);
      return {};
    case DetailField::third:
      if (member == Detail::steps) {
        // Without a defined section there is no height to limit the step.
        if (!lim.has_H) return refuse(message_section, r, f);
        // The sign of the step is free and its amount is limited: with H = 0.3, a step of -0.2
        // passes and one of -0.4 is refused.
        if (std::fabs(row.d) > lim.H) return refuse(message_step_size, r, f);
      } else if (member == Detail::haunches) {
        if (row.w <= 0) return refuse(message_whole_number, r, f);
      } else if (member == Detail::section_changes) {
        // Message 0 returns the cursor to the field without a text on the screen.
        if (!section_defined(s, whole(row.qa))) return refuse(0, r, f);
      }
      return {};
    case DetailField::start_section:
      if (!section_defined(s, whole(row.qa))) return refuse(0, r, f);
      return {};
  }
  return {};
}

DetailRefusal accept_detail(const Strein& s, Detail member, const DetailBlock& block, const DetailLimits& lim) {
  // An empty block is accepted without a test, which is how the details of a field are removed.
  const int n = std::clamp(block.count, 0, 2);
  if (n == 0) return {};
  const DetailRow& r1 = block.rows[0];
  const DetailRow& r2 = block.rows[1];
  if (member == Detail::hinges) {
    for (int r = 1; r <= n; ++r) {
      const float x = block.rows[at(r)].a;
      if (Sgntol(x) < 0 || Sgntol(x - lim.L) > 0) return refuse(message_hinge_outside, r, DetailField::a);
    }
    if (n == 2 && Sgntol(r1.a - r2.a) == 0) return refuse(message_hinges_equal, 2, DetailField::a);
    return {};
  }
  for (int r = 1; r <= n; ++r) {
    const DetailRow& row = block.rows[at(r)];
    if (DetailRefusal t = region_tests(member, row, r, lim); t.refused) return t;
    if (member == Detail::section_changes && !section_defined(s, whole(row.qa)))
      return refuse(message_section, r, DetailField::third);
    if (member == Detail::haunches) {
      // For haunches the overlap is tested inside the loop, so it is reported before the whole
      // number and the sections of row 2 are looked at. Hole regions and section changes are
      // compared after both rows have passed.
      if (r == 2 && regions_overlap(r1, r2)) return refuse(message_overlap, 1, DetailField::a);
      if (row.w <= 0) return refuse(message_whole_number, r, DetailField::third);
      // A haunch runs from a defined section to a defined one.
      if (!section_defined(s, whole(row.qa)) || !section_defined(s, whole(row.qe)))
        return refuse(message_section, r, DetailField::start_section);
    }
  }
  if (n == 2) {
    if (member == Detail::steps && Sgntol(r1.a - r2.a) == 0 && Sgntol(r1.b - r2.b) == 0)
      return refuse(message_steps_equal, 1, DetailField::a);
    if ((member == Detail::hole_regions || member == Detail::section_changes) && regions_overlap(r1, r2))
      return refuse(message_overlap, 1, DetailField::a);
  }
  return {};
}

void store_detail(Strein& s, Detail member, int p, const DetailBlock& block) {
  Feldsatz& f = s.Feld[at(p)];
  const int n = std::clamp(block.count, 0, 2);
  // The flag word tells whether there is an entry at all. Both rows are written whatever the count
  // is, so the cleared row behind the count overwrites old values in the record.
  const int flag = n >= 1 ? 1 : 0;
  const auto row = [&block](std::size_t k) -> const DetailRow& { return block.rows[k]; };
  switch (member) {
    case Detail::hinges: {
      const std::array<float, 2> x{row(0).a, row(1).a};
      const auto set_segment = [&](Abschnsatz& a) {
        a.hinge_count = n;
        a.hinge_positions = x;
      };
      // With field division 2 the hinges belong to one record alone, that of the current
      // direction, and the other lists keep theirs.
      if (word(s, istr::field_division) == 2) {
        if (s.Richtung == direction_x) set_segment(s.Abschn1[at(p)]);
        else if (s.Richtung == direction_y) set_segment(s.Abschn2[at(p)]);
        else f.Gelanz = n, f.Gelpos = x;
      } else {
        // With another division the field and the segments with the same number hold the same
        // hinges, so p must be a valid index in all three lists.
        f.Gelanz = n, f.Gelpos = x;
        set_segment(s.Abschn1[at(p)]);
        set_segment(s.Abschn2[at(p)]);
      }
      if (s.Richtung == direction_x) {
        s.Abschn1[at(p)].hinge_flag = flag;
      } else if (s.Richtung == direction_y) {
        s.Abschn2[at(p)].hinge_flag = flag;
      } else {
        f.Gelflag = flag;
        if (word(s, istr::field_division) != 2) s.Abschn1[at(p)].hinge_flag = s.Abschn2[at(p)].hinge_flag = flag;
      }
      break;
    }
    case Detail::steps:
      f.Absflag = flag, f.Absanz = n;
      for (std::size_t k = 0; k < 2; ++k) f.Absa[k] = row(k).a, f.Absl[k] = row(k).b, f.Absd[k] = row(k).d;
      break;
    case Detail::hole_regions:
      f.Lochflag = flag, f.Lochanz = n;
      for (std::size_t k = 0; k < 2; ++k) f.Lochtyp[k] = row(k).kind, f.Locha[k] = row(k).a, f.Lochl[k] = row(k).b;
      break;
    case Detail::section_changes:
      f.Sprflag = flag, f.Spranz = n;
      for (std::size_t k = 0; k < 2; ++k)
        f.Sprtyp[k] = row(k).kind, f.Spra[k] = row(k).a, f.Sprl[k] = row(k).b, f.Sprq[k] = whole(row(k).qa);
      break;
    case Detail::haunches:
      f.Vouflag = flag, f.Vouanz = n;
      for (std::size_t k = 0; k < 2; ++k) {
        f.Voutyp[k] = row(k).kind, f.Vouint[k] = row(k).w, f.Voua[k] = row(k).a, f.Voul[k] = row(k).b;
        f.Vouqa[k] = whole(row(k).qa), f.Vouqe[k] = whole(row(k).qe);
      }
      break;
  }
}

EndSection haunch_end_section(const Strein& s, int start) {
  EndSection e;
  const int n = std::min(word(s, istr::section_count), 16);
  // Table index of the start section; 0 means not found and returns number 0 without pick.
  int k_start = 0;
  for (int k = 1; k <= n && k_start == 0; ++k)
    if (s.Qszuord[at(k)][0] == start) k_start = k;
  if (k_start == 0) return e;
  const int partner = s.Qszuord[at(k_start)][1];
  // A section with a partner of its own needs no search. If that partner is not defined, number
  // stays 0 and the caller keeps its end section.
  if (partner != 0) {
    if (section_defined(s, partner)) e.number = partner;
    return e;
  }
  // Looks the pairing up from the other side. With the entries 5 (partner 6) and 6 (no partner),
  // start 6 finds 5 as its end section; if 7 names 6 as well, the candidates are 5 and 7 and the
  // user picks.
  for (int k = 1; k <= n; ++k)
    if (s.Qszuord[at(k)][1] == start) e.candidates.push_back(s.Qszuord[at(k)][0]);
  if (e.candidates.size() == 1) {
    e.number = e.candidates.front();
    e.candidates.clear();
  } else {
    // This also covers an empty list, when no section names the start section.
    e.pick = true;
  }
  return e;
}

std::vector<int> haunch_sections(const Strein& s) {
  const int n = std::min(word(s, istr::section_count), 16);
  std::vector<int> numbers;
  for (int k = 1; k <= n; ++k) {
    const int number = s.Qszuord[at(k)][0];
    bool in_pair = s.Qszuord[at(k)][1] != 0;
    // Searches the whole table for an entry naming this number as partner. With 1 (no partner), 5
    // (partner 6) and 6 (no partner), the result is 5 and 6.
    for (int j = 1; j <= n && !in_pair; ++j) in_pair = s.Qszuord[at(j)][1] == number;
    if (in_pair) numbers.push_back(number);
  }
  return numbers;
}

}  // namespace beam
