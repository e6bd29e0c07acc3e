// The window part of the steel-beam input: the defaults of a new position
// with the options file, the reader in the program, and the export of the
// support reactions checked through the load-transfer store.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "beam/input/check_options.h"
#include "beam/input/kavol.h"
#include "beam/input/new_position.h"
#include "beam/input/options_file.h"
#include "beam/input/reaction_export.h"
#include "incl/prnam.h"
#include "incl/profil.h"
#include "incl/quer_psk.h"
#include "positions/file_listing.h"
#include "tests/beam/input/beam_fixture.h"
#include "tests/beam/input/beam_program_fixture.h"

namespace {

using namespace beam;
using beam_test::BeamProgram;
using platform::records;
using platform::Text;
namespace fs = std::filesystem;

// An options file of the given records (record 1 of three words).
void write_options(const fs::path& file, const std::vector<std::vector<std::int32_t>>& list) {
  // Each inner list becomes one unformatted record on unit 60, so the number of lists is the
  // number of records the reader finds.
  records().open_host(60, file, platform::Status::Unknown, platform::Form::Unformatted, platform::Access::Sequential);
  for (const auto& words : list) {
    platform::OutItems items;
    for (auto w : words) items.emplace_back(w);
    records().write_record(60, items);
  }
  records().close(60);
}

// Builds the complete file of 31 records: one with the first words of Nopt1, Nopt2 and Nopt3 (3,
// 1, 1), then 15 single words for Nopt1(2..16) and 15 for Nopt2(2..16). Word k of Nopt1 is k % 2,
// so word 2 is 0 and word 3 is 1; Nopt2 has the opposite pattern, so a mix-up of the two groups
// shows.
std::vector<std::vector<std::int32_t>> full_options() {
  std::vector<std::vector<std::int32_t>> list{{3, 1, 1}};
  for (int k = 2; k <= 16; ++k) list.push_back({k % 2});
  for (int k = 2; k <= 16; ++k) list.push_back({(k + 1) % 2});
  return list;
}

using BeamDefaults = BeamProgram;

TEST_F(BeamDefaults, ANewPositionStartsFromTheDefaultsAndTheStoredOptions) {
  const std::array<std::int32_t, 16> built_in_1{1, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 1, 0, 0, 0};
  const std::array<std::int32_t, 16> stored_1{3, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0};
  const std::array<std::int32_t, 16> stored_2{1, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1};
  // Words before the word the file lacks or spoils keep what was read;
  // the others their values before (1 for the first words, 9 for the
  // rest, so that they are told apart).
  std::array<std::int32_t, 16> before{};
  before.fill(9);
  before[0] = 1;
  // Of 20 records the first holds the three leading words, 15 complete Nopt1 and the last 4 give
  // Nopt2(2..5). These are the indices 1 to 4, so from index 5 on the old 9 must survive.
  std::array<std::int32_t, 16> partial_2 = stored_2;
  for (std::size_t k = 5; k < 16; ++k) partial_2[k] = 9;
  // Record index 8 holds Nopt1(9), which is array index 8. The indices 1 to 7 are read before the
  // bad word stops the reading, and Nopt2 beyond its first word is not reached.
  std::array<std::int32_t, 16> bad_1 = stored_1;
  for (std::size_t k = 8; k < 16; ++k) bad_1[k] = 9;
  std::array<std::int32_t, 16> built_in_2{};
  built_in_2[0] = 2;
  using Records = std::vector<std::vector<std::int32_t>>;
  struct Case {
    const char* what;
    std::function<Records()> file;  // empty: no file
    std::array<std::int32_t, 16> Nopt1, Nopt2;
    // The expected Nopt3(1). The value 9 in the last case is the filler set before the call, which
    // proves that a bad first record changes nothing.
    std::int32_t Nopt3_1;
    bool kept;
  };
  const Case cases[] = {
      {"no options file: the built-in defaults", nullptr, built_in_1, built_in_2, 0, false},
      {"full", full_options, stored_1, stored_2, 1, true},
      {"20 records: 19 words taken, the file removed",
       [] {
         auto l = full_options();
         l.resize(20);
         return l;
       },
       stored_1, partial_2, 1, false},
      {"an option word of 2: the file removed",
       [] {
         auto l = full_options();
         l[8] = {2};
         return l;
       },
       bad_1, before, 1, false},
      {"Nopt1(1) = 5: nothing taken, the file removed",
       [] {
         auto l = full_options();
         l[0] = {5, 1, 1};
         return l;
       },
       before, before, 9, false},
  };
  // The order of the cases matters: the checks after the loop look at the state that the last case
  // leaves behind.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A file that passes is kept, so the one from the case before has to go, or the case without a
    // file would read it.
    fs::remove(program_dir / "kavo_ein.opt");
    if (c.file) write_options(program_dir / "kavo_ein.opt", c.file());
    // The old contents are part of the test: where the reading stops early, these values are what
    // must still stand in the arrays afterwards.
    strein.Nopt1 = before;
    strein.Nopt2 = before;
    strein.Nopt3.fill(9);
    Kavoini();
    EXPECT_EQ(strein.Nopt1, c.Nopt1);
    EXPECT_EQ(strein.Nopt2, c.Nopt2);
    EXPECT_EQ(strein.Nopt3[0], c.Nopt3_1);
    // The words from index 1 on belong to the single actions. They are cleared in each case, even
    // where the file is rejected at its first record and Nopt3(1) keeps its 9.
    for (std::size_t k = 1; k < 21; ++k) EXPECT_EQ(strein.Nopt3[k], 0);
    EXPECT_EQ(fs::exists(program_dir / "kavo_ein.opt"), c.kept);
  }

