// The data files of a position: "dat" + the position number in four digits
// + "." + the file code in three digits ("dat0012.016") in the project
// directory. A program works on copies in its current directory, the work
// files "arb" + the code ("arb1", "arb16"), and copies them back when the
// position is saved. Code 000 is the position description, 25 lines of 66
// characters, with its work copy "arb0" in the directory of path-table
// entry 4.
#pragma once

#include <functional>
#include <string>

#include "framework/core/position_description.h"
#include "platform/records/records.h"

namespace positions {

using framework::Description;
using platform::Text;

// Status of Datu besides the copy status of copyf (0 done, 1 source missing
// or unreadable, 2 target cannot be written).
inline constexpr int datu_read_only = 100;  // read-only position file, program without locks
inline constexpr int datu_no_copy = -1;     // a mode other than 1 and 2, or a code without work file

// The work-file name of a file code: "arb1", "arb16", "arb100"; empty from
// code 1000 on.
std::string work_file_name(int code);

// Mode 1: the position's file of the code becomes its work file; the old
// work file is removed first, so that a failed copy leaves none behind (the
// work file of a position opened before is never saved under this one).
// Mode 2: the work file is copied back into the project directory.
// A read-only position file in a program that locks positions shows the
// manager's message -401 and ends the program.
int Datu(int position_number, int code, int mode, int& status);
// Datu of the current position, code 1, mode 1; a program that locks
// positions first shows the position's name in the status row.
void Ldatena(int& status);
// Datu of the current position, code 1, mode 2.
void Sdatena(int& status);

// The description's work copy "arb0" (path-table entry 4): read as stored
// (no NUL replaced), a line beginning with character 26 blank.
void Larb0(int unit, Description& description, int& status, int unit_word);
// Writes the description into the position file (first 11 characters of the
// name, project directory) or into "arb0", 25 lines of "(A66)".
void Sdat0(int unit, const Text<14>& file_name, const Description& description, int& status, int unit_word);
void Sarb0(int unit, const Description& description, int& status, int unit_word);

// What the file routines leave to the mask side: the message of a
// read-only position in a program that locks positions (mask -401 of the
// manager's mask file) and the position name in the status row. Unset: an
// error box and nothing.
struct PositionFileSeams {
  std::function<void()> read_only_position_message;
  std::function<void(const Text<16>& name)> show_position_in_status_row;
};
PositionFileSeams& position_file_seams();

}  // namespace positions
