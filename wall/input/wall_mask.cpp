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
#include "wall/input/table_input.h"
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
constexpr int first_row_field = f_x, last_row_field = f_dy;

// The points the picture shows: the polygon, or while it is entered for the
// first time the rows typed so far.
int& picture_points() {
  static int count = 0;
  return count;
}

int& mstat(int k) { return kuviex.Mstat[static_cast<std::size_t>(k - 1)]; }
std::int32_t& row_state(int r) { return kuviex.Zeilst[static_cast<std::size_t>(r - 1)]; }

class WallMask {
 public:
  void run();

 private:
  enum class Leave { next_page, previous_page, esc };
  enum class Where { fixed, row_prepare, row_field, row_end, table_move };

  void start();
  Leave edit();
  bool leaving_checks(Leave how);
  void define_tables();
  void display_pass();
  void display_row(int r, int screen_row);
  void set_row_kinds(int r);
  void load(int n, int r);
  void store(int n, int r);
  int edit_field(int n);
  bool after_field(int n, int code);
  bool refused(int n);
  int next_row_field(int n) const;
  int previous_row_field(int n) const;
  bool button(int column, int width, std::string_view caption);
  void table_changed();
  void show_base_points();
  void picture();
  bool first_entry() const { return m.Nwp == 0 || row > m.Nwp; }

  Kuvicm& m = kuvicm;
  WallOffsets d;
  int rows = 1, row = 1, line = 0, mode_word = 0, table_iret = 0;
  bool drawn = false;    // the mask is drawn (the engine's call mode 2)
  bool changed = false;  // points inserted or deleted
  int errors = 0;        // refusals of the current field
  int base_errors = 0;   // refused attempts to leave with an invalid base
  int insert_column = 0, delete_column = 0, button_row = 0, first_data_row = 0;
};

void WallMask::define_tables() {
  new_mask(9, 9);
  const MaskLabel labels[] = {{6, 4, 37},  {7, 16, 38}, {9, 4, 39},  {10, 16, 40}, {4, 12, wall_title_text},
                              {15, 8, 42}, {16, 4, 43}, {12, 4, 44}, {13, 15, 45}};
  for (int k = 0; k < 9; ++k) label(k + 1) = labels[k];
  struct Def {
    int row, column, kind, help;
    const char* format;
  };
  const Def defs[] = {{7, 27, 22, 11, "(F6.2)"}, {10, 27, 22, 12, "(F6.2)"}, {12, 29, 21, 17, "(I2)"},
                      {13, 29, 21, 18, "(I2)"},  {17, 4, 6, 13, "(I3)"},     {17, 8, 2, 14, "(F7.2)"},
                      {17, 16, 2, 15, "(F7.2)"}, {17, 24, 2, 164, "(F6.2)"}, {17, 31, 2, 165, "(F6.2)"}};
  for (int k = 1; k <= 9; ++k) {
    MaskField& f = field(k);
    const Def& def = defs[k - 1];
    f.row = def.row;
    f.column = def.column;
    f.kind = def.kind;
    f.format = def.format;
    f.order = k;
  }
  Velm01(table_help);
  for (int k = 1; k <= 9; ++k) field(k).help = defs[k - 1].help;
  kuviex.first_visit_word = first_visit_word;
  Velm04();
}

// Start: the offsets, the first visit's defaults, the tables, the table and
// the picture.
void WallMask::start() {
  kuviex.Mret = 0;
  rows = std::max(m.Nwp, 1);
  recompute_offsets(m, rows, d);
  row = 1;
  // The first visit's defaults fill what a new position leaves empty; a
  // position that was saved before the mask was completed keeps its values.
  if (mstat(first_visit_word) == 1) {
    if (m.Wandw1 == 0.0f) m.Wandw1 = 25.0f;
    if (m.Wandw2 == 0.0f) m.Wandw2 = 27.0f;
    if (m.Iwp1 == 0) m.Iwp1 = 2;
    if (m.Iwp2 == 0) m.Iwp2 = 3;
    if (row_state(1) == row_not_entered && m.Nwp == 0) {
      m.Xw(1) = m.Yw(1) = 0.0f;
      d.dx[2] = d.dy[2] = 0.0f;
    }
  }
  framework::Eas();
  define_tables();
  insert_column = delete_column = 0;
  Veltbi(insert_column, delete_column, button_row, first_data_row);
  tabelle_com = TabelleCom{};
  int set_up = 0, count = rows;
  line = 0;
  framework::tabelle(set_up, count, line, mode_word, table_iret);
  row = count;
  kuviex.table_last_row = first_data_row + framework::table_geometry().visible_rows - 1;
  gracom.picture_row = picture_row;
  gracom.picture_col = picture_col;
  Grawin(picture_row, picture_col);
  picture();
  drawn = false;
}

