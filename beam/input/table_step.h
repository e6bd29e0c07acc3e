// What the table steps of the steel-beam input share (the combinations
// window, the sections, the extra segment lists, the loads, the evaluation
// points of the numeric parameters, the supports, the structural system):
// a table of rows edited through the framework's table input (tabelle),
// the current row and its screen line, the mode word (1 display, 2 input),
// the last field return code and the step's result; the loop over the
// step's fields and the table switch after the last field of a row. Each
// step says only what is its own: its fields (edit), its screen
// (build_screen) and the checks when it is left forwards (leave_checks).
//
// Field is the step's enum of fields; it has the members row_start (the
// first field of the current row) and leave (the step ends).
#pragma once

#include "framework/window/field_input.h"
#include "framework/window/table_input.h"

namespace beam {

// The status line, the last row of the screen: a click there ends the
// fields of a row and goes to the table.
inline constexpr int status_row = 25;
// The colour of a cell block blanked by Lmfill.
inline constexpr int background = 2;

template <class Field>
class TableStep {
 protected:
  explicit TableStep(int result = framework::iret_code::next_page) : result_(result) {}
  ~TableStep() = default;

  // One field of the step; the field that follows.
  virtual Field edit(Field field) = 0;
  // The step's screen, built again when rebuild_ is set (the screen then
  // clears rebuild_).
  virtual void build_screen() {}
  // Leaving forwards: true when the step may be left; false after the
  // message, with the row to edit.
  virtual bool leave_checks() { return true; }

  // The fields from the start of the current row until the step is left.
  void run_fields() {
    Field field = Field::row_start;
    while (field != Field::leave) {
      if (rebuild_) {
        build_screen();
        field = Field::row_start;
      }
      field = edit(field);
    }
  }

  // After the last field of a row: the table moves by the last return
  // code (an accepted field as Down) to the row it names; Esc or back
  // leave the step with that code as the result; the end of the table
  // leaves it when the leaving checks pass.
  virtual Field table_step() {
    switch (framework::table_move(last_code_, row_, line_, mode_, table_iret_, result_)) {
      case framework::TableMove::row: return Field::row_start;
      case framework::TableMove::leave: return Field::leave;
      default: return leave_checks() ? Field::leave : Field::row_start;
    }
  }

  // The table's command on the row count rows_: 0 set up (line_ 0), 10 the
  // count changed, 11 one row appended, 12 the rows shown again.
  void table_count(int command) {
    int mode = command;
    int rows = rows_;
    framework::tabelle(mode, rows, line_, mode_, table_iret_);
  }
  // The table set up anew with |rows| rows.
  void set_up_table(int rows) {
    rows_ = rows;
    line_ = 0;
    table_count(0);
  }
  // The row count after rows were inserted or removed: command 10 when it
  // changed, else the rows shown again (12).
  void set_rows(int rows) {
    if (rows != rows_) {
      rows_ = rows;
      table_count(10);
    } else {
      table_count(12);
    }
  }
  // The current row prepared for its fields: its screen line into line_.
  void prepare_row() {
    int prepare = 3;
    framework::tabelle(prepare, row_, line_, mode_, table_iret_);
  }

  int rows_ = 1;  // rows of the table
  int row_ = 1;   // the current row, 1-based
  int line_ = 0;  // its screen line
  int mode_ = 1;  // 1 display, 2 input
  int table_iret_ = 0;
  int last_code_ = 0;  // return code of the last field
  int result_;         // the step's return code
  bool rebuild_ = false;
};

}  // namespace beam
