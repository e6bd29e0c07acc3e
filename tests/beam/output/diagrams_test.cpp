// The pictures of the result listing on the kernel's golden result files of
// the demo beams 1.11 (one span of 6 m, G 8 and Q 10 kN/m, deflection check
// 20 mm), 1.12 (two spans of 6 m, Q field by field) and 1.14 (second order,
// first-order deflections), each beam read from its demo description.
//
// Hand values: q_d = 1.35 * 8 + 1.5 * 10 = 25.8 kN/m; one span max My =
// q L^2 / 8 = 116.1 kNm, Vz = q L / 2 = 77.4 kN; two spans with both fields
// loaded: support moment -q L^2 / 8 = -116.1 kNm, shear at the middle
// support 5/8 q L = 96.75 kN on both sides; IPE 300 (Iy = 8356.7 cm4,
// S = 306.4 cm3, t = 7.1 mm): sigma = My / Iy * 150 mm = 208.4 N/mm2, tau =
// V S / (Iy t) = 39.97 N/mm2, sigma_v = sqrt(3) tau = 69.2 N/mm2.
//
// Picture geometry (plot units): the upper 12 of 25 rows are y 93.6 .. 180
// at full width 0 .. 240; the world window 1.1 L by 0.4 L gets one scale,
// 86.4 / 0.4 L = 216 / L (the height decides), centred: world (L / 2, 0)
// at (120, 136.8). Positions are compared within 0.01 plot units (the
// metafile keeps seven digits).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "beam/input/strein_words.h"
#include "beam/output/diagrams.h"
#include "framework/core/metafile_records.h"
#include "tests/beam/output/result_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace kavo3;
using platform::records;

constexpr float plot_tolerance = 0.01f;

// ---- what a picture holds --------------------------------------------------

struct Label {
  std::string text;
  float x = 0, y = 0;
  int colour = 0;
  float angle = 0;  // of the characters, radians
};
struct Stroke {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int pen = 0, line_type = 0, colour = 0;
};
struct Drawn {
  std::vector<Label> labels;
  std::vector<Stroke> strokes;
  // The labels with this text.
  std::vector<Label> labelled(const std::string& text) const {
    std::vector<Label> out;
    for (const Label& l : labels)
      if (l.text == text) out.push_back(l);
    return out;
  }
  bool has_stroke(float x1, float y1, float x2, float y2) const {
    for (const Stroke& s : strokes)
      if (std::abs(s.x1 - x1) < plot_tolerance && std::abs(s.y1 - y1) < plot_tolerance &&
          std::abs(s.x2 - x2) < plot_tolerance && std::abs(s.y2 - y2) < plot_tolerance)
        return true;
    return false;
  }
};

// The drawing file |name| of the project's folder (C:\QUENDRA\W1\D1).
Drawn read_drawing(const std::string& name) {
  Drawn d;
  framework::MetafileReader reader(61, framework::MetafileRules{});
  EXPECT_TRUE(reader.open("C:\\QUENDRA\\W1\\D1\\" + name) && reader.header()) << name;
  float x = 0, y = 0;
  int pen = 1, line_type = 1, colour = 0;
  float angle = 0;
  framework::MetafileRecord r;
  while (reader.next(r) == framework::MetafileRead::record) {
    const auto v = [&](std::size_t k) { return k < r.values.size() ? static_cast<float>(r.values[k]) : 0.0f; };
    switch (r.opcode) {
      case 4: x = v(0), y = v(1); break;
      case 7: x += v(0), y += v(1); break;
      case 6:
        d.strokes.push_back({x, y, v(0), v(1), pen, line_type, colour});
        x = v(0), y = v(1);
        break;
      case 5:
        d.strokes.push_back({x, y, x + v(0), y + v(1), pen, line_type, colour});
        x += v(0), y += v(1);
        break;
      case 8: d.labels.push_back({std::string(platform::trim_blanks(r.text)), x, y, colour, angle}); break;
      case 9: angle = v(2); break;
      case 13: pen = static_cast<int>(v(0)); break;
      case 14: line_type = static_cast<int>(v(0)); break;
      case 140: colour = static_cast<int>(v(0)); break;
      default: break;
    }
  }
  return d;
}

