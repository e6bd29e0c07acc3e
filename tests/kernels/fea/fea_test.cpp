// Finite-element solver for thin-walled beams: closed-form solutions of beam
// theory, run through the input and result files.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <cmath>
#include <filesystem>

#include <fstream>
#include <tuple>
#include <vector>

#include "fe_test_file.h"
#include "malvex.h"
#include "tests/test_folder.h"

extern char** environ;

namespace {

using namespace fe_test;
namespace fs = std::filesystem;

constexpr double pi = 3.14159265358979323846;

fs::path work_dir() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "_" + info->name();
  for (char& c : name)
    if (c == '/') c = '_';
  // A fresh temporary folder of this test program, removed at its end.
  static const TestFolder folder;
  const fs::path p = folder.path / name;
  fs::create_directories(p);
  return p;
}

// Writes the input file, runs startFea/endeFea and returns their status.
int run_input(const std::string& input_text, const std::string& name, std::string* message = nullptr) {
  const fs::path input = work_dir() / name;
  std::ofstream(input) << input_text;
  int status = -1;
  char text[kernels::fe_text_length] = {};
  const int r1 = kernels::startFea(0, input.string().c_str(), &status, text);
  if (message) *message = text;
  if (r1 != 1) return 0;
  return kernels::endeFea(&status, text);
}

Result compute(const Beam& b) {
  const std::string name = b.order == 3 ? "fe000001.000" : "fe000000.000";
  std::string message;
  if (run_input(text(b), name, &message) != 1) throw std::runtime_error("FE-Lauf fehlgeschlagen: " + message);
  fs::path res = work_dir() / name;
  res.replace_extension(".001");
  return read_result(res.string());
}

double EIy(const Beam& b) { return E * b.qs.Iy; }

// --- first order: bending ------------------------------------------------

TEST(FeBending, SimpleBeamUniformAndPointLoad) {
  // L = 6 m, q = 10 kN/m in load case 1, P = 50 kN at mid-span in load case 2.
  // Closed forms: M = q x (L - x) / 2, V = q (L/2 - x), w(L/2) = 5 q L^4/(384 EI);
  // P: M(L/2) = P L/4, w(L/2) = P L^3/(48 EI). Tolerance 1e-6 relative (exact
  // element, file values with nine digits).
  const double L = 6, q = 10, P = 50;
  Beam b = Beam::uniform(L, 2);
  b.fork(1, true);
  b.fork(3, false);
  b.span("SWL", q);
  b.loads.push_back({1, 2, "PW", P, 3.0, 0.0, 0.0});
  b.coord[1] = {1.0, 2.0};
  const Result e = compute(b);
  ASSERT_EQ(e.load_cases, 2);
  for (double x : {0.0, 1.0, 2.0, 3.0}) {
    const auto& s = station(e, 1, 1, x);
    EXPECT_NEAR(s.s[4], q * x * (L - x) / 2, 1e-6 * q * L * L) << x;
    EXPECT_NEAR(s.s[2], q * (L / 2 - x), 1e-6 * q * L) << x;
  }
  EXPECT_NEAR(station(e, 2, 1, 0.0).w[2], 5 * q * std::pow(L, 4) / (384 * EIy(b)), 1e-9);
  EXPECT_NEAR(station(e, 1, 2, 3.0).s[4], P * L / 4, 1e-6 * P * L);
  EXPECT_NEAR(station(e, 1, 2, 3.0).w[2], P * std::pow(L, 3) / (48 * EIy(b)), 1e-9);
  // Rotation at the support: phiy = -w' = -q L^3 / (24 EI).
  EXPECT_NEAR(station(e, 1, 1, 0.0).w[4], -q * std::pow(L, 3) / (24 * EIy(b)), 1e-9);
  // Reactions act upward on the beam (negative z).
  EXPECT_NEAR(reaction(e, b, 1, "TRAN", 'Z', 1), -q * L / 2, 1e-6);
  EXPECT_NEAR(reaction(e, b, 3, "TRAN", 'Z', 1), -q * L / 2, 1e-6);
  EXPECT_NEAR(reaction(e, b, 3, "TRAN", 'Z', 2), -P / 2, 1e-6);
  EXPECT_NEAR(reaction(e, b, 1, "TRAN", 'X', 2), 0, 1e-9);
  // Every element and load case reports its start and end station.
  for (int el = 1; el <= 2; ++el)
    for (int lc = 1; lc <= 2; ++lc) {
      const auto& st = e.stations.at({el, lc});
      EXPECT_DOUBLE_EQ(st.front().x, 0.0);
      EXPECT_NEAR(st.back().x, 3.0, 1e-9);
    }
  EXPECT_EQ(e.stations.at({1, 1}).size(), 4u);
}

TEST(FeBending, LongCantileverIsNotKinematic) {
  // A cantilever meshed into 1000 elements of 6 mm: its least pivot is tiny
  // against the element stiffness, yet the system is sound. w(L) = P L^3 /
  // (3 EI) within 1e-4 relative (the condition number of so fine a mesh
  // grows like n^4 and costs digits in double precision).
  const double L = 6, P = 10;
  const int n = 1000;
  Beam b = Beam::uniform(L, n);
  b.fixed_end(1);
  b.loads.push_back({n, 1, "PW", P, L / n, 0.0, 0.0});
  const Result e = compute(b);
  const double w = P * L * L * L / (3 * EIy(b));
  EXPECT_NEAR(station(e, n, 1, L / n).w[2], w, 1e-4 * w);
}

