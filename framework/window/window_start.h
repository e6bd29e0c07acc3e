// The start job in its window: the program start of an input program (its
// identity given by the caller) with the frame and mask window set up (in a window, or headless
// from a script of the window host), the status line drawn, the start mask
// ("qstart.msk") showing what the start found, a wait for the end button,
// Enter or Esc, and the end through the exit routine, which returns to the
// manager program.
#pragma once

#include "framework/core/program_start.h"

namespace framework {

// Runs the start job of the program under the window host; returns the
// exit code.
int window_start_main(int argc, char** argv, const ProgramIdentity& program);

}  // namespace framework
