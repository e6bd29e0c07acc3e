/*
 * Runs the input step for units, load-code scheme with angle, field division, calculation variant
 * and two switches, and turns the unit words into factors, formats and unit texts.
 * GeneralData::run is a loop over Step: each method handles its controls and names the step that
 * comes next, until finish or leave. Buttons and fields write their words into strein at once,
 * while the display values follow at finish, through derive_units. The scheme buttons 2 to 4 open
 * St_fens for the angle. Drawing the scheme's mask displaces mask 11, which is therefore loaded
 * again afterwards.
 */
#include "beam/input/general_data.h"

#include <array>
#include <cmath>
#include <string>

#include "beam/input/st_bd.h"
#include "beam/input/strein_words.h"
#include "framework/core/mask_header.h"
#include "framework/core/number_picture.h"
#include "framework/core/text_utils.h"
#include "framework/window/buttons_frames.h"
#include "framework/window/field_display.h"
#include "framework/window/field_help.h"
#include "framework/window/field_input.h"
#include "framework/window/mask_reader.h"
#include "framework/window/metafile_player.h"
#include "framework/window/screen_images.h"
#include "framework/window/text_cells.h"
#include "incl/commal.h"
#include "incl/mpull.h"
#include "platform/records/records.h"

namespace beam {
namespace {

namespace rc = framework::iret_code;
using platform::Text;

// Messages and help topics of the input mask file.
constexpr int help_general = -2;
constexpr int help_angle = -8;
constexpr int message_angle_range = -9;
constexpr int help_variant_chosen = -113;
constexpr int message_switch_0_or_1 = -120;

// 89.99 itself may come in slightly off as a float; the tolerance lets it through, while 90 is
// refused.
constexpr float angle_limit = 89.99f;
constexpr float angle_tolerance = 1e-5f;

using framework::normalised_iret;
using framework::set_event_state;

// A column of push buttons that edits one word.
struct ButtonGroup {
  istr::Word word;
  int count;
  int column;
  int first_row;
  int width;
  int first_caption;                 // text line of mask 11
  std::array<int, 4> hot_positions;  // one per button
};

constexpr std::array<ButtonGroup, 6> groups{{
    {istr::length_unit, 3, 66, 8, 12, 8, {4, 2, 8, 0}},
    {istr::dimension_unit, 3, 66, 12, 12, 8, {3, 3, 6, 0}},
    {istr::force_unit, 3, 65, 16, 14, 12, {10, 9, 9, 0}},
    {istr::load_code_scheme, 4, 24, 8, 18, 15, {17, 17, 17, 17}},
    {istr::field_division, 2, 24, 15, 16, 19, {15, 15, 0, 0}},
    {istr::calculation_variant, 2, 24, 18, 16, 21, {15, 15, 0, 0}},
}};

// The units table: factor, formats and unit texts by unit word 1 to 3.
struct LengthUnits {
  float factor;
  const char* formats[3];
  const char* text;
};
constexpr std::array<LengthUnits, 3> system_units{{
    {1000.0f, {"f4.0", "f7.0", "f5.0"}, "mm"},
    {100.0f, {"f5.1", "f8.1", "f6.1"}, "cm"},
    {1.0f, {"f5.3", "f8.3", "f6.3"}, " m"},
}};
// The third format is empty because derive_units sets just two formats for the section dimensions.
constexpr std::array<LengthUnits, 3> section_units{{
    {1000.0f, {"f4.0", "f6.1", ""}, "mm"},
    {100.0f, {"f5.1", "f6.2", ""}, "cm"},
    {1.0f, {"f5.3", "f6.4", ""}, " m"},
}};
struct ForceUnits {
  float factor;
  const char* formats[3];  // Gcode(8), Gcode(9), Gcode(1)
  const char* texts[3];    // Einhk, Einhs, Einhm
};
// The base unit is kN with factor 1: a force of 5 appears as 5000 N or 0.005 MN.
constexpr std::array<ForceUnits, 3> force_units{{
    {1000.0f, {"f8.0", "f8.1", "f8.0"}, {" N", " N/m", " Nm"}},
    {1.0f, {"f9.3", "f8.2", "f8.3"}, {"kN", "kN/m", "kNm"}},
    {0.001f, {"f9.6", "f8.5", "f8.6"}, {"MN", "MN/m", "MNm"}},
}};

void set_format(Strein& s, int n, const char* format) { s.Gcode[static_cast<std::size_t>(n - 1)] = Text<4>(format); }

// Read by general_data_shown; St_m1 sets it before the step runs and clears it when run has
// returned, by Esc or forwards.
bool shown = false;

// The step: display/edit mode word, the label of the Istr(18) field and
// the field's edit copy.
enum class Step { groups, field_25, field_18, end_control, finish, leave };

class GeneralData {
 public:
  int run();

