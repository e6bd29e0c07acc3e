// The result sections of the slip circles, their slices and the
// settlement, on computed models, against hand values:
// - gleitkreis (c = 20, phi = 0, q = 50): the grid of one centre gives four
//   equal circles (20, 20), R = 8.0006, F = 2.354 (the 25 slices by hand);
//   Ms / R = 973.69 / 8.0006 = 121.70, Mr / R = 2292.10 / 8.0006 = 286.49
//   kN/m; 25 slices of 0.4997 m from 13.754, the first at x = 14.004
//   (lever -5.996), its base at 20 - sqrt(R² - 5.996²) = 14.703, weight
//   18 (15 - 14.703) 0.4997 = 2.67 kN/m, base inclination
//   asin(-5.996 / R) = -48.54 degrees; the loaded slices 13 to 25 (half of
//   slice 13: 50 x 0.24983 = 12.49 kN/m, then 24.98);
// - level ground with both end pieces (labels "PA");
// - demo 1.18 with the settlement: 0.7270 and 0.6468 cm, mean 0.6869,
//   tilt (0.7270 - 0.6468) / 100 / 3 = 1 : 3740.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/wall/calc/listing_fixture.h"
#include "tests/wall/calc/slip_fixture.h"

namespace {

using namespace slip_test;
using namespace listing_test;

struct Listed {
  std::vector<std::string> lines;
  int drawings = 0;
};

// The model computed and listed.
Listed computed_and_listed(const Kuvicm& m) {
  SlipRun run;
  use(m);
  run.go();
  EXPECT_EQ(run.Ifehl, 0) << (run.errors.empty() ? "" : run.errors.front());
  int result = -1;
  std::string bytes;
  {
    const InFolder here(run.dir.path);
    bytes = listing(run, result);
  }
  EXPECT_EQ(result, 0);
  return {lines_of(bytes), gracom.drawing_count};
}

std::vector<double> numbers(const std::string& line) {
  std::vector<double> v;
  std::istringstream in(line);
  for (std::string w; in >> w;) v.push_back(std::atof(w.c_str()));
  return v;
}

bool has_heading(const std::vector<std::string>& lines, const std::string& heading) {
  for (const std::string& l : lines)
    if (l.rfind("\\  30", 0) == 0 && l.size() >= 13 && l.substr(13) == heading) return true;
  return false;
}

bool has_line(const std::vector<std::string>& lines, const std::string& start) {
  for (const std::string& l : lines)
    if (l.rfind(start, 0) == 0) return true;
  return false;
}

// 1. The circle table and the slices of gleitkreis.
TEST(StabilityListing, GleitkreisCirclesAndSlices) {
  auto m = std::make_unique<Kuvicm>();
  gleitkreis(*m, 20.0f, 0.0f, 50.0f);
  const Listed l = computed_and_listed(*m);
  const std::vector<std::string> circles = section(l.lines, "Gleitkreisberechnung");
  // Table head (one text line and its underline), four circles, the
  // governing one.
  ASSERT_EQ(circles.size(), 2u + 4u + 1u);
  // The first circle with its centre, the three of the same centre without.
  const std::vector<double> first = numbers(circles[2]);
  ASSERT_EQ(first.size(), 6u);
  EXPECT_NEAR(first[0], 20.0, 0.005);
  EXPECT_NEAR(first[1], 20.0, 0.005);
  EXPECT_NEAR(first[2], 973.69 / R_gleitkreis, 0.0005 * 121.7);
  EXPECT_NEAR(first[3], 2292.10 / R_gleitkreis, 0.0005 * 286.5);
  EXPECT_NEAR(first[4], 8.00, 0.005);
  EXPECT_NEAR(first[5], 2.354, 0.0015);
  for (int k = 3; k <= 5; ++k) {
    EXPECT_EQ(circles[static_cast<std::size_t>(k)].substr(0, 26), std::string(26, ' '));
    EXPECT_EQ(numbers(circles[static_cast<std::size_t>(k)]).size(), 4u);
  }
  EXPECT_EQ(circles[6].rfind("maßg.", 0), 0u);
  EXPECT_EQ(numbers(circles[6].substr(std::string("maßg.").size())).size(), 6u);
  // No end pieces: the label columns are blank.
  EXPECT_LE(circles[2].size(), 63u);

  const std::vector<std::string> slices = section(l.lines, "Lamellen des maßgebenden Gleitkreises");
  ASSERT_FALSE(slices.empty());
  EXPECT_EQ(slices[0].rfind("Mittelpunkt [m]:", 0), 0u);
  EXPECT_NE(slices[0].find("Lamellenbreite [m]:"), std::string::npos);
  EXPECT_NEAR(numbers(slices[0].substr(16, 20))[0], 20.0, 0.005);
  EXPECT_NEAR(std::atof(slices[0].substr(56).c_str()), 0.4997, 0.0005);
  // The centre line, the table head (two lines and the underline), 25
  // slices, the loads table (two lines, underline) with 13 slices.
  ASSERT_EQ(slices.size(), 1u + 3u + 25u + 3u + 13u);
  const std::vector<double> s1 = numbers(slices[4]);
  ASSERT_EQ(s1.size(), 7u);
  EXPECT_EQ(s1[0], 1.0);
  EXPECT_NEAR(s1[1], 14.004, 0.005);
  EXPECT_NEAR(s1[2], -5.996, 0.005);
  EXPECT_NEAR(s1[3], 18.0 * (15.0 - 14.703) * 0.49966, 0.01);
  EXPECT_EQ(s1[4], 0.0);
  EXPECT_EQ(s1[5], 0.0);
  EXPECT_NEAR(s1[6], -48.54, 0.01);
  const std::vector<double> v13 = numbers(slices[1 + 3 + 25 + 3]);
  ASSERT_EQ(v13.size(), 3u);
  EXPECT_EQ(v13[0], 13.0);
  EXPECT_EQ(v13[1], 0.0);
  // "(E9.3)": three digits.
  EXPECT_NEAR(v13[2], 50.0 * 0.49966 / 2.0, 0.05);
  EXPECT_NEAR(numbers(slices.back())[2], 50.0 * 0.49966, 0.05);
  // No settlement section.
  EXPECT_TRUE(section(l.lines, "Setzung der Sohlkanten").empty());
}

// 2. Switch 19: 2 the governing circle alone, 3 no circle at all, while the
//    drawing of the governing circle (switch 27) is still drawn.
TEST(StabilityListing, Switch19AndTheDrawing) {
  struct Case {
    int switch19, switch27;
    std::size_t circle_lines;  // below the table head
    bool drawing;
  };
  const Case cases[] = {{2, 1, 1, true}, {3, 1, 0, true}, {3, 2, 0, false}};
  int drawings_with = -1, drawings_without = -1;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.switch19 * 10 + k.switch27);
    auto m = std::make_unique<Kuvicm>();
    gleitkreis(*m, 20.0f, 0.0f, 50.0f);
    m->Listschalter(19) = k.switch19;
    m->Listschalter(27) = k.switch27;
    const Listed l = computed_and_listed(*m);
    const std::vector<std::string> circles = section(l.lines, "Gleitkreisberechnung");
    if (k.circle_lines == 0) {
      EXPECT_TRUE(circles.empty());
    } else {
      ASSERT_EQ(circles.size(), 2u + k.circle_lines);
      EXPECT_EQ(circles.back().rfind("maßg.", 0), 0u);
    }
    EXPECT_EQ(has_heading(l.lines, "Maßgebender Gleitkreis"), k.drawing);
    if (k.switch19 == 3) (k.drawing ? drawings_with : drawings_without) = l.drawings;
  }
  // The drawing of switch 27 is one drawing more.
  EXPECT_EQ(drawings_with, drawings_without + 1);
}