TEST(FeBending, CantileverBiaxial) {
  // Cantilever L = 4 m, tip loads Pz = 20 kN (PW) and Py = 8 kN (PV), linear
  // load qz from 0 to 6 kN/m (SZL, global axis) on the whole length.
  // Closed forms: My(0) = -Pz L - q L^2/3, Mz(0) = Py L, Vz(0) = Pz + q L/2,
  // Vy = Py, w(L) = Pz L^3/(3 EIy) + 11 q L^4/(120 EIy), v(L) = Py L^3/(3 EIz).
  const double L = 4, Pz = 20, Py = 8, q = 6;
  Beam b = Beam::uniform(L, 4);
  b.fixed_end(1);
  b.loads.push_back({4, 1, "PW", Pz, 1.0, 0.0, 0.0});
  b.loads.push_back({4, 1, "PV", Py, 1.0, 0.0, 0.0});
  for (int el = 1; el <= 4; ++el) b.loads.push_back({el, 1, "SZL", q * (el - 1) / 4, 0.0, q * el / 4, 1.0});
  const Result e = compute(b);
  const auto& s0 = station(e, 1, 1, 0.0);
  EXPECT_NEAR(s0.s[4], -Pz * L - q * L * L / 3, 1e-5);
  EXPECT_NEAR(s0.s[5], Py * L, 1e-5);
  EXPECT_NEAR(s0.s[2], Pz + q * L / 2, 1e-5);
  EXPECT_NEAR(s0.s[1], Py, 1e-5);
  const auto& sL = station(e, 4, 1, 1.0);
  EXPECT_NEAR(sL.w[2], Pz * std::pow(L, 3) / (3 * EIy(b)) + 11 * q * std::pow(L, 4) / (120 * EIy(b)), 1e-9);
  EXPECT_NEAR(sL.w[1], Py * std::pow(L, 3) / (3 * E * b.qs.Iz), 1e-9);
  // Support moments: the clamp holds the moment of the loads.
  EXPECT_NEAR(reaction(e, b, 1, "ROT", 'Y'), Pz * L + q * L * L / 3, 1e-5);
  EXPECT_NEAR(reaction(e, b, 1, "ROT", 'Z'), -Py * L, 1e-5);
  EXPECT_NEAR(reaction(e, b, 1, "TRAN", 'Z'), -(Pz + q * L / 2), 1e-5);
}

TEST(FeBending, TwoSpanBeamAndSpring) {
  // Two spans of 5 m, q = 12 kN/m: middle reaction 10 q L / 8, end reactions
  // 3 q L / 8, support moment -q L^2 / 8 (load case 1). Load case 2: P = 40 kN
  // at the middle node of a single span 2L on a spring k at mid-span:
  // w = P / (k + 48 EI / (2L)^3), spring force -k w.
  const double L = 5, q = 12, P = 40, k = 5000;
  Beam b = Beam::uniform(2 * L, 4);
  b.fork(1, true);
  b.fork(3, false);
  b.fork(5, false);
  b.span("SWL", q);
  const Result e = compute(b);
  EXPECT_NEAR(reaction(e, b, 3, "TRAN", 'Z'), -10 * q * L / 8, 1e-5);
  EXPECT_NEAR(reaction(e, b, 1, "TRAN", 'Z'), -3 * q * L / 8, 1e-5);
  EXPECT_NEAR(station(e, 2, 1, 2.5).s[4], -q * L * L / 8, 1e-5);
  EXPECT_NEAR(station(e, 3, 1, 0.0).s[4], -q * L * L / 8, 1e-5);

  Beam f = Beam::uniform(2 * L, 2);
  f.fork(1, true);
  f.fork(3, false);
  f.supports[2] = {{'T', 'Z', k}};
  f.loads.push_back({1, 1, "PW", P, L, 0.0, 0.0});
  const Result ef = compute(f);
  const double w = P / (k + 48 * EIy(f) / std::pow(2 * L, 3));
  EXPECT_NEAR(station(ef, 2, 1, 0.0).w[2], w, 1e-9);
  EXPECT_NEAR(reaction(ef, f, 2, "TRAN", 'Z'), -k * w, 1e-5);
  EXPECT_NEAR(reaction(ef, f, 1, "TRAN", 'Z') + reaction(ef, f, 3, "TRAN", 'Z') + reaction(ef, f, 2, "TRAN", 'Z'), -P,
              1e-6);
}

TEST(FeBending, HingeAndSelfWeight) {
  // Both ends clamped, a bending hinge (release of the Z direction) at
  // mid-span, P at the hinge: two cantilevers of L/2 with P/2 each, so
  // My = 0 at the hinge and -P L / 4 at the clamps. Self weight in load
  // case 1 (unit weight 78.5 kN/m3) of a fork beam: M = gamma A L^2 / 8.
  const double L = 8, P = 30;
  Beam b = Beam::uniform(L, 2);
  b.fixed_end(1);
  b.fixed_end(3);
  b.releases[1] = {0, 100};
  b.loads.push_back({1, 1, "PW", P, L / 2, 0.0, 0.0});
  const Result e = compute(b);
  EXPECT_NEAR(station(e, 1, 1, L / 2).s[4], 0, 1e-6);
  EXPECT_NEAR(station(e, 2, 1, 0.0).s[4], 0, 1e-6);
  EXPECT_NEAR(station(e, 1, 1, 0.0).s[4], -P * L / 4, 1e-5);
  EXPECT_NEAR(station(e, 2, 1, L / 2).s[4], -P * L / 4, 1e-5);
  // Deflection at the hinge: (P/2)(L/2)^3 / (3 EI).
  EXPECT_NEAR(station(e, 1, 1, L / 2).w[2], P / 2 * std::pow(L / 2, 3) / (3 * EIy(b)), 1e-9);

  Beam g = Beam::uniform(L, 2);
  g.gamma = 78.5;
  g.fork(1, true);
  g.fork(3, false);
  const Result eg = compute(g);
  EXPECT_NEAR(station(eg, 1, 1, L / 2).s[4], 78.5 * g.qs.A * L * L / 8, 1e-6);
}