// The plot point of a world point in a picture along a beam of length L.
struct BeamFrame {
  float L;
  float X(float x) const { return 120 + (x - L / 2) * 216 / L; }
  float Y(float y) const { return 136.8f + y * 216 / L; }
};

// ---- the fixture ------------------------------------------------------------

// The result listing's project (result_fixture.h); colour role k paints
// colour k, so that a picture's colour records name the roles.
class Pictures : public arb8_test::ResultListing {
 protected:
  // The pictures of the listing with every picture switch on, in the
  // driver's order: per combination the displacements and the internal
  // forces, then the envelope, the utilisation and the governing stress
  // pictures.
  void all_pictures() {
    for (std::size_t k = 2; k <= 14; ++k) strein.Nopt1[k] = 1;
    for (std::size_t k = 2; k <= 11; ++k) strein.Nopt2[k] = 1;
    Umhuelle W;
    ASSERT_TRUE(allocate_envelope(W, station_count()));
    for (int c = 1; c <= general.combinations.count; ++c) {
      Kavo_gv(combination(c), c);
      Kavo_gq(combination(c), c, W, station_count());
    }
    Kavo_gl(W, station_count());
    Kavo_ga(general);
    governing_stress_pictures(general);
  }

  // Picture k (1-based) of the run: its file name, its path.
  std::string picture_name(int k) const {
    char name[32];
    std::snprintf(name, sizeof name, "dat%04d.%03d", compos.position_number, 100 + k);
    return name;
  }
  fs::path picture(int k) const { return project / picture_name(k); }
  Drawn drawing(int k) const { return read_drawing(picture_name(k)); }
  int pictures() const {
    int k = 0;
    while (fs::exists(picture(k + 1))) ++k;
    return k;
  }

  // Every picture of the run against its golden file.
  void compare_with_golden(const std::string& folder) {
    const fs::path golden = fs::path(QUENDRA_SOURCE_DIR) / "tests" / "beam" / "output" / "pictures" / folder;
    const char* out = std::getenv("QUENDRA_PICTURES_OUT");
    for (int k = 1; k <= pictures(); ++k) {
      const std::string produced = fixture::read_bytes(picture(k));
      if (out != nullptr) fixture::write_bytes(fs::path(out) / folder / picture_name(k), produced);
      EXPECT_EQ(produced, fixture::read_bytes(golden / picture_name(k))) << picture_name(k);
    }
    EXPECT_FALSE(fs::exists(golden / picture_name(pictures() + 1))) << "a golden picture was not drawn";
    if (out != nullptr) {
      records().close(print_unit);
      fixture::write_bytes(fs::path(out) / folder / "liste", fixture::read_bytes(program_dir / "liste"));
    }
  }

  static void expect_label(const Drawn& d, const std::string& text, float x, float y) {
    const std::vector<Label> found = d.labelled(text);
    ASSERT_EQ(found.size(), 1u) << text;
    EXPECT_NEAR(found[0].x, x, plot_tolerance) << text;
    EXPECT_NEAR(found[0].y, y, plot_tolerance) << text;
  }
};

// ---- labels and scale steps ---------------------------------------------

// Two decimals without leading blanks and trailing zeros; a value that
// rounds to nothing but the point (of either sign) gets no label.
TEST(Kavo_gzahl, LabelTexts) {
  struct Case {
    float value;
    std::string text;
  };
  const Case cases[] = {{12.0f, "12."},   {12.5f, "12.5"}, {116.1f, "116.1"}, {-96.75f, "-96.75"},
                        {0.5f, ".5"},     {100.0f, "100."}, {0.004f, ""},     {-0.004f, ""},
                        {-1e-13f, ""},    {0.0f, ""}};
  for (const Case& c : cases) {
    std::string text;
    int length = -1;
    Kavo_gzahl(text, c.value, length);
    EXPECT_EQ(text.substr(0, static_cast<std::size_t>(length)), c.text) << c.value;
    EXPECT_EQ(length, static_cast<int>(c.text.size())) << c.value;
  }
}

