// Material laws and section integrals against exact area integrals and
// against independent numerical integrations of the same laws (fine strip
// sums in the test, tolerances stated per case).
#include "column/kernel/material_laws.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace orvastil {
namespace {

struct Vertex {
  float u, v;
};

EdgeSums traverse(const std::vector<Vertex>& polygon) {
  EdgeSums s;
  clear_edge_sums(s);
  for (const Vertex& p : polygon) {
    schbe1(s, p.u, p.v);
    schbe2(s, p.u, p.v);
  }
  schbe1(s, polygon.front().u, polygon.front().v);
  schbe2(s, polygon.front().u, polygon.front().v);
  return s;
}

// Counter-clockwise polygons: the sums are the area integrals. The rectangle
// 0 <= u <= 2, 1 <= v <= 3: I_n = 2 (3^(n+1) - 1)/(n + 1), J_n = 2 I_n/2;
// the unit triangle: integral u^a v^b = a! b!/(a + b + 2)!.
TEST(EdgeIntegrals, AreaIntegralsOfPolygons) {
  struct Case {
    std::vector<Vertex> polygon;
    float I0, I1, I2, I3, J0, J1, J2;
  };
  const Case cases[] = {
      {{{0, 1}, {2, 1}, {2, 3}, {0, 3}}, 4, 8, 52.0f / 3, 40, 4, 8, 52.0f / 3},
      {{{0, 0}, {1, 0}, {0, 1}}, 0.5f, 1.0f / 6, 1.0f / 12, 1.0f / 20, 1.0f / 6, 1.0f / 24, 1.0f / 60},
  };
  for (const Case& c : cases) {
    const EdgeSums s = traverse(c.polygon);
    EXPECT_NEAR(s.I0, c.I0, 1e-5f * c.I0);
    EXPECT_NEAR(s.I1, c.I1, 1e-5f * c.I1);
    EXPECT_NEAR(s.I2, c.I2, 1e-5f * c.I2);
    EXPECT_NEAR(s.I3, c.I3, 1e-5f * c.I3);
    EXPECT_NEAR(s.J0, c.J0, 1e-5f * c.J0);
    EXPECT_NEAR(s.J1, c.J1, 1e-5f * c.J1);
    EXPECT_NEAR(s.J2, c.J2, 1e-5f * c.J2);
    EXPECT_NEAR(s.K0, c.I0, 1e-5f * c.I0);  // constant zone: area,
    EXPECT_NEAR(s.K1, c.I1, 1e-5f * c.I1);  // first moment about the u axis,
    EXPECT_NEAR(s.K2, c.J0, 1e-5f * c.J0);  // and about the v axis
  }
}

// The law P resultants of the sums equal the stresses integrated strip by
// strip: a rectangle 0.3 wide, v from -0.25 to 0.25, in the strain plane
// eps = -1.2 + 6 v (permille), all of it between -2.7 and +0.3 permille, fed
// to the parabolic zone where -2 <= eps <= 0 and the constant one below.
TEST(EdgeIntegrals, LawPResultants) {
  const float f = 17000.0f, e0 = -1.2f, kappa = 6.0f;
  const float v_zero = -e0 / kappa, v_two = (-2.0f - e0) / kappa;
  EdgeSums s;
  clear_edge_sums(s);
  for (const Vertex& p : std::vector<Vertex>{{-0.15f, v_two}, {0.15f, v_two}, {0.15f, v_zero}, {-0.15f, v_zero}}) {
    schbe1(s, p.u, p.v);
  }
  schbe1(s, -0.15f, v_two);
  for (const Vertex& p : std::vector<Vertex>{{-0.15f, -0.25f}, {0.15f, -0.25f}, {0.15f, v_two}, {-0.15f, v_two}}) {
    schbe2(s, p.u, p.v);
  }
  schbe2(s, -0.15f, -0.25f);
  const ZoneResultants r = law_p_resultants(s, f, e0, kappa);
  double N = 0, M = 0;
  const int n = 200000;
  for (int i = 0; i < n; ++i) {
    const double v = -0.25 + (i + 0.5) * 0.5 / n;
    const double sigma = law_p_stress(static_cast<float>(e0 + kappa * v), f);
    N += sigma * 0.3 * 0.5 / n;
    M += sigma * v * 0.3 * 0.5 / n;
  }
  EXPECT_NEAR(r.N, N, 1e-4 * std::fabs(N));
  EXPECT_NEAR(r.M_v, M, 1e-4 * std::fabs(M));
  EXPECT_NEAR(r.M_u, 0.0f, 1e-3f);  // symmetric about v
}

// A bar beyond the yield strain in either direction carries the force of
// the yield strain; below it the elastic force.
TEST(SteelLaws, BarForceCappedAtYield) {
  const float fyk = 500, gamma_s = 1.15f, Es = 200000, area = 3.0f;
  const float eps_yd = 1000 * fyk / gamma_s / Es;  // 2.174 permille
  struct Case {
    float eps, force;
  };
  const Case cases[] = {{2 * eps_yd, Es * area * eps_yd * 1e-4f},
                        {eps_yd, Es * area * eps_yd * 1e-4f},
                        {-5 * eps_yd, -Es * area * eps_yd * 1e-4f},
                        {1.0f, Es * area * 1.0f * 1e-4f}};
  for (const Case& c : cases) {
    float eps_min = 100, eps_max = -100, N = 0, M1 = 0, M2 = 0;
    // the plane kappa (y cos a - x sin a - xi d + h/2) with a = 0, xi = 0:
    // kappa (y + h/2) = eps at y = 0.1, h = 0.2
    schsta(fyk, gamma_s, Es, eps_min, eps_max, c.eps / 0.2f, 0.1f, 0.05f, 1.0f, 0.0f, 0.0f, 0.5f, 0.2f, area, N, M1,
           M2);
    EXPECT_NEAR(N, c.force, 1e-5f * std::fabs(c.force)) << c.eps;
    EXPECT_NEAR(M1, 0.1f * c.force, 1e-5f * std::fabs(c.force));
    EXPECT_NEAR(M2, -0.05f * c.force, 1e-5f * std::fabs(c.force));
    EXPECT_NEAR(eps_min, c.eps, 1e-5f * std::fabs(c.eps));  // the strain before the cap
    EXPECT_NEAR(eps_max, c.eps, 1e-5f * std::fabs(c.eps));
  }
}

// Numerical integral over a circle of radius R of sigma(y), y from the
// centre towards the compressed edge: N = integral sigma dA, M = -integral
// sigma y dA.
void circle_strips(double R, const std::function<double(double)>& sigma, double& N, double& M) {
  N = M = 0;
  const int n = 400000;
  for (int i = 0; i < n; ++i) {
    const double y = -R + (i + 0.5) * 2 * R / n;
    const double dA = 2 * std::sqrt(R * R - y * y) * 2 * R / n;
    N += sigma(y) * dA;
    M -= sigma(y) * y * dA;
  }
}

// The circle under law P: nothing without compression, the whole circle at
// -f beyond the vertex strain, and in between the strip integral.
TEST(CircleIntegrals, LawP) {
  float N, M;
  betkr(0.25f, 0.3f, 0.001f, -0.002f, 17000.0f, N, M);
  EXPECT_EQ(N, 0.0f);
  EXPECT_EQ(M, 0.0f);
  betkr(0.25f, 5.0f, -0.0035f, -0.002f, 17000.0f, N, M);  // far edge at -3.15 permille
  EXPECT_NEAR(N, -17000.0f * 3.14159265f * 0.0625f, 0.5f);
  EXPECT_EQ(M, 0.0f);
  struct Case {
    float R, x, eps_t;
  };
  const Case cases[] = {
      {0.25f, 0.3f, -0.0035f}, {0.25f, 0.6f, -0.0015f}, {0.3f, 0.1f, -0.0035f}, {0.25f, 0.9f, -0.0025f}};
  for (const Case& c : cases) {
    betkr(c.R, c.x, c.eps_t, -0.002f, 17000.0f, N, M);
    double Nn, Mn;
    circle_strips(
        c.R,
        [&](double y) {
          const double eps = c.eps_t * (1 - (c.R - y) / c.x);
          return static_cast<double>(law_p_stress(static_cast<float>(1000 * eps), 17000.0f));
        },
        Nn, Mn);
    EXPECT_NEAR(N, Nn, 2e-4 * std::fabs(Nn)) << c.x;
    EXPECT_NEAR(M, Mn, 2e-4 * std::fabs(Mn)) << c.x;
  }
}

// The circle under law E: with the neutral axis 60 radii outside the
// uniform-strain formula; otherwise the closed form against the strip
// integral (both the series and the quotient branch of the closed form:
// small and large curvature).
TEST(CircleIntegrals, LawE) {
  const float Ec = 31900.0f, fc = 20000.0f;  // MN/m^2 and kN/m^2
  const double k = 1.1 * Ec * 2.2 / fc;
  float N, M;
  const float R = 0.25f, g = 0.0001f, x = -60 * R;
  betec2(R, x, g, Ec, fc, N, M);
  const double eta = (R - x) * g / 0.0022;
  EXPECT_NEAR(N, -M_PI * R * R * fc * law_e_ratio(eta, k), 1e-5 * std::fabs(N));
  EXPECT_EQ(M, 0.0f);
  betec2(R, 0.3f, 0.01f, Ec, fc, N, M);  // edge strain negative: nothing
  EXPECT_EQ(N, 0.0f);
  struct Case {
    float x, g;
  };
  const Case cases[] = {{0.1f, 0.004f}, {-0.1f, 0.006f}, {0.2f, 0.05f}, {-0.4f, 0.0003f}, {0.0f, 0.0176f}};
  for (const Case& c : cases) {
    betec2(R, c.x, c.g, Ec, fc, N, M);
    double Nn, Mn;
    circle_strips(
        R, [&](double y) { return -fc * law_e_ratio((y - c.x) * c.g / 0.0022, k); }, Nn, Mn);
    EXPECT_NEAR(N, Nn, 2e-5 * std::fabs(Nn)) << c.x << " " << c.g;
    EXPECT_NEAR(M, Mn, 2e-5 * std::fabs(Mn) + 1e-4) << c.x << " " << c.g;
  }
}

// The polygon under law E (schbe3) against the strip integral: a triangle
// and a rectangle, the neutral axis crossing and outside, and the axis far
// away (a nearly uniform strain) where the sums keep their accuracy.
TEST(EdgeIntegrals, LawEOverAPolygon) {
  const float k = 2.6f;
  struct Case {
    std::vector<Vertex> zone;  // counter-clockwise in (u, v), compressed side
    float offset, p;
  };
  // w = -(v + offset): the rectangle v in [-0.3, -0.1] lies 0.1..0.3 behind
  // the axis at v = 0 (offset 0); the triangle straddles nothing.
  const Case cases[] = {
      {{{-0.15f, -0.3f}, {0.15f, -0.3f}, {0.15f, -0.1f}, {-0.15f, -0.1f}}, 0.0f, 3.0f},
      {{{0.0f, -0.4f}, {0.2f, -0.1f}, {-0.1f, -0.05f}}, 0.02f, 2.0f},
      {{{-0.15f, -0.2f}, {0.15f, -0.2f}, {0.15f, 0.2f}, {-0.15f, 0.2f}}, -1.0e5f, 1.0e-5f},
  };
  for (const Case& c : cases) {
    EdgeSums s;
    clear_edge_sums(s);
    std::int16_t error = 0;
    for (const Vertex& p : c.zone) schbe3(s, p.u, p.v, c.offset, k, c.p, error);
    schbe3(s, c.zone.front().u, c.zone.front().v, c.offset, k, c.p, error);
    ASSERT_EQ(error, 0);
    // strip integral over v: the width of the polygon at v
    double F0 = 0, Fv = 0, Fu = 0;
    double v_lo = 1e9, v_hi = -1e9;
    for (const Vertex& p : c.zone) v_lo = std::min<double>(v_lo, p.v), v_hi = std::max<double>(v_hi, p.v);
    const int n = 200000;
    for (int i = 0; i < n; ++i) {
      const double v = v_lo + (i + 0.5) * (v_hi - v_lo) / n;
      double u_lo = 1e9, u_hi = -1e9;
      for (std::size_t e = 0; e < c.zone.size(); ++e) {
        const Vertex& a = c.zone[e];
        const Vertex& b = c.zone[(e + 1) % c.zone.size()];
        if ((a.v - v) * (b.v - v) > 0 || a.v == b.v) continue;
        const double u = a.u + (v - a.v) / (b.v - a.v) * (b.u - a.u);
        u_lo = std::min(u_lo, u);
        u_hi = std::max(u_hi, u);
      }
      if (u_hi < u_lo) continue;
      const double F = law_e_ratio(c.p * -(v + c.offset), k);
      const double dA = (u_hi - u_lo) * (v_hi - v_lo) / n;
      F0 += F * dA;
      Fv += F * v * dA;
      Fu += F * (u_lo + u_hi) / 2 * dA;
    }
    EXPECT_NEAR(s.K0, F0, 2e-5 * std::fabs(F0));
    EXPECT_NEAR(s.K1, Fv, 2e-5 * std::fabs(Fv) + 1e-9);
    EXPECT_NEAR(s.K2, Fu, 2e-5 * std::fabs(F0) + 1e-9);
  }
  // the law's denominator 1 + (k - 2) eta not positive at an end: error
  EdgeSums s;
  clear_edge_sums(s);
  std::int16_t error = 0;
  for (const Vertex& p : std::vector<Vertex>{{0, -1}, {1, -1}, {1, 0}, {0, 0}})
    schbe3(s, p.u, p.v, 0.0f, 1.5f, 3.0f, error);
  EXPECT_EQ(error, 1);
}

// Numerical integral over a smeared ring (steel elastic-plastic).
void ring_strips(float r, float a, float Es, float eps_yd, const std::function<double(double)>& eps, double& N,
                 double& M) {
  N = M = 0;
  const int n = 200000;
  for (int i = 0; i < n; ++i) {
    const double theta = (i + 0.5) * M_PI / n;  // one half, from the far point
    const double e = eps(theta);
    const double sigma = Es * std::clamp(e, -static_cast<double>(eps_yd), static_cast<double>(eps_yd));
    const double dA = 2 * a * 1e-4 * r * M_PI / n;  // both halves, cm^2 per m
    N += sigma * dA;
    M += sigma * r * std::cos(theta) * dA;
  }
}

// The steel ring: uniform strain beyond yield, both plastic zones with the
// elastic one between, and rings wholly beyond yield in tension or in
// compression.
TEST(SteelLaws, Ring) {
  const float r = 0.2f, a = 10.0f, Es = 2e8f, eps_yd = 0.002174f;
  float N, M;
  stahl(0.0f, r, 0.0f, Es, 0.004f, eps_yd, a, 3.14159265f, N, M);
  EXPECT_NEAR(N, 2 * M_PI * r * a * Es * eps_yd * 1e-4, 1e-5 * std::fabs(N));
  EXPECT_NEAR(M, 0.0f, 1e-3f);
  stahl(0.0f, r, 0.0f, Es, -0.004f, eps_yd, a, 3.14159265f, N, M);
  EXPECT_NEAR(N, -2 * M_PI * r * a * Es * eps_yd * 1e-4, 1e-5 * std::fabs(N));
  struct Case {
    float eps_f, kappa;
  };
  // far 6 permille to near -3 permille (both zones); near 3 permille (all
  // tension beyond yield, no near zone); far -3 permille (all compression
  // beyond yield, no far zone); an elastic ring
  const Case cases[] = {{0.006f, 0.0225f}, {0.009f, 0.015f}, {-0.003f, 0.002f}, {0.001f, 0.005f}};
  for (const Case& c : cases) {
    const float cdist = c.eps_f / c.kappa - r;  // kappa (c + r cos theta) = eps(theta)
    stahl(cdist, r, c.kappa, Es, c.eps_f, eps_yd, a, 3.14159265f, N, M);
    double Nn, Mn;
    ring_strips(
        r, a, Es, eps_yd, [&](double t) { return c.eps_f - c.kappa * r * (1 - std::cos(t)); }, Nn, Mn);
    EXPECT_NEAR(N, Nn, 1e-4 * std::fabs(Nn) + 1e-3) << c.eps_f;
    EXPECT_NEAR(M, Mn, 1e-4 * std::fabs(Mn) + 1e-3) << c.eps_f;
  }
}

TEST(AngleHelpers, DirectionAndArcCosine) {
  struct Case {
    float a, b, degrees;
  };
  const Case cases[] = {{1, -1, 135}, {-1, -1, -135}, {1, 0, 90},   {-1, 0, -90},
                        {0, 0, 0},    {1, 1, 45},     {0, -1, 180}, {-1, 1, -45}};
  for (const Case& c : cases) EXPECT_NEAR(fnatan(c.a, c.b), c.degrees, 1e-4f) << c.a << " " << c.b;
  EXPECT_EQ(arko(1.5f), 0.0f);
  EXPECT_NEAR(arko(-1.5f), 3.14159265f, 1e-6f);
  EXPECT_NEAR(arko(0.5f), 1.0471976f, 1e-6f);
}

}  // namespace
}  // namespace orvastil
