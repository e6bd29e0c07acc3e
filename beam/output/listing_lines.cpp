/*
 * Builds listing lines as 80-character strings that are filled from a mask format, edited by
 * columns and handed to the print list. The column edits first bring the line to 80 characters, so
 * a shorter string can be passed too.
 */
#include "beam/output/listing_lines.h"

#include "beam/input/strein_words.h"
#include "beam/output/error_report.h"
#include "framework/core/mask_header.h"
#include "framework/core/print_list.h"
#include "framework/core/text_utils.h"
#include "platform/system/codepage.h"
#include "platform/system/text.h"

namespace kavo3 {

void control(int code, int sub_code) {
  int unused = 0;
  framework::Zeilzn(code, sub_code, unused, 1, " ");
}

void heading_record(std::string_view text) {
  const std::string t(platform::trim_blanks(text));
  int unused = 0;
  framework::Zeilzn(30, 0, unused, static_cast<int>(t.size()), t);
}

void empty_line() { framework::Fnwz7(1, " "); }

void message(std::string_view utf8) {
  empty_line();
  // Converted first because Erzeile counts bytes: an umlaut takes two in UTF-8 but one in the OEM
  // code page.
  Erzeile(platform::utf8_to_oem(utf8));
}

std::string formatted(int n, const platform::OutItems& items) {
  std::string line(80, ' ');
  const std::string format(platform::trim_blanks(framework::msktxt(n)));
  if (platform::write_internal(line, format, items) != platform::ios::ok) line.assign(80, ' ');
  line.resize(80, ' ');
  return line;
}

void place(std::string& line, int column, std::string_view text) {
  line.resize(80, ' ');
  for (std::size_t k = 0; k < text.size(); ++k) {
    const int c = column + static_cast<int>(k);
    // Characters outside the line are dropped, not moved: "abc" at column 79 leaves "ab" in 79 and
    // 80.
    if (c >= 1 && c <= 80) line[static_cast<std::size_t>(c - 1)] = text[k];
  }
}

void blank(std::string& line, int from, int to) {
  line.resize(80, ' ');
  for (int c = std::max(from, 1); c <= std::min(to, 80); ++c) line[static_cast<std::size_t>(c - 1)] = ' ';
}

void print(const std::string& line) { framework::Wprint(line); }

bool explanations_wanted() { return nopt3(strein, 1) == 1; }

}  // namespace kavo3
