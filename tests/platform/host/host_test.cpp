// The window host driven headless by scripts: the codes that reach the program
// thread, mouse positions, clock ticks, menu commands, message-box answers,
// the clipboard, the exit code and the screen files written at exit.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/platform/host/probe_run.h"

namespace fs = std::filesystem;

ProbeRun run_probe(const std::string& name, const std::string& script, int exit_code,
                   const std::vector<std::string>& extra_env, const std::vector<std::string>& arguments) {
  return run_probe_program(HOST_PROBE_PATH, name, script, exit_code, extra_env, arguments);
}

namespace {

TEST(HostScript, KeysArriveWithTheirScanAndCharacterCodes) {
  struct Case {
    const char* step;
    const char* expected;  // "" for a key that is not captured
  };
  const Case cases[] = {
      {"key F1", "event 59 112 3"},
      {"key Tab", "event 9 0 3"},
      {"key Backtab", "event 9 0 3"},
      {"key Enter", "event 28 13 1"},
      {"key KpEnter", "event 28 13 1"},
      {"key KpSlash", "event 8 47 1"},
      {"key Esc", "event 1 27 1"},
      {"key Backspace", "event 14 8 1"},
      {"key Home", "event 71 36 3"},
      {"key Up", "event 72 38 3"},
      {"key PgUp", "event 73 33 3"},
      {"key Left", "event 75 37 3"},
      {"key Right", "event 77 39 3"},
      {"key End", "event 79 35 3"},
      {"key Down", "event 80 40 3"},
      {"key PgDn", "event 81 34 3"},
      {"key Ins", "event 82 45 3"},
      {"key Del", "event 83 46 3"},
      {"key a", "event 30 97 1"},
      {"key Z", "event 21 90 1"},
      {"key y", "event 44 121 1"},
      {"key ä", "event 40 132 1"},
      {"key ß", "event 12 225 1"},
      {"key 1", "event 2 49 1"},
      {"key ,", "event 51 44 1"},
      {"key Space", "event 57 32 1"},
      {"key Kp7", "event 71 55 1"},
      {"key Alt+1", "event 120 49 2"},
      {"key Alt+0", "event 129 48 2"},
      {"key Alt+ß", "event 130 225 2"},
      {"key Alt+z", "event 44 122 2"},
      {"key Alt+y", "event 21 121 2"},
      {"key Alt+a", "event 30 97 2"},
      {"key Alt+Kp5", "event 124 53 2"},
      {"key Alt+Kp0", "event 129 48 2"},
      {"key F2", ""},
      {"key F10", ""},
      {"key Ctrl+A", ""},
      {"key F11", "event 0 0 20113"},
      {"text 2,5", "event 3 50 1"},
  };
  std::string script;
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    script += std::string(c.step) + "\n";
    if (*c.expected) expected.push_back(c.expected);
  }
  expected.push_back("event 51 44 1");  // the rest of "2,5"
  expected.push_back("event 6 53 1");
  expected.push_back(close_box);
  const ProbeRun run = run_probe("keys", script);
  ASSERT_EQ(run.exit_code, 0);
  EXPECT_EQ(without_exit(run), expected);
}

TEST(HostScript, ClicksGiveMouseEventsAtTheCellCentre) {
  // 640 x 350 pixels: cells of 8 x 14; column 10, row 4 has its centre at
  // x = 9 * 8 + 4 = 76, y = 3 * 14 + 7 = 49.
  const ProbeRun run = run_probe("clicks", "click 10 4\nrclick 1 1\nclickpx 300 200\n");
  ASSERT_EQ(run.exit_code, 0);
  const std::vector<std::string> expected = {
      "event 0 0 31300", "mouse 76 49 -1",  "event 0 0 31300", "mouse 76 49 1",    "event 0 0 31300",
      "mouse 76 49 0",   "event 0 0 31300", "mouse 4 7 -1",    "event 0 0 31300",  "mouse 4 7 0",
      "event 0 0 31300", "mouse 4 7 2",     "event 0 0 31300", "mouse 300 200 -1", "event 0 0 31300",
      "mouse 300 200 1", "event 0 0 31300", "mouse 300 200 0", close_box};
  EXPECT_EQ(without_exit(run), expected);
}

TEST(HostScript, ClockTicksArriveOnePerWait) {
  const ProbeRun run = run_probe("ticks", "tick 3\nwait 1\nkey a\n");
  ASSERT_EQ(run.exit_code, 0);
  const std::vector<std::string> expected = {"event 0 0 20111", "event 0 0 20111", "event 0 0 20111", "event 0 0 20111",
                                             "event 0 0 20111", "event 30 97 1",   close_box};
  EXPECT_EQ(without_exit(run), expected);
}

