// Regression of the solver's numbers: two moderate models run through the
// solver, their result files read back and every deformation, internal
// force and reaction compared with the reference results beside the inputs.
// This is no engineering check (the closed forms are in fea_test.cpp); it
// shows a change of the mechanics anywhere in a model that uses every kind
// of input at once.
//
// The models (inputs regression_1.000 and regression_3.000):
//   first order: a beam on three supports (fork, clamp, spring support with
//   a warping spring), 14 uneven elements, a section with a shear-centre
//   offset, two eccentric elements, hinges, output points, self weight,
//   temperature, torsion and bimoment loads, partial and point loads, 6 load
//   cases;
//   second order: IPE 300 values with a shear-centre offset, two spans of
//   6 m on fork supports, 18 elements, a bow imperfection in both
//   directions, compression with bending and end moments, 3 load cases.
// The reference results regression_1.001 and regression_3.001 are the
// solver's results for them, each value checked in parts against the closed
// forms of fea_test.cpp.
//
// Tolerance: a value v against its reference r passes when
//   |v - r| <= 1e-6 |r| + 1e-8 * (largest |r| of its quantity in the file),
// the relative part for a change of the order of the arithmetic, the
// absolute floor for values that are zero in theory and carry only the
// rounding noise of the elimination (some 1e-15 of the quantity's scale).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>

#include "fe_test_file.h"
#include "malvex.h"
#include "tests/test_folder.h"

namespace {

using namespace fe_test;
namespace fs = std::filesystem;

constexpr double relative_tolerance = 1e-6;
constexpr double floor_of_scale = 1e-8;

const char* const station_names[15] = {"Wx", "Wy", "Wz", "Fix", "Fiy", "Fiz", "Fix'", "Nx",
                                       "Vy", "Vz", "Mx", "My",  "Mz",  "Bx",  "Mp"};

double station_value(const Station& s, int k) { return k < 7 ? s.w[k] : s.s[k - 7]; }

bool near(double value, double reference, double scale) {
  return std::abs(value - reference) <= relative_tolerance * std::abs(reference) + floor_of_scale * scale;
}

void compare(const std::string& name, const Result& actual, const Result& expected) {
  ASSERT_EQ(actual.load_cases, expected.load_cases) << name;
  ASSERT_EQ(actual.stations.size(), expected.stations.size()) << name << ": element headers";
  std::array<double, 15> scale{};
  for (const auto& [key, list] : expected.stations)
    for (const auto& s : list)
      for (int k = 0; k < 15; ++k) scale[k] = std::max(scale[k], std::abs(station_value(s, k)));
  int mismatches = 0;
  for (const auto& [key, list] : expected.stations) {
    const auto it = actual.stations.find(key);
    ASSERT_NE(it, actual.stations.end()) << name << ": element " << key.first << " load case " << key.second;
    ASSERT_EQ(it->second.size(), list.size()) << name << ": stations of element " << key.first;
    for (std::size_t j = 0; j < list.size(); ++j) {
      ASSERT_NEAR(it->second[j].x, list[j].x, 1e-9) << name << ": element " << key.first;
      for (int k = 0; k < 15; ++k) {
        const double v = station_value(it->second[j], k), r = station_value(list[j], k);
        if (!near(v, r, scale[k]) && ++mismatches <= 10)
          ADD_FAILURE() << name << ": element " << key.first << " load case " << key.second << " x " << list[j].x << " "
                        << station_names[k] << " " << v << " against " << r;
      }
    }
  }
  ASSERT_EQ(actual.reactions.size(), expected.reactions.size()) << name << ": reactions";
  std::map<std::string, double> reaction_scale;
  for (const auto& r : expected.reactions) reaction_scale[r.kind] = std::max(reaction_scale[r.kind], std::abs(r.value));
  for (std::size_t j = 0; j < expected.reactions.size(); ++j) {
    const Reaction& a = actual.reactions[j];
    const Reaction& r = expected.reactions[j];
    EXPECT_EQ(std::tie(a.node, a.kind, a.ref, a.load_case), std::tie(r.node, r.kind, r.ref, r.load_case))
        << name << ": reaction line " << j + 1;
    if (!near(a.value, r.value, reaction_scale[r.kind]) && ++mismatches <= 10)
      ADD_FAILURE() << name << ": reaction " << r.kind << " node " << r.node << " load case " << r.load_case << " "
                    << a.value << " against " << r.value;
  }
  EXPECT_EQ(mismatches, 0) << name;
}

TEST(FeRegression, ResultsOfTheReferenceModels) {
  const fs::path fixtures = fs::path(QUENDRA_TEST_DIR);
  const TestFolder folder;
  const fs::path dir = folder.path;
  for (const char* name : {"regression_1", "regression_3"}) {
    SCOPED_TRACE(name);
    const fs::path input = dir / (std::string(name) + ".000");
    fs::copy_file(fixtures / (std::string(name) + ".000"), input, fs::copy_options::overwrite_existing);
    std::string message;
    ASSERT_EQ(kernels::run_fe(input.string(), kernels::fe_result_name(input.string()), message), 0) << message;
    const Result actual = read_result(kernels::fe_result_name(input.string()));
    const Result expected = read_result((fixtures / (std::string(name) + ".001")).string());
    ASSERT_GT(expected.stations.size(), 0u);
    compare(name, actual, expected);
  }
}

}  // namespace
