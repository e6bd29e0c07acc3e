// The project manager QFMAN: the positions of the current project with their
// programs and states, and what the user does with them: open a position in
// its input program, compute positions (one batch through the batch
// program), show a report in the text output program, start a program for
// a new position, change the project. One manager runs per user and
// installation; later starts hand their command line to it ("/s PROGRAM"
// shows that program's positions, "/vordergrund" brings the manager to the
// front, "/aktualisieren" makes it read the plan list again).
#pragma once

#include <string>
#include <vector>

namespace manager {

// What a command line of the manager asks for.
struct Request {
  bool foreground = false;  // "/vordergrund"
  bool refresh = false;     // "/aktualisieren"
  bool filter = false;      // "/s NAME": the positions of that program only
  std::string program;      // NAME as given
  std::vector<std::string> unknown;  // words the manager does not know
};
Request request_of_words(const std::vector<std::string>& words);

// The manager's main routine on the program thread; `words` are the
// arguments of its own start. Ends the program when the user leaves.
void run_manager(const std::vector<std::string>& words);

}  // namespace manager
