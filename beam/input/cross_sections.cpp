/*
 * Edits the list of cross sections as a table: a row goes from its number to its type and then the
 * buttons, and each handler returns the step to go to next. A number typed in the empty row after
 * the last section creates one, and a confirmed type opens the section module's own mask. The
 * picture, caption and type panels follow the row, with shown_ and shown_kind_ recording what is
 * on the screen. There is one current mask, so its texts and parameters have to be read before the
 * next rdmsk. Leaving forwards passes through leave_checks(), which also stores the extents of the
 * sections.
 */
#include "beam/input/cross_sections.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>

#include "beam/input/pick_list.h"
#include "beam/input/section_list.h"
#include "beam/input/st_bd.h"
#include "beam/input/strein_words.h"
#include "beam/input/table_step.h"
#include "framework/core/file_open.h"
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
#include "incl/que_mqw.h"
#include "incl/quer_psk.h"
#include "incl/tabelle.h"
#include "platform/records/records.h"
#include "section/composite_section.h"
#include "section/field_position.h"
#include "section/plate_section.h"
#include "section/profile_library.h"
#include "section/rolled_section.h"
#include "section/section_drawing.h"
#include "section/section_table.h"

namespace beam {
namespace {

namespace rc = framework::iret_code;
using platform::Text;

constexpr int help_list = -49;
constexpr int message_no_section = -46;
constexpr int message_no_plate = -26;
constexpr int message_no_part = -27;
const Text<16> automatic_name("automatisch");

// Sections count from 1, so section 1 is sections[0]. The caller keeps s within the array; it may
// be one past the count, as for the empty row.
Qseintrag& entry(int s) { return quer_psk.sections[static_cast<std::size_t>(s - 1)]; }
int count() { return word(strein, istr::section_count); }
using framework::screen_item;
using framework::set_screen_item;

void show_message(int n) { framework::Pomoc(n); }

// The name of the kind of section s.
std::string kind_name(int s) {
  const Qseintrag& e = entry(s);
  // A section whose kind is neither 2 nor 3, including one with no kind yet, is named by its
  // w_name.
  switch (section::Iq_typ(s)) {
    case 2: return e.s_name.str();
    case 3: return e.g_name.str();
    default: return e.w_name.str();
  }
}

// The position of a letter gives the kind: W is 1, S is 2, G is 3. run() replaces the text from
// mask 320, which must supply three letters in this order, since panel_caption() and take_kind()
// index it by kind.
std::string type_letters = "WSG";

std::string panel_caption(int i) { return std::string(" ") + type_letters[static_cast<std::size_t>(i - 1)] + " "; }

// The type panel of kind i, highlighted or plain.
void draw_panel(int i, bool highlighted) {
  // Leaves mask 24, 25 or 26 current, so a caller that still needs texts of its own mask must read
  // them first.
  framework::rdmsk(st_bd.input_mask_file, 23 + i);
  framework::Lmknop(65, 7 * i, 3, panel_caption(i), 2, highlighted ? 1 : 0);
}

bool click_in_panel(int i) {
  // The panels lie seven rows apart: kind 1 takes rows 4 to 9, kind 2 rows 11 to 16 and kind 3
  // rows 18 to 23. Rows 10 and 17 belong to none.
  return maske.event_state >= 2 && maske.cursor_row >= 7 * i - 3 && maske.cursor_row <= 7 * i + 2 &&
         maske.cursor_column >= 63 && maske.cursor_column <= 78;
}

// The profile library and the temporary profile file, open for the step.
class StepFiles {
 public:
  StepFiles() {
    int status = 0;
    framework::Openan(section::library_unit, status, static_cast<int>(section::library_file.size()),
                      section::library_file, framework::open_old, framework::form_unformatted, framework::access_direct,
                      section::library_record_length, 0);
    status = 0;
    framework::Openan(section::temporary_unit, status, static_cast<int>(section::temporary_file.size()),
                      section::temporary_file, framework::open_old, framework::form_unformatted,
                      framework::access_direct, section::temporary_record_length, 0);
  }
  // Closing in the destructor covers each way out of run().
  ~StepFiles() {
    int status = 0;
    framework::Closan(section::library_unit, status);
    framework::Closan(section::temporary_unit, status);
  }
  // A copy would close the same two units a second time.
  StepFiles(const StepFiles&) = delete;
  StepFiles& operator=(const StepFiles&) = delete;
};

enum class Step { row_start, number, type, buttons, table, leave };

class CrossSections : public TableStep<Step> {
 public:
  int run();

