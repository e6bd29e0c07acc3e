// Fine meshes: the first-order solution keeps its accuracy however many
// elements the beam is divided into. Summed into the assembled matrix in
// double precision, the stiffness terms of thousands of short elements lose
// the differences that carry the bending (0.2 to 0.3 of the midspan
// deflection at 20 000 elements); the solver refines such solutions with
// the residual of the element matrices in extended precision.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "fe_analysis.h"
#include "fe_fork_beam.h"

namespace {

using namespace kernels;

constexpr double E = 2.1e8;                                // kN/m2
constexpr double Iy = 8356e-8, Iz = 603.8e-8;              // IPE 300 [m4]
constexpr double L = fe_test::fork_beam_length, q = 10.0;  // m, kN/m

// The fork beam with a uniform load q along global z (strong axis) or y
// (weak axis) on every element.
FeModel fork_beam(int n, char axis) {
  FeModel m = fe_test::fork_beam_model(n);
  const std::string code = axis == 'Z' ? "SZL" : "SYL";
  for (int e = 1; e <= n; ++e) m.loads.push_back({e, 1, code, q, 0, q, L / n, 0});
  return m;
}

double relative(double value, double exact) { return std::abs(value - exact) / std::abs(exact); }

TEST(FeFineMesh, MidspanDeflectionAndMomentOfTheSimplySupportedBeam) {
  // Closed forms at midspan: w = 5 q L^4 / (384 E I), M = q L^2 / 8 =
  // 45 kNm (My sagging positive; Mz negative, tension at +y). The cubic
  // elements are exact at the nodes for a uniform load, so every deviation
  // is rounding: within 1e-5 at every size.
  struct Case {
    int elements;
    char axis;
  };
  for (const Case c : {Case{20, 'Z'}, Case{2000, 'Z'}, Case{10000, 'Z'}, Case{20000, 'Z'}, Case{20, 'Y'},
                       Case{2000, 'Y'}, Case{10000, 'Y'}, Case{20000, 'Y'}}) {
    SCOPED_TRACE(std::to_string(c.elements) + " elements, load along " + c.axis);
    const FeResult r = compute_fe(fork_beam(c.elements, c.axis));
    const FeStation& middle = r.stations[c.elements / 2 - 1][0].back();
    ASSERT_NEAR(middle.x, L / c.elements, 1e-12);
    const bool z = c.axis == 'Z';
    const double w = 5 * q * std::pow(L, 4) / (384 * E * (z ? Iy : Iz)), M = q * L * L / 8;
    EXPECT_LT(relative(middle.deformation[z ? 2 : 1], w), 1e-5) << middle.deformation[z ? 2 : 1] << " against " << w;
    EXPECT_LT(relative(middle.internal_forces[z ? 4 : 5], z ? M : -M), 1e-5)
        << middle.internal_forces[z ? 4 : 5] << " against " << (z ? M : -M);
  }
}

}  // namespace
