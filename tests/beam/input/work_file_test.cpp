// The beam work file: the golden format-7 file, the conversions of the
// older formats, and damaged files.
#include "beam/input/work_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "beam/input/beam_listing.h"
#include "beam/input/demo_beam.h"
#include "beam/input/options_file.h"
#include "beam/input/screen_settings.h"
#include "incl/commal.h"
#include "incl/que_mqw.h"
#include "beam/input/st_bd.h"
#include "tests/beam/input/beam_fixture.h"

namespace {

using namespace beam;
using beam_test::InFolder;
using platform::records;
using platform::Text;

// The folder comes from a macro set at build time, so the path holds whatever folder a test has
// made current.
const std::string golden_path = std::string(QUENDRA_TEST_DIR) + "/fixtures/golden7.arb1";

// Binary mode keeps line ends as they are. A file that can't be opened gives an empty string, not
// an error, because copying from its buffer then delivers no characters.
std::string bytes_of(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Writes the fixture beam with Kavos into "ARB1" of the current folder.
int write_fixture(const std::string& name = "ARB1") {
  // Kavos takes the beam from the globals strein and quer_psk.sections, so they are filled first.
  // The version is set here too: it is part of record 1 and must be 4.503 for the comparison with
  // the golden file.
  beam_test::fixture_beam(strein, quer_psk.sections);
  st_bd.program_version = 4.503f;
  beam_test::write_fixture_profiles();
  // The caller opens and closes the unit; Kavos just gets its number. The profile file must
  // already have been written at this point, as Kavos fails without it.
  records().open(7, name, platform::Status::Unknown, platform::Form::Unformatted, platform::Access::Sequential);
  const int status = Kavos(7);
  records().close(7);
  return status;
}

// file.data starts from the words of a new position, so a value the reader does not set keeps that
// default. The result carries the status, 0 for success, and a reason in words. The listing is
// optional and takes a text line for what is read.
ReadResult read_file(const std::string& name, BeamFile& file, BeamListing* listing = nullptr) {
  set_new_position_words(file.data);
  records().open(8, name, platform::Status::Old, platform::Form::Unformatted, platform::Access::Sequential);
  const ReadResult r = read_beam_file(8, file, listing);
  records().close(8);
  return r;
}

// The records of a file, as bytes.
std::vector<std::string> records_of(const std::string& name) {
  std::vector<std::string> list;
  records().open(9, name, platform::Status::Old, platform::Form::Unformatted, platform::Access::Sequential);
  // Any status other than 0 ends the loop, the normal end of the file as well as a record that
  // can't be read, so a damaged file would just give a shorter list.
  for (std::string bytes; records().read_record_bytes(9, bytes) == 0;) list.push_back(bytes);
  records().close(9);
  return list;
}

// The bytes go out through the record writer, so a record that was shortened or changed is still a
// well-formed record of its new length. The damage lies in its content alone.
void write_records(const std::string& name, const std::vector<std::string>& list) {
  records().open(9, name, platform::Status::Unknown, platform::Form::Unformatted, platform::Access::Sequential);
  for (const auto& bytes : list) records().write_record_bytes(9, bytes);
  records().close(9);
}

// Overwrites four bytes in place, lowest byte first: 13 becomes 0D 00 00 00. The offset counts
// bytes from 0 within the record and need not be a multiple of 4, but offset + 3 must lie inside
// the string, which is not extended.
void put_int(std::string& bytes, std::size_t offset, std::int32_t v) {
  for (int i = 0; i < 4; ++i) bytes[offset + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Ties the format down from three sides: the whole file against the committed one, some records
// against bytes worked out by hand, and a read followed by a second write that must give the same
// bytes.
TEST(BeamWorkFile, KavosWritesTheGoldenFileAndKavolThenKavosGivesItBack) {
  InFolder f;
  ASSERT_EQ(write_fixture(), 0);
  // With this variable set, the golden file is replaced before it is compared, so the comparison
  // below proves nothing in that run. Set it just to take over an intended change of the format.
  if (std::getenv("QUENDRA_WRITE_GOLDEN") != nullptr)
    std::filesystem::copy_file(f.dir.path / "ARB1", golden_path, std::filesystem::copy_options::overwrite_existing);
  const std::string written = bytes_of(f.dir.path / "ARB1");
  ASSERT_EQ(written, bytes_of(golden_path)) << "Kavos writes the committed format-7 file byte for byte";
  EXPECT_FALSE(std::filesystem::exists(f.dir.path / "pr_tmp.tmp")) << "outside a temporary save it is removed";

  // Record 1 by hand: the format number 7 and the version 4.503 as a float.
  const auto list = records_of("ARB1");
  ASSERT_EQ(list[0].size(), 8u);
  // The length 4 is needed because a plain literal would end at the first zero byte and give a
  // string of one character.
  EXPECT_EQ(list[0].substr(0, 4), std::string("\x07\0\0\0", 4));
  float version = 0;
  // Copying the bytes gives the float without reading it through a pointer of another type, which
  // the language does not allow here.
  std::memcpy(&version, list[0].data() + 4, 4);
  EXPECT_EQ(version, 4.503f);
  // Record 2: 100 + 100 + 9 words and 2 + 2 + 4 + 4 + 4 characters.
  EXPECT_EQ(list[1].size(), 209u * 4 + 16);
  // The section heads, parts, holes and profiles: W 1 + 1 + 1, S 1 + 3 + 6,
  // G 1 + 3 + 1 + 3; each section's own profile record included; segments 1 + 1 + 1; fields 1 + 8 and 1; plates 2;
  // loads 2; actions 2; nodes 2 + 2 + 3; options 1 + 50; pairs 2; columns
  // 3 + 2; extra lists 1 + 2.
  EXPECT_EQ(list.size(), 2u + 3 + 11 + 8 + 3 + 9 + 1 + 2 + 2 + 2 + 7 + 51 + 2 + 5 + 3);

  // Record 6 of field 1 by hand (after 2 + 22 section and 3 segment
  // records): 6.0 m, section 1, 12 elements, then the five switch and count
  // pairs (1 2, 1 1, 1 2, 1 1, 1 2).
  std::string field_1;
  // Appends one word to field_1, lowest byte first, whatever the byte order of the machine that
  // runs the test. Floats are passed as their bit patterns: 0x40C00000 has the exponent 129 - 127
  // = 2 and the mantissa 1.5, so 1.5 * 4 = 6.0.
  const auto le = [&field_1](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) field_1 += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  le(0x40C00000u);  // 6.0f
  for (std::uint32_t v : {1u, 12u, 1u, 2u, 1u, 1u, 1u, 2u, 1u, 1u, 1u, 2u}) le(v);
  // The index counts from 0, so 27 records stand before this one: 2 at the head, 3 + 11 + 8 = 22
  // for the sections and 3 for the segments.
  EXPECT_EQ(list[27], field_1);
  // Its haunch (record 6b after the two hinges): "L", 3, 0.5 m, 1.5 m,
  // sections 1 and 7.
  std::string haunch = "L";
  // The lambda appends to field_1 and to nothing else, so the string is emptied and used again for
  // the words of the haunch. Its letter takes a single byte, with no padding before the first
  // word.
  field_1.clear();
  for (std::uint32_t v : {3u, 0x3F000000u, 0x3FC00000u, 1u, 7u}) le(v);
  EXPECT_EQ(list[30], haunch + field_1);

  // Read back whole (the profiles go into the temporary file again) and
  // written again: the same bytes.
  auto file = std::make_unique<BeamFile>();
  const ReadResult r = read_file("ARB1", *file);
  ASSERT_EQ(r.status, 0) << r.reason;
  EXPECT_EQ(file->format, 7);
  // ASSERT rather than EXPECT, as the lines below use index 3. An entry pairs the record number in
  // the profile file with the profile itself.
  ASSERT_EQ(file->profiles.size(), 5u);
  EXPECT_EQ(file->profiles[3].first, 44);
  EXPECT_EQ(file->profiles[3].second.profile_name.trimmed(), "HEB 200");
  // The globals still hold the fixture. Without clearing them, a value that the reader or
  // take_beam_file loses would still be there for the second Kavos, and the bytes would match all
  // the same.
  strein = Strein{};
  quer_psk.sections = {};
  ASSERT_EQ(take_beam_file(*file), 0);
  records().open(7, "ARB1.neu", platform::Status::Unknown, platform::Form::Unformatted, platform::Access::Sequential);
  ASSERT_EQ(Kavos(7), 0);
  records().close(7);
  EXPECT_EQ(bytes_of(f.dir.path / "ARB1.neu"), written);
}

TEST(BeamWorkFile, TemporarySaveKeepsTheProfileFileOpenUnlessTheInputEnded) {
  struct Case {
    int end_code;
    bool open_after;
  };
  // The temporary profile file stays on disk in both cases, unlike after a normal save. The return
  // code decides whether unit 36 stays open: 0 leaves it open, 3 has it closed.
  for (const Case c : {Case{0, true}, Case{3, false}}) {
    InFolder f;
    que_mqw.temporary_save = 1;
    commal.field_return_code = c.end_code;
    EXPECT_EQ(write_fixture(), 0);
    EXPECT_TRUE(std::filesystem::exists(f.dir.path / "pr_tmp.tmp"));
    EXPECT_EQ(records().inquire(36).opened, c.open_after);
    // These globals outlive the test. Left at 1, temporary_save would make a later test in the
    // same process find pr_tmp.tmp where it expects the file to be removed.
    que_mqw.temporary_save = 0;
    commal.field_return_code = 0;
  }
}

TEST(BeamWorkFile, WithoutTheProfileFileKavosFailsAndLeavesNoHalfFile) {
  InFolder f;
  beam_test::fixture_beam(strein, quer_psk.sections);
  // write_fixture_profiles is left out on purpose, and that is what makes Kavos fail. Opening the
  // unit creates ARB1, so the file exists and its size can show that no record went into it.
  records().open(7, "ARB1", platform::Status::Unknown, platform::Form::Unformatted, platform::Access::Sequential);
  EXPECT_NE(Kavos(7), 0);
  records().close(7);
  EXPECT_EQ(std::filesystem::file_size(f.dir.path / "ARB1"), 0u) << "nothing written before the profile file opened";
}

TEST(BeamWorkFile, NodesKeepTheLowBitsAndAFieldListWithoutFieldsStillHasItsNodeAndColumns) {
  InFolder f;
  records().open(7, "k", platform::Status::Unknown, platform::Form::Unformatted, platform::Access::Sequential);
  records().write_record(7, {std::int32_t{0x12345}, std::int32_t{0x1FF}, 1.5f, 2.5f, 3.5f});
  records().close(7);
  // Opening the unit anew puts it back at the first record, since a sequential unit stands behind
  // the record just written.
  records().open(7, "k", platform::Status::Old, platform::Form::Unformatted, platform::Access::Sequential);
  Knotsatz n;
  EXPECT_EQ(Kavolkn(n, 7), 0);
  records().close(7);
  // The record holds whole words, but the node keeps narrower values. 0x12345 loses its upper bits
  // and gives 0x2345; of 0x1FF the byte 0xFF is left, which is -1 when read as signed.
  EXPECT_EQ(n.ground_code, 0x2345);
  EXPECT_EQ(n.support_type, -1);
  EXPECT_EQ(n.spring_2, 2.5f);

  // A new position: no fields, sections, loads or actions.
  set_new_position_words(strein);
  quer_psk.sections = {};
  beam_test::write_fixture_profiles();
  records().open(7, "ARB1", platform::Status::Unknown, platform::Form::Unformatted, platform::Access::Sequential);
  ASSERT_EQ(Kavos(7), 0);
  records().close(7);
  auto file = std::make_unique<BeamFile>();
  BeamListing listing;
  ASSERT_EQ(read_file("ARB1", *file, &listing).status, 0);
  int nodes = 0, columns_3 = 0, columns_2 = 0;
  for (const auto& line : listing) {
    // rfind with position 0 tests whether the line starts with the text. The result is a bool, so
    // it adds 1 or 0.
    nodes += line.rfind("Knoten3(", 0) == 0;
    columns_3 += line.rfind("Lager3(", 0) == 0;
    columns_2 += line.rfind("Lager2(", 0) == 0;
  }
  // A list of n fields has n + 1 nodes, so a beam with 0 fields still has one, with a column
  // record in either list.
  EXPECT_EQ(nodes, 1);
  EXPECT_EQ(columns_3, 1);
  EXPECT_EQ(columns_2, 1);
  EXPECT_EQ(file->data.Knoten1[0].ground_code, -1);
}

// ---------------------------------------------------------------------------
// Older formats, written record by record in their own layouts.
// ---------------------------------------------------------------------------

struct OldBeam {
  // The cases below fill this struct by position: {5, 2} is format 5 with 2 fields, and {2, 1, 1,
  // 0, 0, 1} sets extra. Moving or inserting a member changes the meaning of those lists without a
  // compile error.
  int format = 6;
  int fields = 1;
  int load_scheme = 1;  // Istr(46)
  int plates = 0;       // Istr(21)
  int pairs = 0;        // Istr(26)
  int extra = 0;        // Istr(18) with one group in each list
  float rstr31 = 2.5f;
  Text<3> load_code{"YHD"};
};

// Builds the file independently of Kavos, which writes format 7 alone. The comparisons with
// b.format pick the records and words that the chosen format has; the order of the writes is the
// order in the file.
void write_old(const std::string& name, const OldBeam& b) {
  auto& r = records();
  r.open(7, name, platform::Status::Unknown, platform::Form::Unformatted, platform::Access::Sequential);
  r.write_record(7, {std::int32_t{b.format}, 4.21f});
  std::array<std::int32_t, 100> istr{};
  std::array<float, 100> rstr{};
  // Istr(n) is istr[n - 1], so istr[45] is Istr(46). Words not set here stay 0, among them
  // Istr(47) and Istr(48), the segment counts of lists 1 and 2, so no segment records follow.
  istr[0] = 1, istr[1] = 3, istr[2] = 1, istr[3] = 2, istr[18] = b.extra == 1 ? 2 : 1, istr[17] = b.extra;
  istr[16] = 2, istr[15] = 1;  // options of the extra lists
  istr[8] = 2, istr[44] = 1, istr[45] = b.load_scheme, istr[48] = b.fields, istr[20] = b.plates, istr[25] = b.pairs;
  istr[42] = istr[43] = b.extra;
  rstr[30] = b.rstr31, rstr[7] = 1.0f;
  platform::OutItems control;
  for (auto v : istr) control.emplace_back(v);
  for (auto v : rstr) control.emplace_back(v);
  // The second of the nine format words is an integer, the others are texts of four characters.
  // The units are padded with blanks to 2, 2, 4, 4 and 4 characters, because the length of a text
  // sets the length of the record.
  control.emplace_back("f8.3"), control.emplace_back(std::int32_t{3});
  for (int k = 3; k <= 9; ++k) control.emplace_back("f5.3");
  control.emplace_back(" m"), control.emplace_back("mm"), control.emplace_back("kN  "), control.emplace_back("kN/m");
  control.emplace_back("kNm ");
  r.write_record(7, control);
  for (int i = 1; i <= b.fields; ++i) {
    // Three values and five pairs of switch and count, all pairs 0, so no records for hinges,
    // haunches or the like follow the field.
    platform::OutItems field{2.0f * static_cast<float>(i), std::int32_t{1}, std::int32_t{10}};
    for (int k = 0; k < 10; ++k) field.emplace_back(std::int32_t{0});
    r.write_record(7, field);
  }
  const platform::OutItems plate{std::int32_t{1}, 0.5f,   std::int32_t{1}, std::int32_t{0},
                                 std::int32_t{3}, 0.001f, std::int32_t{0}, std::int32_t{2}};
  // From format 3 on there is a plate record for each field, before that a single one for the
  // whole beam. It is written even when Istr(21) is 0 and says that the plate is there, so the
  // reader has to go by Istr(21) to switch it off.
  if (b.format > 2)
    for (int i = 1; i <= b.fields; ++i) r.write_record(7, plate);
  else r.write_record(7, plate);
  // The loop below works with a view into this string, so the string needs a name and must live
  // until the loop ends.
  const std::string first_code = b.load_code.str();
  for (std::string_view code : {std::string_view(first_code), std::string_view("ZVD")})
    r.write_record(7, {std::int32_t{1}, std::int32_t{1}, code, "P", 1.0f, 0.0f, 0.0f, 0.0f, 10.0f, 0.0f});
  // The last two factors, 0.6 and 0.4, came with format 4. For the shorter record the reader has
  // to supply 1.0 itself.
  if (b.format >= 4)
    r.write_record(7, {std::int32_t{1}, "Nutzlast        ", "Q ", 1.5f, 0.0f, std::int32_t{0}, 0.6f, 0.4f});
  else r.write_record(7, {std::int32_t{1}, "Nutzlast        ", "Q ", 1.5f, 0.0f, std::int32_t{0}});
  // Lists 1 and 2 have no segments and so one node each; the field list has one node more than it
  // has fields. With 2 fields this makes 1 + 1 + 3 = 5 records.
  for (int j = 1; j <= 1 + 1 + b.fields + 1; ++j)
    r.write_record(7, {std::int32_t{1}, std::int32_t{2}, 0.0f, 0.0f, 0.0f});
  // Field 2 and position 3.25 are values of their own, so that the format 3 case can recognise
  // them when this record becomes the first pair of Paramtab.
  r.write_record(7, {std::int32_t{1}, std::int32_t{2}, std::int32_t{0}, std::int32_t{2}, 3.25f, 0.0f, 0.0f});
  for (int k = 0; k < 50; ++k) r.write_record(7, {std::int32_t{0}});
  if (b.format > 3)
    for (int i = 1; i <= b.pairs; ++i) r.write_record(7, {std::int32_t{i}, 1.0f * static_cast<float>(i)});
  // Columns: 13 for each node of the fields, 14 for list 2 (one node).
  const int list_2 = b.format >= 6 ? 1 : b.fields + 1;
  // Before format 6, list 2 had as many columns as the field list. Format 5 with 2 fields gives 3
  // + 3 = 6 records, format 6 with 1 field 2 + 1 = 3. A reader that counts wrongly gets out of
  // step with the records that follow.
  for (int j = 1; j <= b.fields + 1 + list_2; ++j) {
    if (b.format >= 6)
      r.write_record(7, {std::int32_t{1}, std::int32_t{0}, 3.0f, 0.0f, 0.01f, 0.0f, 1e-5f, 0.0f, 210000.0f, 0.0f,
                         std::int32_t{1}, std::int32_t{0}, std::int32_t{0}, std::int32_t{0}});
    else
      r.write_record(7, {std::int32_t{1}, std::int32_t{0}, std::int32_t{1}, std::int32_t{0}, 3.0f, 0.0f,
                         std::int32_t{4}, std::int32_t{0}});
  }
  // In format 1 the control words may still announce an extra list while no record for it is
  // written. The reader must then clear Istr(16) to Istr(18) instead of looking for the records.
  if (b.format >= 2 && b.extra == 1) {
    // One group in each list. The signs 1 and -1 differ so that the check can tell the second list
    // from the first.
    r.write_record(7, {std::int32_t{1}, std::int32_t{1}, 0.0f, 2.0f, 2.0f, std::int32_t{1}, 0.01f});
    r.write_record(7, {std::int32_t{1}, std::int32_t{1}, 0.0f, 2.0f, 2.0f, std::int32_t{-1}, 0.02f});
  }
  r.close(7);
}

TEST(BeamWorkFile, OlderFormatsAreConvertedWhileReading) {
  struct Case {
    const char* what;
    OldBeam beam;
    std::function<void(const BeamFile&)> check;
  };
  const Case cases[] = {
      {"format 6: Rstr(31) is not taken over",
       {6},
       [](const BeamFile& f) {
         // The file does hold 2.5 in this word, the default of OldBeam, so 1.0 shows that the
         // reader passed over it. The format 7 case reads the same 2.5 and keeps it.
         EXPECT_EQ(f.data.Rstr[30], 1.0f);
         EXPECT_EQ(f.data.Lager3[0].area_below, 0.01f) << "14-word columns";
       }},
      {"format 7 keeps Rstr(31)", {7}, [](const BeamFile& f) { EXPECT_EQ(f.data.Rstr[30], 2.5f); }},
      {"format 5: 8-word columns, list 2 counted by the fields",
       {5, 2},
       [](const BeamFile& f) {
         // Index 2 is the third node of 2 fields. That list 2 has it as well shows that its
         // columns were counted by the fields. The short record has no area and no E, so both must
         // come out as 0.
         for (const Lagersatz& l : {f.data.Lager3[2], f.data.Lager2[2]}) {
           EXPECT_EQ(l.below, 1);
           EXPECT_EQ(l.rigid_below, 1);
           EXPECT_EQ(l.length_below, 3.0f);
           EXPECT_EQ(l.section_below, 4);
           EXPECT_EQ(l.area_below, 0.0f);
           EXPECT_EQ(l.E_below, 0.0f);
         }
       }},
      {"format 4, scheme 2 keeps YHD",
       {4, 1, 2},
       [](const BeamFile& f) {
         EXPECT_EQ(f.data.Last[0].code.view(), "YHD");
         EXPECT_EQ(f.data.Last[1].code.view(), "ZVD");
         EXPECT_EQ(f.data.Einw[0].factor_3, 0.6f) << "format 4 has the last two action factors";
       }},
      {"format 4, scheme 3 gets YPD and ZSD",
       {4, 1, 3},
       [](const BeamFile& f) {
         // YHD becomes YPD and ZVD becomes ZSD where format 4 meets scheme 3. The cases before and
         // after change one of the two conditions each, and the codes stay as they are.
         EXPECT_EQ(f.data.Last[0].code.view(), "YPD");
         EXPECT_EQ(f.data.Last[1].code.view(), "ZSD");
       }},
      {"format 5, scheme 3 keeps its codes",
       {5, 1, 3},
       [](const BeamFile& f) { EXPECT_EQ(f.data.Last[0].code.view(), "YHD"); }},
      {"format 3: one pair from Paralt, action factors 1.0",
       {3, 1, 1, 0, 1},
       [](const BeamFile& f) {
         // Istr(26) announces one pair, but write_old puts no pair records into a format 3 file,
         // so these values can come from the Paralt record alone.
         EXPECT_EQ(f.data.Paramtab[0].field, 2);
         EXPECT_EQ(f.data.Paramtab[0].position, 3.25f);
         EXPECT_EQ(f.data.Einw[0].factor_3, 1.0f);
         EXPECT_EQ(f.data.Einw[0].factor_4, 1.0f);
       }},
      {"format 2: one plate, in field 1 only",
       {2, 3, 1, 1},
       [](const BeamFile& f) {
         // The beam has three fields and the file one plate record. It belongs to field 1, and the
         // other two fields must not get a copy of it.
         EXPECT_EQ(f.data.Stplatte[0].Vorh, 1);
         EXPECT_EQ(f.data.Stplatte[0].Xst, 0.5f);
         EXPECT_EQ(f.data.Stplatte[0].Ueberst, 2);
         EXPECT_EQ(f.data.Stplatte[1].Vorh, 0);
         EXPECT_EQ(f.data.Stplatte[2].Vorh, 0);
       }},
      {"format 2 without plates: the plate of field 1 is off",
       {2, 3, 1, 0},
       [](const BeamFile& f) { EXPECT_EQ(f.data.Stplatte[0].Vorh, 0); }},
      {"format 2 reads its extra lists",
       {2, 1, 1, 0, 0, 1},
       [](const BeamFile& f) { EXPECT_EQ(f.data.Zusatz[0][1].sign, -1); }},
      {"format 1: no extra lists",
       {1, 1, 1, 0, 0, 1},
       [](const BeamFile& f) {
         EXPECT_EQ(f.data.Istr[15], 0);
         EXPECT_EQ(f.data.Istr[16], 0);
         EXPECT_EQ(f.data.Istr[17], 0);
       }},
  };
  // Each case has a folder of its own, so it can't read a file left by the case before. A failing
  // ASSERT leaves the whole test, and the cases after it don't run.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InFolder f;
    write_old("ARB1", c.beam);
    auto file = std::make_unique<BeamFile>();
    const ReadResult r = read_file("ARB1", *file);
    ASSERT_EQ(r.status, 0) << r.reason;
    EXPECT_EQ(file->format, c.beam.format);
    EXPECT_EQ(file->version, 4.21f);
    // The file holds f5.3 in this place, so f9.3 can come from the reader alone.
    EXPECT_EQ(file->data.Gcode[7].view(), "f9.3") << "the force format follows the force unit";
    c.check(*file);
  }
}

// Shows that converted values last through a save: the file goes through the globals into a new
// one, whose format number rises to 7 while the version stays 4.21.
TEST(BeamWorkFile, AFormatFiveFileIsWrittenBackAsSevenWithItsOldVersion) {
  InFolder f;
  write_old("ALT", OldBeam{5, 2});
  auto file = std::make_unique<BeamFile>();
  ASSERT_EQ(read_file("ALT", *file).status, 0);
  quer_psk.sections = {};
  ASSERT_EQ(take_beam_file(*file), 0);
  records().open(7, "NEU", platform::Status::Unknown, platform::Form::Unformatted, platform::Access::Sequential);
  ASSERT_EQ(Kavos(7), 0);
  records().close(7);
  auto again = std::make_unique<BeamFile>();
  ASSERT_EQ(read_file("NEU", *again).status, 0);
  EXPECT_EQ(again->format, 7);
  EXPECT_EQ(again->version, 4.21f);
  EXPECT_EQ(again->data.Lager3[2].section_below, 4);
  // st_bd is shared with the other tests of the program, so the version goes back to the value
  // that the fixture uses.
  st_bd.program_version = 4.503f;
}

// ---------------------------------------------------------------------------
// Damaged files.
// ---------------------------------------------------------------------------

TEST(BeamWorkFile, DamagedFilesGiveAStatusAndChangeNothing) {
  InFolder f;
  ASSERT_EQ(write_fixture("GOLD"), 0);
  const auto golden = records_of("GOLD");
  struct Damage {
    std::string what;
    std::vector<std::string> file;
  };
  std::vector<Damage> damages;
  // Cut inside each record: the records before it whole, then half of it;
  // and the file ending after it.
  for (std::size_t k = 0; k < golden.size(); ++k) {
    // Takes the first k records and then half of the next. For k = 0 the file is just the first 4
    // of the 8 bytes of record 1: the format number without the version.
    std::vector<std::string> cut(golden.begin(), golden.begin() + static_cast<long>(k));
    cut.push_back(golden[k].substr(0, golden[k].size() / 2));
    damages.push_back({"cut inside record " + std::to_string(k + 1), cut});
    // The last record is left out here, because a file that ends after it is the complete golden
    // file and must be read without an error.
    if (k + 1 < golden.size())
      damages.push_back({"ends after record " + std::to_string(k + 1),
                         std::vector<std::string>(golden.begin(), golden.begin() + static_cast<long>(k + 1))});
  }
  // Starts from a fresh copy each time, so a file has exactly one wrong word and its failure can't
  // be due to an earlier change. Record and offset both count from 0.
  auto patched = [&](std::size_t record, std::size_t offset, std::int32_t v) {
    auto copy = golden;
    put_int(copy[record], offset, v);
    return copy;
  };
  // The two values next to the known formats 1 to 7.
  for (std::int32_t format : {0, 8}) damages.push_back({"format " + std::to_string(format), patched(0, 0, format)});
  const struct {
    // word counts from 1 as in Istr(n), so Istr(20) starts at byte 4 * 19 = 76 of record 2. The
    // entries with 0 and -1 try the lower end of a range, the others the upper end.
    int word, over;
  } counts[] = {{20, 17}, {47, 11}, {48, 11}, {49, 11}, {26, 11}, {43, 11}, {44, 11},
                {9, 51},  {45, 21}, {18, 2},  {19, 3},  {19, 0},  {20, -1}};
  for (const auto& c : counts)
    damages.push_back({"Istr(" + std::to_string(c.word) + ") = " + std::to_string(c.over),
                       patched(1, static_cast<std::size_t>(4 * (c.word - 1)), c.over)});
  // The head of section 2 (S, record 6) with 13 plates, of section 3 (G,
  // record 17) with 21 placed parts; the 6-hole plate (record 10) with 7.
  damages.push_back({"13 plates", patched(5, 9, 13)});
  // The offsets in a section head are odd because it begins with two words and one letter: 4 + 4 +
  // 1 = 9 is the place of the plate count, and the count of placed parts follows at 13.
  damages.push_back({"21 placed parts", patched(16, 13, 21)});
  damages.push_back({"7 holes", patched(9, 44, 7)});
  // The first field (after the three segment records) with 3 hinges and 3
  // hole regions; the segment of list 1 with 3 hinges.
  const std::size_t field_1 = 2 + 22 + 3;
  // Length, section and elements fill bytes 0 to 11, then come the pairs of switch and count. The
  // hinge count is thus at 12 + 4 = 16, and the count of the fifth pair at 12 + 4 * 8 + 4 = 48.
  // Both are 2 in the fixture.
  damages.push_back({"3 hinges in a field", patched(field_1, 16, 3)});
  damages.push_back({"3 hole regions in a field", patched(field_1, 48, 3)});
  damages.push_back({"3 hinges in a segment", patched(field_1 - 3, 8, 3)});

  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    write_records("ARB1", d.file);
    // Kept to show that reading a damaged file leaves it on disk byte for byte as it was.
    const std::string before = bytes_of(f.dir.path / "ARB1");
    auto file = std::make_unique<BeamFile>();
    const ReadResult r = read_file("ARB1", *file);
    EXPECT_NE(r.status, 0);
    EXPECT_FALSE(damaged_file_text(r.status, r.reason).empty());
    EXPECT_EQ(bytes_of(f.dir.path / "ARB1"), before);
  }
}

// A real of the file that is no finite number (a damaged file: the input
// never gives one) makes the file damaged, and the reason names the value.
TEST(BeamWorkFile, ARealThatIsNoFiniteNumberIsADamagedFile) {
  InFolder f;
  ASSERT_EQ(write_fixture("GOLD"), 0);
  const auto golden = records_of("GOLD");
  struct Case {
    const char* what;
    std::uint32_t bits;
  };
  // All exponent bits are set in the three patterns. A mantissa other than 0 makes it a NaN, a
  // mantissa of 0 an infinity, and the top bit gives the sign.
  const Case cases[] = {{"NaN", 0x7FC00000u}, {"+inf", 0x7F800000u}, {"-inf", 0xFF800000u}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto damaged = golden;
    // Rstr(30), gamma_M, in the record of the control words
    put_int(damaged[1], 4 * 100 + 4 * 29, static_cast<std::int32_t>(c.bits));
    write_records("ARB1", damaged);
    auto file = std::make_unique<BeamFile>();
    const ReadResult r = read_file("ARB1", *file);
    EXPECT_EQ(r.status, damaged_file);
    // The reason is a German text for the user; the words looked for mean "no finite number".
    EXPECT_NE(r.reason.find("keine endliche Zahl"), std::string::npos) << r.reason;
  }
}

TEST(BeamWorkFile, TheListingNamesEveryRecordInFileOrder) {
  InFolder f;
  ASSERT_EQ(write_fixture(), 0);
  std::vector<std::string> lines;
  std::string error;
  ASSERT_TRUE(list_beam_file("ARB1", lines, error)) << error;
  ASSERT_GT(lines.size(), 250u);
  EXPECT_EQ(lines[0], "format = 7");
  EXPECT_EQ(lines[1], "version = 4.503");
  EXPECT_EQ(lines[2], "Istr(1) = 1");
  // Two lines for record 1 come first, then 100 for Istr, 100 for Rstr, 9 for Gcode and 5 for the
  // units. The first section therefore stands at index 2 + 214 = 216.
  EXPECT_EQ(lines[2 + 100], "Rstr(1) = 2.1e+08");
  EXPECT_EQ(lines[2 + 200 + 1], "Gcode(2) = 3");
  EXPECT_EQ(lines[2 + 209 + 4], "Einhm = \"kNm \"");
  EXPECT_EQ(lines[2 + 214],
            "Qszuord(1) = 1 0 \"W\" 0 0 \"IPE 300         \" \"                \" \"                \" 14 0.15 0.3");
  // Compares whole lines, so blanks that pad a text and the way a number is written count too.
  const auto has = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
  EXPECT_TRUE(has("Qszuord(2) = 7 1 \"S\" 2 0 \"                \" \"Blechträger     \" \"                \" 0 0 0"));
  EXPECT_TRUE(has("Feld(1).Voute(1) = \"L\" 3 0.5 1.5 1 7"));
  EXPECT_TRUE(has("Feld(2) = 4.5 12 8 0 1 0 0 0 0 0 0 0 0"));
  EXPECT_TRUE(has("Feld(1).Gelpos(2) = 2"));
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("Feld(2).", 0) == 0; }),
            0)
      << "a hinge switch of 0 with a count of 1 writes no hinge record";
  EXPECT_TRUE(has("Knoten3(2) = 1 9 0 0 0"));
  EXPECT_TRUE(has("Nopt3(21) = 0"));
  EXPECT_TRUE(has("Zusatz(2,2) = 2 2 6 10.5 4.5 1 0.005"));
  EXPECT_EQ(lines.back(), "Zusatz(2,2) = 2 2 6 10.5 4.5 1 0.005");
}

}  // namespace

