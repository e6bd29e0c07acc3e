// The listing switches of kuvi1: the first-visit values, which fields the
// option words take out, the name check of the export file, and the mask
// on the screen refusing a mask with every switch off and a forbidden name
// three times.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/system/codepage.h"
#include "tests/wall/input/input_fixture.h"
#include "wall/input/listing_switches.h"

namespace {

using input_test::enter;
using input_test::esc;
using input_test::InputScreen;
using input_test::row_of;
using input_test::typed;
using input_test::up;

TEST(ListingSwitches, FirstVisitValuesOfANewPosition) {
  Kuvicm m;
  wall::Kuvini(m);
  wall::first_visit_switches(m);
  for (int k = 1; k <= 40; ++k) {
    const bool prints = (k >= 1 && k <= 18) || (k >= 20 && k <= 27) || (k >= 30 && k <= 33);
    const int expected = k == 19 ? 2 : prints ? 1 : 0;
    EXPECT_EQ(m.Listschalter(k), expected) << "slot " << k;
  }
  EXPECT_EQ(m.Iexport, 2);
  // A position saved before the mask was completed keeps what it holds.
  Kuvicm stored = m;
  stored.Listschalter(5) = 2;
  stored.Listschalter(19) = 3;
  stored.Listschalter(31) = 2;
  stored.Iexport = 1;
  Kuvicm after = stored;
  wall::first_visit_switches(after);
  EXPECT_EQ(after, stored);
}

// The fields the model cannot print, one line per rule of the option words.
TEST(ListingSwitches, ActiveFieldsFollowTheOptionWords) {
  struct Case {
    const char* name;
    void (*set)(Kuvicm&);
    std::set<int> inactive;
  } cases[] = {
      // Field 9 belongs to the design, which is given.
      {"no earth-pressure calculation", [](Kuvicm& m) { m.Opt(10) = 2; }, {11, 12, 13, 14, 22, 23}},
      {"no earth-pressure calculation nor design",
       [](Kuvicm& m) { m.Opt(10) = 2, m.Ibem = 1; },
       {7, 9, 11, 12, 13, 14, 22, 23, 28, 29}},
      {"no load table A nor B", [](Kuvicm& m) { m.Opt(3) = 2, m.Opt(4) = 2; }, {5}},
      {"load table B only", [](Kuvicm& m) { m.Opt(3) = 2; }, {}},
      {"no anchors", [](Kuvicm& m) { m.Opt(8) = 2; }, {6}},
      {"no groundwater", [](Kuvicm& m) { m.Opt(1) = 2; }, {4, 14, 23}},
      {"no bearing capacity", [](Kuvicm& m) { m.Opt(11) = 2; }, {17, 26}},
      {"no base checks at all", [](Kuvicm& m) { m.Opt(11) = m.Opt(12) = m.Opt(13) = 2; }, {17, 18, 26}},
      {"no slip circles", [](Kuvicm& m) { m.Opt(14) = 2; }, {19, 20, 27}},
      {"no settlement", [](Kuvicm& m) { m.Opt(15) = 2; }, {21}},
      {"no export file", [](Kuvicm& m) { m.Iexport = 2; }, {30}},
      {"no design", [](Kuvicm& m) { m.Ibem = 1; }, {7, 9, 28, 29}},
      {"design by DIN without earth pressure, slip circles and settlement",
       [](Kuvicm& m) { m.Ibem = 2, m.Opt(10) = m.Opt(14) = m.Opt(15) = 2; },
       {11, 12, 13, 14, 19, 20, 21, 22, 23, 27}},
  };
  for (const Case& c : cases) {
    Kuvicm m;
    for (int k = 1; k <= 20; ++k) m.Opt(k) = 1;
    m.Iexport = 1;
    m.Ibem = 2;
    c.set(m);
    const std::array<bool, 32> active = wall::active_switch_fields(m);
    for (int f = 1; f <= 31; ++f)
      EXPECT_EQ(active[static_cast<std::size_t>(f)], c.inactive.count(f) == 0) << c.name << ", field " << f;
  }
}

TEST(ListingSwitches, ExportNameCheck) {
  struct Case {
    std::string text;
    int length;
    int forbidden;
  } cases[] = {
      {"Wand-12", 8, 0},
      {"        ", 8, 0},
      {"Wand 1", 8, 0},
      {"Wand.1", 8, 1},
      {"a/b", 8, 1},
      {"O'Neil", 8, 1},
      {std::string("ab") + '\0' + ".x", 8, 0},
      {std::string("ab") + '\xFF' + "/x", 8, 0},
      {"abcdefg:", 7, 0},  // beyond the length
      {"abcdefg:", 8, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(wall::CHRCON(c.text, c.length), c.forbidden) << c.text;
  for (const char c : std::string(".,;:+*#\\/?=<>|~^!\"'")) EXPECT_EQ(wall::CHRCON(std::string("x") + c, 2), 1) << c;
}

class SwitchMask : public InputScreen {
 protected:
  void SetUp() override {
    InputScreen::SetUp();
    wall::Kuvini(kuvicm);
    for (int k = 1; k <= 20; ++k) kuvicm.Opt(k) = 1;
    kuvicm.Ibem = 2;
    kuviex.Mstat.fill(0);
  }
};

// Every switch off: leaving field 1 is refused with 387 and 388 three
// times; the fourth time the mask goes on.
TEST_F(SwitchMask, AllSwitchesOffAreRefusedThreeTimes) {
  for (int k = 1; k <= 40; ++k) kuvicm.Listschalter(k) = 2;
  kuvicm.Listschalter(19) = 3;
  for (int k = 0; k < 4; ++k) keys({enter()});
  keys({esc()});
  wall::Kuvi31();
  EXPECT_EQ(kuviex.Mret, 3);
  EXPECT_EQ(times_shown(387), 3);
  EXPECT_EQ(times_shown(388), 3);
  // The fourth Enter moved on: the Esc came in field 2.
  EXPECT_EQ(kuviex.current_order, 2);
  // Esc leaves at once: the mask does not count as completed.
  EXPECT_EQ(kuviex.Mstat[17], 0);
}

// A forbidden export name is refused with 736 three times; the fourth
// stands, and the mask says under the field that no export file is written.
// The end button leaves the mask as completed.
TEST_F(SwitchMask, ForbiddenExportNameStandsTheFourthTimeWithItsNotice) {
  kuvicm.Iexport = 1;
  kuviex.Mstat[17] = 1;
  keys({input_test::page_down(), up()});  // PgDn to the end button, Up to the name
  for (int k = 0; k < 4; ++k) {
    keys(typed("a.b"));
    keys({enter()});
  }
  keys({enter()});
  wall::Kuvi31();
  EXPECT_EQ(times_shown(736), 3);
  EXPECT_EQ(kuvicm.Exportname.trimmed(), "a.b");
  EXPECT_EQ(kuviex.Mret, 0);
  EXPECT_EQ(kuviex.Mstat[17], 0);
  const std::string notice = platform::oem_to_utf8(wall::text_of(wall::name_not_written_text));
  EXPECT_NE(row_of(input_test::Screen::text(), 24).find(notice), std::string::npos);
}

// Typing a new name replaces the whole name, not only its first eight
// characters; the first visit sets the switches of a new position.
TEST_F(SwitchMask, ExportNameTypedReplacesTheWholeName) {
  kuvicm.Iexport = 1;
  kuvicm.Exportname.assign("altername-lang");
  keys({input_test::page_down(), up()});
  keys(typed("neu"));
  keys({enter(), enter()});
  wall::Kuvi31();
  EXPECT_EQ(kuvicm.Exportname.trimmed(), "neu");
  EXPECT_EQ(kuviex.Mret, 0);
}

}  // namespace
