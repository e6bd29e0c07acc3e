/*
 * Runs the entry windows for steps, hinges, hole regions, section changes and haunches with one
 * class, driven by a table of layouts. Each handler returns a Go that names the next cursor
 * position, and run() dispatches on it until the window is left. The same route is walked twice:
 * in pass 1 the fields are shown without taking values, in pass 2 they are edited. Typed values go
 * into a working copy, which reaches strein only when accept() has tested it, so leaving the
 * window earlier drops the changes.
 */
#include "beam/input/detail_windows.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "beam/input/detail_masks.h"
#include "beam/input/pick_list.h"
#include "beam/input/st_bd.h"
#include "beam/input/strein_words.h"
#include "beam/input/system_division.h"
#include "beam/input/table_step.h"
#include "framework/core/mask_header.h"
#include "framework/window/buttons_frames.h"
#include "framework/window/field_help.h"
#include "framework/window/field_input.h"
#include "framework/window/mask_reader.h"
#include "framework/window/pulldown.h"
#include "framework/window/screen_images.h"
#include "framework/window/text_cells.h"
#include "incl/mpull.h"
#include "incl/quer_psk.h"
#include "platform/records/records.h"
#include "section/field_position.h"
#include "section/section_table.h"

namespace beam {
namespace {

namespace rc = framework::iret_code;

// Storage slot for the saved screen area and position. open() saves and run() restores, so both
// must use the same slot.
constexpr int slot = 2;

// What a field of a row shows and takes.
enum class Value { a, b, d, w, section, letter };

// Joins the name a field has in the tests and cursor jumps with the part of the row it edits. The
// two differ: the third field is d for a step, w for a haunch and qa for a section change.
struct FieldLayout {
  DetailField field;
  int column;  // from C0
  Value value;
};

// The geometry and fields of one member; rows and columns from R0 and C0
// (the count field from C1).
struct Member {
  Detail detail;
  int mask_1, mask_2;
  int title_column, title_width, title_digits;  // digits: index of the first of the two
  int rule_row;
  std::vector<int> length_units;
  int section_unit;  // -1: none
  int count_from_C1;
  int first_row;
  int label_column;
  int help_1, help_2;
  std::vector<FieldLayout> fields;
  int list_above_R1;  // the section list opens at R1 - this - its lines
  int list_column;
};

// The enum value is the array index, so the entries must stand in the order of Detail. The
// initialisers are positional and must also follow the order of the members of Member.
const Member& member_of(Detail d) {
  static const std::array<Member, 5> members{{
      {Detail::steps, 115, 116, 8, 20, 17, 7, {12, 18}, 29, 7, 8, 5, -31, 32,
       {{DetailField::a, 10, Value::a}, {DetailField::b, 17, Value::b}, {DetailField::third, 26, Value::d}}, 0, 0},
      {Detail::hinges, 105, 106, 6, 20, 17, 6, {24}, -1, 5, 7, 10, -23, 24, {{DetailField::a, 20, Value::a}}, 0, 0},
      {Detail::hole_regions, 125, 126, 7, 17, 14, 7, {16, 22}, -1, 4, 8, 5, -29, 30,
       {{DetailField::kind, 11, Value::letter}, {DetailField::a, 14, Value::a}, {DetailField::b, 21, Value::b}}, 0,
       0},
      {Detail::section_changes, 120, 121, 8, 20, 17, 7, {16, 22}, -1, 8, 8, 5, -27, 28,
       {{DetailField::kind, 11, Value::letter},
        {DetailField::a, 14, Value::a},
        {DetailField::b, 21, Value::b},
        {DetailField::third, 30, Value::section}},
       6, 31},
      {Detail::haunches, 110, 111, 14, 20, 17, 7, {16, 22}, -1, 12, 8, 5, -25, 26,
       {{DetailField::kind, 11, Value::letter},
        {DetailField::a, 14, Value::a},
        {DetailField::b, 21, Value::b},
        {DetailField::third, 29, Value::w},
        {DetailField::start_section, 34, Value::section}},
       10, 32},
  }};
  return members[static_cast<std::size_t>(d)];
}

// The pick-list line of a section number: "(i3) - " and the name of its kind.
std::string section_line(int number) {
  // The remainder keeps the number to three digits, so the text fits the buffer.
  char digits[8];
  std::snprintf(digits, sizeof digits, "%3d", number % 1000);
  // Index k is used for Qszuord, quer_psk.sections and Iq_typ alike, as the name is found by table
  // position and not by section number. A number that is not in the table gives a line without a
  // name.
  for (int k = 1; k <= std::min(word(strein, istr::section_count), 16); ++k) {
    if (strein.Qszuord[static_cast<std::size_t>(k - 1)][0] != number) continue;
    const Qseintrag& e = quer_psk.sections[static_cast<std::size_t>(k - 1)];
    const platform::Text<16>& name = section::Iq_typ(k) == 2 ? e.s_name : section::Iq_typ(k) == 3 ? e.g_name : e.w_name;
    return std::string(digits) + " - " + name.str();
  }
  return std::string(digits) + " - ";
}

// The section pick-list of the field being edited: at most 8 lines ending
// above bottom_row, each carrying its section number.
struct SectionList {
  // The top row follows from the number of lines: with bottom_row 15, three sections open the list
  // at row 12, and ten sections, limited to 8 lines, at row 7. The top never goes above row 1.
  SectionList(const std::vector<int>& numbers, int bottom_row, int column)
      : list(lines_of(numbers), values_of(numbers),
             std::max(1, bottom_row - std::min(static_cast<int>(numbers.size()), 8)), column, 23, 8) {}
  static std::vector<std::string> lines_of(const std::vector<int>& numbers) {
    std::vector<std::string> lines;
    for (const int n : numbers) lines.push_back(section_line(n));
    return lines;
  }
  // The values stand in the same order as the lines, so that a picked line yields its own section
  // number. They are float like the other numbers the input field returns.
  static std::vector<float> values_of(const std::vector<int>& numbers) {
    return std::vector<float>(numbers.begin(), numbers.end());
  }
  const PickList list;
};

// The free-standing sections (no haunch partner of their own), in table order.
std::vector<int> free_sections() {
  std::vector<int> numbers;
  for (int k = 1; k <= std::min(word(strein, istr::section_count), 16); ++k) {
    const auto& q = strein.Qszuord[static_cast<std::size_t>(k - 1)];
    if (q[1] == 0) numbers.push_back(q[0]);
  }
  return numbers;
}

// Where the cursor goes next: the count field, entry row r (entered with a
// return code), field k of row r, the end button, or out of the window.
enum class Pos { count, row, field, end, accept, leave };
// For haunches k may be one past the last field of the table, which stands for the end section.
// The code tells a row or the end section from which side the cursor comes, and so whether to go
// on forwards or backwards.
struct Go {
  Pos pos = Pos::count;
  int row = 1;
  int k = 0;
  int code = 0;
};

class DetailWindow {
 public:
  // p must be a valid field number, or segment number for hinges in direction x or y, since it is
  // used as an index without a test. The copy is taken once, at construction.
  DetailWindow(Detail d, int p, float dx) : m_(member_of(d)), p_(p) {
    block_ = load_detail(strein, d, p);
    limits_ = detail_limits(strein, d, p);
    // The caller's largest hole replaces the one that detail_limits has worked out.
    if (d == Detail::hole_regions) limits_.dx = dx;
  }
  void run();

