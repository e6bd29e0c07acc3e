/*
 * Runs a page of input fields above a table of rows, from set-up to leaving. run alternates start,
 * which builds the page, and edit, a state machine over fields, row ends and table moves that
 * returns an Outcome; a changed switch goes through start again, a refused finish straight back
 * into edit. Within edit, code carries the last key from the field to the table editor. The page's
 * count is the state they share: 0 means the table is still being filled, and rows then tells how
 * many rows are shown.
 */
#include "wall/input/table_page.h"

#include <algorithm>

#include "framework/window/buttons_frames.h"
#include "framework/window/field_display.h"
#include "framework/window/field_input.h"
#include "framework/window/table_input.h"
#include "framework/window/text_cells.h"
#include "incl/gracom.h"
#include "incl/kuviex.h"
#include "incl/maske.h"
#include "incl/tabelle.h"
#include "wall/input/table_input.h"
#include "wall/plot/plot_primitives.h"

namespace wall {

namespace {

namespace rc = framework::iret_code;

// Numbers outside 1 to 30 are pulled to the nearest end, so row 31 gives row 30's state. State 0
// means the row was confirmed.
std::int32_t& row_state(int r) { return kuviex.Zeilst[static_cast<std::size_t>(std::clamp(r, 1, 30) - 1)]; }

int field_count() { return static_cast<int>(kuviex.fields.size()); }

// Display fields (kinds 6 to 10, and 27 to 30 above the table; 26 is the
// yes/no button).
bool display_kind(int kind) {
  // 26 less 20 would be 6 and pass as a display field, so it is sorted out first; 27 becomes 7 and
  // is one.
  if (kind == 26) return false;
  const int k = kind > 20 ? kind - 20 : kind;
  return k >= 6 && k <= 10;
}

}  // namespace

bool TablePage::first_visit() const {
  // Word w lies at Mstat[w - 1]; the range test makes word 0 answer false instead of reading
  // before the array.
  return first_visit_word >= 1 && first_visit_word <= 100 &&
         kuviex.Mstat[static_cast<std::size_t>(first_visit_word - 1)] == 1;
}

void TablePage::picture() {
  if (picture_routine == nullptr) return;
  int& n = count();
  const int kept = n;
  // While the table is filled, the routine finds the current row as the count, 3 on row 3. The 0
  // must be put back afterwards, or the table would no longer count as being filled.
  if (kept == 0) n = row;
  picture_routine();
  n = kept;
}

// The field tables and current_row stay on row r afterwards, so edit_field has to load the current
// row again before input.
void TablePage::display_row(int r, int screen_row) {
  set_active(r);
  kuviex.current_row = r;
  load(r);
  for (int order = fixed_count + 1; order <= field_count(); ++order) {
    const int n = kuviex.field_of_order[static_cast<std::size_t>(order)];
    if (n < 1) continue;
    const MaskField& f = field(n);
    if (shown_in_row(n, r)) VARAUS(n, screen_row, f.column, 1);
    else framework::Lmfill(screen_row, f.column, 1, std::max(f.max_length, f.width), 2);
  }
}

void TablePage::show_field(int n) {
  const MaskField& f = field(n);
  const bool fixed = f.kind > 20;
  // A fixed field's table row is 2 more than its screen row: 7 is shown in row 5. A row field
  // takes the current row's line instead.
  VARAUS(n, fixed ? f.row - 2 : line, f.column, 1);
}

// The set-up: the tables, the first visit's row 1, the header and the
// table, the picture window and the picture.
void TablePage::start(bool keep_rows) {
  kuviex.Mret = 0;
  // An empty table still shows one open row. With keep_rows the number shown survives a rebuild,
  // where a count of 0 would cut it back to 1.
  if (!keep_rows) rows = std::max(count(), 1);
  framework::Eas();
  define_tables();
  kuviex.first_visit_word = first_visit_word;
  // A table with rows (a position saved before the page was finished) keeps
  // its first row.
  if (first_visit() && row_state(1) != 0 && count() == 0) row_defaults();
  insert_column = delete_column = 0;
  Veltbi(insert_column, delete_column, button_row, first_data_row);
  tabelle_com = TabelleCom{};
  int set_up = 0, shown = rows;
  line = 0;
  // shown goes in as the row count and comes back as the current row.
  framework::tabelle(set_up, shown, line, mode_word, table_iret);
  row = shown;
  // With first_data_row 8 and 10 visible rows this is 17.
  kuviex.table_last_row = first_data_row + framework::table_geometry().visible_rows - 1;
  gracom.picture_row = picture_row;
  gracom.picture_col = picture_col;
  if (picture_row > 0) {
    Grawin(picture_row, picture_col);
    if (picture_shown()) picture();
  }
  drawn = false;
  errors = 0;
}

// The rows of the table window shown until the table editor turns to input.
void TablePage::display_pass() {
  // Each turn fetches a row and its screen line, shows it and steps on with next_field; the bound
  // ends the loop should mode_word stay 1.
  for (int guard = 0; mode_word == 1 && guard < 100; ++guard) {
    int prepare = 3;
    framework::tabelle(prepare, row, line, mode_word, table_iret);
    if (mode_word != 1) break;
    display_row(row, line);
    int down = rc::next_field;
    framework::tabelle(down, row, line, mode_word, table_iret);
  }
}

bool TablePage::editable(int order) const {
  if (order < 1 || order > field_count()) return false;
  const int n = kuviex.field_of_order[static_cast<std::size_t>(order)];
  if (n < 1) return false;
  const MaskField& f = field(n);
  return f.active > 0 && !display_kind(f.kind);
}

int TablePage::next_row_order(int order) const {
  // The search begins behind the fixed fields: with 2 of them, order 0 starts at 3. A result of 0
  // means no further editable field.
  for (int k = std::max(order + 1, fixed_count + 1); k <= field_count(); ++k)
    if (editable(k)) return k;
  return 0;
}

int TablePage::previous_row_order(int order) const {
  // Called with field_count() + 1, this finds the last field of the row that Up may stop at.
  for (int k = order - 1; k > fixed_count; --k)
    if (editable(k) && reached_going_back(kuviex.field_of_order[static_cast<std::size_t>(k)])) return k;
  return 0;
}

int TablePage::next_fixed_order(int order) const {
  for (int k = order + 1; k <= fixed_count; ++k)
    if (editable(k)) return k;
  return 0;
}

int TablePage::previous_fixed_order(int order) const {
  for (int k = std::min(order - 1, fixed_count); k >= 1; --k)
    if (editable(k) && reached_going_back(kuviex.field_of_order[static_cast<std::size_t>(k)])) return k;
  return 0;
}

// The rows of a table filled for the first time that were confirmed: the
// last one counts once it was, the open row after it does not.
int TablePage::confirmed_rows() const { return std::max(row_state(rows) == 0 ? rows : rows - 1, 0); }

bool TablePage::any_row_field() const { return next_row_order(fixed_count) != 0; }

int TablePage::edit_field(int order) {
  // Fetched anew for each field, because storing the field before may have changed which others
  // are active.
  set_active(row);
  load(row);
  kuviex.current_order = order;
  kuviex.current_row = row;
  Mskein(picture_routine, line, drawn ? 2 : 1, rows);
  drawn = true;
  return kuviex.Mret;
}

// The values stored; a changed switch draws the page anew; the proposals of
// the next row, the checks and the picture.
bool TablePage::after_field(int order, int code, bool& rebuild) {
  const int n = kuviex.field_of_order[static_cast<std::size_t>(order)];
  const bool fixed = order <= fixed_count;
  // Tested before store, since changes_page compares the field with the model and would find no
  // difference afterwards.
  if (fixed && changes_page(n)) {
    store_change(n);
    rebuild = true;
    return true;
  }
  const bool active = field(n).active > 0;
  store(row);
  after_store(n, row, code);
  // On the first visit only Enter on a row not yet confirmed makes a proposal, so going back to
  // row 2 and confirming it again leaves row 3 alone. Later, any key that gets here does while the
  // count is 0.
  if (!fixed && row < capacity &&
      ((first_visit() && code == rc::accepted && row_state(row) != 0) || (!first_visit() && count() == 0)))
    preset_next(n, row);
  const bool checked = checks_on_any_key ? code != rc::leave_mask : code == rc::accepted;
  // The value is already stored when it is checked. errors is kept on a refusal, so the hook can
  // tell a repeated one from the first.
  if (checked && active && refused(n, row, errors)) return false;
  errors = 0;
  if (code == rc::accepted && active && redraws_after(n)) picture();
  return true;
}

bool TablePage::button(int column, int width, std::string_view caption) const {
  if (column <= 0) return false;
  return framework::Lmtein(column, button_row, width, caption, 0, 2, 1).hit != 0;
}

// The table after its row count changed: the table and its window's rows
// again, the picture.
void TablePage::table_changed(bool draw_picture) {
  int redraw = 10, shown = rows;
  framework::tabelle(redraw, shown, line, mode_word, table_iret);
  row = shown;
  const framework::TableGeometry g = framework::table_geometry();
  for (int l = 1; l <= g.visible_rows; ++l) {
    // With offset 3, the window's first line holds row 4. Lines beyond rows are blanked, which
    // removes what a deleted row left behind.
    const int r = tabelle_com.offset + l;
    const int screen_row = tabelle_com.row_base + l;
    if (r <= rows) display_row(r, screen_row);
    else framework::Lmfill(screen_row, g.block_column, 1, g.block_width, 2);
  }
  mode_word = 2;
  // display_row left this on the last row it showed.
  kuviex.current_row = row;
  if (draw_picture) picture();
}

// " EINFG ": the rows from the current one on move down; false with a full
// table (its count becomes the capacity).
bool TablePage::insert_row() {
  if (rows >= capacity) {
    count() = capacity;
    return false;
  }
  ++rows;
  // A count of 0 must stay 0, as it marks the table as still being filled.
  if (count() > 0) ++count();
  // Runs from the bottom so that no row is overwritten before it is copied: inserting at row 2 of
  // 4 copies 4 to 5, 3 to 4 and, with the default insertion_low, 2 to 3.
  for (int i = rows; i >= insertion_low(row); --i) move_row(i, i - 1);
  after_insert(row);
  Velm06(row, 1);
  Velm07(rows, line, 1, row);
  table_changed(false);
  return true;
}

// " LOE ": the later rows move up; the only row is emptied and the mask
// drawn anew.
void TablePage::delete_row() {
  if (rows > 1 || deletes_only_row) before_delete(row);
  if (rows > 1) {
    // Runs downwards for the same reason: deleting row 2 of 4 copies 3 to 2 and 4 to 3, then
    // empties row 4.
    for (int i = row; i < rows; ++i) move_row(i, i + 1);
    clear_row(rows);
    --rows;
    if (count() > 0) --count();
    after_delete(row);
    Velm06(row, -1);
  } else if (!deletes_only_row) {
    return;
  } else {
    clear_row(1);
    drawn = false;
  }
  Velm07(rows, line, -1, row);
  table_changed(true);
}

TablePage::Outcome TablePage::edit(bool resume) {
  if (!resume) display_pass();
  int order = first_order();
  int code = 0;
  bool from_below = false;
  Where where = resume || fixed_count == 0 ? Where::row_prepare : Where::fixed;
  // If the starting field is switched off, the next editable fixed field is taken; with none left,
  // editing begins in the rows.
  if (where == Where::fixed && !editable(order)) order = next_fixed_order(order);
  if (where == Where::fixed && order == 0) where = Where::row_prepare;
  for (int guard = 0; guard < 100000; ++guard) {
    switch (where) {
      case Where::fixed: {
        code = framework::normalised_iret(edit_field(order));
        // Esc returns before after_field, so this field's input is not passed to store.
        if (code == rc::leave_mask) return Outcome::esc;
        bool rebuild = false;
        // This leaves only the switch: where and order stand, and the same field is edited again.
        if (!after_field(order, code, rebuild)) break;
        if (rebuild) return Outcome::rebuild;
        if (code == rc::previous_page) {
          if (page_up_finishes) return Outcome::finished_back;
          // run resets the row states for this outcome without setting the count, so it is taken
          // here while the states still tell it.
          if (count() == 0) count() = confirmed_rows();
          return Outcome::previous_page;
        }
        if (code == rc::next_page) {
          where = Where::table_move;
        } else if (code == rc::previous_field) {
          if (const int before = previous_fixed_order(order); before != 0) order = before;
        } else if (const int next = next_fixed_order(order); next != 0) {
          order = next;
        } else if (!any_row_field()) {
          // A switched-off table: on to the end button.
          code = rc::next_page;
          where = Where::table_move;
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
        display_row(row, line);
        // The editor is still showing rows, so this one is stepped over without input.
        if (mode_word == 1) {
          code = rc::next_field;
          where = Where::table_move;
          break;
        }
        // With 2 fixed fields and 6 in all, coming from above tries 3 to 6, coming from below 6
        // down to 3.
        order = from_below ? previous_row_order(field_count() + 1) : next_row_order(fixed_count);
        if (order != 0) {
          where = Where::row_field;
        } else if (from_below && fixed_count > 0) {
          order = std::max(previous_fixed_order(fixed_count + 1), 1);
          where = Where::fixed;
        } else {
          code = rc::next_page;
          where = Where::table_move;
        }
        break;
      }
      case Where::row_field: {
        code = framework::normalised_iret(edit_field(order));
        if (code == rc::leave_mask) return Outcome::esc;
        if (maske.event_state >= 2) {
          // A click walks on to the row's end, where the buttons are tested.
          where = Where::row_end;
          break;
        }
        bool rebuild = false;
        if (!after_field(order, code, rebuild)) break;
        if (code == rc::previous_page) {
          if (page_up_finishes) return Outcome::finished_back;
          // This ends the first filling even if a later row is current and the page stays open;
          // Enter on the last row then appends only where reopen_append sets the count back to 0.
          if (count() == 0) count() = confirmed_rows();
          if (row == 1) return Outcome::previous_page;
          where = Where::table_move;
        } else if (code == rc::next_page) {
          where = Where::table_move;
        } else if (code == rc::previous_field) {
          if (const int before = previous_row_order(order); before != 0) {
            order = before;
          } else if (row == 1 && fixed_count > 0) {
            order = std::max(previous_fixed_order(fixed_count + 1), 1);
            where = Where::fixed;
          } else {
            // The editor moves to the row before, which then opens at its last field.
            from_below = true;
            where = Where::table_move;
          }
        } else if (const int after = next_row_order(order); after != 0) {
          order = after;
        } else {
          where = Where::row_end;
        }
        break;
      }
      case Where::row_end: {
        if (maske.event_state >= 2) {
          if (button(insert_column, insert_width, insert_caption)) {
            // Uses up the click, so that it is not tested against the buttons a second time.
            framework::set_event_state(1);
            if (!insert_row()) {
              where = Where::table_move;
              // With a full table the click acts as a step to the next row.
              code = rc::next_field;
              break;
            }
            from_below = false;
            where = Where::row_prepare;
            break;
          }
          if (button(delete_column, delete_width, delete_caption)) {
            framework::set_event_state(1);
            delete_row();
            from_below = false;
            where = Where::row_prepare;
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
            from_below = false;
            where = Where::row_prepare;
            break;
          }
          where = Where::table_move;
          break;
        }
        // A count below the rows shown that ends at this row: the table is
        // filled on from here.
        if (reopen_append && count() != 0 && count() < rows && count() == row) {
          // Example: with row 4 open, PgUp set the count to 3. At the end of row 3 the count is 0
          // and rows 3 again, so Enter appends row 4 once more.
          count() = 0;
          --rows;
          if (code != rc::accepted) table_changed(false);
        }
        if (code == rc::accepted && count() == 0 && row == rows) {
          if (rows >= capacity) {
            count() = capacity;
          } else {
            // Marks the row as confirmed, which confirmed_rows and the proposals in after_field
            // rely on.
            row_state(row) = 0;
            ++rows;
            int append = 11, shown = rows;
            framework::tabelle(append, shown, line, mode_word, table_iret);
            from_below = false;
            where = Where::row_prepare;
            break;
          }
        }
        where = Where::table_move;
        break;
      }
      case Where::table_move: {
        int handed = code == rc::accepted ? rc::next_field : code;
        const bool up = handed == rc::previous_field;
        framework::tabelle(handed, row, line, mode_word, table_iret);
        if (table_iret == rc::next_page) return Outcome::finished;
        if (table_iret == rc::previous_page) return Outcome::previous_page;
        if (table_iret == rc::leave_mask) {
          if (esc_confirmation() && !esc_confirmation()()) {
            // Esc was declined: the state stays table_move, and the editor is called again with
            // this code.
            code = rc::next_page;
            break;  // the end button again
          }
          return Outcome::esc;
        }
        from_below = up || table_iret == rc::previous_field;
        where = Where::row_prepare;
        break;
      }
    }
  }
  // Reached only when the loop's bound is used up; the page then ends as after Esc.
  return Outcome::esc;
}

TablePage::Leave TablePage::run() {
  bool keep_rows = false;
  bool resume = false;
  Leave how = Leave::esc;
  for (;;) {
    if (!resume) start(keep_rows);
    const Outcome o = edit(resume);
    resume = false;
    keep_rows = false;
    if (o == Outcome::rebuild && page_ended) {
      if (first_visit_word >= 1) kuviex.Mstat[static_cast<std::size_t>(first_visit_word - 1)] = 0;
      kuviex.Zeilst.fill(row_not_entered);
      kuviex.Mret = 0;
      how = Leave::finished;
      break;
    }
    if (o == Outcome::rebuild) {
      // Only a table still being filled needs its rows kept; otherwise start takes them from the
      // count.
      keep_rows = keep_rows_on_rebuild && count() == 0;
      continue;
    }
    if (o == Outcome::esc) {
      // The first-visit word and the row states are left as they are, so a first visit is still
      // one when the page is run again.
      kuviex.Mret = rc::leave_mask;
      how = Leave::esc;
      break;
    }
    if (first_visit_word >= 1) kuviex.Mstat[static_cast<std::size_t>(first_visit_word - 1)] = 0;
    if (o == Outcome::previous_page) {
      kuviex.Zeilst.fill(row_not_entered);
      kuviex.Mret = 0;
      framework::Eas();
      how = Leave::previous_page;
      break;
    }
    // Must come before the states are reset, since confirmed_rows reads them: 4 rows with the last
    // still open give 3.
    if (count() == 0) count() = confirmed_rows();
    kuviex.Zeilst.fill(row_not_entered);
    kuviex.Mret = 0;
    if (!may_finish()) {
      // start is skipped, so the window and the current row stay and editing goes on in that row.
      // The first-visit word is already 0 by then.
      resume = true;
      continue;
    }
    // PgUp with page_up_finishes has passed the same checks as the end button, but the caller is
    // told to go back a page.
    how = o == Outcome::finished_back ? Leave::previous_page : Leave::finished;
    break;
  }
  if (picture_row > 0) Graclo(0, 0);
  gracom.picture_row = gracom.picture_col = 0;
  return how;
}

}  // namespace wall
