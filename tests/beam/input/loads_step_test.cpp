// The actions and loads step and its combinations window driven by scripted
// keys and clicks on the shipped masks: the entry row, the checks of the
// fields and of leaving, insert and delete with the load-transfer cells,
// the load-transfer state of the value fields, and the action table with
// the number of combinations.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <tuple>
#include <vector>

#include "beam/input/combinations_window.h"
#include "beam/input/defaults.h"
#include "beam/input/loads.h"
#include "beam/input/loads_step.h"
#include "framework/window/field_seams.h"
#include "framework/window/help_dialog.h"
#include "incl/loadmenu.h"
#include "incl/maske.h"
#include "incl/mpull.h"
#include "incl/quer_psk.h"
#include "positions/bind_table.h"
#include "tests/beam/input/beam_program_fixture.h"
#include "tests/framework/scripted_events.h"

namespace {

using namespace beam;
using fixture::ch;
using fixture::click;
using fixture::Ev;
using fixture::sc;
using platform::Text;

constexpr int page_down = 81, page_up = 73, up = 72;
// The buttons below the loads table (row 23, first column 2).
constexpr int button_row = 23, delete_column = 4, insert_column = 10, self_weight_column = 55;

Lastsatz make_load(int action, int reference, const char* code, char kind, float position, float length = 0,
                   float value_1 = 0, float value_2 = 0) {
  Lastsatz l;
  l.action = action;
  l.reference_field = reference;
  l.code = Text<3>(code);
  l.kind = kind;
  l.position = position;
  l.length = length;
  l.value_1 = value_1;
  l.value_2 = value_2;
  return l;
}

std::string row_of(const std::string& dump, int row) {
  std::size_t at = 0;
  for (int r = 1; r < row; ++r) at = dump.find('\n', at) + 1;
  return dump.substr(at, dump.find('\n', at) - at);
}

// A two-span beam over 6.00 m and 4.50 m in m / mm / kN, sections 1 and 7
// (0.15 m wide, 0.30 m high), no loads, the self weight off; the bind table
// of the loads open.
class LoadsStepScreen : public beam_test::BeamProgram {
 protected:
  void SetUp() override {
    BeamProgram::SetUp();
    mpull.mask_name = Text<10>("stahtr");
    framework::help_dialog_show() = [this](int, const framework::HelpDialogGeometry&, const platform::Surface&) {
      messages.push_back(mpull.help_topic_1);
      return 1;
    };
    framework::field_seams().read_event = [this](std::string&, int) {
      states.emplace_back(load_menu.unit_kind, mpull.l_filter.str(), mpull.l_key_words[0]);
      last_screen = screen_text();
      if (last_screen.find("Anzahl der Kombinationen") != std::string::npos) window_seen = true;
      return fixture::next_scripted_event(script, 4);
    };
    set_new_position_words(strein);
    strein.Istr[21] = 0;
    strein.Istr[46] = 2, strein.Istr[47] = 1, strein.Istr[48] = 2;
    strein.Rstr[28] = 10.5f;
    strein.Abschn1[0].length = 6.0f, strein.Abschn1[1].length = 4.5f;
    strein.Abschn2[0].length = 10.5f;
    strein.Feld[0].length = 6.0f, strein.Feld[0].section = 1;
    strein.Feld[1].length = 4.5f, strein.Feld[1].section = 7;
    strein.Istr[19] = 2;
    strein.Qszuord[0] = {1, 0}, strein.Qszuord[1] = {7, 0};
    quer_psk = {};
    for (int k = 0; k < 2; ++k) quer_psk.sections[static_cast<std::size_t>(k)].section_values = {0.15f, 0.30f};
    auto& t = strein.texte;
    t.caption_1 = Text<6>("Entf.");
    t.caption_2 = Text<7>("Einf\x81g.");
    t.caption_5 = Text<10>("Skizze");
    t.caption_7 = Text<26>("L  =");
    t.caption_17 = Text<14>(" Eigengewicht");
    t.length_units = {Text<3>("mm"), Text<3>("cm"), Text<3>(" m")};
    positions::Lwinit(0, 1, 50, 3);
  }
  void TearDown() override {
    positions::Lwverwerfen();
    framework::help_dialog_show() = framework::HelpDialogShow{};
    framework::field_seams() = framework::FieldSeams{};
    BeamProgram::TearDown();
  }
  static std::string screen_text() { return platform::screen().text_dump(); }
  void loads(const std::vector<Lastsatz>& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i) strein.Last[i] = rows[i];
    strein.Istr[8] = static_cast<int>(rows.size());
  }
  void keys(const std::string& typed) {
    for (char c : typed) script.push_back(ch(c));
  }
  void key(int scan, int times = 1) {
    for (int i = 0; i < times; ++i) script.push_back(sc(scan));
  }
  // Runs the step; its return code.
  int run_step() {
    int code = 4;
    St_m5(code);
    return code;
  }
  bool shown(int message) const {
    for (int m : messages)
      if (m == message) return true;
    return false;
  }
  static int& marker(int row, int k) { return positions::bind_cell(1, row, k)->marker; }

