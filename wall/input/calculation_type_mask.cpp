/*
 * Runs the mask for the type of calculation on up to three pages and draws its two pictures.
 * Berart moves between the pages by what each run returns, and the answers of page 1 decide
 * whether the redistribution page appears. The pages share the global model kuvicm: load copies it
 * into the fields and store copies the fields back. set_active, after_field and part of refused
 * read the model rather than the fields, so they depend on store having run before them. Plrera
 * and Erduml draw from that same model.
 */
#include "wall/input/calculation_type_mask.h"

#include <algorithm>
#include <cmath>

#include "framework/window/field_input.h"
#include "incl/gracom.h"
#include "incl/kuviex.h"
#include "wall/input/field_page.h"
#include "wall/input/mask_engine.h"
#include "wall/input/previews.h"
#include "wall/input/table_page.h"
#include "wall/model/bearing_files.h"
#include "wall/plot/axes_loads.h"
#include "wall/plot/numbered_texts.h"
#include "wall/plot/picture_frame.h"
#include "wall/plot/plot_primitives.h"
#include "wall/plot/plot_windows.h"
#include "wall/plot/screen_mapping.h"
#include "wall/plot/system_picture.h"

namespace wall {

namespace {

namespace rc = framework::iret_code;

constexpr int lower_limit_text = 2, upper_limit_text = 3;
// The numbers of the texts for yes and no packed into one value, 83 * 1000 + 84 = 83084. It goes
// into the rvalue of a yes/no field, while the answer itself, 1 or 2, is kept in ivalue.
constexpr int yes_no = 83 * 1000 + 84;
constexpr int picture_row = 14, picture_col = 43;
// f_earth_pressure changes from the first kind to the second when a design (Ibem above 1) fixes
// its answer.
constexpr int yes_no_kind = 11, shown_choice_kind = 12;

// Plrera draws the whole picture (3) or updates the grid of slip-circle
// centres (2).
int& overlay_mode() {
  // Static, so the mode lasts from one call of Plrera to the next; it starts at 3 because a grid
  // update needs a whole picture beneath it.
  static int mode = 3;
  return mode;
}

void full_picture() {
  overlay_mode() = 3;
  Plrera();
}

// The mode goes back to 3 afterwards, since Plrera can also be called directly and would otherwise
// repaint just the grid.
void grid_update() {
  overlay_mode() = 2;
  Plrera();
  overlay_mode() = 3;
}

void set_choice(int n, int first, int last) { field(n).rvalue = choice_value(first, last); }

// Pages 1 and 2: their first-visit word, the picture of the system.
class SystemPicturePage : public FieldPage {
 protected:
  explicit SystemPicturePage(int word) {
    first_visit_word = word;
    // The base class and the namespace both have a picture_row and a picture_col. Without the
    // qualifiers each assignment would set the member to itself.
    FieldPage::picture_row = wall::picture_row;
    FieldPage::picture_col = wall::picture_col;
    picture_routine = full_picture;
  }
  // A reference to the global model, not a copy: what store writes is at once there for the
  // pictures and for the next page.
  Kuvicm& m = kuvicm;
};

// Page 1, the earth pressure or the given resultant.
class EarthPressurePage : public SystemPicturePage {
 public:
  EarthPressurePage() : SystemPicturePage(16) {}

 private:
  // The numbers follow the rows of defs in define_tables, counted from 1, and equal the third
  // number of each row. A field added in the middle has to be added in both places, otherwise load
  // and store would put values into the wrong fields.
  enum : int {
    f_step_windows = 1,
    f_variable_loads,
    f_earth_pressure,
    f_step,
    f_angle_factor,
    f_active,
    f_at_rest,
    f_minimum,
    f_anchors,
    f_x,
    f_h,
    f_v,
    f_passive,
    f_passive_factor,
    f_redistribution
  };

