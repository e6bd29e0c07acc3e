// The shipped mask files of the section input and listing read element by
// element as the mask reader reads them: every element carries as many text
// lines as its parameter line says, every title fits the panel or title box
// it is drawn in, and every listing line fits the 66 characters of a print
// line.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>

#include "tests/framework/mask_file_elements.h"

namespace {

using mask_files::characters;
using mask_files::Element;
using mask_files::Mask;
using mask_files::read_masks;
using mask_files::trim_right;

TEST(SectionMaskFiles, ElementsHoldTheirTextLinesAndTitlesFitTheirPanels) {
  const std::map<int, Mask> masks = read_masks("proskein.msk");
  for (int n = 7; n <= 14; ++n) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(masks.count(n));
    for (const Element& e : masks.at(n).elements) {
      EXPECT_EQ(static_cast<int>(e.texts.size()), std::min(e.p[2], 24));
      for (const std::string& t : e.texts) EXPECT_LE(characters(t), 80) << t;
      // A text element: every line within its width.
      if (e.type == 1 || e.type == 2) {
        for (const std::string& t : e.texts) EXPECT_LE(characters(t), e.p[3]) << t;
      }
    }
  }
  // Every pull-down list of the file: its buttons draw their raised edge
  // over the last cell, so a list is one cell wider than its longest item.
  for (const auto& [n, mask] : masks) {
    SCOPED_TRACE(n);
    for (const Element& e : mask.elements) {
      if (e.type != 5) continue;
      for (const std::string& t : e.texts) EXPECT_LE(characters(trim_right(t)) + 1, e.p[3]) << t;
    }
  }
  // The window masks draw text line 1 of their header in a title panel of a
  // fixed length at a fixed column from the left edge L (parameter 4) of
  // the window, which ends at column R (parameter 5).
  const struct {
    int mask, column, length;
  } panels[] = {{7, 2, 18}, {8, 2, 24}, {10, 10, 19}, {11, 2, 14}};
  for (const auto& w : panels) {
    SCOPED_TRACE(w.mask);
    const Element& h = *masks.at(w.mask).header();
    ASSERT_FALSE(h.texts.empty());
    EXPECT_LE(characters(trim_right(h.texts[0])), w.length) << h.texts[0];
    EXPECT_LE(h.p[3] + w.column + w.length + 1, h.p[4]);
  }
  // The composite table draws its title box from the table header: at
  // column p2 + p6, p7 cells wide, inside the frame left of the scroll bar
  // (column p2 + p4 - 2).
  const Element& table = *masks.at(12).header();
  ASSERT_EQ(table.type, 6);
  ASSERT_GE(table.p[2], 1);
  ASSERT_FALSE(table.texts.empty());
  EXPECT_GE(table.p[6], characters(trim_right(table.texts[0])));
  EXPECT_GE(table.p[5], 1);
  EXPECT_LE(table.p[1] + table.p[5] + table.p[6] + 1, table.p[1] + table.p[3] - 2);
}

// Width of a print-line format such as (I5,2X,A1,F10.4): the sum of its
// edit descriptors and quoted literals.
int format_width(const std::string& format) {
  const std::regex item(R"('([^']*)'|(\d*)X|[IA](\d+)|F(\d+)\.\d+)");
  int width = 0;
  for (auto it = std::sregex_iterator(format.begin(), format.end(), item); it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    if (m[1].matched) {
      width += characters(m[1]);
    } else if (m[2].matched) {
      width += m[2].length() ? std::stoi(m[2]) : 1;
    } else if (m[3].matched) {
      width += std::stoi(m[3]);
    } else {
      width += std::stoi(m[4]);
    }
  }
  return width;
}

TEST(SectionMaskFiles, ListingLinesFitThePrintLine) {
  EXPECT_EQ(format_width("(I5,2X,A1,2X,A16,F8.4,F8.4,1X,I3,F9.4,F9.4,1X,A1)"), 66);
  EXPECT_EQ(format_width("(' Wie Nr.',I3,': Walzprofil  ',A16)"), 8 + 3 + 14 + 16);
  const std::map<int, Mask> masks = read_masks("proskaus.msk");
  for (int n = 10; n <= 15; ++n) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(masks.count(n));
    for (const Element& e : masks.at(n).elements) {
      EXPECT_EQ(static_cast<int>(e.texts.size()), std::min(e.p[2], 24));
      for (const std::string& t : e.texts) {
        const bool format = !t.empty() && t[0] == '(';
        EXPECT_LE(format ? format_width(t) : characters(t), 66) << t;
      }
    }
  }
  // The captions go into control records of fixed length: the heading of
  // the section block (21 characters) and that of the picture (27).
  EXPECT_LE(characters(trim_right(masks.at(10).header()->texts.at(0))), 21);
  EXPECT_LE(characters(trim_right(masks.at(15).header()->texts.at(0))), 27);
}

}  // namespace
