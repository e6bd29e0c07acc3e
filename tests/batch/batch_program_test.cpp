// The batch program's steps on a small project: which entry of the batch
// list it takes next, how it notes the end of the one that ran, which it
// skips and why, and the protocol at the end.
#include "batch/batch_program.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/core/plan_list.h"
#include "incl/comdru.h"
#include "incl/comzus.h"
#include "positions/batch_list.h"
#include "platform/system/process.h"
#include "positions/batch_lock.h"
#include "positions/calculation_outcome.h"
#include "tests/positions/positions_fixture.h"

namespace {

using namespace positions;
namespace fs = std::filesystem;

std::vector<std::string> lines_of(const std::string& bytes) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < bytes.size();) {
    std::size_t end = bytes.find('\n', at);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    while (!line.empty() && line.back() == ' ') line.pop_back();
    lines.push_back(line);
    at = end + 1;
  }
  return lines;
}

BatchEntry entry(const std::string& name, const std::string& code, int number) {
  return {Text<16>(name), Text<5>(code), number};
}

class BatchProgram : public positions_fixture::Project {
 protected:
  void SetUp() override {
    Project::SetUp();
    commal.unit_manager_a = 2;
    commal.unit_framework = 1;
    commal.unit_batch_list = 13;
    commal.unit_work_files = 7;
    comdru = Comdru{};
    COMZUS = Comzus{};
    std::vector<std::string> plan;
    const auto add = [&](const std::string& name, const std::string& code, const std::string& flags,
                         const std::string& numbers, bool data_file) {
      positions_fixture::PlanRecord r = positions_fixture::saved_position(name);
      r.code = code;
      r.flags = flags;
      if (!numbers.empty()) r.numbers = numbers;
      plan.push_back(r.bytes());
      if (data_file) {
        char file[16];
        std::snprintf(file, sizeof file, "dat%04d.001", static_cast<int>(plan.size()));
        fixture::write_bytes(project / file, "Eingabe " + name + "\n");
      }
    };
    const std::string input = "10000000000000000000";
    add("1.01", "K.418", input, "", true);
    add("1.02", "K.418", input, "", true);
    add("1.03", "K.418", "00000000000000000000", "", false);  // no input
    add("1.04", "K.418", input, "", false);                   // its data file is gone
    add("1.05", "K.418", input, std::string(60, ' ') + "4.50c" + "    3" + "    1", true);  // temporary save
    add("1.06", "K.123", input, "", true);                    // no program of the suite
    add("1.07", "K.990", input, "", true);                    // its calculation program is not installed
    write_plan_list(plan);
    fixture::write_bytes(program_dir / "arbi", "");
    fixture::write_bytes(program_dir / "stapcom", "");
    // The calculation program is installed beside the programs (it is not
    // run here).
    fixture::write_bytes(program_dir / "kavo2", "#!/bin/sh\n");
    fs::permissions(program_dir / "kavo2", fs::perms::owner_all);
    platform::set_program_directory(program_dir);
  }
  void TearDown() override {
    platform::set_program_directory({});
    release_batch_lock();
    COMZUS = Comzus{};
    Project::TearDown();
  }

  void write_list(const std::vector<BatchEntry>& entries) {
    ASSERT_TRUE(write_batch_list(commal.unit_batch_list, entries));
  }
  std::string record(int r) const {
    return fixture::read_bytes(program_dir / "STAP").substr(static_cast<std::size_t>(r - 1) * 36, 36);
  }
  // What the output program leaves when its part of the position is done:
  // "arbi" back with the batch program as the next one (line 19).
  void chain_came_back() {
    std::vector<std::string> arbi = lines_of(fixture::read_bytes(program_dir / "arbi"));
    ASSERT_GE(arbi.size(), 19u);
    arbi[18] = "STAVRO.EXE";
    std::string bytes;
    for (const std::string& l : arbi) bytes += l + "\n";
    fixture::write_bytes(program_dir / "arbi", bytes);
  }
  std::vector<std::string> protocol() const { return lines_of(fixture::read_bytes(program_dir / "stapel.txt")); }
};

