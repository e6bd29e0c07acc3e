#include "beam/input/numeric_step.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "beam/input/column_window.h"
#include "beam/input/numeric_parameters.h"
#include "beam/input/options_step.h"
#include "beam/input/st_bd.h"
#include "beam/input/strein_words.h"
#include "beam/input/table_step.h"
#include "framework/core/mask_header.h"
#include "framework/core/text_utils.h"
#include "framework/window/buttons_frames.h"
#include "framework/window/field_display.h"
#include "framework/window/field_help.h"
#include "framework/window/field_input.h"
#include "framework/window/mask_reader.h"
#include "framework/window/screen_images.h"
#include "framework/window/table_input.h"
#include "framework/window/text_cells.h"
#include "incl/mpull.h"
#include "incl/tabelle.h"
#include "platform/records/records.h"
#include "platform/system/text.h"
#include "section/field_position.h"

namespace beam {
namespace {

namespace rc = framework::iret_code;

constexpr int help_numbers = -102;
constexpr int help_factors = -115;

constexpr int grade_column = 13, grade_width = 26;
constexpr int switch_column = 40, switch_width = 38;
constexpr std::array<int, 7> grade_hot_keys{2, 3, 2, 6, 5, 8, 9};

void help(int topic) {
  mpull.help_topic_1 = topic;
  mpull.help_topic_2 = 0;
}

using platform::first_chars;

// A number field in mode 1 or 2 with its edit format ("f8.1"), as wide as
// the format: the taken value and the field return code. A shown value
// passed on unchanged keeps its exact value, not its rounded image (a
// factor of 1.35 shown as "1.4" stays 1.35).
struct Typed {
  int iret = rc::accepted;
  float value = 0;
};
Typed number_field(int column, int row, const std::string& format, float shown, int mode) {
  const std::size_t dot = format.find('.');
  const int cells = dot == std::string::npos || dot < 2 ? 8 : std::stoi(format.substr(1, dot - 1));
  Typed t;
  t.value = shown;
  typed_value_field(column, row, cells, format, shown, shown, t.iret, mode, t.value);
  return t;
}

// A button of the step: where, its caption and what it sets.
struct Button {
  int column, row, width;
  std::string caption;
  int hot;
  enum class Kind { grade, switch_23, switch_24, positions, option_27, switch_28 } kind;
  int value;
};

enum class Field { material, factor_31, factor_30, length_1, length_2, end, leave };

class NumericStep {
 public:
  int run();

 private:
  void read_mask();
  void draw();
  void draw_buttons();
  bool pressed(const Button& b) const;
  std::vector<Button> buttons() const;
  bool press(const Button& b);
  void draw_material(int mode);
  void draw_factors(int mode);
  void draw_lengths(int mode);
  void draw_count();
  bool test_buttons();
  Field material();
  Field factor(rstr::Word k);
  Field length(int k);
  Field end_control();
  Field after_field(int iret, Field self, Field previous, Field next);
  bool leave_checks();
  bool factor_30_shown() const {
    return !(word(strein, istr::calculation_variant) == 2 && word(strein, istr::deflection_check) == 1);
  }
  bool options_shown() const {
    return word(strein, istr::calculation_variant) != 2 && word(strein, istr::combination_count) != 1;
  }
  Field first_field() const {
    return word(strein, istr::steel_grade) == own_grade ? Field::material : Field::factor_31;
  }

