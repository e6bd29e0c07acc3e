// The profile-library editor TARLO_N: the families of the profile library
// "qwerte_n.bib" of the program directory with their profiles and the 28
// values of each; the user adds, changes and deletes the profiles of the
// user families (never those of the rolled families shipped from the
// tables) and saves the library. At the end the editor starts the program
// named on its command line again ("TARLO_N.EXE kavo1.exe").
#pragma once

#include <string>

namespace tarlo {

// The editor's main routine on the program thread; `caller` is the program
// to start at the end (empty: none). Ends the program.
void run_editor(const std::string& caller);

}  // namespace tarlo