TEST(HostScript, MenuCommandsRaiseTheirEvents) {
  // 111 field help (as F1), 118 temporary save, 108 leave (as the close box);
  // 127 (about box, none set up here) and 113 (calculator) raise none.
  const ProbeRun run = run_probe("menu", "menu 111\nmenu 118\nmenu 127\nanswer ok\nmenu 113\nkey F12\nmenu 108\n", 7);
  EXPECT_EQ(run.exit_code, 7);
  const std::vector<std::string> expected = {"event 59 112 3", "event 0 0 20113", close_box};
  EXPECT_EQ(without_exit(run), expected);
}

TEST(HostScript, ControlKeysOpenTheirCommandsWithoutAnEvent) {
  // Ctrl+L (load transfer) and Ctrl+I (input help) with nothing set up show a
  // message each and raise no event.
  const ProbeRun run = run_probe("ctrl", "key Ctrl+L\nanswer ok\nkey Ctrl+I\nanswer ok\nkey b\n");
  ASSERT_EQ(run.exit_code, 0);
  const std::vector<std::string> expected = {"event 48 98 1", close_box};
  EXPECT_EQ(without_exit(run), expected);
}

TEST(HostScript, GreyedTemporarySaveTakesNeitherF11NorTheMenu) {
  // The probe greys item 118 on "d" and enables it again on "e".
  const ProbeRun run = run_probe("greyed", "key d\nkey F11\nmenu 118\nkey e\nkey F11\n");
  ASSERT_EQ(run.exit_code, 0);
  const std::vector<std::string> expected = {"event 32 100 1", "event 18 101 1", "event 0 0 20113", close_box};
  EXPECT_EQ(without_exit(run), expected);
}

TEST(HostScript, MessageBoxesTakeTheirAnswersFromTheScript) {
  // Answers: yes 6, no 7; without a scripted answer the first button (yes).
  const ProbeRun run = run_probe("answers", "key m\nanswer no\nkey m\nanswer yes\nkey m\n");
  ASSERT_EQ(run.exit_code, 0);
  const std::vector<std::string> expected = {"event 50 109 1", "answer 7", "event 50 109 1", "answer 6",
                                             "event 50 109 1", "answer 6", close_box};
  EXPECT_EQ(without_exit(run), expected);
}

TEST(HostScript, AwaitHoldsTheScriptUntilAnOutsideEventArrives) {
  // "o" makes the probe post an outside event "auftrag" later: without
  // "await" the key "a" would come first. One that never comes (or whose
  // text does not hold the word) ends the wait after its limit with a note,
  // and the script goes on; an outside event that no await takes never
  // reaches a headless program.
  struct Case {
    const char* name;
    const char* script;
    std::vector<std::string> expected;
    bool timed_out;
  };
  const Case cases[] = {
      {"await", "key o\nawait\nkey a\n", {"event 24 111 1", "event 0 0 20114", "event 30 97 1", close_box}, false},
      {"await_word", "key o\nawait auftrag 30\nkey a\n",
       {"event 24 111 1", "event 0 0 20114", "event 30 97 1", close_box}, false},
      {"await_other", "key o\nawait anderes 1\nkey a\n", {"event 24 111 1", "event 30 97 1", close_box}, true},
      {"await_none", "await 1\nkey a\n", {"event 30 97 1", close_box}, true},
  };
  for (const Case& c : cases) {
    const ProbeRun run = run_probe(c.name, c.script);
    ASSERT_EQ(run.exit_code, 0) << c.name;
    EXPECT_EQ(without_exit(run), c.expected) << c.name;
    EXPECT_EQ(run.errors.find("kein Ereignis von außen") != std::string::npos, c.timed_out) << run.errors;
  }
}

TEST(HostScript, OutsideProgramsNeverFailSilently) {
  // Help hook of the probe: command 115 names a missing file, 126 an existing
  // one. Without a calculator or a viewer installed, a message says so; with
  // one, a headless run notes the start it leaves out.
  const fs::path help = fs::temp_directory_path() / ("quendra_host_help_" + std::to_string(getpid()) + ".hlp");
  std::ofstream(help) << "Hilfe\n";
  const ProbeRun run = run_probe("outside", "menu 113\nanswer ok\nmenu 115\nanswer ok\nmenu 126\nanswer ok\n", 0,
                                 {"QUENDRA_PROBE_HELP=" + help.string()});
  fs::remove(help);
  ASSERT_EQ(run.exit_code, 0);
  const bool calculator_message = run.errors.find("kein Taschenrechner-Programm installiert") != std::string::npos;
  const bool calculator_noted = run.errors.find("Programmstart unterdrückt") != std::string::npos;
  EXPECT_TRUE(calculator_message || calculator_noted) << run.errors;
  EXPECT_NE(run.errors.find("Die Hilfedatei wurde nicht gefunden:\n/nonexistent/onld0099.hlp"), std::string::npos)
      << run.errors;
  // The probe's folder holds no help viewer of the suite.
  EXPECT_NE(run.errors.find("Das Hilfeprogramm \"helpview\" ist im Programmverzeichnis"), std::string::npos)
      << run.errors;
  EXPECT_EQ(without_exit(run), std::vector<std::string>{close_box});
}