// One significant digit: p = 10^e (e the integer part of log10 a, less 1
// below 1), p * int((p / 2 + a) / p).
TEST(Kavo_grund, OneSignificantDigit) {
  struct Case {
    float a, rounded;
  };
  const Case cases[] = {{37, 40},     {0.34f, 0.3f}, {95, 100}, {0.1f, 0.1f}, {1, 1},
                        {104.2f, 100}, {34.62f, 30},  {0, 0},    {0.00005f, 0.00005f}};
  for (const Case& c : cases) EXPECT_NEAR(Kavo_grund(c.a), c.rounded, 1e-6f * std::max(1.0f, c.rounded)) << c.a;
}

// ---- 1.11 -----------------------------------------------------------------

// Every switch on: per combination Wz and Fiy, Vz and My (the other
// components of a beam loaded in its web plane stay below 0.01 and get no
// picture), then the envelopes of Vz and My, the utilisation and the stress
// pictures of " Sigma" and " Tau" (" Sigma-Vergleich" governs at the station
// of " Sigma" and is not drawn again; with the summary of the stress checks
// (A7) on, no title over them): 13 pictures, each matching its golden file.
TEST_F(Pictures, Beam111EveryPicture) {
  load(11);
  all_pictures();
  EXPECT_EQ(pictures(), 13);
  const std::vector<std::string> expected = {
      "Verschiebung Wz    [mm]    LK  1",
      "Verdrehung Fiy     [mrad]  LK  1",
      "Querkraft Vz [kN]               LK  1",
      "Biegemoment My [kNm]            LK  1",
      "Verschiebung Wz    [mm]    LK  2",
      "Verdrehung Fiy     [mrad]  LK  2",
      "Querkraft Vz [kN]               LK  2",
      "Biegemoment My [kNm]            LK  2",
      "Umhüllende der Querkraft Vz [kN]",
      "Umhüllende des Biegemoments My [kNm]",
      "Ausnutzung der Spannungsnachweise (Spannung / Grenzspannung)",
      "Stelle x =     3.000 m, LK  2, Querschnitt  1",
      "Stelle x =      .000 m, LK  2, Querschnitt  1",
  };
  EXPECT_EQ(headings(), expected);
  compare_with_golden("1.11");
}

// GK2: My 116.1 at midspan (L / 10 above... below the axis: sign -1), its
// label 3 + 1 units under the ordinate; Vz +77.4 / -77.4 at the supports,
// each once, as boundary labels (no field label at a boundary extreme).
TEST_F(Pictures, Beam111InternalForcesOfGK2) {
  load(11);
  Umhuelle W;
  ASSERT_TRUE(allocate_envelope(W, station_count()));
  Kavo_gq(combination(2), 2, W, station_count());
  ASSERT_EQ(pictures(), 2);
  const BeamFrame f{6};
  const Drawn vz = drawing(1), my = drawing(2);
  // Vz: q = 77.4 / 6 * 10 = 129; +77.4 at world 0.6 above the axis.
  expect_label(vz, "77.4", f.X(0) - 2 * 2.54f, std::max(f.Y(0) + 5, f.Y(0.6f) + 2));
  expect_label(vz, "-77.4", f.X(6) - 2.5f * 2.54f, std::min(f.Y(0) - 13, f.Y(-0.6f) - 4));
  // My: q = -116.1 / 6 * 10; the maximum at world -0.6, x = 3.
  EXPECT_TRUE(my.has_stroke(f.X(2.4f), f.Y(-111.456f / 193.5f), f.X(3), f.Y(-0.6f)));
  expect_label(my, "116.1", f.X(3) - 2.5f * 2.54f, f.Y(-0.6f) - 3 - 1);
  EXPECT_EQ(my.labels.size(), 2u) << "116.1 and the dimension chain's 6.00";
  // Both combinations went into the envelope at station 6 (x = 3 m).
  EXPECT_FLOAT_EQ(W(1, 5, 6), 116.1f);
  EXPECT_FLOAT_EQ(W(3, 5, 6), 0.0f) << "positions only with combination 1";
}