  std::deque<Ev> script;
  std::vector<int> messages;
  std::vector<std::tuple<int, std::string, int>> states;  // unit kind, "L"-key filter, "L"-key word at each event
  std::string last_screen;
  bool window_seen = false;  // the combinations window was on the screen
};

TEST_F(LoadsStepScreen, ANewPositionShowsTheEntryRowAndNeedsALoad) {
  key(page_down, 2);
  EXPECT_EQ(run_step(), 3) << "left by Esc after the refusal";
  EXPECT_TRUE(shown(message_no_load));
  EXPECT_EQ(strein.Istr[8], 0);
  // Only the entry row: its action number, nothing below it.
  EXPECT_EQ(row_of(last_screen, 8).substr(0, 5), "    1");
  EXPECT_EQ(row_of(last_screen, 8).find_first_not_of(' ', 5), std::string::npos) << row_of(last_screen, 8);
  EXPECT_EQ(row_of(last_screen, 9).find_first_not_of(' ', 3), std::string::npos) << row_of(last_screen, 9);
}

TEST_F(LoadsStepScreen, TheEntryRowCopiesTheActionAboveAndATakenNumberMakesALoad) {
  loads({make_load(4, 0, "Z  ", 'P', 2.0f, 0, 5.0f)});
  keys("\r");
  run_step();
  EXPECT_EQ(strein.Istr[8], 2);
  EXPECT_EQ(strein.Last[1].action, 4);
  EXPECT_TRUE(messages.empty());
}

TEST_F(LoadsStepScreen, TwentyActionsRefuseANewNumberAndTheSelfWeight) {
  std::vector<Lastsatz> rows;
  for (int k = 1; k <= 20; ++k) rows.push_back(make_load(k, 0, "Z  ", 'P', 0.2f * k, 0, 1.0f));
  loads(rows);
  // The window does not show the entry row: the input starts at row 1.
  keys("21\r");
  script.push_back(click(self_weight_column, button_row));
  run_step();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0], message_twenty_actions);
  EXPECT_EQ(messages[1], message_twenty_actions);
  EXPECT_EQ(strein.Last[0].action, 1);
  EXPECT_EQ(strein.Istr[21], 0);
  EXPECT_EQ(strein.Istr[44], 20);
}

TEST_F(LoadsStepScreen, ANewCodeChangesKindsThatTheDirectionDoesNotTake) {
  struct Case {
    Lastsatz load;
    const char* typed;
    char kind;
    const char* code;
  };
  const Case cases[] = {{make_load(1, 0, "Z  ", 't', 1.0f, 1.0f, 20.0f), "X", 'q', "X  "},
                        {make_load(1, 0, "X  ", 'B', 1.0f, 0, 2.0f), "Z", 'M', "Z  "}};
  for (const Case& c : cases) {
    loads({c.load, make_load(1, 0, "Z  ", 'P', 3.0f, 0, 1.0f)});
    script.clear();
    key(page_up);  // from the entry row to row 1
    keys("\r");
    keys(c.typed);
    keys("\r");
    run_step();
    EXPECT_EQ(strein.Last[0].kind, c.kind) << c.typed;
    EXPECT_EQ(strein.Last[0].code.str(), c.code);
  }
}

