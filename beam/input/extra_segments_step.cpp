/*
 * Runs the screen step in which the groups of consecutive fields of direction Y or Z get their
 * last field and their value. run fits the groups, draws the screen and starts the field loop;
 * edit sends each Field to its method, and that method returns the Field that follows. In mode 1
 * the methods draw and pass on, in mode 2 they evaluate the key codes and write straight into
 * strein. d_ selects the direction they work on. Zusanp has to run before the screen is built,
 * since the table takes its row count from the groups.
 */
#include "beam/input/extra_segments_step.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "beam/input/extra_segments.h"
#include "beam/input/pick_list.h"
#include "beam/input/st_bd.h"
#include "beam/input/strein_words.h"
#include "beam/input/system_division.h"
#include "beam/input/system_sketch.h"
#include "beam/input/table_step.h"
#include "framework/core/mask_header.h"
#include "framework/core/number_picture.h"
#include "framework/window/buttons_frames.h"
#include "framework/window/field_display.h"
#include "framework/window/field_help.h"
#include "framework/window/field_input.h"
#include "framework/window/mask_reader.h"
#include "framework/window/pulldown.h"
#include "framework/window/table_input.h"
#include "framework/window/text_cells.h"
#include "incl/mpull.h"
#include "incl/tabelle.h"
#include "platform/records/records.h"
#include "platform/system/text.h"

namespace beam {
namespace {

namespace rc = framework::iret_code;

constexpr int help_lists = -107;
constexpr int sketch_lists = 6;  // the sketch window's mode of this step

using platform::first_chars;

using framework::formatted;

enum class Field { row_start, last, value, footer, table, leave };

class ListsStep : public TableStep<Field> {
 public:
  int run();

 private:
  Field edit(Field field) override;
  void build_screen() override;
  Field row_start();
  Field last_field();
  Field value_field();
  Field footer();
  void write_lengths();
  // q counts from 1 and the direction from 2, so group 3 of Z (d_ = 3) is Zusatz[2][1]. The
  // reference points into strein: a write through it changes the input at once.
  Zusatzsatz& group(int q) { return strein.Zusatz[static_cast<std::size_t>(q - 1)][static_cast<std::size_t>(d_ - 2)]; }
  // The count is held to 0 to 10, so a row number from 1 to groups() is a valid argument of group.
  int groups() const { return std::clamp(word(strein, istr::extra_groups(d_)), 0, 10); }

