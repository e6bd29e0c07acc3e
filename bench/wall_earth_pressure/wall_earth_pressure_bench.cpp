// Time of the earth-pressure step Kuvi21 on demo wall 1.18 with the strip
// load of the fixtures (10 kN/m² from x = 23 to 50, so that the preparatory
// and the main pass of the sliding-wedge search both run) and steps of
// Bv1 = 0.05 m: 100 steps down the back face. The goal: under 5 ms on one
// core. The counter "steps" is the number of step records of a run.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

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
#include "wall/model/position_data.h"

namespace {

namespace fs = std::filesystem;

constexpr int data_unit = 93;
constexpr int folder_entry = 3;

// A folder for the run's files (kuvi.tmp, ARB4) with the graphics
// configuration the step windows read; the wall read from the fixture.
struct Setup {
  fs::path dir;
  std::unique_ptr<Kuvicm> wall = std::make_unique<Kuvicm>();
  bool ok = false;
  Setup() {
    // Drive C is the machine's root, so that the folder's host path is a
    // name of the programs too.
    platform::set_drive_root('C', "/");
    dir = fs::temp_directory_path() / ("wall_earth_pressure_bench_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "bconf", std::ios::binary) << framework::mask_grid_bconf();
    const std::string path = dir.string() + "/";
    framework::Pfadset(wall::project_path_index, static_cast<int>(path.size()), platform::Text<80>(path));
    framework::Pfadset(folder_entry, static_cast<int>(path.size()), platform::Text<80>(path));
    comfilgr.group[framework::bconf_group - 1] = folder_entry;
    const fs::path fixture =
        fs::path(QUENDRA_SOURCE_DIR) / "tests" / "wall" / "calc" / "fixtures" / "earth" / "w18-streifenlast.wanddat";
    if (platform::records().open_host(data_unit, fixture, platform::Status::Old, platform::Form::Unformatted,
                                      platform::Access::Sequential) != 0)
      return;
    wall::MaskState mask_state{};
    ok = wall::read_position_data(data_unit, *wall, mask_state).ok();
    platform::records().close(data_unit);
    wall->Bv1 = 0.05f;
    wall->Unit1 = commal.unit_selection_scratch;
    wall->Unit3 = commal.unit_manager_e;
    wall->Unit4 = commal.unit_manager_f;
  }
  ~Setup() {
    platform::records().close_all();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

void open_scratch() {
  int status = 0;
  framework::Openan(kuvicm.Unit3, status, 8, wall::scratch_file_name, framework::open_delete,
                    framework::form_unformatted, framework::access_sequential, 0, wall::project_path_index);
  framework::Openan(kuvicm.Unit3, status, 8, wall::scratch_file_name, framework::open_unknown,
                    framework::form_unformatted, framework::access_sequential, 0, wall::project_path_index);
}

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
    open_scratch();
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