TEST_F(LoadsStepScreen, TheReferenceFieldAndTheKindAreCheckedAtTheField) {
  struct Case {
    const char* what;
    int scheme;
    Lastsatz load;
    std::string typed;  // from the action number on
    int message;
    int reference;
    char kind;
  };
  const Case cases[] = {
      {"field 3 of 2", 1, make_load(1, 1, "Z  ", 'P', 1.0f, 0, 1.0f), "\r\r\r3\r", message_reference_field, 1, 'P'},
      {"field 2 of 2", 1, make_load(1, 1, "Z  ", 'P', 1.0f, 0, 1.0f), "\r\r\r2\r", 0, 2, 'P'},
      {"a Y load: list 2 has one segment", 1, make_load(1, 1, "Y  ", 'P', 1.0f, 0, 1.0f), "\r\r\r2\r",
       message_reference_field, 1, 'P'},
      // A moment "Y" with a blank pair is measured on the fields, one with
      // "SA" (load-code scheme 3) on segment list 2.
      {"a Y moment: field 2 of the fields", 1, make_load(1, 1, "Y  ", 'M', 1.0f, 0, 1.0f), "\r\r\r2\r", 0, 2, 'M'},
      {"a Y moment with SA: list 2", 3, make_load(1, 1, "YSA", 'M', 1.0f, 0, 1.0f), "\r\r\r2\r",
       message_reference_field, 1, 'M'},
      {"a bimoment in Z", 1, make_load(1, 1, "Z  ", 'P', 1.0f, 0, 1.0f), "\r\rB\r", message_load_position, 1, 'P'},
      {"a bimoment in X", 1, make_load(1, 1, "X  ", 'P', 1.0f, 0, 1.0f), "\r\rB\r", 0, 1, 'B'},
  };
  for (const Case& c : cases) {
    strein.Istr[45] = c.scheme;
    loads({c.load});
    messages.clear();
    script.clear();
    key(page_up);
    keys(c.typed);
    run_step();
    if (c.message == 0) EXPECT_TRUE(messages.empty()) << c.what;
    else EXPECT_TRUE(shown(c.message)) << c.what;
    EXPECT_EQ(strein.Last[0].reference_field, c.reference) << c.what;
    EXPECT_EQ(strein.Last[0].kind, c.kind) << c.what;
  }
}

TEST_F(LoadsStepScreen, ARowEnteredBackwardsStartsAtItsLastField) {
  struct Case {
    const char* what;
    Lastsatz load;
    int ups;
    std::string typed;
    float Lastsatz::*field;
    float expected;
  };
  const Case cases[] = {
      {"a point load: value 1", make_load(1, 0, "Z  ", 'P', 1.0f, 0, 1.0f), 1, "7\r", &Lastsatz::value_1, 7.0f},
      {"a line load: value 2", make_load(1, 0, "Z  ", 'q', 1.0f, 2.0f, 1.0f, 1.0f), 1, "8\r", &Lastsatz::value_2, 8.0f},
      {"from value 1 of a point load back to the position", make_load(1, 0, "Z  ", 'P', 1.0f, 0, 1.0f), 2, "3\r",
       &Lastsatz::position, 3.0f},
      {"a line load: back to its length", make_load(1, 0, "Z  ", 'q', 1.0f, 2.0f, 1.0f, 1.0f), 3, "4\r",
       &Lastsatz::length, 4.0f},
  };
  for (const Case& c : cases) {
    loads({c.load});
    script.clear();
    key(up, c.ups);
    keys(c.typed);
    run_step();
    EXPECT_FLOAT_EQ(strein.Last[0].*c.field, c.expected) << c.what;
  }
}

// A changed code notes a re-entry at the kind field, taken when the row is
// left downwards.
TEST_F(LoadsStepScreen, ACodeChangeBringsTheCursorBackToTheKind) {
  loads({make_load(1, 0, "X  ", 'B', 1.0f, 0, 2.0f), make_load(1, 0, "Z  ", 'P', 3.0f, 0, 1.0f)});
  key(page_up);
  keys("\rZ\r");             // the bimoment becomes a moment
  keys("\r\r\r");            // kind, reference field, position
  script.push_back(sc(80));  // value 1 left downwards: back to the kind
  keys("P\r");
  run_step();
  EXPECT_EQ(strein.Last[0].code.str(), "Z  ");
  EXPECT_EQ(strein.Last[0].kind, 'P');
}

TEST_F(LoadsStepScreen, ALineLoadPastTheEndIsOfferedTheRemainingLength) {
  loads({make_load(1, 0, "Z  ", 'q', 8.0f, 1.0f, 3.0f, 3.0f)});
  key(page_up);
  keys("\r\r\r\r\r");  // action, code, kind, reference field, position
  keys("3\r");         // 8.00 + 3.00 passes 10.50
  keys("\r");          // the remaining length taken
  run_step();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], message_load_beyond_end);
  EXPECT_FLOAT_EQ(strein.Last[0].length, 2.5f);
}

