// The kernel driver with test-double steps: which candidate is computed,
// which one is written, and what counts as failed.
#include "beam/calc/kernel_driver.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/beam/calc/kernel_fixture.h"

namespace {

using namespace kavo2;
using kernel_test::fixture;
using kernel_test::KernelFolder;
using kernel_test::Lines;
using kernel_test::replace_section;

// What the design-check double makes of one candidate.
enum class Outcome { passes, not_fulfilled, error, warning_4, flag_2 };

// The candidate that the kernel holds: the height 0.1, 0.2, 0.3 of the
// three candidates of "three.arb4" (the fixed section of the fixture beam
// counts as candidate 0).
int candidate_of(const Rechkern& kern) {
  const double h = kern.eingabe.qsGruppen.at(0).items.at(0).values[0];
  return h < 0.15 ? 0 : h < 0.25 ? 1 : 2;
}

struct Doubles {
  std::vector<Outcome> outcomes;
  std::vector<int> steps_run;                       // candidate of each design-check call
  std::vector<std::pair<int, Fehlersatz>> written;  // candidate and error record of each Arb8schr
  int protocols = 0;

  // The fixed section of a beam without automatic choice is candidate 0.
  int index(const Rechkern& kern) const { return outcomes.size() == 1 ? 0 : candidate_of(kern); }

