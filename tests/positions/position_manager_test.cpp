// The position manager's menu with scripted keys: the picks beyond the
// manager's own, the entries a program registers, Esc and the output of a
// position with and without a print list.

#include "positions/position_manager.h"

#include <gtest/gtest.h>

#include <deque>

#include "framework/core/plan_list.h"
#include "framework/core/start_hooks.h"
#include "framework/window/field_seams.h"
#include "framework/window/pulldown.h"
#include "incl/comdru.h"
#include "incl/comnam.h"
#include "incl/comzus.h"
#include "incl/mskcom.h"
#include "incl/rdpull.h"
#include "platform/system/codepage.h"
#include "positions_fixture.h"
#include "services/general/position_lock.h"
#include "tests/framework/mask_screen_fixture.h"
#include "tests/framework/scripted_events.h"

namespace {

using namespace positions;
using fixture::ch;
using fixture::Ev;
using positions_fixture::saved_position;
namespace fs = std::filesystem;

struct Chained {
  std::string command;
};

struct Screen : fixture::MaskScreen {
  void TestBody() override {}
  void prepare() { set_up(640, 350, 640, 350, 0); }
  static std::string text() { return dump(); }
};

std::string row_of(const std::string& dump, int row) {
  std::size_t at = 0;
  for (int r = 1; r < row; ++r) at = dump.find('\n', at) + 1;
  return dump.substr(at, dump.find('\n', at) - at);
}

std::vector<std::string> lines_of(const std::string& bytes) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < bytes.size();) {
    std::size_t end = bytes.find('\n', at);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    at = end + 1;
  }
  return lines;
}

class Manager : public positions_fixture::Project {
 protected:
  void SetUp() override {
    Project::SetUp();
    screen.prepare();
    mskcom = Mskcom{};
    rdpull_com = RdpullCom{};
    comnam = Comnam{};
    comnam.registration[10] = 1;
    COMZUS = Comzus{};
    const std::string masks = fixture::read_bytes(fs::path(QUENDRA_SOURCE_DIR) / "data" / "masks" / "hoqf.msk");
    fixture::write_bytes(drive('C') / "QUENDRA" / "HOQF.MSK", platform::utf8_to_oem(masks));
    fixture::write_bytes(program_dir / "stapcom", "");
    // The program names: record 418 - 64 names the steel-beam program.
    std::string names(354 * 58, ' ');
    names.replace(353 * 58, 42, "kavo1.EXE   KAVO        Stahltraeger DIN");
    fixture::write_bytes(program_dir / "pronamew", names);
    commal.program_code = Text<5>("K.418");
    commal.program_codes.fill(Text<5>("K.418"));
    commal.program_table[0] = Text<12>("kavo1.EXE");
    commal.number_of_plans = 1;
    framework::field_seams() = framework::FieldSeams{};
    framework::field_seams().read_event = [this](std::string&, int) {
      screens.push_back(Screen::text());
      return fixture::next_scripted_event(script, 4);
    };
    framework::end_hooks().end_and_chain = [](const std::string& command) { throw Chained{command}; };
  }
  void TearDown() override {
    services::release_all_position_locks();
    framework::field_seams() = framework::FieldSeams{};
    comnam = Comnam{};
    COMZUS = Comzus{};
    Project::TearDown();
  }
  void keys(const std::string& typed) {
    for (char c : typed) script.push_back(ch(c));
  }
  // Runs the manager: the state word it returns with, or "chain <command>".
  std::string run() {
    framework::Plnini();
    try {
      Mask();
      return std::to_string(commal.manager_state);
    } catch (const Chained& c) {
      return "chain " + c.command;
    } catch (const fixture::Stopped& s) {
      std::string told;
      for (const auto& box : host.boxes) told += " | " + box.text;
      return "stopped " + std::to_string(s.exit_code) + told;
    }
  }
  std::vector<std::string> stapcom() const { return lines_of(fixture::read_bytes(program_dir / "stapcom")); }

  Screen screen;
  std::deque<Ev> script;
  std::vector<std::string> screens;
};

