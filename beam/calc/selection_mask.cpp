#include "beam/calc/selection_mask.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "beam/calc/bilcom.h"
#include "beam/calc/result_access.h"
#include "beam/calc/result_layout.h"
#include "beam/input/combinations_window.h"
#include "beam/input/st_bd.h"
#include "beam/input/table_step.h"
#include "framework/core/mask_header.h"
#include "framework/core/print_list.h"
#include "framework/window/buttons_frames.h"
#include "framework/window/events.h"
#include "framework/window/field_display.h"
#include "framework/window/field_help.h"
#include "framework/window/field_input.h"
#include "framework/window/mask_reader.h"
#include "framework/window/screen_images.h"
#include "framework/window/text_cells.h"
#include "incl/commal.h"
#include "incl/maske.h"
#include "incl/mpull.h"
#include "incl/tabelle.h"
#include "platform/records/records.h"
#include "platform/system/codepage.h"
#include "positions/batch_window.h"

namespace kavo2 {
namespace {

namespace rc = framework::iret_code;
using platform::Text;

constexpr int table_mask = 500;
constexpr int summary_mask = 510;
constexpr int window_slot = 3;
constexpr int no_chosen_message = -106;
constexpr int background = beam::background;
constexpr int print_mode_query = 6;
constexpr int print_mode_none = 2;

// The columns of a table row from the table's block column: the
// combination's number "(i8)", its type text, the composition line (its
// 50th character is never written: the entries end by column 49), the two
// buttons; the serviceability factor within the composition line.
constexpr int number_offset = 0, number_width = 8;
constexpr int type_offset = 9, type_width = 4;
constexpr int composition_offset = 14, composition_shown = 49;
constexpr int yes_offset = 63, no_offset = 69, button_width = 6;
constexpr int serviceability_offset = composition_offset + 12, factor_width = 6;
// The symbols gamma F and psi over a factor (a product of the two) in its
// second and fifth cell, in the row above the headings.
constexpr int load_gamma_offset = composition_offset + 5;
const std::string yes_caption = " Ja   ";
const std::string no_caption = " Nein ";
constexpr int button_hot = 2;  // "J", "N"

// The frame of a table row around its cells: pixel margins on the base of
// 640 x 350, scaled to the window; highlighted in the colour of the focus
// frame of a field, normal in the background (which takes it away).
constexpr int frame_dx = 4, frame_dy_top = 6, frame_dy_bottom = 7;
constexpr int frame_highlighted = 13, frame_normal = background;
constexpr int frame_style_highlighted = 6, frame_style_normal = 2;

std::string cells(std::string_view text, std::size_t n) {
  std::string s(text.substr(0, std::min(text.size(), n)));
  s.resize(n, ' ');
  return s;
}

enum class Field { row_start, row, table, leave };

class MaskScreen : public beam::TableStep<Field> {
 public:
  explicit MaskScreen(SelectionWork& w) : TableStep(rc::next_page), w_(w) {}
  int run();

 private:
  Field edit(Field field) override;
  bool leave_checks() override;
  void build();
  void show_summary();
  void show_row();
  void show_buttons(bool chosen);
  Field row_start();
  Field row_input();
  // The buttons of the current row and the finish button against the last
  // click or Alt key; true when one of them took it (the event is then
  // used up). leave_ is set when the finish button ends the mask.
  bool buttons_hit();
  void choose(int combination, bool chosen);
  int b(int offset) const { return tabelle_com.block_column + offset; }

