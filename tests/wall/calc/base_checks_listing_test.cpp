// The result sections of the base checks (OTRAGF, OGRBRU) on walls that
// Kuvirk computed, against hand values and the formats and columns of the
// lines:
// - demo 1.18 by DIN 4017: phi 30, delta_k = atan(62.86 / 382.88) = 9.32;
//   Nb, Nd, Nc = 10.047, 18.401, 30.140; kappa_b, kappa_d = (1 - tan d)³,
//   (1 - 0.7 tan d)³ = .584, .693, kappa_c = (Nd kappa_d - 1)/(Nd - 1) =
//   .676; gamma 18, c 0; sigma_f = 507.5 kN/m², Vb = 1335 kN/m, the
//   passive wedge's side 8.12 m, the body 2.99 m deep (the spiral's lowest
//   point 7.01), eta 3.49; sliding tan 30 / tan 9.32 = 3.52; e = 0.184 m
//   in the kern, class 1; the drawing of the mechanism as the fifth
//   drawing of the listing.
// - the options and switches: sliding above 100 (">100.00") and exactly
//   100 (a vertical resultant), switch 17 off, the repeat pass on levelled
//   terrain (text 699), an inclined base (716 to 719), rule 1 with its
//   table corners, no base checks (Bgr(2) < 0).
// Tolerance: the last printed digit, 0.5 % where the value sums single-
// precision steps (sigma_f, Vb, eta).
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "incl/compos.h"
#include "tests/wall/calc/base_checks_fixture.h"
#include "tests/wall/calc/listing_fixture.h"

namespace {

using namespace wall;
using namespace base_test;
using namespace listing_test;

// The listing of a wall that the folder's run computed.
struct Listed {
  std::vector<std::string> lines;
  int result = -1;
  int drawings = 0;
  bool has(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
  bool has_prefix(const std::string& text) const {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(text, 0) == 0; });
  }
};

Listed list(BaseRun& r) {
  r.run();
  EXPECT_EQ(r.Ifehl, 0) << (r.errors.empty() ? "" : r.errors[0]);
  Listed l;
  compos.position_number = 18;
  compos.file_counter = 0;
  std::string bytes;
  {
    const InFolder here(r.dir.path);
    bytes = listing(r, l.result);
  }
  l.lines = lines_of(bytes);
  l.drawings = gracom.drawing_count;
  return l;
}

std::vector<double> numbers(const std::string& line) {
  std::vector<double> v;
  std::istringstream in(line);
  for (std::string w; in >> w;) v.push_back(std::atof(w.c_str()));
  return v;
}

TEST(BaseCheckListing, Demo118ByDin4017AgainstHandValues) {
  BaseRun r;
  demo_118_checks(kuvicm);
  const Listed l = list(r);
  EXPECT_EQ(l.result, 0);
  const std::vector<std::string> factors = section(l.lines, "Tragfähigkeitsbeiwerte nach Regel 2 (Formeln der DIN 4017)");
  ASSERT_EQ(factors.size(), 5u);
  EXPECT_EQ(factors[0], "  alpha      beta   delta_k       phi        Nb       Nd       Nc");
  const Din N = din(30);
  EXPECT_TRUE(near_all(numbers(factors[2]), {0, 0, 9.32, 30.0, N.Nb, N.Nd, N.Nc}, {0, 0, 0.005, 0.005, 0.001, 0.001, 0.002}));
  EXPECT_EQ(factors[3], "             Form nu                      1.000    1.000    1.000");
  EXPECT_TRUE(near_all(numbers_after(factors, "             Lastneigung kappa"), {0.584, 0.693, 0.676},
                       {0.0005, 0.0005, 0.0005}));
  const std::vector<std::string> body =
      section(l.lines, "Bruchkörper: Wichte [kN/m³], c [kN/m²], phi [Grad]");
  ASSERT_EQ(body.size(), 1u) << "no warning of deviating layers";
  EXPECT_EQ(body[0], "gamma, c, phi    18.000                .00               30.00");
  const std::vector<std::string> bearing = section(l.lines, "Grundbruchnachweis");
  EXPECT_TRUE(near_all(numbers_after(bearing, "Grenzspannung sigma_f [kN/m²]"), {507.5}, {2.5}));
  EXPECT_TRUE(near_all(numbers_after(bearing, "Grenzlast V_b [kN/m]"), {1335.0}, {6.7}));
  EXPECT_TRUE(near_all(numbers_after(bearing, "Länge Erdwiderstandskeil [m]"), {8.12}, {0.01}));
  EXPECT_TRUE(near_all(numbers_after(bearing, "Tiefe des Bruchkörpers [m]"), {2.99}, {0.01}));
  EXPECT_TRUE(near_all(numbers_after(bearing, "Grundbruchsicherheit eta ="), {3.49}, {0.018}));
  EXPECT_FALSE(l.has_prefix("Wiederholung mit eingeebnetem Gelände")) << "no repeat pass";
  EXPECT_FALSE(l.has_prefix("Die Sohle ist geneigt")) << "a level base";
  const std::vector<std::string> sliding = section(l.lines, "Gleitsicherheit");
  ASSERT_EQ(sliding.size(), 1u);
  EXPECT_TRUE(near_all(numbers_after(sliding, "Gleiten: eta_g ="), {3.52}, {0.018}));
  EXPECT_EQ(section(l.lines, "Lage der Resultierenden"),
            std::vector<std::string>{"e [m]    .184      im Kern: e <= b/6"});
  EXPECT_EQ(l.drawings, 5) << "system, earth pressure, resultant, base pressure, failure mechanism";
  EXPECT_TRUE(l.has_prefix("\\  30   0  16Bruchmechanismus"));
}

