/*
 * Edits the design data held in kuvicm through four pages, which BEMESE chains as a small state
 * machine. The page classes supply only the tables, the copying between model and fields, the
 * checks and the follow-up actions; the editing loop that calls them sits in FieldPage and
 * TablePage. Values go straight into the model as each field is left, so a later page can build on
 * what an earlier one stored. Two Mstat words connect the pages: a change of code on page 1 sets
 * them to 1, and BEMESE then fills the section tables with fresh distances. HSCHNI ties the
 * sections to wall points, so those tables depend on the wall polygon as well.
 */
#include "wall/input/design_mask.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "framework/window/field_input.h"
#include "incl/gracom.h"
#include "incl/kuviex.h"
#include "wall/input/field_page.h"
#include "wall/input/mask_engine.h"
#include "wall/input/section_finder.h"
#include "wall/input/table_page.h"
#include "wall/plot/design_pictures.h"
#include "wall/plot/plot_windows.h"

namespace wall {

namespace {

namespace rc = framework::iret_code;

constexpr int stem_capacity = stem_sections, base_capacity = base_sections;
constexpr int lower_limit_text = 2, upper_limit_text = 3;
constexpr float smallest_distance = 0.5f;  // cm of the reinforcement's axis from the face
// Mask state words: page 1, the B 4700 page, table 1, table 2.
constexpr int code_page_word = 31, b4700_word = 50, stem_table_word = 30, base_table_word = 32;
constexpr int picture_row = 25, picture_col = 43;

// Word numbers count from 1 while Mstat counts from 0: word 31 is Mstat[30].
int& state_word(int n) { return kuviex.Mstat[static_cast<std::size_t>(n - 1)]; }

// Page 1: the design code, the grades of concrete and steel, the axis
// distances of the reinforcement and, for the Austrian standard, the
// global safety.
class CodePage : public FieldPage {
 public:
  CodePage() { first_visit_word = code_page_word; }

 private:
  // Bound to the global model, so store changes the position at once. Leaving with Esc does not
  // take back fields that were stored before.
  Kuvicm& m = kuvicm;
  // The key that left the field, kept by store because refused is not told it.
  int last_code = 0;
  // The design code as entered, held apart from m.Ibem so that after_field can still compare the
  // new code with the old one.
  int chosen = 0;
  // The numbers follow the order of the field definitions. The grades and the four distances must
  // stay consecutive, because load, store and refused reach Ibo(1..3) and Bmat(2..5) by offsets
  // from f_concrete and f_wall_a1.
  enum : int { f_code = 1, f_concrete, f_bending, f_shear, f_wall_a1, f_wall_a2, f_base_a1, f_base_a2, f_safety };

