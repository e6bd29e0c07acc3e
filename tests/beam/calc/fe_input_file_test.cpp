// The solver input file: the demo beams 1.11 to 1.15 byte for byte against
// their golden files and solved by the solver against hand values, the
// sections of the file (control values, supports, releases, output points,
// properties, unit loads), the principal axes of turned sections and the
// Wagner constants of a monosymmetric I.
#include "beam/calc/fe_input_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <numbers>
#include <string>

#include "beam/calc/fe_nodes.h"
#include "beam/calc/input_checks.h"
#include "beam/calc/kernel_files.h"
#include "beam/calc/section_step.h"
#include "kernels/fea/fe_analysis.h"
#include "kernels/fea/fe_input.h"
#include "platform/system/files.h"
#include "tests/beam/calc/fe_model_fixture.h"
#include "tests/beam/calc/kernel_fixture.h"
#include "tests/beam/calc/section_items.h"
#include "tests/hand_values.h"

namespace {

using namespace fe_test;
using kernel_test::fixture;
using kernel_test::KernelFolder;
using kernel_test::Lines;


std::string read_text(const std::filesystem::path& file) {
  std::string text;
  for (const std::string& line : kernel_test::read_lines(file.string())) text += line + "\n";
  return text;
}

// A demo beam from its kernel input through the cross-section step, the
// input checks and the steps of the first analysis run into the folder.
struct DemoRun {
  KernelFolder folder;
  Rechkern kern;
  std::string text;  // the solver input file
  int result = -1;
  DemoRun(const std::string& beam, const std::function<void(Lines&)>& change = {}, int candidate = 0) {
    Lines arb2 = fixture(beam + ".arb2");
    if (change) change(arb2);
    folder.write(kernel_input_file, arb2);
    if (std::filesystem::exists(std::string(QUENDRA_TEST_DIR) + "/fixtures/" + beam + ".arb4"))
      folder.write(candidate_file, fixture(beam + ".arb4"));
    std::uint16_t n = 1;
    EXPECT_EQ(kern.Arb2les(kernel_input_file), 0);
    EXPECT_EQ(kern.Arb4les(candidate_file, static_cast<std::uint16_t>(candidate), n), 0);
    EXPECT_EQ(Qsgang(kern), 0) << kern.ergebnis.section_library_text;
    EXPECT_EQ(Eingpruef(kern), 0) << kern.fehler.Code3;
    kern.rechzustand.zweiteOrdnung = kern.eingabe.theorie;
    kern.eingabe.theorie = 0;
    result = Femodell(kern, folder.dir.path);
    text = read_text(folder.dir.path / "fe000000.000");
  }
};

// The solver's results of a file.
struct Solved {
  kernels::FeModel model;
  kernels::FeResult result;
  explicit Solved(const std::string& text) : model(kernels::read_fe_input(text)), result(kernels::compute_fe(model)) {}
  // The reaction at node (1-based) of the restraint kind along or about the
  // global axis (0 x, 1 y, 2 z) in load case lc (1-based).
  double reaction(int node, char kind, int axis, int lc) const {
    for (const kernels::FeReaction& r : result.reactions) {
      const kernels::FeSupport& s = model.supports[static_cast<std::size_t>(r.supports)];
      if (s.node != node || s.kind != kind || r.load_case != lc) continue;
      const auto& ref = model.ref_nodes[static_cast<std::size_t>(s.ref_node - 1)].xyz;
      const auto& at = model.nodes[static_cast<std::size_t>(node - 1)].xyz;
      if (std::fabs(ref[static_cast<std::size_t>(axis)] - at[static_cast<std::size_t>(axis)] - 1.0) < 1e-9)
        return r.value;
    }
    ADD_FAILURE() << "no reaction at node " << node << " " << kind << " " << axis;
    return 0.0;
  }
  // An internal force (index into FeStation::internal_forces) at the
  // station of element e (1-based) at local position x.
  double force(int e, int lc, double x, int k) const {
    for (const kernels::FeStation& s :
         result.stations[static_cast<std::size_t>(e - 1)][static_cast<std::size_t>(lc - 1)])
      if (std::fabs(s.x - x) < 1e-6) return s.internal_forces[static_cast<std::size_t>(k)];
    ADD_FAILURE() << "no station at " << x;
    return 0.0;
  }
  double largest(int lc, int k) const {
    double m = 0.0;
    for (const auto& element : result.stations)
      for (const kernels::FeStation& s : element[static_cast<std::size_t>(lc - 1)])
        m = std::max(m, std::fabs(s.internal_forces[static_cast<std::size_t>(k)]));
    return m;
  }
};
constexpr int Nx = 0, Mx = 3, My = 4, Bx = 6;

std::string golden(const std::string& name) { return read_text(std::string(QUENDRA_TEST_DIR) + "/fixtures/" + name); }

// Within 0.5 %, the solver's accuracy on these beams.
void expect_close(double value, double expected, const char* what) {
  EXPECT_LT(rel(value, expected), 0.005) << what << ": " << value << " for " << expected;
}

TEST(FeGolden, SimpleBeam111) {
  // One field of 6 m, IPE 300, pinned, fork supports; G 8 kN/m, Q 10 kN/m:
  // max M = q L²/8 = 36.0 and 45.0 kNm at 3 m, reactions q L / 2 = 24 and
  // 30 kN.
  DemoRun run("dat0011");
  ASSERT_EQ(run.result, 0);
  EXPECT_EQ(run.text, golden("dat0011.fe000"));
  Solved s(run.text);
  expect_close(std::fabs(s.force(1, 1, 3.0, My)), 36.0, "My(3) G");
  expect_close(std::fabs(s.force(1, 2, 3.0, My)), 45.0, "My(3) Q");
  for (int node : {1, 2}) {
    expect_close(std::fabs(s.reaction(node, 'T', 2, 1)), 24.0, "reaction G");
    expect_close(std::fabs(s.reaction(node, 'T', 2, 2)), 30.0, "reaction Q");
  }
  // E 2.1e8 undivided, nu = E / (2 G) - 1 = 2.1 / 1.62 - 1 = 0.2963; IPE 300
  // A 53.8 cm², Iy 8356, Iz 604 cm⁴ (0.5 %), It 20.1 cm⁴, Iw 125.9e3 cm⁶ (2 %).
  const kernels::FeMaterial& mat = s.model.materials[0];
  EXPECT_DOUBLE_EQ(mat.E, 2.1e8);
  EXPECT_NEAR(mat.nu, 0.2963, 5e-5);
  const kernels::FeProperty& p = s.model.properties[0];
  EXPECT_LT(rel(p.A, 53.8e-4), 0.005);
  EXPECT_LT(rel(p.Iy, 8356e-8), 0.005);
  EXPECT_LT(rel(p.Iz, 604e-8), 0.005);
  EXPECT_LT(rel(p.It, 20.1e-8), 0.02);
  EXPECT_LT(rel(p.Iw, 125.9e-9), 0.02);
  EXPECT_EQ(p.type, 1);
  EXPECT_EQ(p.ry, 0.0);  // doubly symmetric: ten values
}

TEST(FeGolden, TwoSpanBeam112) {
  // Two fields of 6 m, G 8 kN/m on both, Q 10 kN/m split field by field.
  // G: M_B = -q L²/8 = -36 kNm, reactions 3/8, 10/8, 3/8 of q L = 18, 60,
  // 18 kN. Q on field 1: 7/16, 10/16, -1/16 of q L = 26.25, 37.5, -3.75 kN;
  // on field 2 the mirror image.
  DemoRun run("dat0012");
  ASSERT_EQ(run.result, 0);
  EXPECT_EQ(run.text, golden("dat0012.fe000"));
  Solved s(run.text);
  ASSERT_EQ(s.result.n_load_cases, 3);
  expect_close(s.force(1, 1, 6.0, My), -36.0, "M_B G");
  const double G[] = {18.0, 60.0, 18.0};
  const double Q1[] = {26.25, 37.5, -3.75};
  for (int node = 1; node <= 3; ++node) {
    expect_close(-s.reaction(node, 'T', 2, 1), G[node - 1], "reaction G");
    expect_close(-s.reaction(node, 'T', 2, 2), Q1[node - 1], "reaction Q field 1");
    expect_close(-s.reaction(node, 'T', 2, 3), Q1[3 - node], "reaction Q field 2");
  }
}

TEST(FeGolden, TorsionCantilever113) {
  // Cantilever of 2 m, clamped with warping restrained, IPE 300; 10 kN at
  // the tip, 75 mm beside the web: T = 0.75 kNm. Clamp: 10 kN, 20 kNm, the
  // torque 0.75 kNm, and the bimoment T / lambda tanh(lambda L) with lambda
  // from the file's own section and material (2 %).
  DemoRun run("dat0013");
  ASSERT_EQ(run.result, 0);
  EXPECT_EQ(run.text, golden("dat0013.fe000"));
  Solved s(run.text);
  expect_close(std::fabs(s.reaction(1, 'T', 2, 1)), 10.0, "clamp force");
  expect_close(std::fabs(s.force(1, 1, 0.0, My)), 20.0, "clamp moment");
  expect_close(std::fabs(s.force(1, 1, 0.0, Mx)), 0.75, "torque");
  const kernels::FeProperty& p = s.model.properties[0];
  const kernels::FeMaterial& m = s.model.materials[0];
  const double G = m.E / (2.0 * (1.0 + m.nu));
  const double lambda = std::sqrt(G * p.It / (m.E * p.Iw));
  const double B = 0.75 / lambda * std::tanh(lambda * 2.0);
  EXPECT_NEAR(B, 0.876, 0.003);
  EXPECT_LT(rel(std::fabs(s.force(1, 1, 0.0, Bx)), B), 0.02) << s.force(1, 1, 0.0, Bx);
}

TEST(FeGolden, SecondOrderColumn114FirstRun) {
  // A second-order beam of 4 m under 800 kN axial: the first run is first
  // order with E / gamma_M = 2.1e8 / 1.1, N = -800 kN at every station, and
  // the unloaded plane carries the unit load SWL +1 kN/m: M(2) = 1 4²/8 = 2.
  DemoRun run("dat0014");
  ASSERT_EQ(run.result, 0);
  EXPECT_EQ(run.text, golden("dat0014.fe000"));
  EXPECT_NE(run.text.find("\nBERECHNUNG=1\n"), std::string::npos);
  EXPECT_NE(run.text.find(" 1 1 SWL 1.000000 0.000000 1.000000 4.000000\n"), std::string::npos);
  Solved s(run.text);
  EXPECT_NEAR(s.model.materials[0].E, 2.1e8 / 1.1, 1e3);
  for (const kernels::FeStation& st : s.result.stations[0][0]) EXPECT_NEAR(st.internal_forces[Nx], -800.0, 1e-6);
  expect_close(std::fabs(s.force(1, 1, 2.0, My)), 2.0, "M(2)");
}

TEST(FeGolden, Candidate11Of115) {
  // Candidate 11 of the automatic choice is IPE 300; self weight in load
  // case 1 with 78.5 kN/m³: reactions 78.5 A 3 m = 1.267 kN each.
  DemoRun run("dat0015", {}, 10);
  ASSERT_EQ(run.result, 0);
  EXPECT_EQ(run.text, golden("dat0015_k11.fe000"));
  EXPECT_NE(run.text.find("\nEIGENGEWICHT-LF=1\n"), std::string::npos);
  Solved s(run.text);
  EXPECT_EQ(s.model.self_weight_case, 1);
  EXPECT_EQ(s.model.materials[0].gamma, 78.5);
  const double A = s.model.properties[0].A;
  expect_close(A, 53.8e-4, "IPE 300 A");
  for (int node : {1, 2}) expect_close(std::fabs(s.reaction(node, 'T', 2, 1)), 78.5 * A * 3.0, "self weight");
  EXPECT_NEAR(78.5 * 53.8e-4 * 3.0, 1.267, 5e-4);
}

TEST(FeGolden, SelfWeightOfASecondOrderCalculationIsFactored) {
  // Unit weight 78.5 with self-weight factors 1.35: the second-order beam
  // writes 78.5 1.35 = 105.975, the first-order beam 78.5.
  struct Case {
    const char* beam;
    const char* werkstoff3;  // the beam's partial factors kept
    const char* material;
  } const cases[] = {
      {"dat0014", "  78.5 1.35 1.35 1.1 1.1", " 1 1.90909e+08 0.296296 105.975 1.2e-05"},
      {"dat0011", "  78.5 1.35 1.35 1.0 1.1", " 1 2.1e+08 0.296296 78.5 1.2e-05"},
  };
  for (const Case& c : cases) {
    DemoRun run(c.beam, [&c](Lines& arb2) { arb2[5] = c.werkstoff3; });
    ASSERT_EQ(run.result, 0) << c.beam;
    const std::size_t at = run.text.find("\nMATERIAL\n");
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(run.text.substr(at + 10, run.text.find('\n', at + 10) - at - 10), c.material) << c.beam;
  }
}

// A small beam in memory written by Feeingab into a folder.
struct Written : Beam {
  KernelFolder folder;
  explicit Written(const std::vector<double>& lengths) : Beam(lengths) {
    kern.eingabe.werkstoff1 = {2.1e8, 8.1e7, 0.04};
    kern.eingabe.werkstoff3 = {0.0, 1.35, 1.0, 1.1, 1.1};
    kern.eingabe.werkstoff4 = {1.2e-5, 68.2};
    Qswert& q = kern.ergebnis.section_records[0];
    q.Ax = 5.38e-3;
    q.Iy = 8.356e-5;
    q.Iz = 6.04e-6;
    q.It = 2.01e-7;
    q.Iom = 1.259e-7;
  }
  int write() {
    EXPECT_EQ(Fenetz(kern), 0);
    return Feeingab(kern.eingabe, kern, kern.ergebnis, folder.dir.path);
  }
  Lines lines() const { return kernel_test::read_lines((folder.dir.path / "fe000000.000").string()); }
  // The lines of a section from its header to the empty line.
  Lines section(const std::string& header) const {
    const Lines all = lines();
    Lines out;
    std::size_t i = kernel_test::find_line(all, header);
    for (++i; i < all.size() && !all[i].empty(); ++i) out.push_back(all[i]);
    return out;
  }
};

TEST(Feeingab, SupportsWithTheirReferenceNodes) {
  // Node 1 rigid in z, node 2 only a spring in z: one restraint line with
  // number 1, its own reference node and the spring.
  Written w({6.0});
  w.z().knoten = {support(-1.0), support(2500.0)};
  ASSERT_EQ(w.write(), 0);
  EXPECT_EQ(w.section("REFKNOTEN"),
            (Lines{" 1 0.000000 1.000000 0.000000", " 2 0.000000 0.000000 1.000000", " 3 6.000000 0.000000 1.000000"}));
  EXPECT_EQ(w.section("AUFLAGER KNOTEN=2"), (Lines{" T 1 3 2500.000000"}));
  EXPECT_EQ(w.section("AUFLAGER KNOTEN=1"), (Lines{" T 1 2 1000000000000000.000000"}));
}

TEST(Feeingab, ReleaseCodesOutputPointsAndProperties) {
  // A hinge in Z at 2 m of field 1 releases My at the end of element 1
  // (code 100); a torsion and warping hinge at the start of field 2
  // releases the start of element 3 (1001). Output points at 0 are not
  // listed. Section 2 carries no warping (2 8) and section 1 is not used:
  // the property numbers keep their gaps.
  Written w({3.0, 3.0});
  w.kern.ergebnis.section_records.push_back(w.kern.ergebnis.section_records[0]);
  w.kern.ergebnis.section_records[1].Iom = 0.0;
  for (Feld& f : w.z().felder) f.section = 1;
  w.z().gelenke = {{0, 0, 2.0}};
  w.x().gelenke = {{2, 1, 0.0}};
  ASSERT_EQ(w.write(), 0);
  EXPECT_EQ(w.section("STAHLBALKEN"), (Lines{" 1 1 2 1 2 1 0 100", " 2 2 3 1 2 2 0 0", " 3 3 4 1 2 3 1001 0"}));
  EXPECT_EQ(w.section("PROPERTY"), (Lines{" 2 0.00538 8.356e-05 6.04e-06 2.01e-07 0 0 0 2 8"}));
  w.nodes()[0].koordpunkte = {{1, 0.0}, {1, 1.5}};
  w.nodes()[1].koordpunkte = {{2, 0.0}};
  ASSERT_EQ(Feeingab(w.kern.eingabe, w.kern, w.kern.ergebnis, w.folder.dir.path), 0);
  EXPECT_EQ(w.section("STBALKAUSW"), (Lines{" 1 1 1 1 L M", "KOORDLIST", "  1.500000", "ENDLIST", " 2 1 2 1 L M",
                                            "KOORDLIST", "ENDLIST", " 3 1 3 1 L M"}));
}

TEST(Feeingab, UnitLoadsOfTheImperfectionShapeAlternateFromSupportToSupport) {
  // First run of a second-order calculation, no load in either plane, an
  // additional division in Z only: SWL of alternating sign between the
  // supports in z, starting at -1 and turning at every Tz restraint.
  Written w({4.0, 4.0});
  w.kern.rechzustand.zweiteOrdnung = 1;
  w.z().knoten = {support(-1.0), support(-1.0), Knoten{}};
  w.z().bereiche = {{0, 0, 0.0, 4.0, 0.01}};
  w.z().gelenke = {{0, 1, 2.0}};  // one more element in field 2
  ASSERT_EQ(w.write(), 0);
  EXPECT_EQ(w.section("STBALKLAST"),
            (Lines{" 1 1 SWL 1.000000 0.000000 1.000000 4.000000", " 2 1 SWL -1.000000 0.000000 -1.000000 2.000000",
                   " 3 1 SWL -1.000000 0.000000 -1.000000 2.000000"}));
  // A load in the z plane leaves none.
  Written loaded({4.0, 4.0});
  loaded.kern.rechzustand.zweiteOrdnung = 1;
  loaded.z().bereiche = w.z().bereiche;
  ASSERT_EQ(Fenetz(loaded.kern), 0);
  Elementlast l;
  l.direction = 'Z';
  l.code = "PW";
  l.value_start = 5.0;
  loaded.nodes()[0].elementlasten = {l};
  ASSERT_EQ(Feeingab(loaded.kern.eingabe, loaded.kern, loaded.kern.ergebnis, loaded.folder.dir.path), 0);
  EXPECT_EQ(loaded.section("STBALKLAST"), (Lines{" 1 1 PW 5.000000 0.000000 0.000000 0.000000"}));
}

TEST(Feeingab, MissingMaterialValueEndsTheFileAtItsHeader) {
  Written w({6.0});
  w.kern.eingabe.werkstoff3[3] = 0.0;
  EXPECT_EQ(w.write(), -1);
  const Lines all = w.lines();
  ASSERT_FALSE(all.empty());
  EXPECT_EQ(all.back(), "MATERIAL");
}

TEST(Feeingab, OldResultFileIsDeleted) {
  Written w({6.0});
  w.folder.dir.write("fe000000.001", "alt\n");
  ASSERT_EQ(w.write(), 0);
  EXPECT_FALSE(std::filesystem::exists(w.folder.dir.path / "fe000000.001"));
}

TEST(Feeingab, ImperfectionAndOffsetsOfAnInclinedBeam) {
  // Geometry kind 1 at 30 degrees: the z imperfection and offset split into
  // (z s, y, z c), the nodes lowered; kind 0 writes 0 as the first value.
  for (int kind : {0, 1}) {
    Written w({2.0});
    if (kind == 1) w.incline(30.0);
    ASSERT_EQ(Fenetz(w.kern), 0);
    w.nodes()[0].imperfZ = 0.02;
    w.nodes()[0].ez = 0.1;
    ASSERT_EQ(Feeingab(w.kern.eingabe, w.kern, w.kern.ergebnis, w.folder.dir.path), 0);
    const Lines imperfection = w.section("IMPERFECTION");
    ASSERT_EQ(imperfection.size(), 2u);
    EXPECT_EQ(imperfection[0], kind == 1 ? " 1 0.010000 0.000000 0.017321" : " 1 0.000000 0.000000 0.020000");
    EXPECT_EQ(w.section("STBALKEXC"), (Lines{kind == 1 ? " 1 0.050000 0.000000 0.086603 0.050000 0.000000 0.086603"
                                                       : " 1 0.000000 0.000000 0.100000 0.000000 0.000000 0.100000"}));
  }
}

// --- principal axes and Wagner constants ---------------------------------

using kernel_test::plate;
using kernel_test::steel;

// L 100x100x10 rolled (root radius 12, toe radius 6 mm), the centroid
// 28.2 mm from the backs of its legs; the tabulated values it does not use
// are set to 1.
QsItem angle_100x10() {
  QsItem item;
  item.kind = 3;
  item.values.fill(1.0);
  item.values[11] = 0.0282;  // D1
  item.values[12] = 0.0282;  // D2
  item.values[15] = 0.1;     // D3 width
  item.values[16] = 0.1;     // D4 height
  item.values[17] = 0.01;    // D5
  item.values[18] = 0.01;    // D6
  item.values[19] = 0.012;   // D7 root radius
  item.values[20] = 0.006;   // D8 toe radius
  item.values[21] = 0.0;
  item.values[22] = 0.0;
  item.values[23] = 0.0;
  return item;
}

Qswert values_of(const Qsgruppe& g) {
  Qswert q;
  Fehlersatz f;
  std::string text;
  EXPECT_EQ(Qswerte(steel, g, q, f, text), 0) << text;
  return q;
}

TEST(Hauptachsen, EqualAngleGoesInPrincipalAxes) {
  // L 100x100x10: Iy = Iz = 177 cm⁴ about the leg axes, the principal axes
  // at 45 degrees with I1 = 281 and I2 = 73 cm⁴ (section tables, 0.5 %);
  // the reference node lies along the first principal axis.
  const Qswert q = values_of(Qsgruppe{4, {angle_100x10()}});
  EXPECT_NEAR(std::fabs(q.Win), 45.0, 1e-6);
  const Hauptachsen a = principal_axes(q);
  ASSERT_TRUE(a.turned);
  EXPECT_LT(rel(a.Iy, 281e-8), 0.005) << a.Iy;
  EXPECT_LT(rel(a.Iz, 73e-8), 0.005) << a.Iz;
  // The product moment vanishes in the turned axes.
  const double Ivw = (q.Iy - q.Iz) * a.s * a.c + q.Iyz * (a.c * a.c - a.s * a.s);
  EXPECT_LT(std::fabs(Ivw), 1e-9 * q.Iy);
  // The shear centre (the heel's mid-line corner) keeps its distance from
  // the centroid.
  EXPECT_NEAR(std::hypot(a.ym, a.zm), std::hypot(q.ym, q.zm), 1e-12);

  Written w({3.0});
  w.kern.ergebnis.section_records = {q};
  ASSERT_EQ(Fenetz(w.kern), 0);
  Elementlast pw;
  pw.direction = 'Z';
  pw.code = "PW";
  pw.value_start = 10.0;
  pw.start = 1.5;
  w.nodes()[0].elementlasten = {pw};
  ASSERT_EQ(Feeingab(w.kern.eingabe, w.kern, w.kern.ergebnis, w.folder.dir.path), 0);
  const Lines property = w.section("PROPERTY");
  ASSERT_EQ(property.size(), 1u);
  const kernels::FeModel model = kernels::read_fe_input(kernel_test::joined(w.lines()));
  const kernels::FeProperty& p = model.properties[0];
  EXPECT_LT(rel(p.Iy, 281e-8), 0.005);
  EXPECT_LT(rel(p.Iz, 73e-8), 0.005);
  EXPECT_NE(p.rz, 0.0);  // monosymmetric about its first principal axis
  EXPECT_NEAR(p.ry, 0.0, 1e-6);
  const auto& ref = model.ref_nodes[0].xyz;
  EXPECT_NEAR(ref[1], a.c, 1e-6);
  EXPECT_NEAR(ref[2], a.s, 1e-6);
  // 10 kN along w splits into 10 s along v' and 10 c along w'.
  const double s = a.s, c = a.c;
  char v_line[80], w_line[80];
  std::snprintf(v_line, sizeof v_line, " 1 1 PV %f 1.500000 0.000000 0.000000", 10.0 * s);
  std::snprintf(w_line, sizeof w_line, " 1 1 PW %f 1.500000 0.000000 0.000000", 10.0 * c);
  EXPECT_EQ(w.section("STBALKLAST"), (Lines{v_line, w_line}));
}

// The angle as a simple beam of 3 m, forked at both ends, with the items
// of |items| on its one element and a station at midspan, solved.
struct AngleBeam : Written {
  Hauptachsen a;
  explicit AngleBeam(const std::vector<Elementlast>& items) : Written({3.0}) {
    kern.ergebnis.section_records = {values_of(Qsgruppe{4, {angle_100x10()}})};
    a = principal_axes(kern.ergebnis.section_records[0]);
    z().knoten = {support(-1.0), support(-1.0)};
    y().knoten = {support(-1.0), support(-1.0)};
    x().knoten = {x_support(-1.0, 0.0, -1.0), x_support(0.0, 0.0, -1.0)};
    EXPECT_EQ(Fenetz(kern), 0);
    nodes()[0].elementlasten = items;
    nodes()[0].koordpunkte = {{1, 1.5}};
    EXPECT_EQ(Feeingab(kern.eingabe, kern, kern.ergebnis, folder.dir.path), 0);
  }
};

TEST(Hauptachsen, TurnedElementCarriesItsLoadsInTheSectionAxes) {
  // 10 kN along the section's z at midspan: the turned element takes it in
  // its principal axes, the supports in y take nothing and those in z 5 kN
  // each; the moment PL/4 = 7.5 kNm splits into 7.5 c and 7.5 s about the
  // principal axes.
  Elementlast pw;
  pw.direction = 'Z';
  pw.code = "PW";
  pw.value_start = 10.0;
  pw.start = 1.5;
  AngleBeam b({pw});
  ASSERT_TRUE(b.a.turned);
  Solved s(kernel_test::joined(b.lines()));
  for (int node : {1, 2}) {
    expect_close(std::fabs(s.reaction(node, 'T', 2, 1)), 5.0, "reaction in z");
    EXPECT_NEAR(s.reaction(node, 'T', 1, 1), 0.0, 1e-6) << "reaction in y";
  }
  constexpr int Mz = 5;
  expect_close(std::fabs(s.force(1, 1, 1.5, My)), 7.5 * std::fabs(b.a.c), "My'");
  expect_close(std::fabs(s.force(1, 1, 1.5, Mz)), 7.5 * std::fabs(b.a.s), "Mz'");
}

TEST(Hauptachsen, TurnedTemperatureGradientBendsInItsOwnPlane) {
  // -10 and +10 K across the 100 mm of the angle's z extent: the free
  // curvature alpha 20 / 0.1 = 2.4e-3 1/m bends the simple beam in z only,
  // w(1.5) = 2.4e-3 3² / 8 = 2.7 mm, whatever the principal axes.
  Elementlast t;
  t.direction = 'Z';
  t.code = "SZT";
  t.start = 0.0;
  t.end = 3.0;
  t.value_start = -10.0;
  t.value_end = 10.0;
  AngleBeam b({t});
  EXPECT_EQ(b.section("TEMPERATUR").size(), 2u);  // one part per principal axis
  Solved s(kernel_test::joined(b.lines()));
  for (const kernels::FeStation& st : s.result.stations[0][0]) {
    if (std::fabs(st.x - 1.5) > 1e-6) continue;
    const double wv = st.deformation[1], ww = st.deformation[2];
    const double global_y = wv * b.a.c - ww * b.a.s;
    const double global_z = wv * b.a.s + ww * b.a.c;
    expect_close(std::fabs(global_z), 2.7e-3, "w in z");
    EXPECT_LT(std::fabs(global_y), 1e-3 * 2.7e-3) << global_y;
  }
}

TEST(Hauptachsen, SymmetricSectionsStayUnturned) {
  // Negligible Iyz: the section axes as they stand, also at 90 degrees.
  Qswert q;
  q.Iy = 6e-6;
  q.Iz = 8e-5;
  q.Win = 90.0;
  q.ym = 0.01;
  const Hauptachsen a = principal_axes(q);
  EXPECT_FALSE(a.turned);
  EXPECT_EQ(a.Iy, q.Iy);
  EXPECT_EQ(a.Iz, q.Iz);
  EXPECT_EQ(a.ym, 0.01);
}

TEST(Wagner, MonosymmetricWeldedIAgainstThePlates) {
  // Flanges 150 x 10 (top) and 250 x 15 (bottom), web 400 x 8; z from the
  // centroid 265.70 mm below the top: flange lines at z1 = -260.70 and
  // z2 = +151.80 mm. On the plates' mid-lines the web runs between the
  // flange lines (h = 412.5 mm), as in thin-walled theory.
  //   Iy (rectangles) = 2.41036e-4 m4
  //   shear centre between the flange lines in the ratio of the flanges'
  //   t b³/12: zM = z1 + 412.5 mm 19.53 / (2.81 + 19.53) = +99.88 mm
  //   ∫ z (y² + z²) dA = t1 z1 (b1³/12 + b1 z1²) + t2 z2 (b2³/12 + b2 z2²)
  //                      + tw (z2⁴ - z1⁴) / 4 = -1.94013e-5 m5
  //   ry = -1.94013e-5 / 2.41036e-4 - 2 0.09988 = -0.28025 m
  // and rz = 0 by symmetry about z. 0.5 %: the section library's shear
  // centre and second moments against the plate formulas.
  const double b1 = 0.150, t1 = 0.010, b2 = 0.250, t2 = 0.015, hw = 0.400, tw = 0.008;
  const Qsgruppe g{
      4, {plate(0, t1 / 2, 0, b1, t1), plate(0, t1 + hw / 2, 90, hw, tw), plate(0, t1 + hw + t2 / 2, 0, b2, t2)}};
  const Qswert q = values_of(g);
  EXPECT_LT(rel(q.Iy, 2.41036e-4), 1e-4);
  EXPECT_LT(rel(q.zm, 0.099882), 0.005) << q.zm;
  const Hauptachsen a = principal_axes(q);
  EXPECT_FALSE(a.turned);
  const Wagnerwerte w = wagner_constants(q, a);
  EXPECT_FALSE(w.doubly_symmetric);
  EXPECT_LT(rel(w.ry, -0.280255), 0.005) << w.ry;
  EXPECT_NEAR(w.rz, 0.0, 1e-9);
  // A doubly symmetric I has none.
  const Qswert i = values_of(
      Qsgruppe{4, {plate(0, -0.206, 0, 0.2, 0.012), plate(0, 0, 90, 0.4, 0.008), plate(0, 0.206, 0, 0.2, 0.012)}});
  EXPECT_TRUE(wagner_constants(i, principal_axes(i)).doubly_symmetric);
}

TEST(Gelenkachsen, OnePlaneHingeOnATurnedSectionIsRefused) {
  // 20/1/25 for a hinge in Z alone or Y alone on the angle; hinges in both
  // planes at one place and hinges on a symmetric section pass.
  const Qswert angle = values_of(Qsgruppe{4, {angle_100x10()}});
  struct Case {
    bool turned;
    bool z, y;
    int result;
  } const cases[] = {{true, true, false, -1}, {true, false, true, -1}, {true, true, true, 0}, {false, true, false, 0}};
  for (const Case& c : cases) {
    Beam b({3.0, 3.0});
    if (c.turned) b.kern.ergebnis.section_records = {angle};
    if (c.z) b.z().gelenke = {{0, 1, 0.0}};
    if (c.y) b.y().gelenke = {{0, 1, 0.0}};
    ASSERT_EQ(Fenetz(b.kern), 0);
    EXPECT_EQ(Gelenkachsen(b.kern), c.result) << c.turned << c.z << c.y;
    if (c.result == -1) {
      EXPECT_EQ(b.kern.fehler.Code1, 20);
      EXPECT_EQ(b.kern.fehler.Code2, 1);
      EXPECT_EQ(b.kern.fehler.Code3, 25);
      EXPECT_EQ(b.kern.fehler.Code4, 1);
    }
  }
}

TEST(Femodell, FailuresOfTheRunKeepTheirRecord) {
  // A missing partial factor is 20/3/3; a one-plane hinge on a turned
  // section 20/1/25 before any file is written.
  {
    Written w({6.0});
    w.kern.eingabe.werkstoff3[3] = 0.0;
    EXPECT_EQ(Femodell(w.kern, w.folder.dir.path), -1);
    EXPECT_EQ(w.kern.fehler, (Fehlersatz{20, 3, 3, 0, 0, 0, 0}));
  }
  {
    Written w({3.0, 3.0});
    w.kern.ergebnis.section_records = {values_of(Qsgruppe{4, {angle_100x10()}})};
    w.z().gelenke = {{0, 0, 1.0}};
    EXPECT_EQ(Femodell(w.kern, w.folder.dir.path), -1);
    EXPECT_EQ(w.kern.fehler, (Fehlersatz{20, 1, 25, 0, 0, 0, 0}));
    EXPECT_FALSE(std::filesystem::exists(w.folder.dir.path / "fe000000.000"));
  }
  {
    Written w({6.0});
    w.kern.eingabe.theorie = 1;  // the second-order run
    w.kern.rechzustand.zweiteOrdnung = 1;
    EXPECT_EQ(Femodell(w.kern, w.folder.dir.path), 0);
    EXPECT_TRUE(std::filesystem::exists(w.folder.dir.path / "fe000001.000"));
    const Lines head = {
        "", "STEUER", "BERECHNUNG=3", "LAST_SCHRITTE=1", "BALANCE_SCHRITTE=300", "ITERATION_SCHRITTE=0"};
    const Lines all = kernel_test::read_lines((w.folder.dir.path / "fe000001.000").string());
    EXPECT_EQ(Lines(all.begin(), all.begin() + 6), head);
    EXPECT_EQ(kernel_test::find_line(all, "STBALKAUSW"), all.size());  // no output stations in the second run
  }
}

}  // namespace