// The lines that hang on options and switches; each case a variant of
// 1.18 computed and listed.
TEST(BaseCheckListing, OptionsAndSwitches) {
  struct Case {
    const char* what;
    void (*make)(Kuvicm&);
    std::vector<std::string> present, absent;  // line beginnings
  };
  const Case cases[] = {
      // A resultant all but vertical: tan 30 / tan(atan(1 / 382.88)) = 221.
      {"sliding above 100", [](Kuvicm& m) { given_resultant(m, 21.5f, 1.0f, 382.88f); },
       {"Gleiten: eta_g =   >100.00"}, {}},
      // Vertical: delta 0 gives 100, printed as the number.
      {"sliding exactly 100", [](Kuvicm& m) { given_resultant(m, 21.5f, 0.0f, 382.88f); },
       {"Gleiten: eta_g =   100.000"}, {">100.00"}},
      // Switch 17 off: no factors, the rest of the base checks listed.
      {"switch 17 = 2",
       [](Kuvicm& m) {
         demo_118_checks(m);
         m.Listschalter(17) = 2;
       },
       {"Grundbruchsicherheit eta =", "Gleiten: eta_g ="}, {"Tragfähigkeitsbeiwerte nach Regel", "             Form nu"}},
      // Switch 18 off: only the factors.
      {"switch 18 = 2",
       [](Kuvicm& m) {
         demo_118_checks(m);
         m.Listschalter(18) = 2;
       },
       {"             Form nu"}, {"Grundbruchsicherheit eta =", "Gleiten: eta_g =", "im Kern: e <= b/6"}},
      // Sliding and eccentricity not asked for.
      {"Opt(12) and Opt(13) = 2",
       [](Kuvicm& m) {
         demo_118_checks(m);
         m.Opt(12) = m.Opt(13) = 2;
       },
       {"Grundbruchsicherheit eta ="}, {"Gleiten: eta_g =", "im Kern: e <= b/6"}},
      // No base checks: H < 0 (a given resultant).
      {"Bgr(2) < 0", [](Kuvicm& m) { given_resultant(m, 21.5f, -10.0f, 382.88f); },
       {"Die Sohlnachweise sind nicht verlangt (Horizontalkraft der", "Berechnungsart negativ)."},
       {"Grundbruchsicherheit eta =", "Gleiten: eta_g ="}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    BaseRun r;
    k.make(kuvicm);
    const Listed l = list(r);
    EXPECT_EQ(l.result, 0);
    for (const std::string& p : k.present) EXPECT_TRUE(l.has_prefix(p)) << p;
    for (const std::string& a : k.absent)
      EXPECT_FALSE(std::any_of(l.lines.begin(), l.lines.end(),
                               [&](const std::string& line) { return line.find(a) != std::string::npos; }))
          << a;
  }
}

// The repeat pass of the DIN rule (the dip in front of 1.18 of the base
// checks' test): text 699 with the levelled terrain's sigma_f 507.5,
// Vb 1335 and eta 3.49 after the berm pass's values.
TEST(BaseCheckListing, RepeatPassOnLevelledTerrain) {
  BaseRun r;
  demo_118_checks(kuvicm);
  earth_test::terrain(kuvicm, {{0.0f, 9.5f}, {13.0f, 9.5f}, {17.0f, 11.0f}, {20.0f, 11.0f}, {23.0f, 15.0f},
                               {50.0f, 15.0f}});
  const Listed l = list(r);
  const std::vector<std::string> repeat = section(l.lines, "Wiederholung mit eingeebnetem Gelände vor dem Fundament");
  ASSERT_EQ(repeat.size(), 3u);
  EXPECT_TRUE(near_all(numbers_after(repeat, "Grenzspannung sigma_f [kN/m²]"), {507.5}, {2.5}));
  EXPECT_TRUE(near_all(numbers_after(repeat, "Grenzlast V_b [kN/m]"), {1335.0}, {6.7}));
  EXPECT_TRUE(near_all(numbers_after(repeat, "Grundbruchsicherheit eta ="), {3.49}, {0.018}));
  // The berm pass: the ground inclination atan(1.5 / 4) = 20.56 degrees in
  // the factors' line, with the ground-inclination factors.
  const std::vector<std::string> factors = section(l.lines, "Tragfähigkeitsbeiwerte nach Regel 2 (Formeln der DIN 4017)");
  ASSERT_GE(factors.size(), 3u);
  EXPECT_NEAR(numbers(factors[2]).at(1), 20.56, 0.005);
  const double tb = 1.5 / 4.0;
  std::vector<double> lambda = numbers_after(factors, "             Geländeneigung lambda");
  ASSERT_EQ(lambda.size(), 3u);
  lambda.pop_back();  // lambda_c
  EXPECT_TRUE(near_all(lambda, {std::pow(1 - 0.5 * tb, 6), std::pow(1 - tb, 1.9)}, {0.0005, 0.0005}));
}

// An inclined base (heel 0.2 m lower): the resultant's components along
// and normal to it, T = H cos a - V sin a = 37.25, N = V cos a + H sin a =
// 386.21 kN/m (a = atan(0.2 / 3)), and the base-inclination factors.
TEST(BaseCheckListing, InclinedBase) {
  BaseRun r;
  given_resultant(kuvicm, 21.316f, 62.86f, 382.88f);
  earth_test::wall_polygon(kuvicm, 2, 3, {{23.0f, 15.0f}, {23.0f, 9.8f}, {20.0f, 10.0f}, {20.0f, 15.0f}});
  const Listed l = list(r);
  const std::vector<std::string> bearing = section(l.lines, "Grundbruchnachweis");
  const double a = std::atan(0.2 / 3.0);
  EXPECT_EQ(bearing.at(0), "Die Sohle ist geneigt: die Resultierende wird in ihre");
  EXPECT_TRUE(near_all(numbers_after(bearing, "Komponente längs der Sohle T         [kN/m]"),
                       {62.86 * std::cos(a) - 382.88 * std::sin(a)}, {0.01}));
  EXPECT_TRUE(near_all(numbers_after(bearing, "Komponente senkrecht zur Sohle N     [kN/m]"),
                       {382.88 * std::cos(a) + 62.86 * std::sin(a)}, {0.02}));
  EXPECT_TRUE(l.has_prefix("             Sohlneigung xi"));
}

// Rule 1 under a vertical resultant: the corners of the table (phi 27.5
// and 30, delta 0 and 5, the angle a hair below the row 30 and the load
// inclination raised off the row 0) with the file's numbers in the order
// b, d, c, then the values for the base.
TEST(BaseCheckListing, Rule1CornersOfTheTable) {
  BaseRun r;
  r.install({"oenorm.bwt"});
  given_resultant(kuvicm, 21.5f, 0.0f, 382.88f);
  kuvicm.Opt(6) = 1;
  const Listed l = list(r);
  const std::vector<std::string> t = section(l.lines, "Tragfähigkeitsbeiwerte nach Regel 1 (Tabelle oenorm.bwt)");
  ASSERT_EQ(t.size(), 2u + 4u + 3u);
  EXPECT_EQ(t[0], "  alpha      beta     delta       phi        Nb       Nd       Nc");
  EXPECT_EQ(t[2], "    .00       .00       .00     27.50     6.700   13.900   24.800");
  EXPECT_EQ(t[3], "    .00       .00       .00     30.00    10.000   18.400   30.100");
  EXPECT_EQ(t[4], "    .00       .00      5.00     27.50     5.100   11.500   20.200");
  EXPECT_EQ(t[5], "    .00       .00      5.00     30.00     7.600   15.200   24.600");
  EXPECT_EQ(t[6], " Interpoliert für die Werte der Sohle:");
  EXPECT_TRUE(near_all(numbers(t[7]), {0, 0, 0, 30.0, 10.0, 18.4, 30.1}, {0, 0, 0, 0.005, 0.001, 0.001, 0.001}));
  EXPECT_EQ(t[8], "             Form nu                      1.000    1.000    1.000");
}

}  // namespace