TEST_F(Manager, RegisteredEntriesFollowTheManagersPicks) {
  write_plan_list({saved_position("1.01").bytes()});
  comnam.registration[0] = 9;
  comnam.registration[1] = 10;
  comnam.entry_texts[0] = Text<50>(" Profilbibliothek          9 ");
  comnam.entry_texts[1] = Text<50>(" Querschnitte             10 ");
  keys("6\r");
  EXPECT_EQ(run(), "10");
  // Six items from row 8 (the list does not move up for six), the entries
  // numbered 5 and 6 in column 28.
  ASSERT_FALSE(screens.empty());
  const std::string& menu = screens.front();
  EXPECT_NE(row_of(menu, 11).find("Ausgabe"), std::string::npos) << menu;
  const std::string item_5 = row_of(menu, 12);
  const std::string item_6 = row_of(menu, 13);
  ASSERT_GE(item_5.size(), 53u) << menu;
  EXPECT_NE(item_5.find("Profilbibliothek"), std::string::npos);
  EXPECT_EQ(item_5.substr(51, 2), " 5") << item_5;
  EXPECT_NE(item_6.find("Querschnitte"), std::string::npos);
  EXPECT_EQ(item_6.substr(51, 2), " 6") << item_6;
}

// A typed number that names no item of the list is the pick itself, not
// the item under the cursor: the manager's state word is the pick + 4.
TEST_F(Manager, PicksWithoutAnItemGiveTheirOwnStateWord) {
  struct Case {
    const char* typed;
    const char* state;
  };
  const Case cases[] = {{"5\r", "9"}, {"6\r", "10"}, {"42\r", "46"}, {"99\r", "103"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    write_plan_list({saved_position("1.01").bytes()});
    script.clear();
    screens.clear();
    keys(c.typed);
    EXPECT_EQ(run(), c.state);
  }
}

TEST_F(Manager, RegisteredStateTakesThePickBeforeItsOwnAction) {
  write_plan_list({saved_position("1.01").bytes()});
  comnam.registration[0] = 7;  // the program handles pick 4 (output) itself
  keys("4\r");
  EXPECT_EQ(run(), "7");
  EXPECT_EQ(fixture::read_bytes(program_dir / "stapcom"), "");
}

TEST_F(Manager, MoreThanNineItemsTakeTwoColumnsAndMoveTheListUp) {
  write_plan_list({saved_position("1.01").bytes()});
  comnam.registration[0] = 14;  // item 10
  comnam.entry_texts[0] = Text<50>(" Zehnter Eintrag          14 ");
  keys("10\r");
  EXPECT_EQ(run(), "14");
  ASSERT_FALSE(screens.empty());
  const std::string& menu = screens.front();
  // Ten items: the list moves up by (10 - 6) / 2 = 2 rows, from row 6;
  // item 10 in row 15 with its number in columns 27-28.
  EXPECT_NE(row_of(menu, 6).find("eue Position"), std::string::npos) << menu;
  const std::string item_10 = row_of(menu, 15);
  EXPECT_NE(item_10.find("Zehnter Eintrag"), std::string::npos) << menu;
  ASSERT_GE(item_10.size(), 53u);
  EXPECT_EQ(item_10.substr(51, 2), "10");
}

TEST_F(Manager, EscWritesTheCommandFileAndEndsTheProgram) {
  write_plan_list({saved_position("1.01").bytes()});
  compos.position_number = 1;
  compos.position_name = Text<16>("1.01");
  comnam.footer_lines[0] = Text<80>("Fusszeile eins");
  comnam.footer_lines[1] = Text<80>("Fusszeile zwei");
  script.push_back(ch(fixture::esc));
  EXPECT_EQ(run(), "chain ENDE ");
  const auto lines = stapcom();
  ASSERT_EQ(lines.size(), 43u);
  EXPECT_EQ(lines[21].substr(0, 1), "1");  // state word
  EXPECT_EQ(lines[24].substr(0, 1), "1");  // position number
  EXPECT_EQ(lines[33], "1.01            ");
  EXPECT_EQ(lines[34], "kavo1.EXE   ");
  // The writer blanks lines 38 and 39; the footer lines stay for the menu.
  EXPECT_EQ(comnam.footer_lines[0].trimmed(), "Fusszeile eins");
  EXPECT_EQ(comnam.footer_lines[1].trimmed(), "Fusszeile zwei");
  const std::string lposn = fixture::read_bytes(project / "LPOSN");
  EXPECT_EQ(lines_of(lposn)[1], "1.01            ");
}

TEST_F(Manager, OutputWithoutPrintListReturnsState5WithTheFilesCopied) {
  write_plan_list({saved_position("1.01").bytes()});
  fixture::write_bytes(project / "dat0001.001", "Eingabe 1.01\r\n");
  // Pick 4, the name, the end button.
  keys("4\r1.01\r\r");
  EXPECT_EQ(run(), "5");
  EXPECT_EQ(compos.position_number, 1);
  EXPECT_EQ(compos.position_name.trimmed(), "1.01");
  EXPECT_EQ(fixture::read_bytes(program_dir / "arb1"), "Eingabe 1.01\r\n");
  const auto lines = stapcom();
  ASSERT_EQ(lines.size(), 43u);
  EXPECT_EQ(lines[21].substr(0, 1), "5");
  EXPECT_EQ(lines[3].substr(0, 1), "1");  // print slot 3
}

TEST_F(Manager, OutputWithPrintListChainsToTheTextOutput) {
  auto record = saved_position("1.01");
  record.flags = "10100000000000000000";
  write_plan_list({record.bytes()});
  fixture::write_bytes(project / "dat0001.001", "Eingabe 1.01\r\n");
  fixture::write_bytes(project / "dat0001.003", "Liste\r\n");
  keys("4\r1.01\r\r");
  EXPECT_EQ(run(), "chain DUVO");
  EXPECT_EQ(stapcom()[21].substr(0, 1), "7");
}

TEST_F(Manager, OutputOfAnUnknownNameShowsTheMessageAndAsksAgain) {
  write_plan_list({saved_position("1.01").bytes()});
  keys("4\r9.99\r");
  script.push_back(ch(fixture::esc));  // back to the menu
  script.push_back(ch(fixture::esc));  // and out
  EXPECT_EQ(run(), "chain ENDE ");
  ASSERT_FALSE(host.boxes.empty());
  EXPECT_NE(host.boxes.front().text.find("keine Position dieses Programms"), std::string::npos);
}

}  // namespace

