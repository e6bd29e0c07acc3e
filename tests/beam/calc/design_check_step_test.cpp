// The design-check step on load cases fed by hand (the closed-form results
// of a simply supported beam and of a cantilever): the governing values of
// the demo beam 1.11, the evaluation points and the result file's
// combination data, the plastic shape factors, the flags of the kinds not
// checked, the welded I whose slender flanges fail the Sigma kind, and the
// welded box whose torsion stresses come from the cell flow.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "beam/calc/check_step.h"
#include "beam/calc/kernel_driver.h"
#include "beam/calc/kernel_files.h"
#include "beam/calc/kernel_status.h"
#include "beam/calc/result_file.h"
#include "beam/calc/section_step.h"
#include "beam/calc/stress_step.h"
#include "tests/beam/calc/demo_beam_111.h"
#include "tests/beam/calc/kernel_fixture.h"
#include "tests/beam/calc/result_bytes.h"
#include "tests/beam/calc/section_items.h"
#include "tests/hand_values.h"

namespace {

using namespace kavo2;
using kernel_test::fixture;
using kernel_test::KernelFolder;

using kernel_test::plate;

// A uniform load q [kN/m] on a simply supported span L with EI [kNm2]:
// stations every L/10 with V = q (L/2 - x), M = q x (L - x) / 2 and
// w = q x (L^3 - 2 L x^2 + x^3) / (24 EI), reactions q L / 2.
Lastfall simple_span(double q, double L, double EI, char kind) {
  Lastfall lc;
  lc.kind = kind;
  for (int i = 0; i <= 10; ++i) {
    const double x = L * i / 10.0;
    Station s;
    s.x = x;
    s.Vz = static_cast<float>(q * (L / 2 - x));
    s.My = static_cast<float>(q * x * (L - x) / 2);
    s.Wz = static_cast<float>(q * x * (L * L * L - 2 * L * x * x + x * x * x) / (24 * EI));
    lc.stationen.push_back(s);
  }
  lc.reaktionen[reaction_z] = {Reaktion{0.0, static_cast<float>(q * L / 2), 0, 0},
                               Reaktion{L, static_cast<float>(q * L / 2), 0, 0}};
  return lc;
}

Lastkombination combination(std::uint16_t type, std::vector<float> T, std::vector<float> G) {
  return Lastkombination{type, std::move(T), std::move(G)};
}

// The demo beam 1.11 up to its load cases: IPE 300, 6 m, G 8 and Q 10
// kN/m; GK1 G alone (1.35), GK2 G and Q (1.35, 1.5), deflections with the
// factors 1.0; one evaluation point at 3 m.
struct Beam111 : kernel_test::DemoBeam111 {
  Beam111() {
    const double EI = kern.eingabe.werkstoff1[0] * kern.ergebnis.section_records[0].Iy;
    kern.ergebnis.lastfaelle = {simple_span(8.0, 6.0, EI, 'G'), simple_span(10.0, 6.0, EI, 'Q')};
    kern.ergebnis.kombinationen = {combination(1, {1.35f, 0.0f}, {1.0f, 0.0f}),
                                   combination(2, {1.35f, 1.5f}, {1.0f, 1.0f})};
    kern.eingabe.auswertungspunkte = {Auswertungspunkt{0, 3.0}};
  }
};

// 1.11: Sigma governs in GK2 at x = 3 m: M = 116.1 kNm, sigma = M / Wy =
// 208.4 N/mm2, ratio 0.955, codes 747/747; Tau at a support: V = 77.4 kN,
// tau = V Sy / (Iy s) = 41 N/mm2, ratio 0.33 (6 %); deflection at 18 kN/m:
// 5 q L^4 / (384 EI) = 17.3 mm against 20 mm, ratio 0.865; the flanges
// meet table 13; the local kinds are not checked; no error, no warning.
TEST(Nachwgang, DemoBeam111) {
  Beam111 b;
  Rechkern& kern = b.kern;
  ASSERT_EQ(Nachwgang(kern), 0);
  EXPECT_EQ(kern.fehler, Fehlersatz{});
  const auto& n = kern.ergebnis.nachweise;
  const Qswert& q = kern.ergebnis.section_records[0];

  const Nachweissumme& sigma = n[kind_sigma];
  EXPECT_EQ(sigma.nicht_erfuellt, check_fulfilled);
  EXPECT_EQ(sigma.combination, 1);
  EXPECT_EQ(sigma.station, 5);
  EXPECT_EQ(sigma.value_code, stress_sigma);
  ASSERT_EQ(sigma.ratios.size(), 11u);
  EXPECT_LT(rel(sigma.ratios[5], 0.955), 0.01);
  EXPECT_NEAR(sigma.governing.x, 3.0, 1e-12);
  EXPECT_EQ(sigma.governing.code_shape, code_elastic);
  EXPECT_EQ(sigma.governing.code_comparison, code_elastic);
  EXPECT_EQ(sigma.governing.width_thickness, 0);
  const Spannungszeile& line = sigma.governing.lines.at(static_cast<std::size_t>(sigma.line));
  EXPECT_LT(rel(std::fabs(line.values[stress_sigma]), 208.4e3), 0.01);

  const Nachweissumme& tau = n[kind_tau];
  EXPECT_EQ(tau.combination, 1);
  EXPECT_TRUE(tau.station == 0 || tau.station == 10) << tau.station;
  EXPECT_LT(rel(tau.ratios[0], 0.33), 0.06);
  const Spannungszeile& tline = tau.governing.lines.at(static_cast<std::size_t>(tau.line));
  EXPECT_LT(rel(std::fabs(tline.values[stress_tau]), 41.0e3), 0.06);
  EXPECT_NEAR(tline.values[stress_tau] / q.TauRd, tau.ratios[static_cast<std::size_t>(tau.station)], 1e-5);

  const Nachweissumme& wz = n[kind_deflection_z];
  EXPECT_EQ(wz.value_code, 2);
  EXPECT_EQ(wz.station, 5);
  EXPECT_EQ(wz.combination, 1);
  EXPECT_EQ(wz.nicht_erfuellt, check_fulfilled);
  EXPECT_NEAR(5 * 18.0 * std::pow(6.0, 4) / (384 * 2.1e8 * q.Iy), 0.0173, 0.0002);
  EXPECT_TRUE(wz.ratios.empty());
  // no deflection in y: no governing value
  EXPECT_EQ(n[kind_deflection_y].value_code, 0);

  EXPECT_EQ(n[kind_local_y].nicht_erfuellt, check_not_made);
  EXPECT_EQ(n[kind_local_z].nicht_erfuellt, check_not_made);

  // the evaluation point at 3 m: one record per combination
  ASSERT_EQ(kern.ergebnis.evaluation_records.size(), 2u);
  EXPECT_EQ(kern.ergebnis.evaluation_records[0].combination, 0);
  EXPECT_EQ(kern.ergebnis.evaluation_records[1].combination, 1);
  for (const Auswertungssatz& a : kern.ergebnis.evaluation_records) {
    EXPECT_NEAR(a.x, 3.0, 1e-12);
    EXPECT_EQ(a.width_thickness, 0);
    EXPECT_FALSE(a.lines.empty());
  }
}

// The result file of the stress step: the head, two combination records at
// 12 with their counts (2 reactions in Z, 11 stations), the factors and the
// combined stations and reactions where the records point: GK2 at 3 m has
// My = 25.8 * 36 / 8 = 116.1 kNm and Wz = 17.3 mm (the G factors), its
// reactions 77.4 kN.
TEST(Spannung, CombinationDataOfTheResultFile) {
  Beam111 b;
  ASSERT_EQ(Auswpkt(b.kern), 0);
  ASSERT_EQ(Spannung(b.kern), 0);
  EXPECT_TRUE(b.kern.ergebnis.result_file_started);
  // the stress step's part lies beside the result file until the result
  // writer finishes it
  EXPECT_FALSE(std::filesystem::exists(b.folder.dir.path / result_file));
  const std::string bytes = b.folder.dir.read(working_copy_name(result_file));
  auto i32 = [&](std::size_t at) { return result_test::i32_at(bytes, at); };
  auto u16 = [&](std::size_t at) { return result_test::u16_at(bytes, at); };
  auto f32 = [&](std::size_t at) { return static_cast<double>(result_test::f32_at(bytes, at)); };
  ASSERT_GE(bytes.size(), 12u + 2 * 36u);
  EXPECT_EQ(i32(0), 0);
  const std::size_t gk2 = 12 + 36;
  EXPECT_EQ(u16(gk2), 2);
  EXPECT_EQ(u16(gk2 + 2), 2);
  EXPECT_EQ(u16(gk2 + 12), 0);   // no X reactions
  EXPECT_EQ(u16(gk2 + 24), 2);   // two Z reactions
  EXPECT_EQ(u16(gk2 + 30), 11);  // stations
  EXPECT_NEAR(f32(static_cast<std::size_t>(i32(gk2 + 4)) + 4), 1.5, 1e-7);
  const auto stations = static_cast<std::size_t>(i32(gk2 + 32));
  const std::size_t at3 = stations + 5 * 74;
  ASSERT_LE(at3 + 74, bytes.size());
  EXPECT_NEAR(result_test::r8_at(bytes, at3 + 2), 3.0, 1e-12);
  EXPECT_LT(rel(f32(at3 + 38 + 4 * 4), 116.1), 1e-5);   // My
  EXPECT_LT(rel(f32(at3 + 10 + 2 * 4), 0.0173), 0.01);  // Wz
  const auto reactions = static_cast<std::size_t>(i32(gk2 + 26));
  EXPECT_LT(rel(f32(reactions + 8), 77.4), 1e-5);
}

// With method 750 the IPE 300 at 3 m takes alpha = 1.14: sigma = 208.4 /
// 1.14 = 182.8 N/mm2, ratio 0.838, code 750; with the deflection check of a
// second-order calculation the stress kinds are not checked (2), the
// deflections are.
TEST(Nachwgang, PlasticShapeFactorsAndSecondOrderWithDeflectionCheck) {
  {
    Beam111 b;
    b.kern.eingabe.nachweisVerfahren = {747, 750};
    ASSERT_EQ(Nachwgang(b.kern), 0);
    const Nachweissumme& sigma = b.kern.ergebnis.nachweise[kind_sigma];
    EXPECT_EQ(sigma.governing.code_shape, code_plastic);
    EXPECT_LT(rel(sigma.ratios[5], 0.838), 0.01);
  }
  {
    Beam111 b;
    b.kern.eingabe.theorie = 1;
    ASSERT_EQ(Nachwgang(b.kern), 0);
    for (int k : {kind_sigma, kind_local_y, kind_local_z, kind_tau, kind_comparison})
      EXPECT_EQ(b.kern.ergebnis.nachweise[static_cast<std::size_t>(k)].nicht_erfuellt, check_not_made) << k;
    EXPECT_EQ(b.kern.ergebnis.nachweise[kind_deflection_z].nicht_erfuellt, check_fulfilled);
    // over 20 mm: the deflection check fails
    b.kern.eingabe.durchbiegung = {0.0, 0.015};
    ASSERT_EQ(Nachwgang(b.kern), 0);
    EXPECT_EQ(b.kern.ergebnis.nachweise[kind_deflection_z].nicht_erfuellt, check_not_fulfilled);
  }
}

// The welded I of plates 400 x 8 (web 400 x 8), 6 m, G 30 kN/m (1.35):
// sigma = 122.7 N/mm2 (ratio 0.56) at mid-span, but the flange outstands
// have b/t = 25 against table 13's 17.2: the Sigma station carries 13 and
// the Sigma kind fails; with method 750 the code stays 747.
TEST(Nachwgang, WeldedIWithSlenderFlangesFailsSigma) {
  Beam111 b;
  Rechkern& kern = b.kern;
  kern.ergebnis.qsKopien[0] =
      Qsgruppe{4, {plate(0, -0.204, 0, 0.4, 0.008), plate(0, 0, 90, 0.4, 0.008), plate(0, 0.204, 0, 0.4, 0.008)}};
  std::string text;
  ASSERT_EQ(Qswerte(material_values(kern.eingabe), kern.ergebnis.qsKopien[0], kern.ergebnis.section_records[0],
                    kern.fehler, text),
            0);
  const double EI = 2.1e8 * kern.ergebnis.section_records[0].Iy;
  kern.ergebnis.lastfaelle = {simple_span(30.0, 6.0, EI, 'G')};
  kern.ergebnis.kombinationen = {combination(1, {1.35f}, {1.0f})};
  kern.eingabe.nachweisVerfahren = {747, 750};
  ASSERT_EQ(Nachwgang(kern), 0);
  const Nachweissumme& sigma = kern.ergebnis.nachweise[kind_sigma];
  EXPECT_LT(rel(sigma.ratios[5], 122.7 / 218.18), 0.01);
  EXPECT_EQ(sigma.governing.width_thickness, table_outstand);
  EXPECT_EQ(sigma.nicht_erfuellt, check_not_fulfilled);
  EXPECT_EQ(sigma.governing.code_shape, code_elastic);
  EXPECT_EQ(kern.ergebnis.evaluation_records.at(0).width_thickness, table_outstand);
}

// The welded box 200 x 200 x 10 mm (mid-line) as a 2 m cantilever under
// the design torque 13.5 kNm (Saint-Venant torsion throughout): tau =
// 13.5 / (2 * 0.04 * 0.01) kN/m2 = 16.9 N/mm2 (3 %); the closed section
// sets warning bit 1 and the step reports 1. Only one station is closed,
// and it is not the last.
TEST(Nachwgang, WeldedBoxTorsionAndTheWarning) {
  Beam111 b;
  Rechkern& kern = b.kern;
  const Werkstoffwerte material = material_values(kern.eingabe);
  Qsgruppe box{4,
               {plate(0, -0.1, 0, 0.21, 0.01), plate(0, 0.1, 0, 0.21, 0.01), plate(-0.1, 0, 90, 0.19, 0.01),
                plate(0.1, 0, 90, 0.19, 0.01)}};
  Qswert q;
  std::string text;
  ASSERT_EQ(Qswerte(material, box, q, kern.fehler, text), 0) << text;
  kern.ergebnis.qsKopien.push_back(box);
  kern.ergebnis.section_records.push_back(q);
  Lastfall lc;
  lc.kind = 'G';
  for (int i = 0; i <= 4; ++i) {
    Station s;
    s.x = 0.5 * i;
    s.qs = i == 2 ? 1 : 0;  // the box at the middle, IPE elsewhere
    s.Mx = s.Mp = 13.5f / 1.35f;
    lc.stationen.push_back(s);
  }
  kern.ergebnis.lastfaelle = {lc};
  kern.ergebnis.kombinationen = {combination(1, {1.35f}, {1.0f})};
  kern.rechzustand.torsion = 1;
  kern.eingabe.auswertungspunkte.clear();
  ASSERT_EQ(Nachwgang(kern), 1);
  EXPECT_EQ(kern.fehler.Code1, 20);
  EXPECT_EQ(kern.fehler.Warnung & warning_closed_section, warning_closed_section);
  EXPECT_EQ(kern.fehler.Code2, 0);
  const auto& ratios = kern.ergebnis.nachweise[kind_tau].ratios;
  ASSERT_EQ(ratios.size(), 5u);
  EXPECT_LT(rel(ratios[2] * q.TauRd, 16.875e3), 0.03) << ratios[2] * q.TauRd;
}

// A welded I whose web grows from 300 to 600 mm over a haunch in three
// pieces (flanges 200 x 12, web 8 mm) from 1 m to 7 m of a field of 8 m:
// the elements carry the pieces' middle sections (webs 350, 450, 550), the
// stations are rated with the haunch at their own position: web 300 at
// 1 m, 400 at 3 m, 600 at 7 m. Under M = 100 kNm at 1 m, sigma =
// M / (Iy / (hw / 2 + tf)) of the 300 mm section (Iy = 1.3487e-4 m4):
// 120.1 N/mm2, where the first piece's middle section (web 350, Iy =
// 1.8589e-4 m4) gives only 100.6.
TEST(Nachwgang, HaunchStationsTakeTheSectionAtTheirPosition) {
  Beam111 b;
  Rechkern& kern = b.kern;
  auto welded_i = [](double hw) {
    const double hs = hw + 0.012;
    return Qsgruppe{4, {plate(0, -hs / 2, 0, 0.2, 0.012), plate(0, 0, 90, hw, 0.008), plate(0, hs / 2, 0, 0.2, 0.012)}};
  };
  Eingabemodell& m = kern.eingabe;
  m.qsGruppen = {welded_i(0.3), welded_i(0.6)};
  m.richtung[direction_z].felder = {{0, 10, 8.0}};
  m.richtung[direction_z].vouten = {{0, 0, 0, 1, 3, 1.0, 6.0}};
  kern.ergebnis = Ergebnismodell{};
  ASSERT_EQ(Qsgang(kern), 0) << kern.ergebnis.section_library_text;
  ASSERT_EQ(kern.ergebnis.section_records.size(), 5u);
  Lastfall lc;
  lc.kind = 'G';
  // stations with the sections of their elements: input section 0 before
  // the haunch, the pieces 2, 3, 4 inside it
  const std::vector<std::pair<double, std::uint16_t>> stations = {{0.0, 0}, {1.0, 0}, {1.0, 2}, {3.0, 2},
                                                                  {3.0, 3}, {5.0, 4}, {7.0, 4}, {8.0, 1}};
  for (const auto& [x, qs] : stations) {
    Station s;
    s.x = x;
    s.qs = qs;
    s.My = 100.0f / 1.35f;
    lc.stationen.push_back(s);
  }
  kern.ergebnis.lastfaelle = {lc, lc};
  kern.ergebnis.kombinationen = {combination(1, {1.35f, 0.0f}, {1.0f, 0.0f})};
  m.auswertungspunkte.clear();
  ASSERT_EQ(Nachwgang(kern), 0);
  const Ergebnismodell& e = kern.ergebnis;
  auto web_at = [&](std::size_t i) {
    const std::uint16_t qs = e.lastfaelle[1].stationen[i].qs;
    EXPECT_EQ(qs, e.lastfaelle[0].stationen[i].qs);
    const double A = e.section_records.at(qs).Ax;
    return (A - 2 * 0.2 * 0.012) / 0.008;
  };
  EXPECT_EQ(e.lastfaelle[0].stationen[0].qs, 0);  // before the haunch
  EXPECT_EQ(e.lastfaelle[0].stationen[1].qs, 0);
  EXPECT_NEAR(web_at(2), 0.3, 1e-9);
  EXPECT_NEAR(web_at(3), 0.4, 1e-9);
  EXPECT_NEAR(web_at(4), 0.4, 1e-9);
  EXPECT_NEAR(web_at(5), 0.5, 1e-9);
  EXPECT_NEAR(web_at(6), 0.6, 1e-9);
  EXPECT_EQ(e.lastfaelle[0].stationen[7].qs, 1);
  // 1 m and 3 m twice, 5 m, 7 m: four sections added, one per position
  EXPECT_EQ(e.section_records.size(), 9u);
  EXPECT_EQ(e.qsKopien.size(), 9u);
  const double hw = 0.3, hs = hw + 0.012;
  const double Iy = 2 * (0.2 * std::pow(0.012, 3) / 12 + 0.2 * 0.012 * hs * hs / 4) + 0.008 * std::pow(hw, 3) / 12;
  const double sigma = 100.0 / (Iy / (hw / 2 + 0.012));
  EXPECT_LT(rel(e.nachweise[kind_sigma].ratios[2] * e.section_records[0].SigRd, sigma), 0.01);
  EXPECT_LT(rel(sigma, 120.1e3), 0.005);
}

// Edge cases of the stress step: without forces the stress kinds still
// name their governing station (the first line of the first station,
// ratio 0) with result 0 and the deflections none; an evaluation point at
// a discontinuity (two stations at one position) gives two records per
// combination; one combination shows its status without numbers, 40 show
// it for 10/40, 20/40, 30/40 and 40/40 only.
TEST(Spannung, EdgeCases) {
  {
    Beam111 b;
    for (Lastfall& lc : b.kern.ergebnis.lastfaelle)
      for (Station& s : lc.stationen) s = Station{0, s.x};
    b.kern.ergebnis.kombinationen.resize(1);
    std::vector<std::string> texts;
    set_status_display([&texts](const char* text) { texts.emplace_back(text); });
    ASSERT_EQ(Auswpkt(b.kern), 0);
    ASSERT_EQ(Spannung(b.kern), 0);
    set_status_display({});
    EXPECT_EQ(texts, std::vector<std::string>{"Kombination "});
    for (int k : {kind_sigma, kind_tau, kind_comparison}) {
      const Nachweissumme& n = b.kern.ergebnis.nachweise[static_cast<std::size_t>(k)];
      EXPECT_EQ(n.nicht_erfuellt, check_fulfilled);
      EXPECT_EQ(n.station, 0);
      EXPECT_EQ(n.line, 0);
      EXPECT_NEAR(n.governing.x, 0.0, 1e-12);
      EXPECT_FALSE(n.governing.lines.empty());
    }
    EXPECT_EQ(b.kern.ergebnis.nachweise[kind_deflection_z].value_code, 0);
    EXPECT_TRUE(b.kern.ergebnis.nachweise[kind_deflection_z].governing.lines.empty());
  }
  {
    Beam111 b;
    for (Lastfall& lc : b.kern.ergebnis.lastfaelle) lc.stationen.insert(lc.stationen.begin() + 5, lc.stationen[5]);
    b.kern.ergebnis.kombinationen.resize(40, b.kern.ergebnis.kombinationen[1]);
    std::vector<std::string> texts;
    set_status_display([&texts](const char* text) { texts.emplace_back(text); });
    ASSERT_EQ(Nachwgang(b.kern), 0);
    set_status_display({});
    EXPECT_EQ(texts, (std::vector<std::string>{"Kombination 10/40", "Kombination 20/40", "Kombination 30/40",
                                               "Kombination 40/40"}));
    EXPECT_EQ(b.kern.ergebnis.evaluation_records.size(), 80u);
    EXPECT_EQ(b.kern.ergebnis.nachweise[kind_sigma].ratios.size(), 12u);
  }
}

// A short write in the stress step: the file keeps the disk-full record
// (head word 0 = 4, 20/0/5 at 4), the step fails with 20/5/1, and the
// result writer will not reopen that file.
TEST(Spannung, DiskFull) {
  Beam111 b;
  set_result_write_hook([](std::size_t position, std::string_view) { return position < 100; });
  const int result = Nachwgang(b.kern);
  set_result_write_hook({});
  EXPECT_EQ(result, -1);
  EXPECT_EQ(b.kern.fehler.Code1, 20);
  EXPECT_EQ(b.kern.fehler.Code2, step_design_checks);
  EXPECT_EQ(b.kern.fehler.Code3, error_design_checks);
  EXPECT_FALSE(b.kern.ergebnis.result_file_started);
  const std::string bytes = b.folder.dir.read(result_file);
  ASSERT_GE(bytes.size(), 32u);
  EXPECT_EQ(result_test::i32_at(bytes, 0), 4);
  EXPECT_EQ(result_test::i32_at(bytes, 4), 20);
  EXPECT_EQ(result_test::i32_at(bytes, 8), 0);
  EXPECT_EQ(result_test::i32_at(bytes, 12), 5);
}

// The welded box through every step of the kernel ("box_cantilever.arb2":
// 1.13's cantilever of 2 m with the box of four plates 200 x 200 x 10 mm
// on the mid-line, the tip load 10 kN at ey = 1 m, gamma 1.35): the torque
// 13.5 kNm is carried by Saint-Venant torsion alone (the square cell does
// not warp), tau = 13.5 / (2 * 0.04 * 0.01) = 16.9 N/mm2 in every wall
// (3 %); in the web at +y the flow of Vz = 13.5 kN adds to it, so Tau
// governs there. The pass reports the warning of closed sections.
TEST(Nachwgang, WeldedBoxThroughTheKernel) {
  KernelFolder folder;
  folder.write(kernel_input_file, fixture("box_cantilever.arb2"));
  Rechkern kern;
  ASSERT_EQ(kern.Arb2les(kernel_input_file), 0);
  EXPECT_EQ(Rechgang(kern, built_steps()), 1);
  Fehlersatz warning;
  warning.Code1 = 20;
  warning.Warnung = warning_closed_section;
  EXPECT_EQ(kern.fehler, warning);
  const Nachweissumme& tau = kern.ergebnis.nachweise[kind_tau];
  const Spannungszeile& line = tau.governing.lines.at(static_cast<std::size_t>(tau.line));
  EXPECT_LT(rel(std::fabs(line.values[stress_tau_Mp]), 16.875e3), 0.03);
  EXPECT_GT(line.values[stress_tau_Mp] * line.values[stress_tau_Vz], 0.0f);
  const Teilsatz& web = kern.ergebnis.section_records.at(0).parts.at(line.part);
  EXPECT_GT(web.corners.at(line.corner).y, 0.09);
  EXPECT_EQ(tau.nicht_erfuellt, check_fulfilled);
}

// The welded I with slender flanges through every step of the kernel
// ("welded_slender.arb2": 1.11's span of 6 m with plates 400 x 8 and a web
// 400 x 8, G 30 kN/m at 1.35, method 750 asked): sigma = 122.7 N/mm2 at
// mid-span (ratio 0.56), the flange outstands fail table 13 (b/t 25
// against 17.2), so the Sigma kind fails and the driver would move on;
// the slender flanges keep the code 747.
TEST(Nachwgang, WeldedSlenderFlangesThroughTheKernel) {
  KernelFolder folder;
  folder.write(kernel_input_file, fixture("welded_slender.arb2"));
  Rechkern kern;
  ASSERT_EQ(kern.Arb2les(kernel_input_file), 0);
  EXPECT_EQ(Rechgang(kern, built_steps()), 0);
  EXPECT_EQ(kern.fehler, Fehlersatz{});
  const Nachweissumme& sigma = kern.ergebnis.nachweise[kind_sigma];
  EXPECT_EQ(sigma.nicht_erfuellt, check_not_fulfilled);
  EXPECT_NEAR(sigma.governing.x, 3.0, 1e-9);
  EXPECT_EQ(sigma.governing.width_thickness, table_outstand);
  EXPECT_EQ(sigma.governing.code_shape, code_elastic);
  EXPECT_LT(rel(sigma.ratios.at(5) * kern.ergebnis.section_records.at(0).SigRd, 122.7e3), 0.01);
}

// A haunch over the whole span of 1.11 ("haunch_beam.arb2": welded I with
// flanges 200 x 12 and a web of 8 mm growing from 300 to 600 mm, three
// pieces) through every step of the kernel: every station is rated with
// the section at its own position, A = 2 * 0.2 * 0.012 + (0.3 + 0.3 x / 6)
// * 0.008, the stations at a piece boundary share one section.
TEST(Nachwgang, HaunchBeamThroughTheKernel) {
  KernelFolder folder;
  folder.write(kernel_input_file, fixture("haunch_beam.arb2"));
  Rechkern kern;
  ASSERT_EQ(kern.Arb2les(kernel_input_file), 0);
  EXPECT_EQ(Rechgang(kern, built_steps()), 0);
  EXPECT_EQ(kern.fehler, Fehlersatz{});
  const Ergebnismodell& e = kern.ergebnis;
  ASSERT_FALSE(e.lastfaelle.empty());
  std::vector<double> positions;
  for (const Station& s : e.lastfaelle.front().stationen) {
    const double hw = 0.3 + 0.3 * s.x / 6.0;
    EXPECT_GE(s.qs, 5) << s.x;
    EXPECT_NEAR(e.section_records.at(s.qs).Ax, 2 * 0.2 * 0.012 + hw * 0.008, 1e-12) << s.x;
    if (positions.empty() || std::fabs(positions.back() - s.x) > 1e-9) positions.push_back(s.x);
  }
  EXPECT_EQ(e.section_records.size(), 5 + positions.size());
}

}  // namespace
