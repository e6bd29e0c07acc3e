// Member analysis against the closed forms of the cantilever, by first order
// and with a constant compressive force (the beam-column).
#include "column/kernel/member_analysis.h"
#include "column/kernel/entry.h"
#include "column_records.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvastil {
namespace {

using testing::cantilever;

constexpr double EI = 3e7 * 9.0e-4;  // kNm^2: E = 30000 MN/m^2, Iy = 0.40 * 0.30^3/12

// The cantilever of the hand calculation by first order: H = 10 kN at the
// head of L = 4.0 m, clamped at the foot. M(foot) = H L = 40.0 kNm,
// u(head) = H L^3/(3 EI) = 7.90 mm, V = H throughout; tolerance 0.1 %.
TEST(MemberAnalysis, CantileverFirstOrder) {
  for (int segments : {1, 2, 8}) {
    stuedat r = cantilever(4.0f, segments);
    orvstue(r);
    ASSERT_EQ(r.status, 0);
    const int foot = segments;
    EXPECT_NEAR(r.pt_my[foot], 40.0, 0.04) << segments;
    EXPECT_NEAR(r.pt_ux[0], 10 * 64 / (3 * EI), 0.001 * 7.9e-3) << segments;
    EXPECT_NEAR(r.pt_ux[foot], 0.0, 1e-7);
    for (int k = 0; k <= foot; ++k) {
      EXPECT_NEAR(r.pt_vx[k], 10.0, 0.01);
      EXPECT_NEAR(r.pt_n[k], 0.0, 1e-9);
      // M(s) = H s at the distance s below the head
      EXPECT_NEAR(r.pt_my[k], 10.0 * 4.0 * k / segments, 0.04);
    }
  }
}

// The member system of the cantilever (one part, 2 segments, E I of the
// hand calculation), with the segment axial forces given.
MemberSystem cantilever_system(float N, int segments = 2) {
  MemberSystem s;
  s.n_parts = 1;
  s.segments[0] = segments;
  s.dl[0] = 4.0f / segments;
  s.E[0] = 3e7f;
  s.alpha[0] = 1e-5f;
  for (int j = 0; j < segments; ++j) {
    s.I[0][j] = 9.0e-4f;
    s.d[0][j] = 0.30f;
    s.N[0][j] = N;
  }
  s.N_end[0] = N;
  s.H[0] = 10.0f;
  s.support_w[1] = s.support_phi[1] = -1.0f;
  return s;
}

// With N = -500 kN in every segment (k = sqrt(N/EI) = 0.1361 1/m, kL = 0.544):
// M(foot) = H tan(kL)/k = 44.48 kNm and u(head) = H (tan kL - kL)/(k^3 EI) =
// 8.97 mm, exact for any segmentation; tolerance 0.1 %. The estimate
// H L/(1 - N/Ncr) with Ncr = pi^2 EI/(4 L^2) = 4164 kN would give 45.5 kNm.
TEST(MemberAnalysis, CantileverUnderCompression) {
  const double k = std::sqrt(500.0 / EI), kL = k * 4.0;
  const double M_foot = 10.0 * std::tan(kL) / k;
  const double u_head = 10.0 * (std::tan(kL) - kL) / (k * k * k * EI);
  EXPECT_NEAR(M_foot, 44.48, 0.005);
  EXPECT_NEAR(u_head, 8.97e-3, 0.005e-3);
  for (int segments : {1, 2, 8}) {
    PointResults results;
    const SolveOutcome outcome = schnlo(cantilever_system(-500.0f, segments), results);
    EXPECT_EQ(outcome.non_positive_pivots, 0);
    ASSERT_EQ(results.count, segments + 1);
    EXPECT_NEAR(results.moment[segments], M_foot, 0.001 * M_foot) << segments;
    EXPECT_NEAR(results.deflection[0], u_head, 0.001 * u_head) << segments;
  }
  // Beyond the critical load the system has a non-positive pivot.
  const double Ncr = M_PI * M_PI * EI / 64.0;  // 4 L^2 = 64 m^2
  EXPECT_NEAR(Ncr, 4164.0, 1.0);
  PointResults results;
  EXPECT_GE(schnlo(cantilever_system(static_cast<float>(-1.05 * Ncr)), results).non_positive_pivots, 1);
  EXPECT_EQ(schnlo(cantilever_system(static_cast<float>(-0.95 * Ncr)), results).non_positive_pivots, 0);
}

// The beam-column functions c_k in double precision by their closed forms
// (alpha = sqrt(-eps)), for the field matrix of the hand calculation.
FieldMatrix closed_form(double l, double N, double E, double I, double phi0, double qa, double qb, double kappa) {
  const double EI = E * I, a = std::sqrt(-N * l * l / EI), ca = std::cos(a), sa = std::sin(a);
  const double c[6] = {ca,
                       sa / a,
                       (1 - ca) / (a * a),
                       (a - sa) / (a * a * a),
                       (a * a / 2 + ca - 1) / std::pow(a, 4),
                       (a * a * a / 6 - a + sa) / std::pow(a, 5)};
  FieldMatrix m;
  m.F[0] = {1.0f, float(l * c[1]), float(-l * l * l * c[3] / EI), float(-l * l * c[2] / EI)};
  m.F[1] = {0.0f, float(c[0]), float(-l * l * c[2] / EI), float(-l * c[1] / EI)};
  m.F[2] = {0.0f, 0.0f, 1.0f, 0.0f};
  m.F[3] = {0.0f, float(-N * l * c[1]), float(l * c[1]), float(c[0])};
  const double dq = qb - qa;
  m.t[0] = float((1 - c[1]) * l * phi0 + l * l * c[2] * kappa + std::pow(l, 4) * (c[4] * qa + c[5] * dq) / EI);
  m.t[1] = float((1 - c[0]) * phi0 + l * c[1] * kappa + l * l * l * (c[3] * qa + c[4] * dq) / EI);
  m.t[2] = float(-l * (qa + qb) / 2);
  m.t[3] = float(N * (l * c[1] * phi0 - l * l * c[2] * kappa) - l * l * (c[2] * qa + c[3] * dq));
  return m;
}

// The field matrix by the closed forms (eps < -1) and by the series
// (-1 <= eps < 0) agrees with the double-precision closed form on both sides
// of eps = -1 and at small eps (tolerance 1e-5 relative); tension is taken as
// N = 0.
TEST(MemberAnalysis, FieldMatrixAcrossTheSeriesLimit) {
  const float l = 2.0f, E = 3e7f, I = 9.0e-4f;
  const double N1 = -1.0 * E * I / (l * l);  // eps = -1
  for (const double factor : {1.001, 0.999, 0.2, 0.01, 3.0}) {
    const double N = N1 * factor;
    const FieldMatrix k = abma4(l, float(N), E, I, 0.01f, 3.0f, 5.0f, 0.0f, 0.0f, 0.3f, 1e-4f);
    const FieldMatrix c = closed_form(l, N, E, I, 0.01, 3.0, 5.0, 1e-4);
    for (int i = 0; i < 4; ++i) {
      for (int j = 0; j < 4; ++j) {
        EXPECT_NEAR(k.F[i][j], c.F[i][j], 1e-5f * std::fabs(c.F[i][j]) + 1e-12f) << factor << " " << i << j;
      }
      EXPECT_NEAR(k.t[i], c.t[i], 1e-5f * std::fabs(c.t[i]) + 1e-12f) << factor << " " << i;
    }
  }
  const FieldMatrix tension = abma4(l, 300.0f, E, I, 0.01f, 3.0f, 5.0f, 1e-5f, 10.0f, 0.3f, 0.0f);
  const FieldMatrix none = abma4(l, 0.0f, E, I, 0.01f, 3.0f, 5.0f, 1e-5f, 10.0f, 0.3f, 0.0f);
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) EXPECT_EQ(tension.F[i][j], none.F[i][j]);
    EXPECT_EQ(tension.t[i], none.t[i]);
  }
}

