#include "wall/input/wall_mask.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/window/buttons_frames.h"
#include "framework/window/field_display.h"
#include "framework/window/field_input.h"
#include "framework/window/table_input.h"
#include "framework/window/text_cells.h"
#include "incl/gracom.h"
#include "incl/kuviex.h"
#include "incl/maske.h"
#include "incl/tabelle.h"
#include "wall/input/mask_engine.h"
#include "wall/input/plausibility_checks.h"
#include "wall/input/table_input.h"
#include "wall/input/table_page.h"
#include "wall/plot/axes_loads.h"
#include "wall/plot/design_pictures.h"
#include "wall/plot/numbered_texts.h"
#include "wall/plot/picture_frame.h"
#include "wall/plot/plot_primitives.h"
#include "wall/plot/plot_windows.h"
#include "wall/plot/screen_mapping.h"
#include "wall/plot/system_picture.h"

namespace wall {

namespace {

namespace rc = framework::iret_code;

constexpr int first_visit_word = 3;  // Mstat(3)
constexpr int picture_row = 25, picture_col = 41;
constexpr int table_help = 13;
constexpr float pi = 3.14159f;
constexpr int world_position = 2;

// Fields of the mask by number (= order number).
enum : int { f_weight = 1, f_friction, f_heel, f_toe, f_number, f_x, f_y, f_dx, f_dy };

// The points the picture shows: the polygon, or while it is entered for the
// first time the rows typed so far.
int& picture_points() {
  static int count = 0;
  return count;
}

// The mask on the page driver: fields 1 to 4 above the table of the
// points, fields 5 to 9 its columns.
class WallPage : public TablePage {
 public:
  WallPage() {
    capacity = max_wall_points;
    TablePage::first_visit_word = wall::first_visit_word;
    fixed_count = 4;
    picture_row = wall::picture_row;
    picture_col = wall::picture_col;
    picture_routine = Plsohl;
    deletes_only_row = false;
    page_up_finishes = true;
    checks_on_any_key = true;
  }

 private:
  Kuvicm& m = kuvicm;
  WallOffsets d;
  bool changed = false;  // points inserted or deleted
  int base_errors = 0;   // refused attempts to leave with an invalid base

  // The polygon is entered for the first time (no point count yet), or the
  // row lies beyond it.
  bool first_entry(int r) const { return m.Nwp == 0 || r > m.Nwp; }