// GK2 Wz: 17.31 mm at midspan, the picture scaled to the admissible 20 mm
// (q = 0.020 / 6 * -10), the band +/- 20 mm dashed with its labels "20."
// and "-20." ending at the beam end; Fiy -9.23 / 9.23 mrad at the supports.
TEST_F(Pictures, Beam111DisplacementsWithTheBand) {
  load(11);
  Kavo_gv(combination(2), 2);
  ASSERT_EQ(pictures(), 2);
  const BeamFrame f{6};
  const float q = 0.020f / 6 * -10;
  const Drawn wz = drawing(1), fiy = drawing(2);
  expect_label(wz, "17.31", f.X(3) - 2.5f * 2.54f, f.Y(0.01730863f / q) - 3 - 1);
  expect_label(wz, "20.", f.X(6) - 3 * 2.54f, f.Y(0.020f / q) - 4.54f);
  expect_label(wz, "-20.", f.X(6) - 4 * 2.54f, f.Y(-0.020f / q) + 2);
  int dashed = 0;
  for (const Stroke& s : wz.strokes) dashed += s.line_type == 3;
  EXPECT_EQ(dashed, 5);
  EXPECT_TRUE(wz.has_stroke(f.X(0), f.Y(-0.6f), f.X(6), f.Y(-0.6f)));
  EXPECT_TRUE(wz.has_stroke(f.X(6), f.Y(0.6f), f.X(0), f.Y(0.6f)));
  EXPECT_EQ(fiy.labelled("-9.23").size(), 1u);
  EXPECT_EQ(fiy.labelled("9.23").size(), 1u);
}

// The envelope over GK1 and GK2: the maximum curve in colour 16, the
// minimum curve in colour 3, each label in the colour of its curve.
TEST_F(Pictures, Beam111EnvelopeColours) {
  load(11);
  Umhuelle W;
  ASSERT_TRUE(allocate_envelope(W, station_count()));
  Kavo_gq(combination(1), 1, W, station_count());
  Kavo_gq(combination(2), 2, W, station_count());
  const int before = pictures();
  Kavo_gl(W, station_count());
  ASSERT_EQ(pictures(), before + 2);
  const Drawn vz = drawing(before + 1);
  const BeamFrame f{6};
  const std::vector<Label> max = vz.labelled("77.4"), min = vz.labelled("-77.4");
  ASSERT_EQ(max.size(), 1u);
  ASSERT_EQ(min.size(), 1u);
  EXPECT_EQ(max[0].colour, 16);
  EXPECT_EQ(min[0].colour, 3);
  // W1 at x = 6: max(-32.4, -77.4) = -32.4 in colour 16; W2: -77.4 in 3.
  bool max_end = false, min_end = false;
  for (const Stroke& s : vz.strokes) {
    if (std::abs(s.x2 - f.X(6)) > plot_tolerance) continue;
    if (s.colour == 16 && std::abs(s.y2 - f.Y(-32.4f / 129)) < plot_tolerance) max_end = true;
    if (s.colour == 3 && std::abs(s.y2 - f.Y(-0.6f)) < plot_tolerance) min_end = true;
  }
  EXPECT_TRUE(max_end);
  EXPECT_TRUE(min_end);
}

// All ratios below 1 (sigma 0.96 at midspan): the reference value 1.0 sets
// the scale, its line at L / 10, labelled "1.0" at the beam end.
TEST_F(Pictures, Beam111UtilisationReferenceLine) {
  load(11);
  Kavo_ga(general);
  ASSERT_EQ(pictures(), 1);
  const Drawn d = drawing(1);
  const BeamFrame f{6};
  EXPECT_TRUE(d.has_stroke(f.X(0), f.Y(0), f.X(0), f.Y(0.6f)));
  EXPECT_TRUE(d.has_stroke(f.X(0), f.Y(0.6f), f.X(6), f.Y(0.6f)));
  EXPECT_TRUE(d.has_stroke(f.X(6), f.Y(0.6f), f.X(6), f.Y(0)));
  expect_label(d, "1.0", f.X(6) + 1, f.Y(0.6f) - 1.27f);
  float highest = 0;  // of the normal-stress curve, not its legend stroke 33 units over the axis
  for (const Stroke& s : d.strokes)
    if (s.colour == 16 && s.line_type == 5 && s.y2 < f.Y(0) + 30) highest = std::max(highest, s.y2);
  // sigma / sigma_Rd = 208.4 / 218.2 = 0.955 at midspan.
  EXPECT_NEAR(highest, f.Y(0.955f * 0.6f), 0.05f);
  EXPECT_LT(highest, f.Y(0.6f));
}

