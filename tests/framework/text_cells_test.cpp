// Cell geometry, old-screen scaling, fills, texts with line characters, the
// strokes of the line characters 179..218 and the screen-state items.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "mask_screen_fixture.h"

namespace {

using framework::CellRect;
using framework::Lmxypi;

class TextCells : public fixture::MaskScreen {};

int role(int r) { return fixture::test_roles[r - 1]; }

TEST_F(TextCells, CellToPixel) {
  struct Case {
    int window_w, window_h, area_w, area_h, res;
    int column, span, row;
    CellRect expected;  // x1, x2, y1, y2
  };
  const Case cases[] = {
      // 640 x 350: cells of 8 x 14; column 80 ends at 639.
      {640, 350, 640, 350, 0, 80, 1, 1, {632, 639, 0, 13}},
      {640, 350, 640, 350, 0, 1, 80, 25, {0, 639, 336, 349}},
      {640, 350, 640, 350, 0, 2, 3, 2, {8, 31, 14, 27}},
      // 810 x 600 window around an 800 x 600 area: left offset 5, cells 10 x 24.
      {810, 600, 800, 600, 2, 1, 1, 2, {5, 14, 24, 47}},
      {810, 600, 800, 600, 2, 80, 1, 25, {795, 804, 576, 599}},
      // 700 x 475: W / 80 = 8.75, start truncated (2 * 8.75 = 17.5 -> 17), span 2 * 700 div 80 = 17.
      {700, 475, 700, 475, 4, 3, 2, 3, {17, 33, 38, 56}},
  };
  for (const Case& c : cases) {
    set_up(c.window_w, c.window_h, c.area_w, c.area_h, c.res);
    EXPECT_EQ(Lmxypi(c.column, c.span, c.row), c.expected) << c.column << " " << c.span << " " << c.row;
    // Always exactly one row high.
    const CellRect r = Lmxypi(c.column, c.span, c.row);
    EXPECT_EQ(r.y2 - r.y1 + 1, c.area_h / 25);
  }
}

TEST_F(TextCells, OldScreenScaling) {
  struct Case {
    int window_w, window_h, value, x, y;
  };
  const Case cases[] = {
      {640, 350, 7, 7, 7},    {800, 600, 5, 6, 9},  // 6.25 -> 6; 8.57 -> 9
      {800, 600, 2, 3, 3},                          // 2.5 -> 3 (half away from zero); 3.43 -> 3
      {800, 600, -2, -3, -3},                       // -2.5 -> -3
      {960, 750, 7, 11, 15},                        // 10.5 -> 11; 15.0
  };
  for (const Case& c : cases) {
    set_up(c.window_w, c.window_h, c.window_w, c.window_h, 0);
    EXPECT_EQ(framework::Dosqwx(c.value), c.x) << c.window_w << " " << c.value;
    EXPECT_EQ(framework::Dosqwy(c.value), c.y) << c.window_h << " " << c.value;
  }
}

TEST_F(TextCells, FillIsClippedToTheMaskArea) {
  // Rows 24..26, columns 75..84 reach past the area: stops at (639, 349).
  framework::Lmfill(24, 75, 3, 10, 5);
  EXPECT_EQ(pixel(639, 349), role(5));
  EXPECT_EQ(pixel(592, 322), role(5));
  EXPECT_EQ(pixel(591, 322), fixture::clear_index);
  // Cells left of and above the first start at pixel 0.
  framework::Lmfill(0, 0, 2, 2, 14);
  EXPECT_EQ(pixel(0, 0), role(14));
  EXPECT_EQ(pixel(7, 13), role(14));
  EXPECT_EQ(pixel(8, 0), fixture::clear_index);
  EXPECT_EQ(pixel(0, 14), fixture::clear_index);
}

TEST_F(TextCells, BoxBetweenCellCentres) {
  // Centres: HX = 4, HY = 14 / 2 - 1 = 6. Cell (3, 5) at (32, 28), cell (6, 10) at (72, 70).
  framework::Lmumra(3, 5, 6, 10, 0, 0, 0, 0, 14, 0);
  EXPECT_EQ(pixel(36, 34), role(14));
  EXPECT_EQ(pixel(76, 76), role(14));
  EXPECT_EQ(pixel(35, 34), fixture::clear_index);
  EXPECT_EQ(pixel(77, 76), fixture::clear_index);
  // Outline with offsets, mode 2.
  framework::Lmumra(10, 5, 12, 10, -2, -1, 3, 2, 12, 2);
  EXPECT_EQ(pixel(34, 131), role(12));  // (32 + 4 - 2, 126 + 6 - 1)
  EXPECT_EQ(pixel(79, 162), role(12));  // (72 + 4 + 3, 154 + 6 + 2)
  EXPECT_EQ(pixel(50, 140), fixture::clear_index);
}

TEST_F(TextCells, TextWithLineCharactersInFontOrAsStrokes) {
  const std::string top = "\xDA\xC4\xC4\xBF";  // 218 196 196 191
  framework::Fnw(3, 2, 4, top);
  EXPECT_EQ(dump(), rows({{2, "  ┌──┐"}}));
  EXPECT_EQ(platform::screen().cell(2, 3).text_index, role(1));
  EXPECT_EQ(platform::screen().cell(2, 3).background_index, role(2));

  set_up(640, 350, 640, 350, 0);
  que_mqw.line_characters = 1;
  framework::Fnw(3, 2, 6, "A" + top + "B");
  save_png("line_characters_row.png");
  // The letters through the font, the four line characters as strokes only.
  EXPECT_EQ(dump(), rows({{2, "  A    B"}}));
  for (int column = 4; column <= 7; ++column) {
    const CellRect c = Lmxypi(column, 1, 2);
    int lit = 0;
    for (int y = c.y1; y <= c.y2; ++y)
      for (int x = c.x1; x <= c.x2; ++x) lit += pixel(x, y) == role(1);
    EXPECT_GT(lit, 0) << column;
  }
  EXPECT_EQ(que_mqw.current_font, 2);  // back to font 2
}

// Arms of each line character that has strokes: left, right, up, down;
// 0 none, 1 single, 2 double.
struct Arms {
  int code, left, right, up, down;
};
const Arms line_characters[] = {
    {179, 0, 0, 1, 1}, {180, 1, 0, 1, 1}, {182, 1, 0, 2, 2}, {186, 0, 0, 2, 2}, {187, 2, 0, 0, 2}, {188, 2, 0, 2, 0},
    {191, 1, 0, 0, 1}, {192, 0, 1, 1, 0}, {193, 1, 1, 1, 0}, {194, 1, 1, 0, 1}, {195, 0, 1, 1, 1}, {196, 1, 1, 0, 0},
    {197, 1, 1, 1, 1}, {199, 0, 1, 2, 2}, {200, 0, 2, 2, 0}, {201, 0, 2, 0, 2}, {205, 2, 2, 0, 0}, {207, 2, 2, 1, 0},
    {209, 2, 2, 0, 1}, {216, 2, 2, 1, 1}, {217, 1, 0, 1, 0}, {218, 0, 1, 0, 1},
};

// Lit pixels of one pixel column (or row) of the cell at row 5, column 10.
std::set<int> lit_column(int x) {
  std::set<int> s;
  const CellRect c = Lmxypi(10, 1, 5);
  for (int y = c.y1; y <= c.y2; ++y)
    if (fixture::MaskScreen::pixel_of(x, y) == fixture::test_roles[0]) s.insert(y - c.y1);
  return s;
}

std::set<int> lit_column_at(int x, int row, int column) {
  std::set<int> s;
  const CellRect c = Lmxypi(column, 1, row);
  for (int y = c.y1; y <= c.y2; ++y)
    if (fixture::MaskScreen::pixel_of(x, y) == fixture::test_roles[0]) s.insert(y - c.y1);
  return s;
}

std::set<int> lit_row(int y) {
  std::set<int> s;
  const CellRect c = Lmxypi(10, 1, 5);
  for (int x = c.x1; x <= c.x2; ++x)
    if (fixture::MaskScreen::pixel_of(x, y) == fixture::test_roles[0]) s.insert(x - c.x1);
  return s;
}

TEST_F(TextCells, EveryLineCharacterJoinsItsNeighbours) {
  // Each arm ends on the cell border: a single arm in one pixel, a double arm
  // in two; every character meets its neighbour at the same pixels, so that
  // the arms of all characters of one kind match each other.
  std::set<int> single_h, double_h, single_v, double_v;  // reference pixels per kind and direction
  auto check = [&](std::set<int> got, int kind, std::set<int>& reference, int code, const char* side) {
    if (kind == 0) {
      EXPECT_TRUE(got.empty()) << code << " " << side;
      return;
    }
    EXPECT_EQ(got.size(), static_cast<std::size_t>(kind)) << code << " " << side;
    if (reference.empty()) reference = got;
    EXPECT_EQ(got, reference) << code << " " << side;
  };
  for (const Arms& a : line_characters) {
    set_up(640, 350, 640, 350, 0);
    framework::ciarka(5, 10, a.code);
    const CellRect c = Lmxypi(10, 1, 5);
    check(lit_column(c.x1), a.left, a.left == 2 ? double_h : single_h, a.code, "left");
    check(lit_column(c.x2), a.right, a.right == 2 ? double_h : single_h, a.code, "right");
    check(lit_row(c.y1), a.up, a.up == 2 ? double_v : single_v, a.code, "up");
    check(lit_row(c.y2), a.down, a.down == 2 ? double_v : single_v, a.code, "down");
  }
}

TEST_F(TextCells, AFrameOfLineCharactersIsClosed) {
  // ╔═╤═╗ / ╟─┼─╢ / ╚═╧═╝ as strokes: the outer frame runs without a gap.
  que_mqw.line_characters = 1;
  framework::Fnw(10, 5, 5, "\xC9\xCD\xD1\xCD\xBB");
  framework::Fnw(10, 6, 5, "\xC7\xC4\xC5\xC4\xB6");
  framework::Fnw(10, 7, 5, "\xC8\xCD\xCF\xCD\xBC");
  save_png("line_characters_frame.png");
  // The stroke of the cross (row 6, column 12) runs on through its
  // neighbours: vertically from the bottom border of row 5 to the top border
  // of row 7, horizontally from the right border of column 10 to the left
  // border of column 14.
  const CellRect cross = Lmxypi(12, 1, 6);
  int xc = -1, yc = -1;
  for (int x = cross.x1; x <= cross.x2 && xc < 0; ++x) {
    bool full = true;
    for (int y = cross.y1; y <= cross.y2; ++y) full = full && pixel(x, y) == role(1);
    if (full) xc = x;
  }
  for (int y = cross.y1; y <= cross.y2 && yc < 0; ++y) {
    bool full = true;
    for (int x = cross.x1; x <= cross.x2; ++x) full = full && pixel(x, y) == role(1);
    if (full) yc = y;
  }
  ASSERT_GE(xc, 0);
  ASSERT_GE(yc, 0);
  for (int y = Lmxypi(12, 1, 5).y2; y <= Lmxypi(12, 1, 7).y1; ++y) EXPECT_EQ(pixel(xc, y), role(1)) << y;
  for (int x = Lmxypi(10, 1, 6).x2; x <= Lmxypi(14, 1, 6).x1; ++x) EXPECT_EQ(pixel(x, yc), role(1)) << x;
  // The double frame is closed: both lines of the top edge reach both corners.
  const std::set<int> top_left = lit_column_at(Lmxypi(10, 1, 5).x2, 5, 10);
  EXPECT_EQ(top_left.size(), 2u);
  EXPECT_EQ(lit_column_at(Lmxypi(14, 1, 5).x1, 5, 14), top_left);
}

TEST_F(TextCells, LineCharactersWithoutStrokesLeaveTheirCellBlank) {
  const int blank_codes[] = {181, 183, 184, 185, 189, 190, 198, 202, 203, 204, 206, 208, 210, 211, 212, 213, 214, 215};
  const auto before = platform::screen().get_image(0, 0, 639, 349);
  for (int code : blank_codes) framework::ciarka(5, 10, code);
  EXPECT_TRUE(platform::screen().get_image(0, 0, 639, 349) == before);
}

TEST_F(TextCells, PrintWithColourIndicesLeavesTheRoles) {
  const std::array<std::int32_t, 19> roles = maske.colour_roles;
  // Negative background: the arguments are colour indices 14 on 1.
  framework::Lmprin(14, -1, 5, 3, 4, "Feld", 0);
  EXPECT_EQ(maske.colour_roles, roles);
  EXPECT_EQ(platform::screen().cell(3, 5).text_index, 14);
  EXPECT_EQ(pixel(32 + 7, 28), 1);  // whole-height background through Fnw
  // Mode 1: roles 12 on 13, background without the top and bottom pixel rows.
  framework::Lmprin(12, 13, 5, 6, 4, "Wert", 1);
  EXPECT_EQ(maske.colour_roles, roles);
  EXPECT_EQ(platform::screen().cell(6, 5).text_index, role(12));
  EXPECT_EQ(pixel(62, 70), fixture::clear_index);  // y1 = 70
  EXPECT_EQ(pixel(62, 71), role(13));
  EXPECT_EQ(pixel(62, 83), fixture::clear_index);  // y2 = 83
  EXPECT_EQ(dump(), rows({{3, "    Feld"}, {6, "    Wert"}}));
}

TEST_F(TextCells, ScreenStateItems) {
  int v = 0;
  maske.cursor_row = 7;
  framework::Lmgpma(0, 3, v);
  EXPECT_EQ(v, 7);
  v = 12;
  framework::Lmgpma(1, 4, v);
  EXPECT_EQ(maske.cursor_column, 12);
  v = 5;
  framework::Lmgpma(0, 2, v);
  EXPECT_EQ(v, 0);  // item 2 reads 0
  v = 9;
  framework::Lmgpma(1, 101, v);  // roles cannot be put
  EXPECT_EQ(maske.colour_roles[0], fixture::test_roles[0]);
  framework::Lmgpma(0, 119, v);
  EXPECT_EQ(v, role(19));
  int clock = 0;
  framework::mask_hooks().redraw_clock = [&] { ++clock; };
  v = 1;
  framework::Lmgpma(1, 5, v);
  EXPECT_EQ(maske.clock_mode, 1);
  EXPECT_EQ(clock, 1);
  const Maske before = maske;
  v = 77;
  framework::Lmgpma(0, 50, v);
  framework::Lmgpma(1, 50, v);
  EXPECT_EQ(v, 77);
  EXPECT_EQ(std::memcmp(&before, &maske, sizeof(Maske)), 0);
}

TEST_F(TextCells, BlockMoveByCells) {
  // A block of 2 x 3 cells at (4, 10) moved down 5 rows (mode 2, no column
  // shift: the copy starts one pixel inside).
  framework::Fnw(10, 4, 3, "abc");
  framework::Fnw(10, 5, 3, "def");
  const auto source = platform::screen().get_image(73, 43, 95, 69);
  framework::Lmscro(2, 4, 10, 2, 3, 5, 0);
  EXPECT_TRUE(platform::screen().get_image(73, 113, 95, 139) == source);
}

}  // namespace