TEST_F(LoadsStepScreen, InsertBeforeRowThreeAndDeleteTheLastLoadWithTheirCells) {
  std::vector<Lastsatz> rows;
  for (int k = 1; k <= 5; ++k) rows.push_back(make_load(k, 0, "Z  ", 'P', 0.5f * k, 0, 1.0f));
  loads(rows);
  for (int j = 1; j <= 5; ++j) marker(j, 1) = 10 * j;
  key(page_up);                 // from the entry row 6 to row 1,
  keys(std::string(10, '\r'));  // then through five fields of rows 1 and 2 (the bound value passes on)
  script.push_back(click(insert_column, button_row));
  run_step();
  EXPECT_EQ(strein.Istr[8], 6);
  EXPECT_EQ(strein.Last[2].action, 3);
  EXPECT_EQ(strein.Last[2].position, 0.0f);
  EXPECT_EQ(strein.Last[3].position, 1.5f);
  const std::vector<int> markers{10, 20, 0, 30, 40, 50};
  for (int j = 1; j <= 6; ++j) EXPECT_EQ(marker(j, 1), markers[static_cast<std::size_t>(j - 1)]) << j;

  loads({make_load(2, 0, "Z  ", 'P', 1.0f, 0, 1.0f)});
  marker(1, 1) = 7;
  script.clear();
  key(page_up);
  script.push_back(click(delete_column, button_row));
  run_step();
  EXPECT_EQ(strein.Istr[8], 0);
  EXPECT_EQ(marker(1, 1), 0);
  EXPECT_EQ(strein.Last[0].action, 1) << "the default record";
  EXPECT_EQ(row_of(last_screen, 9).find_first_not_of(' ', 3), std::string::npos) << "the entry row only";
}

TEST_F(LoadsStepScreen, DeleteAtFiftyLoadsClearsRowFifty) {
  std::vector<Lastsatz> rows;
  for (int k = 1; k <= 50; ++k) rows.push_back(make_load(k % 20 + 1, 0, "Z  ", 'P', 0.1f * k, 0, 1.0f));
  loads(rows);
  for (int k = 1; k <= 3; ++k) marker(50, k) = 9;
  script.push_back(click(delete_column, button_row));  // row 1
  run_step();
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(strein.Istr[8], 49);
  EXPECT_EQ(marker(49, 1), 9) << "row 50 moved up with its cells";
  // The vacated row 50, the entry row now, inherits neither record nor cells.
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(marker(50, k), 0) << k;
  EXPECT_EQ(strein.Last[49].action, 1);
  EXPECT_EQ(strein.Last[49].value_1, 0.0f);
  // The table shows the loads moved up: the old row 2 (0.20 m) in row 1.
  EXPECT_NE(row_of(last_screen, 8).find("  .200  "), std::string::npos) << row_of(last_screen, 8);
  EXPECT_NE(row_of(last_screen, 21).find(" 1.500  "), std::string::npos) << row_of(last_screen, 21);
}

TEST_F(LoadsStepScreen, ABoundaryFromTheBeamStartIsRefusedAndTheNextFieldPasses) {
  loads({make_load(1, 0, "Z  ", 'P', 6.0f, 0, 5.0f)});
  key(page_down, 2);
  run_step();
  EXPECT_TRUE(shown(message_load_on_boundary));
  EXPECT_FALSE(window_seen);

  messages.clear();
  loads({make_load(1, 2, "Z  ", 'P', 0.0f, 0, 5.0f)});
  script.clear();
  key(page_down, 2);
  run_step();
  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(window_seen) << "the combinations window opened";
}

