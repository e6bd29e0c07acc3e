// Time of the earth-pressure step Kuvi21 on demo wall 1.18 with the strip
// load of the fixtures (10 kN/m² from x = 23 to 50, so that the preparatory
// and the main pass of the sliding-wedge search both run) and steps of
// Bv1 = 0.05 m: 100 steps down the back face. The goal: under 5 ms on one
// core. The counter "steps" is the number of step records of a run.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/common/wall_run_folder.h"
#include "framework/core/file_open.h"
#include "incl/commal.h"
#include "incl/kuvicm.h"
#include "incl/kuvikr.h"
#include "platform/records/records.h"
#include "wall/calc/earth_pressure_driver.h"
#include "wall/calc/scratch_file.h"

namespace {

using wall_bench::WallRunFolder;

// The run's folder; the wall read from the fixture.
struct Setup {
  WallRunFolder folder{"wall_earth_pressure_bench"};
  std::unique_ptr<Kuvicm> wall = std::make_unique<Kuvicm>();
  bool ok = WallRunFolder::read_fixture("w18-streifenlast.wanddat", *wall);
  Setup() { wall->Bv1 = 0.05f; }
};

void BM_EarthPressureStep118(benchmark::State& state) {
  Setup setup;
  if (!setup.ok) {
    state.SkipWithError("fixture w18-streifenlast not readable");
    return;
  }
  int steps = 0;
  for (auto _ : state) {
    state.PauseTiming();
    kuvicm = *setup.wall;
    kuvikr = Kuvikr{};
    WallRunFolder::open_scratch();
    state.ResumeTiming();
    wall::Kuvi21();
    state.PauseTiming();
    if (kuvicm.Ifehl == 1) state.SkipWithError("the earth-pressure step failed");
    platform::records().close(kuvicm.Unit3);
    std::vector<wall::EarthPressureStep> records;
    int status = 0;
    framework::Openan(kuvicm.Unit1, status, 4, "ARB4", framework::open_old, framework::form_unformatted,
                      framework::access_sequential, 0, wall::project_path_index);
    wall::read_earth_pressure_steps(kuvicm.Unit1, records);
    framework::Closan(kuvicm.Unit1, status);
    steps = static_cast<int>(records.size());
    state.ResumeTiming();
  }
  state.counters["steps"] = steps;
}
BENCHMARK(BM_EarthPressureStep118)->Unit(benchmark::kMillisecond);

}  // namespace