TEST(HostScript, AHelpFileThatCouldRunIsNotHandedToTheViewer) {
  // The help index names the file; an executable file or a launcher entry in
  // its place is never passed to the viewer, which might run it.
  const std::string stem = fs::temp_directory_path() / ("quendra_host_help_run_" + std::to_string(getpid()));
  struct Case {
    std::string file;
    fs::perms rights;
  };
  const Case cases[] = {{stem + ".hlp", fs::perms::owner_all}, {stem + ".desktop", fs::perms::owner_read}};
  for (const Case& c : cases) {
    std::ofstream(c.file) << "#!/bin/sh\ntouch " << stem << ".ran\n";
    fs::permissions(c.file, c.rights);
    const ProbeRun run = run_probe("helprun", "menu 126\nanswer ok\n", 0, {"QUENDRA_PROBE_HELP=" + c.file});
    fs::remove(c.file);
    ASSERT_EQ(run.exit_code, 0);
    EXPECT_NE(run.errors.find("Die Hilfedatei ist kein Dokument und wird nicht geöffnet:\n" + c.file),
              std::string::npos)
        << run.errors;
    EXPECT_EQ(run.errors.find("helpview"), std::string::npos) << run.errors;
  }
}

TEST(HostScript, ClipboardRoundTripKeepsUmlauts) {
  // Program side: set and get through OEM 850. Frame side: copy (109) puts the
  // field text on the clipboard, paste (110) hands it back as event -99.
  const ProbeRun run = run_probe("clipboard",
                                 "key c\nmenu 109\nclip \nmenu 110\nmenu 109\nmenu 110\n"
                                 "clip Höhe 2,5 m\nmenu 110\n");
  ASSERT_EQ(run.exit_code, 0);
  const std::vector<std::string> expected = {
      "event 46 99 1",  "clip Träger ÄÖÜß µ",  // empty clipboard: the first paste gives no event
      "event 13 0 -99", "paste Stütze Ä1",    "event 13 0 -99", "paste Höhe 2,5 m", close_box};
  EXPECT_EQ(without_exit(run), expected);
}

TEST(HostScript, CopyOfAFullFieldTextPuts79Characters) {
  const ProbeRun run = run_probe("copy79", "key l\nmenu 109\nmenu 110\n");
  ASSERT_EQ(run.exit_code, 0);
  const std::vector<std::string> expected = {"event 38 108 1", "event 13 0 -99", "paste " + std::string(79, 'x'),
                                             close_box};
  EXPECT_EQ(without_exit(run), expected);
}

