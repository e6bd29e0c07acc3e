// The field divisions of the structural system: editing of the rows, the
// copy between directions, the end-plate test and the checks when the
// system step is left.
#include "beam/input/system_division.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "beam/input/defaults.h"
#include "incl/quer_psk.h"

namespace {

using namespace beam;
namespace m = beam::system_message;

// Word numbers in these tests count from 1, so istr(s, 49) is Istr[48]. Some cases further down
// index Istr directly, and there the number is one lower for the same word.
int& istr(Strein& s, int k) { return s.Istr[static_cast<std::size_t>(k - 1)]; }

// A new position in m with two sections (numbers 1 and 7, 7 tied to 1).
Strein new_beam() {
  Strein s{};
  set_new_position_words(s);
  // Word 15 is 1 for a common division and 2 when each direction has its own. Word 19 is the
  // variant, and word 20 is the number of entries used in Qszuord.
  istr(s, 15) = 1;
  istr(s, 19) = 1;
  istr(s, 20) = 2;
  // Each pair is a section number and the number it is tied to, 0 for none. The numbers have a gap
  // on purpose: 2 and 3 are not defined, although two sections exist, so a test can tell a number
  // from an index.
  s.Qszuord[0] = {1, 0};
  s.Qszuord[1] = {7, 1};
  return s;
}

// A beam of fields with the given lengths, section 1 and 10 elements.
Strein beam_of(std::initializer_list<float> lengths, int division = 1) {
  // The same lengths go into z, x and y, so the totals agree with either kind of division and a
  // case has to break only what it tests. The element count is not set here and stays as new_beam
  // left it.
  Strein s = new_beam();
  istr(s, 15) = division;
  int i = 0;
  for (float L : lengths) {
    s.Feld[static_cast<std::size_t>(i)].length = L;
    s.Feld[static_cast<std::size_t>(i)].section = 1;
    s.Abschn1[static_cast<std::size_t>(i)].length = L;
    s.Abschn2[static_cast<std::size_t>(i)].length = L;
    ++i;
  }
  // After the loop i is the number of lengths. Words 47, 48 and 49 count the rows of x, y and z. A
  // list longer than the ten fields of a division must not be passed, as nothing here checks it.
  istr(s, 47) = istr(s, 48) = istr(s, 49) = i;
  return s;
}

TEST(SystemRows, NewPositionGainsFieldsUpToTen) {
  Strein s = new_beam();
  EXPECT_EQ(field_count(s, direction_z), 0);
  // Storing a length in the row just behind the last field appends a field. On an empty division
  // that is row 1, and the count in word 49 goes from 0 to 1.
  EXPECT_EQ(store_length(s, direction_z, 1, 4.0f), 0);
  EXPECT_EQ(istr(s, 49), 1);
  EXPECT_FLOAT_EQ(s.Feld[0].length, 4.0f);
  // The common division writes the length into all three directions.
  EXPECT_FLOAT_EQ(s.Abschn1[0].length, 4.0f);
  EXPECT_FLOAT_EQ(s.Abschn2[0].length, 4.0f);
  // Row 2 would be the next new field, but a length of 0 is refused before the count grows.
  EXPECT_EQ(store_length(s, direction_z, 2, 0.0f), m::length_not_positive);
  EXPECT_EQ(istr(s, 49), 1);
  for (int i = 2; i <= 10; ++i) ASSERT_EQ(store_length(s, direction_z, i, 1.0f), 0);
  EXPECT_EQ(istr(s, 49), 10);
  // Row 5 exists, so the full list is the only reason left to refuse the insertion.
  EXPECT_EQ(insert_field(s, direction_z, 5).message, m::list_full);
}

TEST(SystemRows, LengthsInMillimetres) {
  Strein s = new_beam();
  // Rstr[5] is the factor from metres to the unit shown. The typed 2500 is divided by 1000 and
  // stored as 2.5 m, so the record and the total are in metres whatever the user sees.
  s.Rstr[5] = 1000.0f;
  ASSERT_EQ(store_length(s, direction_z, 1, 2500.0f), 0);
  EXPECT_FLOAT_EQ(s.Feld[0].length, 2.5f);
  EXPECT_FLOAT_EQ(Trglaen(s), 2.5f);
  EXPECT_FLOAT_EQ(s.Rstr[28], 2.5f);
}

TEST(SystemRows, InsertAndDeleteOnTheEmptyRow) {
  Strein s = new_beam();
  // Row 1 of an empty division and row 3 of two fields are the same case: the blank row behind the
  // last field. It takes a length, but there is no field in it to delete or to push down.
  EXPECT_EQ(insert_field(s, direction_z, 1).message, m::insert_not_possible);
  EXPECT_EQ(delete_field(s, direction_z, 1).message, m::delete_not_possible);
  s = beam_of({3.0f, 4.0f});
  EXPECT_EQ(insert_field(s, direction_z, 3).message, m::insert_not_possible);
  EXPECT_EQ(delete_field(s, direction_z, 3).message, m::delete_not_possible);
  EXPECT_EQ(istr(s, 49), 2);
}

TEST(SystemRows, DeletingTheOnlyFieldLeavesAnEmptyDivision) {
  Strein s = beam_of({3.0f});
  // The hinge is there so that the reset of the vacated record can be seen: afterwards the hinge
  // count is 0 and the elements are back at 10, so the record is not merely filled with zeros.
  s.Feld[0].Gelflag = 1, s.Feld[0].Gelanz = 1, s.Feld[0].Gelpos[0] = 1.0f;
  const RowChange r = delete_field(s, direction_z, 1);
  EXPECT_EQ(r.message, 0);
  EXPECT_FALSE(r.supports_moved);
  EXPECT_EQ(istr(s, 49), 0);
  // The vacated record is a new field again.
  EXPECT_FLOAT_EQ(s.Feld[0].length, 0.0f);
  EXPECT_EQ(s.Feld[0].elements, 10);
  EXPECT_EQ(s.Feld[0].Gelanz, 0);
}

TEST(SystemRows, DeletingThePlateFieldClearsThePlateCount) {
  Strein s = beam_of({3.0f, 5.0f, 2.0f});
  // Plate record i belongs to field record i, and its first value, Vorh, marks it as present. Word
  // 21 counts the plates separately, so a test that places a plate must set both.
  s.Stplatte[0] = {1, 3.0f, 0, 0, 2, 0.0f, 2, 0};
  istr(s, 21) = 1;
  // Deleting row 1 of 3, 5 and 2 m leaves 5 and 2 m. The plate goes with its field, so both Vorh
  // and the count in word 21 have to return to 0.
  const RowChange r = delete_field(s, direction_z, 1);
  EXPECT_EQ(r.message, 0);
  EXPECT_TRUE(r.supports_moved);
  EXPECT_EQ(istr(s, 49), 2);
  EXPECT_EQ(istr(s, 21), 0);
  EXPECT_FLOAT_EQ(s.Feld[0].length, 5.0f);
  EXPECT_FLOAT_EQ(s.Feld[1].length, 2.0f);
  EXPECT_EQ(s.Stplatte[0].Vorh, 0);
  // Nothing is left behind the new last field: a field appended later
  // starts without a plate.
  EXPECT_FLOAT_EQ(s.Feld[2].length, 0.0f);
  EXPECT_EQ(s.Stplatte[2].Vorh, 0);
}

TEST(SystemRows, InsertMovesFieldsAndPlatesDown) {
  Strein s = beam_of({3.0f, 5.0f});
  s.Stplatte[1] = {1, 2.0f, 0, 0, 2, 0.0f, 2, 0};
  istr(s, 21) = 1;
  // The 5 m field moves from row 2 to row 3 and takes its plate along. The plate is moved, not
  // added, so word 21 stays at 1.
  const RowChange r = insert_field(s, direction_z, 2);
  EXPECT_EQ(r.message, 0);
  EXPECT_TRUE(r.supports_moved);
  EXPECT_EQ(istr(s, 49), 3);
  EXPECT_FLOAT_EQ(s.Feld[0].length, 3.0f);
  // The inserted row is blank, with length 0 and section 0, and is accepted that way. It is
  // check_system that refuses a length of 0 when the step is left.
  EXPECT_FLOAT_EQ(s.Feld[1].length, 0.0f);
  EXPECT_EQ(s.Feld[1].section, 0);
  EXPECT_FLOAT_EQ(s.Feld[2].length, 5.0f);
  EXPECT_EQ(s.Stplatte[1].Vorh, 0);
  EXPECT_EQ(s.Stplatte[2].Vorh, 1);
  EXPECT_EQ(istr(s, 21), 1);
}

TEST(SystemRows, ElementsAndSectionAtEntry) {
  struct Case {
    float shown;
    int message;
  };
  // Zero and negative counts get their own message although they are also below 5, so the sign has
  // to be tested before the minimum.
  const Case elements[] = {{0.0f, m::elements_not_positive},
                           {-3.0f, m::elements_not_positive},
                           {4.4f, m::fewer_than_5_elements},
                           {4.6f, 0},
                           {12.0f, 0}};
  for (const Case& c : elements) {
    Strein s = beam_of({3.0f});
    EXPECT_EQ(store_elements(s, 1, c.shown), c.message) << c.shown;
  }
  Strein s = beam_of({3.0f});
  store_elements(s, 1, 4.6f);
  EXPECT_EQ(s.Feld[0].elements, 4);  // the integer part is stored
  // A section tied to another is accepted when typed.
  EXPECT_EQ(store_section(s, 1, 7.0f), 0);
  EXPECT_EQ(s.Feld[0].section, 7);
  // Number 3 is not in Qszuord. The refused entry must leave the earlier section 7 in the field.
  EXPECT_EQ(store_section(s, 1, 3.0f), m::section_not_defined);
  EXPECT_EQ(s.Feld[0].section, 7);
}

TEST(SystemCopy, IntoXKeepsOneHingeAndIntoZEmptiesTheDetails) {
  Strein s = beam_of({3.0f, 4.0f}, 2);
  // Y gets one row of 6 m with two hinges, while x still has two rows. This shows both the cut to
  // one hinge and the clearing of the surplus row in x.
  s.Abschn2[0] = {6.0f, 1, 2, {1.0f, 2.0f}};
  istr(s, 48) = 1;
  // The target comes first and the source second: this call overwrites x with y. Swapping the two
  // would overwrite the user's y division.
  copy_division(s, direction_x, direction_y);
  EXPECT_EQ(istr(s, 47), 1);
  EXPECT_FLOAT_EQ(s.Abschn1[0].length, 6.0f);
  EXPECT_EQ(s.Abschn1[0].hinge_count, 1);
  EXPECT_FLOAT_EQ(s.Abschn1[0].hinge_positions[0], 1.0f);
  EXPECT_FLOAT_EQ(s.Abschn1[0].hinge_positions[1], 0.0f);
  EXPECT_FLOAT_EQ(s.Abschn1[1].length, 0.0f);  // cleared behind the count

  Strein t = beam_of({3.0f, 4.0f}, 2);
  // Section and element count exist only in the z records. They differ here from what beam_of
  // sets, so the checks below show that the copy keeps them while it empties haunches and hole
  // regions.
  t.Feld[0].section = 7, t.Feld[0].elements = 8;
  t.Feld[0].Vouflag = 1, t.Feld[0].Vouanz = 1, t.Feld[0].Voua[0] = 0.5f, t.Feld[0].Voul[0] = 1.0f;
  t.Feld[0].Lochflag = 1, t.Feld[0].Lochanz = 1, t.Feld[0].Lochl[0] = 0.1f;
  t.Abschn1[0] = {6.0f, 1, 1, {2.0f, 0.0f}};
  istr(t, 47) = 1;
  copy_division(t, direction_z, direction_x);
  EXPECT_EQ(istr(t, 49), 1);
  EXPECT_FLOAT_EQ(t.Feld[0].length, 6.0f);
  EXPECT_EQ(t.Feld[0].Gelanz, 1);
  EXPECT_FLOAT_EQ(t.Feld[0].Gelpos[0], 2.0f);
  EXPECT_EQ(t.Feld[0].section, 7);
  EXPECT_EQ(t.Feld[0].elements, 8);
  EXPECT_EQ(t.Feld[0].Vouanz, 0);
  // An emptied haunch slot has the number 0, which check_system refuses for a counted haunch (case
  // "5 haunch number"). Whoever fills the slot again must set Vouint too.
  EXPECT_EQ(t.Feld[0].Vouint[0], 0);
  EXPECT_FLOAT_EQ(t.Feld[0].Voul[0], 0.0f);
  EXPECT_EQ(t.Feld[0].Lochanz, 0);
  EXPECT_EQ(t.Feld[0].Lochtyp[0], 'Z');
  EXPECT_FLOAT_EQ(t.Feld[1].length, 0.0f);  // only the length behind the count
  EXPECT_EQ(t.Feld[1].section, 1);
}

TEST(SystemCopy, CommonDivisionDerivesXAndYWithoutHinges) {
  Strein s = beam_of({3.0f, 4.0f});
  // Stale x data: a wrong length, two hinges and a count of 5. Feldxy must replace all of it with
  // the two z fields, since hinges of an own division have no place in the derived one.
  s.Abschn1[0] = {9.0f, 1, 2, {1.0f, 2.0f}};
  istr(s, 47) = 5;
  Feldxy(s);
  EXPECT_EQ(istr(s, 47), 2);
  EXPECT_EQ(istr(s, 48), 2);
  EXPECT_FLOAT_EQ(s.Abschn1[0].length, 3.0f);
  EXPECT_EQ(s.Abschn1[0].hinge_count, 0);
  EXPECT_FLOAT_EQ(s.Abschn2[1].length, 4.0f);
}

// A field of 6 m with detail regions set by a test case.
struct RegionCase {
  const char* what;
  std::function<void(Feldsatz&)> set;
  int message;
};

TEST(SystemChecks, OverlapOfDetailRegions) {
  const RegionCase cases[] = {
      {"same start",
       [](Feldsatz& f) {
         // The haunch runs from 1 to 2 m and the step from 1 to 3 m. They share their start, and
         // that is accepted. Sections 1 and 7 are both defined, so no section check can answer
         // instead.
         f.Vouanz = 1, f.Voua[0] = 1, f.Voul[0] = 1, f.Vouqa[0] = 1, f.Vouqe[0] = 7, f.Absanz = 1, f.Absa[0] = 1,
         f.Absl[0] = 2;
       },
       0},
      {"touching",
       [](Feldsatz& f) {
         // Steps from 0 to 2 m and from 2 to 3 m: an end that equals the next start is not an
         // overlap.
         f.Absanz = 2, f.Absa = {0, 2}, f.Absl = {2, 1};
       },
       0},
      {"overlapping",
       [](Feldsatz& f) {
         // The step ends at 1 + 2 = 3 m and the section change already starts at 2.5 m. The
         // expected sub-mask is that of the step, the region that starts first.
         f.Absanz = 1, f.Absa[0] = 1, f.Absl[0] = 2, f.Spranz = 1, f.Spra[0] = 2.5f, f.Sprl[0] = 1, f.Sprq[0] = 7;
       },
       m::regions_overlap},
      {"unused slot", [](Feldsatz& f) { f.Absanz = 1, f.Absa[0] = 1, f.Absl[0] = 2, f.Spra[0] = 2.0f, f.Sprl[0] = 1; },
       0},
      {"empty slot of the count", [](Feldsatz& f) { f.Absanz = 1, f.Absa[0] = 1, f.Absl[0] = 2, f.Lochanz = 0; }, 0},
  };
  for (const RegionCase& c : cases) {
    Strein s = beam_of({6.0f});
    c.set(s.Feld[0]);
    const SystemCheck r = check_system(s);
    EXPECT_EQ(r.message, c.message) << c.what;
    if (c.message != 0) {
      EXPECT_EQ(r.direction, direction_z) << c.what;
      EXPECT_EQ(r.mask, DetailMask::steps) << c.what;
    }
  }
}

TEST(SystemChecks, TotalsAgreeWithinTheTolerance) {
  Strein s = beam_of({3.0f, 4.0f}, 2);
  // The x total is 7.000004 m against 7 m in y and z, which passes; 7.01 m does not. The finding
  // concerns no single direction, so its direction is 0.
  s.Abschn1[1].length = 4.000004f;
  EXPECT_EQ(check_system(s).message, 0);
  s.Abschn1[1].length = 4.01f;
  const SystemCheck r = check_system(s);
  EXPECT_EQ(r.message, m::totals_differ);
  EXPECT_EQ(r.direction, 0);
}

TEST(SystemChecks, FewElementsOnlyWithVariant2) {
  Strein s = beam_of({3.0f});
  s.Feld[0].elements = 3;
  EXPECT_EQ(check_system(s).message, 0);
  // The same three elements pass with variant 1, so only the change of word 19 brings the message.
  istr(s, 19) = 2;
  EXPECT_EQ(check_system(s).message, m::variant_needs_5_elements);
}

// Each leaving check on the beam of fields 3 m and 5 m (own divisions, the
// second field of each direction broken by the case), with the row,
// direction and sub-mask the step goes to.
struct LeavingCase {
  const char* what;
  std::function<void(Strein&)> set;
  int message;
  // 1 is x, 2 is y and 3 is z; rows count from 1. Both are 0 when the finding belongs to no row,
  // as with differing totals.
  int direction;
  int row;
  DetailMask mask;
};

TEST(SystemChecks, EachLeavingCheckLandsOnItsField) {
  using D = DetailMask;
  // The digit in each name is the place of the check in the sequence. A case has to pass the
  // earlier checks, or their message would come first.
  const LeavingCase cases[] = {
      {"1 section", [](Strein& s) { s.Feld[1].section = 3; }, m::section_not_defined, 3, 2, D::none},
      {"2 overlap",
       [](Strein& s) {
         auto& f = s.Feld[1];
         // The haunch covers 0 to 2 m and the hole region starts at 1 m. Its length of 0.01 m is
         // below the 0.2 m hole of section 1, so the overlap is the only thing wrong.
         f.Vouanz = 1, f.Voua[0] = 0, f.Voul[0] = 2, f.Vouqa[0] = 1, f.Vouqe[0] = 7, f.Lochanz = 1, f.Locha[0] = 1,
         f.Lochl[0] = 0.01f;
       },
       m::regions_overlap, 3, 2, D::haunches},
      {"3 X empty", [](Strein& s) { s.Istr[46] = 0; }, m::no_fields, 1, 1, D::none},
      {"3 X length", [](Strein& s) { s.Abschn1[1].length = 0; }, m::length_not_positive_leaving, 1, 2, D::none},
      {"3 X hinge", [](Strein& s) { s.Abschn1[1].hinge_count = 1, s.Abschn1[1].hinge_positions[0] = 5.1f; },
       m::hinge_outside, 1, 2, D::hinges},
      {"4 Y hinge", [](Strein& s) { s.Abschn2[1].hinge_count = 1, s.Abschn2[1].hinge_positions[0] = -0.1f; },
       m::hinge_outside, 2, 2, D::hinges},
      {"5 Z empty", [](Strein& s) { s.Istr[48] = 0; }, m::no_fields, 3, 1, D::none},
      {"5 length",
       [](Strein& s) {
         s.Feld[1].length = 0;
         // X and y keep a positive length so that their own checks pass. The totals now differ as
         // well, 3.0 m against 3.1 m, but the zero length has to be reported first.
         s.Abschn1[1].length = s.Abschn2[1].length = 0.1f;
       },
       m::length_not_positive_leaving, 3, 2, D::none},
      {"5 elements", [](Strein& s) { s.Feld[1].elements = 0; }, m::elements_not_positive_leaving, 3, 2, D::none},
      {"5 hinge",
       [](Strein& s) {
         // The first hinge is valid and the second lies 0.01 m beyond the 5 m field, so the check
         // must go through all counted hinges.
         s.Feld[1].Gelanz = 2, s.Feld[1].Gelpos = {1, 5.01f};
       },
       m::hinge_outside, 3, 2, D::hinges},
      {"5 haunch",
       [](Strein& s) {
         auto& f = s.Feld[1];
         // The start at 4 m is inside the field, but 4 + 1.5 = 5.5 m is beyond its end at 5 m.
         f.Vouanz = 1, f.Voua[0] = 4, f.Voul[0] = 1.5f, f.Vouqa[0] = 1, f.Vouqe[0] = 7;
       },
       m::haunch_invalid, 3, 2, D::haunches},
      {"5 haunch number",
       [](Strein& s) {
         auto& f = s.Feld[1];
         f.Vouanz = 1, f.Voul[0] = 1, f.Vouint[0] = 0, f.Vouqa[0] = 1, f.Vouqe[0] = 7;
       },
       m::haunch_invalid, 3, 2, D::haunches},
      {"5 haunch sections",
       [](Strein& s) {
         auto& f = s.Feld[1];
         // Position and length are valid here; the two section numbers are left unset, which gives
         // the section message instead of the haunch message.
         f.Vouanz = 1, f.Voul[0] = 1;
       },
       m::section_not_defined, 3, 2, D::haunches},
      {"5 step",
       [](Strein& s) {
         auto& f = s.Feld[1];
         f.Absanz = 1, f.Absa[0] = 1, f.Absl[0] = 0;
       },
       m::step_invalid, 3, 2, D::steps},
      {"5 change",
       [](Strein& s) {
         auto& f = s.Feld[1];
         f.Spranz = 1, f.Spra[0] = -0.5f, f.Sprl[0] = 1, f.Sprq[0] = 7;
       },
       m::section_change_invalid, 3, 2, D::section_changes},
      {"5 change section",
       [](Strein& s) {
         auto& f = s.Feld[1];
         // Two sections exist, but they are numbered 1 and 7, so 2 is not a valid number.
         f.Spranz = 1, f.Sprl[0] = 1, f.Sprq[0] = 2;
       },
       m::section_not_defined, 3, 2, D::section_changes},
      {"5 hole beyond reference",
       [](Strein& s) {
         auto& f = s.Feld[1];
         // The region fits into the field, but its 0.25 m exceeds the 0.2 m hole diameter of
         // section 1.
         f.Lochanz = 1, f.Locha[0] = 1, f.Lochl[0] = 0.25f;
       },
       m::hole_region_invalid, 3, 2, D::hole_regions},
      {"6 plate at the beam end",
       [](Strein& s) {
         s.Stplatte[1] = {1, 5.0f, 0, 0, 2, 0.0f, 2, 0};
         s.Istr[20] = 1;
       },
       m::end_plate_position, 3, 2, D::end_plates},
      {"7 totals", [](Strein& s) { s.Abschn2[1].length = 5.5f; }, m::totals_differ, 0, 0, D::none},
  };
  // Section 1 is a rolled profile with a hole of 0.2 m.
  quer_psk.sections[0] = Qseintrag{};
  // quer_psk is global and entry 0 is read for section 1. It is cleared again after the loop so
  // that later tests find no hole; the loop uses EXPECT, not ASSERT, so a failed case still
  // reaches that line.
  quer_psk.sections[0].type_letter = 'W';
  quer_psk.sections[0].parts[0].hole_count = 1;
  quer_psk.sections[0].parts[0].holes[0].diameter = 0.2f;
  for (const LeavingCase& c : cases) {
    Strein s = beam_of({3.0f, 5.0f}, 2);
    c.set(s);
    const SystemCheck r = check_system(s);
    EXPECT_EQ(r.message, c.message) << c.what;
    EXPECT_EQ(r.direction, c.direction) << c.what;
    EXPECT_EQ(r.row, c.row) << c.what;
    EXPECT_EQ(r.mask, c.mask) << c.what;
  }
  quer_psk.sections[0] = Qseintrag{};
}

TEST(SystemChecks, HoleReferenceOfTheSectionKinds) {
  Strein s = beam_of({3.0f});
  Qseintrag& e = quer_psk.sections[0];
  e = Qseintrag{};
  e.type_letter = 'S';
  e.plate_count = 2;
  e.parts[0].hole_count = 1, e.parts[0].holes[0].diameter = 0.5f;  // not a plate: not counted
  int message = 0;
  EXPECT_EQ(St_m3a(s, 1, message), 1);
  EXPECT_EQ(message, m::no_holes);
  // The larger of the two diameters is the reference: 0.026 m, not 0.02 m. The 0.5 m hole in
  // parts[0] must still be ignored.
  e.parts[2].hole_count = 2, e.parts[2].holes[0].diameter = 0.02f, e.parts[2].holes[1].diameter = 0.026f;
  EXPECT_EQ(St_m3a(s, 1, message), 0);
  EXPECT_FLOAT_EQ(Dxloch(s, 1), 0.026f);
  EXPECT_FLOAT_EQ(Dxloch(s, 5), 0.0f);
  // With an undefined section St_m3a returns 1 but leaves the message at 0. Callers have to test
  // the return value, as the message alone does not show the failure.
  s.Feld[0].section = 5;
  EXPECT_EQ(St_m3a(s, 1, message), 1);
  EXPECT_EQ(message, 0);
  e = Qseintrag{};
}

// The end-plate position test on fields 3 m (section 1), 4 m (section 1)
// and 5 m (section 7).
TEST(EndPlatePosition, Stpltest) {
  struct Case {
    const char* what;
    int field;
    float x;
    int result;
  };
  // Result 1 refuses the position and 0 accepts it. A joint between fields is free only if both
  // have the same section, and it must give the same answer from either side. The haunch covers 2
  // to 3 m with both ends included, so 3.01 m is free again.
  const Case cases[] = {
      {"beam start", 1, 0.0f, 1},
      {"end of field 1, same section", 1, 3.0f, 0},
      {"start of field 2, same", 2, 0.0f, 0},
      {"end of field 2, other section", 2, 4.0f, 1},
      {"start of field 3, other", 3, 0.0f, 1},
      {"beam end", 3, 5.0f, 1},
      {"inside field 3", 3, 2.5f, 0},
      {"hinge", 2, 1.0f, 1},
      {"haunch start", 2, 2.0f, 1},
      {"haunch end", 2, 3.0f, 1},
      {"inside the haunch", 2, 2.5f, 1},
      {"beside the haunch", 2, 3.01f, 0},
      {"no such field", 4, 1.0f, 1},
  };
  Strein s = beam_of({3.0f, 4.0f, 5.0f});
  s.Feld[2].section = 7;
  auto& f = s.Feld[1];
  // Flag and count are set together here, while the cases for check_system set the counts alone.
  f.Gelflag = 1, f.Gelanz = 1, f.Gelpos[0] = 1.0f;
  f.Vouflag = 1, f.Vouanz = 1, f.Voua[0] = 2.0f, f.Voul[0] = 1.0f;
  for (const Case& c : cases) EXPECT_EQ(Stpltest(s, c.field, c.x), c.result) << c.what;
}

}  // namespace