TEST(FeBending, TemperatureGradient) {
  // Warmer bottom face (+z) by dT = 30 K over h = 0.3 m: free curvature
  // w'' = -alpha dT / h. Fork beam: w(L/2) = alpha dT L^2 / (8 h), My = 0.
  // Both ends clamped: w = 0, My = -EI alpha dT / h everywhere.
  const double L = 6, h = 0.3, dT = 30, a = 1.2e-5;
  Beam b = Beam::uniform(L, 2);
  b.fork(1, true);
  b.fork(3, false);
  for (int el = 1; el <= 2; ++el) b.temperatures.push_back({el, 1, 'Z', h, 0.0, dT, 0.0});
  const Result e = compute(b);
  EXPECT_NEAR(station(e, 2, 1, 0.0).w[2], a * dT * L * L / (8 * h), 1e-9);
  EXPECT_NEAR(station(e, 2, 1, 0.0).s[4], 0, 1e-6);

  Beam c = b;
  c.supports.clear();
  c.fixed_end(1);
  c.fixed_end(3);
  const Result ec = compute(c);
  EXPECT_NEAR(station(ec, 2, 1, 0.0).w[2], 0, 1e-12);
  for (int el = 1; el <= 2; ++el) EXPECT_NEAR(station(ec, el, 1, 0.0).s[4], -EIy(c) * a * dT / h, 1e-4);
}

TEST(FeBending, InclinedBeamLoadPerPlanAndPerLength) {
  // A rafter rising at 30 degrees over the horizontal span lx = 6 m, fork
  // supports. A vertical load q per unit of plan length (SZG) gives
  // M(mid) = q lx^2 / 8 and vertical reactions -q lx / 2; its component
  // across the rafter per unit of rafter length is q cos^2, so the deflection
  // across the rafter is w = 5 q cos^2 L^4 / (384 EI), L the rafter length.
  // Per unit rafter length (SZL) the load is L / lx times larger.
  const double lx = 6, q = 10, alpha = pi / 6;
  Beam b = Beam::uniform(lx, 2);
  b.slope = std::tan(alpha);
  b.fork(1, true);
  b.fork(3, false);
  b.span("SZG", q, 1);
  b.span("SZL", q, 2);
  const double L = lx / std::cos(alpha);
  const Result e = compute(b);
  EXPECT_NEAR(station(e, 1, 1, L / 2).s[4], q * lx * lx / 8, 1e-5);
  EXPECT_NEAR(station(e, 1, 2, L / 2).s[4], q * L * lx / 8, 1e-5);
  EXPECT_NEAR(reaction(e, b, 1, "TRAN", 'Z', 1), -q * lx / 2, 1e-5);
  EXPECT_NEAR(reaction(e, b, 3, "TRAN", 'Z', 2), -q * L / 2, 1e-5);
  EXPECT_NEAR(reaction(e, b, 1, "TRAN", 'X', 1), 0, 1e-6);
  const double c = std::cos(alpha);
  EXPECT_NEAR(station(e, 1, 1, L / 2).w[2], 5 * q * c * c * std::pow(L, 4) / (384 * EIy(b)), 1e-9);
}

TEST(FeBending, EccentricityAndShearCentre) {
  // Cantilever L = 3 m whose centroid axis lies ez = 0.1 m below the system
  // line: an axial tip load P at the centroid gives N = P and no bending
  // inside, the clamp at the system line takes the moment -P ez; the tip
  // moves by P L / EA along the axis only.
  const double L = 3, P = 50, ez = 0.1;
  Beam b = Beam::uniform(L, 2);
  b.fixed_end(1);
  b.eccentricity[1] = {0.0, 0.0, ez};
  b.eccentricity[2] = {0.0, 0.0, ez};
  b.loads.push_back({2, 1, "PU", P, L / 2, 0.0, 0.0});
  const Result e = compute(b);
  for (double x : {0.0, L / 2}) {
    EXPECT_NEAR(station(e, 1, 1, x).s[0], P, 1e-6);
    EXPECT_NEAR(station(e, 1, 1, x).s[4], 0, 1e-6);
  }
  EXPECT_NEAR(reaction(e, b, 1, "ROT", 'Y'), -P * ez, 1e-6);
  EXPECT_NEAR(station(e, 2, 1, L / 2).w[0], P * L / (E * b.qs.A), 1e-12);
  EXPECT_NEAR(station(e, 2, 1, L / 2).w[2], 0, 1e-12);

  // Shear centre zm = 0.05 m below the centroid: a lateral tip load Q acting
  // at the shear centre bends without twist; the clamp takes the torque zm Q.
  const double Q = 10, zm = 0.05;
  Beam c = Beam::uniform(L, 2);
  c.qs.zm = zm;
  c.fixed_end(1);
  c.loads.push_back({2, 1, "PV", Q, L / 2, 0.0, 0.0});
  const Result ec = compute(c);
  EXPECT_NEAR(station(ec, 2, 1, L / 2).w[3], 0, 1e-12);
  EXPECT_NEAR(station(ec, 1, 1, 0.0).s[3], 0, 1e-6);
  EXPECT_NEAR(station(ec, 2, 1, L / 2).w[1], Q * L * L * L / (3 * E * c.qs.Iz), 1e-9);
  EXPECT_NEAR(reaction(ec, c, 1, "ROT", 'X'), zm * Q, 1e-6);
}

// --- first order: torsion ------------------------------------------------

struct Torsion {
  double GIt, lambda;
};
Torsion torsion(const Beam& b) { return {G * b.qs.It, std::sqrt(G * b.qs.It / (E * b.qs.Iw))}; }

