// The project test of the calculation programs: before a position is
// computed, the positions it takes loads from (through its bind table) are
// brought up to date. The load-transfer store's CheckTree says what the
// chain of dependent positions needs next; the test refreshes stored bound
// values, and recomputes an out-of-date source position by handing over to
// its program (chaining), which comes back at its end.
//
// Hand-over files:
//   "Arb_LW" (current directory): the 17-character name of the position at
//     which the chain of recomputations began; exists only while a chain
//     runs. The program that wrote it deletes it when the chain stops (a
//     warning, an error, the answer No); on success the starting position
//     deletes it when its own test finds everything current.
//   source position's file with code 30: a copy of the caller's "arbi".
//   source position's file with code 31: two lines of 80 characters, the
//     path of the caller position's data file (code 1) and the caller's
//     program file name.
//
// Messages and the question come from the resource file "Carvelt.deu" in
// the program directory (numbered strings, code page 850; see
// the demo installation's data/demo/C/QUENDRA/P1W/Carvelt.deu).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace positions {

inline constexpr int project_test_before_calculation = 0;  // mode 0
inline constexpr int project_test_after_chain = 1;         // mode 1

// Mode 0 (before a calculation): returns only when every source position
// of the current position is current; may instead hand over to another
// program or end the program. Mode 1 (at the end of a program that a chain
// started): when the current position's file with code 31 exists, goes
// back to the caller (switches its project back, restores its "arbi" and
// chains to its program); otherwise returns at once. program_file is the
// calling program's file name ("drelwik4.exe", "kavo2.exe").
void Projtest(std::string_view program_file, int mode);

// Starts the program of the position whose file path is path_a (the
// position to recompute); path_b's position name goes into messages.
// Returns only after a program of the sibling family has been run.
void Projlauf(std::string_view path_a, std::string_view path_b, std::string_view program_file);

// One message box: kind 1 an operation error (label, the status's text),
// kind 2 a chain warning (string 1120, 1121 or 1122 with the names).
inline constexpr int projmeld_operation_error = 1;
inline constexpr int projmeld_chain_warning = 2;
void Projmeld(int kind, std::string_view label, std::int16_t status, std::string_view name_1, std::string_view name_2);

// 0 when both paths have their last backslash in the same column and agree
// in every column up to 11 columns after it (directory and the position
// file name "dat####.###"), -1 otherwise.
std::int16_t Pfadvgl(std::string_view path_1, std::string_view path_2);

// True when the engineer answers Yes to the question whether to recompute
// the positions this one takes loads from (string 1201, caption 1200): its
// first "%" names the position to be computed, its second the position
// whose calculation needs it (each as name and text, UTF-8). Without the
// resource file or its strings the answer is No.
bool Projfrag(std::string_view position, std::string_view caller);

}  // namespace positions
