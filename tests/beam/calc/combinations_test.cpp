// The combination step: the heads of the load cases from the element load
// items and the actions (Einwlist), and the combination table to
// DIN 18800-1 (Kombtab): its entries, their order and their factors, and
// the limits of 16 variable load cases and 65535 entries.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "beam/calc/combinations.h"
#include "beam/calc/kernel_driver.h"
#include "beam/calc/kernel_files.h"
#include "beam/calc/kernel_model.h"
#include "tests/beam/calc/kernel_fixture.h"

namespace {

using namespace kavo2;

Lastfall load_case(char kind, std::int16_t action, std::int16_t group, double gT, double pT, double gG, double pG) {
  Lastfall lf;
  lf.kind = kind;
  lf.action = action;
  lf.group = group;
  lf.direction = 'Z';
  lf.factors = {gT, pT, gG, pG};
  return lf;
}

// DIN 18800-1 factors: G gamma_F 1.35, psi 1.0; Q gamma_F 1.5 with psi 0.9;
// serviceability 1.0 and 1.0.
Lastfall G0() { return load_case('G', 0, -1, 1.35, 1.0, 1.0, 1.0); }
Lastfall Q(std::int16_t action, std::int16_t group = -1, double psi = 0.9) {
  return load_case('Q', action, group, 1.5, psi, 1.0, 1.0);
}
Lastfall F(std::int16_t action) { return load_case('F', action, -1, 1.0, 1.0, 1.0, 1.0); }

struct Entry {
  std::uint16_t typ;
  std::vector<float> T;
  std::vector<float> G;
};

void expect_table(const std::vector<Lastkombination>& got, const std::vector<Entry>& want, const std::string& what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(got[i].typ, want[i].typ) << what << " entry " << i;
    ASSERT_EQ(got[i].factors_T.size(), want[i].T.size()) << what << " entry " << i;
    ASSERT_EQ(got[i].factors_G.size(), want[i].G.size()) << what << " entry " << i;
    for (std::size_t k = 0; k < want[i].T.size(); ++k) {
      EXPECT_FLOAT_EQ(got[i].factors_T[k], want[i].T[k]) << what << " entry " << i << " load case " << k;
      EXPECT_FLOAT_EQ(got[i].factors_G[k], want[i].G[k]) << what << " entry " << i << " load case " << k;
    }
  }
}

