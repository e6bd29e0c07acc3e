// The base checks (Kuvi22) against hand values: the effective base, the
// failure body, the bearing capacity by DIN 4017 (rule 2), the two table
// rules on the fixture files of tests/wall/calc/bwt, sliding, the
// eccentricity class, the passes with the berm and the levelled terrain,
// and the coefficient files missing or damaged.
//
// Demo wall 1.18: block 3.0 x 5.0 m, base from the heel (23, 10) to the
// toe (20, 10), level ground in front at y = 11 (1 m above the base),
// sand gamma 18 kN/m³, c = 0, phi = 30 degrees, base friction 30 degrees.
// Its resultant through the base (earth-pressure step): x 21.316,
// H = 62.86 kN/m, V = 382.88 kN/m.
// DIN 4017 for phi = 30: Nd = tan²60° e^(pi tan 30°) = 18.40,
// Nb = (Nd - 1) tan 30° = 10.05, Nc = (Nd - 1) / tan 30° = 30.14.
// Tolerances: 0.5 % on the bearing values (the float chain and the
// resultant's own 0.2 %), 0.05 degrees on angles, 5 mm on lengths.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/wall/calc/bwt/bwt_fixture.h"
#include "tests/wall/calc/base_checks_fixture.h"
#include "tests/wall/calc/earth_fixture.h"
#include "wall/calc/base_checks.h"
#include "wall/calc/scratch_file.h"
#include "wall/calc/step_driver.h"