// 3. Both end pieces usable: the label "PA"; the end-zone forces in the
//    slices' section (the wall block 19.5 .. 20.5 from y = 7 to 15 under
//    the centre (20, 20): R = 13.0096).
TEST(StabilityListing, EndPieceLabelsAndEndZones) {
  auto m = std::make_unique<Kuvicm>();
  gleitkreis(*m, 0.0f, 30.0f, 0.0f);
  m->Opt(4) = 2;
  earth_test::wall_polygon(*m, 2, 3, {{20.5f, 15.0f}, {20.5f, 7.0f}, {19.5f, 7.0f}, {19.5f, 15.0f}});
  m->Bi5 = 4;
  const Listed l = computed_and_listed(*m);
  const std::vector<std::string> circles = section(l.lines, "Gleitkreisberechnung");
  ASSERT_EQ(circles.size(), 2u + 4u + 1u);
  // The label in columns 65 and 66, the end of every line.
  for (std::size_t k = 2; k < circles.size(); ++k) EXPECT_EQ(circles[k].substr(circles[k].size() - 3), " PA");
  const std::vector<std::string> slices = section(l.lines, "Lamellen des maßgebenden Gleitkreises");
  ASSERT_GE(slices.size(), 4u);
  EXPECT_EQ(slices[1].rfind("Horizontalkräfte der Endzonen", 0), 0u);
  // The passive force on the left, |Hb| of the pushing wedge on the right,
  // each within the depth of its piece.
  for (const std::size_t k : {2u, 3u}) {
    const std::vector<double> v = numbers(slices[k].substr(35));
    ASSERT_EQ(v.size(), 2u);
    EXPECT_GT(v[0], 0.0);
    EXPECT_GT(v[1], 7.0);
    EXPECT_LT(v[1], 15.0);
  }
}

