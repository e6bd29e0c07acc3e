// The selection of the governing combinations: the governing field
// patterns, test 1 and test 2 on the combination tables that Kombtab
// builds for field-wise variable actions, the display lines of a
// combination and their texts in the selection mask, and the display
// lines found across the blocks of the selection records.
#include "beam/calc/combination_selection.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "beam/calc/bilcom.h"
#include "beam/calc/combination_file.h"
#include "beam/calc/combinations.h"
#include "beam/calc/kernel_files.h"
#include "platform/records/records.h"
#include "tests/beam/calc/kernel_fixture.h"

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

// A load case of the kernel with its four factors (gamma and psi of the
// load-bearing, then of the serviceability check).
Lastfall load_case(char kind, int action, int group, char direction, std::array<double, 4> factors) {
  Lastfall lf;
  lf.kind = kind;
  lf.action = static_cast<std::int16_t>(action);
  lf.group = static_cast<std::int16_t>(group);
  lf.direction = direction;
  lf.factors = factors;
  return lf;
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
  e.lastfaelle.push_back(load_case('G', 0, -1, 'Z', {1.35, 1.0, 1.35, 1.0}));
  SelectionOptions o;
  o.mode = 1;
  o.fields = {1, 1, 1};
  o.fields[direction == 'Y' ? 1 : 2] = fields;
  o.actions.push_back({1, 'G', false});
  for (int a = 1; a <= actions; ++a) {
    o.actions.push_back({a + 1, 'Q', true});
    for (int f = 0; f < fields; ++f) e.lastfaelle.push_back(load_case('Q', a, f, direction, {1.5, 0.9, 1.5, 0.9}));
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

// A composition line of the mask written by hand: the texts at their
// columns (1-based) of 50 blanks.
std::string at_columns(std::initializer_list<std::pair<std::size_t, std::string>> parts) {
  std::string line(composition_line_width, ' ');
  for (const auto& [column, text] : parts) line.replace(column - 1, text.size(), text);
  return line;
}

// The kind letter in columns 1-2, the load-bearing factor "(f6.3)" in
// 5-10, the serviceability factor in 13-18 only when the actions carry
// their own, the entries centred at 21 + (32 - length) div 2.
TEST(DisplayLines, TheMaskWritesKindFactorsAndCentredEntries) {
  Beam b = field_wise_beam(3, 1);
  const Lastkombination& g_alone = b.table.front();
  const Lastkombination& all = b.table.back();
  // "1, ": 3 characters from 21 + 29 div 2 = 35; "2z1, 2z2, 2z3, ": 15
  // from 21 + 17 div 2 = 29
  EXPECT_EQ(St5_kbew(b.model, g_alone.factors_T, g_alone.factors_G),
            (std::vector<std::string>{at_columns({{1, "G"}, {5, " 1.350"}, {35, "1, "}})}));
  EXPECT_EQ(St5_kbew(b.model, all.factors_T, all.factors_G),
            (std::vector<std::string>{at_columns({{1, "G"}, {5, " 1.350"}, {35, "1, "}}),
                                      at_columns({{1, "Q"}, {5, " 1.500"}, {29, "2z1, 2z2, 2z3, "}})}));
  b.model.options.separate_serviceability = true;
  std::vector<float> G = all.factors_T;
  G.assign(G.size(), 1.0f);
  EXPECT_EQ(St5_kbew(b.model, all.factors_T, G),
            (std::vector<std::string>{at_columns({{1, "G"}, {5, " 1.350"}, {13, " 1.000"}, {35, "1, "}}),
                                      at_columns({{1, "Q"}, {5, " 1.500"}, {13, " 1.000"}, {29, "2z1, 2z2, 2z3, "}})}));
  // an accidental action takes the two letters "FA"
  SelectionOptions o;
  o.actions = {{1, 'G', false}, {12, 'F', false}};
  const SelectionModel f = selection_model(o, {{'G', 0, -1, 'Z'}, {'F', 1, -1, 'Z'}});
  EXPECT_EQ(St5_kbew(f, {1.0f, 1.0f}, {1.0f, 1.0f}),
            (std::vector<std::string>{at_columns({{1, "G"}, {5, " 1.000"}, {35, "1, "}}),
                                      at_columns({{1, "FA"}, {5, " 1.000"}, {35, "12, "}})}));
}

// G and eleven variable actions of their own (not field-wise): Kombtab
// gives 2^11 = 2048 combinations of basic combination 1 and 11 of basic
// combination 2, three blocks of selection records (1000, 1000, 59).
// Combination 1 is G alone (one display line), 2 adds action 2 (a line
// for Q: two), 2048 all eleven (G, then "2, " .. "9, " = 24 characters and
// "10, 11, 12, " on a line of its own: three); the last, 2059, is G with
// action 12 of basic combination 2 (two lines).
TEST(DisplayLines, FoundAcrossTheBlocksOfTheSelectionRecords) {
  kernel_test::KernelFolder folder;
  Rechkern kern;
  Ergebnismodell& e = kern.ergebnis;
  e.lastfaelle.push_back(load_case('G', 0, -1, 'Z', {1.35, 1.0, 1.0, 1.0}));
  SelectionOptions o;
  o.mode = 1;
  o.fields = {1, 1, 1};
  o.actions.push_back({1, 'G', false});
  for (int a = 1; a <= 11; ++a) {
    e.lastfaelle.push_back(load_case('Q', a, -1, 'Z', {1.5, 0.9, 1.0, 1.0}));
    o.actions.push_back({a + 1, 'Q', false});
  }
  Fehlersatz fehler;
  ASSERT_EQ(Kombtab(e, fehler), 0);
  ASSERT_EQ(e.kombinationen.size(), 2059U);
  folder.dir.write(combination_file, combination_file_bytes(kern, 0, 0, 0.0));
  ASSERT_EQ(platform::records().open(combination_unit, combination_file, platform::Status::Old,
                                     platform::Form::Unformatted, platform::Access::Direct, 8),
            platform::ios::ok);
  ASSERT_EQ(platform::records().open(selection_unit, selection_file, platform::Status::Unknown,
                                     platform::Form::Unformatted, platform::Access::Direct, selection_record_length),
            platform::ios::ok);
  bilcom.unit = combination_unit;
  SelectionWork w;
  w.model.options = o;
  w.nA = 12;
  w.nK = 2059;
  w.head_position = 28;
  w.table_position = 28 + 12 * 38;
  Inikavo5(w);
  ASSERT_EQ(w.blocks.size(), 3U);
  EXPECT_EQ(w.blocks[0].count, 1000);
  EXPECT_EQ(w.blocks[1].count, 1000);
  EXPECT_EQ(w.blocks[2].count, 59);
  EXPECT_EQ(w.blocks[1].first_line, w.blocks[0].first_line + w.blocks[0].lines);
  struct Case {
    int line, combination, within;
  };
  // lines 1, 2, 3 in block 1; the last two in block 3; the first of block 2
  for (const Case& c : {Case{1, 1, 1}, Case{2, 2, 1}, Case{3, 2, 2}, Case{w.total_lines, 2059, 2},
                        Case{w.total_lines - 1, 2059, 1}, Case{w.blocks[1].first_line, 1001, 1}}) {
    const DisplayLine d = Zeilekomb(w, c.line);
    EXPECT_EQ(d.combination, c.combination) << "Zeile " << c.line;
    EXPECT_EQ(d.line, c.within) << "Zeile " << c.line;
    EXPECT_EQ(w.block_in_memory, (c.combination - 1) / 1000 + 1) << "Zeile " << c.line;
  }
  EXPECT_EQ(record_of(w, 2048).lines, 3);
  EXPECT_EQ(w.block_in_memory, 3);
  // a choice made in the mask: the record in memory and in the file
  record_of(w, 5).chosen = 0;
  Wr_kv(5, record_of(w, 5));
  EXPECT_EQ(Re_kv(5).chosen, 0);
  EXPECT_EQ(Re_kv(5).lines, record_of(w, 5).lines);
  for (int line : {0, w.total_lines + 1}) EXPECT_THROW(Zeilekomb(w, line), SelectionLineError) << line;
  platform::records().close(selection_unit);
  platform::records().close(combination_unit);
}

}  // namespace