void WallMask::picture() {
  // While the polygon is entered the first time: the rows confirmed so far.
  picture_points() = m.Nwp > 0 ? m.Nwp : row_state(rows) == 0 ? rows : rows - 1;
  Plsohl();
}

void WallMask::set_row_kinds(int r) {
  const bool by_offset =
      r > 1 && (d.dx[static_cast<std::size_t>(r)] != 0.0f || d.dy[static_cast<std::size_t>(r)] != 0.0f);
  field(f_x).kind = field(f_y).kind = by_offset ? 7 : 2;
  // The last point has no point after it: no offset in y.
  const bool last_point = m.Nwp > 0 && r == m.Nwp;
  MaskField& dy = field(f_dy);
  dy.kind = last_point ? 9 : 2;
  dy.format = last_point ? "(6A1)" : "(F6.2)";
  dy.text = std::string(6, ' ');
  dy.max_length = 6;
  dy.width = 6;
}

void WallMask::load(int n, int r) {
  MaskField& f = field(n);
  const auto next = static_cast<std::size_t>(std::min(r + 1, kuvicm_capacity::wall_points));
  switch (n) {
    case f_weight: f.rvalue = m.Wandw1; break;
    case f_friction: f.rvalue = m.Wandw2; break;
    case f_heel: f.ivalue = m.Iwp1; break;
    case f_toe: f.ivalue = m.Iwp2; break;
    case f_number: f.ivalue = r; break;
    case f_x: f.rvalue = m.Xw(r); break;
    case f_y: f.rvalue = m.Yw(r); break;
    case f_dx: f.rvalue = d.dx[next]; break;
    case f_dy: f.rvalue = d.dy[next]; break;
    default: break;
  }
}

void WallMask::store(int n, int r) {
  const MaskField& f = field(n);
  const auto next = static_cast<std::size_t>(std::min(r + 1, kuvicm_capacity::wall_points));
  switch (n) {
    case f_weight: m.Wandw1 = f.rvalue; break;
    case f_friction: m.Wandw2 = f.rvalue; break;
    case f_heel: m.Iwp1 = f.ivalue; break;
    case f_toe: m.Iwp2 = f.ivalue; break;
    case f_x: m.Xw(r) = f.rvalue; break;
    case f_y: m.Yw(r) = f.rvalue; break;
    case f_dx: d.dx[next] = f.rvalue; break;
    case f_dy:
      if (f.kind == 2) d.dy[next] = f.rvalue;
      break;
    default: break;
  }
}

void WallMask::display_row(int r, int screen_row) {
  set_row_kinds(r);
  kuviex.current_row = r;
  for (int n = f_number; n <= last_row_field; ++n) {
    load(n, r);
    VARAUS(n, screen_row, field(n).column, 1);
  }
}

// The rows of the table window shown until the table editor turns to input.
void WallMask::display_pass() {
  for (int guard = 0; mode_word == 1 && guard < 100; ++guard) {
    int prepare = 3;
    framework::tabelle(prepare, row, line, mode_word, table_iret);
    if (mode_word != 1) break;
    display_row(row, line);
    int down = rc::next_field;
    framework::tabelle(down, row, line, mode_word, table_iret);
  }
}

void WallMask::show_base_points() {
  load(f_heel, row);
  load(f_toe, row);
  VARAUS(f_heel, std::abs(field(f_heel).row) - 2, field(f_heel).column, 1);
  VARAUS(f_toe, std::abs(field(f_toe).row) - 2, field(f_toe).column, 1);
}

