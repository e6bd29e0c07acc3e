// The combination file and the selection through the whole kernel, on the
// demo beam 1.16 (three fields of 6.00 m, G 8.0 kN/m, a variable action of
// 10.0 kN/m applied field by field): the fixtures are kavo2kern --eingabe's
// kernel input of dat0016.001 as mkdemo writes it, and the work file "ARB1"
// in four forms (selection mode 1 as shipped; mode 0, "_alle"; mode 1 with
// the selection mask, "_maske"; the IPE family chosen automatically,
// "_auto", with the mask "_auto_maske"; each with one line of the
// description changed).
#include "beam/calc/combination_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "beam/calc/bilcom.h"
#include "beam/calc/combination_selection.h"
#include "beam/calc/kernel_driver.h"
#include "beam/calc/kernel_files.h"
#include "beam/calc/kernel_status.h"
#include "beam/calc/result_access.h"
#include "platform/records/records.h"
#include "tests/beam/calc/kernel_fixture.h"

namespace {

using namespace kavo2;
using kernel_test::KernelFolder;
using platform::records;
namespace fs = std::filesystem;

std::string bytes_of(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

fs::path fixture_path(const std::string& name) { return fs::path(QUENDRA_TEST_DIR) / "fixtures" / name; }

// The kernel's folder for 1.16 in one of its forms, the seams of the
// selection cleared again at the end.
struct Beam116 : KernelFolder {
  explicit Beam116(const std::string& form = "", bool automatic = false) {
    const std::string input = automatic ? "dat0016_auto" : "dat0016";
    fs::copy_file(fixture_path(input + ".arb2"), kernel_input_file);
    if (automatic) fs::copy_file(fixture_path(input + ".arb4"), candidate_file);
    fs::copy_file(fixture_path("dat0016" + form + ".001"), "ARB1");
    fs::copy_file(fs::path(QUENDRA_SOURCE_DIR) / "data" / "kavo.err", message_file);
  }
  ~Beam116() {
    set_selection_mask({});
    set_free_space_query({});
    set_status_display({});
  }
  KernelTrace run() const { return Kernlauf(built_steps(), built_output()); }
};

// The result file read back through the access layer.
struct ResultFile {
  kavo3::GeneralBlock general;
  ResultFile() {
    bilcom.unit = 30;
    bilcom.failed_reads = 0;
    EXPECT_EQ(records().open(30, result_file, platform::Status::Old, platform::Form::Unformatted,
                             platform::Access::Direct, 8),
              platform::ios::ok);
    kavo3::Sl_allg(general, kavo3::Bil_i4(8));
  }
  ~ResultFile() { records().close(30); }
  kavo3::CombinationRecord combination(int c) const {
    kavo3::CombinationRecord r;
    kavo3::Sl_kombi(r, general.combinations.position + c * 36);
    return r;
  }
  std::vector<float> factors_T(int c) const {
    const kavo3::CombinationRecord r = combination(c);
    std::vector<float> f(r.load_cases);
    kavo3::F_l_r(r.T_position, f.data(), r.load_cases);
    return f;
  }
  // My of combination c at the first station at x.
  double My(int c, double x) const {
    const kavo3::CombinationRecord r = combination(c);
    for (int i = 0; i < r.station_count; ++i) {
      kavo3::StationRecord s;
      kavo3::Sl_punkt(s, r.station_position + i * 74, 0, 1);
      if (std::fabs(s.x - x) < 1e-9) return s.forces[4];
    }
    ADD_FAILURE() << "keine Station bei x = " << x;
    return 0.0;
  }
  // The governing sigma: its stress line's value of check kind Sigma.
  float governing_sigma() const {
    const kavo3::CheckKindRecord& k = general.slot(kavo3::slot_sigma);
    kavo3::StressLine line;
    kavo3::Sl_werte(line, k.governing.line_position + k.line * 56);
    return line.values[static_cast<std::size_t>(k.value_code)];
  }
};

// The type words of the combination file's table.
std::vector<int> file_types() {
  const std::string b = bytes_of(combination_file);
  std::vector<int> types;
  std::int32_t table = 0;
  std::uint16_t n = 0;
  std::memcpy(&n, b.data() + 6, 2);
  std::memcpy(&table, b.data() + 8, 4);
  for (int i = 0; i < n; ++i) {
    std::int16_t t = 0;
    std::memcpy(&t, b.data() + table + 12 * i, 2);
    types.push_back(t);
  }
  return types;
}

TEST(CombinationFile, OfBeam116AsTheGoldenFileWithItsMarks) {
  Beam116 beam;
  EXPECT_EQ(beam.run().fehler, Fehlersatz{});
  const std::string got = bytes_of(combination_file);
  const std::string want = bytes_of(fixture_path("dat0016.arb7"));
  // 4 load cases and 8 combinations: heads at 28, the table at 28 + 4 x 38
  // = 180, the factor lists from 180 + 8 x 12 = 276 on, 2 x 4 x 4 bytes
  // each, then 16 zero bytes: 548 bytes
  ASSERT_EQ(got.size(), 548U);
  ASSERT_EQ(want.size(), 548U);
  std::int32_t heads = 0, table = 0, first_list = 0;
  std::memcpy(&heads, got.data() + 2, 4);
  std::memcpy(&table, got.data() + 8, 4);
  std::memcpy(&first_list, got.data() + table + 4, 4);
  EXPECT_EQ(heads, 28);
  EXPECT_EQ(table, 180);
  EXPECT_EQ(first_list, 276);
  EXPECT_EQ(got.substr(532), std::string(16, '\0'));
  // every byte but the measured time per combination (bytes 20-27)
  EXPECT_EQ(got.substr(0, 20), want.substr(0, 20));
  EXPECT_EQ(got.substr(28), want.substr(28));
  double seconds = -1.0;
  std::memcpy(&seconds, got.data() + 20, 8);
  EXPECT_TRUE(std::isfinite(seconds) && seconds >= 0.0) << seconds;
  // the marks: {1} and {3} of basic combination 2 dropped; selection done
  EXPECT_EQ(file_types(), (std::vector<int>{1, 0, 2, 2, 0, 2, 2, 2}));
  std::int32_t size1 = -1, size2 = -1;
  std::memcpy(&size1, got.data() + 12, 4);
  std::memcpy(&size2, got.data() + 16, 4);
  EXPECT_EQ(size1, 0);
  EXPECT_EQ(size2, selection_done);
  EXPECT_FALSE(fs::exists(selection_file));
  EXPECT_FALSE(fs::exists(trial_result_file));
}

// Three-span beam, spans of 6 m, w L^2 = 36 w: support moment at B
// -0.100 w L^2 under full load and -0.1167 (7/60) w L^2 with the two
// adjacent spans loaded; span 2 +0.025 w L^2 under full load and +0.075
// w L^2 with span 2 alone loaded.
TEST(CombinationFile, TheSixKeptCombinationsCarryTheHandValues) {
  Beam116 beam;
  ASSERT_EQ(beam.run().fehler, Fehlersatz{});
  ResultFile r;
  ASSERT_EQ(r.general.combinations.count, 6);
  // kept in order: G alone, {2}, {1,2}, {1,3}, {2,3}, {1,2,3}
  const std::vector<std::vector<float>> want = {{1.35f, 0, 0, 0},       {1.35f, 0, 1.5f, 0},
                                                {1.35f, 1.5f, 1.5f, 0}, {1.35f, 1.5f, 0, 1.5f},
                                                {1.35f, 0, 1.5f, 1.5f}, {1.35f, 1.5f, 1.5f, 1.5f}};
  for (int c = 0; c < 6; ++c) EXPECT_EQ(r.factors_T(c), want[static_cast<std::size_t>(c)]) << "Kombination " << c + 1;
  const double MB = -(1.35 * 8.0 * 0.100 + 1.5 * 10.0 * 7.0 / 60.0) * 36.0;  // -101.88 kNm
  const double M2 = (1.35 * 8.0 * 0.025 + 1.5 * 10.0 * 0.075) * 36.0;         // 50.22 kNm
  EXPECT_NEAR(r.My(2, 6.0), MB, 5e-4 * std::fabs(MB));
  EXPECT_NEAR(r.My(1, 9.0), M2, 5e-4 * M2);
  EXPECT_EQ(bilcom.failed_reads, 0);
}

TEST(CombinationFile, TheSelectionDropsNothingThatGoverns) {
  float all = 0.0f, selected = 0.0f;
  {
    Beam116 beam("_alle");
    ASSERT_EQ(beam.run().fehler, Fehlersatz{});
    ResultFile r;
    EXPECT_EQ(r.general.combinations.count, 8);
    all = r.governing_sigma();
  }
  {
    Beam116 beam;
    ASSERT_EQ(beam.run().fehler, Fehlersatz{});
    ResultFile r;
    EXPECT_EQ(r.general.combinations.count, 6);
    selected = r.governing_sigma();
  }
  EXPECT_NE(all, 0.0f);
  EXPECT_EQ(all, selected);  // to the last bit
}

// The IPE family chosen automatically: candidate 11 (IPE 300) is the first
// that passes. Only the first candidate writes the file, times the stress
// step and selects; the others take its marks over.
TEST(CombinationFile, LaterCandidatesTakeTheChoiceOver) {
  Beam116 beam("_auto", true);
  int space_asked = 0;
  set_free_space_query([&space_asked]() -> std::optional<std::uintmax_t> {
    ++space_asked;
    return std::uintmax_t{1} << 40;
  });
  int untimed = 0;  // the time trial's status and the one after the selection
  set_status_display([&untimed](const char* text) { untimed += std::string(text) == "Kombination " ? 1 : 0; });
  const KernelTrace trace = beam.run();
  ASSERT_EQ(trace.fehler, Fehlersatz{});
  ASSERT_EQ(trace.chosen, 10);
  EXPECT_EQ(space_asked, 1);
  EXPECT_EQ(untimed, 4 + 1);  // 8 div 2 combinations in the trial, once
  EXPECT_EQ(file_types(), (std::vector<int>{1, 0, 2, 2, 0, 2, 2, 2}));
  ResultFile r;
  EXPECT_EQ(r.general.combinations.count, 6);
}

TEST(CombinationFile, NoDiskSpaceOrACancelledMaskEndTheProfileChoiceAtOnce) {
  {
    Beam116 beam("_auto", true);
    set_free_space_query([] { return std::optional<std::uintmax_t>(0); });
    const KernelTrace trace = beam.run();
    EXPECT_EQ(trace.candidates.size(), 1U);
    EXPECT_EQ(trace.fehler.Code1, 20);
    EXPECT_EQ(trace.fehler.Code2, 0);
    EXPECT_EQ(trace.fehler.Code3, 5);
  }
  {
    Beam116 beam("_auto_maske", true);
    int shown = 0;
    set_selection_mask([&shown](SelectionWork&) { return ++shown, 3; });
    const KernelTrace trace = beam.run();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(trace.candidates.size(), 1U);
    EXPECT_EQ(trace.fehler.Code3, 6);
    EXPECT_EQ(trace.fehler.Code2, 0);
    // the error record travels to the result file and the protocol
    ResultFile r;
    kavo3::Fehlersatz f;
    kavo3::Sl_fehl(f, kavo3::Bil_i4(0));
    EXPECT_EQ(f.Code3, 6);
  }
}

TEST(CombinationFile, AnUnknownFreeSpaceIsNotedAndTheRunGoesOn) {
  Beam116 beam;
  set_free_space_query([] { return std::optional<std::uintmax_t>(); });
  ASSERT_EQ(beam.run().fehler, Fehlersatz{});
  EXPECT_NE(bytes_of(protocol_file).find("Freier Platz auf der Festplatte nicht feststellbar"), std::string::npos);
  ResultFile r;
  EXPECT_EQ(r.general.combinations.count, 6);
}

// What the mask leaves in "arb7_tmp" goes into the file: {1,2,3} dropped
// by the user, five combinations designed.
TEST(CombinationFile, TheMasksChoiceIsWhatIsDesigned) {
  Beam116 beam("_maske");
  set_selection_mask([](SelectionWork& w) {
    EXPECT_EQ(w.chosen, 6);
    EXPECT_EQ(w.nK, 8);
    Auswahlsatz r = Re_kv(8);
    EXPECT_EQ(r.chosen, 1);
    r.chosen = 0;
    Wr_kv(8, r);
    --w.chosen;
    return 1;
  });
  ASSERT_EQ(beam.run().fehler, Fehlersatz{});
  EXPECT_EQ(file_types(), (std::vector<int>{1, 0, 2, 2, 0, 2, 2, 0}));
  ResultFile r;
  EXPECT_EQ(r.general.combinations.count, 5);
}

// A display line of the mask that no combination owns: the selection
// ends as for its memory (20/4/1) with a line in the protocol, and the
// pass hands its error record on.
TEST(CombinationFile, ADisplayLineThatNoCombinationOwnsFailsThePass) {
  Beam116 beam("_maske");
  set_selection_mask([](SelectionWork& w) {
    Zeilekomb(w, w.total_lines + 1);
    return 1;
  });
  const KernelTrace trace = beam.run();
  EXPECT_EQ(trace.fehler.Code1, 20);
  EXPECT_EQ(trace.fehler.Code2, 4);
  EXPECT_EQ(trace.fehler.Code3, 1);
  EXPECT_NE(bytes_of(protocol_file).find("Error KAVO - 10245"), std::string::npos);
  EXPECT_FALSE(fs::exists(selection_file));
}

// A file of an earlier candidate: a type word from 0 to 3 replaces the
// type of the combination, any other leaves it.
TEST(CombinationFile, AMarkOtherThanZeroToThreeLeavesTheType) {
  Beam116 beam("_alle");
  ASSERT_EQ(beam.run().fehler, Fehlersatz{});
  {
    std::fstream f(combination_file, std::ios::in | std::ios::out | std::ios::binary);
    const std::int16_t zero = 0, seven = 7;
    f.seekp(180 + 12 * 1);
    f.write(reinterpret_cast<const char*>(&zero), 2);
    f.seekp(180 + 12 * 2);
    f.write(reinterpret_cast<const char*>(&seven), 2);
  }
  Rechkern kern;
  std::uint16_t n = 1;
  ASSERT_EQ(kern.Arb2les(kernel_input_file), 0);
  ASSERT_EQ(kern.Arb4les(candidate_file, 0, n), 0);
  KernelSteps steps = built_steps();
  steps.Nachwgang = [](Rechkern&) { return 0; };
  steps.Stirngang = [](Rechkern&) { return 0; };
  ASSERT_EQ(Rechgang(kern, steps), 0);
  const std::vector<Lastkombination>& table = kern.ergebnis.kombinationen;
  ASSERT_EQ(table.size(), 7U);
  EXPECT_EQ(table[1].typ, combination_basic_2);  // the one of type word 7
  EXPECT_EQ(table[1].factors_T[2], 1.5f);         // {2}: {1} went
}

// The writers by byte position: a value that runs past the end of its
// 8-byte record continues in the next one, as the readers take it.
TEST(CombinationFile, WritersByBytePositionAcrossRecordEnds) {
  KernelFolder folder;
  folder.dir.write("w", std::string(24, '\0'));
  ASSERT_EQ(records().open(30, "w", platform::Status::Old, platform::Form::Unformatted, platform::Access::Direct, 8),
            platform::ios::ok);
  bilcom.unit = 30;
  bilcom.failed_writes = 0;
  Bis_i2(7, 0x0201);        // place 8 of record 1 and place 1 of record 2
  Bis_i4(12, 0x06050403);   // places 5-8 of record 2 alone
  Bis_i4(21, -2);           // places 6-8 of record 3 and beyond the file
  EXPECT_EQ(kavo3::Bil_i2(7), 0x0201);
  EXPECT_EQ(kavo3::Bil_i4(12), 0x06050403);
  records().close(30);
  const std::string b = bytes_of("w");
  ASSERT_EQ(b.size(), 24U);
  EXPECT_EQ(b[7], '\x01');
  EXPECT_EQ(b[8], '\x02');
  EXPECT_EQ(b.substr(12, 4), std::string("\x03\x04\x05\x06"));
  EXPECT_EQ(bilcom.failed_writes, 1);  // record 4 does not exist
}

}  // namespace
