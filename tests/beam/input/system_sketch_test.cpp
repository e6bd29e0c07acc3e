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

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "beam/input/system_sketch.h"
#include "framework/core/metafile_records.h"
#include "framework/core/metafile_writer.h"
#include "framework/window/text_cells.h"
#include "incl/commal.h"
#include "incl/compos.h"
#include "incl/metcom.h"
#include "incl/quer_psk.h"
#include "beam/input/strein.h"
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

  // Draws the sketch into the next drawing file and returns its lines;
  // with complete = true also the axes, supports and loads.
  std::vector<std::string> draw(std::string& name_out, bool complete = false) {
    int unit = 0;
    platform::Text<14> name;
    Str_ze(1, unit, name);
    if (complete) {
      beam::Ss_zei2();
      beam::Str_vvf();
      beam::Str_la();
      beam::Str_be();
    }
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
      if (framework::parse_values(lines[i + 1], v) && v.size() >= 2 && std::abs(v[1] - 32) < 2) ++numbers_on_overall;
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

// The texts of the record 8 of the drawing.
std::vector<std::string> texts(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (std::size_t i = 2; i + 2 < lines.size(); ++i)
    if (lines[i] == " 8") out.push_back(lines[i + 2]), i += 2;
  return out;
}

// The position along the lists and the trimming of number texts.
TEST(SketchNumbers, LaengsumAndStrRed) {
  strein = Strein{};
  strein.Feld[0].length = 2, strein.Feld[1].length = 3.5f;
  strein.Abschn1[0].length = 1;
  EXPECT_FLOAT_EQ(beam::Laengsum(3, 0), 0);
  EXPECT_FLOAT_EQ(beam::Laengsum(1, 11), 0);
  EXPECT_FLOAT_EQ(beam::Laengsum(3, 2), 5.5f);
  EXPECT_FLOAT_EQ(beam::Laengsum(1, 1), 1);
  struct Case {
    const char* text;
    const char* trimmed;
    int length;
  };
  const Case cases[] = {{"       0.0000000", "0.", 2},
                        {"      12.5000000", "12.5", 4},
                        {"       3.0000000", "3.", 2},
                        {"                ", "", 0},
                        {"       .00000000", "0", 1}};
  for (const Case& c : cases) {
    std::string t = c.text;
    int n = -1;
    beam::Str_red(t, static_cast<int>(t.size()), n);
    EXPECT_EQ(n, c.length) << c.text;
    EXPECT_EQ(t.substr(0, static_cast<std::size_t>(n)), c.trimmed) << c.text;
  }
  strein = Strein{};
}

// The ground code of the beam axis at a place.
TEST_F(SystemSketch, LagerbeixFindsSlidingNodesOfTheBeamAxis) {
  strein.Istr[46] = 2, strein.Abschn1[0].length = 2, strein.Abschn1[1].length = 4;
  strein.Knoten1[0].ground_code = 1, strein.Knoten1[1].ground_code = 1, strein.Knoten1[2].ground_code = -1;
  EXPECT_EQ(beam::Lagerbeix(0), 1);
  EXPECT_EQ(beam::Lagerbeix(2), 1);
  EXPECT_EQ(beam::Lagerbeix(6), 0);
  EXPECT_EQ(beam::Lagerbeix(3), 0);
}

// Supports of one 6 m beam, symbol reference points on the middle of each
// level (142.5, 99.5, 48.5): the beam axis with a plate on a post (type 2,
// ground code -1) at 0 and type 9 (no symbol) at 6; segment list 2 with
// type 3 (nothing) at 0; the fields with a wall at 0 where the beam axis
// slides (double ground line, no wall hatching), a wall at the last node
// hatched to the right, and columns in segment list 2 at 6.
TEST_F(SystemSketch, SupportsOfEveryLevel) {
  one_field();
  strein.Istr[46] = 1, strein.Abschn1[0].length = 6;
  strein.Istr[47] = 1, strein.Abschn2[0].length = 6;
  strein.Knoten1[0] = Knotsatz{1, 2, 0, 0, 0};
  strein.Knoten1[1] = Knotsatz{-1, 9, 0, 0, 0};
  strein.Knoten2[0].support_type = 3;
  strein.Knoten2[1].support_type = 9;
  strein.Lager2[1].below = 1, strein.Lager2[1].rigid_below = 1;
  strein.Lager2[1].above = 1, strein.Lager2[1].rigid_above = 0;
  strein.Knoten3[0].support_type = 0;
  strein.Knoten3[1].support_type = 0;
  std::string name;
  int unit = 0;
  platform::Text<14> file;
  Str_ze(1, unit, file);
  beam::Str_la();
  framework::Metend();
  const auto lines = file_lines("../W1/D1/" + std::string(file.trimmed()));
  const auto s = segments(lines);
  const float a = X(0), b = X(6);
  // Beam axis, type 2 at a: plate edges, post from 139 down 4, single
  // ground line (code 1 is the sliding node: one line) and its hatching.
  for (const Segment& e :
       {Segment{a - 2, 144.5f, a - 2, 137.5f}, Segment{a + 2, 140.5f, a + 2, 147.5f}, Segment{a, 139, a, 135},
        Segment{a - 3, 135, a + 3, 135}, Segment{a - 3, 134, a + 3, 134}, Segment{a + 3, 134, a + 2, 132}})
    EXPECT_TRUE(has(s, e)) << e.x1 << " " << e.y1 << " " << e.x2 << " " << e.y2;
  // Type 9 on the beam axis and type 3 in segment list 2 draw nothing.
  for (const Segment& g : s) {
    const bool near_axis_end = std::abs(g.x1 - b) < 8 && std::abs(g.y1 - 142.5f) < 8 && g.y1 != 142 && g.y1 != 143;
    const bool near_list2_start = std::abs(g.x1 - a) < 8 && std::abs(g.y1 - 99.5f) < 8 && g.y1 != 99 && g.y1 != 100;
    EXPECT_FALSE(near_axis_end && !(std::abs(g.x1 - b) < tol && g.y2 == 143)) << g.x1 << " " << g.y1;
    EXPECT_FALSE(near_list2_start && !(std::abs(g.x1 - a) < tol && g.y2 == 100)) << g.x1 << " " << g.y1;
  }
  // Columns at b of segment list 2: rigid below to 93.5, hinged above to 103.5
  // with its circle at 104.5; ground lines at 93.5 and 105.5.
  EXPECT_TRUE(has(s, {b, 99.5f, b, 93.5f}));
  EXPECT_TRUE(has(s, {b, 99.5f, b, 103.5f}));
  EXPECT_TRUE(has(s, {b - 3, 93.5f, b + 3, 93.5f}));
  EXPECT_TRUE(has(s, {b - 3, 105.5f, b + 3, 105.5f}));
  // Fields at a: wall 52..45, no wall hatch, post to 42.5, double ground line.
  for (const Segment& e : {Segment{a, 52, a, 45}, Segment{a, 45, a, 42.5f}, Segment{a, 42.5f, a + 6, 42.5f},
                           Segment{a, 41.5f, a + 6, 41.5f}})
    EXPECT_TRUE(has(s, e)) << e.x1 << " " << e.y1 << " " << e.x2 << " " << e.y2;
  EXPECT_FALSE(has(s, {a, 52, a - 2, 51}));
  // Fields at b (last node, ground code 0): hatch to the right, no ground line.
  EXPECT_TRUE(has(s, {b, 52, b + 2, 51}));
  EXPECT_FALSE(has(s, {b, 45, b, 42.5f}));
  expect_golden(lines, "supports.met");
}

// Loads of a 6 m beam on its levels: X at 142.5, Y at 99.5, Z at 48.5.
class SketchLoads : public SystemSketch {
 protected:
  void SetUp() override {
    SystemSketch::SetUp();
    one_field();
    strein.Istr[46] = 1, strein.Abschn1[0].length = 6;
    strein.Istr[47] = 1, strein.Abschn2[0].length = 6;
    strein.Rstr[7] = 1;
    strein.Istr[44] = 2;
    strein.Einw[0].number = 1, strein.Einw[0].name = platform::Text<16>("Eigenlast");
    strein.Einw[1].number = 2, strein.Einw[1].name = platform::Text<16>("Nutzlast");
  }
  static void load(int action, const char* code, char kind, float a, float length, float v1, float v2 = 0) {
    Lastsatz& l = strein.Last[static_cast<std::size_t>(strein.Istr[8]++)];
    l = Lastsatz{};
    l.action = action, l.code = platform::Text<3>(code), l.kind = kind, l.position = a, l.length = length;
    l.value_1 = v1, l.value_2 = v2;
  }
};

// Point loads: a positive Z load points down onto the field level (shaft
// up from the tip), a negative one up; a positive X load points in +x, a
// negative one in -x. Values trimmed: 12.5 and 3.
TEST_F(SketchLoads, PointLoadsOfBothSigns) {
  strein.Istr[50] = -1;
  load(1, "Z  ", 'P', 3, 0, 12.5f);
  load(1, "Z  ", 'P', 1.5f, 0, -3);
  load(2, "X  ", 'P', 3, 0, 2);
  load(2, "X  ", 'P', 1.5f, 0, -2);
  std::string name;
  const auto lines = draw(name, true);
  const auto s = segments(lines);
  const float c = X(3), d = X(1.5f);
  EXPECT_TRUE(has(s, {c, 48.5f, c, 58.5f}));
  EXPECT_TRUE(has(s, {d, 48.5f, d, 38.5f}));
  EXPECT_TRUE(has(s, {c, 142.5f, c - 10, 142.5f}));
  EXPECT_TRUE(has(s, {d, 142.5f, d + 10, 142.5f}));
  const auto t = texts(lines);
  EXPECT_NE(std::find(t.begin(), t.end(), "12.5"), t.end());
  EXPECT_NE(std::find(t.begin(), t.end(), "3"), t.end());
  expect_golden(lines, "point_loads.met");
}

// The shown action: 0 draws only the dashed self-weight band (3.5 high over
// the 6 m), -1 the band and every load, 2 only the loads of action 2.
TEST_F(SketchLoads, ShownActionAndSelfWeight) {
  strein.Istr[21] = 1;
  load(1, "Z  ", 'P', 3, 0, 10);
  load(2, "Z  ", 'P', 1.5f, 0, 5);
  struct Case {
    int shown;
    bool band, first, second;
  };
  const Case cases[] = {{0, true, false, false}, {-1, true, true, true}, {2, false, false, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.shown);
    strein.Istr[50] = k.shown;
    std::string name;
    const auto s = segments(draw(name, true));
    EXPECT_EQ(has(s, {X(6), 48.5f, X(6), 52}), k.band);
    EXPECT_EQ(has(s, {X(3), 48.5f, X(3), 58.5f}), k.first);
    EXPECT_EQ(has(s, {X(1.5f), 48.5f, X(1.5f), 58.5f}), k.second);
  }
}

// Line loads: the largest is 7 units high (2 and 4 kN/m: 3.5 and 7); with
// only zero line loads qmax is 1e30, the bands have no height and the
// values 0 are still written. An X "t" and a Y "B" load draw nothing.
TEST_F(SketchLoads, LineLoadsAndLoadsNotDrawn) {
  strein.Istr[50] = -1;
  load(1, "Z  ", 'q', 1, 3, 2, 4);
  std::string name;
  auto s = segments(draw(name, true));
  EXPECT_TRUE(has(s, {X(4), 48.5f, X(4), 55.5f}));
  EXPECT_TRUE(has(s, {X(4), 55.5f, X(1), 52}));

  strein.Istr[8] = 0;
  load(1, "Y  ", 'q', 1, 3, 0, 0);
  auto lines = draw(name, true);
  s = segments(lines);
  EXPECT_TRUE(has(s, {X(4), 99.5f, X(4), 99.5f}));
  EXPECT_TRUE(has(s, {X(4), 99.5f, X(1), 99.5f}));
  const auto zeros = texts(lines);
  EXPECT_EQ(std::count(zeros.begin(), zeros.end(), "0"), 2);

  strein.Istr[8] = 0;
  const auto empty = segments(draw(name, true)).size();
  load(1, "X  ", 't', 1, 3, 5, 1);
  load(1, "Y  ", 'B', 1, 0, 5);
  EXPECT_EQ(segments(draw(name, true)).size(), empty);
}

// A bound point load is drawn with value 0: the arrow without a number.
TEST_F(SketchLoads, BoundPointLoadWithoutNumber) {
  std::string name;
  const auto plain = texts(draw(name));
  int unit = 0;
  platform::Text<14> file;
  Str_ze(1, unit, file);
  beam::Be_kraft(100, 50, 0, 0, true);
  beam::Be_kraft(150, 50, 0, 0, false);
  framework::Metend();
  const auto lines = file_lines("../W1/D1/" + std::string(file.trimmed()));
  const auto s = segments(lines);
  EXPECT_TRUE(has(s, {100, 50, 100, 60}));
  EXPECT_FALSE(has(s, {150, 50, 150, 60}));
  EXPECT_EQ(texts(lines), plain);  // only the numbers of the chains
}

// The label of the shown action.
TEST_F(SketchLoads, ActionLabel) {
  struct Case {
    int shown;
    std::string label;
  };
  const Case cases[] = {{-1, " EW: alle Einwirkungen "}, {2, " EW:    2 Nutzlast         "}, {0, ""}, {7, ""}};
  for (const Case& c : cases) {
    strein.Istr[50] = c.shown;
    std::string expected = c.label;
    expected.resize(80, ' ');
    EXPECT_EQ(beam::Ss_ewtext(), expected) << c.shown;
  }
}

// The extra segment lists (mask 402 of the shipped mask file): the Z group
// with f = 0.02 m is drawn 10 units below the upper field line (49 - 10),
// from 0 to 6 m with its two arrowheads and "f=20.0" and the option text
// above it; the Y group with f = 0 is not drawn; without Istr(18) = 1
// nothing is drawn.
TEST_F(SystemSketch, ExtraSegmentLists) {
  write_bytes(program_dir / "stahtr.msk", read_bytes(fs::path(QUENDRA_SOURCE_DIR) / "data" / "masks" / "stahtr.msk"));
  one_field();
  strein.Istr[47] = 1, strein.Abschn2[0].length = 6;
  strein.Istr[17] = 1;
  strein.Istr[42] = 1, strein.Istr[43] = 1;
  strein.Zusatz[0][0] = Zusatzsatz{1, 1, 0, 6, 6, 1, 0};
  strein.Zusatz[0][1] = Zusatzsatz{1, 1, 0, 6, 6, 1, 0.02f};
  std::string name;
  auto lines = draw(name, true);
  auto s = segments(lines);
  const float a = X(0), b = X(6);
  for (const Segment& e : {Segment{a, 39, b, 39}, Segment{a, 39, a + 3, 39.9f}, Segment{a + 3, 38.1f, a, 39},
                           Segment{b, 39, b - 3, 38.1f}, Segment{b - 3, 39.9f, b, 39}})
    EXPECT_TRUE(has(s, e)) << e.x1 << " " << e.y1 << " " << e.x2 << " " << e.y2;
  EXPECT_FALSE(has(s, {a, 90, b, 90}));
  const auto t = texts(lines);
  EXPECT_NE(std::find(t.begin(), t.end(), "f=20.0 mm"), t.end());
  expect_golden(lines, "extra_lists.met");
  strein.Istr[17] = 0;
  s = segments(draw(name, true));
  EXPECT_FALSE(has(s, {a, 39, b, 39}));
}

// Moment arcs at (100, 50): the stroke of the arrow lies 5 units left of the
// point for a positive moment about y, right of it for a positive moment
// about z, and for a negative moment about y the frame is turned by 180
// degrees (the stroke below the point). The temperature load of 5 and 1
// over 30 units: its lowest stroke 31.5 long and the slash back to +3.
TEST_F(SketchLoads, MomentSensesAndTemperatureLoad) {
  struct Case {
    float v;
    int sense_mode;
    Segment stroke;
  };
  const Case cases[] = {{10, 1, {95, 51, 95, 54}}, {10, 2, {105, 51, 105, 54}}, {-10, 1, {95, 49, 95, 46}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.v) + " mode " + std::to_string(c.sense_mode));
    int unit = 0;
    platform::Text<14> file;
    Str_ze(1, unit, file);
    beam::Be_moment(100, 50, c.v, c.sense_mode, false);
    framework::Metend();
    const auto s = segments(file_lines("../W1/D1/" + std::string(file.trimmed())));
    EXPECT_TRUE(has(s, c.stroke));
  }
  int unit = 0;
  platform::Text<14> file;
  Str_ze(1, unit, file);
  beam::Be_tlast(100, 50, 30, 5, 1);
  framework::Metend();
  const auto lines = file_lines("../W1/D1/" + std::string(file.trimmed()));
  const auto s = segments(lines);
  EXPECT_TRUE(has(s, {100, 53, 128.5f, 53}));
  EXPECT_TRUE(has(s, {100, 47, 131.5f, 47}));
  EXPECT_TRUE(has(s, {131.5f, 47, 128.5f, 53}));
  EXPECT_TRUE(has(s, {100, 53, 100, 47}));
  const auto t = texts(lines);
  EXPECT_NE(std::find(t.begin(), t.end(), "5"), t.end());
  EXPECT_NE(std::find(t.begin(), t.end(), "1"), t.end());
}

