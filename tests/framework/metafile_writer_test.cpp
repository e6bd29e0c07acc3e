// The metafile writer: the file a small drawing gives, line by line; the
// packing of reals; the number texts of dimension chains; header, text,
// colour, angle and box records; the fit of a world window.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "drawing_fixture.h"
#include "framework/core/metafile_writer.h"

namespace {

using namespace framework;
namespace fs = std::filesystem;

// Tests that check a file open it with Metini, draw, close it with Metend and only then read it
// back as lines from the program directory. Records are found by line position, so an extra or
// missing header line shifts everything after it. The packing and dimension-number tests call the
// formatting functions directly, and the world window test reads the scales in metcom.
class MetafileWriter : public fixture::Drawing {
 protected:
  // The numbers of a packed line.
  static std::vector<double> numbers(const std::string& line) {
    std::vector<double> v;
    const char* p = line.c_str();
    char* end = nullptr;
    // strtod leaves end at p when it finds no further number, which ends the loop; an empty line
    // therefore gives an empty vector. It accepts the packed forms "10." and ".5" as they stand.
    for (double x = std::strtod(p, &end); end != p; x = std::strtod(p, &end)) {
      v.push_back(x);
      p = end;
    }
    return v;
  }
};

// The first header of a run is fourteen lines long, up to the value after "14". The drawing
// follows as a move (4), a line (6) and a text (8), the text with its length on a line of its own.
// The sheet size is the plot area divided by 2.54: 240 / 2.54 = 94.48819.
TEST_F(MetafileWriter, FirstDrawingOfARunGivesTheExampleFile) {
  Metini(20, "bild.met", 8, 0, 0, 0, 0);
  Mmove(10, 20);
  Mplot(50, 20);
  Mcplot("AB", 2, 0, "", 0);
  Metend();
  const std::vector<std::string> expected = {"ANFANG METAFILE",
                                             "0 0",
                                             " 1",
                                             "94.48819 70.86614",
                                             " 2",
                                             "0 240. 0 180.",
                                             "91",
                                             " 1",
                                             " 9",
                                             "9.448819 9.448819 0",
                                             "13",
                                             " 1",
                                             "14",
                                             " 1",
                                             " 4",
                                             "10. 20.",
                                             " 6",
                                             "50. 20.",
                                             " 8",
                                             " 2",
                                             "AB"};
  EXPECT_EQ(file_lines("bild.met"), expected);
  // Every line ends with the run time's line end.
  EXPECT_EQ(fixture::read_bytes(program_dir / "bild.met").substr(0, 17), "ANFANG METAFILE\r\n");
}

TEST_F(MetafileWriter, RealsArePackedWithoutBlanksAndTrailingZeros) {
  struct Case {
    std::vector<float> values;
    const char* packed;
  };
  // The cases cover both notations. 0.5 and 1000000 stay plain, while 0.05 and 12345678 go to
  // exponent form, which keeps seven digits and so its trailing zeros.
  const Case cases[] = {
      {{1.5f}, "1.5"},
      {{100.0f}, "100."},
      {{-2.25f}, "-2.25"},
      {{0.0f}, "0"},
      {{0.5f}, ".5"},
      {{0.05f}, ".5000000E-01"},
      {{12345678.0f}, ".1234568E+08"},
      {{10.0f, 20.0f}, "10. 20."},
      {{0.0f, 240.0f}, "0 240."},
      {{-0.5f, 1000000.0f}, "-.5 1000000."},
  };
  for (const Case& c : cases) {
    // The packer takes a fixed array of ten and a count. The unused places stay zero and must not
    // show up in the text: {10, 20} passes 2 and gives "10. 20.". A case may hold at most ten
    // values.
    std::array<float, 10> v{};
    for (std::size_t i = 0; i < c.values.size(); ++i) v[i] = c.values[i];
    EXPECT_EQ(packed_reals(static_cast<int>(c.values.size()), v), c.packed) << c.packed;
  }
}

TEST_F(MetafileWriter, DimensionNumbersByKind) {
  struct Case {
    int kind;
    float value;
    const char* text;
    const char* raised;
  };
  // In kind 1 a value below one loses its zero and point, so 0.25 becomes "25" and 0.05 becomes
  // "5"; a third decimal moves to the raised text, so 1.255 gives "1.25" and "5". Kind 3 keeps the
  // point (".25") and drops trailing zeros.
  const Case cases[] = {
      {1, 1.25f, "1.25", ""},
      {1, 12.0f, "12.00", ""},
      {1, 0.25f, "25", ""},
      {1, 0.05f, "5", ""},
      {1, 1.255f, "1.25", "5"},
      {2, 0.5f, "5", ""},
      {2, 12.0f, "12", ""},
      {2, 12.5f, "12.5", ""},
      {3, 12.0f, "12", ""},
      {3, 12.5f, "12.5", ""},
      {3, 12.25f, "12.25", ""},
      {3, 0.25f, ".25", ""},
      // Any other kind: two decimals and a "0" after them, like kind 1 without the raised digit.
      {0, 12.0f, "12.00", ""},
      {0, 0.25f, "25", ""},
      {0, 0.05f, "5", ""},
  };
  for (const Case& c : cases) {
    const DimensionText t = dimension_text(c.value, c.kind);
    EXPECT_EQ(t.text, c.text) << "kind " << c.kind << " value " << c.value;
    EXPECT_EQ(t.raised, c.raised) << "kind " << c.kind << " value " << c.value;
  }
}

// Pen and line type outlast Metend, so the second header has no need to repeat them.
TEST_F(MetafileWriter, SecondHeaderOmitsPenAndLineTypeWhenTheyAreOneAlready) {
  Metini(20, "eins.met", 8, 0, 0, 0, 0);
  Metend();
  Metini(20, "zwei.met", 8, 0, 0, 0, 0);
  Metend();
  const std::vector<std::string> expected = {
      "ANFANG METAFILE",    "0 0", " 1", "94.48819 70.86614", " 2", "0 240. 0 180.", "91", " 1", " 9",
      "9.448819 9.448819 0"};
  EXPECT_EQ(file_lines("zwei.met"), expected);
  // The first file has the two records "13" and "14" in addition, each with a value line: 10 + 4 =
  // 14 lines.
  EXPECT_EQ(file_lines("eins.met").size(), expected.size() + 4);
}

TEST_F(MetafileWriter, EmptyTextsWriteNothing) {
  Metini(20, "text.met", 8, 0, 0, 0, 0);
  // This is the first header of the run, so it includes the pen and line type records; a second
  // one could be four lines shorter.
  const std::size_t header = 14;
  Mcplot("AB", 0, 0, "", 0);
  Mcplot("   ", 3, 0, "", 0);
  // The explicit length is needed, as a string built from the bare literal would stop at the first
  // NUL and be empty.
  Mcplot(std::string("\0\0", 2), 2, 0, "", 0);
  // F5.1 sets 12.5 in five columns, giving " 12.5" with one leading blank; the length line before
  // it is therefore " 5".
  Mcplot("", 5, 12.5f, "(F5.1)", 6);  // a number is written even without a text
  Metend();
  const std::vector<std::string> lines = file_lines("text.met");
  ASSERT_EQ(lines.size(), header + 3);
  EXPECT_EQ(lines[header], " 8");
  EXPECT_EQ(lines[header + 1], " 5");
  EXPECT_EQ(lines[header + 2], " 12.5");
}

TEST_F(MetafileWriter, ColourRecordsGoToTheNullDeviceInDirectMode) {
  Metini(20, "", 0, 0, 0, 0, 0);
  // Counted after Metini, so that header output does not enter the difference.
  const int before = null_device_lines();
  Msetfa(4);
  Msetfe();
  // Msetfa gives two lines, the record number and the colour; Msetfe gives one.
  EXPECT_EQ(null_device_lines() - before, 3);
  EXPECT_FALSE(fs::exists(program_dir / "NUL"));
  Metend();
  // In file mode the same calls give "140", colour, and a "67" without a value line.
  Metini(20, "farbe.met", 9, 0, 0, 0, 0);
  Msetfa(4);
  Msetfe();
  Metend();
  const std::vector<std::string> lines = file_lines("farbe.met");
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()), (std::vector<std::string>{" 140", "   4", "  67"}));
}

