// Design forces from load transfer: the rewrite of the kernel input (only
// the bound keys change, every other byte stays), the values that stop the
// calculation, and Arb1_vor on a project whose source is current, with a
// write that fails.
#include "endplate/design_forces.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cmath>
#include <limits>
#include <map>
#include <tuple>

#include "endplate/keyword_files.h"
#include "positions/bind_table.h"
#include "services/loadtransfer/load_transfer.h"
#include "tests/positions/positions_fixture.h"

namespace {

using namespace joint;
namespace fs = std::filesystem;

using Cells = std::map<std::tuple<int, int, int>, CellValue>;

// The returned function holds its own copy of the map, so callers may pass a braced temporary. An
// address missing from the map yields a default CellValue, which stands for a cell without a
// binding; that is how Myd stays free in the next test.
CellFetch fetch_from(const Cells& cells) {
  return [cells](int i, int j, int k) {
    const auto found = cells.find({i, j, k});
    return found == cells.end() ? CellValue{} : found->second;
  };
}

// Status 0 goes with a usable value; the failure cases below pass -4 to get "nicht lesbar".
CellValue bound(double value, std::int16_t status = 0) { return {true, status, value}; }

const std::string input_head = "Pr.Name  = Stirnplattenstoss Achse 3\r\nProfil   = IPE 300\r\n";

TEST(DesignForceRewrite, OnlyTheBoundKeysChange) {
  // A 20-character name, a key that only begins like a force key, a blank
  // line and lines after it, and 120 lines in all.
  std::string input = input_head + "Ndx      =    7.000\r\nMyd      =   40.000\r\n\r\nVzd      =   60.000\r\n"
                                   "Nd       =    0.000\r\n";
  // Two head lines, five written above and these 113 make the 120 counted at the end.
  for (int n = 0; n < 113; ++n) input += "Zeile" + std::to_string(n) + " =  " + std::to_string(n) + "\r\n";
  // Cell (1, 3, 1) feeds the key Vzd and (1, 2, 1) the key Nd; Ndx must not be taken for Nd.
  const Cells cells = {{{1, 3, 1}, bound(12.3456)}, {{1, 2, 1}, bound(-3.5)}};  // Myd free
  const DesignForceRewrite out = with_bound_design_forces(input, fetch_from(cells));
  ASSERT_TRUE(out.failure.empty()) << out.failure;
  std::string expected = input;
  // The old and new text are both 19 characters long, so everything behind them keeps its offset,
  // line ends included.
  expected.replace(expected.find("Vzd      =   60.000"), 19, "Vzd      =   12.346");
  expected.replace(expected.find("Nd       =    0.000"), 19, "Nd       =   -3.500");
  EXPECT_EQ(out.bytes, expected);
  EXPECT_EQ(std::count(out.bytes.begin(), out.bytes.end(), '\n'), 120);
}

TEST(DesignForceRewrite, ValueFieldInColumns12To19) {
  struct Case {
    double value;
    std::string line;
  };
  // The field holds eight characters: 12345.600 would need nine, so one decimal is dropped and
  // 12345.60 fills it exactly.
  const Case cases[] = {
      {12.3456, "Vzd      =   12.346"},   // 12.346 in columns 14-19
      {-12.3456, "Vzd      =  -12.346"},  // the sign kept
      {12345.6, "Vzd      = 12345.60"},   // too wide for 3 decimals
      {0.0004, "Vzd      =    0.000"},
  };
  for (const Case& c : cases) {
    const DesignForceRewrite out =
        with_bound_design_forces("Vzd      =   60.000\n", fetch_from({{{1, 3, 1}, bound(c.value)}}));
    EXPECT_TRUE(out.failure.empty()) << c.value;
    EXPECT_EQ(out.bytes, c.line + "\n") << c.value;
  }
}

TEST(DesignForceRewrite, ValuesThatCannotBeUsedStopTheCalculation) {
  const std::string input = input_head + "Myd      =   40.000\r\n";
  struct Case {
    CellValue value;
    std::string_view reason;
  };
  // The first case has status 0, so the value alone must be recognised; in the second the value is
  // an ordinary 0 and only the status tells. 2000000.0 would take nine characters, one more than
  // the field.
  const Case cases[] = {
      {bound(positions::no_load_value), "keine Ergebnisse"},
      {bound(0.0, -4), "nicht lesbar"},
      {bound(std::numeric_limits<double>::quiet_NaN()), "nicht darstellbar"},
      {bound(std::numeric_limits<double>::infinity()), "nicht darstellbar"},
      {bound(2.0e6), "nicht darstellbar"},
  };
  for (const Case& c : cases) {
    const DesignForceRewrite out = with_bound_design_forces(input, fetch_from({{{1, 1, 2}, c.value}}));
    EXPECT_NE(out.failure.find(c.reason), std::string::npos) << out.failure;
    EXPECT_NE(out.failure.find("Myd"), std::string::npos);
    // On failure the bytes come back as they went in, with no partly rewritten line.
    EXPECT_EQ(out.bytes, input);
  }
}

// Arb1_vor on position 5 (joint) whose Vzd cell is bound to the support
// force of position 2, which is computed and current.
class Arb1Vor : public positions_fixture::Project {
 protected:
  void SetUp() override {
    Project::SetUp();
    positions_fixture::PlanRecord source = positions_fixture::saved_position("1.02");
    source.code = "K.990";
    positions_fixture::PlanRecord joint = positions_fixture::saved_position("1.05");
    joint.code = "K.206";
    // The empty entries hold places 1, 3 and 4, so the source is position 2 and the joint position
    // 5, matching dat0002, dat0005 and position_number.
    write_plan_list({"", source.bytes(), "", "", joint.bytes()});
    compos.position_number = 5;
    compos.position_name = platform::Text<16>("1.05");
    int handle = 0;
    ASSERT_EQ(services::LoadAllocData(1, 1, handle), 0);
    ASSERT_EQ(services::LoadSetReactionCount(0, 0, 1, handle), 0);
    ASSERT_EQ(services::LoadSetReaction(0, 0, 0, 1, "Fz", 37.5, handle), 0);
    // The reaction must be on disk before the handle is freed.
    ASSERT_EQ(services::LoadSerializeData(0, "C:\\QUENDRA\\W1\\D1\\dat0002.017", handle), 0);
    services::LoadFreeData(handle);
    IBindStruct cell;
    cell.i = 1;
    cell.j = 3;
    cell.k = 1;
    cell.marker = 1;
    cell.factor = 2.0;
    // Equal to the source's reaction before the factor is applied; the factor enters only the
    // written force, 2 x 37.5 = 75.
    cell.own_value = 37.5;  // current
    int count = 1;
    ASSERT_EQ(services::InitBindData("C:\\QUENDRA\\W1\\D1\\dat0005.016", 0, count), 0);
    ASSERT_EQ(services::SetIBindStructData(0, positions::bind_record_bytes(cell)), 0);
    ASSERT_EQ(services::SetIPathName(0, "dat0002"), 0);
    ASSERT_EQ(services::LoadBindSerializeData(0), 0);
    services::LoadBindFree();
    fixture::write_bytes(program_dir / "arb1", input);
    keyword_message_sink() = [this](const std::string& m) { messages.push_back(m); };
  }
  // The sink set in SetUp captures this fixture, so it is replaced before the fixture is
  // destroyed; a later message would otherwise reach a dead object.
  void TearDown() override {
    keyword_message_sink() = [](const std::string&) {};
    Project::TearDown();
  }
  const std::string input = input_head + "Myd      =   40.000\r\nVzd      =   60.000\r\nNd       =    0.000\r\n";
  std::vector<std::string> messages;
};

TEST_F(Arb1Vor, WritesTheSourcesReactionTimesTheFactor) {
  // Starts at a value other than the expected 0, so the call itself must set it.
  int status = -1;
  Arb1_vor(status);
  EXPECT_EQ(status, 0);
  std::string expected = input;
  expected.replace(expected.find("Vzd      =   60.000"), 19, "Vzd      =   75.000");  // 2 x 37.5
  EXPECT_EQ(fixture::read_bytes(program_dir / "arb1"), expected);
  EXPECT_TRUE(messages.empty());
}

TEST_F(Arb1Vor, AFailedWriteLeavesTheOldKernelInput) {
  // A file-size limit below the new file makes the write fail.
  struct rlimit old {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  // Exceeding the limit raises SIGXFSZ, which by default ends the process; ignored, it lets the
  // write return an error instead.
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  // Only the soft limit is lowered, because an unprivileged process could not raise the hard limit
  // again.
  small.rlim_cur = 16;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  int status = 0;
  Arb1_vor(status);
  // Limit and handler are restored before the checks, so a failing assertion cannot leave them in
  // force for later tests.
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, old_handler);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(fixture::read_bytes(program_dir / "arb1"), input);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("Schreibfehler"), std::string::npos);
  // No temporary file is left beside it.
  for (const auto& entry : fs::directory_iterator(program_dir))
    EXPECT_EQ(entry.path().filename().string().find(".arb1."), std::string::npos);
}

}  // namespace
