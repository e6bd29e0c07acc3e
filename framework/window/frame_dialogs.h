// The dialogs of the frame window that belong to the application: the about
// box (dialog 103), the project dialog (113, with the project choice 114
// behind its button 3), the temporary-save question (112) and the
// input-list window of a batch listing. The window host opens the first two
// through its hooks of commands 127 and 119; headless, every one takes its
// answer from the script ("answer ok" ...) or notes what it shows on
// standard error. Texts UTF-8.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace framework {

// A project of dialogs 113 and 114.
struct ProjectChoice {
  char drive = 'C';
  std::string name;  // UTF-8
  int number = 0;
};

// What the project dialog shows and changes.
struct ProjectDialogHooks {
  // Current project for dialog 113; false leaves the dialog empty.
  std::function<bool(ProjectChoice&)> current;
  // Drives that hold projects, for dialog 114.
  std::function<std::vector<char>()> drives;
  // Projects of a drive, in order of their numbers.
  std::function<std::vector<ProjectChoice>(char drive)> projects;
  // Makes a choice current; true when the project changed (raises 20112).
  std::function<bool(const ProjectChoice&)> change;
  // The project-change lock: while true, dialog 113 offers no choice.
  std::function<bool()> locked;
};

// Command 119 opens the project dialog on these hooks.
void install_project_dialog(ProjectDialogHooks hooks);

// Command 127 opens the about box of the program with this number (digits 3
// to 5 of the program code, e.g. 418); the box names it when it is above 64.
void install_about_box(int program_number);

// Dialog 112: keep the unsaved input as a temporary save? 1 yes, 0 no.
int temporary_save_question();

// An input program that writes the listing of one position in a batch run
// shows, in place of its frame window, a small window that names the
// program and the position; headless: one line on standard error.
void show_input_list_window(const std::string& program, const std::string& position);

}  // namespace framework
