// Names of a position's files, as the load-transfer store gives them.
//
// A source reference names a position relative to a project directory:
// an optional folder part, relative to the project directory and ending
// with a backslash (e.g. "..\..\W3\D1\" for another project), followed by
// either the position's file name ("dat0012", with or without an extension
// such as ".017") or the position's name as the plan list "PLANN" of that
// folder holds it ("Träger 1"). A position file name is the project
// directory followed by "dat" and the position number in four digits.
//
// The project directory is "<drive>:\<product folder>\W<n>\D1\": the
// project name is line 1 of "$.NAM" in the project folder "W<n>"; the
// volume is the product folder ("C:\QUENDRA"); the group is the plan that
// holds the position ("Plan 2" for positions 21 to 40).
//
// Every name comes back in the Windows character set (code page 1252);
// the files of the project hold them in OEM 850. Each function returns the
// length of the name (0 and more) or a status: -4 when a file it needs
// (the plan list, "$.NAM") cannot be read or the position is not in it,
// -2 when the text is no position file of a project directory.
#pragma once

#include "services/loadtransfer/load_status.h"

#include <string>
#include <string_view>

namespace services {

// Project directory + source reference -> the position's file name without
// extension ("C:\QUENDRA\W1\D1\dat0012"); callers append ".017".
LoadStatus Get_Position_File(std::string_view reference_path, std::string& file);

// The position's name (up to 16 characters) from the plan list of its
// folder, its number, its program code ("K.418") and its first text. A
// reference that gives the name itself and has no readable plan list
// returns that name with number 0.
LoadStatus Get_Position_Name(std::string_view file, std::string& name, int& number, std::string& program_code,
                             std::string& text1);

// The project name (up to 37 characters).
LoadStatus Get_Project_Name(std::string_view file, std::string& name);

// The volume (product folder) and the group (plan) of the file, up to 64 characters.
LoadStatus Get_Volume_Name(std::string_view file, std::string& name);
LoadStatus Get_Gruppe_Name(std::string_view file, std::string& name);

}  // namespace services
