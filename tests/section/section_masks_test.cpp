// The plate and composite section masks driven by scripted keys and clicks
// on the 640 x 350 mask screen with the shipped mask file and library: the
// values stored in the section table, the messages shown (by help topic)
// and the moves of rows.
#include <gtest/gtest.h>

#include <deque>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/window/field_seams.h"
#include "framework/window/pulldown.h"
#include "incl/mskcom.h"
#include "incl/prnam.h"
#include "incl/que_mqw.h"
#include "platform/system/codepage.h"
#include "section/composite_section.h"
#include "section/plate_section.h"
#include "section/profile_library.h"
#include "section/section_table.h"
#include "tests/framework/mask_screen_fixture.h"
#include "tests/section/section_checks_fixture.h"

namespace {

using namespace section;

struct Ev {
  enum Kind { character, special, click } kind = character;
  int code = 0;
  int column = 0, row = 0;
};
Ev sc(int scan) { return {Ev::special, scan, 0, 0}; }
[[maybe_unused]] Ev click(int column, int row) { return {Ev::click, 0, column, row}; }

constexpr int enter = 13, esc = 27, down = 80, pgdn = 81;

// Keys of a typed text followed by Enter.
std::vector<Ev> value(const std::string& text) {
  std::vector<Ev> out;
  for (char c : text) out.push_back({Ev::character, static_cast<unsigned char>(c), 0, 0});
  out.push_back({Ev::character, enter, 0, 0});
  return out;
}

class SectionMasks : public fixture::SectionChecks {
 protected:
  void SetUp() override {
    SectionChecks::SetUp();
    for (int i = 0; i < 19; ++i) maske.colour_roles[static_cast<std::size_t>(i)] = fixture::test_roles[i];
    que_mqw.font_1 = platform::Text<30>("t'Terminal'h8w8b");
    que_mqw.font_2 = platform::Text<30>("t'Terminal'h8w8b");
    que_mqw.current_font = 2;
    framework::Lmfont(2);
    const std::filesystem::path data = std::filesystem::path(QUENDRA_SOURCE_DIR) / "data";
    std::string msk;
    std::istringstream in(fixture::read_bytes(data / "masks" / "proskein.msk"));
    for (std::string line; std::getline(in, line);) msk += platform::utf8_to_oem(line) + "\r\n";
    fixture::write_bytes(program_dir / "proskein.msk", msk);
    fixture::write_bytes(program_dir / "qwerte_n.bib", fixture::read_bytes(data / "qwerte_n.bib"));
    mskcom = Mskcom{};
    framework::field_seams() = framework::FieldSeams{};
    framework::field_seams().read_event = [this](std::string&, int) { return read(); };
    framework::list_fill_hook() = nullptr;
    Psk_ini(1);
    Qs_abmes(1);
    mpull.mask_name = platform::Text<10>("proskein");
  }
  void TearDown() override {
    framework::field_seams() = framework::FieldSeams{};
    framework::list_fill_hook() = nullptr;
    SectionChecks::TearDown();
  }

  void script(std::initializer_list<std::vector<Ev>> parts) {
    events.clear();
    for (const auto& p : parts) events.insert(events.end(), p.begin(), p.end());
  }

  // The event reader: the script, then Esc; a mask that keeps asking after
  // that is stuck.
  int read() {
    maske.event_state = 1;
    maske.button_state = 0;
    if (events.empty()) {
      if (++reads_after_script > 50) throw std::runtime_error("the mask does not end");
      maske.last_scan_code = 1;
      return esc;
    }
    const Ev e = events.front();
    events.pop_front();
    switch (e.kind) {
      case Ev::character: maske.last_scan_code = 0; return e.code;
      case Ev::special: maske.last_scan_code = e.code; return 0;
      case Ev::click:
        maske.cursor_column = e.column;
        maske.cursor_row = e.row;
        maske.button_state = 1;
        maske.event_state = 2;
        mskcom.iret = (maske.field_row == 25 && maske.field_column == 76) ? 5 : 4;
        return 0;
    }
    return 0;
  }

