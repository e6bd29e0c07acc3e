// The start files of every program: the command file "stapcom", the control
// file "STEUERN", the last position "LPOSN" and the plan list, read by the
// program start through its start hooks.
#pragma once

#include "positions/control_files.h"

namespace positions {

// The values of "stapcom" as the program holds them (comdru, commal,
// compos), for the writer and as the defaults of the reader.
CommandFile current_command_file();

// Registers the readers of the command, control and last-position files
// and the preparation of the plan list as start hooks of the framework.
void install_position_start_hooks();

// The command file on the open unit into comdru, commal and compos; a short
// or damaged file is reported once in a message box naming the file and the
// first line that could not be read (the values of that line and of the
// lines after a short end stay as they were).
void read_command_file(int unit);
// STEUERN: the number of plans into commal, line 5 into print switch 3.
void read_control_file(int unit);
// LPOSN: the last position into compos (the program start discards the
// number).
void read_last_position(int unit);

}  // namespace positions
