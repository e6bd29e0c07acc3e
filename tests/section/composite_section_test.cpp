// The checks of a composite section with the shipped profile library: the
// plate rules, the notice before the overlap tests, the overlaps of
// outlines, the holes of placed profiles; the default part and the moves of
// parts with their records of the temporary profile file; the click test of
// a field.
//
// IPE 100 (library): h = 100 mm, b = 55 mm, s = 4.1 mm, t = 5.7 mm,
// r = 7 mm, A = 10.32 cm2. Positions lie at least 0.1 mm clear of a contact
// unless a contact is meant; the outline tolerance is 0.00001 m.
#include "section/composite_section.h"

#include <gtest/gtest.h>

#include <chrono>

#include "framework/window/text_cells.h"
#include "incl/prnam.h"
#include "section/profile_library.h"
#include "section/section_table.h"
#include "tests/section/section_checks_fixture.h"

namespace {

using namespace section;
using fixture::set_plate;

struct CompositeCase;

class CompositeSectionChecks : public fixture::SectionChecks {
 protected:
  void SetUp() override {
    SectionChecks::SetUp();
    fixture::write_bytes(program_dir / "qwerte_n.bib",
                         fixture::read_bytes(std::filesystem::path(QUENDRA_SOURCE_DIR) / "data" / "qwerte_n.bib"));
    auto& files = platform::records();
    ASSERT_EQ(files.open(library_unit, "qwerte_n.bib", platform::Status::Old, platform::Form::Unformatted,
                         platform::Access::Direct, library_record_length),
              platform::ios::ok);
    ASSERT_EQ(files.open(temporary_unit, "pr_tmp.tmp", platform::Status::Unknown, platform::Form::Unformatted,
                         platform::Access::Direct, temporary_record_length),
              platform::ios::ok);
    prnam = PrnamCom{};
    Pr_lese(library_unit);
    ASSERT_EQ(prnam.name[0].trimmed(), "IPE");
    e.type_letter = 'G';
  }

 public:
  static constexpr int s = 3;
  Qseintrag& e = quer_psk.sections[s - 1];
  Qsteil& part(int p) { return e.parts[static_cast<std::size_t>(p + 12)]; }

