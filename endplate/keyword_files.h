// The end-plate kernel's keyword files as the programs read and write them:
// the kernel input "ARB1" (the work file "arb1") and the kernel results
// "ARB3" ("arb3"), both in the current directory (the program directory).
// Each file keeps its own line counter: the number of the next line to be
// read or written, 1 after the open. A key search starts at the line
// counter, runs to the end of the file, wraps once to the first line and
// stops when it comes back to where it began, so keys read in file order
// are each found with one read. The line rules (key match, value start,
// number forms, the number writers) are those of kernels/keyword_file.
//
// Status arguments: 0 done; 1 read or write error; 2 key not found; 3 a
// value text whose first word is no number of these files (the value is 0).
// A status of -1 on entry keeps the search messages quiet.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace joint {

inline constexpr int keyword_found = 0;
inline constexpr int keyword_io_error = 1;
inline constexpr int keyword_missing = 2;
inline constexpr int keyword_not_a_number = 3;
inline constexpr int keyword_quiet = -1;

// A search reads at most this many lines; a file that long without the key
// (the kernel files hold some hundred lines) ends the search as not found.
inline constexpr int keyword_search_limit = 1500;

// The messages of the file routines ("ARB1 FEHLER: ...", code page 850), one
// line each; by default written to standard output.
std::function<void(const std::string&)>& keyword_message_sink();

// Kernel input "ARB1.", in the current directory or in the folder given
// (a name of the programs, relative to the current directory: the
// steel beam's scratch folder "stp").
void Arb1_open(int& status, std::string_view folder = {});
std::string Arb1_rtxt(int n, std::string_view key, int& status);
int Arb1_rint(int n, std::string_view key, int& status);
double Arb1_rrea(int n, std::string_view key, int& status);
void Arb1_wtxt(int n, std::string_view key, int m, std::string_view value, int& status);
void Arb1_wint(int n, std::string_view key, int value, int& status);
void Arb1_wrea(int n, std::string_view key, double value, int& status);
void Arb1_clos(int& status);

// Kernel results "ARB3.": the value begins after the first "=" in columns
// 12 to 80 of the key's line.
void Arb3_open(int& status, std::string_view folder = {});
std::string Arb3_rtxt(int n, std::string_view key, int& status);
int Arb3_rint(int n, std::string_view key, int& status);
double Arb3_rrea(int n, std::string_view key, int& status);
void Arb3_wtxt(int n, std::string_view key, int m, std::string_view value, int& status);
void Arb3_wint(int n, std::string_view key, int value, int& status);
void Arb3_wrea(int n, std::string_view key, double value, int& status);
void Arb3_clos(int& status);

// The line counter of ARB3 (the error-block reader sees by it that a read
// with the blank key has wrapped to the first line).
int Arb3_line_counter();

// The k-th run of decimal digits in text(1:n), signs not taken; status 0
// when found. No run, or a run of more than 9 digits: 0 with status 1.
int Strnzahl(int n, std::string_view text, int k, int& status);
// 1 when the first non-blank character of text(1:n) is a digit, else 0.
int Strziff(int n, std::string_view text);
// The position (1-based) of the k-th occurrence of part(1:part_length) in
// text(1:text_length), each further one searched from the character after
// the start of the previous one; 0 when there are fewer than k.
int Strpos(int part_length, std::string_view part, int text_length, std::string_view text, int k);

}  // namespace joint
