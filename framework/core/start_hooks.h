// The seams of program start and program end. The start-up steps that other
// layers of the framework carry out (command and control files, plan list,
// window set-up, mask state, graphics configuration, status line, menu) and
// the end of the program (chaining, the stop itself) are registered here by
// those layers; an unset start hook is skipped and the step is noted, so that
// a start on a bare installation says what it did not do. The framework's
// core calls them; the window part (install_window_start) fills them.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace framework {

// The hooks of the start steps of Inialr, numbered as in its head comment
// (program_start.h).
struct StartHooks {
  // Step 5: the command file "stapcom", opened on the unit; the reader
  // takes its values into comdru, commal, compos and comnam and closes it.
  std::function<void(int unit)> read_command_file;
  // Step 5: the control file "STEUERN" opened on the unit (the caller
  // closes it).
  std::function<void(int unit)> read_control_file;
  // Step 5: the last position "LPOSN" on the unit; position number out.
  std::function<void(int unit)> read_last_position;
  // Step 7: window set-up with the caption and the program code.
  std::function<void(const std::string& caption, const std::string& program_code)> set_up_window;
  // Step 7: exit clean-up when the window could not be set up.
  std::function<void()> end_mask;
  // Step 8: plan list in memory.
  std::function<void()> prepare_plan_list;
  // Step 9: mask state set-up and the graphics configuration on the unit.
  std::function<void()> init_mask;
  std::function<void(int unit)> load_graphics_configuration;
  // Step 12: the status line.
  std::function<void()> draw_status_line;
  // Step 13: grey (0) the menu items.
  std::function<void(int item, int state)> grey_menu_item;
};

struct EndHooks {
  // The short chaining of the central open's failure path ("ENDE ").
  std::function<void(const std::string& command)> chaiet;
  // Stops the program with the exit code; does not return.
  std::function<void(int exit_code)> stop;
  // The exit clean-up and the chaining to the next program with a command
  // of up to 30 characters ("STAVRO"); does not return.
  std::function<void(const std::string& command)> end_and_chain;
};

StartHooks& start_hooks();
EndHooks& end_hooks();

// Steps of the last start that found no hook, in order.
std::vector<std::string>& start_notes();

// The message of a file that cannot be opened, through the general services.
void show_open_error(const std::string& full_name, int code);
// An error box of the general services (text and title in UTF-8).
void show_error_box(const std::string& text, const std::string& title);
// Chains with a five-character command through the short chaining.
void chain_short(const std::string& command);
// Ends the program with the exit code; never returns.
[[noreturn]] void stop_program(int exit_code);
// The exit clean-up (the end_mask hook), then the chaining with the command
// through the end_and_chain hook; without it the program stops. Never
// returns.
[[noreturn]] void end_and_chain(const std::string& command);

}  // namespace framework