// Supports and imposed displacements: "ZX" on part 1 with node 1 fixed in
// deflection imposes -v1 f on the degree of freedom and node 1 reports
// +v1 f; a support of exactly -1.0 fixes, -0.999 is a (negative) spring.
TEST(MemberAnalysis, SupportsAndImposedDeflection) {
  stuedat r = cantilever();
  r.head_spring_x_w = -1.0f;  // propped cantilever
  r.n_loads = 2;
  testing::set_kind(r, 1, "ZX");
  r.load_first_part[1] = r.load_last_part[1] = 1;
  r.load_v1[1] = 0.01f;  // 10 mm
  r.load_factor[1] = 1.0f;
  r.load_v1[0] = 0.0f;  // no force
  orvstue(r);
  ASSERT_EQ(r.status, 0);
  EXPECT_NEAR(r.pt_ux[0], 0.01f, 1e-7f);
  // a head displaced by u against a clamped foot: V = 3 EI u/L^3,
  // M(foot) = 3 EI u/L^2
  EXPECT_NEAR(std::fabs(r.pt_vx[0]), 3 * EI * 0.01 / 64, 0.001 * 12.66);
  EXPECT_NEAR(std::fabs(r.pt_my[2]), 3 * EI * 0.01 / 16, 0.001 * 50.6);

  // -0.999 at the head: a spring of negative stiffness (k = -0.999 kN/m
  // against the cantilever's 3 EI/L^3 = 1265.6 kN/m) raises the deflection
  // by the factor 1/(1 - 0.999/1265.6).
  stuedat s = cantilever();
  s.head_spring_x_w = -0.999f;
  orvstue(s);
  ASSERT_EQ(s.status, 0);
  const double kc = 3 * EI / 64;
  EXPECT_NEAR(s.pt_ux[0], 10 / (kc - 0.999), 1e-4 * 7.9e-3);
}

