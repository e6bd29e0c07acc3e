// The start interface file "arbi" with which one program hands a position
// to the next (path-table entry 4), and the print parameters that travel
// with it in comdru. Reading "arbi" takes the position's lock for a program
// that locks positions; writing it releases the lock.
//
// The twenty lines:
//   1 "(20A1)" program flags         2 "(15I5)" numbers (13: version text)
//   3 "(15F10.3)" reals              4 "(I5)" position number
//   5 "(I5)" a passed-on integer     6-8 position texts 1, 2, 3
//   9 position name                  10 position file name "dat####.###"
//   11 program code                  12 "(I5)" program index
//   13 version text                  14 program title
//   15-17 three names of 14          18 project directory
//   19 a further text                20 a name of 14 (may be missing)
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/records/records.h"
#include "positions/plan_file.h"

namespace positions {

struct StartInterface {
  Text<16> position_name;
  std::int32_t position_number = 0;
  std::int32_t line_5 = 0;
  ProgramFlags flags{};
  PositionNumbers numbers{};
  PositionReals reals{};
  Text<50> text_1;
  Text<50> text_2;
  Text<34> text_3;
  Text<14> position_file_name;
  Text<5> program_code;
  Text<5> version;
  Text<50> program_title;
  Text<14> name_15;
  Text<14> name_16;
  Text<14> name_17;
  std::int32_t program_index = 0;
  int line_18_length = 0;
  std::string line_18;  // up to 80 characters
  int line_19_length = 0;
  std::string line_19;
  int line_20_length = 0;
  Text<14> line_20;
  StartInterface() { flags.fill('0'); }
};

// Reads "arbi" on the unit. A program that locks positions takes the
// project directory of line 18 as path-table entry 2 (only a project
// directory of the installation: drive, "\QUENDRA\W<n>\D1\" with n 1 to 80,
// holding a plan list) and the position's lock; a position held by another
// program, or one that cannot be locked, ends the program with a message
// and the chaining to the recording starter "STAVRO". A file of fewer than
// 19 lines, or a line 18 that names no project, ends the program through
// the failure path of the central open. The reals are left untouched.
void Pllir(int unit, StartInterface& start);

// Writes "arbi" on the unit. Line 18 is path-table entry path_index (1 to
// 10) or else the first text_length characters of line_18 (blank for a
// length of 1 or less); line 19 exactly line_19_length characters. A
// program that locks positions releases the position afterwards.
void Plsir(int unit, const StartInterface& start, int path_index, int text_length, const std::string& line_18_text,
           int line_19_length, const std::string& line_19_text, const Text<14>& line_20_name);
// Plsir writes into an existing "arbi" only; a fresh installation has none
// yet: this creates it empty (path-table entry 4) when it is missing.
void create_start_interface_file(int unit);

// The record of the position in compos as this program hands it on to the
// program `program_code`: flags, numbers, reals, texts, name and number of
// compos, its position file name (compos.data_file_name), the version and
// title of this program, the names of codes 3 and 2 of the position, the
// description file name (characters 1-8 of the position file name) and the
// program slot of commal; line 5 is 1.
StartInterface start_interface_of_position(const Text<5>& program_code);

// The position a calculation program takes over from its start interface
// record into compos: name, number, program code and the two texts.
void take_position(const StartInterface& start);

// Print parameters by kind: 1 slot n (1-40), 2 second-table entry n (1-50),
// 3 to 8 switches 3 to 8 (set); 101, 102, 105, 106, 108 get. 0 done, 1 for
// a kind not in that list or an index out of range (nothing changed).
int Druparm(int kind, int index, std::int32_t& value, const std::string& text = {}, int flag = 0);
// Mode 1: value := print slot (1-40); mode 2: slot := value; anything else
// does nothing.
void Druslot(int mode, int slot, std::int32_t& value);
// Page-head texts: 1 position name (16), 2 and 3 head texts (37 characters
// taken), 4 page-head title (50), 5 version text (5); from the first length
// characters of the text, the rest blank with "." in column 50.
void Drucom(int kind, int length, const std::string& text);

// True when the text is the project directory of a project of this
// installation: a drive with a root, "\QUENDRA\W<n>\D1\" for n 1 to 80,
// and a plan list in it.
bool is_installation_project_directory(std::string_view directory);

// The folder of a name of the programs with its "." and ".." parts resolved
// ("C:\QUENDRA\W1\D1\..\..\W2\D1\dat0001" gives "C:\QUENDRA\W2\D1\");
// empty when a ".." would climb above the drive.
std::string resolved_folder(std::string_view name);

}  // namespace positions
