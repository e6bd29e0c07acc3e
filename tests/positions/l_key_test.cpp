// The "L" key in a numeric field, with scripted keys on the mask screen:
// the position list (only positions with result values, filtered by the
// program bits), the value list of the picked position (the line filter, a
// scrolled list of twelve lines), the picked value in the field, the place
// of the list at the screen's edges, a project change, the failures, and
// the selection list's scratch file left alone.

#include <gtest/gtest.h>

#include <deque>

#include "framework/core/demo_installation.h"
#include "framework/window/field_input.h"
#include "framework/window/field_seams.h"
#include "framework/window/pulldown.h"
#include "incl/maske.h"
#include "incl/mpull.h"
#include "incl/mskcom.h"
#include "positions/demo_positions.h"
#include "positions/value_lists.h"
#include "positions/values_from_positions.h"
#include "positions_fixture.h"
#include "tests/framework/mask_screen_fixture.h"
#include "tests/framework/scripted_events.h"

namespace {

using namespace positions;
using fixture::ch;
using fixture::down;
using fixture::enter;
using fixture::Ev;
using fixture::padded;
using fixture::sc;
using positions_fixture::saved_position;
namespace fs = std::filesystem;

struct Screen : fixture::MaskScreen {
  void TestBody() override {}
  void prepare() { set_up(640, 350, 640, 350, 0); }
  static std::string text() { return dump(); }
};

// Row of a screen dump, blank-padded to 80 columns.
std::string row_of(const std::string& dump, int row) {
  std::size_t at = 0;
  for (int r = 1; r < row; ++r) at = dump.find('\n', at) + 1;
  return padded(dump.substr(at, dump.find('\n', at) - at), 80);
}

// A value line: name 1-15, type 16-18, the value in 20-27.
std::string value_line(const std::string& name, const std::string& type, const std::string& value) {
  return padded(name, 15) + padded(type, 3) + " " + value + "\r\n";
}

// One PLANN record with program flag 7 and the program-bit characters.
std::string plan_record(const std::string& name, bool values, const std::string& bits) {
  auto r = saved_position(name);
  r.flags = values ? "10000010000000000000" : "10000000000000000000";
  r.text_3 = bits;
  return r.bytes();
}

std::string positn_record(const std::vector<std::string>& slots) {
  std::string record;
  for (std::size_t k = 0; k < 20; ++k) record += padded(k < slots.size() ? slots[k] : "xxxxxxxxxxxxxxxx", 30);
  return record;
}

class LKeyField : public positions_fixture::Project {
 protected:
  void SetUp() override {
    Project::SetUp();
    screen.prepare();
    mskcom = Mskcom{};
    framework::reset_beep_count();
    framework::field_seams() = framework::FieldSeams{};
    framework::field_seams().read_event = [this](std::string&, int) {
      screens.push_back(Screen::text());
      return fixture::next_scripted_event(script, 4);
    };
    install_l_key_list();
    // Plan 1: "Traeger 1" with values (program bit 2), "Stuetze 2" without
    // values (bit 2), slot 3 free, "Wand 4" with values (bit 1), "Decke 5"
    // with values (bit 2).
    write_plan_list({plan_record("Traeger 1", true, "\x02"), plan_record("Stuetze 2", false, "\x02"),
                     std::string(400, ' '), plan_record("Wand 4", true, "\x01"), plan_record("Decke 5", true, "\x02")});
    fixture::write_bytes(project / "POSITN",
                         positn_record({"Traeger 1", "Stuetze 2", "xxxxxxxxxxxxxxxx", "Wand 4", "Decke 5"}));
    fixture::write_bytes(project / "STEUERN", "   1\r\n");
    fixture::write_bytes(program_dir / "NAMPR.TXT", "C:\\QUENDRA\\W1\\D1\\\r\n");
    fixture::write_bytes(project / "DAT0005.007",
                         value_line("max M", "M  ", "  56.250") + value_line("Auflager A", "V  ", "  37.500") +
                             value_line("Text", "V  ", "  keiner") + value_line("Auflager B", "V  ", "  12.250"));
    std::string twelve = value_line("My Feld", "MX ", "  12.500");
    for (int k = 1; k <= 12; ++k) {
      char value[9];
      std::snprintf(value, sizeof value, "%8.3f", k * 1.5);
      twelve += value_line("Wert " + std::to_string(k), "N  ", value);
    }
    fixture::write_bytes(project / "DAT0001.007", twelve);
  }
  void TearDown() override {
    framework::field_seams() = framework::FieldSeams{};
    framework::list_fill_hook() = nullptr;
    maske.program_selection = {255, 255, 255, 255};
    Project::TearDown();
  }
  void run(std::vector<Ev> events) { script.assign(events.begin(), events.end()); }

