/*
 * Runs the loads table of the beam input, where each row holds one load and its cells are edited
 * one after another. Every field handler returns the field to go to next, and edit() dispatches on
 * that value until a handler answers with leave. The same handlers serve two passes: with mode_ 1
 * they only show the row, with mode_ 2 they read, check and store. Loads, counts and units live in
 * the shared strein record, while masks, lists and table state live in framework globals. Windows
 * opened from the step therefore have to put those globals back before the table goes on.
 */
#include "beam/input/loads_step.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "beam/input/combinations_window.h"
#include "beam/input/loads.h"
#include "beam/input/st_bd.h"
#include "beam/input/strein_words.h"
#include "beam/input/system_sketch.h"
#include "beam/input/table_step.h"
#include "framework/core/mask_header.h"
#include "framework/core/number_picture.h"
#include "framework/core/text_utils.h"
#include "framework/window/buttons_frames.h"
#include "framework/window/field_display.h"
#include "framework/window/field_help.h"
#include "framework/window/field_input.h"
#include "framework/window/mask_reader.h"
#include "framework/window/pulldown.h"
#include "framework/window/table_input.h"
#include "framework/window/text_cells.h"
#include "incl/loadmenu.h"
#include "incl/mpull.h"
#include "incl/mskcom.h"
#include "incl/rdmsk.h"
#include "incl/rdpull.h"
#include "incl/tabelle.h"
#include "platform/records/records.h"
#include "platform/system/text.h"
#include "positions/bind_table.h"
#include "positions/load_menu.h"
#include "positions/load_transfer_fields.h"
#include "positions/values_from_positions.h"

namespace beam {
namespace {

namespace rc = framework::iret_code;
using platform::Text;

constexpr int help_loads = -51;

// The stored count is clamped, so a bad number in the record can't lead the row arithmetic beyond
// the load table.
int load_count() { return std::clamp(word(strein, istr::load_count), 0, max_loads); }

using platform::first_chars;

using framework::formatted;

// Places the active pull-down list with its first line at (row, column).
void place_list(int row, int column) {
  // The list's own position and the position of its entries are kept apart, so both are set here.
  // item_count has to be filled before the call, and at most 25 entries are placed, the limit
  // Feldpd also keeps.
  mpull.list_row = row;
  mpull.list_column = column;
  for (int k = 0; k < mpull.item_count && k < 25; ++k) {
    mpull.item_rows[static_cast<std::size_t>(k)] = row + k;
    mpull.item_columns[static_cast<std::size_t>(k)] = column;
  }
}

// The mask header, the pull-down lists and the table of the step, kept
// while a window of its own (combinations, sketch) reads other masks.
struct MaskState {
  // The copies are taken when the object is constructed and written back by the destructor. It has
  // to be declared before the window is called, and the scope it stands in decides when the step's
  // masks return. Copying is deleted because a second object would restore the same state again.
  RdmskCom header = rdmsk_com;
  RdpullCom lists = rdpull_com;
  TabelleCom table = tabelle_com;
  MaskState() = default;
  MaskState(const MaskState&) = delete;
  MaskState& operator=(const MaskState&) = delete;
  ~MaskState() {
    rdmsk_com = header;
    rdpull_com = lists;
    tabelle_com = table;
  }
};

// The enumerators follow the order of the cells in a row. row_start, row_end, buttons, table and
// leave are stations without a cell of their own, used to steer the sequence.
enum class Field {
  row_start,
  action,
  code,
  kind,
  reference,
  position,
  coordinates,
  length,
  value_1,
  value_2,
  row_end,
  buttons,
  table,
  leave
};

// Rows count from 1, and the row after the last load is the empty entry row. Three loads give four
// rows with row 4 as the entry row; 50 loads fill the table and leave no entry row.
class LoadsStep : public TableStep<Field> {
 public:
  explicit LoadsStep(int code) : TableStep(code) {}
  int run();

