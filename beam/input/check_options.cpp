/*
 * Keeps the option words Nopt1, Nopt2 and Nopt3 consistent while presets, single options and
 * single actions are switched, and stores them as defaults. The box tables decide from the variant
 * and the beam's data which words are offered; a preset first sets its words, then
 * clear_not_offered takes back those the tables refuse. Word 9 of group 2 and the single actions
 * in Nopt3 exclude each other, and finish_action_choice condenses both into word 3, so it has to
 * run after the last change to them.
 */
#include "beam/input/check_options.h"

#include <cstdlib>
#include <string>

#include "beam/input/options_file.h"
#include "beam/input/st_bd.h"
#include "beam/input/strein_words.h"
#include "platform/records/records.h"
#include "platform/system/files.h"

namespace beam {
namespace {

// Both bounds are 1-based word numbers and inclusive: 1 to 13 writes array elements 0 to 12.
void set_range(std::array<std::int32_t, 16>& words, int first, int last, std::int32_t value) {
  for (int k = first; k <= last; ++k) words[static_cast<std::size_t>(k - 1)] = value;
}

// Nopt3(2 .. Istr(45) + 1): no single action chosen.
void clear_actions(Strein& s) {
  // Element 0 is no action and stays as it is: with three actions, elements 1 to 3 are cleared.
  // The second condition ends the loop at the array's end if the count is larger.
  for (int k = 1; k <= word(s, istr::action_count) && k + 1 <= static_cast<int>(s.Nopt3.size()); ++k)
    s.Nopt3[static_cast<std::size_t>(k)] = 0;
}

}  // namespace

std::vector<OptionBox> group_1_boxes(const Strein& s, OptionsVariant v) {
  const bool lengths = word(s, istr::deflection_check) == 1;
  const bool points = word(s, istr::evaluation_point_count) > 0;
  const bool plates = word(s, istr::end_plate_count) > 0;
  if (v == OptionsVariant::first) {
    constexpr int m = 86;
    return {{11, 2, m, 5, true},    {12, 3, m, 6, true},      {13, 4, m, 7, true},     {14, 5, m, 8, true},
            {15, 6, m, 9, true},    {16, 7, m, 10, true},     {17, 8, m, 11, lengths}, {18, 9, m, 12, true},
            {19, 10, m, 13, true},  {20, 11, m, 14, lengths}, {21, 12, m, 15, points}, {22, 13, m, 16, true},
            {23, 14, m, 17, plates}};
  }
  constexpr int m = 83;
  // With the deflection check on, word 11 is offered and 12 to 14 are withdrawn; with it off the
  // reverse holds, 12 and 14 still needing evaluation points or end plates.
  return {{11, 2, m, 5, true},       {12, 5, m, 6, true},
          {13, 6, m, 7, true},       {14, 7, m, 8, true},
          {15, 11, m, 9, lengths},   {16, 12, m, 10, !lengths && points},
          {17, 13, m, 11, !lengths}, {18, 14, m, 12, !lengths && plates}};
}

std::vector<OptionBox> group_2_boxes(const Strein& s, OptionsVariant v) {
  const bool lengths = word(s, istr::deflection_check) == 1;
  const bool points = word(s, istr::evaluation_point_count) > 0;
  if (v == OptionsVariant::first) {
    constexpr int m = 86;
    return {{11, 2, m, 18, true}, {12, 3, m, 19, true},   {14, 4, m, 20, true}, {15, 5, m, 21, true},
            {16, 8, m, 22, true}, {17, 6, m, 23, points}, {18, 7, m, 24, true}, {19, 11, 84, 3, true}};
  }
  constexpr int m = 83;
  return {{11, 2, m, 13, true},     {12, 3, m, 14, true},     {14, 10, m, 15, true},
          {15, 4, m, 16, true},     {16, 5, m, 17, true},     {17, 6, m, 18, !lengths && points},
          {18, 7, m, 19, !lengths}, {19, 11, 84, 3, !lengths}};
}

// Only words that own a box are touched. Word 9 of group 2 has none in either variant, so the
// all-actions switch survives this.
void clear_not_offered(Strein& s, OptionsVariant v) {
  for (const OptionBox& b : group_1_boxes(s, v))
    if (!b.offered) nopt1(s, b.word) = 0;
  for (const OptionBox& b : group_2_boxes(s, v))
    if (!b.offered) nopt2(s, b.word) = 0;
}

void choose_group_1_preset(Strein& s, OptionsVariant v, int n) {
  // Choosing the current preset again must not undo single options the user has switched since.
  if (n == nopt1(s, 1)) return;
  if (n == 3) {
    set_range(s.Nopt1, 1, 13, 0);
  } else if (n == 1) {
    set_range(s.Nopt1, 1, 13, 0);
    nopt1(s, 9) = nopt1(s, 10) = nopt1(s, 13) = 1;
    if (word(s, istr::deflection_check) == 1 || v == OptionsVariant::second) nopt1(s, 8) = 1;
    if (word(s, istr::deflection_check) == 1) nopt1(s, 11) = 1;
    if (word(s, istr::end_plate_count) > 0) nopt1(s, 14) = 1;
    if (word(s, istr::evaluation_point_count) > 0) nopt1(s, 12) = 1;
  } else if (n == 2) {
    set_range(s.Nopt1, 1, 13, 1);
    // The range has just switched on both halves of the pairs 5/8, 6/9 and 7/10; one half of each
    // has to go off again.
    nopt1(s, 8) = nopt1(s, 9) = nopt1(s, 10) = 0;
  }
  // Stored after the ranges, which start at word 1 and would overwrite the preset number.
  nopt1(s, 1) = n;
  clear_not_offered(s, v);
}

void choose_group_2_preset(Strein& s, OptionsVariant v, int n) {
  if (n == nopt2(s, 1)) return;
  if (n == 1 || n == 2) {
    const std::int32_t on = n == 1 ? 1 : 0;
    clear_actions(s);
    if (v == OptionsVariant::first) {
      set_range(s.Nopt2, 1, 7, on);
      nopt2(s, 9) = on;
      nopt2(s, 11) = on;
    } else {
      set_range(s.Nopt2, 1, 10, on);
    }
  }
  nopt2(s, 1) = n;
  clear_not_offered(s, v);
}

int exclusive_partner(OptionsVariant v, int k) {
  if (v != OptionsVariant::first) return 0;
  if (k >= 5 && k <= 7) return k + 3;
  if (k >= 8 && k <= 10) return k - 3;
  return 0;
}

void toggle_group_1(Strein& s, OptionsVariant v, int k) {
  std::int32_t& option = nopt1(s, k);
  // The words hold 0 or 1, so this flips them: |0 - 1| = 1 and |1 - 1| = 0.
  option = std::abs(option - 1);
  const int partner = exclusive_partner(v, k);
  if (option == 1 && partner != 0) nopt1(s, partner) = 0;
}

void choose_action(Strein& s, int k, bool chosen) {
  // The action number is the index itself, without a shift, so k must lie between 1 and the last
  // index of Nopt3.
  s.Nopt3[static_cast<std::size_t>(k)] = chosen ? 1 : 0;
  if (chosen) nopt2(s, 9) = 0;
}

void toggle_all_actions(Strein& s) {
  std::int32_t& all = nopt2(s, 9);
  all = std::abs(all - 1);
  if (all == 1) clear_actions(s);
}

void finish_action_choice(Strein& s) {
  bool any = nopt2(s, 9) == 1;
  for (int k = 1; k <= word(s, istr::action_count) && k + 1 <= static_cast<int>(s.Nopt3.size()); ++k)
    any = any || s.Nopt3[static_cast<std::size_t>(k)] == 1;
  nopt2(s, 3) = any ? 1 : 0;
}

int field_with_few_elements(const Strein& s) {
  if (nopt2(s, 4) != 1 && nopt2(s, 5) != 1 && nopt2(s, 8) != 1 && nopt2(s, 10) != 1) return 0;
  for (int i = 1; i <= word(s, istr::field_count) && i <= static_cast<int>(s.Feld.size()); ++i)
    if (s.Feld[static_cast<std::size_t>(i - 1)].elements < 5) return i;
  return 0;
}

bool write_options_file(const Strein& s) {
  // The records go into a file beside the options file first; only a
  // complete one replaces it, so that a failed write never leaves a short
  // file (which the reader would remove with the user's defaults).
  const std::string target(st_bd.options_file);
  // The extension after the last dot is exchanged; a name without a dot is kept whole, since rfind
  // then gives npos.
  const std::string scratch = target.substr(0, target.rfind('.')) + ".neu";
  auto& files = platform::records();
  platform::delete_matching(scratch);
  bool written = files.open(options_unit, scratch, platform::Status::Unknown, platform::Form::Unformatted,
                            platform::Access::Sequential) == platform::ios::ok;
  if (written) {
    // One record of three words, then 15 records for each of the two groups, make the 31 the
    // reader takes.
    written = files.write_record(options_unit, {s.Nopt1[0], s.Nopt2[0], s.Nopt3[0]}) == platform::ios::ok;
    for (int k = 2; k <= 16 && written; ++k)
      written = files.write_record(options_unit, {s.Nopt1[static_cast<std::size_t>(k - 1)]}) == platform::ios::ok;
    for (int k = 2; k <= 16 && written; ++k)
      written = files.write_record(options_unit, {s.Nopt2[static_cast<std::size_t>(k - 1)]}) == platform::ios::ok;
    // The close stands left of the && so that it runs after a failed write as well; a failed close
    // counts as a failed write.
    written = files.close(options_unit) == platform::ios::ok && written;
  }
  if (written) {
    const platform::FileBytes bytes = platform::read_file_bytes(scratch);
    written = bytes.status == platform::ReadStatus::ok && platform::write_file_atomic(target, bytes.bytes);
  }
  platform::delete_matching(scratch);
  return written;
}

}  // namespace beam
