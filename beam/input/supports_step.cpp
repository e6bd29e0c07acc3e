/*
 * Runs the table in which the user gives the nodes of one level a support kind and springs, and in
 * direction x a bearing state. run() sets units and screen, then run_fields of the base class
 * takes over; edit() maps a field to its handler, which returns the field to go to next, normally
 * kind, first spring, second spring, row end, table. Handlers write straight into strein, so there
 * is no later store step. The shown level is held in both d_ and strein.Richtung; a change of
 * level must set both and rebuild_. Leaving depends on supports_leaving_check, which looks at all
 * three levels.
 */
#include "beam/input/supports_step.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "beam/input/column_window.h"
#include "beam/input/sketch_numbers.h"
#include "beam/input/st_bd.h"
#include "beam/input/strein_words.h"
#include "beam/input/supports.h"
#include "beam/input/system_division.h"
#include "beam/input/system_sketch.h"
#include "beam/input/table_step.h"
#include "framework/core/mask_header.h"
#include "framework/core/metafile_writer.h"
#include "framework/core/number_picture.h"
#include "framework/core/text_utils.h"
#include "framework/window/buttons_frames.h"
#include "framework/window/field_display.h"
#include "framework/window/field_help.h"
#include "framework/window/field_input.h"
#include "framework/window/mask_reader.h"
#include "framework/window/table_input.h"
#include "framework/window/text_cells.h"
#include "incl/maske.h"
#include "incl/mpull.h"
#include "incl/tabelle.h"
#include "platform/records/records.h"
#include "platform/system/text.h"

namespace beam {
namespace {

namespace rc = framework::iret_code;

constexpr int help_supports = -50;
constexpr int sketch_supports = 4;  // the sketch window's mode of this step

// The stored units per shown unit, 1 / Rstr(8): a whole number taken as
// such (1000 kN per MN), so that 2 MN/m are stored as 2000 kN/m.
double units_per_shown() {
  // The factor is a float, so its reciprocal is slightly off: 1 / 0.001f gives about 999.99995,
  // which is within a relative 1e-4 of 1000 and is returned as 1000. A factor of 2 gives 0.5, too
  // far from its rounded value 1, and is returned as it is.
  const double per = 1.0 / word(strein, rstr::force_factor);
  const double whole = std::round(per);
  return std::fabs(per - whole) <= 1e-4 * whole ? whole : per;
}

using platform::first_chars;

using framework::formatted;

enum class Field { row_start, kind, spring_1, spring_2, row_end, table, leave };

class SupportsStep : public TableStep<Field> {
 public:
  int run();

 private:
  Field edit(Field field) override;
  void build_screen() override;
  void show_description(int kind);
  void draw_selector();
  void select_kind(int kind);
  void draw_units();
  Field row_start();
  Field kind_field();
  Field spring_field(int column);
  Field row_end();
  bool leave_checks() override;
  // row_ counts from 1, so it must lie in 1 .. nodes(). The reference points into strein, so what
  // a handler assigns is stored at once.
  Knotsatz& node() { return level_nodes(strein, d_)[row_ - 1]; }
  int nodes() const { return node_count(strein, d_); }
  // The selector's kind button clicked while the kind field of the row was
  // edited (the click is then taken), or -1.
  int clicked_selector_button();
  // Display cells of a spring column that has no field for the node's kind.
  void spring_cells(int column);

