// The solver run and its result file read back: small beams with
// closed-form results through the solver, and hand-written result files
// for the reader's rules (blocks, short reaction lines, load-case count,
// station merge, principal axes).
#include "beam/calc/fe_results.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "beam/calc/fe_input_file.h"
#include "tests/beam/calc/fe_test_beam.h"
#include "tests/beam/calc/kernel_fixture.h"

namespace {

using namespace kavo2;
using fe_test::Beam;
using kernel_test::KernelFolder;

struct SolverRun {
  Rechzustand zustand;
  Ergebnismodell ergebnis;
  Fehlersatz fehler;
  int felauf = 0;
  int feergeb = -1;
};

// Writes the beam's input file for the run, runs the solver and reads the
// result back (the current directory is a test folder).
SolverRun solve(const KernelFolder& folder, const Beam& b, std::int16_t theorie) {
  folder.dir.write(fe_input_name(theorie != 0), fe_test::input_file(b));
  SolverRun r;
  r.felauf = Felauf(theorie, r.ergebnis);
  if (r.felauf == 0)
    r.feergeb = Feergeb(fe_test::one_field(b.length), fe_test::result_nodes(b), fe_result_name(theorie != 0), r.zustand,
                        r.ergebnis, r.fehler);
  return r;
}

// The stations of a load case at x (two where elements meet).
std::vector<Station> stations_at(const Lastfall& lf, double x) {
  std::vector<Station> found;
  for (const Station& s : lf.stationen)
    if (std::abs(s.x - x) < 1e-9) found.push_back(s);
  return found;
}

// Relative closeness for results of the solver against hand values.
void expect_within(double got, double expected, double tolerance, const char* what) {
  EXPECT_NEAR(got, expected, std::abs(expected) * tolerance) << what;
}

// 6 m simply supported IPE 300 in two elements with a station at their
// quarter points; load case 1 G = 8 kN/m, load case 2 Q = 10 kN/m.
Beam simple_span() {
  Beam b;
  b.length = 6.0;
  b.elements = 2;
  b.restraints = {fe_test::fork(true), {}, fe_test::fork(false)};
  b.output_points = {1.5};
  b.loads = fe_test::line_load(b, 1, 8.0);
  for (const std::string& l : fe_test::line_load(b, 2, 10.0)) b.loads.push_back(l);
  return b;
}

// First order: M = qL²/8, V = R = qL/2, w = 5qL⁴/(384EI); the load cases
// in file order, the stations of two elements meeting at 3 m both kept.
TEST(FeSolverRun, SimplySupportedSpanGivesTheBeamFormulas) {
  KernelFolder folder;
  const Beam b = simple_span();
  const SolverRun r = solve(folder, b, 0);
  ASSERT_EQ(r.felauf, 0) << r.ergebnis.solver_text;
  ASSERT_EQ(r.feergeb, 0);
  ASSERT_EQ(r.ergebnis.lastfaelle.size(), 2u);
  const double L = 6.0;
  const double EI = fe_test::E_steel * fe_test::ipe300.Iy;
  for (std::size_t lc = 0; lc < 2; ++lc) {
    const double q = lc == 0 ? 8.0 : 10.0;
    const Lastfall& lf = r.ergebnis.lastfaelle[lc];
    ASSERT_EQ(lf.stationen.size(), 6u);  // 0, 1.5, 3 | 3, 4.5, 6
    const std::vector<Station> middle = stations_at(lf, 3.0);
    ASSERT_EQ(middle.size(), 2u);
    for (const Station& s : middle) {
      expect_within(s.My, q * L * L / 8, 0.005, "My(3 m)");  // 36.0 and 45.0 kNm, tension at +z
      expect_within(s.Wz, 5 * q * L * L * L * L / (384 * EI), 0.01, "Wz(3 m)");
      EXPECT_NEAR(s.Vz, 0.0, 1e-3 * q);
    }
    expect_within(stations_at(lf, 1.5).at(0).My, q * 1.5 * 4.5 / 2, 0.005, "My(1.5 m)");
    expect_within(std::abs(stations_at(lf, 0.0).at(0).Vz), q * L / 2, 0.005, "Vz(0)");
    // The supports push the beam up, against +z: 24 and 30 kN.
    const std::vector<Reaktion>& z = lf.reaktionen[reaction_z];
    ASSERT_EQ(z.size(), 2u);
    EXPECT_DOUBLE_EQ(z[0].x, 0.0);
    EXPECT_DOUBLE_EQ(z[1].x, 6.0);
    expect_within(z[0].force, -q * L / 2, 0.005, "Fz(0)");
    expect_within(z[1].force, -q * L / 2, 0.005, "Fz(6)");
    EXPECT_EQ(lf.reaktionen[reaction_y].size(), 2u);
    EXPECT_EQ(lf.reaktionen[reaction_x].size(), 2u);
    for (const Station& s : lf.stationen) EXPECT_EQ(s.Ms, s.Mx - s.Mp);
  }
  EXPECT_EQ(r.zustand.torsion, 0);
}

// Cantilever of 2 m, clamped with warping restrained, tip load 13.5 kN
// and tip torque T = 1.0125 kNm: My = -P L at the clamp; non-uniform
// torsion with lambda = sqrt(G It / (E Iw)): B(0) = T/lambda tanh(lambda L),
// Mp(L) = T (1 - 1/cosh(lambda L)), Ms(L) = T / cosh(lambda L).
TEST(FeSolverRun, CantileverWithTorqueGivesWarpingTorsion) {
  KernelFolder folder;
  Beam b;
  b.length = 2.0;
  b.elements = 4;
  b.restraints = {fe_test::clamp()};
  const double P = 13.5, T = 1.0125;
  b.loads = {"4 1 PW 13.5 0.5 0 0", "4 1 MU 1.0125 0.5 0 0"};
  const SolverRun r = solve(folder, b, 0);
  ASSERT_EQ(r.felauf, 0) << r.ergebnis.solver_text;
  ASSERT_EQ(r.feergeb, 0);
  ASSERT_EQ(r.ergebnis.lastfaelle.size(), 1u);
  const Lastfall& lf = r.ergebnis.lastfaelle[0];
  const fe_test::Section& q = fe_test::ipe300;
  const double G = fe_test::E_steel / (2 * (1 + fe_test::nu_steel));
  const double lambda = std::sqrt(G * q.It / (fe_test::E_steel * q.Iw));  // 0.785 1/m
  const double lL = lambda * b.length;
  const Station clamp = stations_at(lf, 0.0).at(0);
  const Station tip = stations_at(lf, 2.0).at(0);
  expect_within(clamp.My, -P * b.length, 0.005, "My(0)");  // 27 kNm, tension at the top
  expect_within(std::abs(clamp.Vz), P, 0.005, "Vz(0)");
  expect_within(clamp.Mx, T, 0.005, "Mx(0)");
  expect_within(std::abs(clamp.Bx), T / lambda * std::tanh(lL), 0.02, "Bx(0)");  // 1.183 kNm2
  expect_within(tip.Mp, T * (1 - 1 / std::cosh(lL)), 0.02, "Mp(L)");             // 0.609 kNm
  expect_within(tip.Ms, T / std::cosh(lL), 0.02, "Ms(L)");                       // 0.404 kNm
  EXPECT_NEAR(tip.Bx, 0.0, 1e-3);
  EXPECT_EQ(r.zustand.torsion, 1);
  // The clamp's reactions: Fz and My in the z list, Mx and Bx in the x list.
  const Reaktion& z = lf.reaktionen[reaction_z].at(0);
  expect_within(z.force, -P, 0.005, "Fz");
  expect_within(std::abs(z.moment), P * b.length, 0.005, "My reaction");
  const Reaktion& x = lf.reaktionen[reaction_x].at(0);
  expect_within(x.moment, -T, 0.005, "Mx reaction");
  expect_within(std::abs(x.bimoment), T / lambda * std::tanh(lL), 0.02, "Bx reaction");
  // Like the other reactions, the bimoment of the clamp at the element's
  // start is the negative of the beam's internal value there.
  expect_within(x.bimoment, -clamp.Bx, 0.005, "Bx reaction = -Bx(0)");
  expect_within(x.moment, -clamp.Mx, 0.005, "Mx reaction = -Mx(0)");
  EXPECT_EQ(lf.reaktionen[reaction_z].at(1).force, 0.0f);  // the free end has no support
  EXPECT_EQ(lf.reaktionen[reaction_z].at(1).x, 0.0);
}

// HEB 200 column of 4 m, pinned, N = -800 kN with a sine imperfection
// w0 = L/300 in z; E/1.1. Second order: My(L/2) = N w0 / (1 - N/Ncr),
// Ncr = pi² E I / L² = 6708 kN; the deflection added by the load is
// w0 (N/Ncr) / (1 - N/Ncr).
Beam column(double N) {
  Beam b;
  b.order = 3;
  b.length = 4.0;
  b.elements = 8;
  b.section = fe_test::heb200;
  b.E = fe_test::E_steel / 1.1;
  b.restraints.assign(9, {});
  b.restraints[0] = fe_test::fork(true);
  b.restraints[8] = fe_test::fork(false);
  const double w0 = 4.0 / 300;
  for (int i = 0; i <= 8; ++i) b.imperfection_z.push_back(w0 * std::sin(std::numbers::pi * i / 8));
  b.loads = {"8 1 PX " + fe_test::number(N) + " 0.5 0 0"};
  return b;
}

TEST(FeSolverRun, SecondOrderColumnAmplifiesTheImperfection) {
  KernelFolder folder;
  const double N = 800.0;
  const Beam b = column(-N);
  const SolverRun r = solve(folder, b, 1);
  ASSERT_EQ(r.felauf, 0) << r.ergebnis.solver_text;
  ASSERT_EQ(r.feergeb, 0);
  const double Ncr = std::numbers::pi * std::numbers::pi * b.E * b.section.Iy / (b.length * b.length);
  EXPECT_NEAR(Ncr, 6708.0, 1.0);
  const double w0 = b.length / 300;
  const Lastfall& lf = r.ergebnis.lastfaelle.at(0);
  const Station mid = stations_at(lf, 2.0).at(0);
  expect_within(std::abs(mid.My), N * w0 / (1 - N / Ncr), 0.005, "My(L/2)");  // 12.11 kNm
  expect_within(std::abs(mid.Wz), w0 * (N / Ncr) / (1 - N / Ncr), 0.01, "Wz(L/2)");
  for (const Station& s : lf.stationen) expect_within(s.Nx, -N, 0.005, "Nx");
  expect_within(lf.reaktionen[reaction_x].at(0).force, N, 0.005, "Fx(0)");
}

// Above the critical load the solver refuses: -1 with its status and
// message kept; below it the run goes through. The weak axis governs:
// Ncr,z = pi² E Iz / L² = 2359 kN.
TEST(FeSolverRun, AboveTheCriticalLoadTheSolverFailsWithItsMessage) {
  KernelFolder folder;
  SolverRun r = solve(folder, column(-7000.0), 1);
  EXPECT_EQ(r.felauf, -1);
  EXPECT_EQ(r.ergebnis.solver_status, 3);
  EXPECT_FALSE(r.ergebnis.solver_text.empty());
  EXPECT_FALSE(std::filesystem::exists("fe000001.001"));
  r = solve(folder, column(-2000.0), 1);
  EXPECT_EQ(r.felauf, 0) << r.ergebnis.solver_text;
  EXPECT_EQ(r.ergebnis.solver_status, 0);
  EXPECT_TRUE(r.ergebnis.solver_text.empty());
}

TEST(FeSolverRun, AMissingInputFileIsAFailedRun) {
  KernelFolder folder;
  Ergebnismodell e;
  EXPECT_EQ(Felauf(0, e), -1);
  EXPECT_EQ(e.solver_status, 1);
  EXPECT_FALSE(e.solver_text.empty());
}

// ---------------------------------------------------------------------------
// Hand-written result files.

// A station in the solver's layout: position and seven deformations,
// then eight internal forces.
std::string station(double x, const std::array<double, 7>& w, const std::array<double, 8>& f) {
  std::string s;
  char text[32];
  auto put = [&](double v) {
    std::snprintf(text, sizeof text, " %.9e", v);
    s += text;
  };
  put(x);
  for (double v : w) put(v);
  s += "\n";
  for (double v : f) put(v);
  return s + "\n";
}

const std::string station_head = "S STABWERTE\n c\n c\n c\n c\n c\n";
const std::string reaction_head = "A AUFLAGER\n c\n c\n c\n c\n";

// Two elements of 3 m on three nodes; the first and last node carry X, Y
// and Z groups, whose support reference nodes are 3, 4, 5 and 6, 7, 8.
std::vector<ResultNode> three_nodes() {
  std::vector<ResultNode> nodes(3);
  for (int i = 0; i < 3; ++i) nodes[static_cast<std::size_t>(i)].x = 3.0 * i;
  for (int i : {0, 2})
    nodes[static_cast<std::size_t>(i)].x_group = nodes[static_cast<std::size_t>(i)].y_group =
        nodes[static_cast<std::size_t>(i)].z_group = true;
  return nodes;
}

// Element e (1, 2), load case lc: stations at its ends with My = value
// and Mx = Mp = 0.
std::string element_block(int e, int lc, double My_start, double My_end) {
  std::string s = "     " + std::to_string(e) + "     " + std::to_string(lc) + "\n";
  s += station(0.0, {}, {0, 0, 0, 0, My_start, 0, 0, 0});
  s += station(3.0, {}, {0, 0, 0, 0, My_end, 0, 0, 0});
  return s;
}

struct Read {
  int result = 0;
  Rechzustand zustand;
  Ergebnismodell ergebnis;
  Fehlersatz fehler;
};

Read read_text(const KernelFolder& folder, const std::string& text, const std::vector<Erstordnung>& table = {},
               const std::vector<ResultNode>& nodes = three_nodes()) {
  folder.dir.write("fe000000.001", text);
  Read r;
  r.ergebnis.erstordnung = table;
  r.result = Feergeb(fe_test::one_field(6.0), nodes, "fe000000.001", r.zustand, r.ergebnis, r.fehler);
  return r;
}

const std::string good_stations = station_head + element_block(1, 1, 0, 10) + element_block(1, 2, 0, 20) +
                                  element_block(2, 1, 10, 0) + element_block(2, 2, 20, 0) + "*\n";

// The detail code of each damaged file (0: read).
TEST(FeResultFile, BlocksAndTheirFaults) {
  struct Case {
    const char* what;
    std::string text;
    std::int32_t code3;
  };
  const std::string reactions =
      reaction_head + "      1 TRAN       5     0.000000      1  -1.0e+01\n      2  -2.0e+01\n*\n";
  const Case cases[] = {
      {"stations and reactions", " title\n" + good_stations + "\n" + reactions, 0},
      {"no reaction block: zero reactions", good_stations, 0},
      {"no station block", reactions, fe_result_file_bad},
      {"empty file", "", fe_result_file_bad},
      {"file ends inside the captions", "S STABWERTE\n c\n", fe_result_file_bad},
      {"file ends inside the station block", station_head + element_block(1, 1, 0, 10), fe_result_file_bad},
      {"file ends inside a station",
       station_head + "     1     1\n" + station(0.0, {}, {}).substr(0, station(0.0, {}, {}).find('\n') + 1),
       fe_result_file_bad},
      {"a line of neither form", station_head + "     1     1\n x y\n*\n", fe_result_file_bad},
      {"station before any element header", station_head + station(0.0, {}, {}) + "*\n", fe_result_file_bad},
      {"element beyond the nodes", station_head + element_block(3, 1, 0, 0) + "*\n", fe_result_file_bad},
      {"load case 0", station_head + element_block(1, 0, 0, 0) + "*\n", fe_result_file_bad},
      {"header without stations only", station_head + "     1     1\n*\n", fe_result_file_bad},
      {"file ends inside the reaction block", good_stations + reaction_head + "      1 TRAN 5 0 1 1.0\n",
       fe_result_file_bad},
      {"kind with further letters", good_stations + reaction_head + "      1 TRANS 5 0 1 1.0\n*\n", fe_result_file_bad},
      {"kind longer than five letters", good_stations + reaction_head + "      1 WOELBX 3 0 1 1.0\n*\n",
       fe_result_file_bad},
      {"unknown kind", good_stations + reaction_head + "      1 DREH 5 0 1 1.0\n*\n", fe_result_file_bad},
      {"short form without a line before", good_stations + reaction_head + "      1  1.0\n*\n", fe_result_file_bad},
      {"no restraint group of that reference node", good_stations + reaction_head + "      1 TRAN 6 0 1 1.0\n*\n",
       fe_result_file_bad},
      {"node beyond the node list", good_stations + reaction_head + "      4 TRAN 5 0 1 1.0\n*\n", fe_result_file_bad},
      // A reaction whose load case has no stations lies beyond the records.
      {"reaction of a load case without stations", good_stations + reaction_head + "      1 TRAN 5 0 3 1.0\n*\n",
       fe_result_file_bad},
      {"load cases with different stations",
       station_head + element_block(1, 1, 0, 10) + element_block(1, 2, 0, 20) + element_block(2, 1, 10, 0) + "*\n",
       fe_result_file_bad},
  };
  for (const Case& c : cases) {
    KernelFolder folder;
    const Read r = read_text(folder, c.text);
    EXPECT_EQ(r.result, c.code3 == 0 ? 0 : -1) << c.what;
    EXPECT_EQ(r.fehler.Code1, c.code3 == 0 ? 0 : 20) << c.what;
    EXPECT_EQ(r.fehler.Code2, c.code3 == 0 ? 0 : step_fe) << c.what;
    EXPECT_EQ(r.fehler.Code3, c.code3) << c.what;
    EXPECT_EQ(r.fehler.Code4, 0) << c.what;
    if (c.code3 == 0) {
      ASSERT_EQ(r.ergebnis.lastfaelle.size(), 2u) << c.what;
      EXPECT_EQ(r.ergebnis.lastfaelle[1].stationen.size(), 4u) << c.what;
    }
  }
}

TEST(FeResultFile, AMissingFileIs4) {
  KernelFolder folder;
  Read r;
  EXPECT_EQ(Feergeb(fe_test::one_field(6.0), three_nodes(), "fe000000.001", r.zustand, r.ergebnis, r.fehler), -1);
  EXPECT_EQ(r.fehler.Code3, fe_result_file_open);
}

// Reactions by group and kind: the short form repeats node, kind and
// reference node for the next load case; the rotation of a Y group (about
// y) goes to the Z list with Fz, that of a Z group to the Y list with Fy; a joint without a line keeps zeros and
// position 0.
TEST(FeResultFile, ReactionsGoToTheJointsOfTheirDirection) {
  KernelFolder folder;
  const std::string text = good_stations + reaction_head +
                           "      1 TRAN       3     0.000000      1   5.0e+00\n"  // node 1 X group: Fx
                           "      1 WOELB      3     0.000000      1   0.5\n"      // Bx
                           "      1 TRAN       5     0.000000      1  -1.0e+01\n"  // Z group: Fz, lc 1
                           "      2  -2.0e+01\n"                                   // Fz, lc 2
                           "      3 ROT        7     0.000000      1   3.0\n"      // node 3 Y group: My
                           "      3 ROT        8     0.000000      2   4.0\n"      // Z group: Mz
                           "      3 TRAN       7     0.000000      2   7.0\n"      // Y group: Fy
                           "*\n";
  const Read r = read_text(folder, text);
  ASSERT_EQ(r.result, 0);
  const auto& lc1 = r.ergebnis.lastfaelle[0].reaktionen;
  const auto& lc2 = r.ergebnis.lastfaelle[1].reaktionen;
  EXPECT_EQ(lc1[reaction_x][0].force, 5.0f);
  EXPECT_EQ(lc1[reaction_x][0].bimoment, 0.5f);
  EXPECT_EQ(lc1[reaction_z][0].force, -10.0f);
  EXPECT_EQ(lc2[reaction_z][0].force, -20.0f);
  EXPECT_EQ(lc2[reaction_z][0].x, 0.0);
  EXPECT_EQ(lc1[reaction_z][1].moment, 3.0f);
  EXPECT_EQ(lc1[reaction_z][1].x, 6.0);
  EXPECT_EQ(lc2[reaction_y][1].moment, 4.0f);
  EXPECT_EQ(lc2[reaction_y][1].x, 6.0);
  EXPECT_EQ(lc2[reaction_y][1].force, 7.0f);
  EXPECT_EQ(lc2[reaction_y][0].force, 0.0f);
  EXPECT_EQ(lc1[reaction_x][1].x, 0.0);  // no line: zeros
}

// A support node between the joints of its direction has no reaction
// record: refused, never written over the end joint.
TEST(FeResultFile, AReactionWithoutItsJointIsRefused) {
  KernelFolder folder;
  std::vector<ResultNode> nodes = three_nodes();
  nodes[1].z_group = true;  // reference node 6 now belongs to the middle node at 3 m
  const Read r = read_text(folder, good_stations + reaction_head + "      2 TRAN 6 0 1 1.0\n*\n", {}, nodes);
  EXPECT_EQ(r.result, -1);
  EXPECT_EQ(r.fehler.Code3, fe_result_file_bad);
  // With a joint at 3 m (two fields) the same line is read.
  KernelFolder folder2;
  folder2.dir.write("fe000000.001", good_stations + reaction_head + "      2 TRAN 6 0 1 1.0\n*\n");
  Eingabemodell m = fe_test::one_field(6.0);
  m.richtung[direction_z].felder = {Feld{0, 5, 3.0}, Feld{0, 5, 3.0}};
  Read r2;
  ASSERT_EQ(Feergeb(m, nodes, "fe000000.001", r2.zustand, r2.ergebnis, r2.fehler), 0);
  EXPECT_EQ(r2.ergebnis.lastfaelle[0].reaktionen[reaction_z].at(1).force, 1.0f);
  EXPECT_EQ(r2.ergebnis.lastfaelle[0].reaktionen[reaction_z].at(1).x, 3.0);
}

// The load-case count is the highest number in either block, whatever the
// last line says.
TEST(FeResultFile, LoadCaseCountIsTheHighestOfAllBlocks) {
  KernelFolder folder;
  const Read r = read_text(folder, good_stations + reaction_head + "      1 TRAN 5 0 2 1.0\n      1 2.0\n*\n");
  ASSERT_EQ(r.result, 0);
  ASSERT_EQ(r.ergebnis.lastfaelle.size(), 2u);
  EXPECT_EQ(r.ergebnis.lastfaelle[0].reaktionen[reaction_z][0].force, 2.0f);
  EXPECT_EQ(r.ergebnis.lastfaelle[1].reaktionen[reaction_z][0].force, 1.0f);
  EXPECT_EQ(r.ergebnis.lastfaelle[1].stationen.at(1).My, 20.0f);
}

// Positions along the beam from the element's start node and length
// factor; Ms = Mx - Mp; torsion flagged from Mx or Bx.
TEST(FeResultFile, StationPositionsAndTorsion) {
  KernelFolder folder;
  std::vector<ResultNode> nodes = three_nodes();
  nodes[1].length_factor = 2.0;  // local positions twice the positions along the beam
  nodes[1].qs = 4;
  const std::string text = station_head + "     2     1\n" + station(0.0, {}, {0, 0, 0, 5, 0, 0, 0, 2}) +
                           station(6.0, {}, {0, 0, 0, 5, 0, 0, 0.5, 3}) + "*\n";
  const Read r = read_text(folder, text, {}, nodes);
  ASSERT_EQ(r.result, 0);
  const auto& rows = r.ergebnis.lastfaelle.at(0).stationen;
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_DOUBLE_EQ(rows[1].x, 6.0);  // 3 m + 6 m / 2
  EXPECT_EQ(rows[0].qs, 4);
  EXPECT_EQ(rows[0].Ms, 3.0f);
  EXPECT_EQ(rows[1].Ms, 2.0f);
  EXPECT_EQ(r.zustand.torsion, 1);
}

// Second run: the first station of an element merges with the row before
// where the first-order table has an interior, undoubled station; where
// the first order had two stations both stay. The mean of both ends.
TEST(FeResultFile, StationMergeAtUndoubledFirstOrderStations) {
  KernelFolder folder;
  // First order: 0, 1.5, 3, 3, 4.5, 6 (two elements meeting at 3 m).
  const std::vector<Erstordnung> table = {{0.0, 0, 0}, {1.5, 0, 0}, {3.0, 0, 0}, {3.0, 0, 0}, {4.5, 0, 0}, {6.0, 0, 0}};
  // Second run: four elements of 1.5 m.
  std::vector<ResultNode> nodes(5);
  for (int i = 0; i < 5; ++i) nodes[static_cast<std::size_t>(i)].x = 1.5 * i;
  auto element = [](int e, double My_start, double My_end) {
    return "     " + std::to_string(e) + "     1\n" + station(0.0, {0, 0, 0.01}, {0, 0, 0, 0, My_start, 0, 0, 0}) +
           station(1.5, {0, 0, 0.02}, {0, 0, 0, 0, My_end, 0, 0, 0});
  };
  const std::string text =
      station_head + element(1, 0, 10) + element(2, 12, 20) + element(3, 20, 12) + element(4, 10, 0) + "*\n";
  const Read r = read_text(folder, text, table, nodes);
  ASSERT_EQ(r.result, 0);
  const auto& rows = r.ergebnis.lastfaelle.at(0).stationen;
  ASSERT_EQ(rows.size(), table.size());
  for (std::size_t j = 0; j < rows.size(); ++j) EXPECT_DOUBLE_EQ(rows[j].x, table[j].x) << j;
  EXPECT_EQ(rows[1].My, 11.0f);  // (10 + 12) / 2
  EXPECT_FLOAT_EQ(rows[1].Wz, 0.015f);
  EXPECT_EQ(rows[2].My, 20.0f);
  EXPECT_EQ(rows[3].My, 20.0f);
  EXPECT_EQ(rows[4].My, 11.0f);
  // Without the table (first order) every station stays.
  KernelFolder folder2;
  EXPECT_EQ(read_text(folder2, text, {}, nodes).ergebnis.lastfaelle.at(0).stationen.size(), 8u);
}

// A turned section: the solver's values in the principal axes (v, w) go
// back into the section axes, y = c v - s w, z = s v + c w, for Wy/Wz,
// Fiy/Fiz, Vy/Vz and My/Mz; the other values stay.
TEST(FeResultFile, TurnedSectionsGoBackToTheSectionAxes) {
  KernelFolder folder;
  std::vector<ResultNode> nodes = three_nodes();
  const double theta = std::numbers::pi / 6;  // 30 degrees
  nodes[0].c = std::cos(theta);
  nodes[0].s = std::sin(theta);
  const std::string text = station_head + "     1     1\n" +
                           station(0.0, {7, 1, 0, 8, 0, 2, 9}, {5, 0, 3, 6, 4, 0, 0.5, 1}) + station(3.0, {}, {}) +
                           "*\n";
  const Read r = read_text(folder, text, {}, nodes);
  ASSERT_EQ(r.result, 0);
  const Station& s = r.ergebnis.lastfaelle.at(0).stationen.at(0);
  const double c = std::cos(theta), sn = std::sin(theta);
  EXPECT_FLOAT_EQ(s.Wy, static_cast<float>(c * 1));
  EXPECT_FLOAT_EQ(s.Wz, static_cast<float>(sn * 1));
  EXPECT_FLOAT_EQ(s.Fiy, static_cast<float>(-sn * 2));
  EXPECT_FLOAT_EQ(s.Fiz, static_cast<float>(c * 2));
  EXPECT_FLOAT_EQ(s.Vy, static_cast<float>(-sn * 3));
  EXPECT_FLOAT_EQ(s.Vz, static_cast<float>(c * 3));
  EXPECT_FLOAT_EQ(s.My, static_cast<float>(c * 4));
  EXPECT_FLOAT_EQ(s.Mz, static_cast<float>(sn * 4));
  EXPECT_EQ(s.Wx, 7.0f);
  EXPECT_EQ(s.Fix, 8.0f);
  EXPECT_EQ(s.Fixd, 9.0f);
  EXPECT_EQ(s.Nx, 5.0f);
  EXPECT_EQ(s.Mx, 6.0f);
  EXPECT_EQ(s.Bx, 0.5f);
  EXPECT_EQ(s.Mp, 1.0f);
}

}  // namespace
