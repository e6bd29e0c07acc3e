// The end-plate step on the demo beam 1.17 (kernel input dat0017.arb2): two
// fields of 6 m, IPE 300, G 8 kN/m and Q 10 kN/m field by field, a flush
// end plate at the end of field 1 (x = 6 m, over the middle support), M20
// 10.9, two bolts a row, clearance 2 mm. A stand-in takes the kernel's
// place: it reads the run's "arb1" in the scratch folder and writes an
// "arb3" of the case.
//
// Hand values at x = 6 m (two stations: the end of field 1 and the start of
// field 2), with gamma 1.35 for G and 1.5 for Q: the support moment of q on
// both fields -q L2 / 8, of q on one field -q L2 / 16:
//   GK1 (G):              My = -1.35 * 8 * 36 / 8                  = -48.6 kNm
//   GK2, Q on one field:  My = -48.6 - 1.5 * 10 * 36 / 16         = -82.35 kNm
//   GK2, Q on both:       My = -48.6 - 1.5 * 10 * 36 / 8          = -116.1 kNm,
//                         Vz = -/+ 5/8 * 25.8 * 6                  = -/+ 96.75 kN
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "beam/calc/combinations.h"
#include "beam/calc/end_plate_step.h"
#include "beam/calc/fe_step.h"
#include "beam/calc/kernel_driver.h"
#include "beam/calc/input_checks.h"
#include "beam/calc/section_step.h"
#include "kernels/keyword_file/keyword_line.h"
#include "services/general/program_start.h"
#include "tests/beam/calc/kernel_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace kavo2;
using kernel_test::KernelFolder;

constexpr double force_tolerance = 0.005;  // kN, kNm: the files' three decimals

// One run as the stand-in saw it.
struct Seen {
  double Myd = 0, Vzd = 0, Nd = 0;
};

double key_value(const std::vector<std::string>& lines, const std::string& key) {
  const auto at = keyword_file::find_key(lines, key);
  if (!at) return NAN;
  return keyword_file::read_real(keyword_file::value_text(lines[*at], keyword_file::FileKind::arb1)).value_or(NAN);
}

std::vector<std::string> file_lines(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return keyword_file::split_lines(bytes);
}

std::string result_file(double utilisation) {
  char value[32];
  std::snprintf(value, sizeof value, "%8.3f", utilisation);
  return "BeginError\n\nEndError\ndp       =   30.000\n\nSchrauben und Ausnutzung\nTyp      = M20 10.9\n"
         "Anzahl   =        4\nMassgeb  = NSchrd / NSchrRd\nAusnutz  = " +
         std::string(value) + "\n";
}

const std::string fatal_file = "BeginError\n 32  1 Stirnplatte passt nicht\nEndError\n";

// The kernel input of 1.17 read and the steps before the end plates run.
class EndPlateStep : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.write("arb2", kernel_test::fixture("dat0017.arb2"));
    ASSERT_EQ(kern.Arb2les("arb2"), 0);
    ASSERT_EQ(kern.eingabe.stirnstoesse.size(), 1u);
    ASSERT_EQ(Qsgang(kern), 0);
    ASSERT_EQ(Eingpruef(kern), 0);
    ASSERT_EQ(Femgang(kern), 0);
    ASSERT_EQ(Kombgang(kern), 0);
    saved = end_plate_kernel();
  }
  void TearDown() override { end_plate_kernel() = saved; }

  // The stand-in: each run seen, its result by |answer| (run number from
  // 0, the run's input lines); an empty answer writes no "arb3".
  void stand_in(std::function<std::string(int, const std::vector<std::string>&)> answer, int status = 0) {
    end_plate_kernel() = [this, answer, status](const fs::path& dir) {
      const std::vector<std::string> in = file_lines(dir / "arb1");
      seen.push_back({key_value(in, "Myd"), key_value(in, "Vzd"), key_value(in, "Nd")});
      const std::string out = answer(static_cast<int>(seen.size()) - 1, in);
      if (!out.empty()) std::ofstream(dir / "arb3", std::ios::binary) << out;
      return status;
    };
  }

  KernelFolder folder;
  Rechkern kern;
  EndPlateKernel saved;
  std::vector<Seen> seen;
};

