// The cross-section step: the section values of the demo beam's IPE 300
// against the profile tables, a welded I against the hand calculation, the
// corners of a plate, the design strengths, haunch sections, holed copies
// and the refusals.
#include "beam/calc/section_step.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "beam/calc/kernel_status.h"
#include "tests/beam/calc/kernel_fixture.h"
#include "tests/beam/calc/section_items.h"
#include "tests/hand_values.h"

namespace {

using namespace kavo2;
using kernel_test::fixture;
using kernel_test::KernelFolder;


// A plate of the section definition: centre (y, z), angle, width b, thickness t.
using kernel_test::plate;
using kernel_test::steel;

// A welded I: flanges b x tf, web hw x tw between them.
Qsgruppe welded_i(double b, double tf, double hw, double tw, std::int16_t K = 4) {
  const double hs = hw + tf;
  return Qsgruppe{K, {plate(0, -hs / 2, 0, b, tf), plate(0, 0, 90, hw, tw), plate(0, hs / 2, 0, b, tf)}};
}

// S 235 up to 40 mm: E, G, limit thickness, fy, gammaM.
// A kernel of one field of 6 m over the given sections.
struct SectionKernel {
  Rechkern kern;
  explicit SectionKernel(std::vector<Qsgruppe> sections) {
    Eingabemodell& m = kern.eingabe;
    m.werkstoff1 = {steel.E, steel.G, steel.limit_thickness};
    m.werkstoff2 = {steel.fy, 360000.0};
    m.werkstoff3 = {0.0, 1.35, 1.5, 1.0, steel.gammaM};
    m.qsGruppen = std::move(sections);
    m.richtung[direction_z].felder = {{0, 10, 6.0}};
  }
};

// IPE 300 of the demo beam 1.12 against the profile tables (A 53.8 cm2,
// Iy 8356 cm4, Iz 603.8 cm4, It 20.12 cm4, Iw 125 900 cm6). The thin-walled
// model takes the flanges and the web as plates on their mid-lines with the
// root fillets added to the area; tolerances: A, Iy, Iw 1 %, Iz 2 % (the
// fillets sit near the axis), It 10 % (the tables include the fillets'
// stiffening of the web-flange joints).
TEST(Qsgang, IPE300AgainstTheProfileTables) {
  KernelFolder folder;
  folder.write(kernel_input_file, fixture("dat0012.arb2"));
  Rechkern kern;
  ASSERT_EQ(kern.Arb2les(kernel_input_file), 0);
  ASSERT_EQ(Qsgang(kern), 0) << kern.ergebnis.section_library_text;
  ASSERT_EQ(kern.ergebnis.section_records.size(), 1u);
  const Qswert& q = kern.ergebnis.section_records[0];
  EXPECT_LT(rel(q.Ax, 53.8e-4), 0.01) << q.Ax;
  EXPECT_LT(rel(q.Iy, 8356e-8), 0.01) << q.Iy;
  EXPECT_LT(rel(q.Iz, 603.8e-8), 0.02) << q.Iz;
  EXPECT_LT(rel(q.It, 20.12e-8), 0.10) << q.It;
  EXPECT_LT(rel(q.Iom, 125900e-12), 0.01) << q.Iom;
  EXPECT_EQ(q.ys, 0.0);
  EXPECT_EQ(q.zs, 0.0);
  EXPECT_EQ(q.ym, 0.0);
  EXPECT_EQ(q.zm, 0.0);
  EXPECT_NEAR(q.Iyz, 0.0, 1e-15);
  EXPECT_NEAR(q.lambda, std::sqrt(8.1e7 / 2.1e8 * q.It / q.Iom), 1e-12);
  // 10.7 mm below the limit thickness of 40 mm: fy stays 240 MN/m2.
  EXPECT_DOUBLE_EQ(q.SigRd, 240000.0 / 1.1);
  EXPECT_NEAR(q.TauRd, 240000.0 / 1.1 / std::sqrt(3.0), 1e-6);
  EXPECT_DOUBLE_EQ(q.SigRd_raised, 1.1 * q.SigRd);
  // The web of a rolled I is its second plate.
  ASSERT_GE(q.parts.size(), 2u);
  EXPECT_NEAR(std::fabs(q.parts[1].t), 0.0071, 1e-12);
}

// Welded I, flanges 200 x 12, web 400 x 8 (hs = 412 mm):
//   A  = 2 * 0.2 * 0.012 + 0.4 * 0.008                        = 8.0e-3 m2
//   Iy = 2 (0.2 0.012^3/12 + 0.2 0.012 0.206^2) + 0.008 0.4^3/12 = 2.464171e-4 m4
//   Iz = 2 * 0.012 * 0.2^3 / 12 + 0.4 * 0.008^3 / 12          = 1.60171e-5 m4
//   It = (2 * 0.2 * 0.012^3 + 0.4 * 0.008^3) / 3              = 2.9867e-7 m4
//   Iw = 0.012 * 0.2^3 * 0.412^2 / 24                         = 6.7898e-7 m6
TEST(Qswerte, WeldedIAgainstTheHandCalculation) {
  Qswert q;
  Fehlersatz f;
  std::string text;
  ASSERT_EQ(Qswerte(steel, welded_i(0.2, 0.012, 0.4, 0.008), q, f, text), 0) << text;
  EXPECT_NEAR(q.Ax, 8.0e-3, 1e-12);
  EXPECT_LT(rel(q.Iy, 2.464171e-4), 1e-5);
  EXPECT_LT(rel(q.Iz, 1.60171e-5), 1e-5);
  EXPECT_LT(rel(q.It, 2.98667e-7), 1e-5);
  EXPECT_LT(rel(q.Iom, 6.78976e-7), 1e-5);
  EXPECT_EQ(q.typ, 20);
  EXPECT_NEAR(q.hw, 0.4, 1e-12);
  EXPECT_NEAR(q.b1, 0.2, 1e-12);
  EXPECT_NEAR(q.zmax - q.zmin, 0.424, 1e-12);
  // Five plates: four flange outstands and the web. The largest static
  // moment lies at the web's middle: b tf hs / 2 + tw (hs / 2)^2 / 2 =
  // 4.944e-4 + 1.6974e-4 = 6.6414e-4 m3.
  ASSERT_EQ(q.parts.size(), 5u);
  double Sy_max = 0.0;
  for (const Teilsatz& p : q.parts) {
    ASSERT_GE(p.corners.size(), 4u);
    ASSERT_EQ(p.corners.size() % 2, 0u);
    for (const Ecksatz& c : p.corners) Sy_max = std::max(Sy_max, std::fabs(c.Sy));
    // Corner i and its opposite lie one plate thickness apart.
    const Ecksatz& a = p.corners.front();
    const Ecksatz& b = p.corners.back();
    EXPECT_NEAR(std::hypot(a.y - b.y, a.z - b.z), std::fabs(p.t), 1e-12);
  }
  EXPECT_LT(rel(Sy_max, 0.2 * 0.012 * 0.412 / 2 + 0.008 * 0.206 * 0.206 / 2), 1e-9);
  // Along each plate the static moment is rebuilt from its start: an
  // outstand runs from 0 at its tip to b/2 tf hs/2 = 2.472e-4 m3 at the
  // root, the web has both flanges' b tf hs/2 = 4.944e-4 m3 at its ends.
  int outstands = 0;
  for (const Teilsatz& p : q.parts) {
    const std::size_t half = p.corners.size() / 2;
    const double start = std::fabs(p.corners[0].Sy);
    const double end = std::fabs(p.corners[half - 1].Sy);
    EXPECT_DOUBLE_EQ(std::fabs(p.corners[p.corners.size() - 1].Sy), start);  // the opposite face
    if (std::fabs(std::fabs(p.t) - 0.008) < 1e-12) {
      EXPECT_LT(rel(start, 4.944e-4), 1e-9);
      EXPECT_LT(rel(end, 4.944e-4), 1e-9);
    } else {
      ++outstands;
      EXPECT_LT(std::min(start, end), 1e-15);
      EXPECT_LT(rel(std::max(start, end), 2.472e-4), 1e-9);
    }
  }
  EXPECT_EQ(outstands, 4);
}

// One plate spanning the whole extent has m = K + 2 stations, lowered to
// an odd count, on each face.
TEST(Qswerte, CornersOfAPlate) {
  struct Case {
    std::int16_t K;
    std::size_t corners;
  };
  for (const Case c : {Case{1, 6}, Case{2, 6}, Case{3, 10}, Case{4, 10}, Case{5, 14}}) {
    Qswert q;
    Fehlersatz f;
    std::string text;
    ASSERT_EQ(Qswerte(steel, Qsgruppe{c.K, {plate(0, 0, 0, 0.3, 0.02)}}, q, f, text), 0) << text;
    ASSERT_EQ(q.parts.size(), 1u);
    EXPECT_EQ(q.parts[0].corners.size(), c.corners) << "K = " << c.K;
  }
}

// A plate above the limit thickness of 40 mm takes 0.9 fy rounded to
// 5000 kN/m2: 240000 -> 215000 (below 216000), 360000 -> 325000 (above 324000).
TEST(Qswerte, DesignStrengthsOfThickPlates) {
  struct Case {
    double fy, t, fy_design;
  };
  for (const Case c : {Case{240000.0, 0.04, 240000.0}, Case{240000.0, 0.05, 215000.0}, Case{360000.0, 0.05, 325000.0},
                       Case{360000.0, 0.02, 360000.0}}) {
    Werkstoffwerte w = steel;
    w.fy = c.fy;
    Qswert q;
    Fehlersatz f;
    std::string text;
    ASSERT_EQ(Qswerte(w, welded_i(0.3, c.t, 0.5, 0.012), q, f, text), 0) << text;
    EXPECT_DOUBLE_EQ(q.SigRd, c.fy_design / 1.1) << c.fy << " " << c.t;
  }
}

TEST(Qswerte, RefusesWithItsCode) {
  auto rolled = [] {
    QsItem i;
    i.kind = 1;
    for (double& v : i.values) v = 0.01;
    i.values[11] = 0.075;  // d12, d13: distances of the centroid
    i.values[12] = 0.15;
    i.values[15] = 0.15;  // d16, d17: width and height
    i.values[16] = 0.3;
    return i;
  };
  struct Case {
    const char* what;
    std::function<Qsgruppe()> section;
    std::function<void(Werkstoffwerte&)> material;
    std::int32_t code, item;
  };
  auto same = [](Werkstoffwerte&) {};
  const Case cases[] = {
      {"no items",
       [] {
         return Qsgruppe{4, {}};
       },
       same, section_empty, 0},
      {"K 0", [] { return welded_i(0.2, 0.01, 0.3, 0.008, 0); }, same, section_empty, 0},
      {"item type 8",
       [] {
         auto g = welded_i(0.2, 0.01, 0.3, 0.008);
         g.items[2].kind = 8;
         return g;
       },
       same, section_item_type, 2},
      {"plate without thickness",
       [] {
         auto g = welded_i(0.2, 0.01, 0.3, 0.008);
         g.items[1].values[18] = 0;
         return g;
       },
       same, section_dimension, 1},
      {"rolled without flange thickness",
       [&] {
         auto i = rolled();
         i.values[18] = 0;
         return Qsgruppe{4, {i}};
       },
       same, section_dimension, 0},
      {"rolled d11 negative",
       [&] {
         auto i = rolled();
         i.values[10] = -1;
         return Qsgruppe{4, {i}};
       },
       same, section_dimension, 0},
      {"rolled width below d12",
       [&] {
         auto i = rolled();
         i.values[15] = 0.07;
         return Qsgruppe{4, {i}};
       },
       same, section_rolled_outline, 0},
      {"hole of diameter 0",
       [] {
         auto g = welded_i(0.2, 0.01, 0.3, 0.008);
         g.items[0].holes = {{0.05, 0.0, 0}};
         return g;
       },
       same, section_hole, 0},
      {"plates apart",
       [] {
         return Qsgruppe{4, {plate(0, 0, 0, 0.1, 0.01), plate(0, 0, 0, 0.1, 0.01)}};
       },
       same, section_library_failed, 0},
      {"partial factor 0", [] { return welded_i(0.2, 0.01, 0.3, 0.008); }, [](Werkstoffwerte& w) { w.gammaM = 0; },
       section_strength, 0},
      {"yield strength 0", [] { return welded_i(0.2, 0.01, 0.3, 0.008); }, [](Werkstoffwerte& w) { w.fy = 0; },
       section_strength, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Werkstoffwerte w = steel;
    c.material(w);
    Qswert q;
    Fehlersatz f;
    std::string text;
    EXPECT_EQ(Qswerte(w, c.section(), q, f, text), -1);
    Fehlersatz expected;
    set_error(expected, step_sections, c.code);
    expected.Code4 = c.item;
    EXPECT_EQ(f, expected);
    if (c.code == section_library_failed) {
      EXPECT_FALSE(text.empty());
    }
  }
}

// Haunches: equal haunches (same steps, same end sections in either order)
// share the generated sections of the first.
TEST(Voutlist, RepeatedHaunchesShareTheirSections) {
  std::vector<Voute> haunches = {
      {0, 0, 0, 1, 3, 0.0, 1.0},  // generates sections 2, 3, 4
      {0, 1, 1, 0, 3, 0.0, 1.0},  // reverse of the first
      {0, 2, 0, 1, 2, 0.0, 1.0},  // other steps: sections 5, 6
      {0, 3, 0, 1, 3, 0.0, 1.0},  // same as the first
  };
  std::vector<Voutzuordnung> list;
  EXPECT_EQ(Voutlist(haunches, 2, list), 7u);
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0].orientation, 0);
  EXPECT_EQ(list[0].first, 2);
  EXPECT_EQ(list[1].orientation, -1);
  EXPECT_EQ(list[1].first, 2);
  EXPECT_EQ(list[2].orientation, 0);
  EXPECT_EQ(list[2].first, 5);
  EXPECT_EQ(list[3].orientation, 1);
  EXPECT_EQ(list[3].first, 2);
}

