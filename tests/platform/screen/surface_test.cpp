// Drawing calls of the screen surface checked pixel by pixel against what the
// operation means: style bits along a line, inclusive rectangle corners,
// lattice-point counts of filled figures, raster operations by channel.
#include "platform/screen/surface.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <QImage>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <thread>

namespace platform {
namespace {

const Rgb black{0, 0, 0};
const Rgb red{255, 0, 0};
const Rgb blue{0, 0, 255};
const Rgb white{255, 255, 255};

// The pixels of row y from x = 0 to n - 1 as '#' (colour) and '.' (other).
std::string row_pattern(const Surface& s, int y, int n, Rgb colour) {
  std::string out;
  for (int x = 0; x < n; ++x) out += s.get_pixel(x, y) == colour ? '#' : '.';
  return out;
}

int count_colour(const Surface& s, Rgb colour) {
  int n = 0;
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x) n += s.get_pixel(x, y) == colour ? 1 : 0;
  return n;
}

TEST(ColourTable, SixteenColoursAndTheirIndices) {
  struct Case {
    int index;
    Rgb rgb;
  };
  const Case cases[] = {
      {0, {0, 0, 0}},       {1, {0, 0, 128}},    {2, {0, 128, 0}},    {3, {0, 128, 128}},
      {4, {128, 0, 0}},     {5, {128, 0, 128}},  {6, {128, 128, 0}},  {7, {192, 192, 192}},
      {8, {128, 128, 128}}, {9, {0, 0, 255}},    {10, {0, 255, 0}},   {11, {0, 255, 255}},
      {12, {255, 0, 0}},    {13, {255, 0, 255}}, {14, {255, 255, 0}}, {15, {255, 255, 255}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ega_color(c.index), c.rgb) << c.index;
    EXPECT_EQ(ega_index(c.rgb), c.index) << c.index;
  }
  EXPECT_EQ(ega_index(Rgb{1, 2, 3}), -1);
  EXPECT_EQ(ega_color(16), black);
}

TEST(LineStyle, MaskAppliedPixelByPixelFromBit15) {
  struct Case {
    std::uint16_t mask;
    const char* pattern;
  };  // 20 pixels of a horizontal line
  const Case cases[] = {
      {line_solid, "####################"},    {line_dotted, "##..##..##..##..##.."},
      {line_dashed, "############....####"},   {line_long_dashed, "########........####"},
      {line_dash_dot, "##...########...##.."},
  };
  for (const Case& c : cases) {
    Surface s(40, 10);
    s.set_color(15);
    s.set_line_style(c.mask);
    s.move_to(0, 2);
    s.line_to(19, 2);
    EXPECT_EQ(row_pattern(s, 2, 20, white), c.pattern) << std::hex << c.mask;
    EXPECT_EQ(s.position(), (Point{19, 2}));
  }
}

TEST(LineStyle, DiagonalCountsPixelsAndEachLineStartsAfresh) {
  Surface s(40, 40);
  s.set_color(12);
  s.set_line_style(line_long_dashed);
  s.line(0, 0, 19, 19);  // 45 degrees: one pixel per step
  for (int i = 0; i < 20; ++i) EXPECT_EQ(s.get_pixel(i, i) == red, (i % 16) < 8) << i;
  // A second line from the end of the first begins with the mask's bit 15 again.
  s.line_to(30, 19);
  EXPECT_EQ(row_pattern(s, 19, 31, red).substr(19), "########....");
}

TEST(Rectangle, BorderAndInteriorIncludeBothCorners) {
  Surface s(50, 30);
  s.set_color(9);
  s.rectangle(Fill::border, 30, 20, 10, 5);  // corners in any order
  EXPECT_EQ(count_colour(s, blue), 2 * (20 + 15));
  EXPECT_EQ(s.get_pixel(10, 5), blue);
  EXPECT_EQ(s.get_pixel(30, 20), blue);
  EXPECT_EQ(s.get_pixel(20, 12), black);

  s.clear(black);
  s.rectangle(Fill::interior, 10, 5, 30, 20);
  EXPECT_EQ(count_colour(s, blue), 21 * 16);
  EXPECT_EQ(s.get_pixel(9, 5), black);
  EXPECT_EQ(s.get_pixel(31, 20), black);
}

TEST(Rectangle, FillMaskAnchoredAtTheSurfaceOrigin) {
  Surface s(32, 16);
  s.set_color(15);
  s.set_fill_mask(FillMask{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55});  // checkerboard
  s.rectangle(Fill::interior, 3, 3, 12, 10);
  for (int y = 3; y <= 10; ++y)
    for (int x = 3; x <= 12; ++x) EXPECT_EQ(s.get_pixel(x, y) == white, (x + y) % 2 == 0) << x << "," << y;
  EXPECT_EQ(count_colour(s, white), 40);  // half of 10 x 8
}

TEST(Figures, FilledPolygonCoversTheLatticePointsOfTheTriangle) {
  // Right triangle with legs of 10 pixels: (11 * 12) / 2 = 66 lattice points.
  Surface s(20, 20);
  s.set_color(12);
  s.polygon(Fill::interior, {{0, 0}, {10, 0}, {0, 10}});
  EXPECT_EQ(count_colour(s, red), 66);
  s.clear(black);
  s.polygon(Fill::border, {{0, 0}, {10, 0}, {0, 10}});
  EXPECT_EQ(count_colour(s, red), 30);  // 3 x 10 boundary points, corners once
}

TEST(Figures, EllipseAreaSymmetryAndExtremePoints) {
  // Box 0..40 x 0..20: semi-axes a = 20.5 and b = 10.5, area pi a b = 676.2;
  // counting pixel centres gives the area within 3 % (the boundary row of
  // pixels alone is about 2 % of it).
  Surface s(50, 30);
  s.set_color(15);
  s.ellipse(Fill::interior, 0, 0, 40, 20);
  const double area = std::numbers::pi * 20.5 * 10.5;
  EXPECT_NEAR(count_colour(s, white), area, 0.03 * area);
  for (int y = 0; y <= 20; ++y)
    for (int x = 0; x <= 40; ++x) {
      EXPECT_EQ(s.get_pixel(x, y), s.get_pixel(40 - x, y));
      EXPECT_EQ(s.get_pixel(x, y), s.get_pixel(x, 20 - y));
    }
  s.clear(black);
  s.ellipse(Fill::border, 0, 0, 40, 20);
  for (Point p : {Point{0, 10}, Point{40, 10}, Point{20, 0}, Point{20, 20}}) EXPECT_EQ(s.get_pixel(p.x, p.y), white);
  EXPECT_EQ(s.get_pixel(20, 10), black);
}

TEST(Figures, ArcRunsCounterClockwiseFromStartToEndRadial) {
  Surface s(50, 50);
  s.set_color(15);
  // Quarter from the right (3 o'clock) to the top (12 o'clock).
  s.arc(0, 0, 40, 40, 40, 20, 20, 0);
  int upper_right = 0, elsewhere = 0;
  for (int y = 0; y <= 40; ++y)
    for (int x = 0; x <= 40; ++x) {
      if (s.get_pixel(x, y) != white) continue;
      (x >= 20 && y <= 20 ? upper_right : elsewhere) += 1;
    }
  EXPECT_GT(upper_right, 20);
  EXPECT_EQ(elsewhere, 0);
  EXPECT_EQ(s.get_pixel(40, 20), white);
  EXPECT_EQ(s.get_pixel(20, 0), white);
}

TEST(Pixels, SetAndGetIgnoreOutsideTheSurface) {
  Surface s(10, 10);
  s.set_color_rgb(Rgb{1, 2, 3});
  s.set_pixel(4, 5);
  s.set_pixel(-1, 3);
  s.set_pixel(10, 3);
  EXPECT_EQ(s.get_pixel(4, 5), (Rgb{1, 2, 3}));
  EXPECT_EQ(s.get_pixel(-1, 3), black);
  EXPECT_EQ(count_colour(s, Rgb{1, 2, 3}), 1);
  // Figures far beside or around the surface cost only what lies on it.
  s.line(-2000000000, 5, -1000000000, 5);
  EXPECT_EQ(count_colour(s, Rgb{1, 2, 3}), 1);
  s.ellipse(Fill::interior, -1000000, -1000000, 1000000, 1000000);
  EXPECT_EQ(count_colour(s, Rgb{1, 2, 3}), 100);
}

TEST(ScreenImage, EachRasterOperationCombinesChannels) {
  // Source red (255, 0, 0) on destination blue (0, 0, 255) or cyan (0, 255, 255).
  struct Case {
    RasterOp op;
    Rgb destination;
    Rgb expected;
  };
  const Case cases[] = {
      {RasterOp::pset, blue, red},
      {RasterOp::preset, blue, {0, 255, 255}},
      {RasterOp::and_op, {255, 255, 0}, red},
      {RasterOp::and_op, blue, black},
      {RasterOp::or_op, blue, {255, 0, 255}},
      {RasterOp::xor_op, {255, 255, 255}, {0, 255, 255}},
      {RasterOp::xor_op, red, black},
  };
  for (const Case& c : cases) {
    Surface s(30, 20);
    s.set_color_rgb(red);
    s.rectangle(Fill::interior, 0, 0, 4, 3);
    const ImageBuffer image = s.get_image(0, 0, 4, 3);
    ASSERT_EQ(image.width, 5);
    ASSERT_EQ(image.height, 4);
    s.set_color_rgb(c.destination);
    s.rectangle(Fill::interior, 10, 10, 29, 19);
    s.put_image(12, 11, image, c.op);
    for (int y = 11; y <= 14; ++y)
      for (int x = 12; x <= 16; ++x) EXPECT_EQ(s.get_pixel(x, y), c.expected) << static_cast<int>(c.op);
    EXPECT_EQ(s.get_pixel(17, 11), c.destination);
    EXPECT_EQ(s.get_pixel(12, 15), c.destination);
  }
}

TEST(ScreenImage, CopyAndDoubleXorRestoreExactly) {
  Surface s(64, 48);
  for (int i = 0; i < 16; ++i) {  // a varied picture: bars of every colour and a diagonal
    s.set_color(i);
    s.rectangle(Fill::interior, i * 4, 0, i * 4 + 3, 47);
  }
  s.set_color_rgb(Rgb{17, 34, 51});
  s.line(0, 0, 63, 47);
  const ImageBuffer before = s.get_image(5, 3, 50, 40);

  ImageBuffer patch;  // a covering window, then the saved picture put back
  s.set_color(7);
  s.rectangle(Fill::interior, 0, 0, 63, 47);
  s.put_image(5, 3, before, RasterOp::pset);
  EXPECT_EQ(s.get_image(5, 3, 50, 40), before);

  const ImageBuffer mark = [] {
    Surface m(10, 10);
    m.set_color_rgb(Rgb{0x5A, 0xA5, 0x3C});
    m.ellipse(Fill::interior, 0, 0, 9, 9);
    return m.get_image(0, 0, 9, 9);
  }();
  s.put_image(20, 20, mark, RasterOp::xor_op);
  EXPECT_NE(s.get_image(5, 3, 50, 40), before);
  s.put_image(20, 20, mark, RasterOp::xor_op);
  EXPECT_EQ(s.get_image(5, 3, 50, 40), before);
}

TEST(ScreenImage, PutClipsAtTheEdgesOfTheSurface) {
  Surface s(20, 20);
  s.set_color(15);
  s.rectangle(Fill::interior, 0, 0, 9, 9);
  const ImageBuffer image = s.get_image(0, 0, 9, 9);
  s.clear(black);
  s.put_image(15, -5, image, RasterOp::pset);
  EXPECT_EQ(count_colour(s, white), 5 * 5);
  EXPECT_EQ(s.get_pixel(15, 0), white);
  EXPECT_EQ(s.get_pixel(19, 4), white);
}

TEST(FontOption, OptionTextsGiveTheCellSize) {
  struct Case {
    const char* option;
    bool ok;
    const char* face;
    int height;
    int width;
  };
  const Case cases[] = {
      {"t'Terminal'h8w8b", true, "Terminal", 8, 8},
      {"t'Terminal'h18w10b", true, "Terminal", 18, 10},
      {"t'Courier'h14w8fb", true, "Courier", 14, 8},
      {"t'Terminal'h20", true, "Terminal", 20, 12},
      {"t'Terminal'w8b", false, "", 0, 0},   // no height
      {"t'Terminal", false, "", 0, 0},       // face not closed
      {"t'Terminal'h2w8", false, "", 0, 0},  // too small to draw
  };
  for (const Case& c : cases) {
    FontChoice f;
    ASSERT_EQ(parse_font_option(c.option, f), c.ok) << c.option;
    if (!c.ok) continue;
    EXPECT_EQ(f.face, c.face);
    EXPECT_EQ(f.height, c.height) << c.option;
    EXPECT_EQ(f.width, c.width) << c.option;
  }
}

// A 640 x 350 screen with cells of 8 x 14 and a font of the cell size.
void set_up_text(Surface& s) {
  s.set_cell_geometry(CellGeometry{0, 0, 8, 14, 0});
  ASSERT_TRUE(s.set_font("t'Terminal'h14w8b"));
}

TEST(Text, CharactersLandInTheirCellsAndTheShadow) {
  Surface s(640, 350);
  s.set_cell_geometry(CellGeometry{0, 0, 8, 14, 0});
  ASSERT_TRUE(s.set_font("t'Terminal'h14w8b"));
  s.set_color(1);
  s.set_text_role(6);
  // Row 3, column 5: pixel (4 * 8, 2 * 14); "Maß für Bügel" in OEM 850.
  const std::string text = "Ma\xE1 f\x81r B\x81gel";
  s.out_text(32, 28, text);
  const std::string dump = s.text_dump();
  const std::string expected_row3 = "    Maß für Bügel\n";
  EXPECT_EQ(dump, std::string("\n\n") + expected_row3 + std::string(22, '\n'));

  const ShadowCell cell = s.cell(3, 7);
  EXPECT_EQ(cell.code, 0xE1);
  EXPECT_EQ(cell.text_role, 6);
  EXPECT_EQ(cell.text_index, 1);
  EXPECT_EQ(cell.text_colour, ega_color(1));
  // Every glyph pixel lies in the cells of the text; a blank draws nothing.
  int lit = 0;
  for (int y = 0; y < 350; ++y)
    for (int x = 0; x < 640; ++x) {
      if (s.get_pixel(x, y) != ega_color(1)) continue;
      ++lit;
      EXPECT_TRUE(y >= 28 && y < 42 && x >= 32 && x < 32 + 8 * static_cast<int>(text.size())) << x << "," << y;
      EXPECT_FALSE(x >= 32 + 3 * 8 && x < 32 + 4 * 8) << "blank cell drawn at " << x;
    }
  EXPECT_GT(lit, 60);
  // 'M' in the first cell draws pixels there.
  const ImageBuffer m = s.get_image(32, 28, 39, 41);
  int m_lit = 0;
  for (Rgb p : m.pixels) m_lit += p == ega_color(1) ? 1 : 0;
  EXPECT_GT(m_lit, 8);
}

TEST(Text, SolidFillsBlankTheCellsWhoseTextTheyHide) {
  // Cells of 8 x 14: cell 2 of row 1 spans x 8..15, y 0..13, centre (11, 6).
  struct Case {
    int x1, y1, x2, y2;
    bool solid;
    const char* row1;
  };
  const Case cases[] = {
      {8, 0, 23, 13, true, "A  DEFGH"},   // cells 2 and 3 wholly
      {8, 1, 23, 12, true, "A  DEFGH"},   // a field background without top and bottom row
      {8, 0, 10, 13, true, "ABCDEFGH"},   // left three columns: centre not covered
      {8, 5, 23, 7, true, "ABCDEFGH"},    // strip through the centre: less than half
      {12, 0, 18, 13, true, "ABCDEFGH"},  // right half of 2, three columns of 3: no centre
      {8, 0, 23, 13, false, "ABCDEFGH"},  // a patterned fill leaves the text readable
  };
  for (const Case& c : cases) {
    Surface s(640, 350);
    set_up_text(s);
    s.set_color(0);
    s.out_text(0, 0, "ABCDEFGH");
    s.set_color(7);
    if (!c.solid) s.set_fill_mask(FillMask{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55});
    s.rectangle(Fill::interior, c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(s.text_dump().substr(0, 9), std::string(c.row1) + "\n") << c.x1 << "," << c.y1;
  }
  Surface s(640, 350);
  set_up_text(s);
  s.out_text(0, 0, "AB");
  s.set_color(7);
  s.rectangle(Fill::interior, 8, 0, 15, 13);
  const ShadowCell blank = s.cell(1, 2);
  EXPECT_EQ(blank.code, ' ');
  EXPECT_EQ(blank.text_role, 0);
  EXPECT_EQ(blank.background, ega_color(7));
  EXPECT_EQ(blank.background_index, 7);
}

TEST(Text, SavedImageBringsItsCellsBack) {
  Surface s(640, 350);
  set_up_text(s);
  s.set_color(15);
  s.out_text(0, 14, "Stab 1");
  const ImageBuffer saved = s.get_image(0, 0, 639, 349);
  s.set_color(1);
  s.rectangle(Fill::interior, 0, 0, 639, 349);
  EXPECT_EQ(s.text_dump(), std::string(25, '\n'));
  s.put_image(0, 0, saved, RasterOp::pset);
  EXPECT_EQ(s.text_dump(), "\nStab 1\n" + std::string(23, '\n'));
  // A copy moved by whole cells moves the texts with it (block move of a list).
  const ImageBuffer row2 = s.get_image(0, 14, 639, 27);
  s.put_image(16, 28, row2, RasterOp::pset);
  EXPECT_EQ(s.cell(3, 3).code, 'S');
}

// A screen nobody sees keeps the texts of its cells as a seen one does (the
// same calls give the same shadow) but draws no pixel: every pixel keeps the
// colour of the last clear. Seen again, it draws.
TEST(Text, UnseenScreenKeepsTheCellsAndDrawsNoPixel) {
  Surface seen(640, 350), unseen(640, 350);
  unseen.set_pixels_seen(false);
  for (Surface* s : {&seen, &unseen}) {
    set_up_text(*s);
    s->clear(blue);
    s->set_color(15);
    s->set_text_role(3);
    s->out_text(0, 14, "Stab 1");
    s->out_text(0, 28, "\xC4\xC4\xB3\xDB");  // box and block characters
    const ImageBuffer saved = s->get_image(0, 0, 639, 349);
    s->set_color(1);
    s->rectangle(Fill::interior, 0, 14, 15, 27);  // hides "St"
    s->line(0, 0, 639, 349);
    s->put_image(0, 42, saved, RasterOp::pset);
  }
  EXPECT_EQ(unseen.text_dump(), seen.text_dump());
  for (int row = 1; row <= 6; ++row)
    for (int column = 1; column <= 8; ++column)
      EXPECT_EQ(unseen.cell(row, column), seen.cell(row, column)) << row << " " << column;
  EXPECT_EQ(count_colour(unseen, blue), 640 * 350);
  EXPECT_LT(count_colour(seen, blue), 640 * 350);
  EXPECT_EQ(unseen.snapshot().size(), QSize(640, 350));
  unseen.set_pixels_seen(true);
  unseen.set_color(15);
  unseen.rectangle(Fill::interior, 0, 0, 9, 9);
  EXPECT_EQ(count_colour(unseen, white), 100);
}

// A screen of the largest cell, 10 x 24: the pixels that are known without
// the font (the blocks and shades fill all, three quarters, half and a
// quarter of their cell, a blank nothing, the letters stay in their cells,
// the dash-dot line follows its mask from bit 15), and the same calls after
// another history of the surface give the same pixels, letters included.
TEST(Text, ScreenOfTheLargestCellAgainstKnownPixels) {
  const std::string text = "\xDB\xB2\xB1\xB0 Tr\x84ger IPE 300";
  auto draw = [&](Surface& s) {
    s.set_cell_geometry(CellGeometry{0, 0, 10, 24, 2});
    ASSERT_TRUE(s.set_font("t'Terminal'h24w10b"));
    s.set_color(14);
    s.out_text(10, 24, text);
    s.set_line_style(line_dash_dot);
    s.line(0, 100, 799, 100);
  };
  Surface a(800, 600);
  draw(a);
  const Rgb yellow = ega_color(14);
  auto lit_in_cell = [&](int column) {
    int n = 0;
    for (Rgb p : a.get_image(10 + 10 * column, 24, 19 + 10 * column, 47).pixels) n += p == yellow ? 1 : 0;
    return n;
  };
  const int expected_lit[5] = {240, 180, 120, 60, 0};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(lit_in_cell(k), expected_lit[k]) << "cell " << k;
  for (int k = 5; k < static_cast<int>(text.size()); ++k) {
    if (text[static_cast<std::size_t>(k)] == ' ') {
      EXPECT_EQ(lit_in_cell(k), 0) << "cell " << k;
    } else {
      EXPECT_GT(lit_in_cell(k), 10) << "cell " << k;
    }
  }
  int lit_outside = 0;
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) {
      if (y == 100 || a.get_pixel(x, y) != yellow) continue;
      if (y < 24 || y > 47 || x < 10 || x >= 10 + 10 * static_cast<int>(text.size())) ++lit_outside;
    }
  EXPECT_EQ(lit_outside, 0);
  std::string expected_line;
  for (int x = 0; x < 800; ++x) expected_line += (line_dash_dot >> (15 - x % 16)) & 1 ? '#' : '.';
  EXPECT_EQ(row_pattern(a, 100, 800, yellow), expected_line);

  // Another font, text and figure first, then the screen cleared.
  Surface b(800, 600);
  b.set_cell_geometry(CellGeometry{0, 0, 8, 14, 0});
  ASSERT_TRUE(b.set_font("t'Terminal'h14w8b"));
  b.set_color(3);
  b.out_text(0, 0, "Stab 1");
  b.ellipse(Fill::interior, 100, 100, 300, 200);
  b.set_color(0);
  b.rectangle(Fill::interior, 0, 0, 799, 599);
  draw(b);
  EXPECT_TRUE(a.snapshot() == b.snapshot());
}

TEST(Surface, ResizeClearsPixelsShadowAndSetsTheCellGrid) {
  Surface s(640, 350);
  set_up_text(s);
  s.set_color(15);
  s.rectangle(Fill::interior, 0, 0, 100, 100);
  s.out_text(0, 0, "x");
  s.resize(800, 600);
  EXPECT_EQ(s.width(), 800);
  EXPECT_EQ(s.height(), 600);
  EXPECT_EQ(count_colour(s, black), 800 * 600);
  EXPECT_EQ(s.text_dump(), std::string(25, '\n'));
  const CellGeometry g = s.cell_geometry();
  EXPECT_EQ(g.cell_width, 10);
  EXPECT_EQ(g.cell_height, 24);
  EXPECT_EQ(s.snapshot().size(), QSize(800, 600));
}

TEST(Surface, PngHoldsTheSamePixels) {
  Surface s(64, 32);
  for (int i = 0; i < 16; ++i) {
    s.set_color(i);
    s.rectangle(Fill::interior, i * 4, 0, i * 4 + 3, 31);
  }
  // a name of this run's own: two runs of the suite in one build tree
  const std::string path = std::string(QUENDRA_BINARY_DIR) + "/screen_surface_test-" + std::to_string(::getpid()) + ".png";
  ASSERT_TRUE(s.save_png(path));
  QImage loaded(QString::fromStdString(path));
  ASSERT_FALSE(loaded.isNull());
  EXPECT_TRUE(loaded.convertToFormat(QImage::Format_RGB32) == s.snapshot());
  std::filesystem::remove(path);
  EXPECT_FALSE(s.save_png("/nonexistent-folder/x.png"));
}

TEST(Surface, ObserverRunsAfterTheLockIsReleased) {
  Surface s(20, 20);
  int calls = 0;
  Rgb seen{};
  s.set_observer([&] {
    ++calls;
    seen = s.snapshot().pixelColor(3, 3) == QColor(255, 255, 255) ? white : black;  // would deadlock under the lock
  });
  s.set_color(15);
  s.set_pixel(3, 3);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(seen, white);
  s.rectangle(Fill::interior, 0, 0, 5, 5);
  EXPECT_EQ(calls, 2);
}

TEST(Surface, SnapshotsFromAnotherThreadSeeWholeFills) {
  Surface s(200, 100);
  std::atomic<bool> done{false};
  std::atomic<int> torn{0};
  std::thread gui([&] {
    while (!done) {
      const QImage image = s.snapshot();
      const QRgb first = image.pixel(0, 0);
      for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 13)
          if (image.pixel(x, y) != first) ++torn;
    }
  });
  for (int i = 0; i < 200; ++i) {
    s.set_color(i % 16);
    s.rectangle(Fill::interior, 0, 0, 199, 99);
  }
  done = true;
  gui.join();
  EXPECT_EQ(torn, 0);
}

TEST(Surface, TheProgramScreenStartsAt640By350) {
  EXPECT_EQ(&screen(), &screen());
  EXPECT_EQ(screen().width(), 640);
  EXPECT_EQ(screen().height(), 350);
}

}  // namespace
}  // namespace platform