// The stress pictures: scale bars of one significant digit of half the
// largest stress: " Sigma" at midspan sigma = sigma_v = 208.4 -> 100, tau 0
// -> 0.00005; " Tau" at the support tau = 39.97 -> 20, sigma_v = 69.2 ->
// 30, sigma 0 -> 0.00005. The largest band is R = a fifth of the enlarged
// section depth long: 0.2 * 1.44 * 0.30 m at 291.67 units per m (the width
// of three panels decides the scale) = 25.2 units, along 45 degrees.
TEST_F(Pictures, Beam111StressPictureScales) {
  load(11);
  governing_stress_pictures(general);
  ASSERT_EQ(pictures(), 2);
  const auto scale_labels = [](const Drawn& d) {
    std::vector<std::string> out;
    for (const Label& l : d.labels)
      if (l.text.find('E') != std::string::npos) out.push_back(l.text);
    return out;
  };
  const Drawn sigma = drawing(1), tau = drawing(2);
  EXPECT_EQ(scale_labels(sigma), (std::vector<std::string>{".1E+03", ".5E-04", ".1E+03"}));
  EXPECT_EQ(scale_labels(tau), (std::vector<std::string>{".5E-04", ".2E+02", ".3E+02"}));
  // The ordinates of the bands run at 45 degrees; the longest, of the
  // flanges' largest normal stress, is R long.
  float longest = 0;
  for (const Stroke& s : sigma.strokes)
    if (s.colour == 6 && std::abs(std::abs(s.x2 - s.x1) - std::abs(s.y2 - s.y1)) < plot_tolerance)
      longest = std::max(longest, std::hypot(s.x2 - s.x1, s.y2 - s.y1));
  EXPECT_NEAR(longest, 0.2f * 1.44f * 0.30f * 291.67f, 0.05f);
}

// A station whose stresses are all zero still gets its picture: bands of no
// width, every scale bar labelled 0.00005.
TEST_F(Pictures, StationWithoutStressesStillDrawn) {
  load(11, [](std::string& bytes) {
    // the 34 stress lines of the " Sigma" station at byte 6982: every
    // stress 0, parts and corners kept
    for (int line = 0; line < 34; ++line)
      for (int v = 0; v < 13; ++v)
        for (int b = 0; b < 4; ++b) bytes[static_cast<std::size_t>(6982 + 56 * line + 4 + 4 * v + b)] = '\0';
  });
  Kavo_sg(general.slot(slot_sigma).governing, [&] {
    SectionRecord s;
    Sl_quers(s, general.section_position);
    return s;
  }(), 5, 2);
  ASSERT_EQ(pictures(), 1);
  const Drawn d = drawing(1);
  EXPECT_EQ(d.labelled(".5E-04").size(), 3u);
  int midline = 0;
  for (const Stroke& s : d.strokes) midline += s.pen == 4;
  EXPECT_EQ(midline, 3 * 34) << "one piece per stress point in each panel";
}

// The headings of a stress picture: the title over the first evaluation
// point only with output switch A6 off, over the governing station of
// " Sigma" only with A7 off; the others never.
TEST_F(Pictures, StressPictureTitles) {
  struct Case {
    int mode, index, A6, A7;
    std::vector<std::string> headings;
  };
  const std::string point = "Kombination  2, Querschnitt  1";
  const std::string station = "Stelle x =     3.000 m, LK  2, Querschnitt  1";
  const std::string point_title = "Spannungsbilder der Auswertungspunkte, erster bei x =   3.000 m";
  const std::string station_title = "Spannungsbilder an den maßgebenden Stellen";
  const Case cases[] = {
      {1, 0, 0, 0, {point_title, point}}, {1, 0, 1, 0, {point}}, {1, 1, 0, 0, {point}},
      {2, 5, 0, 0, {station_title, station}}, {2, 5, 0, 1, {station}}, {3, 5, 0, 0, {station}},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    load(11);
    strein.Nopt1[6] = c.A6;
    strein.Nopt1[7] = c.A7;
    SectionRecord section;
    Sl_quers(section, general.section_position);
    Kavo_sg(general.slot(slot_sigma).governing, section, c.index, c.mode);
    EXPECT_EQ(headings(), c.headings) << c.mode << " " << c.index << " " << c.A6 << c.A7;
  }
}