  std::array<std::string, 20> descriptions_;
  std::array<std::string, 19> texts_;  // mask 61
  std::array<std::string, 3> direction_captions_;
  int d_ = 3;
  int c0_ = 2, first_row_ = 10, footer_row_ = 16;
  int pressed_button_ = 0;  // the selector's pressed button: kind + 1
};

void SupportsStep::show_description(int kind) {
  // The texts for x (kinds 0 to 8) come first, then those shared by y and z: kind 2 is text 2 in x
  // and text 11 in y or z, and kind 9 in z is text 18. An index outside 0 .. 18 shows an empty
  // text.
  const int i = d_ == 1 ? kind : 9 + kind;
  const std::string text = i >= 0 && i < 19 ? descriptions_[static_cast<std::size_t>(i)] : std::string();
  framework::Lmtief(16, 4, 44, first_chars(text, 44));
}

// The picture window of the step: the whole mask screen in plot units of
// the 240 x 180 sheet, drawn directly.
void picture_window() {
  framework::Metini(0, " ", 0, 0, 0, 0, 0);
}

// The kind buttons of the shown direction, the node's kind pressed.
void SupportsStep::draw_selector() {
  picture_window();
  // Kinds count from 0 and buttons from 1, so kind 4 presses button 5. The first node is taken
  // because build_screen puts the list on row 1.
  pressed_button_ = level_nodes(strein, d_)[0].support_type + 1;
  for (int b = 1; b <= 10; ++b) Auflag(b, b == pressed_button_ ? 1 : 0, 1, 0);
}

// Brings the selector to the kind: the former button raised, the new one
// pressed.
void SupportsStep::select_kind(int kind) {
  const int button = kind + 1;
  if (button == pressed_button_) return;
  Auflag(pressed_button_, 0, 1, 0);
  Auflag(button, 1, 1, 0);
  pressed_button_ = button;
}

void SupportsStep::draw_units() {
  const std::string moment = strein.Einhm.trimmed();
  if (d_ == 1) {
    framework::Fnw(25, 6, 20, texts_[18]);
    framework::Fnw(24, 7, 20, texts_[11]);
    framework::Fnw(25, 7, 3, moment);
    framework::Fnw(28, 7, 1, "\xFD");  // the exponent of MNm² (code page 850)
    framework::Fnw(38, 7, 4, moment);
    framework::Fnw(57, 6, 10, texts_[16]);
    framework::Fnw(55, 7, 16, texts_[17]);
  } else {
    framework::Fnw(27, 7, 4, strein.Einhs.trimmed());
    framework::Fnw(38, 7, 3, moment);
    framework::Fnw(41, 7, 4, texts_[10].substr(0, 4));
  }
  framework::Fnw(12, 7, 2, std::string(strein.Einhl.view()));
}

void SupportsStep::build_screen() {
  framework::Lmfill(6, 4, 10, 72, background);
  framework::Lmtumr(20, 23, 3, 78, 1, 0);
  // msktxt is given no mask number, so each loop over texts has to follow the rdmsk of its own
  // mask directly.
  framework::rdmsk(st_bd.input_mask_file, 62);
  for (int k = 1; k <= 20; ++k) descriptions_[static_cast<std::size_t>(k - 1)] = framework::msktxt(k).substr(0, 60);
  framework::rdmsk(st_bd.input_mask_file, 61);
  for (int k = 1; k <= 18; ++k) texts_[static_cast<std::size_t>(k)] = framework::msktxt(k);
  framework::rdmsk(st_bd.input_mask_file, 66);
  framework::rdmsk(st_bd.input_mask_file, 67);
  for (int k = 1; k <= 3; ++k) direction_captions_[static_cast<std::size_t>(k - 1)] = framework::msktxt(k).substr(0, 3);
  tabelle_com = TabelleCom{};
  framework::rdmsk(st_bd.input_mask_file, 60);
  framework::Tabpar(c0_, first_row_, footer_row_, 0);
  set_up_table(nodes());
  framework::Lmtief(3, 31, 16, first_chars(texts_[2], 16));
  std::string title = first_chars(texts_[3], 16);
  // 87 + d_ is the ASCII letter of the level: 88 X, 89 Y, 90 Z.
  title[12] = static_cast<char>(87 + d_);
  framework::Lmtief(4, 31, 16, title);
  draw_units();
  framework::Fnw(49, 16, 9, texts_[1].substr(0, 9));
  show_description(level_nodes(strein, d_)[0].support_type);
  draw_selector();
  row_ = 1;
  rebuild_ = false;
}

void SupportsStep::spring_cells(int column) {
  const int cells = column == 1 ? c0_ + 20 : c0_ + 32;
  // A kind-9 node has no typed springs; its cells show what the columns in Lager3 yield, with mode
  // 2 for the first column and 1 for the second. Other kinds get a blank cell, which also wipes
  // the spring shown for a kind just replaced.
  if (node().support_type == kind_needs_columns) {
    const std::string cell = column_spring_cell(column == 1 ? 2 : 1, strein.Lager3[static_cast<std::size_t>(row_ - 1)]);
    framework::Fnw(cells, line_, 10, cell);
  } else {
    framework::Lmfill(line_, cells, 1, 10, background);
  }
}

Field SupportsStep::row_start() {
  prepare_row();
  char number[4];
  std::snprintf(number, sizeof number, "%2d", row_ % 100);
  framework::Fnw(c0_ + 2, line_, 2, number);
  const int width = word(strein, istr::length_unit) == 1 ? 7 : 8;
  const float position = Laengsum(d_, row_ - 1) * word(strein, rstr::length_factor);
  framework::Fnw(c0_ + 8, line_, width, formatted(strein.Gcode[5].trimmed(), position).substr(0, 8));
  return Field::kind;
}

int SupportsStep::clicked_selector_button() {
  if (maske.event_state < 2 || maske.field_row != line_ || maske.field_column != c0_ + 18) return -1;
  // Positions run from 0 to max_x, hence the + 1: with max_x 639 a cell is 8 wide, and a click at
  // 100 lies at 12.5 cells, which in direction x is button 1 (11.5 .. 18.5).
  const double cell_width = (maske.max_x + 1) / 80.0, cell_height = (maske.max_y + 1) / double(maske.rows);
  const int button = selector_button_at(maske.mouse_x / cell_width, maske.mouse_y / cell_height, d_);
  if (button >= 0) framework::set_event_state(1);
  return button;
}

// In mode 1 the field is drawn and the row simply goes on. In mode 2 the typed or clicked kind
// passes typed_kind and kind_entry and, for kind 9, the column window; set_kind comes last, so a
// refusal at any of these stages leaves the node's former kind in place.
Field SupportsStep::kind_field() {
  mpull.help_topic_1 = help_supports;
  mpull.help_topic_2 = 0;
  const float kind = static_cast<float>(node().support_type);
  if (mode_ == 2) show_description(node().support_type);
  select_kind(node().support_type);
  float typed = 0;
  std::string buffer;
  int iret = 0;
  framework::Fne(c0_ + 18, line_, 4, "f1.0", kind, "N", kind, "", iret, mode_, typed, buffer);
  last_code_ = iret;
  if (mode_ == 1) return Field::spring_1;
  if (const int clicked = clicked_selector_button(); clicked >= 0) {
    // Taken as if typed and confirmed in the kind field.
    select_kind(clicked);
    show_description(clicked);
    framework::Fnw(c0_ + 18, line_, 4, std::to_string(clicked) + "   ");
    typed = static_cast<float>(clicked);
    iret = rc::accepted;
    last_code_ = iret;
  }
  switch (iret) {
    case rc::next_page:
    case rc::previous_field:
    case rc::previous_field_arrow:
    case rc::previous_page: return Field::table;
    case rc::leave_mask: return Field::leave;
    case rc::next_field:
    case rc::next_field_arrow: return Field::spring_1;
    case rc::accepted: break;
    default: return Field::kind;
  }
  const int k = typed_kind(typed);
  const int entry = kind_entry(d_, row_, nodes(), k);
  // Going back to the kind field also undoes a refused click, since kind_field sets button and
  // description from the stored kind again.
  if (entry < 0) {
    framework::Pomoc(entry);
    return Field::kind;
  }
  if (entry == kind_needs_columns) {
    // The outcome of the column window is read back from Lager3. A node with a column neither
    // below nor above cannot become kind 9, so the message is shown and the kind is asked again.
    Stiele(row_);
    const Lagersatz& c = strein.Lager3[static_cast<std::size_t>(row_ - 1)];
    if (c.below == 0 && c.above == 0) {
      framework::Pomoc(message_no_column);
      return Field::kind;
    }
  }
  set_kind(node(), d_, k);
  show_description(k);
  select_kind(k);
  return Field::spring_1;
}

Field SupportsStep::spring_field(int column) {
  const bool has = column == 1 ? has_spring_1(d_, node().support_type) : has_spring_2(d_, node().support_type);
  float& value = column == 1 ? node().spring_1 : node().spring_2;
  const Field next = column == 1 ? Field::spring_2 : Field::row_end;
  // The stored value is cleared in mode 1 too, so merely drawing the row removes a spring the kind
  // does not have.
  if (!has) {
    value = 0.0f;
    spring_cells(column);
    return next;
  }
  mpull.help_topic_1 = help_supports;
  mpull.help_topic_2 = 0;
  const float shown = value * word(strein, rstr::force_factor);
  float typed = 0;
  int iret = 0;
  // As typed: the field's two decimals of MN would lose a soft spring.
  typed_value_field(column == 1 ? c0_ + 22 : c0_ + 34, line_, 8, "f8.2", shown, shown, iret, mode_, typed);
  last_code_ = iret;
  if (mode_ == 1) return next;
  switch (iret) {
    case rc::next_page:
    case rc::previous_page: return Field::table;
    case rc::previous_field:
    case rc::previous_field_arrow: return column == 1 ? Field::kind : Field::spring_1;
    case rc::leave_mask: return Field::leave;
    // Moving on without confirming skips the test below, so a spring can still be 0 here;
    // supports_leaving_check finds it when the step is left.
    case rc::next_field:
    case rc::next_field_arrow: return next;
    case rc::accepted: break;
    default: return column == 1 ? Field::spring_1 : Field::spring_2;
  }
  const float spring = typed;
  if (!(column == 1 ? spring_1_taken(spring) : spring_2_taken(spring))) {
    framework::Pomoc(message_spring_missing);
    return column == 1 ? Field::spring_1 : Field::spring_2;
  }
  value = static_cast<float>(spring * units_per_shown());
  return next;
}

Field SupportsStep::row_end() {
  if (d_ != 1) node().third = 0.0f;
  int iret = last_code_;
  if (d_ == 1) Festlos(c0_ + 53, line_, 6, 6, 1, texts_[4], texts_[5], node().ground_code, iret, mode_);
  // The direction buttons, drawn with the last row of the table.
  if (mode_ == 2 || row_ == nodes()) {
    for (int i = 1; i <= 3; ++i) {
      const int column = c0_ + 53 + 3 * i;
      const std::string& caption = direction_captions_[static_cast<std::size_t>(i - 1)];
      // The button of the shown level is drawn pressed but not tested, since choosing it would
      // change nothing. A hit on another one ends the row early and starts the new level at
      // row_start.
      if (mode_ == 2 && i != d_ && framework::Lmtein(column, footer_row_, 3, caption, 2, mode_, 1).hit != 0) {
        d_ = i;
        strein.Richtung = i;
        rebuild_ = true;
        return Field::row_start;
      }
      framework::Lmknop(column, footer_row_, 3, caption, 2, i == d_ ? 1 : 0);
    }
    // The sketch of the shown level with its supports.
    const int column = c0_ + 65;
    // One cell wider than the caption: the button's edge takes its last.
    const std::string caption = first_chars(texts_[12], 11);
    if (mode_ == 2 && framework::Lmtein(column, footer_row_, 11, caption, 5, mode_, 1).hit != 0 &&
        field_count(strein, d_) > 0) {
      framework::Lmknop(column, footer_row_, 11, caption, 5, 1);
      Ss_zeich(sketch_supports);
      framework::Lmknop(column, footer_row_, 11, caption, 5, 0);
      // select_kind draws with Auflag but does not set up the picture window itself, so this is
      // done again after the sketch, before the row is run anew.
      picture_window();
      return Field::row_start;
    }
    framework::Lmknop(column, footer_row_, 11, caption, 5, 0);
  }
  return Field::table;
}

bool SupportsStep::leave_checks() {
  const SupportsCheck check = supports_leaving_check(strein);
  if (check.message == 0) return true;
  if (check.message == message_spring_missing) {
    // Federtest shows the message and tells whether the list must change.
    const Knotsatz& n = level_nodes(strein, check.direction)[check.node - 1];
    // The check names the node but not the spring. The first spring is meant if the kind has it
    // and its value is not taken; otherwise it is the second.
    const float spring =
        has_spring_1(check.direction, n.support_type) && !spring_1_taken(n.spring_1 * word(strein, rstr::force_factor))
            ? n.spring_1
            : n.spring_2;
    // Federtest works on a copy, so that d_, Richtung and rebuild_ change together, and just when
    // it reports a switch.
    int current = d_;
    if (Federtest(spring, check.direction, current) == 1) {
      d_ = current;
      strein.Richtung = current;
      rebuild_ = true;
    }
    return false;
  }
  framework::Pomoc(check.message);
  if (check.direction != d_) {
    d_ = check.direction;
    strein.Richtung = d_;
    rebuild_ = true;
  }
  return false;
}

Field SupportsStep::edit(Field field) {
  switch (field) {
    case Field::row_start: return row_start();
    case Field::kind: return kind_field();
    case Field::spring_1: return spring_field(1);
    case Field::spring_2: return spring_field(2);
    case Field::row_end: return row_end();
    case Field::table: return table_step();
    case Field::leave: break;
  }
  return Field::leave;
}

int SupportsStep::run() {
  set_supports_screen_units(screen_settings());
  // A direction outside 1 .. 3 in the record falls back to z and is written back, so that both
  // copies agree from the start.
  d_ = strein.Richtung >= 1 && strein.Richtung <= 3 ? strein.Richtung : 3;
  strein.Richtung = d_;
  framework::Eas();
  framework::rdmsk(st_bd.input_mask_file, 99);
  // The title frame of the step over the program's subtitle.
  framework::Lmfill(3, 3, 1, 30, 2);
  build_screen();
  run_fields();
  if (last_code_ == rc::leave_mask) result_ = rc::leave_mask;
  mpull.help_topic_1 = 0;
  // Ends the units set at the top of run(); an early return added above would have to call it too.
  screen_settings().end();
  return result_;
}

}  // namespace

int St_m4() {
  SupportsStep step;
  return step.run();
}

int Festlos(int column, int row, int width_1, int width_2, int hot_position, std::string_view caption_1,
            std::string_view caption_2, std::int16_t& node_code, int& iret, int mode) {
  if (mode == 2 && framework::screen_item(6) == status_row && maske.button_state == 0) return 1;
  const std::string first = first_chars(caption_1, width_1);
  const std::string second = first_chars(caption_2, width_2);
  if (mode == 2) {
    // Both buttons are tested before the state changes. If both report a hit the first wins;
    // without a hit node_code and iret stay as they were.
    const framework::HotKey a = framework::Lmtein(column, row, width_1, first, hot_position, mode, 1);
    const framework::HotKey b = framework::Lmtein(column + width_1, row, width_2, second, 1, mode, 1);
    if (a.hit != 0) {
      node_code = 1;
      iret = a.iret;
    } else if (b.hit != 0) {
      node_code = -1;
      iret = b.iret;
    }
  }
  // Drawn after the change, so the pressed button shows the new state. A code other than 1 and -1
  // leaves both raised.
  framework::Lmknop(column, row, width_1, first, hot_position, node_code == 1 ? 1 : 0);
  framework::Lmknop(column + width_1, row, width_2, second, 1, node_code == -1 ? 1 : 0);
  return 0;
}

int selector_button_at(double x_cells, double y_cells, int direction) {
  if (y_cells < 19.5 || y_cells > 22.5) return -1;
  const double pitch = direction == 1 ? 8.0 : 7.0, start = direction == 1 ? 3.5 : 4.5;
  const double width = direction == 1 ? 7.0 : 6.0;
  const int buttons = direction == 3 ? 10 : 9;
  for (int i = 0; i < buttons; ++i) {
    // The buttons are narrower than their pitch, which leaves a gap of one cell: in z button 2
    // covers 18.5 .. 24.5 and button 3 starts at 25.5, so a click at 25 gives -1.
    const double left = pitch * i + start;
    if (x_cells >= left && x_cells <= left + width) return i;
  }
  return -1;
}

int Federtest(float spring, int wanted, int& current) {
  if (framework::Sgntol(spring) == 1) return 0;
  framework::Pomoc(message_spring_missing);
  if (wanted == current) return 2;
  current = wanted;
  return 1;
}

}  // namespace beam
