// The start job in its window: the program start of the steel-beam input
// program with the frame and mask window set up (in a window, or headless
// from a script of the window host), the status line drawn, the start mask
// ("qstart.msk") showing what the start found, a wait for the end button,
// Enter or Esc, and the end through the exit routine, which returns to the
// manager program.
#pragma once

namespace framework {

// Runs the start job under the window host; returns the exit code.
int window_start_main(int argc, char** argv);

}  // namespace framework
