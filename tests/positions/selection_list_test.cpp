// The selection list's name matcher and its scratch file of matching
// positions.

#include "positions/selection_list.h"

#include <gtest/gtest.h>

#include "framework/core/plan_list.h"
#include "incl/comzus.h"
#include "positions_fixture.h"

namespace {

using namespace positions;
using positions_fixture::PlanRecord;
using positions_fixture::saved_position;

TEST(Wildcard, PatternsAgainstNames) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  };
  // The row "*A?C" against "ABAXC" expects no match although the name ends in A, X, C. A matcher
  // that tried each place for the star would accept it, so replacing the search with such a one
  // changes which positions are listed.
  const Case cases[] = {
      {"AB*", "AB", true},   {"AB*", "ABC", true},   {"AB*", "AXC", false},    {"*C", "ABC", true},
      {"*C", "ABCD", false}, {"A?C", "ABC", true},   {"A?C", "AC", false},     {"A?C", "ABCD", false},
      {"*", "ABC", true},    {"*", "X", true},       {"*A?C", "ABAXC", false}, {"*A?C", "ABC", true},
      {"ab*", "ABC", false}, {"ABC", "ABC", true},   {"ABC", "AB", false},     {"A*C", "ABBC", true},
      {"1.*", "1.01", true}, {"1.*", "2.01", false}, {"?.01", "1.01", true},   {"*01", "1.01", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " / " + c.name);
    EXPECT_EQ(wildcard(16, Text<16>(c.name).view(), Text<16>(c.pattern).view()), c.match);
  }
}

class SelectionList : public positions_fixture::Project {
 protected:
  void SetUp() override {
    Project::SetUp();
    // The list remembers its last pattern from call to call, so without this a test could be
    // served the marks and records of the one before.
    forget_selection_list();
    COMZUS = Comzus{};
    commal.number_of_plans = 2;
    // Unit 8 is repeated as a plain number in TearDown and in the tests that close or write the
    // scratch file, so they have to change together.
    commal.unit_selection_scratch = 8;
    // Plan 1: 16 positions "A01".."A16" of K.418, then a temporarily saved
    // A17, a position without data file A18, B01 of another program.
    std::vector<std::string> list(40, std::string(400, ' '));
    for (int k = 1; k <= 16; ++k) list[static_cast<std::size_t>(k - 1)] = saved_position("A" + two(k)).bytes();
    PlanRecord temporary = saved_position("A17");
    // Fifteen columns of five: 60 blanks, then the version, the input step 2 and the mark 1 of a
    // temporary save.
    temporary.numbers = std::string(60, ' ') + "4.50c" + "    2" + "    1";
    list[16] = temporary.bytes();
    PlanRecord no_data = saved_position("A18");
    // With the flags all zero the position counts as having no data file, though the rest of its
    // record is that of a saved one.
    no_data.flags = "00000000000000000000";
    list[17] = no_data.bytes();
    PlanRecord other = saved_position("B01");
    other.code = "K.352";
    list[18] = other.bytes();
    list[25] = saved_position("A26").bytes();  // plan 2
    write_plan_list(list);
    framework::Plnini();
  }
  void TearDown() override {
    platform::records().close(8);
    Project::TearDown();
  }
  static std::string two(int k) { return (k < 10 ? "0" : "") + std::to_string(k); }

  // Reads the scratch file back record by record and gives "name@number". The mark starts at -1,
  // so the expected 0 has to come from Possrec, and a fresh date is eight NUL bytes, not blanks.
  std::vector<std::string> listed(int count) {
    std::vector<std::string> names;
    for (int r = 1; r <= count; ++r) {
      Text<5> code;
      Text<16> name;
      int mark = -1, number = -1;
      Text<8> date;
      Possrec(r, code, name, mark, number, date);
      EXPECT_EQ(mark, 0);
      EXPECT_EQ(date.str(), std::string(8, '\0'));
      names.push_back(name.trimmed() + "@" + std::to_string(number));
    }
    return names;
  }
};