 private:
  Step run_groups();
  Step field_25();
  Step field_18();
  Step end_control();
  void draw_scheme_mask();
  void show_mask_11();
  void draw_label() { framework::Fnw(5, 23, 30, label); }
  void blank_label() { framework::Lmfill(23, 2, 1, 40, 2); }
  // The value of a one-digit switch field, or nothing after a refusal.
  bool switch_value(float r, int& value);
  std::string caption(const ButtonGroup& g, int i) const {
    return captions[static_cast<std::size_t>(g.first_caption + i - 2)];
  }
  void draw_button(const ButtonGroup& g, int i, int pressed) const {
    framework::Lmknop(g.column, g.first_row + i - 1, g.width, caption(g, i),
                      g.hot_positions[static_cast<std::size_t>(i - 1)], pressed);
  }
  int selected_button(const ButtonGroup& g) const;
  void select(const ButtonGroup& g, int i);

  int mode = 1;
  std::string label;
  std::array<std::string, 24> captions;
  int iret = 0;
  // The field from which the end control was reached, so that going back returns there. It stays
  // 25 when field_18 is passed over.
  int last_field = 25;
};

void GeneralData::show_mask_11() {
  framework::rdmsk(st_bd.input_mask_file, 11);
  for (int k = 1; k <= 24; ++k) captions[static_cast<std::size_t>(k - 1)] = framework::msktxt(k);
  label = captions[22].substr(0, 30);
}

// The scheme's mask (14 for schemes 1 and 2, 15 for 3 and 4) and the angle.
void GeneralData::draw_scheme_mask() {
  framework::rdmsk(st_bd.input_mask_file, word(strein, istr::load_code_scheme) <= 2 ? 14 : 15);
  std::string picture;
  framework::Susing(picture, "F6.2");
  framework::using_picture(static_cast<int>(picture.size()), picture, word(strein, rstr::angle));
  framework::Fnw(10, 9, 6, picture);
}

// Returns the first button hit, counted from 1, or 0. The tests stop there, so one call reports
// one button.
int GeneralData::selected_button(const ButtonGroup& g) const {
  for (int i = 1; i <= g.count; ++i)
    if (framework::Lmtein(g.column, g.first_row + i - 1, g.width, caption(g, i),
                          g.hot_positions[static_cast<std::size_t>(i - 1)], mode, 1)
            .hit == 1)
      return i;
  return 0;
}

void GeneralData::select(const ButtonGroup& g, int i) {
  int& chosen = word(strein, g.word);
  // A word outside the group's range, such as 0, has no button to release. The old button is
  // released before the word changes, because afterwards its number is gone.
  if (chosen >= 1 && chosen <= g.count) draw_button(g, chosen, 0);
  chosen = i;
  draw_button(g, i, 1);
}

Step GeneralData::run_groups() {
  for (const ButtonGroup& g : groups) {
    const int chosen = word(strein, g.word);
    if (mode == 1) {
      for (int i = 1; i <= g.count; ++i) draw_button(g, i, i == chosen ? 1 : 0);
      if (g.word == istr::calculation_variant && chosen == 2) draw_label();
      continue;
    }
    const int i = selected_button(g);
    if (i == 0) continue;
    select(g, i);
    if (g.word == istr::load_code_scheme) {
      if (i == 1) {
        word(strein, rstr::angle) = 0.0f;
      } else {
        int window_iret = 0;
        St_fens(window_iret);
        show_mask_11();
        // An angle that is still zero when the window closes, for instance after Esc with no angle
        // set, puts the choice back to scheme 1, the scheme whose angle is 0.
        if (framework::Sgntol(word(strein, rstr::angle)) == 0) {
          word(strein, rstr::angle) = 0.0f;
          select(g, 1);
        }
      }
      draw_scheme_mask();
      show_mask_11();
    } else if (g.word == istr::calculation_variant) {
      if (i == 1) {
        blank_label();
        // With the switch and both counts at 0 the listing leaves the table of the extra lists
        // out, and group counts from an earlier choice of variant 2 are not taken up again.
        word(strein, istr::extra_lists) = 0;
        word(strein, istr::extra_groups_y) = 0;
        word(strein, istr::extra_groups_z) = 0;
      } else {
        draw_label();
        word(strein, istr::extra_lists) = 1;
        if (commal.manager_state == 3) {
          mpull.help_topic_1 = help_variant_chosen;
          mpull.help_topic_2 = 0;
          framework::Lmhelp(1);
          mpull.help_topic_1 = 0;
        }
      }
      set_event_state(1);
      // field_18 passes on to the end control by itself when the variant is not 2, so one return
      // serves both buttons.
      return Step::field_18;
    }
  }
  return Step::field_25;
}

bool GeneralData::switch_value(float r, int& value) {
  // Rounding makes the float a whole number before the comparison: 1.0 gives 1, while 2 is refused
  // and leaves the stored word unchanged.
  const long v = std::lround(r);
  if (v != 0 && v != 1) {
    framework::Pomoc(message_switch_0_or_1);
    return false;
  }
  value = static_cast<int>(v);
  return true;
}

Step GeneralData::field_25() {
  last_field = 25;
  mpull.help_topic_1 = help_general;
  mpull.help_topic_2 = 0;
  float r = 0.0f;
  std::string buffer;
  framework::Fne(24, 21, 4, "f1.0", static_cast<float>(word(strein, istr::deflection_check)), "N",
                 static_cast<float>(word(strein, istr::deflection_check)), "", iret, mode, r, buffer);
  switch (normalised_iret(iret)) {
    case rc::next_page: return Step::end_control;
    case rc::previous_field:
    case rc::previous_page: return Step::groups;
    case rc::leave_mask: return Step::leave;
    case rc::next_field: return Step::field_18;
    default: break;
  }
  if (!switch_value(r, word(strein, istr::deflection_check))) return Step::field_25;
  return Step::field_18;
}

Step GeneralData::field_18() {
  if (word(strein, istr::calculation_variant) != 2) return Step::end_control;
  last_field = 18;
  mpull.help_topic_1 = help_general;
  mpull.help_topic_2 = 0;
  float r = 0.0f;
  std::string buffer;
  framework::Fne(24, 23, 4, "f1.0", static_cast<float>(word(strein, istr::extra_lists)), "N",
                 static_cast<float>(word(strein, istr::extra_lists)), "", iret, mode, r, buffer);
  switch (normalised_iret(iret)) {
    case rc::next_page:
    case rc::next_field: return Step::end_control;
    case rc::previous_field: return Step::field_25;
    case rc::leave_mask: return Step::leave;
    case rc::previous_page: return Step::groups;
    default: break;
  }
  if (!switch_value(r, word(strein, istr::extra_lists))) return Step::field_18;
  return Step::end_control;
}

Step GeneralData::end_control() {
  mpull.help_topic_1 = help_general;
  mpull.help_topic_2 = 0;
  framework::Endc(mode, iret);
  switch (normalised_iret(iret)) {
    case rc::previous_field: return last_field == 18 ? Step::field_18 : Step::field_25;
    case rc::leave_mask: return Step::leave;
    case rc::next_field: return Step::end_control;
    case rc::previous_page: return Step::groups;
    default: return Step::finish;
  }
}

int GeneralData::run() {
  framework::Eas();
  framework::rdmsk(st_bd.input_mask_file, 99);
  mode = 1;
  framework::rdmsk(st_bd.input_mask_file, 10);
  draw_scheme_mask();
  show_mask_11();
  Step step = Step::groups;
  for (;;) {
    switch (step) {
      case Step::groups: step = run_groups(); break;
      case Step::field_25: step = field_25(); break;
      case Step::field_18: step = field_18(); break;
      case Step::end_control: step = end_control(); break;
      // Page forward is passed on as it is and any other code that ends here becomes accepted.
      // leave returns without derive_units, so the factors and formats then still belong to the
      // earlier unit words.
      case Step::finish:
        mpull.help_topic_1 = 0;
        derive_units();
        return iret == rc::next_page ? rc::next_page : rc::accepted;
      case Step::leave: mpull.help_topic_1 = 0; return rc::leave_mask;
    }
  }
}

}  // namespace

void derive_units(Strein& s) {
  const int length = word(s, istr::length_unit), section = word(s, istr::dimension_unit),
            force = word(s, istr::force_unit);
  if (length >= 1 && length <= 3) {
    const LengthUnits& u = system_units[static_cast<std::size_t>(length - 1)];
    word(s, rstr::length_factor) = u.factor;
    set_format(s, 3, u.formats[0]);
    set_format(s, 6, u.formats[1]);
    set_format(s, 7, u.formats[2]);
    s.Einhl = Text<2>(u.text);
  }
  if (section >= 1 && section <= 3) {
    const LengthUnits& u = section_units[static_cast<std::size_t>(section - 1)];
    word(s, rstr::dimension_factor) = u.factor;
    set_format(s, 4, u.formats[0]);
    set_format(s, 5, u.formats[1]);
    s.Einhq = Text<2>(u.text);
  }
  if (force >= 1 && force <= 3) {
    const ForceUnits& u = force_units[static_cast<std::size_t>(force - 1)];
    word(s, rstr::force_factor) = u.factor;
    set_format(s, 8, u.formats[0]);
    set_format(s, 9, u.formats[1]);
    set_format(s, 1, u.formats[2]);
    s.Einhk = Text<4>(u.texts[0]);
    s.Einhs = Text<4>(u.texts[1]);
    s.Einhm = Text<4>(u.texts[2]);
  }
}

void derive_units() { derive_units(strein); }

bool general_data_shown() { return shown; }

int St_m1() {
  shown = true;
  GeneralData step;
  const int code = step.run();
  shown = false;
  return code;
}

// St_fens: the window over the screen rows 5 to 23 with the scheme's
// picture; the angle field, then the end control.
void St_fens(int& iret) {
  // This call and the one at the end form a pair and have to name the same rows. The ways out of
  // the loop are breaks, not returns, so that the second call is reached.
  framework::Sarewin(1, 2, 5, 23);
  framework::Lmfens(10, 12, 13, 56);
  int mode = 1;
  framework::Bs_kres(st_bd.input_mask_file, 14 + word(strein, istr::load_code_scheme));
  const int column = word(strein, istr::load_code_scheme) == 2 ? 54 : 55;
  const int row = word(strein, istr::load_code_scheme) == 2 ? 17 : 20;
  bool field = true;
  for (;;) {
    mpull.help_topic_1 = help_angle;
    mpull.help_topic_2 = 0;
    if (field) {
      float r = 0.0f;
      std::string buffer;
      framework::Fne(column, row, 4, "f6.2", word(strein, rstr::angle), "N", word(strein, rstr::angle), "", iret, mode,
                     r, buffer);
      const int code = normalised_iret(iret);
      // Moving on with these keys skips the range test and the store, so the angle keeps its old
      // value. The codes for going back find no earlier field here and enter the same one again.
      if (code == rc::next_page || code == rc::next_field) {
        field = false;
        continue;
      }
      if (code == rc::previous_field || code == rc::previous_page) continue;
      if (code == rc::leave_mask) break;
      if (r > angle_limit + angle_tolerance || r < -angle_limit - angle_tolerance) {
        framework::Pomoc(message_angle_range);
        continue;
      }
      word(strein, rstr::angle) = r;
      field = false;
      continue;
    }
    framework::Endc(mode, iret);
    const int code = normalised_iret(iret);
    if (code == rc::previous_field || code == rc::previous_page) {
      field = true;
      continue;
    }
    if (code == rc::next_field) continue;
    // Codes not handled above, Esc included, close the window; run_groups then judges by the angle
    // rather than by the code.
    break;
  }
  mpull.help_topic_1 = 0;
  framework::Sarewin(2, 2, 5, 23);
}

}  // namespace beam
