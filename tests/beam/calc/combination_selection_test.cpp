// The selection of the governing combinations without files: the
// governing field patterns, test 1 and test 2 on the combination tables
// that Kombtab builds for field-wise variable actions, and the display
// lines of a combination.
#include "beam/calc/combination_selection.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "beam/calc/combinations.h"

namespace {

using namespace kavo2;

// The loaded fields (1-based) of a pattern.
std::set<int> fields_of(const FieldPattern& p) {
  std::set<int> f;
  for (std::size_t i = 0; i < p.size(); ++i)
    if (p[i]) f.insert(static_cast<int>(i) + 1);
  return f;
}

TEST(GoverningPatterns, AllNoneAlternateAndAdjacentPairsWithAlternateBeyond) {
  struct Case {
    int n;
    std::vector<std::set<int>> patterns;
  };
  const std::vector<Case> cases = {
      {1, {{1}, {1}}},
      {2, {{1, 2}, {}, {2}, {1}}},
      {3, {{1, 2, 3}, {}, {2}, {1, 3}, {1, 2}, {2, 3}}},
      // s = 1 .. 4: the pair s, s + 1 with s - 2, ... before and s + 3, ... after
      {5, {{1, 2, 3, 4, 5}, {}, {2, 4}, {1, 3, 5}, {1, 2, 4}, {2, 3, 5}, {1, 3, 4}, {2, 4, 5}}},
  };
  for (const Case& c : cases) {
    const std::vector<FieldPattern> p = Musterbau(c.n);
    ASSERT_EQ(p.size(), c.patterns.size()) << c.n << " Felder";
    for (std::size_t k = 0; k < p.size(); ++k) EXPECT_EQ(fields_of(p[k]), c.patterns[k]) << c.n << " Felder, Muster " << k + 1;
  }
  EXPECT_EQ(Musterbau(10).size(), 13U);
}

TEST(GoverningPatterns, SearchComparesOnlyThePresentFieldsWithinTheRange) {
  const std::vector<FieldPattern> p = Musterbau(3);
  FieldPattern present{}, loaded{};
  present[0] = present[2] = true;  // fields 1 and 3 carry the action
  loaded[0] = loaded[2] = true;
  EXPECT_EQ(Mustersuche(p, present, loaded, 1, 6), 1);  // all fields agrees on 1 and 3
  EXPECT_EQ(Mustersuche(p, present, loaded, 2, 6), 4);  // then the odd fields
  EXPECT_EQ(Mustersuche(p, present, loaded, 5, 6), 0);
}

// A beam of |fields| fields in Z with field-wise variable actions, one load
// case per action and field (optionally a self-weight case first), and
// its combination table as Kombtab builds it.
struct Beam {
  SelectionModel model;
  std::vector<Lastkombination> table;
};
Beam field_wise_beam(int fields, int actions, char direction = 'Z') {
  Ergebnismodell e;
  Lastfall g;
  g.kind = 'G';
  g.action = 0;
  g.group = -1;
  g.direction = 'Z';
  g.factors = {1.35, 1.0, 1.35, 1.0};
  e.lastfaelle.push_back(g);
  SelectionOptions o;
  o.mode = 1;
  o.fields = {1, 1, 1};
  o.fields[direction == 'Y' ? 1 : 2] = fields;
  o.actions.push_back({1, 'G', false});
  for (int a = 1; a <= actions; ++a) {
    o.actions.push_back({a + 1, 'Q', true});
    for (int f = 0; f < fields; ++f) {
      Lastfall q;
      q.kind = 'Q';
      q.action = static_cast<std::int16_t>(a);
      q.group = static_cast<std::int16_t>(f);
      q.direction = direction;
      q.factors = {1.5, 0.9, 1.5, 0.9};
      e.lastfaelle.push_back(q);
    }
  }
  Fehlersatz fehler;
  EXPECT_EQ(Kombtab(e, fehler), 0);
  std::vector<SelectionHead> heads;
  for (const Lastfall& lf : e.lastfaelle) heads.push_back({lf.kind, lf.action, lf.group, lf.direction});
  return Beam{selection_model(o, heads), e.kombinationen};
}

// The loaded Q fields of a combination, "1,3" ("" for none), per action.
std::string loaded_fields(const Beam& b, const Lastkombination& k) {
  std::string text;
  for (std::size_t i = 0; i < b.model.heads.size(); ++i)
    if (b.model.heads[i].kind == 'Q' && k.factors_T[i] != 0.0f)
      text += (text.empty() ? "" : ",") + std::to_string(b.model.heads[i].group + 1);
  return text;
}

TEST(SelectionTests, ThreeFieldsKeepSixOfEightAndDropTheOuterFieldsAlone) {
  const Beam b = field_wise_beam(3, 1);
  ASSERT_EQ(b.table.size(), 8U);  // G alone, then the seven patterns of Q
  std::set<std::string> kept, dropped;
  for (const Lastkombination& k : b.table)
    (Isver1(b.model, k.factors_T) == 1 ? kept : dropped).insert(loaded_fields(b, k));
  EXPECT_EQ(kept, (std::set<std::string>{"", "2", "1,3", "1,2", "2,3", "1,2,3"}));
  EXPECT_EQ(dropped, (std::set<std::string>{"1", "3"}));
  // with one field-wise action test 2 does not apply (and so equals test 1)
  for (const Lastkombination& k : b.table) EXPECT_EQ(Isver2(b.model, k.factors_T), -1);
}

TEST(SelectionTests, TwoFieldsKeepEveryPattern) {
  const Beam b = field_wise_beam(2, 1);
  ASSERT_EQ(b.table.size(), 4U);
  for (const Lastkombination& k : b.table) EXPECT_EQ(Isver1(b.model, k.factors_T), 1) << loaded_fields(b, k);
}

// Two field-wise actions on three fields: type 1 holds every pair of
// patterns. Test 2 asks for one common pattern; in Z a disagreement drops
// the combination, in Y it ends the test of the direction without verdict.
TEST(SelectionTests, TwoActionsInDifferentGoverningPatternsFailTestTwoInZAndPassInY) {
  for (char direction : {'Z', 'Y'}) {
    const Beam b = field_wise_beam(3, 2, direction);
    // action 1 on fields 1 and 3, action 2 on field 2: both governing
    // patterns, but different ones
    std::vector<float> T(b.model.heads.size(), 0.0f);
    T[0] = 1.35f;
    T[1] = T[3] = 1.35f;  // action 1: fields 1, 3
    T[5] = 1.35f;         // action 2: field 2
    EXPECT_EQ(Isver1(b.model, T), 1) << direction;
    EXPECT_EQ(Isver2(b.model, T), direction == 'Z' ? 0 : 1) << direction;
    // the same pattern for both: test 2 passes in either direction
    T[4] = 1.35f;  // action 2: fields 1 and 3 as well
    T[5] = 0.0f;
    T[6] = 1.35f;
    EXPECT_EQ(Isver2(b.model, T), 1) << direction;
    // an unloaded action counts for test 2 (pattern "none" against "all")
    std::vector<float> one(b.model.heads.size(), 0.0f);
    one[1] = one[2] = one[3] = 1.35f;
    EXPECT_EQ(Isver2(b.model, one), direction == 'Z' ? 0 : 1) << direction;
  }
}

TEST(DisplayLines, OneLinePerFactorPairAndMoreWhenTheEntriesPassTwentySevenCharacters) {
  const Beam b = field_wise_beam(3, 1);
  // {1,2,3} of basic combination 2: G 1.35 and Q 1.50 on three fields
  const Lastkombination& all = b.table.back();
  const std::vector<CompositionLine> lines = composition_lines(b.model, all.factors_T, all.factors_G);
  ASSERT_EQ(lines.size(), 2U);
  EXPECT_EQ(lines[0].kind, 'G');
  EXPECT_NEAR(lines[0].factor_T, 1.35, 1e-6);
  ASSERT_EQ(lines[0].entries.size(), 1U);
  EXPECT_EQ(entry_text(lines[0].entries[0]), "1, ");
  EXPECT_EQ(lines[1].kind, 'Q');
  std::string q;
  for (const CompositionEntry& e : lines[1].entries) q += entry_text(e);
  EXPECT_EQ(q, "2z1, 2z2, 2z3, ");
  // ten fields of one action: 5 characters an entry up to field 9, then 6;
  // 27 characters hold five entries a line
  const Beam ten = field_wise_beam(10, 1);
  std::vector<float> T(ten.model.heads.size(), 1.5f);
  T[0] = 1.35f;
  const std::vector<CompositionLine> wide = composition_lines(ten.model, T, T);
  ASSERT_EQ(wide.size(), 3U);
  EXPECT_EQ(wide[1].entries.size(), 5U);
  EXPECT_EQ(wide[2].entries.size(), 5U);
  EXPECT_EQ(Zeilenzahl(ten.model, T, T), 3);
  // a combination without any factor has no line
  EXPECT_EQ(Zeilenzahl(ten.model, std::vector<float>(T.size(), 0.0f), std::vector<float>(T.size(), 0.0f)), 0);
}

}  // namespace
