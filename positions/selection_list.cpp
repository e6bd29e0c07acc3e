/*
 * Builds the list of matching positions in pos_dum and handles its records one at a time. Posss
 * walks the plan list, drops free and non-matching names, reads the record of each name left and
 * writes the positions allowed in the manager state through Possput as records 1 to count; Possrec
 * reads such a record back. All three use the unit held in commal, so Possput and Possrec need it
 * open on pos_dum. The last pattern is kept for the life of the process to skip a repeated build.
 */
#include "positions/selection_list.h"

#include <algorithm>

#include "framework/core/file_open.h"
#include "framework/core/plan_list.h"
#include "incl/commal.h"
#include "incl/comzus.h"
#include "incl/que_mqw.h"
#include "positions/plan_file.h"

namespace positions {
namespace {

using platform::records;

struct LastBuild {
  Text<16> pattern;
  bool valid = false;
};
LastBuild& last_build() {
  static LastBuild last;
  return last;
}

// Trailing blanks and NULs do not count, but the result is at least 1, so a blank pattern is
// compared as one blank and fits only a blank name.
int trimmed_length(std::string_view text, int length) {
  int n = std::min<int>(length, static_cast<int>(text.size()));
  while (n > 0 && (text[static_cast<std::size_t>(n - 1)] == ' ' || text[static_cast<std::size_t>(n - 1)] == '\0')) --n;
  return std::max(n, 1);
}

bool listed_for_state(int state, const Text<5>& slot_code, const Text<5>& program_code, const ProgramFlags& flags,
                      const PositionNumbers& numbers) {
  if (slot_code != program_code) return false;
  if (state == 3) return COMZUS.no_code_1_file == 1 || flags[0] == '1';
  if (state >= 4 && state <= 7) return flags[0] == '1' && numbers[14] == 0;
  return false;
}

int unit() { return commal.unit_selection_scratch; }

}  // namespace

bool wildcard(int length, std::string_view name_text, std::string_view pattern_text) {
  // Characters counted from 1; positions beyond the texts are blanks.
  const auto name = [&](int i) {
    return i >= 1 && i <= static_cast<int>(name_text.size()) ? name_text[static_cast<std::size_t>(i - 1)] : ' ';
  };
  const auto pattern = [&](int j) {
    return j >= 1 && j <= static_cast<int>(pattern_text.size()) ? pattern_text[static_cast<std::size_t>(j - 1)] : ' ';
  };
  const int n = trimmed_length(name_text, length);
  int m = trimmed_length(pattern_text, length);
  bool star_dropped = false;
  // A star at the end is taken off and remembered; the pattern "*" alone leaves m at 0 and matches
  // every name.
  if (pattern(m) == '*') {
    --m;
    star_dropped = true;
  }
  if (m == 0) return true;

  int i = 1;
  int j = 1;
  for (;;) {
    const char p = pattern(j);
    if (p == '*') {
      // The run of literal characters after the star.
      int end = j + 1;
      while (end <= m && pattern(end) != '*' && pattern(end) != '?') ++end;
      const int k = end - (j + 1);
      // With "*BC" and the name "ABC" n is 3 and k is 2, so i starts at 2. A run longer than the
      // name starts at 1 and fails.
      if (end > m && !star_dropped) i = std::max(n + 1 - k, 1);  // the run must end the name
      for (;;) {
        bool equal = true;
        for (int r = 0; r < k && equal; ++r) equal = name(i + r) == pattern(j + 1 + r);
        if (equal) {
          // Both indexes are left on the last character of the run, since the common step below
          // moves them on. For k 0, as in "*?", i goes back by one and the star takes no
          // character.
          i = i + k - 1;
          j = j + k;
          break;
        }
        if (++i > n) return false;
      }
    } else if (p != '?' && p != name(i)) {
      return false;
    }
    ++i;
    ++j;
    if (i > n) return j > m;
    if (j > m) {
      // j is now m + 1, where a dropped star still stands: "AB*" with "ABC" comes here with i and
      // j at 3 and matches.
      if (pattern(j) == '*') return true;
      // The name goes on where the pattern has only blanks.
      return false;
    }
  }
}

void Possput(int record, const Text<5>& program_code, const Text<16>& name, int mark, int position_number,
             const Text<8>& date) {
  std::string number_text(5, ' ');
  platform::write_internal(number_text, "(i5)", {static_cast<std::int32_t>(position_number)});
  std::string mark_text(2, ' ');
  platform::write_internal(mark_text, "(i2)", {static_cast<std::int32_t>(mark)});
  records().write_direct_bytes(unit(), record, name.str() + number_text + program_code.str() + mark_text + date.str());
}

void Possrec(int record, Text<5>& program_code, Text<16>& name, int& mark, int& position_number, Text<8>& date) {
  std::string bytes;
  std::int32_t number = 0;
  std::int32_t read_mark = 0;
  // The length is checked before the substr calls, which would throw on a record that ends before
  // their start. The numbers go into locals first, so a half-read record does not reach the
  // caller.
  const bool ok = records().read_direct_bytes(unit(), record, bytes) == platform::ios::ok &&
                  bytes.size() >= static_cast<std::size_t>(pos_dum_record_length) &&
                  platform::read_internal(bytes.substr(16, 5), "(i5)", {number}) == platform::ios::ok &&
                  platform::read_internal(bytes.substr(26, 2), "(i2)", {read_mark}) == platform::ios::ok;
  if (!ok) {
    program_code = Text<5>();
    name = Text<16>();
    date = Text<8>();
    position_number = 0;
    mark = 0;
    return;
  }
  name = Text<16>(bytes.substr(0, 16));
  position_number = number;
  program_code = Text<5>(bytes.substr(21, 5));
  mark = read_mark;
  date = Text<8>(bytes.substr(28, 8));
}

void Posss(const Text<5>& program_code, const Text<16>& pattern, int& built, int& count) {
  // Only the pattern is compared: after a change of program code or manager state the caller must
  // pass built as 0. On this return count keeps the value passed in.
  if (built != 0 && last_build().valid && last_build().pattern == pattern) return;
  const int state = commal.manager_state;
  if (state != 4) {
    int status = 0;
    framework::Openan(unit(), status, 7, "pos_dum", framework::open_unknown, framework::form_unformatted,
                      framework::access_direct, pos_dum_record_length, 4);
  }
  // States 3 and 4 rely on a plan list the caller has opened and leave it open; state 4 also needs
  // the unit already open on pos_dum.
  const bool own_list = state != 3 && state != 4;
  if (own_list) framework::Plnauf(1);

  // The record reader fills the current position's lock holder, creator and
  // dates; the list must not change them.
  const auto lock_holder = que_mqw.lock_holder;
  const auto creator = que_mqw.creator;
  const auto created = que_mqw.created;
  const auto changed = que_mqw.changed;
  count = 0;
  int g = 0;
  const Text<8> no_date(std::string(8, '\0'));
  for (int p = 1; p <= commal.number_of_plans; ++p) {
    std::array<Text<16>, 20> names;
    std::array<Text<5>, 20> codes;
    Porr(p, names, codes);
    for (std::size_t k = 0; k < 20; ++k) {
      // g numbers the slots over all plans, 20 to a plan, and is raised before any skip: slot 4 of
      // plan 2 is position 24.
      ++g;
      if (names[k].view() == free_slot_name || !wildcard(16, names[k].view(), pattern.view())) continue;
      ProgramFlags flags{};
      PositionNumbers numbers{};
      PositionReals reals{};
      Text<50> text_1, text_2;
      Text<34> text_3;
      Text<16> name;
      Text<5> code;
      Plrr(g, 0, flags, numbers, reals, text_1, text_2, text_3, name, code);
      if (!listed_for_state(state, codes[k], program_code, flags, numbers)) continue;
      ++count;
      Possput(count, codes[k], names[k], 0, g, no_date);
    }
  }
  que_mqw.lock_holder = lock_holder;
  que_mqw.creator = creator;
  que_mqw.created = created;
  que_mqw.changed = changed;
  if (own_list) framework::Plnzu(1);
  built = 1;
  last_build() = {pattern, true};
}

void forget_selection_list() { last_build() = LastBuild{}; }

}  // namespace positions