  std::array<std::string, 8> texts_;  // mask 401, lines 1 .. 7
  std::string sketch_caption_;
  std::string length_format_;
  int d_ = direction_z;
  int c_ = 2, first_row_ = 9, bottom_row_ = 20;
};

void ListsStep::build_screen() {
  strein.Richtung = d_;
  framework::Eas();
  framework::rdmsk(st_bd.input_mask_file, 99);
  framework::Lmfill(3, 3, 1, 30, background);
  framework::rdmsk(st_bd.input_mask_file, 28);
  sketch_caption_ = first_chars(framework::msktxt(12), 10);
  tabelle_com = TabelleCom{};
  framework::rdmsk(st_bd.input_mask_file, 400);
  framework::Tabpar(c_, first_row_, bottom_row_, 0);
  framework::Lmfill(first_row_, c_ + 1, 10, 75, background);
  framework::rdmsk(st_bd.input_mask_file, 401);
  // msktxt reads the mask loaded last, so the texts of mask 401 are copied before mask 400 is
  // loaded again; the footer still needs them after that.
  for (int k = 1; k <= 7; ++k) texts_[static_cast<std::size_t>(k)] = framework::msktxt(k);
  framework::Lmtief(3, 31, 16, first_chars(texts_[1], 16));
  std::string title = first_chars(texts_[2], 16);
  // The fifth character of the title is the place of the direction letter, so the mask text has to
  // keep that column for it.
  title[4] = d_ == direction_y ? 'Y' : 'Z';
  framework::Lmtief(4, 31, 16, title);
  for (const int column : {22, 32, 42}) framework::Fnw(column, first_row_ - 2, 2, strein.Einhl.str());
  framework::Lmtief(bottom_row_, c_ + 48, 12, first_chars(texts_[3], 12));
  framework::Lmtief(bottom_row_, c_ + 2, 21, first_chars(texts_[6], 21));
  framework::rdmsk(st_bd.input_mask_file, 400);
  mode_ = 1;
  // An empty list still gets one table row; row_start recognises it by row_ > groups() and goes on
  // to the footer without touching a group.
  set_up_table(std::max(groups(), 1));
  row_ = 1;
  rebuild_ = false;
}

void ListsStep::write_lengths() {
  const Zusatzsatz& g = group(row_);
  char number[4];
  std::snprintf(number, sizeof number, "%2d", row_ % 100);
  framework::Fnw(c_ + 2, line_, 2, number);
  std::snprintf(number, sizeof number, "%2d", g.first_field % 100);
  framework::Fnw(c_ + 7, line_, 2, number);
  // Lengths are stored without the display unit: a start of 6 with the factor 1000 of the unit mm
  // is shown as 6000.
  const float factor = word(strein, rstr::length_factor);
  framework::Fnw(c_ + 15, line_, 10, formatted(length_format_, g.start * factor));
  framework::Fnw(c_ + 25, line_, 10, formatted(length_format_, g.end * factor));
  framework::Fnw(c_ + 35, line_, 10, formatted(length_format_, g.length * factor));
}

Field ListsStep::row_start() {
  prepare_row();
  if (row_ > groups()) {
    framework::Lmfill(line_, c_ + 1, 1, 70, background);
    return Field::footer;
  }
  write_lengths();
  return Field::last;
}

Field ListsStep::last_field() {
  mpull.help_topic_1 = help_lists;
  mpull.help_topic_2 = 0;
  Zusatzsatz& g = group(row_);
  const int N = field_count(strein, d_);
  // The pull-down of the fields the group may end at, only while the field
  // is edited: shown, the list would cover the row.
  std::vector<std::string> items;
  std::vector<float> values;
  for (int f = g.first_field; f <= N && mode_ == 2; ++f) {
    std::string item = " 10. Feld";
    char digits[4];
    std::snprintf(digits, sizeof digits, "%2d", f % 100);
    item.replace(1, 2, digits);
    items.push_back(item);
    values.push_back(static_cast<float>(f));
  }
  const int entries = static_cast<int>(items.size());
  const PickList list(std::move(items), std::move(values), std::min(line_, 22 - std::min(entries, 10)), c_ + 15, 10,
                      10);
  float typed = 0;
  std::string buffer;
  int iret = 0;
  const float last = static_cast<float>(g.last_field);
  framework::Fne(c_ + 11, line_, 4, "f2.0", last, "N", last, "", iret, mode_, typed, buffer);
  // The list covered the lengths of the row.
  write_lengths();
  last_code_ = iret;
  if (mode_ == 1) return Field::value;
  switch (iret) {
    case rc::previous_page:
      // Page back from the first row ends the whole step with that code; from a later row the
      // table step decides.
      if (row_ == 1) {
        result_ = rc::previous_page;
        return Field::leave;
      }
      return Field::table;
    case rc::next_page:
    case rc::previous_field:
    case rc::previous_field_arrow: return Field::table;
    case rc::leave_mask: return Field::leave;
    case rc::next_field:
    case rc::next_field_arrow: return Field::value;
    case rc::accepted: break;
    default: return Field::last;
  }
  const int b = static_cast<int>(std::lround(typed));
  // A last field outside the group's first field .. the field count would
  // break the groups: refused like a negative value f.
  if (!last_field_allowed(strein, d_, row_, b)) {
    framework::Belmsk(1);
    return Field::last;
  }
  // Zusend may add or remove groups behind this row, so the row count is taken afresh. g refers
  // into strein, hence write_lengths already shows the new end.
  if (Zusend(strein, row_, g.last_field, b)) {
    // The rows behind q are cleared and drawn again.
    rows_ = std::max(groups(), 1);
    table_count(10);
    write_lengths();
  }
  return Field::value;
}

Field ListsStep::value_field() {
  mpull.help_topic_1 = help_lists;
  mpull.help_topic_2 = 0;
  Zusatzsatz& g = group(row_);
  // The value is edited at 1000 times its stored size: 0.0125 appears as 12.5, and an entry of
  // 12.5 is divided back before it is stored. Zero is accepted, a negative entry is refused.
  const float shown = g.value * 1000.0f;
  float typed = 0;
  std::string buffer;
  int iret = 0;
  framework::Fne(c_ + 56, line_, 7, "f7.1", shown, "N", shown, "", iret, mode_, typed, buffer);
  last_code_ = iret;
  if (mode_ == 1) return Field::footer;
  switch (iret) {
    case rc::next_page:
    case rc::previous_page: return Field::table;
    case rc::previous_field:
    case rc::previous_field_arrow: return Field::last;
    case rc::leave_mask: return Field::leave;
    case rc::next_field:
    case rc::next_field_arrow: return Field::footer;
    case rc::accepted: break;
    default: return Field::value;
  }
  if (typed < 0.0f) {
    framework::Belmsk(1);
    return Field::value;
  }
  g.value = typed / 1000.0f;
  return Field::footer;
}

Field ListsStep::footer() {
  // In the display pass the footer is drawn once, with the last row, instead of once per row.
  if (mode_ == 1 && row_ != rows_) return Field::table;
  if (mode_ == 2 && framework::screen_item(6) == status_row) return Field::table;
  // The three options of the direction.
  const std::array<std::pair<int, int>, 3> options{{{24, 7}, {31, 9}, {40, 7}}};
  const std::array<int, 3> caption_lines{4, 5, 7};
  // option is a reference into strein, so a click takes effect at once. The buttons 1 to 3 store 0
  // to 2.
  int& option = word(strein, istr::extra_option(d_));
  for (int k = 1; k <= 3; ++k) {
    const auto [offset, width] = options[static_cast<std::size_t>(k - 1)];
    const std::string caption =
        first_chars(texts_[static_cast<std::size_t>(caption_lines[static_cast<std::size_t>(k - 1)])],
                    static_cast<std::size_t>(width));
    if (mode_ == 2 && framework::Lmtein(c_ + offset, bottom_row_, width, caption, 2, mode_, 1).hit != 0) {
      framework::set_event_state(1);
      option = k - 1;
    }
    framework::Lmknop(c_ + offset, bottom_row_, width, caption, 2, option == k - 1 ? 1 : 0);
  }
  for (const int d : {direction_y, direction_z}) {
    const int column = c_ + (d == direction_y ? 61 : 64);
    const std::string letter = d == direction_y ? " Y " : " Z ";
    // rebuild_ asks for the screen of the other direction. build_screen stores d_ in
    // strein.Richtung and clears the flag, so d_ has to be changed before that.
    if (mode_ == 2 && d != d_ && framework::Lmtein(column, bottom_row_, 3, letter, 2, mode_, 1).hit != 0) {
      framework::set_event_state(1);
      d_ = d;
      rebuild_ = true;
      return Field::row_start;
    }
    framework::Lmknop(column, bottom_row_, 3, letter, 2, d == d_ ? 1 : 0);
  }
  if (mode_ == 2 && framework::Lmtein(c_ + 67, bottom_row_, 10, sketch_caption_, 3, mode_, 1).hit != 0) {
    framework::set_event_state(1);
    framework::Lmknop(c_ + 67, bottom_row_, 10, sketch_caption_, 3, 1);
    Ss_zeich(sketch_lists);
    framework::Lmknop(c_ + 67, bottom_row_, 10, sketch_caption_, 3, 0);
    return Field::row_start;
  }
  framework::Lmknop(c_ + 67, bottom_row_, 10, sketch_caption_, 3, 0);
  return Field::table;
}

Field ListsStep::edit(Field field) {
  switch (field) {
    case Field::row_start: return row_start();
    case Field::last: return last_field();
    case Field::value: return value_field();
    case Field::footer: return footer();
    case Field::table: return table_step();
    case Field::leave: break;
  }
  return Field::leave;
}

int ListsStep::run() {
  // Gcode[5] is Gcode(6), the length format that derive_units sets, "f8.1" for cm. A Richtung
  // other than Y is turned into Z, because group derives its array index from the direction.
  length_format_ = std::string(strein.Gcode[5].trimmed());
  if (strein.Richtung != direction_y) strein.Richtung = direction_z;
  d_ = strein.Richtung;
  Zusanp(strein);
  build_screen();
  run_fields();
  // Esc has priority over a result that a field left behind, and the help topic is cleared so that
  // it does not stay set after the step.
  if (last_code_ == rc::leave_mask) result_ = rc::leave_mask;
  mpull.help_topic_1 = 0;
  return result_;
}

}  // namespace

void St_m3_1(int& iret) {
  ListsStep step;
  iret = step.run();
}

}  // namespace beam