int WallMask::edit_field(int n) {
  for (int k = f_weight; k <= f_toe; ++k) load(k, row);
  load(n, row);
  kuviex.current_order = n;
  kuviex.current_row = row;
  Mskein(Plsohl, line, drawn ? 2 : 1, rows);
  drawn = true;
  store(n, row);
  return kuviex.Mret;
}

// Range checks of field n: lower limits (text 2) and upper limits (text 3).
bool WallMask::refused(int n) {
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

// What follows a field: the next row's starting point, the offsets, the
// base on a first visit, the range checks and the picture. False when the
// field is to be edited again.
bool WallMask::after_field(int n, int code) {
  const bool confirmed = code == rc::accepted;
  const bool first_visit = mstat(first_visit_word) == 1;
  const int next = row + 1;
  if (n >= first_row_field && first_visit) m.Iwpart(row) = 1;
  if (confirmed && first_entry() && (n == f_x || n == f_y) && next <= kuvicm_capacity::wall_points) {
    if (n == f_x) m.Xw(next) = m.Xw(row);
    else m.Yw(next) = m.Yw(row);
  }
  if (confirmed && n == f_y && row > 1) {
    d.dx[static_cast<std::size_t>(row)] = m.Xw(row) - m.Xw(row - 1);
    d.dy[static_cast<std::size_t>(row)] = m.Yw(row) - m.Yw(row - 1);
    // The row before shows its offsets to this point.
    if (line - 1 > tabelle_com.row_base) {
      display_row(row - 1, line - 1);
      set_row_kinds(row);
      kuviex.current_row = row;
    }
  }
  if (confirmed && n == f_dy && field(f_dy).kind == 2 && next <= kuvicm_capacity::wall_points) {
    const float dx = d.dx[static_cast<std::size_t>(next)], dy = d.dy[static_cast<std::size_t>(next)];
    if (dx != 0.0f || dy != 0.0f) {
      m.Xw(next) = m.Xw(row) + dx;
      m.Yw(next) = m.Yw(row) + dy;
      // The point after it keeps its place: its offset follows.
      if (next + 1 <= std::max(m.Nwp, rows)) recompute_offsets(m, std::max(m.Nwp, rows), d);
      d.dx[static_cast<std::size_t>(next)] = dx;
      d.dy[static_cast<std::size_t>(next)] = dy;
    }
  }
  const int heel = m.Iwp1, toe = m.Iwp2;
  if (first_visit && confirmed && n >= first_row_field) follow_lowest_point(m, m.Nwp > 0 ? m.Nwp : row);
  if (heel != m.Iwp1 || toe != m.Iwp2) show_base_points();
  if (code != rc::leave_mask && refused(n)) return false;
  errors = 0;
  if (confirmed && (n == f_heel || n == f_toe || n == f_y || n == f_dy)) picture();
  return true;
}

int WallMask::next_row_field(int n) const {
  for (int k = n + 1; k <= last_row_field; ++k) {
    const MaskField& f = kuviex.fields[static_cast<std::size_t>(k - 1)];
    if (f.active > 0 && (f.kind <= 5 || f.kind >= 10)) return k;
  }
  return 0;
}

int WallMask::previous_row_field(int n) const {
  for (int k = n - 1; k >= first_row_field; --k) {
    const MaskField& f = kuviex.fields[static_cast<std::size_t>(k - 1)];
    if (f.active > 0 && (f.kind <= 5 || f.kind >= 10)) return k;
  }
  return 0;
}

bool WallMask::button(int column, int width, std::string_view caption) {
  if (column <= 0) return false;
  return framework::Lmtein(column, button_row, width, caption, 0, 2, 1).hit != 0;
}

// The table after its row count changed: the row states, the display
// columns, the table and the picture.
void WallMask::table_changed() {
  recompute_offsets(m, rows, d);
  show_base_points();
  int redraw = 10, count = rows;
  framework::tabelle(redraw, count, line, mode_word, table_iret);
  row = count;
  // The window's rows shown anew; the input goes on in the current row.
  const framework::TableGeometry g = framework::table_geometry();
  for (int l = 1; l <= g.visible_rows; ++l) {
    const int r = tabelle_com.offset + l;
    const int screen_row = tabelle_com.row_base + l;
    if (r <= rows) display_row(r, screen_row);
    else framework::Lmfill(screen_row, g.block_column, 1, g.block_width, 2);
  }
  mode_word = 2;
  kuviex.current_row = row;
  picture();
  changed = true;
}

WallMask::Leave WallMask::edit() {
  display_pass();
  int n = f_weight;
  int code = 0;
  bool from_below = false;
  Where where = Where::fixed;
  for (int guard = 0; guard < 100000; ++guard) {
    switch (where) {
      case Where::fixed: {
        code = framework::normalised_iret(edit_field(n));
        if (code == rc::leave_mask) return Leave::esc;
        if (!after_field(n, code)) break;
        if (code == rc::previous_page) return Leave::previous_page;
        if (code == rc::next_page) {
          where = Where::table_move;
        } else if (code == rc::previous_field) {
          n = std::max(n - 1, static_cast<int>(f_weight));
        } else if (n < f_toe) {
          ++n;
        } else {
          from_below = false;
          where = Where::row_prepare;
        }
        break;
      }
      case Where::row_prepare: {
        int prepare = 3;
        framework::tabelle(prepare, row, line, mode_word, table_iret);
        kuviex.current_row = row;
        if (mode_word == 1) {
          display_row(row, line);
          code = rc::next_field;
          where = Where::table_move;
          break;
        }
        display_row(row, line);
        n = from_below ? previous_row_field(last_row_field + 1) : next_row_field(first_row_field - 1);
        where = n == 0 ? Where::row_end : Where::row_field;
        break;
      }
      case Where::row_field: {
        code = framework::normalised_iret(edit_field(n));
        if (code == rc::leave_mask) return Leave::esc;
        if (maske.event_state >= 2) {
          // A click walks on to the row's end, where the buttons are tested.
          where = Where::row_end;
          break;
        }
        if (!after_field(n, code)) break;
        if (code == rc::previous_page) return Leave::previous_page;
        if (code == rc::next_page) {
          where = Where::table_move;
        } else if (code == rc::previous_field) {
          const int before = previous_row_field(n);
          if (before != 0) {
            n = before;
          } else if (row == 1) {
            n = f_toe;
            where = Where::fixed;
          } else {
            from_below = true;
            where = Where::table_move;
          }
        } else {
          const int after = next_row_field(n);
          if (after != 0) n = after;
          else where = Where::row_end;
        }
        break;
      }
      case Where::row_end: {
        if (maske.event_state >= 2) {
          if (button(insert_column, insert_width, insert_caption)) {
            framework::set_event_state(1);
            if (insert_point(m, row, rows).done) {
              Velm06(row, 1);
              Velm07(rows, line, 1, row);
              table_changed();
            }
            where = Where::row_prepare;
            from_below = false;
            break;
          }
          if (button(delete_column, delete_width, delete_caption)) {
            framework::set_event_state(1);
            const PointChange c = delete_point(m, row, rows);
            if (c.design_section_lost) Winerr(section_lost_first, section_lost_last);
            if (c.base_point_lost) Winerr(base_lost_first, base_lost_last);
            if (c.done) {
              Velm06(row, -1);
              Velm07(rows, line, -1, row);
              table_changed();
            }
            where = Where::row_prepare;
            from_below = false;
            break;
          }
          const framework::TableGeometry g = framework::table_geometry();
          const bool on_bar =
              framework::table_bar_click(g, maske.cursor_row, maske.cursor_column, tabelle_com.thumb_row) != 0;
          const bool on_end_button = maske.cursor_row == maske.rows && maske.cursor_column >= 76;
          if (on_end_button) {
            code = rc::next_page;
          } else if (!on_bar) {
            // Anywhere else: the row is edited again.
            framework::set_event_state(1);
            where = Where::row_prepare;
            from_below = false;
            break;
          }
          where = Where::table_move;
          break;
        }
        // While the table is entered for the first time Enter on its last
        // row appends a row.
        if (code == rc::accepted && first_entry() && row == rows) row_state(row) = 0;
        if (code == rc::accepted && first_entry() && row == rows && rows < max_wall_points) {
          ++rows;
          int append = 11, count = rows;
          framework::tabelle(append, count, line, mode_word, table_iret);
          from_below = false;
          where = Where::row_prepare;
          picture();
          break;
        }
        where = Where::table_move;
        break;
      }
      case Where::table_move: {
        int handed = code == rc::accepted ? rc::next_field : code;
        const bool up = handed == rc::previous_field;
        framework::tabelle(handed, row, line, mode_word, table_iret);
        if (table_iret == rc::next_page) return Leave::next_page;
        if (table_iret == rc::leave_mask) {
          if (esc_confirmation() && !esc_confirmation()()) {
            code = rc::next_page;
            from_below = false;
            break;  // the end button again
          }
          return Leave::esc;
        }
        // Up from a row's first field, or back from below: the row is
        // edited from its last field.
        from_below = up || table_iret == rc::previous_field;
        where = Where::row_prepare;
        break;
      }
    }
  }
  return Leave::esc;
}

// Leaving: the mask counts as completed; the polygon's point count of a
// first entry; the base, the notice of a changed polygon, coinciding
// points. False: the mask starts again.
bool WallMask::leaving_checks(Leave /*how*/) {
  mstat(first_visit_word) = 0;
  // A first entry keeps its completed rows: the last row counts once it
  // was confirmed, the row appended after it does not.
  if (m.Nwp == 0) {
    m.Nwp = std::max(row_state(rows) == 0 ? rows : rows - 1, 0);
    kuviex.Zeilst.fill(row_not_entered);
  }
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
    Winerz(coinciding_text, coinciding_text, static_cast<float>(p));
    return false;
  }
  kuviex.Mret = 0;
  kuviex.Zeilst.fill(row_not_entered);
  return true;
}

