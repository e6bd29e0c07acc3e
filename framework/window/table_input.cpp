#include "framework/window/table_input.h"

#include <algorithm>

#include "framework/window/buttons_frames.h"
#include "framework/window/field_input.h"
#include "framework/window/mask_reader.h"
#include "framework/window/text_cells.h"
#include "incl/maske.h"
#include "incl/rdmsk.h"
#include "incl/tabelle.h"

namespace framework {

namespace {

TabelleCom& t = tabelle_com;

void take_geometry(const TableGeometry& g) {
  t.visible_rows = g.visible_rows;
  t.bar_column = g.bar_column;
  t.row_base = g.row_base;
  t.bar_top = g.bar_top;
  t.bar_bottom = g.bar_bottom;
  t.block_column = g.block_column;
  t.block_width = g.block_width;
}

// The drawn rows move one line down (+1, from the first table line) or up
// (-1, from the second).
void move_window(int direction) {
  if (t.visible_rows < 2) return;
  const int from = direction > 0 ? t.row_base + 1 : t.row_base + 2;
  Lmscro(2, from, t.block_column, t.visible_rows - 1, t.block_width, direction, 0);
}

void clear_line(int line) { Lmfill(t.row_base + line, t.block_column, 1, t.block_width, 2); }

void update_thumb(const TableGeometry& g) {
  t.thumb_row = table_thumb_row(g, t.offset, t.total_rows);
  if (t.thumb_row != t.thumb_drawn) {
    int thumb = t.thumb_row;
    Lmbalk(-2, thumb, t.bar_column, t.bar_top, t.bar_bottom);
    t.thumb_drawn = t.thumb_row;
  }
}

void clear_state() { t.pending_row = t.move_flag = t.repeat_mode = t.last_click = t.page_rest = t.saved_line = 0; }

}  // namespace

TableGeometry table_geometry() {
  TableGeometry g;
  const auto& p = rdmsk_com.par;
  const int p1 = p[0], p2 = p[1], p3 = p[2], p4 = p[3], p7 = p[6];
  int p5 = p[4];
  g.flag_a = p5 >= 1000 ? 1 : 0;
  if (g.flag_a) p5 -= 1000;
  g.flag_b = p5 >= 100 ? 1 : 0;
  if (g.flag_b) p5 -= 100;
  g.title = (p3 >= 1 && p7 >= 1) ? 1 : 0;
  g.row_base = p1 + p3 + 1;
  g.visible_rows = p5;
  g.bar_column = p2 + p4 - 2;
  g.bar_top = p1 - g.flag_a + (p3 == 0 ? 1 : 0);
  g.bar_bottom = p1 + p3 + p5 + g.flag_b + 2;
  g.block_column = p2 + 2;
  g.block_width = p4 - 5;
  return g;
}

int table_thumb_row(const TableGeometry& g, int offset, int total_rows) {
  int thumb = g.bar_top + 1;
  if (total_rows > g.visible_rows) {
    thumb = static_cast<int>(
        static_cast<double>(g.bar_bottom - g.bar_top - 2) * offset / (total_rows - g.visible_rows) + g.bar_top + 1.5);
  }
  return std::min(thumb, g.bar_bottom - 1);
}

int table_offset_of_thumb(const TableGeometry& g, int thumb_row, int total_rows) {
  const int span = g.bar_bottom - g.bar_top - 2;
  if (span <= 0 || total_rows <= g.visible_rows) return 0;
  const int offset =
      static_cast<int>(static_cast<double>(thumb_row - 1 - g.bar_top) * (total_rows - g.visible_rows) / span + 0.5);
  return std::clamp(offset, 0, total_rows - g.visible_rows);
}

int table_bar_click(const TableGeometry& g, int cursor_row, int cursor_column, int thumb_row) {
  if (cursor_column != g.bar_column && cursor_column != g.bar_column + 1) return 0;
  if (cursor_row < g.bar_top || cursor_row > g.bar_bottom) return 0;
  if (cursor_row == g.bar_top) return 2;
  if (cursor_row == g.bar_bottom) return 4;
  if (cursor_row < thumb_row) return 5;
  if (cursor_row > thumb_row) return 1;
  return -1;
}

// The geometry the table was set up with: the program may read other masks
// (windows, pictures, panels) while its table is active.
TableGeometry kept_geometry() {
  TableGeometry g;
  g.row_base = t.row_base;
  g.visible_rows = t.visible_rows;
  g.bar_column = t.bar_column;
  g.bar_top = t.bar_top;
  g.bar_bottom = t.bar_bottom;
  g.block_column = t.block_column;
  g.block_width = t.block_width;
  return g;
}

namespace {

// One call of tabelle: the caller's words by reference, the geometry of the
// table and the number of its visible lines; one member function a mode.
class TableCall {
 public:
  TableCall(int& row, int& line, int& mode_word, int& iret, const TableGeometry& geometry)
      : row(row), line(line), mode_word(mode_word), iret(iret), g(geometry), visible(std::max(t.visible_rows, 1)) {}

