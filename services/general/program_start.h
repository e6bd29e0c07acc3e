// Starting the next program of the suite, output windows and the manager.
// Only programs of the program table (program_table.h) found in the program
// directory are started, from their file with an argument vector; any other
// name is refused with a message, so that no command read from a data file
// can run. Command lines are in the suite's character set and end at a NUL.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace services {

// Status of a program start.
inline constexpr int start_done = 0;
inline constexpr int start_not_suite_program = 1;  // name not in the program table (or empty)
inline constexpr int start_not_installed = 2;      // not in the program directory
inline constexpr int start_failed = 3;             // the system refused to start it

// Starts the program of the command line ("KAVO2.EXE", "TARLO_N.EXE
// kavo1.exe", "STAVRO"); the caller stops next, so the positions this
// program holds are released first and pass to the started program, and
// the batch lock it holds is handed on to it (batch_lock.h).
int Run_Next_Program(std::string_view command_line);

// Whether the program of the command line could be started: start_done,
// or the status of the refusal after showing the starter's message (a
// program that hands over to an outside program asks first, so that it can
// go on when that program is not installed).
int Check_Next_Program(std::string_view command_line);

// Runs a calculation kernel of the suite from its program information
// file ("trovix_k.pif" runs the program trovix_k of the program directory)
// in the current directory, or in the folder given, without arguments, and
// waits for its end: its exit status, or one of the kernel statuses below
// (each with a message). A kernel that has not ended after limit_ms is
// killed, so that a hung kernel cannot hold up a batch.
inline constexpr int kernel_not_suite_program = -1;
inline constexpr int kernel_not_installed = -2;
inline constexpr int kernel_start_failed = -3;
inline constexpr int kernel_timed_out = -4;
inline constexpr int kernel_time_limit_ms = 60000;
int Run_Pif_Rechenkern(std::string_view pif_file, int limit_ms = kernel_time_limit_ms,
                       const std::filesystem::path& folder = {});

// Starts the program of the command line beside the running one.
int Run_Next_Windows_Program(std::string_view command_line);
// The same for a command line given as its words: the program named by
// the first word gets the others as its arguments as they stand, so that
// no text of a word (a name from a data file) can become a word of its own.
// It is the next program of this program's chain (the text output program
// after a listing) and takes over the batch lock this program holds.
int Run_Next_Windows_Program(const std::vector<std::string>& words);

// Offers the file ("C:\Projekt\1.01" or "druck.lst", UTF-8) to a viewer
// of the text output program that this user runs on this installation,
// through its local socket: nonzero when the viewer took it and shows it;
// 0 when no viewer runs or it could not find the file (the caller then
// starts the text output program with the full command line).
int Run_MDI_Window(std::string_view file_path);

// The local socket of the text output program's viewer for this user and
// installation (program directory and drive C): in the user's runtime
// folder, else in a folder "/tmp/quendra-<uid>" that only the user can
// enter. Empty when no such private folder exists or can be made.
std::string text_output_socket_path();

// The manager program QFMAN of this user and installation takes requests on
// its socket (services/general/instance_socket.h): the running one is told
// at once, and the call returns after it has taken the request; when none
// runs, QFMAN is started with the request.
std::string manager_socket_path();

// Brings the manager program to the front ("/vordergrund"); a message when
// it is not installed. The caller ends next: the positions it holds are
// released first, so that the manager shows them free.
void SetForeground_QuendraQFManager();

// Tells the manager program to read the plan list again ("/aktualisieren").
// Without an installed manager there is nobody to tell: a notice on
// standard error, no box (it runs at every plan-list write).
void Aktualisieren_QuendraQFManager();

}  // namespace services
