// Entry points of the finite-element solver library for thin-walled beams.
#pragma once

#include <string>

namespace kernels {

// Size of the message buffer that the caller passes to startFea and endeFea.
constexpr int feTextLaenge = 516;

// Runs the solver on the input file `eingabe`; the result file is written
// beside it, with the extension "001" in place of the input's. When a file
// of the input's name lies in the current directory, that one is read (the
// calculation program writes it there and reads the result from there,
// while it passes the name under the program root).
// Returns 1 on success; otherwise 0, *status holds the failure number and
// text (feTextLaenge bytes) the message, and no result file exists.
//   status: 0 success, 1 input file unreadable, 2 bad input, 3 calculation
//   failed (kinematic, singular, unstable, no convergence), 4 result file
//   not written
int startFea(int modus, const char* eingabe, int* status, char* text);

// Finishes the run begun by startFea: 1 when it succeeded, else 0.
int endeFea(int* status, char* text);

// The common work of startFea and the command-line program: returns the
// status number above and the message.
int Fearbeit(const std::string& eingabe, const std::string& ergebnis, std::string& meldung);

// Name of the result file of an input file ("fe000000.000" -> "fe000000.001").
std::string Feergebnisname(const std::string& eingabe);

}  // namespace kernels