 private:
  Field edit(Field field) override;
  void build_screen() override;
  void draw_length_box();
  void draw_buttons();
  Field row_start();
  Field action_field();
  Field code_field();
  Field kind_field();
  Field reference_field();
  Field position_field();
  Field coordinates_field();
  Field length_field();
  Field value_field(int n);
  Field row_end();
  Field buttons();
  // The table moves as in every table step; besides, the row reached
  // backwards, the re-entry of its row and the start of the input.
  Field table_step() override;
  bool leave_checks() override;
  // The table after a delete or insert: a new row count, or with 50 rows
  // before and after the rows from the current one shown again.
  void changed_rows(int rows) {
    // The actions are derived from the loads, so they are rebuilt as soon as a load has gone or
    // come.
    rebuild_actions(strein);
    Lastcod(strein);  // a reset row takes the pair of the scheme
    if (rows != rows_) {
      rows_ = rows;
      table_count(10);
    } else {
      // Deleting one of 50 loads leaves 49 loads and an entry row, which is again 50 rows. The
      // count alone would not show the change, so a display pass is started from the current row.
      tabelle_com.pending_row = row_;
      mode_ = 1;
    }
    framework::set_screen_item(1, 1);
  }
  // The answer changes within a row: once action_field has raised the load count, the same row is
  // a load and no longer the entry row.
  bool entry_row() const { return row_ > load_count(); }
  // Also valid on the entry row, since the table never has more than max_loads rows. The record
  // there is not yet part of the count.
  Lastsatz& load() { return strein.Last[static_cast<std::size_t>(row_ - 1)]; }
  int c(int offset) const { return c0_ + offset; }
  void blank(int offset, int cells) { framework::Lmfill(line_, c(offset), 1, cells, background); }
  // A numeric field of the row: the framework's return code; |typed| the
  // value when it is 0.
  int number_field(int offset, std::string_view format, float shown, float& typed);
  // Where a field's return code leads: |back| for the previous field,
  // |next| for the next one without storing; nothing for a code that stores.
  std::optional<Field> moved(int iret, Field back, Field next);
  // The first note wins. A new load notes 1 in action_field, and a later 3 from code_field doesn't
  // replace it.
  void note(int field) {
    if (reentry_ == 0) reentry_ = field;
  }