TEST(FeTorsion, CantileverWithWarpingRestraint) {
  // Clamped with warping restrained at x = 0, torque T at the free end:
  // phi(x) = T/(G It) [x - sinh(lx)/l + tanh(lL)(cosh(lx) - 1)/l],
  // Bx(0) = -T tanh(lL)/l, Mp(0) = 0, Ms(0) = T, Mp(L) = T (1 - 1/cosh(lL)).
  // The twist functions are the exact ones: tolerance 1e-6 relative.
  const double L = 4, T = 5;
  Beam b = Beam::uniform(L, 2);
  b.fixed_end(1);
  b.loads.push_back({2, 1, "MU", T, 2.0, 0.0, 0.0});
  b.coord[1] = {1.0};
  const Result e = compute(b);
  const Torsion t = torsion(b);
  const double GIt = t.GIt, l = t.lambda;
  auto phi = [&](double x) {
    return T / GIt * (x - std::sinh(l * x) / l + std::tanh(l * L) * (std::cosh(l * x) - 1) / l);
  };
  EXPECT_NEAR(station(e, 1, 1, 1.0).w[3], phi(1.0), 1e-6 * phi(L));
  EXPECT_NEAR(station(e, 2, 1, 2.0).w[3], phi(L), 1e-6 * phi(L));
  const auto& s0 = station(e, 1, 1, 0.0);
  EXPECT_NEAR(s0.s[6], -T * std::tanh(l * L) / l, 1e-6 * T / l);
  EXPECT_NEAR(s0.s[3], T, 1e-6 * T);
  EXPECT_NEAR(s0.s[7], 0, 1e-6 * T);
  EXPECT_NEAR(station(e, 2, 1, 2.0).s[7], T * (1 - 1 / std::cosh(l * L)), 1e-6 * T);
  EXPECT_NEAR(station(e, 2, 1, 2.0).s[6], 0, 1e-6 * T / l);
  EXPECT_NEAR(reaction(e, b, 1, "ROT", 'X'), -T, 1e-6);
  // The clamp's bimoment reaction has the sense of its torque reaction:
  // -Bx(0) = +T tanh(lL)/l.
  EXPECT_NEAR(reaction(e, b, 1, "WOELB", 'X'), T * std::tanh(l * L) / l, 1e-6 * T / l);
}

TEST(FeTorsion, TinyWarpingResistance) {
  // A section with an almost vanishing warping constant (Iw = 1e-14 m6, as a
  // section program may report for an angle): lambda L is about 1e4, warping
  // is confined to a thin boundary layer, and the cantilever twists as by
  // St Venant torsion: phi(L) = T/(G It) (L - tanh(lL)/l), Mp(L) = T.
  const double L = 4, T = 5;
  Beam b = Beam::uniform(L, 2);
  b.qs.Iw = 1e-14;
  b.fixed_end(1);
  b.loads.push_back({2, 1, "MU", T, 2.0, 0.0, 0.0});
  const Result e = compute(b);
  const auto [GIt, l] = torsion(b);
  ASSERT_GT(l * L, 1e4);
  const double phi = T / GIt * (L - std::tanh(l * L) / l);
  EXPECT_NEAR(station(e, 2, 1, 2.0).w[3], phi, 1e-6 * phi);
  EXPECT_NEAR(station(e, 2, 1, 2.0).s[7], T, 1e-6 * T);
  EXPECT_NEAR(station(e, 1, 1, 0.0).s[6], -T / l, 1e-6 * T / l);
}

TEST(FeTorsion, ForkSupportsPointTorque) {
  // Fork supports (warping free), torque T at mid-span, L = 8 m: each half
  // carries T/2 with phi(L/2) = T/(2 G It) (a - tanh(la)/l), a = L/2, and
  // Bx(L/2) = T tanh(la) / (2 l).
  const double L = 8, T = 4;
  Beam b = Beam::uniform(L, 2);
  b.fork(1, true);
  b.fork(3, false);
  b.loads.push_back({2, 1, "MU", T, 0.0, 0.0, 0.0});
  const Result e = compute(b);
  const auto [GIt, l] = torsion(b);
  const double a = L / 2;
  EXPECT_NEAR(station(e, 1, 1, a).w[3], T / (2 * GIt) * (a - std::tanh(l * a) / l), 1e-6 * T / GIt);
  EXPECT_NEAR(station(e, 1, 1, a).s[6], T * std::tanh(l * a) / (2 * l), 1e-6 * T / l);
  EXPECT_NEAR(station(e, 1, 1, 0.0).s[6], 0, 1e-6 * T / l);
  EXPECT_NEAR(reaction(e, b, 1, "ROT", 'X'), -T / 2, 1e-6);
}

TEST(FeTorsion, ForkSupportsUniformTorque) {
  // Fork supports, uniform torque mt (SUM) over L = 6 m, four elements:
  //   phi(L/2) = mt/(G It) [L^2/8 + (1 - cosh(lL/2)) / (l^2 cosh(lL/2))],
  //   Bx(L/2) = mt/l^2 (1 - 1/cosh(lL/2)), support torques -mt L/2.
  const double L = 6, mt = 1.5;
  Beam b = Beam::uniform(L, 4);
  b.fork(1, true);
  b.fork(5, false);
  b.span("SUM", mt);
  const Result e = compute(b);
  const auto [GIt, l] = torsion(b);
  const double ch = std::cosh(l * L / 2);
  const double phi = mt / GIt * (L * L / 8 + (1 - ch) / (l * l * ch));
  EXPECT_NEAR(station(e, 3, 1, 0.0).w[3], phi, 1e-6 * phi);
  EXPECT_NEAR(station(e, 3, 1, 0.0).s[6], mt / (l * l) * (1 - 1 / ch), 1e-6 * mt / (l * l));
  EXPECT_NEAR(reaction(e, b, 1, "ROT", 'X'), -mt * L / 2, 1e-6);
  EXPECT_NEAR(reaction(e, b, 5, "ROT", 'X'), -mt * L / 2, 1e-6);
}