// The ordinates run along the beam inclination + 45 degrees; beyond 90
// degrees the scale bars (and their labels) are turned by 180 degrees:
// inclination 0 gives bars at -45 degrees, 60 gives 105 - 180 = -75, the
// bar drawn from its start to (cos, -sin) of that: +75 degrees.
TEST_F(Pictures, ScaleBarsTurnedBeyondNinetyDegrees) {
  struct Case {
    float inclination, label_angle;  // degrees
  };
  for (const Case c : {Case{0, -45}, Case{60, 75}}) {
    TearDown();
    SetUp();
    load(11);
    word(strein, rstr::angle) = c.inclination;
    SectionRecord section;
    Sl_quers(section, general.section_position);
    Kavo_sg(general.slot(slot_sigma).governing, section, 5, 3);
    const std::vector<Label> bars = drawing(1).labelled(".1E+03");
    ASSERT_EQ(bars.size(), 2u) << c.inclination;
    EXPECT_NEAR(bars[0].angle * 180 / 3.14159265f, c.label_angle, 0.01f) << c.inclination;
  }
}

// ---- 1.12 -----------------------------------------------------------------

TEST_F(Pictures, Beam112EveryPicture) {
  load(12);
  all_pictures();
  compare_with_golden("1.12");
}

// Both fields loaded (combination 4): at the middle support the shear
// jumps, two stations at x = 6 give both labels 96.75 and -96.75; the
// support moment -116.1 is drawn above the axis (sign -1) with its label 2
// over the ordinate; each field's maximum 64.5 is the first of two equal
// stations (x = 2.0 and 9.5). Without the deflection check the
// displacement pictures have no band.
TEST_F(Pictures, Beam112MiddleSupport) {
  load(12);
  Umhuelle W;
  ASSERT_TRUE(allocate_envelope(W, station_count()));
  Kavo_gq(combination(4), 4, W, station_count());
  ASSERT_EQ(pictures(), 2);
  const BeamFrame f{12};
  const Drawn vz = drawing(1), my = drawing(2);
  // Vz: q = 96.75 / 12 * 10 = 80.625: 96.75 at world 1.2.
  expect_label(vz, "96.75", f.X(6) - 2.5f * 2.54f, f.Y(1.2f) + 2);
  expect_label(vz, "-96.75", f.X(6) - 3 * 2.54f, f.Y(-1.2f) - 4);
  expect_label(my, "-116.1", f.X(6) - 3 * 2.54f, f.Y(1.2f) + 2);
  const std::vector<Label> field = my.labelled("64.5");
  ASSERT_EQ(field.size(), 2u);
  EXPECT_NEAR(field[0].x, f.X(2.0f) - 2 * 2.54f, plot_tolerance);
  EXPECT_NEAR(field[1].x, f.X(9.5f) - 2 * 2.54f, plot_tolerance);
  EXPECT_NEAR(field[0].y, f.Y(64.5f / -96.75f) - 4, plot_tolerance);
  // Without the deflection check no band: nothing dashed, no limit label.
  Kavo_gv(combination(4), 4);
  ASSERT_EQ(pictures(), 4) << "Wz and Fiy";
  for (int k = 3; k <= 4; ++k)
    for (const Stroke& s : drawing(k).strokes) EXPECT_NE(s.line_type, 3) << picture_name(k);
}

// ---- the edges -------------------------------------------------------------

// Second-order theory knows no combinations of its own: the combination
// number's last digit (force headings column 37, displacement headings
// column 32) is blank.
TEST_F(Pictures, SecondOrderHeadingsWithoutTheNumber) {
  load(11);
  word(strein, istr::calculation_variant) = 2;
  Umhuelle W;
  Kavo_gq(combination(2), 2, W, 0);
  Kavo_gv(combination(2), 2);
  const std::vector<std::string> h = headings();
  ASSERT_EQ(h.size(), 4u);
  EXPECT_EQ(h[0], "Querkraft Vz [kN]               LK");
  EXPECT_EQ(h[2], "Verschiebung Wz    [mm]    LK");
}

