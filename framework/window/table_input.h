// Table input of the masks: a framed block of equal rows that a program edits
// row by row. tabelle keeps the window over the rows, scrolls it by moving the
// drawn rows, answers clicks on its scroll bar and tells the program which
// row to edit next and whether the visible rows must be shown again.
//
// The program's loop:
//   tabelle(0, rows, line, mode_word, iret)            set up and draw
//   repeat:
//     tabelle(3, row, line, mode_word, iret)           prepare the current row
//     edit the fields of `row` on screen row `line`, in display mode while the
//     mode word is 1 and in input mode while it is 2, giving a field return code
//     a code of 3 leaves the mask (the program's own step; 3 is the
//     preparation command of tabelle), any other code goes to
//     tabelle(code, row, line, mode_word, iret)        where to go next
//     iret 1: the end button was confirmed; 3: leave; otherwise repeat
// A changed row count is reported with mode 10 + 1 (a row appended) or
// 10 + any other value (rows inserted or removed), the new count in `row`.
#pragma once

namespace framework {

// The table geometry of the mask header (p1 .. p8).
struct TableGeometry {
  int flag_a = 0, flag_b = 0, title = 0;
  int row_base = 0, visible_rows = 0;
  int bar_column = 0, bar_top = 0, bar_bottom = 0;
  int block_column = 0, block_width = 0;
};
TableGeometry table_geometry();

// The thumb row for a window offset; a table that fits its window keeps the
// thumb under the up arrow.
int table_thumb_row(const TableGeometry& g, int offset, int total_rows);

// The window offset for a thumb dragged to thumb_row.
int table_offset_of_thumb(const TableGeometry& g, int thumb_row, int total_rows);

// A click at a cell on the table's scroll bar: 2 line up, 4 line down,
// 5 page up, 1 page down, -1 on the thumb, 0 not on the bar.
int table_bar_click(const TableGeometry& g, int cursor_row, int cursor_column, int thumb_row);

void tabelle(int& mode, int& row, int& line, int& mode_word, int& iret);

// What a step's table loop does after the table has moved by the last
// field return code (an accepted field counts as Down): edit the row it
// names, leave the step (Esc or back; `result` receives the code), or run
// the step's leaving checks (`result` receives the forward code).
enum class TableMove { row, leave, checks };
TableMove table_move(int last_code, int& row, int& line, int& mode_word, int& iret, int& result);

}  // namespace framework