TEST(FeTorsion, TorsionAndWarpingReleases) {
  // Both ends clamped with warping restrained, torque T at the middle node.
  // A torsion release at the start of element 2 sends all of T to the left
  // clamp. A warping release there frees warping at the middle node: each
  // half acts as a cantilever of a = L/2 under T/2 with Bx(0) = -T tanh(la)/(2l)
  // and no bimoment at the middle.
  const double L = 4, T = 3;
  struct Case {
    int release;
    double reaction_left, reaction_right;
  };
  const Case cases[] = {{1000, -T, 0.0}, {1, std::nan(""), std::nan("")}};
  for (const auto& f : cases) {
    Beam b = Beam::uniform(L, 2);
    b.fixed_end(1);
    b.fixed_end(3);
    b.releases[2] = {f.release, 0};
    b.loads.push_back({1, 1, "MU", T, L / 2, 0.0, 0.0});
    const Result e = compute(b);
    const double left = reaction(e, b, 1, "ROT", 'X'), right = reaction(e, b, 3, "ROT", 'X');
    EXPECT_NEAR(left + right, -T, 1e-6) << f.release;
    if (f.release == 1000) {
      EXPECT_NEAR(left, f.reaction_left, 1e-6);
      EXPECT_NEAR(right, f.reaction_right, 1e-6);
      EXPECT_NEAR(station(e, 2, 1, 0.0).s[3], 0, 1e-6);
    } else {
      const double l = torsion(b).lambda;
      EXPECT_NEAR(station(e, 2, 1, 0.0).s[6], 0, 1e-6);
      EXPECT_NEAR(station(e, 1, 1, L / 2).s[6], 0, 1e-6);
      EXPECT_NEAR(station(e, 1, 1, 0.0).s[6], -T * std::tanh(l * L / 2) / (2 * l), 1e-6);
      EXPECT_NEAR(left, -T / 2, 1e-6);
    }
  }
}

TEST(FeTorsion, BimomentAtTheCantileverEnd) {
  // Warping restrained at x = 0, load item BU = B at the free end, no torque.
  // The generation writes BU = P ey ez for an axial force P at (ey, ez),
  // whose bimoment is P omega = -P ey ez (omega = -y z of the section
  // values), so the item is the bimoment -B: Bx(x) = -B cosh(l x) / cosh(l L),
  // Mx = 0, and the clamp's bimoment reaction is -Bx(0) = B / cosh(l L).
  const double L = 4, B = 2;
  Beam b = Beam::uniform(L, 2);
  b.fixed_end(1);
  b.loads.push_back({2, 1, "BU", B, 2.0, 0.0, 0.0});
  b.coord[1] = {1.0};
  const Result e = compute(b);
  const double l = torsion(b).lambda;
  for (const auto& [el, x, xg] : {std::tuple{1, 0.0, 0.0}, {1, 1.0, 1.0}, {2, 0.0, 2.0}, {2, 2.0, 4.0}}) {
    EXPECT_NEAR(station(e, el, 1, x).s[6], -B * std::cosh(l * xg) / std::cosh(l * L), 1e-6 * B) << xg;
    EXPECT_NEAR(station(e, el, 1, x).s[3], 0, 1e-6 * B) << xg;
  }
  EXPECT_NEAR(reaction(e, b, 1, "WOELB", 'X'), B / std::cosh(l * L), 1e-6 * B);
}

// --- second order ----------------------------------------------------------

// A section stiff in z and in torsion, so that a column buckles about y only.
Section bar_section() {
  Section q;
  q.Iz = 2 * q.Iy;
  q.It = 3 * q.Iy;
  q.Iw = 0;
  return q;
}

TEST(FeSecondOrder, StrutWithSineBow) {
  // Pinned column L = 5 m with w0 = e0 sin(pi x / L), e0 = L/300, axial
  // compression N: total deflection e0 / (1 - N/Ncr), additional deflection
  // e0 a/(1 - a), mid-span moment N e0/(1 - a), a = N/Ncr. 16 elements, the
  // imperfection known at the nodes: tolerance 0.2 %.
  const double L = 5, e0 = L / 300;
  for (double a : {0.3, 0.6, 0.9}) {
    Beam b = Beam::uniform(L, 16);
    b.qs = bar_section();
    b.order = 3;
    const double Ncr = pi * pi * EIy(b) / (L * L);
    const double N = a * Ncr;
    for (double x : b.x) b.imperfection_offset.push_back({0.0, e0 * std::sin(pi * x / L)});
    b.fork(1, true);
    b.fork(17, false);
    b.loads.push_back({16, 1, "PU", -N, L / 16, 0.0, 0.0});
    const Result e = compute(b);
    const auto& middle = station(e, 8, 1, L / 16);
    EXPECT_NEAR(middle.w[2], e0 * a / (1 - a), 0.002 * e0 * a / (1 - a)) << a;
    EXPECT_NEAR(middle.s[4], N * e0 / (1 - a), 0.002 * N * e0 / (1 - a)) << a;
    EXPECT_NEAR(middle.s[0], -N, 1e-6 * N);
    // Equilibrium of the reactions with the loads.
    EXPECT_NEAR(reaction(e, b, 1, "TRAN", 'X'), N, 1e-6 * N);
    EXPECT_NEAR(reaction(e, b, 1, "TRAN", 'Z') + reaction(e, b, 17, "TRAN", 'Z'), 0, 1e-6 * N);
  }
}

