// Every shipped mask file is read by the mask reader without a failure
// panel, and the start mask's header places its fields beside the labels.
// (The start job's run of the start mask: tests/tools/start_job_test.cpp.)
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "framework/core/demo_installation.h"
#include "framework/window/mask_reader.h"
#include "incl/rdmsk.h"
#include "incl/rdpull.h"
#include "mask_screen_fixture.h"
#include "platform/records/records.h"
#include "platform/system/process.h"
#include "start_fixture.h"

namespace {

namespace fs = std::filesystem;

// Every mask file shipped in data/masks, as mkdemo writes it into the program
// directory, and every mask in it: read and drawn without a failure panel,
// the header taken from the file.
class ShippedMasks : public fixture::MaskScreen {
 protected:
  void SetUp() override {
    fixture::MaskScreen::SetUp();
    dir = fs::temp_directory_path() / ("quendra-shipped-masks-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    previous = fs::current_path();
    framework::mask_hooks().wait_key_or_click = [this] { ++failure_panels; };
    framework::mask_hooks().play_metafile = [](const std::string&) {};
  }
  void TearDown() override {
    platform::records().close_all();
    platform::set_drive_root('C', "");
    fs::current_path(previous);
    fs::remove_all(dir);
    framework::mask_hooks() = framework::MaskHooks{};
  }
  fs::path dir, previous;
  int failure_panels = 0;
};

// The mask numbers of a mask file: the number line after each "#" line.
std::vector<int> mask_numbers(const fs::path& file) {
  std::vector<int> numbers;
  std::ifstream in(file, std::ios::binary);
  bool after_hash = false;
  for (std::string line; std::getline(in, line);) {
    if (after_hash) numbers.push_back(std::atoi(line.substr(0, 5).c_str()));
    after_hash = !line.empty() && line[0] == '#';
  }
  return numbers;
}

TEST_F(ShippedMasks, EveryMaskIsReadWithoutAFailurePanel) {
  const framework::DemoResult demo =
      framework::build_demo_installation(std::string(QUENDRA_SOURCE_DIR) + "/data/demo", dir.string());
  ASSERT_TRUE(demo.ok) << (demo.errors.empty() ? "" : demo.errors.front());
  const fs::path program_dir = dir / "C" / "QUENDRA" / "P1W";
  fs::current_path(program_dir);
  // The manager's mask file is named one folder up, inside drive C.
  platform::set_drive_root('C', dir / "C");
  int files = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(QUENDRA_SOURCE_DIR) / "data" / "masks")) {
    const std::string name = entry.path().filename().string();
    ++files;
    // The manager's mask file and the print masks of the transferred loads
    // lie in the product root ("..\HOQF.MSK", "..\DRUQF.MSK").
    const bool product_root = name == "hoqf.msk" || name == "druqf.msk";
    const fs::path folder = product_root ? program_dir.parent_path() : program_dir;
    const std::string opened = product_root ? "..\\" + name : name;
    ASSERT_TRUE(fs::exists(folder / name)) << name << " not in its folder";
    EXPECT_LE(name.size(), 12u) << name << ": mask file names hold at most 12 characters";
    // The help files of a mask file are records: the index 28, the texts 78
    // bytes each. The retaining-structure input describes its masks in code
    // ("kuvi"): its help files have no mask file.
    const std::string extension = entry.path().extension().string();
    if (extension == ".num" || extension == ".hlp") {
      EXPECT_EQ(fs::file_size(program_dir / name) % (extension == ".num" ? 28u : 78u), 0u) << name;
      const std::string stem = entry.path().stem().string();
      if (stem != "kuvi") {
        EXPECT_TRUE(fs::exists(program_dir / (stem + ".msk"))) << name << " without its masks";
      }
      continue;
    }
    // The help pictures beside them are metafiles, and so is the picture of
    // the result listing ("verf.101").
    if (extension == ".met" || extension == ".101") {
      std::ifstream picture(folder / name, std::ios::binary);
      std::string first;
      std::getline(picture, first);
      EXPECT_EQ(first, "ANFANG METAFILE\r") << name;
      continue;
    }
    // Texts of the suite: no line longer than a record of 80 characters.
    std::ifstream in(folder / name, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      EXPECT_LE(line.size(), 80u) << name << ": " << line;
    }
    const std::vector<int> numbers = mask_numbers(folder / name);
    EXPECT_FALSE(numbers.empty()) << name;
    for (const int n : numbers) {
      failure_panels = 0;
      rdmsk_com = RdmskCom{};
      framework::rdmsk(opened, n);
      EXPECT_EQ(failure_panels, 0) << name << " mask " << n << ": " << framework::msktxt(24);
    }
  }
  EXPECT_GE(files, 1);
}

TEST_F(ShippedMasks, StartMaskHeaderPlacesTheFieldsBesideTheLabels) {
  const framework::DemoResult demo =
      framework::build_demo_installation(std::string(QUENDRA_SOURCE_DIR) + "/data/demo", dir.string());
  ASSERT_TRUE(demo.ok);
  fs::current_path(dir / "C" / "QUENDRA" / "P1W");
  framework::rdmsk("qstart.msk", 1);
  ASSERT_EQ(failure_panels, 0);
  // Value column and width; rows of program, version, project, project
  // directory; first rows of the path entries and the footer lines, and the
  // number of footer lines. The fields end at column 24 + 54 - 1 = 77.
  const int expected[] = {24, 54, 0, 4, 5, 6, 7, 10, 21, 3};
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(framework::mskpar(k), expected[k - 1]) << "p" << k;
  // No label reaches into the value column.
  const std::string screen = dump();
  std::size_t at = 0;
  for (int row = 1; row <= 23; ++row) {
    const std::size_t end = screen.find('\n', at);
    const std::string line = screen.substr(at, end - at);
    at = end + 1;
    if (row == 2) continue;  // the title
    std::size_t chars = 0;
    for (unsigned char c : line)
      if ((c & 0xC0) != 0x80) ++chars;
    EXPECT_LE(chars, 23u) << "row " << row << ": " << line;
  }
}

}  // namespace