std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Width and height from the header of a PNG file.
std::pair<int, int> png_size(const std::string& bytes) {
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
  auto be = [&](std::size_t at) {
    return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
           (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
  };
  return {static_cast<int>(be(16)), static_cast<int>(be(20))};
}

TEST(HostScript, ExitCodeShotAndDumpAreWritten) {
  const fs::path dir = fs::temp_directory_path() / ("quendra_host_files_" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string mid_shot = (dir / "mid.png").string();
  const std::string mid_dump = (dir / "mid.txt").string();
  const ProbeRun run = run_probe(
      "exitfiles", "key a\nshot " + mid_shot + "\ndump " + mid_dump + "\nkey b\n", 42,
      {"QUENDRA_EXIT_SHOT=" + (dir / "exit.png").string(), "QUENDRA_EXIT_DUMP=" + (dir / "exit.txt").string()});
  EXPECT_EQ(run.exit_code, 42);
  EXPECT_EQ(png_size(read_file(dir / "exit.png")), std::make_pair(640, 350));
  EXPECT_EQ(png_size(read_file(mid_shot)), std::make_pair(640, 350));

  // The dump at the step shows the screen after the first event (the step is
  // carried out when the program waits for its second one), the exit dump
  // after the third (b and the close box).
  std::istringstream mid(read_file(mid_dump)), end(read_file(dir / "exit.txt"));
  std::vector<std::string> mid_lines, end_lines;
  for (std::string l; std::getline(mid, l);) mid_lines.push_back(l);
  for (std::string l; std::getline(end, l);) end_lines.push_back(l);
  ASSERT_EQ(mid_lines.size(), 25u);
  ASSERT_EQ(end_lines.size(), 25u);
  EXPECT_EQ(mid_lines[0].rfind("Quendra Prüfprogramm", 0), 0u) << mid_lines[0];
  EXPECT_EQ(mid_lines[2].rfind("Ereignisse: 1", 0), 0u) << mid_lines[2];
  EXPECT_EQ(end_lines[2].rfind("Ereignisse: 3", 0), 0u) << end_lines[2];
  fs::remove_all(dir);
}

TEST(HostScript, HostOptionsAreTakenFromTheCommandLine) {
  // "--script" and "--exit-dump" belong to the host; the position name is the
  // program's own argument.
  const fs::path dump = fs::temp_directory_path() / ("quendra_host_argdump_" + std::to_string(getpid()) + ".txt");
  fs::remove(dump);
  const ProbeRun run = run_probe("args", "key a\n", 3, {}, {"Pos1", "--exit-dump", dump.string()});
  EXPECT_EQ(run.exit_code, 3);
  const std::vector<std::string> expected = {"arg Pos1", "event 30 97 1", close_box};
  EXPECT_EQ(without_exit(run), expected);
  EXPECT_TRUE(fs::exists(dump));
  fs::remove(dump);
}

TEST(HostScript, AProgramOnTheHostStartsAKernelAndSeesItsOwnArguments) {
  // A program links the window host together with the process layer (kernel
  // starts, chaining): both must agree on one set of program arguments.
  const ProbeRun run = run_probe("kernel", "key k\n", 0, {}, {"Pos7"});
  EXPECT_EQ(run.exit_code, 0);
  const std::vector<std::string> expected = {"arg Pos7", "event 37 107 1", "kernel 4", close_box};
  EXPECT_EQ(without_exit(run), expected);
}

TEST(HostScript, AnEscapingFailureIsNoSuccess) {
  // An exception out of the main routine ends the program with code 70 and
  // says why; it is never reported as a normal end.
  const ProbeRun run = run_probe("failure", "key X\nkey a\n", 0);
  EXPECT_EQ(run.exit_code, 70);
  EXPECT_EQ(run.log, std::vector<std::string>{"event 45 88 1"});
  EXPECT_NE(run.errors.find("Programmfehler: Prüffehler"), std::string::npos) << run.errors;
}

TEST(HostScript, SameScriptGivesTheSameScreen) {
  const std::string script = "text 12.5\nclick 3 3\ntick 2\nkey Alt+x\n";
  const ProbeRun first = run_probe("same1", script, 0, {});
  const ProbeRun second = run_probe("same2", script, 0, {});
  ASSERT_EQ(first.exit_code, 0);
  EXPECT_EQ(first.log, second.log);
  // 4 keys, 3 mouse events with their readings, 2 ticks, Alt+x, close box, exit.
  EXPECT_EQ(first.log.size(), 4u + 3 * 2 + 2 + 1 + 1 + 1);
}

}  // namespace

// A program started by a headless program: the parent's script and exit
// files are not its own; it takes those named for it, and without a script
// it ends at its first wait for input.
TEST(HostScript, ChainedProgramTakesItsOwnScriptAndExitFiles) {
  const fs::path dir = fs::temp_directory_path() / ("quendra_host_chained_files_" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::string name = fs::path(HOST_PROBE_PATH).stem().string();
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const fs::path own_script = dir / "own.txt";
  std::ofstream(own_script) << "key a\nkey b\nkey c\n";

  struct Case {
    const char* what;
    bool own;
    const char* events;
  };
  for (const Case c :
       {Case{"no script of its own", false, "Ereignisse: 1"}, Case{"its own script", true, "Ereignisse: 4"}}) {
    SCOPED_TRACE(c.what);
    fs::remove(dir / "own_exit.txt");
    fs::remove(dir / "parent_exit.txt");
    std::vector<std::string> env = {"QUENDRA_HEADLESS_CHAIN=1",
                                    "QUENDRA_EXIT_DUMP=" + (dir / "parent_exit.txt").string(),
                                    "QUENDRA_EXIT_DUMP_" + name + "=" + (dir / "own_exit.txt").string()};
    if (c.own) env.push_back("QUENDRA_SCRIPT_" + name + "=" + own_script.string());
    // The generic script (the parent's) holds a key the child must not see.
    const ProbeRun run = run_probe("chain", "key z\nkey z\nkey z\nkey z\nkey z\n", 0, env);
    EXPECT_FALSE(fs::exists(dir / "parent_exit.txt"));
    std::istringstream end(read_file(dir / "own_exit.txt"));
    std::vector<std::string> lines;
    for (std::string l; std::getline(end, l);) lines.push_back(l);
    ASSERT_EQ(lines.size(), 25u);
    EXPECT_EQ(lines[2].rfind(c.events, 0), 0u) << lines[2];
  }
  fs::remove_all(dir);
}

