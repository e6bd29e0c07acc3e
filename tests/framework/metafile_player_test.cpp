// The mask picture player: the fit of the sheet into picture windows of
// known physical size, the smallest ratio kept between plays, pen widths,
// thick lines, clipping, colours, names with leading blanks, records without
// a value line, unreadable files, and the small mask pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing_fixture.h"
#include "framework/core/graphics_config.h"
#include "framework/core/metafile_messages.h"
#include "framework/core/metafile_records.h"
#include "framework/window/metafile_player.h"
#include "framework/window/screen_state.h"
#include "incl/maske.h"
#include "incl/metcom.h"
#include "incl/qwmeta.h"
#include "incl/rdmsk.h"
#include "mask_screen_fixture.h"
#include "platform/screen/surface.h"

namespace {

namespace fs = std::filesystem;
using namespace framework;

// Header, sheet and plot area of a metafile over the whole sheet.
const std::vector<std::string> whole_sheet = {"ANFANG METAFILE",   "0 0", " 1",
                                              "94.48819 70.86614", " 2",  "0 240. 0 180."};

class MetafilePlayer : public fixture::Drawing {
 protected:
  void SetUp() override {
    Drawing::SetUp();
    for (int i = 0; i < 19; ++i) maske.colour_roles[static_cast<std::size_t>(i)] = fixture::test_roles[i];
    set_mask_geometry(640, 350, 640, 350, 0);
    platform::screen().clear(platform::ega_color(fixture::clear_index));
  }
  // bconf with lines 2 (P64 P65), 3 (s2 s3 s4 s5), 5 (picture window) and 14 (t1..t6).
  void configure(const std::string& physical, const std::string& screen, const std::string& window,
                 const std::string& aspect = "1 1 1 1 0 0") {
    std::istringstream in(framework::mask_grid_bconf());
    std::string bytes, line;
    for (int n = 1; std::getline(in, line); ++n) {
      if (n == 2) line = physical + "\r";
      if (n == 3) line = screen + "\r";
      if (n == 5) line = window + "\r";
      if (n == 14) line = aspect + "\r";
      bytes += line + "\n";
    }
    fixture::write_bytes(program_dir / "bconf", bytes);
  }
  void metafile(const std::string& name, const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& l : lines) bytes += l + "\r\n";
    fixture::write_bytes(program_dir / name, bytes);
  }
  static std::vector<std::string> plus(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }
  static int pixel(int x, int y) { return fixture::MaskScreen::pixel_of(x, y); }
};

TEST_F(MetafilePlayer, SheetFitsAWindowOfKnownSizeAtARoundedRatio) {
  // One pixel per physical unit: the window 12 x 9, then 24 x 9.
  configure("1040 250", "0 249 1039 0", " 1 1 1 1 25 80");
  metafile("bild.met", whole_sheet);
  ASSERT_EQ(Metzei("bild.met"), 0);
  const MetafilePlayerState& p = qwmeta.player;
  EXPECT_FLOAT_EQ(p.PW, 12);
  EXPECT_FLOAT_EQ(p.PH, 9);
  EXPECT_NEAR(p.R, 20.05, 1e-4);  // x = 0.05
  EXPECT_NEAR(p.sx, 1 / 20.05, 1e-6);
  configure("2000 250", "0 249 1999 0", " 1 1 1 1 25 80");
  ASSERT_EQ(Metzei("bild.met"), 0);
  EXPECT_NEAR(p.R, 20.05, 1e-4);
  // 240 / 20.05 = 11.97 pixels of 24: centred 6 pixels in.
  EXPECT_FLOAT_EQ(p.xoff, 6);
  EXPECT_FLOAT_EQ(p.yoff, 249 - 9);
  // The scale ratio table.
  EXPECT_NEAR(Metmas(0.5f), 2.05, 1e-5);
  EXPECT_NEAR(Metmas(0.3f), 3.35, 1e-5);
}

TEST_F(MetafilePlayer, SmallestRatioStaysForLaterPlays) {
  configure("1040 250", "0 249 1039 0", " 1 1 1 1 25 80");
  metafile("klein.met", plus({"ANFANG METAFILE", "0 0", "100", "30."}, {whole_sheet.begin() + 2, whole_sheet.end()}));
  metafile("bild.met", whole_sheet);
  ASSERT_EQ(Metzei("klein.met"), 0);
  EXPECT_FLOAT_EQ(qwmeta.player.R, 30);
  ASSERT_EQ(Metzei("bild.met"), 0);
  EXPECT_FLOAT_EQ(qwmeta.player.R, 30);
}