// Every combination at both stations, each with its own design forces;
// the run of the largest utilisation kept (the stand-in answers |Myd| /
// 100), of the two equal ones the first: combination 4 (Q on both fields)
// at station 12, the end of field 1. Its kernel input lies under the
// joint's names with the section in mm, the clearance 2 mm (the beam keeps
// 0.002 m), gamma_M 1.1 and the flush plate's options.
TEST_F(EndPlateStep, RunsEveryCombinationAtBothStationsAndKeepsTheLargest) {
  stand_in([](int, const std::vector<std::string>& in) { return result_file(std::fabs(key_value(in, "Myd")) / 100); });
  EXPECT_EQ(Stirngang(kern), 0);
  ASSERT_EQ(seen.size(), 8u) << "2 stations x 4 combinations";
  const double moments[4] = {-48.6, -82.35, -82.35, -116.1};
  for (std::size_t k = 0; k < 8; ++k) {
    EXPECT_NEAR(seen[k].Myd, moments[k % 4], force_tolerance) << k;
    EXPECT_NEAR(seen[k].Nd, 0.0, force_tolerance) << k;
  }
  EXPECT_NEAR(seen[3].Vzd, -96.75, force_tolerance);
  EXPECT_NEAR(seen[7].Vzd, 96.75, force_tolerance);

  ASSERT_EQ(kern.ergebnis.stirnplatten.size(), 1u);
  const Stirnplattensatz& p = kern.ergebnis.stirnplatten[0];
  EXPECT_EQ(p.combination, 3);
  EXPECT_EQ(p.station, 12);
  EXPECT_NEAR(kern.ergebnis.lastfaelle[0].stationen[12].x, 6.0, 1e-9);
  EXPECT_EQ(p.section, 0);
  EXPECT_EQ(p.code1, 0);
  EXPECT_EQ(p.input_file, "sp000000.000");
  EXPECT_EQ(p.result_file, "sp000000.001");
  EXPECT_NEAR(p.utilisation, 1.161, 1e-9);
  EXPECT_TRUE(end_plate_not_fulfilled(p));
  EXPECT_EQ(kern.fehler, Fehlersatz{});

  const fs::path kept = fs::path(end_plate_folder) / "sp000000.000";
  EXPECT_EQ(folder.dir.read(kept.string()),
            kernel_test::joined(kernel_test::fixture("dat0017_sp000000.000")));
  const std::vector<std::string> in = file_lines(kept);
  struct Key {
    const char* key;
    double value;
  };
  for (const Key k : {Key{"Pr.h", 300.0}, Key{"Pr.b1", 150.0}, Key{"Pr.t1", 10.7}, Key{"Pr.s", 7.1},
                      Key{"Pr.r", 15.0}, Key{"Myd", -116.1}, Key{"Vzd", -96.75}, Key{"Nd", 0.0}, Key{"dd", 2.0},
                      Key{"gm", 1.1}, Key{"Buendig", 1}, Key{"Oben", 0}, Key{"Schr_art", 4}, Key{"Reihe", 0},
                      Key{"Material", 0}})
    EXPECT_NEAR(key_value(in, k.key), k.value, 1e-9) << k.key;
  EXPECT_TRUE(fs::exists(fs::path(end_plate_folder) / "sp000000.001"));
  for (const char* scratch : {"sp00000x.000", "sp00000x.001", "arb1", "arb3"})
    EXPECT_FALSE(fs::exists(fs::path(end_plate_folder) / scratch)) << scratch;
}

// A run that the kernel cannot design (code 32) outranks every run that
// designed the joint, also a later one of a larger utilisation; the first
// fatal run is kept, the record carries its codes, the joint fails, and
// the warning of the kernel's remark is set.
TEST_F(EndPlateStep, AFatalRunIsKeptAndFailsTheJoint) {
  stand_in([](int run, const std::vector<std::string>&) {
    return run == 1 || run == 5 ? fatal_file : result_file(0.5 + run);
  });
  EXPECT_EQ(Stirngang(kern), 0);
  const Stirnplattensatz& p = kern.ergebnis.stirnplatten[0];
  EXPECT_EQ(p.code1, 32);
  EXPECT_EQ(p.code2, 1);
  EXPECT_EQ(p.combination, 1);
  EXPECT_EQ(p.station, 12);
  EXPECT_TRUE(end_plate_not_fulfilled(p));
  EXPECT_EQ(kern.fehler.Code1, 20);
  EXPECT_EQ(kern.fehler.Warnung, warning_end_plate_remark);
  EXPECT_EQ(kern.fehler.Code2, 0);
}

