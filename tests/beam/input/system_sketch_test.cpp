// The system sketch written into a drawing file of the position: the level
// heights, the field bands with their gaps, the haunches, steps, holes,
// hinges and end plates, checked at their plot coordinates against the
// scale of the sheet worked out by hand, and each drawing against its
// golden metafile.
//
// The sheet of the fixture: 240 x 180 plot units on the 80 x 25 grid; the
// drawing file keeps one row at the bottom (180 / 25 = 7.2 units), so the
// plot area is x 0..240, y 7.2..180. For a beam of L = 6 m the world window
// is -0.6..6.6 by 0..2 m: the x scale 240 / 7.2 = 33.333 units/m is the
// smaller one, the window is centred, so x = 0 lies at 20, x = 6 at 220 and
// a metre is 33.333 units.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "beam/input/system_sketch.h"
#include "framework/metafile_records.h"
#include "framework/metafile_writer.h"
#include "incl/commal.h"
#include "incl/compos.h"
#include "incl/metcom.h"
#include "incl/quer_psk.h"
#include "incl/strein.h"
#include "tests/framework/drawing_fixture.h"

namespace {

using beam::Str_ze;
using fixture::read_bytes;
using fixture::write_bytes;
namespace fs = std::filesystem;

constexpr float tol = 2e-3f;  // the packed reals keep about six digits

// Plot x of world x for a system of length L: the window is 1.2 L wide and
// 240 units across, so x = 0 lies at 20 and x = L at 220.
float X(float x, float L = 6) { return 20 + 200 * x / L; }

struct Segment {
  float x1, y1, x2, y2;
};

class SystemSketch : public fixture::Drawing {
 protected:
  void SetUp() override {
    fixture::Drawing::SetUp();
    set_entry(2, "C:\\QUENDRA\\W1\\D1\\");
    fs::create_directories(drive('C') / "QUENDRA" / "W1" / "D1");
    compos.position_number = 7;
    compos.file_counter = 0;
    commal.manager_state = 1;
    strein = Strein{};
    quer_psk = QuerPsk{};
    strein.Istr[45] = 1;
    strein.Rstr[5] = 1;
    strein.Gcode[5] = platform::Text<4>("f8.3");
  }
  void TearDown() override {
    strein = Strein{};
    quer_psk = QuerPsk{};
    compos = Compos{};
    commal = Commal{};
    fixture::Drawing::TearDown();
  }

  // One field of 6 m of section 1.
  static void one_field() {
    strein.Istr[48] = 1;
    strein.Feld[0].length = 6;
    strein.Feld[0].section = 1;
  }

  // Draws the sketch into the next drawing file and returns its lines.
  std::vector<std::string> draw(std::string& name_out) {
    int unit = 0;
    platform::Text<14> name;
    Str_ze(1, unit, name);
    framework::Metend();
    name_out = std::string(name.trimmed());
    return file_lines("../W1/D1/" + name_out);
  }

  // The drawn segments: a move then line records in plot units.
  static std::vector<Segment> segments(const std::vector<std::string>& lines) {
    std::vector<Segment> out;
    float px = 0, py = 0;
    for (std::size_t i = 2; i + 1 < lines.size(); ++i) {
      int op = 0;
      try {
        op = std::stoi(lines[i]);
      } catch (...) {
        continue;
      }
      std::vector<double> v;
      if (op == 67) continue;
      if (!framework::parse_values(lines[i + 1], v)) continue;
      if (op == 4 && v.size() >= 2) px = static_cast<float>(v[0]), py = static_cast<float>(v[1]);
      if ((op == 5 || op == 6) && v.size() >= 2) {
        const float x = static_cast<float>(op == 6 ? v[0] : px + v[0]);
        const float y = static_cast<float>(op == 6 ? v[1] : py + v[1]);
        out.push_back({px, py, x, y});
        px = x, py = y;
      }
      if (op == 7 && v.size() >= 2) px += static_cast<float>(v[0]), py += static_cast<float>(v[1]);
      if (op == 8) ++i;  // the text line
      ++i;
    }
    return out;
  }

