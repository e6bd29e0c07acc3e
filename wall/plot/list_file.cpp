/*
 * Builds the lines of the list file and writes them to its unit. Headings and ListLine bring their
 * text through DRZEIL, which blanks the tail and passes the line to write_list_line; count records
 * go straight from DRFREI to the file. Both ways fill the shared txtvel.line_buffer, so its
 * earlier contents are lost with each line written. The order of the records matters, because
 * Ausdru later reads them strictly in sequence.
 */
#include "wall/plot/list_file.h"

#include <algorithm>
#include <cstdint>

#include "framework/core/file_open.h"
#include "incl/comfilgr.h"
#include "incl/gracom.h"
#include "incl/txtvel.h"
#include "platform/records/records.h"
#include "wall/plot/numbered_texts.h"

namespace wall {

namespace {

constexpr int buffer_width = 80;
// Counts that the list conversion knows as count records ("('$',I2)" with a
// blank, "-", "1" or "2" in the second column).
constexpr int lowest_count = -9;
constexpr int highest_count = 29;

void write_buffer() {
  platform::records().write(gracom.list_unit, "(A72)", {txtvel.line_buffer});
}

// Text t in a buffer of the writer's own and its length.
std::string numbered(int t, int& len) {
  std::string text(buffer_width, ' ');
  Extvel(t, text, len);
  return text;
}

}  // namespace

void open_list_file() {
  // The kernel input of the steel-beam calculation bears the same name
  // ("arb2" in its program directory); the programs run one after the
  // other, so the two never meet.
  int status = 0;
  framework::Openan(gracom.list_unit, status, 4, "ARB2", framework::open_unknown, framework::form_formatted,
                    framework::access_sequential, 0, comfilgr.group[work_file_group - 1]);
}

// The shared buffer is blanked before the copy, so text must not be a view into that buffer.
void write_list_line(std::string_view text) {
  txtvel.line_buffer.assign(buffer_width, ' ');
  txtvel.line_buffer.replace(0, std::min<std::size_t>(text.size(), buffer_width),
                             text.substr(0, std::min<std::size_t>(text.size(), buffer_width)));
  write_buffer();
}

void DRZEIL(std::string& text, int n) {
  if (text.size() < static_cast<std::size_t>(buffer_width)) text.resize(buffer_width, ' ');
  const std::size_t from = static_cast<std::size_t>(std::clamp(n, 0, static_cast<int>(text.size())));
  // Blanking from n on also removes the NUL that Extvel sets behind the text, which would
  // otherwise land in the file.
  std::fill(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), ' ');
  write_list_line(std::string_view(text).substr(0, list_line_width));
}

// Because its count is positive, the empty line also ends an open table during the conversion.
void DRLEER() {
  DRFREI(1);
  write_list_line("");
}

void DRFREI(int n) {
  txtvel.line_buffer.assign(buffer_width, ' ');
  // Without the clamp, 30 would become "$30", whose "3" Ausdru does not take for a count, and -10
  // would not fit the two columns and give asterisks.
  platform::write_internal(txtvel.line_buffer, "('$',I2)", {static_cast<std::int32_t>(std::clamp(n, lowest_count, highest_count))});
  write_buffer();
}

void DRUEBE(int t, int n) {
  DRFREI(n);
  DRLEER();
  // The text line has to follow at once, since Ausdru takes whatever line comes next as the
  // heading.
  write_list_line("$UEBER");
  int len = 0;
  std::string text = numbered(t, len);
  DRZEIL(text, len);
  DRLEER();
  DRLEER();
}

void DRUEB2(int t, int n) {
  DRFREI(n);
  int len = 0;
  std::string text = numbered(t, len);
  DRZEIL(text, len);
  DRLEER();
}

void DRTBUE(int t, int n) {
  // Two texts give the count 4. The count must come before "$TBON", because being positive it
  // closes a table that is still open.
  DRFREI(n + 2);
  write_list_line("$TBON");
  int longest = 0;
  int leftmost = buffer_width;
  for (int k = 0; k < n; ++k) {
    int len = 0;
    std::string text = numbered(t + k, len);
    const std::size_t first = std::string_view(text).substr(0, static_cast<std::size_t>(len)).find_first_not_of(' ');
    if (first != std::string_view::npos) leftmost = std::min(leftmost, static_cast<int>(first) + 1);
    longest = std::max(longest, len);
    DRZEIL(text, len);
  }
  std::string underline(static_cast<std::size_t>(longest), ' ');
  // If the only text is "  Layer", leftmost is 3 and longest is 7, so the underline is two blanks
  // and five dashes. With blank texts leftmost stays at 80 and no dash is set.
  for (int column = leftmost; column <= longest; ++column) underline[static_cast<std::size_t>(column - 1)] = '-';
  write_list_line(underline);
  write_list_line("$TBOF");
}

int ListLine::text(int n, int col) {
  std::string t;
  int len = 0;
  Extvel(n, t, len);
  return chars(t.substr(0, static_cast<std::size_t>(len)), col);
}

int ListLine::value(const platform::OutItem& v, std::string_view format, int col) {
  std::string field;
  platform::write_internal(field, format, {v});
  return chars(field, col);
}

int ListLine::window(const platform::OutItem& v, std::string_view format, int col) {
  clear_from(col);
  return value(v, format, col);
}

// Characters outside columns 1 to 80 are dropped, but the returned column counts them: five
// characters at column 78 fill 78 to 80 and return 83.
int ListLine::chars(std::string_view s, int col) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    const std::size_t at = static_cast<std::size_t>(col - 1) + i;
    if (at < buffer_.size()) buffer_[at] = s[i];
  }
  return col + static_cast<int>(s.size());
}

void ListLine::clear_from(int col) {
  for (std::size_t at = static_cast<std::size_t>(std::max(col, 1) - 1); at < buffer_.size(); ++at) buffer_[at] = ' ';
}

void ListLine::write(int length) {
  DRZEIL(buffer_, length);
  buffer_.assign(buffer_width, ' ');
}

}  // namespace wall