// A haunch from a welded I of web 300 to one of web 600 in three steps
// gives the webs 350, 450 and 550 (the middles of the steps) with their
// flanges moved along; each generated section has its own values.
TEST(Qsgang, HaunchSectionsAndHoledCopies) {
  SectionKernel k({welded_i(0.2, 0.012, 0.3, 0.008), welded_i(0.2, 0.012, 0.6, 0.008)});
  Eingabemodell& m = k.kern.eingabe;
  m.richtung[direction_z].vouten = {{0, 0, 0, 1, 3, 1.0, 2.0}};
  // A hole of 22 mm in the lower flange of section 0, a hole zone in its field.
  m.qsGruppen[0].items[2].holes = {{0.05, 0.022, 0}};
  m.richtung[direction_z].loecher = {{1, 0, 2.0, 1.0}};
  ASSERT_EQ(Qsgang(k.kern), 0) << k.kern.ergebnis.section_library_text << " " << k.kern.fehler.Code3 << "/"
                               << k.kern.fehler.Code4;
  const Ergebnismodell& e = k.kern.ergebnis;
  ASSERT_EQ(e.section_records.size(), 6u);  // 2 input, 3 haunch, 1 holed copy
  ASSERT_EQ(e.lochliste.size(), 1u);
  EXPECT_EQ(e.lochliste[0].input, 0);
  EXPECT_EQ(e.lochliste[0].copy, 5);
  const double b = 0.2, tf = 0.012, tw = 0.008;
  for (int s = 0; s < 3; ++s) {
    const double hw = 0.35 + 0.1 * s;
    const double hs = hw + tf;
    const double Iy = 2 * (b * tf * tf * tf / 12 + b * tf * hs * hs / 4) + tw * hw * hw * hw / 12;
    const Qswert& q = e.section_records[static_cast<std::size_t>(2 + s)];
    EXPECT_LT(rel(q.Iy, Iy), 1e-9) << "step " << s;
    EXPECT_NEAR(q.Ax, 2 * b * tf + hw * tw, 1e-12) << "step " << s;
  }
  // The working copy of section 0 has no holes, its holed copy the net area.
  const double A = 2 * b * tf + 0.3 * tw;
  EXPECT_NEAR(e.section_records[0].Ax, A, 1e-12);
  EXPECT_NEAR(e.section_records[5].Ax, A - 0.022 * tf, 1e-12);
  EXPECT_TRUE(e.qsKopien[0].items[2].holes.empty());
  EXPECT_EQ(e.qsKopien[5].items[2].holes.size(), 1u);
  // The stress-line buffer holds the largest corner count.
  std::size_t largest = 0;
  for (const Qswert& q : e.section_records) {
    std::size_t n = 0;
    for (const Teilsatz& p : q.parts) n += p.corners.size();
    largest = std::max(largest, n);
  }
  EXPECT_EQ(e.stress_lines, largest);
}

