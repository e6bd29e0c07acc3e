// Values from other positions for the "L" key of a field: which programs'
// positions the position list offers.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace positions {

// Sets the four program-selection words from up to 32 digits "0"/"1":
// digit k (1 to 32) weighs 2^((k - 1) mod 8) in word (k - 1) / 8 + 1;
// missing digits, and characters that are no digit, count 0.
void Lmslun(std::string_view digits, int length);

// A position the "L" key can offer: program flag 7 "1" in its PLANN record
// (it has result values), with the four program-bit characters of that
// record (columns 367-370).
struct LKeyPosition {
  std::string name;  // 16 characters
  int number = 0;
  std::array<unsigned char, 4> program_bits{};
};

// The positions of the current project (directory from line 1 of
// "NAMPR.TXT" in the current directory) with result values, in plan order.
// Kept in memory, not in a file: the list is read again when the project
// directory changed since the last call, and with read_again (a position
// list opened anew, which then offers the positions computed since the
// last one). ok false when NAMPR.TXT, STEUERN, POSITN or PLANN cannot be
// read.
struct LKeyPositions {
  bool ok = false;
  std::string project_directory;
  std::vector<LKeyPosition> positions;
};
const LKeyPositions& l_key_positions(bool read_again = false);

// Every named position of a project directory ("C:\QUENDRA\W2\D1\"), in
// plan order; empty when its STEUERN, POSITN or PLANN cannot be read.
struct ProjectPosition {
  std::string name;  // 16 characters
  int number = 0;
};
std::vector<ProjectPosition> project_positions(std::string_view project_directory);

// True when one of the position's program-bit characters shares a bit with
// the program-selection word of its place.
bool offered_by_program_bits(const LKeyPosition& position);

// A named result value of a position's value file "DATxxxx.007": its name
// (characters 1-15), the value's text (characters 20-27) and the value read
// from it with "(F8.3)".
struct LKeyValue {
  std::string name;
  std::string text;
  double value = 0.0;
};
// The lines of a value file that match the line filter: blank every line;
// "M  " or "H  " the lines with that letter in column 16; any other the
// lines whose columns 16-18 equal it. A line whose characters 20-27 do not
// read as a number is not offered (no field may receive 0 by a pick).
// ok false when the file cannot be read.
struct LKeyValues {
  bool ok = false;
  std::vector<LKeyValue> values;
};
LKeyValues l_key_values(std::string_view project_directory, int position_number, std::string_view line_filter);

}  // namespace positions
