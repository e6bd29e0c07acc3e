// The end of a program: the exit clean-up Endmsk, and the chaining that turns
// the next command into a start of the right program before the program
// stops. "START", "ENDE" and a blank command return to the manager program,
// "DUVO" starts the text output program for the position's print list,
// "VUDU" the manager for this program's data, any other command goes to the
// program starter of the general services. Programs are started from an
// argument vector, never through a shell.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace framework {

// The starters of the general services that the chaining calls; replaced in
// tests by recording ones. Command lines end at a NUL; the text output
// program and the manager are started from the words of their command
// lines, which are never joined into a line and split again (a name from a
// file that holds a blank or a line end stays one argument).
struct ProgramStarter {
  std::function<int(std::string_view command_line)> run_next_program;                  // Run_Next_Program
  std::function<int(const std::vector<std::string>& words)> run_next_windows_program;  // Run_Next_Windows_Program
  std::function<int(std::string_view file)> run_mdi_window;                    // Run_MDI_Window
  std::function<void()> set_foreground_manager;                                // SetForeground_QuendraQFManager
};

// The starters in use (those of the general services unless replaced).
ProgramStarter& program_starter();
// The starters of the general services.
ProgramStarter general_services_starter();

// The clean-up of the window side at exit (the clock timer, the frame menu);
// set by the window set-up, empty without a window.
std::function<void()>& window_clean_up();

// Exit clean-up: stops the clock timer of the mask window, releases the
// whole-window and the region image buffers.
void Endmsk();

// Shows "LADE PRG" in the clock field of the status line, chains with
// Chai30 and stops the program. Callers run Endmsk first.
[[noreturn]] void Chaend(std::string_view command);

// Carries out the command (the first 30 characters count); returns after
// starting a program, except for the return to the manager, which ends the
// program itself.
void Chai30(std::string_view command);

// The current project's directory as the project catalogue "cpr00000.000"
// of the product root names it: drive, ":\", the catalogue name, "\".
struct ProjectDirectory {
  std::string text;
  int length = 0;
};
ProjectDirectory Cprdir();

// The short chaining of the central open's failure path: "LADE PRG", unit 31
// closed; "ENDE " stops the program at once, any other command is started
// through Run_Next_Program and the call returns.
void Chaiet(std::string_view command);

// Registers Chaiet as the short chaining of program start and file open.
void install_exit_chaining();

}  // namespace framework