// Tables of small cases, every factor by hand: gamma psi = 1.35 for G and
// 1.5 * 0.9 = 1.35 for Q (1.5 * 0.7 = 1.05 for a second Q) in basic
// combination 1; gamma alone, 1.5, in basic combination 2; psi alone in
// the accidental combination.
TEST(Kombtab, EntriesOfTheRules) {
  struct Case {
    const char* what;
    std::vector<Lastfall> cases;
    std::vector<Entry> table;
  };
  const Case cases[] = {
      {"G and one Q (1.11)",
       {G0(), Q(1)},
       {{1, {1.35F, 0}, {1, 0}},  // G alone
        {2, {1.35F, 1.5F}, {1, 1}}}},
      {"two Q actions: four of type 1, two of type 2",
       {G0(), Q(1), Q(2, -1, 0.7)},
       {{1, {1.35F, 0, 0}, {1, 0, 0}},
        {1, {1.35F, 1.35F, 0}, {1, 1, 0}},
        {1, {1.35F, 0, 1.05F}, {1, 0, 1}},
        {1, {1.35F, 1.35F, 1.05F}, {1, 1, 1}},
        {2, {1.35F, 1.5F, 0}, {1, 1, 0}},
        {2, {1.35F, 0, 1.5F}, {1, 0, 1}}}},
      {"Q field by field on two fields (1.12)",
       {G0(), Q(1, 0), Q(1, 1)},
       {{1, {1.35F, 0, 0}, {1, 0, 0}},
        {2, {1.35F, 1.5F, 0}, {1, 1, 0}},
        {2, {1.35F, 0, 1.5F}, {1, 0, 1}},
        {2, {1.35F, 1.5F, 1.5F}, {1, 1, 1}}}},
      {"one F with two Q actions: four accidental entries",
       {G0(), Q(1), F(2), Q(3, -1, 0.7)},
       {{1, {1.35F, 0, 0, 0}, {1, 0, 0, 0}},
        {1, {1.35F, 1.35F, 0, 0}, {1, 1, 0, 0}},
        {1, {1.35F, 0, 0, 1.05F}, {1, 0, 0, 1}},
        {1, {1.35F, 1.35F, 0, 1.05F}, {1, 1, 0, 1}},
        {2, {1.35F, 1.5F, 0, 0}, {1, 1, 0, 0}},
        {2, {1.35F, 0, 0, 1.5F}, {1, 0, 0, 1}},
        {3, {1, 0, 1, 0}, {1, 0, 1, 0}},
        {3, {1, 0.9F, 1, 0}, {1, 1, 1, 0}},
        {3, {1, 0, 1, 0.7F}, {1, 0, 1, 1}},
        {3, {1, 0.9F, 1, 0.7F}, {1, 1, 1, 1}}}},
      {"two F: one accidental action at a time",
       {G0(), F(1), F(2)},
       {{1, {1.35F, 0, 0}, {1, 0, 0}}, {3, {1, 1, 0}, {1, 1, 0}}, {3, {1, 0, 1}, {1, 0, 1}}}},
      {"a load case without a kind is in no combination",
       {G0(), Lastfall{}, Q(1)},
       {{1, {1.35F, 0, 0}, {1, 0, 0}}, {2, {1.35F, 0, 1.5F}, {1, 0, 1}}}},
      {"second order: every load case G at 1.0",
       {load_case('G', 0, -1, 1, 1, 1, 1), load_case('G', 1, -1, 1, 1, 1, 1)},
       {{1, {1, 1}, {1, 1}}}},
  };
  for (const Case& c : cases) {
    Ergebnismodell e;
    e.lastfaelle = c.cases;
    Fehlersatz f;
    ASSERT_EQ(Kombtab(e, f), 0) << c.what;
    EXPECT_EQ(f, Fehlersatz{}) << c.what;
    expect_table(e.kombinationen, c.table, c.what);
  }
}

// The design loads of 1.11 (G 8, Q 10 kN/m on 6 m) from its table: basic
// combination 1 10.8 kN/m (M = qL²/8 = 48.6 kNm), basic combination 2
// 25.8 kN/m (116.1 kNm); 1.12's support reaction under Q on both fields:
// 1.25 q L = 1.25 * 25.8 * 6 = 193.5 kN.
TEST(Kombtab, DesignLoadsOfTheDemoBeams) {
  Ergebnismodell e;
  e.lastfaelle = {G0(), Q(1)};
  Fehlersatz f;
  ASSERT_EQ(Kombtab(e, f), 0);
  ASSERT_EQ(e.kombinationen.size(), 2u);
  const double load[] = {8.0, 10.0};
  double q[2] = {0, 0};
  for (std::size_t k = 0; k < 2; ++k)
    for (std::size_t i = 0; i < 2; ++i) q[k] += e.kombinationen[k].factors_T[i] * load[i];
  EXPECT_NEAR(q[0], 10.8, 1e-5);
  EXPECT_NEAR(q[0] * 36 / 8, 48.6, 0.005 * 48.6);
  EXPECT_NEAR(q[1], 25.8, 1e-5);
  EXPECT_NEAR(q[1] * 36 / 8, 116.1, 0.005 * 116.1);

  e.lastfaelle = {G0(), Q(1, 0), Q(1, 1)};
  ASSERT_EQ(Kombtab(e, f), 0);
  ASSERT_EQ(e.kombinationen.size(), 4u);
  const Lastkombination& both = e.kombinationen[3];
  const double q_both = both.factors_T[0] * 8.0 + both.factors_T[1] * 10.0;  // both fields loaded alike
  EXPECT_NEAR(1.25 * q_both * 6.0, 193.5, 0.005 * 193.5);
}