namespace {

// Every message of the divisions and detail blocks has its text in the
// help files of the input mask file: a non-blank index record pointing at
// non-blank help lines.
TEST(SystemMessages, EachMessageHasAHelpText) {
  namespace m = beam::system_message;
  const int messages[] = {m::length_not_positive, m::elements_not_positive, m::section_not_defined, m::hinge_outside,
                          m::elements_not_positive_leaving, m::no_haunch_partner, m::regions_overlap, m::no_fields,
                          m::length_not_positive_leaving, m::haunch_invalid, m::step_invalid, m::section_change_invalid,
                          m::hole_region_invalid, m::totals_differ, m::no_holes, m::end_plates_without_fields,
                          m::end_plate_position, m::variant_needs_5_elements, m::fewer_than_5_elements,
                          m::check_supports,
                          // the sub-masks and the table's field help
                          -13, -14, -15, -17, -18, -19, -21, -22, -33,
                          // the end plates
                          -61, -62, -63, -64, -66, -118};
  const std::string masks = std::string(QUENDRA_SOURCE_DIR) + "/data/masks/";
  // Both files are read as raw bytes because the records are found by offset; a translation of
  // line ends would shift them.
  std::ifstream num_file(masks + "stahtr.num", std::ios::binary), hlp_file(masks + "stahtr.hlp", std::ios::binary);
  const std::string num((std::istreambuf_iterator<char>(num_file)), {});
  const std::string hlp((std::istreambuf_iterator<char>(hlp_file)), {});
  for (int n : messages) {
    // Message n has the index record -n - 1, each 28 bytes long: -13 starts at byte 12 * 28 = 336.
    // Its first two groups of four characters are the first and last help line, counted from 1. A
    // blank record makes stoi throw, which fails the test.
    const std::size_t at = static_cast<std::size_t>(-n - 1) * 28;
    ASSERT_LE(at + 28, num.size()) << n;
    const int first = std::stoi(num.substr(at, 4)), last = std::stoi(num.substr(at + 4, 4));
    ASSERT_LE(first, last) << n;
    ASSERT_LE(static_cast<std::size_t>(last) * 78, hlp.size()) << n;
    // Help lines are 78 bytes each without separators, so line k starts at (k - 1) * 78. Each line
    // of the range must have text; a blank line inside a message fails too.
    for (int k = first; k <= last; ++k)
      EXPECT_NE(hlp.substr(static_cast<std::size_t>(k - 1) * 78, 78).find_first_not_of(' '), std::string::npos) << n;
  }
}

}  // namespace
