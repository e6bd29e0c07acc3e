// The text output program's main routine: the request of the command
// line, then a PDF ("--pdf FILE"), the printer ("/p"; a PDF in the project
// folder when no printer is set up) or the viewer window.
#pragma once

namespace textavo {

// Exit codes.
inline constexpr int exit_done = 0;
inline constexpr int exit_bad_command_line = 2;
inline constexpr int exit_not_found = 3;    // print list missing, unreadable or empty
inline constexpr int exit_not_written = 4;  // PDF or printer failed

int run_textavo(int argc, char** argv);

}  // namespace textavo