// A batch of the manager through to its end: the entries in list order,
// each computed one noted when the chain comes back, the others skipped
// with their reason, and the protocol with a line per entry.
TEST_F(BatchProgram, TakesTheEntriesInOrderAndNotesEachOne) {
  write_list({entry("1.01", "K.418", 1), entry("1.02", "K.418", 2), entry("1.03", "K.418", 3),
              entry("1.04", "K.418", 4), entry("1.05", "K.418", 5), entry("1.06", "K.123", 6),
              entry("1.07", "K.990", 7), entry("1.08", "K.418", 8), entry("9.99", "K.418", 2)});
  comdru.print_settings[3] = 2;  // computed without printing

  batch::BatchStep step = batch::advance_batch(true);
  EXPECT_EQ(step.command, "kavo2.EXE");
  EXPECT_EQ(step.number, 1);
  EXPECT_EQ(step.count, 9);
  EXPECT_EQ(record(1).substr(0, 29), "1.01            K.418   1   1");
  EXPECT_EQ(record(2).substr(25, 11), std::string(11, ' '));  // still waiting
  EXPECT_EQ(fixture::read_bytes(program_dir / "arb1"), "Eingabe 1.01\n");
  std::vector<std::string> arbi = lines_of(fixture::read_bytes(program_dir / "arbi"));
  ASSERT_EQ(arbi.size(), 20u);
  EXPECT_EQ(arbi[8], "1.01");
  EXPECT_EQ(arbi[10], "K.418");
  EXPECT_EQ(arbi[18], "kavo1.EXE");
  std::vector<std::string> command = lines_of(fixture::read_bytes(program_dir / "stapcom"));
  ASSERT_EQ(command.size(), 43u);
  EXPECT_EQ(command[21], "4");  // compute as part of a batch
  EXPECT_EQ(command[22], "1");  // its record of the batch list
  EXPECT_EQ(command[23], "1");  // its place
  EXPECT_EQ(command[33], "1.01");

  chain_came_back();
  step = batch::advance_batch(true);
  EXPECT_EQ(step.command, "kavo2.EXE");
  EXPECT_EQ(step.number, 2);
  EXPECT_EQ(record(1).substr(25, 11), "   1fertig ");
  EXPECT_EQ(fixture::read_bytes(program_dir / "arb1"), "Eingabe 1.02\n");
  command = lines_of(fixture::read_bytes(program_dir / "stapcom"));
  ASSERT_EQ(command.size(), 43u);
  EXPECT_EQ(command[22], "2");
  EXPECT_EQ(command[23], "2");

  // The chain of 1.02 stopped before its output (arbi as the batch program
  // wrote it); the rest cannot be taken.
  step = batch::advance_batch(true);
  EXPECT_EQ(step.command, "");
  EXPECT_EQ(record(2).substr(25, 11), "   2abgebr ");
  EXPECT_EQ(record(3).substr(25, 11), "   3uebersp");
  EXPECT_EQ(record(9).substr(25, 11), "   9uebersp");
  EXPECT_EQ(fixture::read_bytes(program_dir / "arb1"), "Eingabe 1.02\n");  // nothing prepared

  const std::vector<std::string> expected = {
      "Ausgaben: nicht gedruckt (die Projektverwaltung zeigt sie mit \"Ausgabe\").",
      "Position 1.01 (1 von 9): berechnet.",
      "Position 1.02 (2 von 9): abgebrochen: die Rechenkette endete, bevor die Ausgabe fertig war.",
      "Position 1.03 (3 von 9): übersprungen, keine Eingabedaten.",
      "Position 1.04 (4 von 9): übersprungen, die Eingabedatei dat0004.001 fehlt.",
      "Position 1.05 (5 von 9): übersprungen, die Position hat eine Zwischensicherung.",
      "Position 1.06 (6 von 9): übersprungen, kein Rechenprogramm für den Programmcode K.123.",
      "Position 1.07 (7 von 9): übersprungen, das Rechenprogramm qprobe2.EXE ist nicht installiert.",
      "Position 1.08 (8 von 9): übersprungen, nicht mehr in der Planliste des Projekts.",
      "Position 9.99 (9 von 9): übersprungen, nicht mehr in der Planliste des Projekts.",
  };
  const std::vector<std::string> lines = protocol();
  ASSERT_EQ(lines.size(), expected.size() + 2);
  EXPECT_EQ(lines[0].rfind("Stapelberechnung im Projekt \"Demo\" (C:\\QUENDRA\\W1\\D1\\), begonnen ", 0), 0u) << lines[0];
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[i + 1], expected[i]);
  EXPECT_EQ(lines.back().rfind("Ende ", 0), 0u);
  EXPECT_NE(lines.back().find(": 1 von 9 Positionen berechnet, 7 übersprungen, 1 nicht berechnet."),
            std::string::npos)
      << lines.back();
  EXPECT_EQ(step.protocol, lines);

  // A start on the finished batch shows its protocol and adds nothing.
  const batch::BatchStep again = batch::advance_batch(false);
  EXPECT_EQ(again.command, "");
  EXPECT_EQ(again.protocol, lines);
  EXPECT_EQ(protocol(), lines);
}

