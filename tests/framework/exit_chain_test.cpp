// Exit and chaining: every kind of command turned into the start of the right
// program, checked through a recording program starter; the project
// directory from the project catalogue; the short chaining of the open's
// failure path; the manager and text output program not installed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/window/exit_chain.h"
#include "incl/allgpf.h"
#include "incl/comdru.h"
#include "incl/comfilgr.h"
#include "incl/commal.h"
#include "incl/compos.h"
#include "incl/maske.h"
#include "incl/que_mqw.h"
#include "platform/system/codepage.h"
#include "platform/system/process.h"
#include "start_fixture.h"

namespace {

// A start: how, and the command line (next), the offered file (mdi) or the
// words of the command line (windows).
struct Started {
  std::string how;  // "next", "windows", "mdi", "manager"
  std::string line;
  std::vector<std::string> words = {};
  bool operator==(const Started&) const = default;
};
using Words = std::vector<std::string>;
Started windows(Words words) { return {"windows", "", std::move(words)}; }

std::ostream& operator<<(std::ostream& os, const Started& s) {
  os << s.how << " [" << s.line << "]";
  for (const std::string& w : s.words) os << " <" << w << ">";
  return os;
}

// "$NAME:" and "$PFAD:" lines: the text from column 20.
std::string catalogue_line(const std::string& key, const std::string& text) {
  return fixture::padded(key, 19) + text + "\r\n";
}

class Chaining : public fixture::Installation {
 protected:
  void SetUp() override {
    Installation::SetUp();
    set_entry(2, "C:\\QUENDRA\\W12\\D1\\");
    set_entry(4, "C:\\QUENDRA\\P1W\\");
    comfilgr.group[3] = 4;
    commal.program_code = platform::Text<5>("K.418");
    compos = Compos{};
    compos.position_name = platform::Text<16>("12A");
    comdru.print_settings[3] = 1;
    que_mqw = QueMqw{};
    maske.clock_mode = 0;
    write_program_names();
    write_catalogue(catalogue_line("$NAME:", "Lagerhalle") + catalogue_line("$PFAD:", "W07") +
                    catalogue_line("$NAME:", "Buerohaus") + catalogue_line("$PFAD:", "W12") +
                    catalogue_line("$NAME:", "Schule") + catalogue_line("$PFAD:", "W13"));
    framework::program_starter() = recording();
  }
  void TearDown() override {
    framework::program_starter() = framework::general_services_starter();
    comfilgr = Comfilgr{};
    compos = Compos{};
    commal = Commal{};
    comdru = Comdru{};
    Installation::TearDown();
  }

  // "pronamew": record 418 - 64 holds the names of the steel-beam input.
  void write_program_names() {
    std::string bytes(353 * 58, ' ');
    bytes += fixture::padded("kavo1", 12) + fixture::padded("kavo1w", 12) + fixture::padded("STAHLTRAEGER", 30) +
             std::string(4, ' ');
    fixture::write_bytes(program_dir / "pronamew", bytes);
  }
  void write_catalogue(const std::string& text) { fixture::write_bytes(drive('C') / "QUENDRA" / "cpr00000.000", text); }

  framework::ProgramStarter recording() {
    framework::ProgramStarter s;
    s.run_next_program = [this](std::string_view line) {
      started.push_back({"next", std::string(line)});
      return 0;
    };
    s.run_next_windows_program = [this](const Words& words) {
      started.push_back(windows(words));
      return 0;
    };
    s.run_mdi_window = [this](std::string_view file) {
      started.push_back({"mdi", std::string(file)});
      return mdi_answer;
    };
    s.set_foreground_manager = [this] { started.push_back({"manager", ""}); };
    return s;
  }

  // Runs the chaining; the exit code when it stopped the program, else -1.
  int chain(const std::string& command) {
    try {
      framework::Chai30(command);
    } catch (const fixture::Stopped& s) {
      return s.exit_code;
    }
    return -1;
  }

