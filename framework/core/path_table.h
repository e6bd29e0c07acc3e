// The path table and the location of the current project: the path-table
// file "rechnen" of the program directory, the project search over the
// drives, the current-project file "nampr.txt", the project name files
// "$.NAM" and the names of a position's data files.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/records/records.h"

namespace framework {

// The program directory without a drive (path-table entry 6).
inline constexpr std::string_view program_directory = "\\quendra\\p1w\\";
// The highest project number the search and the dialogs look at.
inline constexpr int last_project_number = 80;

// Entry k (1 to 10) and its length.
void Pfadget(int k, int& length, platform::Text<80>& text);
void Pfadset(int k, int length, const platform::Text<80>& text);

// Loads the path table from the path-table file and makes sure a current
// project exists; stops the program when no drive holds one.
void Pfadx(int unit, int& status, int name_length, std::string_view name);

// Writes entry k into record max(k + 4, 5) of the path-table file; with
// memory switch 1 also into the table.
void Pfadwr(int k, int length, const platform::Text<80>& text, int unit, int& status, int memory_switch,
            int name_length, std::string_view name);
// Writes and reads record r of the path-table file: a length (cut to 50) and
// 50 characters.
void Pfadrsw(int r, int length, const platform::Text<80>& text, int unit, int& status, int name_length,
             std::string_view name);
void Pfadrsl(int r, int& length, platform::Text<80>& text, int unit, int& status, int name_length,
             std::string_view name);
// Program-code slot k (1 to 16) and its number.
void Pfadcod(int k, int& number, platform::Text<5>& code);
// Loads record 1 and the program-code slots 1 to 14 (records 2 and 3).
void Pfadcdl(int unit, int& status, int name_length, std::string_view name);
// The project search of the older single-project layout ("...\QUENDRA\WW\D1\PLAN.DAT").
void Pfadww(int unit, int& status, int name_length, std::string_view name);

// Project directory of project n on the drive: "C:\QUENDRA\W7\D1\".
std::string project_directory(char drive, int n);
// Name file of a project directory: "C:\QUENDRA\W7\D1\" -> "C:\QUENDRA\W7\$.NAM".
std::string name_file_of(std::string_view directory);
// Project number in a project directory: the number after the "W" that
// follows the second backslash (7 for "C:\QUENDRA\W7\D1\"); 0 when none.
int project_number_of(std::string_view directory);

// The current project from "rechnen" (record 6) and its "$.NAM": drive
// "X:", name, number. 1, or 0 when a file cannot be opened.
int Rdrechn(platform::Text<2>& drive, platform::Text<39>& name, int& number);
// The same for a given project directory.
int Rdnamf(std::string_view directory, platform::Text<2>& drive, platform::Text<39>& name, int& number);
// The name of project n on the drive, converted to the window character set
// (UTF-8). 1, or 0 when its name file is missing.
int Rdnamn(char drive, int n, std::string& name);
// Makes project n on the drive current: "rechnen" record 6, the dialog
// record, "nampr.txt" line 1. 1, or 0 when a file cannot be opened.
int Wrnampr(char drive, std::string_view name, int n);
// 1 when the drive answers, 0 when it is not ready (no folder stands for it).
int Lwtest(char drive);

// ---- Project dialogs (the window host's dialogs 113 and 114 call these) ----

// Dialog 113 on opening: the current project of the dialog record.
struct ProjectInfo {
  bool found = false;  // false: the dialog stays empty
  std::string drive;   // "C:"
  std::string name;    // window character set
  int number = 0;
  bool change_enabled = false;  // button 3, disabled while the project-change lock is 1
};
ProjectInfo project_info_on_open();

// Dialog 114, drive list: "[-C-]" for each ready drive C to Z with at least
// one project among 1 to 80; index of the current drive (-1 when absent).
struct DriveList {
  std::vector<std::string> items;
  int current = -1;
};
DriveList project_dialog_drives();

// Dialog 114, project list of a drive: names in order of the number and the
// numbers by list position; index of the current project (-1 when absent).
struct ProjectList {
  std::vector<std::string> names;
  std::vector<int> numbers;
  int current = -1;
};
ProjectList project_dialog_projects(char drive);

// Dialog 114, OK: the chosen drive text ("[-D-]"), the chosen list index
// and the list become the selection of the dialog record. Result 1.
int project_dialog_ok(const std::string& drive_text, int list_index, const ProjectList& list);

// Menu command 119 after dialog 113 returned 1: makes the selection current
// unless it is the project current on disk or the change lock is set.
// True when the project changed (the caller raises the project-changed event).
bool Project_change();

}  // namespace framework
