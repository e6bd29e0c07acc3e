/*
 * Runs the input page on which the user switches anchors on or off and enters them row by row:
 * position, two force components, length and a varied choice. Ankerl sets the switch for a first
 * visit and runs an AnchorsPage, whose overrides supply the table engine with layout, defaults,
 * checks and row moves. Values travel between the mask fields and the shared common kuvicm through
 * load and store, while the switch Opt(8) is written by store_change alone. The bounding box of
 * the wall polygon, from anchor_box, limits the anchor positions.
 */
#include "wall/input/anchors_mask.h"

#include <algorithm>

#include "incl/gracom.h"
#include "incl/kuviex.h"
#include "wall/input/mask_engine.h"
#include "wall/input/previews.h"
#include "wall/input/table_page.h"

namespace wall {

namespace {

constexpr int first_visit_word = 15;  // Mstat(15)
constexpr int lower_limit_text = 2, upper_limit_text = 3;
// Gives 83084: two numbers packed into the single rvalue of the choice field.
constexpr int yes_no_texts = 83 * 1000 + 84;
// Field numbers; the length (6) is edited after the choice (7).
enum : int { f_switch = 1, f_x, f_y, f_h, f_v, f_length, f_varied };

class AnchorsPage : public TablePage {
 public:
  AnchorsPage() {
    capacity = 20;
    // Both sides are qualified because inside the class the bare name finds the inherited member,
    // which hides the constant of the namespace.
    TablePage::first_visit_word = wall::first_visit_word;
    fixed_count = 1;
    picture_row = 15;
    picture_col = 39;
    picture_routine = Planke;
  }

 private:
  Kuvicm& m = kuvicm;
  WallBox box;

