// The three small text files that pass settings between the programs and
// from one run to the next, one value per line:
//   "STEUERN"  the project's control file: five integers, the first the
//              number of plans
//   "LPOSN"    the last position worked on: number, name, texts 1 and 2,
//              program code
//   "stapcom"  the command file for a starting program: 43 lines (print
//              mode, print slots 1-20, action, batch counters, position,
//              print values, name, program file, texts, print switches)
// Integers are written with the narrowest "(iN)" that holds their characters
// into a 14-character text and read back with "(iN)" of the line's trimmed
// length.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/records/records.h"

namespace positions {

using platform::Text;

// Status of a line reader: the line was read and converted, or not.
inline constexpr int line_read = 0;
inline constexpr int line_failed = 1;

// Reads one integer line. At the end of the file, or when the line holds no
// integer (asterisks, letters), the value stays as it was, the unit number
// is negated and line_failed is returned.
int Lstapint(std::int32_t& value, std::string& work_text, int& unit);
// Writes one integer line: the value with as many digits as it has (sign
// included; 100000 and more with ten columns) in a 14-character text.
int Sstapint(std::int32_t value, std::string& work_text, int unit);

// STEUERN: the third argument is line 5 (print switch 3). Lsteun returns
// line_failed when a line is missing or holds no integer (the value stays).
int Lsteun(std::int32_t& line_1, std::int32_t& line_2, std::int32_t& line_5, std::int32_t& line_3, std::int32_t& line_4,
           int unit);
int Ssteun(std::int32_t line_1, std::int32_t line_2, std::int32_t line_5, std::int32_t line_3, std::int32_t line_4,
           int unit);

// LPOSN in the project directory. Llposn rewrites a missing, short or
// unreadable file with position 1 and blank name, texts and code; it leaves
// a file it could read open on the unit.
void Llposn(int& unit, int& status, std::int32_t& position_number, Text<16>& name, Text<50>& text_1, Text<50>& text_2,
            Text<5>& program_code);
void Slposn(int unit, int& status, std::int32_t position_number, const Text<16>& name, const Text<50>& text_1,
            const Text<50>& text_2, const Text<5>& program_code);

// The values of "stapcom", in the order of the reader's arguments.
struct CommandFile {
  std::int32_t print_mode = 0;                 // line 1
  std::array<std::int32_t, 20> print_slots{};  // lines 2-21
  std::int32_t action = 0;                     // line 22, the manager state word
  std::int32_t counter_1 = 0;                  // line 23
  std::int32_t counter_2 = 0;                  // line 24
  std::int32_t position_number = 0;            // line 25
  std::int32_t value_26 = 0;
  std::int32_t value_27 = 0;
  std::int32_t value_28 = 0;
  std::int32_t value_29 = 0;
  Text<16> position_name;       // line 34
  Text<50> position_text_2;     // line 37
  Text<50> position_text_1;     // line 36
  Text<14> position_file_name;  // passed through, not in the file
  Text<12> program_file;        // line 35
  float real_31 = 0.0f;
  float real_32 = 0.0f;
  float real_33 = 0.0f;
  std::int32_t switch_5 = 0;  // lines 40-43
  std::int32_t switch_6 = 0;
  std::int32_t switch_7 = 0;
  std::int32_t switch_8 = 0;
  Text<80> text_38;
  Text<80> text_39;
  std::int32_t flag_30 = 0;  // line 30, one digit
};

// Where reading "stapcom" stopped: line 0 when every line was read,
// otherwise the first line that is missing or holds no value of its kind.
struct CommandFileStatus {
  int failed_line = 0;
  bool ok() const { return failed_line == 0; }
};

// Reads "stapcom" on the open unit and closes it. Values of lines that fail
// stay as they were; the status names the first failed line.
CommandFileStatus Lstapcom(CommandFile& command, int unit);
// Writes "stapcom" on the open unit and closes it: print slot 8 and the two
// 80-character texts are cleared first (in the caller's values too).
int Sstapcom(CommandFile& command, int unit);

}  // namespace positions