  void define_tables() override {
    new_mask(17, 15);
    const MaskLabel labels[] = {{5, 14, 125}, {7, 3, 123},   {9, 3, 124},   {11, 3, 109},  {13, 5, 110}, {14, 5, 111},
                                {15, 5, 120}, {16, 5, 121},  {17, 5, 122},  {18, 5, 693},  {20, 3, 112}, {21, 5, 114},
                                {22, 5, 115}, {23, 11, 113}, {15, 43, 606}, {16, 46, 624}, {17, 43, 685}};
    for (int k = 0; k < 17; ++k) label(k + 1) = labels[k];
    const FieldDef defs[] = {
        {7, 36, 1, 11, 70, "(I1)"},    {9, 36, 2, 11, 71, "(I1)"},     {11, 36, 3, 11, 57, "(I1)"},
        {13, 34, 4, 2, 58, "(F6.2)"},  {14, 34, 5, 2, 59, "(F6.2)"},   {15, 34, 6, 2, 67, "(F5.1)"},
        {16, 34, 7, 2, 68, "(F5.1)"},  {17, 36, 8, 11, 69, "(I1)"},    {18, 32, 9, 5, 128, "(I1)"},
        {21, 31, 10, 2, 60, "(F8.3)"}, {22, 30, 11, 2, 61, "(F9.2)"},  {23, 30, 12, 2, 62, "(F9.2)"},
        {15, 63, 13, 5, 121, "(I1)"},  {16, 70, 14, 2, 122, "(F6.2)"}, {17, 63, 15, 11, 131, "(I1)"}};
    define_fields(defs, 70);
    // These are the fields with 11 as the fourth number in defs. The two with 5 there, f_anchors
    // and f_passive, get their own ranges of texts below.
    for (const int n : {f_step_windows, f_variable_loads, f_earth_pressure, f_minimum, f_redistribution})
      field(n).rvalue = yes_no;
    set_choice(f_anchors, 689, 692);
    set_choice(f_passive, 607, 609);
    Velm04();
  }
  // A new position's resultant at the middle of the base; a given
  // redistribution figure with a design by DIN is switched on.
  void first_visit_defaults() override {
    // Three zeros count as a resultant not yet entered. The indices are tested as well, because
    // the wall points are numbered from 1 and the base has no ends before both are set. With the
    // toe at x = 0 and the heel at x = 3 the resultant starts at x = 1.5.
    if (m.Bgr(1) == 0.0f && m.Bgr(2) == 0.0f && m.Bgr(3) == 0.0f && m.Iwp1 >= 1 && m.Iwp2 >= 1) {
      m.Bgr(1) = (m.Xw(m.Iwp1) + m.Xw(m.Iwp2)) / 2.0f;
      m.Bgr(2) = 100.0f;
      m.Bgr(3) = 1000.0f;
    }
    if (m.Nrv > 0 && m.Ibem == 2) m.Opt(17) = 1;
  }
  void set_active() override {
    // Everything is switched on first and the rules below only switch off, so a field comes back
    // as soon as the reason against it is gone.
    for (MaskField& f : kuviex.fields) f.active = 1;
    // A design needs the earth pressure computed.
    if (m.Ibem > 1) m.Opt(10) = 1;
    field(f_earth_pressure).kind = m.Ibem > 1 ? shown_choice_kind : yes_no_kind;
    const bool anchors = varied_anchor(m);
    // The two answers exclude each other: a computed earth pressure needs no resultant, and a
    // given resultant makes the nine fields of the computation idle. The step windows and the
    // variable loads stay active in both cases.
    if (m.Opt(10) == 1)
      for (const int n : {f_x, f_h, f_v}) field(n).active = 0;
    if (m.Opt(10) == 2)
      for (const int n : {f_step, f_angle_factor, f_active, f_at_rest, f_minimum, f_anchors, f_passive,
                          f_passive_factor, f_redistribution})
        field(n).active = 0;
    if (m.Opt(10) == 1 && m.Opt(20) == 1) field(f_passive_factor).active = 0;
    // The answer in the model is set to 2 as well, not just the field switched off; otherwise a 1
    // from an earlier varied anchor would stay in Opt(19) where the user can no longer change it.
    if (m.Opt(10) == 1 && !anchors) {
      field(f_anchors).active = 0;
      m.Opt(19) = 2;
    }
  }
  void load() override {
    field(f_step_windows).ivalue = m.Bi4;
    field(f_variable_loads).ivalue = m.Bi6;
    field(f_earth_pressure).ivalue = m.Opt(10);
    field(f_step).rvalue = m.Bv1;
    field(f_angle_factor).rvalue = m.Bv4;
    field(f_active).rvalue = m.Bv5;
    field(f_at_rest).rvalue = m.Bv6;
    field(f_minimum).ivalue = m.Bi3;
    field(f_anchors).ivalue = m.Opt(19);
    field(f_x).rvalue = m.Bgr(1);
    field(f_h).rvalue = m.Bgr(2);
    field(f_v).rvalue = m.Bgr(3);
    field(f_passive).ivalue = m.Opt(20);
    field(f_passive_factor).rvalue = m.Bv8;
    field(f_redistribution).ivalue = m.Opt(17);
  }
  void store(int /*n*/, int /*code*/) override {
    m.Bi4 = field(f_step_windows).ivalue;
    m.Bi6 = field(f_variable_loads).ivalue;
    // With a design the field is for display only and set_active has already fixed Opt(10) at 1,
    // so the field is not copied back.
    if (m.Ibem <= 1) m.Opt(10) = field(f_earth_pressure).ivalue;
    m.Bv1 = field(f_step).rvalue;
    m.Bv4 = field(f_angle_factor).rvalue;
    m.Bv5 = field(f_active).rvalue;
    m.Bv6 = field(f_at_rest).rvalue;
    m.Bi3 = field(f_minimum).ivalue;
    m.Opt(19) = field(f_anchors).ivalue;
    m.Bgr(1) = field(f_x).rvalue;
    m.Bgr(2) = field(f_h).rvalue;
    m.Bgr(3) = field(f_v).rvalue;
    m.Opt(20) = field(f_passive).ivalue;
    m.Bv8 = field(f_passive_factor).rvalue;
    m.Opt(17) = field(f_redistribution).ivalue;
  }
  bool refused(int n, int& errors) override {
    switch (n) {
      case f_step:
      case f_active:
      case f_at_rest:
      case f_h:
      case f_passive_factor: return Velm03(1, 0.0, lower_limit_text, lower_limit_text, n, errors);
      case f_angle_factor:
        // A negative factor is refused. From 0 upwards the warning covers what lies outside 0.75
        // to 1.25: 0.7 and 1.3 raise it, the two limits themselves do not.
        return Velm03(1, 0.0, lower_limit_text, lower_limit_text, n, errors) ||
               warning(m.Bv4 > 1.25f || m.Bv4 < 0.75f, bv4_warning_first, bv4_warning_last, errors);
      case f_x:
        // The resultant acts on the base.
        return Velm03(1, m.Xw(m.Iwp2), lower_limit_text, lower_limit_text, n, errors) ||
               Velm03(2, m.Xw(m.Iwp1), upper_limit_text, upper_limit_text, n, errors);
      default: return false;
    }
  }
  // The picture shows the given resultant, so it is drawn again after the fields that switch or
  // place it, once the entry has been accepted.
  void after_field(int n, int code) override {
    if (code == rc::accepted && (n == f_earth_pressure || n == f_x || n == f_h || n == f_v)) full_picture();
  }
};

// The redistribution figure: levels from the wall's top down to the heel,
// and their ordinates.
class RedistributionPage : public TablePage {
 public:
  RedistributionPage() {
    capacity = 10;
    first_visit_word = 20;
    TablePage::picture_row = wall::picture_row;
    TablePage::picture_col = wall::picture_col;
    picture_routine = Erduml;
  }

