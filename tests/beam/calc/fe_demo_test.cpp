// The finite-element step on the kernel input files of the demo beams
// 1.11 to 1.15, against the beam formulas: section values and input
// checks as the driver runs them, then Femgang with the model of this
// build and the solver.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "beam/calc/fe_nodes.h"
#include "beam/calc/fe_step.h"
#include "beam/calc/input_checks.h"
#include "beam/calc/section_step.h"
#include "tests/beam/calc/kernel_fixture.h"
#include "tests/beam/calc/section_items.h"

namespace {

using namespace kavo2;
using kernel_test::fixture;
using kernel_test::KernelFolder;

// Reads the demo beam's kernel input (candidate k of its candidate file
// when it has one) and runs the steps up to and with the FE step; the
// FE step's result.
int fe_step_of(const char* name, Rechkern& kern, std::uint16_t k = 0) {
  KernelFolder folder;
  folder.write(kernel_input_file, fixture(std::string(name) + ".arb2"));
  if (k > 0) folder.write(candidate_file, fixture(std::string(name) + ".arb4"));
  std::uint16_t n = 1;
  EXPECT_EQ(kern.Arb2les(kernel_input_file), 0);
  if (k > 0) {
    EXPECT_EQ(kern.Arb4les(candidate_file, k, n), 0);
  }
  EXPECT_NE(Qsgang(kern), -1);
  EXPECT_NE(Eingpruef(kern), -1);
  const int result = Femgang(kern);
  // The node list of the last run stays within the node estimate (with
  // the first-order table's rows in a second run).
  EXPECT_FALSE(kern.rechzustand.netzknoten.empty());
  EXPECT_LE(kern.rechzustand.netzknoten.size(), Knotenschaetzung(kern.eingabe, kern.ergebnis));
  return result;
}

// The stations at x (two where the elements meet).
std::vector<Station> at(const Lastfall& lf, double x) {
  std::vector<Station> found;
  for (const Station& s : lf.stationen)
    if (std::abs(s.x - x) < 1e-9) found.push_back(s);
  return found;
}

// Forces and moments within 0.5 %.
void near(double got, double expected, const char* what) {
  EXPECT_NEAR(got, expected, 0.005 * std::abs(expected)) << what;
}

// 1.11: IPE 300, 6 m pinned, G 8 and Q 10 kN/m as load cases 1 and 2:
// M = qL²/8 = 36.0 and 45.0 kNm at 3 m, R = qL/2 = 24 and 30 kN (the
// support pushes against +z).
TEST(FeDemo, SingleSpan111) {
  Rechkern kern;
  ASSERT_EQ(fe_step_of("dat0011", kern), 0) << kern.fehler.Code2 << "/" << kern.fehler.Code3;
  ASSERT_EQ(kern.ergebnis.lastfaelle.size(), 2u);
  const double q[] = {8.0, 10.0};
  for (std::size_t lc = 0; lc < 2; ++lc) {
    const Lastfall& lf = kern.ergebnis.lastfaelle[lc];
    const std::vector<Station> middle = at(lf, 3.0);
    ASSERT_FALSE(middle.empty());
    for (const Station& s : middle) near(s.My, q[lc] * 36 / 8, "My(3 m)");
    const std::vector<Reaktion>& z = lf.reaktionen[reaction_z];
    ASSERT_EQ(z.size(), 2u);
    near(z[0].force, -q[lc] * 3, "Fz(0)");
    near(z[1].force, -q[lc] * 3, "Fz(6)");
    EXPECT_EQ(z[1].x, 6.0);
    for (const Station& s : lf.stationen) EXPECT_EQ(s.qs, 0);
    EXPECT_EQ(lf.stationen.size(), kern.ergebnis.lastfaelle[0].stationen.size());
  }
  EXPECT_EQ(kern.rechzustand.torsion, 0);
  EXPECT_TRUE(kern.ergebnis.erstordnung.empty());
  EXPECT_EQ(kern.fehler, Fehlersatz{});
}

// 1.12: two spans of 6 m, G 8 kN/m and Q 10 kN/m field by field. G:
// support moment -qL²/8 = -36.0 kNm, reactions 3qL/8, 10qL/8, 3qL/8 =
// 18/60/18 kN; Q on field 1: 7qL/16, 10qL/16, -qL/16 = 26.25/37.5/-3.75
// kN, on field 2 the mirror image.
TEST(FeDemo, TwoSpans112) {
  Rechkern kern;
  ASSERT_EQ(fe_step_of("dat0012", kern), 0) << kern.fehler.Code2 << "/" << kern.fehler.Code3;
  ASSERT_EQ(kern.ergebnis.lastfaelle.size(), 3u);
  struct Case {
    std::size_t lc;
    double M6;
    std::array<double, 3> R;
  };
  const Case cases[] = {
      {0, -36.0, {18.0, 60.0, 18.0}},
      {1, -22.5, {26.25, 37.5, -3.75}},
      {2, -22.5, {-3.75, 37.5, 26.25}},
  };
  for (const Case& c : cases) {
    const Lastfall& lf = kern.ergebnis.lastfaelle[c.lc];
    for (const Station& s : at(lf, 6.0)) near(s.My, c.M6, "My(6 m)");
    const std::vector<Reaktion>& z = lf.reaktionen[reaction_z];
    ASSERT_EQ(z.size(), 3u);
    for (std::size_t j = 0; j < 3; ++j) {
      near(-z[j].force, c.R[j], "reaction");
      EXPECT_EQ(z[j].x, 6.0 * static_cast<double>(j));
    }
  }
  // Q on field 1: M(x) = 26.25 x - 5 x² in field 1.
  for (const Station& s : kern.ergebnis.lastfaelle[1].stationen) {
    if (s.x > 6.0 + 1e-9) continue;
    EXPECT_NEAR(s.My, 26.25 * s.x - 5.0 * s.x * s.x, 0.005 * 34.45) << s.x;
  }
}

// 1.13: cantilever of 2 m, tip load 10 kN at ey = 75 mm (load case G):
// at the clamp Vz 10 kN, My = -20 kNm, T = 0.75 kNm, B = T/lambda
// tanh(lambda L); at the tip Mp = T (1 - 1/cosh(lambda L)), Ms = T /
// cosh(lambda L), with lambda from the section values (within 2 %).
TEST(FeDemo, CantileverWithTorsion113) {
  Rechkern kern;
  ASSERT_EQ(fe_step_of("dat0013", kern), 0) << kern.fehler.Code2 << "/" << kern.fehler.Code3;
  ASSERT_FALSE(kern.ergebnis.lastfaelle.empty());
  const Lastfall& lf = kern.ergebnis.lastfaelle[0];
  const double lambda = kern.ergebnis.section_records.at(0).lambda;
  EXPECT_NEAR(lambda, 0.785, 0.02 * 0.785);
  const double T = 0.75, L = 2.0;
  const Station clamp = at(lf, 0.0).at(0);
  const Station tip = at(lf, L).at(0);
  near(std::abs(clamp.Vz), 10.0, "Vz(0)");
  near(std::abs(clamp.My), 20.0, "My(0)");
  near(std::abs(clamp.Mx), T, "Mx(0)");
  EXPECT_NEAR(std::abs(clamp.Bx), T / lambda * std::tanh(lambda * L), 0.02 * 0.876);
  EXPECT_NEAR(std::abs(tip.Mp), T * (1 - 1 / std::cosh(lambda * L)), 0.02 * 0.451);
  EXPECT_NEAR(std::abs(tip.Ms), T / std::cosh(lambda * L), 0.02 * 0.299);
  EXPECT_EQ(kern.rechzustand.torsion, 1);
  near(std::abs(lf.reaktionen[reaction_z].at(0).force), 10.0, "Fz clamp");
  near(std::abs(lf.reaktionen[reaction_x].at(0).moment), T, "Mx clamp");
}

// 1.14: HEB 200 column, 4 m, N = -800 kN, sine imperfection L/300 in z,
// second order with E/1.1: Ncr = pi² E Iy / L² = 6708 kN, My(2 m) =
// N w0 / (1 - N/Ncr) = 12.11 kNm; no small-effect warning; the first-order
// table carries the imperfection 13.33 mm at mid-height.
TEST(FeDemo, SecondOrderColumn114) {
  Rechkern kern;
  EXPECT_EQ(fe_step_of("dat0014", kern), 0) << kern.fehler.Code2 << "/" << kern.fehler.Code3;
  EXPECT_EQ(kern.fehler, Fehlersatz{});
  EXPECT_EQ(kern.rechzustand.zweiteOrdnung, 1);
  ASSERT_EQ(kern.ergebnis.lastfaelle.size(), 1u);
  const Lastfall& lf = kern.ergebnis.lastfaelle[0];
  const double E = 2.1e8 / 1.1, Iy = kern.ergebnis.section_records.at(0).Iy, L = 4.0, N = 800.0, w0 = L / 300;
  const double Ncr = std::numbers::pi * std::numbers::pi * E * Iy / (L * L);
  EXPECT_NEAR(Ncr, 6708.0, 0.005 * 6708.0);
  const std::vector<Station> mid = at(lf, 2.0);
  ASSERT_FALSE(mid.empty());
  for (const Station& s : mid) near(std::abs(s.My), N * w0 / (1 - N / Ncr), "My(2 m)");
  for (const Station& s : lf.stationen) near(s.Nx, -N, "Nx");
  // The second run has the stations of the first, row by row.
  ASSERT_EQ(lf.stationen.size(), kern.ergebnis.erstordnung.size());
  for (std::size_t j = 0; j < lf.stationen.size(); ++j)
    EXPECT_NEAR(lf.stationen[j].x, kern.ergebnis.erstordnung[j].x, 1e-4) << j;
  bool found = false;
  for (const Erstordnung& row : kern.ergebnis.erstordnung) {
    if (std::abs(row.x - 2.0) > 1e-9) continue;
    found = true;
    EXPECT_NEAR(std::abs(row.Wz), w0, 0.01 * w0);
  }
  EXPECT_TRUE(found);
}

// 1.15, candidate 11 (IPE 300) with self weight: load case 1 is the self
// weight, 78.5 A over 6 m, each support 78.5 A 3 m = 1.267 kN.
TEST(FeDemo, SelfWeight115) {
  Rechkern kern;
  ASSERT_EQ(fe_step_of("dat0015", kern, 10), 0) << kern.fehler.Code2 << "/" << kern.fehler.Code3;
  ASSERT_EQ(kern.ergebnis.lastfaelle.size(), 3u);
  const double A = kern.ergebnis.section_records.at(0).Ax;
  EXPECT_NEAR(A, 53.8e-4, 0.005 * 53.8e-4);
  for (const Reaktion& r : kern.ergebnis.lastfaelle[0].reaktionen[reaction_z])
    near(-r.force, 78.5 * A * 3, "self weight");
}

}  // namespace

