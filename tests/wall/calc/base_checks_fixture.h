// What the tests of the base checks share: a folder in which Kuvirk runs
// the earth-pressure step and the base checks of this build, with a
// program directory of its own for the coefficient files and block E read
// back; demo wall 1.18 with its checks on, or with a given resultant;
// DIN 4017's factors; a relative tolerance.
#pragma once

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "incl/kuvicm.h"
#include "incl/kuvikr.h"
#include "tests/wall/calc/earth_fixture.h"
#include "wall/calc/base_checks.h"
#include "wall/calc/scratch_file.h"
#include "wall/calc/step_driver.h"

namespace base_test {

namespace fs = std::filesystem;
using namespace wall;

inline constexpr double pi = 3.14159265358979;
inline constexpr double deg = pi / 180.0;
inline const std::string bwt_dir = std::string(QUENDRA_TEST_DIR) + "/bwt/";

inline ::testing::AssertionResult within(double value, double expected, double percent) {
  if (std::fabs(value - expected) <= std::fabs(expected) * percent / 100.0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << value << " is not within " << percent << " % of " << expected;
}

// DIN 4017 for friction angle phi (degrees).
struct Din {
  double Nd, Nb, Nc;
};
inline Din din(double phi) {
  const double tp = std::tan(phi * deg), k = std::tan((45.0 + phi / 2.0) * deg);
  const double Nd = k * k * std::exp(pi * tp);
  return {Nd, (Nd - 1.0) * tp, (Nd - 1.0) / tp};
}

// A folder in which Kuvirk runs the earth-pressure step and the base
// checks of this build; the program directory is a folder of its own,
// empty unless a test installs coefficient files.
struct BaseRun : earth_test::WallRun {
  fs::path programs;
  std::unique_ptr<Kuvikr> e = std::make_unique<Kuvikr>();  // block E as read back
  int Iexz = 0;
  int records_before_e = 0;
  BaseRun() : programs(dir.path / "programme") {
    fs::create_directories(programs);
    calc_test::set_entry(program_path_index, programs.string() + "/");
    calculation_steps().Kuvi22 = Kuvi22;
  }
  void install(const std::vector<std::string>& names) {
    for (const std::string& n : names) fs::copy_file(bwt_dir + n, programs / n, fs::copy_options::overwrite_existing);
  }
  void run() {
    go();
    if (Ifehl == 1) return;
    ASSERT_EQ(reposition(), 0);
    if (base_checks_block_present(kuvicm)) {
      EXPECT_EQ(read_base_checks(kuvicm.Unit3, *e, Iexz), 0);
    }
    platform::records().close(kuvicm.Unit3);
  }
  // kuvi.tmp opened again and read up to block E.
  int reposition() {
    const int unit = kuvicm.Unit3;
    int status = 0;
    framework::Openan(unit, status, 8, scratch_file_name, framework::open_old, framework::form_unformatted,
                      framework::access_sequential, 0, project_path_index);
    EarthPressureBlock a2;
    ResultantRecord b2;
    BasePressureRecord c2;
    if (kuvicm.Opt(10) == 1 && read_earth_pressure(unit, kuvicm, a2) != 0) return 1;
    if (read_resultant(unit, b2) != 0 || read_base_pressure(unit, c2) != 0) return 1;
    return 0;
  }
  // The records behind block C (block E and what follows).
  int records_after_c() {
    int n = 0;
    if (reposition() != 0) return -1;
    std::string bytes;
    while (platform::records().read_record_bytes(kuvicm.Unit3, bytes) == 0) ++n;
    platform::records().close(kuvicm.Unit3);
    return n;
  }
};

// Demo 1.18 with its base checks.
inline void demo_118_checks(Kuvicm& m) {
  earth_test::demo_118(m);
  m.Opt(11) = m.Opt(12) = m.Opt(13) = 1;
  m.Opt(6) = 2;
}

// The wall of 1.18 with a given resultant (no earth pressure computed).
inline void given_resultant(Kuvicm& m, float x, float H, float V) {
  demo_118_checks(m);
  m.Opt(10) = 2;
  m.Bgr(1) = x, m.Bgr(2) = H, m.Bgr(3) = V;
}

// The wall polygon as read, as the earth-pressure step keeps it (for the
// tests that call single routines).
inline void keep_polygon_as_read(Kuvicm& m) {
  m.Nwp0 = m.Nwp, m.Iwp10 = m.Iwp1, m.Iwp20 = m.Iwp2;
  for (int i = 1; i <= m.Nwp; ++i) m.Xw0(i) = m.Xw(i), m.Yw0(i) = m.Yw(i);
}

}  // namespace base_test
