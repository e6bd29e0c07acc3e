// The stresses of one station against hand calculations: the demo beams'
// IPE 300 in bending and shear (1.11), with the plastic shape factors and
// the raised comparison limit, the warping stress of the cantilever 1.13,
// the welded box under torsion, and the signs of the shear stresses (a
// channel's Vz against its warping torsion, a box's Vz against its
// torque, the Saint-Venant stress of an open plate), checked through the
// resultants of the stresses.
#include "beam/calc/stress_step.h"

#include <gtest/gtest.h>

#include <cmath>

#include "beam/calc/kernel_files.h"
#include "beam/calc/section_step.h"
#include "tests/beam/calc/demo_beam_111.h"
#include "tests/beam/calc/kernel_fixture.h"
#include "tests/beam/calc/section_items.h"
#include "tests/hand_values.h"

namespace {

using namespace kavo2;
using kernel_test::fixture;
using kernel_test::KernelFolder;

using kernel_test::plate;
using kernel_test::steel;

Qswert values_of(const Qsgruppe& g) {
  Qswert q;
  Fehlersatz f;
  std::string text;
  EXPECT_EQ(Qswerte(steel, g, q, f, text), 0) << text;
  return q;
}

// The IPE 300 of the demo beam 1.11 as the cross-section step gives it.
Qswert ipe300() { return kernel_test::DemoBeam111().ipe300(); }

double largest(const Auswertungssatz& s, int value) {
  double m = 0.0;
  for (const Spannungszeile& l : s.lines) m = std::max(m, std::fabs(static_cast<double>(l.values[value])));
  return m;
}

double largest_ratio(const Qswert& q, const Auswertungssatz& s, int kind) {
  double m = 0.0;
  for (const Spannungszeile& l : s.lines) {
    const double r = kind == kind_sigma ? sigma_ratio(q, l)
                     : kind == kind_tau ? tau_ratio(q, l)
                                        : comparison_ratio(q, l, s);
    m = std::max(m, r);
  }
  return m;
}

Schnittgroessen forces(std::initializer_list<std::pair<StationForce, double>> values) {
  Schnittgroessen f{};
  for (const auto& [k, v] : values) f[static_cast<std::size_t>(k)] = v;
  return f;
}

// 1.11, IPE 300 (Wy = 557 cm3, Sy = 314 cm3, s = 7.1 mm, Iy = 8356 cm4):
//   GK2 at x = 3 m: M = 25.8 * 6^2 / 8 = 116.1 kNm, sigma = M / Wy = 208.4 N/mm2,
//     ratio 208.4 / 218.2 = 0.955; with 750: 208.4 / 1.14 = 182.8, ratio 0.838;
//   at the supports: V = 25.8 * 3 = 77.4 kN, tau = V Sy / (Iy s) = 41.0 N/mm2,
//     ratio 41.0 / 126.0 = 0.33 (the mid-line model within 6 %).
TEST(StationStresses, Ipe300InBendingAndShear) {
  const Qswert q = ipe300();
  StressRules elastic;
  Auswertungssatz mid;
  station_stresses(q, forces({{force_My, 116.1}}), elastic, mid);
  EXPECT_LT(rel(largest(mid, stress_sigma), 208.4e3), 0.01) << largest(mid, stress_sigma);
  EXPECT_LT(rel(largest_ratio(q, mid, kind_sigma), 0.955), 0.01);
  EXPECT_EQ(mid.code_shape, code_elastic);
  EXPECT_EQ(mid.code_comparison, code_elastic);
  EXPECT_EQ(largest(mid, stress_tau), 0.0);
  std::size_t corners = 0;
  for (const Teilsatz& p : q.parts) corners += p.corners.size();
  EXPECT_EQ(mid.lines.size(), corners);

  StressRules plastic;
  plastic.plastic_factors = true;
  Auswertungssatz with_750;
  station_stresses(q, forces({{force_My, 116.1}}), plastic, with_750);
  EXPECT_EQ(with_750.code_shape, code_plastic);
  EXPECT_LT(rel(largest(with_750, stress_sigma), 182.8e3), 0.01);
  EXPECT_LT(rel(largest_ratio(q, with_750, kind_sigma), 0.838), 0.01);

  Auswertungssatz support;
  station_stresses(q, forces({{force_Vz, 77.4}}), elastic, support);
  EXPECT_LT(rel(largest(support, stress_tau), 41.0e3), 0.06) << largest(support, stress_tau);
  EXPECT_LT(rel(largest_ratio(q, support, kind_tau), 0.33), 0.06);
  // sigma-v of pure shear: sqrt(3) tau
  EXPECT_LT(rel(largest(support, stress_sigma_v), std::sqrt(3.0) * largest(support, stress_tau)), 1e-6);
}

// 749: the raised limit 1.1 SigRd holds for sigma-v when |sigma N + sigma M|
// stays within 0.8 SigRd = 174.5 N/mm2 at every corner: 116.1 kNm (208.4)
// does not, 90 kNm (161.6) does; never with torsion.
TEST(StationStresses, RaisedComparisonLimit) {
  const Qswert q = ipe300();
  StressRules rules;
  rules.raised_comparison = true;
  struct Case {
    double My;
    bool torsion;
    std::int16_t code;
  };
  for (const Case& c :
       {Case{116.1, false, code_elastic}, Case{90.0, false, code_raised}, Case{90.0, true, code_elastic}}) {
    rules.torsion = c.torsion;
    Auswertungssatz s;
    station_stresses(q, forces({{force_My, c.My}, {force_Vz, 40.0}}), rules, s);
    EXPECT_EQ(s.code_comparison, c.code) << c.My;
    const double limit = c.code == code_raised ? 1.1 * q.SigRd : q.SigRd;
    EXPECT_NEAR(largest_ratio(q, s, kind_comparison), largest(s, stress_sigma_v) / limit, 1e-6);
  }
}

// The plastic shape factors only for a doubly symmetric I whose plates
// meet the limits of the elastic-plastic method, within its N and V
// limits, and without torsion; for a section turned by 90 degrees sigma My
// is divided by 1.25 and sigma Mz by 1.14.
TEST(StationStresses, PlasticShapeFactorsWhereTheyApply) {
  const Qswert ipe = ipe300();
  // welded I of plates 400 x 8, web 400 x 8: flange outstands 200 / 8 = 25 > 11
  const Qswert slender = values_of(
      Qsgruppe{4, {plate(0, -0.204, 0, 0.4, 0.008), plate(0, 0, 90, 0.4, 0.008), plate(0, 0.204, 0, 0.4, 0.008)}});
  // monosymmetric welded I: compact plates, unequal flanges
  const Qswert mono = values_of(
      Qsgruppe{4, {plate(0, -0.156, 0, 0.2, 0.012), plate(0, 0, 90, 0.3, 0.008), plate(0, 0.156, 0, 0.12, 0.012)}});
  StressRules plastic;
  plastic.plastic_factors = true;
  const double Npl = ipe.Ax * ipe.SigRd;          // kN
  const double Vpl = ipe.hw * ipe.s * ipe.TauRd;  // kN along the web
  struct Case {
    const char* what;
    const Qswert* q;
    Schnittgroessen f;
    bool torsion;
    bool applied;
  };
  const Case cases[] = {
      {"IPE 300 in bending", &ipe, forces({{force_My, 100.0}}), false, true},
      {"IPE 300 with 0.09 Npl", &ipe, forces({{force_My, 100.0}, {force_N, -0.09 * Npl}}), false, true},
      {"IPE 300 with 0.11 Npl", &ipe, forces({{force_My, 100.0}, {force_N, -0.11 * Npl}}), false, false},
      {"IPE 300 with 0.24 Vpl", &ipe, forces({{force_My, 100.0}, {force_Vz, 0.24 * Vpl}}), false, true},
      {"IPE 300 with 0.26 Vpl", &ipe, forces({{force_My, 100.0}, {force_Vz, 0.26 * Vpl}}), false, false},
      {"IPE 300 with torsion", &ipe, forces({{force_My, 100.0}}), true, false},
      {"slender welded I", &slender, forces({{force_My, 100.0}}), false, false},
      {"monosymmetric I", &mono, forces({{force_My, 50.0}}), false, false},
  };
  for (const Case& c : cases) {
    plastic.torsion = c.torsion;
    Auswertungssatz s;
    station_stresses(*c.q, c.f, plastic, s);
    EXPECT_EQ(s.code_shape, c.applied ? code_plastic : code_elastic) << c.what;
    Auswertungssatz e;
    StressRules elastic;
    elastic.torsion = c.torsion;
    station_stresses(*c.q, c.f, elastic, e);
    EXPECT_LT(rel(largest(s, stress_sigma_My), largest(e, stress_sigma_My) / (c.applied ? 1.14 : 1.0)), 1e-6) << c.what;
  }

  // IPE 300 turned by 90 degrees: its strong axis is z
  Qsgruppe turned;
  {
    KernelFolder folder;
    folder.write(kernel_input_file, fixture("dat0011.arb2"));
    Rechkern kern;
    ASSERT_EQ(kern.Arb2les(kernel_input_file), 0);
    turned = kern.eingabe.qsGruppen.at(0);
  }
  turned.items.at(0).angle = 90.0;
  const Qswert q90 = values_of(turned);
  EXPECT_NEAR(q90.Win, 90.0, 1e-9);
  Auswertungssatz s, e;
  station_stresses(q90, forces({{force_My, 10.0}, {force_Mz, 50.0}}), StressRules{}, e);
  plastic.torsion = false;
  station_stresses(q90, forces({{force_My, 10.0}, {force_Mz, 50.0}}), plastic, s);
  ASSERT_EQ(s.code_shape, code_plastic);
  EXPECT_LT(rel(largest(s, stress_sigma_My), largest(e, stress_sigma_My) / 1.25), 1e-6);
  EXPECT_LT(rel(largest(s, stress_sigma_Mz), largest(e, stress_sigma_Mz) / 1.14), 1e-6);
}

// 1.13, IPE 300 cantilever at the clamp: B = 1.183 kNm2, omega = hs b / 4
// = 0.2893 * 0.150 / 4 = 0.01085 m2, Iw = 125 900 cm6:
//   sigma omega = B omega / Iw = 101.9 N/mm2; My = 27 kNm: 48.5 N/mm2;
//   sigma = 150.4 N/mm2, ratio 0.689; no 749 or 750 with torsion.
TEST(StationStresses, WarpingStressOfTheCantilever) {
  const Qswert q = ipe300();
  StressRules rules;
  rules.torsion = true;
  rules.raised_comparison = true;
  rules.plastic_factors = true;
  Auswertungssatz s;
  station_stresses(q, forces({{force_My, -27.0}, {force_Bx, 1.183}, {force_Mx, 1.0125}, {force_Ms, 1.0125}}), rules, s);
  EXPECT_LT(rel(largest(s, stress_sigma_omega), 101.9e3), 0.02) << largest(s, stress_sigma_omega);
  EXPECT_LT(rel(largest(s, stress_sigma_My), 48.5e3), 0.01);
  EXPECT_LT(rel(largest(s, stress_sigma), 150.4e3), 0.02) << largest(s, stress_sigma);
  EXPECT_LT(rel(largest_ratio(q, s, kind_sigma), 0.689), 0.02);
  EXPECT_EQ(s.code_shape, code_elastic);
  EXPECT_EQ(s.code_comparison, code_elastic);
  // without the torsion flag the bimoment gives no stress
  Auswertungssatz plain;
  station_stresses(q, forces({{force_My, -27.0}, {force_Bx, 1.183}}), StressRules{}, plain);
  EXPECT_EQ(largest(plain, stress_sigma_omega), 0.0);
}

// The mid-line point of corner k and the direction in which the part's
// shear stresses count positive (its signed thickness).
struct CornerFrame {
  double y, z, dy, dz;
};
CornerFrame frame(const Teilsatz& p, std::size_t k) {
  const std::size_t n = p.corners.size();
  const Ecksatz& c = p.corners[k];
  const Ecksatz& o = p.corners[n - 1 - k];
  const double ya = (p.corners[0].y + p.corners[n - 1].y) / 2, za = (p.corners[0].z + p.corners[n - 1].z) / 2;
  const double yb = (p.corners[n / 2 - 1].y + p.corners[n / 2].y) / 2,
               zb = (p.corners[n / 2 - 1].z + p.corners[n / 2].z) / 2;
  const double l = std::hypot(ya - yb, za - zb);
  const double s = p.t > 0 ? 1.0 : -1.0;
  return {(c.y + o.y) / 2, (c.z + o.z) / 2, s * (ya - yb) / l, s * (za - zb) / l};
}

// The resultants of the uniform shear stresses of the walls (the first
// face's corners, Simpson's rule along each part, which is exact for the
// quadratic flows of straight plates): Fy, Fz and the moment about (y0, z0).
struct Resultant {
  double Fy = 0, Fz = 0, M = 0;
};
Resultant resultant(const Qswert& q, const Auswertungssatz& s, double y0, double z0) {
  Resultant r;
  std::size_t line = 0;
  for (const Teilsatz& p : q.parts) {
    const std::size_t n = p.corners.size(), m = n / 2;
    const double t = std::fabs(p.t);
    const CornerFrame a = frame(p, 0), b = frame(p, m - 1);
    const double h = std::hypot(b.y - a.y, b.z - a.z) / static_cast<double>(m - 1);
    for (std::size_t k = 0; k < m; ++k) {
      const double w = (k == 0 || k == m - 1) ? 1.0 : (k % 2 == 1 ? 4.0 : 2.0);
      const CornerFrame c = frame(p, k);
      const double flow = s.lines[line + k].values[stress_tau] * t * w * h / 3.0;
      r.Fy += flow * c.dy;
      r.Fz += flow * c.dz;
      r.M += flow * ((c.y - y0) * c.dz - (c.z - z0) * c.dy);
    }
    line += n;
  }
  return r;
}

// A welded channel, web 200 mm at y = 0 (mid-line), flanges 100 mm towards
// +y, all 10 mm; corners divided finely enough for Simpson's rule to be
// exact. Vz alone: the flows carry Vz through the shear centre (moment 0
// about it); Ms alone: a pure torque Ms about x. A load through the web,
// Vz with the torque Ms = (y_web - y_M) Vz, leaves no moment about the web
// only with the right relative sign of the two shear stresses.
TEST(StationStresses, ChannelShearOfVzAgainstWarpingTorsion) {
  const Qswert q = values_of(Qsgruppe{
      6, {plate(0.0475, -0.1, 0, 0.105, 0.01), plate(0, 0, 90, 0.19, 0.01), plate(0.0475, 0.1, 0, 0.105, 0.01)}});
  ASSERT_GT(q.Iom, 0.0);
  const double yM = q.ym, zM = q.zm;  // from the centroid
  ASSERT_LT(yM, -q.ys - 0.01);        // behind the web
  const double Vz = 100.0;
  Auswertungssatz s;
  station_stresses(q, forces({{force_Vz, Vz}}), StressRules{}, s);
  Resultant r = resultant(q, s, yM, zM);
  EXPECT_NEAR(r.Fy, 0.0, 1e-3 * Vz);
  EXPECT_LT(rel(r.Fz, Vz), 0.01);
  EXPECT_NEAR(r.M, 0.0, 1e-3 * Vz * 0.1);

  const double Ms = 2.0;
  station_stresses(q, forces({{force_Ms, Ms}}), StressRules{}, s);
  r = resultant(q, s, yM, zM);
  EXPECT_NEAR(r.Fy, 0.0, 1e-3 * Ms);
  EXPECT_NEAR(r.Fz, 0.0, 1e-3 * Ms);
  EXPECT_LT(rel(r.M, Ms), 0.01) << r.M;

  // through the web (y = -ys from the centroid)
  const double y_web = -q.ys;
  station_stresses(q, forces({{force_Vz, Vz}, {force_Ms, (y_web - yM) * Vz}}), StressRules{}, s);
  r = resultant(q, s, y_web, zM);
  EXPECT_LT(rel(r.Fz, Vz), 0.01);
  EXPECT_NEAR(r.M, 0.0, 2e-3 * Vz * 0.1) << r.M;
  // The flows of Vz in the flanges turn about the web against the load's
  // sense, so the warping flow opposes them there; in the middle of the
  // web, where Vz's flow is largest, the two add.
  std::size_t line = 0;
  for (std::size_t p = 0; p < q.parts.size(); ++p) {
    const std::size_t n = q.parts[p].corners.size();
    const auto& v = s.lines[line + n / 4].values;  // the middle of the first face
    const bool web = std::fabs(q.parts[p].corners[0].z - q.parts[p].corners[n / 2 - 1].z) > 0.1;
    if (web) EXPECT_GT(v[stress_tau_Vz] * v[stress_tau_Ms], 0.0f) << p;
    else EXPECT_LT(v[stress_tau_Vz] * v[stress_tau_Ms], 0.0f) << p;
    line += n;
  }
}

// The welded box 200 x 200 x 10 mm (mid-line) under the design torque
// 13.5 kNm: tau = T / (2 Am t) = 13.5 / (2 * 0.04 * 0.01) = 16.9 N/mm2 in
// every wall (3 %); with Vz the torque's flow adds in the web at +y (a
// positive torque turns from y towards z, which is +z there) and opposes
// in the web at -y.
TEST(StationStresses, BoxTorsionFromTheCellFlow) {
  const Qswert q = values_of(Qsgruppe{4,
                                      {plate(0, -0.1, 0, 0.21, 0.01), plate(0, 0.1, 0, 0.21, 0.01),
                                       plate(-0.1, 0, 90, 0.19, 0.01), plate(0.1, 0, 90, 0.19, 0.01)}});
  ASSERT_TRUE(is_closed_section(q.typ));
  Auswertungssatz s;
  station_stresses(q, forces({{force_Mx, 13.5}, {force_Mp, 13.5}}), StressRules{}, s);
  for (const Spannungszeile& l : s.lines)
    EXPECT_LT(rel(std::fabs(static_cast<double>(l.values[stress_tau_Mp])), 16.875e3), 0.03)
        << l.part << " " << l.corner;
  const Resultant r = resultant(q, s, 0.0, 0.0);
  EXPECT_LT(rel(r.M, 13.5), 0.01) << r.M;

  station_stresses(q, forces({{force_Vz, 100.0}, {force_Mx, 13.5}, {force_Mp, 13.5}}), StressRules{}, s);
  double plus = 0.0, minus = 0.0;
  std::size_t line = 0;
  for (const Teilsatz& p : q.parts) {
    for (std::size_t k = 0; k < p.corners.size(); ++k) {
      const double tau = std::fabs(static_cast<double>(s.lines[line + k].values[stress_tau]));
      if (p.corners[k].y > 0.09) plus = std::max(plus, tau);
      if (p.corners[k].y < -0.09) minus = std::max(minus, tau);
    }
    line += p.corners.size();
  }
  EXPECT_GT(plus, minus + 2 * 16.0e3);
}

// An open plate along y under a positive torque: the Saint-Venant stress
// Mp t / It at the faces runs against y on the face at +z and along y on
// the face at -z; the direction in which the plate's stresses count is the
// one a positive Vy drives.
TEST(StationStresses, SaintVenantStressOfAnOpenPlate) {
  const Qswert q = values_of(Qsgruppe{2, {plate(0, 0, 0, 0.2, 0.01)}});
  Auswertungssatz shear, torque;
  station_stresses(q, forces({{force_Vy, 10.0}}), StressRules{}, shear);
  station_stresses(q, forces({{force_Mx, 0.1}, {force_Mp, 0.1}}), StressRules{}, torque);
  const Teilsatz& p = q.parts.at(0);
  const std::size_t mid = p.corners.size() / 4;
  const double along_y = shear.lines[mid].values[stress_tau] > 0 ? 1.0 : -1.0;
  ASSERT_GT(std::fabs(shear.lines[mid].values[stress_tau]), 0.0f);
  for (std::size_t k = 0; k < p.corners.size(); ++k) {
    const double tau = torque.lines[k].values[stress_tau_Mp] * along_y;  // along +y
    EXPECT_LT(rel(std::fabs(tau), 0.1 * 0.01 / q.It), 1e-6);
    EXPECT_LT(tau * p.corners[k].z, 0.0) << k;
  }
}

// The normal stresses of sections with Iyz (an angle and a Z of plates)
// give back the station's forces: integral sigma dA = N, integral sigma z
// dA = My, -integral sigma y dA = Mz (sigma is linear along each plate and
// across it, so Simpson's rule on the mid-line corners is exact, up to the
// mid-line model's corners at the joints: 3 %; a wrong Iyz term would miss
// by the order of Iyz / sqrt(Iy Iz), here more than 30 %).
TEST(StationStresses, NormalStressesOfUnsymmetricSectionsGiveBackTheForces) {
  const Qsgruppe angle{4, {plate(0.05, 0, 0, 0.1, 0.01), plate(-0.005, -0.045, 90, 0.1, 0.01)}};
  const Qsgruppe zed{
      4, {plate(-0.045, -0.1, 0, 0.1, 0.01), plate(0, 0, 90, 0.19, 0.008), plate(0.045, 0.1, 0, 0.1, 0.01)}};
  for (const Qsgruppe* g : {&angle, &zed}) {
    const Qswert q = values_of(*g);
    ASSERT_GT(std::fabs(q.Iyz), 1e-3 * std::sqrt(q.Iy * q.Iz));
    const Schnittgroessen f = forces({{force_N, 50.0}, {force_My, 10.0}, {force_Mz, -4.0}});
    Auswertungssatz s;
    station_stresses(q, f, StressRules{}, s);
    double N = 0, My = 0, Mz = 0;
    std::size_t line = 0;
    for (const Teilsatz& p : q.parts) {
      const std::size_t n = p.corners.size(), m = n / 2;
      const double t = std::fabs(p.t);
      const CornerFrame a = frame(p, 0), b = frame(p, m - 1);
      const double h = std::hypot(b.y - a.y, b.z - a.z) / static_cast<double>(m - 1);
      for (std::size_t k = 0; k < m; ++k) {
        const double w = (k == 0 || k == m - 1) ? 1.0 : (k % 2 == 1 ? 4.0 : 2.0);
        const CornerFrame c = frame(p, k);
        const double sigma =
            0.5 * (s.lines[line + k].values[stress_sigma] + s.lines[line + n - 1 - k].values[stress_sigma]);
        const double dA = t * w * h / 3.0;
        N += sigma * dA;
        My += sigma * c.z * dA;
        Mz -= sigma * c.y * dA;
      }
      line += n;
    }
    EXPECT_LT(rel(N, 50.0), 0.03) << N;
    EXPECT_LT(rel(My, 10.0), 0.03) << My;
    EXPECT_LT(rel(Mz, -4.0), 0.03) << Mz;
    EXPECT_GT(std::fabs(q.Iyz) / std::sqrt(q.Iy * q.Iz), 0.3);
  }
}

}  // namespace
