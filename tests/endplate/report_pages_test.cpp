// The end-plate reports of the listing fixtures laid out on pages as the
// text output prints them: every drawing stands on the page of its caption
// ("Bild: ..."), directly below it, however far down the page the text
// before it reaches.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "textavo/page_layout.h"
#include "textavo/print_list_reader.h"

namespace {

namespace fs = std::filesystem;

std::string bytes_of(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The text of the caption above a picture: the last non-blank line before
// it on its page, blank when there is none.
std::string caption_above(const textavo::Page& page, const textavo::PagePicture& picture) {
  for (int k = picture.first_line - 1; k >= 0; --k) {
    const std::string& text = page.lines[static_cast<std::size_t>(k)].text;
    if (text.find_first_not_of(' ') != std::string::npos) return text;
  }
  return {};
}

TEST(EndPlateReportPages, EveryDrawingStandsBelowItsCaption) {
  int pictures = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(QUENDRA_TEST_DIR) / "listings")) {
    const fs::path list = entry.path() / "expected.003";
    if (!fs::exists(list)) continue;
    const textavo::PrintList items = textavo::read_print_list(bytes_of(list));
    // Every page length the text output could be set to, so that each
    // caption falls at the foot of some page.
    for (int page_lines = 30; page_lines <= textavo::lines_per_page; ++page_lines) {
      const textavo::Report report = textavo::lay_out(items, page_lines);
      for (std::size_t p = 0; p < report.pages.size(); ++p) {
        for (const textavo::PagePicture& picture : report.pages[p].pictures) {
          ++pictures;
          EXPECT_EQ(caption_above(report.pages[p], picture).rfind(" Bild: ", 0), 0u)
              << entry.path().filename() << ", " << page_lines << " lines a page: picture " << picture.file
              << " on page " << p + 1 << " without its caption above it";
          EXPECT_EQ(picture.lines, 25) << picture.file;
        }
      }
    }
  }
  EXPECT_GT(pictures, 0);
}

}  // namespace