// Every support type in both layouts: nine segments of 1 m per level, node
// i of type i - 1 (types 0..9), the beam axis nodes alternately sliding
// (ground code 1) and fixed (-1). L = 9 m: x = i - 1 at 20 + 200 (i - 1) / 9.
// Checked at a few strokes worked out by hand; the whole drawing golden.
TEST_F(SystemSketch, EverySupportTypeInBothLayouts) {
  strein.Istr[46] = 9, strein.Istr[47] = 9, strein.Istr[48] = 9;
  for (std::size_t i = 0; i < 9; ++i) {
    strein.Abschn1[i].length = 1, strein.Abschn2[i].length = 1, strein.Feld[i].length = 1;
  }
  for (std::size_t i = 0; i < 10; ++i) {
    const auto type = static_cast<std::int8_t>(i);
    strein.Knoten1[i] = Knotsatz{static_cast<std::int16_t>(i % 2 == 0 ? 1 : -1), type, 0, 0, 0};
    strein.Knoten2[i].support_type = type;
    strein.Knoten3[i].support_type = type;
  }
  strein.Lager3[9].below = 1, strein.Lager3[9].rigid_below = 0;
  std::string name;
  int unit = 0;
  platform::Text<14> file;
  Str_ze(1, unit, file);
  beam::Str_la();
  framework::Metend();
  const auto lines = file_lines("../W1/D1/" + std::string(file.trimmed()));
  const auto s = segments(lines);
  const auto x = [](int node) { return X(static_cast<float>(node - 1), 9); };
  // Fields, node 3 (type 2) under a sliding beam-axis node: triangle with a
  // second base line at 51.5 (more than one field:
  // the field level at 56/57).
  EXPECT_TRUE(has(s, {x(3), 56.5f, x(3) - 3, 52.5f}));
  EXPECT_TRUE(has(s, {x(3) - 3, 51.5f, x(3) + 3, 51.5f}));
  // Fields, node 2 (type 1) over a fixed node: two
  // wall lines and hatching, no ground line.
  EXPECT_TRUE(has(s, {x(2) - 2, 53, x(2) - 2, 60}));
  EXPECT_FALSE(has(s, {x(2) - 2, 53, x(2) - 2, 50.5f}));
  // Fields, node 10 (type 9): the hinged column below to 52.5 and its circle.
  EXPECT_TRUE(has(s, {x(10), 56.5f, x(10), 52.5f}));
  // Beam axis, node 7 (type 6, sliding): the post from the point down 4 and a
  // double ground line.
  EXPECT_TRUE(has(s, {x(7), 142.5f, x(7), 138.5f}));
  EXPECT_TRUE(has(s, {x(7) - 3, 137.5f, x(7) + 3, 137.5f}));
  expect_golden(lines, "every_support.met");
}

}  // namespace