  // A numeric field "F10.3" of 10 columns that accepts the "L" key; the
  // program selects the programs of bit 2 and the line filter.
  float field(int column, int row, const std::string& filter, float value = 0.0f, bool program_bit_2 = true) {
    mpull.l_key_words[0] = 1;
    mpull.l_filter.assign(filter);
    if (program_bit_2) Lmslun("01", 2);
    int iret = 0;
    float result = 0.0f;
    framework::Numein(column, row, 5, "F10.3", value, 0.0f, iret, 0, result, -1.0e30f, 1.0e30f);
    code = iret;
    return result;
  }

  // The state of a field being edited for a direct call of Lmlast.
  static void editing(int row, int first_column, int n) {
    mskcom.field_row = row;
    mskcom.first_column = first_column;
    mskcom.last_column = first_column + n - 1;
    mpull.l_key_words[0] = 1;
  }

  Screen screen;
  std::deque<Ev> script;
  std::vector<std::string> screens;
  int code = -1;
};

TEST_F(LKeyField, PositionThenValuePickedIntoTheField) {
  const std::string selection_list = std::string(36, 'S') + std::string(36, 'T');
  fixture::write_bytes(program_dir / "POS_DUM", selection_list);

  // "L": the positions; Down twice and Enter: "Decke 5"; Down twice and
  // Enter: its second value line of type "V  ".
  run({ch('L'), sc(down), sc(down), ch(enter), sc(down), sc(down), ch(enter)});
  const float result = field(30, 5, "V  ", 3.0f);
  EXPECT_FLOAT_EQ(result, 12.25f);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(framework::beep_count(), 0);

  ASSERT_GE(screens.size(), 5u);
  // The position list two rows below the field: flag 7 and program bit 2.
  const std::string positions = screens[1];
  EXPECT_EQ(row_of(positions, 7).substr(29, 18), padded(" Traeger 1", 18)) << positions;
  EXPECT_EQ(row_of(positions, 8).substr(29, 18), padded(" Decke 5", 18)) << positions;
  EXPECT_EQ(positions.find("Stuetze 2"), std::string::npos);
  EXPECT_EQ(positions.find("Wand 4"), std::string::npos);
  // The value list: the lines of type "V  " with a number, 28 columns.
  const std::string values = screens[4];
  EXPECT_EQ(row_of(values, 7).substr(29, 28), " Auflager A      =   37.500 ") << values;
  EXPECT_EQ(row_of(values, 8).substr(29, 28), " Auflager B      =   12.250 ") << values;
  EXPECT_EQ(values.find("keiner"), std::string::npos);
  EXPECT_EQ(values.find("56.250"), std::string::npos);
  EXPECT_EQ(values.find("Decke 5"), std::string::npos);  // the position list is closed
  // The field shows the picked value.
  EXPECT_NE(row_of(Screen::text(), 5).find("12.250"), std::string::npos) << Screen::text();

  // The selection list's scratch file is untouched, and the "L" key made
  // no file of that name in any spelling.
  EXPECT_EQ(fixture::read_bytes(program_dir / "POS_DUM"), selection_list);
  for (const auto& entry : fs::directory_iterator(program_dir)) {
    std::string name = entry.path().filename().string();
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (name == "POS_DUM") {
      EXPECT_EQ(entry.path().filename(), "POS_DUM");
    }
  }
}

// On the demo installation as mkdemo leaves it: of its positions only
// 1.02 has result values; its "max M" (q L^2 / 8 = 9 * 36 / 8 = 40.5 kNm)
// is picked into the field.
TEST_F(LKeyField, DemoPosition102sValuePicked) {
  framework::DemoResult demo =
      framework::build_demo_installation(std::string(QUENDRA_SOURCE_DIR) + "/data/demo", root.string());
  ASSERT_TRUE(demo.ok) << (demo.errors.empty() ? "" : demo.errors.front());
  compute_demo_positions(root.string(), demo);
  ASSERT_TRUE(demo.ok) << (demo.errors.empty() ? "" : demo.errors.front());

  run({ch('l'), sc(down), ch(enter), sc(down), ch(enter)});
  EXPECT_FLOAT_EQ(field(20, 6, "   ", 0.0f, false), 40.5f);
  ASSERT_GE(screens.size(), 4u);
  EXPECT_EQ(row_of(screens[1], 8).substr(19, 18), padded(" 1.02", 18)) << screens[1];
  EXPECT_EQ(row_of(screens[1], 9).substr(19, 18), std::string(18, ' ')) << screens[1];
  EXPECT_EQ(row_of(screens[3], 8).substr(19, 28), " max M           =   40.500 ") << screens[3];
  EXPECT_EQ(row_of(screens[3], 9).substr(19, 28), " Auflager A      =   27.000 ") << screens[3];
}

TEST_F(LKeyField, TwelveValueLinesShowTenAndScroll) {
  editing(5, 30, 10);
  mpull.l_filter.assign("N  ");
  // The position list closed by a pick of position 1.
  mpull.l_buffer.assign("L  ");
  mpull.list_state = -1;
  mpull.chosen_value = 1.0f;
  std::string text = "         L";
  ASSERT_EQ(Lmlast(text, 10), 1);
  EXPECT_EQ(text, std::string(10, ' '));
  EXPECT_EQ(mpull.l_buffer.str(), "LL ");
  EXPECT_EQ(mpull.item_count, 10);
  EXPECT_EQ(mpull.total_count, 12);
  EXPECT_EQ(mpull.width, 28);
  EXPECT_EQ(mpull.item_texts[0].str().substr(0, 28), " Wert 1          =    1.500 ");
  EXPECT_EQ(mpull.item_codes[0], 2008);  // the value part is characters 20-27
  EXPECT_FLOAT_EQ(mpull.item_values[9], 15.0f);

  framework::Lmpula(1);
  EXPECT_EQ(mpull.scroll_mode, 1);
  EXPECT_EQ(framework::Lmpscr(5), 2);  // two lines are left to scroll
  EXPECT_EQ(mpull.first_shown, 3);
  EXPECT_EQ(mpull.item_texts[0].str().substr(0, 16), " Wert 3         ");
  EXPECT_EQ(mpull.item_texts[9].str().substr(0, 16), " Wert 12        ");
  EXPECT_FLOAT_EQ(mpull.item_values[9], 18.0f);

  // Filter "M  ": the line of type "MX ".
  framework::Lmpula(0);
  framework::Lmpull();
  editing(5, 30, 10);
  mpull.l_filter.assign("M  ");
  mpull.l_buffer.assign("L  ");
  mpull.list_state = -1;
  mpull.chosen_value = 1.0f;
  ASSERT_EQ(Lmlast(text, 10), 1);
  EXPECT_EQ(mpull.item_count, 1);
  EXPECT_EQ(mpull.total_count, 1);
  EXPECT_EQ(mpull.item_texts[0].str().substr(0, 28), " My Feld         =   12.500 ");
}

TEST_F(LKeyField, TwelvePositionsShowTenAndScroll) {
  // Plan 1: twelve positions with values, the odd ones of program bit 2,
  // the even ones of bit 1; plan 2: twelve more of bit 2.
  std::vector<std::string> records;
  std::vector<std::string> plan_1, plan_2;
  for (int k = 1; k <= 20; ++k) {
    const std::string name = "P" + std::to_string(k);
    records.push_back(k <= 12 ? plan_record(name, true, k % 2 == 1 ? "\x02" : "\x01") : std::string(400, ' '));
    plan_1.push_back(k <= 12 ? name : "xxxxxxxxxxxxxxxx");
  }
  for (int k = 21; k <= 32; ++k) {
    records.push_back(plan_record("P" + std::to_string(k), true, "\x02"));
    plan_2.push_back("P" + std::to_string(k));
  }
  write_plan_list(records);
  fixture::write_bytes(project / "POSITN", positn_record(plan_1) + positn_record(plan_2));
  fixture::write_bytes(project / "STEUERN", "   2\r\n");

  editing(5, 30, 10);
  Lmslun("01", 2);  // 6 of plan 1, 12 of plan 2
  mpull.l_buffer.assign("   ");
  std::string text = "         L";
  ASSERT_EQ(Lmlast(text, 10), 1);
  EXPECT_EQ(mpull.item_count, 10);
  EXPECT_EQ(mpull.total_count, 18);
  EXPECT_EQ(mpull.width, 18);
  EXPECT_FLOAT_EQ(mpull.item_values[0], 1.0f);
  EXPECT_FLOAT_EQ(mpull.item_values[5], 11.0f);
  EXPECT_FLOAT_EQ(mpull.item_values[6], 21.0f);
  framework::Lmpula(1);
  EXPECT_EQ(framework::Lmpscr(3), 3);
  EXPECT_EQ(mpull.first_shown, 4);
  EXPECT_EQ(mpull.item_texts[0].str().substr(0, 17), padded(" P7", 17));
  EXPECT_FLOAT_EQ(mpull.item_values[9], 27.0f);
  EXPECT_EQ(framework::Lmpscr(10), 5);  // to the end: items 9 to 18
  EXPECT_FLOAT_EQ(mpull.item_values[9], 32.0f);
}

TEST_F(LKeyField, ListPlacedAtTheScreensEdges) {
  struct Case {
    const char* what;
    int row, first_column;
    int list_row, list_column;
  };
  // The value list of position 1: ten lines of 28 columns and a scroll bar.
  const Case cases[] = {
      {"below the field", 5, 30, 7, 30},
      {"near the bottom: above, right of the field", 20, 30, 14, 41},
      {"near column 80: left of the field", 5, 60, 7, 29},
      {"near the bottom and column 80", 20, 50, 14, 19},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    editing(c.row, c.first_column, 10);
    mpull.l_filter.assign("N  ");
    mpull.l_buffer.assign("L  ");
    mpull.list_state = -1;
    mpull.chosen_value = 1.0f;
    std::string text(10, ' ');
    ASSERT_EQ(Lmlast(text, 10), 1);
    EXPECT_EQ(mpull.list_row, c.list_row);
    EXPECT_EQ(mpull.list_column, c.list_column);
    framework::Lmpull();
  }
}

TEST_F(LKeyField, NothingToShowBeepsAndKeepsTheText) {
  editing(5, 30, 10);
  // A position without a value file: one beep, back to the position list's
  // command, the pick forgotten.
  mpull.l_buffer.assign("L  ");
  mpull.list_state = -1;
  mpull.chosen_value = 4.0f;
  mpull.total_count = 2;
  mpull.first_shown = 1;
  std::string text = "         L";
  EXPECT_EQ(Lmlast(text, 10), 2);
  EXPECT_EQ(text, "         L");
  EXPECT_EQ(framework::beep_count(), 1);
  EXPECT_EQ(mpull.l_buffer.str(), "L  ");
  EXPECT_EQ(mpull.l_key_words[1], 0);
  EXPECT_EQ(mpull.list_state, 0);
  EXPECT_EQ(mpull.total_count, 2);

  // Without the project file NAMPR.TXT the position list cannot be built.
  fs::remove(program_dir / "NAMPR.TXT");
  mpull.l_buffer.assign("   ");
  EXPECT_EQ(Lmlast(text, 10), 2);
  EXPECT_EQ(framework::beep_count(), 2);
  EXPECT_EQ(text, "         L");

  // Any other text is no command.
  text = "     12.50";
  mpull.l_buffer.assign("   ");
  EXPECT_EQ(Lmlast(text, 10), 0);
  EXPECT_EQ(mpull.l_buffer.str(), "   ");
}

TEST_F(LKeyField, ProjectChangeRebuildsThePositionList) {
  editing(5, 30, 10);
  Lmslun("01", 2);
  std::string text = "         L";
  mpull.l_buffer.assign("   ");
  ASSERT_EQ(Lmlast(text, 10), 1);
  EXPECT_EQ(mpull.item_count, 2);
  EXPECT_FLOAT_EQ(mpull.item_values[1], 5.0f);
  framework::Lmpull();

  // Project 2 (menu 119 wrote NAMPR.TXT): its one position 3 with values.
  const fs::path other = drive('C') / "QUENDRA" / "W2" / "D1";
  fixture::write_bytes(other / "PLANN", std::string(2 * 400, ' ') + padded(plan_record("Riegel 3", true, "\x02"), 400));
  fixture::write_bytes(other / "POSITN", positn_record({"xxxxxxxxxxxxxxxx", "xxxxxxxxxxxxxxxx", "Riegel 3"}));
  fixture::write_bytes(other / "STEUERN", "   1\r\n");
  fixture::write_bytes(other / "DAT0003.007", value_line("Auflager A", "V  ", "   7.000"));
  fixture::write_bytes(program_dir / "NAMPR.TXT", "C:\\QUENDRA\\W2\\D1\\\r\n");
  editing(5, 30, 10);
  Lmslun("01", 2);
  text = "         L";
  ASSERT_EQ(Lmlast(text, 10), 1);
  ASSERT_EQ(mpull.item_count, 1);
  EXPECT_EQ(mpull.item_texts[0].str().substr(0, 17), padded(" Riegel 3", 17));
  EXPECT_FLOAT_EQ(mpull.item_values[0], 3.0f);
  // Its values come from the new project's file.
  mpull.list_state = -1;
  mpull.chosen_value = 3.0f;
  ASSERT_EQ(Lmlast(text, 10), 1);
  EXPECT_EQ(mpull.item_texts[0].str().substr(0, 28), " Auflager A      =    7.000 ");
}

}  // namespace