TEST(FeSecondOrder, AboveTheBucklingLoadNoResult) {
  // N = 1.02 Ncr: the stiffness is no longer positive definite; the run fails
  // and leaves no result file.
  const double L = 5;
  Beam b = Beam::uniform(L, 16);
  b.qs = bar_section();
  b.order = 3;
  const double Ncr = pi * pi * E * b.qs.Iy / (L * L);
  for (double x : b.x) b.imperfection_offset.push_back({0.0, L / 300 * std::sin(pi * x / L)});
  b.fork(1, true);
  b.fork(17, false);
  b.loads.push_back({16, 1, "PU", -1.02 * Ncr, L / 16, 0.0, 0.0});
  std::string message;
  EXPECT_EQ(run_input(text(b), "fe000001.000", &message), 0);
  EXPECT_NE(message.find("kritischen Last"), std::string::npos) << message;
  EXPECT_FALSE(fs::exists(work_dir() / "fe000001.001"));
}

TEST(FeSecondOrder, StepLimitOfTheEquilibriumIteration) {
  // The deformed state differs from the first-order one, so one equilibrium
  // step never suffices: with BALANCE_SCHRITTE=1 the run fails, with the
  // default of the beam calculation it converges.
  const double L = 5;
  Beam b = Beam::uniform(L, 8);
  b.qs = bar_section();
  b.order = 3;
  for (double x : b.x) b.imperfection_offset.push_back({0.0, L / 300 * std::sin(pi * x / L)});
  b.fork(1, true);
  b.fork(9, false);
  b.span("SWL", 10);
  b.loads.push_back({8, 1, "PU", -500, L / 8, 0.0, 0.0});
  b.balance_steps = 1;
  std::string message;
  EXPECT_EQ(run_input(text(b), "fe000001.000", &message), 0);
  EXPECT_NE(message.find("konvergiert nicht"), std::string::npos) << message;
  b.balance_steps = 300;
  EXPECT_EQ(run_input(text(b), "fe000001.000", &message), 1) << message;
}

TEST(FeSecondOrder, LateralBucklingUnderUniformMoment) {
  // Fork-supported I beam (IPE 300 values), L = 6 m, uniform My by end moments,
  // lateral bow v0 = e0 sin(pi x/L): twist at mid-span
  //   phi = M e0 Pz / (Mcr^2 - M^2), Pz = pi^2 E Iz / L^2,
  //   Mcr = (pi/L) sqrt(E Iz G It) sqrt(1 + pi^2 E Iw / (L^2 G It)).
  // The twist grows without bound towards Mcr; above it the run fails.
  // 16 elements: tolerance 0.2 % up to 0.97 Mcr, 1 % at 0.995 Mcr.
  const double L = 6, e0 = L / 500;
  const Section q;
  const double Pz = pi * pi * E * q.Iz / (L * L);
  const double Mcr = pi / L * std::sqrt(E * q.Iz * G * q.It) * std::sqrt(1 + pi * pi * E * q.Iw / (L * L * G * q.It));
  auto beams = [&](double M) {
    Beam b = Beam::uniform(L, 16);
    b.order = 3;
    for (double x : b.x) b.imperfection_offset.push_back({e0 * std::sin(pi * x / L), 0.0});
    b.fork(1, true);
    b.fork(17, false);
    b.loads.push_back({1, 1, "MV", -M, 0.0, 0.0, 0.0});
    b.loads.push_back({16, 1, "MV", M, L / 16, 0.0, 0.0});
    return b;
  };
  for (double r : {0.3, 0.6, 0.9, 0.97, 0.995}) {
    const double M = r * Mcr;
    const Result e = compute(beams(M));
    const auto& middle = station(e, 8, 1, L / 16);
    const double phi = M * e0 * Pz / (Mcr * Mcr - M * M);
    EXPECT_NEAR(middle.w[3], phi, (r < 0.99 ? 0.002 : 0.01) * phi) << r;
    EXPECT_NEAR(middle.s[4], M, 1e-6 * M) << r;
  }
  std::string message;
  EXPECT_EQ(run_input(text(beams(1.03 * Mcr)), "fe000001.000", &message), 0);
  EXPECT_NE(message.find("kritischen Last"), std::string::npos) << message;
}

TEST(FeSecondOrder, BendingMomentsInTheAxesOfTheTwistedSection) {
  // The bowed fork beam under uniform My = M = 0.5 Mcr (IPE 300 values,
  // L = 6 m, v0 = e0 sin(pi x/L), e0 = 20 mm). Twist and lateral deflection
  // stay sine waves, phi(L/2) = M e0 Pz / (Mcr^2 - M^2). In the undeformed
  // axes there is no moment about z, but the twisted section carries
  //   Mz = -M phi = E Iz v''   (tension at -v positive),  My = M,
  //   Bx = -E Iw phi'' = E Iw (pi/L)^2 phi.
  // 16 elements: tolerance 0.3 %.
  const double L = 6, e0 = 0.02;
  const Section q;
  const double Pz = pi * pi * E * q.Iz / (L * L);
  const double Mcr = pi / L * std::sqrt(E * q.Iz * G * q.It) * std::sqrt(1 + pi * pi * E * q.Iw / (L * L * G * q.It));
  const double M = 0.5 * Mcr;
  Beam b = Beam::uniform(L, 16);
  b.order = 3;
  for (double x : b.x) b.imperfection_offset.push_back({e0 * std::sin(pi * x / L), 0.0});
  b.fork(1, true);
  b.fork(17, false);
  b.loads.push_back({1, 1, "MV", -M, 0.0, 0.0, 0.0});
  b.loads.push_back({16, 1, "MV", M, L / 16, 0.0, 0.0});
  const Result e = compute(b);
  const double phi = M * e0 * Pz / (Mcr * Mcr - M * M);
  const auto& middle = station(e, 8, 1, L / 16);
  EXPECT_NEAR(middle.w[3], phi, 0.003 * phi);
  EXPECT_NEAR(middle.s[5], -M * phi, 0.003 * M * phi);
  EXPECT_NEAR(middle.s[4], M, 1e-4 * M);
  const double Bx = E * q.Iw * pi * pi / (L * L) * phi;
  EXPECT_NEAR(middle.s[6], Bx, 0.003 * Bx);
  // A quarter of the span: the same sine shapes.
  const auto& quarter = station(e, 4, 1, L / 16);
  EXPECT_NEAR(quarter.s[5], -M * quarter.w[3], 0.003 * M * phi);
  EXPECT_NEAR(quarter.s[5], -M * phi * std::sin(pi / 4), 0.003 * M * phi);
}