  void define_tables() override {
    new_mask(11, 9);
    const MaskLabel labels[] = {{6, 35, 753},  {10, 19, 754}, {12, 19, 759}, {14, 19, 760},
                                {16, 19, 761}, {18, 19, 763}, {19, 19, 764}, {20, 18, 765},
                                {19, 44, 766}, {20, 44, 767}, {22, 19, 762}};
    for (int k = 0; k < 11; ++k) label(k + 1) = labels[k];
    const FieldDef defs[] = {{10, 42, 1, 5, 144, "(I1)"},  {12, 42, 2, 5, 145, "(I1)"},  {14, 42, 3, 5, 146, "(I1)"},
                             {16, 42, 4, 5, 147, "(I1)"},  {19, 31, 5, 2, 148, "(F5.1)"}, {20, 31, 6, 2, 149, "(F5.1)"},
                             {19, 67, 7, 2, 150, "(F5.1)"}, {20, 67, 8, 2, 143, "(F5.1)"}, {22, 42, 9, 2, 151, "(F8.2)"}};
    define_fields(defs, 144);
    // A choice field keeps the chosen number in ivalue and the range of its texts in rvalue; the
    // four texts 755 to 758 stand for codes 1 to 4.
    field(f_code).rvalue = choice_value(755, 758);
    set_grade_texts();
    Velm04();
  }
  // The grades' choices by the design code.
  void set_grade_texts() {
    // Code 3, for example, offers the concrete texts 776 to 782, seven choices, and the steel
    // texts 783 to 788, six choices; codes other than 3 and 4 share the last set.
    struct Range {
      int concrete_first, concrete_last, steel_first, steel_last;
    };
    const Range r = m.Ibem == 3 ? Range{776, 782, 783, 788} : m.Ibem == 4 ? Range{790, 795, 796, 800}
                                                                        : Range{768, 772, 773, 775};
    field(f_concrete).rvalue = choice_value(r.concrete_first, r.concrete_last);
    field(f_bending).rvalue = field(f_shear).rvalue = choice_value(r.steel_first, r.steel_last);
  }
  void first_visit_defaults() override {
    // A code other than 0 means the position already has design data, which the defaults must not
    // overwrite.
    if (m.Ibem != 0) return;
    m.Ibem = 2;
    m.Ibo(1) = 1, m.Ibo(2) = 3, m.Ibo(3) = 3;
    m.Bmat(6) = 1.7f;
    for (int k = 2; k <= 5; ++k) m.Bmat(k) = 5.0f;
  }
  // Every field is switched on first, so nothing stays off from the previous code. Code 1 then
  // leaves only the code field, codes 2 and 4 lose the safety, and code 3 keeps all nine. The
  // grade texts are renewed here because this runs before every field and so follows a change of
  // code.
  void set_active() override {
    for (MaskField& f : kuviex.fields) f.active = 1;
    if (m.Ibem <= 1)
      for (int n = f_concrete; n <= f_safety; ++n) field(n).active = 0;
    if (m.Ibem == 2 || m.Ibem == 4) field(f_safety).active = 0;
    set_grade_texts();
  }
  void load() override {
    field(f_code).ivalue = m.Ibem;
    for (int k = 1; k <= 3; ++k) field(f_concrete + k - 1).ivalue = m.Ibo(k);
    for (int k = 2; k <= 5; ++k) field(f_wall_a1 + k - 2).rvalue = m.Bmat(k);
    field(f_safety).rvalue = m.Bmat(6);
  }
  // All fields are written back, not only field n. This is harmless for the others, since load
  // filled them from the model just before the edit. The code itself is not stored here;
  // after_field takes it over together with its consequences.
  void store(int /*n*/, int code) override {
    last_code = code;
    chosen = field(f_code).ivalue;
    for (int k = 1; k <= 3; ++k) m.Ibo(k) = field(f_concrete + k - 1).ivalue;
    for (int k = 2; k <= 5; ++k) m.Bmat(k) = field(f_wall_a1 + k - 2).rvalue;
    m.Bmat(6) = field(f_safety).rvalue;
  }
  // Checks the distances only, and only after Enter, so that other keys can leave a field whose
  // value is not yet acceptable.
  bool refused(int n, int& errors) override {
    if (last_code != rc::accepted || n < f_wall_a1 || n > f_base_a2) return false;
    // Fields 5 to 8 map to Bmat(2) to Bmat(5); f_base_a1, field 7, gives Bmat(4).
    const float v = m.Bmat(n - f_wall_a1 + 2);
    if (refusal(v < smallest_distance, lower_limit_text, lower_limit_text, errors)) return true;
    // The Austrian standard designs with one distance on both faces.
    const bool unequal = (n == f_wall_a2 && m.Bmat(3) != m.Bmat(2)) || (n == f_base_a2 && m.Bmat(4) != m.Bmat(5));
    // Unequal pairs are refused only at the second field of a pair. The first can thus be changed
    // freely and the second brought into line afterwards.
    return m.Ibem == 3 &&
           refusal(unequal, design_texts::equal_distances_first, design_texts::equal_distances_last, errors);
  }
  void after_field(int n, int code) override {
    // The two differ only when the code field was just changed, because load sets the field from
    // Ibem. A number outside 1 to 4 is ignored, and the next load shows the old code again.
    if (chosen != m.Ibem && chosen >= 1 && chosen <= 4) {
      // A new code takes its grades.
      const int grades[5][3] = {{0, 0, 0}, {0, 0, 0}, {2, 3, 3}, {3, 4, 4}, {3, 3, 3}};
      if (chosen >= 2)
        for (int k = 1; k <= 3; ++k) m.Ibo(k) = grades[chosen][k - 1];
      if (chosen == 3) m.Bmat(6) = 1.7f;
      m.Ibem = chosen;
      // Code 1 has no sections, so its choice leaves both table words and the drawn page as they
      // are.
      if (m.Ibem > 1) {
        // The sections are proposed anew and the page is drawn with the
        // code's fields.
        state_word(stem_table_word) = 1;
        state_word(base_table_word) = 1;
        drawn = false;
      }
    }
    // The own Austrian design takes the concrete's value from its grade.
    if (m.Ibem == 3 && m.Ibo(1) >= 1 && m.Ibo(1) <= 6) {
      // Grade 3 gives 300, for example. A choice outside 1 to 6 keeps the Bmat(1) already there.
      const float grade[6] = {160, 225, 300, 400, 500, 600};
      m.Bmat(1) = grade[m.Ibo(1) - 1];
    }
    // On the first visit Enter passes a distance on to the next field, so one entry can run
    // through all four: 4.0 in field 5 becomes the proposal of field 6, and Enter there hands it
    // to field 7. Field 8 is left out because the word after its own, Bmat(6), is the safety.
    if (first_visit() && code == rc::accepted && n >= f_wall_a1 && n <= f_base_a1) {
      const int k = n - f_wall_a1 + 2;
      m.Bmat(k + 1) = m.Bmat(k);
    }
  }
};

// The options of the Austrian standard B 4700: the stress block, the
// reinforcement, the strut angle and the member of the shear design.
class B4700Page : public FieldPage {
 public:
  B4700Page() { first_visit_word = b4700_word; }