  std::array<std::string, 24> lines_;
  std::vector<int> hot_;
  int material_row_ = 1;    // 1..6
  bool grade_hit_ = false;  // the last button hit was a grade
  int result_ = rc::next_page;
};

void NumericStep::read_mask() {
  framework::rdmsk(st_bd.input_mask_file, 50);
  for (int k = 1; k <= 24; ++k) lines_[static_cast<std::size_t>(k - 1)] = framework::msktxt(k);
}

std::vector<Button> NumericStep::buttons() const {
  std::vector<Button> all;
  for (int k = 1; k <= own_grade; ++k)
    all.push_back({grade_column, 4 + k, grade_width, first_chars(lines_[static_cast<std::size_t>(k - 1)], grade_width),
                   grade_hot_keys[static_cast<std::size_t>(k - 1)], Button::Kind::grade, k});
  const auto caption = [&](int line) { return first_chars(lines_[static_cast<std::size_t>(line - 1)], switch_width); };
  all.push_back({switch_column, 5, switch_width, caption(8), 0, Button::Kind::switch_23, 0});
  all.push_back({switch_column, 6, switch_width, caption(9), 0, Button::Kind::switch_24, 0});
  all.push_back({switch_column, 13, switch_width, caption(11), 0, Button::Kind::positions, 0});
  if (options_shown())
    for (int k = 1; k <= 3; ++k)
      all.push_back({switch_column, 17 + k, switch_width, caption(15 + k), 0, Button::Kind::option_27, k - 1});
  all.push_back({switch_column, 22, switch_width, caption(19), 0, Button::Kind::switch_28, 0});
  // The letters of the grades first, then a free letter for each switch.
  std::vector<std::string> captions;
  for (const Button& b : all)
    captions.push_back(b.kind == Button::Kind::grade ? std::string(1, b.caption[static_cast<std::size_t>(b.hot - 1)])
                                                     : b.caption);
  const std::vector<int> hot = hot_positions(captions);
  for (std::size_t i = 0; i < all.size(); ++i)
    if (all[i].kind != Button::Kind::grade) all[i].hot = hot[i];
  return all;
}

bool NumericStep::pressed(const Button& b) const {
  switch (b.kind) {
    case Button::Kind::grade: return word(strein, istr::steel_grade) == b.value;
    case Button::Kind::switch_23: return word(strein, istr::raised_comparison_limit) == 1;
    case Button::Kind::switch_24: return word(strein, istr::plastic_shape_factors) == 1;
    case Button::Kind::positions: return word(strein, istr::evaluation_point_count) > 0;
    case Button::Kind::option_27: return word(strein, istr::combination_selection) == b.value;
    case Button::Kind::switch_28: return word(strein, istr::selection_mask) == 1;
  }
  return false;
}

void NumericStep::draw_buttons() {
  for (const Button& b : buttons()) framework::Lmknop(b.column, b.row, b.width, b.caption, b.hot, pressed(b) ? 1 : 0);
}

void NumericStep::draw_material(int mode) {
  const std::array<float, 6> shown{word(strein, rstr::E) / 1000,  word(strein, rstr::G) / 1000,
                                   word(strein, rstr::fy) / 1000, word(strein, rstr::fu) / 1000,
                                   word(strein, rstr::density),   word(strein, rstr::alpha_T)};
  for (int k = 1; k <= 6; ++k)
    number_field(24, 12 + k, k == 6 ? "f8.6" : "f8.1", shown[static_cast<std::size_t>(k - 1)], mode);
}

void NumericStep::draw_factors(int mode) {
  number_field(35, 22, "f3.1", word(strein, rstr::stiffness_factor), mode);
  if (factor_30_shown()) number_field(35, 23, "f3.1", word(strein, rstr::gamma_M), mode);
  else framework::Lmfill(23, 2, 1, 38, background);
}

int length_column() { return word(strein, istr::dimension_unit) == 1 ? 75 : 74; }

void NumericStep::draw_lengths(int mode) {
  if (word(strein, istr::deflection_check) != 1) return;
  for (int k = 1; k <= 2; ++k) {
    framework::Fnw(39, 8 + k, 24, first_chars(lines_[static_cast<std::size_t>(11 + k - 1)], 24));
    framework::Fnw(64, 8 + k, 2, strein.Einhq.view());
    const float value = (k == 1 ? strein.Parlen1 : strein.Parlen2) * word(strein, rstr::dimension_factor);
    number_field(length_column(), 8 + k, std::string(strein.Gcode[3].trimmed()), value, mode);
  }
}

void NumericStep::draw_count() {
  framework::Lmfill(15, switch_column, 1, switch_width, background);
  if (word(strein, istr::evaluation_point_count) == 1) {
    framework::Fnw(switch_column + 2, 15, 30, first_chars(lines_[19], 30));
  } else if (word(strein, istr::evaluation_point_count) > 1) {
    std::string text(30, ' ');
    platform::write_internal(text, framework::trim_blanks(lines_[20]), {word(strein, istr::evaluation_point_count)});
    framework::Fnw(switch_column + 2, 15, 30, text);
  }
}

void NumericStep::draw() {
  framework::Eas();
  framework::rdmsk(st_bd.input_mask_file, 99);
  framework::Lmfill(3, 3, 1, 30, 2);
  read_mask();
  draw_buttons();
  draw_material(1);
  draw_factors(1);
  draw_lengths(1);
  draw_count();
}

// A click or hot key on a button acts on it; true when one was hit.
bool NumericStep::test_buttons() {
  for (const Button& b : buttons()) {
    if (framework::Lmtein(b.column, b.row, b.width, b.caption, b.hot, 2, 1).hit == 0) continue;
    framework::set_event_state(1);
    grade_hit_ = b.kind == Button::Kind::grade;
    if (press(b)) draw();
    return true;
  }
  return false;
}

// Acts on a pressed button; true when the screen is to be drawn again.
bool NumericStep::press(const Button& b) {
  switch (b.kind) {
    case Button::Kind::grade: {
      const int before = word(strein, istr::steel_grade);
      choose_grade(strein, b.value);
      if (word(strein, istr::steel_grade) != before) material_row_ = 1;
      return true;
    }
    case Button::Kind::switch_23:
      word(strein, istr::raised_comparison_limit) = word(strein, istr::raised_comparison_limit) == 1 ? 0 : 1;
      return true;
    case Button::Kind::switch_24: {
      const int wanted = word(strein, istr::plastic_shape_factors) == 1 ? 0 : 1;
      if (const int message = method_switch_message(strein, wanted); message != 0) {
        framework::Pomoc(message);
        return false;
      }
      word(strein, istr::plastic_shape_factors) = wanted;
      return true;
    }
    case Button::Kind::positions: St_m61(); return true;
    case Button::Kind::option_27: word(strein, istr::combination_selection) = b.value; return true;
    case Button::Kind::switch_28:
      word(strein, istr::selection_mask) = word(strein, istr::selection_mask) == 1 ? 0 : 1;
      return true;
  }
  return false;
}

// Where a field's return code leads: a click on a button is acted on
// first; back from the first field leaves the step backwards.
Field NumericStep::after_field(int iret, Field self, Field previous, Field next) {
  switch (framework::normalised_iret(iret)) {
    case rc::leave_mask: result_ = rc::leave_mask; return Field::leave;
    case rc::next_page: return leave_checks() ? Field::leave : self;
    case rc::previous_page:
      // A grade chosen: the own values are edited from the first.
      if (test_buttons()) return grade_hit_ && word(strein, istr::steel_grade) == own_grade ? Field::material : self;
      result_ = rc::previous_page;
      return Field::leave;
    case rc::previous_field: return previous == Field::leave ? self : previous;
    case rc::next_field: return next;
    default: return self;
  }
}

Field NumericStep::material() {
  const int k = material_row_;
  const bool thousand = k <= 4;
  std::array<float*, 6> words{&word(strein, rstr::E),  &word(strein, rstr::G),       &word(strein, rstr::fy),
                              &word(strein, rstr::fu), &word(strein, rstr::density), &word(strein, rstr::alpha_T)};
  float& value = *words[static_cast<std::size_t>(k - 1)];
  help(help_numbers);
  const Typed t = number_field(24, 12 + k, k == 6 ? "f8.6" : "f8.1", thousand ? value / 1000 : value, 2);
  const int code = framework::normalised_iret(t.iret);
  if (code == rc::previous_field && k > 1) {
    --material_row_;
    return Field::material;
  }
  if (code == rc::previous_field) return Field::material;
  if (code == rc::accepted) {
    if (Sterrl(t.value, message_not_positive)) return Field::material;
    value = thousand ? t.value * 1000 : t.value;
  }
  if (code == rc::accepted || code == rc::next_field) {
    if (k < 6) {
      ++material_row_;
      return Field::material;
    }
    material_row_ = 1;
    return Field::factor_31;
  }
  return after_field(t.iret, Field::material, Field::leave, Field::factor_31);
}

Field NumericStep::factor(rstr::Word k) {
  float& value = word(strein, k);
  const int row = k == rstr::stiffness_factor ? 22 : 23;
  help(help_factors);
  const Typed t = number_field(35, row, "f3.1", value, 2);
  const Field self = k == rstr::stiffness_factor ? Field::factor_31 : Field::factor_30;
  const Field previous = k == rstr::stiffness_factor
                             ? (word(strein, istr::steel_grade) == own_grade ? Field::material : Field::leave)
                             : Field::factor_31;
  Field next = k == rstr::stiffness_factor && factor_30_shown() ? Field::factor_30 : Field::length_1;
  if (next == Field::length_1 && word(strein, istr::deflection_check) != 1) next = Field::end;
  if (t.iret == rc::accepted) {
    if (!factor_accepted(t.value)) {
      framework::Pomoc(message_factor_below_1);
      return self;
    }
    value = t.value;
    return next;
  }
  if (previous == Field::material && framework::normalised_iret(t.iret) == rc::previous_field) material_row_ = 6;
  return after_field(t.iret, self, previous, next);
}

Field NumericStep::length(int k) {
  float& length_value = k == 1 ? strein.Parlen1 : strein.Parlen2;
  help(help_numbers);
  const Typed t = number_field(length_column(), 8 + k, std::string(strein.Gcode[3].trimmed()),
                               length_value * word(strein, rstr::dimension_factor), 2);
  const Field self = k == 1 ? Field::length_1 : Field::length_2;
  const Field previous = k == 1 ? (factor_30_shown() ? Field::factor_30 : Field::factor_31) : Field::length_1;
  const Field next = k == 1 ? Field::length_2 : Field::end;
  if (t.iret == rc::accepted) {
    if (framework::Sgntol(t.value) != 1) {
      framework::Pomoc(message_deflection_not_positive);
      return self;
    }
    length_value = t.value / word(strein, rstr::dimension_factor);
    return next;
  }
  return after_field(t.iret, self, previous, next);
}

Field NumericStep::end_control() {
  help(help_numbers);
  int first = 2, iret = 0;
  framework::Endc(first, iret);
  if (test_buttons()) return grade_hit_ && word(strein, istr::steel_grade) == own_grade ? Field::material : Field::end;
  Field previous = word(strein, istr::deflection_check) == 1 ? Field::length_2
                   : factor_30_shown()                       ? Field::factor_30
                                                             : Field::factor_31;
  switch (framework::normalised_iret(iret)) {
    case rc::accepted:
    case rc::next_page: return leave_checks() ? Field::leave : Field::end;
    case rc::leave_mask: result_ = rc::leave_mask; return Field::leave;
    case rc::previous_page: result_ = rc::previous_page; return Field::leave;
    case rc::previous_field: return previous;
    default: return Field::end;
  }
}

// The forward exit: the method switch and every evaluation point.
bool NumericStep::leave_checks() {
  if (const int message = method_switch_message(strein, word(strein, istr::plastic_shape_factors)); message != 0) {
    framework::Pomoc(message);
    return false;
  }
  const PositionsCheck check = check_positions(strein);
  if (check.message != 0) {
    framework::Pomoc(check.message);
    St_m61();
    draw();
    return false;
  }
  result_ = rc::next_page;
  return true;
}

int NumericStep::run() {
  deflection_defaults(strein);
  draw();
  Field field = first_field();
  while (field != Field::leave) {
    switch (field) {
      case Field::material: field = word(strein, istr::steel_grade) == own_grade ? material() : Field::factor_31; break;
      case Field::factor_31: field = factor(rstr::stiffness_factor); break;
      case Field::factor_30: field = factor_30_shown() ? factor(rstr::gamma_M) : Field::length_1; break;
      case Field::length_1: field = word(strein, istr::deflection_check) == 1 ? length(1) : Field::end; break;
      case Field::length_2: field = word(strein, istr::deflection_check) == 1 ? length(2) : Field::end; break;
      case Field::end: field = end_control(); break;
      case Field::leave: break;
    }
  }
  mpull.help_topic_1 = 0;
  return result_ == rc::next_page ? 1 : result_;
}

// ---- the evaluation points ---------------------------------------------

enum class Cell { row_start, reference, distance, buttons, table, leave };

class PositionsWindow : public TableStep<Cell> {
 public:
  void run();