// The one position of an input program's batch list ("   0") has run: the
// batch is done, with a protocol of its own (not the last batch's).
TEST_F(BatchProgram, BatchOfTheBatchListEndsAfterItsPosition) {
  fixture::write_bytes(program_dir / "stapel.txt", "Stapelberechnung von gestern\nPosition 1.02 (1 von 1): berechnet.\n");
  ASSERT_TRUE(write_batch_list(commal.unit_batch_list, Text<16>("1.01"), Text<5>("K.418"), 1));
  comdru.print_settings[3] = 0;  // printed
  // "arbi" as the output program left it: the position (lines 4 and 9)
  // and the batch program as the next one.
  std::vector<std::string> arbi(20);
  arbi[3] = "    1";
  arbi[8] = "1.01";
  arbi[18] = "STAVRO.EXE";
  std::string bytes;
  for (const std::string& l : arbi) bytes += l + "\n";
  fixture::write_bytes(program_dir / "arbi", bytes);

  const batch::BatchStep step = batch::advance_batch(true);
  EXPECT_EQ(step.command, "");
  EXPECT_EQ(record(1).substr(25, 11), "   0fertig ");
  const std::vector<std::string> lines = protocol();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].rfind("Stapelberechnung im Projekt ", 0), 0u);
  EXPECT_EQ(lines[1], "Ausgaben: gedruckt (ohne eingerichteten Drucker als PDF-Datei im Ordner PDF des Projekts).");
  EXPECT_EQ(lines[2], "Position 1.01 (1 von 1): berechnet.");
  EXPECT_NE(lines[3].find(": 1 von 1 Position berechnet."), std::string::npos) << lines[3];
}

// A chain that was killed left the lock free and its entry taken without
// a status: the next start of the batch program takes the lock afresh,
// notes that entry as not computed and goes on with the next one.
TEST_F(BatchProgram, AKilledChainIsNotedAndTheBatchGoesOn) {
  write_list({entry("1.01", "K.418", 1), entry("1.02", "K.418", 2)});
  ASSERT_EQ(batch::advance_batch(true).number, 1);
  release_batch_lock();  // the chain of 1.01 died: the kernel dropped the lock
  ASSERT_TRUE(take_batch_lock_of_chain().has_value());

  const batch::BatchStep step = batch::advance_batch(false);
  EXPECT_EQ(step.command, "kavo2.EXE");
  EXPECT_EQ(step.number, 2);
  EXPECT_EQ(record(1).substr(25, 11), "   1abgebr ");
  const std::vector<std::string> lines = protocol();
  ASSERT_EQ(lines.size(), 3u);  // the head of this batch stays
  EXPECT_EQ(lines[2], "Position 1.01 (1 von 2): abgebrochen: die Rechenkette endete, bevor die Ausgabe fertig war.");
}

