// The input mask of a composite section (masks 12 and 13 of
// "proskein.msk"), and the small window that edits a section name.
#include "section/composite_section.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>
#include "framework/core/file_open.h"
#include "framework/core/mask_header.h"
#include "framework/core/text_utils.h"
#include "framework/window/buttons_frames.h"
#include "framework/window/events.h"
#include "framework/window/field_display.h"
#include "framework/window/field_help.h"
#include "framework/window/field_input.h"
#include "framework/window/mask_reader.h"
#include "framework/window/pulldown.h"
#include "framework/window/screen_images.h"
#include "framework/window/table_input.h"
#include "framework/window/text_cells.h"
#include "incl/mpull.h"
#include "incl/prnam.h"
#include "incl/profil.h"
#include "incl/quer_psk.h"
#include "platform/system/clock.h"
#include "section/composite_parts.h"
#include "section/field_position.h"
#include "section/outlines.h"
#include "section/plate_holes.h"
#include "section/plate_section.h"
#include "section/profile_library.h"
#include "section/rolled_section.h"
#include "section/section_drawing.h"
#include "section/section_listing.h"
#include "section/section_table.h"
#include "section/value_check.h"

namespace section {

namespace {

using framework::Sgntol;
using namespace composite;

using framework::iret_code::accepted;
using framework::iret_code::leave_mask;
using framework::iret_code::next_field;
using framework::iret_code::next_page;
using framework::iret_code::previous_field;
using framework::iret_code::previous_page;

constexpr int status_row = 25;
constexpr int screen_columns = 80;
constexpr int max_list_lines = 12;

using framework::screen_item;
using framework::set_screen_item;

// Also cuts a text longer than n, so the result has exactly n characters.
std::string padded(std::string text, std::size_t n) {
  text.resize(n, ' ');
  return text;
}

// The number (1..count) of the profile `name` among the count profiles of
// the family whose head record is `head`; 0 when it is not one of them.
int profile_of_family(int head, int count, const std::string& name) {
  // Both names are brought to 16 characters, so trailing blanks do not matter. The family's
  // profiles lie in the records right after its head record, profile r in record head + r; the
  // first match wins.
  const std::string wanted = padded(name, 16);
  for (int r = 1; r <= count; ++r) {
    platform::Text<16> n;
    Prnamles(n, head + r, library_unit);
    if (padded(n.str(), 16) == wanted) return r;
  }
  return 0;
}

// Places the active pull-down list with its first line at (row, column).
void place_list(int row, int column) {
  mpull.list_row = row;
  mpull.list_column = column;
  for (int k = 0; k < mpull.item_count && k < 25; ++k) {
    mpull.item_rows[static_cast<std::size_t>(k)] = row + k;
    mpull.item_columns[static_cast<std::size_t>(k)] = column;
  }
}

// A list made by the program: `lines` lines shown from item `first` of
// `count`, their texts and values from the filler, scrolled by the list
// driver when the items do not fit.
void set_up_list(int kind, int width, int column, int row, int count, int first,
                 const std::function<void(int item, std::size_t line)>& fill) {
  // At most 12 lines are shown. The filler is put into the framework's hook and outlives this
  // call, so it holds copies of fill, lines and count; whatever fill refers to must live until the
  // caller clears the hook.
  const int lines = std::min(count, max_list_lines);
  mpull.kind = kind;
  mpull.width = width;
  mpull.item_count = lines;
  // The total stays 0 when all items fit, and is the item count only when the list has to scroll.
  mpull.total_count = count > lines ? count : 0;
  mpull.scroll_mode = 0;
  // The first item is limited so that the last page is full: with 30 items and a wish for item 28,
  // the list starts at 19 and shows 19 to 30.
  mpull.first_shown = std::clamp(first, 1, std::max(count - lines + 1, 1));
  place_list(row, column);
  const auto fill_lines = [fill, lines, count] {
    for (int v = 1; v <= lines; ++v) {
      const auto line = static_cast<std::size_t>(v - 1);
      // The item is worked out from first_shown at each filling, so calling the hook again after
      // first_shown has changed gives the scrolled lines.
      const int item = mpull.first_shown + v - 1;
      mpull.item_codes[line] = 0;
      mpull.not_selectable[line] = item <= count ? 0 : 1;
      if (item <= count) fill(item, line);
    }
  };
  framework::list_fill_hook() = fill_lines;
  fill_lines();
}

// The places control can be at in the mask. Each step's method returns the next one, and the loop
// in run() goes on until leave; the order here is that of the fields in a row, followed by the
// row's end, the buttons and the table.
enum class Step {
  row_start,
  kind,
  family,
  profile,
  y,
  z,
  angle,
  width,
  thickness,
  direction,
  row_end,
  holes,
  buttons,
  table,
  leave
};

// Runs the part table as a state machine: run() calls the method of the current step, which shows
// or edits one field of row i_ and names the next step. Changes go straight into the section's
// entry, so there is no later commit and no undo when the mask is left. The same steps serve the
// display run (mode_ 1) and the input (mode_ 2), and last_code_ carries the direction of movement
// from field to field.
class CompositeMask {
 public:
  // The section number must be valid, since e_ refers to its entry from here on. A nonzero flag
  // makes kind, family, profile, angle and direction display fields and takes away deleting and
  // inserting; y, z, width and thickness stay open for input.
  CompositeMask(int s, int flag) : s_(s), flag_(flag), e_(entry(s)) {}
  void run();

