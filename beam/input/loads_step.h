// The actions and loads step of the steel-beam input: the table of up to 50
// loads with their actions, the reference-point list of a field division,
// the check of the loads against the divisions, and the rebuild of the
// action table that the step, its combinations window and the sketch call.
#pragma once

namespace beam {

// The step. |code| is the framework's return code; on return 1 goes on to
// the next step, 3 leaves the input without writing, 5 goes back.
void St_m5(int& code);

// The reference points of division d (1 segment list 1, 2 segment list 2,
// 3 the fields) as the framework's current pull-down list: kind 11, 23
// cells wide, Istr(46 + d) + 1 items; item 1 "  0 - vom Trägeranfang "
// with the value 0, item i "(i3)" of i - 1, " - vom Feldanfang" and three
// blanks with the value i - 1; every item with the attribute 202. The list
// is placed with its first item at the framework's list position
// (mpull.list_row, mpull.list_column), which the caller sets first.
void Feldpd(int d);

// Checks every load against its division: position and length inside the
// beam, no concentrated load on a boundary measured from the beam start
// (-96) or on a hinge (-95). Returns 0 when all pass, 1 after showing the
// first failing message.
int M5test();

// Rebuilds the action table from the loads and the self-weight switch; with
// more than 20 action numbers (data that never passed the loads step) the
// first 20 are kept and message -86 is shown.
void St_m5b();

}  // namespace beam