 private:
  Kuvicm& m = kuvicm;
  enum : int { f_level = 1, f_ordinate };

  void define_tables() override {
    new_mask(2, 2);
    label(1) = {18, 44, 688};
    label(2) = {19, 44, 686};
    const FieldDef defs[] = {{20, 52, 1, 2, 132, "(F8.2)"}, {20, 70, 2, 2, 133, "(F6.2)"}};
    define_fields(defs, 132);
    Velm04();
  }
  // Returned by reference, so a change in the number of rows goes straight into Nrv.
  int& count() override { return m.Nrv; }
  void row_defaults() override {
    m.Rva(1) = m.Yw(1);
    m.Rvb(1) = 0.0f;
  }
  void load(int r) override {
    field(f_level).rvalue = m.Rva(r);
    field(f_ordinate).rvalue = m.Rvb(r);
  }
  void store(int r) override {
    m.Rva(r) = field(f_level).rvalue;
    m.Rvb(r) = field(f_ordinate).rvalue;
  }
  // After a level the next row is offered the heel's level, the lowest that refused lets through;
  // after an ordinate it is offered the same ordinate. With the wall's top at 4, the heel at 0 and
  // a first row of 4 and 25, the second row starts as 0 and 25, a constant figure down the whole
  // wall.
  void preset_next(int n, int r) override {
    if (n == f_level) m.Rva(r + 1) = m.Yw(m.Iwp1);
    if (n == f_ordinate) m.Rvb(r + 1) = m.Rvb(r);
  }
  // Levels may repeat but not rise: below a row at 2.50 another 2.50 passes and 2.60 is refused.
  // Two rows at one level thus make a step in the figure. Row 1 has no row above it and skips this
  // comparison.
  bool refused(int n, int r, int& errors) override {
    if (n == f_ordinate) return Velm03(1, 0.0, lower_limit_text, lower_limit_text, n, errors);
    if (n != f_level) return false;
    // Between the heel and the wall's top, from the top downwards.
    return Velm03(1, m.Yw(m.Iwp1), lower_limit_text, lower_limit_text, n, errors) ||
           Velm03(2, m.Yw(1), upper_limit_text, upper_limit_text, n, errors) ||
           refusal(r > 1 && m.Rva(r) > m.Rva(r - 1), redistribution_order_text, redistribution_order_text, errors);
  }
  // The ordinate is the last field of a row, so the figure is drawn again when level and ordinate
  // are both known.
  bool redraws_after(int n) const override { return n == f_ordinate; }
  void move_row(int to, int from) override {
    m.Rva(to) = m.Rva(from);
    m.Rvb(to) = m.Rvb(from);
  }
  void clear_row(int r) override { m.Rva(r) = m.Rvb(r) = 0.0f; }
};

// Page 2, the stability and settlement checks.
class ChecksPage : public SystemPicturePage {
 public:
  ChecksPage() : SystemPicturePage(17) {}

