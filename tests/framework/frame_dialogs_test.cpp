// The application's dialogs of the frame window on the window host, run
// headless with scripts through the dialog probe: the load-transfer choice
// and dialog 122 take their script steps, the temporary-save question its
// answer, the about box names the program, the project dialog makes a
// confirmed choice current unless the lock holds, and the input-list window
// of a batch listing names program and position.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/host/probe_run.h"

namespace {

ProbeRun run_probe(const std::string& name, const std::string& script, int exit_code = 0,
                   const std::vector<std::string>& extra_env = {}) {
  return run_probe_program(DIALOG_PROBE_PATH, "dialog_" + name, script, exit_code, extra_env);
}

TEST(FrameDialogs, TemporarySaveQuestionTakesItsAnswerFromTheScript) {
  // 1 for yes, 0 for no; without a scripted answer the first button (yes).
  const ProbeRun run = run_probe("tempsave", "key t\nanswer no\nkey t\nanswer yes\nkey t\n");
  ASSERT_EQ(run.exit_code, 0);
  const std::vector<std::string> expected = {"event 20 116 1", "tempsave 0", "event 20 116 1", "tempsave 1",
                                             "event 20 116 1", "tempsave 1", close_box};
  EXPECT_EQ(without_exit(run), expected);
}

TEST(FrameDialogs, AboutBoxNamesTitleAndProgramAndRaisesNoEvent) {
  const ProbeRun run = run_probe("about", "menu 127\nanswer ok\nkey b\n");
  ASSERT_EQ(run.exit_code, 0);
  const std::vector<std::string> expected = {"event 48 98 1", close_box};
  EXPECT_EQ(without_exit(run), expected);
  EXPECT_NE(run.errors.find("Dialog 103: Prüfträger\nProgramm Nr. 418\n"), std::string::npos) << run.errors;
}

TEST(FrameDialogs, ProjectDialogChangesTheProjectOnlyWhenConfirmedAndUnlocked) {
  // Headless, dialog 113 confirmed (ok) keeps the current project, which is
  // made current again: the change is logged and event 20112 raised.
  struct Case {
    const char* answer;
    bool locked;
    std::vector<std::string> logged;
  } cases[] = {
      {"answer ok", false, {"change C 1", "event 27 0 20112"}},
      {"answer cancel", false, {}},
      {"answer ok", true, {}},  // the project-change lock holds
      {"", false, {}},          // no answer: cancelled
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.answer) + (c.locked ? " locked" : ""));
    std::vector<std::string> env;
    if (c.locked) env.push_back("QUENDRA_PROBE_LOCKED=1");
    const ProbeRun run = run_probe("project", std::string("menu 119\n") + c.answer + "\nkey b\n", 0, env);
    ASSERT_EQ(run.exit_code, 0);
    std::vector<std::string> expected = c.logged;
    expected.push_back("event 48 98 1");
    expected.push_back(close_box);
    EXPECT_EQ(without_exit(run), expected);
  }
}

TEST(FrameDialogs, TheLoadTransferChoiceTakesItsScriptStep) {
  // "choice kind source support load_case reaction factor own": kind 0
  // cancelled, 1 bound, 2 own value; the reaction is its index in the data
  // set, not its place among the offered ones.
  struct Case {
    const char* step;
    const char* logged;
  } cases[] = {
      {"transfer bind 1.02 B Q Ay 1.5", "choice 1 0 1 1 2 1.5 0"},
      {"transfer bind 1.01 A G Az 2,5", "choice 1 1 0 0 0 2.5 0"},
      {"transfer bind 1.02 \"Ri-Z Nr.1\" \"Schnee Nord\" Az 1", "choice 1 0 2 2 0 1 0"},  // names with blanks
      {"transfer bind 1.02 Ri-Z Nr.1 G Az 1", "choice 0 -1 0 0 0 1 0"},  // unquoted: support "Ri-Z", load case "Nr.1"
      {"transfer own 4.0 2.5", "choice 2 -1 0 0 0 2.5 4"},
      {"transfer cancel", "choice 0 -1 0 0 0 1 0"},
      {"transfer bind 1.01 B G Az 1", "choice 0 -1 0 0 0 1 0"},  // 1.01 has no support B
      {"transfer bind 1.02 A G My 1", "choice 0 -1 0 0 0 1 0"},  // no reaction offered by that name
      {"transfer bind 9.99 A G Az 1", "choice 0 -1 0 0 0 1 0"},  // no such source
      {"transfer own 4.0 x", "choice 0 -1 0 0 0 1 0"},           // the factor is no number
      {"", "choice 0 -1 0 0 0 1 0"},                             // no step: cancelled
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    const ProbeRun run = run_probe("transfer", std::string("key v\n") + c.step + "\n");
    ASSERT_EQ(run.exit_code, 0);
    const std::vector<std::string> expected = {"event 47 118 1", c.logged, close_box};
    EXPECT_EQ(without_exit(run), expected);
  }
}

TEST(FrameDialogs, Dialog122TakesItsButtonsFromTheScript) {
  struct Case {
    const char* steps;
    std::vector<std::string> logged;
  } cases[] = {
      {"button ok\n", {"control 0", "control 1", "dialog122 1"}},
      {"button source\ntransfer cancel\nbutton remove\n", {"control 0", "control 1020", "control 1021", "dialog122 0"}},
      {"", {"control 0", "control 1", "dialog122 1"}},  // no button: OK
      {"button later\nbutton remove\n", {"control 0", "control 1021", "dialog122 0"}},  // no such button: passed over
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps);
    const ProbeRun run = run_probe("dialog122", std::string("key w\n") + c.steps);
    ASSERT_EQ(run.exit_code, 0);
    std::vector<std::string> expected = {"event 17 119 1"};
    expected.insert(expected.end(), c.logged.begin(), c.logged.end());
    expected.push_back(close_box);
    EXPECT_EQ(without_exit(run), expected);
  }
}


// The input-list window of a batch listing: headless, one line on standard
// error naming program and position.
TEST(FrameDialogs, InputListWindowHeadlessNamesProgramAndPosition) {
  const ProbeRun run = run_probe("inputlist", "", 0, {"QUENDRA_PROBE_INPUT_LIST=1.03"});
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_NE(run.errors.find("Listen der Eingabe: Programm K.990, Position 1.03\n"), std::string::npos) << run.errors;
}

}  // namespace
