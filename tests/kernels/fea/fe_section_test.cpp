// End to end from the section values to the stresses: the section values of
// a welded I from the thin-walled section library, the internal forces of an
// eccentric axial force from the solver with the load items that the load
// generation writes, the normal stress at the loaded flange tip against the
// hand calculation.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fe_test_file.h"
#include "kernels/section_values/section_values.h"
#include "malvex.h"
#include "tests/test_folder.h"

namespace {

using namespace fe_test;
namespace fs = std::filesystem;

kernels::DqsTeil plate(double y, double z, double angle, double b, double t) {
  kernels::DqsTeil piece;
  piece.typ = 0;
  piece.y = y;
  piece.z = z;
  piece.winkel = angle;
  piece.v[15] = b;
  piece.v[18] = t;
  return piece;
}

TEST(FeSection, EccentricAxialForceAtTheFlangeTip) {
  // Welded I: flanges 200 x 10, web 280 x 8 (flange mid-lines hs = 290 mm
  // apart). Tension P = 100 kN at the tip of the upper flange at y = +b/2,
  // z = -hs/2, carried by a cantilever to its clamp. Load items as the load
  // generation writes them for an axial force at (ey, ez):
  //   PU P, MV P ez, MW -P ey, BU P ez ey.
  // At the loaded end sigma = N/A + My z/Iy - Mz y/Iz + Bx omega/Iw with
  // N = P, My = P ez, Mz = -P ey, Bx = P omega(tip):
  //   100/6240 + 100 * 145^2/98.77e6 + 100 * 100^2/13.35e6 + 100 * 7250^2/70.08e9 [kN, mm]
  //   = 16.0 + 21.3 + 74.9 + 75.0 = 187 N/mm2 (three digits).
  const double b = 0.200, tf = 0.010, hw = 0.280, tw = 0.008, hs = hw + tf, P = 100;
  std::vector<kernels::DqsTeil> pieces = {plate(0, -hs / 2, 0, b, tf), plate(0, 0, 90, hw, tw),
                                          plate(0, hs / 2, 0, b, tf)};
  kernels::DqsKopf header;
  header.item_count = static_cast<std::uint16_t>(pieces.size());
  header.items = pieces.data();
  kernels::DqsErgebnis qs;
  kernels::DqsFehler err;
  ASSERT_EQ(kernels::DuenQuerSchnitt(header, qs, err), 0) << err.text;
  // Sectorial coordinate at the tip, from the segment ends.
  const double ey = b / 2, ez = -hs / 2;
  double omega = std::nan("");
  for (int k = 0; k < qs.nSegmente; ++k) {
    const auto& sg = qs.segmente[k];
    for (int e = 0; e < 2; ++e) {
      const double y = qs.y0 + sg.y[e] - qs.ys, z = qs.z0 + sg.z[e] - qs.zs;
      if (std::abs(y - ey) < 1e-9 && std::abs(z - ez) < 1e-9) omega = sg.omega[e];
    }
  }
  Section q;
  q.A = qs.A;
  q.Iy = qs.Iy;
  q.Iz = qs.Iz;
  q.It = qs.It;
  q.Iw = qs.Iom;
  q.ym = qs.ym;
  q.zm = qs.zm;
  kernels::DuenQuerSchnittAusFrei(qs);
  ASSERT_FALSE(std::isnan(omega)) << "keine Segmentecke an der Flanschspitze";
  EXPECT_GT(omega, 0);

  const double L = 3;
  Beam beam = Beam::uniform(L, 2);
  beam.qs = q;
  beam.fixed_end(1);
  const double a = L / 2;  // the free end in element 2
  beam.loads.push_back({2, 1, "PU", P, a, 0.0, 0.0});
  beam.loads.push_back({2, 1, "MV", P * ez, a, 0.0, 0.0});
  beam.loads.push_back({2, 1, "MW", -P * ey, a, 0.0, 0.0});
  beam.loads.push_back({2, 1, "BU", P * ez * ey, a, 0.0, 0.0});
  const TestFolder folder;
  const fs::path dir = folder.path;
  const fs::path input = dir / "fe000000.000";
  std::ofstream(input) << text(beam);
  std::string message;
  ASSERT_EQ(kernels::run_fe(input.string(), kernels::fe_result_name(input.string()), message), 0) << message;
  const Result res = read_result(kernels::fe_result_name(input.string()));
  const auto& s = station(res, 2, 1, a).s;
  EXPECT_NEAR(s[6], P * omega, 1e-6 * P * omega);
  const double sigma = s[0] / q.A + s[4] * ez / q.Iy - s[5] * ey / q.Iz + s[6] * omega / q.Iw;
  EXPECT_NEAR(sigma / 1000, 187.0, 0.5);  // N/mm2
}

}  // namespace