TEST_F(MetafileWriter, AngleRecordsOfMsetwiAndMbox) {
  Metini(20, "winkel.met", 10, 0, 0, 0, 0);
  Mcsize(2.0f, 3.0f, 0.0f);
  Msetwi(0.2f);
  Mbox(10, 0, 20, 10, 0.5f);
  Metend();
  const std::vector<std::string> lines = file_lines("winkel.met");
  // After the header come two lines each for Mcsize, Msetwi and the move to the box corner, then
  // four sides of two lines: 28 in all.
  ASSERT_EQ(lines.size(), 14u + 2 + 2 + 2 + 8);
  const double f = 240.0 / 25.4;  // character factor of a full sheet
  EXPECT_EQ(lines[14], " 9");
  EXPECT_EQ(lines[16], " 9");  // Msetwi repeats the stored size with the new angle
  const std::vector<double> size = numbers(lines[17]);
  ASSERT_EQ(size.size(), 3u);
  EXPECT_NEAR(size[0], 2 * f, 1e-4);
  EXPECT_NEAR(size[1], 3 * f, 1e-4);
  EXPECT_NEAR(size[2], 0.2, 1e-6);
  // First corner at the drawing angle 0.2, the sides at 0.2 + 0.5.
  EXPECT_EQ(lines[18], " 4");
  const std::vector<double> corner = numbers(lines[19]);
  EXPECT_NEAR(corner[0], 10 * std::cos(0.2), 1e-5);
  EXPECT_NEAR(corner[1], 10 * std::sin(0.2), 1e-5);
  const double a = 0.7;
  // The sides are steps relative to the previous corner, not positions. They add up to zero, so
  // the box closes on its first corner.
  const double sides[4][2] = {{20 * std::cos(a), 20 * std::sin(a)},
                              {-10 * std::sin(a), 10 * std::cos(a)},
                              {-20 * std::cos(a), -20 * std::sin(a)},
                              {10 * std::sin(a), -10 * std::cos(a)}};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(lines[static_cast<std::size_t>(20 + 2 * k)], " 5");
    const std::vector<double> step = numbers(lines[static_cast<std::size_t>(21 + 2 * k)]);
    ASSERT_EQ(step.size(), 2u);
    EXPECT_NEAR(step[0], sides[k][0], 1e-5) << k;
    EXPECT_NEAR(step[1], sides[k][1], 1e-5) << k;
  }
  EXPECT_NEAR(metcom.angle, 0.2f, 1e-7);  // restored after the box
}

