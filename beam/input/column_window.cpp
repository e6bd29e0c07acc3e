/*
 * Runs the window in which the columns below and above the beam at one support are entered. Stiele
 * opens it on a copy of the support's record; run hands a slot index to edit, which answers with
 * the next slot or a closing code. Slots 0 to 6 are the row below, 7 to 13 the row above, 14 is
 * the end button. The copy goes back to strein only when the end button was pressed and
 * columns_closing_check has no message. edit_number serves both to draw a field (mode_ 1) and to
 * edit it (mode_ 2), so run sets the mode before each edit.
 */
#include "beam/input/column_window.h"

#include "beam/input/pick_list.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "beam/input/st_bd.h"
#include "beam/input/strein_words.h"
#include "beam/input/supports.h"
#include "beam/input/table_step.h"
#include "framework/core/mask_header.h"
#include "framework/core/text_utils.h"
#include "framework/window/buttons_frames.h"
#include "framework/window/field_display.h"
#include "framework/window/field_help.h"
#include "framework/window/field_input.h"
#include "framework/window/field_seams.h"
#include "framework/window/mask_reader.h"
#include "framework/window/pulldown.h"
#include "framework/window/screen_images.h"
#include "framework/window/text_cells.h"
#include "incl/mpull.h"
#include "incl/mskcom.h"
#include "incl/quer_psk.h"

namespace beam {
namespace {

namespace rc = framework::iret_code;

constexpr int help_columns = -67;

// The words of one column (below or above) of the window's record.
struct ColumnWords {
  std::int32_t& present;
  float& length;
  float& area;
  float& I;
  float& E;
  std::int32_t& rigid;
  std::int32_t& section;
};
// The members are references into the record passed in: assigning to one changes that record,
// which must outlive the result.
ColumnWords words(Lagersatz& c, bool above) {
  if (above) return {c.above, c.length_above, c.area_above, c.I_above, c.E_above, c.rigid_above, c.section_above};
  return {c.below, c.length_below, c.area_below, c.I_below, c.E_below, c.rigid_below, c.section_below};
}

// The fields of a row in their order; the end button after the row above.
enum class Slot { presence, length, section, area, inertia, modulus, far_end };
constexpr int slots_per_row = 7;
constexpr int end_button = 2 * slots_per_row;
// Far below -1, which is what stepping up from slot 0 gives, so that run can tell the two apart.
constexpr int close_window = -100;  // Esc: nothing taken

// Area of the row above is 7 + 3 = 10; the editing methods reverse this with 10 >= 7 for the row
// and 10 % 7 = 3 for the slot.
int slot_index(bool above, Slot s) { return (above ? slots_per_row : 0) + static_cast<int>(s); }

int field_index(const ColumnsCheck& check) {
  switch (check.field) {
    case ColumnField::presence: return slot_index(check.above, Slot::presence);
    case ColumnField::length: return slot_index(check.above, Slot::length);
    case ColumnField::section: return slot_index(check.above, Slot::section);
    case ColumnField::area: return slot_index(check.above, Slot::area);
    case ColumnField::inertia: return slot_index(check.above, Slot::inertia);
    case ColumnField::modulus: return slot_index(check.above, Slot::modulus);
  }
  return 0;
}

std::string section_name(int number) {
  for (int k = 1; k <= word(strein, istr::section_count) && k <= static_cast<int>(strein.Qszuord.size()); ++k) {
    if (strein.Qszuord[static_cast<std::size_t>(k - 1)][0] != number) continue;
    // The two tables run in parallel: the number is looked up in Qszuord and the name read at the
    // same position of quer_psk. A number that is not found gives an empty name.
    const Qseintrag& e = quer_psk.sections[static_cast<std::size_t>(k - 1)];
    switch (e.type_letter) {
      case 'S': return e.s_name.str();
      case 'G': return e.g_name.str();
      default: return e.w_name.str();
    }
  }
  return {};
}

class ColumnWindow {
 public:
  // The support number is used as an index unchecked here; Stiele has tested its range before.
  explicit ColumnWindow(int j) : j_(j), record_(strein.Lager3[static_cast<std::size_t>(j - 1)]) {}
  void run();

