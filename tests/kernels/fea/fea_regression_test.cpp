// Regression of the result file text: two moderate models run through the
// solver and compared byte for byte with the result files that the solver
// wrote for them before its calculation and its writer were made faster.
// This is no engineering check (the closed forms are in fea_test.cpp); it
// holds the text to the last digit, the rounding noise of values that are
// zero in theory included, so that a change of the arithmetic shows.
//
// How the fixtures were made: the input files regression_1.000 (first order)
// and regression_3.000 (second order) are the text of the models below as
// written by fe_test::text() (the test EingabeAusDenModellen keeps them so);
// regression_1.001 and regression_3.001 are the result files of the
// command-line program "fea" of commit 03b4099, built RelWithDebInfo (-O2)
// with g++ 12 on x86-64, run on those inputs; rewritten by the solver itself
// where a correction of the mechanics changed the numbers (sign of the
// bimoment load items and of the warping reaction; second order: shears and
// bending moments in the axes of the twisted section, every coarse element
// cut into twelve pieces, no piece shorter than 1/200 of the beam).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "fe_test_file.h"
#include "malvex.h"

namespace {

using namespace fe_test;
namespace fs = std::filesystem;

// First order: a beam on three supports (fork, clamp, spring support with a
// warping spring), 14 uneven elements, section with a shear-centre offset,
// two eccentric elements, hinges, output points, self weight, temperature,
// torsion and bimoment loads, partial and point loads: 6 load cases.
Beam first_order() {
  Beam b;
  for (double x : {0.0, 0.7, 1.5, 2.0, 2.8, 3.6, 4.5, 5.0, 5.9, 6.6, 7.5, 8.1, 8.8, 9.4, 10.0}) b.x.push_back(x);
  b.qs.zm = 0.04;
  b.gamma = 78.5;
  b.fork(1, true);
  b.fixed_end(8);
  b.supports[15] = {{'T', 'Y'}, {'T', 'Z', 25000.0}, {'R', 'X'}, {'W', 'X', 500.0}};
  b.releases[4] = {100, 0};
  b.releases[11] = {0, 1010};
  b.coord[2] = {0.3, 0.55};
  b.coord[9] = {0.2, 0.35, 0.7};
  b.eccentricity[6] = {0.0, 0.02, 0.05};
  b.eccentricity[7] = {0.0, 0.02, 0.05};
  b.span("SWL", 7.5, 2);
  b.span("SZG", 3.0, 3);
  for (int e = 3; e <= 9; ++e) b.loads.push_back({e, 3, "SVL", 0.8 + 0.1 * e, 0.0, 1.1, b.length(e)});
  b.loads.push_back({5, 4, "PW", 25.0, 0.3, 0.0, 0.0});
  b.loads.push_back({10, 4, "PV", -6.0, 0.4, 0.0, 0.0});
  b.loads.push_back({12, 4, "MU", 2.5, 0.2, 0.0, 0.0});
  b.loads.push_back({3, 5, "SUM", 1.2, 0.1, 0.4, 0.45});
  b.loads.push_back({13, 5, "BU", 0.6, 0.3, 0.0, 0.0});
  b.loads.push_back({6, 5, "SWL", 4.0, 0.2, 9.0, 0.7});
  b.loads.push_back({2, 6, "PX", 12.0, 0.5, 0.0, 0.0});
  b.loads.push_back({14, 6, "MY", 3.0, 0.6, 0.0, 0.0});
  for (int e = 1; e <= 14; ++e) b.temperatures.push_back({e, 6, 'Z', 0.3, 10.0, 25.0, 5.0});
  return b;
}

// Second order: IPE 300 values with a shear-centre offset, two spans of 6 m
// on fork supports, 18 elements, bow imperfection in both directions,
// compression with bending and end moments: 3 load cases.
Beam second_order() {
  Beam b = Beam::uniform(12.0, 18);
  b.order = 3;
  const double pi = 3.14159265358979323846;
  for (double x : b.x) b.imperfection_offset.push_back({0.012 * std::sin(pi * x / 6), 0.008 * std::sin(pi * x / 6)});
  b.fork(1, true);
  b.fork(10, false);
  b.fork(19, false);
  b.qs.zm = 0.01;
  b.span("SWL", 12.0, 1);
  b.loads.push_back({18, 1, "PU", -80.0, 12.0 / 18, 0.0, 0.0});
  b.span("SWL", 6.0, 2);
  b.loads.push_back({5, 2, "PV", 3.0, 0.3, 0.0, 0.0});
  b.loads.push_back({18, 2, "PU", -120.0, 12.0 / 18, 0.0, 0.0});
  b.loads.push_back({1, 3, "MV", -40.0, 0.0, 0.0, 0.0});
  b.loads.push_back({9, 3, "MV", 40.0, 12.0 / 18, 0.0, 0.0});
  b.loads.push_back({14, 3, "SWL", 8.0, 0.0, 8.0, 12.0 / 18});
  return b;
}

std::string file_text(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) throw std::runtime_error("Datei fehlt: " + p.string());
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

const fs::path fixtures = fs::path(QUENDRA_TEST_DIR);

TEST(FeRegression, EingabeAusDenModellen) {
  EXPECT_EQ(text(first_order()), file_text(fixtures / "regression_1.000"));
  EXPECT_EQ(text(second_order()), file_text(fixtures / "regression_3.000"));
}

TEST(FeRegression, ErgebnisdateiUnveraendert) {
  const fs::path dir = fs::path(QUENDRA_BINARY_DIR) / "fea_test" / "FeRegression";
  fs::create_directories(dir);
  for (const char* name : {"regression_1", "regression_3"}) {
    const fs::path input = dir / (std::string(name) + ".000");
    fs::copy_file(fixtures / (std::string(name) + ".000"), input, fs::copy_options::overwrite_existing);
    std::string message;
    ASSERT_EQ(kernels::run_fe(input.string(), kernels::fe_result_name(input.string()), message), 0) << message;
    const std::string actual = file_text(dir / (std::string(name) + ".001"));
    const std::string expected = file_text(fixtures / (std::string(name) + ".001"));
    if (actual == expected) continue;
    // Name the first line that differs.
    std::istringstream a(actual), b(expected);
    std::string za, zb;
    int line = 0;
    while (true) {
      ++line;
      const bool ga = static_cast<bool>(std::getline(a, za)), gb = static_cast<bool>(std::getline(b, zb));
      if (!ga || !gb || za != zb) break;
    }
    ADD_FAILURE() << name << ".001 weicht ab in Zeile " << line << ":\n ist:  " << za << "\n soll: " << zb;
  }
}

}  // namespace