  std::vector<Started> started;
  int mdi_answer = 0;
};

const std::string nul(1, '\0');

TEST_F(Chaining, EndStartAndBlankReturnToTheManagerAndEnd) {
  for (const std::string& command : {std::string("ENDE "), std::string(30, ' '), std::string("START"),
                                     std::string("ENDE  kavo2"), std::string("")}) {
    started.clear();
    EXPECT_EQ(chain(command), 0) << "[" << command << "]";
    EXPECT_EQ(started, (std::vector<Started>{{"manager", ""}})) << "[" << command << "]";
  }
}

TEST_F(Chaining, CommandLinesOfEveryCase) {
  struct Case {
    const char* command;
    int print_mode;    // 0 print, 1 show
    int single_batch;  // a single position in a batch run
    int mdi_answer;
    std::vector<Started> expected;
  };
  const Words druck_lst = {"/prj", "c:\\quendra", "/pos", "druck.lst"};
  const Words position_12A = {"/prj", "C:\\Buerohaus", "/pos", "12A"};
  auto plus = [](Words a, const Words& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const Case cases[] = {
      {"DUVOQW",
       1,
       0,
       0,
       {{"mdi", "druck.lst" + nul}, windows(plus({"Textavo32.exe", "/s", "kavo1w"}, druck_lst))}},
      {"DUVOQW", 1, 0, 1, {{"mdi", "druck.lst" + nul}}},
      {"DUVOQW", 0, 0, 1, {windows(plus({"Textavo32.exe", "/p", "/s", "kavo1w"}, druck_lst))}},
      {"DUVO", 0, 0, 1, {windows(plus({"Textavo32.exe", "/p", "/s", "kavo1w"}, position_12A))}},
      {"DUVO",
       1,
       0,
       0,
       {{"mdi", "C:\\Buerohaus\\12A" + nul}, windows(plus({"Textavo32.exe", "/s", "kavo1w"}, position_12A))}},
      {"DUVO", 0, 1, 0, {windows(plus({"Textavo32.exe", "/p"}, position_12A))}},
      {"DUVO", 1, 1, 0, {{"mdi", "C:\\Buerohaus\\12A" + nul}, windows(plus({"Textavo32.exe"}, position_12A))}},
      {"VUDU", 0, 0, 0, {windows({"QFMAN.EXE", "/s", "kavo1w"})}},
      {"STAVRO", 0, 0, 0, {{"next", "STAVRO" + nul}}},
      {"TARLO_N.EXE kavo1.exe", 0, 0, 0, {{"next", "TARLO_N.EXE kavo1.exe" + nul}}},
      {"KAVO2.EXE                     rest", 0, 0, 0, {{"next", "KAVO2.EXE" + nul}}},
  };
  for (const Case& c : cases) {
    started.clear();
    comdru.print_settings[3] = c.print_mode;
    compos.single_position = c.single_batch;
    que_mqw.start_batch_run = c.single_batch;
    mdi_answer = c.mdi_answer;
    EXPECT_EQ(chain(c.command), -1) << c.command;  // returns after the start
    EXPECT_EQ(started, c.expected) << c.command << " print mode " << c.print_mode << " single " << c.single_batch;
  }
}

// Both names arrive in UTF-8: the position converted from the suite's
// character set, and so the catalogue name; each is one argument, blanks,
// tabs, quotes and line ends included.
TEST_F(Chaining, NamesFromFilesStayOneArgumentWhateverTheyHold) {
  struct Case {
    const char* what;
    std::string catalogue_name;  // UTF-8
    std::string position;        // UTF-8
    Words expected_tail;         // "/prj" and "/pos" with their values
  };
  const Case cases[] = {
      {"blanks and umlauts", "Haus Müller", "Trägér 1", {"/prj", "C:\\Haus Müller", "/pos", "Trägér 1"}},
      {"a quote and a tab", "Haus \"A\"\tB", "1.01", {"/prj", "C:\\Haus \"A\"\tB", "/pos", "1.01"}},
      // the name that once added a PDF outside the installation to the line
      {"line ends in the catalogue name",
       "Demo\r--pdf\r/tmp/fremd.pdf",
       "1.01",
       {"/prj", "C:\\Demo\r--pdf\r/tmp/fremd.pdf", "/pos", "1.01"}},
      {"a line feed in the position", "Schule", "1\n--pdf", {"/prj", "C:\\Schule", "/pos", "1\n--pdf"}},
  };
  comdru.print_settings[3] = 0;
  for (const Case& c : cases) {
    started.clear();
    write_catalogue(catalogue_line("$NAME:", platform::utf8_to_oem(c.catalogue_name)) +
                    catalogue_line("$PFAD:", "W12"));
    compos.position_name = platform::Text<16>(platform::utf8_to_oem(c.position));
    chain("DUVO");
    Words expected = {"Textavo32.exe", "/p", "/s", "kavo1w"};
    expected.insert(expected.end(), c.expected_tail.begin(), c.expected_tail.end());
    EXPECT_EQ(started, std::vector<Started>{windows(expected)}) << c.what;
  }
}

// A NUL inside a name from a file would cut the argument short (another
// project, another position): nothing starts, the message names the file.
TEST_F(Chaining, ANulInANameFromAFileStartsNothing) {
  comdru.print_settings[3] = 1;
  compos.position_name = platform::Text<16>(std::string("1.1\0x", 5));
  chain("DUVO");
  EXPECT_TRUE(started.empty()) << started.front();
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_NE(host.boxes[0].text.find("Der Positionsname in arbi"), std::string::npos) << host.boxes[0].text;
  host.boxes.clear();
  compos.position_name = platform::Text<16>("12A");
  write_catalogue(catalogue_line("$NAME:", std::string("Bau\0mit", 8)) + catalogue_line("$PFAD:", "W12"));
  chain("DUVO");
  EXPECT_TRUE(started.empty()) << started.front();
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_NE(host.boxes[0].text.find("cpr00000.000"), std::string::npos) << host.boxes[0].text;
}

TEST_F(Chaining, ProjectDirectoryFromTheCatalogue) {
  framework::ProjectDirectory d = framework::Cprdir();
  EXPECT_EQ(d.text, "C:\\Buerohaus\\");
  EXPECT_EQ(d.length, 13);
  // No folder matches: the last name read.
  set_entry(2, "C:\\QUENDRA\\W44\\D1\\");
  d = framework::Cprdir();
  EXPECT_EQ(d.text, "C:\\Schule\\");
  EXPECT_EQ(d.length, 10);
  // No catalogue: an empty name.
  std::filesystem::remove(drive('C') / "QUENDRA" / "cpr00000.000");
  d = framework::Cprdir();
  EXPECT_EQ(d.text, "C:\\\\");
  EXPECT_EQ(d.length, 4);
}

TEST_F(Chaining, ChaendShowsTheLoadingNoticeStartsAndStops) {
  try {
    framework::Chaend("KAVO2.EXE");
    FAIL() << "Chaend returned";
  } catch (const fixture::Stopped& s) {
    EXPECT_EQ(s.exit_code, 0);
  }
  EXPECT_EQ(maske.clock_mode, 2);
  EXPECT_EQ(started, (std::vector<Started>{{"next", "KAVO2.EXE" + nul}}));
}

TEST_F(Chaining, ShortChainingOfTheOpenFailure) {
  try {
    framework::Chaiet("ENDE ");
    FAIL() << "Chaiet returned on ENDE";
  } catch (const fixture::Stopped& s) {
    EXPECT_EQ(s.exit_code, 1);
  }
  EXPECT_TRUE(started.empty());
  framework::Chaiet("KAVO3");
  EXPECT_EQ(started, (std::vector<Started>{{"next", "KAVO3" + nul}}));
  // Registered with the program start, the open's failure path reaches it.
  framework::install_exit_chaining();
  started.clear();
  framework::end_hooks().chaiet("STAVR");
  EXPECT_EQ(started, (std::vector<Started>{{"next", "STAVR" + nul}}));
}

TEST_F(Chaining, ManagerAndTextOutputNotInstalledAreReportedAndTheProgramEnds) {
  framework::program_starter() = framework::general_services_starter();
  EXPECT_EQ(chain("ENDE "), 0);
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_NE(host.boxes[0].text.find("QFMAN"), std::string::npos) << host.boxes[0].text;
  host.boxes.clear();
  comdru.print_settings[3] = 0;
  EXPECT_EQ(chain("DUVO"), -1);
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_NE(host.boxes[0].text.find("Textavo32"), std::string::npos) << host.boxes[0].text;
}

}  // namespace