// A joint at a section with turned principal axes (or without height) is
// not designed there: its warning bit 4 + i once, no kernel run, no names.
TEST_F(EndPlateStep, TurnedSectionRunsNothing) {
  stand_in([](int, const std::vector<std::string>&) { return result_file(0.5); });
  kern.ergebnis.section_records[0].Win = 30.0;
  EXPECT_EQ(Stirngang(kern), 16);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(kern.fehler.Code1, 20);
  EXPECT_EQ(kern.fehler.Warnung, 16);
  EXPECT_EQ(kern.fehler.Code2, 0);
  EXPECT_TRUE(kern.ergebnis.stirnplatten[0].input_file.empty());
  EXPECT_FALSE(end_plate_not_fulfilled(kern.ergebnis.stirnplatten[0]));
}

// A run that leaves no result, an empty one, an exit status other than 0,
// or a kernel that could not be started or ran over its time: the step
// fails with its code (20/6/5 or 20/6/3, Code4 the status); the result of
// the run before never stands for it.
TEST_F(EndPlateStep, NoResultOfTheRunStopsTheStep) {
  struct Case {
    const char* what;
    std::string second;  // the second run's arb3
    int status;          // of the second run
    std::int32_t code3;
  };
  const Case cases[] = {
      {"no arb3", "", 0, plates_result_incomplete},
      {"an empty arb3", " ", 0, plates_result_incomplete},
      {"exit status 3", result_file(0.5), 3, plates_result_incomplete},
      {"no error block", "dp = 30.0\n", 0, plates_result_incomplete},
      {"a block without its end", "BeginError\n", 0, plates_result_incomplete},
      {"no utilisation", "BeginError\n\nEndError\ndp = 30.0\n", 0, plates_result_incomplete},
      {"not installed", result_file(0.5), services::kernel_not_installed, plates_kernel_not_run},
      {"timed out", result_file(0.5), services::kernel_timed_out, plates_kernel_not_run},
  };
  for (const Case& c : cases) {
    kern.fehler = Fehlersatz{};
    seen.clear();
    int runs = 0;
    end_plate_kernel() = [&](const fs::path& dir) {
      ++runs;
      std::ofstream out(dir / "arb3", std::ios::binary);
      if (runs == 1) {
        out << result_file(0.9);
        return 0;
      }
      if (c.second.empty()) {
        out.close();
        fs::remove(dir / "arb3");
      } else if (c.second != " ") {
        out << c.second;
      }
      return c.status;
    };
    EXPECT_EQ(Stirngang(kern), -1) << c.what;
    EXPECT_EQ(runs, 2) << c.what;
    EXPECT_EQ(kern.fehler.Code1, 20) << c.what;
    EXPECT_EQ(kern.fehler.Code2, step_end_plates) << c.what;
    EXPECT_EQ(kern.fehler.Code3, c.code3) << c.what;
    if (c.status != 0) {
      EXPECT_EQ(kern.fehler.Code4, c.status) << c.what;
    }
  }
}

// Without end-plate joints the step runs nothing and leaves no record.
TEST_F(EndPlateStep, NoJointsNoRun) {
  stand_in([](int, const std::vector<std::string>&) { return result_file(0.5); });
  kern.eingabe.stirnstoesse.clear();
  EXPECT_EQ(Stirngang(kern), 0);
  EXPECT_TRUE(seen.empty());
  EXPECT_TRUE(kern.ergebnis.stirnplatten.empty());
}