 private:
  void draw_frame();
  void draw_row(bool above);
  void draw_all();
  // The field of slot |index|; the next slot, or close_window to close
  // without taking anything, or end_button + 1 to run the closing checks.
  int edit(int index);
  int edit_number(int index);
  int edit_button(int index);
  int buttons_hit(int index);
  int row_of(bool above) const { return r0_ + 6 + (above ? 1 : 0); }

  int j_;
  Lagersatz record_;
  std::array<std::string, 5> captions_;
  int r0_ = 9, c0_ = 4;
  int mode_ = 1;
  // Starts true so that the first pass of run draws both rows.
  bool redraw_ = true;
  // The direction in which edit passes over slots that cannot be edited. Without it, a step up
  // onto such a slot would be sent straight down again.
  bool going_up_ = false;
};

void ColumnWindow::draw_frame() {
  framework::rdmsk(st_bd.input_mask_file, 68);
  const int p5 = framework::mskpar(5), p6 = framework::mskpar(6), p7 = framework::mskpar(7), p8 = framework::mskpar(8);
  r0_ = p5 + 1;
  c0_ = p6 + 1;
  framework::Lmfens(p5, p6, p7, p8);
  framework::Lmtumr(r0_, p5 + p7 - 2, c0_, p6 + p8 - 3, 1, 0);
  // Its column headings inside the box.
  framework::rdmsk(st_bd.input_mask_file, 68);
  framework::rdmsk(st_bd.input_mask_file, 69);
  for (int k = 1; k <= 5; ++k) captions_[static_cast<std::size_t>(k - 1)] = framework::msktxt(k);
  std::string title = captions_[0].substr(0, 23);
  // Padded to the full 23 characters, because the support number is written into positions 20 and
  // 21 whatever the caption's length.
  title.resize(23, ' ');
  char number[4];
  // At most two digits remain, which with the terminating zero fit the buffer; support 5 becomes a
  // blank and a 5.
  std::snprintf(number, sizeof number, "%2d", j_ % 100);
  title[20] = number[0];
  title[21] = number[1];
  framework::Lmtief(r0_ + 1, c0_ + 22, 23, title);
  framework::Fnw(c0_ + 12, r0_ + 4, 2, std::string(strein.Einhl.view()));
}

void ColumnWindow::draw_row(bool above) {
  const int row = row_of(above);
  ColumnWords c = words(record_, above);
  framework::Lmknop(c0_ + 2, row, 7, captions_[above ? 2 : 1].substr(0, 7), 1, c.present != 0 ? 1 : 0);
  if (c.present == 0) {
    // Wipes values and far-end buttons left from when the column was present; its presence button
    // stays.
    framework::Lmfill(row, c0_ + 10, 1, 58, background);
    return;
  }
  for (Slot s : {Slot::length, Slot::section, Slot::area, Slot::inertia, Slot::modulus}) {
    const int saved = mode_;
    // In mode 1 edit_number returns right after painting, before it looks at keys or stores
    // anything. The mode is put back because it belongs to the edit loop.
    mode_ = 1;
    edit_number(slot_index(above, s));
    mode_ = saved;
  }
  framework::Lmknop(c0_ + 20, row, 8, captions_[3].substr(0, 8), 1, c.rigid == 0 ? 1 : 0);
  framework::Lmknop(c0_ + 28, row, 13, captions_[4].substr(0, 13), 1, c.rigid == 1 ? 1 : 0);
  if (c.section != 0) framework::Lmfill(row, c0_ + 42, 1, 26, background);
}

void ColumnWindow::draw_all() {
  draw_row(false);
  draw_row(true);
  redraw_ = false;
}

// The presence and far-end buttons of both rows: a hit changes the record
// and redraws; the cursor goes on at the length of a column turned on,
// else stays. -1 when no button was chosen.
int ColumnWindow::buttons_hit(int index) {
  for (bool above : {false, true}) {
    const int row = row_of(above);
    ColumnWords c = words(record_, above);
    if (framework::Lmtein(c0_ + 2, row, 7, captions_[above ? 2 : 1].substr(0, 7), 1, 2, 1).hit != 0) {
      c.present = c.present != 0 ? 0 : 1;
      redraw_ = true;
      if (c.present == 0) {
        // Area, I, E and the far end stay in the working copy, so a column turned off by mistake
        // gets them back when it is turned on again. Length and section have to be entered anew.
        c.length = 0.0f;
        c.section = 0;
        return index;
      }
      going_up_ = false;
      return slot_index(above, Slot::length);
    }
    // An absent column shows no far-end buttons, so none may be hit.
    if (c.present == 0) continue;
    for (int rigid : {0, 1}) {
      const int column = rigid == 0 ? c0_ + 20 : c0_ + 28;
      const int width = rigid == 0 ? 8 : 13;
      const std::string caption =
          captions_[static_cast<std::size_t>(3 + rigid)].substr(0, static_cast<std::size_t>(width));
      if (framework::Lmtein(column, row, width, caption, 1, 2, 1).hit != 0) {
        c.rigid = rigid;
        redraw_ = true;
        return index;
      }
    }
  }
  return -1;
}

int ColumnWindow::edit_number(int index) {
  const bool above = index >= slots_per_row;
  const auto slot = static_cast<Slot>(index % slots_per_row);
  const int row = row_of(above);
  ColumnWords c = words(record_, above);
  ColumnWords below = words(record_, false);
  mpull.help_topic_1 = help_columns;
  mpull.help_topic_2 = 0;
  float typed = 0;
  std::string buffer;
  int iret = 0;
  // The row above proposes the values of the row below.
  auto field = [&](int column, const std::string& format, float value, float proposal) {
    // For the row below, the proposal is the field's own value.
    framework::Fne(column, row, static_cast<int>(format.size()), format, value, "N", above ? proposal : value, "", iret,
                   mode_, typed, buffer);
  };
  switch (slot) {
    case Slot::length:
      // Shown in the user's length unit and divided by the same factor when taken: with a factor
      // of 100, a length of 3.5 appears as 350 and is stored as 3.5.
      field(c0_ + 10, strein.Gcode[6].trimmed(), c.length * word(strein, rstr::length_factor),
            below.length * word(strein, rstr::length_factor));
      break;
    case Slot::section: {
      float value = static_cast<float>(c.section);
      Stielqs(row, c0_, value, static_cast<float>(below.section), mode_, iret);
      // The section number travels on as a float like the other values, so that one switch below
      // can take them all.
      typed = value;
      break;
    }
    // A and I as typed: six decimals would round a small column's I.
    case Slot::area:
      typed_value_field(c0_ + 42, row, 8, "f8.6", c.area, above ? below.area : c.area, iret, mode_, typed);
      break;
    case Slot::inertia:
      typed_value_field(c0_ + 51, row, 8, "f8.6", c.I, above ? below.I : c.I, iret, mode_, typed);
      break;
    case Slot::modulus: field(c0_ + 60, "f8.1", c.E, below.E); break;
    default: return index + 1;
  }
  if (mode_ == 1) return index + 1;
  // A button goes before the field: whatever was typed is dropped and the record keeps its former
  // value.
  if (const int target = buttons_hit(index); target >= 0) return target;
  switch (iret) {
    case rc::previous_field:
    case rc::previous_field_arrow: return index - 1;
    case rc::next_field:
    case rc::next_field_arrow: return index + 1;
    case rc::next_page: return end_button;
    // Counts as a step up for edit. If the column below is absent, its length slot 1 is passed
    // upwards and the cursor lands on its presence button, slot 0.
    case rc::previous_page: return slot_index(false, Slot::length);
    case rc::leave_mask: return close_window;
    // Only an accepted entry goes on to be checked and stored; the other keys move the cursor and
    // leave the record alone.
    case rc::accepted: break;
    default: return index;
  }
  switch (slot) {
    case Slot::length:
      if (framework::Sgntol(typed) != 1) {
        framework::Pomoc(message_value_not_positive);
        return index;
      }
      c.length = typed / word(strein, rstr::length_factor);
      break;
    case Slot::section: {
      const int number = typed_kind(typed);
      if (number != 0 && !section_defined(strein, number)) {
        framework::Pomoc(message_no_such_section);
        return index;
      }
      if ((number == 0) != (c.section == 0)) redraw_ = true;
      c.section = number;
      // Values typed earlier must not stay beside a section number; going back to 0 means entering
      // them again.
      if (number != 0) c.area = c.I = c.E = 0.0f;
      break;
    }
    default: {
      const float value = typed;
      // A, I and E are refused only when not above 0: small sections have
      // an I far below the framework's sign tolerance.
      if (!column_value_positive(value)) {
        framework::Pomoc(message_value_not_positive);
        return index;
      }
      (slot == Slot::area ? c.area : slot == Slot::inertia ? c.I : c.E) = value;
      break;
    }
  }
  return index + 1;
}

int ColumnWindow::edit_button(int index) {
  const bool above = index >= slots_per_row;
  const auto slot = static_cast<Slot>(index % slots_per_row);
  ColumnWords c = words(record_, above);
  mpull.help_topic_1 = help_columns;
  mpull.help_topic_2 = 0;
  float unused = 0;
  std::string buffer;
  int iret = 0;
  framework::Fne(90, 40, 4, "f1.0", 0.0f, "N", 0.0f, "", iret, 2, unused, buffer);
  if (const int target = buttons_hit(index); target >= 0) return target;
  // Set here because edit returns the result of this method directly, without deriving the
  // direction as it does for number fields.
  going_up_ = iret == rc::previous_field || iret == rc::previous_field_arrow;
  switch (iret) {
    case rc::previous_field:
    case rc::previous_field_arrow: return index - 1;
    case rc::next_field:
    case rc::next_field_arrow: return index + 1;
    case rc::next_page: return end_button;
    case rc::previous_page: return slot_index(false, Slot::presence);
    case rc::leave_mask: return close_window;
    case rc::accepted: break;
    default: return index;
  }
  redraw_ = true;
  if (slot == Slot::far_end) {
    c.rigid = c.rigid != 0 ? 0 : 1;
    // After turning a column off, the next slots are passed over: from slot 0 the cursor runs
    // through 1 to 6 and stops at 7, the presence button of the row above.
    return index + 1;
  }
  c.present = c.present != 0 ? 0 : 1;
  if (c.present == 0) {
    c.length = 0.0f;
    c.section = 0;
  }
  return index + 1;
}

int ColumnWindow::edit(int index) {
  if (index == end_button) {
    mpull.help_topic_1 = help_columns;
    mpull.help_topic_2 = 0;
    int first = 2, code = 0;
    framework::Lmclbf();
    framework::Endc(first, code);
    if (const int target = buttons_hit(index); target >= 0) return target;
    going_up_ = code == rc::previous_field || code == rc::previous_field_arrow;
    switch (code) {
      case rc::previous_field:
      // With going_up_ set, edit passes on upwards where the modulus is not editable: to slot 9
      // when the upper column has a section number, to its presence button 7 when it is absent.
      case rc::previous_field_arrow: return slot_index(true, Slot::modulus);
      case rc::next_field:
      case rc::next_field_arrow: return end_button;
      case rc::previous_page: return slot_index(false, Slot::presence);
      case rc::leave_mask: return close_window;
      // Any other key, Enter included, asks run for the closing checks.
      default: return end_button + 1;
    }
  }
  const bool above = index >= slots_per_row;
  const auto slot = static_cast<Slot>(index % slots_per_row);
  ColumnWords c = words(record_, above);
  // The presence and far-end buttons take a key in a field out of sight:
  // Enter presses the button of the slot (the presence toggles, the far
  // end turns); their keys or a click work from any field.
  const int pass = going_up_ ? index - 1 : index + 1;
  if (slot == Slot::far_end && c.present == 0) return pass;
  if (slot == Slot::presence || slot == Slot::far_end) return edit_button(index);
  if (c.present == 0) return pass;
  // With a section number these three fields are blank and their values zero, so the cursor must
  // not stop there.
  if (c.section != 0 && (slot == Slot::area || slot == Slot::inertia || slot == Slot::modulus)) return pass;
  const int next = edit_number(index);
  // Derived from the result, so arrows, page keys and buttons all leave the right direction for
  // the next slot.
  going_up_ = next < index;
  return next;
}

void ColumnWindow::run() {
  framework::Sarewin(1, 2, 5, 23);
  int keyboard = 1;
  framework::Lmgpma(1, 1, keyboard);
  draw_frame();
  int index = slot_index(false, Slot::presence);
  bool closed = false;
  for (;;) {
    if (redraw_) draw_all();
    mode_ = 2;
    int next = edit(index);
    // Tested before the check for negative slots, which would otherwise take Esc for a step up
    // from the first field.
    if (next == close_window) break;
    if (next < 0) {
      // Up from the first field: the first field that is edited.
      going_up_ = false;
      next = slot_index(false, Slot::presence);
    }
    if (next == end_button + 1) {
      const ColumnsCheck check = columns_closing_check(strein, record_);
      if (check.message == 0) {
        closed = true;
        break;
      }
      framework::Pomoc(check.message);
      // The window stays open with the cursor on the field the check complains about.
      next = field_index(check);
    }
    index = next;
  }
  // After Esc the flag is still false and the support keeps its former columns.
  if (closed) strein.Lager3[static_cast<std::size_t>(j_ - 1)] = closed_columns(record_);
  mpull.help_topic_1 = 0;
  // Counterpart of the Sarewin call at the start. Both ways out of the loop are breaks, so it runs
  // after Esc as well.
  framework::Sarewin(2, 2, 5, 23);
}

}  // namespace

// Edits a number as text, so that the digits come back as typed instead of rounded to the format.
// |taken| is written only when the entry is accepted; in mode 1 and after any other key it keeps
// what the caller put there.
void typed_value_field(int column, int row, int nch, std::string_view format, float value, float proposal, int& iret,
                       int mode, float& taken) {
  // The caller's "f8.6" becomes "(F8.6)", the form handed to field_number_text.
  std::string edit_format = "(" + std::string(format) + ")";
  for (char& ch : edit_format) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  const auto cells = static_cast<std::size_t>(nch);
  const std::string shown = framework::field_number_text(value, edit_format).substr(0, cells);
  const std::string proposed = framework::field_number_text(proposal, edit_format).substr(0, cells);
  for (;;) {
    std::string buffer;
    float unused = 0;
    framework::Fne(column, row, nch, shown, 0, "S", 0, proposed, iret, mode, unused, buffer);
    if (mode == 1 || iret != rc::accepted) return;
    // The field shows six decimals: a proposal taken by Tab, or the shown
    // value passed with Enter, keeps the exact value behind the text
    // rather than its rounded image (an I of 1.71e-5 m⁴ would become 1.7e-5).
    if (mskcom.iret == rc::take_proposal) {
      taken = proposal;
      return;
    }
    if (framework::trim_blanks(buffer) == framework::trim_blanks(shown)) {
      taken = value;
      return;
    }
    // Text that is no number beeps and opens the field again with the former value.
    if (field_number(buffer, taken)) return;
    framework::field_beep(1);
  }
}

void Stiele(int j) {
  if (j < 1 || j > static_cast<int>(strein.Lager3.size())) return;
  ColumnWindow window(j);
  window.run();
}

// Number field for a column's section, with the selectable sections as a list below it. |value|
// changes only when the entry is accepted; after any other key the caller still holds the former
// number.
void Stielqs(int row, int c0, float& value, float proposal, int mode, int& iret) {
  std::vector<std::string> items;
  std::vector<float> values;
  for (int v : column_section_values(strein)) {
    char number[8];
    std::snprintf(number, sizeof number, "%3d", v);
    items.push_back(std::string(number) + " - " + (v == 0 ? std::string("Allgemein") : section_name(v)));
    values.push_back(static_cast<float>(v));
  }
  // Each item carries its own section's number, also after scrolling.
  const PickList list(std::move(items), std::move(values), row + 1, c0 + 21, 23, 8);
  float typed = value;
  std::string buffer;
  framework::Fne(c0 + 17, row, 4, "f2.0", value, "N", proposal, "", iret, mode, typed, buffer);
  if (iret == rc::accepted) value = typed;
}

}  // namespace beam
