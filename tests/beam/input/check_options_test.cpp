// The check options: presets, offered boxes and exclusive pairs of both
// calculation variants, the per-action choice, the element-count warning
// and the options file of new positions.
#include "beam/input/check_options.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "beam/input/options_file.h"
#include "tests/beam/input/beam_fixture.h"

namespace {

using namespace beam;
using beam_test::InFolder;
using platform::records;

using Words = std::vector<int>;

// Nopt1(2..14) or Nopt2(2..11) as a list.
Words group_1(const Strein& s) { return Words(s.Nopt1.begin() + 1, s.Nopt1.begin() + 14); }
// Skips element 0, which holds the preset number, and stops before element 11. Elements 1 to 10
// are the 1-based words Nopt2(2) to Nopt2(11), so expected[i] stands for word i + 2.
Words group_2(const Strein& s) { return Words(s.Nopt2.begin() + 1, s.Nopt2.begin() + 11); }

// The comment counts words from 1 while the array counts from 0, so Istr(25) is written below as
// Istr[24].
struct Flags {
  int lengths, plates, points;  // Istr(25), Istr(21), Istr(26)
};

// Leaves the groups on choices 4 and 3. The preset tables below ask for other numbers, so each
// case is a real change; asking for the current number would leave the boxes alone.
std::unique_ptr<Strein> beam_with(Flags f) {
  auto s = std::make_unique<Strein>();
  s->Istr[24] = f.lengths, s->Istr[20] = f.plates, s->Istr[25] = f.points;
  // Bounds the per-action words that count: with 3 here, a mark in Nopt3[5] is ignored.
  s->Istr[44] = 3;  // actions
  s->Nopt1[0] = 4, s->Nopt2[0] = 3;
  return s;
}

// Runs each preset on a fresh beam and compares thirteen words at once. Presence flags matter as
// well as the preset: in the first variant, preset 1 sets Nopt1(14) with all flags on and leaves
// it 0 with none.
TEST(CheckOptions, Group1Presets) {
  struct Case {
    const char* what;
    OptionsVariant variant;
    Flags flags;
    int preset;
    Words expected;  // Nopt1(2..14)
  };
  const auto first = OptionsVariant::first, second = OptionsVariant::second;
  //                                   2  3  4  5  6  7  8  9 10 11 12 13 14
  const Case cases[] = {
      {"1, nothing present", first, {0, 0, 0}, 1, {0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 0}},
      {"1, lengths, plates, points", first, {1, 1, 1}, 1, {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1}},
      {"2, nothing present", first, {0, 0, 0}, 2, {1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 0}},
      {"2, lengths and points", first, {1, 0, 1}, 2, {1, 1, 1, 1, 1, 1, 0, 0, 0, 1, 1, 1, 0}},
      {"3", first, {1, 1, 1}, 3, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"second variant 1: Nopt1(8) without lengths", second, {0, 1, 1}, 1, {0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 1, 1, 1}},
      {"second variant 1 with lengths: 12 to 14 not offered",
       second,
       {1, 1, 1},
       1,
       {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0}},
      {"second variant 2", second, {0, 0, 1}, 2, {1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 0}},
  };
  for (const Case& c : cases) {
    auto s = beam_with(c.flags);
    // Starts from 0, so a 1 expected in this word has to come from the preset.
    s->Nopt1[13] = 0;  // Nopt1(14)
    choose_group_1_preset(*s, c.variant, c.preset);
    EXPECT_EQ(s->Nopt1[0], c.preset) << c.what;
    EXPECT_EQ(group_1(*s), c.expected) << c.what;
  }
  // Choosing the own choice, or the current preset again, changes nothing.
  auto s = beam_with({0, 0, 0});
  // The beam stands on choice 4 already, so this mark in Nopt1(5) must outlive choosing 4 again.
  s->Nopt1[4] = 1;
  choose_group_1_preset(*s, first, 4);
  EXPECT_EQ(s->Nopt1[4], 1);
  // Makes 1 the current preset without applying it. Applied afresh, preset 1 would clear Nopt1(5),
  // as the first table row shows, so the surviving 1 proves that the repeat was ignored.
  s->Nopt1[0] = 1;
  choose_group_1_preset(*s, first, 1);
  EXPECT_EQ(s->Nopt1[4], 1);
}

// The same scheme for the second group. In the second variant Nopt2(11) stays at the 0 it had
// before, whereas preset 1 of the first variant sets it.
TEST(CheckOptions, Group2Presets) {
  const auto first = OptionsVariant::first, second = OptionsVariant::second;
  struct Case {
    const char* what;
    OptionsVariant variant;
    Flags flags;
    int preset;
    Words expected;  // Nopt2(2..11)
  };
  //                                  2  3  4  5  6  7  8  9 10 11
  const Case cases[] = {
      {"1, points", first, {0, 0, 1}, 1, {1, 1, 1, 1, 1, 1, 0, 1, 0, 1}},
      {"1, no points: Nopt2(6) not offered", first, {0, 0, 0}, 1, {1, 1, 1, 1, 0, 1, 0, 1, 0, 1}},
      {"2", first, {0, 0, 1}, 2, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"second 1, Nopt2(11) untouched", second, {0, 0, 1}, 1, {1, 1, 1, 1, 1, 1, 1, 1, 1, 0}},
      {"second 1 with lengths: 6, 7, 11 not offered", second, {1, 0, 1}, 1, {1, 1, 1, 1, 0, 0, 1, 1, 1, 0}},
      {"second 2", second, {0, 0, 1}, 2, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    auto s = beam_with(c.flags);
    // Nopt3 is indexed by the action number itself, not by one less as Nopt1 and Nopt2 are by
    // word.
    s->Nopt3[2] = 1;  // action 2 chosen
    choose_group_2_preset(*s, c.variant, c.preset);
    EXPECT_EQ(s->Nopt2[0], c.preset) << c.what;
    EXPECT_EQ(group_2(*s), c.expected) << c.what;
    EXPECT_EQ(s->Nopt3[2], 0) << c.what << ": a preset clears the per-action choice";
  }
}

// Goes through three pairs, each in both directions; the partners lie three words apart. Lengths
// are switched on because, with no flag set, the first variant does not offer box 8.
TEST(CheckOptions, ExclusivePairsOfTheFirstVariant) {
  auto s = beam_with({1, 0, 0});
  for (auto [k, partner] : {std::pair{5, 8}, {8, 5}, {6, 9}, {9, 6}, {7, 10}, {10, 7}}) {
    // Partner on and own box off, so one toggle has to change both words.
    s->Nopt1[static_cast<std::size_t>(partner - 1)] = 1;
    s->Nopt1[static_cast<std::size_t>(k - 1)] = 0;
    toggle_group_1(*s, OptionsVariant::first, k);
    EXPECT_EQ(s->Nopt1[static_cast<std::size_t>(k - 1)], 1) << k;
    EXPECT_EQ(s->Nopt1[static_cast<std::size_t>(partner - 1)], 0) << k << " switches " << partner << " off";
    // Switching it off again leaves the partner off.
    toggle_group_1(*s, OptionsVariant::first, k);
    EXPECT_EQ(s->Nopt1[static_cast<std::size_t>(k - 1)], 0);
  }
  // The same toggle of 5 cleared word 8 in the first variant, at the start of the loop.
  s->Nopt1[7] = 1;
  toggle_group_1(*s, OptionsVariant::second, 5);
  EXPECT_EQ(s->Nopt1[7], 1) << "the second variant has no pairs";
}

TEST(CheckOptions, OfferedBoxes) {
  // rows and words of both variants, as laid out on the screen
  auto s = beam_with({0, 0, 0});
  const auto b1 = group_1_boxes(*s, OptionsVariant::first);
  ASSERT_EQ(b1.size(), 13u);
  for (std::size_t i = 0; i < b1.size(); ++i) {
    EXPECT_EQ(b1[i].row, 11 + static_cast<int>(i));
    EXPECT_EQ(b1[i].word, 2 + static_cast<int>(i));
    EXPECT_EQ(b1[i].caption_line, 5 + static_cast<int>(i));
    const bool offered = b1[i].word != 8 && b1[i].word != 11 && b1[i].word != 12 && b1[i].word != 14;
    EXPECT_EQ(b1[i].offered, offered) << b1[i].word;
  }
  const auto b2 = group_2_boxes(*s, OptionsVariant::second);
  // Screen order is not word order: word 10 comes third. Words 8 and 9 have no box in this list;
  // word 9 is switched by toggle_all_actions.
  const Words words{2, 3, 10, 4, 5, 6, 7, 11};
  ASSERT_EQ(b2.size(), words.size());
  for (std::size_t i = 0; i < b2.size(); ++i) EXPECT_EQ(b2[i].word, words[i]);
  EXPECT_EQ(b2.back().mask, 84);
  EXPECT_EQ(b2.back().caption_line, 3);
  // Starts with all thirteen boxes on. Clearing takes out 8, 11, 12 and 14 and does not enforce
  // the exclusive pairs: 6 and 9 stay on together, as do 7 and 10.
  s->Nopt1 = {4, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0};
  clear_not_offered(*s, OptionsVariant::first);
  EXPECT_EQ(group_1(*s), (Words{1, 1, 1, 1, 1, 1, 0, 1, 1, 0, 0, 1, 0}));
}

// Nopt2(3) is a summary that finish_action_choice works out, so it has to be called after the
// marks change. It becomes 1 for a marked action or for Nopt2(9), all actions, and 0 when neither
// is set.
TEST(CheckOptions, PerActionChoice) {
  auto s = beam_with({0, 0, 0});
  choose_action(*s, 2, true);
  finish_action_choice(*s);
  EXPECT_EQ(s->Nopt2[2], 1) << "one action chosen";
  toggle_all_actions(*s);
  EXPECT_EQ(s->Nopt2[8], 1);
  EXPECT_EQ(s->Nopt3[2], 0) << "all actions clear the single choice";
  // No single action is marked now; the summary stays 1 through Nopt2(9) alone.
  finish_action_choice(*s);
  EXPECT_EQ(s->Nopt2[2], 1);
  choose_action(*s, 3, true);
  EXPECT_EQ(s->Nopt2[8], 0) << "a single action switches all actions off";
  choose_action(*s, 3, false);
  finish_action_choice(*s);
  EXPECT_EQ(s->Nopt2[2], 0) << "nothing chosen";
  s->Nopt3[5] = 1;  // beyond the three actions
  finish_action_choice(*s);
  EXPECT_EQ(s->Nopt2[2], 0);
}

// The result is the 1-based number of the first short field, or 0. Fields 2 and 3 are both short
// here, with 4 and 3 elements, and 2 is returned although field 3 has fewer.
TEST(CheckOptions, FieldsWithFewElements) {
  auto s = beam_with({0, 0, 0});
  s->Istr[48] = 3;
  s->Feld[0].elements = 10, s->Feld[1].elements = 4, s->Feld[2].elements = 3, s->Feld[3].elements = 1;
  EXPECT_EQ(field_with_few_elements(*s), 0) << "no diagram asked for";
  // Each of these words of Nopt2 is enough by itself to start the check, hence the clearing before
  // each one.
  for (int k : {4, 5, 8, 10}) {
    s->Nopt2.fill(0);
    s->Nopt2[static_cast<std::size_t>(k - 1)] = 1;
    EXPECT_EQ(field_with_few_elements(*s), 2) << k;
  }
  // Five elements are enough and four are not, which fixes the limit.
  s->Feld[1].elements = 5, s->Feld[2].elements = 5;
  EXPECT_EQ(field_with_few_elements(*s), 0) << "the fourth field is not a field of the beam";
}

// Saving the defaults, then a new position reads them back.
TEST(CheckOptions, SavedDefaultsStartTheNextPosition) {
  // The number of actions must not change the file: 31 records are expected with none and with
  // twenty.
  for (int actions : {0, 20}) {
    InFolder f;
    auto s = beam_with({1, 1, 1});
    s->Istr[44] = actions;
    // The two groups alternate in opposite phase, so a shifted word or a swap of the groups would
    // show after reading back.
    s->Nopt1 = {4, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1};
    s->Nopt2 = {3, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0};
    s->Nopt3.fill(1);
    ASSERT_TRUE(write_options_file(*s));
    std::vector<std::string> lines;
    std::string error;
    ASSERT_TRUE(list_options_file("kavo_ein.opt", lines, error)) << error;
    EXPECT_EQ(lines.front(), "records: 31");
    EXPECT_EQ(lines[1], "record 1 = 4 3 1");
    // and nothing after the 31 records
    records().open(9, "kavo_ein.opt", platform::Status::Old, platform::Form::Unformatted, platform::Access::Sequential);
    // Counts raw records until the first nonzero status, independently of the count that the
    // listing reports.
    int count = 0;
    for (std::string bytes; records().read_record_bytes(9, bytes) == 0;) ++count;
    records().close(9);
    EXPECT_EQ(count, 31) << actions << " actions";
    EXPECT_EQ(platform::count_matching("kavo_ein.neu"), 0);

    auto next = std::make_unique<Strein>();
    // Defaults first, then the file over them: this is the order in which a new position gets its
    // options.
    set_default_options(*next);
    const OptionsRead read = read_options_file(*next);
    EXPECT_TRUE(read.exists);
    EXPECT_FALSE(read.damaged);
    EXPECT_EQ(next->Nopt1, s->Nopt1);
    EXPECT_EQ(next->Nopt2, s->Nopt2);
    EXPECT_EQ(next->Nopt3[0], 1);
    EXPECT_EQ(next->Nopt3[1], 0) << "per-action words are not defaults";
  }
}

// A write that cannot be done leaves the former defaults whole.
TEST(CheckOptions, AFailedSaveKeepsTheFormerFile) {
  InFolder f;
  auto s = beam_with({0, 0, 0});
  s->Nopt1[0] = 2, s->Nopt2[0] = 1;
  ASSERT_TRUE(write_options_file(*s));
  // The scratch name taken by a folder: the records cannot be written.
  std::filesystem::create_directory(f.dir.path / "kavo_ein.neu");
  // A value different from the saved 2, so reading back 2 proves that the failed write did not
  // reach the former file.
  s->Nopt1[0] = 3;
  EXPECT_FALSE(write_options_file(*s));
  auto next = std::make_unique<Strein>();
  const OptionsRead read = read_options_file(*next);
  EXPECT_EQ(read.records, 31);
  EXPECT_EQ(next->Nopt1[0], 2);
}

}  // namespace