 private:
  Step edit(Step step) override;
  Step row_start();
  Step number_field();
  Step type_field();
  Step buttons();
  bool leave_checks() override;
  // The row after the last section, where typing a number creates a new one. With the list full
  // there is no such row in the table.
  bool empty_row() const { return row_ == count() + 1; }
  void write_row(int s);
  void show_section(int s, bool full);
  void edit_section();
  void take_kind(int i);

  std::array<std::string, 4> captions_;
  int L_ = 2, R1_ = 6, RB_ = 23;
  // The section last drawn and the kind whose panel is highlighted. Code that redraws either must
  // update them, because they decide whether the next row needs a new picture or a panel change.
  int shown_ = 1, shown_kind_ = 1;
};

void CrossSections::write_row(int s) {
  // The empty row is blanked from the type column on; its number cells are left to number_field().
  if (s > count()) {
    framework::Lmfill(line_, 7, 1, 20, 2);
    return;
  }
  framework::Lmprin(1, 2, 7, line_, 1, std::string(1, entry(s).type_letter), 1);
  Qs_marke(s, L_, line_);
  framework::Lmtief(line_, 9, 18, " " + kind_name(s));
}

void CrossSections::show_section(int s, bool full) {
  // The kind is raised to at least 1, so that a section without a kind still has a panel to
  // highlight.
  const int kind = std::max(section::Iq_typ(s), 1);
  // The coloured frames are redrawn on request or when the kind changes; otherwise the caption and
  // the ys/zs line are enough.
  St_m2a(kind, full || kind != shown_kind_ ? 1 : 0, s);
  if (kind != shown_kind_) {
    draw_panel(shown_kind_, false);
    draw_panel(kind, true);
  }
  shown_kind_ = kind;
  Qs_bild(s, 1);
  shown_ = s;
}

// The module's mask of the section by its letter, with the module's help.
void CrossSections::edit_section() {
  // The mask name is switched for the module's masks and must be set back afterwards for the
  // fields of this step.
  mpull.mask_name = Text<10>("proskw");
  int haunch = section_partner(row_) != 0 ? 1 : 0;
  switch (entry(row_).type_letter) {
    // The plate and part masks run tables of their own: the list's table
    // state is kept around them.
    case 'S': {
      const TabelleCom saved = tabelle_com;
      section::Psk_styp(row_, haunch);
      tabelle_com = saved;
      break;
    }
    case 'G': {
      const TabelleCom saved = tabelle_com;
      section::Psk_vtyp(row_, haunch);
      tabelle_com = saved;
      break;
    }
    default: {
      // The flag stays 1 only if no other section bears the automatic name. The section being
      // edited is left out of the search, so it does not block itself.
      int automatic = 1;
      for (int k = 1; k <= count(); ++k)
        if (k != row_ && entry(k).w_name == automatic_name) automatic = 0;
      section::Psk_wtyp(row_, automatic);
      break;
    }
  }
  mpull.mask_name = Text<10>("stahtr");
  // The kind is read again after the mask has closed, and the panels are redrawn only if it
  // differs from the highlighted one.
  const int kind = std::max(section::Iq_typ(row_), 1);
  if (kind != shown_kind_) {
    draw_panel(shown_kind_, false);
    draw_panel(kind, true);
    shown_kind_ = kind;
  }
  Qs_bild(row_, 1);
  St_m2a(kind, 0, row_);
  write_row(row_);
  shown_ = row_;
}

void CrossSections::take_kind(int i) {
  const int message = set_section_type(row_, type_letters[static_cast<std::size_t>(i - 1)]);
  // On a message nothing is redrawn, so the row and the picture stay as they were.
  if (message != 0) {
    show_message(message);
    return;
  }
  write_row(row_);
  show_section(row_, true);
}

Step CrossSections::row_start() {
  prepare_row();
  return Step::number;
}

Step CrossSections::number_field() {
  const int proposal = free_section_number();
  // The empty row is given the proposed number and no partner before the field opens, because the
  // field reads its value through section_number().
  if (empty_row()) strein.Qszuord[static_cast<std::size_t>(row_ - 1)] = {proposal, 0};
  // The picture is renewed when the cursor reaches a row other than the one drawn, and only while
  // editing with event state 1.
  if (mode_ == 2 && !empty_row() && row_ != shown_ && maske.event_state == 1) show_section(row_, true);
  mpull.help_topic_1 = help_list;
  mpull.help_topic_2 = 0;
  float typed = 0;
  std::string buffer;
  int iret = 0;
  framework::Fne(4, line_, 4, "f2.0", static_cast<float>(section_number(row_)), "N", static_cast<float>(proposal), "",
                 iret, mode_, typed, buffer);
  last_code_ = iret;
  switch (iret) {
    case rc::previous_page:
      // A page back from the first row goes back to the general data.
      if (mode_ == 2 && row_ == 1) {
        result_ = rc::previous_page;
        return Step::leave;
      }
      return Step::table;
    case rc::next_page:
    case rc::previous_field:
    case rc::previous_field_arrow: return Step::table;
    case rc::leave_mask: return Step::leave;
    case rc::next_field:
    case rc::next_field_arrow:
      // Passing over the empty row without confirming a number creates nothing, and there is no
      // type to edit, so the type field is skipped.
      if (empty_row()) {
        framework::Lmfill(line_, 7, 1, 20, 2);
        return Step::buttons;
      }
      return Step::type;
    default: break;
  }
  // Taken before the renumbering, since a new section raises the count and empty_row() would then
  // answer differently.
  const bool creating = empty_row();
  const int message = renumber_section(row_, typed, creating);
  if (message != 0) {
    show_message(message);
    return Step::number;
  }
  if (creating) {
    write_row(row_);
    set_screen_item(1, 1);
  }
  return Step::type;
}

Step CrossSections::type_field() {
  if (empty_row()) return Step::buttons;
  if (mode_ == 2 && row_ != shown_ && maske.event_state == 1) show_section(row_, true);
  mpull.help_topic_1 = help_list;
  mpull.help_topic_2 = 0;
  const std::string letter(1, entry(row_).type_letter);
  std::string buffer;
  float unused = 0;
  int iret = 0;
  framework::Fne(7, line_, 1, letter, 0, "S", 0, letter, iret, mode_, unused, buffer);
  last_code_ = iret;
  // Show mode writes the row and moves on, so no type is set and no mask opens.
  if (mode_ == 1) {
    write_row(row_);
    return Step::buttons;
  }
  switch (iret) {
    case rc::previous_field:
    case rc::previous_field_arrow: return Step::number;
    case rc::leave_mask: return Step::leave;
    case rc::next_field:
    case rc::next_field_arrow: return Step::buttons;
    case rc::next_page:
    case rc::previous_page: return Step::table;
    default: break;
  }
  // An empty input is passed on as a blank letter, which avoids reading the first character of an
  // empty string.
  const int message = set_section_type(row_, buffer.empty() ? ' ' : buffer[0]);
  if (message != 0) {
    show_message(message);
    return Step::type;
  }
  // Confirming the letter opens the mask of the kind even if the letter is unchanged. The row and
  // picture are drawn first, so that they show the new kind while the mask is open.
  write_row(row_);
  show_section(row_, false);
  edit_section();
  set_screen_item(1, 1);
  // A new empty row is added once the old one is used up. Three sections have four table rows;
  // creating the fourth fills the last, so confirming its type makes it five, unless the maximum
  // is reached.
  if (row_ == count() && rows_ == count() && rows_ < max_sections) {
    ++rows_;
    table_count(11);
  }
  return Step::buttons;
}

Step CrossSections::buttons() {
  // The buttons belong to the whole table, so show mode draws them once, with its last row.
  if (mode_ == 1 && row_ != rows_) return Step::table;
  if (mode_ == 2 && screen_item(6) == status_row) return Step::table;
  if (framework::Lmtein(L_ + 1, RB_, 5, captions_[0], 3, mode_, 1).hit != 0) {
    // The empty row and an empty list are caught here, so delete_section() is not called for a
    // section that does not exist.
    const int message =
        empty_row() || count() == 0 ? message_delete_nothing : delete_section(row_, section::temporary_unit);
    if (message != 0) {
      show_message(message);
      return Step::number;
    }
    // The table keeps one empty row after the sections, up to the maximum. The step then restarts
    // at the row start, as the row may now hold another section.
    set_rows(std::min(count() + 1, max_sections));
    set_screen_item(1, 1);
    return Step::row_start;
  }
  if (framework::Lmtein(L_ + 6, RB_, 6, captions_[1], 2, mode_, 1).hit != 0) {
    int message = message_insert_nothing;
    if (!empty_row() && count() > 0) message = insert_section(row_, section::temporary_unit);
    if (message != 0) {
      show_message(message);
      return Step::number;
    }
    rows_ = std::min(count() + 1, max_sections);
    table_count(10);
    set_screen_item(1, 1);
    return Step::row_start;
  }
  if (framework::Lmtein(L_ + 12, RB_, 6, captions_[3], 5, mode_, 1).hit != 0) {
    if (empty_row()) {
      set_screen_item(1, 1);
      return Step::number;
    }
    // A section that already serves as another's partner cannot be given one of its own.
    if (is_partner_of_other(row_, section_number(row_))) {
      show_message(message_partner_of_other);
      return Step::number;
    }
    Vou_wahl(row_);
    write_row(row_);
    show_section(row_, true);
    return Step::number;
  }
  if (framework::Lmtein(20, 23, 8, captions_[2], 2, mode_, 1).hit != 0) {
    if (empty_row()) {
      set_screen_item(1, 1);
      return Step::number;
    }
    edit_section();
    return Step::number;
  }
  // The type panels react only on a defined row while editing, and not after a leave request.
  if (mode_ == 2 && last_code_ != rc::leave_mask && !empty_row()) {
    for (int i = 1; i <= 3; ++i) {
      // A hit on the caption or anywhere in the panel's area counts. Clicking the kind the section
      // already has does nothing.
      const bool hit = framework::Lmtein(65, 7 * i, 3, panel_caption(i), 2, mode_, 0).hit != 0 || click_in_panel(i);
      if (hit && section::Iq_typ(row_) != i) {
        take_kind(i);
        return Step::type;
      }
    }
  }
  return Step::table;
}

// Leaving forwards: a section at least; every S and G section checked by
// the module; then the extents of each section into its entry.
bool CrossSections::leave_checks() {
  if (count() == 0) {
    show_message(message_no_section);
    return false;
  }
  mpull.mask_name = Text<10>("proskw");
  for (int s = 1; s <= count(); ++s) {
    const Qseintrag& e = entry(s);
    bool failed = false;
    // Rolled sections pass without a check. A plate or composite section needs at least one plate
    // or part before the module is asked to test it.
    if (e.type_letter == 'S') {
      if (e.plate_count < 1) {
        show_message(message_no_plate);
        failed = true;
      } else {
        int row = 0;
        failed = section::Psk_stes(s, row) != section::plate_check_passed;
      }
    } else if (e.type_letter == 'G') {
      if (e.part_count < 1) {
        show_message(message_no_part);
        failed = true;
      } else {
        failed = section::Psk_vtes(s) != section::composite_check_passed;
      }
    }
    if (failed) {
      // The name is put back on this way out too, and row_ is set to the failing section so that
      // editing can resume there.
      mpull.mask_name = Text<10>("stahtr");
      row_ = s;
      return false;
    }
  }
  mpull.mask_name = Text<10>("stahtr");
  // A loop of its own, so that no extents are written until all sections have passed.
  for (int s = 1; s <= count(); ++s) {
    float ymax = 0, vmax = 0, ymin = 0, vmin = 0;
    int kind = section::Iq_typ(s);
    section::Qsgrenz(s, ymax, vmax, ymin, vmin, kind);
    // Stored as overall sizes: ymax 10 and ymin -10 give 20.
    entry(s).section_values = {ymax - ymin, vmax - vmin};
  }
  return true;
}

Step CrossSections::edit(Step step) {
  switch (step) {
    case Step::row_start: return row_start();
    case Step::number: return number_field();
    case Step::type: return type_field();
    case Step::buttons: return buttons();
    case Step::table: return table_step();
    case Step::leave: break;
  }
  return Step::leave;
}

int CrossSections::run() {
  // The count is handed over as a function that reads the word on each call, so the module sees
  // sections created or deleted during the step.
  section::beam_sections().count = [] { return word(strein, istr::section_count); };
  section::Qs_abmes(word(strein, rstr::dimension_factor));
  framework::Eas();
  // Must be open before the table runs, because deleting, inserting and choosing a partner work
  // with the temporary unit. Both files stay open until run() returns.
  const StepFiles files;
  framework::rdmsk(st_bd.input_mask_file, 322);
  tabelle_com = TabelleCom{};
  framework::rdmsk(st_bd.input_mask_file, 2);
  // Texts 2 to 5 of the mask become captions 0 to 3: delete, insert, edit and haunch. They are
  // then brought to the cell widths that buttons() passes with them.
  for (int k = 0; k < 4; ++k) captions_[static_cast<std::size_t>(k)] = framework::msktxt(k + 2);
  captions_[0].resize(5, ' ');
  captions_[1].resize(6, ' ');
  captions_[2].resize(8, ' ');
  captions_[3].resize(6, ' ');
  framework::rdmsk(st_bd.input_mask_file, 320);
  type_letters = framework::msktxt(1).substr(0, 3);
  framework::Lmtief(4, 33, 9, framework::msktxt(2).substr(0, 9));
  framework::rdmsk(st_bd.input_mask_file, 321);
  // Set before the first drawing, because the panel loop highlights by it. With no section yet,
  // kind 1 is assumed.
  shown_kind_ = std::max(section::Iq_typ(1), 1);
  St_m2a(shown_kind_, 1, 1);
  for (int i = 1; i <= 3; ++i) draw_panel(i, i == shown_kind_);
  // The first call uses frame 0 to set up the drawing window; later calls pass 1 and rely on that
  // set-up.
  Qs_bild(1, 0);
  framework::rdmsk(st_bd.input_mask_file, 4);
  set_up_table(std::min(count() + 1, max_sections));
  framework::Tabpar(L_, R1_, RB_, 0);
  row_ = 1;
  run_fields();
  // The number and type fields leave without setting the result, so the leave request is taken
  // from the last return code.
  if (last_code_ == rc::leave_mask) result_ = rc::leave_mask;
  mpull.help_topic_1 = 0;
  return result_;
}

}  // namespace

int St_m2() {
  CrossSections step;
  return step.run();
}

// Draws what surrounds the picture of section s: the coloured frames of the three kinds if full is
// not 0, with kind k set apart, then the name above and the ys/zs line below. Mask 323 is current
// afterwards if the frames were drawn.
void St_m2a(int k, int full, int s) {
  if (full != 0) {
    framework::rdmsk(st_bd.input_mask_file, 323);
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 4; ++j) {
        // Each kind has four texts of ten numbers, so part 3 of kind 2 is text 7. Numbers absent
        // from a text stay 0.
        std::istringstream in(framework::msktxt(4 * (i - 1) + j));
        std::array<int, 10> v{};
        for (int& x : v) in >> x;
        // Two colours that add up to 19 are exchanged: where the selected kind has 4, the others
        // have 15.
        const int colour = i == k ? v[8] : 19 - v[8];
        framework::Lmumra(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], colour, v[9]);
      }
  }
  framework::Lmtief(4, 43, 18, s <= count() ? " " + kind_name(s) : std::string(18, ' '));
  // Both stay 0 for a rolled section and for the empty row.
  float ys = 0, zs = 0;
  if (s <= count()) {
    if (entry(s).type_letter == 'S') section::Psk_sspu(s, ys, zs);
    if (entry(s).type_letter == 'G') section::Psk_vspu(s, ys, zs);
  }
  std::string format(strein.Gcode[4].str());
  // The second character of the format is its width, set here to 7 so that both values fit the
  // line: f8.2 becomes f7.2.
  if (format.size() >= 2) format[1] = '7';
  std::string digits;
  framework::Susing(digits, format);
  std::string line = " ys=" + digits + " zs=" + digits + " (" + strein.Einhq.str() + ") ";
  const float f = word(strein, rstr::dimension_factor);
  // The two values go into separate pictures, as each using_picture call fills in a single number.
  // They are converted by the dimension factor on the way.
  std::string y_text = " ys=" + digits;
  framework::using_picture(static_cast<int>(y_text.size()), y_text, f * ys);
  std::string z_text = " zs=" + digits;
  framework::using_picture(static_cast<int>(z_text.size()), z_text, f * zs);
  line = y_text + z_text + " (" + strein.Einhq.str() + ") ";
  framework::Lmtief(23, 33, 28, line);
}