  static bool has(const std::vector<Segment>& s, Segment e) {
    for (const Segment& g : s) {
      const bool same = std::abs(g.x1 - e.x1) < tol && std::abs(g.y1 - e.y1) < tol && std::abs(g.x2 - e.x2) < tol &&
                        std::abs(g.y2 - e.y2) < tol;
      const bool reversed = std::abs(g.x1 - e.x2) < tol && std::abs(g.y1 - e.y2) < tol && std::abs(g.x2 - e.x1) < tol &&
                            std::abs(g.y2 - e.y1) < tol;
      if (same || reversed) return true;
    }
    return false;
  }

  // Compares the drawing with its golden metafile of the fixtures.
  void expect_golden(const std::vector<std::string>& lines, const std::string& golden) {
    const fs::path file = fs::path(QUENDRA_TEST_DIR) / "fixtures" / "sketch" / golden;
    if (std::getenv("QUENDRA_WRITE_GOLDEN") != nullptr) {
      std::string bytes;
      for (const std::string& l : lines) bytes += l + "\n";
      write_bytes(file, bytes);
    }
    std::istringstream in(read_bytes(file));
    std::vector<std::string> expected;
    std::string l;
    while (std::getline(in, l)) {
      if (!l.empty() && l.back() == '\r') l.pop_back();
      expected.push_back(l);
    }
    EXPECT_EQ(lines, expected) << golden;
  }
};

// A section of number n with the given height (m), as an S section of one
// plate b x t.
void section(std::size_t s, int n, float height, float b = 0.2f, float t = 0.01f) {
  strein.Qszuord[s][0] = n;
  Qseintrag& e = quer_psk.sections[s];
  e.type_letter = 'S';
  e.plate_count = 1;
  e.parts[1].values = {b, t, 0, 0, 0};
  e.section_values = {b, height};
}

// One field at plot heights 48/49: the bands, the node strokes, the chain 16
// units below, no overall dimension; the empty lists keep a node stroke at 0.
TEST_F(SystemSketch, OneFieldOfSchemeOne) {
  one_field();
  std::string name;
  const auto lines = draw(name);
  EXPECT_EQ(name, "dat0007.101");
  EXPECT_FLOAT_EQ(strein.Rstr[28], 6);
  const auto s = segments(lines);
  for (const Segment e : {Segment{X(0), 48, X(6), 48}, Segment{X(0), 49, X(6), 49}, Segment{X(0), 48, X(0), 49},
                          Segment{X(6), 48, X(6), 49}, Segment{X(0), 142, X(0), 143}, Segment{X(0), 99, X(0), 100},
                          Segment{X(0) - 1.5f, 32, X(6) + 1.5f, 32}})
    EXPECT_TRUE(has(s, e)) << e.x1 << " " << e.y1 << " " << e.x2 << " " << e.y2;
  // No overall dimension line 24 below the level (at 24).
  for (const Segment& g : s) EXPECT_GT(std::min(g.y1, g.y2), 30.0f) << g.x1 << " " << g.y1;
  expect_golden(lines, "one_field_scheme1.met");
}

// Scheme 2: the fields at 56/57, the overall dimension 24 below without a
// number and the caption with the plan length 6 and the system length
// 6 / cos 30 degrees = 6.928 m.
TEST_F(SystemSketch, OneFieldOfSchemeTwo) {
  one_field();
  strein.Istr[45] = 2;
  strein.Rstr[27] = 30;
  std::string name;
  const auto lines = draw(name);
  const auto s = segments(lines);
  EXPECT_TRUE(has(s, {X(0), 56, X(6), 56}));
  EXPECT_TRUE(has(s, {X(0), 57, X(6), 57}));
  EXPECT_TRUE(has(s, {X(0) - 1.5f, 40, X(6) + 1.5f, 40}));  // field chain
  EXPECT_TRUE(has(s, {X(0) - 1.5f, 32, X(6) + 1.5f, 32}));  // overall dimension
  int captions = 0, numbers_on_overall = 0;
  for (std::size_t i = 0; i + 2 < lines.size(); ++i)
    if (lines[i] == " 8") {
      if (lines[i + 2] == "   6.000 (Grundriß)     6.928 (Systemlänge)") ++captions;
      std::vector<double> v;
      if (framework::parse_values(lines[i + 1], v) && !v.empty() && std::abs(v[1] - 32) < 2) ++numbers_on_overall;
    }
  EXPECT_EQ(captions, 1);
  expect_golden(lines, "one_field_scheme2.met");
}

// Haunches from 1 to 3 m of the 6 m field (a = 53.333, b = 120 on the lower
// line at 48): section 1 is 0.3 m, section 2 0.5 m deep; with 1 -> 2 the
// haunch is deeper at its end. Every kind both ways, and the band keeps
// its gap over the haunch.
TEST_F(SystemSketch, HaunchesOfEveryKindBothWays) {
  const float a = X(1), b = X(3);
  struct Case {
    char kind;
    int qa, qe;
    std::vector<Segment> expected;
  };
  const Case cases[] = {
      {'U', 1, 2, {{a, 48, b, 46}, {b, 46, b, 48}, {a, 49, b, 49}}},
      {'U', 2, 1, {{a, 48, a, 46}, {a, 46, b, 48}, {a, 49, b, 49}}},
      {'O', 1, 2, {{a, 48, b, 48}, {a, 49, b, 51}, {b, 51, b, 49}}},
      {'O', 2, 1, {{a, 48, b, 48}, {a, 49, a, 51}, {a, 51, b, 49}}},
      {'Z', 1, 2, {{a, 48, b, 46}, {b, 46, b, 48}, {a, 49, b, 51}, {b, 51, b, 49}}},
      {'Z', 2, 1, {{a, 48, a, 51}, {a, 51, b, 49}, {a, 48, a, 46}, {a, 46, b, 48}}},
      {'B', 1, 2, {{a, 48, b, 45}, {b, 45, b, 48}, {a, 49, b, 52}, {b, 52, b, 49}}},
      {'B', 2, 1, {{a, 48, a, 52}, {a, 52, b, 49}, {a, 48, a, 45}, {a, 45, b, 48}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.kind) + " " + std::to_string(c.qa) + "->" + std::to_string(c.qe));
    strein = Strein{};
    strein.Istr[45] = 1;
    section(0, 1, 0.3f);
    section(1, 2, 0.5f);
    one_field();
    Feldsatz& f = strein.Feld[0];
    f.Vouanz = 1, f.Voutyp[0] = c.kind, f.Voua[0] = 1, f.Voul[0] = 2, f.Vouqa[0] = c.qa, f.Vouqe[0] = c.qe;
    std::string name;
    const auto s = segments(draw(name));
    for (const Segment& e : c.expected) EXPECT_TRUE(has(s, e)) << e.x1 << " " << e.y1 << " " << e.x2 << " " << e.y2;
    EXPECT_TRUE(has(s, {X(0), 48, a, 48}));
    EXPECT_TRUE(has(s, {b, 49, X(6), 49}));
    EXPECT_FALSE(has(s, {X(0), 48, X(6), 48}));
  }
}

// Equal heights: the plate sums decide (0.3 x 0.02 against 0.2 x 0.01), so
// 2 -> 1 is deeper at its end.
TEST_F(SystemSketch, EqualHeightsAreDecidedByThePlates) {
  section(0, 1, 0.4f, 0.3f, 0.02f);
  section(1, 2, 0.4f, 0.2f, 0.01f);
  one_field();
  Feldsatz& f = strein.Feld[0];
  f.Vouanz = 1, f.Voutyp[0] = 'U', f.Voua[0] = 1, f.Voul[0] = 2, f.Vouqa[0] = 2, f.Vouqe[0] = 1;
  std::string name;
  const auto s = segments(draw(name));
  EXPECT_TRUE(has(s, {X(1), 48, X(3), 46}));
}

// Steps of both signs, section changes to a lower and a higher section,
// a hole and two hinges at one place, with the whole drawing golden.
TEST_F(SystemSketch, StepsSectionChangesHolesAndHinges) {
  section(0, 1, 0.3f);
  section(1, 2, 0.2f);
  section(2, 3, 0.5f);
  one_field();
  Feldsatz& f = strein.Feld[0];
  f.Absanz = 2, f.Absa = {0.3f, 1.5f}, f.Absl = {0.6f, 0.6f}, f.Absd = {0.05f, -0.05f};
  f.Spranz = 2, f.Spra = {2.4f, 3.3f}, f.Sprl = {0.6f, 0.6f}, f.Sprq = {2, 3};
  f.Lochanz = 1, f.Locha[0] = 4.5f, f.Lochl[0] = 0.6f;
  f.Gelanz = 2, f.Gelpos = {5.4f, 5.4f};
  std::string name;
  const auto lines = draw(name);
  const auto s = segments(lines);
  const float p1 = X(0.3f), p2 = X(0.9f), q1 = X(1.5f), q2 = X(2.1f);
  // Positive step down by one band width, negative step up.
  for (const Segment& e : {Segment{p1, 48, p1, 47}, Segment{p1, 47, p2, 47}, Segment{p2, 47, p2, 48},
                           Segment{p1, 49, p1, 48}, Segment{p1, 48, p2, 48}, Segment{q1, 48, q1, 49},
                           Segment{q1, 49, q2, 49}, Segment{q1, 49, q1, 50}, Segment{q1, 50, q2, 50}})
    EXPECT_TRUE(has(s, e)) << e.x1 << " " << e.y1 << " " << e.x2 << " " << e.y2;
  // Section 2 is lower than the field's section 1: a middle line; section 3
  // higher: a box from 47 to 50.
  const float r1 = X(2.4f), r2 = X(3.0f), t1 = X(3.3f), t2 = X(3.9f);
  EXPECT_TRUE(has(s, {r1, 48.5f, r2, 48.5f}));
  for (const Segment& e :
       {Segment{t1, 47, t2, 47}, Segment{t2, 47, t2, 50}, Segment{t2, 50, t1, 50}, Segment{t1, 50, t1, 47}})
    EXPECT_TRUE(has(s, e));
  // The hole: strokes 47..50 at its ends and the band across it.
  const float h1 = X(4.5f), h2 = X(5.1f);
  for (const Segment& e :
       {Segment{h1, 47, h1, 50}, Segment{h2, 47, h2, 50}, Segment{h1, 48, h2, 48}, Segment{h1, 49, h2, 49}})
    EXPECT_TRUE(has(s, e));
  // Two hinge circles (record 15) centred at (X(5.4), 48.5) with radius 1.
  int circles = 0;
  for (std::size_t i = 2; i + 1 < lines.size(); ++i)
    if (lines[i] == "15") {
      std::vector<double> v;
      ASSERT_TRUE(framework::parse_values(lines[i + 1], v));
      if (std::abs(v[1] - X(5.4f)) < tol && std::abs(v[2] - 48.5) < tol && std::abs(v[3] - 1) < tol) ++circles;
    }
  EXPECT_EQ(circles, 2);
  expect_golden(lines, "details.met");
}

// Details of fields shorter than a metre, and one starting after the last
// whole metre of the field, keep their gaps; empty entries draw none.
TEST_F(SystemSketch, DetailsNearTheFieldEndKeepTheirGaps) {
  struct Case {
    const char* what;
    float L, a, l;
  };
  const Case cases[] = {{"field of 0.8 m", 0.8f, 0.2f, 0.3f}, {"hole after the last metre", 6.5f, 6.2f, 0.2f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    strein = Strein{};
    strein.Istr[45] = 1;
    strein.Istr[48] = 1;
    Feldsatz& f = strein.Feld[0];
    f.length = c.L;
    f.Lochanz = 1, f.Locha[0] = c.a, f.Lochl[0] = c.l;
    f.Absanz = 1;  // an empty step (length 0) leaves no gap
    std::string name;
    const auto s = segments(draw(name));
    EXPECT_TRUE(has(s, {X(0, c.L), 48, X(c.a, c.L), 48}));
    EXPECT_TRUE(has(s, {X(c.a + c.l, c.L), 48, X(c.L, c.L), 48}));
    EXPECT_FALSE(has(s, {X(0, c.L), 48, X(c.L, c.L), 48}));
  }
}

// End plates at the field start plus Xst: two strokes 8 high, one apart, two
// bolt lines 7 long from 3 left of the plate at +3 and -2.
TEST_F(SystemSketch, EndPlateMarks) {
  one_field();
  strein.Istr[20] = 1;
  strein.Stplatte[0].Vorh = 1;
  strein.Stplatte[0].Xst = 6;
  std::string name;
  auto s = segments(draw(name));
  const float x = X(6);
  for (const Segment& e : {Segment{x, 44, x, 52}, Segment{x + 1, 44, x + 1, 52}, Segment{x - 3, 51, x + 4, 51},
                           Segment{x - 3, 46, x + 4, 46}, Segment{x - 3.75f, 45, x - 2.25f, 47}})
    EXPECT_TRUE(has(s, e)) << e.x1 << " " << e.y1;
  // Without end plates counted none is drawn.
  strein.Istr[20] = 0;
  s = segments(draw(name));
  EXPECT_FALSE(has(s, {x, 44, x, 52}));
}

// All three lists empty: system length 0, no line, no division by zero.
TEST_F(SystemSketch, EmptySystemDrawsNoBeam) {
  std::string name;
  const auto lines = draw(name);
  EXPECT_FLOAT_EQ(strein.Rstr[28], 0);
  EXPECT_TRUE(segments(lines).empty());
  EXPECT_TRUE(std::isfinite(metcom.scale_x));
  for (const float y : beam::sketch_levels().lower) EXPECT_TRUE(std::isfinite(y));
}

// Two segment lists and three fields: node strokes at every node, the chains
// with the zero length left out, and the overall dimension of 6 m.
TEST_F(SystemSketch, SegmentListsAndFieldsWithTheirChains) {
  strein.Istr[46] = 2, strein.Abschn1[0].length = 2, strein.Abschn1[1].length = 4;
  strein.Istr[47] = 1, strein.Abschn2[0].length = 6;
  strein.Abschn2[0].hinge_count = 1, strein.Abschn2[0].hinge_positions[0] = 3;
  strein.Istr[48] = 3;
  strein.Feld[0].length = 2, strein.Feld[1].length = 0, strein.Feld[2].length = 4;
  std::string name;
  const auto lines = draw(name);
  const auto s = segments(lines);
  EXPECT_FLOAT_EQ(strein.Rstr[28], 6);
  for (const Segment& e :
       {Segment{X(0), 142, X(0), 143}, Segment{X(2), 142, X(2), 143}, Segment{X(6), 142, X(6), 143},
        Segment{X(0), 142, X(2), 142}, Segment{X(2), 143, X(6), 143}, Segment{X(0), 99, X(6), 99},
        Segment{X(2), 56, X(2), 57}, Segment{X(2), 56, X(6), 56}, Segment{X(0) - 1.5f, 126, X(6) + 1.5f, 126},
        Segment{X(0) - 1.5f, 40, X(6) + 1.5f, 40}, Segment{X(0) - 1.5f, 32, X(6) + 1.5f, 32}})
    EXPECT_TRUE(has(s, e)) << e.x1 << " " << e.y1 << " " << e.x2 << " " << e.y2;
  expect_golden(lines, "lists_and_fields.met");
}

}  // namespace