// The limits: 16 variable load cases are too many; 15 pass without an
// accidental one (b = 32768) and are too many with one, since
// 65535 div 32768 - 1 = 0 is below 1. Counts: 2^nQ + kept type 2 +
// nF 2^nQ.
TEST(Kombtab, LimitsAndCounts) {
  struct Case {
    const char* what;
    int n_Q;
    bool one_action;  // the Q load cases field by field of one action
    int n_F;
    int result;
    Fehlersatz fehler;
    std::size_t count;
  };
  auto rec = [](std::int32_t detail) {
    Fehlersatz f;
    set_error(f, step_combinations, detail);
    return f;
  };
  const Case cases[] = {
      {"16 Q", 16, false, 0, -1, rec(combinations_too_many_variable), 0},
      {"15 Q without F", 15, false, 0, 0, Fehlersatz{}, 32768 + 15},
      {"15 Q with one F", 15, false, 1, -1, rec(combinations_too_many), 0},
      {"15 fields of one action", 15, true, 0, 0, Fehlersatz{}, 1 + 32767},
      // 65535 div 16384 - 1 = 2 accidental load cases at most
      {"14 Q with two F", 14, false, 2, 0, Fehlersatz{}, 16384 + 14 + 2 * 16384},
      {"14 Q with three F", 14, false, 3, -1, rec(combinations_too_many), 0},
      {"three fields of one action", 3, true, 0, 0, Fehlersatz{}, 1 + 7},
  };
  for (const Case& c : cases) {
    Ergebnismodell e;
    e.lastfaelle.push_back(G0());
    for (int i = 0; i < c.n_Q; ++i)
      e.lastfaelle.push_back(c.one_action ? Q(1, static_cast<std::int16_t>(i)) : Q(static_cast<std::int16_t>(i + 1)));
    for (int i = 0; i < c.n_F; ++i) e.lastfaelle.push_back(F(static_cast<std::int16_t>(100 + i)));
    Fehlersatz f;
    EXPECT_EQ(Kombtab(e, f), c.result) << c.what;
    EXPECT_EQ(f, c.fehler) << c.what;
    EXPECT_EQ(e.kombinationen.size(), c.count) << c.what;
  }
}

