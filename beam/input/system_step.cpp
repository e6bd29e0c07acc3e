/*
 * Edits the beam's division into fields, one direction at a time, as a table whose rows run
 * through length, elements, section, detail buttons and bottom line. A field method draws when
 * mode_ is 1 and takes input when it is 2, then returns the Field that run_fields calls next. The
 * beam data stay in the global strein, and d_ is mirrored into strein.Richtung, from which the
 * copy window takes its target. Copying or switching direction sets rebuild_, and the loop builds
 * the screen again before the next field. Leaving forwards goes through leave_checks, while Esc
 * and a page back from the first row skip it.
 */
#include "beam/input/system_step.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "beam/input/detail_windows.h"
#include "beam/input/end_plate_window.h"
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
#include "framework/window/screen_images.h"
#include "framework/window/table_input.h"
#include "framework/window/text_cells.h"
#include "incl/maske.h"
#include "incl/mpull.h"
#include "incl/quer_psk.h"
#include "incl/tabelle.h"
#include "platform/records/records.h"
#include "platform/system/text.h"
#include "section/field_position.h"
#include "section/section_table.h"

namespace beam {
namespace {

namespace rc = framework::iret_code;
namespace msg = system_message;

constexpr int help_system = -13;
// The empty row for the next field counts too: 9 fields give 10 rows with the last one empty, 10
// fields give 10 rows and no empty one.
constexpr int max_fields = 10;
constexpr int screen_slot = 2;
constexpr int cursor_slot = 2;
constexpr int sketch_system = 3;  // the sketch window's mode of this step

// With a common division the step works on the Z rows: build_screen forces d_ to Z, and delete and
// insert change Z and then call Feldxy.
bool common_division() { return word(strein, istr::field_division) == 1; }
// d must be 1 to 3: 'W' + 1 is 'X' and 'W' + 3 is 'Z'.
char direction_letter(int d) { return static_cast<char>('W' + d); }

using platform::first_chars;

using framework::formatted;

// The width of an edit format such as "f6.3".
int format_width(std::string_view format) {
  // A single digit is read, so "f6.3" gives 6. A format that is too short, or has no digit from 1
  // to 9 in second place, also gives 6.
  return format.size() >= 2 && format[1] >= '1' && format[1] <= '9' ? format[1] - '0' : 6;
}

// The name of section list position k in the name of its kind.
std::string section_name(int k) {
  // k counts from 1 and is not checked here, so the caller must keep it within the section list.
  const Qseintrag& e = quer_psk.sections[static_cast<std::size_t>(k - 1)];
  switch (section::Iq_typ(k)) {
    case 2: return e.s_name.str();
    case 3: return e.g_name.str();
    default: return e.w_name.str();
  }
}

// The Z field's detail buttons: caption line of mask 28, column offset,
// width and hot-key position.
struct DetailButton {
  int caption, offset, width, hot;
};
// The position in this array is the number b that detail_flag and open_detail switch on, so the
// order of all three must agree. X and Y rows show just the first entry.
constexpr std::array<DetailButton, 5> detail_buttons{{
    {4, 19, 9, 1},   // hinges
    {5, 30, 8, 1},   // haunches
    {6, 40, 9, 1},   // steps
    {7, 51, 11, 1},  // changes of cross-section
    {8, 64, 9, 1},   // hole regions
}};

// The order of a Z row; X and Y rows go from length straight to details. The value table is no
// input field but runs table_step, and leave ends the loop.
enum class Field { row_start, length, elements, section, details, footer, table, leave };

// Holds screen state and captions, no beam data: the store, insert and delete functions work on
// strein directly, and n() counts the fields there afresh on each call.
class SystemStep : public TableStep<Field> {
 public:
  int run();

 private:
  Field edit(Field field) override;
  void build_screen() override;
  void draw_title();
  void draw_total();
  Field row_start();
  Field length_field();
  Field elements_field();
  Field section_field();
  Field detail_buttons_of_row();
  Field footer();
  bool leave_checks() override;
  // The rows of the direction after rows were inserted or removed.
  void count_rows() { set_rows(std::min(field_count(strein, d_) + 1, max_fields)); }
  int n() const { return field_count(strein, d_); }
  // True on the row behind the last field. It turns false as soon as a length has been stored
  // there, because n() then counts the new field.
  bool empty_row() const { return row_ > n(); }
  // Z fields carry elements, a section and five kinds of detail; in X and Y the step uses a length
  // and a hinge flag.
  bool z_fields() const { return d_ == direction_z; }
  bool detail_flag(int b) const;
  void write_row_values();
  // Draws nothing itself. The flag makes run_fields call build_screen before the next field, which
  // sets up the table for the new direction and starts at row 1.
  void switch_direction(int d) {
    d_ = d;
    strein.Richtung = d;
    rebuild_ = true;
  }
  // The detail window b (hinges, haunches, steps, section changes, hole
  // regions) of the current field.
  void open_detail(int b);

