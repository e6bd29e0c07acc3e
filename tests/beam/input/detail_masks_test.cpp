// The detail sub-masks of a field: counts, the tests of taken fields and
// of the accepted window, the write-back and the automatic end section of
// a haunch.
#include "beam/input/detail_masks.h"

#include <gtest/gtest.h>

#include "beam/input/defaults.h"
#include "beam/input/system_division.h"
#include "incl/quer_psk.h"

namespace {

using namespace beam;
using F = DetailField;

// Takes the 1-based word number and returns a reference, so the tests can assign through it:
// istr(s, 15) is Istr[14].
int& istr(Strein& s, int k) { return s.Istr[static_cast<std::size_t>(k - 1)]; }

// A beam of one 4.5 m field of section 1 (height 0.3 m, largest hole
// 0.2 m); sections 1, 7 (partner 1) and 3 in the table.
Strein one_field() {
  // The general words are filled first and then overridden, so the assignments below must stay
  // after set_new_position_words.
  Strein s{};
  set_new_position_words(s);
  // 1 is the division common to the directions; the last test sets 2 for own divisions.
  istr(s, 15) = 1;
  istr(s, 20) = 3;
  // Each entry is a section number and the number of its partner, 0 for none.
  s.Qszuord[0] = {1, 0};
  s.Qszuord[1] = {7, 1};
  s.Qszuord[2] = {3, 0};
  s.Feld[0].length = 4.5f;
  s.Feld[0].section = 1;
  istr(s, 49) = 1;
  s.Richtung = 3;
  // quer_psk is global and outlives a test. Resetting its first section here keeps a hole diameter
  // changed by one test out of the next.
  quer_psk.sections[0] = Qseintrag{};
  quer_psk.sections[0].section_values = {0.15f, 0.3f};
  quer_psk.sections[0].parts[0].hole_count = 1;
  quer_psk.sections[0].parts[0].holes[0].diameter = 0.2f;
  return s;
}

// Only start, length and the third value are given; section numbers and the other members keep the
// defaults of DetailRow.
DetailRow row(float a, float b, float d = 0.0f) {
  DetailRow r;
  r.a = a, r.b = b, r.d = d;
  return r;
}

// Follows the whole path of load, accept and store. The second row holds leftovers beyond the
// count of 0, and storing must replace them with the empty values 'Z', 5 and 0.
TEST(DetailCount, AcceptingCountZeroStoresAnEmptyBlock) {
  Strein s = one_field();
  s.Feld[0].Vouanz = 0, s.Feld[0].Voua[1] = 2.0f, s.Feld[0].Vouint[1] = 9, s.Feld[0].Voutyp[1] = 'U';
  const DetailBlock b = load_detail(s, Detail::haunches, 1);
  EXPECT_FALSE(accept_detail(s, Detail::haunches, b, detail_limits(s, Detail::haunches, 1)).refused);
  store_detail(s, Detail::haunches, 1, b);
  const Feldsatz& f = s.Feld[0];
  EXPECT_EQ(f.Vouflag, 0);
  EXPECT_EQ(f.Vouanz, 0);
  EXPECT_EQ(f.Voutyp[1], 'Z');
  EXPECT_EQ(f.Vouint[1], 5);
  EXPECT_FLOAT_EQ(f.Voua[1], 0.0f);
}

// Steps and hole regions go up to two. Hinges go up to two in direction 3 but only one in
// direction 1. The entry 2.6 is refused, so it is not cut down to 2.
TEST(DetailCount, RangeOfTheCounts) {
  struct Case {
    Detail member;
    int Richtung;
    float v;
    int message;
  };
  const Case cases[] = {
      {Detail::steps, 3, 3.0f, -104},  {Detail::steps, 3, -1.0f, -104},       {Detail::steps, 3, 2.0f, 0},
      {Detail::hinges, 1, 2.0f, -15},  {Detail::hinges, 1, 1.0f, 0},          {Detail::hinges, 3, 2.0f, 0},
      {Detail::hinges, 3, -1.0f, -15}, {Detail::hole_regions, 3, 2.6f, -104},
  };
  for (const Case& c : cases) {
    DetailBlock b;
    bool changed = false;
    EXPECT_EQ(take_count(b, c.member, c.v, c.Richtung, changed), c.message) << c.v;
    // A refused number leaves the block at its former count, here 0.
    if (c.message != 0) {
      EXPECT_EQ(b.count, 0);
    }
  }
}

// The block is a working copy: take_count empties the dropped row there at once, while the record
// behind f changes only through store_detail.
TEST(DetailCount, LoweringTheCountClearsTheRowAndEscKeepsTheRecord) {
  Strein s = one_field();
  Feldsatz& f = s.Feld[0];
  f.Absflag = 1, f.Absanz = 2, f.Absa = {0.5f, 2.0f}, f.Absl = {1.0f, 1.0f};
  DetailBlock b = load_detail(s, Detail::steps, 1);
  bool changed = false;
  ASSERT_EQ(take_count(b, Detail::steps, 1.0f, 3, changed), 0);
  EXPECT_TRUE(changed);
  EXPECT_FLOAT_EQ(b.rows[1].a, 0.0f);
  EXPECT_FLOAT_EQ(b.rows[1].b, 0.0f);
  // Esc: the block is not stored, the record keeps both steps.
  EXPECT_EQ(f.Absanz, 2);
  EXPECT_FLOAT_EQ(f.Absa[1], 2.0f);
}

TEST(DetailFields, StepsOfAField) {
  struct Case {
    const char* what;
    DetailRow r1, r2;
    int count;
    int message;  // of the acceptance, 0 accepted
    int row;
    F field;
  };
  // The field is 4.5 m long. A step may fill it exactly, but 2 + 3 = 5 m runs past the end and is
  // reported at the start, not the length. Two steps may share a start if their lengths differ.
  const Case cases[] = {
      {"whole field from 0", row(0, 4.5f), {}, 1, 0, 0, F::a},
      {"start at L", row(4.5f, 0.5f), {}, 1, -16, 1, F::a},
      {"2 m + 3 m in 4.5 m", row(2, 3), {}, 1, -18, 1, F::a},
      {"length 0", row(1, 0), {}, 1, -17, 1, F::b},
      {"same start, other length", row(1, 1), row(1, 2), 2, 0, 0, F::a},
      {"two equal steps", row(1, 1), row(1, 1), 2, -33, 1, F::a},
  };
  for (const Case& c : cases) {
    Strein s = one_field();
    DetailBlock b;
    b.count = c.count, b.rows = {c.r1, c.r2};
    const DetailRefusal r = accept_detail(s, Detail::steps, b, detail_limits(s, Detail::steps, 1));
    EXPECT_EQ(r.message, c.message) << c.what;
    EXPECT_EQ(r.refused, c.message != 0) << c.what;
    // Row and field tell where editing resumes, so they are compared only for a refusal.
    if (r.refused) {
      EXPECT_EQ(r.row, c.row) << c.what;
      EXPECT_EQ(r.field, c.field) << c.what;
    }
  }
}

TEST(DetailFields, StepSizeByTheSectionHeight) {
  Strein s = one_field();
  DetailBlock b;
  // Equal to the height of 0.3 m is still allowed; 0.31 below is the first value refused.
  b.count = 1, b.rows[0] = row(0, 1, -0.3f);  // minus the height: only the magnitude counts
  DetailLimits lim = detail_limits(s, Detail::steps, 1);
  EXPECT_FLOAT_EQ(lim.H, 0.3f);
  EXPECT_FALSE(test_field(s, Detail::steps, b, 1, F::third, lim).refused);
  b.rows[0].d = 0.31f;
  EXPECT_EQ(test_field(s, Detail::steps, b, 1, F::third, lim).message, -14);
  // A field whose section is not defined has no height to limit the step.
  s.Feld[0].section = 42;
  // The limits are a snapshot of the field's section and have to be fetched again after the
  // section number changes.
  lim = detail_limits(s, Detail::steps, 1);
  b.rows[0].d = 0.01f;
  EXPECT_EQ(test_field(s, Detail::steps, b, 1, F::third, lim).message, -12);
}

// Hinges may stand exactly at both ends, 0 and 4.5 m. Their second value stays 0 and is not tested
// as a length, unlike that of a step.
TEST(DetailFields, HingesAtTheEndsAndTwoAtOnePlace) {
  Strein s = one_field();
  const DetailLimits lim = detail_limits(s, Detail::hinges, 1);
  DetailBlock b;
  b.count = 2, b.rows = {row(0, 0), row(4.5f, 0)};
  EXPECT_FALSE(accept_detail(s, Detail::hinges, b, lim).refused);
  EXPECT_FALSE(test_field(s, Detail::hinges, b, 2, F::a, lim).refused);
  b.rows[1].a = 0.0f;
  EXPECT_EQ(test_field(s, Detail::hinges, b, 2, F::a, lim).message, -22);
  EXPECT_EQ(accept_detail(s, Detail::hinges, b, lim).message, -22);
  // Beyond the 4.5 m field, which gives another message than two hinges at one place.
  b.rows[1].a = 4.6f;
  EXPECT_EQ(accept_detail(s, Detail::hinges, b, lim).message, -21);
}

TEST(DetailFields, HoleRegions) {
  struct Case {
    float hole;  // largest hole of the section, m
    const char* what;
    DetailRow r1, r2;
    int message;
  };
  // The 2 m hole keeps the length limit out of the overlap cases. Regions may touch, as 0 + 1 = 1,
  // but 0 + 1.5 reaches past a start at 1, whichever row comes first. With the 0.2 m hole, a
  // length of 0.2 passes and 0.25 does not.
  const Case cases[] = {
      {2.0f, "touching", row(0, 1), row(1, 1), 0},
      {2.0f, "overlapping", row(0, 1.5f), row(1, 1), -19},
      {2.0f, "overlapping, other order", row(1, 1), row(0, 1.5f), -19},
      {0.2f, "exactly the hole", row(0, 0.2f), row(1, 0.2f), 0},
      {0.2f, "longer than the hole", row(0, 0.25f), row(1, 0.2f), -103},
  };
  for (const Case& c : cases) {
    Strein s = one_field();
    // Must come after one_field, which resets the diameter, and before detail_limits, which reads
    // it into dx.
    quer_psk.sections[0].parts[0].holes[0].diameter = c.hole;
    DetailBlock b;
    b.count = 2, b.rows = {c.r1, c.r2};
    const DetailLimits lim = detail_limits(s, Detail::hole_regions, 1);
    EXPECT_FLOAT_EQ(lim.dx, c.hole);
    EXPECT_EQ(accept_detail(s, Detail::hole_regions, b, lim).message, c.message) << c.what;
  }
  // Taken in row 2, an overlap goes back to the start of row 1.
  Strein s = one_field();
  DetailBlock b;
  b.count = 2;
  // Row 1 ends at 0.2 and row 2 starts at 0.1. Both lengths equal the hole, so the overlap is the
  // only fault.
  b.rows = {row(0, 0.2f), row(0.1f, 0.2f)};
  const DetailRefusal r = test_field(s, Detail::hole_regions, b, 2, F::b, detail_limits(s, Detail::hole_regions, 1));
  EXPECT_EQ(r.message, -19);
  EXPECT_EQ(r.row, 1);
  EXPECT_EQ(r.field, F::a);
}

TEST(DetailFields, SectionChangesAndHaunchSections) {
  Strein s = one_field();
  DetailBlock b;
  b.count = 1;
  b.rows[0] = row(0, 1);
  const DetailLimits lim = detail_limits(s, Detail::section_changes, 1);
  // A number of no defined section is edited again without a message.
  b.rows[0].qa = 5;
  // Taking the single field refuses with message 0, while accepting the whole window reports -12
  // for the same number. Callers must therefore look at refused and not at the message alone.
  DetailRefusal r = test_field(s, Detail::section_changes, b, 1, F::third, lim);
  EXPECT_TRUE(r.refused);
  EXPECT_EQ(r.message, 0);
  EXPECT_EQ(accept_detail(s, Detail::section_changes, b, lim).message, -12);
  b.rows[0].qa = 3;
  EXPECT_FALSE(accept_detail(s, Detail::section_changes, b, lim).refused);

  // A haunch whose sections were never filled is refused at the start section.
  DetailBlock h = load_detail(s, Detail::haunches, 1);
  h.count = 1;
  h.rows[0].a = 0, h.rows[0].b = 1;
  r = accept_detail(s, Detail::haunches, h, lim);
  EXPECT_EQ(r.message, -12);
  EXPECT_EQ(r.field, F::start_section);
  // Both numbers stand in the section table, which is enough for acceptance here.
  h.rows[0].qa = 1, h.rows[0].qe = 7;
  EXPECT_FALSE(accept_detail(s, Detail::haunches, h, lim).refused);
  h.rows[0].w = 0;
  EXPECT_EQ(accept_detail(s, Detail::haunches, h, lim).message, -20);
}

TEST(DetailFields, AutomaticEndSectionOfAHaunch) {
  Strein s = one_field();
  // 7 names 1 as its partner: from 7 the end is 1, from 1 the end is 7,
  // although 7 stands behind 1 in the table.
  EXPECT_EQ(haunch_end_section(s, 7).number, 1);
  EXPECT_EQ(haunch_end_section(s, 1).number, 7);
  EXPECT_FALSE(haunch_end_section(s, 1).pick);
  // A second section naming 1 makes the user pick.
  s.Qszuord[2] = {3, 1};
  // Candidates come in table order, 7 before 3, not sorted by number.
  const EndSection e = haunch_end_section(s, 1);
  EXPECT_TRUE(e.pick);
  EXPECT_EQ(e.candidates, (std::vector<int>{7, 3}));
  // A number that is not in the table gives 0 and no pick, so 0 means that no end section was
  // found.
  EXPECT_EQ(haunch_end_section(s, 9).number, 0);
  EXPECT_FALSE(haunch_end_section(s, 9).pick);
  EXPECT_EQ(haunch_sections(s), (std::vector<int>{1, 7, 3}));
}

// With a common division one store writes the hinges to the field and to both segment records,
// which must then agree.
TEST(DetailStore, HingesOfACommonDivisionInAllThreeRecords) {
  Strein s = one_field();
  DetailBlock b;
  b.count = 2, b.rows = {row(1, 0), row(2, 0)};
  store_detail(s, Detail::hinges, 1, b);
  for (const Abschnsatz* a : {&s.Abschn1[0], &s.Abschn2[0]}) {
    EXPECT_EQ(a->hinge_flag, 1);
    EXPECT_EQ(a->hinge_count, 2);
    EXPECT_FLOAT_EQ(a->hinge_positions[1], 2.0f);
  }
  EXPECT_EQ(s.Feld[0].Gelflag, 1);
  EXPECT_FLOAT_EQ(s.Feld[0].Gelpos[0], 1.0f);
  // Own divisions: direction Y writes only its segment.
  istr(s, 15) = 2;
  // Direction 2 now reaches Abschn2 alone. The count of 0 shows there, while the field and Abschn1
  // keep the two hinges stored before.
  s.Richtung = 2;
  b.count = 0;
  store_detail(s, Detail::hinges, 1, b);
  EXPECT_EQ(s.Abschn2[0].hinge_count, 0);
  EXPECT_EQ(s.Abschn2[0].hinge_flag, 0);
  EXPECT_EQ(s.Feld[0].Gelanz, 2);
  EXPECT_EQ(s.Abschn1[0].hinge_count, 2);
}

}  // namespace
