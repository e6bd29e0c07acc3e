// The messages of the supports and check options steps from the shipped
// help files, and the texts of their masks as the steps take them.
#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "beam/input/check_options.h"
#include "beam/input/column_window.h"
#include "beam/input/options_step.h"
#include "beam/input/supports.h"
#include "beam/input/supports_step.h"
#include "framework/core/mask_header.h"
#include "framework/window/buttons_frames.h"
#include "framework/window/field_help.h"
#include "framework/window/field_input.h"
#include "framework/window/field_seams.h"
#include "framework/window/help_dialog.h"
#include "framework/window/mask_reader.h"
#include "framework/window/pulldown.h"
#include "incl/maske.h"
#include "incl/mpull.h"
#include "incl/mskcom.h"
#include "beam/input/st_bd.h"
#include "beam/input/strein.h"
#include "incl/qwmeta.h"
#include "platform/system/codepage.h"
#include "tests/beam/input/beam_program_fixture.h"

namespace {

using namespace beam;

class InputMessages : public beam_test::BeamProgram {
 protected:
  void SetUp() override {
    BeamProgram::SetUp();
    mpull.mask_name = platform::Text<10>("stahtr");
    framework::help_dialog_show() = [this](int, const framework::HelpDialogGeometry&, const platform::Surface&) {
      shown.push_back(platform::oem_to_utf8(std::string(qwmeta.help.lines[0].data())));
      return 1;
    };
  }
  void TearDown() override {
    framework::help_dialog_show() = framework::HelpDialogShow{};
    BeamProgram::TearDown();
  }
  std::vector<std::string> shown;  // first line of each message
};

TEST_F(InputMessages, SterrlShowsItsMessageForNoPositiveValue) {
  struct Case {
    float value;
    bool refused;
  };
  for (const Case c : {Case{0.0f, true}, Case{-2.0f, true}, Case{0.000005f, true}, Case{0.00002f, false}}) {
    shown.clear();
    EXPECT_EQ(Sterrl(c.value, message_value_not_positive), c.refused) << c.value;
    if (c.refused) {
      ASSERT_EQ(shown.size(), 1u) << c.value;
      EXPECT_EQ(shown[0].rfind("Der Wert muß größer als 0 sein.", 0), 0u) << shown[0];
    } else {
      EXPECT_TRUE(shown.empty()) << c.value;
    }
  }
}

TEST_F(InputMessages, FedertestSwitchesToTheDirectionOfTheMissingSpring) {
  int current = 3;
  EXPECT_EQ(Federtest(1.5f, 1, current), 0);
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(Federtest(0.0f, 3, current), 2) << "the direction shown";
  EXPECT_EQ(current, 3);
  EXPECT_EQ(Federtest(0.000005f, 1, current), 1) << "another direction";
  EXPECT_EQ(current, 1);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].rfind("Der Federwert muß größer als 0 sein.", 0), 0u) << shown[1];
}

// Every message of the two steps and the column window has its text.
TEST_F(InputMessages, EveryMessageHasItsText) {
  const std::vector<std::pair<int, std::string>> messages{{message_value_not_positive, "Der Wert"},
                                                          {message_no_such_section, "Diese Querschnittsnummer"},
                                                          {message_no_column, "Am Knoten"},
                                                          {message_kind_out_of_range, "Als Lagerart"},
                                                          {message_no_fixed_bearing, "Mindestens"},
                                                          {message_spring_missing, "Der Federwert"},
                                                          {message_free_inner_node, "Die Lagerart 3"},
                                                          {message_mixed_columns, "Beide Stützen"},
                                                          {-112, "Für die gewählten"},
                                                          {message_options_not_saved, "Die Voreinstellungen konnten"},
                                                          {-50, "Lagerart 0 bis 9"},
                                                          {-67, "Stützen unter"},
                                                          {-84, "Voreinstellung"}};
  for (const auto& [n, start] : messages) {
    shown.clear();
    framework::Pomoc(n);
    ASSERT_EQ(shown.size(), 1u) << n;
    EXPECT_EQ(shown[0].rfind(start, 0), 0u) << n << ": " << shown[0];
  }
}

std::string text_line(int mask, int n) {
  framework::rdmsk(st_bd.input_mask_file, mask);
  return platform::oem_to_utf8(framework::msktxt(n));
}