  // The rest of a new position (the last run).
  EXPECT_EQ(strein.Knoten1[0].ground_code, -1);
  EXPECT_EQ(strein.Knoten1[1].ground_code, 1);
  EXPECT_EQ(strein.Knoten3[0].support_type, 2);
  // The list gives one-based word numbers, hence k - 1. For example 45 checks Istr[44], the number
  // of actions, and 49 checks Istr[48], the number of fields.
  for (int k : {20, 45, 47, 48, 49, 9, 21}) EXPECT_EQ(strein.Istr[static_cast<std::size_t>(k - 1)], 0) << k;
  EXPECT_EQ(strein.Istr[21], 1) << "self weight on";
  EXPECT_EQ(strein.Istr[50], -1);
  EXPECT_EQ(strein.Rstr[4], 1000.0f);
  EXPECT_EQ(strein.Rstr[5], 1.0f);
  // This is the factor by which the reaction export multiplies forces and moments; 1 leaves them
  // in kN and kNm.
  EXPECT_EQ(strein.Rstr[7], 1.0f);
  EXPECT_EQ(strein.Gcode[2].view(), "f5.3");
  EXPECT_EQ(strein.Gcode[3].view(), "f4.0");
  EXPECT_EQ(strein.Gcode[7].view(), "f9.3");
  EXPECT_EQ(strein.Gcode[6].view(), "f6.3");
  // Here and below entries far into the tables are checked, so that defaults written to the first
  // entry alone would be noticed.
  EXPECT_EQ(strein.Einw[19].factor_1, 1.35f);
  EXPECT_EQ(strein.Last[49].code.view(), "Z  ");
  EXPECT_EQ(strein.Feld[9].Vouint[1], 5);
  EXPECT_EQ(strein.Feld[9].Lochtyp[0], '\0');
  EXPECT_EQ(strein.Zusatz[9][1].first_field, 10);
  // The captions of mask 100 and the default profile of the library: the
  // 12th after the head of the first family.
  EXPECT_EQ(strein.texte.caption_1.view(), "Entf. ");
  EXPECT_EQ(strein.texte.caption_17.trimmed(), " Eigengewicht");
  EXPECT_EQ(psk_texte.caption9.trimmed(), "Profilwerte");
  Text<16> expected;
  records().open(35, "qwerte_n.bib", platform::Status::Old, platform::Form::Unformatted, platform::Access::Direct, 128);
  // The expected name is read straight from the library, independently of what Kavoini stored, and
  // then compared with both places that hold the default profile.
  section::Prnamles(expected, prnam.head[0] + 12, 35);
  records().close(35);
  EXPECT_EQ(profil_com.profile_name, expected);
  EXPECT_EQ(quer_psk.sections[0].w_name, expected);
  // Without the editor's output the temporary profile file holds 336
  // records of 256 bytes.
  EXPECT_EQ(fs::file_size(program_dir / "pr_tmp.tmp"), 336u * 256u);
}