  Qsteil& plate(int s, int k) {
    return quer_psk.sections[static_cast<std::size_t>(s - 1)].parts[static_cast<std::size_t>(k)];
  }

  std::deque<Ev> events;
  int reads_after_script = 0;
};

// A plate row: y, z, width, thickness and the direction letter.
std::vector<Ev> plate_row(const std::string& y, const std::string& z, const std::string& b, const std::string& t,
                          const std::string& direction) {
  std::vector<Ev> out;
  for (const std::string& v : {y, z, b, t, direction}) {
    const std::vector<Ev> keys = value(v);
    out.insert(out.end(), keys.begin(), keys.end());
  }
  return out;
}

// A welded I of flanges 200 x 10 and a web 280 x 8 typed row by row and
// confirmed at the end button: stored, no message, the mask left.
TEST_F(SectionMasks, WeldedIIsTakenWithoutMessage) {
  quer_psk.sections[0].type_letter = 'S';
  script({value("Schweiss-I"),
          plate_row("0", "-0.145", "0.2", "0.01", "Y"),
          plate_row("0", "0", "0.28", "0.008", "Z"),
          plate_row("0", "0.145", "0.2", "0.01", "Y"),
          {sc(pgdn), {Ev::character, enter, 0, 0}}});
  int flag = 0;
  Psk_styp(1, flag);
  const Qseintrag& e = quer_psk.sections[0];
  EXPECT_EQ(e.s_name.trimmed(), "Schweiss-I");
  ASSERT_EQ(e.plate_count, 3);
  const std::array<float, 5> expected[] = {
      {0.2f, 0.01f, 0, -0.145f, 0}, {0.28f, 0.008f, 0, 0, 90}, {0.2f, 0.01f, 0, 0.145f, 0}};
  for (int k = 1; k <= 3; ++k)
    for (int w = 0; w < 5; ++w) EXPECT_NEAR(e.parts[k].values[w], expected[k - 1][w], 1e-6f) << k << "/" << w;
  EXPECT_TRUE(topics.empty());
  EXPECT_EQ(reads_after_script, 0);
}

}  // namespace