namespace {

// 1.11 by second order without deflection check, E/1.1, with a lateral
// sine imperfection of 20 mm over the span: the unrestrained IPE 300
// buckles laterally-torsionally at q_cr ~ 20.7 kN/m (C1 = 1.132, loads at
// the shear centre). The design load 1.35 * 8 + 1.5 * 10 = 25.8 kN/m lies
// above it: the solver refuses with its message (20/3/6); 1.35 * 8 = 10.8
// kN/m runs through. Without a deflection check the input writer gives
// the design factors as the run's factors (third and fourth).
kernel_test::Lines lateral_imperfection_111(double psi_Q) {
  kernel_test::Lines lines = fixture("dat0011.arb2");
  lines.at(1) = "  1\r";                                        // second order
  lines.at(5) = "          0.00000000 1.35 1.35 1.1 1.1\r";     // E / 1.1
  lines.at(10) = "          0.00000000          0.00000000\r";  // no deflection check
  const std::size_t y = kernel_test::find_line(lines, "#Y-Richtung\r");
  lines.at(y + 5) = "  1\r";  // one additional division in y:
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(y + 6), "  0  0  0.0  6.0  0.02\r");  // sine, 20 mm
  const std::size_t g = kernel_test::find_line(
      lines, " G  0          1.35000000          1.00000000          1.00000000          1.00000000\r");
  lines.at(g) = " G  0 1.35 1.0 1.35 1.0\r";
  const std::size_t q = kernel_test::find_line(
      lines, " Q  0          1.50000000          0.90000000          1.00000000          1.00000000\r");
  const std::string psi = std::to_string(psi_Q);
  lines.at(q) = " Q  0 1.5 " + psi + " 1.5 " + psi + "\r";
  return lines;
}