  SelectionWork& w_;
  DisplayLine current_;
  int shown_ = 0;  // the combination whose composition is in the buffer
  std::vector<std::string> composition_;
  std::string format_, finish_caption_;
  std::array<std::string, 3> type_texts_;
  int summary_row_ = 21, summary_column_ = 2, summary_width_ = 78;
  int finish_row_ = 24, finish_column_ = 29, finish_hot_ = 3;
  int first_row_ = 0;
  bool leave_ = false;
};

// Steps:
//  1. the status line, mask 500 with its table over every display line,
//     the table area in the background;
//  2. the pictures of the factor columns, gamma F and psi over each
//     (masks 77 and 78; without separate serviceability factors that
//     column's heading blank and no pictures there), mask 510;
//  3. the summary line, the finish button.
void MaskScreen::build() {
  framework::Eas();
  framework::Lmfill(1, 1, 24, 80, background);
  framework::rdmsk(st_bd.input_mask_file, table_mask);
  int column = 0, last_row = 0;
  framework::Tabpar(column, first_row_, last_row, 0);
  tabelle_com = TabelleCom{};
  set_up_table(std::max(w_.total_lines, 1));
  const beam::FactorSymbols load_pair{b(load_gamma_offset), b(load_gamma_offset + 3)};
  const beam::FactorSymbols serviceability_pair{b(serviceability_offset + 1), b(serviceability_offset + 4)};
  if (w_.model.options.separate_serviceability) {
    beam::draw_factor_pictures(first_row_ - 3, {load_pair, serviceability_pair});
  } else {
    framework::Lmfill(first_row_ - 2, b(serviceability_offset), 1, factor_width, background);
    beam::draw_factor_pictures(first_row_ - 3, {load_pair});
  }
  framework::rdmsk(st_bd.input_mask_file, summary_mask);
  summary_row_ = framework::mskpar(1);
  summary_column_ = framework::mskpar(2);
  summary_width_ = framework::mskpar(4);
  finish_row_ = framework::mskpar(5);
  finish_column_ = framework::mskpar(6);
  finish_hot_ = framework::mskpar(7);
  format_ = framework::msktxt(1);
  finish_caption_ = cells(framework::msktxt(2), 22);
  for (std::size_t t = 0; t < type_texts_.size(); ++t)
    type_texts_[t] = cells(framework::msktxt(static_cast<int>(t) + 3), type_width);
  show_summary();
  framework::Lmknop(finish_column_, finish_row_, 22, finish_caption_, finish_hot_, 0);
}

// The summary: the load cases, the chosen and all combinations, the space
// the result file needs for the chosen ones and the free space (0 when it
// cannot be told), in kilobytes, through the mask's format line.
void MaskScreen::show_summary() {
  auto i32 = [](std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, 0, std::numeric_limits<std::int32_t>::max()));
  };
  std::string line(static_cast<std::size_t>(std::max(summary_width_, 1)), ' ');
  if (platform::write_internal(line, format_,
                               {static_cast<std::int32_t>(w_.nA), w_.chosen, static_cast<std::int32_t>(w_.nK),
                                i32(needed_kilobytes(w_)), i32(w_.free_kilobytes)}) != platform::ios::ok)
    line.assign(line.size(), ' ');
  framework::Lmtief(summary_row_, summary_column_, summary_width_, line);
}

void MaskScreen::show_buttons(bool chosen) {
  framework::Lmknop(b(yes_offset), line_, button_width, yes_caption, button_hot, chosen ? 1 : 0);
  framework::Lmknop(b(no_offset), line_, button_width, no_caption, button_hot, chosen ? 0 : 1);
}

// The current row: its combination and line; a combination other than the
// one shown last has its table entry read from the combination file and
// its composition built. Its first line shows the number, the type and the
// buttons, the others leave these columns blank.
void MaskScreen::show_row() {
  current_ = Zeilekomb(w_, row_);
  if (current_.combination != shown_) {
    kavo3::CombinationEntry entry;
    kavo3::Sl_komb(entry,
                   w_.table_position + static_cast<std::int32_t>((current_.combination - 1) * arb7::Entry::size));
    std::vector<float> T(w_.nA), G(w_.nA);
    kavo3::F_l_r(entry.T_position, T.data(), w_.nA);
    if (w_.model.options.separate_serviceability) kavo3::F_l_r(entry.G_position, G.data(), w_.nA);
    else G = T;
    composition_ = St5_kbew(w_.model, T, G);
    shown_ = current_.combination;
  }
  const Auswahlsatz& r = record_of(w_, current_.combination);
  const bool first = current_.line == 1;
  std::string number(number_width, ' ');
  if (first) platform::write_internal(number, "(i8)", {static_cast<std::int32_t>(current_.combination)});
  framework::Fnw(b(number_offset), line_, number_width, number);
  const std::string type =
      first && r.type >= 1 && r.type <= 3 ? type_texts_[static_cast<std::size_t>(r.type - 1)] : cells("", type_width);
  framework::Fnw(b(type_offset), line_, type_width, type);
  const auto at = static_cast<std::size_t>(current_.line - 1);
  framework::Fnw(b(composition_offset), line_, composition_shown,
                 cells(at < composition_.size() ? composition_[at] : "", composition_shown));
  if (first) show_buttons(r.chosen == 1);
  else framework::Lmfill(line_, b(yes_offset), 1, 2 * button_width, background);
}

void MaskScreen::choose(int combination, bool chosen) {
  Auswahlsatz& r = record_of(w_, combination);
  const std::int8_t value = chosen ? 1 : 0;
  if (r.chosen == value) return;
  r.chosen = value;
  w_.chosen += chosen ? 1 : -1;
  Wr_kv(combination, r);
  show_buttons(chosen);
  show_summary();
}

bool MaskScreen::leave_checks() {
  for (int k = 1; k <= w_.nK; ++k)
    if (Re_kv(k).chosen == 1) return true;
  framework::Pomoc(no_chosen_message);
  return false;
}

