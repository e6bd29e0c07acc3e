// The preparation of the FE node list: load-case numbering of the load
// items, output points, imperfections of the second-order run, the
// inclined axis and the true element lengths.
#include "beam/calc/fe_preparation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "beam/calc/fe_nodes.h"
#include "beam/calc/input_checks.h"
#include "tests/beam/calc/fe_model_fixture.h"

namespace {

using namespace fe_test;

Elementlast item(std::uint16_t load_case, char direction = 'Z', const char* code = "SWL") {
  Elementlast l;
  l.direction = direction;
  l.code = code;
  l.load_case = load_case;
  l.start = 0.0;
  l.end = 1.0;
  l.value_start = l.value_end = 1.0;
  return l;
}

Einwirkung action(char letter, std::int16_t word = 0) {
  Einwirkung w;
  w.letter = letter;
  w.word = word;
  return w;
}

// The load cases of the items of every element, in item order.
std::vector<std::vector<int>> cases_of(const Beam& b) {
  std::vector<std::vector<int>> out;
  for (const Netzknoten& n : b.kern.rechzustand.netzknoten) {
    std::vector<int> c;
    for (const Elementlast& l : n.elementlasten) c.push_back(l.load_case);
    out.push_back(c);
  }
  return out;
}

using Cases = std::vector<std::vector<int>>;

TEST(Lfnum, SelfWeightAndTwoActionsInActionOrder) {
  // With self weight the generation gives action index + 1: self weight
  // 0, the actions 1 and 2, whatever order the items come in.
  Beam b({3.0, 3.0});
  b.kern.eingabe.werkstoff3[0] = 78.5;
  b.kern.eingabe.einwirkungen = {action('G'), action('Q')};
  ASSERT_EQ(Fenetz(b.kern), 0);
  b.nodes()[0].elementlasten = {item(2), item(1)};
  b.nodes()[1].elementlasten = {item(1)};
  ASSERT_EQ(Lfnum(b.kern.eingabe, b.kern), 0);
  EXPECT_EQ(cases_of(b), (Cases{{2, 1}, {1}, {}}));
  EXPECT_EQ(b.nodes()[0].elementlasten[0].action, 2);
  EXPECT_EQ(b.nodes()[0].elementlasten[0].group, -1);
}

TEST(Lfnum, AnActionWithoutItemsMovesTheFollowingDown) {
  Beam b({6.0});
  b.kern.eingabe.werkstoff3[0] = 78.5;
  b.kern.eingabe.einwirkungen = {action('G'), action('Q'), action('Q')};
  ASSERT_EQ(Fenetz(b.kern), 0);
  b.nodes()[0].elementlasten = {item(3), item(1)};
  ASSERT_EQ(Lfnum(b.kern.eingabe, b.kern), 0);
  EXPECT_EQ(cases_of(b), (Cases{{2, 1}, {}}));
  EXPECT_EQ(b.nodes()[0].elementlasten[0].action, 3);  // the action stays known
}

TEST(Lfnum, ActionSplitFieldByField) {
  // Two fields of 4 m, elements of 2 m. Action 0 (G), action 1 (Q split
  // field by field), action 2 (Q): the split action gets one load case per
  // field, next to each other, after the load case of action 0; its items
  // carry their field as group.
  Beam b({4.0, 4.0}, 5.0);
  b.kern.eingabe.einwirkungen = {action('G'), action('Q', 1), action('Q')};
  ASSERT_EQ(Fenetz(b.kern), 0);
  ASSERT_EQ(positions(b.nodes()), (std::vector<double>{0.0, 2.0, 4.0, 6.0, 8.0}));
  for (std::size_t e = 0; e < 4; ++e) b.nodes()[e].elementlasten = {item(0), item(1), item(1, 'Y', "SVL")};
  b.nodes()[0].elementlasten.push_back(item(2));
  ASSERT_EQ(Lfnum(b.kern.eingabe, b.kern), 0);
  // Z and Y items of the split action have load cases of their own.
  EXPECT_EQ(cases_of(b), (Cases{{0, 1, 2, 5}, {0, 1, 2}, {0, 3, 4}, {0, 3, 4}, {}}));
  const int group[] = {0, 0, 1, 1};
  for (std::size_t e = 0; e < 4; ++e) {
    EXPECT_EQ(b.nodes()[e].elementlasten[0].group, -1);
    EXPECT_EQ(b.nodes()[e].elementlasten[1].group, group[e]) << e;
    EXPECT_EQ(b.nodes()[e].elementlasten[1].action, 1);
  }
}

TEST(Lfnum, SplitActionOnTwoFieldsGivesTwoAdjacentLoadCases) {
  // Self weight, G on both fields, Q split on both: 0 self weight, 1 G,
  // 2 and 3 the fields of Q.
  Beam b({4.0, 4.0}, 5.0);
  b.kern.eingabe.werkstoff3[0] = 78.5;
  b.kern.eingabe.einwirkungen = {action('G'), action('Q', 1)};
  ASSERT_EQ(Fenetz(b.kern), 0);
  for (std::size_t e = 0; e < 4; ++e) b.nodes()[e].elementlasten = {item(2), item(1)};
  ASSERT_EQ(Lfnum(b.kern.eingabe, b.kern), 0);
  EXPECT_EQ(cases_of(b), (Cases{{2, 1}, {2, 1}, {3, 1}, {3, 1}, {}}));
}

TEST(Lfnum, SplitLoadsOfOneFieldShareTheirLoadCaseAcrossAnUnloadedElement) {
  Beam b({6.0}, 10.0);  // elements of 1.5 m
  b.kern.eingabe.einwirkungen = {action('Q', 1)};
  ASSERT_EQ(Fenetz(b.kern), 0);
  b.nodes()[0].elementlasten = {item(0, 'Z', "PW")};
  b.nodes()[2].elementlasten = {item(0, 'Z', "PW")};
  ASSERT_EQ(Lfnum(b.kern.eingabe, b.kern), 0);
  EXPECT_EQ(cases_of(b), (Cases{{0}, {}, {0}, {}, {}}));
}

TEST(Lfnum, SecondOrderIsNeverSplit) {
  // The generation puts every factored item into load case 0.
  Beam b({4.0, 4.0}, 5.0);
  b.kern.eingabe.werkstoff3[0] = 78.5;
  b.kern.eingabe.einwirkungen = {action('Q', 1)};
  b.kern.rechzustand.zweiteOrdnung = 1;
  ASSERT_EQ(Fenetz(b.kern), 0);
  for (std::size_t e = 0; e < 4; ++e) b.nodes()[e].elementlasten = {item(0)};
  ASSERT_EQ(Lfnum(b.kern.eingabe, b.kern), 0);
  EXPECT_EQ(cases_of(b), (Cases{{0}, {0}, {0}, {0}, {}}));
  EXPECT_EQ(b.nodes()[2].elementlasten[0].group, -1);
}

TEST(InputChecks, ALoadOutsideItsFieldIsRefusedBeforeTheModel) {
  // No action can lose its loads off the beam: the checks refuse them.
  struct Case {
    char kind;
    double position, extent;
    int result;
  } const cases[] = {
      {'P', 6.0, 0.0, 0},
      {'P', 6.0 + 2e-9, 0.0, 1},
      {'Q', 4.0, 2.0 + 5e-10, 0},
      {'Q', 4.0, 2.0 + 2e-9, 1},
  };
  for (const Case& c : cases) {
    Beam b({6.0});
    Last l;
    l.kind = c.kind;
    l.direction = 'Z';
    l.values = {c.position, 0.0, 0.0, c.extent};
    b.kern.eingabe.lasten = {l};
    EXPECT_EQ(Pruefllast(b.kern.eingabe), c.result) << c.kind << " " << c.position << " " << c.extent;
  }
}

TEST(Koordli, DivisionEvaluationAndEndPlatePoints) {
  // Field 1 of 4 m in 4 output divisions, one element: points at a
  // quarter, half and three quarters. Field 2 of 4 m, g = 1, subdivided at
  // 6 m by a hinge: an end-plate joint at the node lies in both elements,
  // an evaluation point at the node in neither.
  Beam b({4.0, 4.0});
  b.z().felder[0].divisions = 4;
  b.z().gelenke = {{0, 1, 2.0}};
  b.kern.eingabe.auswertungspunkte = {{1, 2.0}, {1, 0.5}};
  Stirnstoss s;
  s.slot = 1;
  s.position = 2.0;
  b.kern.eingabe.stirnstoesse = {s};
  ASSERT_EQ(Fenetz(b.kern), 0);
  ASSERT_EQ(Koordli(b.kern.eingabe, b.kern), 0);
  const auto& n = b.nodes();
  ASSERT_EQ(positions(n), (std::vector<double>{0.0, 4.0, 6.0, 8.0}));
  auto list = [&](std::size_t e) {
    std::vector<std::pair<int, double>> out;
    for (const Koordpunkt& p : n[e].koordpunkte) out.emplace_back(p.kind, p.position);
    return out;
  };
  using List = std::vector<std::pair<int, double>>;
  EXPECT_EQ(list(0), (List{{1, 1.0}, {1, 2.0}, {1, 3.0}}));
  EXPECT_EQ(list(1), (List{{3, 0.5}, {2, 2.0}}));
  EXPECT_EQ(list(2), (List{{2, 0.0}}));
}

// A beam of 6 m in four elements with a first-order deflection table at the
// nodes and one additional division in Z over the whole field.
struct Imperfect : Beam {
  explicit Imperfect(std::int16_t kind, double (*w)(double)) : Beam({6.0}, 10.0) {
    z().bereiche = {{kind, 0, 0.0, 6.0, -0.02}};  // the sign of the amplitude plays no part
    EXPECT_EQ(Fenetz(kern), 0);
    for (const Netzknoten& n : nodes()) kern.ergebnis.erstordnung.push_back({n.x, 0.5, w(n.x)});
    Imperf(kern.eingabe, kern, kern.ergebnis);
  }
};

TEST(Imperf, ShapesByKind) {
  constexpr double pi = std::numbers::pi;
  struct Case {
    const char* what;
    std::int16_t kind;
    double (*w)(double);   // first-order deflection
    double (*e0)(double);  // expected imperfection
  } const cases[] = {
      {"half sine, upward like the deflection", 0, [](double x) { return -0.01 * std::sin(pi * x / 6.0); },
       [](double x) { return -0.02 * std::sin(pi * x / 6.0); }},
      {"quarter wave, peak at the end", 0, [](double x) { return 0.01 * x * x / 36.0; },
       [](double x) { return 0.02 * std::sin(pi * x / 12.0); }},
      {"quarter wave, peak at the start", 0, [](double x) { return 0.01 * (6.0 - x) * (6.0 - x) / 36.0; },
       [](double x) { return 0.02 * std::cos(pi * x / 12.0); }},
      {"parabola", 1, [](double x) { return 0.01 * std::sin(pi * x / 6.0); },
       [](double x) { return 0.02 * 4.0 * x * (6.0 - x) / 36.0; }},
      {"affine to the deflection", 2, [](double x) { return -0.004 * x * (6.0 - x); },
       [](double x) { return -0.02 * x * (6.0 - x) / 9.0; }},
  };
  for (const Case& c : cases) {
    Imperfect b(c.kind, c.w);
    for (const Netzknoten& n : b.nodes()) {
      EXPECT_NEAR(n.imperfZ, c.e0(n.x), 1e-12) << c.what << " at " << n.x;
      EXPECT_EQ(n.imperfY, 0.0);
    }
    // The table carries the imperfections.
    for (std::size_t r = 0; r < b.nodes().size(); ++r) {
      EXPECT_EQ(b.kern.ergebnis.erstordnung[r].Wz, b.nodes()[r].imperfZ);
      EXPECT_EQ(b.kern.ergebnis.erstordnung[r].Wy, 0.0);
    }
  }
}

TEST(Imperf, FirstOrderRunHasNone) {
  Beam b({6.0});
  b.z().bereiche = {{0, 0, 0.0, 6.0, 0.02}};
  ASSERT_EQ(Fenetz(b.kern), 0);
  Imperf(b.kern.eingabe, b.kern, b.kern.ergebnis);
  for (const Netzknoten& n : b.nodes()) EXPECT_EQ(n.imperfZ, 0.0);
}

TEST(NeigungStablang, InclinedAxisStretchesTheElements) {
  // Geometry kind 1 at 30 degrees: the nodes rise by x tan 30, every
  // element is 1/cos 30 longer than along the beam, and its load and
  // output positions stretch with it. Kind 0 leaves all as it is.
  for (int kind : {0, 1}) {
    Beam b({6.0}, 10.0);
    if (kind == 1) b.incline(30.0);
    ASSERT_EQ(Fenetz(b.kern), 0);
    b.nodes()[1].elementlasten = {item(0)};
    b.nodes()[1].elementlasten[0].start = 0.5;
    b.nodes()[1].elementlasten[0].end = 1.5;
    b.nodes()[1].koordpunkte = {{1, 0.75}};
    Neigung(b.kern.eingabe, b.kern);
    Stablang(b.kern);
    const double ratio = kind == 1 ? 1.0 / std::cos(std::numbers::pi / 6.0) : 1.0;
    const auto& n = b.nodes();
    for (std::size_t i = 0; i < n.size(); ++i) {
      EXPECT_NEAR(n[i].z, kind == 1 ? -n[i].x * std::tan(std::numbers::pi / 6.0) : 0.0, 1e-12);
      if (i + 1 < n.size()) {
        EXPECT_NEAR(n[i].laengenfaktor, ratio, 1e-8) << kind;  // the last element is 1e-9 longer
        EXPECT_NEAR(n[i].elementlaenge, 1.5 * ratio, 1e-8);
      }
    }
    EXPECT_NEAR(n[1].elementlasten[0].start, 0.5 * ratio, 1e-12);
    EXPECT_NEAR(n[1].elementlasten[0].end, 1.5 * ratio, 1e-12);
    EXPECT_NEAR(n[1].koordpunkte[0].position, 0.75 * ratio, 1e-12);
  }
}

}  // namespace
