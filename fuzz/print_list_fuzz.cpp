// Print lists: the input is the file of a position's print list; the
// reader and the page layout take any bytes, and the pages stay within
// their bounds (lines per page, 80 characters, pictures inside the page).
#include <cstdlib>

#include "textavo/page_layout.h"
#include "textavo/print_list_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const textavo::Report report =
      textavo::lay_out(textavo::read_print_list(std::string_view(reinterpret_cast<const char*>(data), size)));
  if (report.pages.empty()) std::abort();
  for (const textavo::Page& page : report.pages) {
    if (page.lines.size() > static_cast<std::size_t>(textavo::lines_per_page)) std::abort();
    for (const textavo::PageLine& line : page.lines) {
      std::size_t characters = 0;
      for (const unsigned char c : line.text) characters += (c & 0xC0) != 0x80;
      if (characters > textavo::print_line_width) std::abort();
    }
    for (const textavo::PagePicture& p : page.pictures)
      if (p.first_line < 0 || p.lines < 0 || p.first_line + p.lines > textavo::lines_per_page) std::abort();
  }
  return 0;
}
