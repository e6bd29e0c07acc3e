// Entry points of the finite-element solver library for thin-walled beams.
#pragma once

#include <string>

namespace kernels {

// Size of the message buffer that the caller passes to startFea and endeFea.
constexpr int fe_text_length = 516;

// Runs the solver on the input file `input_path`; the result file is written
// beside it, with the extension "001" in place of the input's. When a file
// of the input's name lies in the current directory, that one is read (the
// calculation program writes it there and reads the result from there,
// while it passes the name under the program root).
// Returns 1 on success; otherwise 0, *status holds the failure number and
// text (fe_text_length bytes) the message, and no result file exists.
//   status: 0 success, 1 input file unreadable, 2 bad input, 3 calculation
//   failed (kinematic, singular, unstable, no convergence), 4 result file
//   not written
int startFea(int mode, const char* input_path, int* status, char* text);

// Finishes the run begun by startFea: 1 when it succeeded, else 0.
int endeFea(int* status, char* text);

// The common work of startFea and the command-line program: returns the
// status number above and the message.
int run_fe(const std::string& input_path, const std::string& result_path, std::string& message);

// Name of the result file of an input file ("fe000000.000" -> "fe000000.001").
std::string fe_result_name(const std::string& input_path);

}  // namespace kernels
