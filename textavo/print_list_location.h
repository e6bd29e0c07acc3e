// Where the print list of a request lies:
//   1. "/pos" names an existing file of the "/prj" folder (druck.lst): that file;
//   2. otherwise "/prj" is a catalogue name "<drive>:\<name>": the project
//      catalogue "<drive>:\QUENDRA\cpr00000.000" gives for the "$NAME:" line
//      of that name the folder of its "$PFAD:" line ("W1"), the project
//      directory "<drive>:\QUENDRA\W1\D1\"; a "/prj" that is a project
//      directory itself (it holds "PLANN") is taken as it stands;
//   3. the position name (exactly, 16 characters) gives its number in the
//      project's plan list and so the print list "dat####.003".
// Names are compared in UTF-8; the catalogue and the plan list hold OEM 850.
#pragma once

#include <string>

#include "textavo/command_line.h"

namespace textavo {

inline constexpr const char* catalogue_file = "cpr00000.000";
inline constexpr int print_list_code = 3;

struct Located {
  bool found = false;
  std::string print_list;         // the print list (a name of the programs, "C:\QUENDRA\W1\D1\dat0001.003")
  std::string project_directory;  // its folder, with the final backslash
  std::string project_name;       // UTF-8: the project's name for the page head
  std::string position_name;      // UTF-8
  std::string program_code;       // of the position in the plan list ("K.418"); empty for druck.lst
  std::string message;            // German: what was not found
};

Located find_print_list(const Request& request);

// The position's record in the plan list of the project directory (a name
// of the programs with the final backslash): its number (0 when the list
// has no such position) and its program code.
struct PlanEntry {
  int number = 0;
  std::string program_code;
};
PlanEntry position_in_plan_list(const std::string& project_directory, const std::string& position_name);

}  // namespace textavo