 private:
  // In the empty row this is the place just behind the counted parts, which becomes a part when
  // its kind is entered.
  Qsteil& current() { return part(e_, i_); }
  int n() const { return e_.part_count; }
  // Stored lengths are multiplied by this factor for display and typed ones divided by it: with a
  // factor of 10, a stored 25 is shown as 250.
  float f() const { return quer_psk.length_factor; }
  std::string format(int k) const { return quer_psk.formats[static_cast<std::size_t>(k - 1)].str(); }
  // Numbers the columns from 1, while c_ counts from 0.
  int column(int k) const { return L_ + c_[static_cast<std::size_t>(k - 1)]; }
  bool empty_row() const { return i_ == n() + 1; }
  bool untouched_empty_row() const { return empty_row() && new_part_ == 0; }
  // An angle that rounds to 0 gives "Y", so 0.4 does too; other angles give "Z".
  static std::string letter(float angle) { return std::lround(angle) == 0 ? "Y" : "Z"; }
  static void field_help() {
    mpull.help_topic_1 = -20;
    mpull.help_topic_2 = 0;
  }

  void read_masks();
  void draw_sunken_fields();
  void take_proposals();
  void rewrite_numbers();
  // The table told its row count N: 0 sets it up, 10 after rows were
  // removed or inserted, 11 after a row was appended after the current one.
  // The table answers in its row argument, which N must not take.
  void table_count(int code) {
    int mode = code;
    int rows = N_;
    framework::tabelle(mode, rows, line_, mode_, table_iret_);
  }
  int text_field(int col, int nch, const std::string& text, const std::string& proposal, std::string& buffer);
  int number_field(int col, const std::string& fmt, float value, float proposal, float& typed);
  void clear_cells(int first_column, int width) { framework::Lmfill(line_, first_column, 1, width, 2); }
  // From column 7 up to the holes button in column 10: the width, thickness and direction cells
  // together.
  void clear_plate_cells() { clear_cells(column(7), c_[9] - c_[6]); }
  // The step after a field that is only shown: its last code decides.
  Step pass_on(Step back, Step ahead) const { return last_code_ == previous_field ? back : ahead; }

  Step kind_step();
  Step family_step();
  Step profile_step();
  Step y_field();
  Step z_field();
  Step angle_step();
  Step width_step();
  Step thickness_step();
  Step direction_step();
  Step row_end();
  Step holes_step();
  Step buttons_step();
  Step table_step();