 private:
  enum : int {
    f_slip_circles = 1,
    f_surface,
    f_anchor_forces,
    f_safety,
    f_slice,
    f_centres,
    f_search_step,
    f_x1,
    f_y1,
    f_x2,
    f_y2,
    f_lines_x,
    f_lines_y,
    f_bearing,
    f_coefficients,
    f_sliding,
    f_overturning,
    f_settlement,
    f_settlement_step
  };
  // What the picture shows, as last drawn.
  int slip_circles = 0, lines_x = 0, lines_y = 0;
  // The grid's corners as x1, y1, x2, y2, taken from entries 1 and 3 of Bva and Bvb; after_field
  // compares them in this order.
  float corners[4] = {};

  void keep_drawn() {
    slip_circles = m.Opt(14);
    corners[0] = m.Bva(1), corners[1] = m.Bvb(1), corners[2] = m.Bva(3), corners[3] = m.Bvb(3);
    lines_x = m.Bi1, lines_y = m.Bi2;
  }
  void define_tables() override {
    new_mask(21, 19);
    const MaskLabel labels[] = {
        {5, 14, 125},  {7, 3, 132},   {9, 5, 141},   {10, 5, 665},  {11, 8, 669},  {12, 5, 110},  {14, 5, 133},
        {15, 8, 603},  {16, 5, 134},  {17, 8, 135},  {18, 17, 136}, {19, 8, 137},  {20, 17, 136}, {22, 8, 139},
        {23, 16, 140}, {16, 43, 116}, {17, 45, 117}, {19, 43, 118}, {20, 43, 119}, {22, 43, 138}, {23, 46, 110}};
    for (int k = 0; k < 21; ++k) label(k + 1) = labels[k];
    const FieldDef defs[] = {{7, 35, 1, 11, 75, "(I1)"},    {9, 17, 2, 5, 84, "(I1)"},     {10, 35, 3, 11, 129, "(I1)"},
                             {11, 32, 4, 2, 130, "(F6.2)"}, {12, 32, 5, 2, 76, "(F6.2)"},  {14, 24, 6, 5, 77, "(I1)"},
                             {15, 32, 7, 2, 120, "(F6.2)"}, {17, 30, 8, 2, 78, "(F8.2)"},  {18, 30, 9, 2, 79, "(F8.2)"},
                             {19, 30, 10, 2, 80, "(F8.2)"}, {20, 30, 11, 2, 81, "(F8.2)"}, {22, 35, 12, 1, 82, "(I3)"},
                             {23, 35, 13, 1, 83, "(I3)"},   {16, 70, 14, 11, 63, "(I1)"},  {17, 63, 15, 5, 64, "(I1)"},
                             {19, 70, 16, 11, 65, "(I1)"},  {20, 70, 17, 11, 66, "(I1)"},  {22, 70, 18, 11, 73, "(I1)"},
                             {23, 70, 19, 2, 74, "(F6.2)"}};
    define_fields(defs, 75);
    for (const int n : {f_slip_circles, f_anchor_forces, f_bearing, f_sliding, f_overturning, f_settlement})
      field(n).rvalue = yes_no;
    set_choice(f_surface, 701, 704);
    set_choice(f_centres, 142, 143);
    set_choice(f_coefficients, 126, 128);
    Velm04();
    // Gives after_field the position's own values to compare with; without it the zeros set above
    // would pass for the grid last drawn.
    keep_drawn();
  }
  // A new position's grid of centres above the wall, from the toe to the
  // heel, a quarter and three quarters of the wall's height above its top.
  void first_visit_defaults() override {
    // Four zeros count as a grid not yet entered. With the wall's top at 4 and the heel at 0 the
    // height is 4, so the grid reaches from y = 4 + 1 = 5 to y = 4 + 3 = 7.
    if (m.Bva(1) == 0.0f && m.Bvb(1) == 0.0f && m.Bva(3) == 0.0f && m.Bvb(3) == 0.0f && m.Iwp1 >= 1 && m.Iwp2 >= 1) {
      const float height = m.Yw(1) - m.Yw(m.Iwp1);
      m.Bva(1) = m.Xw(m.Iwp2);
      m.Bvb(1) = m.Yw(1) + height / 4.0f;
      m.Bva(3) = m.Xw(m.Iwp1);
      m.Bvb(3) = m.Yw(1) + 3.0f * height / 4.0f;
    }
  }
  void set_active() override {
    for (MaskField& f : kuviex.fields) f.active = 1;
    auto off = [](std::initializer_list<int> fields) {
      for (const int n : fields) field(n).active = 0;
    };
    const bool anchors = varied_anchor(m);
    if (m.Opt(15) == 2) off({f_settlement_step});
    if (m.Opt(11) == 2) off({f_coefficients});
    if (m.Opt(14) == 2)
      off({f_surface, f_anchor_forces, f_safety, f_slice, f_centres, f_search_step, f_x1, f_y1, f_x2, f_y2, f_lines_x,
           f_lines_y});
    // Opt(7) 1 uses the grid with its corners and lines, 2 the search with its step, and each
    // makes the other's fields idle. The idle values survive, since load and store copy them
    // whether a field is active or not.
    if (m.Opt(14) == 1 && m.Opt(7) == 1) off({f_search_step});
    if (m.Opt(14) == 1 && m.Opt(7) == 2) off({f_x1, f_y1, f_x2, f_y2, f_lines_x, f_lines_y});
    if (!anchors) off({f_anchor_forces, f_safety});
    // The required safety belongs to the anchor forces, so it goes off when these are answered
    // with no.
    if (m.Opt(18) == 2 && anchors) off({f_safety});
  }
  void load() override {
    field(f_slip_circles).ivalue = m.Opt(14);
    field(f_surface).ivalue = m.Bi5;
    field(f_anchor_forces).ivalue = m.Opt(18);
    field(f_safety).rvalue = m.Bv9;
    field(f_slice).rvalue = m.Bv2;
    field(f_centres).ivalue = m.Opt(7);
    field(f_search_step).rvalue = m.Bv7;
    field(f_x1).rvalue = m.Bva(1);
    field(f_y1).rvalue = m.Bvb(1);
    field(f_x2).rvalue = m.Bva(3);
    field(f_y2).rvalue = m.Bvb(3);
    field(f_lines_x).ivalue = m.Bi1;
    field(f_lines_y).ivalue = m.Bi2;
    field(f_bearing).ivalue = m.Opt(11);
    field(f_coefficients).ivalue = m.Opt(6);
    field(f_sliding).ivalue = m.Opt(12);
    field(f_overturning).ivalue = m.Opt(13);
    field(f_settlement).ivalue = m.Opt(15);
    field(f_settlement_step).rvalue = m.Bv3;
  }
  void store(int /*n*/, int /*code*/) override {
    m.Opt(14) = field(f_slip_circles).ivalue;
    m.Bi5 = field(f_surface).ivalue;
    m.Opt(18) = field(f_anchor_forces).ivalue;
    m.Bv9 = field(f_safety).rvalue;
    m.Bv2 = field(f_slice).rvalue;
    m.Opt(7) = field(f_centres).ivalue;
    m.Bv7 = field(f_search_step).rvalue;
    m.Bva(1) = field(f_x1).rvalue;
    m.Bvb(1) = field(f_y1).rvalue;
    m.Bva(3) = field(f_x2).rvalue;
    m.Bvb(3) = field(f_y2).rvalue;
    m.Bi1 = field(f_lines_x).ivalue;
    m.Bi2 = field(f_lines_y).ivalue;
    m.Opt(11) = field(f_bearing).ivalue;
    m.Opt(6) = field(f_coefficients).ivalue;
    m.Opt(12) = field(f_sliding).ivalue;
    m.Opt(13) = field(f_overturning).ivalue;
    m.Opt(15) = field(f_settlement).ivalue;
    m.Bv3 = field(f_settlement_step).rvalue;
  }
  bool refused(int n, int& errors) override {
    const float terrain_start = m.Xl(0, 1), terrain_end = m.Xl(0, m.Nlp(0));
    switch (n) {
      case f_safety: return Velm03(1, 1.0, lower_limit_text, lower_limit_text, n, errors);
      case f_slice: return Velm03(1, 0.001, lower_limit_text, lower_limit_text, n, errors);
      case f_search_step:
      case f_y1:
      case f_y2:
      case f_lines_x:
      case f_lines_y: return Velm03(1, 0.0, lower_limit_text, lower_limit_text, n, errors);
      case f_x1:
      case f_x2:
        return Velm03(1, terrain_start, lower_limit_text, lower_limit_text, n, errors) ||
               Velm03(2, terrain_end, upper_limit_text, upper_limit_text, n, errors);
      // The lower limit comes first, then the number of steps. A depth of 60 with a step of 0.6
      // gives 101 steps and is refused; a step of 0.61 gives 99 and passes.
      case f_settlement_step:
        return Velm03(1, 0.001, lower_limit_text, lower_limit_text, n, errors) ||
               refusal(settlement_steps(m) > 100, too_many_steps_first, too_many_steps_last, errors);
      case f_surface: return refusal(m.Bi5 < 1 || m.Bi5 > 4, slip_surface_text, slip_surface_text, errors);
      case f_coefficients:
        // Rule 1 needs level ground. When that test refuses, the files are not looked at, so the
        // user gets one reason at a time.
        return refusal(m.Opt(6) == 1 && !level_ground(m), not_level_first, not_level_last, errors) ||
               coefficients_missing(errors);
      default: return false;
    }
  }
  // The coefficient files of the bearing-capacity rule chosen must be
  // installed (rules 1 and 3; rule 2, the formulas, needs none).
  bool coefficients_missing(int& errors) {
    // Without the bearing capacity no rule is applied, and missing files are then no reason to
    // hold the user back.
    if (m.Opt(11) != 1) return false;
    const TextRange texts = bearing_rule_missing_texts(m.Opt(6));
    return refusal(texts.first != 0, texts.first, texts.last, errors);
  }
  // Leaving the mask with a rule whose files are missing goes back to the
  // choice of the rule (a stored position that is not opened here reaches
  // the calculation's message instead).
  int leaving_errors = 0;
  // A number other than 0 names the field to return to, 0 lets the mask finish. refused makes the
  // same test when the field is entered; this one also catches a rule that came with the position
  // and was never touched.
  int refused_on_finishing() override { return coefficients_missing(leaving_errors) ? f_coefficients : 0; }