namespace {

using namespace wall;
using namespace base_test;
namespace fs = std::filesystem;

double angle_between(double ux, double uy, double vx, double vy) {
  return std::acos((ux * vx + uy * vy) / (std::hypot(ux, uy) * std::hypot(vx, vy))) / deg;
}

// ------------------------------------------------------------ rule 2
TEST(BaseChecks, Demo118BearingCapacitySlidingAndEccentricityByHand) {
  BaseRun r;
  demo_118_checks(kuvicm);
  r.run();
  ASSERT_EQ(r.Ifehl, 0);
  const Kuvikr& c = *r.e;
  const double H = 62.86, V = 382.88, xR = 21.316;
  // b' = 2 (x_R - 20); delta = atan(H / V).
  EXPECT_NEAR(c.Bw, 2.0 * (xR - 20.0), 0.005);
  EXPECT_EQ(c.Bw, c.Bw2);
  EXPECT_NEAR(c.Xb2, 20.0, 1e-6);
  EXPECT_NEAR(c.Xb1, 20.0 + c.Bw, 1e-5);
  const double delta = std::atan(H / V);
  EXPECT_NEAR(c.Delta / deg, 9.32, 0.05);
  EXPECT_NEAR(c.Deltas, c.Delta, 1e-6);  // c = 0: the limit inclination is the load's
  EXPECT_NEAR(c.Deltak / deg, 9.32, 0.05);
  // Mean soil values of the one layer.
  EXPECT_NEAR(c.Gamm, 18.0, 1e-4);
  EXPECT_NEAR(c.Cm, 0.0, 1e-6);
  EXPECT_NEAR(c.Phim / deg, 30.0, 0.01);
  // Factors.
  const Din N = din(30.0);
  EXPECT_TRUE(within(N.Nd, 18.40, 0.05));
  EXPECT_TRUE(within(c.Nd, N.Nd, 0.05));
  EXPECT_TRUE(within(c.Nb, N.Nb, 0.05));
  EXPECT_TRUE(within(c.Nc, N.Nc, 0.05));
  const double kd = std::pow(1.0 - 0.7 * std::tan(delta), 3), kb = std::pow(1.0 - std::tan(delta), 3);
  EXPECT_NEAR(kd, 0.6933, 5e-4);
  EXPECT_NEAR(kb, 0.5839, 5e-4);
  EXPECT_TRUE(within(c.Kad, kd, 0.2));
  EXPECT_TRUE(within(c.Kab, kb, 0.2));
  EXPECT_EQ(c.Nud, 1.0f);
  EXPECT_EQ(c.Lmb, 1.0f);  // level ground, level base
  EXPECT_EQ(c.Xib, 1.0f);
  // P0 = gamma d = 18 * 1.0.
  EXPECT_TRUE(within(kuvikr.P0, 18.0, 0.01));
  // sigma_f = b' gamma Nb kappa_b + Nd kappa_d P0 = 507.5 kN/m².
  const double sigma = 2.631 * 18 * 10.05 * 0.5839 + 18.40 * 0.6933 * 18;
  EXPECT_NEAR(sigma, 507.5, 0.3);
  EXPECT_TRUE(within(c.Sigf, 507.5, 0.5));
  EXPECT_TRUE(within(c.Vb, 1335.0, 0.5));
  EXPECT_TRUE(within(c.Eta, 3.49, 0.5));
  // The resultant along and normal to the level base.
  EXPECT_TRUE(within(c.Tr, H, 0.2));
  EXPECT_TRUE(within(c.Nr, V, 0.2));
  // Sliding: tan 30 / tan 9.32 = 3.52.
  EXPECT_TRUE(within(c.Etag, std::tan(30 * deg) / std::tan(delta), 0.5));
  EXPECT_TRUE(within(c.Etag, 3.52, 0.5));
  // Eccentricity: e = 1.5 - b'/2 = 0.184 m <= b/6, class 1.
  EXPECT_NEAR(1.5 - c.Bw / 2.0, 0.184, 0.003);
  EXPECT_EQ(r.Iexz, 1);
  EXPECT_EQ(c.Igpass, 0);
  // The substitute ground: the terrain point at the front edge's x does
  // not stay beside the edge; the ground level 1 m lower ends at the edge.
  ASSERT_EQ(c.Neg, 2);
  EXPECT_EQ(c.Xeg(1), 0.0f);
  EXPECT_EQ(c.Yeg(1), 10.0f);
  EXPECT_EQ(c.Xeg(2), 20.0f);
  EXPECT_EQ(c.Yeg(2), 10.0f);
}

TEST(BaseChecks, Demo118FailureMechanismIsPrandtlsWithTheInclinedWedge) {
  BaseRun r;
  demo_118_checks(kuvicm);
  r.run();
  ASSERT_EQ(r.Ifehl, 0);
  const Kuvikr& c = *r.e;
  const double phi = 30.0;
  // Active wedge: the flanks meet at the tip under 90 - phi whatever the
  // load's inclination (psi2 + psi3 = 90 + phi).
  EXPECT_NEAR(angle_between(c.Xb1 - c.Xe, c.Yb1 - c.Ye, c.Xb2 - c.Xe, c.Yb2 - c.Ye), 90.0 - phi, 0.05);
  EXPECT_LT(c.Ye, 10.0);
  // The spiral: logarithmic about the front edge, r = r0 e^(t tan phi),
  // t the angle turned from the front flank; point 1 the tip.
  ASSERT_GE(c.Nsp, 3);
  EXPECT_EQ(c.Xsp(1), c.Xe);
  const double r0 = std::hypot(c.Xe - c.Xb2, c.Ye - c.Yb2);
  for (int i = 2; i <= c.Nsp; ++i) {
    const double r = std::hypot(c.Xsp(i) - c.Xb2, c.Ysp(i) - c.Yb2);
    const double turned = angle_between(c.Xe - c.Xb2, c.Ye - c.Yb2, c.Xsp(i) - c.Xb2, c.Ysp(i) - c.Yb2);
    EXPECT_NEAR(std::log(r / r0) / std::tan(phi * deg) / deg, turned, 0.05) << "spiral point " << i;
  }
  // The spiral's end radius meets level ground under 45 - phi/2 at the
  // front edge, and the passive flank meets it under 45 - phi/2 at the
  // exit point (Rankine's passive wedge).
  const double ex = c.Xsp(c.Nsp), ey = c.Ysp(c.Nsp);
  EXPECT_NEAR(angle_between(-1.0, 0.0, ex - c.Xb2, ey - c.Yb2), 45.0 - phi / 2.0, 0.05);
  EXPECT_NEAR(angle_between(1.0, 0.0, ex - c.Xp, ey - c.Yp), 45.0 - phi / 2.0, 0.05);
  // The exit point on the substitute ground, the wedge's side on it is
  // Rend (about 8 m), right of x = 0; the body stays in the layer.
  EXPECT_NEAR(c.Yp, 10.0, 1e-5);
  EXPECT_NEAR(c.Xb2 - c.Xp, c.Rend, 0.005);
  EXPECT_GT(c.Rend, 7.5);
  EXPECT_LT(c.Rend, 8.5);
  EXPECT_GT(c.Xp, 0.0);
  EXPECT_NEAR(c.Omega / deg, 180.0 - (45.0 - phi / 2.0) - angle_between(c.Xe - c.Xb2, c.Ye - c.Yb2, 1.0, 0.0), 0.05);
  // The depth: the spiral's lowest point below the front edge.
  double lowest = c.Ye;
  for (int i = 1; i <= c.Nsp; ++i) lowest = std::min(lowest, static_cast<double>(c.Ysp(i)));
  EXPECT_NEAR(c.Dmax, 10.0 - lowest, 1e-5);
  EXPECT_GT(lowest, 0.0);  // above boundary line 1
  // Areas: the failure body lies above the (missing) groundwater's y = 0.
  EXPECT_EQ(kuvikr.Afl(1, 2), 0.0f);
  EXPECT_GT(kuvikr.Afl(1, 1), 0.0f);
}

// A purely cohesive soil (c = 50 kN/m², phi = 0) under the given resultant
// at the base's middle: b' = 3.0; sigma_f = Nc c kappa_c + Nd P0 with
// Nc = 5, Nd = 1, P0 = 18; kappa_c = 0.5 + 0.5 sqrt(1 - H / (b' c)).
TEST(BaseChecks, PurelyCohesiveSoilUnderVerticalAndInclinedLoads) {
  struct Case {
    float H;
    double kappa_c, sigma, eta;  // eta = b' sigma / sqrt(H² + V²)
    bool fails;
  };
  const double V = 382.88;
  const Case cases[] = {
      {0.0f, 1.0, 268.0, 804.0 / V, false},
      {62.86f, 0.881, 238.3, 3.0 * 238.3 / std::hypot(62.86, V), false},
      {160.0f, 0, 0, 0, true},  // T > b' c: texts 239
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.H);
    BaseRun r;
    given_resultant(kuvicm, 21.5f, k.H, static_cast<float>(V));
    kuvicm.Opt(12) = 2;
    kuvicm.Kennw(1, 3) = 50.0f;
    kuvicm.Kennw(1, 4) = 0.0f;
    r.run();
    if (k.fails) {
      EXPECT_EQ(r.Ifehl, 1);
      EXPECT_TRUE(r.shown("Horizontalkraft ist größer als die Kohäsion"));
      continue;
    }
    ASSERT_EQ(r.Ifehl, 0);
    const Kuvikr& c = *r.e;
    EXPECT_NEAR(c.Bw, 3.0, 1e-5);
    EXPECT_EQ(c.Nc, 5.0f);
    EXPECT_EQ(c.Nd, 1.0f);
    EXPECT_EQ(c.Nb, 0.0f);
    EXPECT_NEAR(kuvikr.Theta, pi / 4, 1e-6);
    EXPECT_NEAR(c.Rend, 3.0, 0.005);  // the passive side b' of the cohesive mechanism
    EXPECT_NEAR(kuvikr.P0, 18.0, 0.01);
    EXPECT_NEAR(c.Kac, k.kappa_c, 0.001);
    EXPECT_EQ(c.Deltak, 0.0f);
    EXPECT_TRUE(within(c.Sigf, k.sigma, 0.2));
    EXPECT_TRUE(within(c.Eta, k.eta, 0.3));
  }
  EXPECT_NEAR(804.0 / V, 2.10, 0.005);
  EXPECT_NEAR(3.0 * 238.3 / std::hypot(62.86, V), 1.84, 0.005);
}