// The automatic choice of 1.15 (IPE 80 to IPE 600, one field of 6 m) with a
// joint at midspan: a joint that the kernel cannot design fails its
// candidate like a check kind, and the choice moves on. The stand-in
// refuses every run of IPE 300 (h = 300 mm), which passes every check
// kind: the choice takes IPE 330, candidate 12.
TEST(EndPlateChoice, AFatalJointMovesTheAutomaticChoiceOn) {
  KernelFolder folder;
  kernel_test::Lines arb2 = kernel_test::fixture("dat0015.arb2");
  for (std::string& line : arb2)
    if (!line.empty() && line.back() == '\r') line.pop_back();
  kernel_test::replace_section(arb2, "#Stirnplatte", "#Auswertungspunkte",
                               {"  1", "  0          3.00000000  0  0", "  0  0  4          0.00200000"});
  folder.write("arb2", arb2);
  folder.write("arb4", kernel_test::fixture("dat0015.arb4"));
  const EndPlateKernel saved = end_plate_kernel();
  end_plate_kernel() = [](const fs::path& dir) {
    const double h = key_value(file_lines(dir / "arb1"), "Pr.h");
    std::ofstream(dir / "arb3", std::ios::binary) << (std::fabs(h - 300.0) < 1e-6 ? fatal_file : result_file(0.5));
    return 0;
  };
  const KernelTrace trace = Kernlauf(built_steps(), built_output());
  end_plate_kernel() = saved;
  ASSERT_GE(trace.candidates.size(), 12u);
  const CandidateTrace& ipe300 = trace.candidates[10];
  EXPECT_TRUE(ipe300.failed_kinds.empty());
  EXPECT_EQ(ipe300.failed_joints, std::vector<int>{0});
  ASSERT_EQ(trace.chosen, 11);
  EXPECT_TRUE(trace.candidates[11].failed_joints.empty());
  EXPECT_TRUE(trace.candidates[11].failed_kinds.empty());
}

TEST(Spname, JointIndexIntoTheTemplate) {
  struct Case {
    const char* templ;
    int index;
    const char* name;
  };
  const Case cases[] = {{"sp00000x.000", 0, "sp000000.000"},
                        {"sp00000x.001", 3, "sp000003.001"},
                        {"sp00000x.001", 12, "sp000012.001"},
                        {"sp00000x", 7, "sp000007"}};
  for (const Case& c : cases) EXPECT_EQ(Spname(c.templ, c.index), c.name) << c.index;
}

// The result file read back: the error block in any case of its key, the
// codes of its first error line (of the first fatal one when there is
// one), the utilisation from the bolt block behind its heading.
TEST(Stirnaus, ErrorBlockAndUtilisation) {
  struct Case {
    const char* what;
    std::string file;
    int result;
    std::int16_t code1, code2;
    bool fatal;
    double value;
  };
  const Case cases[] = {
      {"designed", result_file(0.87), 0, 0, 0, false, 0.87},
      {"key in capitals", "BEGINERROR\n\nENDERROR\nSchrauben und Ausnutzung\nAusnutz  =    1.250\n", 0, 0, 0, false,
       1.25},
      {"fatal code", fatal_file, 0, 32, 1, true, 0.0},
      {"a warning, then a fatal code", "BeginError\n 49  0 Hinweis\n 24  3 Profil fehlt\nEndError\n", 0, 24, 3, true,
       0.0},
      {"a warning with results",
       "BeginError\n 50  0 Hinweis\nEndError\nSchrauben und Ausnutzung\nAusnutz  =    0.400\n", 0, 50, 0, false, 0.4},
      {"no block", "Ausnutz  =    0.400\n", -1, 0, 0, false, 0.0},
  };
  for (const Case& c : cases) {
    KernelFolder folder;
    folder.dir.write("r.001", c.file);
    EndPlateRun run;
    Fehlersatz f;
    EXPECT_EQ(Stirnaus("r.001", run, f), c.result) << c.what;
    EXPECT_EQ(run.code1, c.code1) << c.what;
    EXPECT_EQ(run.code2, c.code2) << c.what;
    EXPECT_EQ(run.fatal, c.fatal) << c.what;
    EXPECT_NEAR(run.value, c.value, 1e-9) << c.what;
    EXPECT_EQ(f.Code3, c.result == 0 ? 0 : plates_result_incomplete) << c.what;
  }
  KernelFolder folder;
  EndPlateRun run;
  Fehlersatz f;
  EXPECT_EQ(Stirnaus("fehlt.001", run, f), -1);
  EXPECT_EQ(f.Code3, plates_result_not_read);
}

}  // namespace