TEST_F(InputMessages, MaskTextsWhereTheStepsTakeThem) {
  // The direction letter stands in column 13 of the title's second line.
  EXPECT_EQ(text_line(61, 3).substr(12, 1), "X");
  EXPECT_EQ(text_line(61, 12).substr(4, 1), "S") << "hot key of the sketch button";
  EXPECT_EQ(text_line(62, 4).substr(0, 3), "3 -");
  EXPECT_EQ(text_line(62, 19).substr(0, 3), "9 -");
  EXPECT_EQ(text_line(62, 13).substr(0, 3), "3 -");
  // The node number goes into characters 21 and 22 of the window's title.
  EXPECT_EQ(platform::utf8_to_oem(text_line(69, 1)).substr(0, 23), platform::utf8_to_oem("Stützen am Knoten      "));
  framework::rdmsk(st_bd.input_mask_file, 68);
  EXPECT_EQ(framework::mskpar(5), 8);
  EXPECT_EQ(framework::mskpar(8), 74);
  // Captions of the option boxes fit their 34 cells; the presets of group
  // 2 start in column 35.
  for (int mask : {83, 86}) {
    for (int n = 1; n <= (mask == 86 ? 24 : 19); ++n) {
      const std::string line = text_line(mask, n);
      EXPECT_LE(platform::utf8_to_oem(line).find_last_not_of(' ') + 1, n <= 3 ? 80u : 34u) << mask << "/" << n;
    }
    framework::rdmsk(st_bd.input_mask_file, mask);
    EXPECT_EQ(Opttext(1, 1).substr(0, 11), "Alle Bilder");
    EXPECT_EQ(Opttext(3, 1).substr(0, 11), "Eigene Wahl");
    EXPECT_EQ(Opttext(2, 0).substr(0, 18), "Alle Kombinationen");
  }
  EXPECT_EQ(text_line(86, 17).rfind("Stirnplattenstöße", 0), 0u);
  EXPECT_EQ(text_line(83, 15).substr(0, 12), "Durchbiegung");
}

// Mode 1 draws a box in the state of its word and never toggles it; a box
// without a hot key is not tested in mode 2.
TEST_F(InputMessages, OptionBoxesKeepTheirWordWithoutAHit) {
  framework::Eas();
  for (int word : {0, 1}) {
    int w = word, code = -7;
    Optknopf(7, 11, "Querschnittswerte", 34, 1, code, 1, w);
    EXPECT_EQ(w, word);
    Optknopf(7, 11, "Querschnittswerte", 34, 0, code, 2, w);
    EXPECT_EQ(w, word);
    EXPECT_EQ(code, -7);
  }
}

}  // namespace

namespace {

// The selector's buttons in cell units: x nine buttons 7 wide from
// 8i + 3.5, y and z 6 wide from 7i + 4.5 (ten in z), all 3 high from 19.5.
TEST(SupportSelector, ButtonUnderThePoint) {
  struct Case {
    double x, y;
    int direction, button;
  } cases[] = {
      {3.5, 19.5, 1, 0},    {10.5, 22.5, 1, 0},  // the corners of the first x button
      {11.0, 21.0, 1, -1},  {11.6, 21.0, 1, 1},  // the gap between two x buttons, then the second
      {70.0, 21.0, 1, 8},   {74.6, 21.0, 1, -1},  // the last x button, and beyond it
      {3.4, 21.0, 1, -1},   {5.0, 19.4, 1, -1},   // left of the first, above the row
      {5.0, 22.6, 3, -1},                         // below the row
      {4.5, 21.0, 3, 0},    {34.5, 21.0, 3, 4},  // z: the first and the fifth
      {67.5, 21.0, 3, 9},   {67.5, 21.0, 2, -1},  // the tenth only in z
      {10.8, 21.0, 2, -1},  {11.5, 21.0, 2, 1},  // the gap between y buttons 0 and 1
  };
  for (const Case& c : cases)
    EXPECT_EQ(selector_button_at(c.x, c.y, c.direction), c.button) << c.x << " " << c.y << " d" << c.direction;
}

}  // namespace

namespace {

// The section list of the column window over ten sections numbered 20
// down to 11 (list order is not number order): the list shows eight items
// and scrolls; every item picks its own section's number.
class ColumnSectionList : public beam_test::BeamProgram {
 protected:
  void SetUp() override {
    BeamProgram::SetUp();
    mpull.mask_name = platform::Text<10>("stahtr");
    strein.Istr[19] = 10;
    for (int k = 0; k < 10; ++k) strein.Qszuord[static_cast<std::size_t>(k)] = {20 - k, 0};
    framework::field_seams().read_event = [this](std::string&, int) { return read(); };
  }
  void TearDown() override {
    framework::field_seams() = framework::FieldSeams{};
    framework::list_fill_hook() = nullptr;
    BeamProgram::TearDown();
  }
  // Special keys by scan code, then Enter; Esc once the keys are used up.
  int read() {
    maske.event_state = 1;
    maske.button_state = 0;
    if (keys.empty()) {
      if (++reads_after > 20) throw std::runtime_error("the field does not end");
      maske.last_scan_code = 1;
      return 27;
    }
    const int k = keys.front();
    keys.pop_front();
    if (k == 13) {
      maske.last_scan_code = 0;
      return 13;
    }
    maske.last_scan_code = k;
    return 0;
  }
  std::deque<int> keys;
  int reads_after = 0;
};

TEST_F(ColumnSectionList, EveryItemPicksItsOwnSectionAlsoAfterScrolling) {
  constexpr int down = 80;
  // Item k + 1 of the list (k Down moves from "0 - Allgemein") is section
  // 21 - k for k = 1 .. 10: items 9 and 10 lie beyond the eight shown.
  for (int moves : {1, 7, 8, 9, 10}) {
    keys.assign(static_cast<std::size_t>(moves), down);
    keys.push_back(13);
    reads_after = 0;
    float value = 0.0f;
    int iret = 0;
    Stielqs(12, 2, value, 0.0f, 2, iret);
    EXPECT_EQ(iret, 0) << moves;
    EXPECT_EQ(value, static_cast<float>(21 - moves)) << moves << " moves down";
  }
}

}  // namespace