  // Library record of profile `name` of the first family (IPE).
  int ipe_record(const std::string& name) {
    for (int r = prnam.head[0] + 1; r <= prnam.head[0] + prnam.profiles[0]; ++r) {
      platform::Text<16> n;
      Prnamles(n, r, library_unit);
      if (n.trimmed() == name) return r;
    }
    ADD_FAILURE() << name;
    return 0;
  }
  // Part p: the IPE profile `name` at (y, z), turned by angle degrees.
  void profile_part(int p, const std::string& name, float y, float z, float angle = 0) {
    Prtmpbib(ipe_record(name), library_unit, temporary_unit, part_record(s, p));
    Qsteil& q = part(p);
    q = Qsteil{};
    q.profile_type = profil_com.codes[2] * profil_com.codes[4];
    q.family = 1;
    q.name = profil_com.profile_name;
    q.values = {0, 0, y, z, angle};
  }
  void plate_part(int p, float b, float t, float y, float z, float angle) {
    part(p) = Qsteil{};
    set_plate(part(p), b, t, y, z, angle);
  }
  std::string record_name(int p) {
    Pr_tmp(temporary_unit, 2, part_record(s, p));
    return profil_com.profile_name.trimmed();
  }
  void check_messages(const std::vector<CompositeCase>& cases);
};

// The checks in their order: a failure before the overlap tests shows no
// notice (topic -24), every later one shows it first. The notice pauses a
// second, so the cases are grouped into tests of a few each.
struct CompositeCase {
  const char* what;
  std::function<void(CompositeSectionChecks&)> build;
  int result;
  std::vector<int> topics;
};

void CompositeSectionChecks::check_messages(const std::vector<CompositeCase>& cases) {
  for (const CompositeCase& c : cases) {
    SCOPED_TRACE(c.what);
    topics.clear();
    e.part_count = 0;
    c.build(*this);
    for (int p = 1; p <= 20; ++p)
      if (part(p).profile_type != 0 || part(p).values[0] != 0) e.part_count = std::max(e.part_count, p);
    EXPECT_EQ(Psk_vtes(s), c.result);
    EXPECT_EQ(topics, c.topics);
    for (int p = 1; p <= 20; ++p) part(p) = Qsteil{};
  }
}

using T = CompositeSectionChecks;

// Profiles alone, side by side or on one another, and a profile beside a plate: the notice, then the overlap of
// the outlines.
TEST_F(CompositeSectionChecks, MessagesOfTheProfileOverlaps) {
  check_messages({
      {"a profile and a plate apart",
       [](T& t) {
         t.profile_part(1, "IPE 100", 0, 0);
         t.plate_part(2, 0.1f, 0.01f, 0.5f, 0, 0);
       },
       composite_check_passed,
       {-24}},
      {"one profile", [](T& t) { t.profile_part(1, "IPE 100", 0, 0); }, composite_check_passed, {-24}},
      {"two profiles flange tip to flange tip",
       [](T& t) {
         t.profile_part(1, "IPE 100", 0, 0);
         t.profile_part(2, "IPE 100", 0.055f, 0);
       },
       composite_check_passed,
       {-24}},
      {"two profiles 0.1 mm into each other",
       [](T& t) {
         t.profile_part(1, "IPE 100", 0, 0);
         t.profile_part(2, "IPE 100", 0.0549f, 0);
       },
       composite_check_failed,
       {-24, -25}},
      {"the same profile twice at one place",
       [](T& t) {
         t.profile_part(1, "IPE 100", 0.1f, 0.2f, 45);
         t.profile_part(2, "IPE 100", 0.1f, 0.2f, 45);
       },
       composite_check_failed,
       {-24, -25}},
  });
}

// A plate against a profile: inside the web it overlaps, on a face it touches.
TEST_F(CompositeSectionChecks, MessagesOfAPlateOnAProfile) {
  check_messages({
      {"a plate inside the web",
       [](T& t) {
         t.profile_part(1, "IPE 100", 0, 0);
         t.plate_part(2, 0.02f, 0.002f, 0, 0, 90);
       },
       composite_check_failed,
       {-24, -25}},
      {"a plate on the flange face",
       [](T& t) {
         t.profile_part(1, "IPE 100", 0, 0);
         t.plate_part(2, 0.1f, 0.01f, 0, -0.055f, 0);
       },
       composite_check_passed,
       {-24}},
      {"turned profile touching a plate",  // IPE 100 turned 90 degrees: its flanges at y = -/+0.05
       [](T& t) {
         t.profile_part(1, "IPE 100", 0, 0, 90);
         t.plate_part(2, 0.1f, 0.01f, 0.055f, 0, 90);
       },
       composite_check_passed,
       {-24}},
  });
}

// The plate rules fail before the notice.
TEST_F(CompositeSectionChecks, MessagesOfThePlateRules) {
  check_messages({
      {"plate without thickness",
       [](T& t) {
         t.profile_part(1, "IPE 100", 0, 0);
         t.plate_part(2, 0.1f, 0, 0.5f, 0, 0);
       },
       composite_check_failed,
       {-11}},
      {"plate thickness equal to its width",
       [](T& t) {
         t.profile_part(1, "IPE 100", 0, 0);
         t.plate_part(2, 0.1f, 0.1f, 0.5f, 0, 0);
       },
       composite_check_failed,
       {-28}},
      {"holes filling a plate",
       [](T& t) {
         t.profile_part(1, "IPE 100", 0, 0);
         t.plate_part(2, 0.2f, 0.01f, 0.5f, 0, 0);
         t.part(2).hole_count = 2;
         t.part(2).holes[0] = {1, -0.05f, 0.1f};
         t.part(2).holes[1] = {1, 0.05f, 0.1f};
       },
       composite_check_failed,
       {-37}},
      {"one plate only", [](T& t) { t.plate_part(1, 0.2f, 0.01f, 0, 0, 0); }, composite_check_failed, {-29}},
      {"two flat plates",
       [](T& t) {
         t.plate_part(1, 0.2f, 0.01f, 0, 0, 0);
         t.plate_part(2, 0.2f, 0.01f, 0, 0.01f, 0);
       },
       composite_check_failed,
       {-30}},
      {"two upright plates",
       [](T& t) {
         t.plate_part(1, 0.2f, 0.01f, 0, 0, 90);
         t.plate_part(2, 0.2f, 0.01f, 0.01f, 0, 90);
       },
       composite_check_failed,
       {-31}},
      {"plates apart",
       [](T& t) {
         t.plate_part(1, 0.2f, 0.01f, 0, 0, 0);
         t.plate_part(2, 0.2f, 0.01f, 0, 0.2f, 90);
       },
       composite_check_failed,
       {-19}},
      {"plates crossing, touching nothing",
       [](T& t) {
         t.plate_part(1, 0.2f, 0.01f, 0, 0, 0);
         t.plate_part(2, 0.2f, 0.01f, 0, 0, 90);
       },
       composite_check_failed,
       {-19}},
  });
}

// Plates welded to each other, and a flange hole: after the notice.
TEST_F(CompositeSectionChecks, MessagesOfWeldedPlatesAndFlangeHoles) {
  check_messages({
      {"upright plate flush with the flat one's end, 5 mm into it",
       [](T& t) {
         t.plate_part(1, 0.2f, 0.01f, 0, 0, 0);
         t.plate_part(2, 0.2f, 0.01f, 0.095f, 0.1f, 90);
       },
       composite_check_failed,
       {-24, -18}},
      {"welded T of plates",
       [](T& t) {
         t.plate_part(1, 0.2f, 0.01f, 0, 0, 0);
         t.plate_part(2, 0.2f, 0.01f, 0, 0.105f, 90);
       },
       composite_check_passed,
       {-24}},
      {"flange hole beyond the flange tip",  // 0.025 + 0.01/2 > 0.055/2
       [](T& t) {
         t.profile_part(1, "IPE 100", 0, 0);
         t.part(1).hole_count = 1;
         t.part(1).holes[0] = {1, 0.025f, 0.01f};
       },
       composite_check_failed,
       {-24, -7}},
      {"flange hole inside the flange",
       [](T& t) {
         t.profile_part(1, "IPE 100", 0, 0);
         t.part(1).hole_count = 1;
         t.part(1).holes[0] = {1, 0.02f, 0.01f};
       },
       composite_check_passed,
       {-24}},
  });
}

// The notice stays a second before the overlaps are tested.
TEST_F(CompositeSectionChecks, NoticePausesOneSecond) {
  profile_part(1, "IPE 100", 0, 0);
  e.part_count = 1;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Psk_vtes(s), composite_check_passed);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(990));
  int clock = 0;
  framework::Lmgpma(0, 5, clock);
  EXPECT_EQ(clock, 3);
}