 private:
  Cell edit(Cell cell) override;
  bool leave_checks() override;
  void build();
  Cell row_start();
  Cell reference();
  Cell distance();
  Cell buttons();
  int count() const { return std::clamp(word(strein, istr::evaluation_point_count), 0, max_positions); }
  Parampaar& pair() { return strein.Paramtab[static_cast<std::size_t>(row_ - 1)]; }
  bool empty_row() const { return row_ > count(); }

  int c_ = 20, first_row_ = 10, footer_row_ = 21;
};

void PositionsWindow::build() {
  framework::rdmsk(st_bd.input_mask_file, 64);
  framework::Lmfens(framework::mskpar(5), framework::mskpar(6), framework::mskpar(7), framework::mskpar(8));
  tabelle_com = TabelleCom{};
  framework::rdmsk(st_bd.input_mask_file, 65);
  framework::Tabpar(c_, first_row_, footer_row_, 0);
  set_up_table(std::min(count() + 1, max_positions));
  framework::Fnw(c_ + 23, first_row_ - 3, 2, strein.Einhl.view());
  row_ = 1;
}

Cell PositionsWindow::row_start() {
  prepare_row();
  char number[4];
  std::snprintf(number, sizeof number, "%2d", row_ % 100);
  framework::Fnw(c_ + 2, line_, 2, number);
  return Cell::reference;
}

Cell PositionsWindow::reference() {
  help(help_numbers);
  const float shown = empty_row() ? 0.0f : static_cast<float>(pair().field);
  const Typed t = number_field(c_ + 9, line_, "f2.0", shown, mode_);
  last_code_ = t.iret;
  if (mode_ == 1) return Cell::distance;
  if (t.iret != rc::accepted) {
    const int code = framework::normalised_iret(t.iret);
    if (code == rc::leave_mask) return Cell::leave;
    // A click (or PgUp) ends the field with a page code: the buttons first.
    if (code == rc::previous_page) return Cell::buttons;
    return code == rc::next_field ? Cell::distance : Cell::table;
  }
  if (empty_row()) {
    if (count() >= max_positions) return Cell::table;
    word(strein, istr::evaluation_point_count) = count() + 1;
    pair() = Parampaar{};
  }
  pair().field = static_cast<int>(std::lround(t.value));
  return Cell::distance;
}

Cell PositionsWindow::distance() {
  if (empty_row()) {
    framework::Lmfill(line_, c_ + 16, 1, 8, background);
    return Cell::buttons;
  }
  help(help_numbers);
  const Typed t = number_field(c_ + 16, line_, std::string(strein.Gcode[6].trimmed()),
                               pair().position * word(strein, rstr::length_factor), mode_);
  last_code_ = t.iret;
  if (mode_ == 1) return Cell::buttons;
  if (t.iret != rc::accepted) {
    const int code = framework::normalised_iret(t.iret);
    if (code == rc::leave_mask) return Cell::leave;
    if (code == rc::previous_field) return Cell::reference;
    // The row's end: a click on a button is acted on there.
    if (code == rc::previous_page || code == rc::next_field) return Cell::buttons;
    return Cell::table;
  }
  const Parampaar typed{pair().field, t.value / word(strein, rstr::length_factor)};
  if (const int message = position_message(strein, typed); message != 0) {
    framework::Pomoc(message);
    return Cell::distance;
  }
  pair().position = typed.position;
  if (row_ == count() && rows_ == count() && rows_ < max_positions) {
    ++rows_;
    table_count(11);
  }
  last_code_ = rc::next_field;
  return Cell::buttons;
}

Cell PositionsWindow::buttons() {
  const std::string delete_caption(strein.texte.caption_1.view());
  const std::string insert_caption(strein.texte.caption_2.view());
  if (mode_ == 2) {
    int message = -1;
    if (framework::Lmtein(c_ + 2, footer_row_, 6, delete_caption, 1, mode_, 1).hit != 0) {
      framework::set_event_state(1);
      message = delete_position(strein, row_);
    } else if (framework::Lmtein(c_ + 9, footer_row_, 7, insert_caption, 1, mode_, 1).hit != 0) {
      framework::set_event_state(1);
      message = insert_position(strein, row_);
    }
    if (message > 0 || message < -1) {
      framework::Pomoc(message);
      return Cell::reference;
    }
    if (message == 0) {
      rows_ = std::min(count() + 1, max_positions);
      table_count(10);
      return Cell::row_start;
    }
  }
  framework::Lmknop(c_ + 2, footer_row_, 6, delete_caption, 1, 0);
  framework::Lmknop(c_ + 9, footer_row_, 7, insert_caption, 1, 0);
  return Cell::table;
}

bool PositionsWindow::leave_checks() {
  const PositionsCheck check = check_positions(strein);
  if (check.message == 0) return true;
  framework::Pomoc(check.message);
  row_ = check.position;
  return false;
}

Cell PositionsWindow::edit(Cell cell) {
  switch (cell) {
    case Cell::row_start: return row_start();
    case Cell::reference: return reference();
    case Cell::distance: return distance();
    case Cell::buttons: return buttons();
    case Cell::table: return table_step();
    case Cell::leave: break;
  }
  return Cell::leave;
}

void PositionsWindow::run() {
  framework::Sarewin(1, 2, 1, 24);
  section::Savepos(1, 2);
  const TabelleCom saved = tabelle_com;
  build();
  run_fields();
  mpull.help_topic_1 = 0;
  tabelle_com = saved;
  framework::rdmsk(st_bd.input_mask_file, 50);
  framework::Sarewin(2, 2, 1, 24);
  section::Savepos(2, 2);
}

}  // namespace

int St_m60() {
  NumericStep step;
  return step.run();
}

void St_m61() {
  PositionsWindow window;
  window.run();
}

}  // namespace beam