TEST(FeDemo, LateralTorsionalBucklingAboveTheCriticalLoad) {
  struct Case {
    double psi_Q;
    bool fails;
  };
  for (const Case c : {Case{1.0, true}, Case{0.0, false}}) {
    KernelFolder folder;
    folder.write(kernel_input_file, lateral_imperfection_111(c.psi_Q));
    Rechkern kern;
    ASSERT_EQ(kern.Arb2les(kernel_input_file), 0);
    ASSERT_NE(Qsgang(kern), -1);
    ASSERT_NE(Eingpruef(kern), -1) << kern.fehler.Code2 << "/" << kern.fehler.Code3;
    // The built model side, with the maxima of both runs kept.
    FeModelSteps steps = built_fe_model();
    std::vector<ResponseMaxima> maxima;
    LoadedPlanes planes;
    const auto planes_of = steps.loaded_planes;
    steps.loaded_planes = [&](const Rechkern& k) {
      maxima.push_back(response_maxima(k.ergebnis.lastfaelle));
      return planes = planes_of(k);
    };
    const int result = Femgang(kern, steps);
    if (c.fails) {
      EXPECT_EQ(result, -1);
      EXPECT_EQ(kern.fehler.Code1, 20);
      EXPECT_EQ(kern.fehler.Code2, step_fe);
      EXPECT_EQ(kern.fehler.Code3, fe_solver_failed);
      EXPECT_EQ(kern.ergebnis.solver_status, 3);
      EXPECT_NE(kern.ergebnis.solver_text.find("kritischen Last"), std::string::npos) << kern.ergebnis.solver_text;
    } else {
      EXPECT_EQ(result, 0) << kern.fehler.Code2 << "/" << kern.fehler.Code3 << " " << kern.ergebnis.solver_text;
      ASSERT_EQ(kern.ergebnis.lastfaelle.size(), 1u);
      // Lateral response from the imperfection: Mz and Wy; no warning.
      double Mz = 0.0;
      for (const Station& s : kern.ergebnis.lastfaelle[0].stationen) Mz = std::max(Mz, std::abs(double{s.Mz}));
      EXPECT_GT(Mz, 1.0);
      EXPECT_EQ(kern.fehler.Warnung, 0);
      // The unloaded y plane took the unit line load of the imperfection
      // shape in the first run: Mz = 1 kN/m * L² / 8 = 4.5 kNm. Its
      // second-order Mz (some 2.6 kNm) stays below it, and My, Wz are
      // unchanged, so counted as real first-order maxima they would call
      // the second-order effect small; counted as 0 they do not.
      ASSERT_EQ(maxima.size(), 1u);
      near(maxima[0].Mz, 1.0 * 36 / 8, "first-order Mz of the unit load");
      EXPECT_FALSE(planes.y);
      EXPECT_TRUE(planes.z);
      const ResponseMaxima second = response_maxima(kern.ergebnis.lastfaelle);
      EXPECT_TRUE(second_order_effect_small(maxima[0], second, LoadedPlanes{true, true}));
      EXPECT_FALSE(second_order_effect_small(maxima[0], second, planes));
    }
  }
}

}  // namespace