TEST_F(MetafilePlayer, PenWidthFromTheScreenSize) {
  configure("64.0 48.0", "0 349 639 0", " 1 25 80 1 25 80");
  struct Case {
    int pen, width;
  };
  // 640 mm over 640 pixels: trunc(mm / 1.0 + 1).
  const Case cases[] = {{1, 1}, {4, 1}, {6, 2}, {9, 1}};
  for (const Case& c : cases) {
    metafile("stift.met", plus(whole_sheet, {"13", " " + std::to_string(c.pen)}));
    ASSERT_EQ(Metzei("stift.met"), 0);
    EXPECT_FLOAT_EQ(qwmeta.player.right, 639);
    EXPECT_EQ(qwmeta.player.width, c.width) << c.pen;
  }
}

TEST_F(MetafilePlayer, ThickHorizontalLinesFollowThePixelAspect) {
  MetafilePlayerState& p = qwmeta.player;
  p.left = 0;
  p.top = 0;
  p.right = 639;
  p.bottom = 349;
  p.flip = 0;
  p.width = 3;
  struct Case {
    int t1, t2;
    std::vector<int> drawn_rows;
  };
  const Case cases[] = {{1, 1, {99, 100, 101}}, {2, 1, {99, 100}}};
  for (const Case& c : cases) {
    platform::screen().clear(platform::ega_color(fixture::clear_index));
    p.t[0] = c.t1;
    p.t[1] = c.t2;
    Cgfarb(15);
    Metlin(10, 100, 50, 100);
    std::vector<int> rows;
    for (int y = 95; y <= 105; ++y)
      if (pixel(30, y) == 15) rows.push_back(y);
    EXPECT_EQ(rows, c.drawn_rows) << c.t1 << ":" << c.t2;
  }
}

TEST_F(MetafilePlayer, SegmentsAreClippedToThePictureWindow) {
  MetafilePlayerState& p = qwmeta.player;
  p.left = 100;
  p.top = 50;
  p.right = 300;
  p.bottom = 150;
  struct Case {
    int x1, y1, x2, y2, visible, cx1, cy1, cx2, cy2;
  };
  const Case cases[] = {
      {150, 60, 250, 140, 1, 150, 60, 250, 140},     // inside
      {10, 60, 90, 140, 0, 0, 0, 0, 0},              // wholly left
      {200, 100, 2000, 100, 1, 200, 100, 300, 100},  // centre to far right ends on the right edge
      {200, 100, 200, 900, 1, 200, 100, 200, 150},   // down, clamped to the bottom
      {200, 100, 1000, 120, 1, 200, 100, 300, 102},  // sloping, cut at the right edge
  };
  for (const Case& c : cases) {
    int x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
    ASSERT_EQ(Metclp(x1, y1, x2, y2), c.visible) << c.x2;
    if (c.visible == 0) continue;
    EXPECT_EQ((std::vector<int>{x1, y1, x2, y2}), (std::vector<int>{c.cx1, c.cy1, c.cx2, c.cy2})) << c.x2;
  }
}

TEST_F(MetafilePlayer, ColourSevenIsBlackAndFifteenWhite) {
  configure("64.0 48.0", "0 349 639 0", " 1 25 80 1 25 80");
  struct Case {
    const char* colour;
    int drawn;
  };
  const Case cases[] = {{"   7", 0}, {"  15", 15}, {"   4", 4}, {"  99", 0}};  // 99: unchanged (black)
  for (const Case& c : cases) {
    platform::screen().clear(platform::ega_color(fixture::clear_index));
    metafile("farbe.met", plus(whole_sheet, {" 140", c.colour, " 4", "10. 90.", " 6", "230. 90."}));
    ASSERT_EQ(Metzei("farbe.met"), 0);
    // y = 90 of 180 on the 350-pixel screen drawn from below.
    const int y = 349 - static_cast<int>(qwmeta.player.yoff + 90 * qwmeta.player.sy + 0.5f);
    EXPECT_EQ(pixel(320, y), c.drawn) << c.colour;
  }
}

TEST_F(MetafilePlayer, OneLeadingBlankOfTheNameIsDropped) {
  configure("64.0 48.0", "0 349 639 0", " 1 25 80 1 25 80");
  metafile("bild.met", whole_sheet);
  EXPECT_EQ(Metzei(" bild.met"), 0);
  EXPECT_TRUE(host.boxes.empty());
  EXPECT_EQ(Metzei(std::string("  bild.met\0xyz", 14)), -1);  // " bild.met" is no file
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].title, "DAVIV");
  EXPECT_NE(host.boxes[0].text.find("Fehler beim Oeffnen von Metafile!"), std::string::npos);
}