// 4. The anchor iteration's outcome: iterated to Bv9 = 2.6 (the anchor's
//    force by the closed form F = 2292.10 / (973.69 + 6 Fx), within 0.01 of
//    Bv9); every root inside the circle.
TEST(StabilityListing, AnchorIteration) {
  {
    auto m = std::make_unique<Kuvicm>();
    gleitkreis(*m, 20.0f, 0.0f, 50.0f);
    anchor_at_14(*m, -30.0f, 1);
    m->Opt(18) = 1;
    m->Bv9 = 2.6f;
    const Listed l = computed_and_listed(*m);
    const std::vector<std::string> it = section(l.lines, "Ankerkräfte für die geforderte Gleitkreissicherheit");
    ASSERT_EQ(it.size(), 1u + 3u + 1u);
    const std::vector<double> F = numbers(it[0].substr(26));
    ASSERT_EQ(F.size(), 1u);
    EXPECT_NEAR(F[0], 2.6, 0.01);
    const std::vector<double> a = numbers(it[4]);
    ASSERT_GE(a.size(), 4u);
    EXPECT_NEAR(a[0], 20.1, 0.005);
    EXPECT_NEAR(a[1], 14.0, 0.005);
    EXPECT_NEAR(2292.10 / (973.69 + 6.0 * a[2]), F[0], 0.004);
    EXPECT_NE(it[4].find("ja"), std::string::npos);
  }
  {
    auto m = std::make_unique<Kuvicm>();
    gleitkreis(*m, 20.0f, 0.0f, 50.0f);
    anchor_at_14(*m, -30.0f, 1);
    m->Ank5(1) = 1.0f;
    m->Opt(18) = 1;
    const Listed l = computed_and_listed(*m);
    EXPECT_TRUE(has_line(l.lines, "Alle Ankerwurzeln liegen im maßgebenden Gleitkreis:"));
    EXPECT_TRUE(section(l.lines, "Ankerkräfte für die geforderte Gleitkreissicherheit").empty());
  }
}

// 5. The settlement of 1.18, and equal settlements without a tilt line
//    (the vertical force alone, in the middle of the base).
TEST(StabilityListing, Settlement) {
  struct Case {
    bool given_vertical;
    double s1, s2;  // cm
    int tilt;       // 0: no tilt line
  };
  // Under V = 382.88 alone both edges get the vertical part: the sum of
  // (alpha + sin cos) qv / pi 0.5 / Es: 0.6869 cm.
  const Case cases[] = {{false, 0.7270, 0.6468, 3740}, {true, 0.6869, 0.6869, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.given_vertical);
    auto m = std::make_unique<Kuvicm>();
    earth_test::demo_118(*m);
    m->Opt(15) = 1;
    if (k.given_vertical) {
      m->Opt(10) = 2;
      m->Bgr(1) = 21.5f, m->Bgr(2) = 0.0f, m->Bgr(3) = 382.88f;
    }
    const Listed l = computed_and_listed(*m);
    const std::vector<std::string> s = section(l.lines, "Setzung der Sohlkanten");
    ASSERT_EQ(s.size(), k.tilt == 0 ? 3u : 4u);
    EXPECT_NEAR(numbers(s[0].substr(29))[0], k.s1, 0.006);
    EXPECT_NEAR(numbers(s[1].substr(29))[0], k.s2, 0.006);
    EXPECT_NEAR(numbers(s[2].substr(29))[0], (k.s1 + k.s2) / 2.0, 0.006);
    if (k.tilt != 0) {
      EXPECT_EQ(s[3].rfind("Schiefstellung 1 :", 0), 0u);
      EXPECT_NEAR(numbers(s[3].substr(18))[0], k.tilt, 0.005 * k.tilt);
    }
  }
}

}  // namespace
