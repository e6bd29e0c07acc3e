// The width-to-thickness checks against the limits of DIN 18800-1 Tables
// 12 to 14 worked by hand: the limit values at psi = 1, 0, -1, the IPE 300
// of the demo beam 1.11, the welded I with slender flanges (checked plate
// by plate), a flange in tension, a plate section and a round tube.
#include "beam/calc/check_step.h"

#include <gtest/gtest.h>

#include <cmath>

#include "beam/calc/kernel_files.h"
#include "beam/calc/section_step.h"
#include "beam/calc/stress_step.h"
#include "tests/beam/calc/demo_beam_111.h"
#include "tests/beam/calc/kernel_fixture.h"
#include "tests/beam/calc/section_items.h"

namespace {

using namespace kavo2;
using kernel_test::fixture;
using kernel_test::KernelFolder;

using kernel_test::plate;
using kernel_test::steel;

struct Section {
  Qsgruppe copy;
  Qswert q;
};

Section section_of(Qsgruppe g) {
  Section s{std::move(g), {}};
  Fehlersatz f;
  std::string text;
  EXPECT_EQ(Qswerte(steel, s.copy, s.q, f, text), 0) << text;
  return s;
}

Section ipe300() {
  const kernel_test::DemoBeam111 beam;
  return Section{beam.kern.ergebnis.qsKopien.at(0), beam.ipe300()};
}

Schnittgroessen bending(double My, double N = 0.0) {
  Schnittgroessen f{};
  f[force_My] = My;
  f[force_N] = N;
  return f;
}

// With e = sqrt(240 / (sigma1 gammaM)) = 1 (sigma1 = 240 / 1.1 N/mm2):
//   table 12: 37.78 at psi = 1, 75.7 at psi = 0, 132.4 at psi = -1;
//   table 13, uniform compression: 12.94 (compressed edge inner), 12.92 (outer).
TEST(PlateLimit, ValuesOfTheTables) {
  const double c1 = 240000.0 / 1.1;
  struct Case {
    int table;
    bool inner;
    double psi, limit;
  };
  const Case cases[] = {{table_internal, true, 1.0, 37.78},
                        {table_internal, true, 0.0, 75.7},
                        {table_internal, true, -1.0, 132.4},
                        {table_outstand, true, 1.0, 12.94},
                        {table_outstand, false, 1.0, 12.92}};
  for (const Case& c : cases)
    EXPECT_NEAR(plate_limit(c.table, c.inner, c.psi, c1, 1.1), c.limit, 0.01 * c.limit) << c.table << " " << c.psi;
  // e scales with the compression: at a quarter of it the limits double
  EXPECT_NEAR(plate_limit(table_internal, true, 1.0, c1 / 4, 1.1), 2 * 37.78, 0.08);
}

// 1.11 at x = 3 m (116.1 kNm, sigma 208.4 N/mm2): flange b/t = 75 / 10.7 =
// 7.0 against 12.94 e = 12.94 sqrt(240 / (208.4 * 1.1)) = 13.2; the web
// in bending (psi = -1) against 132.4 e: fulfilled, result 0.
TEST(Btquers, Ipe300Fulfilled) {
  const Section s = ipe300();
  Auswertungssatz station;
  station_stresses(s.q, bending(116.1), StressRules{}, station);
  EXPECT_EQ(Btquers(s.copy, s.q, station, 1.1), 0);
  EXPECT_EQ(station.width_thickness, 0);
  EXPECT_NEAR(plate_limit(table_outstand, true, 1.0, 208.4e3, 1.1), 13.2, 0.05);
  // the flange outstands are 75 mm along the mid-line
  EXPECT_NEAR(
      std::fabs(s.q.parts.at(0).corners.at(0).y - s.q.parts.at(0).corners.at(s.q.parts[0].corners.size() / 2 - 1).y),
      0.075, 1e-6);
  // the stress of the plastic shape factors does not enter the check: at
  // 750 the station is checked with its elastic stresses
  StressRules plastic;
  plastic.plastic_factors = true;
  Auswertungssatz p;
  station_stresses(s.q, bending(116.1), plastic, p);
  ASSERT_EQ(p.code_shape, code_plastic);
  EXPECT_EQ(Btgrenz(s.q, 0, p, 1.1, table_outstand), Btgrenz(s.q, 0, station, 1.1, table_outstand));
}

// The welded I of plates 400 x 8 (web 400 x 8) over 6 m under G 30 kN/m:
// M = 1.35 * 30 * 6^2 / 8 = 182.25 kNm, Iy = 3.0904e-4 m4, z = 0.208 m:
// sigma = 122.7 N/mm2. The flange outstand has b/t = 200 / 8 = 25 against
// 12.92 sqrt(240 / (122.7 * 1.1)) = 17.2: table 13. The web (b/t = 51 in
// bending) passes table 12.
TEST(Btquers, WeldedIWithSlenderFlangesPlateByPlate) {
  const Section s = section_of(
      Qsgruppe{4, {plate(0, -0.204, 0, 0.4, 0.008), plate(0, 0, 90, 0.4, 0.008), plate(0, 0.204, 0, 0.4, 0.008)}});
  Auswertungssatz station;
  station_stresses(s.q, bending(182.25), StressRules{}, station);
  double sigma = 0.0;
  for (const Spannungszeile& l : station.lines)
    sigma = std::max(sigma, std::fabs(static_cast<double>(l.values[stress_sigma])));
  EXPECT_NEAR(sigma, 122.7e3, 0.01 * 122.7e3);
  EXPECT_EQ(Btquers(s.copy, s.q, station, 1.1), 0);
  EXPECT_EQ(station.width_thickness, table_outstand);

  // the flanges that are compressed fail, the tension flange passes
  const std::vector<PlateEnds> ends = plate_connectivity(s.q);
  int outstands = 0, internal = 0;
  for (std::size_t p = 0; p < s.q.parts.size(); ++p) {
    const bool both = ends[p].start_joined && ends[p].end_joined;
    both ? ++internal : ++outstands;
    const double z = s.q.parts[p].corners[0].z;
    const int result = Btgrenz(s.q, p, station, 1.1, both ? table_internal : table_outstand);
    if (both) EXPECT_EQ(result, 0);
    else EXPECT_EQ(result, z < 0 ? table_outstand : 0) << p << " z " << z;
  }
  EXPECT_EQ(internal, 1);
  EXPECT_EQ(outstands, 4);

  // a compact welded I (flanges 200 x 12) passes
  const Section compact = section_of(
      Qsgruppe{4, {plate(0, -0.206, 0, 0.2, 0.012), plate(0, 0, 90, 0.4, 0.008), plate(0, 0.206, 0, 0.2, 0.012)}});
  Auswertungssatz c;
  station_stresses(compact.q, bending(182.25), StressRules{}, c);
  Btquers(compact.copy, compact.q, c, 1.1);
  EXPECT_EQ(c.width_thickness, 0);
}

// Edge cases: a station without lines stays as it is; a plate section is
// not checked; a section without items is not checked (-1); a welded box
// of 10 mm walls 200 mm wide (b/t 20) under compression passes table 12
// (37.78 e with e > 1 below 218 N/mm2); a round tube 168.3 x 4 (d/t 42)
// under 200 N/mm2 of axial compression passes table 14 (90 - 20 = 70 times
// 240 / (200 * 1.1) = 76.4) and one of 168.3 x 2 (d/t 84) fails it.
TEST(Btquers, EdgeCases) {
  Auswertungssatz empty;
  empty.width_thickness = 12;
  const Section ipe = ipe300();
  EXPECT_EQ(Btquers(ipe.copy, ipe.q, empty, 1.1), 0);
  EXPECT_EQ(empty.width_thickness, 12);

  const Section flat = section_of(Qsgruppe{2, {plate(0, 0, 0, 0.5, 0.005)}});
  Auswertungssatz f;
  station_stresses(flat.q, bending(0.0, -400.0), StressRules{}, f);
  Btquers(flat.copy, flat.q, f, 1.1);
  EXPECT_EQ(f.width_thickness, 0);
  Btquers(Qsgruppe{}, flat.q, f, 1.1);
  EXPECT_EQ(f.width_thickness, -1);

  const Section box = section_of(Qsgruppe{4,
                                          {plate(0, -0.1, 0, 0.21, 0.01), plate(0, 0.1, 0, 0.21, 0.01),
                                           plate(-0.1, 0, 90, 0.19, 0.01), plate(0.1, 0, 90, 0.19, 0.01)}});
  Auswertungssatz b;
  station_stresses(box.q, bending(0.0, -0.2 * box.q.Ax * 1000.0 * 200.0), StressRules{}, b);
  Btquers(box.copy, box.q, b, 1.1);
  EXPECT_EQ(b.width_thickness, 0);

  for (const auto& [t, expected] : {std::pair{0.004, 0}, std::pair{0.002, table_tube}}) {
    QsItem tube;
    tube.kind = 4;
    tube.values = {};
    // rolled round tube: D3 outside diameter (d16), D5 wall (d18)
    tube.values[15] = 0.1683;
    tube.values[17] = t;
    for (int k : {1, 2, 3, 7, 8, 10, 12, 13}) tube.values[static_cast<std::size_t>(k - 1)] = 1.0;
    tube.values[16] = 0.1683;
    tube.values[18] = t;
    tube.values[11] = 0.08415;
    tube.values[12] = 0.08415;
    const Section r = section_of(Qsgruppe{4, {tube}});
    Auswertungssatz st;
    station_stresses(r.q, bending(0.0, -200e3 * r.q.Ax), StressRules{}, st);
    Btquers(r.copy, r.q, st, 1.1);
    EXPECT_EQ(st.width_thickness, expected) << t;
  }
}

}  // namespace
