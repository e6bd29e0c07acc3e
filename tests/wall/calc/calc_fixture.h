// What the tests of the step driver and the result listing share: a folder
// that stands for the project directory and the work-file directory, the
// numbered texts of the build (written beside the programs from
// data/texts/kuvi.txt) loaded into the text pool, the four units of the
// calculation, and a clean model and common.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "framework/core/graphics_config.h"
#include "framework/core/path_table.h"
#include "incl/comfilgr.h"
#include "incl/commal.h"
#include "incl/gracom.h"
#include "incl/kuvicm.h"
#include "incl/kuvikr.h"
#include "incl/txtvel.h"
#include "platform/records/records.h"
#include "tests/test_folder.h"
#include "wall/calc/scratch_file.h"
#include "wall/calc/step_driver.h"
#include "wall/plot/list_file.h"
#include "wall/plot/numbered_texts.h"
#include "wall/plot/plot_windows.h"

namespace calc_test {

// Path-table entries of the test: the texts, the folder.
inline constexpr int texts_entry = 1;
inline constexpr int folder_entry = 3;

inline void set_entry(int k, const std::string& directory) {
  framework::Pfadset(k, static_cast<int>(directory.size()), platform::Text<80>(directory));
}

struct CalcFolder {
  TestFolder dir;
  CalcFolder() {
    kuvicm = Kuvicm{};
    kuvikr = Kuvikr{};
    gracom = Gracom{};
    set_entry(texts_entry, std::string(QUENDRA_BINARY_DIR) + "/bin/");
    comfilgr.group[0] = texts_entry;
    set_entry(folder_entry, dir.path.string() + "/");
    set_entry(wall::project_path_index, dir.path.string() + "/");
    comfilgr.group[wall::work_file_group - 1] = folder_entry;
    txtvel.text_capacity = 1300;
    txtvel.pool_size = 9800;
    wall::Intxtn();
    kuvicm.Unit1 = commal.unit_selection_scratch;
    kuvicm.Unit2 = commal.unit_work_files;
    kuvicm.Unit3 = commal.unit_manager_e;
    kuvicm.Unit4 = commal.unit_manager_f;
    wall::calculation_steps() = wall::steps_not_available();
    wall::step_observer() = nullptr;
    wall::error_window_observer() = nullptr;
  }
  ~CalcFolder() {
    platform::records().close_all();
    wall::calculation_steps() = wall::steps_not_available();
    wall::step_observer() = nullptr;
    wall::error_window_observer() = nullptr;
    kuvicm = Kuvicm{};
    kuvikr = Kuvikr{};
  }
  std::filesystem::path file(const std::string& name) const { return dir.path / name; }
  // The graphics configuration of the 80 x 25 grid on 640 x 350 beside the
  // work files, for the tests whose listing opens plot windows.
  void graphics_configuration() const {
    std::ofstream(file("bconf"), std::ios::binary) << framework::mask_grid_bconf();
    comfilgr.group[framework::bconf_group - 1] = folder_entry;
  }
};

}  // namespace calc_test
