// What the manager shows of the current project: its name and directory, and
// every position of its plan list with the program that owns it and its
// state (input saved, computed, print list, temporary save, held by whom).
#pragma once

#include <string>
#include <vector>

namespace manager {

// The program of a position code from the program-name file "pronamew".
struct ProgramName {
  std::string code;         // "K.418"
  std::string first;        // "kavo1.EXE" (trimmed)
  std::string second;       // "KAVO": the name the chain passes after "/s"
  std::string designation;  // "Stahlträger DIN 18800" (OEM 850)
};

struct PositionRow {
  int number = 0;             // position number (record of the plan list)
  std::string name;           // OEM 850, trimmed
  std::string text_1, text_2;  // OEM 850, trimmed
  std::string code;           // program code
  ProgramName program;        // empty names when "pronamew" has none
  bool input = false;         // program flag 1: the data file exists
  bool computed = false;      // program flag 3 (print list of a calculation) or 7 (result values)
  bool print_list = false;    // the print list file (code 3) exists
  bool temporary = false;     // number 15: the position holds a temporary save
  std::string holder;         // the user of the program that holds it (UTF-8); empty: free
  int holder_pid = 0;
  std::string changed;        // the change date of the record
};

struct Project {
  std::string directory;  // path-table entry 2 ("C:\QUENDRA\W1\D1\")
  std::string name;       // OEM 850, from "$.NAM"
  char drive = 'C';
  int number = 0;
  std::vector<PositionRow> positions;
};

// The current project as the path table names it, with every position of
// its plan list in number order.
Project read_project();

// The program names of "pronamew" for a program code; codes without a
// record give empty names.
ProgramName program_name(const std::string& code);

// The code of the program named by the chain's "/s NAME": its second name,
// its first name or the first name without ".EXE", without regard to case;
// empty when "pronamew" names no such program.
std::string code_of_program(const std::string& name);

// The state letters of a row: E input, B computed, D print list,
// Z temporary save, G held ("E B D  " ...), six characters.
std::string state_letters(const PositionRow& row);

}  // namespace manager
