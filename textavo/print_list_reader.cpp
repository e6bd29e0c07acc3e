/*
 * Breaks the bytes of a print list into items in file order. A line starting with a backslash is
 * taken as a control record with three numbers and a text, every other line as plain text. Damaged
 * input does not end the reading: a control record with unusable numbers is dropped, a text that
 * is too long is cut, and each case leaves a note with its line number.
 */
#include "textavo/print_list_reader.h"

#include "platform/records/records.h"
#include "platform/system/text.h"

namespace textavo {
namespace {

constexpr std::size_t field_width = 4;
// One backslash and three fields of four columns: the text starts at offset 13.
constexpr std::size_t record_head = 1 + 3 * field_width;

std::string where(int line_number) { return "Druckliste, Zeile " + std::to_string(line_number) + ": "; }

// One four-column integer field of a control record.
bool read_field(std::string_view line, std::size_t at, int& value) {
  if (line.size() < at + field_width) return false;
  const std::string field(line.substr(at, field_width));
  // A blank field is refused here and not left to read_internal. The value is stored only after a
  // successful read.
  if (platform::trim_blanks(field).empty()) return false;
  std::int32_t v = 0;
  if (platform::read_internal(field, "(I4)", {v}) != platform::ios::ok) return false;
  value = v;
  return true;
}

}  // namespace

PrintList read_print_list(std::string_view bytes) {
  PrintList list;
  int line_number = 0;
  std::size_t at = 0;
  while (at < bytes.size()) {
    std::size_t end = bytes.find('\n', at);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(at, end - at);
    at = end + 1;
    ++line_number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    PrintItem item;
    item.line_number = line_number;
    if (!line.empty() && line.front() == '\\') {
      int length = 0;
      // The fields start at offsets 1, 5 and 9. Once all three are read, the line has at least 13
      // characters, which the substr below relies on.
      if (!read_field(line, 1, item.code) || !read_field(line, 1 + field_width, item.sub_code) ||
          !read_field(line, 1 + 2 * field_width, length) || length < 0) {
        list.notes.push_back(where(line_number) + "Steuersatz mit ungültigen Zahlen übergangen.");
        continue;
      }
      const std::string_view rest = line.substr(record_head);
      std::size_t n = static_cast<std::size_t>(length);
      if (n > rest.size()) {
        list.notes.push_back(where(line_number) + "Textlänge " + std::to_string(length) +
                             " des Steuersatzes reicht über das Zeilenende.");
        n = rest.size();
      }
      // Checked after the first limit, so one record can leave two notes: length 100 with 90
      // characters present is reduced to 90, then to 80.
      if (n > print_line_width) {
        list.notes.push_back(where(line_number) + "Text des Steuersatzes länger als 80 Zeichen, gekürzt.");
        n = print_line_width;
      }
      item.control = true;
      item.text = std::string(rest.substr(0, n));
    } else {
      // Trimmed before it is measured, so blanks padding a line beyond column 80 cause no note. An
      // empty line still becomes an item.
      line = platform::trim_right_blanks(line);
      if (line.size() > print_line_width) {
        list.notes.push_back(where(line_number) + "Zeile länger als 80 Zeichen, gekürzt.");
        line = line.substr(0, print_line_width);
      }
      item.text = std::string(line);
    }
    list.items.push_back(std::move(item));
  }
  return list;
}

}  // namespace textavo