namespace {

using kernel_test::plate;

// A welded Z section (flanges 100 x 10 to either side, web 190 x 10): its
// principal axes are turned, so the solver computes in them and the reader
// turns the results back. Simply supported over 6 m, q = 10 kN/m in z at
// the shear centre (the centroid): in the section axes My = qL²/8 = 45
// kNm and Mz = 0 (statically determinate), and with D = Iy Iz - Iyz² the
// deflections w = 5 q L⁴ Iz / (384 E D) and v = 5 q L⁴ Iyz / (384 E D).
TEST(FeDemo, TurnedSectionResultsInTheSectionAxes) {
  KernelFolder folder;
  Rechkern kern;
  Eingabemodell& m = kern.eingabe;
  m.qsGruppen = {
      Qsgruppe{4, {plate(0.045, -0.1, 0, 0.1, 0.01), plate(0, 0, 90, 0.19, 0.01), plate(-0.045, 0.1, 0, 0.1, 0.01)}}};
  m.werkstoff1 = {2.1e8, 8.1e7, 0.04};
  m.werkstoff2 = {240000.0, 360000.0};
  m.werkstoff3 = {0.0, 1.35, 1.0, 1.0, 1.1};
  m.werkstoff4 = {1.2e-5, 68.2};
  for (auto& r : m.richtung) r.felder = {Feld{0, 4, 6.0}};
  Knoten held;
  held.translational = -1.0;
  m.richtung[direction_z].knoten = {held, held};
  m.richtung[direction_y].knoten = {held, held};
  Knoten x_start, x_end;
  x_start.axial = x_start.torsion = x_end.torsion = -1.0;
  m.richtung[direction_x].knoten = {x_start, x_end};
  Last q;
  q.kind = 'q';
  q.direction = 'Z';
  q.values = {0.0, 0.0, 0.0, 6.0};
  q.further = {10.0, 10.0};
  m.lasten = {q};
  m.einwirkungen = {Einwirkung{'G', 0, {1.0, 1.0, 1.0, 1.0}}};
  ASSERT_EQ(Qsgang(kern), 0) << kern.fehler.Code3 << " " << kern.ergebnis.section_library_text;
  ASSERT_EQ(Eingpruef(kern), 0) << kern.fehler.Code3;
  ASSERT_EQ(Femgang(kern), 0) << kern.fehler.Code2 << "/" << kern.fehler.Code3;
  const Qswert& s = kern.ergebnis.section_records.at(0);
  ASSERT_GT(std::abs(s.Iyz), 0.1 * s.Iz);  // turned indeed
  const double D = s.Iy * s.Iz - s.Iyz * s.Iyz;
  const double L = 6.0, E = 2.1e8, w = 5 * 10.0 * L * L * L * L / (384 * E * D);
  ASSERT_EQ(kern.ergebnis.lastfaelle.size(), 1u);
  const Lastfall& lf = kern.ergebnis.lastfaelle[0];
  const std::vector<Station> middle = at(lf, 3.0);
  ASSERT_FALSE(middle.empty());
  for (const Station& st : middle) {
    near(st.My, 45.0, "My(3 m)");
    EXPECT_NEAR(st.Mz, 0.0, 0.005 * 45.0);
    EXPECT_NEAR(st.Wz, w * s.Iz, 0.01 * w * s.Iz);
    EXPECT_NEAR(std::abs(st.Wy), w * std::abs(s.Iyz), 0.01 * w * std::abs(s.Iyz));
  }
  for (const Station& st : at(lf, 0.0)) {
    near(st.Vz, 30.0 * (st.Vz > 0 ? 1 : -1), "Vz(0)");
    EXPECT_NEAR(st.Vy, 0.0, 0.005 * 30.0);
  }
  for (const Reaktion& r : lf.reaktionen[reaction_z]) near(r.force, -30.0, "Fz");
  for (const Reaktion& r : lf.reaktionen[reaction_y]) EXPECT_NEAR(r.force, 0.0, 0.005 * 30.0);
}

}  // namespace

