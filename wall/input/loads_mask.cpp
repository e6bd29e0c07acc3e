#include "wall/input/loads_mask.h"

#include <cmath>

#include "incl/gracom.h"
#include "incl/kuviex.h"
#include "wall/input/mask_engine.h"
#include "wall/input/previews.h"
#include "wall/input/table_page.h"

namespace wall {

namespace {

constexpr int lower_limit_text = 2, upper_limit_text = 3;
constexpr int yes_no_texts = 83 * 1000 + 84;

// What both pages share: the switch, the picture, the terrain's range.
class LoadsPage : public TablePage {
 protected:
  // The page holds its switch by reference, so the shared code below reads and writes Opt(3) or
  // Opt(4) in the model directly.
  LoadsPage(int word, int& switch_word) : switch_word(switch_word) {
    capacity = 20;
    first_visit_word = word;
    fixed_count = 1;
    picture_row = 15;
    picture_col = 39;
    picture_routine = Plober;
  }
  Kuvicm& m = kuvicm;
  int& switch_word;

  float terrain_start() const { return m.Xl(0, 1); }
  float terrain_end() const { return m.Xl(0, m.Nlp(0)); }
  // x of field n between the terrain's first and last x.
  bool outside_terrain(int n, int& errors) {
    return Velm03(1, terrain_start(), lower_limit_text, lower_limit_text, n, errors) ||
           Velm03(2, terrain_end(), upper_limit_text, upper_limit_text, n, errors);
  }
  // Field 1, the switch, is left out so that it stays reachable while the others are inactive; a
  // value other than 1 counts as off.
  void set_active(int /*r*/) override {
    const int a = switch_word == 1 ? 1 : 0;
    for (int n = 2; n <= static_cast<int>(kuviex.fields.size()); ++n) field(n).active = a;
  }
  bool changes_page(int n) const override { return n == 1 && field(1).ivalue != switch_word; }
  void store_change(int /*n*/) override { switch_word = field(1).ivalue; }
  bool picture_shown() const override { return switch_word == 1; }
};

// Page A, the line loads.
class LineLoadsPage : public LoadsPage {
 public:
  // The base's reference m is not bound yet while the constructor arguments are evaluated, hence
  // the global kuvicm.
  LineLoadsPage() : LoadsPage(12, kuvicm.Opt(3)) {}

 private:
  enum : int { f_switch = 1, f_x, f_load, f_variable };
  void define_tables() override {
    new_mask(3, 4);
    label(1) = {6, 14, 96};
    label(2) = {10, 4, 94};
    label(3) = {17, 7, 97};
    const FieldDef defs[] = {{10, 32, 1, 26, 39, "(I1)"},
                             {18, 15, 2, 2, 40, "(F8.2)"},
                             {18, 43, 3, 2, 41, "(F8.2)"},
                             {18, 63, 4, 5, 42, "(I1)"}};
    define_fields(defs, 39);
    field(f_variable).rvalue = yes_no_texts;
    Velm04();
  }
  int& count() override { return m.Nla; }
  void row_defaults() override {
    m.Laa(1) = terrain_start();
    m.Lab(1) = 0.0f;
    m.Lak(1) = 2;
  }
  void load(int r) override {
    field(f_switch).ivalue = m.Opt(3);
    field(f_x).rvalue = m.Laa(r);
    field(f_load).rvalue = m.Lab(r);
    field(f_variable).ivalue = m.Lak(r);
  }
  // The switch is not written here: changes_page compares its field with the model, and an early
  // write would hide the change.
  void store(int r) override {
    m.Laa(r) = field(f_x).rvalue;
    m.Lab(r) = field(f_load).rvalue;
    m.Lak(r) = field(f_variable).ivalue;
  }
  void preset_next(int n, int r) override {
    if (n == f_x) m.Laa(r + 1) = m.Laa(r);
    if (n == f_load) m.Lab(r + 1) = m.Lab(r);
  }
  bool refused(int n, int /*r*/, int& errors) override {
    if (n == f_x) return outside_terrain(n, errors);
    if (n == f_load) return Velm03(1, 0.0, lower_limit_text, lower_limit_text, n, errors);
    return false;
  }
  bool redraws_after(int n) const override { return n == f_load; }
  void move_row(int to, int from) override {
    m.Laa(to) = m.Laa(from);
    m.Lab(to) = m.Lab(from);
    m.Lak(to) = m.Lak(from);
  }
  void clear_row(int r) override {
    m.Laa(r) = m.Lab(r) = 0.0f;
    m.Lak(r) = 0;
  }
};

// Page B, the strip loads.
class StripLoadsPage : public LoadsPage {
 public:
  StripLoadsPage() : LoadsPage(13, kuvicm.Opt(4)) {}

 private:
  enum : int { f_switch = 1, f_start, f_end, f_load, f_length, f_variable };
  // strip_length overwrites these only where a sloping edge holds the end; otherwise the height
  // from an earlier call, at first 0, enters the length.
  float y1 = 0, y2 = 0;  // the terrain's heights at the strip's ends, kept