TEST_F(MetafileWriter, WorldWindowTwiceAsWideFitsASquareCentred) {
  Metini(20, "welt.met", 8, 0, 0, 0, 0);
  // The width allows 100 / 200 = 0.5 and the height 100 / 100 = 1; the smaller scale serves both
  // axes, so the drawing keeps its proportions. The height then fills 50 of 100, leaving 25 below:
  // 20 + 25 = 45.
  EXPECT_EQ(Mwscal(0, 200, 0, 100, 20, 120, 20, 120, 0), 0);
  EXPECT_FLOAT_EQ(metcom.scale_x, 0.5f);  // the scale of the width
  EXPECT_FLOAT_EQ(metcom.scale_y, 0.5f);
  const PlotPoint low = Mwtran(0, 0), high = Mwtran(200, 100);
  EXPECT_FLOAT_EQ(low.x, 20);
  EXPECT_FLOAT_EQ(high.x, 120);
  EXPECT_FLOAT_EQ(low.y, 45);  // 50 high, centred in 20..120
  EXPECT_FLOAT_EQ(high.y, 95);
  const PlotPoint back = Mtranw(low.x, low.y);
  EXPECT_NEAR(back.x, 0, 1e-5);
  // A world window without height keeps the scales and says so.
  EXPECT_EQ(Mwscal(0, 200, 5, 5, 20, 120, 20, 120, 0), 1);
  EXPECT_FLOAT_EQ(metcom.scale_x, 0.5f);
  // The rejected call passed 5 as its upper limit; 100 is still the value from the first call.
  EXPECT_FLOAT_EQ(metcom.world_ymax, 100);
  Metend();
}

