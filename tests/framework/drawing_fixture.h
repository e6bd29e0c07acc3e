// An installation for the drawing tests: the graphics configuration of an
// 80 x 25 mask grid on a 640 x 350 screen (y downward) in the program
// directory, the shipped stroke font beside it, and a recording of the device
// lines of direct drawing.
#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "framework/core/graphics_config.h"
#include "framework/core/vector_layer.h"
#include "incl/comfilgr.h"
#include "incl/metcom.h"
#include "incl/qwmeta.h"
#include "start_fixture.h"

namespace fixture {

struct DeviceLine {
  int x1, y1, x2, y2, role;
  std::uint16_t style;
  friend bool operator==(const DeviceLine&, const DeviceLine&) = default;
};

class Drawing : public Installation {
 protected:
  void SetUp() override {
    Installation::SetUp();
    set_entry(8, "C:\\QUENDRA\\P1W\\");
    comfilgr.group[7] = 8;
    qwmeta = Qwmeta{};
    metcom = Metcom{};
    write_bytes(program_dir / "bconf", framework::mask_grid_bconf());
    write_bytes(program_dir / "ZGRA.DAT", read_bytes(fs::path(QUENDRA_SOURCE_DIR) / "data" / "fonts" / "ZGRA.DAT"));
    framework::vector_device().line = [this](int x1, int y1, int x2, int y2, int role, std::uint16_t style) {
      lines.push_back({x1, y1, x2, y2, role, style});
    };
  }
  void TearDown() override {
    framework::vector_device() = framework::VectorDevice{};
    comfilgr = Comfilgr{};
    qwmeta = Qwmeta{};
    metcom = Metcom{};
    Installation::TearDown();
  }
  // The lines of a text file without their line ends.
  std::vector<std::string> file_lines(const std::string& name) {
    std::istringstream in(read_bytes(program_dir / name));
    std::vector<std::string> out;
    std::string l;
    while (std::getline(in, l)) {
      if (!l.empty() && l.back() == '\r') l.pop_back();
      out.push_back(l);
    }
    return out;
  }
  std::vector<DeviceLine> lines;
};

}  // namespace fixture