// Axial forces: a "V" point force of 500 kN gives N = -500 at every point;
// "LZ" from 10 to 20 kN/m over 4 m gives N(s) = -(10 s + 1.25 s^2); the
// self-weight of "V" is A gamma per metre.
TEST(MemberAnalysis, AxialForces) {
  stuedat r = cantilever(4.0f, 4);
  testing::set_kind(r, 0, "V");
  r.load_v1[0] = 0.0f;
  r.load_v2[0] = 500.0f;
  orvstue(r);
  ASSERT_EQ(r.status, 0);
  for (int k = 0; k < 5; ++k) EXPECT_FLOAT_EQ(r.pt_n[k], -500.0f);

  stuedat z = cantilever(4.0f, 4);
  testing::set_kind(z, 0, "LZ");
  z.load_v1[0] = 10.0f;
  z.load_v2[0] = 20.0f;
  orvstue(z);
  ASSERT_EQ(z.status, 0);
  for (int k = 0; k < 5; ++k) EXPECT_NEAR(z.pt_n[k], -(10.0 * k + 1.25 * k * k), 1e-4) << k;

  // two parts of 2 m, self-weight 25 kN/m^3 on A = 0.12 and a "LZ" over both
  stuedat w = testing::two_part_cantilever();
  w.n_loads = 2;
  testing::set_kind(w, 0, "V");
  w.load_last_part[0] = 2;
  w.load_v1[0] = 25.0f;
  testing::set_kind(w, 1, "LZ");
  w.load_first_part[1] = 1;
  w.load_last_part[1] = 2;
  w.load_v1[1] = 10.0f;
  w.load_v2[1] = 20.0f;
  w.load_factor[1] = 1.0f;
  orvstue(w);
  ASSERT_EQ(w.status, 0);
  ASSERT_EQ(w.n_points, 6);
  const double s_of_point[] = {0, 1, 2, 2, 3, 4};
  for (int k = 0; k < 6; ++k) {
    const double s = s_of_point[k];
    EXPECT_NEAR(w.pt_n[k], -(25 * 0.12 * s + 10 * s + 1.25 * s * s), 1e-4) << k;
  }
}

