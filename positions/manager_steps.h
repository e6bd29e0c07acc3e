// What the position manager, its dialogs, the batch list and the
// single-position start share: the manager's masks and messages, the
// hand-back of a position, taking a position for this user, the copy of a
// position's files to the work files and the start interface file.
#pragma once

#include <string>

#include "framework/core/position_description.h"
#include "platform/records/records.h"
#include "positions/plan_file.h"

namespace positions {

using platform::Text;

// The manager's mask number n in the variant of the series programs
// ("K.352", "K.353"): 200 + n, or -2000 + n for a message.
int manager_mask(int n);
// Reads (and draws) the manager's mask n.
void read_manager_mask(int n);
// Shows the manager's message n (-100, -401 ...) as a box captioned
// "Fehler".
void show_manager_message(int n);

// The project directory followed by a NUL, as the lock and protection
// routines take it.
std::string project_path();
// The program codes the program handles (the five codes of commal).
ProgramTable program_code_table();

// Name of the position's file of a code ("dat0003.001").
Text<14> position_file_name(int position_number, int code);

// Hands the current position back when the user left the input with Esc:
// for a position held by another program the bind table is discarded and
// nothing else is done; otherwise the user is asked whether a changed input stays
// as a temporary save, the bind table is written or discarded, and the
// position's lock is released.
void hand_back_position();
// Releases the lock this program took when it opened a position (after a
// saved pass, before the menu); nothing when it holds none.
void release_opened_position();

// Takes the position for this user before it is opened: the position lock
// of the programs (held by another program: the message naming its user,
// false), and the lock-holder column of the loaded plan list (free or this
// user: the user's name is entered; another user's name while no program
// holds the position: taken over with a notice). The lock is kept until
// release_opened_position or hand_back_position.
bool take_position(int position_number);

// Copies the files of the current position (compos) to the work files: code
// 1 unless COMZUS says the program keeps none, then every COMZUS code
// (program flags of codes up to 20 set, "arb16" and "arb17" removed first).
// A missing file of a COMZUS code, or of code 1 while flag 1 says there is
// none, is no failure. A read-only position file shows message -401, any
// other failure a message naming the file; false then, and the position is
// not to be opened.
bool copy_position_to_work_files();

// Writes "arbi" for the current position as the dialogs hand it to the
// input program: flags, numbers, reals and texts of compos, the work
// program code, the names of codes 3 and 2, the description file name, the
// program slot, and the program file (blank, or program-table slot 1).
void write_start_interface(const Text<5>& work_program_code, bool with_program_file);

// The data file names of codes 1, 2 and 3 of compos' number; code 1 goes
// to compos; the description file name is characters 1-8 of it.
Text<14> set_data_file_names();

// The description of the current position (its file of code 0; blank
// lines when it has none), and the description into the work file "arb0".
void read_description(framework::Description& description);
void write_description_work_file(const framework::Description& description);

// Removes "arb16" and "arb17": a new position has no bind table and no
// load-transfer data.
void remove_bind_work_files();

// True when the name is blank or holds "*" or "?".
bool blank_name(const Text<16>& name);
bool wildcard_name(const Text<16>& name);

}  // namespace positions