TEST_F(MetafilePlayer, RecordsAfterAColourEndArePlayed) {
  configure("64.0 48.0", "0 349 639 0", " 1 25 80 1 25 80");
  metafile("ende.met", plus(whole_sheet, {" 140", "  15", "  67", " 4", "10. 90.", " 6", "230. 90."}));
  ASSERT_EQ(Metzei("ende.met"), 0);
  const int y = 349 - static_cast<int>(qwmeta.player.yoff + 90 * qwmeta.player.sy + 0.5f);
  EXPECT_EQ(pixel(320, y), 15);
  // The reader gives 67 as a record of its own.
  MetafileReader reader(40, MetafileRules{});
  ASSERT_TRUE(reader.open("ende.met"));
  ASSERT_TRUE(reader.header());
  std::vector<int> opcodes;
  MetafileRecord r;
  while (reader.next(r) == MetafileRead::record) opcodes.push_back(r.opcode);
  EXPECT_EQ(opcodes, (std::vector<int>{1, 2, 140, 67, 4, 6}));
}

TEST_F(MetafilePlayer, UnreadableFilesShowTheMessageAndTheProgramGoesOn) {
  configure("64.0 48.0", "0 349 639 0", " 1 25 80 1 25 80");
  metafile("bild.met", whole_sheet);
  struct Case {
    const char* removed;
    const char* message;
  };
  const Case cases[] = {{"bild.met", "Fehler beim Oeffnen von Metafile!"},
                        {"ZGRA.DAT", "Characterfile kann nicht geoeffnet werden!"},
                        {"bconf", "Initialisierungsfile BCONF kann nicht geoeffnet werden!"}};
  for (const Case& c : cases) {
    host.boxes.clear();
    fs::remove(program_dir / c.removed);
    EXPECT_NO_THROW(EXPECT_EQ(Metzei("bild.met"), -1));
    ASSERT_EQ(host.boxes.size(), 1u) << c.removed;
    EXPECT_EQ(host.boxes[0].text, framework::centred_80(c.message));
  }
}

TEST_F(MetafilePlayer, RecordsThatWouldDivideByZeroAreSkipped) {
  configure("1040 250", "0 249 1039 0", " 1 1 1 1 25 80");
  metafile("null.met", {"ANFANG METAFILE", "0 0", " 1", "0 70.86614", " 1", "94.48819 70.86614", " 2", "0 0 0 180.",
                        " 4", "abc 5"});
  ASSERT_EQ(Metzei("null.met"), 0);
  // The sheet without width is skipped, the second gives the ratio; the plot
  // area without width leaves the scale of record 1.
  EXPECT_NEAR(qwmeta.player.R, 20.05, 1e-4);
  EXPECT_NEAR(qwmeta.player.sx, 1 / 20.05, 1e-6);
  // A grid without rows or columns plays nothing and divides by nothing.
  configure("1040 250", "0 249 1039 0", " 1 1 1 1 0 0");
  metafile("bild.met", whole_sheet);
  EXPECT_EQ(Metzei("bild.met"), 0);
}

TEST_F(MetafilePlayer, PixelPictureOfMaskTextLines) {
  rdmsk_com = RdmskCom{};
  rdmsk_com.par = {0, 0, 2, 3, 4, 0};  // two lines of three columns, "1" in role 4, others not drawn
  rdmsk_com.texts[0] = platform::Text<80>("101");
  rdmsk_com.texts[1] = platform::Text<80>("010");
  Lzeich(3, 5);
  // x0 = 4 * 8 - 1 = 31, y0 = 2 * 14 - 1 = 27.
  const int one = fixture::test_roles[3];
  EXPECT_EQ(pixel(32, 28), one);
  EXPECT_EQ(pixel(33, 28), fixture::clear_index);
  EXPECT_EQ(pixel(34, 28), one);
  EXPECT_EQ(pixel(33, 29), one);
  EXPECT_EQ(Lmstrl(6, "ab c  "), 4);
  EXPECT_EQ(Lmstrl(3, "   "), 1);
}

