// The finite-element step: one run by first order, two by second order
// with the first-order deflection table and the small-effect warning, on
// solver input files of small beams written by the test's model side.
#include "beam/calc/fe_step.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>

#include "beam/calc/fe_input_file.h"
#include "tests/beam/calc/fe_test_beam.h"
#include "tests/beam/calc/kernel_fixture.h"

namespace {

using namespace kavo2;
using fe_test::Beam;
using kernel_test::KernelFolder;

// The model side of the test: the beam of each run written as its input
// file; the calls counted.
struct HandModel {
  Beam first_run;
  Beam second_run;
  LoadedPlanes planes;
  std::vector<std::int16_t> built;  // theorie of each run built
  int releases = 0;

  FeModelSteps steps() {
    FeModelSteps s;
    s.build = [this](Rechkern& kern) {
      const std::int16_t theorie = kern.eingabe.theorie;
      built.push_back(theorie);
      std::ofstream(fe_input_name(theorie != 0)) << fe_test::input_file(theorie == 0 ? first_run : second_run);
      return 0;
    };
    s.result_nodes = [this](const Rechkern& kern) {
      return fe_test::result_nodes(kern.eingabe.theorie == 0 ? first_run : second_run);
    };
    s.loaded_planes = [this](const Rechkern&) { return planes; };
    s.release = [this](Rechkern&) { ++releases; };
    return s;
  }
};

// A kernel whose model has one field of the beam's length in each
// direction and the given theory.
void prepare(Rechkern& kern, double length, std::int16_t theorie) {
  kern.eingabe = fe_test::one_field(length);
  kern.eingabe.theorie = theorie;
}

const Station& station_at(const Lastfall& lf, double x) {
  for (const Station& s : lf.stationen)
    if (std::abs(s.x - x) < 1e-9) return s;
  throw std::runtime_error("no station");
}

Beam span(int order, double q) {
  Beam b;
  b.order = order;
  b.length = 6.0;
  b.elements = 2;
  b.restraints = {fe_test::fork(true), {}, fe_test::fork(false)};
  b.output_points = {1.5};
  b.loads = fe_test::line_load(b, 1, q);
  return b;
}

TEST(FeStep, FirstOrderRunsTheSolverOnce) {
  KernelFolder folder;
  HandModel model;
  model.first_run = span(1, 8.0);
  Rechkern kern;
  prepare(kern, 6.0, 0);
  EXPECT_EQ(Femgang(kern, model.steps()), 0);
  EXPECT_EQ(model.built, std::vector<std::int16_t>{0});
  EXPECT_EQ(model.releases, 0);
  EXPECT_TRUE(std::filesystem::exists("fe000000.001"));
  EXPECT_FALSE(std::filesystem::exists("fe000001.000"));
  EXPECT_FALSE(std::filesystem::exists("fe000001.001"));
  EXPECT_EQ(kern.fehler, Fehlersatz{});
  EXPECT_EQ(kern.rechzustand.zweiteOrdnung, 0);
  EXPECT_TRUE(kern.ergebnis.erstordnung.empty());
  ASSERT_EQ(kern.ergebnis.lastfaelle.size(), 1u);
  EXPECT_NEAR(station_at(kern.ergebnis.lastfaelle[0], 1.5).My, 27.0, 27.0 * 0.005);  // q a b / 2
}

// HEB 200 column, 4 m, N = -800 kN, w0 = L/300 (E/1.1). The first run
// carries the unit line load of the imperfection shape with N in load
// case 1; the second the imperfection. My(L/2) = N w0 / (1 - N/Ncr) =
// 12.11 kNm; the first-order table holds the unit load's deflection
// 5 L⁴ / (384 E I). Neither plane carries a real transverse load: no
// warning.
TEST(FeStep, SecondOrderColumnRunsTwiceAndKeepsTheFirstOrderDeflection) {
  KernelFolder folder;
  HandModel model;
  Beam first;
  first.length = 4.0;
  first.elements = 8;
  first.section = fe_test::heb200;
  first.E = fe_test::E_steel / 1.1;
  first.restraints.assign(9, {});
  first.restraints[0] = fe_test::fork(true);
  first.restraints[8] = fe_test::fork(false);
  first.loads = fe_test::line_load(first, 1, 1.0);
  first.loads.push_back("8 1 PX -800 0.5 0 0");
  Beam second = first;
  second.order = 3;
  second.loads = {"8 1 PX -800 0.5 0 0"};
  const double L = 4.0, w0 = L / 300, N = 800.0;
  for (int i = 0; i <= 8; ++i) second.imperfection_z.push_back(w0 * std::sin(std::numbers::pi * i / 8));
  model.first_run = first;
  model.second_run = second;
  model.planes = LoadedPlanes{false, false};
  Rechkern kern;
  prepare(kern, L, 1);
  EXPECT_EQ(Femgang(kern, model.steps()), 0);
  EXPECT_EQ(model.built, (std::vector<std::int16_t>{0, 1}));
  EXPECT_EQ(model.releases, 1);
  EXPECT_EQ(kern.fehler, Fehlersatz{});
  EXPECT_EQ(kern.eingabe.theorie, 1);
  EXPECT_EQ(kern.rechzustand.zweiteOrdnung, 1);
  // The table: the 16 first-order stations, two at each inner node.
  const std::vector<Erstordnung>& table = kern.ergebnis.erstordnung;
  ASSERT_EQ(table.size(), 16u);
  const double EI = first.E * first.section.Iy;
  const double w_unit = 5 * L * L * L * L / (384 * EI);  // 0.307 mm
  int middle_rows = 0;
  for (const Erstordnung& row : table) {
    if (std::abs(row.x - 2.0) > 1e-9) continue;
    ++middle_rows;
    EXPECT_NEAR(row.Wz, w_unit, 0.01 * w_unit);
  }
  EXPECT_EQ(middle_rows, 2);
  EXPECT_DOUBLE_EQ(table.back().x, 4.0);
  // The second-order results replace the first-order ones.
  ASSERT_EQ(kern.ergebnis.lastfaelle.size(), 1u);
  const double Ncr = std::numbers::pi * std::numbers::pi * EI / (L * L);
  const double M = N * w0 / (1 - N / Ncr);
  EXPECT_NEAR(std::abs(station_at(kern.ergebnis.lastfaelle[0], 2.0).My), M, M * 0.005);
}

// A span by second order without axial force: the second-order moments
// equal the first-order ones, so the effect is small: 4 is added to the
// warning word and returned; the results stand.
TEST(FeStep, SecondOrderWithoutEffectWarns) {
  KernelFolder folder;
  HandModel model;
  model.first_run = span(1, 10.8);
  model.second_run = span(3, 10.8);
  model.planes = LoadedPlanes{false, true};
  Rechkern kern;
  prepare(kern, 6.0, 1);
  EXPECT_EQ(Femgang(kern, model.steps()), 4);
  EXPECT_EQ(kern.fehler.Code1, 20);
  EXPECT_EQ(kern.fehler.Code2, 0);
  EXPECT_EQ(kern.fehler.Code3, 0);
  EXPECT_EQ(kern.fehler.Warnung, warning_second_order_small);
  ASSERT_EQ(kern.ergebnis.lastfaelle.size(), 1u);
  EXPECT_NEAR(station_at(kern.ergebnis.lastfaelle[0], 3.0).My, 48.6, 48.6 * 0.005);  // 10.8 * 36 / 8
}

// A failure of the second run (above the critical load) is 20/3/6 with
// the solver's message; a failure of the model of the first run ends the
// step before the solver.
TEST(FeStep, FailuresEndTheStep) {
  {
    KernelFolder folder;
    HandModel model;
    model.first_run = span(1, 8.0);
    model.second_run = span(3, 8.0);
    model.second_run.loads.push_back("2 1 PX -90000 3 0 0");
    Rechkern kern;
    prepare(kern, 6.0, 1);
    EXPECT_EQ(Femgang(kern, model.steps()), -1);
    EXPECT_EQ(kern.fehler.Code1, 20);
    EXPECT_EQ(kern.fehler.Code2, step_fe);
    EXPECT_EQ(kern.fehler.Code3, fe_solver_failed);
    EXPECT_EQ(kern.ergebnis.solver_status, 3);
    EXPECT_NE(kern.ergebnis.solver_text.find("kritischen Last"), std::string::npos) << kern.ergebnis.solver_text;
  }
  {
    KernelFolder folder;
    FeModelSteps steps = HandModel{}.steps();
    int builds = 0;
    steps.build = [&builds](Rechkern& kern) {
      ++builds;
      set_error(kern.fehler, step_fe, fe_model_failed);
      return -1;
    };
    Rechkern kern;
    prepare(kern, 6.0, 1);
    EXPECT_EQ(Femgang(kern, steps), -1);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(kern.fehler.Code3, fe_model_failed);
    EXPECT_FALSE(std::filesystem::exists("fe000000.001"));
  }
}

// The warning rule, quantity by quantity (My, Mz, Wy, Wz), with the
// maxima of a plane without real loads counted as 0.
TEST(FeStep, SmallEffectRule) {
  struct Case {
    const char* what;
    ResponseMaxima first, second;
    LoadedPlanes planes;
    bool small;
  };
  const Case cases[] = {
      {"all equal", {10, 5, 0.01, 0.02}, {10, 5, 0.01, 0.02}, {}, true},
      {"exactly at 1/0.9", {0.9, 0.9, 0.9, 0.9}, {1.0, 1.0, 1.0, 1.0}, {}, true},
      {"My above", {0.8999, 0.9, 0.9, 0.9}, {1.0, 1.0, 1.0, 1.0}, {}, false},
      {"Wz above", {0.9, 0.9, 0.9, 0.8999}, {1.0, 1.0, 1.0, 1.0}, {}, false},
      {"all zero", {}, {}, {}, true},
      // Lateral-torsional buckling: the unit loads of the unloaded y plane
      // gave Mz and Wy by first order; any second-order Mz counts.
      {"unloaded y plane, second-order Mz", {36, 5, 0.004, 0.007}, {37, 1, 0.0005, 0.0071}, {false, true}, false},
      {"same without the rule", {36, 5, 0.004, 0.007}, {37, 1, 0.0005, 0.0071}, {true, true}, true},
      {"unloaded y plane without response", {36, 5, 0.004, 0.007}, {37, 0, 0, 0.0071}, {false, true}, true},
      {"unloaded z plane, second-order My", {1, 20, 0.01, 0.0003}, {0.1, 20, 0.01, 0}, {true, false}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(second_order_effect_small(c.first, c.second, c.planes), c.small) << c.what;
}

// Maxima of magnitudes over all load cases; the table has the stations of
// the first load case and the deflections of the last.
TEST(FeStep, MaximaAndDeflectionTable) {
  std::vector<Lastfall> cases(2);
  cases[0].stationen = {Station{}, Station{}};
  cases[0].stationen[0].x = 0.0, cases[0].stationen[1].x = 3.0;
  cases[0].stationen[1].My = -7.0f, cases[0].stationen[1].Wz = 0.002f;
  cases[1].stationen = cases[0].stationen;
  cases[1].stationen[1].Mz = 2.0f, cases[1].stationen[1].Wy = -0.004f, cases[1].stationen[1].Wz = 0.001f;
  const ResponseMaxima m = response_maxima(cases);
  EXPECT_EQ(m.My, 7.0);
  EXPECT_EQ(m.Mz, 2.0);
  EXPECT_EQ(m.Wy, static_cast<double>(0.004f));
  EXPECT_EQ(m.Wz, static_cast<double>(0.002f));
  const std::vector<Erstordnung> t = deflection_table(cases);
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[1].x, 3.0);
  EXPECT_EQ(t[1].Wy, static_cast<double>(-0.004f));
  EXPECT_EQ(t[1].Wz, static_cast<double>(0.001f));
}

}  // namespace

namespace {

// The planes with real loads from the load items of the run: forces and
// temperature gradients by their axis, point and distributed moments by
// the plane they bend, self weight in z.
TEST(FeStep, LoadedPlanesFromTheLoadItems) {
  struct Case {
    std::vector<std::string> codes;
    bool self_weight;
    bool y, z;
  };
  const Case cases[] = {
      {{}, false, false, false},
      {{}, true, false, true},
      {{"SWL"}, false, false, true},
      {{"SZG"}, false, false, true},
      {{"PV"}, false, true, false},
      {{"SYL"}, false, true, false},
      {{"MV"}, false, false, true},
      {{"MZ"}, false, true, false},
      {{"SUL", "PX", "MU"}, false, false, false},
      {{"BU", "SUM"}, false, false, false},
      {{"PW", "MW"}, false, true, true},
      {{"SVM"}, false, false, true},
      {{"SWM"}, false, true, false},
      {{"SZT"}, false, false, true},
  };
  for (const Case& c : cases) {
    Rechkern kern;
    kern.eingabe.werkstoff3[0] = c.self_weight ? 78.5 : 0.0;
    kern.rechzustand.netzknoten.resize(2);
    for (const std::string& code : c.codes) {
      Elementlast item;
      item.code = code;
      kern.rechzustand.netzknoten[0].elementlasten.push_back(item);
    }
    const LoadedPlanes p = loaded_planes(kern);
    std::string what;
    for (const std::string& code : c.codes) what += code + " ";
    EXPECT_EQ(p.y, c.y) << what;
    EXPECT_EQ(p.z, c.z) << what;
  }
}

// The reader's view of the node list: position, length factor, section
// and the restraint groups from the flags.
TEST(FeStep, ResultNodesFromTheNodeList) {
  namespace nf = node_flag;
  Rechkern kern;
  kern.rechzustand.netzknoten.resize(4);
  auto& n = kern.rechzustand.netzknoten;
  n[0].flags = nf::Tz | nf::Tx | nf::Rx | nf::joint_z;
  n[1].flags = nf::Wx, n[1].x = 1.5, n[1].laengenfaktor = 1.2, n[1].qs = 3;
  n[2].flags = nf::Ry;
  n[3].flags = nf::Rz | nf::joint_y;
  const std::vector<ResultNode> r = result_nodes(kern);
  ASSERT_EQ(r.size(), 4u);
  EXPECT_TRUE(r[0].x_group && !r[0].y_group && r[0].z_group);
  EXPECT_TRUE(r[1].x_group && !r[1].y_group && !r[1].z_group);
  EXPECT_EQ(r[1].x, 1.5);
  EXPECT_EQ(r[1].length_factor, 1.2);
  EXPECT_EQ(r[1].qs, 3);
  EXPECT_TRUE(!r[2].x_group && r[2].y_group && !r[2].z_group);
  EXPECT_TRUE(!r[3].x_group && !r[3].y_group && r[3].z_group);
}

}  // namespace

namespace {

// The protocol of a failed solver run carries the solver's message after
// the text of 20/3/6.
TEST(FeStep, ProtocolKeepsTheSolverMessage) {
  KernelFolder folder;
  folder.write("kavo.err", {"  20  3  6   FE-Programm meldet einen Fehler"});
  Rechkern kern;
  set_error(kern.fehler, step_fe, fe_solver_failed);
  kern.ergebnis.solver_status = 3;
  kern.ergebnis.solver_text = "FE-Rechnung: Last über der kritischen Last";
  ASSERT_EQ(kern.Arb9prot("arb9", "kavo.err"), 0);
  kernel_test::Lines lines = kernel_test::read_lines("arb9");
  for (std::string& line : lines)
    if (!line.empty() && line.back() == '\r') line.pop_back();
  const std::size_t at = kernel_test::find_line(lines, " FE-Programm meldet einen Fehler");
  ASSERT_LT(at + 2, lines.size()) << kernel_test::joined(lines);
  EXPECT_EQ(lines[at + 1], " Rechenkern: FE-Rechnung: Last über der kritischen Last");
  EXPECT_EQ(lines[at + 2], " ");
  EXPECT_EQ(lines[at + 3], std::string(69, '!'));
}

}  // namespace
