// Starting a calculation from the batch list: the files the start writes
// for the calculation program, and the starts it refuses without chaining.
#include "positions/batch_start.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/plan_list.h"
#include "incl/comdru.h"
#include "incl/comzus.h"
#include "positions/batch_list.h"
#include "tests/positions/positions_fixture.h"

namespace {

using namespace positions;
namespace fs = std::filesystem;

struct Chained {
  std::string command;
};

std::vector<std::string> lines_of(const std::string& bytes) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < bytes.size();) {
    std::size_t end = bytes.find('\n', at);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Integer lines are written into 14 columns.
    if (line.size() == 14 && line.find_first_not_of("-0123456789 ") == std::string::npos)
      line.erase(line.find_last_not_of(' ') + 1);
    lines.push_back(line);
    at = end + 1;
  }
  return lines;
}

class BatchStart : public positions_fixture::Project {
 protected:
  void SetUp() override {
    Project::SetUp();
    // The page settings of print option 1 go into the user's settings.
    ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    commal.program_codes.fill(Text<5>("K.990"));
    commal.program_code = Text<5>("K.990");
    commal.program_title = Text<50>("PRUEFPROGRAMM");
    commal.program_table[0] = Text<12>("qprobe1.EXE");
    commal.program_table[1] = Text<12>("qprobe2.EXE");
    commal.number_of_plans = 1;
    comdru = Comdru{};
    COMZUS = Comzus{};
    COMZUS.count = 2;
    COMZUS.codes[0] = 16;
    COMZUS.codes[1] = 17;
    positions_fixture::PlanRecord beam = positions_fixture::saved_position("1.03");
    beam.code = "K.990";
    beam.flags = "10000000000000010000";
    positions_fixture::PlanRecord empty = positions_fixture::saved_position("1.04");
    empty.code = "K.990";
    empty.flags = "00000000000000000000";
    positions_fixture::PlanRecord saved = positions_fixture::saved_position("1.05");
    saved.code = "K.990";
    saved.numbers = std::string(60, ' ') + "4.50c" + "    3" + "    1";
    write_plan_list({positions_fixture::saved_position("1.01").bytes(), std::string(400, ' '), beam.bytes(),
                     empty.bytes(), saved.bytes()});
    fixture::write_bytes(project / "dat0003.001", "Eingabe 1.03\n");
    fixture::write_bytes(project / "dat0003.016", "Bindungen 1.03\n");
    fixture::write_bytes(program_dir / "arb17", "Lastdaten einer alten Position\n");
    fixture::write_bytes(program_dir / "arbi", "");
    fixture::write_bytes(program_dir / "stapcom", "");
    fixture::write_bytes(program_dir / "STAP", "vorher");
    framework::Plnini();
    framework::Plnauf(1);
    framework::end_hooks().end_and_chain = [](const std::string& command) { throw Chained{command}; };
  }
  void TearDown() override {
    COMZUS = Comzus{};
    ::unsetenv("XDG_CONFIG_HOME");
    Project::TearDown();
  }
  // The chained command, or the refusal.
  std::string start(const std::string& name, int option = 2) {
    BatchPrint print;
    print.option = option;
    try {
      const BatchRefusal refusal = start_batch(Text<16>(name), print);
      return "refused " + std::to_string(static_cast<int>(refusal));
    } catch (const Chained& c) {
      return "chain " + c.command;
    }
  }
};