namespace {

// A step that shows the supports with one common division and in MN: a
// temporary save in between writes the user's settings, and leaving the
// step puts them back.
TEST(BeamWorkFile, KavosWritesTheUserSettingsNotThoseOfAStepsScreens) {
  InFolder f;
  beam_test::fixture_beam(strein, quer_psk.sections);
  beam_test::write_fixture_profiles();
  // Gives the user a value that differs from the 1 set for the step below, so that the two can be
  // told apart in the file.
  strein.Istr[14] = 2;
  auto& settings = screen_settings();
  // A setting names its member by a function of a Strein, not by an address, so the same function
  // can pick that member in strein and in any other Strein. The new value stands in strein at
  // once, and the old one is kept for end().
  settings.set<std::int32_t>([](Strein& s) -> std::int32_t& { return s.Istr[14]; }, 1);
  settings.set<std::int32_t>([](Strein& s) -> std::int32_t& { return s.Istr[3]; }, 3);
  settings.set<float>([](Strein& s) -> float& { return s.Rstr[7]; }, 0.001f);
  settings.set<Text<4>>([](Strein& s) -> Text<4>& { return s.Einhk; }, Text<4>("MN"));
  EXPECT_EQ(strein.Istr[3], 3);
  que_mqw.temporary_save = 1;
  records().open(7, "ARB1", platform::Status::Unknown, platform::Form::Unformatted, platform::Access::Sequential);
  ASSERT_EQ(Kavos(7), 0);
  records().close(7);
  que_mqw.temporary_save = 0;
  auto file = std::make_unique<BeamFile>();
  ASSERT_EQ(read_file("ARB1", *file).status, 0);
  EXPECT_EQ(file->data.Istr[14], 2);
  EXPECT_EQ(file->data.Istr[3], 2);
  EXPECT_EQ(file->data.Rstr[7], 1.0f);
  // view() includes the padding, so the unit is compared with its two blanks.
  EXPECT_EQ(file->data.Einhk.view(), "kN  ");
  EXPECT_EQ(strein.Istr[3], 3) << "the screens keep their settings while the step runs";
  // Puts the kept values back into strein and forgets them. Without this call the settings of the
  // step would stay in the globals for the tests that follow.
  settings.end();
  EXPECT_TRUE(settings.empty());
  EXPECT_EQ(strein.Istr[14], 2);
  EXPECT_EQ(strein.Istr[3], 2);
  EXPECT_EQ(strein.Einhk.view(), "kN  ");
}

}  // namespace

