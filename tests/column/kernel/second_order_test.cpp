// The second-order passes against the closed forms of the beam-column
// cantilever (tolerance 0.5 %), the imperfection and creep rules, the
// instability rules and the pass limit. The cases are readable record
// descriptions in cases/.
#include "column/kernel/second_order.h"
#include "column/kernel/entry.h"
#include "column/kernel/programs/record_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

namespace orvastil {
namespace {

stuedat read_case(const std::string& name) {
  std::ifstream in(std::string(QUENDRA_TEST_DIR) + "/cases/" + name);
  stuedat r = blank_record();
  const std::string error = read_record(in, r);
  EXPECT_EQ(error, "") << name;
  return r;
}

// H tan(kL)/k and H (tan kL - kL)/(k^3 EI) of the cantilever under N.
double foot_moment(double H, double N, double EI, double L) {
  const double k = std::sqrt(N / EI);
  return H * std::tan(k * L) / k;
}
double head_deflection(double H, double N, double EI, double L) {
  const double k = std::sqrt(N / EI);
  return H * (std::tan(k * L) - k * L) / (k * k * k * EI);
}

// Section of given values: no stiffness update, the passes end converged in
// the second (pass 1); the second-order block gives 44.48 kNm and 8.97 mm,
// the first-order block keeps 40.0 kNm and 7.90 mm.
TEST(SecondOrder, GivenValuesByTheClosedForm) {
  stuedat r = read_case("cantilever_given_values.txt");
  Work work;
  orvstue(r, work);
  EXPECT_EQ(r.status, 0);
  ASSERT_EQ(r.n_points, 6);
  EXPECT_EQ(work.pass, 1);
  const double EI = 3e7 * 9.0e-4;
  EXPECT_NEAR(foot_moment(10, 500, EI, 4), 44.48, 0.005);
  EXPECT_NEAR(r.pt_my[5], foot_moment(10, 500, EI, 4), 0.005 * 44.48);
  EXPECT_NEAR(r.pt_ux[3], head_deflection(10, 500, EI, 4), 0.005 * 8.97e-3);
  EXPECT_NEAR(r.pt_my[2], 40.0, 0.005 * 40);
  EXPECT_NEAR(r.pt_ux[0], 7.90e-3, 0.005 * 7.90e-3);
  for (int k = 3; k < 6; ++k) EXPECT_EQ(std::string(r.pt_theory[k].data(), 2), "II");
}

// The circle "K" (ro 0.25, rs 0.20, at least 1 % of steel, f_ct 3.0): every
// point stays uncracked (largest edge stress ro M E/EI + N/(1000 A_i) =
// 3.12 - 2.41 = 0.71 MN/m^2), the design keeps the minimum ratio, the
// stiffness is that of the ideal section, EI = 98715 kNm^2, and the foot
// moment 41.12 kNm.
TEST(SecondOrder, UncrackedCircleByTheClosedForm) {
  stuedat r = read_case("cantilever_circle.txt");
  orvstue(r);
  EXPECT_EQ(r.status, 0);
  const double Ac = M_PI * 0.0625, n1 = 200000.0 / 30000.0 - 1;
  const double EI = 3e7 * (1.0 * 0.04 * n1 * Ac * 0.005 + M_PI * std::pow(0.25, 4) / 4);
  EXPECT_NEAR(EI, 98715, 1);
  EXPECT_NEAR(foot_moment(10, 500, EI, 4), 41.12, 0.005);
  EXPECT_NEAR(r.pt_my[5], foot_moment(10, 500, EI, 4), 0.005 * 41.12);
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(r.pt_rho[k], 1.0f) << k;
    EXPECT_EQ(r.pt_code[k], 0) << k;
  }
  // the stiffness routine's strains: the largest edge stress over E, in
  // tension nowhere above f_ct/E
  for (int k = 0; k < 3; ++k) EXPECT_LT(r.pt_stiff_a[k], 1000 * 3.0 / 30000) << k;
}

// The rectangle uncracked (f_ct 10): the x analysis bends the ideal
// section, EI = 3e7 (Iy + (n - 1) 4 * 3e-4 * 0.10^2) = 29040 kNm^2.
TEST(SecondOrder, UncrackedRectangleByTheClosedForm) {
  stuedat r = read_case("cantilever_rectangle_uncracked.txt");
  orvstue(r);
  EXPECT_EQ(r.status, 0);
  const double EI = 3e7 * (9.0e-4 + (200000.0 / 30000.0 - 1) * 4 * 3e-4 * 0.01);
  EXPECT_NEAR(r.pt_my[5], foot_moment(10, 500, EI, 4), 0.005 * 44.1);
  for (int k = 3; k < 6; ++k) EXPECT_EQ(r.pt_rho[k], 1.0f) << k;
}

// Creep, phi = 2.0: f = 0.8 * 2/(4 - 0.8) = 0.5. The creep pass under the
// permanent loads (here all of them) deflects the head by 8.97 mm, so the
// creep deformation there is 4.48 mm on the imperfection 0; the passes then
// start over with it as imperfection and the foot moment grows.
TEST(SecondOrder, CreepPass) {
  stuedat r = read_case("cantilever_given_values.txt");
  r.creep_phi = 2.0f;
  orvstue(r);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.creep_done, 1);
  const double EI = 3e7 * 9.0e-4;
  EXPECT_NEAR(r.pt_ex_creep[0], 0.5 * head_deflection(10, 500, EI, 4), 0.005 * 4.48e-3);
  EXPECT_NEAR(r.pt_ex_creep[2], 0.0f, 1e-8f);
  EXPECT_GT(r.pt_my[5], 1.05f * 44.48f);
  // without a permanent share no creep pass
  stuedat q = read_case("cantilever_given_values.txt");
  q.creep_phi = 2.0f;
  q.load_factor_perm = {};
  orvstue(q);
  EXPECT_EQ(q.creep_done, 0);
  // phi 10 and more turns the creep factor infinite or negative: refused
  stuedat s = read_case("cantilever_given_values.txt");
  s.creep_phi = 10.0f;
  orvstue(s);
  EXPECT_EQ(s.status, 11);
}

