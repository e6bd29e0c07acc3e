// Composite sections: the checks, the default part and the moves of parts
// with their temporary-file records (the input mask: composite_mask.cpp).
#include "section/composite_section.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "framework/core/file_open.h"
#include "framework/core/mask_header.h"
#include "framework/core/text_utils.h"
#include "framework/window/buttons_frames.h"
#include "framework/window/events.h"
#include "framework/window/field_display.h"
#include "framework/window/field_help.h"
#include "framework/window/field_input.h"
#include "framework/window/mask_reader.h"
#include "framework/window/pulldown.h"
#include "framework/window/screen_images.h"
#include "framework/window/table_input.h"
#include "framework/window/text_cells.h"
#include "incl/mpull.h"
#include "incl/prnam.h"
#include "incl/profil.h"
#include "incl/quer_psk.h"
#include "platform/system/clock.h"
#include "section/composite_parts.h"
#include "section/field_position.h"
#include "section/outlines.h"
#include "section/plate_holes.h"
#include "section/plate_section.h"
#include "section/profile_library.h"
#include "section/rolled_section.h"
#include "section/section_drawing.h"
#include "section/section_listing.h"
#include "section/section_table.h"
#include "section/value_check.h"

namespace section {

namespace {

using framework::Sgntol;
using namespace composite;

constexpr int outline_capacity = 408;

// Help topic of the notice shown while the overlaps are checked.
constexpr int notice_overlap_check = -24;
// Clock mode of the status line during a calculation ("BERECHNG").
constexpr int clock_calculating = 3;
// The notice stays on screen this long before the checks go on.
constexpr int notice_pause_ms = 1000;

float hole_diameter_sum(const Qsteil& p) {
  float sum = 0;
  const int holes = std::clamp(p.hole_count, 0, 6);
  for (int j = 0; j < holes; ++j) sum += p.holes[static_cast<std::size_t>(j)].diameter;
  return sum;
}

// The outline of part p in the section plane; a profile's record is read
// into the profile buffer.
std::vector<float> outline_of(int s, int p, const Qsteil& q, int& n) {
  std::vector<float> out(outline_capacity, 0.0f);
  n = 0;
  if (is_plate(q)) {
    const float angle = std::lround(q.values[4]) == 90 ? Pikonst() / 2.0f : 0.0f;
    Pr_koor(0, profil_com.values, q.values[2], q.values[3], angle, outline_capacity, out, n, q.values[0], q.values[1]);
  } else {
    Pr_tmp(temporary_unit, 2, part_record(s, p));
    Pr_koor(profil_com.codes[2], profil_com.values, q.values[2], q.values[3], q.values[4] * Pikonst() / 180.0f,
            outline_capacity, out, n, 0.0f, 0.0f);
  }
  return out;
}

// Steps 1 and 2 of the checks: the plate parts, and the rules of a section
// of plates when no profile takes part. True when they pass.
bool plates_sound(Qseintrag& e, int n) {
  bool plates_only = true;
  for (int p = 1; p <= n; ++p) {
    const Qsteil& q = part(e, p);
    if (!is_plate(q)) {
      plates_only = false;
      continue;
    }
    if (Sterrl(q.values[0], -11) || Sterrl(q.values[1], -11)) return false;
    if (Sgntol(q.values[1] - q.values[0]) != -1) {
      framework::Pomoc(-28);
      return false;
    }
    if (q.hole_count > 0 && Sgntol(hole_diameter_sum(q) - q.values[0]) == 0) {
      framework::Pomoc(-37);
      return false;
    }
  }
  if (!plates_only) return true;
  if (n < 2) {
    framework::Pomoc(-29);
    return false;
  }
  const bool first_flat = std::lround(part(e, 1).values[4]) == 0;
  bool mixed = false;
  for (int p = 2; p <= n && !mixed; ++p) mixed = (std::lround(part(e, p).values[4]) == 0) != first_flat;
  if (!mixed) {
    framework::Pomoc(first_flat ? -30 : -31);
    return false;
  }
  std::vector<bool> touching(static_cast<std::size_t>(n + 1), false);
  for (int k = 1; k <= n; ++k) {
    if (touching[static_cast<std::size_t>(k)]) continue;
    const Qsteil& a = part(e, k);
    for (int m = 1; m <= n; ++m) {
      const Qsteil& b = part(e, m);
      if (m != k && Blechkont(a.values[2], a.values[3], a.values[0], a.values[1], a.values[4], b.values[2], b.values[3],
                              b.values[0], b.values[1], b.values[4])) {
        touching[static_cast<std::size_t>(k)] = true;
        touching[static_cast<std::size_t>(m)] = true;
      }
    }
  }
  for (int k = 1; k <= n; ++k)
    if (!touching[static_cast<std::size_t>(k)]) {
      framework::Pomoc(-19);
      return false;
    }
  return true;
}

// The message of a failure after the notice: the mask screen first comes
// back.
int fail_after_notice(int message) {
  framework::Lmpaco(1);
  framework::Pomoc(message);
  return composite_check_failed;
}

}  // namespace

int part_record(int s, int p) { return 21 * (s - 1) + p + 1; }

// Psk_vtes: the steps of the header in order; the first failure shows its
// message and answers 1.
int Psk_vtes(const int& s) {
  if (!valid_section(s)) return composite_check_passed;
  const SectionHelp help;
  const MaskFiles files;
  Qseintrag& e = entry(s);
  const int n = std::clamp(e.part_count, 0, max_parts);
  if (!plates_sound(e, n)) return composite_check_failed;
  // 3. The notice, kept on screen for a second.
  mpull.help_topic_1 = notice_overlap_check;
  framework::Lmpaco(0);
  framework::Lmhelp(1);
  mpull.help_topic_1 = 0;
  platform::sleep_milliseconds(notice_pause_ms);
  int clock = clock_calculating;
  framework::Lmgpma(1, 5, clock);
  // 4. Overlaps of every pair.
  for (int k = 1; k < n; ++k)
    for (int m = k + 1; m <= n; ++m) {
      const Qsteil& a = part(e, k);
      const Qsteil& b = part(e, m);
      if (is_plate(a) && is_plate(b)) {
        if (Blechdeck(a.values[2], a.values[3], a.values[0], a.values[1], a.values[4], b.values[2], b.values[3],
                      b.values[0], b.values[1], b.values[4]))
          return fail_after_notice(-18);
        continue;
      }
      int na = 0, nb = 0;
      const std::vector<float> A = outline_of(s, k, a, na);
      const std::vector<float> B = outline_of(s, m, b, nb);
      if (Prienik(A, na, B, nb) > 0) return fail_after_notice(-25);
    }
  // 5. Holes of the profile parts in their plates.
  for (int p = 1; p <= n; ++p) {
    const Qsteil& q = part(e, p);
    if (is_plate(q) || q.hole_count <= 0) continue;
    Pr_tmp(temporary_unit, 2, part_record(s, p));
    const int holes = std::min(q.hole_count, 6);
    for (int j = 0; j < holes; ++j) {
      const QsLoch& h = q.holes[static_cast<std::size_t>(j)];
      if (Psk_wtlo(h.side, h.position, h.diameter) != 0) return fail_after_notice(-7);
    }
  }
  framework::Lmpaco(1);
  return composite_check_passed;
}

bool Feldtref(const int& mode_word, const int& column, const int& row, const int& width) {
  if (mode_word != 2) return false;
  int event = 0, cursor_row = 0, cursor_column = 0;
  framework::Lmgpma(0, 1, event);
  if (event == 1) return true;
  if (event < 2) return false;
  framework::Lmgpma(0, 3, cursor_row);
  framework::Lmgpma(0, 4, cursor_column);
  return cursor_row == row && cursor_column >= column && cursor_column <= column + width - 1;
}

// The default part takes its name from the library record it is built
// from, the second profile of the first family, as the section table's
// reset does.
void set_default_part(int s, int p) {
  if (!valid_section(s) || p < 1 || p > max_parts || prnam.count < 1) return;
  const int record = prnam.head[0] + 2;
  Prwertles(record, library_unit, profil_com.values);
  Prnamles(profil_com.profile_name, record, library_unit);
  profil_com.family_name = prnam.name[0];
  for (int k = 1; k <= family_codes; ++k)
    profil_com.codes[static_cast<std::size_t>(k - 1)] = static_cast<std::int16_t>(Prcodeles(record, library_unit, k));
  Pr_tmp(temporary_unit, 1, part_record(s, p));
  Qsteil& q = part(entry(s), p);
  q = Qsteil{};
  q.profile_type = 1;
  q.family = 1;
  q.name = profil_com.profile_name;
  for (QsLoch& h : q.holes) h.side = 1;
}

namespace {

// Part `to` takes every word of part `from` and its temporary-file record.
void move_part(int s, int to, int from) {
  part(entry(s), to) = part(entry(s), from);
  Pr_tmp(temporary_unit, 2, part_record(s, from));
  Pr_tmp(temporary_unit, 1, part_record(s, to));
}

}  // namespace

void remove_part(int s, int i) {
  if (!valid_section(s)) return;
  const int n = std::clamp(entry(s).part_count, 0, max_parts);
  if (i < 1 || i > n) return;
  for (int k = i; k < n; ++k) move_part(s, k, k + 1);
  entry(s).part_count = n - 1;
  set_default_part(s, n);
}

void insert_part(int s, int i) {
  if (!valid_section(s)) return;
  const int n = std::clamp(entry(s).part_count, 0, max_parts);
  if (i < 1 || i > n || n >= max_parts) return;
  entry(s).part_count = n + 1;
  for (int k = n + 1; k > i; --k) move_part(s, k, k - 1);
  set_default_part(s, i);
}

}  // namespace section