  // The picture anew when the slip circles are switched, the grid when its
  // corners or lines changed.
  void after_field(int n, int code) override {
    // Exact comparison is enough, because both sides are copies of the same values and an
    // untouched corner stays equal.
    const bool corners_changed =
        corners[0] != m.Bva(1) || corners[1] != m.Bvb(1) || corners[2] != m.Bva(3) || corners[3] != m.Bvb(3);
    const bool lines_changed = lines_x != m.Bi1 || lines_y != m.Bi2;
    // The whole picture includes the grid, so switching the slip circles needs no grid update on
    // top.
    if (slip_circles != m.Opt(14)) {
      full_picture();
    } else if (corners_changed || (code == rc::accepted && (n == f_lines_x || n == f_lines_y) && lines_changed)) {
      grid_update();
    }
    // Must follow the comparisons above. Left out, a single changed corner would cause a redraw
    // after each later field.
    keep_drawn();
  }
};

// Berart asks this both on the way forward from page 1 and on the way back from the checks, so the
// redistribution page is shown or skipped alike in both directions.
bool redistribution_shown(const Kuvicm& m) { return m.Opt(17) == 1 && m.Opt(10) == 1; }

}  // namespace

int settlement_steps(const Kuvicm& m) {
  // Starting top at 0 makes a terrain wholly below 0 count from 0, and bottom starts far above
  // real levels so that the first point replaces it. Terrain at -2, a lowest point at -10 and a
  // step of 1 give 10 + 1 = 11.
  float top = 0.0f, bottom = 1.0e11f;
  for (int k = 1; k <= m.Nlp(0); ++k) top = std::max(top, m.Yl(0, k));
  for (int k = 1; k <= m.Nlp(m.Nsch); ++k) bottom = std::min(bottom, m.Yl(m.Nsch, k));
  if (m.Bv3 <= 0.0f) return 1;
  // The quotient of the decimal values typed: 60 / 0.6 is 100, which single
  // precision makes 99.99999 (a ten-thousandth absorbs that).
  const double q = (static_cast<double>(top) - bottom) / m.Bv3;
  // For 60 and 0.6 the quotient is about 99.999996, since 0.6 is stored slightly too large; with
  // the addition it passes 100, is truncated to 100 and gives 101. A depth of 10 with a step of 3
  // gives 3 + 1 = 4.
  return static_cast<int>(q + 1.0e-4) + 1;
}

bool level_ground(const Kuvicm& m) {
  if (m.Yw(m.Iwp2) != m.Yw(m.Iwp1)) return false;
  // The first edge needs its own test because its second point may lie beyond the toe, where the
  // loop below does not look. With terrain points (0, 0) and (5, 1) and the toe at x = 3 the loop
  // alone would call the ground level.
  if (m.Yl(0, 2) != m.Yl(0, 1)) return false;
  for (int k = 1; k <= m.Nlp(0); ++k)
    if (m.Xl(0, k) < m.Xw(m.Iwp2) && m.Yl(0, k) != m.Yl(0, 1)) return false;
  return true;
}

bool varied_anchor(const Kuvicm& m) {
  // The switch is asked before the rows, so anchors still in the table do not count once it is
  // off. An empty table gives false.
  if (m.Opt(8) != 1) return false;
  for (int i = 1; i <= m.Nank; ++i)
    if (m.Ankint(i) == 1) return true;
  return false;
}

// Plrera:
//  1. the window cleared, the range of the whole system (kind 11) with its
//     margins; the axes, the unit text and the title 557;
//  2. the wall, the layers, the groundwater, the anchors and the overlay:
//     the given resultant and the grid of slip-circle centres.
// The grid update paints the grid last drawn over and draws the new one.
void Plrera() {
  if (overlay_mode() == 2) {
    // The old grid is painted over before the new one is drawn, otherwise the new lines would be
    // damaged where the two cross. Window and scale are not set here, so a whole picture must have
    // been drawn before.
    Pprera(gracom.default_pen, 2);
    Pprera(picture_pen(5), 2);
    return;
  }
  Winclr(5, 0);
  float xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  Werber(11, xmin, xmax, ymin, ymax);
  const bool large = large_plot_window();
  // Room is added on the left and below, relatively more in a small window: a system 16 wide and 8
  // high gets 1 on both sides in a large window and 2 in a small one.
  xmin -= (xmax - xmin) / (large ? 16.0f : 8.0f);
  ymin -= (ymax - ymin) / (large ? 8.0f : 4.0f);
  Grascl(xmin, xmax, ymin, ymax);
  const int p1 = picture_pen(1), p2 = picture_pen(2);
  const float x1 = gracom.world_xmin, x2 = gracom.world_xmax, y1 = gracom.world_ymin, y2 = gracom.world_ymax;
  const float dx = (x2 - x1) / 50.0f, dy = (y2 - y1) / 40.0f;
  float ax = x1, ay = y1;
  graaxe(2, ax, x2, ay, y2, dx, dy, p2);
  // Both axes start at the lower left corner, so it is set again before the second call.
  ax = x1, ay = y1;
  graaxe(3, ax, x2, ay, y2 - (y2 - y1) / 6.0f, dx, dy, p2);
  Gratxt(0, 0, x1 + dx / 2.0f, y1 + dy, 2, text_of(712), p2, 2, 1);
  Grapen(2);
  Gratxi(Grapix(10), Grapiy(15), 0.0f, 0.0f, 1, 557, p1, 1, 1);
  Ppmaue(p2, 2);
  gracom.highlight = -1;
  Ppschi(picture_pen(3), p2);
  Ppener(picture_pen(4));
  Ppanke(picture_pen(6));
  Pprera(picture_pen(5), 3);
}

// Erduml: the wall with room on its right; the figure's base line at half
// the base's width right of the wall's top (or of the heel), its outline
// through the ordinates, scaled so that the largest is as wide as the base.
void Erduml() {
  const Kuvicm& m = kuvicm;
  Winclr(5, 0);
  float xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  Werber(15, xmin, xmax, ymin, ymax);
  xmin -= (xmax - xmin) / (large_plot_window() ? 8.0f : 4.0f);
  Grascl(xmin, xmax, ymin, ymax);
  Grapen(1);
  const float x1 = gracom.world_xmin, x2 = gracom.world_xmax, y1 = gracom.world_ymin, y2 = gracom.world_ymax;
  const float dx = (x2 - x1) / 80.0f, dy = (y2 - y1) / 60.0f;
  const int p1 = picture_pen(1), p2 = picture_pen(2);
  float ax = x1, ay = y1;
  graaxe(3, ax, x2, ay, y2 - (y2 - y1) / 8.0f, dx, dy, p2);
  Gratxt(0, 0, x1 + dx / 2.0f, y1 + dy, 2, text_of(712), p2, 2, 1);
  Gratxi(Grapix(10), Grapiy(15), 0.0f, 0.0f, 1, 551, p1, 1, 1);
  Ppmaue(p2, 2);
  // Without both ends of the base there is no width to scale the figure by, and the picture stops
  // at the wall.
  if (m.Iwp1 < 1 || m.Iwp2 < 1) return;
  const float w = m.Xw(m.Iwp1) - m.Xw(m.Iwp2);
  float largest = 0.0f;
  for (int i = 1; i <= m.Nrv; ++i) largest = std::max(largest, m.Rvb(i));
  // With a base 3 wide and a largest ordinate of 1.5 the scale is 2, so an ordinate of 0.75 is
  // drawn 1.5 wide. When no ordinate is above 0 the scale is 1, which avoids a division by zero.
  const float s = largest > 0.0f ? w / largest : 1.0f;
  // With the wall's top at x = 1 and a base 3 wide the line stands at 2.5. A heel at x = 3 lies
  // right of that, so the line moves to 3 + 1.5 = 4.5 and the figure keeps clear of the wall.
  float x0 = m.Xw(1) + w / 2.0f;
  if (m.Xw(m.Iwp1) > x0) x0 = m.Xw(m.Iwp1) + w / 2.0f;
  // Drawn before the rows are counted, so an empty table still shows where the figure will stand.
  Gramov(x0, m.Yw(1));
  Graplt(x0, m.Yw(m.Iwp1), p1);
  if (m.Nrv < 1) return;
  Gramov(x0 + s * m.Rvb(1), m.Yw(1));
  for (int i = 2; i <= m.Nrv; ++i) Graplt(x0 + s * m.Rvb(i), m.Rva(i), p2);
  for (int i = 1; i <= m.Nrv; ++i) {
    Gramov(x0, m.Rva(i));
    Graplt(x0 + s * m.Rvb(i), m.Rva(i), p1);
  }
}

// Berart: page 1, the redistribution figure when it applies, page 2; PgUp
// goes back a page (from page 1 out of the mask), Esc leaves at once.
void Berart() {
  Kuvicm& m = kuvicm;
  int page = 1;
  // Each pass builds its page anew, so what a page remembers between fields, such as the grid
  // ChecksPage last drew, starts again from the model.
  for (;;) {
    FieldPage::Leave how = FieldPage::Leave::finished;
    if (page == 1) {
      EarthPressurePage p;
      how = p.run();
      if (how != FieldPage::Leave::finished) return;
      // Asked after the run, when Opt(10) and Opt(17) hold the answers just given on page 1.
      page = redistribution_shown(m) ? 2 : 3;
    } else if (page == 2) {
      RedistributionPage p;
      const TablePage::Leave t = p.run();
      if (t == TablePage::Leave::esc) return;
      page = t == TablePage::Leave::previous_page ? 1 : 3;
    } else {
      ChecksPage p;
      how = p.run();
      if (how == FieldPage::Leave::esc || how == FieldPage::Leave::finished) return;
      page = redistribution_shown(m) ? 2 : 1;
    }
  }
}

}  // namespace wall
