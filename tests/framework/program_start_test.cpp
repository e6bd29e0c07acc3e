// Program start: the version file and the print-version letter, the
// program-name file and its readers, the footer lines, the caption, and
// Inialr on a small installation in start modes 0 and 1.

#include "framework/core/program_start.h"

#include <gtest/gtest.h>

#include "framework/core/file_open.h"
#include "incl/comdru.h"
#include "incl/comfilgr.h"
#include "incl/commal.h"
#include "incl/comnam.h"
#include "incl/compos.h"
#include "incl/que_inc.h"
#include "incl/que_mqw.h"
#include "incl/que_pos.h"
#include "incl/qwmeta.h"
#include "platform/system/codepage.h"
#include "start_fixture.h"

namespace {

using platform::Text;
namespace fs = std::filesystem;

// A pronamew record: two 12-character names, the 30-character designation,
// blank filler to 58 bytes.
std::string pronamew_record(const std::string& first, const std::string& second, const std::string& designation) {
  // The widths 12 + 12 + 30 + 4 give 58 bytes, the record length the readers pass to Openan. A
  // record is found by its offset alone, so one byte more or less would shift every record after
  // it.
  return fixture::padded(first, 12) + fixture::padded(second, 12) + fixture::padded(designation, 30) +
         std::string(4, ' ');
}

// Leaves versv, stapcom and STEUERN unwritten, so each test decides which start files exist. The
// incl blocks are globals that outlive a test, hence the resets in SetUp.
class ProgramStart : public fixture::Installation {
 protected:
  // The base set-up must come first, since the steps after it write into the installation's
  // directories.
  void SetUp() override {
    Installation::SetUp();
    make_project('C', 1, "Erstes Projekt");
    write_path_file(
        {"C:\\QUENDRA\\P1W\\", "C:\\QUENDRA\\W1\\D1\\", "", "C:\\QUENDRA\\P1W\\", "", "", "", "C:\\QUENDRA\\P1W\\"});
    // pronamew with record 418 - 64 = 354.
    std::string names(353 * 58, ' ');
    // The 353 blank records occupy 20474 bytes, so this one becomes record 354. The designation is
    // converted before it is padded: "ä" takes two bytes in UTF-8 but one in the OEM character
    // set, and the 30 is a byte width.
    names += pronamew_record("KAVO1", "KAVO", platform::utf8_to_oem("Stahlträger DIN 18800"));
    fixture::write_bytes(program_dir / "pronamew", names);
    set_entry(1, "C:\\QUENDRA\\P1W\\");
    set_entry(2, "C:\\QUENDRA\\W1\\D1\\");
    set_entry(4, "C:\\QUENDRA\\P1W\\");
    // Each group gets its own number, so that a start which leaves the groups alone can be told
    // from one which changes them.
    for (int k = 1; k <= 10; ++k) comfilgr.group[static_cast<std::size_t>(k - 1)] = k;
    commal = Commal{};
    comnam = Comnam{};
    compos = Compos{};
    que_mqw = QueMqw{};
  }

  // Inialr as the steel-beam input program calls it.
  void start(int start_mode, int designation_switch, const std::string& version = "4.50c") {
    // Six slots, of which only the first two are filled. Start mode 0 copies these names to
    // commal.program_table; start mode 1 leaves that table blank.
    const std::vector<Text<12>> table = {
        Text<12>("kavo1.EXE"), Text<12>("kavo2.EXE"), Text<12>(), Text<12>(), Text<12>(), Text<12>()};
    const std::array<Text<5>, 5> codes = {Text<5>("K.418"), Text<5>("K.418"), Text<5>("K.418"), Text<5>("K.418"),
                                          Text<5>("K.418")};
    // title and date are handed over as the members themselves because Inialr can write to them:
    // it puts the designation into the title and fills a blank date. The version is a temporary,
    // so its final form has to be read from commal.version.
    framework::Inialr(16, 10, 0, 0, 16, Text<5>("K.418"), table, title, 7, "RECHNEN", Text<5>(version), date, codes,
                      start_mode, designation_switch);
  }

