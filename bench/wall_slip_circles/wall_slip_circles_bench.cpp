// Time of the slip-circle step Kuvi23 on demo wall 1.18 (fixture
// w18-erddruck) with a grid of 100 x 100 centres from (15, 16) to (28, 30):
// 10 000 circles of 20 to 100 slices each (slices of at most Bv2 = 0.5 m),
// their search, the governing circle and the final pass. The goal: under
// 1 s on one core. The counters: circles evaluated, and those of them that
// the validity test rejected.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "framework/core/file_open.h"
#include "framework/core/graphics_config.h"
#include "framework/core/path_table.h"
#include "incl/comfilgr.h"
#include "incl/commal.h"
#include "incl/kuvicm.h"
#include "incl/kuvikr.h"
#include "platform/records/records.h"
#include "platform/system/paths.h"
#include "platform/system/text.h"
#include "wall/calc/earth_pressure_driver.h"
#include "wall/calc/scratch_file.h"
#include "wall/calc/slip_circles.h"
#include "wall/model/position_data.h"

namespace {

namespace fs = std::filesystem;

constexpr int data_unit = 93;
constexpr int folder_entry = 3;

// A folder for the run's files (kuvi.tmp, ARB4) with the graphics
// configuration the pictures read; the wall read from the fixture, its
// earth pressure computed once (the slip circles start from the state the
// earth-pressure step leaves).
struct Setup {
  fs::path dir;
  std::unique_ptr<Kuvicm> wall = std::make_unique<Kuvicm>();
  std::unique_ptr<Kuvikr> common = std::make_unique<Kuvikr>();
  bool ok = false;
  Setup() {
    platform::set_drive_root('C', "/");
    dir = fs::temp_directory_path() / ("wall_slip_circles_bench_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "bconf", std::ios::binary) << framework::mask_grid_bconf();
    const std::string path = dir.string() + "/";
    framework::Pfadset(wall::project_path_index, static_cast<int>(path.size()), platform::Text<80>(path));
    framework::Pfadset(folder_entry, static_cast<int>(path.size()), platform::Text<80>(path));
    comfilgr.group[framework::bconf_group - 1] = folder_entry;
    const fs::path fixture =
        fs::path(QUENDRA_SOURCE_DIR) / "tests" / "wall" / "calc" / "fixtures" / "earth" / "w18-erddruck.wanddat";
    if (platform::records().open_host(data_unit, fixture, platform::Status::Old, platform::Form::Unformatted,
                                      platform::Access::Sequential) != 0)
      return;
    wall::MaskState mask_state{};
    const bool read = wall::read_position_data(data_unit, kuvicm, mask_state).ok();
    platform::records().close(data_unit);
    if (!read) return;
    kuvicm.Opt(14) = 1;
    kuvicm.Opt(7) = 1;
    kuvicm.Bva(1) = 15.0f, kuvicm.Bvb(1) = 16.0f, kuvicm.Bva(3) = 28.0f, kuvicm.Bvb(3) = 30.0f;
    kuvicm.Bi1 = kuvicm.Bi2 = 98;
    kuvicm.Unit1 = commal.unit_selection_scratch;
    kuvicm.Unit3 = commal.unit_manager_e;
    kuvicm.Unit4 = commal.unit_manager_f;
    kuvikr = Kuvikr{};
    open_scratch();
    wall::Kuvi21();
    ok = kuvicm.Ifehl != 1;
    *wall = kuvicm;
    *common = kuvikr;
  }
  ~Setup() {
    platform::records().close_all();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  static void open_scratch() {
    int status = 0;
    framework::Openan(kuvicm.Unit3, status, 8, wall::scratch_file_name, framework::open_delete,
                      framework::form_unformatted, framework::access_sequential, 0, wall::project_path_index);
    framework::Openan(kuvicm.Unit3, status, 8, wall::scratch_file_name, framework::open_unknown,
                      framework::form_unformatted, framework::access_sequential, 0, wall::project_path_index);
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
    Setup::open_scratch();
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
