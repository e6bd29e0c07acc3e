// The options file "kavo_ein.opt": the user's preferred check options, as
// unformatted sequential records in the current directory. Record 1 holds
// Nopt1(1), Nopt2(1) and Nopt3(1); records 2 to 16 one word each,
// Nopt1(2..16); records 17 to 31 Nopt2(2..16).
#pragma once

#include <string>
#include <vector>

#include "beam/input/strein.h"

namespace beam {

inline constexpr int options_unit = 40;
inline constexpr int options_records = 31;

// The built-in check options of a new position when there is no options
// file (Nopt3(1) included).
void set_default_options(Strein& s);

// What the reader found: whether the file exists, how many records it took
// whole, and whether it stopped at a record that failed to read or held a
// value out of range (Nopt1(1) 1 to 4, Nopt2(1) 1 to 3, every other word
// 0 or 1).
struct OptionsRead {
  bool exists = false;
  int records = 0;
  bool damaged = false;
};

// Reads the options file into the option words of |s|: the words before a
// failure keep what was read, the others their values. A damaged file is
// removed, so that the next new position starts from the built-in defaults.
// Without the file nothing changes.
OptionsRead read_options_file(Strein& s);

// The records of an options file for quendra-files: "records: N", then
// "record K = V"; false with a German message for a damaged file.
bool list_options_file(const std::string& name, std::vector<std::string>& lines, std::string& error);

}  // namespace beam