TEST_F(SelectionList, ListedPositionsByState) {
  struct Case {
    const char* what;
    int state;
    const char* pattern;
    std::vector<std::string> names;
  };
  std::vector<std::string> sixteen;
  for (int k = 1; k <= 16; ++k) sixteen.push_back("A" + two(k) + "@" + std::to_string(k));
  std::vector<std::string> chosen = sixteen;
  chosen.push_back("A17@17");
  chosen.push_back("A26@26");
  std::vector<std::string> batch = sixteen;
  batch.push_back("A26@26");
  const Case cases[] = {
      {"choose: with the temporary save, without the position lacking its data file", 3, "A*", chosen},
      {"batch list: no temporary save", 5, "A*", batch},
      {"16 matches", 6, "A??", batch},
      {"one", 7, "*26", {"A26@26"}},
      {"another state lists nothing", 1, "*", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    commal.manager_state = c.state;
    // State 3 runs with the plan list already open, the other states without it. After either way
    // the list must not be loaded any more, so Posss may not leave it open.
    if (c.state == 3) framework::Plnauf(1);
    int built = 0;
    int count = -1;
    Posss(Text<5>("K.418"), Text<16>(c.pattern), built, count);
    if (c.state == 3) framework::Plnzu(1);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(count, static_cast<int>(c.names.size()));
    EXPECT_EQ(listed(count), c.names);
    EXPECT_FALSE(framework::plan_list_loaded());
    platform::records().close(8);
  }
  // A scratch record has 36 bytes: name 16, number 5, code 5, mark 2, date 8. Record 2 therefore
  // starts at byte 36.
  const std::string dum = fixture::read_bytes(program_dir / "pos_dum");
  // Record 2 as the builds before the last one left it.
  EXPECT_EQ(dum.substr(36, 36), fixture::padded("A02", 16) + "    2" + "K.418" + " 0" + std::string(8, '\0'));
}

// Building the list goes through the records of other positions, and their persons and dates must
// not end up in the fields of the current one. The count 17 is A01 to A16 and A26.
TEST_F(SelectionList, CurrentPositionsPersonsAndDatesStay) {
  que_mqw.lock_holder = Text<50>("Carla");
  que_mqw.creator = Text<50>("Anna");
  que_mqw.created = Text<25>("01/01/2026 10:00:00");
  que_mqw.changed = Text<25>("02/01/2026 11:00:00");
  commal.manager_state = 5;
  int built = 0, count = 0;
  Posss(Text<5>("K.418"), Text<16>("*"), built, count);
  EXPECT_EQ(count, 17);
  EXPECT_EQ(que_mqw.lock_holder.trimmed(), "Carla");
  EXPECT_EQ(que_mqw.creator.trimmed(), "Anna");
  EXPECT_EQ(que_mqw.created.trimmed(), "01/01/2026 10:00:00");
  EXPECT_EQ(que_mqw.changed.trimmed(), "02/01/2026 11:00:00");
}

// With built still 1 and the same pattern, Posss returns without touching the count or the file,
// which keeps a mark set by Possput. A new pattern or built reset to 0 goes through the build:
// "A1*" gives A10 to A16, seven names.
TEST_F(SelectionList, SamePatternTwiceIsNotBuiltAgain) {
  commal.manager_state = 5;
  int built = 0, count = 0;
  Posss(Text<5>("K.418"), Text<16>("A0*"), built, count);
  EXPECT_EQ(count, 9);
  Possput(1, Text<5>("K.418"), Text<16>("A01"), 1, 1, Text<8>(std::string(8, '\0')));
  int again = -1;
  Posss(Text<5>("K.418"), Text<16>("A0*"), built, again);
  EXPECT_EQ(again, -1);  // nothing done: the marks stay
  Text<5> code;
  Text<16> name;
  int mark = 0, number = 0;
  Text<8> date;
  Possrec(1, code, name, mark, number, date);
  EXPECT_EQ(mark, 1);
  Posss(Text<5>("K.418"), Text<16>("A1*"), built, again);
  EXPECT_EQ(again, 7);
  built = 0;
  Posss(Text<5>("K.418"), Text<16>("A1*"), built, again);
  EXPECT_EQ(again, 7);
}

TEST_F(SelectionList, UnreadableRecordReadsBlank) {
  commal.manager_state = 5;
  int built = 0, count = 0;
  Posss(Text<5>("K.418"), Text<16>("A26"), built, count);
  ASSERT_EQ(count, 1);
  // Replaces record 2 with one whose number field "  x1 " is no number. One bad field blanks the
  // whole record, the readable name and code included.
  platform::records().write_direct_bytes(8, 2, std::string(16, 'N') + "  x1 " + "K.418" + " 0" + std::string(8, 'd'));
  Text<5> code("zzzzz");
  Text<16> name("zzz");
  int mark = 5, number = 5;
  Text<8> date("zzz");
  Possrec(2, code, name, mark, number, date);
  EXPECT_EQ(name.trimmed(), "");
  EXPECT_EQ(code.trimmed(), "");
  EXPECT_EQ(date.trimmed(), "");
  EXPECT_EQ(mark, 0);
  EXPECT_EQ(number, 0);
  Possrec(9, code, name, mark, number, date);  // beyond the file
  EXPECT_EQ(number, 0);
}

}  // namespace