  void define_tables() override {
    new_mask(4, 6);
    label(1) = {6, 13, 98};
    label(2) = {17, 5, 99};
    label(3) = {18, 5, 100};
    label(4) = {10, 4, 93};
    const FieldDef defs[] = {{10, 32, 1, 26, 43, "(I1)"},  {19, 5, 2, 2, 44, "(F8.2)"},  {19, 14, 3, 2, 45, "(F8.2)"},
                             {19, 48, 5, 2, 46, "(F8.2)"}, {19, 28, 4, 7, 47, "(F8.2)"}, {19, 68, 6, 5, 48, "(I1)"}};
    define_fields(defs, 43);
    field(f_variable).rvalue = yes_no_texts;
    Velm04();
  }
  int& count() override { return m.Nlb; }
  void row_defaults() override {
    m.Lbx(1, 1) = terrain_start();
    m.Lbx(2, 1) = m.Lbx(1, 1);
    m.Lbq(1) = 0.0f;
    m.Lbk(1) = 2;
  }
  void load(int r) override {
    field(f_switch).ivalue = m.Opt(4);
    field(f_start).rvalue = m.Lbx(1, r);
    field(f_end).rvalue = m.Lbx(2, r);
    field(f_load).rvalue = m.Lbq(r);
    field(f_length).rvalue = strip_length(m, r, y1, y2);
    field(f_variable).ivalue = m.Lbk(r);
  }
  void store(int r) override {
    m.Lbx(1, r) = field(f_start).rvalue;
    m.Lbx(2, r) = field(f_end).rvalue;
    m.Lbq(r) = field(f_load).rvalue;
    m.Lbk(r) = field(f_variable).ivalue;
  }
  // The start off a vertical step of the terrain, the length shown anew.
  void after_store(int /*n*/, int r, int /*code*/) override {
    // The shift comes first so that the length is measured from the start the model keeps. The
    // start field is not updated, so the next store writes its x back before shifting again and
    // the 0.001 does not add up.
    off_terrain_step(m, r);
    field(f_length).rvalue = strip_length(m, r, y1, y2);
    show_field(f_length);
  }
  void preset_next(int n, int r) override {
    if (n == f_start) m.Lbx(1, r + 1) = m.Lbx(1, r);
    if (n == f_end) m.Lbx(2, r + 1) = m.Lbx(2, r);
    if (n == f_load) m.Lbq(r + 1) = m.Lbq(r);
  }
  bool refused(int n, int r, int& errors) override {
    if (n == f_start) return outside_terrain(n, errors);
    // Compares model values, so the row must be stored before this check. Start 2.00 with end 2.00
    // passes, end 1.50 is refused.
    if (n == f_end)
      return outside_terrain(n, errors) ||
             refusal(m.Lbx(1, r) > m.Lbx(2, r), strip_reversed_first, strip_reversed_last, errors);
    if (n == f_load) return Velm03(1, 0.0, lower_limit_text, lower_limit_text, n, errors);
    return false;
  }
  bool redraws_after(int n) const override { return n == f_load; }
  void move_row(int to, int from) override {
    m.Lbx(1, to) = m.Lbx(1, from);
    m.Lbx(2, to) = m.Lbx(2, from);
    m.Lbq(to) = m.Lbq(from);
    m.Lbk(to) = m.Lbk(from);
  }
  void clear_row(int r) override {
    m.Lbx(1, r) = m.Lbx(2, r) = m.Lbq(r) = 0.0f;
    m.Lbk(r) = 0;
  }
};

// The height of the terrain at x on its sloping edges; the last edge that
// holds x counts, a point on none keeps y.
void terrain_height(const Kuvicm& m, float x, float& y) {
  for (int k = 2; k <= m.Nlp(0); ++k) {
    const float xa = m.Xl(0, k - 1), xb = m.Xl(0, k);
    // Vertical edges are skipped because their zero width would be the divisor below. Both ends
    // count as inside: between points (2, 0) and (6, 2), x = 3 gives 0 + 2 / 4 * 1 = 0.5.
    if (xa == xb || x < xa || x > xb) continue;
    y = m.Yl(0, k - 1) + (m.Yl(0, k) - m.Yl(0, k - 1)) / (xb - xa) * (x - xa);
  }
}

}  // namespace

float strip_length(const Kuvicm& m, int i, float& y1, float& y2) {
  terrain_height(m, m.Lbx(1, i), y1);
  terrain_height(m, m.Lbx(2, i), y2);
  // Straight distance between the two ends; terrain corners between them do not enter. Ends (1, 0)
  // and (5, 3) give dx = -4, dy = -3 and length 5.
  const float dx = m.Lbx(1, i) - m.Lbx(2, i), dy = y1 - y2;
  return std::sqrt(dx * dx + dy * dy);
}

void off_terrain_step(Kuvicm& m, int i) {
  // Read once, so the loop compares the unshifted start. With terrain points at 5.00, 5.00 and
  // 8.00, a start of 5.00 matches at k = 1 only and becomes 5.001, clearly on the edge behind the
  // step.
  const float x = m.Lbx(1, i);
  for (int k = 1; k <= m.Nlp(0) - 1; ++k)
    if (m.Xl(0, k) == x && std::fabs(m.Xl(0, k + 1) - m.Xl(0, k)) < 0.002f) m.Lbx(1, i) += 0.001f;
}

// Lasten:
//  1. page A; its first visit sets the switch to 2 (rows already entered,
//     in a position saved before the page was finished, keep it); PgUp and
//     Esc leave the mask;
//  2. page B, the same with its own switch; PgUp goes back to page A.
void Lasten() {
  gracom.highlight = -1;
  for (;;) {
    // Index 11 is the word the page knows as 12, counted from 1. This must precede the run, which
    // takes the active fields and the picture from the switch.
    if (kuviex.Mstat[11] == 1 && kuvicm.Nla == 0) kuvicm.Opt(3) = 2;
    LineLoadsPage a;
    if (a.run() != TablePage::Leave::finished) return;
    if (kuviex.Mstat[12] == 1 && kuvicm.Nlb == 0) kuvicm.Opt(4) = 2;
    StripLoadsPage b;
    if (b.run() != TablePage::Leave::previous_page) return;
  }
}

}  // namespace wall