// Whether the second-order run of the model stays stable.
bool stable(const Beam& b) {
  std::string message;
  if (run_input(text(b), "fe000001.000", &message) == 1) return true;
  EXPECT_NE(message.find("kritischen Last"), std::string::npos) << message;
  return false;
}

TEST(FeSecondOrder, CriticalMomentOneElementPerSpan) {
  // Fork-supported IPE 300, L = 6 m, modelled by ONE element; the second
  // order divides it itself. Critical moments (loads at the shear centre):
  //   uniform moment  Mcr0 = (pi/L) sqrt(E Iz G It) sqrt(1 + pi^2 E Iw / (L^2 G It)),
  //   uniform load    Mcr = C1 Mcr0 at mid-span, C1 = 1.132 (moment
  //                   parabola, end restraints k = kw = 1).
  // The run below the critical load is stable, above it fails: brackets of
  // +-1 % (uniform moment) and +-2 % (uniform load, C1 itself rounded).
  const double L = 6;
  const Section q;
  const double Mcr0 = pi / L * std::sqrt(E * q.Iz * G * q.It) * std::sqrt(1 + pi * pi * E * q.Iw / (L * L * G * q.It));
  auto beams = [&](bool line_load, double M) {
    Beam b = Beam::uniform(L, 1);
    b.order = 3;
    for (double x : b.x) b.imperfection_offset.push_back({L / 1000 * std::sin(pi * x / L), 0.0});
    b.fork(1, true);
    b.fork(2, false);
    if (line_load) {
      b.span("SWL", 8 * M / (L * L));
    } else {
      b.loads.push_back({1, 1, "MV", -M, 0.0, 0.0, 0.0});
      b.loads.push_back({1, 1, "MV", M, L, 0.0, 0.0});
    }
    return b;
  };
  EXPECT_TRUE(stable(beams(false, 0.99 * Mcr0)));
  EXPECT_FALSE(stable(beams(false, 1.01 * Mcr0)));
  const double Mcr = 1.132 * Mcr0;
  EXPECT_TRUE(stable(beams(true, 0.98 * Mcr)));
  EXPECT_FALSE(stable(beams(true, 1.02 * Mcr)));
}

TEST(FeSecondOrder, CriticalMomentMonosymmetricSection) {
  // Welded I, upper flange 300 x 20, lower 150 x 20, web 380 x 10 (mid-line
  // model, hs = 400 mm between the flange mid-lines), fork supports, uniform
  // moment. Thin-walled section values (z downward, from the centroid):
  //   Iz = I1 + I2, Iw = I1 I2 hs^2 / Iz, zM = hs I2 / Iz below the upper
  //   flange, ry = int z (y^2 + z^2) dA / Iy - 2 zm.
  // Closed form of the energy with v, phi ~ sin(pi x/L):
  //   Mcr = Pz [ry/2 +- sqrt(ry^2/4 + (G It + pi^2 E Iw/L^2)/Pz)], Pz = pi^2 E Iz/L^2,
  // the minus branch (My < 0) with the small lower flange in compression:
  // 570 kNm at L = 4 m, 290 kNm at L = 8 m (without the Wagner term of My
  // 1178 and 469 kNm); the plus branch 756 kNm at L = 8 m. Brackets +-2 %.
  const double b1 = 0.3, t1 = 0.02, b2 = 0.15, t2 = 0.02, hw = 0.38, tw = 0.01, hs = hw + (t1 + t2) / 2;
  const double A1 = b1 * t1, A2 = b2 * t2, Aw = hs * tw, A = A1 + A2 + Aw;
  const double zs = (A2 * hs + Aw * hs / 2) / A;  // centroid below the upper flange
  const double I1 = t1 * b1 * b1 * b1 / 12, I2 = t2 * b2 * b2 * b2 / 12;
  Section q;
  q.A = A;
  q.Iz = I1 + I2;
  q.Iy = A1 * zs * zs + A2 * (hs - zs) * (hs - zs) + tw * hs * hs * hs / 12 + Aw * (hs / 2 - zs) * (hs / 2 - zs);
  q.Iw = I1 * I2 / q.Iz * hs * hs;
  q.It = (b1 * t1 * t1 * t1 + b2 * t2 * t2 * t2 + hs * tw * tw * tw) / 3;
  q.zm = hs * I2 / q.Iz - zs;
  auto flange = [](double b, double t, double z) { return t * (z * b * b * b / 12 + z * z * z * b); };
  const double web = tw * (std::pow(hs - zs, 4) - std::pow(zs, 4)) / 4;
  q.ry = (flange(b1, t1, -zs) + flange(b2, t2, hs - zs) + web) / q.Iy - 2 * q.zm;
  ASSERT_NEAR(q.ry, 0.2840, 1e-4);
  auto mcr = [&](double L, double sign) {
    const double Pz = pi * pi * E * q.Iz / (L * L);
    return Pz * (sign * q.ry / 2 + std::sqrt(q.ry * q.ry / 4 + (G * q.It + pi * pi * E * q.Iw / (L * L)) / Pz));
  };
  EXPECT_NEAR(mcr(4, -1), 570, 1);
  EXPECT_NEAR(mcr(8, -1), 290, 1);
  auto beams = [&](double L, double M) {
    Beam b = Beam::uniform(L, 4);
    b.qs = q;
    b.order = 3;
    for (double x : b.x) b.imperfection_offset.push_back({L / 1000 * std::sin(pi * x / L), 0.0});
    b.fork(1, true);
    b.fork(5, false);
    b.loads.push_back({1, 1, "MV", -M, 0.0, 0.0, 0.0});
    b.loads.push_back({4, 1, "MV", M, L / 4, 0.0, 0.0});
    return b;
  };
  for (const auto& [L, vz] : {std::pair{4.0, -1.0}, {8.0, -1.0}, {8.0, 1.0}}) {
    const double M = vz * mcr(L, vz);
    EXPECT_TRUE(stable(beams(L, 0.98 * M))) << L << " " << vz;
    EXPECT_FALSE(stable(beams(L, 1.02 * M))) << L << " " << vz;
  }
}