// Displacements are compared with 0.005 in the listing's unit (mm): a Wy
// of 0.004 mm gives no picture, 0.006 mm one.
TEST_F(Pictures, DisplacementThresholdInTheListingUnit) {
  struct Case {
    float Wy;  // m, at station 6 of GK2
    int pictures;
  };
  for (const Case c : {Case{0.004e-3f, 2}, Case{0.006e-3f, 3}}) {
    TearDown();
    SetUp();
    load(11, [&](std::string& bytes) {
      const std::uint32_t b = std::bit_cast<std::uint32_t>(c.Wy);
      for (int k = 0; k < 4; ++k)
        bytes[static_cast<std::size_t>(1540 + 10 + 4 + k)] = static_cast<char>((b >> (8 * k)) & 0xFF);
    });
    Kavo_gv(combination(2), 2);
    EXPECT_EQ(pictures(), c.pictures) << c.Wy;
  }
}

// A work file without the system length: L from the last station, the
// same picture as with L = 6 m, and the work file's word left as it was.
TEST_F(Pictures, SystemLengthFromTheLastStation) {
  load(11);
  word(strein, rstr::system_length) = 0;
  Umhuelle W;
  Kavo_gq(combination(2), 2, W, 0);
  ASSERT_EQ(pictures(), 2);
  const BeamFrame f{6};
  expect_label(drawing(2), "116.1", f.X(3) - 2.5f * 2.54f, f.Y(-0.6f) - 4);
  EXPECT_EQ(word(strein, rstr::system_length), 0.0f);
}

// 1.14: the first-order deflections of the second-order calculation: Wy 0
// everywhere gets no picture; Wz (the 13.33 mm at midspan) its largest at
// L / 20 below the axis.
TEST_F(Pictures, Beam114FirstOrderDeflections) {
  load(14);
  Kavo_gvv(general.deflections.position, general.deflections.count);
  ASSERT_EQ(pictures(), 1);
  const BeamFrame f{4};
  expect_label(drawing(1), "13.33", f.X(2) - 2.5f * 2.54f, f.Y(-0.2f) - 4);
  EXPECT_EQ(headings(), std::vector<std::string>{"Durchbiegung Wz nach Theorie I. Ordnung [mm]"});
}

// Memory that cannot be had stops nothing: the message " Allocate error",
// a line of the listing, no picture; the next picture section runs.
TEST_F(Pictures, AllocationFailureLeavesPicturesOut) {
  load(11);
  work_allocation() = [](std::vector<float>&, std::size_t) { return false; };
  struct Case {
    std::string name;
    std::function<void()> run;
    std::string line;  // subject and verb
  };
  Umhuelle W;
  const Case cases[] = {
      {"envelope", [&] { EXPECT_FALSE(allocate_envelope(W, station_count())); },
       "Die Bilder der umhüllenden Schnittgrößen werden"},
      {"forces", [&] { Kavo_gq(combination(2), 2, W, 0); },
       "Die Bilder der Schnittgrößen werden"},
      {"displacements", [&] { Kavo_gv(combination(2), 2); },
       "Die Bilder der Verformungen werden"},
      {"utilisation", [&] { Kavo_ga(general); },
       "Das Bild der Ausnutzung wird"},
  };
  for (const Case& c : cases) c.run();
  EXPECT_EQ(pictures(), 0);
  ASSERT_EQ(host.boxes.size(), 4u);
  for (const auto& box : host.boxes) EXPECT_EQ(box.text, " Allocate error");
  std::vector<std::string> lines;
  for (const std::string& l : listing())
    if (!l.empty()) lines.push_back(platform::oem_to_utf8(l));
  ASSERT_EQ(lines.size(), 8u) << "each message in two lines";
  for (std::size_t k = 0; k < 4; ++k)
    EXPECT_EQ(lines[2 * k] + " " + lines[2 * k + 1],
              cases[k].line + " nicht ausgegeben: kein Speicher für die Werte.")
        << cases[k].name;
}

}  // namespace
