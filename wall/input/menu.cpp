#include "wall/input/menu.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "framework/window/buttons_frames.h"
#include "framework/window/field_display.h"
#include "framework/window/field_help.h"
#include "framework/window/field_input.h"
#include "framework/window/field_seams.h"
#include "framework/window/text_cells.h"
#include "incl/commal.h"
#include "incl/compos.h"
#include "incl/kuvicm.h"
#include "incl/kuviex.h"
#include "incl/mpull.h"
#include "incl/que_mqw.h"
#include "platform/records/records.h"
#include "platform/system/files.h"
#include "wall/input/anchors_mask.h"
#include "wall/input/calculation_type_mask.h"
#include "wall/input/design_mask.h"
#include "wall/input/groundwater_mask.h"
#include "wall/input/layers_mask.h"
#include "wall/input/listing_switches.h"
#include "wall/input/loads_mask.h"
#include "wall/input/mask_engine.h"
#include "wall/input/soil_values_mask.h"
#include "wall/input/wall_mask.h"
#include "wall/model/position_data.h"

namespace wall {

namespace {

namespace rc = framework::iret_code;

constexpr int end_entry = 10;
constexpr int heading_column = 25;
constexpr int heading_width = 33;
constexpr int message_row = 21;
constexpr const char* heading = "DIREKTANSPRUNG DER EINGABEZIELE";

// The manager's current-group word of each entry; 0 leaves it as it is.
constexpr std::array<int, 9> group_words{1, 2, 3, 4, 5, 6, 0, 7, 8};

// The entries a new position offers next after entry k.
const std::vector<int>& offered_next(int k) {
  static const std::array<std::vector<int>, 9> next{{{2}, {3}, {4, 5, 6, 7}, {}, {}, {}, {8}, {9}, {}}};
  return next[static_cast<std::size_t>(k - 1)];
}

std::array<std::array<std::int32_t, 25>, 3>& save_areas() {
  static std::array<std::array<std::int32_t, 25>, 3> areas{};
  return areas;
}

// The model as it would be stored: its position data, written to a scratch
// file and read back (the drawings' erase copies and the calculation's own
// values are no input and take no part).
std::string stored_form(const Kuvicm& model) {
  constexpr std::string_view scratch = "arb1.vgl";
  Kuvicm copy = model;
  const MaskState no_mask_state{};
  const int unit = kuvicm.Unit4 != 0 ? kuvicm.Unit4 : commal.unit_manager_f;
  std::string bytes;
  if (platform::records().open(unit, scratch, platform::Status::Unknown, platform::Form::Unformatted,
                               platform::Access::Sequential) == 0) {
    write_position_data(unit, copy, no_mask_state);
    platform::records().close(unit);
    bytes = platform::read_file_bytes(scratch).bytes;
  }
  platform::delete_matching(scratch);
  return bytes;
}

// The model as the menu took it over, for the question on Esc.
std::string& model_at_start() {
  static std::string stored;
  return stored;
}

// The line the menu shows under its list once (a group not available yet).
std::string& pending_message() {
  static std::string message;
  return message;
}

std::string trimmed_text(int n) {
  std::string t = mask_text(n);
  const std::size_t end = t.find('\0');
  if (end != std::string::npos) t.resize(end);
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return t;
}

void show_message_line() {
  framework::Lmfill(message_row, 2, 1, 78, 2);
  std::string& m = pending_message();
  if (m.empty()) return;
  const int width = std::min(static_cast<int>(m.size()), 78);
  framework::Fnw(std::max((80 - width) / 2, 2), message_row, width, m);
  m.clear();
}

// One pass of the menu: the list and the entry field. Returns the field's
// return code; `chosen` the entry typed or picked.
int ask_entry(int proposal, int& chosen, const std::array<std::int32_t, 25>& flags) {
  const ChoiceList measured = Mentxt(-menu_first_text, menu_last_text, 1);
  const int width = measured.width + 4;
  const int top = (24 - measured.count) / 2;
  const int left = (80 - width) / 2;
  const int heading_row = std::max(top / 2 + 1, 2);
  framework::Lmphel(heading_row, heading_column, 1, heading_width, 0);
  framework::Lmprin(17, 18, heading_column + 1, heading_row, static_cast<int>(std::string_view(heading).size()),
                    heading, 1);
  show_message_line();
  const std::array<std::int32_t, 25> kept = kuviex.Menflag;
  kuviex.Menflag = flags;
  Mentxt(-menu_first_text, menu_last_text, 2, top, left);
  kuviex.Menflag = kept;
  int iret = 0;
  float result = 0.0f;
  std::string buffer;
  framework::Menugr(1);
  framework::Fne(left, top, 4, "F2.0", static_cast<float>(proposal), "N", static_cast<float>(proposal), "", iret, 2,
                 result, buffer);
  chosen = static_cast<int>(std::lround(result));
  return framework::normalised_iret(iret);
}

bool offered_in(const std::array<std::int32_t, 25>& flags, int entry) {
  if (entry >= end_entry) return true;
  return entry >= 1 && flags[static_cast<std::size_t>(entry - 1)] == 0;
}

}  // namespace

int Menfwr(int count, std::array<std::int32_t, 25>& flags, int area) {
  const int n = std::clamp(count, 0, 25);
  if (area < 1 || area > 3) return n;
  auto& save = save_areas()[static_cast<std::size_t>(area - 1)];
  for (int k = 0; k < n; ++k) {
    save[static_cast<std::size_t>(k)] = flags[static_cast<std::size_t>(k)];
    flags[static_cast<std::size_t>(k)] = 0;
  }
  return n;
}

void Menfrd(int count, std::array<std::int32_t, 25>& flags, int area) {
  const int n = std::clamp(count, 0, 25);
  if (area < 1 || area > 3) return;
  const auto& save = save_areas()[static_cast<std::size_t>(area - 1)];
  for (int k = 0; k < n; ++k) flags[static_cast<std::size_t>(k)] = save[static_cast<std::size_t>(k)];
}

int Int4h(std::int16_t value) { return static_cast<int>(value); }

void group_not_available(int entry) {
  const std::string name = trimmed_text(menu_first_text + entry - 1);
  pending_message() = name + ": " + trimmed_text(not_available_text);
  kuviex.Mret = rc::next_page;
}

std::array<std::function<void()>, 9>& group_masks() {
  static std::array<std::function<void()>, 9> masks = [] {
    std::array<std::function<void()>, 9> m;
    for (int k = 1; k <= 9; ++k) m[static_cast<std::size_t>(k - 1)] = [k] { group_not_available(k); };
    m[0] = [] { Stuetz(); };
    m[1] = [] { Schich(); };
    m[2] = [] { Kennwt(); };
    m[3] = [] { Grundw(); };
    m[4] = [] { Lasten(); };
    m[5] = [] { Ankerl(); };
    m[6] = [] { BEMESE(); };
    m[7] = [] { Berart(); };
    m[8] = [] { Kuvi31(); };
    return m;
  }();
  return masks;
}

// The question of Esc: a framed line under the mask with a one-character
// field; J throws the input away, N or Esc goes back.
bool input_may_be_abandoned() {
  if (stored_form(kuvicm) == model_at_start()) return true;
  const std::string question = trimmed_text(abandon_question_text);
  const int width = static_cast<int>(question.size()) + 4;
  const int column = std::max((80 - width) / 2, 2);
  constexpr int row = 23;
  framework::Lmpaco(0);
  bool leave = false;
  for (;;) {
    framework::Lmphel(row, column, 1, width, 0);
    framework::Lmprin(17, 18, column + 1, row, static_cast<int>(question.size()), question, 1);
    int iret = 0;
    std::string buffer = " ";
    framework::Alfein(column + width - 2, row, 1, " ", " ", iret, 2, buffer);
    if (iret == rc::leave_mask) break;
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(buffer.empty() ? ' ' : buffer[0])));
    if (iret == rc::accepted && c == 'J') {
      leave = true;
      break;
    }
    if (iret == rc::accepted && c == 'N') break;
    framework::field_beep(1);
  }
  framework::Lmpaco(1);
  framework::set_event_state(1);
  return leave;
}