 private:
  Kuvicm& m = kuvicm;
  int last_code = 0;
  // The field order is not the order of the model words: field 5 belongs to Ib47(4), the angle to
  // Bv47(2) and the stirrup field to Bv47(1). Load and store must use the same pairing.
  enum : int { f_block = 1, f_reinforcement, f_strut, f_angle, f_member, f_stirrup };

  void define_tables() override {
    new_mask(10, 6);
    const MaskLabel labels[] = {{6, 21, 819},  {8, 18, 820},  {10, 20, 821}, {11, 20, 824}, {14, 18, 827},
                                {16, 20, 828}, {17, 20, 833}, {18, 32, 834}, {19, 23, 835}, {20, 20, 838}};
    for (int k = 0; k < 10; ++k) label(k + 1) = labels[k];
    const FieldDef defs[] = {{10, 40, 1, 5, 158, "(I1)"},   {11, 40, 2, 5, 159, "(I1)"}, {16, 50, 3, 5, 160, "(I1)"},
                             {17, 60, 4, 2, 161, "(F7.2)"}, {18, 20, 5, 5, 162, "(I1)"}, {20, 60, 6, 2, 163, "(F7.2)"}};
    define_fields(defs, 158);
    field(f_block).rvalue = choice_value(822, 823);
    field(f_reinforcement).rvalue = choice_value(915, 917);
    field(f_strut).rvalue = choice_value(829, 832);
    field(f_member).rvalue = choice_value(836, 837);
    Velm04();
  }
  // What a new position leaves empty.
  void first_visit_defaults() override {
    // Each word is tested on its own, so a position with some options set keeps them and gets only
    // the missing ones.
    const int options[4] = {1, 1, 1, 2};
    for (int k = 1; k <= 4; ++k)
      if (m.Ib47(k) == 0) m.Ib47(k) = options[k - 1];
    // Both proposals lie inside the limits that refused applies, so Enter alone accepts them.
    if (m.Bv47(2) == 0.0f) m.Bv47(2) = 45.0f;
    if (m.Bv47(1) == 0.0f) m.Bv47(1) = 90.0f;
  }
  void set_active() override {
    for (MaskField& f : kuviex.fields) f.active = 1;
    // The angle can be entered only with strut choice 1; with the others the editing passes over
    // it, and its value stays in the model.
    if (m.Ib47(3) != 1) field(f_angle).active = 0;
  }
  void load() override {
    field(f_block).ivalue = m.Ib47(1);
    field(f_reinforcement).ivalue = m.Ib47(2);
    field(f_strut).ivalue = m.Ib47(3);
    field(f_angle).rvalue = m.Bv47(2);
    field(f_member).ivalue = m.Ib47(4);
    field(f_stirrup).rvalue = m.Bv47(1);
  }
  void store(int /*n*/, int code) override {
    last_code = code;
    m.Ib47(1) = field(f_block).ivalue;
    m.Ib47(2) = field(f_reinforcement).ivalue;
    m.Ib47(3) = field(f_strut).ivalue;
    m.Bv47(2) = field(f_angle).rvalue;
    m.Ib47(4) = field(f_member).ivalue;
    m.Bv47(1) = field(f_stirrup).rvalue;
  }
  // The upper limit is tested only if the lower one did not refuse, so one entry brings at most
  // one message. An angle of 70 passes 21.8 and is refused at 68.
  bool refused(int n, int& errors) override {
    if (last_code != rc::accepted) return false;
    if (n == f_angle)
      return Velm03(1, 21.8, lower_limit_text, lower_limit_text, n, errors) ||
             Velm03(2, 68.0, upper_limit_text, upper_limit_text, n, errors);
    if (n == f_stirrup)
      return Velm03(1, 45.0, lower_limit_text, lower_limit_text, n, errors) ||
             Velm03(2, 135.0, upper_limit_text, upper_limit_text, n, errors);
    return false;
  }
};

// The pictures of the tables mark the section of the current row.
void stem_picture() {
  // The picture routine takes no arguments, so the current row reaches the plot through the shared
  // gracom word, which has to be set before the drawing call.
  gracom.highlight = kuviex.current_row;
  PLSCHN();
}
void base_picture() {
  gracom.highlight = kuviex.current_row;
  PLSCHV();
}

// The columns of both design tables: the level or abscissa, the two wall
// points, the two axis distances.
enum : int { c_position = 1, c_first_point, c_second_point, c_distance_1, c_distance_2 };

// Design table 1, the horizontal sections of the stem.
class StemTable : public TablePage {
 public:
  StemTable() {
    capacity = stem_capacity;
    first_visit_word = stem_table_word;
    // The qualifiers are needed: inside the class the plain name means the inherited member, which
    // hides the constant of the namespace.
    TablePage::picture_row = wall::picture_row;
    TablePage::picture_col = wall::picture_col;
    picture_routine = stem_picture;
    // The checks run after every key, which is why refused asks for Enter itself where a test
    // should not hold back the other keys.
    checks_on_any_key = true;
  }