  // Writes what start mode 0 reads apart from versv. That file is left to the tests, because its
  // absence, its being empty and its holding a record lead to different results.
  void write_start_files() {
    fixture::write_bytes(program_dir / "stapcom", "1\r\n");
    fixture::write_bytes(drive('C') / "QUENDRA" / "W1" / "D1" / "STEUERN", "3\r\n0\r\n0\r\n0\r\n1\r\n");
  }

  // Both are changed by start(). GoogleTest builds a new fixture object for each test, so a
  // changed title or date does not reach the next one.
  Text<50> title = Text<50>(platform::utf8_to_oem("STAHLTRÄGER DIN 18800 11/90"));
  Text<10> date = Text<10>("15.05.1997");
};

TEST_F(ProgramStart, VersionRecordByteForByteAndReadBack) {
  int status = 0;
  // The record length given here must match the 5 version characters plus 10 date characters, 15
  // bytes in all.
  framework::Openan(1, status, 5, "versv", 3, 2, 1, framework::versv_record_length, 1, 10);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(framework::write_version_record(1, 418, Text<5>("4.50c"), Text<10>("15.05.1997")), 0);
  Text<5> version;
  Text<10> version_date;
  EXPECT_EQ(framework::read_version_record(1, 418, version, version_date), 0);
  // Closed before the bytes are compared, because read_bytes goes to the file itself and not
  // through the unit.
  framework::Closan(1, status);
  EXPECT_EQ(version.str(), "4.50c");
  EXPECT_EQ(version_date.str(), "15.05.1997");
  const std::string bytes = fixture::read_bytes(program_dir / "versv");
  // Program 418 is stored in record 418 - 64 = 354. Writing it to a new file extends the file to
  // 354 * 15 = 5310 bytes, and the record starts at offset 5295.
  ASSERT_EQ(bytes.size(), 354u * 15u);  // record 354 is the last
  EXPECT_EQ(bytes.substr(353 * 15), "4.50c15.05.1997");
}

TEST_F(ProgramStart, PrintVersionLetterRule) {
  struct Case {
    const char* setting;
    const char* version;
  };
  // Only a setting that begins with "NEIN" in capitals removes the letter; whatever follows is
  // ignored. Lower case and an empty setting keep it. The removed letter becomes a blank, as the
  // version stays five characters wide.
  const Case cases[] = {{"NEIN", "4.50 "}, {"NEIN danke", "4.50 "}, {"JA", "4.50c"}, {"nein", "4.50c"}, {"", "4.50c"}};
  for (const Case& c : cases) {
    Text<5> version("4.50c");
    framework::apply_print_version_letter(version, c.setting);
    EXPECT_EQ(version.str(), c.version) << c.setting;
  }
}

TEST_F(ProgramStart, ProgramNumbersOfCodes) {
  struct Case {
    const char* code;
    bool ok;
    int number;
  };
  // The digits after "K." are read as decimal: "065" gives 65, not the 53 of an octal reading. A
  // code without digits is refused, and the number is then not checked.
  const Case cases[] = {{"K.418", true, 418}, {"K.065", true, 65}, {"K.ABC", false, 0}, {"     ", false, 0}};
  for (const Case& c : cases) {
    int number = 0;
    EXPECT_EQ(framework::program_number_of(Text<5>(c.code), number), c.ok) << c.code;
    if (c.ok) {
      EXPECT_EQ(number, c.number) << c.code;
    }
  }
}

TEST_F(ProgramStart, ProgramNameFileReaders) {
  const std::string designation = platform::utf8_to_oem("Stahlträger DIN 18800");
  int status = 0;
  framework::Openan(1, status, 8, "pronamew", 2, 2, 1, 58, 4, 10);
  // The old text is there to be overwritten: a successful read must replace all 30 characters,
  // including the blanks after the designation.
  Text<30> text("unverändert");
  framework::Pronl(1, status, Text<5>("K.418"), text);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(text.str(), fixture::padded(designation, 30));
  Text<30> untouched("bleibt");
  // A code without a program number yields status 1 and must leave the caller's text as it was,
  // unlike the missing file further down, which blanks it.
  framework::Pronl(1, status, Text<5>("K.ABC"), untouched);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(untouched.str(), fixture::padded("bleibt", 30));
  framework::Closan(1, status);

  // Pronsl: characters 1 to 30 of the title, the rest as it was.
  Text<50> title(std::string(50, '#'));
  // Unit 1 is closed at this point. Pronsl opens the file itself and has to release the unit
  // again, which the inquiry below checks.
  framework::Pronsl(1, status, Text<5>("K.418"), title);
  EXPECT_EQ(title.str(), fixture::padded(designation, 30) + std::string(20, '#'));
  EXPECT_FALSE(platform::records().inquire(1).opened);

  Text<30> bezeichnung;
  status = 0;
  framework::Prbezl(1, Text<5>("K.418"), bezeichnung, status, 0);
  EXPECT_EQ(bezeichnung.str(), fixture::padded(designation, 30));
  // A missing file with the caller's -1: a blank designation.
  fs::remove(program_dir / "pronamew");
  bezeichnung = Text<30>("alt");
  // The status is also an input. With -1 on entry a missing file is reported back as 1, and the
  // old text "alt" must not remain.
  status = -1;
  framework::Prbezl(1, Text<5>("K.418"), bezeichnung, status, 0);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(bezeichnung.str(), std::string(30, ' '));
}

TEST_F(ProgramStart, FooterLinesAreCentred) {
  struct Case {
    std::size_t length;
    std::size_t column;  // 1-based
  };
  // The text is centred in the first 76 columns, not in all 80: the column is (76 - length) / 2 +
  // 1 in whole numbers. Length 31 gives 45 / 2 + 1 = 23, length 1 gives 75 / 2 + 1 = 38. Length 80
  // would give a column before the first and is held at 1.
  const Case cases[] = {{76, 1}, {10, 34}, {80, 1}, {31, 23}, {1, 38}};
  for (const Case& c : cases) {
    const std::string text(c.length, 'F');
    const Text<80> line = framework::centre_footer(text);
    EXPECT_EQ(line.str(), std::string(c.column - 1, ' ') + text + std::string(80 - (c.column - 1) - c.length, ' '))
        << c.length;
  }
}

TEST_F(ProgramStart, FooterLinesFromTheOfficeIniFile) {
  // Fuss2 has 13 characters, so (76 - 13) / 2 = 31 blanks precede it.
  fixture::write_bytes(program_dir / "quendrqf.ini", "[Bueroname]\r\nFuss2=Ingenieurbüro\r\n");
  framework::read_footer_lines(true);
  // Fuss1 absent: the company line of 31 characters from column 23.
  EXPECT_EQ(comnam.footer_lines[0].str(),
            fixture::padded(std::string(22, ' ') + "Quendra Statik-Software, Berlin", 80));
  // Terminal font: the line stays in the suite's character set.
  EXPECT_EQ(comnam.footer_lines[1].str(),
            fixture::padded(std::string(31, ' ') + platform::utf8_to_oem("Ingenieurbüro"), 80));
  // The third line has no entry and, unlike the first, no default text, so it is blank.
  EXPECT_EQ(comnam.footer_lines[2].str(), std::string(80, ' '));
}

TEST_F(ProgramStart, CaptionIsCutToFortyCharacters) {
  const Text<50> long_title(std::string(50, 'T'));
  // The cut applies to the finished caption. A title of 50 characters uses up all 40 places, and
  // the version is lost.
  EXPECT_EQ(framework::window_caption(long_title, Text<5>("4.50c"), true), std::string(40, 'T'));
  // Trailing blanks of title and version are dropped before joining: 27 + 2 + 5 = 34 characters,
  // below the limit. The last argument selects the character set, UTF-8 for false and OEM for
  // true.
  EXPECT_EQ(framework::window_caption(title, Text<5>("4.50 "), false), "STAHLTRÄGER DIN 18800 11/90  V4.50");
  EXPECT_EQ(framework::window_caption(title, Text<5>("4.50 "), true),
            platform::utf8_to_oem("STAHLTRÄGER DIN 18800 11/90") + "  V4.50");
}

TEST_F(ProgramStart, StartMode1ReadsNoStartFiles) {
  // Neither versv nor stapcom nor STEUERN exist: start mode 1 needs none.
  start(1, 0);
  EXPECT_TRUE(host.boxes.empty());
  // Blank although start() passes two program names.
  for (const auto& slot : commal.program_table) EXPECT_EQ(slot.str(), std::string(12, ' '));
  EXPECT_FALSE(fs::exists(program_dir / "versv"));
  EXPECT_EQ(commal.program_code.str(), "K.418");
  EXPECT_EQ(commal.version.str(), "4.50 ");  // no ini file: the letter is removed
  EXPECT_EQ(title.str(), fixture::padded(platform::utf8_to_oem("STAHLTRÄGER DIN 18800 11/90"), 50));
  EXPECT_EQ(comnam.registration[10], 1);
  EXPECT_EQ(que_pos.variant, 0);
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(comfilgr.group[static_cast<std::size_t>(k - 1)], k);
  EXPECT_EQ(comdru.base_output_unit, 10);
  EXPECT_EQ(comdru.print_settings[0], 16);
  EXPECT_EQ(comdru.page_value, 24);  // no graphics configuration read
}

TEST_F(ProgramStart, FullStartRegistersTheVersionAndRunsTheHooks) {
  write_start_files();
  // An empty file is enough: the start adds the record itself. Without the file the program would
  // end.
  fixture::write_bytes(program_dir / "versv", "");
  fixture::write_bytes(program_dir / "quendrqf.ini", "[Bueroname]\r\nPrintVersionsBuchstabe=JA\r\n");
  std::vector<std::string> steps;
  auto& hooks = framework::start_hooks();
  // The hook receives an open unit and closes it, here and in the page-value test.
  hooks.read_command_file = [&](int unit) {
    steps.push_back("stapcom");
    commal.manager_state = 5;
    int status = 0;
    framework::Closan(unit, status);
  };
  hooks.read_control_file = [&](int unit) {
    steps.push_back("steuern");
    EXPECT_TRUE(platform::records().inquire(unit).opened);
  };
  // Sets a number other than 0 so that the check at the end can show it being thrown away.
  hooks.read_last_position = [&](int) {
    steps.push_back("lposn");
    compos.position_number = 9;
  };
  hooks.set_up_window = [&](const std::string& caption, const std::string& code) {
    steps.push_back("window " + caption + " " + code);
  };
  hooks.grey_menu_item = [&](int item, int) { steps.push_back("grey " + std::to_string(item)); };

  start(0, 2);

  // The order is part of the check: both start files and the last position come before the window,
  // and the menu items are greyed after it. The caption already carries the designation from
  // pronamew instead of the caller's title.
  EXPECT_EQ(steps,
            (std::vector<std::string>{"stapcom", "steuern", "lposn", "window Stahlträger DIN 18800  V4.50c K.418",
                                      "grey 111", "grey 109", "grey 110"}));
  // The version with its letter (the key does not say "NEIN"), registered under 418 - 64.
  EXPECT_EQ(fixture::read_bytes(program_dir / "versv").substr(353 * 15), "4.50c15.05.1997");
  EXPECT_EQ(commal.version.str(), "4.50c");
  EXPECT_EQ(commal.position_locking, 0);
  // The designation replaces characters 1 to 30 of the caller's title only.
  EXPECT_EQ(title.str(), fixture::padded(platform::utf8_to_oem("Stahlträger DIN 18800"), 50));
  EXPECT_EQ(commal.program_title.str(), fixture::padded(platform::utf8_to_oem("STAHLTRÄGER DIN 18800 11/90"), 50));
  EXPECT_EQ(commal.program_table[0].str(), fixture::padded("kavo1.EXE", 12));
  EXPECT_EQ(commal.program_table[1].str(), fixture::padded("kavo2.EXE", 12));
  EXPECT_EQ(que_mqw.start_batch_run, 1);
  EXPECT_EQ(que_mqw.start_new_position, 0);
  EXPECT_EQ(compos.position_number, 0);  // the number of LPOSN is discarded
  EXPECT_FALSE(platform::records().inquire(1).opened);
}

TEST_F(ProgramStart, BlankVersionIsTakenFromTheVersionFile) {
  write_start_files();
  // Record 354 again, behind 353 blank ones. Version and date are both blank on the caller's side,
  // so both must come from here.
  fixture::write_bytes(program_dir / "versv", std::string(353 * 15, ' ') + "4.50 15.05.1997");
  date = Text<10>();
  bool greyed = false;
  framework::start_hooks().grey_menu_item = [&](int, int) { greyed = true; };
  start(0, 0, "     ");
  EXPECT_EQ(commal.version.str(), "4.50 ");
  EXPECT_EQ(comdru.version_text.str(), "4.50 ");
  EXPECT_EQ(date.str(), "15.05.1997");
  EXPECT_EQ(commal.position_locking, 1);  // the calculation programs lock their position
  EXPECT_FALSE(greyed);
}

TEST_F(ProgramStart, MissingVersionFileEndsTheProgram) {
  write_start_files();
  // The fixture turns the program's end into an exception, so the test can go on to examine the
  // message box and the commands. FAIL covers a start that returns normally.
  try {
    start(0, 0);
    FAIL() << "no stop";
  } catch (const fixture::Stopped& stopped) {
    EXPECT_EQ(stopped.exit_code, 1);
  }
  // Must stop the test on failure, since the next line reads the first box.
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_NE(host.boxes[0].text.find("C:\\QUENDRA\\P1W\\versv"), std::string::npos);
  EXPECT_EQ(commands, std::vector<std::string>{"ENDE "});
}

TEST_F(ProgramStart, PageValuesFromTheGraphicsConfiguration) {
  struct Case {
    double slot_67, slot_68;
    int first, last;  // printed columns after the start
  };
  // A first column of at most 1 becomes 7; a last column not beyond the
  // first becomes 77.
  const Case cases[] = {{3, 70, 3, 70}, {1, 70, 7, 70}, {0, 5, 7, 77}, {12, 12, 12, 77}, {12, 11, 12, 77}};
  // The first column is corrected before the last is compared with it. For slots 0 and 5 the first
  // becomes 7; 5 lies beyond 0 but not beyond 7, so the last becomes 77. Equal columns, 12 and 12,
  // also count as not beyond.
  for (const Case& c : cases) {
    write_start_files();
    // Emptied on each pass, so that the record registered by the previous start is gone.
    fixture::write_bytes(program_dir / "versv", "");
    auto& hooks = framework::start_hooks();
    hooks.read_command_file = [&](int unit) {
      comdru.print_settings[16] = 4;
      comdru.print_settings[19] = 9;
      int status = 0;
      framework::Closan(unit, status);
    };
    hooks.load_graphics_configuration = [&](int) {
      // Clears what the previous pass left before the slots under test are set.
      qwmeta.slots.fill(0);
      qwmeta.slots[10] = 60;
      qwmeta.slots[11] = 1;
      qwmeta.slots[60] = 7;
      qwmeta.slots[67] = c.slot_67;
      qwmeta.slots[68] = c.slot_68;
      qwmeta.slots[70] = 0;
      qwmeta.slots[71] = 2;
    };
    start(0, 0);
    SCOPED_TRACE(c.slot_67);
    EXPECT_EQ(comdru.column_first, c.first);
    EXPECT_EQ(comdru.column_last, c.last);
    EXPECT_EQ(comdru.columns_set, 1);
    // From slot 10; without a graphics configuration the value is 24.
    EXPECT_EQ(comdru.page_value, 60);
    EXPECT_EQ(comdru.page_values[0], 1);  // slot 11
    EXPECT_EQ(comdru.page_values[6], 7);  // slot 60
    EXPECT_EQ(comdru.switch_3, 0);
    EXPECT_EQ(comdru.switch_4, 2);
    // The values the command-file hook put into print_settings must arrive in second_table under
    // the same indices.
    EXPECT_EQ(comdru.second_table[16], 4);
    EXPECT_EQ(comdru.second_table[19], 9);
    // The output unit and the word after it are cleared last.
    EXPECT_EQ(comdru.current_output_unit, 0);
    EXPECT_EQ(comdru.print_value_d, 0);
  }
}

TEST_F(ProgramStart, SharedConstants) {
  // Filled with -1 first, so that the 0 expected at index 0 must really have been written.
  que_inc_constants.value.fill(-1);
  framework::que_inc();
  for (int k = 0; k <= 10; ++k) EXPECT_EQ(que_inc_constants.value[static_cast<std::size_t>(k)], k);
}

}  // namespace
