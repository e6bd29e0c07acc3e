// The line characters drawn as strokes: a 3 x 3 block of the same character
// must join at every edge of the middle cell, with one lit border pixel for a
// single arm and two for a double arm, and nothing where the character has
// no arm. Checked for the cell sizes of every resolution.
#include "platform/screen/box_glyphs.h"
#include "platform/screen/surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace platform {
namespace {

// Arms of a box character: lines leaving the cell up, down, left, right
// (0 none, 1 single, 2 double), read off the character's shape.
struct Arms {
  int up, down, left, right;
};

struct BoxCase {
  std::uint8_t code;
  Arms arms;
  const char* shape;
};

// Code page 437 line characters the text-cell drawing strokes (line_character).
const BoxCase cp437_cases[] = {
    {179, {1, 1, 0, 0}, "│"}, {180, {1, 1, 1, 0}, "┤"}, {182, {2, 2, 1, 0}, "╢"}, {186, {2, 2, 0, 0}, "║"},
    {187, {0, 2, 2, 0}, "╗"}, {188, {2, 0, 2, 0}, "╝"}, {191, {0, 1, 1, 0}, "┐"}, {192, {1, 0, 0, 1}, "└"},
    {193, {1, 0, 1, 1}, "┴"}, {194, {0, 1, 1, 1}, "┬"}, {195, {1, 1, 0, 1}, "├"}, {196, {0, 0, 1, 1}, "─"},
    {197, {1, 1, 1, 1}, "┼"}, {199, {2, 2, 0, 1}, "╟"}, {200, {2, 0, 0, 2}, "╚"}, {201, {0, 2, 0, 2}, "╔"},
    {205, {0, 0, 2, 2}, "═"}, {207, {1, 0, 2, 2}, "╧"}, {209, {0, 1, 2, 2}, "╤"}, {216, {1, 1, 2, 2}, "╪"},
    {217, {1, 0, 1, 0}, "┘"}, {218, {0, 1, 0, 1}, "┌"},
};

// Code page 850 box characters of screen texts (out_text).
const BoxCase cp850_cases[] = {
    {179, {1, 1, 0, 0}, "│"}, {180, {1, 1, 1, 0}, "┤"}, {185, {2, 2, 2, 0}, "╣"}, {186, {2, 2, 0, 0}, "║"},
    {187, {0, 2, 2, 0}, "╗"}, {188, {2, 0, 2, 0}, "╝"}, {191, {0, 1, 1, 0}, "┐"}, {192, {1, 0, 0, 1}, "└"},
    {193, {1, 0, 1, 1}, "┴"}, {194, {0, 1, 1, 1}, "┬"}, {195, {1, 1, 0, 1}, "├"}, {196, {0, 0, 1, 1}, "─"},
    {197, {1, 1, 1, 1}, "┼"}, {200, {2, 0, 0, 2}, "╚"}, {201, {0, 2, 0, 2}, "╔"}, {202, {2, 0, 2, 2}, "╩"},
    {203, {0, 2, 2, 2}, "╦"}, {204, {2, 2, 0, 2}, "╠"}, {205, {0, 0, 2, 2}, "═"}, {206, {2, 2, 2, 2}, "╬"},
    {217, {1, 0, 1, 0}, "┘"}, {218, {0, 1, 0, 1}, "┌"},
};

const Rgb ink{255, 255, 255};

// Lit pixels of a column (x fixed) or a row (y fixed) of the middle cell's edge.
std::string column_bits(const Surface& s, int x, int y0, int h) {
  std::string bits;
  for (int y = y0; y < y0 + h; ++y) bits += s.get_pixel(x, y) == ink ? '#' : '.';
  return bits;
}
std::string row_bits(const Surface& s, int y, int x0, int w) {
  std::string bits;
  for (int x = x0; x < x0 + w; ++x) bits += s.get_pixel(x, y) == ink ? '#' : '.';
  return bits;
}
int lit(const std::string& bits) { return static_cast<int>(std::count(bits.begin(), bits.end(), '#')); }

// The border pixels of the middle cell of a 3 x 3 block of one character,
// inside the cell and in the neighbour cell across each edge.
struct Edges {
  std::string up_in, up_out, down_in, down_out, left_in, left_out, right_in, right_out;
};

template <typename Draw>
Edges block_edges(std::uint8_t code, CellSize cell, Draw draw) {
  const int w = cell.width, h = cell.height;
  Surface s(8 * w, 8 * h);
  s.set_cell_geometry(CellGeometry{0, 0, w, h, 0});
  s.set_color(15);
  for (int row = 2; row <= 4; ++row)
    for (int column = 2; column <= 4; ++column) draw(s, column * w, row * h, code);
  const int x0 = 3 * w, y0 = 3 * h;  // the middle cell
  return Edges{row_bits(s, y0, x0, w),
               row_bits(s, y0 - 1, x0, w),
               row_bits(s, y0 + h - 1, x0, w),
               row_bits(s, y0 + h, x0, w),
               column_bits(s, x0, y0, h),
               column_bits(s, x0 - 1, y0, h),
               column_bits(s, x0 + w - 1, y0, h),
               column_bits(s, x0 + w, y0, h)};
}

// Every arm ends on the border pixels of the straight line of its kind (single
// or double), so it meets any neighbour with the opposite arm; where the
// character has arms both ways the 3 x 3 block itself must join.
template <typename Draw>
void check_character(const BoxCase& c, CellSize cell, Draw draw) {
  const Edges e = block_edges(c.code, cell, draw);
  const Edges single_v = block_edges(179, cell, draw), double_v = block_edges(186, cell, draw);
  const Edges single_h = block_edges(196, cell, draw), double_h = block_edges(205, cell, draw);
  const std::string what =
      std::string(c.shape) + " in " + std::to_string(cell.width) + "x" + std::to_string(cell.height);
  const std::string none_h(static_cast<std::size_t>(cell.width), '.');
  const std::string none_v(static_cast<std::size_t>(cell.height), '.');
  auto expect_arm = [&](const std::string& edge, int arm, const std::string& single, const std::string& twin,
                        const std::string& none, const char* side) {
    EXPECT_EQ(edge, arm == 0 ? none : arm == 1 ? single : twin) << what << " " << side;
    EXPECT_EQ(lit(edge), arm) << what << " " << side;
  };
  expect_arm(e.up_in, c.arms.up, single_v.up_in, double_v.up_in, none_h, "top");
  expect_arm(e.down_in, c.arms.down, single_v.down_in, double_v.down_in, none_h, "bottom");
  expect_arm(e.left_in, c.arms.left, single_h.left_in, double_h.left_in, none_v, "left");
  expect_arm(e.right_in, c.arms.right, single_h.right_in, double_h.right_in, none_v, "right");
  if (c.arms.up == c.arms.down && c.arms.up > 0) {
    EXPECT_EQ(e.up_in, e.up_out) << what;
    EXPECT_EQ(e.down_in, e.down_out) << what;
  }
  if (c.arms.left == c.arms.right && c.arms.left > 0) {
    EXPECT_EQ(e.left_in, e.left_out) << what;
    EXPECT_EQ(e.right_in, e.right_out) << what;
  }
}

TEST(LineCharacters, StrokesOfTheFamilyMeetTheirNeighboursAtEveryResolution) {
  for (int res = 0; res <= 3; ++res)
    for (const BoxCase& c : cp437_cases)
      check_character(c, resolution_cell(res),
                      [](Surface& s, int x, int y, std::uint8_t code) { s.line_character(x, y, code); });
}

TEST(LineCharacters, BoxCharactersOfScreenTextsMeetTheirNeighbours) {
  for (int res = 0; res <= 3; ++res) {
    const CellSize cell = resolution_cell(res);
    for (const BoxCase& c : cp850_cases)
      check_character(c, cell, [cell](Surface& s, int x, int y, std::uint8_t code) {
        s.set_font("t'Terminal'h" + std::to_string(cell.height) + "w" + std::to_string(cell.width));
        s.out_text(x, y, std::string(1, static_cast<char>(code)));
      });
  }
}

TEST(LineCharacters, CodesWithoutStrokesLeaveTheCellBlank) {
  const std::uint8_t blank_codes[] = {181, 183, 184, 185, 189, 190, 198, 202, 203,
                                      204, 206, 208, 210, 211, 212, 213, 214, 215};
  for (std::uint8_t code : blank_codes)
    EXPECT_TRUE(line_character_strokes(code, CellSize{8, 14}, 0, 0).empty()) << int(code);
  // In code page 850 these bytes are letters, drawn from the font.
  for (std::uint8_t code : {182, 199, 207, 209, 216})
    EXPECT_TRUE(oem850_box_strokes(code, CellSize{8, 14}, 0, 0).empty()) << int(code);
}

TEST(LineCharacters, FamilyMembersFollowTheResolutionCell) {
  // Resolution 2 has cells of 10 x 24: a full single vertical spans the 24
  // rows through the centre column, a full horizontal the 10 columns.
  EXPECT_EQ(N179_1(2, 100, 48), (Stroke{104, 48, 104, 71}));
  EXPECT_EQ(N196_1(2, 100, 48), (Stroke{100, 59, 109, 59}));
  EXPECT_EQ(N179_1(0, 0, 0), (Stroke{3, 0, 3, 13}));
  // The two lines of a double vertical lie either side of the single one.
  const Stroke a = N186_1(1, 0, 0), b = N186_2(1, 0, 0);
  EXPECT_LT(a.x1, N179_1(1, 0, 0).x1);
  EXPECT_GT(b.x1, N179_1(1, 0, 0).x1);
}

TEST(LineCharacters, BlocksAndShadesFillTheCell) {
  struct Case {
    std::uint8_t code;
    int lit;
  };  // cell 8 x 14
  const Case cases[] = {{219, 112}, {220, 56}, {223, 56}, {176, 28}, {177, 56}, {178, 84}};
  for (const Case& c : cases) {
    Surface s(640, 350);
    s.set_cell_geometry(CellGeometry{0, 0, 8, 14, 0});
    ASSERT_TRUE(s.set_font("t'Terminal'h14w8"));
    s.set_color(15);
    s.out_text(16, 28, std::string(1, static_cast<char>(c.code)));
    int n = 0;
    for (Rgb p : s.get_image(16, 28, 23, 41).pixels) n += p == ink ? 1 : 0;
    EXPECT_EQ(n, c.lit) << int(c.code);
    EXPECT_EQ(s.get_image(0, 0, 639, 349).pixels.size(), 640u * 350u);
    EXPECT_EQ(s.cell(3, 3).code, c.code);
  }
  // Upper and lower half blocks meet without a gap or an overlap.
  Surface s(640, 350);
  s.set_cell_geometry(CellGeometry{0, 0, 8, 14, 0});
  s.set_color(15);
  s.out_text(0, 0, "\xDF");
  s.out_text(0, 0, "\xDC");
  for (int y = 0; y < 14; ++y) EXPECT_EQ(s.get_pixel(4, y), ink) << y;
}

}  // namespace
}  // namespace platform