 private:
  Kuvicm& m = kuvicm;

  void define_tables() override {
    new_mask(4, 5);
    label(1) = {6, 10, 805};
    label(2) = {10, 4, 806};
    label(3) = {11, 4, 807};
    label(4) = {12, 4, 808};
    const FieldDef defs[] = {{13, 6, 1, 2, 138, "(F7.2)"}, {13, 16, 2, 1, 139, "(I3)"},  {13, 22, 3, 1, 140, "(I3)"},
                             {13, 27, 4, 2, 141, "(F5.1)"}, {13, 34, 5, 2, 142, "(F5.1)"}};
    define_fields(defs, 138);
    Velm04();
  }
  int& count() override { return m.Nbs; }
  void load(int r) override {
    field(c_position).rvalue = m.Bsa(r);
    field(c_first_point).ivalue = m.Bsi(r);
    field(c_second_point).ivalue = m.Bsj(r);
    field(c_distance_1).rvalue = m.Bsb(r);
    field(c_distance_2).rvalue = m.Bsc(r);
  }
  void store(int r) override {
    m.Bsa(r) = field(c_position).rvalue;
    m.Bsi(r) = field(c_first_point).ivalue;
    m.Bsj(r) = field(c_second_point).ivalue;
    m.Bsb(r) = field(c_distance_1).rvalue;
    m.Bsc(r) = field(c_distance_2).rvalue;
  }
  // The row on its wall points, whatever key left the field.
  void after_store(int /*n*/, int r, int /*code*/) override {
    int error = 0;
    // Mode 2 handles stem row r alone. Modes 1 and 3, called with row 0 in BEMESE, propose whole
    // tables, and mode 4 handles one row of the base.
    HSCHNI(2, r, error);
  }
  // Lower limits hold only for Enter, so a blank row with its zeros can still be left with another
  // key. The upper limits of the point numbers hold for every key. With Iwp1 = 4, Iwp2 = 7 and Nwp
  // = 10, Enter accepts 1 to 4 as the first point and 7 to 10 as the second.
  bool refused(int n, int r, int& errors) override {
    const bool enter = kuviex.Mret == rc::accepted;
    switch (n) {
      case c_position:
        if (enter && refusal(m.Bsa(r) < 0.0f, lower_limit_text, lower_limit_text, errors)) return true;
        // The levels fall from row to row.
        return enter && r > 1 &&
               refusal(m.Bsa(r) >= m.Bsa(r - 1), design_texts::levels_first, design_texts::levels_last, errors);
      case c_first_point:
        return (enter && refusal(m.Bsi(r) < 1, lower_limit_text, lower_limit_text, errors)) ||
               refusal(m.Bsi(r) > m.Iwp1, upper_limit_text, upper_limit_text, errors);
      case c_second_point:
        return (enter && refusal(m.Bsj(r) < m.Iwp2, lower_limit_text, lower_limit_text, errors)) ||
               refusal(m.Bsj(r) > m.Nwp, upper_limit_text, upper_limit_text, errors);
      case c_distance_1: return enter && refusal(m.Bsb(r) < smallest_distance, lower_limit_text, lower_limit_text, errors);
      case c_distance_2:
        if (enter && refusal(m.Bsc(r) < smallest_distance, lower_limit_text, lower_limit_text, errors)) return true;
        // Tested in the last column only, when both distances of the row have been entered.
        return enter && m.Ibem == 3 &&
               refusal(m.Bsc(r) != m.Bsb(r), design_texts::equal_distances_first, design_texts::equal_distances_last,
                       errors);
      default: return false;
    }
  }
  // A change of level or wall point calls for a new picture; a change of the two distances does
  // not.
  bool redraws_after(int n) const override { return n <= c_second_point; }
  // All five columns must move together, or a row would combine the level of one section with the
  // points of another.
  void move_row(int to, int from) override {
    m.Bsa(to) = m.Bsa(from), m.Bsi(to) = m.Bsi(from), m.Bsj(to) = m.Bsj(from);
    m.Bsb(to) = m.Bsb(from), m.Bsc(to) = m.Bsc(from);
  }
  void clear_row(int r) override {
    m.Bsa(r) = m.Bsb(r) = m.Bsc(r) = 0.0f;
    m.Bsi(r) = m.Bsj(r) = 0;
  }
  // The points inserted for the section leave with it.
  void before_delete(int r) override { remove_section_points(m, m.Bsa(r)); }
};

// Design table 2, the vertical sections of the base.
class BaseTable : public TablePage {
 public:
  BaseTable() {
    capacity = base_capacity;
    first_visit_word = base_table_word;
    TablePage::picture_row = wall::picture_row;
    TablePage::picture_col = wall::picture_col;
    picture_routine = base_picture;
    checks_on_any_key = true;
  }