  int s_, flag_;
  Qseintrag& e_;
  // i_ is the part being worked on and line_ its screen row; N_ counts the table rows, which is
  // the parts plus the empty row where there is one. pending_ is 1 after a new part and 2 after a
  // changed kind, until Aktcod gets it at the end of the row. family_changed_ tells profile_step
  // to start with the new family's first profile.
  int mode_ = 1, i_ = 1, N_ = 0, line_ = 0, pending_ = 0, new_part_ = 0, family_changed_ = 0;
  int last_code_ = accepted, table_iret_ = 0;
  // Left column, first table row and button row of the table; they are 0 until Tabpar sets them in
  // run().
  int L_ = 0, R1_ = 0, RB_ = 0;
  std::array<int, 10> c_{};
  std::string header_, name_caption_;
  std::string work_line_ = std::string(80, ' ');
  std::string proposal_kind_ = "W", proposal_name_, proposal_letter_ = "Y";
  float proposal_family_ = 1, proposal_y_ = 0, proposal_z_ = 0, proposal_angle_ = 0, proposal_b_ = 0, proposal_t_ = 0;
};

// The texts and column offsets of mask 13, then mask 12, whose table and
// pull-down lists stay current while the mask runs.
void CompositeMask::read_masks() {
  // The texts and offsets of mask 13 are copied into members before mask 12 is read, because
  // afterwards mask 12 is the current one.
  framework::rdmsk(input_mask_file, 13);
  header_ = framework::msktxt(quer_psk.decimals_code);
  name_caption_ = framework::msktxt(4).substr(0, 9);
  for (int k = 0; k < 10; ++k) c_[static_cast<std::size_t>(k)] = framework::mskpar(6 + k);
  framework::rdmsk(input_mask_file, 12);
}

void CompositeMask::draw_sunken_fields() {
  framework::Lmtief(RB_, L_ + 24, 22, padded(" " + e_.g_name.str(), 22));
  // With a nonzero flag the delete and insert buttons are not offered, and a blank sunken field
  // takes their place.
  if (flag_ != 0) framework::Lmtief(RB_, L_ + 2, 11, work_line_);
}

// The proposals come from the part whose number Felvor gives for this row, with lengths already
// converted to the shown unit. They must be taken anew whenever i_ changes.
void CompositeMask::take_proposals() {
  const Qsteil& p = part(e_, framework::Felvor(i_));
  proposal_kind_ = is_plate(p) ? "B" : "W";
  proposal_family_ = static_cast<float>(p.family);
  proposal_name_ = p.name.str();
  proposal_y_ = p.values[2] * f();
  proposal_z_ = p.values[3] * f();
  proposal_angle_ = p.values[4];
  proposal_b_ = p.values[0] * f();
  proposal_t_ = p.values[1] * f();
  proposal_letter_ = letter(p.values[4]);
}

// The part numbers of the rows from the current one to the last table row.
void CompositeMask::rewrite_numbers() {
  // Stops two rows above the buttons. With the current row 8 showing part 3 and the buttons in row
  // 20, rows 8 to 18 get the numbers 3 to 13, as far as N_ reaches.
  const int last_line = RB_ - 2;
  for (int l = line_, k = i_; l <= last_line; ++l, ++k) {
    if (k > N_) continue;
    framework::Lmprin(1, 2, L_ + 2, l, 2, Int2txt(k), 1);
  }
}

// Edits a text cell of the current row. The end code is returned and also kept in last_code_,
// where the display-only fields and the table step look for the direction.
int CompositeMask::text_field(int col, int nch, const std::string& text, const std::string& proposal,
                              std::string& buffer) {
  field_help();
  int iret = 0;
  float unused = 0;
  buffer.clear();
  framework::Fne(col, line_, nch, text, 0, "S", 0, proposal, iret, mode_, unused, buffer);
  last_code_ = iret;
  return iret;
}

// Like text_field for a number. Callers look at the end code first and take typed only when no
// movement or leaving code came back.
int CompositeMask::number_field(int col, const std::string& fmt, float value, float proposal, float& typed) {
  field_help();
  int iret = 0;
  std::string buffer;
  typed = 0;
  framework::Fne(col, line_, 4, fmt, value, "N", proposal, "", iret, mode_, typed, buffer);
  last_code_ = iret;
  return iret;
}

// 1. Kind: "B" a plate, any other letter a profile.
Step CompositeMask::kind_step() {
  Qsteil& p = current();
  const std::string shown = is_plate(p) ? "B" : "W";
  // A display field has no end code of its own, so the direction comes from the step before:
  // backwards goes on to the table, otherwise next_field is set for the display fields that
  // follow.
  if (flag_ != 0) {
    framework::Lmprin(1, 2, column(1), line_, 1, shown, 1);
    if (last_code_ == previous_field) return Step::table;
    last_code_ = next_field;
    return Step::family;
  }
  framework::rdpull(1);
  place_list(std::min(RB_ - 3, line_), column(1) + 3);
  std::string buffer;
  const int iret = text_field(column(1), 1, shown, proposal_kind_, buffer);
  if (iret == next_page || iret == previous_page || iret == previous_field) return Step::table;
  if (iret == leave_mask) return Step::leave;
  if (iret == next_field) return Step::family;
  const char typed = buffer.empty() ? ' ' : buffer[0];
  // An accepted letter in the empty row is what creates the part: the count goes up here.
  // Switching to mode 1 lets the remaining fields of the row be shown first; pending_ then makes
  // holes_step ask Aktcod whether the row has to be gone through again from the family.
  if (empty_row()) {
    e_.part_count = n() + 1;
    mode_ = 1;
    pending_ = 1;
    new_part_ = 1;
  } else if (pending_ == 0 && shown[0] != typed) {
    mode_ = 1;
    pending_ = 2;
  }
  // A plate has type 0. A profile gets 1 for the time being, until profile_step stores the type of
  // the chosen profile; a part that already is a profile keeps its type.
  if (typed == 'B') {
    p.profile_type = 0;
  } else if (p.profile_type <= 0) {
    p.profile_type = 1;
  }
  return Step::family;
}

// 2. Family of a profile, with the list of the library's families.
Step CompositeMask::family_step() {
  Qsteil& p = current();
  // Without a kind there is nothing to enter in the row, so control goes straight to the buttons.
  if (untouched_empty_row()) {
    if (mode_ == 1 || screen_item(1) == 1) clear_cells(column(2), 62);
    return Step::buttons;
  }
  if (is_plate(p) || flag_ != 0) {
    if (is_plate(p)) clear_cells(column(2), c_[3] - c_[1]);
    else framework::Lmprin(1, 2, column(2), line_, 2, Int2txt(p.family), 1);
    return pass_on(Step::kind, Step::profile);
  }
  const int families = prnam.count;
  for (;;) {
    if (Feldtref(mode_, column(2), line_, 2) || mode_ == 1) {
      // Starting 11 items before the family puts it on the last of the 12 lines: family 15 gives a
      // list from 4 to 15.
      set_up_list(1, 16, column(2) + 4, R1_, families, std::max(p.family - 11, 1), [](int item, std::size_t line) {
        std::string text = padded(" " + prnam.name[static_cast<std::size_t>(item - 1)].str(), 13);
        std::string number;
        platform::write_internal(number, "(I2)", {static_cast<std::int32_t>(item)});
        mpull.item_texts[line].assign(text + number);
        mpull.item_values[line] = static_cast<float>(item);
        mpull.value_texts[line].assign("");
      });
    }
    float typed = 0;
    const int iret = number_field(column(2), "f2.0", static_cast<float>(p.family), proposal_family_, typed);
    // The filler is taken out as soon as the field ends, so that a list of another field is not
    // filled with families.
    framework::list_fill_hook() = nullptr;
    if (iret == next_page || iret == previous_page) return Step::table;
    if (iret == leave_mask) return Step::leave;
    if (iret == previous_field) return Step::kind;
    if (iret == next_field) return Step::profile;
    const int family = static_cast<int>(std::lround(typed));
    if (family < 1 || family > families) {
      framework::Belmsk(1);
      continue;
    }
    // Only a real change is noted; entering the same number again keeps the profile, its angle and
    // its holes.
    if (family != p.family) family_changed_ = 1;
    p.family = family;
    return Step::profile;
  }
}

// 3. Profile of the family, a closed list of its profiles.
Step CompositeMask::profile_step() {
  Qsteil& p = current();
  if (is_plate(p) || flag_ != 0) {
    if (is_plate(p)) clear_cells(column(3), c_[3] - c_[2]);
    else framework::Lmprin(1, 2, column(3), line_, 16, p.name.str(), 1);
    return pass_on(Step::family, Step::y);
  }
  // A new part may still have no valid family, so the number is limited before it becomes an index
  // counted from 0.
  const int f = std::clamp(p.family, 1, std::max(prnam.count, 1)) - 1;
  const int head = prnam.head[static_cast<std::size_t>(f)];
  const int count = prnam.profiles[static_cast<std::size_t>(f)];
  // The name must be one of the family's profiles, whether the list shows
  // it or not: the list is open, the name is looked up in the family.
  for (;;) {
    if (Feldtref(mode_, column(3), line_, 16) || mode_ == 1) {
      // A family without profiles is left out, as it has no record head + 1. Prtmpbib has to come
      // before the name is taken, because the name is read from profil_com.
      if (family_changed_ != 0 && count > 0) {
        // A new family: its first profile, unturned and without holes.
        e_.library_record = head + 1;
        Prtmpbib(head + 1, library_unit, temporary_unit, part_record(s_, i_));
        p.name = profil_com.profile_name;
        p.values[4] = 0;
        p.hole_count = 0;
        for (QsLoch& h : p.holes) h = {1, 0, 0};
        framework::Lmknop(column(10), line_, 6, psk_texte.caption4.str(), 2, 0);
        family_changed_ = 0;
      }
      // A name that is not in the family counts as profile 1. The list starts ten items earlier,
      // so profile 20 stands on the eleventh line of a list from 10, unless the end of the family
      // moves the start further up.
      const int k = std::max(profile_of_family(head, count, p.name.str()), 1);
      const int lines = std::min(count, max_list_lines);
      set_up_list(1, 18, column(3) + 18, std::min(RB_ - 1 - lines, line_), count, std::max(k - 10, 1),
                  [head, this](int item, std::size_t line) {
                    platform::Text<16> name;
                    // The display run leaves the names blank and so does without a library read
                    // for each line.
                    if (mode_ == 2) Prnamles(name, head + item, library_unit);
                    mpull.item_texts[line].assign(" " + name.str());
                    mpull.value_texts[line].assign(name.str());
                    mpull.item_values[line] = 0;
                  });
    }
    std::string buffer;
    const int iret = text_field(column(3), 16, p.name.str(), proposal_name_, buffer);
    framework::list_fill_hook() = nullptr;  // the filler holds this mask
    if (iret == next_page || iret == previous_page) return Step::table;
    if (iret == leave_mask) return Step::leave;
    if (iret == previous_field) return Step::family;
    if (iret == next_field) return Step::y;
    const int r = profile_of_family(head, count, buffer);
    if (r == 0) {
      framework::Belmsk(1);
      continue;
    }
    // Brings the chosen profile's record into the part's temporary record first; the type below is
    // formed from codes in profil_com, which must belong to this profile.
    Prtmpbib(head + r, library_unit, temporary_unit, part_record(s_, i_));
    p.name.assign(padded(buffer, 16));
    p.profile_type = profil_com.codes[2] * profil_com.codes[4];
    return Step::y;
  }
}

// The movement codes return before the assignment, so passing through the field keeps the stored
// value with all its digits instead of the rounded one on the screen. With a factor of 10, a typed
// 250 is stored as 25.
Step CompositeMask::y_field() {
  Qsteil& p = current();
  float typed = 0;
  const int iret = number_field(column(4), format(2), p.values[2] * f(), proposal_y_, typed);
  if (iret == next_page || iret == previous_page) return Step::table;
  if (iret == leave_mask) return Step::leave;
  if (iret == previous_field) return Step::profile;
  if (iret == next_field) return Step::z;
  p.values[2] = typed / f();
  return Step::z;
}

Step CompositeMask::z_field() {
  Qsteil& p = current();
  float typed = 0;
  const int iret = number_field(column(5), format(2), p.values[3] * f(), proposal_z_, typed);
  if (iret == next_page || iret == previous_page) return Step::table;
  if (iret == leave_mask) return Step::leave;
  if (iret == previous_field) return Step::y;
  if (iret == next_field) return Step::angle;
  p.values[3] = typed / f();
  // Plates go this way too: angle_step clears their angle cell and passes on to the width.
  return Step::angle;
}

// 6. Angle of a profile, with the angles its shape offers.
Step CompositeMask::angle_step() {
  Qsteil& p = current();
  if (is_plate(p) || flag_ != 0) {
    if (is_plate(p)) {
      clear_cells(column(6), c_[6] - c_[5]);
    } else {
      std::string text;
      platform::write_internal(text, "(I3)", {static_cast<std::int32_t>(std::lround(p.values[4]))});
      framework::Lmprin(1, 2, column(6), line_, 3, text, 1);
    }
    return pass_on(Step::z, Step::width);
  }
  framework::rdpull(3);
  place_list(std::min(RB_ - 1 - mpull.item_count, line_), column(6) + 5);
  // Loads this part's record, so that the shape code tested next belongs to it and not to the
  // profile handled last.
  Pr_tmp(temporary_unit, 2, part_record(s_, i_));
  int pattern = 0;
  switch (profil_com.codes[3]) {
    case 0: pattern = 254; break;
    case 1: pattern = 250; break;
    case 2: pattern = 170; break;
    default: pattern = 0; break;
  }
  // Has to follow rdpull(3), whose list the pattern applies to; a shape code other than 0, 1 or 2
  // passes 0.
  framework::Pulloe("N", pattern);
  float typed = 0;
  const int iret = number_field(column(6), "f3.0", p.values[4], proposal_angle_, typed);
  if (iret == next_page || iret == previous_page) return Step::table;
  if (iret == leave_mask) return Step::leave;
  if (iret == previous_field) return Step::z;
  if (iret == next_field) return Step::width;
  p.values[4] = typed;
  // A typed angle completes a profile's row, which has no further fields, so the plate steps are
  // skipped. Moving on with next_field goes through them instead and ends at the holes button.
  return Step::row_end;
}

// 7a. Width of a plate; a profile's plate cells are cleared.
Step CompositeMask::width_step() {
  Qsteil& p = current();
  if (!is_plate(p)) {
    clear_plate_cells();
    return pass_on(Step::angle, Step::thickness);
  }
  for (;;) {
    float typed = 0;
    const int iret = number_field(column(7), format(1), p.values[0] * f(), proposal_b_, typed);
    if (iret == next_page || iret == previous_page) return Step::table;
    if (iret == leave_mask) return Step::leave;
    if (iret == previous_field) return Step::angle;
    if (iret == next_field) return Step::thickness;
    const float b = typed / f();
    if (Sterrl(typed, -1)) continue;  // the value as typed
    bool holes_inside = true;
    for (int j = 0; j < std::clamp(p.hole_count, 0, 6) && holes_inside; ++j) {
      const QsLoch& h = p.holes[static_cast<std::size_t>(j)];
      // The outer edge of each hole must lie within half the width. A hole of diameter 20 at
      // position 30 reaches to 40, so a width of 80 is accepted and 70 refused; Sgntol compares
      // with a tolerance, which lets the exact limit pass.
      holes_inside = Sgntol(h.diameter / 2.0f + std::fabs(h.position) - b / 2.0f) != 1;
    }
    if (!holes_inside) {
      framework::Pomoc(-10);
      continue;
    }
    p.values[0] = b;
    return Step::thickness;
  }
}

Step CompositeMask::thickness_step() {
  Qsteil& p = current();
  if (!is_plate(p)) return pass_on(Step::width, Step::direction);
  for (;;) {
    float typed = 0;
    const int iret = number_field(column(8), format(1), p.values[1] * f(), proposal_t_, typed);
    if (iret == next_page || iret == previous_page) return Step::table;
    if (iret == leave_mask) return Step::leave;
    if (iret == previous_field) return Step::width;
    if (iret == next_field) return Step::direction;
    const float t = typed / f();
    if (Sterrl(typed, -1)) continue;
    // The thickness must be smaller than the width: 10 by 10 is refused, and the field is asked
    // again.
    if (Sgntol(t - p.values[0]) != -1) {
      framework::Pomoc(-28);
      continue;
    }
    p.values[1] = t;
    return Step::direction;
  }
}

// Also the entry into a row reached backwards. There last_code_ is previous_field, so a profile
// hands control on through thickness and width to its angle, while an editable plate stops at this
// field.
Step CompositeMask::direction_step() {
  Qsteil& p = current();
  if (!is_plate(p)) {
    if (last_code_ == previous_field) return Step::thickness;
    // An accepted value goes to the row's end, which may open a new row; mere movement goes to the
    // holes button and opens none.
    return last_code_ == next_field ? Step::holes : Step::row_end;
  }
  if (flag_ != 0) {
    framework::Lmprin(1, 2, column(9), line_, 1, letter(p.values[4]), 1);
    if (last_code_ == previous_field) return Step::thickness;
    return last_code_ == next_field ? Step::holes : Step::row_end;
  }
  framework::rdpull(2);
  // Three cells right of the field, but never so far that the list's frame
  // leaves the screen on the right.
  place_list(std::min(RB_ - 3, line_), std::min(column(9) + 3, screen_columns - mpull.width));
  std::string buffer;
  const int iret = text_field(column(9), 1, letter(p.values[4]), proposal_letter_, buffer);
  if (iret == next_page || iret == previous_page) return Step::table;
  if (iret == leave_mask) return Step::leave;
  if (iret == previous_field) return Step::thickness;
  if (iret == next_field) return Step::holes;
  // Stores "Y" as 0 and any other letter as 90 degrees, which letter() turns back into "Y" and
  // "Z".
  p.values[4] = padded(buffer, 1) == "Y" ? 0.0f : 90.0f;
  return Step::row_end;
}

// 8. The end of a finished row: on the last part a new empty row follows.
Step CompositeMask::row_end() {
  // Applies when the last part stands in the last table row. With 3 parts in 3 rows, N_ and i_
  // become 4 and the new row starts at its kind, since last_code_ is set to accepted; with
  // max_parts rows no further row is added.
  if (i_ == n() && flag_ == 0 && i_ == N_ && N_ < max_parts) {
    new_part_ = 0;
    ++N_;
    table_count(11);
    i_ = N_;
    last_code_ = accepted;
    return Step::row_start;
  }
  return Step::holes;
}

// 9. The holes button of the row.
Step CompositeMask::holes_step() {
  Qsteil& p = current();
  const std::string caption = psk_texte.caption4.str();
  if (!untouched_empty_row()) {
    const framework::HotKey hot = framework::Lmtein(column(10), line_, 6, caption, 2, mode_, 1);
    if (hot.hit != 0) {
      framework::Lmknop(column(10), line_, 6, caption, 2, 1);
      if (!is_plate(p)) {
        Psk_wloc(s_, i_ + 13);
        // Makes mask 12 current again, because later rdpull calls take their lists from it.
        framework::rdmsk(input_mask_file, 12);
      } else if (Sgntol(p.values[0]) == 0 || Sgntol(p.values[1]) == 0) {
        framework::Pomoc(-11);
      } else {
        Psk_sloc(s_, i_ + 13);
        framework::rdmsk(input_mask_file, 12);
      }
      // The button stays drawn as pressed while the part has holes and is released when none are
      // left.
      if (p.hole_count <= 0) framework::Lmknop(column(10), line_, 6, caption, 2, 0);
    } else if (mode_ == 1 && p.hole_count > 0) {
      framework::Lmknop(column(10), line_, 6, caption, 2, 1);
    }
  }
  // An answer of 1 to 3 sends the row back to the family; otherwise the buttons follow.
  const int action = framework::Aktcod(pending_, mode_);
  if (action >= 1 && action <= 3) return Step::family;
  return Step::buttons;
}

// 10. The buttons of the bottom row.
Step CompositeMask::buttons_step() {
  // The display run passes here once for each visible row, but the buttons are drawn with the
  // first one only.
  if (mode_ == 1 && line_ != R1_) return Step::table;
  const bool on_status_row = mode_ == 2 && screen_item(6) == status_row;
  if (flag_ == 0 && !on_status_row) {
    const framework::HotKey del = framework::Lmtein(L_ + 1, RB_, 6, psk_texte.caption1.str(), 3, mode_, 1);
    if (del.hit != 0) {
      if (empty_row() || n() == 0) {
        framework::Pomoc(-5);
        return Step::kind;
      }
      remove_part(s_, i_);
      // The last part of a full table was removed: its row stays and becomes the empty row, so the
      // row count does not change and only the cells are cleared.
      if (i_ == N_ && N_ == max_parts && n() == max_parts - 1) {
        set_screen_item(1, 1);
        clear_cells(column(2), 61);
        new_part_ = 0;
      } else {
        // Otherwise the table loses a row. A table that was full had no empty row, so one is
        // appended: with max_parts parts, N_ drops by one and then returns to max_parts.
        --N_;
        table_count(10);
        rewrite_numbers();
        if (n() == max_parts - 1) {
          N_ = max_parts;
          --line_;
          table_count(11);
        }
      }
      return Step::row_start;
    }
    const framework::HotKey ins = framework::Lmtein(L_ + 7, RB_, 7, psk_texte.caption2.str(), 2, mode_, 1);
    if (ins.hit != 0) {
      if (empty_row() || n() == 0) {
        framework::Pomoc(-23);
        return Step::kind;
      }
      if (n() >= max_parts) {
        framework::Pomoc(-6);
        return Step::kind;
      }
      insert_part(s_, i_);
      ++N_;
      table_count(10);
      rewrite_numbers();
      // When the empty row already was row max_parts, the inserted part pushes it out of the
      // table, and N_ goes back to max_parts.
      if (N_ > max_parts) {
        N_ = max_parts;
        --line_;
        table_count(11);
      }
      return Step::row_start;
    }
  }
  // Offered with a nonzero flag too. The name window reads mask 14, so mask 12 must be read again
  // afterwards, and the sunken field is redrawn to show the new name.
  const framework::HotKey name = framework::Lmtein(L_ + 14, RB_, 9, name_caption_, 2, mode_, 1);
  if (name.hit != 0) {
    framework::Lmknop(L_ + 14, RB_, 9, name_caption_, 2, 1);
    Psk_vqna(e_.g_name);
    framework::rdmsk(input_mask_file, 12);
    draw_sunken_fields();
    framework::Lmknop(L_ + 14, RB_, 9, name_caption_, 2, 0);
  }
  if (!on_status_row) {
    const std::string caption9 = psk_texte.caption9.str();
    const framework::HotKey values = framework::Lmtein(L_ + 47, RB_, 14, caption9, 2, mode_, 1);
    if (values.hit != 0) {
      if (i_ > n()) {
        framework::Pomoc(-22);
        return Step::kind;
      }
      if (is_plate(current())) {
        framework::Pomoc(-21);
        return Step::kind;
      }
      framework::Lmpaco(0);
      framework::Lmphel(2, 3, 21, 74, 0);
      Pr_help(temporary_unit, part_record(s_, i_), work_line_, input_mask_file);
      framework::Lmtama();
      framework::Lmpaco(1);
      // Control goes on to the picture button and the table only when the last hit was on the
      // status row; otherwise it returns to the row's kind.
      if (screen_item(6) != status_row) return Step::kind;
      set_screen_item(3, status_row);
    }
  }
  const std::string caption5 = psk_texte.caption5.str();
  const framework::HotKey picture = framework::Lmtein(L_ + 61, RB_, 10, caption5, 2, mode_, 1);
  if (picture.hit != 0) {
    framework::Lmknop(L_ + 61, RB_, 10, caption5, 2, 1);
    Winini(5, 5, 4, 3, 1);
    Psk_vzei(s_, 4, 0);
    framework::Lmknop(L_ + 61, RB_, 10, caption5, 2, 0);
  }
  return Step::table;
}

// 11. The table moves to the next part; leaving through its end runs the
// checks.
Step CompositeMask::table_step() {
  // An accepted field counts as a step forward for the table. tabelle answers in its arguments:
  // i_, line_ and mode_ may belong to another row or run afterwards.
  int code = last_code_ == accepted ? next_field : last_code_;
  framework::tabelle(code, i_, line_, mode_, table_iret_);
  // Reduced to the two directions that matter at the start of a row: previous_field enters it from
  // its end, anything else from its kind.
  last_code_ = code == previous_field || code == framework::iret_code::previous_field_arrow ? previous_field : accepted;
  switch (table_iret_) {
    case previous_field:
    case next_field: return Step::row_start;
    case leave_mask:
    case previous_page: return Step::leave;
    // The section checks run only on this way out; leave_mask and previous_page end the mask
    // without them. A failed check goes back to the row.
    default: return Psk_vtes(s_) == composite_check_failed ? Step::row_start : Step::leave;
  }
}

// Psk_vtyp: the part rows in a scrolling table, each edited in place; a
// display run over the visible rows first, then the input.
void CompositeMask::run() {
  const MaskFiles files;
  Savepos(1, 0);
  framework::Sarewin(1, 1, 1, 24);
  framework::Lmfens(2, 3, 22, 76);
  read_masks();
  // One empty row follows the parts as long as there is room: 3 parts give 4 rows, max_parts parts
  // give no extra one. With a nonzero flag the parts alone are shown.
  N_ = flag_ == 0 ? std::min(n() + 1, max_parts) : n();
  line_ = 0;
  // The table is set up from mask 12, so read_masks comes before it; Tabpar can give the table's
  // position only afterwards, and the drawing calls below need that position.
  table_count(0);
  framework::Tabpar(L_, R1_, RB_, 0);
  draw_sunken_fields();
  framework::Fnw(L_ + 1, R1_ - 2, 65, header_);
  i_ = 1;
  // A display without parts has no row to start, so it begins at the table step.
  Step step = N_ > 0 ? Step::row_start : Step::table;
  while (step != Step::leave) {
    switch (step) {
      case Step::row_start: {
        int prepare = 3;
        framework::tabelle(prepare, i_, line_, mode_, table_iret_);
        take_proposals();
        // Moving backwards enters the row at its last field. An untouched empty row is the
        // exception, as its kind is the one field it offers.
        if (last_code_ == previous_field && !untouched_empty_row()) {
          step = Step::direction;
          break;
        }
        framework::Lmprin(1, 2, L_ + 2, line_, 2, Int2txt(i_), 1);
        step = Step::kind;
        break;
      }
      case Step::kind: step = kind_step(); break;
      case Step::family: step = family_step(); break;
      case Step::profile: step = profile_step(); break;
      case Step::y: step = y_field(); break;
      case Step::z: step = z_field(); break;
      case Step::angle: step = angle_step(); break;
      case Step::width: step = width_step(); break;
      case Step::thickness: step = thickness_step(); break;
      case Step::direction: step = direction_step(); break;
      case Step::row_end: step = row_end(); break;
      case Step::holes: step = holes_step(); break;
      case Step::buttons: step = buttons_step(); break;
      case Step::table: step = table_step(); break;
      case Step::leave: break;
    }
  }
  // Restores what the calls with 1 at the start of run() saved. The loop ends through Step::leave
  // alone, so each way out of the mask comes past here.
  framework::Sarewin(2, 1, 1, 24);
  Savepos(2, 0);
}

}  // namespace

void Psk_vtyp(const int& s, int& flag) {
  // An invalid number returns before the mask looks up the section's entry. The flag is read but
  // not changed.
  if (!valid_section(s)) return;
  const SectionHelp help;
  CompositeMask(s, flag).run();
}

// Psk_vqna: the name in a small window, edited at once in the input mode;
// Esc leaves it unchanged.
void Psk_vqna(platform::Text<16>& name) {
  framework::Sarewin(1, 2, 10, 7);
  Savepos(1, 1);
  framework::Lmfens(11, 28, 5, 24);
  framework::rdmsk(input_mask_file, 14);
  set_screen_item(1, 1);
  for (;;) {
    int iret = 0;
    float unused = 0;
    std::string buffer = name.str();
    // Keeps the old name for the field's text and proposal and for edited_name, apart from the
    // buffer that the input overwrites.
    const std::string text = name.str();
    framework::Fne(33, 14, 13, text, 0, "S", 0, text, iret, 2, unused, buffer);
    // There is no other field or page to go to, so movement codes start the input again with the
    // old name.
    if (iret == next_page || iret == previous_field || iret == next_field || iret == previous_page) continue;
    if (iret != leave_mask) name.assign(edited_name(buffer, text));
    break;
  }
  framework::Sarewin(2, 2, 10, 7);
  Savepos(2, 1);
}

}  // namespace section