// Einwlist: the heads from the first element load item of each load case
// (nodes in order, the last node's items not counted) and the actions.
TEST(Einwlist, HeadsFromTheLoadItemsAndTheActions) {
  auto item = [](std::uint16_t load_case, std::uint16_t action, std::int16_t group, char direction) {
    Elementlast e;
    e.load_case = load_case;
    e.action = action;
    e.group = group;
    e.direction = direction;
    return e;
  };
  auto action = [](char letter, double gT, double pT, double gG, double pG) {
    Einwirkung e;
    e.letter = letter;
    e.factors = {gT, pT, gG, pG};
    return e;
  };
  struct Head {
    char kind;
    std::int16_t action, group;
    char direction;
    std::array<double, 4> factors;
  };
  struct Case {
    const char* what;
    double unit_weight;
    std::int16_t theorie;
    std::vector<std::vector<Elementlast>> nodes;
    std::vector<Head> heads;
  };
  const Case cases[] = {
      {"no self weight: G, Q, F",
       0.0,
       0,
       {{item(0, 0, -1, 'Z'), item(1, 1, -1, 'Z')}, {item(2, 2, -1, 'Y'), item(1, 1, -1, 'X')}, {}},
       {{'G', 0, -1, 'Z', {1.35, 1.0, 1.1, 1.0}},
        {'Q', 1, -1, 'Z', {1.5, 0.9, 1.0, 0.8}},
        {'F', 2, -1, 'Y', {1, 1, 1, 1}}}},
      {"self weight first, the actions' load cases behind it",
       78.5,
       0,
       {{item(0, 0, -1, 'Z'), item(1, 1, -1, 'Z')}, {item(2, 2, 0, 'Z'), item(3, 2, 1, 'Z')}, {}},
       {{'G', -1, -1, 'Z', {1.35, 1.0, 1.0, 1.0}},
        {'G', 0, -1, 'Z', {1.35, 1.0, 1.1, 1.0}},
        {'Q', 1, 0, 'Z', {1.5, 0.9, 1.0, 0.8}},
        {'Q', 1, 1, 'Z', {1.5, 0.9, 1.0, 0.8}}}},
      {"the last node's items do not count; a load case without items keeps the one before",
       0.0,
       0,
       {{item(0, 0, -1, 'Z'), item(2, 1, -1, 'Y')}, {item(3, 2, -1, 'Z')}},
       {{'G', 0, -1, 'Z', {1.35, 1.0, 1.1, 1.0}},
        {'G', 0, -1, 'Z', {1.35, 1.0, 1.1, 1.0}},
        {'Q', 1, -1, 'Y', {1.5, 0.9, 1.0, 0.8}},
        {0, 0, 0, 0, {0, 0, 0, 0}}}},
      {"second order: all G with factors 1.0",
       0.0,
       1,
       {{item(0, 0, -1, 'Z'), item(1, 1, -1, 'Z')}, {}},
       {{'G', 0, 0, 0, {1, 1, 1, 1}}, {'G', 0, 0, 0, {1, 1, 1, 1}}}},
  };
  for (const Case& c : cases) {
    Rechkern kern;
    kern.eingabe.theorie = c.theorie;
    kern.eingabe.werkstoff3 = {c.unit_weight, 1.35, 1.0, 1.0, 1.1};
    kern.eingabe.einwirkungen = {action('G', 1.35, 1.0, 1.1, 1.0), action('Q', 1.5, 0.9, 1.0, 0.8),
                                 action('F', 1.0, 1.0, 1.0, 1.0)};
    for (const auto& items : c.nodes) {
      Netzknoten node;
      node.elementlasten = items;
      kern.rechzustand.netzknoten.push_back(node);
    }
    kern.ergebnis.lastfaelle.resize(c.heads.size());
    Einwlist(kern.eingabe, kern, kern.ergebnis);
    for (std::size_t k = 0; k < c.heads.size(); ++k) {
      const Lastfall& lf = kern.ergebnis.lastfaelle[k];
      const Head& h = c.heads[k];
      EXPECT_EQ(lf.kind, h.kind) << c.what << " " << k;
      EXPECT_EQ(lf.action, h.action) << c.what << " " << k;
      EXPECT_EQ(lf.group, h.group) << c.what << " " << k;
      EXPECT_EQ(lf.direction, h.direction) << c.what << " " << k;
      EXPECT_EQ(lf.factors, h.factors) << c.what << " " << k;
    }
  }
}

}  // namespace

