// The one reader of metafile records, shared by every player (the mask
// picture player, the help dialog's player, the page painter of the text
// output): the two header lines, then records of an opcode line and its value
// line. Record 67 has no value line; record 8 is followed by its text line;
// record 0 by lines that the player's rules name. A line longer than the
// player's limit is read in pieces, each piece taken as a line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace framework {

struct MetafileRecord {
  int opcode = -1;             // -1 when the opcode line holds no integer
  std::vector<double> values;  // the numbers of the value line, in order
  bool values_ok = true;       // false when a token of the value line is no number
  std::string text;            // record 8: its text line
};

struct MetafileRules {
  int record_0_lines = 2;        // further lines that follow the value line of record 0
  std::size_t line_limit = 253;  // characters of one read
};

enum class MetafileRead { record, end_of_file, cut_short };

class MetafileReader {
 public:
  MetafileReader(int unit, MetafileRules rules);
  ~MetafileReader();
  MetafileReader(const MetafileReader&) = delete;
  MetafileReader& operator=(const MetafileReader&) = delete;

  // Opens the file for reading; false when it cannot be opened.
  bool open(std::string_view name);
  // Reads the two header lines; false when the file ends before them.
  bool header();
  // The next record: record, end_of_file at an opcode line, cut_short when
  // the file ends inside a record (its value or text line is missing).
  MetafileRead next(MetafileRecord& record);

 private:
  bool line(std::string& out);
  int unit_;
  MetafileRules rules_;
  bool open_ = false;
  std::string rest_;  // the part of a long line not yet taken
  bool have_rest_ = false;
};

// The numbers of a value line; false when a token is no number.
bool parse_values(std::string_view line, std::vector<double>& values);

}  // namespace framework