namespace {

TEST(BeamOptionsFile, TheListingShowsEveryRecordAndRefusesADamagedFile) {
  InFolder f;
  struct Case {
    const char* what;
    int records;
    std::int32_t first_word;
    bool ok;
  };
  // A valid file has 31 records and no 0 as its first word. The second case breaks the first rule
  // and the third case the second, with everything else unchanged.
  const Case cases[] = {{"full", 31, 2, true}, {"20 records", 20, 2, false}, {"Nopt1(1) = 0", 31, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    records().open(7, "kavo_ein.opt", platform::Status::Unknown, platform::Form::Unformatted,
                   platform::Access::Sequential);
    // The first record has three words, the others one word that is 0 for even and 1 for odd
    // record numbers. Record 31 therefore shows 1, and a listing that is off by one record would
    // show 0.
    records().write_record(7, {c.first_word, std::int32_t{3}, std::int32_t{1}});
    for (int k = 2; k <= c.records; ++k) records().write_record(7, {std::int32_t{k % 2}});
    records().close(7);
    std::vector<std::string> lines;
    std::string error;
    EXPECT_EQ(list_options_file("kavo_ein.opt", lines, error), c.ok) << error;
    if (c.ok) {
      ASSERT_EQ(lines.size(), 32u);
      EXPECT_EQ(lines[0], "records: 31");
      EXPECT_EQ(lines[1], "record 1 = 2 3 1");
      EXPECT_EQ(lines[31], "record 31 = 1");
    } else {
      EXPECT_FALSE(error.empty());
    }
  }
}

}  // namespace

// The positions along the beam and the number texts of the sketch.
#include "beam/input/sketch_numbers.h"

namespace {

TEST(SketchNumbers, PositionsAlongTheListsAndTrimmedNumberTexts) {
  strein = Strein{};
  strein.Istr[46] = 2;
  strein.Abschn1[0].length = 2.5f;
  strein.Abschn1[1].length = 1.25f;
  strein.Abschn2[0].length = 4.0f;
  for (std::size_t i = 0; i < 10; ++i) strein.Feld[i].length = static_cast<float>(i + 1);
  struct Position {
    int list, n;
    float expected;  // the sum of the first n lengths, by hand
  };
  // The fields are 1 to 10 long, so the first four add up to 1 + 2 + 3 + 4 = 10 and all ten to 55.
  // A count of 0, below 0 or above 10 and an unknown list give 0, not the sum up to the nearest
  // valid count.
  const Position positions[] = {{1, 1, 2.5f}, {1, 2, 3.75f}, {2, 1, 4.0f},  {3, 4, 10.0f}, {3, 10, 55.0f},
                                {3, 0, 0.0f}, {1, 11, 0.0f}, {3, -1, 0.0f}, {4, 2, 0.0f}};
  for (const Position& p : positions) EXPECT_FLOAT_EQ(beam::Laengsum(p.list, p.n), p.expected) << p.list << " " << p.n;

  // Hides platform::Text inside this test.
  struct Text {
    const char* in;
    int length;
    const char* out;
    int trimmed;
  };
  // The text keeps its length: the number moves to the left, zeros at the end of the decimals go,
  // and blanks fill the rest. "12.5000000" becomes "12.5" and six blanks, with 4 as the trimmed
  // length. The point stays after a digit, as in "0.", but ".000" becomes "0", and the zeros of
  // "100" stay because it has no point.
  const Text texts[] = {{"0.0000000", 9, "0.       ", 2},      {"12.5000000", 10, "12.5      ", 4},
                        {"  3.0000000", 11, "3.         ", 2}, {"    .000", 8, "0       ", 1},
                        {"        ", 8, "        ", 0},        {"   100", 6, "100   ", 3},
                        {"  -0.250", 8, "-0.25   ", 5}};
  for (const Text& t : texts) {
    std::string text = t.in;
    // Starts at a value that no case expects. With 0, the blank text would pass even if Str_red
    // never set the result.
    int trimmed = -1;
    beam::Str_red(text, t.length, trimmed);
    EXPECT_EQ(text, t.out) << t.in;
    EXPECT_EQ(trimmed, t.trimmed) << t.in;
  }
}

}  // namespace

// The demo's beam descriptions: the deflection limits, the groups of the
// additional divisions of both directions and an automatic section reach
// the work file, as the reader of the calculation program takes them.
TEST(DemoBeam, DeflectionLimitsAdditionalDivisionsAndAutomaticSection) {
  InFolder folder;
  // The lengths belong together: fields of 3.00 and 4.00 make the 7.00 of both segments, and the
  // two groups in z run from 0 to 3 and from 3 to 7.
  const std::vector<std::string> lines = {
      "art traeger",
      "istr 18 1",
      "istr 25 1",
      "parlen 0.015 | 0.025",
      "querschnitt_auto 1 | IPE 300 | 0.15 | 0.30",
      "feld 1 | 3.00 | 1 | 6",
      "feld 2 | 4.00 | 1 | 8",
      "abschnitt1 1 | 7.00",
      "abschnitt2 1 | 7.00",
      "zusatz_y 1 | 1 | 1 | 0.0 | 7.00 | 7.00 | 1 | 0.0233",
      "zusatz_z 1 | 1 | 1 | 0.0 | 3.00 | 3.00 | 1 | 0.010",
      "zusatz_z 2 | 2 | 2 | 3.00 | 7.00 | 4.00 | -1 | 0.0133",
  };
  framework::DemoResult result;
  write_demo_beam(lines, folder.dir.path / "dat0009.001", std::filesystem::path(QUENDRA_SOURCE_DIR) / "data", result);
  // The text after << is evaluated just when the check fails, so front() is not called on an empty
  // list.
  ASSERT_TRUE(result.errors.empty()) << result.errors.front();

  BeamFile file;
  ASSERT_EQ(read_file("dat0009.001", file).status, 0);
  const Strein& s = file.data;
  EXPECT_FLOAT_EQ(s.Parlen1, 0.015f);
  EXPECT_FLOAT_EQ(s.Parlen2, 0.025f);
  // The description sets neither of these two counts; they follow from its one zusatz_y line and
  // two zusatz_z lines.
  EXPECT_EQ(s.Istr[42], 1) << "groups in y";
  EXPECT_EQ(s.Istr[43], 2) << "groups in z";
  // The first index is the group, the second the direction, 0 for y and 1 for z. Zusatz[0][1] is
  // therefore group 1 of z, not group 2 of y.
  const Zusatzsatz& y1 = s.Zusatz[0][0];
  EXPECT_EQ(y1.last_field, 1);
  EXPECT_FLOAT_EQ(y1.length, 7.0f);
  EXPECT_FLOAT_EQ(y1.value, 0.0233f);
  const Zusatzsatz& z2 = s.Zusatz[1][1];
  EXPECT_EQ(z2.first_field, 2);
  EXPECT_FLOAT_EQ(z2.start, 3.0f);
  EXPECT_FLOAT_EQ(z2.end, 7.0f);
  EXPECT_FLOAT_EQ(z2.length, 4.0f);
  EXPECT_EQ(z2.sign, -1);
  EXPECT_FLOAT_EQ(z2.value, 0.0133f);
  EXPECT_FLOAT_EQ(s.Zusatz[0][1].value, 0.010f) << "group 1 of z";

  // The section asks for the choice and names the family; the candidate's
  // profile record stands in the temporary profile file.
  EXPECT_EQ(file.sections[0].w_name.trimmed(), "automatisch");
  EXPECT_GT(file.sections[0].parts[0].family, 0);
  const auto candidate = std::find_if(file.profiles.begin(), file.profiles.end(),
                                      [](const auto& p) { return p.first == temporary_profile_record(1, 1); });
  // Must stop the test on failure, because the next line reads through the iterator.
  ASSERT_NE(candidate, file.profiles.end());
  EXPECT_EQ(candidate->second.profile_name.trimmed(), "IPE 300");
}