void WallMask::run() {
  for (;;) {
    start();
    const Leave how = edit();
    if (how == Leave::esc) {
      kuviex.Mret = rc::leave_mask;
      break;
    }
    if (leaving_checks(how)) break;
  }
  Graclo(0, 0);
  gracom.picture_row = gracom.picture_col = 0;
}

}  // namespace

void recompute_offsets(const Kuvicm& m, int count, WallOffsets& d) {
  const int n = std::min(count, kuvicm_capacity::wall_points);
  for (int i = 2; i <= n; ++i) {
    d.dx[static_cast<std::size_t>(i)] = m.Xw(i) - m.Xw(i - 1);
    d.dy[static_cast<std::size_t>(i)] = m.Yw(i) - m.Yw(i - 1);
  }
}

PointChange insert_point(Kuvicm& m, int row, int& rows) {
  PointChange c;
  if (rows >= max_wall_points || row < 1 || row > rows) return c;
  ++rows;
  if (m.Nwp != 0) ++m.Nwp;
  for (int i = rows; i > row; --i) {
    m.Xw(i) = m.Xw(i - 1);
    m.Yw(i) = m.Yw(i - 1);
    m.Iwpart(i) = m.Iwpart(i - 1);
  }
  // The new point repeats the one before it: no offset, so it is typed.
  if (row > 1) {
    m.Xw(row) = m.Xw(row - 1);
    m.Yw(row) = m.Yw(row - 1);
  }
  m.Iwpart(row) = 1;
  if (m.Ibem > 1) {
    for (int i = 1; i <= m.Nbs; ++i) {
      if (m.Bsi(i) >= row) ++m.Bsi(i);
      if (m.Bsj(i) >= row) ++m.Bsj(i);
    }
    for (int i = 1; i <= m.Nbt; ++i) {
      if (m.Bti(i) >= row) ++m.Bti(i);
      if (m.Btj(i) >= row) ++m.Btj(i);
    }
  }
  if (m.Iwp1 >= row) ++m.Iwp1;
  if (m.Iwp2 >= row) ++m.Iwp2;
  c.done = true;
  return c;
}

PointChange delete_point(Kuvicm& m, int row, int& rows) {
  PointChange c;
  if (rows <= 1 || row < 1 || row > rows) return c;
  for (int i = row; i < rows; ++i) {
    m.Xw(i) = m.Xw(i + 1);
    m.Yw(i) = m.Yw(i + 1);
    m.Iwpart(i) = m.Iwpart(i + 1);
  }
  m.Xw(rows) = m.Yw(rows) = 0.0f;
  m.Iwpart(rows) = 0;
  --rows;
  if (m.Nwp != 0) --m.Nwp;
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

void Stuetz() {
  WallMask mask;
  mask.run();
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