// --- file handling -------------------------------------------------------

TEST(FeFile, CommandLineAndEmptyOutputList) {
  // "fea FILE.000" writes FILE.001 beside the input; an element whose output
  // points all lie at 0 has KOORDLIST directly followed by ENDLIST and keeps
  // its two end stations. The program is started without a shell.
  Beam b = Beam::uniform(4, 2);
  b.fork(1, true);
  b.fork(3, false);
  b.span("SWL", 5);
  b.coord[2] = {0.0};
  const fs::path input = work_dir() / "balken.000";
  std::ofstream(input) << text(b);
  ASSERT_NE(text(b).find("KOORDLIST\nENDLIST\n"), std::string::npos);
  const std::string program = std::string(QUENDRA_BINARY_DIR) + "/bin/fea";
  std::vector<std::string> args = {program, input.string()};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ), 0);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const Result e = read_result((work_dir() / "balken.001").string());
  EXPECT_EQ(e.stations.at({2, 1}).size(), 2u);
  EXPECT_NEAR(station(e, 1, 1, 2.0).s[4], 5 * 4.0 * 4.0 / 8, 1e-6);
}

TEST(FeFile, InputFromTheCurrentDirectory) {
  // startFea is handed the file under the program root; the calculation
  // program has written it into the current directory and reads the result
  // from there. A stale file under the root path is not used.
  const fs::path root = work_dir() / "wurzel";
  const fs::path current = work_dir() / "arbeit";
  fs::create_directories(root);
  fs::create_directories(current);
  std::ofstream(root / "fe000000.000") << "ALT\n";
  Beam b = Beam::uniform(4, 2);
  b.fork(1, true);
  b.fork(3, false);
  b.span("SWL", 5);
  std::ofstream(current / "fe000000.000") << text(b);
  const fs::path before = fs::current_path();
  fs::current_path(current);
  int status = -1;
  char message[kernels::fe_text_length] = {};
  const std::string file_path = (root / "fe000000.000").string();
  const int r1 = kernels::startFea(0, file_path.c_str(), &status, message);
  const int r2 = r1 == 1 ? kernels::endeFea(&status, message) : 0;
  fs::current_path(before);
  EXPECT_EQ(r1, 1) << message;
  EXPECT_EQ(r2, 1);
  EXPECT_TRUE(fs::exists(current / "fe000000.001"));
  EXPECT_NEAR(station(read_result((current / "fe000000.001").string()), 1, 1, 2.0).s[4], 5 * 16.0 / 8, 1e-6);
}

// --- bad input -----------------------------------------------------------

TEST(FeInput, FailuresLeaveNoResult) {
  Beam b = Beam::uniform(4, 2);
  b.fork(1, true);
  b.fork(3, false);
  b.span("SWL", 5);
  const std::string ok = text(b);
  struct Case {
    const char* name;
    std::string text;
    const char* message;
  };
  auto replaced = [&](const std::string& old, const std::string& replacement) {
    std::string t = ok;
    const auto p = t.find(old);
    if (p == std::string::npos) throw std::runtime_error("Muster fehlt: " + old);
    return t.replace(p, old.size(), replacement);
  };
  Beam hinge_chain = b;  // fork beam with a bending hinge at mid-span: a mechanism
  hinge_chain.releases[1] = {0, 100};
  Beam kinematic = b;
  kinematic.supports.erase(3);
  kinematic.supports[3] = {{'T', 'Z'}, {'R', 'X'}};  // no lateral support at all
  kinematic.supports[1] = {{'T', 'X'}, {'T', 'Z'}, {'R', 'X'}};
  const Case cases[] = {
      {"unbekannter Abschnitt", replaced("PROPERTY", "PROPERTIES"), "unbekannter Abschnitt"},
      {"fehlender Abschnitt", ok.substr(0, ok.find("PROPERTY")) + ok.substr(ok.find("AUFLAGER")), "PROPERTY fehlt"},
      {"unbekannter Steuerwert", replaced("BERECHNUNG=1", "BERECHNUNG=1\nRECHNEN=2"), "unbekannter Steuerwert"},
      {"unbekannter Lasttyp", replaced("SWL", "SQL"), "unbekannter Lasttyp"},
      {"Element ohne Querschnitt", replaced(" 1 1 2 1 1 1 0 0", " 1 1 2 1 7 1 0 0"), "PROPERTY"},
      {"kinematisch", text(kinematic), "kinematisch"},
      {"Gelenkkette", text(hinge_chain), "kinematisch"},
  };
  for (const auto& f : cases) {
    std::string message;
    EXPECT_EQ(run_input(f.text, "fe000000.000", &message), 0) << f.name;
    EXPECT_NE(message.find(f.message), std::string::npos) << f.name << ": " << message;
    EXPECT_FALSE(fs::exists(work_dir() / "fe000000.001")) << f.name;
  }
  // A stale result file of an earlier run is removed by a failing run.
  std::ofstream(work_dir() / "fe000000.001") << "alt\n";
  EXPECT_EQ(run_input(cases[0].text, "fe000000.000"), 0);
  EXPECT_FALSE(fs::exists(work_dir() / "fe000000.001"));
}

}  // namespace