// The support-type selector, drawn into a drawing of an empty system (no
// strokes of its own). Reference points by hand: layout 1 at x = 24b - 3,
// layout 2 at x = 21b + 1.5, y = 28 for both; a pressed button moves it one
// unit right; the digit is written at (x + 5, 33).
class SupportSelector : public SystemSketch {
 protected:
  template <class Draw>
  std::vector<std::string> selector(Draw draw_buttons) {
    int unit = 0;
    platform::Text<14> file;
    Str_ze(1, unit, file);
    draw_buttons();
    framework::Metend();
    return file_lines("../W1/D1/" + std::string(file.trimmed()));
  }
  // The texts written, in order.
  static std::vector<std::string> texts(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (std::size_t i = 2; i + 2 < lines.size(); ++i)
      if (lines[i] == " 8") out.push_back(lines[i + 2]);
    return out;
  }
};

TEST_F(SupportSelector, ButtonsOfBothLayouts) {
  struct Case {
    int direction, button, pressed, no_columns;
    Segment stroke;  // a stroke of the symbol, or a zero stroke for none
  };
  const Case cases[] = {
      {1, 1, 0, 0, {21, 28, 27, 28}},        // type 0: the stub from the point
      {1, 1, 1, 0, {22, 28, 28, 28}},        // pressed: one unit right
      {1, 3, 0, 0, {67, 30, 67, 23}},        // type 2: the plate's left edge
      {1, 10, 0, 0, {0, 0, 0, 0}},           // layout 1 has no button 10
      {3, 3, 0, 0, {64.5f, 28, 61.5f, 24}},  // type 2: the triangle
      {3, 4, 0, 0, {80.5f, 28, 90.5f, 28}},  // type 3: the stub only
      {3, 10, 0, 0, {211.5f, 28, 211.5f, 34}},  // type 9: the column up 6
      {3, 10, 0, 1, {0, 0, 0, 0}},           // no columns wanted
      {2, 10, 0, 0, {0, 0, 0, 0}},           // direction y: no columns
  };
  for (const Case& c : cases) {
    strein.Richtung = c.direction;
    const auto lines = selector([&] { beam::Auflag(c.button, c.pressed, 1, c.no_columns); });
    const auto s = segments(lines);
    const bool drawn = c.stroke.x1 != 0;
    SCOPED_TRACE(testing::Message() << "direction " << c.direction << " button " << c.button);
    if (!drawn) {
      EXPECT_TRUE(s.empty());
      EXPECT_TRUE(texts(lines).empty());
      continue;
    }
    EXPECT_TRUE(has(s, c.stroke));
    EXPECT_EQ(texts(lines), std::vector<std::string>{std::to_string(c.button - 1) + " "});
  }
  // Type 3 in layout 2: the stub and nothing else.
  strein.Richtung = 3;
  EXPECT_EQ(segments(selector([] { beam::Auflag(4, 0, 1, 0); })).size(), 1u);
  // Without the symbol only the digit is written.
  EXPECT_TRUE(segments(selector([] { beam::Auflag(2, 0, 0, 0); })).empty());
}

