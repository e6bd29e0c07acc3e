// The help files of an installation from their sources (data/help/hilfe):
// every source ".hlp" is checked and written into the help directory under
// its name, and "helpquen.ini" (section = program code, key "name": the
// help file of the program's help command) from the list "helpquen.txt"
// of the sources, one line "PROGRAMMCODE DATEI" each.
#pragma once

#include <string>
#include <vector>

namespace helpviewer {

// False with German messages when a source does not check, the list names
// a file that is no source, or a file cannot be written; `written` gets the
// host paths made.
bool install_help_files(const std::string& source_dir, const std::string& help_dir, std::vector<std::string>& written,
                        std::vector<std::string>& errors);

// mkhilfe SOURCE_DIR HELP_DIR.
int mkhilfe_main(int argc, char** argv);

}  // namespace helpviewer