namespace {

class PlateMaskChecks : public SectionMasks {
 protected:
  // Section 1 of plates (y, z, b, t, angle).
  void plates(std::initializer_list<std::array<float, 5>> list) {
    Qseintrag& e = quer_psk.sections[0];
    e.type_letter = 'S';
    e.plate_count = static_cast<int>(list.size());
    int k = 1;
    for (const auto& p : list) {
      Qsteil& q = e.parts[static_cast<std::size_t>(k++)];
      q.values = {p[2], p[3], p[0], p[1], p[4]};
    }
  }
};

// The checks at the end button: the message and where the input goes on
// (after the message the script ends: Esc leaves the mask).
TEST_F(PlateMaskChecks, EndButtonRunsTheChecks) {
  struct Case {
    const char* what;
    std::initializer_list<std::array<float, 5>> plates;
    std::vector<int> topics;
  };
  const Case cases[] = {
      {"two flat plates", {{0, 0, 0.2f, 0.01f, 0}, {0, 0.01f, 0.2f, 0.01f, 0}}, {-30}},
      {"two upright plates", {{0, 0, 0.2f, 0.01f, 90}, {0.01f, 0, 0.2f, 0.01f, 90}}, {-31}},
      {"upright plate at (0, 0.1049)", {{0, 0, 0.2f, 0.01f, 0}, {0, 0.1049f, 0.2f, 0.01f, 90}}, {-18}},
      {"upright plate at (0, 0.105)", {{0, 0, 0.2f, 0.01f, 0}, {0, 0.105f, 0.2f, 0.01f, 90}}, {}},
      {"corner contact", {{0, 0, 0.2f, 0.01f, 0}, {0.105f, 0.105f, 0.2f, 0.01f, 90}}, {}},
      {"a third plate touching nothing",
       {{0, 0, 0.2f, 0.01f, 0}, {0, 0.105f, 0.2f, 0.01f, 90}, {0.5f, 0, 0.1f, 0.01f, 0}},
       {-19}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    topics.clear();
    reads_after_script = 0;
    plates(c.plates);
    script({{sc(pgdn), {Ev::character, enter, 0, 0}}});
    int flag = 0;
    Psk_styp(1, flag);
    EXPECT_EQ(topics, c.topics);
    EXPECT_EQ(quer_psk.sections[0].plate_count, static_cast<int>(c.plates.size()));
  }
}

// A width that would leave a hole outside the plate is refused (-10), one
// whose edge the hole reaches is taken; a thickness equal to the width is
// refused (-28); each field is typed again.
TEST_F(PlateMaskChecks, FieldChecksOfWidthAndThickness) {
  plates({{0, 0, 0.2f, 0.01f, 0}, {0, 0.105f, 0.2f, 0.01f, 90}});
  Qsteil& p1 = plate(1, 1);
  p1.hole_count = 1;
  p1.holes[0] = {0, 0.08f, 0.02f};  // reaches to 0.09 from the centre line: a width of 0.18 holds it
  script({value(""), value("0"), value("0"), value("0.17"), value("0.18"), value("0.18"), value("0.012")});
  int flag = 0;
  Psk_styp(1, flag);
  EXPECT_EQ(topics, (std::vector<int>{-10, -28}));
  EXPECT_FLOAT_EQ(p1.values[0], 0.18f);
  EXPECT_FLOAT_EQ(p1.values[1], 0.012f);
}

}  // namespace

namespace {

std::vector<Ev> downs(int n) { return std::vector<Ev>(static_cast<std::size_t>(n), sc(down)); }

// Plate rows passed without a change: Down through y, z, width and
// thickness, Enter on the direction (Down would open its list).
std::vector<Ev> rows_passed(int rows) {
  std::vector<Ev> out;
  for (int r = 0; r < rows; ++r) {
    const std::vector<Ev> four = downs(4);
    out.insert(out.end(), four.begin(), four.end());
    out.push_back({Ev::character, enter, 0, 0});
  }
  return out;
}

// The name field passed, then `rows` plate rows.
std::vector<Ev> skip_rows(int rows) {
  std::vector<Ev> out = downs(1);
  const std::vector<Ev> passed = rows_passed(rows);
  out.insert(out.end(), passed.begin(), passed.end());
  return out;
}

// Insert on plate 5 of 8 (a click on the insert button while row 5 is
// edited) moves plates 5 to 8 with their holes to 6 to 9 and leaves an
// empty plate 5; delete on row 3 moves the plates after it up.
TEST_F(PlateMaskChecks, InsertAndDeleteButtonsMoveThePlates) {
  plates({});
  Qseintrag& e = quer_psk.sections[0];
  e.plate_count = 8;
  for (int k = 1; k <= 8; ++k) {
    plate(1, k).values = {0.2f, 0.01f, 0.01f * k, 0.02f * k, k % 2 ? 0.0f : 90.0f};
    plate(1, k).hole_count = 1;
    plate(1, k).holes[0] = {0, 0.001f * k, 0.01f};
  }
  const Qseintrag before = e;
  script({skip_rows(4), {click(11, 22)}});
  int flag = 0;
  Psk_styp(1, flag);
  ASSERT_EQ(e.plate_count, 9);
  for (int k = 1; k <= 9; ++k) {
    SCOPED_TRACE(k);
    if (k == 5) {
      EXPECT_EQ(e.parts[5].values, (std::array<float, 5>{}));
      EXPECT_EQ(e.parts[5].hole_count, 0);
      continue;
    }
    const Qsteil& old = before.parts[static_cast<std::size_t>(k < 5 ? k : k - 1)];
    EXPECT_EQ(e.parts[static_cast<std::size_t>(k)].values, old.values);
    EXPECT_EQ(e.parts[static_cast<std::size_t>(k)].holes[0].position, old.holes[0].position);
  }
  EXPECT_TRUE(topics.empty());

  reads_after_script = 0;
  script({skip_rows(2), {click(5, 22)}});
  Psk_styp(1, flag);
  ASSERT_EQ(e.plate_count, 8);
  EXPECT_EQ(e.parts[3].values, before.parts[4].values);
  EXPECT_EQ(e.parts[4].values, (std::array<float, 5>{}));  // the inserted empty plate, now fourth
  EXPECT_EQ(e.parts[9].values, (std::array<float, 5>{}));
}

// Insert with 12 plates gives -6, delete on the empty row -5.
TEST_F(PlateMaskChecks, ButtonsRefusedAtTheLimits) {
  plates({});
  Qseintrag& e = quer_psk.sections[0];
  e.plate_count = 12;
  for (int k = 1; k <= 12; ++k) plate(1, k).values = {0.2f, 0.01f, 0, 0.01f * k, 0};
  script({downs(1), {click(11, 22)}});
  int flag = 0;
  Psk_styp(1, flag);
  EXPECT_EQ(topics, std::vector<int>{-6});
  EXPECT_EQ(e.plate_count, 12);

  topics.clear();
  reads_after_script = 0;
  e.plate_count = 2;
  script({skip_rows(2), {click(5, 22)}});
  Psk_styp(1, flag);
  EXPECT_EQ(topics, std::vector<int>{-5});
  EXPECT_EQ(e.plate_count, 2);
}

// With the layout fixed, the direction is only shown and no empty row
// follows the last plate: after row 2's thickness the end button comes.
TEST_F(PlateMaskChecks, FixedLayoutKeepsPlatesAndDirections) {
  plates({{0, 0, 0.2f, 0.01f, 0}, {0, 0.105f, 0.2f, 0.01f, 90}});
  script({downs(1 + 4), value("0.05"), downs(3), {{Ev::character, enter, 0, 0}}});
  int flag = 1;
  Psk_styp(1, flag);
  const Qseintrag& e = quer_psk.sections[0];
  EXPECT_EQ(e.plate_count, 2);
  EXPECT_FLOAT_EQ(e.parts[2].values[2], 0.05f);
  EXPECT_FLOAT_EQ(e.parts[1].values[4], 0.0f);
  EXPECT_FLOAT_EQ(e.parts[2].values[4], 90.0f);
  EXPECT_TRUE(topics.empty());
  EXPECT_EQ(reads_after_script, 0);
}

}  // namespace

namespace {

class CompositeMaskChecks : public SectionMasks {
 protected:
  void SetUp() override {
    SectionMasks::SetUp();
    e.type_letter = 'G';
  }
  Qseintrag& e = quer_psk.sections[1];  // section 2
  Qsteil& part(int p) { return e.parts[static_cast<std::size_t>(p + 12)]; }
  std::string record_name(int p) {
    platform::records().open(temporary_unit, "pr_tmp.tmp", platform::Status::Old, platform::Form::Unformatted,
                             platform::Access::Direct, temporary_record_length);
    Pr_tmp(temporary_unit, 2, part_record(2, p));
    platform::records().close(temporary_unit);
    return profil_com.profile_name.trimmed();
  }
  // Part p: library profile record r of the first family at (y, 0).
  void profile_part(int p, int r, float y) {
    platform::records().open(library_unit, "qwerte_n.bib", platform::Status::Old, platform::Form::Unformatted,
                             platform::Access::Direct, library_record_length);
    platform::records().open(temporary_unit, "pr_tmp.tmp", platform::Status::Old, platform::Form::Unformatted,
                             platform::Access::Direct, temporary_record_length);
    Prtmpbib(prnam.head[0] + r, library_unit, temporary_unit, part_record(2, p));
    platform::records().close(temporary_unit);
    platform::records().close(library_unit);
    part(p) = Qsteil{};
    part(p).profile_type = 1;
    part(p).family = 1;
    part(p).name = profil_com.profile_name;
    part(p).values = {0, 0, y, 0, 0};
  }
};

// A profile and a plate apart typed into rows 1 and 2 and confirmed at the
// end of the table: taken after the notice of the overlap test only.
TEST_F(CompositeMaskChecks, ProfileAndPlateApartAreTaken) {
  // row 1: kind W, family 1, its profile IPE 100, y 0, z 0, angle 0
  // row 2: kind B, y 0.5, z 0, width 0.1, thickness 0.01, direction Y
  script({value("W"),
          value("1"),
          value("IPE 100"),
          value("0"),
          value("0"),
          value("0"),
          value("B"),
          value("0.5"),
          value("0"),
          value("0.1"),
          value("0.01"),
          value("Y"),
          {sc(pgdn), {Ev::character, enter, 0, 0}}});
  int flag = 0;
  Psk_vtyp(2, flag);
  ASSERT_EQ(e.part_count, 2);
  EXPECT_NE(part(1).profile_type, 0);
  EXPECT_EQ(part(1).name.trimmed(), "IPE 100");
  EXPECT_EQ(record_name(1), "IPE 100");
  EXPECT_EQ(part(2).profile_type, 0);
  EXPECT_EQ(part(2).values, (std::array<float, 5>{0.1f, 0.01f, 0.5f, 0, 0}));
  EXPECT_EQ(topics, std::vector<int>{-24});
  EXPECT_EQ(reads_after_script, 0);
}

}  // namespace

namespace {

// Enter on every field of a profile row keeps its values and moves on.
std::vector<Ev> pass_profile_rows(int rows) {
  std::vector<Ev> out;
  for (int k = 0; k < 6 * rows; ++k) out.push_back({Ev::character, enter, 0, 0});
  return out;
}

// One profile inside another: -25 after the notice; the input goes on at
// the row (then Esc leaves).
TEST_F(CompositeMaskChecks, OverlapFoundAfterTheNotice) {
  profile_part(1, 2, 0);
  profile_part(2, 2, 0);
  e.part_count = 2;
  script({{sc(pgdn), {Ev::character, enter, 0, 0}}});
  int flag = 0;
  Psk_vtyp(2, flag);
  EXPECT_EQ(topics, (std::vector<int>{-24, -25}));
  EXPECT_EQ(e.part_count, 2);
}

// Deleting part 3 of 5 moves parts 4 and 5 with their records of the
// temporary file to 3 and 4; slot 5 becomes the default part IPE 100.
TEST_F(CompositeMaskChecks, DeleteMovesPartsWithTheirRecords) {
  for (int p = 1; p <= 5; ++p) profile_part(p, p == 1 ? 1 : p + 1, 0.1f * p);  // IPE 80, 120, 140, 160, 180
  e.part_count = 5;
  script({pass_profile_rows(2), {click(5, 21)}});
  int flag = 0;
  Psk_vtyp(2, flag);
  EXPECT_TRUE(topics.empty());
  ASSERT_EQ(e.part_count, 4);
  const char* names[] = {"IPE 80", "IPE 120", "IPE 160", "IPE 180", "IPE 100"};
  for (int p = 1; p <= 5; ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(part(p).name.trimmed(), names[p - 1]);
    EXPECT_EQ(record_name(p), names[p - 1]);
  }
  EXPECT_FLOAT_EQ(part(3).values[2], 0.4f);
  EXPECT_EQ(part(5).values, (std::array<float, 5>{}));
}

// With 20 parts the table has no empty row and insert gives -6.
TEST_F(CompositeMaskChecks, TwentyPartsTakeNoInsert) {
  for (int p = 1; p <= 20; ++p) profile_part(p, 2, 0.1f * p);
  e.part_count = 20;
  script({{click(11, 21)}});
  int flag = 0;
  Psk_vtyp(2, flag);
  EXPECT_EQ(topics, std::vector<int>{-6});
  EXPECT_EQ(e.part_count, 20);
}

// Kind W -> B makes the part a plate and keeps its profile record.
TEST_F(CompositeMaskChecks, KindChangeToPlateKeepsTheRecord) {
  profile_part(1, 3, 0);  // IPE 120
  profile_part(2, 2, 0.5f);
  e.part_count = 2;
  script({value("B"), value("0"), value("0"), value("0.1"), value("0.01"), value("Y")});
  int flag = 0;
  Psk_vtyp(2, flag);
  EXPECT_EQ(part(1).profile_type, 0);
  EXPECT_EQ(record_name(1), "IPE 120");
  EXPECT_FLOAT_EQ(part(1).values[0], 0.1f);
  EXPECT_FLOAT_EQ(part(1).values[1], 0.01f);
}

// A new family gives the part its first profile, unturned and without
// holes.
TEST_F(CompositeMaskChecks, NewFamilyResetsAngleAndHoles) {
  profile_part(1, 3, 0);  // IPE 120
  part(1).values[4] = 90;
  part(1).hole_count = 1;
  part(1).holes[0] = {2, 0.01f, 0.011f};
  e.part_count = 1;
  script({{{Ev::character, enter, 0, 0}}, value("2"), {{Ev::character, enter, 0, 0}}});
  int flag = 0;
  Psk_vtyp(2, flag);
  EXPECT_EQ(part(1).family, 2);
  EXPECT_EQ(part(1).values[4], 0.0f);
  EXPECT_EQ(part(1).hole_count, 0);
  EXPECT_EQ(part(1).holes[0].side, 1);
  EXPECT_EQ(part(1).holes[0].diameter, 0.0f);
  EXPECT_EQ(record_name(1), part(1).name.trimmed());
  EXPECT_EQ(profil_com.family_name.trimmed(), prnam.name[1].trimmed());
  EXPECT_EQ(e.library_record, prnam.head[1] + 1);
}

}  // namespace

namespace {

// Plates 1..n lying flat one on the other (z = 0.01 k).
void stack_plates(Qseintrag& e, int n) {
  e.type_letter = 'S';
  e.plate_count = n;
  for (int k = 1; k <= n; ++k) e.parts[static_cast<std::size_t>(k)].values = {0.2f, 0.01f, 0, 0.01f * k, 0};
}

// 11 plates offer a 12th row, where typing y creates plate 12; 12 plates
// offer no further row: after row 12 the end button follows, and the -30
// of its checks resumes at row 12, the last row.
TEST_F(PlateMaskChecks, TwelveRowsAtMost) {
  Qseintrag& e = quer_psk.sections[0];
  stack_plates(e, 11);
  script({skip_rows(11), value("0.5")});
  int flag = 0;
  Psk_styp(1, flag);
  EXPECT_EQ(e.plate_count, 12);
  EXPECT_FLOAT_EQ(e.parts[12].values[2], 0.5f);

  stack_plates(e, 12);
  reads_after_script = 0;
  script({skip_rows(12), {{Ev::character, enter, 0, 0}}, value("0.7")});
  Psk_styp(1, flag);
  EXPECT_EQ(topics, std::vector<int>{-30});
  EXPECT_EQ(e.plate_count, 12);
  EXPECT_FLOAT_EQ(e.parts[12].values[2], 0.7f);
}

// Deleting from 12 plates keeps 12 rows: the freed last row is offered
// empty, and typing y there creates plate 12 again.
TEST_F(PlateMaskChecks, DeleteFromTwelveKeepsTwelveRows) {
  Qseintrag& e = quer_psk.sections[0];
  stack_plates(e, 12);
  // after the delete the input goes on at row 3
  script({skip_rows(2), {click(5, 22)}, rows_passed(9), value("0.9")});
  int flag = 0;
  Psk_styp(1, flag);
  EXPECT_EQ(e.plate_count, 12);
  EXPECT_FLOAT_EQ(e.parts[3].values[3], 0.04f);  // old plate 4 moved up
  EXPECT_FLOAT_EQ(e.parts[12].values[2], 0.9f);
}

}  // namespace

namespace {

// With the layout fixed, kind, family, profile, angle and direction are only
// shown: the first field of a row is y, and no empty row follows the last
// part; y, z, width and thickness stay editable.
TEST_F(CompositeMaskChecks, FixedLayoutEditsOnlyPositionsAndSizes) {
  profile_part(1, 2, 0);
  part(2) = Qsteil{};
  part(2).values = {0.1f, 0.01f, 0.5f, 0, 0};
  e.part_count = 2;
  script({value("0.3"),
          {{Ev::character, enter, 0, 0}},
          value("0.6"),
          {{Ev::character, enter, 0, 0}},
          value("0.12"),
          value("0.02"),
          {{Ev::character, enter, 0, 0}}});
  int flag = 1;
  Psk_vtyp(2, flag);
  EXPECT_EQ(e.part_count, 2);
  EXPECT_FLOAT_EQ(part(1).values[2], 0.3f);
  EXPECT_NE(part(1).profile_type, 0);
  EXPECT_EQ(part(2).profile_type, 0);
  EXPECT_EQ(part(2).values, (std::array<float, 5>{0.12f, 0.02f, 0.6f, 0, 0}));
  EXPECT_EQ(topics, std::vector<int>{-24});
  EXPECT_EQ(reads_after_script, 0);
}

}  // namespace

namespace {

// The name button edits the section's name in its small window; Esc there
// keeps the old name.
TEST_F(CompositeMaskChecks, NameButtonEditsTheSectionName) {
  profile_part(1, 2, 0);
  e.part_count = 1;
  e.g_name = platform::Text<16>("alt");
  script({{click(18, 21)}, value("Kasten")});
  int flag = 0;
  Psk_vtyp(2, flag);
  EXPECT_EQ(e.g_name.trimmed(), "Kasten");
  reads_after_script = 0;
  script({{click(18, 21), {Ev::character, esc, 0, 0}}});
  Psk_vtyp(2, flag);
  EXPECT_EQ(e.g_name.trimmed(), "Kasten");
}

}  // namespace

namespace {

// The profile values button on a plate gives -21, on the row after the
// last part -22 (on a profile part it shows the values until a key, which
// the headless script composite_values runs).
TEST_F(CompositeMaskChecks, ProfileValuesOnlyOfProfileParts) {
  profile_part(1, 2, 0);
  part(2) = Qsteil{};
  part(2).values = {0.1f, 0.01f, 0.5f, 0, 0};
  e.part_count = 2;
  const Ev enter_key{Ev::character, enter, 0, 0};
  std::vector<Ev> plate_row(6, enter_key);
  script({pass_profile_rows(1), {click(51, 21)}, plate_row, {click(51, 21)}});
  int flag = 0;
  Psk_vtyp(2, flag);
  EXPECT_EQ(topics, (std::vector<int>{-21, -22}));
  EXPECT_EQ(e.part_count, 2);
}

}  // namespace

namespace {

// The profile must be one of the family's: IPE 600, beyond the twelve lines
// the list shows, is taken; a name not in the family beeps and the field
// is edited again.
TEST_F(CompositeMaskChecks, ProfileNameFromTheWholeFamily) {
  profile_part(1, 2, 0);
  e.part_count = 1;
  framework::reset_beep_count();
  script({{{Ev::character, enter, 0, 0}, {Ev::character, enter, 0, 0}}, value("IPE 601"), value("IPE 600")});
  int flag = 0;
  Psk_vtyp(2, flag);
  EXPECT_EQ(framework::beep_count(), 1);
  EXPECT_EQ(part(1).name.trimmed(), "IPE 600");
  EXPECT_EQ(record_name(1), "IPE 600");
}

}  // namespace

namespace {

// Typing y on the empty row creates the plate even when Esc follows at
// once; its other values stay 0.
TEST_F(PlateMaskChecks, PlateExistsFromItsFirstValue) {
  plates({});
  script({downs(1), value("0.3")});
  int flag = 0;
  Psk_styp(1, flag);
  const Qseintrag& e = quer_psk.sections[0];
  EXPECT_EQ(e.plate_count, 1);
  EXPECT_EQ(e.parts[1].values, (std::array<float, 5>{0, 0, 0.3f, 0, 0}));
  EXPECT_TRUE(topics.empty());
}

}  // namespace

namespace {

// Insert on part 2 of 3 moves parts 2 and 3 with their records to 3 and 4
// and puts the default part IPE 100 at 2.
TEST_F(CompositeMaskChecks, InsertMovesPartsWithTheirRecords) {
  profile_part(1, 1, 0.1f);  // IPE 80
  profile_part(2, 3, 0.2f);  // IPE 120
  profile_part(3, 4, 0.3f);  // IPE 140
  e.part_count = 3;
  script({pass_profile_rows(1), {click(11, 21)}});
  int flag = 0;
  Psk_vtyp(2, flag);
  EXPECT_TRUE(topics.empty());
  ASSERT_EQ(e.part_count, 4);
  const char* names[] = {"IPE 80", "IPE 100", "IPE 120", "IPE 140"};
  for (int p = 1; p <= 4; ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(part(p).name.trimmed(), names[p - 1]);
    EXPECT_EQ(record_name(p), names[p - 1]);
  }
  EXPECT_EQ(part(2).values, (std::array<float, 5>{}));
  EXPECT_FLOAT_EQ(part(4).values[2], 0.3f);
}

}  // namespace

namespace {

// Deleting the last of 20 parts keeps 20 rows: the freed row 20 is offered
// empty, and a kind typed there creates part 20 again.
TEST_F(CompositeMaskChecks, DeleteTheLastOfTwentyParts) {
  for (int p = 1; p <= 20; ++p) profile_part(p, 2, 0.1f * p);
  e.part_count = 20;
  script({pass_profile_rows(19), {click(5, 21)}, value("B")});
  int flag = 0;
  Psk_vtyp(2, flag);
  EXPECT_EQ(e.part_count, 20);
  EXPECT_EQ(part(20).profile_type, 0);
  EXPECT_FLOAT_EQ(part(19).values[2], 1.9f);
  EXPECT_TRUE(topics.empty());
}

}  // namespace

namespace {

// A section with parts offers the empty row after them: a plate typed there
// becomes part 3, and a further empty row follows it.
TEST_F(CompositeMaskChecks, EmptyRowAfterTheStoredParts) {
  profile_part(1, 2, 0);
  profile_part(2, 2, 0.2f);
  e.part_count = 2;
  script({pass_profile_rows(2), value("B"), value("0.5"), value("0"), value("0.1"), value("0.01"), value("Y"),
          value("B"), value("0.7")});
  int flag = 0;
  Psk_vtyp(2, flag);
  ASSERT_EQ(e.part_count, 4);
  EXPECT_EQ(part(3).profile_type, 0);
  EXPECT_EQ(part(3).values, (std::array<float, 5>{0.1f, 0.01f, 0.5f, 0, 0}));
  EXPECT_FLOAT_EQ(part(4).values[2], 0.7f);
}

}  // namespace

namespace {

// Insert on part 1 of 19 fills the table: 20 parts, the old part 19 now
// the 20th, no empty row left (a further insert gives -6).
TEST_F(CompositeMaskChecks, InsertFillsTheTable) {
  for (int p = 1; p <= 19; ++p) profile_part(p, 2, 0.1f * p);
  e.part_count = 19;
  script({{click(11, 21)}, {click(11, 21)}});
  int flag = 0;
  Psk_vtyp(2, flag);
  ASSERT_EQ(e.part_count, 20);
  EXPECT_EQ(part(1).values, (std::array<float, 5>{}));
  EXPECT_FLOAT_EQ(part(20).values[2], 1.9f);
  EXPECT_EQ(topics, std::vector<int>{-6});
}

}  // namespace
