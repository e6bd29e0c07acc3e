/*
 * Runs the combinations window as a state machine over the rows of strein.Einw: a field handler
 * shows or edits one field and returns the field to go to next, and edit() dispatches on it. A row
 * passes from its start through name, type and up to four factors to the switch, then to the table
 * step. run() starts in mode 1, where moved() sends the name, type and factor fields onward
 * without storing what they return. The handlers share f_, the factor in hand, and last_code_, the
 * return code of the last field. Accepted input goes straight into the action, so leaving the
 * window undoes nothing.
 */
#include "beam/input/combinations_window.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "beam/input/loads.h"
#include "beam/input/loads_step.h"
#include "beam/input/options_step.h"
#include "beam/input/st_bd.h"
#include "beam/input/strein_words.h"
#include "beam/input/table_step.h"
#include "framework/core/mask_header.h"
#include "framework/window/buttons_frames.h"
#include "framework/window/field_display.h"
#include "framework/window/field_help.h"
#include "framework/window/field_input.h"
#include "framework/window/mask_reader.h"
#include "framework/window/metafile_player.h"
#include "framework/window/pulldown.h"
#include "framework/window/screen_images.h"
#include "framework/window/table_input.h"
#include "framework/window/text_cells.h"
#include "incl/commal.h"
#include "incl/mpull.h"
#include "incl/rdmsk.h"
#include "incl/rdpull.h"
#include "incl/tabelle.h"
#include "section/field_position.h"

namespace beam {
namespace {

namespace rc = framework::iret_code;
using platform::Text;

constexpr int window_slot = 2;
constexpr int help_variant_1 = -79;
constexpr int help_variant_2 = -108;
constexpr int help_variant_2_new = -113;
constexpr int message_factor = -1;
constexpr int gamma_picture_mask = 77;
constexpr int psi_picture_mask = 78;

// The result has exactly n characters: longer text is cut and shorter text padded. A start past
// the end gives blanks, where substr alone would throw. From "abc", start 1 and length 4 give "bc"
// and two blanks.
std::string first_chars(std::string_view text, std::size_t from, std::size_t n) {
  std::string s = from < text.size() ? std::string(text.substr(from, n)) : std::string();
  s.resize(n, ' ');
  return s;
}

enum class Field { row_start, name, type, factor, mark, table, leave };

class CombinationsWindow : public TableStep<Field> {
 public:
  int run(int code);

 private:
  Field edit(Field field) override;
  void build();
  void draw_count();
  Field row_start();
  Field name_field();
  Field type_field();
  Field factor_field();
  Field mark_button();
  // row_ counts from 1, so row 1 is Einw[0].
  Einwsatz& action() { return strein.Einw[static_cast<std::size_t>(row_ - 1)]; }
  // Offsets are relative to the table's left column: with c0_ at 5, c(38) is screen column 43.
  int c(int offset) const { return c0_ + offset; }
  void help() {
    mpull.help_topic_1 = word(strein, istr::calculation_variant) == 1 ? help_variant_1 : help_variant_2;
    mpull.help_topic_2 = 0;
  }
  // Where a field's return code leads; nothing for a code that stores.
  bool moved(int iret, Field back, Field next, Field& to) {
    // The code is kept before the mode is looked at, because mark_button() uses it to tell how the
    // last field was left.
    last_code_ = iret;
    // In show mode the row runs straight on to its next field, so the caller returns before the
    // part that stores.
    if (mode_ == 1) {
      to = next;
      return true;
    }
    switch (iret) {
      case rc::previous_field:
      case rc::previous_field_arrow: to = back; return true;
      case rc::next_field:
      case rc::next_field_arrow: to = next; return true;
      case rc::leave_mask:
        result_ = rc::leave_mask;
        to = Field::leave;
        return true;
      case rc::next_page:
      case rc::previous_page: to = Field::table; return true;
      // With false the caller goes on to check and store what was typed; the target is left as it
      // was.
      default: return false;
    }
  }

