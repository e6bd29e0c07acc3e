// A project on temporary drives with the shipped mask files of the steel-beam
// input and the profile library in the program directory (the current
// directory), and the mask screen.
#pragma once

#include <filesystem>
#include <string>

#include "beam/input/strein.h"
#include "platform/system/codepage.h"
#include "tests/framework/mask_screen_fixture.h"
#include "tests/positions/positions_fixture.h"

namespace beam_test {

namespace fs = std::filesystem;

struct Screen : fixture::MaskScreen {
  void TestBody() override {}
  void prepare() { set_up(640, 350, 640, 350, 0); }
};

class BeamProgram : public positions_fixture::Project {
 protected:
  void SetUp() override {
    Project::SetUp();
    screen.prepare();
    const fs::path data = fs::path(QUENDRA_SOURCE_DIR) / "data";
    for (const char* mask : {"stahtr.msk", "stahtaus.msk", "proskein.msk"})
      fixture::write_bytes(program_dir / mask, platform::utf8_to_oem(fixture::read_bytes(data / "masks" / mask)));
    for (const char* file : {"stahtr.num", "stahtr.hlp", "proskein.num", "proskein.hlp"})
      fs::copy_file(data / "masks" / file, program_dir / file);
    fs::copy_file(data / "qwerte_n.bib", program_dir / "qwerte_n.bib");
    strein = Strein{};
  }
  // The texts of the message boxes shown so far.
  std::vector<std::string> box_texts() const {
    std::vector<std::string> texts;
    for (const auto& b : host.boxes) texts.push_back(b.text);
    return texts;
  }
  Screen screen;
};

}  // namespace beam_test