void Qs_bild(int s, int frame) {
  if (frame == 0) {
    // The cells from row 5, column 32 to row 22, column 60.
    const float left = 31, right = 20, bottom = 3, top = 4;
    // The margins are counted in cells: 31 and 4 lie before column 32 and row 5, and 20 and 3
    // remain after column 60 and row 22 on a screen of 80 by 25.
    section::Winini(left, right, bottom, top, 1);
    const int dx = que_mqw.cell_width / 2, dy = que_mqw.cell_height / 2;
    framework::Lmumra(5, 32, 22, 60, -dx, -dy, dx, dy, 2, 2);
  }
  framework::Lmfill(5, 32, 18, 29, 2);
  // The sign tells the drawing routines whether the section is defined: negative up to the count,
  // positive for a row beyond it.
  const int defined = s <= count() ? -s : s;
  switch (entry(s).type_letter) {
    case 'S': section::Psk_szei(defined, 0, 0); break;
    case 'G': section::Psk_vzei(defined, 0, 0); break;
    default: section::Psk_wzei(defined, 0, 0); break;
  }
}

void Qs_marke(int s, int first_column, int row) {
  char marker = ' ';
  if (s <= count()) {
    // The haunch mark takes precedence over the automatic one. In other cases a blank is printed,
    // which also wipes an earlier mark.
    if (section_partner(s) != 0) marker = '#';
    else if (kind_name(s) == automatic_name.str()) marker = '*';
  }
  framework::Lmprin(1, 2, first_column + 4, row, 1, std::string(1, marker), 1);
}