TEST_F(SupportSelector, ClickMovesThePressedButton) {
  std::array<platform::Text<60>, 19> descriptions;
  for (std::size_t i = 0; i < descriptions.size(); ++i) descriptions[i].assign("Beschreibung " + std::to_string(i + 1));
  strein.Richtung = 3;
  framework::set_event_state(1);
  int current = 1;
  // Mode 2 with event state 1 takes the click without asking the mouse:
  // button 1 released (stub from x = 22.5), button 3 pressed (x = 65.5).
  auto lines = selector([&] { beam::Auflagwahl(4, 21, 72, current, 3, 2, 3, descriptions); });
  EXPECT_EQ(current, 3);
  auto s = segments(lines);
  EXPECT_TRUE(has(s, {27.5f, 28, 22.5f, 28}));
  EXPECT_TRUE(has(s, {60.5f, 28, 70.5f, 28}));
  EXPECT_EQ(texts(lines), (std::vector<std::string>{"0 ", "2 "}));
  // The same button again changes nothing.
  lines = selector([&] { beam::Auflagwahl(4, 21, 72, current, 3, 2, 3, descriptions); });
  EXPECT_EQ(current, 3);
  EXPECT_TRUE(segments(lines).empty());
}

// The sketch window's drawing straight onto the screen of the fixture (640
// x 350 pixels, 80 x 25 cells of 8 x 14): a two-field beam of 6 + 4 m with
// its two segment lists, a support at every node, a point load of 20 and a
// line load of 5 in z. The panels below the caption rows of the window:
// rows 3-7, 9-13 and 15-20 (pixel rows 28-97, 112-181, 196-279) over the
// columns 4 to 75 (pixels 24-599).
class SketchWindowDrawing : public SketchLoads {
 protected:
  void SetUp() override {
    SketchLoads::SetUp();
    strein.Istr[48] = 2;
    strein.Feld[0].length = 6, strein.Feld[1].length = 4;
    strein.Istr[46] = 2, strein.Abschn1[0].length = 6, strein.Abschn1[1].length = 4;
    strein.Istr[47] = 2, strein.Abschn2[0].length = 6, strein.Abschn2[1].length = 4;
    for (std::size_t i = 0; i < 3; ++i) {
      strein.Knoten1[i] = Knotsatz{1, 2, 0, 0, 0};
      strein.Knoten2[i].support_type = 2;
      strein.Knoten3[i].support_type = 2;
    }
    strein.Istr[50] = -1;
    load(1, "Z  ", 'P', 2.5f, 0, 20);
    load(2, "Z  ", 'q', 0, 10, 5, 5);
    beam::set_sketch_panels(boxes, cell_height);
  }
  void TearDown() override {
    beam::clear_sketch_panels();
    SketchLoads::TearDown();
  }
  static constexpr int cell_height = 14;
  const std::array<beam::PixelBox, 3> boxes{{{24, 28, 599, 97}, {24, 112, 599, 181}, {24, 196, 599, 279}}};
  // The panel a device line lies in (both ends, one pixel of rounding), or
  // -1.
  int panel_of(const fixture::DeviceLine& l) const {
    for (int k = 0; k < 3; ++k) {
      const beam::PixelBox& b = boxes[static_cast<std::size_t>(k)];
      const auto inside = [&](int x, int y) { return x >= b.x1 - 1 && x <= b.x2 + 1 && y >= b.y1 - 1 && y <= b.y2 + 1; };
      if (inside(l.x1, l.y1) && inside(l.x2, l.y2)) return k;
    }
    return -1;
  }
};

