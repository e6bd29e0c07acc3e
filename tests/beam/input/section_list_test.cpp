// The list of the beam's cross-sections: number proposals, renumbering with
// the partners, type letters, delete and insert with the 21 records of each
// section in the temporary profile file, and the references of the system.
#include "beam/input/section_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "incl/profil.h"
#include "incl/quer_psk.h"
#include "beam/input/strein.h"
#include "platform/records/records.h"
#include "platform/system/text.h"
#include "section/profile_library.h"
#include "tests/beam/input/beam_fixture.h"

namespace {

constexpr int unit = section::temporary_unit;

// A record that names its section and its place: "<tag>/<k>".
std::string record_text(const std::string& tag, int k) {
  std::string r = tag + "/" + std::to_string(k);
  r.resize(section::temporary_record_length, '.');
  return r;
}

class SectionList : public ::testing::Test {
 protected:
  void SetUp() override {
    strein = Strein{};
    quer_psk = QuerPsk{};
    ASSERT_EQ(platform::records().open_host(unit, folder.dir.path / "pr_tmp.tmp", platform::Status::Unknown,
                                            platform::Form::Unformatted, platform::Access::Direct,
                                            section::temporary_record_length),
              0);
  }
  // Sections with these numbers; section s is tagged "Q<number>" in its
  // records and entry.
  void define(const std::vector<int>& numbers) {
    strein.Istr[19] = static_cast<int>(numbers.size());
    for (std::size_t i = 0; i < numbers.size(); ++i) {
      strein.Qszuord[i] = {numbers[i], 0};
      quer_psk.sections[i].s_name = platform::Text<16>("Q" + std::to_string(numbers[i]));
      for (int k = 1; k <= 21; ++k)
        platform::records().write_direct_bytes(unit, 21 * static_cast<int>(i) + k,
                                               record_text("Q" + std::to_string(numbers[i]), k));
    }
  }
  std::string record(int s, int k) {
    std::string bytes;
    platform::records().read_direct_bytes(unit, 21 * (s - 1) + k, bytes);
    return bytes;
  }
  // Each of the 21 records of list position s belongs to tag.
  void expect_records(int s, const std::string& tag) {
    for (int k = 1; k <= 21; ++k) EXPECT_EQ(record(s, k), record_text(tag, k)) << "section " << s << " record " << k;
  }
  beam_test::InFolder folder;
};

TEST_F(SectionList, TheProposalIsTheSmallestFreeNumber) {
  define({1, 2, 4});
  EXPECT_EQ(beam::free_section_number(), 3);
  EXPECT_EQ(beam::delete_section(1, unit), 0);
  EXPECT_EQ(beam::free_section_number(), 1);
  strein = Strein{};
  EXPECT_EQ(beam::free_section_number(), 1);
}

TEST_F(SectionList, RenumberingRefusesUsedAndOutOfRangeNumbersAndMovesThePartners) {
  define({3, 5, 8});
  strein.Qszuord[0][1] = 5;  // section 3 has 5 as haunch partner
  struct Case {
    int s;
    float value;
    int message;
    int number_after;
  };
  const Case cases[] = {
      {2, 8.0f, beam::message_number_used, 5},
      {2, 0.0f, beam::message_number_range, 5},
      {2, -4.0f, beam::message_number_range, 5},
      {2, 100.0f, beam::message_number_range, 5},
      {2, 5.4f, 0, 5},  // rounds to its own number: nothing changes
      {2, 6.5f, 0, 7},  // halves away from zero
  };
  for (const Case& c : cases) {
    EXPECT_EQ(beam::renumber_section(c.s, c.value, false), c.message) << c.value;
    EXPECT_EQ(beam::section_number(c.s), c.number_after) << c.value;
  }
  EXPECT_EQ(beam::section_partner(1), 7);
  EXPECT_EQ(beam::section_partner(3), 0);
}

TEST_F(SectionList, ASectionInUseKeepsItsNumber) {
  define({1, 2});
  strein.Istr[48] = 1;
  strein.Feld[0].section = 2;
  EXPECT_EQ(beam::renumber_section(2, 9.0f, false), beam::message_section_in_use);
  EXPECT_EQ(beam::section_number(2), 2);
  EXPECT_EQ(beam::delete_section(2, unit), beam::message_section_in_use);
  EXPECT_EQ(strein.Istr[19], 2);
}

TEST_F(SectionList, ReferencesOfTheSystemAndTheColumns) {
  struct Case {
    const char* what;
    void (*set)();
    int used;
  };
  const Case cases[] = {
      {"field section", [] { strein.Feld[1].section = 6; }, 1},
      {"section change", [] { strein.Feld[0].Sprq[1] = 6; }, 1},
      {"haunch start", [] { strein.Feld[0].Vouqa[0] = 6; }, 1},
      {"haunch end", [] { strein.Feld[1].Vouqe[1] = 6; }, 1},
      {"field beyond the system", [] { strein.Feld[2].section = 6; }, 0},
      {"column below",
       [] {
         strein.Knoten3[2].support_type = 9;
         strein.Lager3[2] = Lagersatz{};
         strein.Lager3[2].below = 1;
         strein.Lager3[2].section_below = 6;
       },
       1},
      {"column above",
       [] {
         strein.Knoten3[0].support_type = 9;
         strein.Lager3[0].above = 1;
         strein.Lager3[0].section_above = 6;
       },
       1},
      {"column not present",
       [] {
         strein.Knoten3[1].support_type = 9;
         strein.Lager3[1].section_below = 6;
       },
       0},
      {"node without columns",
       [] {
         strein.Knoten3[1].support_type = 2;
         strein.Lager3[1].below = 1;
         strein.Lager3[1].section_below = 6;
       },
       0},
      {"node beyond the system",
       [] {
         strein.Knoten3[3].support_type = 9;
         strein.Lager3[3].below = 1;
         strein.Lager3[3].section_below = 6;
       },
       0},
  };
  for (const Case& c : cases) {
    strein = Strein{};
    strein.Istr[48] = 2;  // two fields, three nodes
    c.set();
    EXPECT_EQ(beam::Qs_verw(6), c.used) << c.what;
    EXPECT_EQ(beam::Qs_verw(7), 0) << c.what;
  }
}

TEST_F(SectionList, TypeLetters) {
  define({1, 2, 3});
  EXPECT_EQ(beam::set_section_type(1, 's'), 0);
  EXPECT_EQ(quer_psk.sections[0].type_letter, 'S');
  EXPECT_EQ(beam::set_section_type(1, 'x'), beam::message_bad_type);
  EXPECT_EQ(quer_psk.sections[0].type_letter, 'S');
  // Section 2 has section 3 as partner: neither may change its type, but
  // the letter each already has is taken.
  strein.Qszuord[1][1] = 3;
  EXPECT_EQ(beam::set_section_type(2, 'S'), beam::message_type_with_partner);
  EXPECT_EQ(beam::set_section_type(3, 'G'), beam::message_type_with_partner);
  EXPECT_EQ(beam::set_section_type(3, 'w'), 0);
  EXPECT_EQ(quer_psk.sections[1].type_letter, 'W');
  EXPECT_EQ(quer_psk.sections[2].type_letter, 'W');
}

TEST_F(SectionList, DeleteMovesTheFollowingSectionsRecordByRecordAndResetsTheLast) {
  define({1, 2, 3, 4});
  strein.Qszuord[3][1] = 3;  // section 4 pairs with 3
  quer_psk.sections[3].type_letter = 'S';
  quer_psk.sections[3].plate_count = 3;
  EXPECT_EQ(beam::delete_section(3, unit), beam::message_delete_partner);
  EXPECT_EQ(beam::delete_section(5, unit), beam::message_delete_nothing);
  EXPECT_EQ(beam::delete_section(2, unit), 0);
  EXPECT_EQ(strein.Istr[19], 3);
  expect_records(1, "Q1");
  expect_records(2, "Q3");
  expect_records(3, "Q4");
  EXPECT_EQ(beam::section_number(2), 3);
  EXPECT_EQ(beam::section_number(3), 4);
  EXPECT_EQ(beam::section_partner(3), 3);
  EXPECT_EQ(platform::trim_right_blanks(quer_psk.sections[2].s_name.view()), "Q4");
  EXPECT_EQ(quer_psk.sections[2].plate_count, 3);
  // The vacated fourth entry: no partner, a W entry, blank records.
  EXPECT_EQ(strein.Qszuord[3][0], 0);
  EXPECT_EQ(strein.Qszuord[3][1], 0);
  EXPECT_EQ(quer_psk.sections[3].type_letter, 'W');
  EXPECT_EQ(quer_psk.sections[3].plate_count, 0);
  for (int k = 1; k <= 21; ++k) EXPECT_EQ(record(4, k), std::string(section::temporary_record_length, ' '));
  // A section created on the empty row starts without a partner and may
  // take another type.
  EXPECT_EQ(beam::renumber_section(4, static_cast<float>(beam::free_section_number()), true), 0);
  EXPECT_EQ(strein.Istr[19], 4);
  EXPECT_EQ(beam::section_number(4), 2);
  EXPECT_EQ(beam::section_partner(4), 0);
  EXPECT_EQ(beam::set_section_type(4, 'G'), 0);
}

TEST_F(SectionList, InsertCopiesInFrontWithTheSmallestFreeNumber) {
  define({1, 2, 3, 4});
  strein.Qszuord[3][1] = 2;
  EXPECT_EQ(beam::insert_section(5, unit), beam::message_insert_nothing);
  EXPECT_EQ(beam::insert_section(4, unit), 0);
  EXPECT_EQ(strein.Istr[19], 5);
  // The copy in the current row gets 5 and keeps the partner; the copied
  // section one row lower keeps 4, so the references stay with it.
  EXPECT_EQ(beam::section_number(4), 5);
  EXPECT_EQ(beam::section_partner(4), 2);
  EXPECT_EQ(beam::section_number(5), 4);
  EXPECT_EQ(beam::section_partner(5), 2);
  for (int s = 1; s <= 3; ++s) expect_records(s, "Q" + std::to_string(s));
  expect_records(4, "Q4");
  expect_records(5, "Q4");
  EXPECT_EQ(platform::trim_right_blanks(quer_psk.sections[4].s_name.view()), "Q4");
}

TEST_F(SectionList, SixteenSectionsRefuseInsertAndKeepSixteenRowsAfterADelete) {
  std::vector<int> numbers;
  for (int n = 1; n <= 16; ++n) numbers.push_back(n);
  define(numbers);
  EXPECT_EQ(beam::insert_section(3, unit), beam::message_sixteen_sections);
  EXPECT_EQ(strein.Istr[19], 16);
  EXPECT_EQ(beam::delete_section(1, unit), 0);
  EXPECT_EQ(strein.Istr[19], 15);
  expect_records(15, "Q16");
  EXPECT_EQ(beam::free_section_number(), 1);
}

TEST_F(SectionList, AnAutomaticCopyTakesTheProfileOfItsRecord) {
  define({1, 2});
  quer_psk.sections[1].w_name = platform::Text<16>("automatisch");
  profil_com = beam_test::profile_record("HEA 200", 1.0f);
  section::Pr_tmp(unit, 1, 22);
  profil_com = Profilsatz{};
  EXPECT_EQ(beam::insert_section(2, unit), 0);
  EXPECT_EQ(platform::trim_right_blanks(quer_psk.sections[1].w_name.view()), "HEA 200");
  EXPECT_EQ(platform::trim_right_blanks(quer_psk.sections[2].w_name.view()), "automatisch");
  EXPECT_EQ(beam::section_number(2), 3);
}

TEST_F(SectionList, HaunchPartnerCandidatesAndTheCopyOfTheGeometry) {
  define({1, 2, 3, 4, 5});
  // Only W sections: no candidate.
  EXPECT_TRUE(beam::haunch_candidates(1).empty());
  quer_psk.sections[0].type_letter = 'S';
  quer_psk.sections[0].plate_count = 3;
  quer_psk.sections[0].w_name = platform::Text<16>("eigen W");
  quer_psk.sections[2].type_letter = 'G';
  quer_psk.sections[2].part_count = 4;
  quer_psk.sections[2].parts[13].values[0] = 0.25f;
  quer_psk.sections[3].type_letter = 'S';
  strein.Qszuord[3][1] = 3;  // section 4 pairs with 3 already
  quer_psk.sections[4].type_letter = 'G';
  EXPECT_EQ(beam::haunch_candidates(1), (std::vector<int>{3, 5}));
  EXPECT_EQ(beam::haunch_candidates(3), (std::vector<int>{1, 5}));

  // Typed numbers outside the list: the own one, a W section, one with a
  // partner, one that no section has.
  for (float typed : {1.0f, 2.0f, 4.0f, 9.0f}) {
    EXPECT_EQ(beam::set_haunch_partner(1, typed, true, unit), beam::message_partner_not_offered) << typed;
    EXPECT_EQ(beam::section_partner(1), 0) << typed;
  }
  expect_records(1, "Q1");

  // The S section takes the G partner's parts and keeps its names.
  EXPECT_EQ(beam::set_haunch_partner(1, 3.0f, true, unit), 0);
  EXPECT_EQ(beam::section_partner(1), 3);
  EXPECT_EQ(quer_psk.sections[0].type_letter, 'G');
  EXPECT_EQ(quer_psk.sections[0].part_count, 4);
  EXPECT_FLOAT_EQ(quer_psk.sections[0].parts[13].values[0], 0.25f);
  EXPECT_EQ(platform::trim_right_blanks(quer_psk.sections[0].s_name.view()), "Q1");
  EXPECT_EQ(platform::trim_right_blanks(quer_psk.sections[0].w_name.view()), "eigen W");
  expect_records(1, "Q3");

  // The same partner again without the copy changes nothing but the word;
  // 0 removes the partner and copies nothing.
  quer_psk.sections[0].part_count = 2;
  EXPECT_EQ(beam::set_haunch_partner(1, 3.0f, false, unit), 0);
  EXPECT_EQ(quer_psk.sections[0].part_count, 2);
  EXPECT_EQ(beam::set_haunch_partner(1, 0.4f, true, unit), 0);
  EXPECT_EQ(beam::section_partner(1), 0);
  EXPECT_EQ(quer_psk.sections[0].part_count, 2);
}

}  // namespace