// Rule 1 on 1.18 under a vertical resultant at the base's middle: the
// symmetric wedge of Prandtl (flanks at 45 + phi/2 from the base), its
// tip 1.5 tan 60° below the middle; the passive wedge's side on the ground
// 2 r1 cos(45 - phi/2) with r1 = r0 e^(pi/2 tan phi), r0 = 1.5 / cos 60°;
// sigma_f = b' gamma Nb + Nd P0 with the table's (30°, 0°) row (30.1,
// 18.4, 10.0) for phi a hair below 30 degrees.
TEST(BaseChecks, Rule1VerticalLoadOnTheFixtureTable) {
  BaseRun r;
  r.install({"oenorm.bwt"});
  given_resultant(kuvicm, 21.5f, 0.0f, 382.88f);
  kuvicm.Opt(6) = 1;
  kuvicm.Opt(12) = 2;
  r.run();
  ASSERT_EQ(r.Ifehl, 0);
  const Kuvikr& c = *r.e;
  EXPECT_NEAR(c.Xe, 21.5, 0.005);
  EXPECT_NEAR(c.Ye, 10.0 - 1.5 * std::tan(60 * deg), 0.005);
  const double r1 = 3.0 * std::exp(pi / 2 * std::tan(30 * deg));
  EXPECT_NEAR(c.Rend, 2 * r1 * std::cos(30 * deg), 0.01);
  EXPECT_NEAR(c.Xp, 20.0 - 2 * r1 * std::cos(30 * deg), 0.01);
  EXPECT_NEAR(c.Pbr(2), 30.0, 1e-4);
  EXPECT_TRUE(within(c.Nd, 18.4, 0.1));
  EXPECT_TRUE(within(c.Nb, 10.0, 0.1));
  EXPECT_TRUE(within(c.Sigf, 3.0 * 18 * 10.0 + 18.4 * 18, 0.1));
  EXPECT_TRUE(within(c.Eta, 3.0 * (3.0 * 18 * 10.0 + 18.4 * 18) / 382.88, 0.1));
}

// ------------------------------------------------------------ rule 1 lookup
struct LookupFolder : calc_test::CalcFolder {
  std::vector<std::string> errors;
  fs::path programs;
  LookupFolder() : programs(dir.path / "programme") {
    fs::create_directories(programs);
    calc_test::set_entry(program_path_index, programs.string() + "/");
    error_window_observer() = [this](const std::string& text) {
      errors.push_back(platform::oem_to_utf8(platform::trim_right_blanks(text)));
    };
  }
  // The fixture's rule-1 table without the rows of the given (phi, delta).
  void table_without(const std::vector<std::pair<double, double>>& drop, int count_override = 0) {
    std::ifstream in(bwt_dir + "oenorm.bwt", std::ios::binary);
    std::string line;
    std::vector<std::string> rows;
    std::getline(in, line);
    while (std::getline(in, line)) {
      float phi = 0, delta = 0;
      std::sscanf(line.c_str(), "%7f%7f", &phi, &delta);
      bool keep = true;
      for (const auto& [p, d] : drop)
        if (std::abs(phi - p) < 0.01 && std::abs(delta - d) < 0.01) keep = false;
      if (keep) rows.push_back(line);
    }
    std::ofstream out(programs / "oenorm.bwt", std::ios::binary);
    char head[16];
    std::snprintf(head, sizeof head, "%5d\r\n", count_override ? count_override : static_cast<int>(rows.size()));
    out << head;
    for (const std::string& row : rows) out << row << "\n";
  }
  std::string all_errors() const {
    std::string s;
    for (const std::string& e : errors) s += e + "|";
    return s;
  }
};

void lookup_at(int rule, double phi, double delta, double alpha = 0, double beta = 0) {
  kuvicm.Opt(6) = rule;
  kuvikr.Phim = static_cast<float>(phi * base_pi / 180.0);
  kuvikr.Delta = static_cast<float>(delta * base_pi / 180.0);
  kuvikr.Alfa = static_cast<float>(alpha * base_pi / 180.0);
  kuvikr.Beta = static_cast<float>(beta * base_pi / 180.0);
  Sb4100();
}

