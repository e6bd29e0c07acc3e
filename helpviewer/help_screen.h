// The help viewer "helpview": a help file of the help directory in its
// contents view, the index of all help files of the directory and a
// full-text search over them; the text of the chosen topic beside the list.
// One viewer runs per user and installation: a later start hands its file
// to the running one, which shows it.
#pragma once

#include <string>

namespace helpviewer {

// The viewer's main routine on the program thread, for the help file (host
// path); ends the program when the user leaves.
void run_viewer(const std::string& file);

}  // namespace helpviewer
