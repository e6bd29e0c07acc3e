// Headless runs of the position masks with scripted keys: the description
// editor, the selection list (a single choice with a pick, a multiple
// choice with marks written back), the choice mask Ms0 with a temporary
// save, the titled frame and the bind-table write after a temporary save.

#include "positions/position_masks.h"

#include <gtest/gtest.h>

#include <deque>

#include "framework/core/plan_list.h"
#include "framework/window/choice_mask.h"
#include "framework/window/events.h"
#include "framework/window/field_seams.h"
#include "framework/window/pulldown.h"
#include "incl/mskcom.h"
#include "incl/rdpull.h"
#include "platform/system/codepage.h"
#include "positions/bind_markers.h"
#include "positions/bind_table.h"
#include "positions/description_editor.h"
#include "positions/selection_dialog.h"
#include "positions/selection_list.h"
#include "positions_fixture.h"
#include "tests/framework/mask_screen_fixture.h"
#include "tests/framework/scripted_events.h"

namespace {

using namespace positions;
using fixture::ch;
using fixture::down;
using fixture::enter;
using fixture::Ev;
using fixture::sc;
using fixture::up;
using positions_fixture::PlanRecord;
using positions_fixture::saved_position;
namespace fs = std::filesystem;

constexpr int pgdn = 81;

// The mask screen of the field tests, set up from outside its own test.
struct Screen : fixture::MaskScreen {
  void TestBody() override {}
  void prepare() { set_up(640, 350, 640, 350, 0); }
  static std::string text() { return dump(); }
};

class PositionMasks : public positions_fixture::Project {
 protected:
  void SetUp() override {
    Project::SetUp();
    screen.prepare();
    mskcom = Mskcom{};
    rdpull_com = RdpullCom{};
    // The manager's mask file in the product root, one folder above the
    // program directory, in the suite's character set.
    const std::string masks = fixture::read_bytes(fs::path(QUENDRA_SOURCE_DIR) / "data" / "masks" / "hoqf.msk");
    fixture::write_bytes(drive('C') / "QUENDRA" / "HOQF.MSK", platform::utf8_to_oem(masks));
    fixture::write_bytes(
        program_dir / "ms0test.msk",
        platform::utf8_to_oem(fixture::read_bytes(fs::path(QUENDRA_TEST_DIR) / "masks" / "ms0test.msk")));
    framework::field_seams() = framework::FieldSeams{};
    framework::field_seams().read_event = [this](std::string&, int) {
      screens.push_back(Screen::text());
      return fixture::next_scripted_event(script, 4);
    };
  }
  void TearDown() override {
    framework::field_seams() = framework::FieldSeams{};
    framework::list_fill_hook() = nullptr;
    platform::records().close(8);
    Project::TearDown();
  }
  void run(std::vector<Ev> events) { script.assign(events.begin(), events.end()); }
  static std::string row_of(const std::string& dump, int row) {
    std::size_t at = 0;
    for (int r = 1; r < row; ++r) at = dump.find('\n', at) + 1;
    return dump.substr(at, dump.find('\n', at) - at);
  }