// Lateral loads and imperfection loads against the closed forms of the
// cantilever: "LX" uniform q gives M(foot) = q L^2/2 and u = q L^4/(8 EI);
// "M" at the head gives M throughout and u = M L^2/(2 EI); "V1" and "V2"
// act only in the second order and not at all in the first.
TEST(MemberAnalysis, LateralLoads) {
  stuedat r = cantilever(4.0f, 4);
  testing::set_kind(r, 0, "LX");
  r.load_v1[0] = r.load_v2[0] = 5.0f;
  orvstue(r);
  ASSERT_EQ(r.status, 0);
  EXPECT_NEAR(std::fabs(r.pt_my[4]), 5.0 * 16 / 2, 0.04);
  EXPECT_NEAR(std::fabs(r.pt_ux[0]), 5.0 * 256 / (8 * EI), 0.001 * 5.9e-3);

  stuedat m = cantilever(4.0f, 2);
  testing::set_kind(m, 0, "M");
  m.load_v1[0] = 0.0f;
  m.load_v2[0] = 20.0f;  // x analysis: the moment -v2
  orvstue(m);
  ASSERT_EQ(m.status, 0);
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(std::fabs(m.pt_my[k]), 20.0, 0.02);
  EXPECT_NEAR(std::fabs(m.pt_ux[0]), 20.0 * 16 / (2 * EI), 0.001 * 5.9e-3);

  for (const char* kind : {"V1", "V2"}) {
    stuedat v = cantilever(4.0f, 2);
    testing::set_kind(v, 0, kind);
    v.load_v1[0] = 0.01f;
    orvstue(v);
    ASSERT_EQ(v.status, 0);
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(v.pt_my[k], 0.0f) << kind;
      EXPECT_EQ(v.pt_ux[k], 0.0f) << kind;
    }
  }
}

// Imperfection rotations in the member system: an inclination phi0 gives
// ordinates of phi0 times the height above the foot (0 at the last point),
// and under N = -500 kN it acts as the equivalent head force -N phi0 =
// 2.5 kN: M(foot) = -N phi0 tan(kL)/k.
TEST(MemberAnalysis, ImperfectionRotation) {
  MemberSystem s = cantilever_system(-500.0f, 2);
  s.H[0] = 0.0f;
  s.phi0[0][0] = s.phi0[0][1] = 0.005f;
  PointResults results;
  schnlo(s, results);
  EXPECT_NEAR(results.ordinate[0], 0.02f, 1e-7f);
  EXPECT_NEAR(results.ordinate[1], 0.01f, 1e-7f);
  EXPECT_EQ(results.ordinate[2], 0.0f);
  const double k = std::sqrt(500.0 / EI);
  const double M = 500.0 * 0.005 * std::tan(4 * k) / k;
  EXPECT_NEAR(std::fabs(results.moment[2]), M, 0.001 * M);
}

// The solvers: a zero pivot in gausj4, and the band solution of a small
// symmetric system.
TEST(MemberAnalysis, Solvers) {
  Mat4 A{};
  A[0] = {1, 2, 0, 0};
  A[1] = {2, 4, 0, 0};
  A[2] = {0, 0, 1, 0};
  A[3] = {0, 0, 0, 1};
  Mat45 B{};
  EXPECT_EQ(gausj4(4, 1, A, B), 1);
  A[1] = {2, 5, 0, 0};
  B[0][0] = 3;
  B[1][0] = 7;
  B[2][0] = -1;
  B[3][0] = 2;
  ASSERT_EQ(gausj4(4, 1, A, B), 0);
  EXPECT_NEAR(B[0][0], 1.0f, 1e-6f);
  EXPECT_NEAR(B[1][0], 1.0f, 1e-6f);
  // tridiagonal 4 -1: solution of [4 -1 0; -1 4 -1; 0 -1 4] x = (3, 2, 3) is 1
  BandMatrix m;
  m.n = 3;
  for (int i = 0; i < 3; ++i) m.a[i] = {4.0f, i < 2 ? -1.0f : 0.0f, 0.0f, 0.0f};
  BandVector b{};
  b[0] = 3;
  b[1] = 2;
  b[2] = 3;
  tria(m);
  backs(m, b);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(b[i], 1.0f, 1e-6f);
}

// A part without bending stiffness cannot be solved: status 111.
TEST(MemberAnalysis, NoStiffnessEndsTheCall) {
  stuedat r = cantilever();
  r.sec_dim4[0] = 0.0f;  // Iy = 0
  orvstue(r);
  EXPECT_EQ(r.status, 111);
}

}  // namespace
}  // namespace orvastil