TEST_F(MetafileWriter, ArcRecordCarriesTheRotationInDegrees) {
  Metini(20, "bogen.met", 9, 0, 0, 0, 0);
  Mcirc(30, 100, 50, 10, 5, 0, 3.1415927f, 3.1415927f / 2);
  Metend();
  const std::vector<std::string> lines = file_lines("bogen.met");
  ASSERT_EQ(lines.size(), 16u);
  EXPECT_EQ(lines[14], "15");
  const std::vector<double> v = numbers(lines[15]);
  ASSERT_EQ(v.size(), 8u);
  // The eight values mix units: the rotation, last, is converted from pi / 2 to 90 degrees, while
  // the angle before it stays in radians.
  EXPECT_NEAR(v[7], 90.0, 1e-4);
  EXPECT_NEAR(v[6], 3.1415927, 1e-6);
}

TEST_F(MetafileWriter, DimensionChainRecords) {
  struct Case {
    std::vector<float> lengths;
    float offset;
    int dots;                        // arc records: a dot at each tick
    std::vector<std::string> texts;  // text lines in order
  };
  // A chain of n segments has n + 1 ticks and the overall dimension two more: 3 + 2 = 5 for two
  // segments with an offset, 3 without one.
  const Case cases[] = {
      {{10, 20}, 5, 5, {"30.00", "10.00", "20.00"}},  // overall dimension first, then the chain
      {{10, 20}, 0, 3, {"10.00", "20.00"}},           // no offset: the chain alone
      {{10}, 5, 2, {"10.00"}},                        // one segment: the chain alone
      {{0, 0}, 5, 0, {}},                             // a total of 0 draws nothing
  };
  int k = 0;
  for (const Case& c : cases) {
    const std::string name = "kette" + std::to_string(k++) + ".met";
    Metini(20, name, static_cast<int>(name.size()), 0, 0, 0, 0);
    Mmasli(c.lengths, static_cast<int>(c.lengths.size()), 10, 20, 0, 1, 1, 1, c.offset);
    Metend();
    const std::vector<std::string> lines = file_lines(name);
    int dots = 0;
    std::vector<std::string> texts;
    std::vector<std::vector<double>> moves;
    for (std::size_t i = 14; i + 1 < lines.size(); ++i) {
      if (lines[i] == "15") ++dots;
      if (lines[i] == " 8") texts.push_back(lines[i + 2]);
      if (lines[i] == " 4") moves.push_back(numbers(lines[i + 1]));
      // Steps over the value lines of a record just handled, so that a value such as "15" is not
      // taken for a record number. A text record has two such lines, its length and the text.
      if (lines[i] == "15" || lines[i] == " 4" || lines[i] == " 5" || lines[i] == " 9") ++i;
      else if (lines[i] == " 8") i += 2;
    }
    EXPECT_EQ(dots, c.dots) << name;
    EXPECT_EQ(texts, c.texts) << name;
    // Only the first case draws an overall dimension, so only there is its closing tick looked
    // for.
    if (c.offset != 0 && c.lengths.size() > 1 && c.dots > 0) {
      // The closing tick of the overall dimension at the total length.
      bool closing = false;
      // The tick's x is the start 10 plus the total length 30; its y of 23.5 is 1.5 below 20 + 5,
      // the start raised by the offset.
      for (const auto& m : moves) closing = closing || (std::fabs(m[0] - 40) < 1e-5 && std::fabs(m[1] - 23.5) < 1e-5);
      EXPECT_TRUE(closing) << name;
    }
  }
}

}  // namespace