  // Mode 0 (drawing the table first) and -2: the table set up on `row` rows.
  void set_up(bool draw) {
    if (draw) draw_mask_table();
    t.total_rows = row;
    t.thumb_row = t.bar_top + 1;
    t.thumb_drawn = draw ? t.thumb_row : 0;
    row = 1;
    mode_word = 1;
    t.offset = 0;
    clear_state();
    t.active = 1;
    iret = iret_code::next_field;
    line = 1;
  }

  // Mode -1: the table resumed after the program read other masks; the row
  // comes in the mode word.
  void resume() {
    t.total_rows = row;
    row = mode_word;
    if (maske.event_state > 1) {
      row = row + 1 - line;
      line = 1;
    }
    mode_word = 2;
    t.offset = std::max(row - line, 0);
    iret = iret_code::next_field;
    clear_state();
  }

  // Mode 3: the row to show next, with the window line and the thumb.
  void next_row_to_show() {
    if (t.pending_row != 0) {
      row = t.pending_row;
      t.pending_row = 0;
    }
    if (mode_word == 2) {
      row += t.page_rest;
      t.page_rest = 0;
    }
    if (t.total_rows > 0) row = std::min(row, t.total_rows);
    row = std::max(row, 1);
    iret = iret_code::next_field;
    if (t.move_flag != 0 && (t.move_flag == 1 || t.move_flag == -1)) mode_word = 1;
    line = row - t.offset;
    if (mode_word == 2 || t.move_flag == 2 || t.move_flag == -2) update_thumb(g);
    else t.thumb_drawn = 0;
  }

  // Modes 2 and 6: one row up; at the first window line the window moves down.
  void row_up() {
    iret = iret_code::next_field;
    if (row <= 1) {
      t.repeat_mode = 0;
      return;
    }
    --row;
    if (line <= 1) {
      move_window(+1);
      --t.offset;
      t.move_flag = -1;
    }
  }

  // Modes 4, 7 and an accepted row: one row down, after a move of the window
  // or a click on the scroll bar what that asks for.
  void row_down() {
    iret = iret_code::next_field;
    if (t.move_flag == 1 || t.move_flag == -1) {
      if (t.move_flag == -1) iret = iret_code::previous_field;
      t.move_flag = 0;
      mode_word = 2;
    } else if (t.move_flag == 2) {
      line = t.saved_line;
      row = t.offset + line;
      t.move_flag = 0;
      mode_word = 2;
    } else if (maske.event_state == 2) {
      bar_click();
    } else {
      next_row_by_key();
    }
  }

  // Mode 5: to the first row of the table.
  void page_up() {
    iret = iret_code::next_field;
    if (row != 1) {
      row = 1;
      if (t.offset > 0) {
        mode_word = 1;
        t.offset = 0;
      }
    }
  }

  // Mode 1 (and the end of the rows): the end button under the table.
  void end_button() {
    if (mode_word == 1) {
      int first = 1;
      Endc(first, iret);  // the display pass is over: input from the top of the window
      mode_word = 2;
      row = t.offset + 1;
      iret = iret_code::next_field;
      return;
    }
    if (t.pending_row == 1) t.pending_row = 0;
    mode_word = 2;
    for (;;) {
      int first = 2;
      Endc(first, iret);
      if (maske.event_state >= 2) {
        const int click = table_bar_click(g, maske.cursor_row, maske.cursor_column, t.thumb_row);
        maske.event_state = click != 0 ? 1 : maske.event_state;
        iret = iret_code::next_field;
        if (click == -1) {
          thumb_dragged();
          t.page_rest = 0;
        } else if (click == 2) {
          row = std::min(t.total_rows, t.offset + visible);
        } else {
          row = t.offset + 1;
        }
        return;
      }
      if (iret == iret_code::accepted) {
        iret = iret_code::next_page;  // the table is confirmed
        return;
      }
      if (iret == iret_code::previous_field || iret == iret_code::previous_field_arrow) {
        row = std::max(std::min(t.total_rows, t.offset + visible), 1);
        iret = iret_code::next_field;
        return;
      }
      if (iret == iret_code::previous_page) {
        if (row != 1 || t.offset > 0) {
          row = 1;
          if (t.offset > 0) {
            mode_word = 1;
            t.offset = 0;
          }
        }
        iret = iret_code::next_field;
        return;
      }
      if (iret == iret_code::next_field || iret == iret_code::next_field_arrow) continue;
      return;  // 3: leave the mask
    }
  }

