// The checks of a section of plates: the rectangle tests of two plates
// against the closed-form overlap and gap of two axis-parallel rectangles,
// the order of the section checks with their messages and resume rows, and
// the moves of plates with their holes.
//
// Tolerance: two edges closer than 0.00001 m coincide (Sgntol); the cases
// lie at least 0.000005 m clear of that limit, so single-precision rounding
// of coordinates around 0.1 m (about 1e-8 m) cannot change an answer.
#include "section/plate_section.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/section/section_checks_fixture.h"

namespace {

using namespace section;
using fixture::set_plate;

struct Plate {
  float y, z, b, t, angle;
};

// Overlap of the ranges [lo1, hi1] and [lo2, hi2]: negative a gap.
double overlap(double lo1, double hi1, double lo2, double hi2) { return std::min(hi1, hi2) - std::max(lo1, lo2); }

struct Rect {
  double ylo, yhi, zlo, zhi;
};
Rect rect(const Plate& p) {
  const bool flat = p.angle == 0;
  const double wy = flat ? p.b : p.t, wz = flat ? p.t : p.b;
  return {p.y - wy / 2, p.y + wy / 2, p.z - wz / 2, p.z + wz / 2};
}

TEST(PlateRectangle, FlatAndUpright) {
  std::array<float, 2> yr{}, zr{};
  Blechbox(0.1f, 0.2f, 0.2f, 0.01f, 0.0f, yr, zr);
  EXPECT_FLOAT_EQ(yr[0], 0.2f);
  EXPECT_FLOAT_EQ(yr[1], 0.0f);
  EXPECT_FLOAT_EQ(zr[0], 0.195f);
  EXPECT_FLOAT_EQ(zr[1], 0.205f);
  // 89.6 rounds to 90: the width runs along z
  Blechbox(0.1f, 0.2f, 0.2f, 0.01f, 89.6f, yr, zr);
  EXPECT_FLOAT_EQ(yr[0], 0.105f);
  EXPECT_FLOAT_EQ(yr[1], 0.095f);
  EXPECT_FLOAT_EQ(zr[0], 0.1f);
  EXPECT_FLOAT_EQ(zr[1], 0.3f);
}

// Overlap: both range overlaps at least 0.00001; contact (asked only of
// plates that do not overlap): the gap below 0.00001 in y and in z. Each case is
// checked against the closed-form ranges as well, so a wrong case shows.
TEST(PlateRectangle, OverlapAndContactOfTwoPlates) {
  struct Case {
    const char* what;
    Plate p1, p2;
    bool overlap, contact;
  };
  const Plate flat{0, 0, 0.2f, 0.01f, 0};
  const Case cases[] = {
      {"identical", flat, flat, true, false},
      {"plus sign", flat, {0, 0, 0.2f, 0.01f, 90}, true, false},
      {"upright on the flat one's face", flat, {0, 0.105f, 0.2f, 0.01f, 90}, false, true},
      {"upright 0.1 mm into the flat one", flat, {0, 0.1049f, 0.2f, 0.01f, 90}, true, false},
      {"upright 0.005 mm clear (within tolerance)", flat, {0, 0.105005f, 0.2f, 0.01f, 90}, false, true},
      {"upright 0.02 mm clear", flat, {0, 0.10502f, 0.2f, 0.01f, 90}, false, false},
      {"corner on corner", flat, {0.105f, 0.105f, 0.2f, 0.01f, 90}, false, true},
      {"corner 0.02 mm apart in y", flat, {0.10502f, 0.105f, 0.2f, 0.01f, 90}, false, false},
      {"end to end in one line", flat, {0.2f, 0, 0.2f, 0.01f, 0}, false, true},
      {"in one line, half overlapping", flat, {0.1f, 0, 0.2f, 0.01f, 0}, true, false},
      {"small plate inside", flat, {0.02f, 0, 0.05f, 0.004f, 0}, true, false},
      {"stacked flat plates", flat, {0.05f, 0.01f, 0.2f, 0.01f, 0}, false, true},
      {"far apart", flat, {1, 1, 0.2f, 0.01f, 90}, false, false},
      {"web end on a flange, off centre", {0.09f, -0.145f, 0.2f, 0.01f, 0}, {0, 0, 0.28f, 0.008f, 90}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Rect r1 = rect(c.p1), r2 = rect(c.p2);
    const double oy = overlap(r1.ylo, r1.yhi, r2.ylo, r2.yhi), oz = overlap(r1.zlo, r1.zhi, r2.zlo, r2.zhi);
    ASSERT_EQ(oy >= 1e-5 && oz >= 1e-5, c.overlap);
    ASSERT_EQ(!c.overlap && oy > -1e-5 && oz > -1e-5, c.contact);
    for (bool swap : {false, true}) {
      const Plate& a = swap ? c.p2 : c.p1;
      const Plate& b = swap ? c.p1 : c.p2;
      EXPECT_EQ(Blechdeck(a.y, a.z, a.b, a.t, a.angle, b.y, b.z, b.b, b.t, b.angle), c.overlap) << swap;
      if (!c.overlap) {
        EXPECT_EQ(Blechkont(a.y, a.z, a.b, a.t, a.angle, b.y, b.z, b.b, b.t, b.angle), c.contact);
      }
    }
  }
}

class PlateSectionChecks : public fixture::SectionChecks {
 protected:
  Qseintrag& e = quer_psk.sections[4];  // section 5
  static constexpr int s = 5;
  void plates(std::initializer_list<Plate> list) {
    e.type_letter = 'S';
    e.plate_count = static_cast<int>(list.size());
    int k = 1;
    for (const Plate& p : list) set_plate(e.parts[static_cast<std::size_t>(k++)], p.b, p.t, p.y, p.z, p.angle);
  }
};

// Welded I: flanges 200 x 10 at z = -/+0.145, web 280 x 8 upright between
// them (web z range -0.14 .. 0.14 meets the flanges' inner faces).
const Plate top_flange{0, -0.145f, 0.2f, 0.01f, 0};
const Plate bottom_flange{0, 0.145f, 0.2f, 0.01f, 0};
const Plate web{0, 0, 0.28f, 0.008f, 90};

TEST_F(PlateSectionChecks, MessageAndResumeRowOfEachFailure) {
  struct Case {
    const char* what;
    std::vector<Plate> plates;
    int result, message, i;
  };
  const Plate flat{0, 0, 0.2f, 0.01f, 0};
  const Case cases[] = {
      {"welded I", {top_flange, web, bottom_flange}, plate_check_passed, 0, -1},
      {"zero thickness of plate 2", {top_flange, {0, 0, 0.28f, 0, 90}}, plate_check_resume_row, -11, 1},
      {"zero width of plate 1", {{0, 0, 0.000009f, 0.000001f, 0}, web}, plate_check_resume_row, -11, 0},
      {"thickness equal to the width", {top_flange, web, {0, 0.145f, 0.01f, 0.01f, 0}}, plate_check_resume_row, -28, 2},
      {"one plate", {top_flange}, plate_check_resume_row, -29, 1},
      {"two flat plates", {flat, {0, 0.01f, 0.2f, 0.01f, 0}}, plate_check_resume_row, -30, 2},
      {"two upright plates", {web, {0.008f, 0, 0.28f, 0.008f, 90}}, plate_check_resume_row, -31, 2},
      {"upright 0.1 mm into the flat one", {flat, {0, 0.1049f, 0.2f, 0.01f, 90}}, plate_check_resume_row, -18, 1},
      {"upright on the flat one", {flat, {0, 0.105f, 0.2f, 0.01f, 90}}, plate_check_passed, 0, -1},
      {"corner contact", {flat, {0.105f, 0.105f, 0.2f, 0.01f, 90}}, plate_check_passed, 0, -1},
      {"third plate touching nothing",
       {flat, {0, 0.105f, 0.2f, 0.01f, 90}, {0.5f, 0, 0.1f, 0.01f, 0}},
       plate_check_end_button,
       -19,
       2},
      {"two separate touching pairs",
       {flat, {0, 0.105f, 0.2f, 0.01f, 90}, {1, 0, 0.2f, 0.01f, 0}, {1, 0.105f, 0.2f, 0.01f, 90}},
       plate_check_passed,
       0,
       -1},
      {"overlap named by the later plate",
       {top_flange, web, bottom_flange, {0, 0.1f, 0.05f, 0.01f, 0}},
       plate_check_resume_row,
       -18,
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    topics.clear();
    e = Qseintrag{};
    e.type_letter = 'S';
    e.plate_count = static_cast<int>(c.plates.size());
    for (std::size_t k = 0; k < c.plates.size(); ++k) {
      const Plate& p = c.plates[k];
      set_plate(e.parts[k + 1], p.b, p.t, p.y, p.z, p.angle);
    }
    int i = -1;
    EXPECT_EQ(Psk_stes(s, i), c.result);
    if (c.message == 0) {
      EXPECT_TRUE(topics.empty());
    } else {
      EXPECT_EQ(topics, std::vector<int>{c.message});
      EXPECT_EQ(i, c.i);
    }
  }
}

// Holes 0.1 and 0.1 at -0.05 and 0.05 fill the 0.2 plate: -37 at its row;
// holes of 0.1 and 0.09 leave material and pass.
TEST_F(PlateSectionChecks, HolesFillingThePlateWidth) {
  plates({top_flange, web, bottom_flange});
  Qsteil& p = e.parts[3];  // plate 3
  p.hole_count = 2;
  p.holes[0] = {0, -0.05f, 0.1f};
  p.holes[1] = {0, 0.05f, 0.1f};
  int i = -1;
  EXPECT_EQ(Psk_stes(s, i), plate_check_resume_row);
  EXPECT_EQ(topics, std::vector<int>{-37});
  EXPECT_EQ(i, 2);
  topics.clear();
  p.holes[1].diameter = 0.09f;
  EXPECT_EQ(Psk_stes(s, i), plate_check_passed);
  EXPECT_TRUE(topics.empty());
}

// With 12 plates lying the same way the row after the last plate does not
// exist: the input resumes at row 12. With 11 it resumes at the empty row 12.
TEST_F(PlateSectionChecks, AllPlatesOneWayResumeAtAnExistingRow) {
  for (int n : {11, 12}) {
    SCOPED_TRACE(n);
    topics.clear();
    e = Qseintrag{};
    e.type_letter = 'S';
    e.plate_count = n;
    for (int k = 1; k <= n; ++k) set_plate(e.parts[static_cast<std::size_t>(k)], 0.2f, 0.01f, 0, 0.01f * k, 0);
    int i = -1;
    EXPECT_EQ(Psk_stes(s, i), plate_check_resume_row);
    EXPECT_EQ(topics, std::vector<int>{-30});
    EXPECT_EQ(i + 1, std::min(n + 1, 12));
  }
}

// Insert on plate 5 of 8 moves plates 5 to 8 to 6 to 9 with their holes and
// leaves plate 5 empty; removing it again gives the old section back.
TEST_F(PlateSectionChecks, InsertAndRemoveMovePlatesWithTheirHoles) {
  e.type_letter = 'S';
  e.plate_count = 8;
  for (int k = 1; k <= 8; ++k) {
    Qsteil& p = e.parts[static_cast<std::size_t>(k)];
    set_plate(p, 0.1f * k, 0.01f, 0.001f * k, 0.002f * k, k % 2 ? 0.0f : 90.0f);
    p.hole_count = 1;
    p.holes[0] = {0, 0.0001f * k, 0.01f};
  }
  const Qseintrag before = e;
  insert_plate(s, 5);
  EXPECT_EQ(e.plate_count, 9);
  for (int k = 1; k <= 9; ++k) {
    SCOPED_TRACE(k);
    const Qsteil& p = e.parts[static_cast<std::size_t>(k)];
    if (k == 5) {
      EXPECT_EQ(p.values, (std::array<float, 5>{}));
      EXPECT_EQ(p.hole_count, 0);
      EXPECT_EQ(p.holes[0].diameter, 0.0f);
      continue;
    }
    const Qsteil& old = before.parts[static_cast<std::size_t>(k < 5 ? k : k - 1)];
    EXPECT_EQ(p.values, old.values);
    EXPECT_EQ(p.hole_count, 1);
    EXPECT_EQ(p.holes[0].position, old.holes[0].position);
  }
  remove_plate(s, 5);
  EXPECT_EQ(e.plate_count, 8);
  for (int k = 1; k <= 9; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(e.parts[static_cast<std::size_t>(k)].values, before.parts[static_cast<std::size_t>(k)].values);
    EXPECT_EQ(e.parts[static_cast<std::size_t>(k)].hole_count, before.parts[static_cast<std::size_t>(k)].hole_count);
  }
  // 12 plates take no insert; removing from them frees the last slot
  e.plate_count = 12;
  insert_plate(s, 3);
  EXPECT_EQ(e.plate_count, 12);
  remove_plate(s, 12);
  EXPECT_EQ(e.plate_count, 11);
  EXPECT_EQ(e.parts[12].values, (std::array<float, 5>{}));
}

}  // namespace

namespace {

// The name field shows 13 of the name's 16 characters: an edit replaces
// those 13 and keeps the stored last three.
TEST(SectionName, EditedInThirteenOfSixteenCharacters) {
  EXPECT_EQ(section::edited_name("Kasten", "Schweissprofil16"), "Kasten       l16");
  EXPECT_EQ(section::edited_name("Kasten 2", ""), "Kasten 2        ");
  EXPECT_EQ(section::edited_name("Ein sehr langer Name", "alt"), "Ein sehr lang   ");
}

}  // namespace