namespace {

// The names the dialogs refuse, each with its message, and the dialog
// asks again (Esc twice: back to the menu and out).
TEST_F(Manager, DialogsRefuseNamesTheyCannotUse) {
  const struct {
    std::string typed;
    std::string message;
  } cases[] = {
      {"1\r1.01\r", "Der Name ist schon vergeben"},                     // new position: name in use
      {"2\r9.99\r", "keine Position dieses Programms"},                 // open: not a position of the program
      {"2\r1.01\r1\r1.02\r", "Unter diesem Namen kann nicht kopiert"},  // copy target in use
  };
  for (const auto& c : cases) {
    write_plan_list({saved_position("1.01").bytes(), saved_position("1.02").bytes()});
    fixture::write_bytes(project / "dat0001.001", "Eingabe 1.01\r\n");
    host.boxes.clear();
    script.clear();
    keys(c.typed);
    script.push_back(ch(fixture::esc));
    script.push_back(ch(fixture::esc));
    EXPECT_EQ(run(), "chain ENDE ") << c.typed;
    ASSERT_EQ(host.boxes.size(), 1u) << c.typed;
    EXPECT_NE(host.boxes.front().text.find(c.message), std::string::npos) << host.boxes.front().text;
    EXPECT_FALSE(fs::exists(project / "dat0002.001"));
  }
}

}  // namespace

namespace {

// The plan list says the position has its data file, but the file cannot
// be copied: the position is not opened (its work file never holds another
// position's input), the user is told, the dialog asks again.
TEST_F(Manager, OpenStopsWhenTheDataFileCannotBeCopied) {
  write_plan_list({saved_position("1.01").bytes()});
  fixture::write_bytes(program_dir / "arb1", "Eingabe einer anderen Position\r\n");
  keys("2\r1.01\r\r\r");  // name, copy switch 0, end button
  script.push_back(ch(fixture::esc));
  script.push_back(ch(fixture::esc));
  EXPECT_EQ(run(), "chain ENDE ");
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_NE(host.boxes.front().text.find("dat0001.001"), std::string::npos) << host.boxes.front().text;
  EXPECT_NE(host.boxes.front().text.find("nicht geöffnet"), std::string::npos);
  EXPECT_FALSE(fs::exists(program_dir / "arb1"));
  EXPECT_NE(commal.manager_state, 3);
}

}  // namespace