 private:
  Kuvicm& m = kuvicm;

  void define_tables() override {
    new_mask(4, 5);
    label(1) = {6, 10, 809};
    label(2) = {10, 4, 810};
    label(3) = {11, 4, 811};
    label(4) = {12, 4, 808};
    const FieldDef defs[] = {{13, 6, 1, 2, 153, "(F7.2)"}, {13, 16, 2, 1, 154, "(I3)"},  {13, 22, 3, 1, 154, "(I3)"},
                             {13, 27, 4, 2, 155, "(F5.1)"}, {13, 34, 5, 2, 156, "(F5.1)"}};
    define_fields(defs, 153);
    Velm04();
  }
  int& count() override { return m.Nbt; }
  void load(int r) override {
    field(c_position).rvalue = m.Bta(r);
    field(c_first_point).ivalue = m.Bti(r);
    // A second point of -1 in the model appears as 0 in the field.
    field(c_second_point).ivalue = m.Btj(r) == -1 ? 0 : m.Btj(r);
    field(c_distance_1).rvalue = m.Btb(r);
    field(c_distance_2).rvalue = m.Btc(r);
  }
  void store(int r) override {
    m.Bta(r) = field(c_position).rvalue;
    m.Bti(r) = field(c_first_point).ivalue;
    m.Btj(r) = field(c_second_point).ivalue;
    m.Btb(r) = field(c_distance_1).rvalue;
    m.Btc(r) = field(c_distance_2).rvalue;
  }
  bool refused(int n, int r, int& errors) override {
    const bool enter = kuviex.Mret == rc::accepted;
    switch (n) {
      case c_position: {
        if (enter && refusal(m.Bta(r) < 0.0f, lower_limit_text, lower_limit_text, errors)) return true;
        // Only Enter ties the row to the wall, so leaving the abscissa with another key does not
        // call the finder.
        if (!enter) return false;
        // The abscissa at its first point (the finder tells it when not);
        // the second point found or inserted on the base.
        int error = 0;
        HSCHNI(4, r, error);
        if (error == 0) return false;
        // The finder has already given its message, so the refusal is only counted. The first
        // three return to the field; the fourth lets the value stand.
        return ++errors <= 3;
      }
      case c_first_point:
        return (enter && refusal(m.Bti(r) < 1, lower_limit_text, lower_limit_text, errors)) ||
               refusal(m.Bti(r) > m.Nwp, upper_limit_text, upper_limit_text, errors);
      // No lower limit here, so 0 is accepted as a second point.
      case c_second_point: return refusal(m.Btj(r) > m.Nwp, upper_limit_text, upper_limit_text, errors);
      case c_distance_1: return enter && refusal(m.Btb(r) < smallest_distance, lower_limit_text, lower_limit_text, errors);
      case c_distance_2:
        if (enter && refusal(m.Btc(r) < smallest_distance, lower_limit_text, lower_limit_text, errors)) return true;
        return enter && m.Ibem == 3 &&
               refusal(m.Btc(r) != m.Btb(r), design_texts::equal_distances_first, design_texts::equal_distances_last,
                       errors);
      default: return false;
    }
  }
  bool redraws_after(int n) const override { return n <= c_second_point; }
  void move_row(int to, int from) override {
    m.Bta(to) = m.Bta(from), m.Bti(to) = m.Bti(from), m.Btj(to) = m.Btj(from);
    m.Btb(to) = m.Btb(from), m.Btc(to) = m.Btc(from);
  }
  void clear_row(int r) override {
    m.Bta(r) = m.Btb(r) = m.Btc(r) = 0.0f;
    m.Bti(r) = m.Btj(r) = 0;
  }
};

}  // namespace

// BEMESE:
//  1. page 1 (every visit: a distance of 0 becomes 5.0 cm); code 1 ends
//     the mask;
//  2. the B 4700 page with code 4;
//  3. table 1: on its first visit (or after the code changed) proposed by
//     the section finder, the distances from page 1;
//  4. table 2: proposed anew on every visit; on its first visit skipped
//     when nothing was proposed, else the distances from page 1.
// PgUp goes back a page (from page 1 out of the mask), Esc leaves at once.
void BEMESE() {
  Kuvicm& m = kuvicm;
  // Only an exact 0 counts as empty. A distance of 0.3 stays and is refused when Enter is pressed
  // in its field.
  for (int k = 2; k <= 5; ++k)
    if (m.Bmat(k) == 0.0f) m.Bmat(k) = 5.0f;
  enum class Page { code, b4700, stem, base, done };
  Page page = Page::code;
  // Reads the code when called, after page 1 may have changed it: 4 leads to the B 4700 page, 2
  // and 3 straight to table 1, and 1 to the end.
  const auto after_code = [&] { return m.Ibem == 4 ? Page::b4700 : m.Ibem > 1 ? Page::stem : Page::done; };
  // Each case must set the next page, or the same one runs again. The page objects are built anew
  // on each visit, so no drawing state is carried over.
  while (page != Page::done) {
    switch (page) {
      case Page::code: {
        CodePage p;
        // Esc and PgUp both end the mask here, since no page comes before this one.
        if (p.run() != FieldPage::Leave::finished) page = Page::done;
        else page = after_code();
        break;
      }
      case Page::b4700: {
        B4700Page p;
        const FieldPage::Leave how = p.run();
        page = how == FieldPage::Leave::esc ? Page::done : how == FieldPage::Leave::previous_page ? Page::code
                                                                                                   : Page::stem;
        break;
      }
      case Page::stem: {
        if (state_word(stem_table_word) == 1) {
          int error = 0;
          HSCHNI(1, 0, error);
          // The finder must run first, as it sets the rows that this loop fills. The stem takes
          // the distances crosswise: with Bmat(2) = 5.0 and Bmat(3) = 4.0 every row gets Bsb = 4.0
          // and Bsc = 5.0.
          for (int r = 1; r <= m.Nbs; ++r) m.Bsb(r) = m.Bmat(3), m.Bsc(r) = m.Bmat(2);
        }
        StemTable t;
        const TablePage::Leave how = t.run();
        // PgUp returns to the page that came before, which is the B 4700 page only with code 4.
        page = how == TablePage::Leave::esc             ? Page::done
               : how == TablePage::Leave::previous_page ? (m.Ibem == 4 ? Page::b4700 : Page::code)
                                                        : Page::base;
        break;
      }
      case Page::base: {
        int error = 0;
        HSCHNI(3, 0, error);
        if (state_word(base_table_word) == 1) {
          if (m.Nbt == 0) {
            page = Page::done;
            break;
          }
          // The base takes its distances straight, Bmat(4) into Btb and Bmat(5) into Btc, unlike
          // the stem.
          for (int r = 1; r <= m.Nbt; ++r) m.Btb(r) = m.Bmat(4), m.Btc(r) = m.Bmat(5);
        }
        BaseTable t;
        const TablePage::Leave how = t.run();
        page = how == TablePage::Leave::previous_page ? Page::stem : Page::done;
        break;
      }
      case Page::done: break;
    }
  }
  // Reached on every way out, Esc included, so that the row marked by the tables does not stay
  // marked in later pictures.
  gracom.highlight = -1;
}

}  // namespace wall
