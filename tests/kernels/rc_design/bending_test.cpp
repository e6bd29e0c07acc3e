// Laengsbewehrung against hand calculations of DIN 1045 (1988) 17.2 and of the
// Eurocode-type design for B 4700, and against equilibrium computed here by
// an independent fibre integration of the material laws.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kernels/rc_design/rc_design.h"

namespace kernels {
namespace {

constexpr double cm2 = 1e-4;  // m2
constexpr double pi_half = 1.57079632679489662;

struct Call {
  std::int32_t status = 0;
  float w[8] = {};
  std::int32_t e[3] = {};
};

struct Bending {
  int rule = 0;
  int option = 0;
  double h = 0.40, a1 = 0.05, a2 = 0.05;
  double M = 0.0, N = 0.0;  // passed forces (rule 0: already times 1.75)
  double beton = -17500.0, stahl = 500000.0;
  int kind = 1;
};

Bending din(double h, double M, double N) { return {0, 0, h, 0.05, 0.05, M, N}; }
Bending b4700(double h, double M, double N, int option = 0) {
  return {3, option, h, 0.05, 0.05, M, N, 15000.0, 435000.0};
}

Call run(const Bending& b) {
  float h = static_cast<float>(b.h);
  SectionRecord section;
  section.kind = b.kind;
  section.dims = &h;
  LaengsInput in;
  in.regel = b.rule;
  in.option = b.option;
  in.beton = static_cast<float>(b.beton);
  in.stahl = static_cast<float>(b.stahl);
  in.eps_c = -0.0035f;
  in.eps_s = b.rule == 3 ? 0.01f : 0.005f;
  in.section = &section;
  in.a1 = static_cast<float>(b.a1);
  in.a2 = static_cast<float>(b.a2);
  in.M = static_cast<float>(b.M);
  in.N = static_cast<float>(b.N);
  Call c;
  c.status = Laengsbewehrung(&in, c.w, c.e);
  return c;
}

// DIN 1045 (1988): b = 1 m, h 0.40 (0.30), a1 = a2 = 0.05, B 25 (beta_R 17.5),
// BSt 500 (beta_S 500), Es 210000; service forces times 1.75 as the caller
// passes them. References from an independent integration of the
// parabola-rectangle law, tolerance 0.5 %. A value < 0 is not checked.
TEST(DinBending, HandCases) {
  struct Case {
    const char* what;
    double h, M, N;   // service values
    double As1, As2;  // cm2/m
    double eps_s, eps_c, z;
  };
  const Case cases[] = {
      // kh = d/sqrt(M) = 35/sqrt(100) = 3.5, ks = As d / M = 3.75: As = 10.71
      {"pure bending", 0.40, 100, 0, 0.0, 10.71, 5.0, 1.155, 0.327},
      {"with compression", 0.40, 100, -200, 0.0, 7.09, 5.0, -1, -1},
      {"with tension", 0.40, 100, 200, 0.0, 14.40, 5.0, -1, -1},
      // tension layer at 3 per mille with the edge at -3.5: the compressed
      // layer at -2.2 per mille (462 N/mm2) takes the rest of the moment
      {"doubly reinforced", 0.30, 300, 0, 16.78, 53.64, 3.0, 3.5, -1},
      // compression governs: tension side at -0.14 per mille, gamma = 2.10
      // (with gamma fixed at 1.75 it would be 8.9 cm2/m)
      {"compression governs", 0.40, 200, -3000, 22.7, 0.0, -0.14, 3.5, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Call r = run(din(c.h, 1.75 * c.M, 1.75 * c.N));
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.e[0], 0);
    EXPECT_EQ(r.e[2], 0);
    EXPECT_NEAR(r.w[2] / cm2, c.As1, 0.005 * c.As1 + 1e-3);
    EXPECT_NEAR(r.w[3] / cm2, c.As2, 0.005 * c.As2 + 1e-3);
    // the strain of -0.14 is given to two digits
    EXPECT_NEAR(r.w[4], c.eps_s, std::max(0.005 * std::abs(c.eps_s), 0.005));
    if (c.eps_c > 0) {
      EXPECT_NEAR(r.w[6], c.eps_c, 0.005 * c.eps_c);
    }
    if (c.z > 0) {
      EXPECT_NEAR(r.w[5], c.z, 0.005 * c.z);
    }
    EXPECT_LT(r.w[7], 0.0f);  // concrete force, compression
  }
}

// B 4700 (Eurocode-type design): fcd 15, fyd 435, h 0.40, d 0.35, eps_cu
// -3.5, eps_su 10 per mille, Es 200000, design forces (no factor).
TEST(B4700Bending, HandCases) {
  const Call pure = run(b4700(0.40, 150, 0));
  ASSERT_EQ(pure.status, 0);
  EXPECT_NEAR(pure.w[3] / cm2, 10.40, 0.005 * 10.40);
  EXPECT_NEAR(pure.w[2] / cm2, 0.0, 1e-6);
  EXPECT_NEAR(pure.w[4], 10.0, 1e-4);
  EXPECT_NEAR(pure.w[6], 1.67, 0.005 * 1.67);
  EXPECT_NEAR(pure.w[5], 0.332, 0.005 * 0.332);

  const Call compressed = run(b4700(0.40, 150, -300));
  ASSERT_EQ(compressed.status, 0);
  EXPECT_NEAR(compressed.w[3] / cm2, 6.78, 0.005 * 6.78);
}

// The rectangular block (option 1) in closed form: with the tension layer at
// 10 per mille, 0.8 x fcd (d - 0.4 x) = M gives x, and As = 0.8 x fcd / fyd.
TEST(B4700Bending, RectangularBlockClosedForm) {
  const double fcd = 15000, fyd = 435000, d = 0.35, M = 150;
  // 0.32 fcd x^2 - 0.8 fcd d x + M = 0, the smaller root
  const double a = 0.32 * fcd, b = -0.8 * fcd * d;
  const double x = (-b - std::sqrt(b * b - 4 * a * M)) / (2 * a);
  ASSERT_LT(x / d, 3.5 / 13.5);  // the edge stays below 3.5 per mille: the steel is at its limit
  const Call r = run(b4700(0.40, M, 0, 1));
  ASSERT_EQ(r.status, 0);
  EXPECT_NEAR(r.w[3], 0.8 * x * fcd / fyd, 1e-4 * 0.8 * x * fcd / fyd);
  EXPECT_NEAR(r.w[5], d - 0.4 * x, 1e-5);  // lever arm
  EXPECT_NEAR(r.w[7], -0.8 * x * fcd, 1e-3 * 0.8 * x * fcd);
}

// Closed forms without a compression zone, centric compression and the
// plain section; each gives both the pair (w3, w4) and the symmetric w1 = w2.
TEST(DinBending, ClosedForms) {
  struct Case {
    const char* what;
    double M, N;              // passed (factored) forces, h 0.40, a = 0.05
    double As1, As2, As_sym;  // cm2/m
  };
  const Case cases[] = {
      // both layers at 5 per mille (500 N/mm2), lever rule between the layers
      // (0.30 m apart, 0.15 m from mid-depth): As2 = (30 + 500 0.15)/(0.30 500000)
      {"tension with small eccentricity", 30, 500, 3.0, 7.0, 7.0},
      {"centric tension", 0, 500, 5.0, 5.0, 5.0},
      // uniform -2 per mille, steel 420 N/mm2, gamma 2.10:
      // (1.2 10000 - 0.40 17500) / (2 420000) in each layer
      {"centric compression", 0, -10000, 59.524, 59.524, 59.524},
      // 1.2 3000 < 0.40 17500: the plain section carries
      {"plain section", 0, -3000, 0.0, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Call r = run(din(0.40, c.M, c.N));
    ASSERT_EQ(r.status, 0);
    EXPECT_NEAR(r.w[2] / cm2, c.As1, 1e-4 * c.As1 + 1e-5);
    EXPECT_NEAR(r.w[3] / cm2, c.As2, 1e-4 * c.As2 + 1e-5);
    EXPECT_NEAR(r.w[0] / cm2, c.As_sym, 1e-4 * c.As_sym + 1e-5);
    EXPECT_EQ(r.w[0], r.w[1]);
  }
}

// A negative moment puts layer 1 in tension, with d measured from the face
// of layer 2: the same section turned over gives the same areas swapped.
TEST(DinBending, NegativeMomentMirrorsTheLayers) {
  Bending up = din(0.40, 175, -350);
  up.a1 = 0.04, up.a2 = 0.07;
  Bending down = up;
  down.M = -175;
  down.a1 = 0.07, down.a2 = 0.04;
  const Call r_up = run(up), r_down = run(down);
  ASSERT_EQ(r_up.status, 0);
  ASSERT_EQ(r_down.status, 0);
  EXPECT_FLOAT_EQ(r_up.w[3], r_down.w[2]);
  EXPECT_FLOAT_EQ(r_up.w[2], r_down.w[3]);
  EXPECT_FLOAT_EQ(r_up.w[0], r_down.w[0]);
  EXPECT_FLOAT_EQ(r_up.w[5], r_down.w[5]);
  // d = 0.40 - 0.07: the lever arm lies below it
  EXPECT_LT(r_up.w[5], 0.33f);
  EXPECT_GT(r_up.w[5], 0.9f * 0.33f);
}

// Failures: -1 with e1 = 1 (the bending function), e2 = 0, e3 = the code.
TEST(Bending, Failures) {
  struct Case {
    const char* what;
    Bending b;
    std::int32_t code;
    bool areas_stand;  // code 4 reports the areas
  };
  Bending thin = din(0.10, 10, 0);  // a1 + a2 = h
  Bending kind2 = din(0.40, 10, 0);
  kind2.kind = 2;
  Bending no_depth = din(0.0, 10, 0);
  Bending rule1 = din(0.40, 10, 0);
  rule1.rule = 1;
  Bending no_steel = din(0.40, 10, 0);
  no_steel.stahl = 0.0;
  // centric compression capacity with 9 %: (0.40 17500 + 0.036 420000)/1.2 = 18433 kN/m
  const Case cases[] = {
      {"a1 + a2 >= h", thin, 2, false},
      {"section kind 2", kind2, 2, false},
      {"h = 0", no_depth, 2, false},
      {"rule 1", rule1, 2, false},
      {"no steel strength", no_steel, 2, false},
      {"compression beyond 9 %", din(0.40, 0, -18600), 1, false},
      {"tension beyond 9 % (0.036 500000 = 18000)", din(0.40, 0, 18100), 1, false},
      {"moment beyond 9 %", din(0.40, 1.75 * 2000, 0), 4, true},
      // B 4700: at most 4 % (160 cm2/m in h 0.40); about 186 cm2/m needed
      {"B 4700 beyond 4 %", b4700(0.40, 1500, 0), 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Call r = run(c.b);
    EXPECT_EQ(r.status, -1);
    EXPECT_EQ(r.e[0], 1);
    EXPECT_EQ(r.e[1], 0);
    EXPECT_EQ(r.e[2], c.code);
    if (c.areas_stand) {
      const double limit = (c.b.rule == 3 ? 0.04 : 0.09) * c.b.h;
      EXPECT_GT(r.w[2] + r.w[3], limit);
    } else {
      for (float w : r.w) EXPECT_EQ(w, 0.0f);
    }
  }
  // Just inside the limits the same sections are designed.
  EXPECT_EQ(run(din(0.40, 0, -18300)).status, 0);
  EXPECT_EQ(run(din(0.40, 0, 17900)).status, 0);
  EXPECT_EQ(run(b4700(0.40, 1200, 0)).status, 0);  // about 130 cm2/m
}

// ---------------------------------------------------------------------------
// Equilibrium by an independent fibre model of the same laws: the reported
// areas with the reported strain state (w5 at the tension layer, w7 at the
// compressed edge) must resist lambda times the passed forces, lambda from
// DIN 1045 17.2.2 for rule 0 (1 for rule 3).

struct Laws {
  double fc, fy, Es, eps_su;
  bool block;
  bool din;
};

Laws laws_of(const Bending& b) {
  if (b.rule == 0) return {std::abs(b.beton), b.stahl, 2.1e8, 0.005, false, true};
  return {b.beton, b.stahl, 2.0e8, 0.010, b.option == 1, false};
}

double fibre_stress(const Laws& l, double eps) {  // concrete, compression positive
  if (eps >= 0) return 0.0;
  const double u = eps / -0.002;
  return u >= 1 ? l.fc : l.fc * (2 * u - u * u);
}

double steel(const Laws& l, double eps) { return std::max(-l.fy, std::min(l.fy, l.Es * eps)); }

double lambda_din(double eps_s) {
  const double gamma = eps_s >= 0.003 ? 1.75 : eps_s <= 0 ? 2.10 : 2.10 - 0.35 * eps_s / 0.003;
  return gamma / 1.75;
}

struct Resultant {
  double N, M;  // tension positive; M about mid-depth, compressing the top
};

// Section with the edge y = 0 on top, strains linear between eps_top (y = 0)
// and eps_d (y = d); steel As_top at a_top, As_bottom at d.
Resultant resist(const Laws& l, double h, double d, double a_top, double eps_top, double eps_d, double As_top,
                 double As_bottom) {
  const int fibres = 4000;
  const double dy = h / fibres;
  auto eps = [&](double y) { return eps_top + (eps_d - eps_top) * y / d; };
  double C = 0, Cm = 0;
  if (l.block) {
    if (eps_top < 0) {
      const double kappa = (eps_d - eps_top) / d;
      const double x = kappa > 0 ? -eps_top / kappa : 1e9;
      const double a = std::min(0.8 * x, h);
      C = l.fc * a;
      Cm = C * (h / 2 - a / 2);
    }
  } else {
    for (int k = 0; k < fibres; ++k) {
      const double y = (k + 0.5) * dy;
      const double s = fibre_stress(l, eps(y)) * dy;
      C += s;
      Cm += s * (h / 2 - y);
    }
  }
  const double st = steel(l, eps(a_top)), sb = steel(l, eps(d));
  return {-C + As_top * st + As_bottom * sb, Cm - As_top * st * (h / 2 - a_top) + As_bottom * sb * (d - h / 2)};
}

TEST(Bending, EquilibriumOverARangeOfForces) {
  int designed = 0, plain = 0;
  for (int rule : {0, 3})
    for (int option : {0, 1}) {
      if (rule == 0 && option == 1) continue;
      for (double h : {0.30, 0.50})
        for (double a2 : {0.05, 0.08})
          for (double M = -400; M <= 400; M += 50)
            for (double N = -8000; N <= 3000; N += 500) {
              Bending b = rule == 0 ? din(h, M, N) : b4700(h, M, N, option);
              b.a2 = a2;
              const Call r = run(b);
              SCOPED_TRACE(testing::Message() << "rule " << rule << " option " << option << " h " << h << " a2 " << a2
                                              << " M " << M << " N " << N);
              // Never 0 with a code; in this range only the maximum of steel
              // (code 4, the areas stand) or the axial capacity may fail.
              if (r.status == 0) {
                EXPECT_EQ(r.e[2], 0);
              } else {
                ASSERT_EQ(r.status, -1);
                ASSERT_TRUE(r.e[2] == 4 || r.e[2] == 1) << r.e[2];
                if (r.e[2] == 1) continue;
              }
              const Laws l = laws_of(b);
              // Mirror to the edge compressed by M on top.
              const bool pos = M >= 0;
              const double a_top = pos ? b.a1 : b.a2, d = h - (pos ? b.a2 : b.a1);
              const double As_top = pos ? r.w[2] : r.w[3], As_bottom = pos ? r.w[3] : r.w[2];
              const double eps_d = r.w[4] / 1000.0;
              const double lambda = l.din ? lambda_din(eps_d) : 1.0;
              const double scale_N = l.fc * h, scale_M = l.fc * h * h;
              if (r.w[6] == 0.0f) {
                // No compression zone: both layers yield in tension.
                EXPECT_NEAR((As_top + As_bottom) * l.fy, N, 1e-5 * scale_N);
                EXPECT_NEAR(As_bottom * l.fy * (d - h / 2) - As_top * l.fy * (h / 2 - a_top), std::abs(M),
                            1e-5 * scale_M);
                ++designed;
                continue;
              }
              const Resultant R = resist(l, h, d, a_top, -r.w[6] / 1000.0, eps_d, As_top, As_bottom);
              if (As_top == 0.0 && As_bottom == 0.0 && N < 0) {
                // The plain section: the resistance lies on the line of the
                // load and reaches lambda times it.
                EXPECT_NEAR(R.M / -R.N, std::abs(M) / -N, 1e-4 * h);
                EXPECT_GE(-R.N, lambda * -N * (1 - 1e-4));
                ++plain;
                continue;
              }
              EXPECT_NEAR(R.N, lambda * N, 2e-4 * scale_N);
              EXPECT_NEAR(R.M, lambda * std::abs(M), 2e-4 * scale_M);
              ++designed;
            }
    }
  EXPECT_GT(designed, 1000);
  EXPECT_GT(plain, 50);
}

// The symmetric pair w1 = w2 is the smallest equal pair that carries: at
// w1 the resistance on the line of the load is exactly lambda times the load
// (found here by walking the ultimate strain states of DIN 1045 Bild 13 round
// the section, first with the upper edge compressed, then with the lower
// one, with the independent fibre model).
TEST(Bending, SymmetricPairIsAtCapacity) {
  struct Case {
    Bending b;
  };
  Bending unsymmetric = din(0.40, 5, -9000);  // nearly centric, layers at 0.05 and 0.10
  unsymmetric.a2 = 0.10;
  const Case cases[] = {
      {din(0.40, 175, 0)},    {din(0.40, 175, -350)}, {din(0.40, 175, 350)},         {din(0.40, 350, -5250)},
      {din(0.30, 525, 0)},    {din(0.40, 50, -8000)}, {b4700(0.40, 150, 0)},         {b4700(0.40, 300, -4000, 1)},
      {unsymmetric},
  };
  for (const Case& c : cases) {
    const Bending& b = c.b;
    SCOPED_TRACE(testing::Message() << "rule " << b.rule << " h " << b.h << " M " << b.M << " N " << b.N);
    const Call r = run(b);
    ASSERT_EQ(r.status, 0);
    const double A = r.w[0];
    ASSERT_GT(A, 0.0);
    const Laws l = laws_of(b);
    const double h = b.h, ecu = -0.0035, esu = l.eps_su;
    // The states of a section whose upper edge is compressed, its tension
    // layer at depth d, as the strains at the upper edge and at d: tension
    // layer at eps_su with the edge from 0 to eps_cu; edge at eps_cu with
    // the tension layer from eps_su down to the strain that makes the far
    // edge 0; the far edge from 0 to -2 about the pivot at 3/7 h.
    auto half = [&](double t, double d, double& top, double& at_d) {
      if (t <= 1) {
        top = ecu * t, at_d = esu;
      } else if (t <= 2) {
        const double end = ecu * (1 - d / h);
        top = ecu, at_d = esu + (end - esu) * (t - 1);
      } else {
        const double bottom = -0.002 * (t - 2);
        top = -0.002 - (bottom + 0.002) * 0.75;
        at_d = top + (bottom - top) * d / h;
      }
    };
    // Round the section: t in [0, 3] the upper edge compressed, t in [3, 6]
    // back from the uniform compression with the lower edge compressed; the
    // strains at the upper edge (eps0) and at layer 2 (eps2).
    const double d2 = h - b.a2, d1 = h - b.a1;
    auto state = [&](double t, double& eps0, double& eps2) {
      double top, at_d;
      if (t <= 3) {
        half(t, d2, top, at_d);
        eps0 = top, eps2 = at_d;
      } else {
        half(6 - t, d1, top, at_d);  // measured from the lower edge
        const double bottom_edge = top, at_layer1 = at_d;
        // linear in the depth y from the upper edge: eps(h) = bottom_edge,
        // eps(b.a1) = at_layer1
        const double slope = (bottom_edge - at_layer1) / (h - b.a1);
        eps0 = at_layer1 - slope * b.a1;
        eps2 = eps0 + slope * d2;
      }
    };
    const double phi_F = std::atan2(b.M, b.N);
    double prev_phi = 0, prev_t = 0, found = -1;
    const int steps = 12000;
    for (int k = 0; k <= steps; ++k) {
      const double t = 6.0 * k / steps;
      double eps0, eps2;
      state(t, eps0, eps2);
      const Resultant R = resist(l, h, d2, b.a1, eps0, eps2, A, A);
      double phi = std::atan2(R.M, R.N);
      while (k > 0 && phi < prev_phi - pi_half) phi += 4 * pi_half;  // unwrap
      if (k > 0 && prev_phi < phi_F && phi >= phi_F) {
        found = prev_t + (t - prev_t) * (phi_F - prev_phi) / (phi - prev_phi);
        break;
      }
      prev_phi = phi, prev_t = t;
    }
    ASSERT_GE(found, 0.0);
    double eps0, eps2;
    state(found, eps0, eps2);
    const Resultant R = resist(l, h, d2, b.a1, eps0, eps2, A, A);
    const double eps1 = eps0 + (eps2 - eps0) * b.a1 / d2;
    const double lambda = l.din ? lambda_din(std::max(eps1, eps2)) : 1.0;
    const double load = std::hypot(b.M, b.N), capacity = std::hypot(R.M, R.N);
    EXPECT_NEAR(capacity / (lambda * load), 1.0, 2e-3);
  }
}

}  // namespace
}  // namespace kernels