bool MaskScreen::buttons_hit() {
  if (maske.event_state < 2) return false;
  const bool first = current_.line == 1;
  if (first && framework::Lmtein(b(yes_offset), line_, button_width, yes_caption, button_hot, 2, 1).hit != 0) {
    framework::set_event_state(1);
    choose(current_.combination, true);
    return true;
  }
  if (first && framework::Lmtein(b(no_offset), line_, button_width, no_caption, button_hot, 2, 1).hit != 0) {
    framework::set_event_state(1);
    choose(current_.combination, false);
    return true;
  }
  if (framework::Lmtein(finish_column_, finish_row_, 22, finish_caption_, finish_hot_, 2, 1).hit != 0) {
    framework::set_event_state(1);
    framework::Lmknop(finish_column_, finish_row_, 22, finish_caption_, finish_hot_, 1);
    leave_ = leave_checks();
    framework::Lmknop(finish_column_, finish_row_, 22, finish_caption_, finish_hot_, 0);
    if (leave_) result_ = rc::next_page;
    return true;
  }
  return false;
}

Field MaskScreen::row_start() {
  prepare_row();
  show_row();
  if (mode_ == 1) {
    last_code_ = rc::next_field;
    return Field::table;
  }
  return Field::row;
}

// A click that walked here onto a button of the row or the finish button
// is taken first. The row's field: Esc cancels; a button or the finish
// button hit by the click or the Alt key that ended the field is taken
// and the row edited again; on the first line of a combination 1 chooses
// it and 0 drops it; any other code moves through the table.
Field MaskScreen::row_input() {
  if (buttons_hit()) return leave_ ? Field::leave : Field::row;
  const bool first = current_.line == 1;
  float value = static_cast<float>(record_of(w_, current_.combination).chosen);
  int iret = 0;
  Brtama(2, iret, line_, b(0), tabelle_com.block_width, value, first);
  last_code_ = iret;
  show_row();
  if (iret == rc::leave_mask) {
    result_ = rc::leave_mask;
    return Field::leave;
  }
  if (buttons_hit()) return leave_ ? Field::leave : Field::row;
  if (iret == rc::accepted && first && (value == 0.0f || value == 1.0f)) choose(current_.combination, value == 1.0f);
  return Field::table;
}

Field MaskScreen::edit(Field field) {
  switch (field) {
    case Field::row_start: return row_start();
    case Field::row: return row_input();
    case Field::table: return table_step();
    case Field::leave: break;
  }
  return Field::leave;
}

// Steps:
//  1. the screen kept, the mask built;
//  2. the rows until the finish (the button or the table's end button,
//     with at least one combination chosen) or Esc;
//  3. the screen back.
int MaskScreen::run() {
  const Text<10> mask_name = mpull.mask_name;
  mpull.mask_name = Text<10>("stahtr");
  framework::Sarewin(1, window_slot);
  build();
  row_ = 1;
  run_fields();
  framework::Sarewin(2, window_slot);
  mpull.mask_name = mask_name;
  return result_;
}

}  // namespace

void Brtama(int mode, int& result, int row, int column, int width, float& value, bool live) {
  if (mode == 1) return;
  // A click on another row or beside the table: the table walks to it
  // (the field returns at once); a click on this row is taken here.
  const bool click = maske.event_state >= 2 && maske.extended_key < 2;
  const bool here = click && framework::Mysclk(row, column, 1, width) == 3;
  const bool walking = click && !here;
  if (here) framework::set_event_state(1);
  const int dx = framework::Dosqwx(frame_dx);
  if (!walking)
    framework::Lmumra(row, column, row, column + width - 1, -dx, -framework::Dosqwy(frame_dy_top), dx,
                      framework::Dosqwy(frame_dy_bottom), frame_highlighted, frame_style_highlighted);
  int frameless = 1;
  framework::setalg(3, frameless);
  std::string buffer;
  float typed = value;
  if (live) framework::Fne(column, row, 4, "f1.0", value, "N", value, "", result, 2, typed, buffer);
  else framework::Fne(column, row, 1, " ", 0.0f, "S", 0.0f, " ", result, 2, typed, buffer);
  frameless = 0;
  framework::setalg(3, frameless);
  if (live && result == rc::accepted) value = typed;
  if (!walking)
    framework::Lmumra(row, column, row, column + width - 1, -dx, -framework::Dosqwy(frame_dy_top), dx,
                      framework::Dosqwy(frame_dy_bottom), frame_normal, frame_style_normal);
}

void St5_m1(int& result, SelectionWork& w) {
  MaskScreen mask(w);
  result = mask.run();
}

bool selection_mask_runs(int batch_counter_2, int print_mode) {
  return !(batch_counter_2 > 1 && print_mode == print_mode_none);
}

void install_selection_mask() {
  set_selection_mask([](SelectionWork& w) {
    int print_mode = 0;
    framework::Zeilzn(print_mode_query, -1, print_mode, 0, "");
    if (!selection_mask_runs(commal.batch_counter_2, print_mode) || w.total_lines < 1) return 1;
    int result = 0;
    St5_m1(result, w);
    return result;
  });
  set_selection_end([] {
    framework::Eas();
    positions::Berwin0(platform::utf8_to_oem("Berechnung läuft"), " ");
  });
}

}  // namespace kavo2
