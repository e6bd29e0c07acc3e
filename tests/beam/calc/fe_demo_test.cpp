// The finite-element step on the kernel input files of the demo beams
// 1.11 to 1.15, against the beam formulas: section values and input
// checks as the driver runs them, then Femgang with the model of this
// build and the solver.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "beam/calc/fe_step.h"
#include "beam/calc/input_checks.h"
#include "beam/calc/section_step.h"
#include "tests/beam/calc/kernel_fixture.h"

namespace {

using namespace kavo2;
using kernel_test::fixture;
using kernel_test::KernelFolder;

// Reads the demo beam's kernel input (candidate k of its candidate file
// when it has one) and runs the steps up to and with the FE step; the
// FE step's result.
int fe_step_of(const char* name, Rechkern& kern, std::uint16_t k = 0) {
  KernelFolder folder;
  folder.write(kernel_input_file, fixture(std::string(name) + ".arb2"));
  if (k > 0) folder.write(candidate_file, fixture(std::string(name) + ".arb4"));
  std::uint16_t n = 1;
  EXPECT_EQ(kern.Arb2les(kernel_input_file), 0);
  if (k > 0) {
    EXPECT_EQ(kern.Arb4les(candidate_file, k, n), 0);
  }
  EXPECT_NE(Qsgang(kern), -1);
  EXPECT_NE(Eingpruef(kern), -1);
  return Femgang(kern);
}

// The stations at x (two where the elements meet).
std::vector<Station> at(const Lastfall& lf, double x) {
  std::vector<Station> found;
  for (const Station& s : lf.stationen)
    if (std::abs(s.x - x) < 1e-9) found.push_back(s);
  return found;
}

// Forces and moments within 0.5 %.
void near(double got, double expected, const char* what) {
  EXPECT_NEAR(got, expected, 0.005 * std::abs(expected)) << what;
}

// 1.11: IPE 300, 6 m pinned, G 8 and Q 10 kN/m as load cases 1 and 2:
// M = qL²/8 = 36.0 and 45.0 kNm at 3 m, R = qL/2 = 24 and 30 kN (the
// support pushes against +z).
TEST(FeDemo, SingleSpan111) {
  Rechkern kern;
  ASSERT_EQ(fe_step_of("dat0011", kern), 0) << kern.fehler.Code2 << "/" << kern.fehler.Code3;
  ASSERT_EQ(kern.ergebnis.lastfaelle.size(), 2u);
  const double q[] = {8.0, 10.0};
  for (std::size_t lc = 0; lc < 2; ++lc) {
    const Lastfall& lf = kern.ergebnis.lastfaelle[lc];
    const std::vector<Station> middle = at(lf, 3.0);
    ASSERT_FALSE(middle.empty());
    for (const Station& s : middle) near(s.My, q[lc] * 36 / 8, "My(3 m)");
    const std::vector<Reaktion>& z = lf.reaktionen[reaction_z];
    ASSERT_EQ(z.size(), 2u);
    near(z[0].force, -q[lc] * 3, "Fz(0)");
    near(z[1].force, -q[lc] * 3, "Fz(6)");
    EXPECT_EQ(z[1].x, 6.0);
    for (const Station& s : lf.stationen) EXPECT_EQ(s.qs, 0);
    EXPECT_EQ(lf.stationen.size(), kern.ergebnis.lastfaelle[0].stationen.size());
  }
  EXPECT_EQ(kern.rechzustand.torsion, 0);
  EXPECT_TRUE(kern.ergebnis.erstordnung.empty());
  EXPECT_EQ(kern.fehler, Fehlersatz{});
}

// 1.12: two spans of 6 m, G 8 kN/m and Q 10 kN/m field by field. G:
// support moment -qL²/8 = -36.0 kNm, reactions 3qL/8, 10qL/8, 3qL/8 =
// 18/60/18 kN; Q on field 1: 7qL/16, 10qL/16, -qL/16 = 26.25/37.5/-3.75
// kN, on field 2 the mirror image.
TEST(FeDemo, TwoSpans112) {
  Rechkern kern;
  ASSERT_EQ(fe_step_of("dat0012", kern), 0) << kern.fehler.Code2 << "/" << kern.fehler.Code3;
  ASSERT_EQ(kern.ergebnis.lastfaelle.size(), 3u);
  struct Case {
    std::size_t lc;
    double M6;
    std::array<double, 3> R;
  };
  const Case cases[] = {
      {0, -36.0, {18.0, 60.0, 18.0}},
      {1, -22.5, {26.25, 37.5, -3.75}},
      {2, -22.5, {-3.75, 37.5, 26.25}},
  };
  for (const Case& c : cases) {
    const Lastfall& lf = kern.ergebnis.lastfaelle[c.lc];
    for (const Station& s : at(lf, 6.0)) near(s.My, c.M6, "My(6 m)");
    const std::vector<Reaktion>& z = lf.reaktionen[reaction_z];
    ASSERT_EQ(z.size(), 3u);
    for (std::size_t j = 0; j < 3; ++j) {
      near(-z[j].force, c.R[j], "reaction");
      EXPECT_EQ(z[j].x, 6.0 * static_cast<double>(j));
    }
  }
  // Q on field 1: M(x) = 26.25 x - 5 x² in field 1.
  for (const Station& s : kern.ergebnis.lastfaelle[1].stationen) {
    if (s.x > 6.0 + 1e-9) continue;
    EXPECT_NEAR(s.My, 26.25 * s.x - 5.0 * s.x * s.x, 0.005 * 34.45) << s.x;
  }
}

// 1.13: cantilever of 2 m, tip load 10 kN at ey = 75 mm (load case G):
// at the clamp Vz 10 kN, My = -20 kNm, T = 0.75 kNm, B = T/lambda
// tanh(lambda L); at the tip Mp = T (1 - 1/cosh(lambda L)), Ms = T /
// cosh(lambda L), with lambda from the section values (within 2 %).
TEST(FeDemo, CantileverWithTorsion113) {
  Rechkern kern;
  ASSERT_EQ(fe_step_of("dat0013", kern), 0) << kern.fehler.Code2 << "/" << kern.fehler.Code3;
  ASSERT_FALSE(kern.ergebnis.lastfaelle.empty());
  const Lastfall& lf = kern.ergebnis.lastfaelle[0];
  const double lambda = kern.ergebnis.qswerte.at(0).lambda;
  EXPECT_NEAR(lambda, 0.785, 0.02 * 0.785);
  const double T = 0.75, L = 2.0;
  const Station clamp = at(lf, 0.0).at(0);
  const Station tip = at(lf, L).at(0);
  near(std::abs(clamp.Vz), 10.0, "Vz(0)");
  near(std::abs(clamp.My), 20.0, "My(0)");
  near(std::abs(clamp.Mx), T, "Mx(0)");
  EXPECT_NEAR(std::abs(clamp.Bx), T / lambda * std::tanh(lambda * L), 0.02 * 0.876);
  EXPECT_NEAR(std::abs(tip.Mp), T * (1 - 1 / std::cosh(lambda * L)), 0.02 * 0.451);
  EXPECT_NEAR(std::abs(tip.Ms), T / std::cosh(lambda * L), 0.02 * 0.299);
  EXPECT_EQ(kern.rechzustand.torsion, 1);
  near(std::abs(lf.reaktionen[reaction_z].at(0).force), 10.0, "Fz clamp");
  near(std::abs(lf.reaktionen[reaction_x].at(0).moment), T, "Mx clamp");
}

// 1.14: HEB 200 column, 4 m, N = -800 kN, sine imperfection L/300 in z,
// second order with E/1.1: Ncr = pi² E Iy / L² = 6708 kN, My(2 m) =
// N w0 / (1 - N/Ncr) = 12.11 kNm; no small-effect warning; the first-order
// table carries the imperfection 13.33 mm at mid-height.
TEST(FeDemo, SecondOrderColumn114) {
  Rechkern kern;
  EXPECT_EQ(fe_step_of("dat0014", kern), 0) << kern.fehler.Code2 << "/" << kern.fehler.Code3;
  EXPECT_EQ(kern.fehler, Fehlersatz{});
  EXPECT_EQ(kern.rechzustand.zweiteOrdnung, 1);
  ASSERT_EQ(kern.ergebnis.lastfaelle.size(), 1u);
  const Lastfall& lf = kern.ergebnis.lastfaelle[0];
  const double E = 2.1e8 / 1.1, Iy = kern.ergebnis.qswerte.at(0).Iy, L = 4.0, N = 800.0, w0 = L / 300;
  const double Ncr = std::numbers::pi * std::numbers::pi * E * Iy / (L * L);
  EXPECT_NEAR(Ncr, 6708.0, 0.005 * 6708.0);
  const std::vector<Station> mid = at(lf, 2.0);
  ASSERT_FALSE(mid.empty());
  for (const Station& s : mid) near(std::abs(s.My), N * w0 / (1 - N / Ncr), "My(2 m)");
  for (const Station& s : lf.stationen) near(s.Nx, -N, "Nx");
  bool found = false;
  for (const Erstordnung& row : kern.ergebnis.erstordnung) {
    if (std::abs(row.x - 2.0) > 1e-9) continue;
    found = true;
    EXPECT_NEAR(std::abs(row.Wz), w0, 0.01 * w0);
  }
  EXPECT_TRUE(found);
}

// 1.15, candidate 11 (IPE 300) with self weight: load case 1 is the self
// weight, 78.5 A over 6 m, each support 78.5 A 3 m = 1.267 kN.
TEST(FeDemo, SelfWeight115) {
  Rechkern kern;
  ASSERT_EQ(fe_step_of("dat0015", kern, 10), 0) << kern.fehler.Code2 << "/" << kern.fehler.Code3;
  ASSERT_EQ(kern.ergebnis.lastfaelle.size(), 3u);
  const double A = kern.ergebnis.qswerte.at(0).Ax;
  EXPECT_NEAR(A, 53.8e-4, 0.005 * 53.8e-4);
  for (const Reaktion& r : kern.ergebnis.lastfaelle[0].reaktionen[reaction_z]) near(-r.force, 78.5 * A * 3, "self weight");
}

}  // namespace
