// What the benchmarks of the retaining-wall steps share: a folder for the
// run's files (kuvi.tmp, ARB4) with the graphics configuration the step
// windows read, entered in the path table as the project directory; a
// fixture's position data read into a model; the scratch file opened anew.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "framework/core/file_open.h"
#include "framework/core/graphics_config.h"
#include "framework/core/path_table.h"
#include "incl/comfilgr.h"
#include "incl/commal.h"
#include "incl/kuvicm.h"
#include "platform/records/records.h"
#include "platform/system/paths.h"
#include "platform/system/text.h"
#include "wall/calc/scratch_file.h"
#include "wall/model/position_data.h"

namespace wall_bench {

struct WallRunFolder {
  static constexpr int data_unit = 93;
  static constexpr int folder_entry = 3;
  std::filesystem::path dir;

  explicit WallRunFolder(const std::string& name) {
    // Drive C is the machine's root, so that the folder's host path is a
    // name of the programs too.
    platform::set_drive_root('C', "/");
    dir = std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "bconf", std::ios::binary) << framework::mask_grid_bconf();
    const std::string path = dir.string() + "/";
    framework::Pfadset(wall::project_path_index, static_cast<int>(path.size()), platform::Text<80>(path));
    framework::Pfadset(folder_entry, static_cast<int>(path.size()), platform::Text<80>(path));
    comfilgr.group[framework::bconf_group - 1] = folder_entry;
  }
  ~WallRunFolder() {
    platform::records().close_all();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  WallRunFolder(const WallRunFolder&) = delete;
  WallRunFolder& operator=(const WallRunFolder&) = delete;

  // The position data of tests/wall/calc/fixtures/earth/NAME into the model,
  // with the units of the calculation; false when it cannot be read.
  static bool read_fixture(const std::string& name, Kuvicm& model) {
    const std::filesystem::path fixture =
        std::filesystem::path(QUENDRA_SOURCE_DIR) / "tests" / "wall" / "calc" / "fixtures" / "earth" / name;
    if (platform::records().open_host(data_unit, fixture, platform::Status::Old, platform::Form::Unformatted,
                                      platform::Access::Sequential) != 0)
      return false;
    wall::MaskState mask_state{};
    const bool read = wall::read_position_data(data_unit, model, mask_state).ok();
    platform::records().close(data_unit);
    model.Unit1 = commal.unit_selection_scratch;
    model.Unit3 = commal.unit_manager_e;
    model.Unit4 = commal.unit_manager_f;
    return read;
  }

  // The scratch file kuvi.tmp of the common model, emptied and opened.
  static void open_scratch() {
    int status = 0;
    framework::Openan(kuvicm.Unit3, status, 8, wall::scratch_file_name, framework::open_delete,
                      framework::form_unformatted, framework::access_sequential, 0, wall::project_path_index);
    framework::Openan(kuvicm.Unit3, status, 8, wall::scratch_file_name, framework::open_unknown,
                      framework::form_unformatted, framework::access_sequential, 0, wall::project_path_index);
  }
};

}  // namespace wall_bench