TEST(Qsgang, RefusesWithItsCode) {
  {
    SectionKernel k({});
    EXPECT_EQ(Qsgang(k.kern), -1);
    EXPECT_EQ(k.kern.fehler.Code3, section_none);
  }
  {
    // The two end sections of a haunch differ in their items.
    Qsgruppe one = welded_i(0.2, 0.012, 0.3, 0.008);
    one.items.pop_back();
    SectionKernel k({welded_i(0.2, 0.012, 0.3, 0.008), one});
    k.kern.eingabe.richtung[direction_z].vouten = {{0, 0, 0, 1, 2, 1.0, 2.0}};
    EXPECT_EQ(Qsgang(k.kern), -1);
    Fehlersatz expected;
    set_error(expected, step_sections, section_haunch_ends);
    EXPECT_EQ(k.kern.fehler, expected);
  }
}

}  // namespace

namespace {

// A beam turned in space (geometry kind 3) has its sections turned by the
// system angle: the welded I turned by 30 degrees keeps Iy + Iz and shows
// its principal axes at 30 degrees, with Iyz = (Iz - Iy) sin 60 / 2 in the
// beam's axes. Every section shows its number in the status text.
TEST(Qsgang, TurnedBeamAndStatusTexts) {
  std::vector<std::string> texts;
  set_status_display([&texts](const char* text) { texts.emplace_back(text); });
  SectionKernel level({welded_i(0.2, 0.012, 0.4, 0.008), welded_i(0.2, 0.012, 0.3, 0.008)});
  ASSERT_EQ(Qsgang(level.kern), 0);
  EXPECT_EQ(texts, (std::vector<std::string>{"Querschnitt 1/2", "Querschnitt 2/2"}));
  texts.clear();
  SectionKernel turned({welded_i(0.2, 0.012, 0.4, 0.008)});
  turned.kern.eingabe.geometrieArt = 3;
  turned.kern.eingabe.geometrieWinkel = 30.0;
  ASSERT_EQ(Qsgang(turned.kern), 0);
  set_status_display({});
  EXPECT_EQ(texts, (std::vector<std::string>{"Querschnitt "}));
  const Qswert& a = level.kern.ergebnis.section_records[0];
  const Qswert& b = turned.kern.ergebnis.section_records[0];
  EXPECT_LT(rel(b.Iy + b.Iz, a.Iy + a.Iz), 1e-9);
  EXPECT_NEAR(std::fabs(b.Win), 30.0, 1e-6);
  EXPECT_LT(rel(std::fabs(b.Iyz), (a.Iy - a.Iz) * std::sin(std::numbers::pi / 3) / 2), 1e-9);
  EXPECT_LT(rel(b.Ax, a.Ax), 1e-12);
}

}  // namespace
