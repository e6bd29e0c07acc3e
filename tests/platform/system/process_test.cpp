/*
 * Checks how a command line is cut into words, how a single word is quoted so that it survives
 * that cut, and how child programs are started and awaited. Where a child has to run, it is a
 * small helper program whose first argument picks its behaviour and which answers through its exit
 * code or a file in the test's folder. Environment variables, the headless switch and the program
 * directory belong to the whole test process, so the tests that set them clear them at their end.
 */
#include "platform/system/process.h"

#include "tests/test_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

namespace {

using platform::split_command_line;
using platform::start_process;

// Blanks and tabs separate words outside quotes, and a quoted part joins the text around it: x"y
// z"w is the one word xy zw. An empty pair of quotes gives an empty word, an empty line gives
// none, and a quote left open runs to the end of the line.
TEST(CommandLine, SplitsIntoProgramAndArgumentsWithoutAShell) {
  struct Case {
    const char* line;
    std::vector<std::string> words;
  };
  const Case cases[] = {
      {"TARLO_N.EXE kavo1.exe", {"TARLO_N.EXE", "kavo1.exe"}},
      {"Textavo32.exe /s kavo1 /prj C:\\QUENDRA\\W1\\D1\\ /pos 12",
       {"Textavo32.exe", "/s", "kavo1", "/prj", "C:\\QUENDRA\\W1\\D1\\", "/pos", "12"}},
      {"  STAVRO  ", {"STAVRO"}},
      {"", {}},
      {"   \t ", {}},
      {"a \"C:\\Mein Projekt\\D1\\\" b", {"a", "C:\\Mein Projekt\\D1\\", "b"}},  // backslash before a quote is plain
      {"x\"y z\"w", {"xy zw"}},                                                  // quotes inside a word
      {"say \"\"\"hallo\"\"\"", {"say", "\"hallo\""}},                           // "" in quotes is one quote
      {"\"\"", {""}},                                                            // an empty quoted word
      {"kavo2; rm -rf / $(id) `id` | x", {"kavo2;", "rm", "-rf", "/", "$(id)", "`id`", "|", "x"}},
      {"\"offen bis zum Ende", {"offen bis zum Ende"}},
  };
  for (const Case& c : cases) EXPECT_EQ(split_command_line(c.line), c.words) << c.line;
  // The view holds 13 characters, NUL included; the split stops at the NUL after the first nine,
  // so /x gives no word.
  EXPECT_EQ(split_command_line(std::string_view("KAVO2.EXE\0 /x", 13)), std::vector<std::string>{"KAVO2.EXE"});
}

// A word from a file put into a command line comes back from the split as
// that one word, whatever separator or control character it holds; a word
// with a NUL cannot be carried and is refused.
TEST(CommandLine, AWordComesBackAsItselfOrIsRefused) {
  struct Case {
    const char* what;
    std::string word;
    bool carried;
  };
  const Case cases[] = {
      {"plain", "kavo1w", true},
      {"a blank", "Haus Müller", true},
      {"a tab", "a\tb", true},
      {"a quote", "sagt \"ja\"", true},
      {"a lone quote at the end", "x\"", true},
      {"a carriage return", "Demo\r--pdf\r/tmp/x.pdf", true},
      {"a line feed", "1.01\n--pdf", true},
      {"another control character", std::string("a\x1b[2Jb"), true},
      {"empty", "", true},
      {"a NUL", std::string("1.1\0x", 5), false},
  };
  for (const Case& c : cases) {
    const std::optional<std::string> word = platform::command_line_word(c.word);
    ASSERT_EQ(word.has_value(), c.carried) << c.what;
    if (!word) continue;
    // between other words of a line, as the chain builds it
    const std::string line = "Textavo32.exe /prj " + *word + " /pos 12";
    // Exactly five words must come back: a blank left unquoted would give more, and an empty word
    // without its quotes would give four.
    EXPECT_EQ(split_command_line(line), (std::vector<std::string>{"Textavo32.exe", "/prj", c.word, "/pos", "12"}))
        << c.what << ": " << line;
  }
}

TEST(ProcessStart, WaitsAndGivesTheExitCode) {
  for (int code : {0, 3, 255}) {
    const auto result = start_process(SYSTEM_TEST_HELPER, {"exit", std::to_string(code)}, true);
    ASSERT_TRUE(result.started);
    EXPECT_EQ(result.exit_code, code);
  }
}

TEST(ProcessStart, ArgumentsArriveVerbatimAndNoShellRunsThem) {
  TestFolder dir;
  const std::string record = dir.file("args.txt");
  const std::string marker = dir.file("marker");
  // The helper takes the first two entries itself, as its mode and its output file, so the record
  // starts with "a b". The touch entries would create the marker if a shell ever read them.
  const std::vector<std::string> args = {"record", record, "a b", "$(touch " + marker + ")", "; touch " + marker,
                                         "\"q\"",  "*"};
  const auto result = start_process(SYSTEM_TEST_HELPER, args, true);
  ASSERT_TRUE(result.started);
  ASSERT_EQ(result.exit_code, 0);
  EXPECT_EQ(dir.read("args.txt"), "a b\n$(touch " + marker + ")\n; touch " + marker + "\n\"q\"\n*\n");
  EXPECT_FALSE(std::filesystem::exists(marker));
}

// A headless program hands its script run on to no child: the child gets
// the chain marker instead; any other program passes its environment on.
TEST(ProcessStart, HeadlessProgramHandsNoScriptOn) {
  TestFolder dir;
  ::setenv("QUENDRA_SCRIPT", "parent.script", 1);
  ::setenv("QUENDRA_EXIT_DUMP", "parent.txt", 1);
  ::setenv("QUENDRA_SCRIPT_QPROBE2", "child.script", 1);
  const std::vector<std::string> names = {"QUENDRA_SCRIPT", "QUENDRA_EXIT_DUMP", "QUENDRA_SCRIPT_QPROBE2",
                                          "QUENDRA_HEADLESS_CHAIN"};
  struct Case {
    bool headless;
    const char* expected;
  };
  // QUENDRA_SCRIPT_QPROBE2 reaches the child in both cases; only the two general variables are
  // withheld, and the marker added, when headless.
  for (const Case c : {Case{true,
                            "QUENDRA_SCRIPT unset\nQUENDRA_EXIT_DUMP unset\nQUENDRA_SCRIPT_QPROBE2=child.script\n"
                            "QUENDRA_HEADLESS_CHAIN=1\n"},
                       Case{false,
                            "QUENDRA_SCRIPT=parent.script\nQUENDRA_EXIT_DUMP=parent.txt\n"
                            "QUENDRA_SCRIPT_QPROBE2=child.script\nQUENDRA_HEADLESS_CHAIN unset\n"}}) {
    SCOPED_TRACE(c.headless);
    platform::set_headless_children(c.headless);
    std::vector<std::string> args = {"env", dir.file("env.txt")};
    // The helper writes one line per name in argument order, so the order in names must match that
    // of the expected text.
    args.insert(args.end(), names.begin(), names.end());
    const auto result = start_process(SYSTEM_TEST_HELPER, args, true);
    ASSERT_EQ(result.exit_code, 0);
    EXPECT_EQ(dir.read("env.txt"), c.expected);
  }
  platform::set_headless_children(false);
  ::unsetenv("QUENDRA_SCRIPT");
  ::unsetenv("QUENDRA_EXIT_DUMP");
  ::unsetenv("QUENDRA_SCRIPT_QPROBE2");
}

TEST(ProcessStart, MissingProgramIsNotStarted) {
  const auto result = start_process("/nonexistent/kavo9", {}, true);
  EXPECT_FALSE(result.started);
  EXPECT_NE(result.error, 0);
}

TEST(ProcessStart, WithoutWaitingAndAKilledProgram) {
  // The call returns while the child still sleeps, so its pid can be signalled and then collected
  // by wait_process.
  const auto result = start_process(SYSTEM_TEST_HELPER, {"sleep", "10000"}, false);
  ASSERT_TRUE(result.started);
  ASSERT_GT(result.pid, 0);
  ::kill(result.pid, SIGKILL);
  // A child ended by a signal reports 128 plus the signal number, here 128 + 9 = 137.
  EXPECT_EQ(platform::wait_process(result.pid), 128 + SIGKILL);
}

TEST(ProgramIdentity, ArgumentsKeptAndProgramDirectory) {
  // The stored arguments name /opt/quendra, yet program_directory still gives the folder of the
  // running test until set_program_directory overrides it.
  const char* argv[] = {"/opt/quendra/kavo1", "/s", "kavo1"};
  platform::set_program_arguments(3, argv);
  EXPECT_EQ(platform::program_arguments(), (std::vector<std::string>{"/opt/quendra/kavo1", "/s", "kavo1"}));
  // The folder of the running test program.
  EXPECT_TRUE(std::filesystem::exists(platform::program_directory() / "system_services_test"));
  platform::set_program_directory("/opt/quendra");
  EXPECT_EQ(platform::program_directory(), std::filesystem::path("/opt/quendra"));
  platform::set_program_directory({});
}

}  // namespace