namespace {

using kernel_test::fixture;
using kernel_test::KernelFolder;

// A combined value at a station: the sum over the load cases of the load
// case's value times its load-bearing factor.
double combined(const Rechkern& kern, const Lastkombination& k, double x, float Station::*value) {
  double sum = 0.0;
  for (std::size_t i = 0; i < kern.ergebnis.lastfaelle.size(); ++i)
    for (const Station& s : kern.ergebnis.lastfaelle[i].stationen)
      if (std::abs(s.x - x) < 1e-9) {
        sum += k.factors_T[i] * s.*value;
        break;
      }
  return sum;
}
double combined_reaction_z(const Rechkern& kern, const Lastkombination& k, double x) {
  double sum = 0.0;
  for (std::size_t i = 0; i < kern.ergebnis.lastfaelle.size(); ++i)
    for (const Reaktion& r : kern.ergebnis.lastfaelle[i].reaktionen[reaction_z])
      if (std::abs(r.x - x) < 1e-9) sum += k.factors_T[i] * r.force;
  return sum;
}

// The demo beams through every step; the combination tables; the combined moments and reactions against the beam
// formulas (0.5 %): 1.11 qL²/8 with 10.8 and 25.8 kN/m on 6 m: 48.6 and 116.1 kNm; 1.12 two spans of 6 m: support
// moment qL²/8 = 116.1 kNm and middle reaction 1.25 qL = 193.5 kN under Q on both fields; 1.13 cantilever of 2 m
// with 1.35 * 10 kN at the tip: 27 kNm at the clamp; 1.14 second order: one combination at 1.0; 1.15 candidate 11 (IPE
// 300) with its self weight 1.35 * 78.5 kN/m³ * 53.8 cm²: (25.8 + 0.570) * 36 / 8 = 118.7 kNm.
TEST(Kombgang, DemoBeams) {
  struct Moment {
    std::size_t combination;
    double x;
    double My;  // kNm, magnitude
  };
  struct Case {
    const char* beam;
    int candidate;  // -1: the section is given
    std::vector<std::uint16_t> types;
    std::vector<std::vector<float>> T;
    std::vector<Moment> moments;
  };
  const Case cases[] = {
      {"dat0011", -1, {1, 2}, {{1.35F, 0}, {1.35F, 1.5F}}, {{0, 3.0, 48.6}, {1, 3.0, 116.1}}},
      {"dat0012",
       -1,
       {1, 2, 2, 2},
       {{1.35F, 0, 0}, {1.35F, 1.5F, 0}, {1.35F, 0, 1.5F}, {1.35F, 1.5F, 1.5F}},
       {{3, 6.0, 116.1}}},
      {"dat0013", -1, {1}, {{1.35F}}, {{0, 0.0, 27.0}}},
      {"dat0014", -1, {1}, {{1.0F}}, {}},
      {"dat0015", 10, {1, 2}, {{1.35F, 1.35F, 0}, {1.35F, 1.35F, 1.5F}}, {{1, 3.0, 118.7}}},
  };
  for (const Case& c : cases) {
    KernelFolder folder;
    folder.write(kernel_input_file, fixture(std::string(c.beam) + ".arb2"));
    Rechkern kern;
    ASSERT_EQ(kern.Arb2les(kernel_input_file), 0) << c.beam;
    if (c.candidate >= 0) {
      folder.write(candidate_file, fixture(std::string(c.beam) + ".arb4"));
      std::uint16_t n = 1;
      ASSERT_EQ(kern.Arb4les(candidate_file, static_cast<std::uint16_t>(c.candidate), n), 0) << c.beam;
    }
    KernelSteps steps = built_steps();
    ASSERT_NE(Rechgang(kern, steps), -1) << c.beam;
    ASSERT_EQ(kern.fehler.Code2, 0) << c.beam;
    ASSERT_EQ(kern.fehler.Code3, 0) << c.beam;
    const std::vector<Lastkombination>& table = kern.ergebnis.kombinationen;
    ASSERT_EQ(table.size(), c.types.size()) << c.beam;
    for (std::size_t k = 0; k < table.size(); ++k) {
      EXPECT_EQ(table[k].typ, c.types[k]) << c.beam << " " << k;
      ASSERT_EQ(table[k].factors_T.size(), c.T[k].size()) << c.beam << " " << k;
      for (std::size_t i = 0; i < c.T[k].size(); ++i)
        EXPECT_FLOAT_EQ(table[k].factors_T[i], c.T[k][i]) << c.beam << " " << k << " " << i;
    }
    for (const Moment& m : c.moments) {
      const double My = combined(kern, table[m.combination], m.x, &Station::My);
      EXPECT_NEAR(std::abs(My), m.My, 0.005 * m.My) << c.beam << " combination " << m.combination << " x " << m.x;
    }
    if (std::string(c.beam) == "dat0012") {
      EXPECT_NEAR(std::abs(combined_reaction_z(kern, table[3], 6.0)), 193.5, 0.005 * 193.5);
    }
  }
}

}  // namespace