// The default part is the library's default profile, named after its
// record: the second profile of the first family, "IPE 100".
TEST_F(CompositeSectionChecks, DefaultPartIsNamedAfterItsLibraryRecord) {
  part(7).values = {0.1f, 0.01f, 0.3f, 0.4f, 90};
  part(7).hole_count = 2;
  set_default_part(s, 7);
  const Qsteil& q = part(7);
  EXPECT_EQ(q.profile_type, 1);
  EXPECT_EQ(q.family, 1);
  EXPECT_EQ(q.name.trimmed(), "IPE 100");
  EXPECT_EQ(q.values, (std::array<float, 5>{}));
  EXPECT_EQ(q.hole_count, 0);
  for (const QsLoch& h : q.holes) {
    EXPECT_EQ(h.side, 1);
    EXPECT_EQ(h.position, 0.0f);
    EXPECT_EQ(h.diameter, 0.0f);
  }
  Pr_tmp(temporary_unit, 2, part_record(s, 7));
  EXPECT_EQ(profil_com.profile_name.trimmed(), "IPE 100");
  EXPECT_EQ(profil_com.family_name.trimmed(), "IPE");
  EXPECT_EQ(profil_com.codes[2], 1);
  EXPECT_NEAR(profil_com.values[0], 10.32e-4f, 0.01e-4f);  // A [m2]
  EXPECT_NEAR(profil_com.values[13], 0.1f, 1e-6f);         // h [m]
}