// How a chain that came back is noted depends on what its calculation
// program noted for the position beside "arbi": failed with its reason
// only when the note is this position's; no note (a program that notes
// none), a note of another position, one left before the batch started or
// one that does not read count as computed, as before there were notes.
TEST_F(BatchProgram, AChainThatCameBackIsNotedAsItsCalculationEnded) {
  const auto note = [](std::int32_t number, const std::string& name, bool computed, const std::string& reason) {
    return [=] {
      compos.position_number = number;
      compos.position_name = Text<16>(name);
      note_calculation_outcome(computed, reason);
    };
  };
  const auto raw = [this](const std::string& bytes) {
    return [this, bytes] { fixture::write_bytes(program_dir / "berechnung.txt", bytes); };
  };
  struct Case {
    const char* what;
    bool before_start;  // the note is left before the batch takes the position
    std::function<void()> leave;
    std::string line;
    std::string status;
    std::string end;
  };
  const std::string computed = "berechnet.";
  const std::string one_computed = ": 1 von 1 Position berechnet.";
  const std::string one_failed = ": 0 von 1 Position berechnet, 1 fehlgeschlagen.";
  const std::vector<Case> cases = {
      {"no note", false, [] {}, computed, "fertig ", one_computed},
      {"computed", false, note(1, "1.01", true, ""), computed, "fertig ", one_computed},
      {"failed, with reason", false,
       note(1, "1.01", false, "Fehler 23: Eingabewert fehlt\r\n   oder  die Eingabedatei ist nicht lesbar."),
       "fehlgeschlagen: Fehler 23: Eingabewert fehlt oder die Eingabedatei ist nicht lesbar.", "fehler ", one_failed},
      {"failed, reason without full stop", false, note(1, "1.01", false, "die Ergebnisdatei ARB8 fehlt"),
       "fehlgeschlagen: die Ergebnisdatei ARB8 fehlt.", "fehler ", one_failed},
      {"failed, no reason", false, note(1, "1.01", false, ""),
       "fehlgeschlagen (die Ausgabe der Position nennt die Fehler).", "fehler ", one_failed},
      {"failed, another number", false, note(2, "1.01", false, "x"), computed, "fertig ", one_computed},
      {"failed, another name", false, note(1, "1.02", false, "x"), computed, "fertig ", one_computed},
      {"failed, left before the start", true, note(1, "1.01", false, "x"), computed, "fertig ", one_computed},
      {"unreadable", false, raw("Nummer: 1\nName: 1.01\nErgebnis: vielleicht\nGrund: x\n"), computed, "fertig ",
       one_computed},
      {"cut short", false, raw("Nummer: 1\nName: 1.01\nErgebnis: fehlgeschlagen\n"), computed, "fertig ",
       one_computed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    release_batch_lock();
    fs::remove(program_dir / "berechnung.txt");
    write_list({entry("1.01", "K.418", 1)});
    if (c.before_start) c.leave();
    ASSERT_EQ(batch::advance_batch(true).number, 1);
    if (!c.before_start) c.leave();
    chain_came_back();
    const batch::BatchStep step = batch::advance_batch(true);
    EXPECT_EQ(step.command, "");
    EXPECT_EQ(record(1).substr(25, 11), "   1" + c.status);
    const std::vector<std::string> lines = protocol();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2], "Position 1.01 (1 von 1): " + c.line);
    EXPECT_NE(lines[3].find(c.end), std::string::npos) << lines[3];
  }
}

// The end of a batch counts the failed ones apart from the computed, the
// skipped and the broken ones.
TEST_F(BatchProgram, TheEndCountsTheFailedOnesApart) {
  write_list({entry("1.01", "K.418", 1), entry("1.02", "K.418", 2), entry("1.03", "K.418", 3),
              entry("1.08", "K.418", 8)});
  ASSERT_EQ(batch::advance_batch(true).number, 1);
  compos.position_number = 1;
  compos.position_name = Text<16>("1.01");
  note_calculation_outcome(false, "Fehler 20/0/1");
  chain_came_back();
  ASSERT_EQ(batch::advance_batch(true).number, 2);
  compos.position_number = 2;
  compos.position_name = Text<16>("1.02");
  note_calculation_outcome(true);
  chain_came_back();
  const batch::BatchStep step = batch::advance_batch(true);
  ASSERT_EQ(step.command, "");
  EXPECT_EQ(record(1).substr(25, 11), "   1fehler ");
  EXPECT_EQ(record(2).substr(25, 11), "   2fertig ");
  ASSERT_FALSE(step.protocol.empty());
  EXPECT_NE(step.protocol.back().find(": 1 von 4 Positionen berechnet, 1 fehlgeschlagen, 2 übersprungen."),
            std::string::npos)
      << step.protocol.back();
}

TEST_F(BatchProgram, WithoutBatchListNothingIsComputed) {
  const batch::BatchStep step = batch::advance_batch(false);
  EXPECT_EQ(step.command, "");
  ASSERT_EQ(step.protocol.size(), 1u);
  EXPECT_EQ(step.protocol[0], "Die Stapelliste STAP enthält keine Position: es wurde nichts berechnet.");
}

}  // namespace