// The imperfection from the first-order deflected shape: amplitude -1 takes
// it unscaled (the head ordinate 7.90 mm, the foot 0); a positive amplitude
// scales its largest deflection to the amplitude; without a lateral load
// the first-order deflections vanish and a positive amplitude gives none.
TEST(SecondOrder, ImperfectionFromTheFirstOrderShape) {
  stuedat r = read_case("cantilever_given_values.txt");
  r.imperfection = -1.0f;
  orvstue(r);
  ASSERT_EQ(r.status, 0);
  EXPECT_NEAR(r.pt_ex0[0], r.pt_ux[0], 1e-8f);
  EXPECT_NEAR(r.pt_ex0[1], r.pt_ux[1], 1e-8f);
  EXPECT_EQ(r.pt_ex0[2], 0.0f);
  stuedat s = read_case("cantilever_given_values.txt");
  s.imperfection = 0.02f;
  orvstue(s);
  ASSERT_EQ(s.status, 0);
  EXPECT_NEAR(s.pt_ex0[0], 0.02f, 1e-8f);
  EXPECT_NEAR(s.pt_ex0[1], 0.02f * s.pt_ux[1] / s.pt_ux[0], 1e-8f);
  stuedat q = read_case("cantilever_given_values.txt");
  q.load_v1[0] = 0.0f;  // no lateral load
  q.imperfection = 0.02f;
  orvstue(q);
  ASSERT_EQ(q.status, 0);
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(q.pt_ex0[k < 3 ? k : 0], 0.0f);
    EXPECT_NEAR(q.pt_my[k], 0.0f, 1e-6f) << k;
  }
}

// Beyond the critical load of the gross section (Ncr = pi^2 EI/(4 L^2) =
// 4164 kN) the first pass is unstable and does not converge: status 1 + 2.
TEST(SecondOrder, UnstableInTheFirstPass) {
  stuedat r = read_case("cantilever_given_values.txt");
  r.load_v2[1] = 4300.0f;
  orvstue(r);
  EXPECT_EQ(r.status, 3);
  r.load_v2[1] = 4000.0f;
  orvstue(r);
  EXPECT_EQ(r.status, 0);
}

// A cracked column converges; a slender one softens pass by pass until it
// is unstable with every ratio at its maximum: the last point gets code 2
// and the call status 8.
TEST(SecondOrder, CrackedColumns) {
  stuedat r = read_case("short_cracked.txt");
  orvstue(r);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.n_points, 30);
  stuedat s = read_case("slender_cracked.txt");
  orvstue(s);
  EXPECT_EQ(s.status, 8);
  for (int k = 15; k < 30; ++k) EXPECT_EQ(s.pt_rho[k], 2.0f) << k;
  EXPECT_EQ(s.pt_code[29], 2);
}

// The pass limit: without a saved state status 5; with one, status 6 and
// the saved state back in the block. The circle with 5 % of steel stiffens
// from the gross to the ideal section (I_i/I = 1.36): the first pass does
// not converge, the second (the stiffness still rising, no decrease) saves
// its state; a limit of 1 pass ends before, one of 2 after it.
TEST(SecondOrder, PassLimit) {
  stuedat r = read_case("cantilever_circle.txt");
  r.sec_rho_min[0] = 5.0f;
  Work once;
  once.pass_limit = 1;
  orvstue(r, once);
  EXPECT_EQ(r.status, 5);
  EXPECT_EQ(once.saved_pass, 0);
  stuedat s = read_case("cantilever_circle.txt");
  s.sec_rho_min[0] = 5.0f;
  Work twice;
  twice.pass_limit = 2;
  orvstue(s, twice);
  EXPECT_EQ(s.status, 6);
  EXPECT_EQ(twice.saved_pass, 1);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(s.pt_my[3 + k], twice.saved.my[k]) << k;
  stuedat t = read_case("cantilever_circle.txt");
  t.sec_rho_min[0] = 5.0f;
  orvstue(t);
  EXPECT_EQ(t.status, 0);
}

// The steel strain limit of a pass: eps_s_second_order -5 with f_yk 500,
// gamma_s 1.15, E_s 200000 gives |-5| up to pass 30 and from pass 31 on
// min(5, 500/1.15/200000 * 1000) = 2.17 permille (design) and -2.17 (the
// stiffness routines, yielding); a positive limit stays.
TEST(SecondOrder, SteelStrainLimitOfThePasses) {
  stuedat r = blank_record();
  r.f_yk = 500.0f;
  r.gamma_s = 1.15f;
  r.e_s = 200000.0f;
  r.eps_s_second_order = -5.0f;
  EXPECT_EQ(design_steel_limit(r, 30), 5.0f);
  EXPECT_EQ(stiffness_steel_limit(r, 30), -5.0f);
  EXPECT_NEAR(design_steel_limit(r, 31), 2.1739f, 1e-4f);
  EXPECT_NEAR(stiffness_steel_limit(r, 31), -2.1739f, 1e-4f);
  r.eps_s_second_order = 5.0f;
  EXPECT_EQ(design_steel_limit(r, 31), 5.0f);
  EXPECT_EQ(stiffness_steel_limit(r, 31), 5.0f);
}

}  // namespace
}  // namespace orvastil