namespace {

// The series programs read the variants of the masks (200 + n, messages
// -2000 + n): the same dialogs.
TEST_F(Manager, SeriesProgramsUseTheMaskVariants) {
  write_plan_list({saved_position("1.01").bytes()});
  que_pos.variant = 1;
  keys("1\r1.01\r");
  script.push_back(ch(fixture::esc));
  script.push_back(ch(fixture::esc));
  EXPECT_EQ(run(), "chain ENDE ");
  ASSERT_FALSE(screens.empty());
  EXPECT_NE(screens.front().find("Positionsverwaltung"), std::string::npos);  // mask 219
  ASSERT_EQ(host.boxes.size(), 1u);                                           // message -2101
  EXPECT_NE(host.boxes.front().text.find("Der Name ist schon vergeben"), std::string::npos);
  bool new_frame = false;
  for (const auto& s : screens) new_frame = new_frame || s.find("die erste freie Nummer") != std::string::npos;
  EXPECT_TRUE(new_frame);  // masks 213 and 205
}

}  // namespace

namespace {

class SinglePosition : public Manager {
 protected:
  // Modifi with the name: the state word, or "stopped" when it ended the
  // program.
  std::string modifi(Text<16>& name) {
    framework::Plnini();
    commal.manager_state = 3;
    try {
      Modifi(name);
      return std::to_string(commal.manager_state);
    } catch (const fixture::Stopped&) {
      return "stopped";
    }
  }
};

TEST_F(SinglePosition, OutputFlagOpensThePositionWithState5) {
  write_plan_list({saved_position("1.01").bytes()});
  fixture::write_bytes(project / "dat0001.001", "Eingabe 1.01\r\n");
  que_mqw.start_batch_run = 1;
  Text<16> name("1.01");
  EXPECT_EQ(modifi(name), "5");
  EXPECT_EQ(compos.single_position, 1);
  EXPECT_EQ(compos.position_number, 1);
  EXPECT_EQ(fixture::read_bytes(program_dir / "arb1"), "Eingabe 1.01\r\n");
  EXPECT_EQ(name.trimmed(), "1.01");
}

TEST_F(SinglePosition, NewPositionPassRunsOnceFromABlankName) {
  write_plan_list({saved_position("1.01").bytes()});
  que_mqw.start_new_position = 1;
  Text<16> name("XXXXXXXXXXXXXXXX");
  // Esc in the name field ends the program; the field started blank.
  script.push_back(ch(fixture::esc));
  EXPECT_EQ(modifi(name), "stopped");
  ASSERT_FALSE(screens.empty());
  EXPECT_EQ(row_of(screens.front(), 6), "  Position:");
  // A pass that was started ends the program at the next call.
  Text<16> done("3918462057");
  script.clear();
  EXPECT_EQ(modifi(done), "stopped");
}

TEST_F(SinglePosition, NamesThatAreNoPositionEndTheProgram) {
  write_plan_list({saved_position("1.01").bytes()});
  Text<16> unknown("9.99");
  EXPECT_EQ(modifi(unknown), "stopped");
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes.front().text, "9.99             POSITION NICHT VORHANDEN");
  // The command line: 17 characters or a character outside the suite's
  // set name no position and are not cut to one.
  Text<16> name;
  EXPECT_FALSE(name_from_argument("1.01XXXXXXXXXXXXX", name));
  EXPECT_FALSE(name_from_argument("1.01\xe2\x82\xac", name));  // the euro sign
  EXPECT_TRUE(name_from_argument("Pos. 1.01", name));
  EXPECT_EQ(name.trimmed(), "Pos. 1.01");
  EXPECT_TRUE(name_from_argument("Stütze 1", name));
  EXPECT_EQ(name.view().substr(0, 8), "St\xfctze 1");  // window character set
}

}  // namespace

namespace {

// A program that asks a sub-choice (comnam word 11 = 2): the new-position
// dialog takes it after the name; the description follows, the position is
// prepared with state 1.
TEST_F(Manager, NewPositionWithSubChoice) {
  write_plan_list({saved_position("1.01").bytes()});
  comnam.registration[10] = 2;
  commal.sub_choice = 1;
  keys("1\r1.07\r2\r\r");             // pick, name, sub-choice 2, end button
  script.push_back(fixture::sc(81));  // the description: PgDn to its end button
  script.push_back(fixture::sc(81));  // and PgDn there
  EXPECT_EQ(run(), "1");
  EXPECT_EQ(commal.sub_choice, 2);
  EXPECT_EQ(compos.position_number, 2);  // the first free slot
  EXPECT_EQ(compos.position_name.trimmed(), "1.07");
  EXPECT_EQ(compos.program_flags[0], '1');
  EXPECT_TRUE(fs::exists(program_dir / "arb0"));
  EXPECT_FALSE(fs::exists(program_dir / "arb16"));
}

}  // namespace