// Every line of every mode, the texts included, lies inside one panel; the
// beam's bands lie in their own panels, each level with the room of its
// chain below (the chain's line of the fields and the overall dimension
// inside the field panel). The texts are written at the cell height: the
// sheet's 180 units stand on the 349 pixels of the screen (the sheet is
// fitted by its height, 0.5158 units a pixel), a text of size 1 is 2.6
// units high, so its scale is 0.9 x 14 x 0.5158 / 2.6 = 2.500.
TEST_F(SketchWindowDrawing, EveryLevelStaysInsideItsPanel) {
  for (const int mode : {3, 4, 5, 6}) {
    SCOPED_TRACE(mode);
    lines.clear();
    beam::sketch_of_mode(mode);
    ASSERT_FALSE(lines.empty());
    for (const auto& l : lines) EXPECT_NE(panel_of(l), -1) << l.x1 << "," << l.y1 << " " << l.x2 << "," << l.y2;
    EXPECT_NEAR(metcom.text_scale, 0.9f * 14 * 180.0f / 349 / 2.6f, 0.01f);
  }
  // The bands of the last sketch (mode 6, no loads): the horizontal lines
  // longer than 100 pixels (the 4 m field is 80 units, 155 pixels) are the
  // two band lines of each field and the chain of each level, and the
  // overall dimension of the fields: 5, 5 and 6, each set in its panel.
  std::array<int, 3> long_lines{};
  for (const auto& l : lines) {
    if (l.y1 == l.y2 && std::abs(l.x2 - l.x1) > 100 && panel_of(l) >= 0) ++long_lines[static_cast<std::size_t>(panel_of(l))];
  }
  EXPECT_EQ(long_lines, (std::array<int, 3>{5, 5, 6}));
}