  std::string mark_caption_, heads_;
  int c0_ = 5, first_row_ = 11, last_row_ = 22;
  int f_ = 1;  // the factor being edited
  // Set by type_field() on a changed type and consumed by mark_button() at the end of the row.
  bool reentry_factor_ = false;
};

}  // namespace

void draw_factor_pictures(int row, std::initializer_list<FactorSymbols> pairs) {
  // rdmsk replaces the current mask, so the header and the lists are copied first and put back at
  // the end. The loops are split by symbol so that each picture mask is loaded once for all pairs.
  const RdmskCom header = rdmsk_com;
  const RdpullCom lists = rdpull_com;
  framework::rdmsk(st_bd.input_mask_file, gamma_picture_mask);
  for (const FactorSymbols& p : pairs) framework::Lzeich(row, p.gamma_column);
  framework::rdmsk(st_bd.input_mask_file, psi_picture_mask);
  for (const FactorSymbols& p : pairs) framework::Lzeich(row, p.psi_column);
  rdmsk_com = header;
  rdpull_com = lists;
}

namespace {

void CombinationsWindow::draw_count() {
  // The line is read after Kombanz has run. A changed type or switch calls this again; a changed
  // factor does not.
  Kombanz();
  framework::Lmtief(last_row_, c(2), 68, first_chars(strein.texte.count_line.view(), 0, 68));
}

// 1. mask 75 (the mark caption, the headings and the frame);
// 2. mask 76, the table of the actions;
// 3. the headings of the factors, the symbols gamma F and psi over the
//    pair (masks 77 and 78, in the row above the heading: the
//    load-bearing pair unless only the serviceability factors are
//    offered, the serviceability pair with its factors), and with variant
//    1 the headings of the type and the switch;
// 4. the count line in the last row.
void CombinationsWindow::build() {
  framework::rdmsk(st_bd.input_mask_file, 75);
  // Both texts must be read while mask 75 is current. The fixed widths keep the later substr calls
  // on the headings in range, even if the mask text is shorter.
  mark_caption_ = first_chars(framework::msktxt(1), 0, 11);
  heads_ = first_chars(framework::msktxt(2), 0, 80);
  framework::Lmfens(framework::mskpar(5), framework::mskpar(6), framework::mskpar(7), framework::mskpar(8));
  tabelle_com = TabelleCom{};
  framework::rdmsk(st_bd.input_mask_file, 76);
  framework::Tabpar(c0_, first_row_, last_row_, 0);
  // The table gets one row even when no action is counted.
  set_up_table(std::max(word(strein, istr::action_count), 1));
  // Without the deflection check only the load-bearing pair is headed. With it, variant 1 heads
  // both pairs and any other variant the serviceability pair alone.
  const bool load_bearing =
      word(strein, istr::deflection_check) == 0 || word(strein, istr::calculation_variant) == 1;
  const bool serviceability = word(strein, istr::deflection_check) == 1;
  if (load_bearing) framework::Fnw(c(38), first_row_ - 2, 9, heads_.substr(40, 9));
  if (serviceability) framework::Fnw(c(48), first_row_ - 2, 9, heads_.substr(60, 9));
  if (word(strein, istr::calculation_variant) == 1) {
    framework::Fnw(c(23), first_row_ - 3, 14, heads_.substr(0, 14));
    framework::Fnw(c(58), first_row_ - 3, 12, heads_.substr(20, 12));
  }
  // the symbols in the second cell of their factor's four
  const FactorSymbols load_pair{c(39), c(44)}, serviceability_pair{c(49), c(54)};
  if (load_bearing && serviceability) draw_factor_pictures(first_row_ - 3, {load_pair, serviceability_pair});
  else if (load_bearing) draw_factor_pictures(first_row_ - 3, {load_pair});
  else if (serviceability) draw_factor_pictures(first_row_ - 3, {serviceability_pair});
  draw_count();
  row_ = 1;
}

Field CombinationsWindow::row_start() {
  prepare_row();
  char number[4];
  // The remainder holds the number to two digits, so 107 appears as 7 with a leading blank. Even
  // -99 with its terminator fits the four bytes.
  std::snprintf(number, sizeof number, "%2d", action().number % 100);
  framework::Fnw(c(2), line_, 2, number);
  return Field::name;
}

Field CombinationsWindow::name_field() {
  // The name of the action numbered 0 is shown but cannot be edited.
  if (action().number == 0) {
    framework::Fnw(c(6), line_, 16, action().name.view());
    return Field::type;
  }
  help();
  const std::string name = action().name.str();
  std::string buffer;
  float unused = 0;
  int iret = 0;
  framework::Fne(c(6), line_, 16, name, 0, "S", 0, name, iret, mode_, unused, buffer);
  Field to = Field::type;
  // The name is the first field of the row, so going back from it leads to the table step.
  if (moved(iret, Field::table, Field::type, to)) return to;
  action().name = Text<16>(buffer);
  return Field::type;
}

Field CombinationsWindow::type_field() {
  // The type is free only for a numbered action in variant 1. In the other cases "G " is written
  // into the action, replacing what stood there, even in show mode; it is displayed only where the
  // type column has a heading.
  if (action().number == 0 || word(strein, istr::calculation_variant) != 1) {
    action().type = Text<2>("G ");
    if (word(strein, istr::calculation_variant) == 1) framework::Fnw(c(28), line_, 2, action().type.view());
    f_ = 1;
    return Field::factor;
  }
  help();
  framework::rdpull(1);
  // The list opens beside the field unless it would run too low. With last_row_ 22 and three items
  // the start is at most row 18: a field in row 21 gets its items in rows 18 to 20, clear of the
  // count line.
  mpull.list_row = std::min(line_, last_row_ - 1 - mpull.item_count);
  mpull.list_column = c(31);
  for (int k = 0; k < mpull.item_count; ++k) {
    mpull.item_rows[static_cast<std::size_t>(k)] = mpull.list_row + k;
    mpull.item_columns[static_cast<std::size_t>(k)] = mpull.list_column;
  }
  const std::string type = action().type.str();
  std::string buffer;
  float unused = 0;
  int iret = 0;
  framework::Fne(c(28), line_, 2, type, 0, "S", 0, type, iret, mode_, unused, buffer);
  // Reset before the return code is judged, so that going on to the factors begins with the first
  // one.
  f_ = 1;
  Field to = Field::factor;
  if (moved(iret, Field::name, Field::factor, to)) return to;
  const Text<2> typed(buffer);
  if (!(typed == action().type)) {
    // Another text is refused without storing, and the field is asked again.
    if (!(typed == Text<2>("G ") || typed == Text<2>("Q ") || typed == Text<2>("FA"))) return Field::type;
    take_action_type(action(), typed.view());
    draw_count();
    reentry_factor_ = true;
  }
  return Field::factor;
}

// Factor f_ of the row: offered by the type and the variant, else blank.
Field CombinationsWindow::factor_field() {
  // The factors share this one state: f_ counts up, and past 4 the row moves on to the switch.
  if (f_ > 4) return Field::mark;
  // Each factor takes four cells and a gap, so factor 3 starts at offset 48, which is column 53.
  const int column = c(38 + 5 * (f_ - 1));
  if (!action_factor_offered(action(), f_)) {
    framework::Lmfill(line_, column, 1, 4, background);
    ++f_;
    return Field::factor;
  }
  std::array<float*, 4> factors{&action().factor_1, &action().factor_2, &action().factor_3, &action().factor_4};
  float& value = *factors[static_cast<std::size_t>(f_ - 1)];
  help();
  std::string buffer;
  // The field edits a copy, so a refused factor leaves the stored value alone.
  float typed = value;
  int iret = 0;
  framework::Fne(column, line_, 4, "f4.2", value, "N", value, "", iret, mode_, typed, buffer);
  Field to = Field::factor;
  const int here = f_;
  // Both directions are given as Field::factor because f_ alone tells the factors apart. Any other
  // target means a leave or page key and is passed on below.
  if (moved(iret, Field::factor, Field::factor, to)) {
    if (to == Field::factor) {
      // Back to the previous offered factor, or the type before the first.
      if (iret == rc::previous_field || iret == rc::previous_field_arrow) {
        // Factors not offered are skipped on the way back. From factor 4, with 3 and 2 not
        // offered, the cursor lands on 1; from 1 it goes to the type.
        int f = here - 1;
        while (f >= 1 && !action_factor_offered(action(), f)) --f;
        if (f < 1) return Field::type;
        f_ = f;
      } else {
        f_ = here + 1;
      }
    }
    return to;
  }
  // A nonzero result from Sterrl keeps f_ and the stored value, so the same factor is edited
  // again. Only variant 1 makes this test.
  if (word(strein, istr::calculation_variant) == 1 && Sterrl(typed, message_factor)) return Field::factor;
  value = typed;
  f_ = here + 1;
  return Field::factor;
}

// The switch of a variable action in variant 1: pressed while its mark is 1.
Field CombinationsWindow::mark_button() {
  const bool offered = action().type.view() == "Q " && word(strein, istr::calculation_variant) == 1;
  if (!offered) {
    framework::Lmfill(line_, c(58), 1, 11, background);
  } else {
    // The click is tested before the button is drawn, so the new mark shows in the same pass.
    if (mode_ == 2 && framework::screen_item(6) != status_row &&
        framework::Lmtein(c(58), line_, 11, mark_caption_, 2, mode_, 1).hit != 0) {
      action().mark = action().mark == 1 ? 0 : 1;
      draw_count();
    }
    framework::Lmknop(c(58), line_, 11, mark_caption_, 2, action().mark == 1 ? 1 : 0);
  }
  // A changed type sends the cursor back to the first factor when the row
  // is left downwards.
  if (mode_ == 2 && reentry_factor_ && (last_code_ == rc::next_field || last_code_ == rc::next_field_arrow)) {
    // Cleared before going back; otherwise the row would return to its first factor each time it
    // is left downwards.
    reentry_factor_ = false;
    f_ = 1;
    return Field::factor;
  }
  // Also dropped when the row is left another way, so that the jump does not happen in a later
  // row.
  reentry_factor_ = false;
  return Field::table;
}

Field CombinationsWindow::edit(Field field) {
  switch (field) {
    case Field::row_start: return row_start();
    case Field::name: return name_field();
    case Field::type: return type_field();
    case Field::factor: return factor_field();
    case Field::mark: return mark_button();
    case Field::table: return table_step();
    case Field::leave: break;
  }
  return Field::leave;
}

// 1. the screen and the cursor kept, the action table rebuilt;
// 2. the window, its table and the count;
// 3. the rows until the table is closed;
// 4. the screen and the cursor back, Esc as a step back, mask 90 again.
int CombinationsWindow::run(int code) {
  // The incoming code is the answer unless something in the window replaces it.
  result_ = code;
  framework::Sarewin(1, window_slot);
  section::Savepos(1, window_slot);
  // Must come before build(), which sizes the table by the number of actions.
  St_m5b();
  mode_ = 1;
  build();
  if (commal.manager_state == 1 && word(strein, istr::calculation_variant) == 2) {
    mpull.help_topic_1 = help_variant_2_new;
    mpull.help_topic_2 = 0;
    framework::Lmhelp(1);
  }
  run_fields();
  // Cleared so that this window's help topic does not stay set for the fields that follow.
  mpull.help_topic_1 = 0;
  framework::Sarewin(2, window_slot);
  section::Savepos(2, window_slot);
  framework::rdmsk(st_bd.input_mask_file, 90);
  return result_ == rc::leave_mask ? rc::previous_page : result_;
}

}  // namespace

void St_m5a(int& code) {
  // A new object for each call, so the factor index and the re-entry flag start from their
  // defaults.
  CombinationsWindow window;
  code = window.run(code);
}

}  // namespace beam
