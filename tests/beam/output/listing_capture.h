// The print list of a test: a file on the print unit in a folder of its
// own that is the current directory while the capture lives, read back as
// lines without their trailing blanks.
#pragma once

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "incl/comdru.h"
#include "platform/records/records.h"
#include "platform/system/text.h"
#include "tests/test_folder.h"

namespace arb8_test {

struct ListingCapture {
  TestFolder dir;
  std::filesystem::path previous = std::filesystem::current_path();
  static constexpr int unit = 10;
  ListingCapture() {
    std::filesystem::current_path(dir.path);
    comdru.record_unit = unit;
    platform::records().open(unit, dir.file("listing"), platform::Status::Unknown, platform::Form::Formatted,
                             platform::Access::Sequential);
  }
  ~ListingCapture() {
    platform::records().close_all();
    std::filesystem::current_path(previous);
  }
  // The lines written so far (the print unit is closed).
  std::vector<std::string> lines() {
    platform::records().close(unit);
    std::vector<std::string> out;
    std::istringstream in(dir.read("listing"));
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      out.emplace_back(platform::trim_right_blanks(line));
    }
    return out;
  }
};

}  // namespace arb8_test