  // Slot 0 stays unused so that the mask's line number is the index.
  std::array<std::string, 17> captions_;  // mask 28, lines 1 .. 16
  int d_ = direction_z;
  // Left column, first table line and bottom line. Fields and buttons are placed relative to c_,
  // so moving the table means changing these values and the matching masks.
  int c_ = 2, first_row_ = 8, footer_row_ = 19;
  // leave_checks compares it with d_ to find out whether the screen still shows another direction.
  int last_shown_ = direction_z;  // the direction the screen was built for
};

// row_ must name an existing field, since it indexes the lists unchecked; detail_buttons_of_row
// returns early on the empty row for this reason. In X and Y the hinge flag answers whatever b is.
bool SystemStep::detail_flag(int b) const {
  if (!z_fields()) {
    const auto& list = d_ == direction_x ? strein.Abschn1 : strein.Abschn2;
    return list[static_cast<std::size_t>(row_ - 1)].hinge_flag != 0;
  }
  const Feldsatz& f = strein.Feld[static_cast<std::size_t>(row_ - 1)];
  switch (b) {
    case 0: return f.Gelflag != 0;
    case 1: return f.Vouflag != 0;
    case 2: return f.Absflag != 0;
    case 3: return f.Sprflag != 0;
    default: return f.Lochflag != 0;
  }
}

// Works on the current row, so row_ has to be set before the call. The hole window also needs the
// Dxloch value for the section of that field.
void SystemStep::open_detail(int b) {
  switch (b) {
    case 0: Ss_gel(row_); break;
    case 1: Ss_vout(row_); break;
    case 2: Ss_abs(row_); break;
    case 3: Ss_spr(row_); break;
    default: Ss_loch(row_, Dxloch(strein, strein.Feld[static_cast<std::size_t>(row_ - 1)].section)); break;
  }
}

void SystemStep::draw_title() {
  framework::Lmtief(3, 31, 16, first_chars(captions_[2], 16));
  std::string line = first_chars(captions_[3], 16);
  // The caption for the common division names no single direction. Otherwise the letter replaces
  // the fourteenth character, for example 'Z' when d_ is 3.
  if (common_division()) line = first_chars(captions_[15], 19);
  else line[13] = direction_letter(d_);
  framework::Lmtief(4, 31, static_cast<int>(line.size()), line);
}

// Trglaen: the total length into Rstr(29), drawn sunken beside the bottom
// line's buttons.
void SystemStep::draw_total() {
  // Lengths are kept in strein's own unit; the factor turns them into the displayed one.
  const float total = Trglaen(strein) * word(strein, rstr::length_factor);
  std::string caption = first_chars(captions_[13], 17);
  // Both forms end before index 13: 7 + 6 and 6 + 7 characters. The unit text from index 14 on is
  // thus not overwritten, and substr keeps a longer number from pushing it along.
  if (word(strein, istr::length_unit) == 1) caption.replace(7, 6, formatted("f6.0", total).substr(0, 6));
  else caption.replace(6, 7, formatted(word(strein, istr::length_unit) == 2 ? "f7.1" : "f7.3", total).substr(0, 7));
  framework::Lmtief(footer_row_, c_ + 35, 17, caption);
}

// Called once by run and later whenever rebuild_ is set. It ends on row 1, so the row edited
// before is not kept.
void SystemStep::build_screen() {
  // Must come before d_ is copied to strein.Richtung and last_shown_, or these would still name X
  // or Y.
  if (common_division()) d_ = direction_z;
  strein.Richtung = d_;
  last_shown_ = d_;
  framework::Eas();
  framework::rdmsk(st_bd.input_mask_file, 99);
  framework::Lmfill(3, 3, 1, 30, background);
  framework::rdmsk(st_bd.input_mask_file, 28);
  // msktxt takes no mask number and reads the mask loaded last, so the captions are copied before
  // mask 27 is read further down.
  for (int k = 1; k <= 16; ++k) captions_[static_cast<std::size_t>(k)] = framework::msktxt(k);
  // Characters 15 to 17 of the total-length caption: the length unit.
  captions_[13] = first_chars(captions_[13], 17);
  captions_[13].replace(14, 3, first_chars(strein.Einhl.view(), 2) + " ");
  draw_title();
  framework::Lmtief(23, 49, 8, first_chars(captions_[14], 8));
  // Clears the table's shared state before Tabpar and set_up_table fill it, so that nothing from
  // the previously shown direction is carried over.
  tabelle_com = TabelleCom{};
  framework::rdmsk(st_bd.input_mask_file, 27);
  framework::Tabpar(c_, first_row_, footer_row_, 0);
  // In display mode the field methods draw and pass on without acting on input, so the first pass
  // puts the existing values on the screen.
  mode_ = 1;
  // One row more than there are fields, up to the limit: 3 fields give 4 rows, the fourth taking
  // the next field.
  set_up_table(std::min(n() + 1, max_fields));
  draw_total();
  row_ = 1;
  // If this stayed set, run_fields would build the screen before each field and never get past
  // row_start.
  rebuild_ = false;
}

void SystemStep::write_row_values() {
  // Blanks the line behind the length, which may still show another field's elements, section and
  // buttons. With c_ = 2 this is 59 columns from column 15 on.
  if (empty_row()) framework::Lmfill(line_, c_ + 13, 1, 74 - c_ - 13, background);
}

// prepare_row has to come first because it puts the row's screen line into line_, which the
// following field methods draw on.
Field SystemStep::row_start() {
  prepare_row();
  // Two digits and the terminating zero fit; the remainder by 100 keeps the number that short.
  char number[4];
  std::snprintf(number, sizeof number, "%2d", row_ % 100);
  framework::Fnw(c_ + 2, line_, 2, number);
  write_row_values();
  return Field::length;
}

// Shows and reads the length in the displayed unit and hands the typed value to store_length
// unconverted. On the empty row an accepted length creates the field, which is then drawn in full.
Field SystemStep::length_field() {
  // Stays set for the fields after this one; run clears it when the step ends.
  mpull.help_topic_1 = help_system;
  mpull.help_topic_2 = 0;
  const std::string format = strein.Gcode[6].trimmed();
  const int width = format_width(format);
  const auto length_of = [this](int i) {
    // Covers the empty row and a direction without fields, where there is no entry to read.
    if (i < 1 || i > n()) return 0.0f;
    const std::size_t k = static_cast<std::size_t>(i - 1);
    return z_fields() ? strein.Feld[k].length : (d_ == direction_x ? strein.Abschn1 : strein.Abschn2)[k].length;
  };
  const float shown = length_of(row_) * word(strein, rstr::length_factor);
  // Proposes the length of the row above: row 3 offers that of field 2. Row 1 has none above and
  // offers its own.
  const float proposal = length_of(row_ > 1 ? row_ - 1 : row_) * word(strein, rstr::length_factor);
  float typed = 0;
  std::string buffer;
  int iret = 0;
  framework::Fne(c_ + 6, line_, width, format, shown, "N", proposal, "", iret, mode_, typed, buffer);
  last_code_ = iret;
  // The empty row has no elements or section to draw, so it goes to details, which passes on to
  // the bottom line.
  if (mode_ == 1) return z_fields() && !empty_row() ? Field::elements : Field::details;
  switch (iret) {
    case rc::previous_page:
      // A page back from the first row goes back to the step before.
      if (row_ == 1) {
        result_ = rc::previous_page;
        return Field::leave;
      }
      // last_code_ still holds the page key, and table_step moves by it.
      return Field::table;
    case rc::next_page:
    case rc::previous_field:
    case rc::previous_field_arrow: return Field::table;
    case rc::leave_mask: return Field::leave;
    case rc::next_field:
    // Without an accepted length the empty row is no field yet, so its other fields are skipped.
    case rc::next_field_arrow: return empty_row() ? Field::footer : z_fields() ? Field::elements : Field::details;
    case rc::accepted: break;
    default: return Field::length;
  }
  // Has to be read before store_length: once the field is stored, empty_row() is false and the new
  // row could not be told from an old one.
  const bool appended = empty_row();
  if (const int message = store_length(strein, d_, row_, typed); message != 0) {
    framework::Pomoc(message);
    return Field::length;
  }
  draw_total();
  if (appended) {
    // The new field is drawn with its values before editing goes on in it.
    if (z_fields() && strein.Feld[static_cast<std::size_t>(row_ - 1)].section == 0 &&
        word(strein, istr::section_count) > 0)
      strein.Feld[static_cast<std::size_t>(row_ - 1)].section = strein.Qszuord[0][0];
    // With mode_ switched to 1, the three calls draw the new row without waiting for input, and
    // their return values are not needed. The last call can also append the next empty row. The
    // second swap brings the input mode back.
    int display = 1;
    std::swap(display, mode_);
    elements_field();
    section_field();
    detail_buttons_of_row();
    std::swap(display, mode_);
    framework::set_event_state(1);
  }
  return z_fields() ? Field::elements : Field::details;
}

Field SystemStep::elements_field() {
  if (empty_row()) return Field::footer;
  Feldsatz& f = strein.Feld[static_cast<std::size_t>(row_ - 1)];
  // Index row_ - 2 is the field above: row 3 reads index 1, which is field 2. Row 1 is held at
  // index 0 and proposes its own value.
  const float proposal = static_cast<float>(strein.Feld[static_cast<std::size_t>(std::max(row_ - 2, 0))].elements);
  float typed = 0;
  std::string buffer;
  int iret = 0;
  framework::Fne(c_ + 13, line_, 4, "f2.0", static_cast<float>(f.elements), "N", proposal, "", iret, mode_, typed,
                 buffer);
  last_code_ = iret;
  if (mode_ == 1) return Field::section;
  switch (iret) {
    case rc::next_page:
    case rc::previous_page: return Field::table;
    case rc::previous_field:
    case rc::previous_field_arrow: return Field::length;
    case rc::leave_mask: return Field::leave;
    case rc::next_field:
    case rc::next_field_arrow: return Field::section;
    case rc::accepted: break;
    default: return Field::elements;
  }
  if (const int message = store_elements(strein, row_, typed); message != 0) {
    framework::Pomoc(message);
    return Field::elements;
  }
  return Field::section;
}

Field SystemStep::section_field() {
  if (empty_row()) return Field::footer;
  Feldsatz& f = strein.Feld[static_cast<std::size_t>(row_ - 1)];
  // A field without a section gets the first one of the list, even while just being drawn. With no
  // sections defined it stays 0.
  if (f.section == 0 && word(strein, istr::section_count) > 0) f.section = strein.Qszuord[0][0];
  // The pull-down list: the sections not tied to another, in list order,
  // placed at the row but not lower than nine rows above the bottom line.
  std::vector<float> values;
  std::vector<std::string> items;
  for (int k = 1; k <= std::min(word(strein, istr::section_count), 16); ++k) {
    const auto& q = strein.Qszuord[static_cast<std::size_t>(k - 1)];
    if (q[1] != 0) continue;
    char number[8];
    std::snprintf(number, sizeof number, "%3d", q[0] % 1000);
    // The value is the section's number, not its list position, which can differ once tied
    // sections are skipped. Both vectors must grow together, as an item and its value share an
    // index.
    values.push_back(static_cast<float>(q[0]));
    items.push_back(std::string(number) + " - " + section_name(k));
  }
  const int list_row = std::max(1, std::min(line_, footer_row_ - 1 - 9));
  // Not used by name again, but it lives until the method returns and so spans the Fne call below.
  const PickList list(std::move(items), std::move(values), list_row, c_ + 19, 23, 9);
  const float proposal = static_cast<float>(strein.Feld[static_cast<std::size_t>(std::max(row_ - 2, 0))].section);
  float typed = 0;
  std::string buffer;
  int iret = 0;
  framework::Fne(c_ + 16, line_, 4, "f2.0", static_cast<float>(f.section), "N", proposal, "", iret, mode_, typed,
                 buffer);
  last_code_ = iret;
  if (mode_ == 1) return Field::details;
  switch (iret) {
    case rc::next_page:
    case rc::previous_page: return Field::table;
    case rc::previous_field:
    case rc::previous_field_arrow: return Field::elements;
    case rc::leave_mask: return Field::leave;
    case rc::next_field:
    case rc::next_field_arrow: return Field::details;
    case rc::accepted: break;
    default: return Field::section;
  }
  if (const int message = store_section(strein, row_, typed); message != 0) {
    framework::Pomoc(message);
    return Field::section;
  }
  return Field::details;
}

// In input mode each button is tested and, when pressed, opens its window; in both modes it is
// then drawn, pressed if the field has such a detail.
Field SystemStep::detail_buttons_of_row() {
  if (empty_row()) return Field::footer;
  const int buttons = z_fields() ? static_cast<int>(detail_buttons.size()) : 1;
  for (int b = 0; b < buttons; ++b) {
    const DetailButton& k = detail_buttons[static_cast<std::size_t>(b)];
    const std::string caption = first_chars(captions_[static_cast<std::size_t>(k.caption)], k.width);
    const int column = c_ + k.offset;
    // mode_ is tested first, so a display pass never asks for a press.
    if (mode_ == 2 && framework::Lmtein(column, line_, k.width, caption, k.hot, mode_, 1).hit != 0) {
      framework::set_event_state(1);
      if (b == 1 && !haunch_partner_exists(strein)) {
        framework::Pomoc(msg::no_haunch_partner);
      } else if (b == 4) {
        // The window opens when St_m3a returns 0. Otherwise its message is shown if it set one,
        // and nothing happens if it did not.
        int message = 0;
        if (St_m3a(strein, row_, message) == 0) open_detail(b);
        else if (message != 0) framework::Pomoc(message);
      } else {
        open_detail(b);
      }
    }
    // Drawn after the window has closed, so that the flag shows what was just entered or removed.
    framework::Lmknop(column, line_, k.width, caption, k.hot, detail_flag(b) ? 1 : 0);
  }
  // The last field gets an empty row behind it for the next one.
  // The table takes the appended row as the next one; this row stays on its
  // own line.
  if (row_ == n() && rows_ == row_ && row_ < max_fields) {
    // table_count hands line_ on to tabelle, so the line is kept here and put back afterwards.
    const int line = line_;
    // Must be raised before table_count, which takes the count from rows_.
    ++rows_;
    table_count(11);
    line_ = line;
    // The new empty row is shown at once.
    if (line + 1 < footer_row_) {
      char number[4];
      std::snprintf(number, sizeof number, "%2d", (row_ + 1) % 100);
      framework::Fnw(c_ + 2, line + 1, 2, number);
      const std::string format = strein.Gcode[6].trimmed();
      framework::Fnw(c_ + 6, line + 1, format_width(format), formatted(format, 0.0f));
    }
  }
  return Field::footer;
}

// Tests the buttons one after another. Delete, insert, copy, a change of direction and the sketch
// return at once when pressed, so later buttons are not tested in that pass.
Field SystemStep::footer() {
  // While the rows are drawn, the bottom line is left until the last row.
  if (mode_ == 1 && row_ != rows_) return Field::table;
  if (mode_ == 2 && framework::screen_item(6) == status_row) return Field::table;
  const auto caption = [this](int line, std::size_t width) { return first_chars(captions_[static_cast<std::size_t>(line)], width); };
  // Delete.
  if (framework::Lmtein(c_ + 1, footer_row_, 6, caption(9, 6), 3, mode_, 1).hit != 0) {
    framework::set_event_state(1);
    const RowChange change = delete_field(strein, common_division() ? direction_z : d_, row_);
    if (change.message != 0) {
      framework::Pomoc(change.message);
      return Field::length;
    }
    if (common_division()) Feldxy(strein);
    if (change.supports_moved) framework::Pomoc(msg::check_supports);
    // Needs the new field count, so it follows the change. Deleting one of 4 fields takes the rows
    // from 5 to 4; deleting one of 10 leaves 10, the last now empty, and the rows are just shown
    // again.
    count_rows();
    draw_total();
    return Field::row_start;
  }
  // Insert.
  if (framework::Lmtein(c_ + 7, footer_row_, 7, caption(10, 7), 2, mode_, 1).hit != 0) {
    framework::set_event_state(1);
    const RowChange change = insert_field(strein, common_division() ? direction_z : d_, row_);
    if (change.message != 0) {
      framework::Pomoc(change.message);
      return Field::length;
    }
    if (common_division()) Feldxy(strein);
    if (change.supports_moved) framework::Pomoc(msg::check_supports);
    count_rows();
    return Field::row_start;
  }
  // Copy, only with divisions of their own.
  if (!common_division() && framework::Lmtein(c_ + 14, footer_row_, 7, caption(11, 7), 1, mode_, 1).hit != 0) {
    framework::set_event_state(1);
    int copied = 0;
    Kop_fens(copied);
    // Esc in the copy window gives -1 and leaves the screen as it is. After a copy the row count
    // and all lengths may differ, hence the full rebuild.
    if (copied > 0) rebuild_ = true;
    return Field::row_start;
  }
  // Inactive with one common division.
  if (common_division()) framework::Lmknop(c_ + 14, footer_row_, 7, caption(11, 7), 1, 0);
  // End plates, for the Z fields.
  if (z_fields()) {
    if (framework::Lmtein(c_ + 21, footer_row_, 13, caption(16, 13), 6, mode_, 1).hit != 0) {
      framework::set_event_state(1);
      if (field_count(strein, direction_z) == 0) {
        framework::Pomoc(msg::end_plates_without_fields);
      } else {
        Stirn();
      }
    }
    // Drawn after Stirn, so the button shows pressed as soon as plates exist.
    framework::Lmknop(c_ + 21, footer_row_, 13, caption(16, 13), 6, word(strein, istr::end_plate_count) > 0 ? 1 : 0);
  }
  // The directions: pressed all three with one common division.
  for (int d = 1; d <= 3; ++d) {
    // With c_ = 2 the buttons stand at columns 58, 61 and 64, each three wide and touching the
    // next.
    const int column = c_ + 53 + 3 * d;
    const std::string letter = std::string(" ") + direction_letter(d) + " ";
    // The shown direction is not tested, and none is with a common division, so a press there
    // changes nothing.
    if (mode_ == 2 && !common_division() && d != d_ &&
        framework::Lmtein(column, footer_row_, 3, letter, 2, mode_, 1).hit != 0) {
      framework::set_event_state(1);
      switch_direction(d);
      return Field::row_start;
    }
    framework::Lmknop(column, footer_row_, 3, letter, 2, common_division() || d == d_ ? 1 : 0);
  }
  // The sketch.
  const std::string sketch = caption(12, 10);
  if (mode_ == 2 && framework::Lmtein(c_ + 65, footer_row_, 10, sketch, 3, mode_, 1).hit != 0) {
    framework::set_event_state(1);
    if (n() == 0) {
      framework::Pomoc(msg::no_fields);
    } else {
      framework::Lmknop(c_ + 65, footer_row_, 10, sketch, 3, 1);
      // Brings X and Y in line with the Z fields before the sketch is drawn from them.
      if (common_division()) Feldxy(strein);
      if (word(strein, istr::extra_lists) == 1) Zusanp(strein);
      Ss_zeich(sketch_system);
    }
    framework::Lmknop(c_ + 65, footer_row_, 10, sketch, 3, 0);
    return Field::row_start;
  }
  framework::Lmknop(c_ + 65, footer_row_, 10, sketch, 3, 0);
  return Field::table;
}

// Direction and row are set to the failed place before any window opens, because open_detail and
// the row check both depend on them.
bool SystemStep::leave_checks() {
  const SystemCheck check = check_system(strein);
  if (check.message == 0) return true;
  framework::Pomoc(check.message);
  if (check.direction != 0 && check.direction != d_ && !common_division()) {
    d_ = check.direction;
    strein.Richtung = d_;
  }
  // Counted in the direction just set; a row outside its fields leaves row_ unchanged.
  if (check.row >= 1 && check.row <= field_count(strein, d_)) row_ = check.row;
  // The window of the failed detail opens for its field first.
  const int window = check.mask == DetailMask::hinges            ? 0
                     : check.mask == DetailMask::haunches        ? 1
                     : check.mask == DetailMask::steps           ? 2
                     : check.mask == DetailMask::section_changes ? 3
                     : check.mask == DetailMask::hole_regions    ? 4
                                                                 : -1;
  if (window >= 0) open_detail(window);
  // A plate at a place it may not stand: the end-plate window at once in Z.
  if (check.mask == DetailMask::end_plates && d_ == direction_z) Stirn();
  // A rebuild is needed just when the screen still shows another direction than the one now set.
  if (check.direction != 0 && d_ != last_shown_) rebuild_ = true;
  return false;
}

Field SystemStep::edit(Field field) {
  switch (field) {
    case Field::row_start: return row_start();
    case Field::length: return length_field();
    case Field::elements: return elements_field();
    case Field::section: return section_field();
    case Field::details: return detail_buttons_of_row();
    case Field::footer: return footer();
    case Field::table: return table_step();
    case Field::leave: break;
  }
  return Field::leave;
}

int SystemStep::run() {
  // The step reopens in the direction last shown; a value outside 1 to 3 falls back to Z.
  d_ = strein.Richtung >= 1 && strein.Richtung <= 3 ? strein.Richtung : direction_z;
  // rebuild_ starts false, so the loop would not build the first screen by itself.
  build_screen();
  run_fields();
  // Esc in a field returns Field::leave without passing table_step, so result_ has not been set to
  // it yet.
  if (last_code_ == rc::leave_mask) result_ = rc::leave_mask;
  // X and Y always leave the step as copies of the Z lengths without hinges.
  Feldxy(strein);
  mpull.help_topic_1 = 0;
  return result_;
}

// The copy window's buttons: the two other directions.
std::pair<int, int> other_directions(int d) {
  // The order is that of the buttons: for Y the first is X and the second Z. A value other than X
  // or Y counts as Z.
  switch (d) {
    case direction_x: return {direction_y, direction_z};
    case direction_y: return {direction_x, direction_z};
    default: return {direction_x, direction_y};
  }
}

}  // namespace

void St_m3(int& iret) {
  SystemStep step;
  iret = step.run();
}

// Repeats drawing, testing and reading a key until a button is pressed, Enter accepts the current
// choice or Esc gives -1.
void Kopwahl(int& choice, std::pair<int, int> offered, int top, int left) {
  const std::array<int, 2> directions{offered.first, offered.second};
  for (;;) {
    bool done = false;
    for (int k = 1; k <= 2; ++k) {
      // The two buttons stand at left + 4 and left + 12.
      const int column = left + 4 + 8 * (k - 1);
      const std::string letter = std::string(" ") + direction_letter(directions[static_cast<std::size_t>(k - 1)]) + " ";
      if (framework::Lmtein(column, top + 4, 3, letter, 2, 2, 1).hit != 0) {
        choice = k;
        framework::set_event_state(1);
        done = true;
      }
      framework::Lmknop(column, top + 4, 3, letter, 2, k == choice ? 1 : 0);
    }
    if (done) return;
    int iret = 0;
    float unused = 0;
    std::string buffer;
    // A hidden field takes the keys: arrows move, Enter takes, Esc cancels.
    framework::Fne(90, 40, 4, "f1.0", 0, "N", 0, "", iret, 2, unused, buffer);
    switch (iret) {
      case rc::accepted: return;
      case rc::leave_mask: choice = -1; return;
      case rc::next_page:
      case rc::previous_page: break;
      // With two buttons, moving either way reaches the other one: 3 - 1 is 2 and 3 - 2 is 1.
      case rc::previous_field:
      case rc::previous_field_arrow: choice = 3 - choice; break;
      default:
        // Other codes move the choice just when the event state is 1; otherwise the loop goes
        // round with the choice unchanged.
        if (maske.event_state == 1) choice = 3 - choice;
        break;
    }
  }
}

// The Savepos and Sarewin calls at the start and end form pairs on the same slots, in reverse
// order, so a return added in between must not skip the closing ones.
void Kop_fens(int& result) {
  section::Savepos(1, cursor_slot);
  framework::Sarewin(1, screen_slot);
  framework::set_event_state(1);
  framework::rdmsk(st_bd.input_mask_file, 135);
  // Kept in variables because mask 136 is read next, while the texts and buttons still need the
  // window's position.
  const int top = framework::mskpar(5), left = framework::mskpar(6);
  framework::Lmfens(top, left, framework::mskpar(7), framework::mskpar(8));
  framework::rdmsk(st_bd.input_mask_file, 136);
  framework::Fnw(left + 2, top + 1, framework::mskpar(8) - 4, framework::msktxt(1));
  framework::Fnw(left + 2, top + 2, framework::mskpar(8) - 4, framework::msktxt(2));
  const int into = strein.Richtung >= 1 && strein.Richtung <= 3 ? strein.Richtung : direction_z;
  const std::pair<int, int> offered = other_directions(into);
  int choice = 1;
  Kopwahl(choice, offered, top, left);
  result = choice;
  // On Esc nothing is copied and the caller receives -1. If Y is shown and the second button
  // pressed, the Z division replaces that of Y.
  if (choice > 0) copy_division(strein, into, choice == 1 ? offered.first : offered.second);
  framework::Sarewin(2, screen_slot);
  section::Savepos(2, cursor_slot);
}

}  // namespace beam