 private:
  void open();
  Go count_field();
  Go enter_row(int r, int code);
  Go edit_field(int r, int k);
  Go end_section(int r, int code);
  Go end_button();
  Go accept();
  Go next_after(int r, int k) const;
  Go refused(const DetailRefusal& refusal);
  int field_index(DetailField f) const;
  int row_line(int r) const { return R0_ + m_.first_row + r - 1; }
  int last_k() const { return static_cast<int>(m_.fields.size()) - 1; }
  bool haunches() const { return m_.detail == Detail::haunches; }
  void set_help() const {
    mpull.help_topic_1 = m_.help_1;
    mpull.help_topic_2 = m_.help_2;
  }
  void show_end_section(int r) const;

  const Member& m_;
  int p_;
  DetailBlock block_;
  DetailLimits limits_;
  // 1 shows the fields, 2 edits them. A changed count sets it back to 1 for a new drawing.
  int pass_ = 1;
  bool count_changed_ = false;
  // Row to which a refusal at acceptance sends the cursor; 0 means no jump is waiting.
  int jump_row_ = 0;
  DetailField jump_field_ = DetailField::a;
  int R0_ = 0, R1_ = 0, C0_ = 0, C1_ = 0;
};

void DetailWindow::open() {
  section::Savepos(1, slot);
  framework::Sarewin(1, slot, 5, 23);
  framework::set_event_state(1);
  framework::rdmsk(st_bd.input_mask_file, m_.mask_1);
  // The frame is taken from mask_1 before mask_2 is read, whose first text is the title. With top
  // 5 and height 14, the inner rows R0_ to R1_ run from 6 to 17.
  const int top = framework::mskpar(5), left = framework::mskpar(6);
  const int height = framework::mskpar(7), width = framework::mskpar(8);
  framework::Lmfens(top, left, height, width);
  R0_ = top + 1, R1_ = top + height - 2, C0_ = left + 1, C1_ = left + width - 3;
  framework::Lmtumr(R0_, R1_, C0_, C1_, 1, 0);
  framework::Lmumra(R0_ + m_.rule_row, C0_, R0_ + m_.rule_row, C1_, 3, 0, 3, 0, 1, 1);
  framework::rdmsk(st_bd.input_mask_file, m_.mask_2);
  // The title with the field number.
  framework::Lmphel(R0_ + 1, C0_ + m_.title_column, 1, m_.title_width, 0);
  std::string title = framework::msktxt(1);
  // Padding to 80 characters keeps the position of the two digits and the later substr within the
  // string, however short the mask text is.
  title.resize(80, ' ');
  char digits[4];
  std::snprintf(digits, sizeof digits, "%2d", p_ % 100);
  title.replace(static_cast<std::size_t>(m_.title_digits), 2, digits);
  framework::Lmprin(17, 18, C0_ + m_.title_column, R0_ + 1, m_.title_width,
                    title.substr(0, static_cast<std::size_t>(m_.title_width)), 1);
  framework::Lmphel(R0_ + 1, C0_ + m_.title_column, 1, m_.title_width, 1);
  const int unit_row = R0_ + m_.rule_row - 1;
  for (const int column : m_.length_units) framework::Lmprin(1, 2, C0_ + column, unit_row, 2, strein.Einhl.str(), 1);
  if (m_.section_unit >= 0) framework::Lmprin(1, 2, C0_ + m_.section_unit, unit_row, 2, strein.Einhq.str(), 1);
}

int DetailWindow::field_index(DetailField f) const {
  // A field that the member does not have gives index 0, so the cursor still lands in the row.
  for (int k = 0; k <= last_k(); ++k)
    if (m_.fields[static_cast<std::size_t>(k)].field == f) return k;
  return 0;
}

Go DetailWindow::count_field() {
  set_help();
  const float count = static_cast<float>(block_.count);
  float typed = 0;
  std::string buffer;
  int iret = 0;
  framework::Fne(C1_ - m_.count_from_C1, R0_ + 3, 4, "f1.0", count, "N", count, "", iret, pass_, typed, buffer);
  // Showing the count takes no value, so the return code is not looked at and the pass goes on to
  // row 1.
  if (pass_ == 1) return {Pos::row, 1, 0, rc::next_field};
  switch (iret) {
    case rc::leave_mask: return {Pos::leave};
    case rc::next_page: return {Pos::end};
    case rc::previous_field:
    case rc::previous_field_arrow:
    case rc::previous_page: return {Pos::count};
    case rc::next_field:
    case rc::next_field_arrow: return {Pos::row, 1, 0, rc::next_field};
    default: break;
  }
  bool changed = false;
  const int message = take_count(block_, m_.detail, typed, strein.Richtung, changed);
  // A new count changes which rows are visible, so pass 1 runs once more from row 1 to the end
  // button. count_changed_ makes end_button() start editing at row 1 after that.
  if (m_.detail != Detail::hinges && changed) {
    // The window is drawn again for the new count before editing goes on.
    pass_ = 1;
    count_changed_ = true;
  } else if (m_.detail == Detail::hinges && message == 0 && changed) {
    pass_ = 1;
    count_changed_ = true;
  }
  if (message != 0) {
    // A refused count has not reached the block, and the cursor stays in the count field.
    framework::Pomoc(message);
    return {Pos::count};
  }
  return {Pos::row, 1, 0, rc::next_field};
}

Go DetailWindow::enter_row(int r, int code) {
  // A row behind the count is blanked on the screen and in the block, then passed over in the
  // direction of travel. With count 1, going back from the end button enters row 2, finds it
  // unused and moves up to row 1.
  if (block_.count < r) {
    if (m_.detail == Detail::hinges) framework::Lmfill(row_line(r), C0_ + 9, 1, 18, background);
    else framework::Lmfill(row_line(r), C0_ + 2, 1, C1_ - C0_ - 2, background);
    clear_row(block_, m_.detail, r);
    switch (code) {
      case rc::next_page: return {Pos::end};
      case rc::previous_field:
      case rc::previous_field_arrow: return r == 1 ? Go{Pos::count} : Go{Pos::row, 1, 0, rc::previous_field};
      case rc::leave_mask: return {Pos::leave};
      case rc::previous_page: return {Pos::count};
      default: return r == 1 ? Go{Pos::row, 2, 0, rc::next_field} : Go{Pos::end};
    }
  }
  if (pass_ == 1) framework::Lmprin(1, 2, C0_ + m_.label_column, row_line(r), 1, std::to_string(r), 1);
  // The jump is used up at once, so later visits to this row begin at its usual field.
  if (jump_row_ == r) {
    jump_row_ = 0;
    return {Pos::field, r, field_index(jump_field_)};
  }
  const bool upwards = code == rc::previous_field || code == rc::previous_field_arrow;
  // Coming from below, a haunch row is entered at its end section, which lies behind the last
  // field of the table; the other members are entered at their last field.
  if (upwards && haunches()) return {Pos::field, r, last_k() + 1, code};  // the end section
  return {Pos::field, r, upwards ? last_k() : 0};
}

Go DetailWindow::next_after(int r, int k) const {
  if (k < last_k()) return {Pos::field, r, k + 1};
  // The end section follows the start section. It is sent as k = last_k() + 1, which run() hands
  // to end_section().
  if (haunches() && k == last_k()) return {Pos::field, r, k + 1, rc::next_field};
  return r == 1 ? Go{Pos::row, 2, 0, rc::next_field} : Go{Pos::end};
}

Go DetailWindow::refused(const DetailRefusal& refusal) {
  // Message 0 moves the cursor back without a text. The target may be another row than the one
  // just typed, since an overlap found in row 2 points to row 1.
  if (refusal.message != 0) {
    if (m_.detail == Detail::steps && refusal.field == DetailField::third) framework::Belmsk(1);
    framework::Pomoc(refusal.message);
  }
  return {Pos::field, refusal.row, field_index(refusal.field)};
}

Go DetailWindow::edit_field(int r, int k) {
  if (haunches() && k > last_k()) return end_section(r, rc::next_field);
  set_help();
  const FieldLayout& f = m_.fields[static_cast<std::size_t>(k)];
  DetailRow& row = block_.rows[static_cast<std::size_t>(r - 1)];
  const DetailRow& first = block_.rows[0];
  const int column = C0_ + f.column, line = row_line(r);
  const std::string length_format = strein.Gcode[6].trimmed();
  float typed = 0;
  std::string buffer;
  int iret = 0;
  if (f.value == Value::letter) {
    framework::rdpull(1);
    const std::string letter(1, row.kind == '\0' ? ' ' : row.kind);
    // In the second haunch the letter of the first is proposed. A null letter is shown as a blank.
    const std::string proposal(1, r == 2 && haunches() ? (first.kind == '\0' ? ' ' : first.kind) : letter[0]);
    float unused = 0;
    framework::Fne(column, line, 1, letter, 0, "S", 0, proposal, iret, pass_, unused, buffer);
    mpull.kind = 0;
  } else if (f.value == Value::section) {
    const bool spr = m_.detail == Detail::section_changes;
    // A section change offers sections without a partner, a haunch those that belong to a pair.
    // The list object has to outlive the Fne call below it, which is why it is declared in this
    // branch.
    SectionList list(spr ? free_sections() : haunch_sections(strein), R1_ - m_.list_above_R1, C0_ + m_.list_column);
    const float value = row.qa;
    const float proposal = r == 2 ? first.qa : value;
    framework::Fne(column, line, 4, "f2.0", value, "N", proposal, "", iret, pass_, typed, buffer);
  } else {
    float factor = 1.0f, value = 0.0f, proposal = 0.0f;
    std::string format = length_format;
    switch (f.value) {
      case Value::a:
        // Row 2 proposes the start of row 1, which saves typing when both agree; its own value is
        // still the one shown.
        factor = word(strein, rstr::length_factor), value = row.a, proposal = r == 2 ? first.a : row.a;
        break;
      case Value::b:
        factor = word(strein, rstr::length_factor), value = row.b, proposal = r == 2 ? first.b : row.b;
        break;
      case Value::d:
        factor = word(strein, rstr::dimension_factor), value = row.d, proposal = row.d;
        format = strein.Gcode[3].trimmed();
        break;
      default:
        value = static_cast<float>(row.w), proposal = static_cast<float>(r == 2 ? first.w : row.w);
        format = "f2.0";
        break;
    }
    // The field width is read from the second character of the format: "f7.2" gives 7. This works
    // for a width of one digit; a format too short to hold one gives 6.
    const int nch = f.value == Value::w ? 4 : format.size() >= 2 ? format[1] - '0' : 6;
    framework::Fne(column, line, nch, format, value * factor, "N", proposal * factor, "", iret, pass_, typed, buffer);
    // Rows hold metres while the screen shows the value times the factor. With a factor of 100, a
    // start of 1.5 is shown as 150, and a typed 150 is stored as 1.5. The whole number of a haunch
    // keeps factor 1.
    typed /= factor;
  }
  // In the display pass the row must stay untouched, so this return comes before typed is stored.
  if (pass_ == 1) return next_after(r, k);
  switch (iret) {
    case rc::next_page: return {Pos::end};
    case rc::previous_field:
    case rc::previous_field_arrow:
      // From the first field the way back leads to the count field, or from row 2 to the last
      // field of row 1.
      if (k > 0) return {Pos::field, r, k - 1};
      return r == 1 ? Go{Pos::count} : Go{Pos::row, 1, 0, rc::previous_field};
    case rc::leave_mask: return {Pos::leave};
    case rc::next_field:
    case rc::next_field_arrow: return next_after(r, k);
    case rc::previous_page: return {Pos::count};
    default: break;
  }
  switch (f.value) {
    // An empty or blank entry becomes "Z", the same letter that a cleared row has.
    case Value::letter: row.kind = buffer.empty() || buffer[0] == ' ' ? 'Z' : buffer[0]; break;
    case Value::a: row.a = typed; break;
    case Value::b: row.b = typed; break;
    case Value::d: row.d = typed; break;
    // A typed 0.4 is cut to 0 and negative values are set to 0; the test below then refuses both,
    // as it wants at least 1.
    case Value::w: row.w = static_cast<int>(typed); if (typed <= 0.0f) row.w = 0; break;
    case Value::section: row.qa = std::trunc(typed); break;
  }
  // The value is already in the block when it is tested, because the test also compares it with
  // the other fields and with row 1. A refused value stays there to be corrected.
  if (const DetailRefusal refusal = test_field(strein, m_.detail, block_, r, f.field, limits_); refusal.refused)
    return refused(refusal);
  return next_after(r, k);
}

void DetailWindow::show_end_section(int r) const {
  char digits[4];
  std::snprintf(digits, sizeof digits, "%2d", static_cast<int>(block_.rows[static_cast<std::size_t>(r - 1)].qe) % 100);
  framework::Lmprin(6, 5, C0_ + 40, row_line(r), 2, digits, 1);
}

// The end section of a haunch: the partner of the start section, or the
// one section naming it as partner; picked from the candidates otherwise.
Go DetailWindow::end_section(int r, int code) {
  const bool upwards = code == rc::previous_field || code == rc::previous_field_arrow;
  const Go forwards = r == 1 ? Go{Pos::row, 2, 0, rc::next_field} : Go{Pos::end};
  DetailRow& row = block_.rows[static_cast<std::size_t>(r - 1)];
  for (;;) {
    // Asked anew at each visit, because the start section may have changed since and qe depends on
    // it.
    const EndSection end = haunch_end_section(strein, static_cast<int>(row.qa));
    if (!end.pick) {
      // Number 0 means that nothing could be derived, and qe keeps its value.
      if (end.number != 0) {
        row.qe = static_cast<float>(end.number);
        show_end_section(r);
        // A derived end section has nothing to edit, so on the way back the cursor passes over it
        // to the start section.
        if (upwards && pass_ == 2) return {Pos::field, r, last_k()};
      }
      return forwards;
    }
    set_help();
    float typed = 0;
    std::string buffer;
    int iret = 0;
    {
      // The inner block ends the list's life directly after the input, before the return code is
      // handled.
      SectionList list(end.candidates, R1_ - m_.list_above_R1, C0_ + m_.list_column);
      const float proposal = r == 2 ? block_.rows[0].qe : row.qe;
      framework::Fne(C0_ + 40, row_line(r), 4, "f2.0", row.qe, "N", proposal, "", iret, pass_, typed, buffer);
    }
    if (pass_ == 1) return forwards;
    switch (iret) {
      case rc::previous_field:
      case rc::previous_field_arrow: return {Pos::field, r, last_k()};
      case rc::leave_mask: return {Pos::leave};
      case rc::next_page: return {Pos::end};
      case rc::previous_page: return {Pos::count};
      case rc::next_field:
      case rc::next_field_arrow: return forwards;
      default: break;
    }
    // A number that is not defined is not stored; the loop asks for it again.
    if (section_defined(strein, static_cast<int>(typed))) {
      row.qe = std::trunc(typed);
      return forwards;
    }
  }
}

Go DetailWindow::end_button() {
  // The display pass started by a changed count ends here. The button is skipped, the pass becomes
  // 2 and editing goes on in row 1.
  if (count_changed_) {
    count_changed_ = false;
    pass_ = 2;
    return {Pos::row, 1, 0, rc::next_field};
  }
  // Endc takes the pass by reference and may change it, so the result is written back to pass_.
  int first = pass_, iret = 0;
  framework::Endc(first, iret);
  pass_ = first;
  switch (iret) {
    case rc::next_page: return {Pos::accept};
    case rc::previous_field:
    case rc::previous_field_arrow:
      // Row 2 is entered backwards even when the count is 1, as enter_row() then passes on to row
      // 1. With count 0 the rows are skipped altogether.
      return block_.count == 0 ? Go{Pos::count} : Go{Pos::row, 2, 0, rc::previous_field};
    case rc::leave_mask: return {Pos::leave};
    case rc::next_field:
    case rc::next_field_arrow: return {Pos::end};
    case rc::previous_page: return {Pos::count};
    default: return {Pos::accept};
  }
}

Go DetailWindow::accept() {
  // With count 0 there is nothing to test, and the cleared rows are stored to remove the old
  // entries.
  if (block_.count > 0) {
    const DetailRefusal refusal = accept_detail(strein, m_.detail, block_, limits_);
    if (refusal.refused) {
      if (refusal.message != 0) framework::Pomoc(refusal.message);
      // The refused field is remembered and the row entered with code 0, which is no backward
      // code. enter_row() then finds jump_row_ and puts the cursor into that field.
      jump_row_ = refusal.row;
      jump_field_ = refusal.field;
      return {Pos::row, refusal.row, 0, 0};
    }
  }
  // From here on strein holds the new values, with the flag word that belongs to them.
  store_detail(strein, m_.detail, p_, block_);
  return {Pos::leave};
}

void DetailWindow::run() {
  open();
  Go go{Pos::count};
  while (go.pos != Pos::leave) {
    switch (go.pos) {
      case Pos::count: go = count_field(); break;
      case Pos::row: go = enter_row(go.row, go.code); break;
      // An index behind the last table field is the end section of a haunch and needs the code, as
      // the way back differs there.
      case Pos::field: go = go.k > last_k() ? end_section(go.row, go.code) : edit_field(go.row, go.k); break;
      case Pos::end: go = end_button(); break;
      case Pos::accept: go = accept(); break;
      case Pos::leave: break;
    }
  }
  // The help topics set by the fields are withdrawn, so they do not outlast the window. The screen
  // area and the position are then restored in the reverse order of open().
  mpull.help_topic_1 = 0;
  mpull.help_topic_2 = 0;
  framework::Sarewin(2, slot, 5, 23);
  section::Savepos(2, slot);
}

}  // namespace

void Ss_abs(int p) { DetailWindow(Detail::steps, p, 0.0f).run(); }
void Ss_gel(int p) { DetailWindow(Detail::hinges, p, 0.0f).run(); }
// Just the hole regions use dx, which is the longest hole allowed; the other windows pass a 0 that
// the constructor ignores.
void Ss_loch(int p, float dx) { DetailWindow(Detail::hole_regions, p, dx).run(); }
void Ss_spr(int p) { DetailWindow(Detail::section_changes, p, 0.0f).run(); }
void Ss_vout(int p) { DetailWindow(Detail::haunches, p, 0.0f).run(); }

}  // namespace beam