// The options chosen in the check options step and stored as defaults are
// the options of the next new position; the per-action choice is not.
TEST_F(BeamDefaults, StoredOptionsStartTheNextNewPosition) {
  Kavoini();
  // The position gets its actions before one of them is chosen below; the choice of action 2 needs
  // a position that has it.
  strein.Istr[44] = 3;  // three actions
  choose_group_1_preset(strein, OptionsVariant::first, 4);
  // Options are numbered from 1 here, so toggling 5 changes Nopt1[4]. It is 0 in the built-in
  // defaults and must be 1 afterwards.
  toggle_group_1(strein, OptionsVariant::first, 5);
  toggle_group_1(strein, OptionsVariant::first, 12);
  choose_group_2_preset(strein, OptionsVariant::first, 3);
  choose_action(strein, 2, true);
  finish_action_choice(strein);
  strein.Nopt3[0] = 0;
  // The copy is taken before the file is written and the input cleared; it is what the next new
  // position is compared with.
  const Strein chosen = strein;
  ASSERT_EQ(chosen.Nopt1[0], 4);
  ASSERT_EQ(chosen.Nopt1[4], 1);
  ASSERT_EQ(chosen.Nopt2[2], 1) << "one action chosen";
  ASSERT_TRUE(write_options_file(strein));

  // Clearing the whole input makes sure that the options found after Kavoini come from the file
  // and not from what was left in memory.
  strein = Strein{};
  Kavoini();
  EXPECT_EQ(strein.Nopt1, chosen.Nopt1);
  EXPECT_EQ(strein.Nopt2, chosen.Nopt2);
  EXPECT_EQ(strein.Nopt3[0], 0) << "support texts as stored";
  // Action 2 was chosen before storing, yet its word must come back as 0, since the choice belongs
  // to the actions of one position.
  for (std::size_t k = 1; k < 21; ++k) EXPECT_EQ(strein.Nopt3[k], 0) << "action " << k;
  EXPECT_EQ(strein.Istr[44], 0) << "a new position has no actions";
}

TEST_F(BeamDefaults, ADamagedWorkFileChangesNeitherTheInputNorTheProfileFile) {
  Kavoini();
  beam_test::fixture_beam(strein, quer_psk.sections);
  // The fixture's W and G sections refer to library profiles, so their records are put into the
  // temporary profile file before the work file is written.
  beam_test::write_fixture_profiles();
  records().open(7, "ARB1", platform::Status::Unknown, platform::Form::Unformatted, platform::Access::Sequential);
  ASSERT_EQ(Kavos(7), 0);
  records().close(7);
  std::string whole = fixture::read_bytes(program_dir / "ARB1");
  // Cutting 40 bytes off the end leaves a valid beginning. The reader meets the damage after it
  // has already read good records, so it must not have passed any of them on to the input.
  fixture::write_bytes(program_dir / "ARB1", whole.substr(0, whole.size() - 40));
  // Starts a new position again, so that the input and the profile file differ from the fixture's
  // and a partly accepted file would show.
  Kavoini();
  const std::string profiles = fixture::read_bytes(program_dir / "pr_tmp.tmp");
  const Strein before = strein;
  records().open(7, "ARB1", platform::Status::Old, platform::Form::Unformatted, platform::Access::Sequential);
  const ReadResult r = Kavol(7);
  records().close(7);
  EXPECT_NE(r.status, 0);
  // Compares the whole array of Istr words at once, so a single count or switch taken from the
  // damaged file is enough to fail.
  EXPECT_EQ(std::memcmp(&before.Istr, &strein.Istr, sizeof before.Istr), 0);
  EXPECT_EQ(strein.Feld[0].length, before.Feld[0].length);
  EXPECT_EQ(fixture::read_bytes(program_dir / "pr_tmp.tmp"), profiles);

  // The whole file read: the input and the section formats.
  fixture::write_bytes(program_dir / "ARB1", whole);
  records().open(7, "ARB1", platform::Status::Old, platform::Form::Unformatted, platform::Access::Sequential);
  ASSERT_EQ(Kavol(7).status, 0);
  records().close(7);
  EXPECT_EQ(strein.Feld[0].length, 6.0f);
  EXPECT_EQ(quer_psk.sections[2].type_letter, 'G');
  EXPECT_EQ(quer_psk.formats[0].view(), "f6.1") << "the section formats of mm (Qs_abmes with 1000)";
}

// ---------------------------------------------------------------------------
// Reaction export through the store.
// ---------------------------------------------------------------------------

using ReactionExport = BeamProgram;

// A beam of n fields whose nodes are all fixed, the nodes of the lists 1
// and 2 free, with a actions (the first named "Eigengewicht").
void beam_of(int fields, int actions) {
  set_new_position_words(strein);
  strein.Istr[48] = fields;
  // Type 0 holds both displacement and rotation, so each node gives the two reactions Fz and My
  // unless a case changes its type.
  for (auto& n : strein.Knoten3) n.support_type = 0;
  strein.Knoten2[0].support_type = 3;
  strein.Knoten1[0] = {1, 3, 0, 0, 0};
  strein.Istr[44] = actions;
  for (int a = 0; a < actions; ++a) {
    // Numbers start at 0, the number the listing shows for the first action when the self weight
    // is on.
    strein.Einw[static_cast<std::size_t>(a)].number = a;
    strein.Einw[static_cast<std::size_t>(a)].name = Text<16>(a == 0 ? "Eigengewicht" : "Last " + std::to_string(a));
  }
}