TEST_F(BatchStart, PositionIsHandedToTheCalculationProgram) {
  EXPECT_EQ(start("1.03"), "chain qprobe2.EXE ");

  std::string stap = "1.03            K.990   3   0       ";
  for (int r = 2; r <= 60; ++r) stap += empty_batch_record();
  EXPECT_EQ(fixture::read_bytes(program_dir / "STAP"), stap);
  EXPECT_EQ(fixture::read_bytes(program_dir / "arb1"), "Eingabe 1.03\n");
  EXPECT_EQ(fixture::read_bytes(program_dir / "arb16"), "Bindungen 1.03\n");
  EXPECT_FALSE(fs::exists(program_dir / "arb17"));  // the stale work file of another position is gone

  const std::vector<std::string> command = lines_of(fixture::read_bytes(program_dir / "stapcom"));
  ASSERT_EQ(command.size(), 43u);
  EXPECT_EQ(command[3], "1");   // print slot 3: no printing
  EXPECT_EQ(command[16], "1");  // slots 16-19
  EXPECT_EQ(command[21], "4");  // compute as part of a batch
  EXPECT_EQ(command[22], "1");
  EXPECT_EQ(command[23], "1");
  EXPECT_EQ(command[24], "3");
  EXPECT_EQ(command[33], fixture::padded("1.03", 16));

  const std::vector<std::string> arbi = lines_of(fixture::read_bytes(program_dir / "arbi"));
  ASSERT_EQ(arbi.size(), 20u);
  EXPECT_EQ(arbi[3], "    3");
  EXPECT_EQ(arbi[8], fixture::padded("1.03", 16));
  EXPECT_EQ(arbi[9], fixture::padded("dat0003.001", 14));
}

// A fresh installation has no start interface file yet: the start writes
// it, as the manager's own starts do, and still hands the position over.
TEST_F(BatchStart, FreshInstallationWithoutStartInterfaceFile) {
  fs::remove(program_dir / "arbi");
  EXPECT_EQ(start("1.03"), "chain qprobe2.EXE ");
  const std::vector<std::string> arbi = lines_of(fixture::read_bytes(program_dir / "arbi"));
  ASSERT_EQ(arbi.size(), 20u);
  EXPECT_EQ(arbi[8], fixture::padded("1.03", 16));
}

TEST_F(BatchStart, PrintOptionsSetTheSlots) {
  struct Case {
    int option;
    int slot_3;
    int slot_16;
  };
  for (const Case c : {Case{0, 2, 0}, Case{1, 0, 1}, Case{2, 1, 1}}) {
    SCOPED_TRACE(c.option);
    framework::Plnauf(1);  // the manager holds the list for the batch list
    ASSERT_EQ(start("1.03", c.option), "chain qprobe2.EXE ");
    const std::vector<std::string> command = lines_of(fixture::read_bytes(program_dir / "stapcom"));
    ASSERT_EQ(command.size(), 43u);
    EXPECT_EQ(command[3], std::to_string(c.slot_3));
    for (int k = 16; k <= 19; ++k) EXPECT_EQ(command[static_cast<std::size_t>(k)], std::to_string(c.slot_16));
  }
}

// A refused start chains nothing and leaves the batch list as it was.
TEST_F(BatchStart, RefusedStartsChainNothing) {
  struct Case {
    const char* name;
    BatchRefusal refusal;
  };
  const Case cases[] = {
      {"9.99", BatchRefusal::not_found},
      {"1.04", BatchRefusal::no_input},
      {"1.05", BatchRefusal::not_found},  // holds a temporary save
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(start(c.name), "refused " + std::to_string(static_cast<int>(c.refusal)));
    EXPECT_EQ(fixture::read_bytes(program_dir / "STAP"), "vorher");
  }
}

TEST_F(BatchStart, FailedCopyOfTheInputStopsTheStart) {
  fs::create_directories(program_dir / "arb1");  // the work file cannot be written
  EXPECT_EQ(start("1.03"), "refused " + std::to_string(static_cast<int>(BatchRefusal::work_file_failed)));
  EXPECT_EQ(fixture::read_bytes(program_dir / "STAP"), "vorher");
  EXPECT_EQ(fixture::read_bytes(program_dir / "stapcom"), "");
  ASSERT_FALSE(host.boxes.empty());
  EXPECT_NE(host.boxes.back().text.find("dat0003.001"), std::string::npos) << host.boxes.back().text;
}

}  // namespace