TEST_F(LoadsStepScreen, ValueOneOfPointLoadsMomentsAndBimomentsTakesLoadTransfer) {
  struct Case {
    Lastsatz load;
    int unit_kind;
    const char* filter;
  };
  const Case cases[] = {{make_load(1, 1, "Y  ", 'P', 1.0f, 0, 1.0f), 1, "H  "},
                        {make_load(1, 1, "Z  ", 'P', 1.0f, 0, 1.0f), 1, "V  "},
                        {make_load(1, 1, "Z  ", 'M', 1.0f, 0, 1.0f), 2, "M  "},
                        {make_load(1, 1, "X  ", 'B', 1.0f, 0, 1.0f), 3, "Bx "}};
  for (const Case& c : cases) {
    loads({c.load});
    states.clear();
    script.clear();
    key(page_up);
    keys("\r\r\r\r\r");  // to value 1
    keys("2\r");
    run_step();
    EXPECT_NE(std::find(states.begin(), states.end(), std::make_tuple(c.unit_kind, std::string(c.filter), 1)),
              states.end())
        << c.load.kind << c.load.code.str();
    EXPECT_FLOAT_EQ(strein.Last[0].value_1, 2.0f);
    EXPECT_EQ(load_menu.unit_kind, 0) << "reset after the field";
  }
  // A bound value shows its marker and keeps its value.
  loads({make_load(1, 1, "Z  ", 'P', 1.0f, 0, 1.0f)});
  marker(1, 1) = 5;
  script.clear();
  key(page_up);
  keys("\r\r\r\r\r");
  run_step();
  EXPECT_EQ(marker(1, 1), 5);
  EXPECT_NE(row_of(last_screen, 8).find("V5"), std::string::npos) << row_of(last_screen, 8);
}

TEST_F(LoadsStepScreen, ReferencePointsOfEachDivision) {
  struct Case {
    int d, items;
  };
  // Two fields, one segment in list 2, two in list 1.
  for (const Case c : {Case{1, 3}, Case{2, 2}, Case{3, 3}}) {
    mpull.list_row = 10, mpull.list_column = 22;
    Feldpd(c.d);
    EXPECT_EQ(mpull.kind, 11);
    EXPECT_EQ(mpull.width, 23);
    ASSERT_EQ(mpull.item_count, c.items) << c.d;
    EXPECT_EQ(mpull.item_texts[0].str().substr(0, 23), "  0 - vom Tr\x84geranfang ");
    for (int i = 1; i < c.items; ++i) {
      const auto k = static_cast<std::size_t>(i);
      EXPECT_EQ(mpull.item_texts[k].str().substr(0, 23), "  " + std::to_string(i) + " - vom Feldanfang   ");
      EXPECT_EQ(mpull.item_values[k], static_cast<float>(i));
      EXPECT_EQ(mpull.item_codes[k], 202);
      EXPECT_EQ(mpull.item_rows[k], 10 + i);
      EXPECT_EQ(mpull.item_columns[k], 22);
    }
  }
}

// The combinations window on its own.
class CombinationsScreen : public LoadsStepScreen {
 protected:
  int run_window() {
    int code = 4;
    St_m5a(code);
    return code;
  }
};

TEST_F(CombinationsScreen, ActionsFollowTheLoadsWithTheSelfWeightFirst) {
  loads({make_load(5, 0, "Z  ", 'P', 1), make_load(2, 0, "Z  ", 'P', 1), make_load(5, 0, "Z  ", 'P', 1),
         make_load(7, 0, "Z  ", 'P', 1)});
  strein.Istr[21] = 1;
  EXPECT_EQ(run_window(), 5) << "Esc in the window is a step back";
  const std::vector<std::string> expected{"  0  Eigengewicht", "  2", "  5", "  7"};
  for (int r = 0; r < 4; ++r) {
    const std::string row = row_of(last_screen, 11 + r);
    EXPECT_EQ(row.substr(5, expected[static_cast<std::size_t>(r)].size()), expected[static_cast<std::size_t>(r)])
        << row;
  }
  EXPECT_NE(row_of(last_screen, 22).find("Anzahl der Kombinationen"), std::string::npos);
  EXPECT_EQ(strein.Istr[49], 1) << "four permanent actions";
}

TEST_F(CombinationsScreen, ATypeChangeSetsTheFactorsAndTheMarkCountsMore) {
  loads({make_load(1, 0, "Z  ", 'P', 1), make_load(2, 0, "Z  ", 'P', 1)});
  keys("\r");                       // name of action 1
  keys("Q\r");                      // its type
  script.push_back(click(66, 11));  // its mark
  run_window();
  const Einwsatz& a = strein.Einw[0];
  EXPECT_EQ(a.type.str(), "Q ");
  EXPECT_FLOAT_EQ(a.factor_1, 1.5f);
  EXPECT_FLOAT_EQ(a.factor_2, 0.9f);
  EXPECT_EQ(a.mark, 1);
  // One Q and one G: 2 + 1 - 1 combinations, more with the mark.
  EXPECT_EQ(strein.Istr[49], 2);
  EXPECT_NE(row_of(last_screen, 22).find(" mehr als "), std::string::npos) << row_of(last_screen, 22);
}

