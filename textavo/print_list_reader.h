// The print list of a position: plain lines of up to 80 characters and the
// control records "('\',I4,I4,I4,A)" between them (a backslash, code,
// sub-code and text length in four columns each, then the text). Texts
// stay in OEM 850 here. The reader takes any bytes: whatever it cannot use
// becomes a note and reading goes on.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace textavo {

inline constexpr std::size_t print_line_width = 80;

struct PrintItem {
  bool control = false;  // a control record; otherwise a plain line
  int code = 0;
  int sub_code = 0;
  std::string text;     // the line, or the record's text (at most 80 characters)
  int line_number = 0;  // in the file, from 1
};

struct PrintList {
  std::vector<PrintItem> items;
  std::vector<std::string> notes;  // German, one per damaged line
};

PrintList read_print_list(std::string_view bytes);

}  // namespace textavo