  int c0_ = 2, first_row_ = 8, button_row_ = 23;
  int reentry_ = 0;                 // 1 code, 2 reference field, 3 kind
  // Fields that don't apply to the load's kind use this to pass the cursor on in the direction it
  // came from.
  bool going_back_ = false;         // the last field was left backwards
  bool entered_backwards_ = false;  // the row was reached from the row below
  // Set when the entry row receives its action number; row_end then knows that a further entry row
  // is due.
  bool entry_taken_ = false;
  // True until the first display pass has ended, so that the jump to the last row happens once
  // only.
  bool display_started_ = false;
  // Largest length that still fits, in the displayed unit, offered once after a length was
  // refused.
  std::optional<float> length_prefill_;
  std::string force_line_, combinations_caption_;
};

int LoadsStep::number_field(int offset, std::string_view format, float shown, float& typed) {
  // The help topics are shared by the fields, and code_field may have set others, so each numeric
  // field sets its own again.
  mpull.help_topic_1 = help_loads;
  mpull.help_topic_2 = 0;
  std::string buffer;
  int iret = 0;
  typed = shown;
  framework::Fne(c(offset), line_, static_cast<int>(format.size()), format, shown, "N", shown, "", iret, mode_, typed,
                 buffer);
  // row_end and table_step decide by the key that left the last field, so the code is kept beyond
  // the field.
  last_code_ = iret;
  return iret;
}

std::optional<Field> LoadsStep::moved(int iret, Field back, Field next) {
  // Set before the display pass returns, so it is false there and skipped fields lead forwards.
  going_back_ = mode_ == 2 && (iret == rc::previous_field || iret == rc::previous_field_arrow);
  // In a display pass the caller gets a next field at once and so never reaches its checks or its
  // store.
  if (mode_ == 1) return next;
  switch (iret) {
    case rc::previous_field:
    case rc::previous_field_arrow: return back;
    case rc::next_field:
    case rc::next_field_arrow: return next;
    case rc::leave_mask: result_ = rc::leave_mask; return Field::leave;
    case rc::previous_page:
      // A page back from the first row goes back to the previous step.
      if (row_ == 1) {
        result_ = rc::previous_page;
        return Field::leave;
      }
      return Field::table;
    case rc::next_page: return Field::table;
    // No value tells the caller to check what was typed and store it.
    default: return std::nullopt;
  }
}

void LoadsStep::draw_length_box() {
  // The number's start and width depend on the unit: from 5 with 7 cells it ends before position
  // 12 for unit 1, from 4 with 8 cells also before 12 for unit 2, and from 5 with 8 cells before
  // 13 for unit 3.
  const int width = word(strein, istr::length_unit) == 1 ? 7 : 8;
  std::string text = first_chars(strein.texte.caption_7.view(), 26);
  const std::size_t from = word(strein, istr::length_unit) == 2 ? 4 : 5;
  std::string number =
      formatted(strein.Gcode[5].trimmed(), word(strein, rstr::system_length) * word(strein, rstr::length_factor));
  // Right-aligns the number. With width 7, "12.50" gets two blanks in front, while nine characters
  // would lose their first two.
  number = number.size() > static_cast<std::size_t>(width)
               ? number.substr(number.size() - static_cast<std::size_t>(width))
               : std::string(static_cast<std::size_t>(width) - number.size(), ' ') + number;
  const std::size_t unit = static_cast<std::size_t>(std::clamp(word(strein, istr::length_unit), 1, 3) - 1);
  text.replace(from, text.size() - from, number + strein.texte.length_units[unit].str());
  framework::Lmtief(button_row_, c(34), 16, first_chars(text, 16));
}

void LoadsStep::draw_buttons() {
  // Offsets and widths have to match the hit tests in buttons(). The row is filled without
  // overlap: 1 to 6, 7 to 13, 14 to 32, the length box from 34 to 49, then 51 to 64 and 65 to 74.
  framework::Lmknop(c(1), button_row_, 6, strein.texte.caption_1.view(), 3, 0);
  framework::Lmknop(c(7), button_row_, 7, strein.texte.caption_2.view(), 2, 0);
  framework::Lmknop(c(14), button_row_, 19, combinations_caption_, 1, 0);
  framework::Lmknop(c(51), button_row_, 14, strein.texte.caption_17.view(), 2,
                    word(strein, istr::self_weight) == 1 ? 1 : 0);
  framework::Lmknop(c(65), button_row_, 10, strein.texte.caption_5.view(), 1, 0);
}

// 1. the status line, the load-transfer menu cleared, the load codes
//    brought to the scheme;
// 2. masks 90 and 70, the table of Istr(9) + 1 rows (at most 50);
// 3. the unit headings, the combinations caption of mask 72;
// 4. the system length in the button row.
void LoadsStep::build_screen() {
  framework::Eas();
  load_menu.marker = 0;
  load_menu.copy = 0;
  Lastcod(strein);
  framework::rdmsk(st_bd.input_mask_file, 90);
  // Starts from an empty table state, so that nothing of a table used earlier, such as its scroll
  // offset, reaches this one.
  tabelle_com = TabelleCom{};
  framework::rdmsk(st_bd.input_mask_file, 70);
  set_up_table(std::min(load_count() + 1, max_loads));
  framework::Tabpar(c0_, first_row_, button_row_, 0);
  // Mask 72 is read for its texts only: entries 1 to 3 are the force headings by unit, entry 4 is
  // the button caption. Mask 70 is read again afterwards because the step works on that one.
  framework::rdmsk(st_bd.input_mask_file, 72);
  force_line_ = first_chars(framework::msktxt(std::clamp(word(strein, istr::force_unit), 1, 3)), 27);
  combinations_caption_ = first_chars(framework::msktxt(4), 19);
  framework::rdmsk(st_bd.input_mask_file, 70);
  const int heading = first_row_ - 2;
  const auto& units = strein.texte.length_units;
  const std::string length_unit =
      units[static_cast<std::size_t>(std::clamp(word(strein, istr::length_unit), 1, 3) - 1)].str();
  const std::string section_unit =
      units[static_cast<std::size_t>(std::clamp(word(strein, istr::dimension_unit), 1, 3) - 1)].str();
  // The length unit stands above position and length, the section unit above the two coordinates
  // of a "t" load. With the table starting at row 8, the headings are in row 6.
  framework::Fnw(c(21), heading, 3, length_unit);
  framework::Fnw(c(42), heading, 3, length_unit);
  framework::Fnw(c(28), heading, 3, section_unit);
  framework::Fnw(c(35), heading, 3, section_unit);
  framework::Fnw(c(46), heading, 27, force_line_);
  framework::Fnw(c(60), heading, 1, "\xFD");  // the exponent of kNm² (code page 850)
  draw_length_box();
  row_ = 1;
  display_started_ = true;
}

Field LoadsStep::row_start() {
  prepare_row();
  if (entry_row()) {
    if (mode_ == 1) {
      // The entry row has no load to show, so its cells are cleared and the display goes straight
      // to the row's end.
      blank(2, 72);
      return Field::row_end;
    }
    // Proposes the action of the load above. On row 4 after three loads this reads index 2, the
    // third load; row 1 has nothing above it. The load counts only when action_field accepts the
    // number.
    if (!entry_taken_ && row_ > 1) load().action = strein.Last[static_cast<std::size_t>(row_ - 2)].action;
  }
  if (mode_ == 2 && entered_backwards_ && !entry_row()) {
    // A load row entered backwards starts at its last field.
    entered_backwards_ = false;
    // If the load has no second value, value_field then moves on to value 1 instead of falling
    // through to the row's end.
    going_back_ = true;
    return Field::value_2;
  }
  if (mode_ == 2) entered_backwards_ = false;
  return Field::action;
}

Field LoadsStep::action_field() {
  float typed = 0;
  const int iret = number_field(2, "f2.0", static_cast<float>(load().action), typed);
  // On the entry row a number has to be confirmed to create a load. Moving on with another key
  // leaves the row empty and the load count unchanged.
  if (mode_ == 2 && entry_row() && iret != rc::accepted && iret != rc::leave_mask && iret != rc::previous_field &&
      iret != rc::previous_field_arrow) {
    // Left without an action number: the rest of the row blank, then the
    // buttons.
    blank(6, 68);
    return iret == rc::next_page || iret == rc::previous_page ? Field::table : Field::buttons;
  }
  if (mode_ == 2 && (iret == rc::previous_field || iret == rc::previous_field_arrow)) return Field::table;
  if (auto next = moved(iret, Field::table, Field::code)) return *next;
  const int number = static_cast<int>(std::lround(typed));
  const int message = action_number_message(number);
  if (message != 0) {
    framework::Pomoc(message);
    return Field::action;
  }
  // Stored only after action_number_message has returned 0; a refused number leaves the load as it
  // was.
  load().action = number;
  if (entry_row()) {
    // Raising the count turns this row into a load. With three loads and row 4, the count becomes
    // 4 and entry_row() answers false from here on.
    ++word(strein, istr::load_count);
    entry_taken_ = true;
    note(1);
  }
  // The action table follows at once, so that a saved position holds it.
  rebuild_actions(strein);
  return Field::code;
}

Field LoadsStep::code_field() {
  const int scheme = word(strein, istr::load_code_scheme);
  // The scheme of the load codes picks the help topic and the list together: scheme 1 uses list 2,
  // scheme 2 list 3, and the others list 4.
  mpull.help_topic_1 = scheme == 1 ? help_loads : scheme == 2 ? -101 : -100;
  mpull.help_topic_2 = scheme == 1 ? 0 : scheme == 2 ? 97 : scheme == 3 ? 98 : 99;
  framework::rdpull(scheme == 1 ? 2 : scheme == 2 ? 3 : 4);
  place_list(std::min(line_, button_row_ - mpull.item_count), c(10));
  const std::string code = load().code.str();
  std::string buffer;
  float unused = 0;
  int iret = 0;
  framework::Fne(c(6), line_, 3, code, 0, "S", 0, code, iret, mode_, unused, buffer);
  last_code_ = iret;
  if (auto next = moved(iret, Field::action, Field::kind)) return *next;
  if (take_load_code(load(), buffer)) note(3);
  // Printed from the load and not from the buffer, so the cell shows the code as it is stored.
  framework::Lmprin(1, 2, c(6), line_, 3, load().code.view(), 1);
  return Field::kind;
}

Field LoadsStep::kind_field() {
  mpull.help_topic_1 = help_loads;
  mpull.help_topic_2 = 0;
  framework::rdpull(1);
  place_list(std::min(line_, button_row_ - mpull.item_count), c(14));
  framework::Pulloe("S", load().code.view() == "X  " ? 16 : 4);
  const std::string kind(1, load().kind);
  std::string buffer;
  float unused = 0;
  int iret = 0;
  framework::Fne(c(12), line_, 1, kind, 0, "S", 0, kind, iret, mode_, unused, buffer);
  last_code_ = iret;
  if (auto next = moved(iret, Field::code, Field::reference)) return *next;
  // An empty buffer counts as a blank, which is not among the offered kinds and is refused.
  const char typed = buffer.empty() ? ' ' : buffer[0];
  const bool offered = typed == 'q' || typed == 'P' || typed == 'M' || typed == 't' || typed == 'B';
  const bool x_only = load().code.view() == "X  ";
  // "B" is accepted only with the code "X", and "t" only with a code other than "X".
  if (!offered || (typed == 'B' && !x_only) || (typed == 't' && x_only)) {
    framework::Pomoc(message_load_position);
    return Field::kind;
  }
  if (take_load_kind(row_, typed)) {
    // The cells from the position to the second value are cleared, because a "t" load shows other
    // quantities there.
    if (typed == 't') blank(19, 54);
    note(2);
  }
  return Field::reference;
}

Field LoadsStep::reference_field() {
  // The division has to be known first: Feldpd builds its list, and only then does place_list know
  // how many entries to fit above the buttons.
  const int d = load_division(load());
  Feldpd(d);
  // A number outside the list is refused here with its own message rather
  // than by the list.
  mpull.kind = 1;
  place_list(std::min(line_, button_row_ - mpull.item_count), c(20));
  float typed = 0;
  const int iret = number_field(16, "f2.0", static_cast<float>(load().reference_field), typed);
  if (auto next = moved(iret, Field::kind, Field::position)) return *next;
  const int n = static_cast<int>(typed);
  // 0 means measured from the beam start. The upper limit is the count of the division, not the
  // list's length, which ends at 25 entries.
  if (n < 0 || n > division_count(d)) {
    framework::Pomoc(message_reference_field);
    return Field::reference;
  }
  load().reference_field = n;
  return Field::position;
}

Field LoadsStep::position_field() {
  const std::string format = strein.Gcode[6].trimmed();
  float typed = 0;
  const int offset = word(strein, istr::length_unit) == 1 ? 20 : 19;
  const int iret = number_field(offset, format, load().position * word(strein, rstr::length_factor), typed);
  if (auto next = moved(iret, Field::reference, Field::coordinates)) return *next;
  // The record holds the position without the display factor; it is multiplied for showing and
  // divided again before the check and the store.
  const float position = typed / word(strein, rstr::length_factor);
  // The position may not be negative, and base plus position may not pass the beam's end. With a
  // length of 6 and a base of 4, position 2 gives 0 and passes, while 2.5 gives 0.5 and is
  // refused.
  if (framework::Sgntol(position) == -1 ||
      framework::Sgntol(load_base(load()) + position - word(strein, rstr::system_length)) == 1) {
    framework::Pomoc(message_load_position);
    return Field::position;
  }
  load().position = position;
  return Field::coordinates;
}

Field LoadsStep::coordinates_field() {
  if (load().kind != 't') {
    // Kinds other than "t" have no coordinates. Zeroing them drops values left from an earlier
    // kind.
    load().coordinate_1 = load().coordinate_2 = 0.0f;
    blank(26, 13);
    return going_back_ ? Field::position : Field::length;
  }
  const std::string format = strein.Gcode[4].trimmed();
  for (int k = 1; k <= 2; ++k) {
    float& coordinate = k == 1 ? load().coordinate_1 : load().coordinate_2;
    for (;;) {
      float typed = 0;
      const int iret = number_field(k == 1 ? 26 : 33, format, coordinate * word(strein, rstr::dimension_factor), typed);
      if (mode_ == 1) break;
      // Going back from the second coordinate re-enters this field, which starts at the first one.
      // Going on from the first leads to the second without storing.
      if (auto next = moved(iret, k == 1 ? Field::position : Field::coordinates, Field::length)) {
        if (*next == Field::length && k == 1) break;  // on to the second coordinate
        return *next;
      }
      coordinate = typed / word(strein, rstr::dimension_factor);
      break;
    }
  }
  return Field::length;
}

Field LoadsStep::length_field() {
  if (load().kind != 'q' && load().kind != 't') {
    // Only "q" and "t" loads extend over a length; for the others it is set to 0 and the cursor
    // passes on in its direction.
    load().length = 0.0f;
    blank(40, 6);
    return going_back_ ? Field::coordinates : Field::value_1;
  }
  const std::string format = strein.Gcode[6].trimmed();
  const int offset = word(strein, istr::length_unit) == 1 ? 41 : 40;
  const float shown = length_prefill_ ? *length_prefill_ : load().length * word(strein, rstr::length_factor);
  // Cleared as soon as it is taken, so the proposal doesn't show up in the length of another load.
  length_prefill_.reset();
  float typed = 0;
  const int iret = number_field(offset, format, shown, typed);
  if (auto next = moved(iret, Field::coordinates, Field::value_1)) return *next;
  const float length = typed / word(strein, rstr::length_factor);
  // Zero is refused as well as a negative length.
  if (framework::Sgntol(length) != 1) {
    framework::Pomoc(message_load_not_positive);
    return Field::length;
  }
  const float start = load_base(load()) + load().position;
  if (framework::Sgntol(start + length - word(strein, rstr::system_length)) == 1) {
    framework::Pomoc(message_load_beyond_end);
    // The refused length is replaced by the rest of the beam. With a system length of 6, a start
    // at 4 and a typed 3, the next round offers 2 times the length factor.
    length_prefill_ = (word(strein, rstr::system_length) - start) * word(strein, rstr::length_factor);
    return Field::length;
  }
  load().length = length;
  return Field::value_1;
}

// Value 1 (n = 1) or 2: forces times Rstr(8) with the force format, the
// temperatures of a "t" load as typed with "f6.2". Value 1 of a point load,
// moment or bimoment is bound through the row's cell of its unit kind.
Field LoadsStep::value_field(int n) {
  Lastsatz& l = load();
  const bool two = l.kind == 'q' || l.kind == 't';
  // Point loads, moments and bimoments carry one value, so a second one left from another kind is
  // zeroed.
  if (n == 2 && !two) {
    l.value_2 = 0.0f;
    blank(64, 10);
    return going_back_ ? Field::value_1 : Field::row_end;
  }
  const bool temperature = l.kind == 't';
  const std::string format = temperature ? std::string("f6.2") : strein.Gcode[7].trimmed();
  const float factor = temperature ? 1.0f : word(strein, rstr::force_factor);
  const int offset = (n == 1 ? 49 : 64) + (word(strein, istr::force_unit) == 1 && !temperature ? 1 : 0);
  float& value = n == 1 ? l.value_1 : l.value_2;
  // Binding concerns value 1 only; 0 switches off the menu and transfer steps below.
  const int unit_kind = n == 1 ? load_unit_kind(l.kind) : 0;
  const bool backwards = going_back_;
  // Runs again as long as the load menu asks for another round with its return value 1.
  for (;;) {
    if (!temperature) {
      mpull.l_filter.assign(load_line_prefix(l));
      const std::string digits = n == 1 ? load_program_digits(l.kind) : std::string("01");
      positions::Lmslun(digits, static_cast<int>(digits.size()));
      mpull.l_key_words[0] = 1;
    }
    load_menu.unit_kind = static_cast<std::int16_t>(unit_kind);
    // Called with 1 before the field and with 0 after it, in each case for the same row and unit
    // kind.
    if (mode_ == 2 && unit_kind != 0) positions::Loadmenu(1, 1, row_, unit_kind, 0, 0, 0);
    mskcom.transfer_marker = unit_kind != 0 ? positions::Lwflag(1, row_, unit_kind) : 0;
    const bool bound = mskcom.transfer_marker != 0;
    float typed = 0;
    int iret = number_field(offset, format, value * factor, typed);
    // A bound value passes a key on forwards; reached backwards, the cursor
    // goes on backwards.
    if (mode_ == 2 && bound && backwards && iret == rc::next_field) iret = rc::previous_field;
    int again = 0;
    if (mode_ == 2 && unit_kind != 0) {
      LoadMenu& chosen = positions::saved_load_menu();
      // The chosen entry takes over the marker of this cell only if both markers are positive or
      // neither is.
      if (chosen.copy != 0 && mskcom.transfer_marker != 0 && (chosen.marker > 0) == (mskcom.transfer_marker > 0))
        chosen.marker = mskcom.transfer_marker;
      again = positions::Loadmenu(0, 1, row_, unit_kind, 0, 0, 0);
    }
    // These globals apply to this field alone. They are cleared before any way out of the loop,
    // otherwise the next field would be read as a bound one.
    mskcom.transfer_marker = 0;
    load_menu.unit_kind = 0;
    mpull.l_key_words[0] = 0;
    // The typed number is dropped here, and the field is shown again from the load's current
    // value.
    if (again == 1) continue;
    if (auto next = moved(iret, n == 1 ? Field::length : Field::value_1, n == 1 ? Field::value_2 : Field::row_end))
      return *next;
    // Temperatures have the factor 1 and are stored as typed; forces lose the display factor here.
    value = typed / factor;
    return n == 1 ? Field::value_2 : Field::row_end;
  }
}

// The end of a row: a load typed into the entry row is complete, and a new
// entry row follows while the table has fewer than 50 rows; a noted
// re-entry is taken when the row is left downwards.
Field LoadsStep::row_end() {
  // The re-entry first: a new load's row is complete only when it is left
  // without one.
  if (mode_ == 2 && reentry_ != 0 && (last_code_ == rc::next_field || last_code_ == rc::next_field_arrow)) {
    // Cleared before the jump, so that the row's end is passed when it is reached the second time.
    int code = reentry_;
    int iret = 0;
    reentry_ = 0;
    switch (framework::Aktcod(code, iret)) {
      case 1: return Field::code;
      case 2: return Field::reference;
      case 3: return Field::kind;
      default: break;
    }
  }
  // A fourth load typed into row 4 makes count and rows both 4, and the table grows to 5 rows.
  // With 50 loads it stays as it is.
  if (mode_ == 2 && entry_taken_ && row_ == load_count()) {
    entry_taken_ = false;
    if (rows_ < max_loads && rows_ == load_count()) {
      ++rows_;
      table_count(11);
    }
  }
  return Field::buttons;
}

Field LoadsStep::buttons() {
  if (mode_ == 1) {
    // The buttons belong to the whole table, so a display pass draws them once, with the last row.
    if (row_ == rows_) draw_buttons();
    return Field::table;
  }
  if (framework::screen_item(6) == status_row) return Field::table;
  // Uses the same places and widths as draw_buttons; a change to one needs the same change to the
  // other.
  const auto hit = [&](int offset, int width, std::string_view caption, int hot) {
    return framework::Lmtein(c(offset), button_row_, width, first_chars(caption, width), hot, mode_, 1).hit != 0;
  };
  if (hit(1, 6, strein.texte.caption_1.view(), 3)) {
    // The entry row is not a counted load, so it is refused before delete_load is asked.
    const int message = entry_row() ? message_load_delete_nothing : delete_load(row_);
    if (message != 0) {
      framework::Pomoc(message);
      return Field::row_start;
    }
    changed_rows(std::min(load_count() + 1, max_loads));
    return Field::row_start;
  }
  if (hit(7, 7, strein.texte.caption_2.view(), 2)) {
    const int message = entry_row() ? message_load_insert_nothing : insert_load(row_);
    if (message != 0) {
      framework::Pomoc(message);
      return Field::row_start;
    }
    changed_rows(std::min(load_count() + 1, max_loads));
    return Field::row_start;
  }
  if (hit(14, 19, combinations_caption_, 1)) {
    // Combinations need at least one load or the self-weight.
    if (load_count() == 0 && word(strein, istr::self_weight) == 0) {
      framework::Pomoc(message_no_load);
      return Field::row_start;
    }
    // Lives until the return, so the step's mask, lists and table are back before the row is
    // entered again.
    const MaskState saved;
    // The step goes on whichever way the window is left, so its return code is not used.
    int scratch = rc::next_field;
    St_m5a(scratch);
    return Field::row_start;
  }
  if (hit(65, 10, strein.texte.caption_5.view(), 1)) {
    if (load_count() == 0 && word(strein, istr::self_weight) == 0) {
      framework::Pomoc(message_no_load);
      return Field::row_start;
    }
    const MaskState saved;
    // The sketch is drawn after the rebuild, so it works with the actions of the current loads.
    St_m5b();
    Ss_zeich(5);
    return Field::row_start;
  }
  if (hit(51, 14, strein.texte.caption_17.view(), 2)) {
    // Brings the number of actions up to date before it is compared with the limit.
    St_m5b();
    // Switching the self-weight on needs a free action. With 20 actions in use it is refused, with
    // 19 it is accepted; switching it off is not limited.
    if (word(strein, istr::self_weight) == 0 && word(strein, istr::action_count) >= max_actions) {
      framework::Pomoc(message_twenty_actions);
    } else {
      word(strein, istr::self_weight) = word(strein, istr::self_weight) == 1 ? 0 : 1;
      // Rebuilds once more, because the switch itself changes the actions.
      St_m5b();
    }
    framework::Lmknop(c(51), button_row_, 14, strein.texte.caption_17.view(), 2,
                      word(strein, istr::self_weight) == 1 ? 1 : 0);
    return Field::row_start;
  }
  return Field::table;
}

Field LoadsStep::table_step() {
  const bool display = mode_ == 1;
  // Confirming the last field moves on like the key for the next field.
  int code = last_code_ == rc::accepted ? rc::next_field : last_code_;
  // Kept because the table call changes row_, and the direction and the re-entry are judged by
  // comparing both.
  const int before = row_;
  const bool up = code == rc::previous_field || code == rc::previous_field_arrow;
  framework::tabelle(code, row_, line_, mode_, table_iret_);
  // A row above reached by a key back; the window may first show it
  // (a display pass that ends with the code of a row back).
  entered_backwards_ = (!display && up && row_ < before) || (entered_backwards_ && table_iret_ == rc::previous_field);
  // A noted re-entry belongs to its row.
  if (row_ != before) reentry_ = 0;
  // The input starts at the last row when the window shows it.
  if (display && mode_ == 2 && display_started_) {
    display_started_ = false;
    // Puts the cursor on the last row, which is the entry row below 50 loads. If the table is
    // longer than its window or scrolled, the row stays as the table set it.
    if (rows_ <= tabelle_com.visible_rows && tabelle_com.offset == 0) row_ = rows_;
  }
  switch (table_iret_) {
    case rc::previous_field:
    case rc::next_field: return Field::row_start;
    case rc::leave_mask: result_ = rc::leave_mask; return Field::leave;
    case rc::previous_page: result_ = rc::previous_page; return Field::leave;
    // Any other code leaves forwards, but only when the checks pass; otherwise the current row is
    // entered again.
    default: result_ = table_iret_; return leave_checks() ? Field::leave : Field::row_start;
  }
}

// Leaving forwards: the loads, the divisions, then the combinations
// window; back to the table when it is left backwards.
bool LoadsStep::leave_checks() {
  // The loads are checked first and the divisions second, and the window opens only when neither
  // has a complaint.
  const LoadsCheck check = loads_leaving_check();
  if (check.message != 0) {
    framework::Pomoc(check.message);
    return false;
  }
  if (M5test() != 0) return false;
  int code = result_;
  {
    // The inner block ends before the code is looked at, so the table's state is restored whether
    // the step stays or leaves.
    const MaskState saved;
    St_m5a(code);
    int state = 1;
    framework::Lmgpma(1, 1, state);
  }
  if (code == rc::previous_page) return false;
  // The window's return code becomes that of the step and so decides what follows.
  result_ = code;
  return true;
}

Field LoadsStep::edit(Field field) {
  switch (field) {
    case Field::row_start: return row_start();
    case Field::action: return action_field();
    case Field::code: return code_field();
    case Field::kind: return kind_field();
    case Field::reference: return reference_field();
    case Field::position: return position_field();
    case Field::coordinates: return coordinates_field();
    case Field::length: return length_field();
    case Field::value_1: return value_field(1);
    case Field::value_2: return value_field(2);
    case Field::row_end: return row_end();
    case Field::buttons: return buttons();
    case Field::table: return table_step();
    case Field::leave: break;
  }
  return Field::leave;
}

int LoadsStep::run() {
  build_screen();
  run_fields();
  // The fields leave their help topics in the shared state; they are cleared so that they don't
  // apply after the step.
  mpull.help_topic_1 = 0;
  mpull.help_topic_2 = 0;
  framework::rdmsk(st_bd.input_mask_file, 99);
  return result_;
}

}  // namespace

void St_m5(int& code) {
  // The code goes in with the constructor and is overwritten by the step's result.
  LoadsStep step(code);
  code = step.run();
}

void Feldpd(int d) {
  // One item more than the division has points, for the beam start. A division of 30 still lists
  // 25 items, with the values 0 to 24.
  const int items = std::min(division_count(d) + 1, 25);
  mpull.kind = 11;
  mpull.width = 23;
  mpull.item_count = items;
  mpull.total_count = 0;
  mpull.scroll_mode = 0;
  mpull.first_shown = 1;
  for (int i = 1; i <= items; ++i) {
    const auto k = static_cast<std::size_t>(i - 1);
    std::string text;
    if (i == 1) {
      // \x84 is the letter ä in code page 850. Text and trailing blank fill the list's width of 23
      // cells.
      text = "  0 - vom Tr\x84geranfang ";
    } else {
      char number[8];
      // The remainder keeps the number at three digits, so each text stays 23 cells wide. Item 3
      // reads "  2 - vom Feldanfang" with three blanks after it.
      std::snprintf(number, sizeof number, "%3d", (i - 1) % 1000);
      text = std::string(number) + " - vom Feldanfang   ";
    }
    mpull.item_texts[k].assign(text);
    mpull.value_texts[k].assign("");
    // The value is what reference_field stores: 0 for the beam start, otherwise the number of the
    // field.
    mpull.item_values[k] = static_cast<float>(i - 1);
    mpull.item_codes[k] = 202;
    mpull.not_selectable[k] = 0;
    mpull.item_columns[k] = mpull.list_column;
    mpull.item_rows[k] = mpull.list_row + i - 1;
  }
}

int M5test() {
  // The check itself shows nothing; the message appears here, so a caller only has to stop on 1.
  const int message = loads_division_message();
  if (message == 0) return 0;
  framework::Pomoc(message);
  return 1;
}

void St_m5b() {
  // The message appears only through this function. action_field and changed_rows call
  // rebuild_actions directly and don't use its result.
  if (rebuild_actions(strein)) framework::Pomoc(message_twenty_actions);
}

}  // namespace beam