void Vou_fens(int& choice, int number, int partner) {
  // Slot 3 is used because Vou_wahl() still holds its own screen in slot 2 while this window is
  // open.
  framework::Sarewin(1, 3, 5, 23);
  set_screen_item(1, 1);
  framework::rdmsk(st_bd.input_mask_file, 137);
  const int row0 = framework::mskpar(5) + 1, col0 = framework::mskpar(6) + 1;
  framework::Lmfens(framework::mskpar(5), framework::mskpar(6), framework::mskpar(7), framework::mskpar(8));
  framework::rdmsk(st_bd.input_mask_file, 138);
  const std::array<std::string, 2> captions{framework::msktxt(1).substr(0, 6), framework::msktxt(2).substr(0, 6)};
  framework::Lmprin(1, 2, col0 + 22, row0 + 1, 2, section::Int2txt(number), 1);
  framework::Lmprin(1, 2, col0 + 24, row0 + 2, 2, section::Int2txt(partner), 1);
  // The first button is preselected and is also the answer when the window is left. Vou_wahl()
  // acts differently only on 2.
  choice = 1;
  // Vou_knopf: the two buttons, and a hidden field that takes the keys.
  for (bool done = false; !done;) {
    for (int i = 1; i <= 2; ++i) {
      const int column = col0 + 8 * i - 1;
      if (framework::Lmtein(column, row0 + 5, 6, captions[static_cast<std::size_t>(i - 1)], i + 1, 2, 1).hit != 0) {
        choice = i;
        set_screen_item(1, 1);
        done = true;
      }
      // Both buttons are redrawn on each pass, so the highlight follows a choice changed by a key.
      framework::Lmknop(column, row0 + 5, 6, captions[static_cast<std::size_t>(i - 1)], i + 1, i == choice ? 1 : 0);
    }
    if (done) break;
    int iret = 0;
    float unused = 0;
    std::string buffer;
    framework::Fne(90, 40, 4, "f1.0", 0, "N", 0, "", iret, 2, unused, buffer);
    switch (iret) {
      case rc::accepted: done = true; break;
      case rc::leave_mask:
        choice = 1;
        done = true;
        break;
      case rc::next_page:
      case rc::previous_page: break;
      case rc::previous_field:
      // Subtracting from 3 swaps 1 and 2.
      case rc::previous_field_arrow: choice = 3 - choice; break;
      default:
        if (maske.event_state == 1) choice = 3 - choice;
        break;
    }
  }
  framework::Sarewin(2, 3, 5, 23);
  set_screen_item(1, 1);
}

