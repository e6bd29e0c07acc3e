// The general services show their message boxes through the window host
// while a program runs in its window; before and after that (batch runs,
// tests, the end of the program) they write to standard error and take the
// default answer.
#pragma once

#include <functional>

namespace framework {

// Runs main_routine under the window host (platform::run_program) with the
// message boxes of the general services shown by the host for as long as the
// main routine runs; returns the exit code.
int run_in_window(int argc, char** argv, std::function<void()> main_routine);

}  // namespace framework