TEST_F(CombinationsScreen, ATypeChangeBringsTheCursorBackToTheFirstFactor) {
  loads({make_load(1, 0, "Z  ", 'P', 1), make_load(2, 0, "Z  ", 'P', 1)});
  keys("\rQ\r");             // name, type
  keys("\r");                // factor 1
  script.push_back(sc(80));  // factor 2 left downwards: back to factor 1
  keys("2\r");
  run_window();
  EXPECT_FLOAT_EQ(strein.Einw[0].factor_1, 2.0f);
  EXPECT_EQ(strein.Einw[1].name.trimmed(), "");
}

TEST_F(CombinationsScreen, AFactorMustBePositiveInVariantOne) {
  loads({make_load(1, 0, "Z  ", 'P', 1)});
  keys("\r\r");  // name, type
  keys("0\r");   // refused
  keys("1.2\r");
  run_window();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], -1);
  EXPECT_FLOAT_EQ(strein.Einw[0].factor_1, 1.2f);
}

// The symbols gamma F and psi of masks 77 and 78 (pixel pictures) in the
// row above the factor headings (row 8), in the second cell of each factor
// (table column c = 5): gamma F at c + 39 and psi at c + 44 over the
// load-bearing pair, at c + 49 and c + 54 over the serviceability pair.
// At 8 x 14 pixels a cell, the picture's row 3 starts at y = 7 * 14 + 2;
// the gamma's arms are its columns 1 and 7, the psi's prongs 1, 4 and 7.
// The load-bearing pair stands in variant 1 or without the serviceability
// factors, the serviceability pair with them.
TEST_F(CombinationsScreen, TheFactorSymbolsStandOverTheOfferedFactors) {
  struct Case {
    const char* what;
    int variant, serviceability;
    bool load_pair, serviceability_pair;
  };
  const Case cases[] = {
      {"variant 1 without serviceability factors", 1, 0, true, false},
      {"variant 1 with them", 1, 1, true, true},
      {"variant 2 with them: only their pair", 2, 1, false, true},
      {"variant 2 without them", 2, 0, true, false},
  };
  const int y = 7 * 14 + 2;
  auto cell_x = [](int column) { return (column - 1) * 8; };
  const int text = fixture::test_roles[0];
  auto pixel = [](int x, int y) { return fixture::MaskScreen::pixel_of(x, y); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    loads({make_load(1, 0, "Z  ", 'P', 1)});
    strein.Istr[18] = c.variant;
    strein.Istr[24] = c.serviceability;
    std::vector<int> seen;  // per symbol: its signature pixels in the text colour
    const auto read = framework::field_seams().read_event;
    framework::field_seams().read_event = [&](std::string& t, int n) {
      if (seen.empty()) {
        for (int column : {44, 54}) {
          const int x = cell_x(column);
          seen.push_back(pixel(x, y) == text && pixel(x + 6, y) == text && pixel(x + 1, y) != text ? 1 : 0);
        }
        for (int column : {49, 59}) {
          const int x = cell_x(column);
          seen.push_back(pixel(x, y) == text && pixel(x + 3, y) == text && pixel(x + 6, y) == text &&
                                 pixel(x + 1, y) != text
                             ? 1
                             : 0);
        }
      }
      return read(t, n);
    };
    script.clear();
    run_window();
    framework::field_seams().read_event = read;
    EXPECT_EQ(seen, (std::vector<int>{c.load_pair, c.serviceability_pair, c.load_pair, c.serviceability_pair}));
  }
}

TEST_F(CombinationsScreen, VariantTwoHasOneCombination) {
  strein.Istr[18] = 2;
  loads({make_load(1, 0, "Z  ", 'P', 1), make_load(2, 0, "Z  ", 'P', 1)});
  run_window();
  EXPECT_EQ(strein.Istr[49], 1);
  EXPECT_EQ(row_of(last_screen, 22).find("Anzahl"), std::string::npos);
  EXPECT_EQ(row_of(last_screen, 8).find("Typ"), std::string::npos) << "no type column";
}

}  // namespace
