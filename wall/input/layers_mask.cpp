#include "wall/input/layers_mask.h"

#include <algorithm>
#include <string>
#include <vector>

#include "incl/gracom.h"
#include "incl/kuvicm.h"
#include "incl/kuviex.h"
#include "wall/input/mask_engine.h"
#include "wall/input/previews.h"
#include "wall/input/table_page.h"
#include "wall/plot/numbered_texts.h"
#include "wall/plot/plot_windows.h"

namespace wall {

namespace {

namespace cap = kuvicm_capacity;

constexpr int lower_limit_text = 2;
constexpr int yes_no_texts = 83 * 1000 + 84;

// The text of name i up to its terminator, without the blanks behind it.
std::string name_of(const Kuvicm& m, int i) {
  std::string name(m.Schname(i).view());
  name.resize(static_cast<std::size_t>(Strlen(name)));
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

// Layer row `to` takes the four things of row `from`: its name, its soil
// values and its boundary line with its point count.
void move_layer(Kuvicm& m, int to, int from) {
  m.Schname(to) = m.Schname(from);
  for (int k = 1; k <= 7; ++k) m.Kennw(to, k) = m.Kennw(from, k);
  m.Nlp(to) = m.Nlp(from);
  for (int k = 1; k <= cap::line_points; ++k) {
    m.Xl(to, k) = m.Xl(from, k);
    m.Yl(to, k) = m.Yl(from, k);
  }
}

void clear_layer(Kuvicm& m, int r) {
  m.Schname(r).assign(std::string(1, '\0'));
  for (int k = 1; k <= 7; ++k) m.Kennw(r, k) = 0.0f;
  m.Nlp(r) = 0;
  for (int k = 1; k <= cap::line_points; ++k) m.Xl(r, k) = m.Yl(r, k) = 0.0f;
}

// Stage 1: the table of the layer names.
class NamesPage : public TablePage {
 public:
  NamesPage() {
    capacity = cap::layers;
    first_visit_word = 6;  // Mstat(6)
    reopen_append = true;
  }

 private:
  Kuvicm& m = kuvicm;
  enum : int { f_number = 1, f_name };

  void define_tables() override {
    new_mask(2, 2);
    label(1) = {6, 27, 54};
    label(2) = {9, 25, 55};
    const FieldDef defs[] = {{10, 29, 1, 6, 20, "(I3)"}, {10, 38, 2, 4, 20, "(19A1)"}};
    define_fields(defs, 20);
    field(f_name).max_length = 19;
    Velm04();
  }
  int& count() override { return m.Nsch; }
  void load(int r) override {
    field(f_number).ivalue = r;
    field(f_name).text = name_of(m, r);
  }
  void store(int r) override { m.Schname(r).assign(field(f_name).text); }
  void move_row(int to, int from) override { move_layer(m, to, from); }
  void clear_row(int r) override { clear_layer(m, r); }
  // The new row repeats the layer above it; before layer 1, layer 1.
  int insertion_low(int r) const override { return std::max(r, 2); }
};

// Stage 2: the points of boundary line j.
class LinePage : public TablePage {
 public:
  LinePage(int line, bool first_visit_copy) : j(line), first_visit_copy(first_visit_copy) {
    capacity = cap::line_points;
    first_visit_word = 7;  // Mstat(7)
    fixed_count = 2;
    picture_row = 15;
    picture_col = 38;
    picture_routine = Plschi;
    keep_rows_on_rebuild = false;
  }

  int j;                  // the line edited
  bool first_visit_copy;  // the first visit, as the stage began
  bool ended = false;     // "beenden" chosen

 private:
  Kuvicm& m = kuvicm;
  enum : int { f_line = 1, f_copy, f_line_number, f_layer_name, f_point, f_x, f_y };
  int copy_answer = 2;
  bool line_changed = false;

  bool first_visit() const override { return first_visit_copy; }
  void define_tables() override {
    new_mask(j > 0 ? 5 : 4, 7);
    int l = 0;
    label(++l) = {8, 6, 56};
    label(++l) = {10, 3, 68};
    if (j > 0) label(++l) = {13, 3, 569};
    label(++l) = {17, 5, 58};
    label(++l) = {17, 42, 59};
    const FieldDef defs[] = {{11, 6, 1, 25, 21, "(I2)"},   {13, 32, 2, 26, 21, "(I1)"}, {18, 5, 3, 6, 21, "(I3)"},
                             {18, 17, 4, 9, 21, "(19A1)"}, {18, 43, 5, 6, 21, "(I3)"},  {18, 51, 6, 2, 22, "(F11.2)"},
                             {18, 65, 7, 2, 23, "(F11.2)"}};
    define_fields(defs, 21);
    field(f_layer_name).max_length = 19;
    field(f_copy).rvalue = yes_no_texts;
    // The list of the lines: "GOK", the layers and "beenden" (not on the
    // first visit).
    std::vector<std::string> names;
    for (int i = 0; i <= m.Nsch; ++i) names.push_back(name_of(m, i));
    const AddedTexts added = ADDTXT(names);
    const int first = added_text_number(added.first), last = added_text_number(added.last);
    field(f_line).rvalue = choice_value(first, first_visit() ? last - 1 : last);
    Velm04();
    copy_answer = 2;
    gracom.highlight = j;
  }
  int& count() override { return m.Nlp(j); }
  void row_defaults() override { m.Xl(j, 1) = m.Yl(j, 1) = 0.0f; }
  int first_order() override {
    const int order = line_changed ? 2 : 1;
    line_changed = false;
    return order;
  }
  void set_active(int r) override {
    field(f_copy).active = j > 0 ? 1 : 0;
    field(f_line_number).active = field(f_layer_name).active = r == 1 ? 1 : 0;
  }
  bool shown_in_row(int n, int r) const override { return (n != f_line_number && n != f_layer_name) || r == 1; }
  bool reached_going_back(int n) const override { return n != f_copy; }
  void load(int r) override {
    field(f_line).ivalue = j + 1;
    field(f_copy).ivalue = copy_answer;
    field(f_line_number).ivalue = j;
    field(f_layer_name).text = name_of(m, j);
    field(f_point).ivalue = r;
    field(f_x).rvalue = m.Xl(j, r);
    field(f_y).rvalue = m.Yl(j, r);
  }
  void store(int r) override {
    copy_answer = field(f_copy).ivalue;
    m.Xl(j, r) = field(f_x).rvalue;
    m.Yl(j, r) = field(f_y).rvalue;
  }
  // Another line chosen, or the line above taken over: the page anew.
  bool changes_page(int n) const override {
    if (n == f_line) return field(f_line).ivalue >= 1 && field(f_line).ivalue - 1 != j;
    if (n == f_copy) return j > 0 && field(f_copy).ivalue == 1;
    return false;
  }
  void store_change(int n) override {
    if (n == f_line) {
      // A line left while it is filled for the first time keeps the points
      // confirmed so far.
      if (m.Nlp(j) == 0) m.Nlp(j) = confirmed_rows();
      const int chosen = field(f_line).ivalue - 1;
      if (chosen > m.Nsch) {
        ended = page_ended = true;
        return;
      }
      j = chosen;
      line_changed = true;
      kuviex.Zeilst.fill(row_not_entered);  // the row states were the other line's
      return;
    }
    // The points of the line above.
    m.Nlp(j) = m.Nlp(j - 1);
    for (int k = 1; k <= cap::line_points; ++k) {
      m.Xl(j, k) = m.Xl(j - 1, k);
      m.Yl(j, k) = m.Yl(j - 1, k);
    }
    first_visit_copy = false;
  }
  void preset_next(int n, int r) override {
    if (n == f_x) m.Xl(j, r + 1) = m.Xl(j, r);
    if (n == f_y) m.Yl(j, r + 1) = m.Yl(j, r);
  }
  bool refused(int n, int r, int& errors) override {
    if (n == f_y) return Velm03(1, 0.0, lower_limit_text, lower_limit_text, n, errors);
    if (n != f_x) return false;
    if (Velm03(1, 0.0, lower_limit_text, lower_limit_text, n, errors)) return true;
    // From the terrain's first x, x never falling.
    const bool out_of_order = (r > 1 && m.Xl(j, r - 1) > m.Xl(j, r)) || (j > 0 && m.Xl(j, 1) != m.Xl(0, 1));
    if (refusal(out_of_order, line_order_first, line_order_last, errors)) return true;
    // The terrain starts at the wall's toe at the latest.
    const bool right_of_toe = j == 0 && r == 1 && m.Iwp2 >= 1 && m.Xl(0, 1) > m.Xw(m.Iwp2);
    return refusal(right_of_toe, terrain_right_of_toe_first, terrain_right_of_toe_last, errors);
  }
  bool redraws_after(int n) const override { return n == f_y; }
  void move_row(int to, int from) override {
    m.Xl(j, to) = m.Xl(j, from);
    m.Yl(j, to) = m.Yl(j, from);
  }
  void clear_row(int r) override { m.Xl(j, r) = m.Yl(j, r) = 0.0f; }
  // A line below a layer ends at the terrain's last x.
  bool may_finish() override {
    if (j < 1 || m.Xl(j, m.Nlp(j)) == m.Xl(0, m.Nlp(0))) return true;
    Winerr(line_end_first, line_end_last);
    return false;
  }
};

}  // namespace

// Schich:
//  1. the names; PgUp at the first row leaves the mask, Esc at once;
//  2. the terrain's name "GOK"; the lines from line 0 on, each finished
//     line followed by the next one, a line chosen in the list in its
//     place; after the last line (or "beenden") the mask ends; PgUp at the
//     first point goes back to the names.
void Schich() {
  for (;;) {
    NamesPage names;
    const TablePage::Leave how = names.run();
    if (how != TablePage::Leave::finished) return;
    kuvicm.Schname(0).assign(std::string("GOK") + '\0');
    bool first_visit = kuviex.Mstat[6] == 1;
    int j = 0;
    for (;;) {
      LinePage page(j, first_visit);
      const TablePage::Leave line = page.run();
      if (line == TablePage::Leave::esc || page.ended) {
        gracom.highlight = -1;
        return;
      }
      if (line == TablePage::Leave::previous_page) break;
      first_visit = page.first_visit_copy;
      j = page.j + 1;
      if (j > kuvicm.Nsch) {
        gracom.highlight = -1;
        return;
      }
    }
  }
}

}  // namespace wall