// kuvi1w:
//  1. Mret 0; a new position gets every mask state word 1 and the defaults
//     of Kuvini; the current entry is 1;
//  2. the flags: a new position offers entry 1 only, the others every
//     entry; the menu mode word 3, 4 or 5;
//  3. the menu until the input is ended (entry 10) or abandoned (Esc):
//     after a temporary save the proposal is the larger of the resume group
//     and the current entry, and the entries after it are shown but not
//     offered; a group's mask runs with the flags saved in area 1; a new
//     position then offers the groups that follow it.
void kuvi1w(int mode) {
  Kuviex& x = kuviex;
  x.Mret = 0;
  if (mode == 1) {
    x.Mstat.fill(1);
    Kuvini();
  }
  int current = 1;
  x.Menflag.fill(0);
  if (mode == 1)
    for (int k = 2; k <= 9; ++k) x.Menflag[static_cast<std::size_t>(k - 1)] = 1;
  x.menu_mode = mode == 1 ? 3 : mode == 2 ? 4 : 5;
  model_at_start() = stored_form(kuvicm);
  pending_message().clear();
  esc_confirmation() = input_may_be_abandoned;

  for (;;) {
    if (x.Mret == rc::leave_mask) break;
    if (current > end_entry) current = 1;
    framework::Eas();
    std::array<std::int32_t, 25> flags = x.Menflag;
    int proposal = current;
    if (compos.numbers[14] == 1) {
      proposal = std::max(Int4h(compos.numbers[13]), current);
      for (int k = proposal + 1; k <= 9; ++k) flags[static_cast<std::size_t>(k - 1)] = 1;
    }
    int chosen = 0;
    const int iret = ask_entry(proposal, chosen, flags);
    x.Mret = iret;
    if (iret == rc::leave_mask) {
      if (input_may_be_abandoned()) break;
      x.Mret = 0;
      continue;
    }
    if (iret != rc::accepted) continue;
    if (chosen < 1 || !offered_in(flags, chosen)) {
      framework::field_beep(1);
      continue;
    }
    if (chosen >= end_entry) {
      x.Mret = 0;
      x.Zeilst.fill(row_not_entered);
      break;
    }
    current = chosen;
    if (group_words[static_cast<std::size_t>(current - 1)] != 0)
      que_mqw.input_step = group_words[static_cast<std::size_t>(current - 1)];
    Menfwr(25, x.Menflag, 1);
    group_masks()[static_cast<std::size_t>(current - 1)]();
    Menfrd(25, x.Menflag, 1);
    if (mode == 1)
      for (const int k : offered_next(current)) x.Menflag[static_cast<std::size_t>(k - 1)] = 0;
    ++current;
  }
  esc_confirmation() = nullptr;
}

}  // namespace wall
