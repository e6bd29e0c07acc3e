// Starting programs and what a program knows about its own start. A program
// is always started from its file and an argument vector, never through a
// shell, so no text of a command line can become a command of its own.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Splits a command line of the suite ("TARLO_N.EXE kavo1.exe",
// "Textavo32.exe /s kavo1 /prj C:\QUENDRA\W1\D1\ /pos 12") into its words:
// blanks and tabs separate words; a double quote starts or ends a quoted
// part in which blanks belong to the word ("" inside it is one quote);
// backslashes are ordinary characters, as in the programs' paths. A trailing
// NUL and everything after it is no part of the line.
std::vector<std::string> split_command_line(std::string_view line);

// The word as a command line must carry it so that split_command_line gives
// it back unchanged: an empty word, or one that holds a blank, a tab, a
// line end, a double quote or any other control character, goes in double
// quotes (a quote inside doubled); any other word stands as it is. Nothing
// for a word with a NUL, which ends every command line.
std::optional<std::string> command_line_word(std::string_view word);

struct ProcessResult {
  bool started = false;  // the program runs (or ran)
  int exit_code = -1;    // when waited for: its exit code; 128 + signal when killed
  int pid = 0;
  int error = 0;  // errno of a failed start
};

// Starts the program file with the arguments (argument 0 is the program's
// own name as given, the rest follow). With wait the call returns after the
// program has ended and gives its exit code. The child gets the
// environment of this program and of its descriptors only standard input,
// output and error.
//
// A descriptor handed on (handed >= 0, a lock that the started program takes
// over) reaches the child as descriptor 3 (handed_lock_descriptor), marked
// by the environment variable handed_lock_variable; without one the child
// gets neither.
//
// A directory given makes it the child's current directory (the program
// file is then found by its absolute path); without one the child keeps
// this program's.
ProcessResult start_process(const std::filesystem::path& program, const std::vector<std::string>& arguments, bool wait,
                            int handed = -1, const std::filesystem::path& directory = {});
inline constexpr int handed_lock_descriptor = 3;
inline constexpr const char* handed_lock_variable = "QUENDRA_HANDED_LOCK";

// A headless program hands no script on: its children get the marker
// QUENDRA_HEADLESS_CHAIN=1 and not the variables QUENDRA_SCRIPT,
// QUENDRA_EXIT_DUMP and QUENDRA_EXIT_SHOT (the window host then runs the
// child headless with its own script and exit files). Set by the host.
void set_headless_children(bool headless);
// The environment variable that marks a program started by a headless one.
inline constexpr const char* headless_chain_variable = "QUENDRA_HEADLESS_CHAIN";

// Waits for a program started without waiting; its exit code.
int wait_process(int pid);

// Waits at most limit_ms milliseconds for a program started without
// waiting. A program still running then is killed (and collected): the
// result says so and its exit code is that of the kill.
struct TimedWait {
  int exit_code = -1;
  bool timed_out = false;
};
TimedWait wait_process_for(int pid, int limit_ms);

// Keeps the arguments of the running program; main calls it first.
void set_program_arguments(int argc, const char* const* argv);

// The arguments kept at start, argument 0 included; empty when none were kept.
const std::vector<std::string>& program_arguments();

// The folder of the running program's file (where the suite's programs and
// their files lie). set_program_directory overrides it (tests, a program
// started from another folder).
std::filesystem::path program_directory();
void set_program_directory(const std::filesystem::path& dir);

}  // namespace platform