  Screen screen;
  std::deque<Ev> script;
  std::vector<std::string> screens;
  std::vector<std::vector<int>> greyed;
};

TEST_F(PositionMasks, DescriptionEditorKeepsALineOnlyOnEnter) {
  compos.position_name = Text<16>("1.02");
  Description d;
  d[0] = Text<66>("erste");
  d[1] = Text<66>("zweite");
  d[2] = Text<66>("dritte");
  // Line 1: typed over, then the arrow key moves on (the typing is lost);
  // line 2: typed and Enter (kept); line 3: typed, arrow up; PgDn goes to
  // the end button, where PgDn confirms.
  run({ch('X'), ch('Y'), sc(down), ch('N'), ch('E'), ch('U'), ch(enter), ch('Z'), sc(up), sc(pgdn), sc(pgdn)});
  const int code = Dat0edit(7, d);
  EXPECT_EQ(code, 1);
  EXPECT_EQ(d[0].trimmed(), "erste");
  EXPECT_EQ(d[1].trimmed().substr(0, 3), "NEU");
  EXPECT_EQ(d[2].trimmed(), "dritte");
  for (std::size_t k = 3; k < 25; ++k) EXPECT_EQ(d[k].trimmed(), "");
  ASSERT_FALSE(screens.empty());
  // The captions of mask 301 and the position in the status row.
  EXPECT_NE(row_of(screens.front(), 2).find("Beschreibung der Position"), std::string::npos) << screens.front();
  EXPECT_NE(row_of(screens.front(), 25).find("1.02"), std::string::npos);
  EXPECT_EQ(row_of(screens.front(), 5), "    Zeile  Beschreibung der Position");
  EXPECT_EQ(row_of(screens.front(), 7), "      erste");
}

TEST_F(PositionMasks, DescriptionEditorLeavesOnEscWithoutStoring) {
  Description d;
  d[0] = Text<66>("erste");
  run({ch('Q'), ch(fixture::esc)});
  EXPECT_EQ(Dat0edit(7, d), 3);
  EXPECT_EQ(d[0].trimmed(), "erste");
}

class SelectionDialog : public PositionMasks {
 protected:
  void SetUp() override {
    PositionMasks::SetUp();
    forget_selection_list();
    commal.number_of_plans = 1;
    commal.unit_selection_scratch = 8;
    std::vector<std::string> list;
    for (int k = 1; k <= 20; ++k) list.push_back(saved_position("P" + std::to_string(k)).bytes());
    write_plan_list(list);
    framework::Plnini();
  }
  int build(const char* pattern, int state) {
    commal.manager_state = state;
    int built = 0, count = 0;
    Posss(Text<5>("K.418"), Text<16>(pattern), built, count);
    return count;
  }
};

TEST_F(SelectionDialog, SingleChoiceWithAPick) {
  const int count = build("P1*", 5);  // P1, P10..P19
  ASSERT_EQ(count, 11);
  Text<16> name("P1*");
  int number = -1;
  run({sc(down), sc(down), ch(enter)});  // into the list at its first line, one down: P10
  const int code = Posslist(count, name, number, 1);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(name.trimmed(), "P10");
  EXPECT_EQ(number, 10);
  EXPECT_EQ(commal.field_return_code, 0);
  // 11 lines at column 59 from row 8, a blank before each name.
  ASSERT_GE(screens.size(), 1u);
  EXPECT_EQ(row_of(screens.front(), 6).substr(57), "Position wählen:");
  EXPECT_EQ(row_of(screens.front(), 8).substr(58), " P1");
  EXPECT_EQ(row_of(screens.front(), 18).substr(58), " P19");
  EXPECT_FALSE(platform::records().inquire(8).opened);  // closed outside the batch list
}

TEST_F(SelectionDialog, SixteenMatchesShowFifteenLinesAndScroll) {
  const int count = build("P*", 5);
  ASSERT_EQ(count, 20);
  Text<16> name;
  int number = 0;
  std::vector<Ev> keys;
  for (int k = 0; k < 17; ++k) keys.push_back(sc(down));  // into the list, then past its fifteenth line
  keys.push_back(ch(enter));
  run(keys);
  Posslist(count, name, number, 1);
  EXPECT_EQ(number, 17);
  EXPECT_EQ(row_of(screens.front(), 8).substr(57), " P1");  // column 58
  EXPECT_EQ(row_of(screens.front(), 22).substr(57), " P15");
  EXPECT_EQ(row_of(screens.front(), 23), "");
  EXPECT_EQ(row_of(screens.back(), 8).substr(57), " P3");  // scrolled by two lines
  EXPECT_EQ(row_of(screens.back(), 22).substr(57), " P17");
}

TEST_F(SelectionDialog, PatternBuiltAndShownInOneCall) {
  commal.manager_state = 5;
  int count = 0;
  int rebuild = 0;
  Text<16> name("P2*");
  int number = 0;
  run({sc(down), ch(enter)});
  EXPECT_EQ(Posswahl(count, name, number, rebuild, 1, Text<5>("K.418")), 0);
  EXPECT_EQ(count, 2);  // P2 and P20
  EXPECT_EQ(name.trimmed(), "P2");
  EXPECT_EQ(number, 2);
}

TEST_F(SelectionDialog, NoChoiceAndEmptyList) {
  Text<16> name("alt");
  int number = 5;
  EXPECT_EQ(Posslist(0, name, number, 1), 0);
  EXPECT_EQ(name.trimmed(), "alt");
  const int count = build("P2*", 5);
  run({ch(fixture::esc)});
  EXPECT_EQ(Posslist(count, name, number, 1), 3);
  EXPECT_EQ(number, 5);
}

TEST_F(SelectionDialog, MultipleChoiceWritesTheMarksBack) {
  const int count = build("P1*", 6);
  ASSERT_EQ(count, 11);
  // Into the list, mark the first line (Enter moves on to the second), one
  // down, mark the third, then confirm with PgDn.
  run({sc(down), ch(enter), sc(down), ch(enter), sc(pgdn)});
  Text<16> name;
  int number = 0;
  const int code = Posslist(count, name, number, 2);
  EXPECT_NE(code, 3);
  platform::records().open(8, "C:\\QUENDRA\\P1W\\pos_dum", platform::Status::Old, platform::Form::Unformatted,
                           platform::Access::Direct, 36);
  std::vector<int> marks;
  for (int r = 1; r <= count; ++r) {
    Text<5> c;
    Text<16> n;
    int mark = 0, num = 0;
    Text<8> date;
    Possrec(r, c, n, mark, num, date);
    marks.push_back(mark);
  }
  EXPECT_EQ(marks, (std::vector<int>{1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(PositionMasks, ChoiceMaskGreysTheItemsAfterTheSavedStep) {
  struct Case {
    const char* what;
    std::int16_t step;
    std::int16_t temporary;
    int choice_in;
    std::vector<Ev> keys;
    int choice_out;
  };
  const Case cases[] = {
      {"no temporary save: item 5 chosen", 0, 0, 1, {sc(down), sc(down), sc(down), sc(down), ch(enter)}, 5},
      {"saved at step 3, choice 1: item 5 cannot be chosen, 3 can", 3, 1, 1, {sc(down), sc(down), ch(enter)}, 3},
      {"saved at step 3: a typed 5 is refused, Esc keeps the choice",
       3,
       1,
       1,
       {ch('5'), ch(enter), ch(fixture::esc)},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    compos.numbers[13] = c.step;
    compos.numbers[14] = c.temporary;
    screens.clear();
    greyed.clear();
    framework::field_seams().read_event = [this](std::string&, int) {
      greyed.push_back(std::vector<int>(mpull.not_selectable.begin(), mpull.not_selectable.begin() + 5));
      return fixture::next_scripted_event(script, 4);
    };
    run(c.keys);
    int iret = -9;
    int choice = c.choice_in;
    framework::Ms0(iret, choice, "ms0test.msk", 1);
    EXPECT_EQ(choice, c.choice_out);
    ASSERT_FALSE(greyed.empty());
    const std::vector<int> expected =
        c.temporary == 1 ? std::vector<int>{0, 0, 0, 1, 1} : std::vector<int>{0, 0, 0, 0, 0};
    EXPECT_EQ(greyed.front(), expected);
  }
}

TEST_F(PositionMasks, TitledFrame) {
  Mask0(10, 4, Text<16>("1.02"), Text<50>("Position"), Text<80>("Position:  XYZ"));
  const std::string d = Screen::text();
  // The title of 8 characters from column 17 - 8/2 = 13 of the line.
  EXPECT_EQ(row_of(d, 4).substr(9), " -----------Position-------------");
  EXPECT_EQ(row_of(d, 5).substr(9), "Position:  1.02");
}

TEST_F(PositionMasks, WorkFileTakenWithThePositionInTheStatusRow) {
  install_position_mask_seams();
  compos.position_number = 2;
  compos.position_name = Text<16>("1.02");
  fixture::write_bytes(project / "dat0002.001", "Eingabe\n");
  for (const int locking : {0, 1}) {
    SCOPED_TRACE(locking);
    screen.prepare();
    commal.position_locking = locking;
    int status = -1;
    Ldatena(status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(fixture::read_bytes(program_dir / "arb1"), "Eingabe\n");
    EXPECT_EQ(row_of(Screen::text(), 25).find("1.02") != std::string::npos, locking == 1) << Screen::text();
  }
  positions::position_file_seams() = positions::PositionFileSeams{};
  framework::input_program() = framework::InputProgram{};
}

TEST_F(PositionMasks, NewMarkerNumbersOfBindCells) {
  load_bind = LoadBind{};
  Lwinit(0, 2, 3, 4);
  const auto cell = [](int i, int j, int k, int marker) {
    IBindStruct c;
    c.marker = marker;
    *bind_cell(i, j, k) = c;
  };
  cell(1, 1, 1, -1);
  cell(1, 1, 2, -3);
  cell(2, 1, 1, 1);
  Lwneunr(1, 1, 2);
  EXPECT_EQ(Lwflag(1, 1, 2), -2);  // -1 and -3 in use: the smallest free own-value number is 2
  Lwneunr(2, 1, 1);
  EXPECT_EQ(Lwflag(2, 1, 1), 2);  // bound 1 in use: 2
  Lwneunr(2, 2, 2);
  EXPECT_EQ(Lwflag(2, 2, 2), 0);  // a free cell stays free
  Lwneunr(0, 1, 1);
  Lwneunr(3, 1, 1);
  Loadbind(2, "");
}

TEST_F(PositionMasks, BindTableWrittenAfterATemporarySave) {
  install_position_mask_seams();
  compos.position_number = 5;
  load_bind = LoadBind{};
  Lwinit(1, 2, 3, 4);
  load_bind.cells[0].marker = -1;
  load_bind.cells[0].own_value = 4.0;
  load_bind.cells[0].factor = 1.0;
  ASSERT_TRUE(framework::input_program().write_bind_table);
  framework::input_program().write_bind_table(3);
  EXPECT_TRUE(load_bind.allocated);
  EXPECT_TRUE(fs::exists(project / "dat0005.016"));
  ASSERT_TRUE(framework::field_seams().bind_table_cells);
  const std::vector<int> markers = framework::field_seams().bind_table_cells();
  EXPECT_EQ(markers.size(), 24u);
  EXPECT_EQ(markers[0], -1);
  Loadbind(2, "");
  positions::position_file_seams() = positions::PositionFileSeams{};
  framework::input_program() = framework::InputProgram{};
}

}  // namespace
