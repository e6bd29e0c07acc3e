#include "positions/value_lists.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "framework/window/field_help.h"
#include "framework/window/field_seams.h"
#include "framework/window/pulldown.h"
#include "incl/maske.h"
#include "incl/mpull.h"
#include "incl/mskcom.h"
#include "positions/values_from_positions.h"

namespace positions {
namespace {

constexpr int max_lines = 10;
constexpr int position_list_width = 18;  // a blank and the 16-character name
constexpr int value_list_width = 28;     // " name = value"
constexpr int value_part_code = 2008;    // characters 20-27 of a value line are its value
constexpr int last_screen_column = 80;

struct ListLine {
  std::string text;
  float value = 0.0f;
  int code = 0;
};

// The lines of a list from its first item shown on (at most ten) and the
// number of all its items.
struct ListWindow {
  bool ok = false;
  int total = 0;
  std::vector<ListLine> lines;
};

bool command_is(std::string_view command) { return mpull.l_buffer.view() == command; }

// The project's positions with result values that the field's program bits
// select; a new list reads the project's files again.
ListWindow position_window(int first_shown, bool new_list = false) {
  ListWindow w;
  const LKeyPositions& list = l_key_positions(new_list);
  if (!list.ok) return w;
  w.ok = true;
  for (const LKeyPosition& p : list.positions) {
    if (!offered_by_program_bits(p)) continue;
    ++w.total;
    if (w.total < first_shown || static_cast<int>(w.lines.size()) >= max_lines) continue;
    w.lines.push_back({" " + p.name, static_cast<float>(p.number), 0});
  }
  return w;
}

// The named result values of the position that the field's line filter
// selects.
ListWindow value_window(int position_number, int first_shown) {
  ListWindow w;
  const LKeyPositions& list = l_key_positions();
  if (!list.ok) return w;
  const LKeyValues values = l_key_values(list.project_directory, position_number, mpull.l_filter.view());
  if (!values.ok) return w;
  w.ok = true;
  w.total = static_cast<int>(values.values.size());
  for (int i = std::max(first_shown, 1) - 1; i < w.total && static_cast<int>(w.lines.size()) < max_lines; ++i) {
    const LKeyValue& v = values.values[static_cast<std::size_t>(i)];
    w.lines.push_back({" " + v.name + " = " + v.text, static_cast<float>(v.value), value_part_code});
  }
  return w;
}

void put_lines(const ListWindow& w) {
  mpull.item_count = static_cast<int>(w.lines.size());
  for (std::size_t i = 0; i < w.lines.size(); ++i) {
    mpull.item_texts[i].assign(w.lines[i].text);
    mpull.item_values[i] = w.lines[i].value;
    mpull.item_codes[i] = w.lines[i].code;
    mpull.value_texts[i].assign("");
    mpull.not_selectable[i] = 0;
  }
}

// The filler of a scrolled list: the "L" key's lists refill themselves
// from their new first item; any other list goes to the filler that was
// set before.
struct LKeyFiller {
  std::function<void()> previous;
  void operator()() const {
    if (mpull.l_key_words[0] == 1 && command_is("L  ")) put_lines(position_window(mpull.first_shown));
    else if (mpull.l_key_words[0] == 1 && command_is("LL "))
      put_lines(value_window(mpull.l_key_words[1], mpull.first_shown));
    else if (previous) previous();
  }
};

void set_filler() {
  std::function<void()>& hook = framework::list_fill_hook();
  if (hook && hook.target<LKeyFiller>() != nullptr) return;
  hook = LKeyFiller{std::move(hook)};
}

// The list at the field: two rows below it from its first column; a list
// that would pass the last screen row is lifted to end above it, beside the
// field; one that would pass column 80 ends left of the field.
void place_list(int lines, int width, int total) {
  mpull.list_row = mskcom.field_row + 2;
  mpull.list_column = mskcom.first_column;
  if (mpull.list_row + lines - 1 > maske.rows) {
    mpull.list_row = maske.rows - lines - 1;
    mpull.list_column = mskcom.last_column + 2;
  }
  const int cells = width + (total > lines ? 3 : 0);  // and the scroll bar
  if (mpull.list_column + cells - 1 > last_screen_column) mpull.list_column = mskcom.first_column - cells;
  mpull.list_row = std::max(mpull.list_row, 1);
  mpull.list_column = std::max(mpull.list_column, 1);
}

}  // namespace

// 1. Remember the list's total and first item shown.
// 2. The position list was closed by a pick (or without one): the value
//    list comes next.
// 3. No command yet: the first three characters of the field text after
//    its leading blanks ("L" typed into the field).
// 4. "L": the positions with result values, filtered by the program bits.
// 5. "LL": the value lines of the picked position, filtered by the line
//    filter (lines without a number are not offered).
// 6. Show the filled lines at the field, blank the field text.
// 7. Nothing to show: one beep, the state as before the call.
int Lmlast(std::string& text, int n) {
  const int saved_total = mpull.total_count;
  const int saved_first = mpull.first_shown;
  const bool active = mpull.list_state > 0;
  const bool picked = mpull.list_state == -1;
  std::int32_t& chosen_position = mpull.l_key_words[1];

  if (command_is("L  ") && !active) {
    mpull.l_buffer.assign("LL ");
    framework::Lmpula(0);
    mpull.total_count = 0;
    mpull.first_shown = 1;
  }
  bool new_command = false;
  if (command_is("   ") && !active) {
    new_command = true;
    mpull.first_shown = 1;
    const std::string field = text.substr(0, static_cast<std::size_t>(std::clamp(n, 0, static_cast<int>(text.size()))));
    const std::size_t start = field.find_first_not_of(' ');
    mpull.l_buffer.assign(start == std::string::npos ? "" : field.substr(start, 3));
  }

  const auto nothing_to_show = [&] {
    chosen_position = 0;
    mpull.l_buffer.assign("L  ");
    mpull.total_count = saved_total;
    mpull.first_shown = saved_first;
    if (mpull.list_state == -1) mpull.list_state = 0;
    mpull.selected_line = 0;
    framework::Belmsk(1);
    return 2;
  };

  ListWindow w;
  int width = 0;
  const std::string command = mpull.l_buffer.str();
  if ((command[0] == 'L' || command[0] == 'l') && command[1] == ' ') {
    mpull.l_buffer.assign("L  ");
    w = position_window(mpull.first_shown, new_command);
    if (!w.ok) return nothing_to_show();
    if (!active) framework::Lmpula(0);
    width = position_list_width;
  } else if (command_is("LL ")) {
    if (!picked && !active) return nothing_to_show();
    if (chosen_position == 0) chosen_position = static_cast<std::int32_t>(std::lround(mpull.chosen_value));
    w = value_window(chosen_position, mpull.first_shown);
    if (!w.ok) return nothing_to_show();
    width = value_list_width;
  } else {
    mpull.l_buffer.assign("   ");
    return 0;
  }
  if (w.lines.empty()) return nothing_to_show();

  put_lines(w);
  mpull.total_count = w.total;
  mpull.width = width;
  mpull.kind = 1;
  // A field without a list of its own: the screen under the list comes
  // back when it closes.
  if (mpull.signed_kind == 0) mpull.signed_kind = 1;
  if (mpull.list_state == -1) mpull.list_state = 0;  // the pick is taken: the new list is open
  mpull.selected_line = 0;
  mpull.matched_item = 0;
  mpull.no_preselection = 1;
  place_list(mpull.item_count, width, w.total);
  set_filler();
  const auto length = static_cast<std::size_t>(std::clamp(n, 0, static_cast<int>(text.size())));
  text.replace(0, length, length, ' ');
  return 1;
}

void install_l_key_list() {
  framework::field_seams().l_key_list = [](std::string& buffer, int n) { return Lmlast(buffer, n); };
}

}  // namespace positions