TEST_F(ReactionExport, SupportsLoadCasesAndReactionSlots) {
  struct Case {
    const char* what;
    // Stored as a function because it changes the global input; it has to run right before its own
    // export, not while the table is being built.
    std::function<void()> beam;
    std::vector<std::string> expected;  // lines of the listing that must be there
    std::vector<std::string> absent;    // lines that must not
  };
  // In the listing "reaction s l k" means support index, load case index and slot, all from 0.
  // Slots are filled without gaps: when a node has no Fz, its My moves from slot 1 to slot 0,
  // which the absent lines check.
  const Case cases[] = {
      {"one field fixed at both ends, one action",
       [] { beam_of(1, 1); },
       {"values: no", "support 0: Ri-Z Nr.1", "support 1: Ri-Z Nr.2", "loadcase 0: 0 - Eigengewicht",
        "reaction 0 0 0: kind 3 name Fz", "reaction 0 0 1: kind -5 name My", "reaction 1 0 0: kind 3 name Fz",
        "reaction 1 0 1: kind -5 name My"},
       {"support 2: Ri-Y Nr.1"}},
      {"type 1: only the moment",
       [] {
         beam_of(1, 1);
         strein.Knoten3[1].support_type = 1;
       },
       {"reaction 1 0 0: kind -5 name My"},
       {"reaction 1 0 1: kind -5 name My"}},
      {"type 4 with a zero translation spring: only the moment",
       [] {
         beam_of(1, 1);
         strein.Knoten3[0] = {1, 4, 0.0f, 5000.0f, 0.0f};
       },
       {"reaction 0 0 0: kind -5 name My", "reaction 1 0 1: kind -5 name My"},
       {"reaction 0 0 1: kind -5 name My"}},
      {"type 4 with both springs 0 takes no support index",
       [] {
         beam_of(1, 1);
         // The first node drops out and the second one takes index 0, but it keeps the name Nr.2,
         // because names follow the node and indices follow the supports written.
         strein.Knoten3[0] = {1, 4, 0.0f, 0.0f, 0.0f};
       },
       {"support 0: Ri-Z Nr.2"},
       {"support 1: Ri-Z Nr.2", "support 0: Ri-Z Nr.1"}},
      {"a doubling action: first values, then second values",
       [] {
         beam_of(1, 2);
         // The mark doubles the slots of this action from two to four and adds 1 or 2 to the
         // names; action 0 of the same support keeps its two.
         strein.Einw[1].mark = 1;
       },
       {"reaction 0 1 0: kind 3 name Fz 1", "reaction 0 1 1: kind -5 name My 1", "reaction 0 1 2: kind 3 name Fz 2",
        "reaction 0 1 3: kind -5 name My 2", "reaction 0 0 1: kind -5 name My"},
       {"reaction 0 0 2: kind 3 name Fz"}},
      {"ten fields name the last node 11",
       [] { beam_of(10, 1); },
       {"support 10: Ri-Z Nr.11"},
       {"support 11: Ri-Z Nr.12"}},
      {"twelve actions with the self weight", [] { beam_of(1, 12); }, {"loadcase 11: 11 - Last 11"}, {}},
      {"without the self weight the first action is load case 1",
       [] {
         beam_of(1, 2);
         strein.Istr[21] = 0;
       },
       {"loadcase 0: 1 - Eigengewicht", "loadcase 1: 2 - Last 1"},
       {}},
      {"segment lists: y force and moment, x force, torsion and bimoment",
       [] {
         beam_of(1, 1);
         strein.Knoten3[0].support_type = 3, strein.Knoten3[1].support_type = 3;
         // With the z supports freed above, the y support becomes index 0 and the x support index
         // 1. Type 2 gives Fy without Mz.
         strein.Knoten2[0].support_type = 2;
         strein.Knoten1[0] = {-1, 0, 0, 0, 0};
       },
       {"support 0: Ri-Y Nr.1", "reaction 0 0 0: kind 2 name Fy", "support 1: Ri-X Nr.1",
        "reaction 1 0 0: kind 1 name Fx", "reaction 1 0 1: kind 4 name Mx", "reaction 1 0 2: kind 7 name Mw"},
       {"reaction 0 0 1: kind 6 name Mz"}},
      {"a sliding x node with a twist spring only: the torsion",
       [] {
         beam_of(1, 1);
         strein.Knoten3[0].support_type = 3, strein.Knoten3[1].support_type = 3;
         // The fourth value is the twist spring. With the other springs at 0 neither Fx nor Mw
         // appears, and Mx takes slot 0.
         strein.Knoten1[0] = {1, 6, 0.0f, 300.0f, 0.0f};
       },
       {"support 0: Ri-X Nr.1", "reaction 0 0 0: kind 4 name Mx"},
       {"reaction 0 0 1: kind 7 name Mw"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.beam();
    // Without this a failed export could pass on the data set of the case before.
    fs::remove(program_dir / "Arb17");
    Reakexport(0, 0);
    EXPECT_TRUE(host.boxes.empty()) << (host.boxes.empty() ? "" : host.boxes.front().text);
    const positions::FileListing l = positions::list_project_file("reactions", "Arb17");
    ASSERT_TRUE(l.ok) << l.error;
    // Lines are compared as a whole, so an expected line without a value also proves that none was
    // written.
    for (const auto& line : c.expected)
      EXPECT_NE(std::find(l.lines.begin(), l.lines.end(), line), l.lines.end()) << line;
    for (const auto& line : c.absent) EXPECT_EQ(std::find(l.lines.begin(), l.lines.end(), line), l.lines.end()) << line;
  }
}

TEST_F(ReactionExport, AFailedWriteShowsErrorSevenAndLeavesNoDataSet) {
  beam_of(1, 1);
  // A directory of that name blocks the file. It is not counted as a data set below, and being
  // empty it can be removed with a plain remove.
  fs::create_directory(program_dir / "Arb17");  // the data set cannot take its place
  Reakexport(0, 0);
  ASSERT_EQ(host.boxes.size(), 1u);
  // A find from the end limited to position 0 tests whether the text begins with the given words.
  EXPECT_EQ(host.boxes[0].text.rfind("Error \"7\"", 0), 0u) << host.boxes[0].text;
  EXPECT_EQ(platform::count_matching("Arb17"), 0) << "no data-set file";
  fs::remove(program_dir / "Arb17");
  // The store still works: the set of the failed run was released.
  host.boxes.clear();
  Reakexport(0, 0);
  EXPECT_TRUE(host.boxes.empty());
  EXPECT_TRUE(fs::is_regular_file(program_dir / "Arb17"));
}

TEST_F(ReactionExport, ValuesCarryTheForceFactorAndTheSignRule) {
  beam_of(1, 2);
  strein.Einw[1].mark = 1;
  strein.Rstr[7] = 1000.0f;  // forces shown in N
  ReactionValues v;
  // Node 1: first values (10, 20, 30), second values (-1, -2, -3) kN / kNm.
  v.first[0] = {{10, 20, 30}, {0, 0, 0}};
  v.second[0] = {{-1, -2, -3}, {0, 0, 0}};
  // With 1 as first argument the export goes to the file of the position, here dat0003.017 for
  // number 3, instead of Arb17.
  compos.position_number = 3;
  Reakexport(1, 0, &v);
  // The streamed text is evaluated when the assertion fails, and then there is at least one box,
  // so front() is valid.
  ASSERT_TRUE(host.boxes.empty()) << host.boxes.front().text;
  const auto l = positions::list_project_file("reactions", "C:\\QUENDRA\\W1\\D1\\dat0003.017");
  ASSERT_TRUE(l.ok) << l.error;
  const auto has = [&](const std::string& line) {
    return std::find(l.lines.begin(), l.lines.end(), line) != l.lines.end();
  };
  EXPECT_TRUE(has("values: yes"));
  // Single: Fz = -first(1) x 1000 = -10000 N; My = +second(2) x 1000 = -2000.
  EXPECT_TRUE(has("reaction 0 0 0: kind 3 name Fz value -10000"));
  EXPECT_TRUE(has("reaction 0 0 1: kind -5 name My value -2000"));
  // Doubled: the first half as the single ones, the second half Fz =
  // -second(1) = 1000 and My = +first(2) = 20000.
  EXPECT_TRUE(has("reaction 0 1 0: kind 3 name Fz 1 value -10000"));
  EXPECT_TRUE(has("reaction 0 1 1: kind -5 name My 1 value -2000"));
  EXPECT_TRUE(has("reaction 0 1 2: kind 3 name Fz 2 value 1000"));
  EXPECT_TRUE(has("reaction 0 1 3: kind -5 name My 2 value 20000"));
}

}  // namespace