  // The offsets; the first visit's defaults fill what a new position
  // leaves empty (a position saved before the mask was completed keeps its
  // values); the tables.
  void define_tables() override {
    recompute_offsets(m, rows, d);
    if (first_visit()) {
      if (m.Wandw1 == 0.0f) m.Wandw1 = 25.0f;
      if (m.Wandw2 == 0.0f) m.Wandw2 = 27.0f;
      if (m.Iwp1 == 0) m.Iwp1 = 2;
      if (m.Iwp2 == 0) m.Iwp2 = 3;
    }
    new_mask(9, 9);
    const MaskLabel labels[] = {{6, 4, 37},  {7, 16, 38}, {9, 4, 39},  {10, 16, 40}, {4, 12, wall_title_text},
                                {15, 8, 42}, {16, 4, 43}, {12, 4, 44}, {13, 15, 45}};
    for (int k = 0; k < 9; ++k) label(k + 1) = labels[k];
    const FieldDef defs[] = {
        {7, 27, 1, 22, 11, "(F6.2)"}, {10, 27, 2, 22, 12, "(F6.2)"}, {12, 29, 3, 21, 17, "(I2)"},
        {13, 29, 4, 21, 18, "(I2)"},  {17, 4, 5, 6, 13, "(I3)"},     {17, 8, 6, 2, 14, "(F7.2)"},
        {17, 16, 7, 2, 15, "(F7.2)"}, {17, 24, 8, 2, 164, "(F6.2)"}, {17, 31, 9, 2, 165, "(F6.2)"}};
    define_fields(defs, table_help);
    Velm04();
  }
  int& count() override { return m.Nwp; }
  void row_defaults() override {
    m.Xw(1) = m.Yw(1) = 0.0f;
    d.dx[2] = d.dy[2] = 0.0f;
  }
  // A point after the first is typed while its offset from the point
  // before is zero, else moved through that point's offsets; the last point
  // has no offset in y.
  void set_active(int r) override {
    picture_points() = r;
    const bool by_offset =
        r > 1 && (d.dx[static_cast<std::size_t>(r)] != 0.0f || d.dy[static_cast<std::size_t>(r)] != 0.0f);
    field(f_x).kind = field(f_y).kind = by_offset ? 7 : 2;
    const bool last_point = m.Nwp > 0 && r == m.Nwp;
    MaskField& dy = field(f_dy);
    dy.kind = last_point ? 9 : 2;
    dy.format = last_point ? "(6A1)" : "(F6.2)";
    dy.text = std::string(6, ' ');
    dy.max_length = 6;
    dy.width = 6;
  }
  void load(int r) override {
    const auto next = static_cast<std::size_t>(std::min(r + 1, kuvicm_capacity::wall_points));
    field(f_weight).rvalue = m.Wandw1;
    field(f_friction).rvalue = m.Wandw2;
    field(f_heel).ivalue = m.Iwp1;
    field(f_toe).ivalue = m.Iwp2;
    field(f_number).ivalue = r;
    field(f_x).rvalue = m.Xw(r);
    field(f_y).rvalue = m.Yw(r);
    field(f_dx).rvalue = d.dx[next];
    field(f_dy).rvalue = d.dy[next];
  }
  void store(int r) override {
    const auto next = static_cast<std::size_t>(std::min(r + 1, kuvicm_capacity::wall_points));
    m.Wandw1 = field(f_weight).rvalue;
    m.Wandw2 = field(f_friction).rvalue;
    m.Iwp1 = field(f_heel).ivalue;
    m.Iwp2 = field(f_toe).ivalue;
    m.Xw(r) = field(f_x).rvalue;
    m.Yw(r) = field(f_y).rvalue;
    d.dx[next] = field(f_dx).rvalue;
    if (field(f_dy).kind == 2) d.dy[next] = field(f_dy).rvalue;
  }
  // What follows a field: the next row's starting point, the offsets, the
  // base on a first visit.
  void after_store(int n, int r, int code) override {
    const bool confirmed = code == rc::accepted;
    const int next = r + 1;
    if (n >= f_x && first_visit()) m.Iwpart(r) = 1;
    if (confirmed && first_entry(r) && (n == f_x || n == f_y) && next <= kuvicm_capacity::wall_points) {
      if (n == f_x) m.Xw(next) = m.Xw(r);
      else m.Yw(next) = m.Yw(r);
    }
    if (confirmed && n == f_y && r > 1) {
      d.dx[static_cast<std::size_t>(r)] = m.Xw(r) - m.Xw(r - 1);
      d.dy[static_cast<std::size_t>(r)] = m.Yw(r) - m.Yw(r - 1);
      // The row before shows its offsets to this point.
      if (screen_line() - 1 > tabelle_com.row_base) {
        display_row(r - 1, screen_line() - 1);
        set_active(r);
        kuviex.current_row = r;
        load(r);
      }
    }
    if (confirmed && n == f_dy && field(f_dy).kind == 2 && next <= kuvicm_capacity::wall_points) {
      const float dx = d.dx[static_cast<std::size_t>(next)], dy = d.dy[static_cast<std::size_t>(next)];
      if (dx != 0.0f || dy != 0.0f) {
        m.Xw(next) = m.Xw(r) + dx;
        m.Yw(next) = m.Yw(r) + dy;
        // The point after it keeps its place: its offset follows.
        if (next + 1 <= std::max<int>(m.Nwp, rows)) recompute_offsets(m, std::max<int>(m.Nwp, rows), d);
        d.dx[static_cast<std::size_t>(next)] = dx;
        d.dy[static_cast<std::size_t>(next)] = dy;
      }
    }
    const int heel = m.Iwp1, toe = m.Iwp2;
    if (first_visit() && confirmed && n >= f_x) follow_lowest_point(m, m.Nwp > 0 ? m.Nwp : r);
    if (heel != m.Iwp1 || toe != m.Iwp2) show_base_points();
  }
  void show_base_points() {
    field(f_heel).ivalue = m.Iwp1;
    field(f_toe).ivalue = m.Iwp2;
    show_field(f_heel);
    show_field(f_toe);
  }
  // Lower limits (text 2) and upper limits (text 3).
  bool refused(int n, int /*r*/, int& errors) override {
    switch (n) {
      case f_weight: return Velm03(1, 0.0, lower_limit_text, lower_limit_text, n, errors);
      case f_friction:
        return Velm03(1, 0.0, lower_limit_text, lower_limit_text, n, errors) ||
               Velm03(2, 89.9, upper_limit_text, upper_limit_text, n, errors);
      case f_heel:
      case f_toe:
        // The upper limit is the polygon's point count, known once it exists.
        return Velm03(1, 1.0, lower_limit_text, lower_limit_text, n, errors) ||
               (m.Nwp > 0 && Velm03(2, m.Nwp, upper_limit_text, upper_limit_text, n, errors));
      case f_x:
      case f_y: return field(n).kind == 2 && Velm03(1, 0.0, lower_limit_text, lower_limit_text, n, errors);
      default: return false;
    }
  }
  bool redraws_after(int n) const override { return n == f_heel || n == f_toe || n == f_y || n == f_dy; }
  void move_row(int to, int from) override { move_point(m, to, from); }
  void clear_row(int r) override {
    m.Xw(r) = m.Yw(r) = 0.0f;
    m.Iwpart(r) = 0;
  }
  // The new point repeats the one before it: no offset, so it is typed.
  int insertion_low(int r) const override { return std::max(r, 2); }
  void after_insert(int r) override {
    m.Iwpart(r) = 1;
    number_after_insertion(m, r);
    recompute_offsets(m, rows, d);
    changed = true;
  }
  void after_delete(int r) override {
    const PointChange c = number_after_deletion(m, r);
    if (c.design_section_lost) Winerr(section_lost_first, section_lost_last);
    if (c.base_point_lost) Winerr(base_lost_first, base_lost_last);
    recompute_offsets(m, rows, d);
    changed = true;
  }
  // Leaving: the base, the notice of a changed polygon, coinciding points.
  bool may_finish() override {
    if (!base_valid(m)) {
      ++base_errors;
      if (base_errors <= 3) Winerr(base_error_first, base_error_last);
      return false;
    }
    if (changed) {
      Winerr(polygon_changed_first, polygon_changed_last);
      changed = false;
    }
    if (const int p = coinciding_point(m, m.Nwp); p != 0) {
      Winern(coinciding_text, coinciding_text, static_cast<float>(p));
      return false;
    }
    return true;
  }
};

}  // namespace

void recompute_offsets(const Kuvicm& m, int count, WallOffsets& d) {
  const int n = std::min(count, kuvicm_capacity::wall_points);
  for (int i = 2; i <= n; ++i) {
    d.dx[static_cast<std::size_t>(i)] = m.Xw(i) - m.Xw(i - 1);
    d.dy[static_cast<std::size_t>(i)] = m.Yw(i) - m.Yw(i - 1);
  }
}

void move_point(Kuvicm& m, int to, int from) {
  m.Xw(to) = m.Xw(from);
  m.Yw(to) = m.Yw(from);
  m.Iwpart(to) = m.Iwpart(from);
}

void number_after_insertion(Kuvicm& m, int row) {
  auto follow = [row](std::int32_t& p) {
    if (p >= row) ++p;
  };
  if (m.Ibem > 1) {
    for (int i = 1; i <= m.Nbs; ++i) follow(m.Bsi(i)), follow(m.Bsj(i));
    for (int i = 1; i <= m.Nbt; ++i) follow(m.Bti(i)), follow(m.Btj(i));
  }
  follow(m.Iwp1);
  follow(m.Iwp2);
}

PointChange number_after_deletion(Kuvicm& m, int row) {
  PointChange c;
  if (m.Ibem > 1) {
    auto follow = [&](std::int32_t& p) {
      if (p == row) {
        c.design_section_lost = true;
        p = 0;
      } else if (p > row) {
        --p;
      }
    };
    for (int i = 1; i <= m.Nbs; ++i) follow(m.Bsi(i)), follow(m.Bsj(i));
    for (int i = 1; i <= m.Nbt; ++i) follow(m.Bti(i)), follow(m.Btj(i));
  }
  if (m.Iwp1 == row || m.Iwp2 == row) c.base_point_lost = true;
  if (m.Iwp1 > row) --m.Iwp1;
  if (m.Iwp2 > row) --m.Iwp2;
  c.done = true;
  return c;
}

PointChange insert_point(Kuvicm& m, int row, int& rows) {
  PointChange c;
  if (rows >= max_wall_points || row < 1 || row > rows) return c;
  ++rows;
  if (m.Nwp != 0) ++m.Nwp;
  for (int i = rows; i >= std::max(row, 2); --i) move_point(m, i, i - 1);
  m.Iwpart(row) = 1;
  number_after_insertion(m, row);
  c.done = true;
  return c;
}

PointChange delete_point(Kuvicm& m, int row, int& rows) {
  if (rows <= 1 || row < 1 || row > rows) return PointChange{};
  for (int i = row; i < rows; ++i) move_point(m, i, i + 1);
  m.Xw(rows) = m.Yw(rows) = 0.0f;
  m.Iwpart(rows) = 0;
  --rows;
  if (m.Nwp != 0) --m.Nwp;
  return number_after_deletion(m, row);
}

void follow_lowest_point(Kuvicm& m, int count) {
  float lowest = 1.0e11f;
  const int n = std::min(count, kuvicm_capacity::wall_points);
  for (int i = 1; i <= n; ++i) {
    if (m.Yw(i) >= lowest) continue;
    lowest = m.Yw(i);
    if (i >= 2) {
      m.Iwp1 = i;
      m.Iwp2 = i + 1;
    }
  }
}

bool base_valid(const Kuvicm& m) {
  const int a = m.Iwp1, b = m.Iwp2;
  if (a < 1 || b < 1 || a > kuvicm_capacity::wall_points || b > kuvicm_capacity::wall_points) return false;
  if (!(a < b)) return false;
  if (!(m.Xw(a) > m.Xw(b))) return false;
  const double slope = (static_cast<double>(m.Yw(a)) - m.Yw(b)) / (static_cast<double>(m.Xw(a)) - m.Xw(b));
  return std::fabs(std::atan(slope)) * 180.0 / pi <= m.Wandw2;
}

int coinciding_point(const Kuvicm& m, int count) {
  const int n = std::min(count, kuvicm_capacity::wall_points);
  for (int i = 1; i < n; ++i)
    if (m.Xw(i) == m.Xw(i + 1) && m.Yw(i) == m.Yw(i + 1)) return i;
  return 0;
}

// Stuetz: the page of the wall polygon; it is left (PgDn, PgUp or the end
// button) only with a valid base and without coinciding points.
void Stuetz() {
  WallPage page;
  page.run();
}

// Plsohl:
//  1. window 5 cleared; nothing more below two points;
//  2. the wall's range, widened to the left and downwards by a quarter (an
//     eighth in a large plot window);
//  3. the title 552 and the point numbers;
//  4. the axes and the unit text 712;
//  5. the wall with its base.
// While the polygon is entered for the first time (no point count yet) the
// picture shows the rows typed so far.
void Plsohl() {
  Winclr(5, 0);
  Kuvicm& m = kuvicm;
  const int kept_count = m.Nwp;
  if (m.Nwp == 0) m.Nwp = std::min(picture_points(), kuvicm_capacity::wall_points);
  if (m.Nwp >= 2) {
    float xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    Werber(12, xmin, xmax, ymin, ymax);
    const float divisor = large_plot_window() ? 8.0f : 4.0f;
    xmin -= (xmax - xmin) / divisor;
    ymin -= (ymax - ymin) / divisor;
    Grascl(xmin, xmax, ymin, ymax);
    const int a = picture_pen(1), b = picture_pen(2);
    Grapen(2);
    Gratxi(Grapix(10), Grapiy(15), 0.0f, 0.0f, 1, picture_title_text, a, 1, 1);
    PPMNUM(a);
    Grapen(1);
    const float dx = (xmax - xmin) / 80.0f, dy = (ymax - ymin) / 60.0f;
    float x1 = xmin, y1 = ymin;
    graaxe(2, x1, xmax, y1, ymax, dx, dy, b);
    x1 = xmin, y1 = ymin;
    graaxe(3, x1, xmax, y1, ymax - (ymax - ymin) / 8.0f, dx, dy, b);
    Gratxt(0, 0, xmin + dx / 2.0f, ymin + dy, world_position, text_of(axis_unit_text), b, 2, 1);
    Ppmaue(b, 2);
    Ppsohl(a, b);
  }
  m.Nwp = kept_count;
}

}  // namespace wall
