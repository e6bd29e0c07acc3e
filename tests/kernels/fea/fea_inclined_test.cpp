// Finite-element solver: an inclined beam whose element lengths are not
// decimal numbers. The input file gives node coordinates and load positions
// to six decimals, so the length of an element computed from its rounded
// coordinates and the end of a load item written as that length differ by
// some 1e-7 m; such a difference must not leave a sliver of a sub-element at
// the element's end (whose stiffness 12 EI / L^3 made the matrix singular
// for 6 and 14 elements while 4 and 8 ran).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "fe_test_file.h"
#include "malvex.h"
#include "tests/test_folder.h"

namespace {

using namespace fe_test;
namespace fs = std::filesystem;

// Runs the solver on the model in a folder of its own and reads the result.
Result compute_in(const Beam& b, const std::string& dir) {
  static const TestFolder folder;  // of this test program, removed at its end
  const fs::path p = folder.path / dir;
  fs::create_directories(p);
  const fs::path input = p / "fe000000.000";
  std::ofstream(input) << text(b);
  std::string message;
  const int status = kernels::run_fe(input.string(), kernels::fe_result_name(input.string()), message);
  if (status != 0) throw std::runtime_error("FE-Lauf fehlgeschlagen: " + message);
  return read_result(kernels::fe_result_name(input.string()));
}

// The station of an element nearest to the local position x; the positions
// of the file are rounded to six decimals, so they are matched within 1e-5 m.
const Station& station_at(const Result& e, int element, double x) {
  const auto& list = e.stations.at({element, 1});
  const Station* best = &list.front();
  for (const auto& s : list)
    if (std::abs(s.x - x) < std::abs(best->x - x)) best = &s;
  if (std::abs(best->x - x) > 1e-5) throw std::runtime_error("Station fehlt");
  return *best;
}

TEST(FeInclinedBeam, ForkSupportAndMidClampAnyDivision) {
  // A beam rising 1:5 over lx = 10 m (length L = lx sqrt(1 + 1/25)), fork
  // support with the axial restraint at the start, clamp at mid-length, the
  // second half a cantilever. Uniform load q per unit element length across
  // the beam (SWL, element axis w = (sin a, 0, cos a), sin a = 1/sqrt 26).
  // In the beam's own axes, a = b = L/2 (span and cantilever), first order,
  // no axial force (the load is transverse):
  //   span, propped cantilever: RA = 3 q a / 8 at the fork,
  //     M(a/2) = RA a/2 - q a^2 / 8 = q a^2 / 16,  M(clamp, span side) = -q a^2 / 8;
  //   cantilever:               M(clamp, cantilever side) = -q b^2 / 2;
  //   clamp: transverse force 5 q a / 8 + q b, moment about +y
  //     q (b^2 - a^2) / 2 + 3 q a^2 / 8 (moments about the clamp).
  // Reactions are what the supports exert on the beam, in global x and z;
  // their components across the beam (x sin a + z cos a) are -RA and -RC,
  // along it (x cos a - z sin a) zero.
  // Tolerances: moments and transverse forces 1e-6 relative (the result file
  // carries ten digits, the rounded coordinates give the lengths to 1e-6 m).
  // Axial components within 1e-5 q L = 1e-3 kN: the coordinates rounded to
  // six decimals make the beam a polygon with kinks of some 1e-7 rad between
  // supports that both hold it axially, which carries about 1e-4 kN as
  // axial force for 6 and 14 elements (a plane frame on the same rounded
  // coordinates gives the same); 4 and 8 elements have decimal coordinates.
  const double lx = 10, q = 10, slope = 0.2;
  const double L = lx * std::sqrt(1 + slope * slope);
  const double sin_a = slope / std::sqrt(1 + slope * slope);
  const double cos_a = 1 / std::sqrt(1 + slope * slope);
  const double a = L / 2, b = L / 2;
  const double RA = 3 * q * a / 8, RC = 5 * q * a / 8 + q * b;
  const double MC = q * (b * b - a * a) / 2 + 3 * q * a * a / 8;
  const double M_span = q * a * a / 16, M_left_C = -q * a * a / 8, M_right_C = -q * b * b / 2;
  auto near = [](double actual, double expected) { EXPECT_NEAR(actual, expected, 1e-6 * std::abs(expected) + 1e-9); };
  const double axial = 1e-5 * q * L;
  auto transverse = [&](double Fx, double Fz) { return Fx * sin_a + Fz * cos_a; };
  auto axial_dir = [&](double Fx, double Fz) { return Fx * cos_a - Fz * sin_a; };

  for (const int n : {4, 6, 8, 14}) {
    SCOPED_TRACE("Elemente: " + std::to_string(n));
    Beam beam = Beam::uniform(lx, n);
    beam.slope = slope;
    const int m = n / 2;  // elements of the span, the clamp at node m + 1
    beam.fork(1, true);
    beam.fixed_end(m + 1);
    beam.span("SWL", q);
    // Mid-span a/2: the end of element m/2 for an even m, else the middle of
    // element (m + 1)/2, given as an output point.
    const double le = L / n;
    const int e_span = (m + 1) / 2;
    const double x_span = a / 2 - (e_span - 1) * le;
    if (m % 2 == 1) beam.coord[e_span] = {x_span};
    Result e;
    ASSERT_NO_THROW(e = compute_in(beam, "n" + std::to_string(n)));

    const double FxA = reaction(e, beam, 1, "TRAN", 'X'), FzA = reaction(e, beam, 1, "TRAN", 'Z');
    const double FxC = reaction(e, beam, m + 1, "TRAN", 'X'), FzC = reaction(e, beam, m + 1, "TRAN", 'Z');
    near(transverse(FxA, FzA), -RA);
    near(transverse(FxC, FzC), -RC);
    EXPECT_NEAR(axial_dir(FxA, FzA), 0, axial);
    EXPECT_NEAR(axial_dir(FxC, FzC), 0, axial);
    EXPECT_NEAR(FxA, -RA * sin_a, axial);
    EXPECT_NEAR(FzA, -RA * cos_a, axial);
    EXPECT_NEAR(FxC, -RC * sin_a, axial);
    EXPECT_NEAR(FzC, -RC * cos_a, axial);
    near(reaction(e, beam, m + 1, "ROT", 'Y'), MC);
    near(reaction(e, beam, 1, "TRAN", 'Y'), 0);
    near(station_at(e, e_span, x_span).s[4], M_span);
    near(station_at(e, m, le).s[4], M_left_C);
    near(station_at(e, m + 1, 0).s[4], M_right_C);
    EXPECT_NEAR(station_at(e, 1, 0).s[0], 0, axial);  // no axial force
  }
}

}  // namespace
