// The selection mask of the governing combinations: every combination of
// the combination file with the verdict of the automatic selection, one
// table row per display line of its composition (combination_selection.h,
// St5_kbew), paged through with only one block of 1000 selection records in
// memory; on the first row of a combination the buttons " Ja   " and
// " Nein " choose or drop it, the summary line under the table tells the
// chosen combinations and the disk space the result file needs for them,
// the finish button takes the choice (at least one combination chosen) and
// Esc cancels the calculation. Masks 500 (the table) and 510 (summary
// format, finish caption, type texts) of "stahtr.msk", 77 and 78 (the
// pictures of the factor columns).
#pragma once

#include "beam/calc/combination_selection.h"

namespace kavo2 {

// St5_m1: runs the mask on the working data of the selection (the
// combination file open on its unit, the records in "arb7_tmp"); the
// result word is 3 when the user cancels with Esc, else the last field
// return code. A changed choice is written back to "arb7_tmp" at once.
void St5_m1(int& result, SelectionWork& w);

// Brtama: one table row at (row, column), width cells. Mode 1 does
// nothing. Otherwise, unless a pending click lies elsewhere (the table
// walks to it), the row is framed highlighted and a field without a frame
// takes its keys in its first cell: on a live row (the first line of a
// combination) the one-digit numeric field "f1.0" (value in and out), on
// the other rows a blank one-character text field that only moves; the
// frame is then drawn back in the background. The result word receives
// the field return code.
void Brtama(int mode, int& result, int row, int column, int width, float& value, bool live);

// Whether the mask runs: not in a batch of more than one position that
// prints nothing (second batch counter above 1 and print mode 2).
bool selection_mask_runs(int batch_counter_2, int print_mode);

// The mask and the end of the selection (status line, "Berechnung läuft"
// in the progress window) installed for the program kavo2.
void install_selection_mask();

}  // namespace kavo2
