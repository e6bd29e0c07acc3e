// A page of a coded mask whose fixed fields stand above a table of rows, and
// the row protocol by which such a page is edited (the groundwater line, the
// two load tables, the anchors, the layer names and the boundary lines):
//
//   set-up      the tables, the header (Veltbi), the table drawn (tabelle 0),
//               the picture window and the picture;
//   fields      the fixed fields first, then the fields of the current row in
//               their order; Up from the first field of row 1 goes back to
//               the fixed fields, of a later row to the row before;
//   row's end   while the table is filled for the first time (its count in
//               the model is 0) Enter on the last row appends a row; else a
//               click on " EINFG " duplicates the current row, on " LOE "
//               removes it (the only row is cleared); any other code goes to
//               the table editor, which moves the current row or hands the
//               code back (the end button under the table);
//   finishing   the page's first-visit word 0; a count still 0 becomes the
//               number of confirmed rows; the row states not entered.
//
// A page fills its tables, loads and stores its values and names its checks
// through the hooks below; the model's row count is the page's own.
#pragma once

#include "wall/input/mask_engine.h"

namespace wall {

class TablePage {
 public:
  enum class Leave { finished, previous_page, esc };
  virtual ~TablePage() = default;

  // Runs the page on the current model. kuviex.Mret is 0 afterwards, 3
  // after Esc.
  Leave run();

 protected:
  // What a page is.
  int capacity = 20;                         // rows of the table at most
  int first_visit_word = 0;                  // its word in Mstat (0: none)
  int fixed_count = 0;                       // order numbers 1..fixed_count are the fixed fields
  int picture_row = 0, picture_col = 0;      // the picture window (Grawin), 0: none
  PictureRoutine picture_routine = nullptr;  // the engine's redraw routine
  // Rows that a row count below the rows shown puts back into append mode
  // at the end of its last confirmed row (the layer tables).
  bool reopen_append = false;
  // A page drawn anew keeps the rows shown while its table is filled for
  // the first time (false: the rows follow the count, another table).
  bool keep_rows_on_rebuild = true;
  // Set by store_change: the page ends at once (no finishing checks).
  bool page_ended = false;
  // " LOE " on the only row empties it (false: nothing is deleted).
  bool deletes_only_row = true;
  // PgUp from any field leaves the page as the end button does, with the
  // finishing checks (false: PgUp moves to row 1, and there leaves the page
  // back without them).
  bool page_up_finishes = false;
  // The checks run whatever key left the field (false: after Enter only).
  bool checks_on_any_key = false;

  // The label and field tables (new_mask ... Velm01, help numbers, Velm04).
  virtual void define_tables() = 0;
  // The model's row count; 0 while the table is filled the first time.
  virtual int& count() = 0;
  // The first visit's defaults of row 1 while it is not entered.
  virtual void row_defaults() {}
  // The active words before every field of row r.
  virtual void set_active(int /*r*/) {}
  // The values of the fixed fields and of row r into the fields, and back.
  virtual void load(int r) = 0;
  virtual void store(int r) = 0;
  // A fixed field that, changed, draws the page anew (a table's switch):
  // true when field n now differs from the model; store_change() stores it.
  virtual bool changes_page(int /*n*/) const { return false; }
  virtual void store_change(int /*n*/) {}
  // Field n of row r left: row r + 1 takes its value as a proposal.
  virtual void preset_next(int /*n*/, int /*r*/) {}
  // The checks of field n of row r after Enter: true refuses the value (the
  // field is edited again); `errors` counts the refusals of the field.
  virtual bool refused(int /*n*/, int /*r*/, int& /*errors*/) { return false; }
  // Whether a confirmed field n draws the picture again.
  virtual bool redraws_after(int /*n*/) const { return false; }
  // Whether the picture is drawn when the page is set up.
  virtual bool picture_shown() const { return true; }
  // Rows: row `to` takes every column of row `from`; row r emptied.
  virtual void move_row(int to, int from) = 0;
  virtual void clear_row(int r) = 0;
  // The lowest row that an insertion before row r fills from the row above
  // it (r + 1: the new row repeats the current one).
  virtual int insertion_low(int r) const { return r + 1; }
  // Checks when the page is finished; false keeps the page open at the
  // current row.
  virtual bool may_finish() { return true; }
  // After field n of row r was stored, left with `code` (before the
  // proposals and checks).
  virtual void after_store(int /*n*/, int /*r*/, int /*code*/) {}
  // After a row was inserted before row r, or row r deleted, and the rows
  // moved (before the table is shown again).
  virtual void after_insert(int /*r*/) {}
  virtual void after_delete(int /*r*/) {}
  // Before row r is deleted, or emptied as the only row.
  virtual void before_delete(int /*r*/) {}
  // Whether the page is in its first visit (its first-visit word is 1).
  virtual bool first_visit() const;
  // The fixed field editing starts at when the page is set up.
  virtual int first_order() { return 1; }
  // Whether Up stops at field n (false: it is passed over).
  virtual bool reached_going_back(int /*n*/) const { return true; }
  // Whether field n is shown in row r (false: its cells are blank).
  virtual bool shown_in_row(int /*n*/, int /*r*/) const { return true; }

  // What the hooks may use.
  int row = 1;   // the current row
  int rows = 1;  // the rows shown
  // The picture, with the current row counted while the table is filled.
  void picture();
  // Shows row r's fields in screen row `screen_row` (display mode).
  void display_row(int r, int screen_row);
  // Shows field n of the current row again (display mode).
  void show_field(int n);
  // The rows of a table filled for the first time that were confirmed.
  int confirmed_rows() const;
  // The screen row of the current row.
  int screen_line() const { return line; }

 private:
  // finished_back: left with PgUp as the end button leaves (page_up_finishes).
  enum class Outcome { finished, finished_back, previous_page, esc, rebuild };
  enum class Where { fixed, row_prepare, row_field, row_end, table_move };

  void start(bool keep_rows);
  Outcome edit(bool resume);
  int edit_field(int order);
  // What follows a field: false when it is to be edited again.
  bool after_field(int order, int code, bool& rebuild);
  int next_row_order(int order) const;
  int previous_row_order(int order) const;
  int next_fixed_order(int order) const;
  int previous_fixed_order(int order) const;
  bool editable(int order) const;
  bool any_row_field() const;
  void display_pass();
  bool button(int column, int width, std::string_view caption) const;
  void table_changed(bool draw_picture);
  bool insert_row();
  void delete_row();

  int line = 0, mode_word = 0, table_iret = 0;
  bool drawn = false;
  int errors = 0;
  int insert_column = 0, delete_column = 0, button_row = 0, first_data_row = 0;
};

}  // namespace wall
