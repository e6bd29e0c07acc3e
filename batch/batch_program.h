// STAVRO, the batch program: computes the positions of the batch list
// "STAP" of the work-file folder one after the other. Each run of the
// program does one step of the batch: it notes how the position that the
// chain has just run ended, prepares the next position of the list as the
// batch start of an input program prepares the first (batch lock, "arbi",
// work files, "stapcom", "LPOSN") and chains to that position's calculation
// program, whose chain comes back here. At the end of the list it shows the
// batch protocol and returns to the manager ("START").
//
// The batch list keeps the state of each entry: the start mark (characters
// 26-29) is set when the entry is taken, and the status (characters 30-36)
// says how it ended:
//   "fertig "  computed: the chain came back through the output program
//   "fehler "  the chain came back, but its calculation program noted the
//              calculation as failed (its report lists the errors)
//   "uebersp"  skipped: the position could not be taken (held by another
//              program, no input data, data file missing, temporary save,
//              no longer in the plan list, no calculation program)
//   "abgebr "  started, but its chain ended before the output was done
// The protocol "stapel.txt" (UTF-8) in the work-file folder holds a line per
// entry; a batch whose list has no status yet starts it afresh.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace batch {

inline constexpr std::string_view status_computed = "fertig ";
inline constexpr std::string_view status_failed = "fehler ";
inline constexpr std::string_view status_skipped = "uebersp";
inline constexpr std::string_view status_broken = "abgebr ";

// The protocol file in the work-file folder.
inline constexpr std::string_view batch_protocol_file = "stapel.txt";

// What one step of the batch found to do.
struct BatchStep {
  std::string command;  // the calculation program to chain to; empty: the batch is done
  int number = 0;       // the position is entry n ...
  int count = 0;        // ... of m entries of the batch list
  std::vector<std::string> protocol;  // the batch is done: the lines of the protocol (UTF-8)
};

// One step, for a program that holds the batch lock (handed_on: the chain
// handed it on, so the position of the last entry taken has just run) and
// whose path table names the batch's project. Either the next position is
// prepared (the files written, the lock recording it) and the command names
// its calculation program, or the list is done and the protocol is complete.
BatchStep advance_batch(bool handed_on);

// The program's main routine: the lock, the step, then the chaining (with
// the progress window showing position n of m) or, at the end, the protocol
// on the screen and "START". Never returns.
[[noreturn]] void run_batch_program();

}  // namespace batch