// The supports are drawn in the sketch of every mode, the system step's
// (mode 3) among them: every line that Str_la draws alone is a line of each
// mode's sketch. The loads, only in mode 5, in a colour of their own (role 9,
// red on the panels' grey) with the broad pen (a second line beside each),
// in the field panel.
TEST_F(SketchWindowDrawing, SupportsInEverySketchLoadsStandOut) {
  int unit = 0;
  platform::Text<14> name;
  Str_ze(0, unit, name);
  lines.clear();
  beam::Str_la();
  const std::vector<fixture::DeviceLine> supports = lines;
  ASSERT_FALSE(supports.empty());
  for (const int mode : {3, 4, 5, 6}) {
    SCOPED_TRACE(mode);
    lines.clear();
    beam::sketch_of_mode(mode);
    for (const auto& s : supports) EXPECT_NE(std::find(lines.begin(), lines.end(), s), lines.end());
    const auto red = std::count_if(lines.begin(), lines.end(), [](const auto& l) { return l.role == 9; });
    if (mode != 5) {
      EXPECT_EQ(red, 0);
      continue;
    }
    EXPECT_GT(red, 10);
    for (const auto& l : lines) {
      if (l.role == 9) {
        EXPECT_EQ(panel_of(l), 2);
      }
    }
  }
}

// Without the window's panels (a sketch of the listing) nothing changes:
// the field level at plot height 56 of a two-field beam, texts of size 1,
// the loads in the sheet's colour 3 (the golden metafiles of the tests
// above stay as they are).
TEST_F(SketchWindowDrawing, TheListingsSketchKeepsTheSheetsLayout) {
  beam::clear_sketch_panels();
  int unit = 0;
  platform::Text<14> file;
  Str_ze(1, unit, file);
  EXPECT_EQ(metcom.text_scale, 1.0f);
  EXPECT_NEAR(framework::Mwtran(0, beam::sketch_levels().lower[2]).y, 56, tol);
  EXPECT_EQ(beam::load_colour(), 3);
  EXPECT_EQ(beam::load_pen(), 1);
  framework::Metend();
}
