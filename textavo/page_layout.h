// The pages of a print list: 80 columns in a fixed-pitch font, a fixed
// number of text lines per page between the page head and the page foot.
// The control records break pages, keep blocks together, repeat the head
// lines of a table on its continuation pages, mark headings for the
// outline and reserve the lines into which a drawing is played. Texts are
// UTF-8 here.
#pragma once

#include <string>
#include <vector>

#include "textavo/print_list_reader.h"

namespace textavo {

// Text lines of a page between head and foot (A4 portrait).
inline constexpr int lines_per_page = 56;

// The picture window of a drawing in the 80 x 25 grid of the screen, as
// line 5 of the graphics configuration gives it: "left bottom right top rows
// columns". Only left and right are used on the page: the reserved lines
// are the height.
struct PictureWindow {
  int left = 1;
  int bottom = 25;
  int right = 80;
  int top = 1;
  int rows = 25;
  int columns = 80;
};

struct PagePicture {
  int first_line = 0;  // 0-based line of the page
  int lines = 0;       // reserved lines
  PictureWindow window;
  std::string file;  // the metafile's name in the project directory, as the record gives it
};

struct PageLine {
  std::string text;
  bool emphasised = false;
};

struct Page {
  std::vector<PageLine> lines;
  std::vector<PagePicture> pictures;
};

struct OutlineEntry {
  std::string title;
  int page = 0;  // 0-based
  int line = 0;
};

struct Report {
  std::vector<Page> pages;  // at least one
  std::vector<OutlineEntry> outline;
  std::string version;             // of record 21, UTF-8 and trimmed
  std::vector<std::string> notes;  // German
};

Report lay_out(const PrintList& list, int page_lines = lines_per_page);

}  // namespace textavo