  void define_tables() override {
    // Taken here because row_defaults and refused both read the box; it does not follow later
    // changes of the polygon.
    box = anchor_box(m);
    new_mask(4, 7);
    label(1) = {6, 9, 105};
    label(2) = {17, 7, 106};
    label(3) = {18, 7, 107};
    label(4) = {10, 4, 29};
    const FieldDef defs[] = {{10, 32, 1, 26, 50, "(I1)"},  {19, 7, 2, 2, 51, "(F8.2)"},  {19, 18, 3, 2, 52, "(F8.2)"},
                             {19, 32, 4, 2, 53, "(F8.2)"}, {19, 46, 5, 2, 54, "(F8.2)"}, {19, 66, 7, 2, 55, "(F8.2)"},
                             {19, 60, 6, 5, 134, "(I1)"}};
    define_fields(defs, 50);
    field(f_varied).rvalue = yes_no_texts;
    Velm04();
  }
  int& count() override { return m.Nank; }
  // The preset row is varied with zero force, the very state refused rejects, so a negative
  // horizontal force has to be entered.
  void row_defaults() override {
    m.Ank1(1) = box.xmin;
    m.Ank2(1) = box.ymin;
    m.Ank3(1, 1) = m.Ank3(2, 1) = 0.0f;
    m.Ank5(1) = 1.0f;
    m.Ankint(1) = 1;
  }
  // The switch itself is left out of the loop, so it stays reachable when the anchors are off. The
  // loop relies on the enum numbers being contiguous.
  void set_active(int r) override {
    const int a = m.Opt(8) == 1 ? 1 : 0;
    for (int n = f_x; n <= f_varied; ++n) field(n).active = a;
    // The length is open only for a varied anchor (Ankint 1).
    if (m.Ankint(r) != 1) field(f_length).active = 0;
  }
  void load(int r) override {
    field(f_switch).ivalue = m.Opt(8);
    field(f_x).rvalue = m.Ank1(r);
    field(f_y).rvalue = m.Ank2(r);
    field(f_h).rvalue = m.Ank3(1, r);
    field(f_v).rvalue = m.Ank3(2, r);
    field(f_length).rvalue = m.Ank5(r);
    field(f_varied).ivalue = m.Ankint(r);
  }
  void store(int r) override {
    m.Ank1(r) = field(f_x).rvalue;
    m.Ank2(r) = field(f_y).rvalue;
    m.Ank3(1, r) = field(f_h).rvalue;
    m.Ank3(2, r) = field(f_v).rvalue;
    m.Ank5(r) = field(f_length).rvalue;
    m.Ankint(r) = field(f_varied).ivalue;
  }
  // Compares with the stored switch, so it must be asked before store_change, which makes the two
  // equal.
  bool changes_page(int n) const override { return n == f_switch && field(f_switch).ivalue != m.Opt(8); }
  void store_change(int /*n*/) override { m.Opt(8) = field(f_switch).ivalue; }
  void preset_next(int n, int r) override {
    switch (n) {
      case f_x: m.Ank1(r + 1) = m.Ank1(r); break;
      case f_y: m.Ank2(r + 1) = m.Ank2(r); break;
      case f_h: m.Ank3(1, r + 1) = m.Ank3(1, r); break;
      case f_v: m.Ank3(2, r + 1) = m.Ank3(2, r); break;
      case f_length: m.Ank5(r + 1) = m.Ank5(r); break;
      case f_varied: m.Ankint(r + 1) = m.Ankint(r); break;
      default: break;
    }
  }
  // The upper limit is tested only when the lower one has passed. The varied check reads the
  // common, not the fields, so the row must be stored first: with Ankint 1 a horizontal force of 0
  // is refused, -5 passes.
  bool refused(int n, int r, int& errors) override {
    switch (n) {
      case f_x:
        return Velm03(1, box.xmin, lower_limit_text, lower_limit_text, n, errors) ||
               Velm03(2, box.xmax, upper_limit_text, upper_limit_text, n, errors);
      case f_y:
        return Velm03(1, box.ymin, lower_limit_text, lower_limit_text, n, errors) ||
               Velm03(2, box.ymax, upper_limit_text, upper_limit_text, n, errors);
      case f_length: return Velm03(1, 0.0, lower_limit_text, lower_limit_text, n, errors);
      case f_varied:
        // A varied anchor pulls: its horizontal force is negative.
        return refusal(m.Ankint(r) == 1 && m.Ank3(1, r) >= 0.0f, varied_anchor_text, varied_anchor_text, errors);
      default: return false;
    }
  }
  bool redraws_after(int n) const override { return n == f_v || n == f_length; }
  bool picture_shown() const override { return m.Opt(8) == 1; }
  // Copies without emptying the source row. A new value per anchor must also be added to load,
  // store, preset_next and clear_row.
  void move_row(int to, int from) override {
    m.Ank1(to) = m.Ank1(from);
    m.Ank2(to) = m.Ank2(from);
    m.Ank3(1, to) = m.Ank3(1, from);
    m.Ank3(2, to) = m.Ank3(2, from);
    m.Ank5(to) = m.Ank5(from);
    m.Ankint(to) = m.Ankint(from);
  }
  void clear_row(int r) override {
    m.Ank1(r) = m.Ank2(r) = m.Ank3(1, r) = m.Ank3(2, r) = m.Ank5(r) = 0.0f;
    m.Ankint(r) = 0;
  }
};

}  // namespace

WallBox anchor_box(const Kuvicm& m) {
  WallBox b;
  // Caps the points read at the capacity wall_points; without any point the box keeps its initial
  // values.
  const int n = std::min<int>(m.Nwp, kuvicm_capacity::wall_points);
  if (n < 1) return b;
  b.xmin = b.ymin = 1.0e11f;
  for (int k = 1; k <= n; ++k) {
    b.xmin = std::min(b.xmin, m.Xw(k));
    b.ymin = std::min(b.ymin, m.Yw(k));
    b.xmax = std::max(b.xmax, m.Xw(k));
    b.ymax = std::max(b.ymax, m.Yw(k));
  }
  return b;
}

// Ankerl:
//  1. the first visit sets the switch to 2 (anchors already entered, in a
//     position saved before the page was finished, keep it);
//  2. the page with its table: row 1 of a first visit at the lower left
//     corner of the wall's box, no force, length 1, varied.
void Ankerl() {
  // Mstat is indexed from 0, so word 15 is element 14. The switch must be set before the page
  // runs, since load and set_active read it.
  if (kuviex.Mstat[first_visit_word - 1] == 1 && kuvicm.Nank == 0) kuvicm.Opt(8) = 2;
  gracom.highlight = -1;
  AnchorsPage page;
  page.run();
}

}  // namespace wall
