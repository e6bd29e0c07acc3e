// The step driver Kuvirk with test-double steps: the order and conditions
// of the steps, what a failure leaves and what a run without failure
// restores; TEILSI; the stand-ins of the steps not in this build; the
// numbered texts the frame asks for.
#include "wall/calc/step_driver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/system/codepage.h"
#include "tests/wall/calc/calc_fixture.h"
#include "wall/calc/listing_driver.h"
#include "wall/plot/text_source.h"

namespace {

using namespace wall;
using calc_test::CalcFolder;

// A wall of one layer as the earth-pressure step finds it: friction angle
// 30, wall friction 20 and at-rest inclination 10 degrees.
void one_layer_wall() {
  kuvicm.Nsch = 1;
  kuvicm.Kennw(1, 4) = 30.0f;
  kuvicm.Kennw(1, 5) = 20.0f;
  kuvicm.Kennw(1, 6) = 10.0f;
  kuvicm.Bv5 = 100.0f;
  kuvicm.Bv6 = 50.0f;
  kuvicm.Nwp = kuvicm.Nwp0 = 4;
  kuvicm.Iwp1 = kuvicm.Iwp10 = 2;
  kuvicm.Iwp2 = kuvicm.Iwp20 = 3;
  const float wall[4][2] = {{3.0f, 5.0f}, {3.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 5.0f}};
  for (int i = 1; i <= 4; ++i) {
    kuvicm.Xw(i) = kuvicm.Xw0(i) = wall[i - 1][0];
    kuvicm.Yw(i) = kuvicm.Yw0(i) = wall[i - 1][1];
  }
  kuvicm.Opt(8) = 1;
  kuvicm.Nank = 1;
  kuvicm.Ank3(1, 1) = 40.0f;
  kuvicm.Ank3(2, 1) = -5.0f;
  for (int k = 1; k <= 40; ++k) kuvicm.Listschalter(k) = k <= 20 ? 1 : (k <= 30 ? 0 : 2);
}

// The earth-pressure step as far as the driver sees it: the angles to
// radians with pi = 3.14159, the shares divided by 100, the working polygon
// extended by a point, an anchor force determined; then the fictitious
// back plane's pi 3.1415925 stays in force.
void earth_pressure_double() {
  kuvikr.Pi = 3.14159f;
  for (const int k : {4, 5, 6}) kuvicm.Kennw(1, k) = kuvicm.Kennw(1, k) / 180.0f * kuvikr.Pi;
  kuvicm.Bv5 /= 100.0f;
  kuvicm.Bv6 /= 100.0f;
  TEILSI(1);
  kuvicm.Nwp = 5;
  kuvicm.Xw(5) = 0.0f;
  kuvicm.Yw(5) = 7.0f;
  kuvicm.Xw(2) = 2.5f;
  kuvicm.Ank3(1, 1) = 55.0f;
  kuvikr.Pi = 3.1415925f;
}

struct StepLog {
  std::vector<std::string> steps;
};

// Every step recorded; the step named `failing` fails as a step fails.
void doubles(StepLog& run, const std::string& failing) {
  step_observer() = [&run](const std::string& step) { run.steps.push_back(step); };
  auto step = [failing](const std::string& name, std::function<void()> work) {
    return [failing, name, work] {
      if (work) work();
      if (name == failing) {
        kuvicm.Bi4 = 0;
        kuvicm.Ifehl = 1;
      }
    };
  };
  CalculationSteps& s = calculation_steps();
  s.Kuvi21 = step("Kuvi21", earth_pressure_double);
  // The design driver calls TEILSI(2) only for B 4700.
  s.kuvi25 = step("kuvi25", [] {
    if (kuvicm.Ibem == 4) TEILSI(2);
  });
  s.Kuvi22 = step("Kuvi22", nullptr);
  s.Kuvi23 = step("Kuvi23", nullptr);
  s.Kuvi24 = step("Kuvi24", nullptr);
}

TEST(StepDriver, StepsRunInOrderUnderTheirConditions) {
  struct Case {
    int Ibem;
    float Bgr2;
    const char* failing;
    std::vector<std::string> steps;
    float Tsf2;  // partial factor of the soil bodies after the run
  };
  const Case cases[] = {
      {1, 0.0f, "", {"Kuvi21", "Kuvi22", "Kuvi23", "Kuvi24"}, 1.0f},
      {1, -0.1f, "", {"Kuvi21", "Kuvi23", "Kuvi24"}, 1.0f},
      {2, 100.0f, "", {"Kuvi21", "kuvi25", "Kuvi22", "Kuvi23", "Kuvi24"}, 1.0f},
      {3, 100.0f, "", {"Kuvi21", "kuvi25", "Kuvi22", "Kuvi23", "Kuvi24"}, 1.0f},
      {4, 100.0f, "", {"Kuvi21", "kuvi25", "Kuvi22", "Kuvi23", "Kuvi24"}, 1.35f},
      {2, 100.0f, "Kuvi21", {"Kuvi21"}, 1.0f},
      {4, 100.0f, "kuvi25", {"Kuvi21", "kuvi25"}, 1.35f},
      {1, 0.0f, "Kuvi22", {"Kuvi21", "Kuvi22"}, 1.0f},
      {1, 0.0f, "Kuvi23", {"Kuvi21", "Kuvi22", "Kuvi23"}, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("Ibem " + std::to_string(c.Ibem) + ", Bgr(2) " + std::to_string(c.Bgr2) + ", fails " + c.failing);
    CalcFolder folder;
    one_layer_wall();
    kuvicm.Ibem = c.Ibem;
    kuvicm.Bgr(2) = c.Bgr2;
    StepLog run;
    doubles(run, c.failing);
    const int Ifehl = Kuvirk();
    EXPECT_EQ(run.steps, c.steps);
    EXPECT_EQ(Ifehl, std::string(c.failing).empty() ? 0 : 1);
    EXPECT_EQ(kuvikr.Tsf(2), c.Tsf2);
    EXPECT_FALSE(platform::records().inquire(kuvicm.Unit3).opened) << "kuvi.tmp closed";
  }
}

TEST(StepDriver, AFailureLeavesTheCalculationsState) {
  CalcFolder folder;
  one_layer_wall();
  StepLog run;
  doubles(run, "Kuvi21");
  ASSERT_EQ(Kuvirk(), 1);
  // 30 degrees as the step converted them, in radians (3.14159 / 6).
  EXPECT_NEAR(kuvicm.Kennw(1, 4), 0.5235983f, 1e-6f);
  EXPECT_NEAR(kuvicm.Bv5, 1.0f, 1e-6f);
  EXPECT_EQ(kuvicm.Nwp, 5) << "the working polygon";
  EXPECT_EQ(kuvicm.Ank3(1, 1), 55.0f);
  EXPECT_EQ(kuvicm.Listschalter(25), 0) << "switches untouched";
  EXPECT_EQ(kuvicm.Bi4, 0);
}

TEST(StepDriver, ARunWithoutFailureRestoresTheInput) {
  CalcFolder folder;
  one_layer_wall();
  StepLog run;
  doubles(run, "");
  ASSERT_EQ(Kuvirk(), 0);
  // Back with the pi then in force: 30 * 3.14159 / 3.1415925 degrees
  // (single precision, 1e-4 degrees).
  EXPECT_NEAR(kuvicm.Kennw(1, 4), 30.0 * 3.14159 / 3.1415925, 1e-4);
  EXPECT_NEAR(kuvicm.Kennw(1, 5), 20.0 * 3.14159 / 3.1415925, 1e-4);
  EXPECT_NEAR(kuvicm.Kennw(1, 6), 10.0 * 3.14159 / 3.1415925, 1e-4);
  EXPECT_NEAR(kuvicm.Bv5, 100.0f, 1e-4f);
  EXPECT_NEAR(kuvicm.Bv6, 50.0f, 1e-4f);
  EXPECT_EQ(kuvicm.Nwp, 4);
  EXPECT_EQ(kuvicm.Xw(2), 3.0f);
  EXPECT_EQ(kuvicm.Ank3(1, 1), 40.0f) << "the anchor force of the input";
  for (int k = 1; k <= 40; ++k) EXPECT_EQ(kuvicm.Listschalter(k), k <= 30 ? 1 : 2) << "switch " << k;
}

TEST(StepDriver, TheScratchFileOfAnEarlierRunIsGone) {
  CalcFolder folder;
  folder.dir.write("kuvi.tmp", std::string("\x4B\x08", 2) + "earlier!" + std::string("\x08\x82", 2));
  folder.dir.write("KUVI.TMP", "another spelling");
  one_layer_wall();
  StepLog run;
  doubles(run, "");
  calculation_steps().Kuvi21 = [] { TEILSI(1); };  // writes nothing
  ASSERT_EQ(Kuvirk(), 0);
  const std::vector<std::string> names = folder.dir.entries();
  ASSERT_EQ(names, std::vector<std::string>{"kuvi.tmp"});
  EXPECT_EQ(std::filesystem::file_size(folder.file("kuvi.tmp")), 0u);
}

TEST(StepDriver, PartialSafetyFactors) {
  CalcFolder folder;
  const float b4700[7] = {1.0f, 1.35f, 1.35f, 1.35f, 1.2f, 1.35f, 1.35f};
  for (const int mode : {2, 0, 4}) {
    TEILSI(mode);
    for (int k = 1; k <= 7; ++k) EXPECT_EQ(kuvikr.Tsf(k), b4700[k - 1]) << "mode " << mode << " Tsf(" << k << ")";
  }
  TEILSI(1);
  for (int k = 1; k <= 7; ++k) EXPECT_EQ(kuvikr.Tsf(k), 1.0f);
}

// The steps that are not in this build: each fails with its message unless
// its own option words switch it off.
TEST(StepDriver, StepsNotInThisBuild) {
  {
    // The whole run: the earth pressure ends it, nothing after it runs.
    CalcFolder folder;
    std::vector<std::string> shown, steps;
    error_window_observer() = [&shown](const std::string& t) { shown.push_back(platform::oem_to_utf8(t)); };
    step_observer() = [&steps](const std::string& step) { steps.push_back(step); };
    kuvicm.Ibem = 2;
    kuvicm.Bi4 = 1;
    EXPECT_EQ(Kuvirk(), 1);
    EXPECT_EQ(shown, std::vector<std::string>{"Erddruckberechnung ist in dieser Ausgabe noch nicht verfügbar."});
    EXPECT_EQ(steps, std::vector<std::string>{"Kuvi21"});
    EXPECT_EQ(kuvicm.Bi4, 0);
  }
  // The stand-ins of the later steps, each alone.
  struct Later {
    const char* name;
    std::function<void()> step;
    std::function<void()> options;
    const char* message;  // empty: the step is switched off
  };
  const CalculationSteps s = steps_not_available();
  const Later later[] = {
      {"design", s.kuvi25, [] {}, "Stahlbetonbemessung ist in dieser Ausgabe noch nicht verfügbar."},
      {"base checks off", s.Kuvi22, [] { kuvicm.Opt(11) = kuvicm.Opt(12) = kuvicm.Opt(13) = 2; }, ""},
      {"sliding only", s.Kuvi22,
       [] {
         kuvicm.Opt(11) = kuvicm.Opt(13) = 2;
         kuvicm.Opt(12) = 1;
       },
       "Grundbruchnachweis ist in dieser Ausgabe noch nicht verfügbar."},
      {"slip circles off", s.Kuvi23, [] { kuvicm.Opt(14) = 2; }, ""},
      {"slip circles", s.Kuvi23, [] { kuvicm.Opt(14) = 1; },
       "Gleitkreisuntersuchung ist in dieser Ausgabe noch nicht verfügbar."},
      {"settlement off", s.Kuvi24, [] { kuvicm.Opt(15) = 2; }, ""},
      {"settlement", s.Kuvi24, [] { kuvicm.Opt(15) = 1; },
       "Setzungsberechnung ist in dieser Ausgabe noch nicht verfügbar."},
  };
  for (const Later& l : later) {
    SCOPED_TRACE(l.name);
    CalcFolder folder;
    std::vector<std::string> shown;
    error_window_observer() = [&shown](const std::string& t) { shown.push_back(platform::oem_to_utf8(t)); };
    kuvicm.Bi4 = 1;
    l.options();
    l.step();
    const bool fails = std::string(l.message).size() > 0;
    EXPECT_EQ(kuvicm.Ifehl, fails ? 1 : 0);
    EXPECT_EQ(shown, fails ? std::vector<std::string>{l.message} : std::vector<std::string>{});
    EXPECT_EQ(kuvicm.Bi4, fails ? 0 : 1);
  }
}

// Every numbered text the frame asks for is in the shipped source.
TEST(StepDriver, EveryTextOfTheFrameIsInTheSource) {
  std::ifstream in(std::string(QUENDRA_SOURCE_DIR) + "/data/texts/kuvi.txt");
  std::stringstream source;
  source << in.rdbuf();
  NumberedTexts texts;
  std::string error;
  ASSERT_TRUE(read_text_source(source.str(), texts, error)) << error;
  std::vector<int> asked = {352, 353, 354, 355, 356, 357, 358, 359, 360, 361, 369};
  for (int n = step_texts::earth_pressure; n <= step_texts::settlement; ++n) asked.push_back(n);
  for (int n = listing_texts::first_section; n < listing_texts::first_section + 11; ++n) asked.push_back(n);
  for (const int n : {957, 958, 959, listing_texts::incomplete}) asked.push_back(n);
  for (const int n : asked) {
    const auto it = texts.find(n);
    EXPECT_TRUE(it != texts.end() && !it->second.empty()) << "text " << n << " missing";
  }
  EXPECT_LE(texts.rbegin()->first, 1300) << "kuvi2 takes 1300 texts";
}

}  // namespace