  // Modes 10 and above: the row count changed (mode 11: a row appended).
  void rows_changed(int m) {
    if (m == 1) {
      t.total_rows = row;
      ++line;
      if (line > visible) {
        move_window(-1);
        clear_line(visible);
        --line;
        ++t.offset;
      }
      t.pending_row = t.offset + line;
    } else {
      maske.event_state = 1;
      if (row < t.total_rows) {
        // Rows removed: the rows below move up, the window stays filled.
        t.total_rows = row;
        if (t.offset > 0 && t.offset + line > t.total_rows && line == 1) --t.offset;
        t.offset = std::clamp(t.offset, 0, std::max(t.total_rows - visible, 0));
        row = std::min(t.offset + line, std::max(t.total_rows, 1));
        if (t.total_rows - t.offset < visible) clear_line(t.total_rows - t.offset + 1);
        t.pending_row = row;
        mode_word = 1;
        t.page_rest = 0;
      } else if (row > t.total_rows) {
        // Rows inserted: the rows from the current line move down.
        t.total_rows = row;
        row = t.offset + line;
        t.pending_row = row;
        mode_word = 1;
      }
    }
    iret = iret_code::next_field;
  }

 private:
  // The thumb dragged to a new place: the window shown from there.
  void thumb_dragged() {
    int thumb = t.thumb_row;
    Lmbalk(1, thumb, t.bar_column, t.bar_top, t.bar_bottom);
    t.offset = table_offset_of_thumb(g, thumb, t.total_rows);
    row = t.offset + 1;
    mode_word = 1;
  }

  // A click while a row is read: on the thumb, the page areas or the arrows
  // of the scroll bar (table_bar_click), else on to the next row.
  void bar_click() {
    const int click = table_bar_click(g, maske.cursor_row, maske.cursor_column, t.thumb_row);
    if (click != 0) maske.event_state = 1;
    t.last_click = click;
    if (click == -1) {
      thumb_dragged();
      t.page_rest = line - 1;
    } else if (click == 1) {
      if (t.total_rows - t.offset <= visible) {
        end_button();
      } else {
        // Forward by a window less one line, the current line kept.
        t.offset = std::min(t.offset + visible - 1, t.total_rows - visible);
        row = t.offset + 1;
        mode_word = 1;
        t.page_rest = line - 1;
      }
    } else if (click == 5) {
      if (row != 1) {
        t.offset = std::max(t.offset - (visible - 1), 0);
        row = t.offset + 1;
        mode_word = 1;
        t.page_rest = line - 1;
      }
    } else if (click == 2) {
      t.repeat_mode = 1;
      if (t.offset == 0) {
        if (row > 1) --row;
      } else {
        row = t.offset;
        t.saved_line = line;
        --t.offset;
        t.move_flag = 2;
        move_window(+1);
      }
    } else if (click == 4) {
      t.repeat_mode = 2;
      if (t.offset + visible < t.total_rows) {
        t.saved_line = line;
        ++t.offset;
        t.move_flag = 2;
        move_window(-1);
        row = t.offset + visible;
      } else {
        next_row_by_key();
      }
    } else {
      next_row_by_key();
    }
  }

  // One row down by a key; at the last window line the window moves up.
  void next_row_by_key() {
    if (mode_word == 1 && line >= visible) {
      end_button();
      return;
    }
    if (row < t.total_rows) {
      if (line >= visible && maske.event_state == 2) {
        end_button();  // a click walked to the window's end: look again from its top
        return;
      }
      if (line >= visible) {
        move_window(-1);
        ++t.offset;
        t.move_flag = 1;
      }
      ++row;
      iret = iret_code::next_field;
      return;
    }
    t.repeat_mode = 0;
    end_button();
  }

  int& row;
  int& line;
  int& mode_word;
  int& iret;
  const TableGeometry g;
  const int visible;
};

}  // namespace

void tabelle(int& mode, int& row, int& line, int& mode_word, int& iret) {
  // The set-up call passes line 0; a later call with mode 0 is an accepted row.
  int m = mode;
  if ((m == 0 || m == -2) && line != 0) m = 4;
  // The geometry comes from the mask header when the table is set up or
  // resumed, and is kept in the table's common area for the calls between.
  const bool set_up = m == 0 || m == -2 || m == -1 || t.active == 0;
  const TableGeometry g = set_up ? table_geometry() : kept_geometry();
  if (set_up) take_geometry(g);
  line -= t.row_base;

  TableCall call(row, line, mode_word, iret, g);
  if (m == 0 || m == -2) {
    call.set_up(m == 0);
  } else if (m == -1) {
    call.resume();
  } else if (m == 3) {
    call.next_row_to_show();
  } else if (m == 2 || m == 6) {
    call.row_up();
  } else if (m == 4 || m == 7 || m == 0) {
    call.row_down();
  } else if (m == 5) {
    call.page_up();
  } else if (m == 1) {
    call.end_button();
  } else if (m >= 10) {
    mode -= 10;
    call.rows_changed(m - 10);
  }

  line += t.row_base;
  Lmclbf();
}

TableMove table_move(int last_code, int& row, int& line, int& mode_word, int& iret, int& result) {
  int code = last_code == iret_code::accepted ? iret_code::next_field : last_code;
  tabelle(code, row, line, mode_word, iret);
  switch (iret) {
    case iret_code::previous_field:
    case iret_code::next_field: return TableMove::row;
    case iret_code::leave_mask:
    case iret_code::previous_page: result = iret; return TableMove::leave;
    default: result = iret; return TableMove::checks;
  }
}

}  // namespace framework