// Deleting part 3 of 5 moves parts 4 and 5 with their records to places 3
// and 4; slot 5 becomes the default part. Inserting at 2 moves the parts
// from 2 on down one place; 20 parts take no insert.
TEST_F(CompositeSectionChecks, PartsMoveWithTheirProfileRecords) {
  const char* names[] = {"IPE 80", "IPE 120", "IPE 140", "IPE 160", "IPE 180"};
  for (int p = 1; p <= 5; ++p) profile_part(p, names[p - 1], 0.01f * p, 0, 0);
  part(4).hole_count = 1;
  part(4).holes[0] = {2, 0.01f, 0.011f};
  e.part_count = 5;
  remove_part(s, 3);
  EXPECT_EQ(e.part_count, 4);
  const char* after_remove[] = {"IPE 80", "IPE 120", "IPE 160", "IPE 180", "IPE 100"};
  for (int p = 1; p <= 5; ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(part(p).name.trimmed(), after_remove[p - 1]);
    EXPECT_EQ(record_name(p), after_remove[p - 1]);
  }
  EXPECT_FLOAT_EQ(part(3).values[2], 0.04f);
  EXPECT_EQ(part(3).hole_count, 1);
  EXPECT_EQ(part(3).holes[0].side, 2);
  EXPECT_FLOAT_EQ(part(4).values[2], 0.05f);
  EXPECT_EQ(part(5).values, (std::array<float, 5>{}));

  insert_part(s, 2);
  EXPECT_EQ(e.part_count, 5);
  const char* after_insert[] = {"IPE 80", "IPE 100", "IPE 120", "IPE 160", "IPE 180"};
  for (int p = 1; p <= 5; ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(part(p).name.trimmed(), after_insert[p - 1]);
    EXPECT_EQ(record_name(p), after_insert[p - 1]);
  }
  EXPECT_EQ(part(4).hole_count, 1);
  EXPECT_EQ(part(2).values, (std::array<float, 5>{}));

  e.part_count = 20;
  insert_part(s, 1);
  EXPECT_EQ(e.part_count, 20);
  EXPECT_EQ(record_name(1), "IPE 80");
}

// A field is hit in the input run by a key, or by a click within its cells.
TEST_F(CompositeSectionChecks, FieldHitByKeyOrClick) {
  struct Case {
    int mode_word, event, row, column;
    bool hit;
  };
  const Case cases[] = {
      {2, 1, 0, 0, true},   {1, 1, 0, 0, false},  {2, 2, 9, 20, true},   {2, 2, 9, 21, true},
      {2, 2, 9, 19, false}, {2, 2, 9, 22, false}, {2, 3, 10, 20, false}, {2, 0, 9, 20, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode_word << " " << c.event << " " << c.row << " " << c.column);
    int v = c.event;
    framework::Lmgpma(1, 1, v);
    v = c.row;
    framework::Lmgpma(1, 3, v);
    v = c.column;
    framework::Lmgpma(1, 4, v);
    EXPECT_EQ(Feldtref(c.mode_word, 20, 9, 2), c.hit);
  }
}

}  // namespace

namespace {

// The checks called without the temporary file open (the steel-beam input
// checks its sections outside the masks) open it for the outlines and
// close it again.
TEST_F(CompositeSectionChecks, ChecksOpenTheTemporaryFileThemselves) {
  profile_part(1, "IPE 100", 0, 0);
  profile_part(2, "IPE 100", 0.0549f, 0);
  e.part_count = 2;
  platform::records().close(temporary_unit);
  platform::records().close(library_unit);
  EXPECT_EQ(Psk_vtes(s), composite_check_failed);
  EXPECT_EQ(topics, (std::vector<int>{-24, -25}));
  EXPECT_FALSE(platform::records().inquire(temporary_unit).opened);
  EXPECT_FALSE(platform::records().inquire(library_unit).opened);
}

}  // namespace