namespace {

// 1.12 by second order: all actions with their design factors in one load
// case (Q's field-wise patterns are not formed). The beam is held against
// twist at its ends only, so it buckles laterally over 12 m (Mcr some
// 100 kNm): with Q at 1.5 * 0.9 the solver refuses (20/3/6); with Q at
// psi 0, 1.35 * 8 = 10.8 kN/m on both spans. Without axial force and
// imperfection the second-order results are the first-order ones:
// support moment -qL²/8 = -48.6 kNm, reactions 3qL/8, 10qL/8, 3qL/8 =
// 24.3, 81.0, 24.3 kN; the effect is small, so the step returns the
// warning word 4. The second run has the first run's stations, the
// doubled ones at the middle support included.
TEST(FeDemo, TwoSpansBySecondOrder) {
  {
    KernelFolder folder;
    kernel_test::Lines lines = fixture("dat0012.arb2");
    lines.at(1) = "  1\r";
    folder.write(kernel_input_file, lines);
    Rechkern kern;
    ASSERT_EQ(kern.Arb2les(kernel_input_file), 0);
    ASSERT_NE(Qsgang(kern), -1);
    ASSERT_NE(Eingpruef(kern), -1);
    EXPECT_EQ(Femgang(kern), -1);
    EXPECT_EQ(kern.fehler.Code3, fe_solver_failed);
  }
  KernelFolder folder;
  kernel_test::Lines lines = fixture("dat0012.arb2");
  lines.at(1) = "  1\r";
  const std::size_t q_line = kernel_test::find_line(
      lines, " Q  1          1.50000000          0.90000000          1.50000000          0.90000000\r");
  lines.at(q_line) = " Q  1 1.5 0.0 1.5 0.0\r";
  folder.write(kernel_input_file, lines);
  Rechkern kern;
  ASSERT_EQ(kern.Arb2les(kernel_input_file), 0);
  ASSERT_NE(Qsgang(kern), -1);
  ASSERT_NE(Eingpruef(kern), -1) << kern.fehler.Code2 << "/" << kern.fehler.Code3;
  EXPECT_EQ(Femgang(kern), warning_second_order_small)
      << kern.fehler.Code2 << "/" << kern.fehler.Code3 << " " << kern.ergebnis.solver_text;
  EXPECT_EQ(kern.fehler.Code1, 20);
  EXPECT_EQ(kern.fehler.Code2, 0);
  EXPECT_EQ(kern.fehler.Warnung, warning_second_order_small);
  ASSERT_EQ(kern.ergebnis.lastfaelle.size(), 1u);
  const Lastfall& lf = kern.ergebnis.lastfaelle[0];
  const double q = 10.8, L = 6.0;
  const std::vector<Station> support = at(lf, 6.0);
  ASSERT_EQ(support.size(), 2u);
  for (const Station& s : support) near(s.My, -q * L * L / 8, "My(6 m)");
  const std::vector<Reaktion>& z = lf.reaktionen[reaction_z];
  ASSERT_EQ(z.size(), 3u);
  near(-z[0].force, 3 * q * L / 8, "R(0)");
  near(-z[1].force, 10 * q * L / 8, "R(6)");
  near(-z[2].force, 3 * q * L / 8, "R(12)");
  ASSERT_EQ(lf.stationen.size(), kern.ergebnis.erstordnung.size());
  for (std::size_t j = 0; j < lf.stationen.size(); ++j)
    EXPECT_NEAR(lf.stationen[j].x, kern.ergebnis.erstordnung[j].x, 1e-4) << j;
}

}  // namespace