TEST_F(MetafilePlayer, TextsInTheStrokeFontFollowTheTextMode) {
  configure("64.0 48.0", "0 349 639 0", " 1 25 80 1 25 80");
  // Width of what a text draws: text mode 1 divides the character size by R.
  auto drawn_width = [&](const char* mode) {
    platform::screen().clear(platform::ega_color(fixture::clear_index));
    metafile("text.met",
             plus(whole_sheet, {"91", mode, " 140", "  15", " 9", "30. 30. 0", " 4", "20. 90.", " 8", " 2", "HH"}));
    EXPECT_EQ(Metzei("text.met"), 0);
    int first = -1, last = -1;
    for (int x = 0; x < 640; ++x)
      for (int y = 0; y < 350; ++y)
        if (pixel(x, y) == 15) {
          if (first < 0) first = x;
          last = x;
          break;
        }
    return std::pair<int, int>{first, last};
  };
  const auto [first_1, last_1] = drawn_width(" 1");
  const float R = qwmeta.player.R;
  const auto [first_0, last_0] = drawn_width(" 0");
  ASSERT_GT(last_1, first_1);
  // Both start at the current point (x = 20 plot units), the left bearing
  // of the H scaled with the text.
  const int start = static_cast<int>(qwmeta.player.xoff + 20 * qwmeta.player.sx);
  EXPECT_NEAR(first_1, start, 3);
  EXPECT_GT(first_0, first_1);
  EXPECT_NEAR(static_cast<double>(last_0 - start) / (last_1 - start), R, 0.3);
}

TEST_F(MetafilePlayer, PictureWindowComesFromThisProgramsSlots) {
  // The file holds the whole mask (another program wrote it); this program
  // stored columns 41 to 70, rows 3 to 12.
  configure("64.0 48.0", "0 349 639 0", " 1 25 80 1 25 80");
  metafile("bild.met", whole_sheet);
  qwmeta.slots[6] = 41;
  qwmeta.slots[7] = 12;
  qwmeta.slots[8] = 70;
  qwmeta.slots[9] = 3;
  ASSERT_EQ(Metzei("bild.met"), 0);
  EXPECT_EQ(qwmeta.player.left, 320);
  EXPECT_FLOAT_EQ(qwmeta.player.right, 559);
  EXPECT_EQ(qwmeta.player.top, 28);
  EXPECT_FLOAT_EQ(qwmeta.player.bottom, 167);
}

TEST_F(MetafilePlayer, ArcSegmentsCountTheMagnitudeOfTheSweep) {
  configure("64.0 48.0", "0 349 639 0", " 1 25 80 1 25 80");
  // A full circle drawn backwards with 90-degree steps: four chords, whose
  // corners lie on the circle's axes (a single chord would draw none there).
  metafile("bogen.met", plus(whole_sheet, {" 140", "  15", "15", "90. 120. 90. 40. 40. 0 -6.283185 0"}));
  ASSERT_EQ(Metzei("bogen.met"), 0);
  const MetafilePlayerState& p = qwmeta.player;
  auto screen_y = [&](float y) { return 349 - Metrnd(p.yoff + y * p.sy); };
  auto screen_x = [&](float x) { return Metrnd(p.xoff + x * p.sx); };
  // The chord from (160, 90) to (120, 50) passes through its midpoint (140, 70).
  EXPECT_EQ(pixel(screen_x(140), screen_y(70)), 15);
  EXPECT_EQ(pixel(screen_x(100), screen_y(110)), 15);
}

TEST_F(MetafilePlayer, ComputedPictureOfAMask) {
  configure("64.0 48.0", "0 349 639 0", " 1 25 80 1 25 80");
  int status = 0;
  Lbconf(status, 111, 0);
  metafile("bild.met", whole_sheet);
  // The header names the metafile and the window: rows p6 + 1 to p8 + 1, columns p7 + 1 to p9.
  metafile("kres.msk", {"Kopf", "#", "    1", "    1*", " 1 1 1 8 0 2 40 11 70", "bild.met", "#"});
  Bs_kres("kres.msk", 1);
  EXPECT_EQ(qwmeta.slots[6], 41);
  EXPECT_EQ(qwmeta.slots[7], 12);
  EXPECT_EQ(qwmeta.slots[8], 70);
  EXPECT_EQ(qwmeta.slots[9], 3);
  EXPECT_NE(fixture::read_bytes(program_dir / "bconf").find("41 12 70 3"), std::string::npos);
  EXPECT_EQ(qwmeta.player.name, "bild.met");
  EXPECT_EQ(qwmeta.player.left, 8 * 40);
  EXPECT_FLOAT_EQ(qwmeta.player.right, 8 * 70 - 1);
  EXPECT_TRUE(host.boxes.empty());
}

TEST_F(MetafilePlayer, DirectDrawingOverTheWholeScreen) {
  Zeiini();
  EXPECT_EQ(metcom.direct, 1);
  EXPECT_FLOAT_EQ(metcom.scale_x, 1);
  EXPECT_FLOAT_EQ(metcom.scale_y, 1);
  EXPECT_FLOAT_EQ(metcom.char_factor, 2.6f);
}

}  // namespace
