// Every shipped mask file read element by element as the mask reader reads
// it, and the layout of what its masks draw on the 80 x 25 cells: every
// element carries as many text lines as its parameter line says and no line
// is longer than a record; a text stays within its width and, with its
// panel, on the screen; a pull-down list is one cell wider than its longest
// item (the raised edge of its buttons takes the last cell) and stays on
// the screen; and no two framed panels (the buttons and title boxes a mask
// draws) share a cell, nor does the text of one element fall on another's
// panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/framework/mask_file_elements.h"

namespace {

namespace fs = std::filesystem;
using mask_files::characters;
using mask_files::Element;
using mask_files::Mask;
using mask_files::trim_right;

constexpr int screen_rows = 25, screen_columns = 80;

// The cells (row, first column, last column) an element covers: a text
// element its non-blank runs, a framed text its whole panel.
struct CellRun {
  int row, first, last;
  bool panel;
};

std::vector<CellRun> runs_of(const Element& e) {
  std::vector<CellRun> runs;
  const int row = e.p[0], column = e.p[1], width = e.p[3];
  for (std::size_t k = 0; k < e.texts.size(); ++k) {
    const int r = row + static_cast<int>(k);
    if (e.type == 2) {
      runs.push_back({r, column, column + width - 1, true});
      continue;
    }
    const std::string text = trim_right(e.texts[k]);
    int c = 0, start = -1;
    for (std::size_t i = 0; i <= text.size(); ++i) {
      const bool blank = i == text.size() || text[i] == ' ';
      if ((static_cast<unsigned char>(i < text.size() ? text[i] : ' ') & 0xC0) == 0x80) continue;
      if (!blank && start < 0) start = c;
      if (blank && start >= 0) {
        runs.push_back({r, column + start, column + c - 1, false});
        start = -1;
      }
      ++c;
    }
  }
  return runs;
}

bool overlap(const CellRun& a, const CellRun& b) { return a.row == b.row && a.first <= b.last && b.first <= a.last; }

// The mask files of data/masks (the help and picture files beside them are
// no mask files).
std::vector<std::string> shipped_mask_files() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(fs::path(QUENDRA_SOURCE_DIR) / "data" / "masks")) {
    std::string extension = entry.path().extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(), ::tolower);
    if (extension == ".msk") names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(MaskFileLayout, EveryShippedMaskFileDrawsWithinItsCells) {
  const std::vector<std::string> files = shipped_mask_files();
  // The files the suite ships; a new one is checked as soon as it lies there.
  for (const char* name : {"stahtr.msk", "stahtaus.msk", "DRELWIKA.MSK", "hoqf.msk", "druqf.msk", "proskein.msk"})
    EXPECT_NE(std::find(files.begin(), files.end(), name), files.end()) << name;
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    const auto masks = mask_files::read_masks(file);
    EXPECT_FALSE(masks.empty());
    for (const auto& [number, mask] : masks) {
      SCOPED_TRACE("Maske " + std::to_string(number));
      std::vector<CellRun> runs;
      for (const Element& e : mask.elements) {
        EXPECT_EQ(static_cast<int>(e.texts.size()), std::min(e.p[2], 24));
        for (const std::string& t : e.texts) EXPECT_LE(characters(t), 80) << t;
        // A text of the screen: within its width, its lines on the screen.
        if ((e.type == 1 || e.type == 2) && e.p[0] >= 1) {
          for (const std::string& t : e.texts) EXPECT_LE(characters(trim_right(t)), e.p[3]) << t;
          EXPECT_LE(e.p[1] + e.p[3] - 1, screen_columns) << e.texts.front();
          EXPECT_LE(e.p[0] + e.p[2] - 1, screen_rows) << e.texts.front();
          for (const CellRun& r : runs_of(e)) runs.push_back(r);
        }
        // A pull-down list: one cell wider than its longest item.
        if (e.type == 5) {
          for (const std::string& t : e.texts) EXPECT_LE(characters(trim_right(t)) + 1, e.p[3]) << t;
          EXPECT_LE(e.p[1] + e.p[3] - 1, screen_columns);
        }
      }
      for (std::size_t a = 0; a < runs.size(); ++a)
        for (std::size_t b = a + 1; b < runs.size(); ++b) {
          if (!runs[a].panel && !runs[b].panel) continue;  // two plain texts may stand side by side
          EXPECT_FALSE(overlap(runs[a], runs[b]))
              << "Zeile " << runs[a].row << ", Spalten " << runs[a].first << "-" << runs[a].last << " und "
              << runs[b].first << "-" << runs[b].last;
        }
    }
  }
}

}  // namespace
