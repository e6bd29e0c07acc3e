// Time of the slip-circle step Kuvi23 on demo wall 1.18 (fixture
// w18-erddruck) with a grid of 100 x 100 centres from (15, 16) to (28, 30):
// 10 000 circles of 20 to 100 slices each (slices of at most Bv2 = 0.5 m),
// their search, the governing circle and the final pass. The goal: under
// 1 s on one core. The counters: circles evaluated, and those of them that
// the validity test rejected.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/common/wall_run_folder.h"
#include "incl/kuvicm.h"
#include "incl/kuvikr.h"
#include "platform/records/records.h"
#include "wall/calc/earth_pressure_driver.h"
#include "wall/calc/slip_circles.h"

namespace {

using wall_bench::WallRunFolder;

// The run's folder; the wall read from the fixture, its earth pressure
// computed once (the slip circles start from the state the earth-pressure
// step leaves).
struct Setup {
  WallRunFolder folder{"wall_slip_circles_bench"};
  std::unique_ptr<Kuvicm> wall = std::make_unique<Kuvicm>();
  std::unique_ptr<Kuvikr> common = std::make_unique<Kuvikr>();
  bool ok = false;
  Setup() {
    if (!WallRunFolder::read_fixture("w18-erddruck.wanddat", kuvicm)) return;
    kuvicm.Opt(14) = 1;
    kuvicm.Opt(7) = 1;
    kuvicm.Bva(1) = 15.0f, kuvicm.Bvb(1) = 16.0f, kuvicm.Bva(3) = 28.0f, kuvicm.Bvb(3) = 30.0f;
    kuvicm.Bi1 = kuvicm.Bi2 = 98;
    kuvikr = Kuvikr{};
    WallRunFolder::open_scratch();
    wall::Kuvi21();
    ok = kuvicm.Ifehl != 1;
    *wall = kuvicm;
    *common = kuvikr;
  }
};

void BM_SlipCircleGrid118(benchmark::State& state) {
  Setup setup;
  if (!setup.ok) {
    state.SkipWithError("fixture w18-erddruck not usable");
    return;
  }
  wall::SlipCircleCounts counts;
  for (auto _ : state) {
    state.PauseTiming();
    kuvicm = *setup.wall;
    kuvikr = *setup.common;
    WallRunFolder::open_scratch();
    wall::slip_circle_counts() = {};
    state.ResumeTiming();
    wall::Kuvi23();
    state.PauseTiming();
    if (kuvicm.Ifehl == 1) state.SkipWithError("the slip-circle step failed");
    platform::records().close(kuvicm.Unit3);
    counts = wall::slip_circle_counts();
    state.ResumeTiming();
  }
  state.counters["evaluated"] = static_cast<double>(counts.evaluations);
  state.counters["rejected"] = static_cast<double>(counts.rejected);
}
BENCHMARK(BM_SlipCircleGrid118)->Unit(benchmark::kMillisecond);

}  // namespace
