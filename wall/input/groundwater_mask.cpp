#include "wall/input/groundwater_mask.h"

#include "incl/gracom.h"
#include "incl/kuvicm.h"
#include "incl/kuviex.h"
#include "wall/input/mask_engine.h"
#include "wall/input/previews.h"
#include "wall/input/table_page.h"
#include "wall/plot/plot_windows.h"

namespace wall {

namespace {

constexpr int first_visit_word = 10;  // Mstat(10)
constexpr int lower_limit_text = 2, upper_limit_text = 3;
enum : int { f_switch = 1, f_number, f_x, f_y };

class GroundwaterPage : public TablePage {
 public:
  GroundwaterPage() {
    capacity = 30;
    TablePage::first_visit_word = wall::first_visit_word;
    fixed_count = 1;
    picture_row = 14;
    picture_col = 40;
    picture_routine = Plener;
  }

 private:
  Kuvicm& m = kuvicm;

  float terrain_end() const { return m.Xl(0, m.Nlp(0)); }

  void define_tables() override {
    new_mask(3, 4);
    label(1) = {6, 12, 86};
    label(2) = {9, 3, 81};
    label(3) = {13, 3, 85};
    const FieldDef defs[] = {{9, 32, 1, 26, 33, "(I1)"},
                             {14, 4, 2, 6, 33, "(I3)"},
                             {14, 11, 3, 2, 34, "(F11.2)"},
                             {14, 24, 4, 2, 35, "(F11.2)"}};
    define_fields(defs, 33);
    Velm04();
  }
  int& count() override { return m.Ngw; }
  void row_defaults() override { m.Xgw(1) = m.Ygw(1) = 0.0f; }
  void set_active(int /*r*/) override {
    const int a = m.Opt(1) == 1 ? 1 : 0;
    for (const int n : {f_number, f_x, f_y}) field(n).active = a;
  }
  void load(int r) override {
    field(f_switch).ivalue = m.Opt(1);
    field(f_number).ivalue = r;
    field(f_x).rvalue = m.Xgw(r);
    field(f_y).rvalue = m.Ygw(r);
  }
  void store(int r) override {
    m.Xgw(r) = field(f_x).rvalue;
    m.Ygw(r) = field(f_y).rvalue;
  }
  bool changes_page(int n) const override { return n == f_switch && field(f_switch).ivalue != m.Opt(1); }
  void store_change(int /*n*/) override { m.Opt(1) = field(f_switch).ivalue; }
  void preset_next(int n, int r) override {
    if (n == f_x) m.Xgw(r + 1) = m.Xgw(r);
    if (n == f_y) m.Ygw(r + 1) = m.Ygw(r);
  }
  bool refused(int n, int r, int& errors) override {
    if (n == f_x) {
      if (Velm03(1, 0.0, lower_limit_text, lower_limit_text, n, errors) ||
          Velm03(2, terrain_end(), upper_limit_text, upper_limit_text, n, errors))
        return true;
      // The line from the terrain's first x on, x never falling.
      const bool out_of_order = (r > 1 && m.Xgw(r - 1) > m.Xgw(r)) || m.Xgw(1) != m.Xl(0, 1);
      return refusal(out_of_order, groundwater_order_first, groundwater_order_last, errors);
    }
    if (n == f_y) return Velm03(1, 0.0, lower_limit_text, lower_limit_text, n, errors);
    return false;
  }
  bool redraws_after(int n) const override { return n == f_y; }
  bool picture_shown() const override { return m.Opt(1) == 1; }
  void move_row(int to, int from) override {
    m.Xgw(to) = m.Xgw(from);
    m.Ygw(to) = m.Ygw(from);
  }
  void clear_row(int r) override { m.Xgw(r) = m.Ygw(r) = 0.0f; }
  // The line must end at the terrain's last x; a line without a point does
  // not.
  bool may_finish() override {
    if (m.Opt(1) != 1) return true;
    if (m.Ngw >= 1 && m.Xgw(m.Ngw) == terrain_end()) return true;
    Winerr(groundwater_end_first, groundwater_end_last);
    return false;
  }
};

}  // namespace

// Grundw:
//  1. the first visit sets the switch to 2 (a line already entered, in a
//     position saved before the page was finished, keeps it);
//  2. the page with its table (row 1 of a first visit at (0, 0)); the
//     picture shows the point numbers (the shared picture word 1);
//  3. finishing with the switch on needs a line that ends at the terrain's
//     last x.
void Grundw() {
  if (kuviex.Mstat[first_visit_word - 1] == 1 && kuvicm.Ngw == 0) kuvicm.Opt(1) = 2;
  gracom.highlight = 1;
  GroundwaterPage page;
  page.run();
  gracom.highlight = -1;
}

}  // namespace wall