  KernelSteps steps() {
    auto pass = [](Rechkern&) { return 0; };
    KernelSteps s{pass, pass, pass, pass, nullptr, pass};
    s.Nachwgang = [this](Rechkern& kern) {
      const int c = index(kern);
      steps_run.push_back(c);
      switch (outcomes.at(static_cast<std::size_t>(c))) {
        case Outcome::passes: return 0;
        case Outcome::not_fulfilled: kern.ergebnis.nachweise[0].nicht_erfuellt = 1; return 1;
        case Outcome::error: set_error(kern.fehler, step_design_checks, 7); return -1;
        case Outcome::warning_4: add_warning(kern.fehler, warning_second_order_small); return 0;
        case Outcome::flag_2: kern.ergebnis.nachweise[3].nicht_erfuellt = 2; return 0;
      }
      return 0;
    };
    return s;
  }
  KernelOutput output() {
    return KernelOutput{[this](Rechkern& kern, std::string_view) { written.emplace_back(index(kern), kern.fehler); },
                        [this](Rechkern&, std::string_view, std::string_view) { ++protocols; }};
  }
};

void write_beam(const KernelFolder& folder, bool automatic) {
  Lines lines = fixture("simple.arb2");
  if (automatic) replace_section(lines, "#Querschnitte", "#Belastungen", {"  1", "  0  4"});
  folder.write(kernel_input_file, lines);
  folder.write(candidate_file, fixture("three.arb4"));
}

Fehlersatz record(std::int32_t code2, std::int32_t code3, std::int32_t warning = 0) {
  Fehlersatz f;
  if (code2 >= 0) set_error(f, code2, code3);
  if (warning != 0) add_warning(f, warning);
  return f;
}

TEST(Kernlauf, CandidateChoice) {
  struct Case {
    const char* what;
    bool automatic;
    std::vector<Outcome> outcomes;
    std::vector<int> computed;  // candidates whose steps ran
    int written;
    Fehlersatz fehler;
  };
  const Fehlersatz none;
  const Case cases[] = {
      {"passes, no automatic section", false, {Outcome::passes}, {0}, 0, none},
      {"a check of 1 without automatic section is still written", false, {Outcome::not_fulfilled}, {0}, 0, none},
      {"not fulfilled, passes, passes",
       true,
       {Outcome::not_fulfilled, Outcome::passes, Outcome::passes},
       {0, 1},
       1,
       none},
      {"error, error, error: the last",
       true,
       {Outcome::error, Outcome::error, Outcome::error},
       {0, 1, 2},
       2,
       record(step_design_checks, 7)},
      {"warning bit 4 only is taken",
       true,
       {Outcome::warning_4, Outcome::passes, Outcome::passes},
       {0},
       0,
       record(-1, 0, warning_second_order_small)},
      {"a flag of 2 is not a failure", true, {Outcome::flag_2, Outcome::passes, Outcome::passes}, {0}, 0, none},
  };
  for (const Case& c : cases) {
    KernelFolder folder;
    write_beam(folder, c.automatic);
    Doubles d;
    d.outcomes = c.outcomes;
    const KernelTrace trace = Kernlauf(d.steps(), d.output());
    EXPECT_EQ(d.steps_run, c.computed) << c.what;
    EXPECT_EQ(trace.candidates.size(), c.computed.size()) << c.what;  // no further kernel was built
    ASSERT_EQ(d.written.size(), 1u) << c.what;
    EXPECT_EQ(d.written[0].first, c.written) << c.what;
    EXPECT_EQ(d.written[0].second, c.fehler) << c.what;
    EXPECT_EQ(d.protocols, 1) << c.what;
    EXPECT_EQ(trace.fehler, c.fehler) << c.what;
  }
}

TEST(Kernlauf, MissingInputFileRunsNoStep) {
  KernelFolder folder;
  folder.dir.write("arb8", "old result");
  folder.dir.write("arb7", "old combinations");
  Doubles d;
  d.outcomes = {Outcome::passes};
  int steps = 0;
  KernelSteps s = d.steps();
  s.Qsgang = [&steps](Rechkern&) { return ++steps, 0; };
  KernelOutput out{[&d](Rechkern& kern, std::string_view) { d.written.emplace_back(-1, kern.fehler); }, nullptr};
  const KernelTrace trace = Kernlauf(s, out);
  EXPECT_EQ(steps, 0);
  ASSERT_EQ(d.written.size(), 1u);
  EXPECT_EQ(d.written[0].second, record(step_files, error_file_open));
  // the files of the earlier run are gone
  EXPECT_FALSE(std::filesystem::exists(folder.dir.path / "arb8"));
  EXPECT_FALSE(std::filesystem::exists(folder.dir.path / "arb7"));
  EXPECT_EQ(trace.candidates.size(), 1u);
}

// The steps of this build: the demo beam 1.12 (2 x 6 m, G 8 kN/m, Q 10
// kN/m field by field) runs through every step: three load cases (G, Q on
// each field), four combinations (G alone; Q on field 1, 2 and both), and
// the design checks with Sigma governing at the middle support: -25.8 *
// 6^2 / 8 = -116.1 kNm, 208.4 N/mm2 against 218.2 (ratio 0.955, 1 %);
// Rechgang writes the pass header into the scratch file.
TEST(Rechgang, BuiltStepsEndThePass) {
  KernelFolder folder;
  folder.write(kernel_input_file, fixture("dat0012.arb2"));
  Rechkern kern;
  ASSERT_EQ(kern.Arb2les(kernel_input_file), 0);
  EXPECT_EQ(Rechgang(kern, built_steps()), 0);
  EXPECT_EQ(kern.fehler, Fehlersatz{});
  EXPECT_EQ(kern.ergebnis.kombinationen.size(), 4u);
  const Nachweissumme& sigma = kern.ergebnis.nachweise[kind_sigma];
  EXPECT_NEAR(sigma.governing.x, 6.0, 1e-9);
  EXPECT_NEAR(sigma.ratios.at(static_cast<std::size_t>(sigma.station)), 0.955, 0.01);
  EXPECT_EQ(kern.ergebnis.lastfaelle.size(), 3u);
  // 1.12: G, and Q field by field on two fields: G alone in basic
  // combination 1, Q on field 1, on field 2 and on both in basic
  // combination 2.
  for (std::size_t k = 0; k < kern.ergebnis.kombinationen.size(); ++k) EXPECT_EQ(kern.ergebnis.kombinationen[k].typ, k == 0 ? 1 : 2) << k;
  EXPECT_EQ(kern.ergebnis.section_records.size(), 1u);
  EXPECT_DOUBLE_EQ(kern.rechzustand.gesamtlaenge, 12.0);
  std::string scratch = folder.dir.read("kavo.tmp");
  std::erase(scratch, '\r');
  EXPECT_NE(scratch.find("\nZWISCHENAUSGABE : \n\n"), std::string::npos);

  // The end-plate step alone: 0 without joints; a joint where no station
  // lies (a kernel without results) runs nothing and is not designed.
  Rechkern plates;
  EXPECT_EQ(built_steps().Stirngang(plates), 0);
  EXPECT_TRUE(plates.ergebnis.stirnplatten.empty());
  plates.eingabe.stirnstoesse.resize(1);
  EXPECT_EQ(built_steps().Stirngang(plates), 0);
  EXPECT_EQ(plates.fehler, Fehlersatz{});
  ASSERT_EQ(plates.ergebnis.stirnplatten.size(), 1u);
  EXPECT_TRUE(plates.ergebnis.stirnplatten[0].input_file.empty());
}

}  // namespace

#include "platform/host/host.h"

namespace {

// The end of the program inside the calculation (the framework's stop)
// passes to the host: it is no error of the calculation to hand over.
TEST(RunHandingOver, TheProgramEndPassesThrough) {
  bool handed_over = false;
  kavo2::KernelOutput watching;
  watching.Arb8schr = [&handed_over](kavo2::Rechkern&, std::string_view) { handed_over = true; };
  try {
    kavo2::run_handing_over([] { throw platform::ProgramEnd{7}; }, watching);
    ADD_FAILURE() << "the end of the program was caught";
  } catch (const platform::ProgramEnd& end) {
    EXPECT_EQ(end.code, 7);
  }
  EXPECT_FALSE(handed_over) << "nothing is handed over for the end of the program";
}

}  // namespace