// At phi = 31, delta = 7 between the corners (30, 5) = (24.6, 15.2, 7.6),
// (30, 10) = (19.7, 12.4, 5.6), (32.5, 5) = (30.4, 20.3, 11.4) and
// (32.5, 10) = (24.4, 16.6, 8.4) of (Nc, Nd, Nb): bilinear 24.784, 15.976,
// 8.16; without the corner (30, 10) the plane through the other three:
// 24.6 + 0.4 (30.4 - 24.6) + 0.4 (24.4 - 30.4) = 24.52, 15.76, 7.92.
TEST(BearingFactors, Rule1InterpolationPlaneAndMissingCorners) {
  struct Case {
    const char* name;
    std::vector<std::pair<double, double>> dropped;
    double Nc, Nd, Nb;
    bool fails, outside;
  };
  const Case cases[] = {
      {"bilinear", {}, 24.784, 15.976, 8.16, false, false},
      {"plane", {{30.0, 10.0}}, 24.52, 15.76, 7.92, false, false},
      {"two missing", {{30.0, 10.0}, {32.5, 5.0}}, 0, 0, 0, true, false},
      {"none of three", {{30.0, 5.0}, {32.5, 5.0}, {32.5, 10.0}}, 0, 0, 0, true, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    LookupFolder f;
    f.table_without(k.dropped);
    lookup_at(1, 31.0, 7.0);
    if (k.fails) {
      EXPECT_EQ(kuvicm.Ifehl, 1);
      EXPECT_NE(f.all_errors().find("fehlen Zeilen der Tabelle"), std::string::npos) << f.all_errors();
      EXPECT_EQ(f.all_errors().find("außerhalb der Tabelle") != std::string::npos, k.outside) << f.all_errors();
      continue;
    }
    ASSERT_EQ(kuvicm.Ifehl, 0) << f.all_errors();
    EXPECT_NEAR(kuvikr.Nc, k.Nc, 0.002);
    EXPECT_NEAR(kuvikr.Nd, k.Nd, 0.002);
    EXPECT_NEAR(kuvikr.Nb, k.Nb, 0.002);
    EXPECT_NEAR(kuvikr.Pbr(1), 30.0, 1e-4);
    EXPECT_NEAR(kuvikr.Pbr(2), 32.5, 1e-4);
    EXPECT_NEAR(kuvikr.Dbr(1), 5.0, 1e-4);
    EXPECT_NEAR(kuvikr.Dbr(2), 10.0, 1e-4);
    EXPECT_EQ(kuvikr.corners(1)(1)(1)(1).Tnc, 24.6f);
    EXPECT_EQ(kuvikr.Nud, 1.0f);
  }
}

TEST(BearingFactors, Rule1AngleOnATableRowIsRaisedSoThatTheBracketsDiffer) {
  LookupFolder f;
  f.table_without({});
  kuvicm.Opt(6) = 1;
  const float thirty = 30.0f * (base_pi / 180.0f), five = 5.0f * (base_pi / 180.0f);
  kuvikr.Phim = thirty;
  kuvikr.Delta = five;
  Sb4100();
  ASSERT_EQ(kuvicm.Ifehl, 0);
  EXPECT_EQ(kuvikr.Phim, thirty + 1.0e-6f);
  EXPECT_EQ(kuvikr.Delta, five + 1.0e-6f);
  EXPECT_NEAR(kuvikr.Pbr(1), 30.0, 1e-4);
  EXPECT_NEAR(kuvikr.Pbr(2), 32.5, 1e-4);
  // The corner row itself, to the interpolation's rounding.
  EXPECT_NEAR(kuvikr.Nc, 24.6, 1e-3);
  EXPECT_NEAR(kuvikr.Nd, 15.2, 1e-3);
}

// Missing and damaged rule-1 files: the message in the error window,
// Ifehl = 1; the calculation-type mask's test sees the missing file.
TEST(BearingFactors, Rule1FileMissingShortOrDamaged) {
  struct Case {
    const char* name;
    const char* contents;  // nullptr: no file
    const char* message;
  };
  const Case cases[] = {
      {"missing", nullptr, "Regel 1 (Datei oenorm.bwt) sind nicht installiert."},
      {"141 rows", "  141\r\n", "sind beschädigt, Satz 1"},
      {"no count", "   ab\r\n", "sind beschädigt, Satz 1"},
      {"short", "    2\r\n   25.0     .0   20.7   10.7    4.5\r\n", "sind beschädigt, Satz 3"},
      {"bad row", "    1\r\n   25.0   xx.0   20.7   10.7    4.5\r\n", "sind beschädigt, Satz 2"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    LookupFolder f;
    if (k.contents) std::ofstream(f.programs / "oenorm.bwt", std::ios::binary) << k.contents;
    EXPECT_EQ(bearing_rule_installed(1), k.contents != nullptr);
    lookup_at(1, 31.0, 7.0);
    EXPECT_EQ(kuvicm.Ifehl, 1);
    EXPECT_NE(f.all_errors().find(k.message), std::string::npos) << f.all_errors();
  }
  LookupFolder f;
  EXPECT_TRUE(bearing_rule_installed(2));
  EXPECT_FALSE(bearing_rule_installed(3));
  EXPECT_EQ(bearing_rule_missing_texts(1).first, base_texts::rule_1_missing);
  EXPECT_EQ(bearing_rule_missing_texts(3).first, base_texts::rule_3_missing_first);
  EXPECT_EQ(bearing_rule_missing_texts(2).first, 0);
}

// A stored position that asks for rule 1 on an installation without its
// table: the calculation ends with the message.
TEST(BaseChecks, Rule1NotInstalledEndsTheCalculation) {
  BaseRun r;
  demo_118_checks(kuvicm);
  kuvicm.Opt(6) = 1;
  r.run();
  EXPECT_EQ(r.Ifehl, 1);
  EXPECT_TRUE(r.shown("Die Grundbruchbeiwerte für Regel 1 (Datei oenorm.bwt) sind nicht installiert."));
}

// ------------------------------------------------------------ rule 3 lookup
// The fixture's values (as stored, single precision) at a block and row.
bwt_fixture::Factors stored(double phi, double a, double b, double d) {
  const bwt_fixture::Factors f = bwt_fixture::inclined(phi, a, b, d);
  return {static_cast<float>(f.Nc), static_cast<float>(f.Nd), static_cast<float>(2.0 * f.Nb) / 2.0f};
}
double lin(double x, double x1, double x2, double y1, double y2) { return y1 + (y2 - y1) / (x2 - x1) * (x - x1); }

TEST(BearingFactors, Rule3InterpolationAndExtrapolationOnTheFixturePair) {
  struct Case {
    const char* name;
    double alpha, beta, delta, phi;
    double Abr1, Abr2, Bbr1, Bbr2;
    bwt_fixture::Factors expected;
  };
  // alpha = beta = delta = 0: linear in phi between the rows 30 and 32.5
  // of block (0, 0).
  const auto f30 = stored(30, 0, 0, 0), f325 = stored(32.5, 0, 0, 0);
  const bwt_fixture::Factors level = {lin(31, 30, 32.5, f30.Nc, f325.Nc), lin(31, 30, 32.5, f30.Nd, f325.Nd),
                                      lin(31, 30, 32.5, f30.Nb, f325.Nb)};
  // beta = 32: the blocks 25 and 30, extrapolated in beta; phi 36 between
  // the rows 35 and 37.5.
  const auto in_phi = [](double b) {
    const auto lo = stored(35, 0, b, 0), hi = stored(37.5, 0, b, 0);
    return bwt_fixture::Factors{lin(36, 35, 37.5, lo.Nc, hi.Nc), lin(36, 35, 37.5, lo.Nd, hi.Nd),
                                lin(36, 35, 37.5, lo.Nb, hi.Nb)};
  };
  const auto b25 = in_phi(25), b30 = in_phi(30);
  const bwt_fixture::Factors steep = {lin(32, 25, 30, b25.Nc, b30.Nc), lin(32, 25, 30, b25.Nd, b30.Nd),
                                      lin(32, 25, 30, b25.Nb, b30.Nb)};
  // alpha = 35 exactly: the bracket (30, 35); at its upper end the block
  // of 35 degrees itself.
  const auto a_lo = stored(30, 35, 0, 0), a_hi = stored(32.5, 35, 0, 0);
  const bwt_fixture::Factors base_35 = {lin(31, 30, 32.5, a_lo.Nc, a_hi.Nc), lin(31, 30, 32.5, a_lo.Nd, a_hi.Nd),
                                        lin(31, 30, 32.5, a_lo.Nb, a_hi.Nb)};
  const Case cases[] = {
      {"level", 0, 0, 0, 31, 0, 0, 0, 0, level},
      {"ground 32", 0, 32, 0, 36, 0, 0, 25, 30, steep},
      {"base 35", 35, 0, 0, 31, 30, 35, 0, 0, base_35},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    LookupFolder f;
    for (const char* n : {"trbwt.seq", "trbwt.rnd"}) fs::copy_file(bwt_dir + n, f.programs / n);
    EXPECT_TRUE(bearing_rule_installed(3));
    lookup_at(3, k.phi, k.delta, k.alpha, k.beta);
    ASSERT_EQ(kuvicm.Ifehl, 0) << f.all_errors();
    EXPECT_EQ(kuvikr.Abr(1), k.Abr1);
    EXPECT_EQ(kuvikr.Abr(2), k.Abr2);
    EXPECT_EQ(kuvikr.Bbr(1), k.Bbr1);
    EXPECT_EQ(kuvikr.Bbr(2), k.Bbr2);
    EXPECT_TRUE(within(kuvikr.Nc, k.expected.Nc, 0.01));
    EXPECT_TRUE(within(kuvikr.Nd, k.expected.Nd, 0.01));
    EXPECT_TRUE(within(kuvikr.Nb, k.expected.Nb, 0.01));
  }
  // The level case against DIN 4017 directly (the fixture is its closed
  // form): linear between 18.40 and 24.59 lies 1.2 % above the curve's
  // 20.63 at 31 degrees.
  EXPECT_TRUE(within(level.Nd, din(31.0).Nd, 1.5));
}

TEST(BearingFactors, Rule3FilesMissingOrDamaged) {
  struct Case {
    const char* name;
    bool seq, rnd;
    int start_1;  // the first start number written into trbwt.seq, or -1
    const char* message;
  };
  const Case cases[] = {
      {"no seq", false, true, -1, "Regel 3 (Dateien trbwt.seq, trbwt.rnd)|sind nicht installiert."},
      {"no rnd", true, false, -1, "Regel 3 (Dateien trbwt.seq, trbwt.rnd)|sind nicht installiert."},
      {"start 0", true, true, 0, "Regel 3 (Datei trbwt.seq)|sind beschädigt, Satz 1"},
      {"start beyond the file", true, true, 4417, "Regel 3 (Datei trbwt.seq)|sind beschädigt, Satz 1"},
      {"block past the end", true, true, 4400, "Regel 3 (Datei trbwt.rnd)|sind beschädigt, Satz 4417"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    LookupFolder f;
    if (k.seq) {
      std::ifstream in(bwt_dir + "trbwt.seq", std::ios::binary);
      std::stringstream all;
      all << in.rdbuf();
      std::string text = all.str();
      if (k.start_1 >= 0) {
        char start[16];
        std::snprintf(start, sizeof start, "%10d", k.start_1);
        text.replace(0, 10, start);
      }
      std::ofstream(f.programs / "trbwt.seq", std::ios::binary) << text;
    }
    if (k.rnd) fs::copy_file(bwt_dir + "trbwt.rnd", f.programs / "trbwt.rnd");
    // trbwt.rnd holds 4416 records; the block (0, 0) of 17 rows walked
    // from record 4400 runs past its end.
    lookup_at(3, 31.0, 0.0);
    EXPECT_EQ(kuvicm.Ifehl, 1);
    EXPECT_NE(f.all_errors().find(k.message), std::string::npos) << f.all_errors();
  }
}

// ------------------------------------------------------------ inclination factors
// DIN 4017: kappa for the load inclination, lambda for the ground and xi
// for the base inclination, phi = 30 (Nd = 18.40) and phi = 0 with c.
TEST(BearingFactors, InclinationFactorsOfDin4017) {
  struct Case {
    const char* name;
    float phi, c, delta, beta, alpha;  // degrees, kN/m²
    double Kab, Kad, Kac, Lmb, Lmd, Lmc, Xib, Xid, Xic;
  };
  const double Nd = din(30).Nd, t10 = std::tan(10 * deg), t20 = std::tan(20 * deg);
  const double xi = std::exp(-0.045 * 10 * std::tan(30 * deg));
  const double kd = std::pow(1 - 0.7 * t10, 3);
  const Case cases[] = {
      {"load 10", 30, 0, 10, 0, 0, std::pow(1 - t10, 3), kd, (Nd * kd - 1) / (Nd - 1), 1, 1, 1, 1, 1, 1},
      {"ground 20", 30, 0, 0, 20, 0, 1, 1, 1, std::pow(1 - 0.5 * t20, 6), std::pow(1 - t20, 1.9),
       (Nd * std::exp(-0.0349 * 20 * std::tan(30 * deg)) - 1) / (Nd - 1), 1, 1, 1},
      {"base 10", 30, 0, 0, 0, 10, 1, 1, 1, 1, 1, 1, xi, xi, (xi * Nd - 1) / (Nd - 1)},
      {"cohesive ground 20", 0, 50, 0, 20, 0, 1, 1, 1, 1, 1, 1 - 0.4 * t20, 1, 1, 1},
      {"cohesive base 10", 0, 50, 0, 0, 10, 1, 1, 1, 1, 1, 1, 1, 1, 1 - 0.068},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    calc_test::CalcFolder f;
    kuvicm.Opt(6) = 2;
    Kuvikr& c = kuvikr;
    c.Phim = static_cast<float>(k.phi * deg);
    c.Cm = k.c;
    c.Bw = c.Bw2 = 3.0f;
    c.Alfa = static_cast<float>(k.alpha * deg);
    c.Beta = static_cast<float>(k.beta * deg);
    // The work pair of a load inclined by delta to the base normal.
    c.Nv = 300.0f;
    c.Tw = static_cast<float>(300.0 * std::tan((k.delta + k.alpha) * deg));
    c.Kab = c.Kad = c.Kac = c.Lmb = c.Lmd = c.Lmc = c.Xib = c.Xid = c.Xic = 1.0f;
    Sb4100();
    Sb6500();
    ASSERT_EQ(kuvicm.Ifehl, 0);
    EXPECT_NEAR(c.Kab, k.Kab, 1e-4);
    EXPECT_NEAR(c.Kad, k.Kad, 1e-4);
    if (k.phi > 0) {
      EXPECT_NEAR(c.Kac, k.Kac, 1e-4);
    }
    EXPECT_NEAR(c.Lmb, k.Lmb, 1e-4);
    EXPECT_NEAR(c.Lmd, k.Lmd, 1e-4);
    EXPECT_NEAR(c.Lmc, k.Lmc, 1e-4);
    EXPECT_NEAR(c.Xib, k.Xib, 1e-4);
    EXPECT_NEAR(c.Xid, k.Xid, 1e-4);
    EXPECT_NEAR(c.Xic, k.Xic, 1e-4);
  }
}

// ------------------------------------------------------------ sliding, eccentricity
// Sliding: eta_g = tan(min(base friction, phi of the layer under the
// base)) / tan delta; 100 for delta = 0. Eccentricity classes at b/6
// and b/3 (inclusive) of the 3 m base of 1.18, b' = b - 2e.
TEST(BaseChecks, SlidingSafetyAndEccentricityClasses) {
  struct Slide {
    float base_friction, layer_phi, delta;
    double eta;
  };
  const double t10 = std::tan(10 * deg);
  const Slide slides[] = {
      {30, 30, 10, std::tan(30 * deg) / t10},
      {25, 30, 10, std::tan(25 * deg) / t10},
      {30, 20, 10, std::tan(20 * deg) / t10},
      {30, 30, 0, 100.0},
  };
  for (const Slide& k : slides) {
    calc_test::CalcFolder f;
    demo_118_checks(kuvicm);
    kuvicm.Opt(11) = 2;
    kuvicm.Wandw2 = k.base_friction;
    kuvicm.Kennw(1, 4) = static_cast<float>(k.layer_phi * deg);
    keep_polygon_as_read(kuvicm);
    kuvikr.Xb1 = 23.0f, kuvikr.Yb1 = 10.0f, kuvikr.Xb2 = 20.0f;
    kuvikr.Delta = static_cast<float>(k.delta * deg);
    Sb4700();
    ASSERT_EQ(kuvicm.Ifehl, 0);
    EXPECT_TRUE(within(kuvikr.Etag, k.eta, 0.01));
  }
  struct Eccentric {
    float xR;
    int expected;
  };
  const Eccentric eccentric[] = {{21.5f, 1}, {21.0f, 1}, {20.9f, 2}, {20.5f, 2}, {20.4f, 3}, {22.0f, 1}, {22.6f, 3}};
  for (const Eccentric& k : eccentric) {
    SCOPED_TRACE(k.xR);
    calc_test::CalcFolder f;
    demo_118_checks(kuvicm);
    kuvicm.Opt(11) = kuvicm.Opt(12) = 2;
    kuvicm.Bgr(1) = k.xR;
    keep_polygon_as_read(kuvicm);
    Sb2300();
    Sb4700();
    ASSERT_EQ(kuvicm.Ifehl, 0);
    EXPECT_NEAR(kuvikr.Bw, 3.0 - 2.0 * std::abs(k.xR - 21.5), 1e-5);
    EXPECT_EQ(kuvicm.Iexz, k.expected);
  }
}

// ------------------------------------------------------------ passes
TEST(BaseChecks, AllChecksOffWriteNothing) {
  BaseRun r;
  demo_118_checks(kuvicm);
  kuvicm.Opt(11) = kuvicm.Opt(12) = kuvicm.Opt(13) = 2;
  r.run();
  ASSERT_EQ(r.Ifehl, 0);
  EXPECT_EQ(r.records_after_c(), 0);
  EXPECT_EQ(kuvikr.Bw, 0.0f);
}

// Without the bearing-capacity check one pass with the substitute ground
// from the terrain: sliding of 1.18 (3.52) and its block E.
TEST(BaseChecks, SlidingAloneRunsOnePassOnTheTerrain) {
  BaseRun r;
  demo_118_checks(kuvicm);
  kuvicm.Opt(11) = 2;
  kuvicm.Opt(13) = 2;
  r.run();
  ASSERT_EQ(r.Ifehl, 0);
  const Kuvikr& c = *r.e;
  EXPECT_EQ(c.Igpass, 0);
  EXPECT_TRUE(within(c.Etag, 3.52, 0.5));
  EXPECT_EQ(c.Sigf, 0.0f);
  ASSERT_EQ(c.Neg, 2);
  EXPECT_EQ(c.Xeg(1), 0.0f);
  EXPECT_EQ(c.Yeg(1), 10.0f);
  EXPECT_EQ(c.Xeg(2), 20.0f);
  EXPECT_EQ(r.Iexz, 1);
  // Block E and nothing after it (slip circles and settlement off): 39
  // records without a spiral (Nsp 0) and with two ground points.
  EXPECT_EQ(c.Nsp, 0);
  EXPECT_EQ(r.records_after_c(), 39);
}

// The ground falls away in front of 1.18: a berm of a = 3 m at y = 11 from
// the front edge to x = 17, a slope 1.5 : 4 down to y = 9.5 at x = 13.
// Pass 0 with the berm of DIN 4017: psi = atan(1.5 / 4) = 20.56 degrees,
// t = 0.8 a tan psi + Hf = 0.8 * 3 * 0.375 + 1 = 1.90 m; the terrain
// raised from (X0 + 0.2 a, 11) = (17.6, 11) to the front edge (20, 11.9),
// the failure body's ground inclined at psi. The repeat pass levels the
// terrain in front at y = 11: that is 1.18 itself, sigma_f = 507.5 kN/m².
TEST(BaseChecks, DipInFrontRunsTheBermPassAndTheLevelledRepeat) {
  BaseRun r;
  demo_118_checks(kuvicm);
  earth_test::terrain(kuvicm, {{0.0f, 9.5f}, {13.0f, 9.5f}, {17.0f, 11.0f}, {20.0f, 11.0f}, {23.0f, 15.0f},
                               {50.0f, 15.0f}});
  r.run();
  ASSERT_EQ(r.Ifehl, 0) << (r.errors.empty() ? "" : r.errors[0]);
  const Kuvikr& c = *r.e;
  ASSERT_EQ(c.Igpass, 1);
  EXPECT_NEAR(c.Beta / deg, std::atan(1.5 / 4.0) / deg, 0.01);
  EXPECT_NEAR(c.Yp, 10.0 - c.Rend * std::sin(std::atan(1.5 / 4.0)), 0.005);
  // The ground surface saved with the berm's two points.
  ASSERT_EQ(c.Nalt, 7);
  EXPECT_NEAR(c.Xalt(4), 17.6, 1e-4);
  EXPECT_NEAR(c.Yalt(4), 11.0, 1e-5);
  EXPECT_NEAR(c.Xalt(5), 20.0, 1e-5);
  EXPECT_NEAR(c.Yalt(5), 11.9, 0.001);
  // The sloping ground costs bearing capacity; the repeat is 1.18's.
  EXPECT_LT(c.Eta, c.repeat_Eta);
  EXPECT_TRUE(within(c.repeat_Sigf, 507.5, 0.5));
  EXPECT_TRUE(within(c.repeat_Eta, 3.49, 0.5));
  // Terrain line 0 as the input gave it.
  ASSERT_EQ(kuvicm.Nlp(0), 6);
  EXPECT_EQ(kuvicm.Yl(0, 1), 9.5f);
  EXPECT_EQ(kuvicm.Xl(0, 4), 20.0f);
  EXPECT_EQ(kuvicm.Yl(0, 4), 11.0f);
}

// A dip whose rise lies beyond the failure body's exit point needs no
// repeat.
TEST(BaseChecks, DipBeyondTheExitPointNeedsNoRepeat) {
  BaseRun r;
  demo_118_checks(kuvicm);
  earth_test::terrain(kuvicm, {{0.0f, 9.5f}, {5.0f, 9.5f}, {9.0f, 11.0f}, {20.0f, 11.0f}, {23.0f, 15.0f},
                               {50.0f, 15.0f}});
  r.run();
  ASSERT_EQ(r.Ifehl, 0);
  EXPECT_EQ(r.e->Igpass, 0);
  EXPECT_TRUE(within(r.e->Sigf, 507.5, 0.5));
}

// Terrain with two slopes in front under the DIN rule: rule 3 takes over
// where its tables are installed (warning 641-643), and the step ends with
// the message of the missing tables otherwise.
TEST(BaseChecks, BrokenTerrainSwitchesToRule3OnlyWhereInstalled) {
  for (const bool installed : {false, true}) {
    SCOPED_TRACE(installed);
    BaseRun r;
    if (installed) r.install({"trbwt.seq", "trbwt.rnd"});
    demo_118_checks(kuvicm);
    earth_test::terrain(kuvicm, {{0.0f, 10.6f}, {14.0f, 10.8f}, {17.0f, 11.0f}, {20.0f, 11.0f}, {23.0f, 15.0f},
                                 {50.0f, 15.0f}});
    r.run();
    if (!installed) {
      EXPECT_EQ(r.Ifehl, 1);
      EXPECT_TRUE(r.shown("Für das gebrochene Gelände vor dem Fundament wäre Regel 3 nötig;"));
      EXPECT_TRUE(r.shown("deren Beiwerte sind nicht installiert."));
      EXPECT_EQ(kuvicm.Opt(6), 2);
      continue;
    }
    ASSERT_EQ(r.Ifehl, 0) << (r.errors.empty() ? "" : r.errors[0]);
    EXPECT_TRUE(r.shown("nach Regel 3 (Tabellen) bestimmt."));
    EXPECT_EQ(kuvicm.Opt(6), 3);
    EXPECT_GT(r.e->Eta, 1.0f);
  }
}

// The end circle of the failure body does not reach a terrain that starts
// at x = 15: texts 208-209 with the radius (8.12 m).
TEST(BaseChecks, TerrainTooShortForTheEndCircle) {
  BaseRun r;
  demo_118_checks(kuvicm);
  earth_test::terrain(kuvicm, {{15.0f, 11.0f}, {20.0f, 11.0f}, {23.0f, 15.0f}, {50.0f, 15.0f}});
  r.run();
  EXPECT_EQ(r.Ifehl, 1);
  EXPECT_TRUE(r.shown("Radius [m]: 8.12")) << (r.errors.empty() ? "" : r.errors[0]);
}

// Without a groundwater line the body below y = 0 counts as under water:
// 1.18 lowered by 20 m takes the buoyant unit weight 10 kN/m³.
TEST(BaseChecks, NoGroundwaterLineCountsTheBodyBelowZeroAsUnderWater) {
  BaseRun r;
  given_resultant(kuvicm, 21.5f, 0.0f, 382.88f);
  for (int i = 1; i <= kuvicm.Nwp; ++i) kuvicm.Yw(i) -= 20.0f;
  for (int j = 0; j <= 1; ++j)
    for (int k = 1; k <= kuvicm.Nlp(j); ++k) kuvicm.Yl(j, k) -= 20.0f;
  kuvicm.Yl(1, 1) = kuvicm.Yl(1, 2) = -40.0f;
  r.run();
  ASSERT_EQ(r.Ifehl, 0) << (r.errors.empty() ? "" : r.errors[0]);
  EXPECT_NEAR(r.e->Gamm, 10.0, 1e-4);
  EXPECT_NEAR(kuvikr.Afl(1, 1), 0.0, 1e-6);
}

// ------------------------------------------------------------ mean values
// Two layers under 1.18, the lower one of friction angle 20 degrees from
// y = 7.15 (the spiral reaches y = 7.01): the start angle is the base
// layer's 30 degrees; the failure line reaches a little into the lower
// layer, its mean stays within 3 % of the start angle, and the layer
// deviating by more than 5 degrees is warned of (negative Phim in
// kuvi.tmp). A lower layer of phi 10 from y = 9 pulls the mean away for
// good: the iteration gives up after 50 runs with its message.
TEST(FailureBody, MeanFrictionAngleOfTwoLayers) {
  struct Case {
    float boundary_y, lower_phi;
    bool converges;
  };
  const Case cases[] = {{7.15f, 20.0f, true}, {9.0f, 10.0f, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.boundary_y);
    BaseRun r;
    demo_118_checks(kuvicm);
    kuvicm.Nsch = 2;
    for (int p = 1; p <= 7; ++p) kuvicm.Kennw(2, p) = kuvicm.Kennw(1, p);
    kuvicm.Kennw(2, 4) = k.lower_phi;
    kuvicm.Nlp(2) = 2;
    kuvicm.Xl(2, 1) = 0.0f, kuvicm.Yl(2, 1) = 0.0f, kuvicm.Xl(2, 2) = 50.0f, kuvicm.Yl(2, 2) = 0.0f;
    kuvicm.Yl(1, 1) = kuvicm.Yl(1, 2) = k.boundary_y;
    r.run();
    if (!k.converges) {
      EXPECT_EQ(r.Ifehl, 1);
      EXPECT_TRUE(r.shown("Der mittlere Reibungswinkel des Bruchkörpers konvergiert nicht."));
      continue;
    }
    ASSERT_EQ(r.Ifehl, 0) << (r.errors.empty() ? "" : r.errors[0]);
    EXPECT_EQ(kuvikr.Phi0, kuvikr.Phim);
    EXPECT_GT(kuvikr.Alen(2), 0.0f);
    EXPECT_EQ(kuvikr.Fphid, 1);
    EXPECT_LT(r.e->Phim, 0.0f);  // the warning's sign in kuvi.tmp
    EXPECT_NEAR(-r.e->Phim / deg, 30.0, 0.9);
    EXPECT_TRUE(r.shown("weichen um mehr als"));
  }
}

// The start angle: the layer under the base's middle, or the mean of all
// layers when the middle lies below every boundary line.
TEST(FailureBody, StartAngleOfTheMeanAngleIteration) {
  struct Case {
    float y1, y2;
    double expected;
  };
  const Case cases[] = {{5.0f, 0.0f, 30.0}, {12.0f, 5.0f, 20.0}, {12.0f, 11.0f, 25.0}};
  for (const Case& k : cases) {
    calc_test::CalcFolder f;
    given_resultant(kuvicm, 21.5f, 0.0f, 382.88f);
    kuvicm.Opt(11) = 2;
    kuvicm.Nsch = 2;
    kuvicm.Kennw(1, 4) = static_cast<float>(30 * deg);
    kuvicm.Kennw(2, 4) = static_cast<float>(20 * deg);
    kuvicm.Nlp(2) = 2;
    kuvicm.Xl(2, 1) = 0.0f, kuvicm.Xl(2, 2) = 50.0f;
    kuvicm.Yl(1, 1) = kuvicm.Yl(1, 2) = k.y1;
    kuvicm.Yl(2, 1) = kuvicm.Yl(2, 2) = k.y2;
    keep_polygon_as_read(kuvicm);
    Sb2000();
    EXPECT_NEAR(kuvikr.Phi0 / deg, k.expected, 1e-4);
  }
}

}  // namespace

namespace {

// ------------------------------------------------------------ more of rule 2
// The factor iteration of rule 2 with cohesion (c = 10 kN/m², phi 30, the
// load of 1.18): the failure load's inclination at the limit angle,
// T = tan(delta_s) Vb, N = Vb, until sigma_f stays; by hand the fixed point
// of delta_k = atan(T / (b' c / tan phi + N)). A pass after one that used
// up its repetitions iterates as far (the count is the pass's own).
TEST(BearingCapacity, FactorIterationWithCohesionReachesItsFixedPointInEveryPass) {
  const double H = 62.86, V = 382.88, b = 2.632, cm = 10.0, phi = 30 * deg, gamma = 18, P0 = 18;
  const Din N = din(30);
  const double cot = b * cm / std::tan(phi);
  const double tan_s = H / (cot + V);
  const auto sigma_at = [&](double T, double Nn) {
    const double t = T / (cot + Nn);
    const double kd = std::pow(1 - 0.7 * t, 3), kb = std::pow(1 - t, 3), kc = (N.Nd * kd - 1) / (N.Nd - 1);
    return b * gamma * N.Nb * kb + N.Nd * kd * P0 + kc * N.Nc * cm;
  };
  const double first = sigma_at(H, V);
  double sigma = first;
  for (int i = 0; i < 200; ++i) sigma = sigma_at(tan_s * b * sigma, b * sigma);
  EXPECT_GT(std::abs(sigma - first) / sigma, 0.005);  // the iteration matters here (0.9 %)
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    calc_test::CalcFolder f;
    demo_118_checks(kuvicm);
    kuvicm.Bgr(1) = 21.316f, kuvicm.Bgr(2) = static_cast<float>(H), kuvicm.Bgr(3) = static_cast<float>(V);
    kuvicm.Opt(12) = 2;
    keep_polygon_as_read(kuvicm);
    Kuvikr& c = kuvikr;
    if (pass == 1) c.factor_repetitions = 25, c.Sigf = static_cast<float>(sigma);  // as an earlier pass leaves them
    Sb500();
    c.Phim = static_cast<float>(phi), c.Cm = static_cast<float>(cm), c.Gamm = 18.0f, c.P0 = 18.0f;
    c.Bw = c.Bw2 = static_cast<float>(b);
    c.Delta = static_cast<float>(std::atan(H / V));
    c.Deltas = static_cast<float>(std::atan(tan_s));
    Sb4100();
    Sb4700();
    ASSERT_EQ(kuvicm.Ifehl, 0);
    EXPECT_TRUE(within(c.Sigf, sigma, 0.1));
    EXPECT_GT(c.factor_repetitions, 1);
  }
}

// An inclined base (heel 0.2 m lower than the toe: alpha = atan(0.2 / 3)
// = 3.81 degrees) under the given resultant of 1.18: the resultant along
// and normal to the base, T = H cos a - V sin a, N = V cos a + H sin a;
// eta = Vb / N; the base reduces all three terms (xi_d = xi_b < 1).
TEST(BearingCapacity, InclinedBaseTakesTheResultantAlongAndNormalToIt) {
  BaseRun r;
  given_resultant(kuvicm, 21.316f, 62.86f, 382.88f);
  earth_test::wall_polygon(kuvicm, 2, 3, {{23.0f, 15.0f}, {23.0f, 9.8f}, {20.0f, 10.0f}, {20.0f, 15.0f}});
  r.run();
  ASSERT_EQ(r.Ifehl, 0) << (r.errors.empty() ? "" : r.errors[0]);
  const Kuvikr& c = *r.e;
  const double a = std::atan(0.2 / 3.0), H = 62.86, V = 382.88;
  EXPECT_NEAR(c.Alfa, a, 1e-5);
  EXPECT_NEAR(c.Delta, std::atan(H / V) - a, 1e-5);
  EXPECT_TRUE(within(c.Tr, H * std::cos(a) - V * std::sin(a), 0.1));
  EXPECT_TRUE(within(c.Nr, V * std::cos(a) + H * std::sin(a), 0.1));
  EXPECT_TRUE(within(c.Eta, c.Vb / (V * std::cos(a) + H * std::sin(a)), 0.1));
  EXPECT_LT(c.Xib, 1.0f);
  EXPECT_EQ(c.Xid, c.Xib);
  EXPECT_NEAR(c.Xic, (c.Xid * c.Nd - 1) / (c.Nd - 1), 1e-5);
  // The moved base edge lies on the inclined base.
  EXPECT_NEAR(c.Yb1, 10.0 - 0.2 * (c.Xb1 - 20.0) / 3.0, 1e-4);
}

// The committed coefficient files are what mkbwt_fixture writes.
TEST(BwtFixture, CommittedFilesAreWhatTheToolWrites) {
  TestFolder folder;
  ASSERT_EQ(bwt_fixture::write_files(folder.path), 0);
  for (const char* name : {"oenorm.bwt", "trbwt.seq", "trbwt.rnd"}) {
    SCOPED_TRACE(name);
    const auto bytes = [](const fs::path& p) {
      std::ifstream in(p, std::ios::binary);
      std::stringstream s;
      s << in.rdbuf();
      return s.str();
    };
    const std::string written = bytes(folder.path / name);
    EXPECT_FALSE(written.empty());
    EXPECT_EQ(written, bytes(bwt_dir + name));
  }
}

}  // namespace