void Vou_wahl(int s) {
  framework::Sarewin(1, 2, 5, 23);
  section::Savepos(1, 2);
  set_screen_item(1, 1);
  framework::rdmsk(st_bd.input_mask_file, 40);
  // Read while mask 40 is current, before mask 41 is loaded below.
  const int p5 = framework::mskpar(5), p6 = framework::mskpar(6), p7 = framework::mskpar(7), p8 = framework::mskpar(8);
  framework::Lmfens(p5, p6, p7, p8);
  const int row0 = p5 + 1, col0 = p6 + 1, last_column = p6 + p8 - 3;
  framework::rdmsk(st_bd.input_mask_file, 41);
  framework::Lmprin(1, 2, col0 + 17, row0 + 3, 2, section::Int2txt(section_number(s)), 1);
  // The candidates, "0 - keine Voute" first.
  const std::vector<int> candidates = haunch_candidates(s);
  // An item must begin with its number in three characters, because the values are read back from
  // that part of the text.
  std::vector<std::string> items{"  0 - keine Voute"};
  for (int k : candidates) {
    char number[8];
    std::snprintf(number, sizeof number, "%3d", section_number(k));
    items.push_back(std::string(number) + " - " + kind_name(k));
  }
  // The pull-down list of the field under it (so that the field stays
  // readable): nine items at a time, each with its section number.
  std::vector<float> values;
  for (const std::string& item : items) values.push_back(std::stof(item.substr(0, 3)));
  int mode = 2;
  for (;;) {
    int iret = 0;
    float typed = 0;
    {
      // The list lives only for this block, so it is gone before the question window or a message
      // appears.
      const PickList list(items, values, row0 + 6, 48, 23, 9);
      std::string buffer;
      framework::Fne(last_column - 4, row0 + 5, 4, "f2.0", static_cast<float>(section_partner(s)), "N",
                     static_cast<float>(section_partner(s)), "", iret, mode, typed, buffer);
    }
    // These keys close the window without setting a partner.
    if (iret == rc::next_page || iret == rc::leave_mask) break;
    if (iret == rc::previous_field || iret == rc::previous_page || iret == rc::previous_field_arrow) continue;
    if (iret == rc::accepted) {
      const long v = std::lround(typed);
      // The question is put only when the present partner is confirmed again. For a new partner,
      // or for 0, the answer stands at 2 without asking.
      int choice = 2;
      if (section_partner(s) != 0 && v == section_partner(s)) Vou_fens(choice, section_number(s), section_partner(s));
      const int message = set_haunch_partner(s, typed, choice == 2, section::temporary_unit);
      if (message != 0) {
        // A refused partner is reported and the field opens again.
        show_message(message);
        continue;
      }
    }
    int first = 2, end_code = 0;
    framework::Lmclbf();
    framework::Endc(first, end_code);
    // Going back or on from the end of the window returns to the field; any other code closes it.
    if (end_code == rc::previous_field || end_code == rc::previous_page) continue;
    if (end_code == rc::next_field) continue;
    break;
  }
  framework::Sarewin(2, 2, 5, 23);
  section::Savepos(2, 2);
}

}  // namespace beam