// The factors, formats and unit texts of the general data.
#include "beam/input/general_data.h"

namespace {

TEST(GeneralDataUnits, TheUnitsTableAndUnitWordsOutsideIt) {
  struct Case {
    int length, section, force;
    float Rstr5, Rstr6, Rstr8;
    const char* formats[8];  // Gcode(1), Gcode(3) .. Gcode(9)
    const char* texts[5];    // Einhl, Einhq, Einhk, Einhs, Einhm
  };
  const Case cases[] = {
      {1,
       1,
       1,
       1000,
       1000,
       1000,
       {"f8.0", "f4.0", "f4.0", "f6.1", "f7.0", "f5.0", "f8.0", "f8.1"},
       {"mm", "mm", " N  ", " N/m", " Nm "}},
      {3,
       1,
       2,
       1000,
       1,
       1,
       {"f8.3", "f5.3", "f4.0", "f6.1", "f8.3", "f6.3", "f9.3", "f8.2"},
       {" m", "mm", "kN  ", "kN/m", "kNm "}},
      {2,
       3,
       3,
       1,
       100,
       0.001f,
       {"f8.6", "f5.1", "f5.3", "f6.4", "f8.1", "f6.1", "f9.6", "f8.5"},
       {"cm", " m", "MN  ", "MN/m", "MNm "}},
      {2,
       2,
       1,
       100,
       100,
       1000,
       {"f8.0", "f5.1", "f5.1", "f6.2", "f8.1", "f6.1", "f8.0", "f8.1"},
       {"cm", "cm", " N  ", " N/m", " Nm "}},
  };
  for (const Case& c : cases) {
    strein = Strein{};
    strein.Istr[1] = c.length;
    strein.Istr[2] = c.section;
    strein.Istr[3] = c.force;
    beam::derive_units();
    EXPECT_FLOAT_EQ(strein.Rstr[4], c.Rstr5);
    EXPECT_FLOAT_EQ(strein.Rstr[5], c.Rstr6);
    EXPECT_FLOAT_EQ(strein.Rstr[7], c.Rstr8);
    const int formats[8] = {1, 3, 4, 5, 6, 7, 8, 9};
    for (int k = 0; k < 8; ++k)
      EXPECT_EQ(strein.Gcode[static_cast<std::size_t>(formats[k] - 1)].str(), c.formats[k])
          << "Gcode(" << formats[k] << ") with " << c.length << c.section << c.force;
    EXPECT_EQ(strein.Einhl.str(), c.texts[0]);
    EXPECT_EQ(strein.Einhq.str(), c.texts[1]);
    EXPECT_EQ(strein.Einhk.str(), c.texts[2]);
    EXPECT_EQ(strein.Einhs.str(), c.texts[3]);
    EXPECT_EQ(strein.Einhm.str(), c.texts[4]);
  }
  // A unit word outside 1 to 3 keeps what was derived before.
  strein.Istr[1] = 0;
  strein.Istr[2] = 4;
  strein.Istr[3] = -1;
  beam::derive_units();
  EXPECT_FLOAT_EQ(strein.Rstr[5], 100);
  EXPECT_FLOAT_EQ(strein.Rstr[4], 100);
  EXPECT_FLOAT_EQ(strein.Rstr[7], 1000);
  EXPECT_EQ(strein.Gcode[2].str(), "f5.1");
  EXPECT_EQ(strein.Einhk.str(), " N  ");
}

}  // namespace
