// What the tests of the result sections share: the input and result
// listing of the model in kuvicm written into a print list of the test's
// folder, its lines, the lines of one section, the numbers after a label,
// and the folder as the current directory with the stroke font for the
// drawings.
#pragma once

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/print_list.h"
#include "incl/comdru.h"
#include "incl/gracom.h"
#include "incl/kuvicm.h"
#include "platform/system/codepage.h"
#include "tests/wall/calc/calc_fixture.h"
#include "wall/calc/listing_driver.h"
#include "wall/plot/list_file.h"

namespace listing_test {

namespace fs = std::filesystem;
using namespace wall;

inline constexpr int print_unit = 44;
inline std::string bytes_of(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The lines of a print list in UTF-8, without trailing blanks.
inline std::vector<std::string> lines_of(const std::string& bytes) {
  std::vector<std::string> lines;
  std::istringstream in(bytes);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string u = platform::oem_to_utf8(line);
    lines.push_back(u.substr(0, u.find_last_not_of(' ') + 1));
  }
  return lines;
}

// The input listing and the result listing of the model in kuvicm into the
// print list "print.003" of the folder; its bytes.
inline std::string listing(const calc_test::CalcFolder& f, int& result) {
  f.graphics_configuration();
  comdru.record_unit = print_unit;
  platform::records().open(print_unit, f.file("print.003").string(), platform::Status::Unknown,
                           platform::Form::Formatted, platform::Access::Sequential);
  gracom.plot_mode = 2;
  gracom.list_unit = kuvicm.Unit2;
  gracom.device_code = 3;
  gracom.drawing_count = 0;
  open_list_file();
  listing_steps().Geninp(2);
  result = write_result_listing();
  platform::records().close(print_unit);
  return bytes_of(f.file("print.003"));
}

// The numbers of the line that begins with the label (after it).
inline std::vector<double> numbers_after(const std::vector<std::string>& lines, const std::string& label) {
  for (const std::string& l : lines) {
    if (l.rfind(label, 0) != 0) continue;
    std::vector<double> v;
    std::istringstream in(l.substr(label.size()));
    for (std::string w; in >> w;) v.push_back(std::atof(w.c_str()));
    return v;
  }
  return {};
}

// The text lines of the section that starts with page heading `heading`
// (control record 30) up to the next page heading.
inline std::vector<std::string> section(const std::vector<std::string>& lines, const std::string& heading,
                                 int occurrence = 1) {
  std::vector<std::string> out;
  bool in = false;
  for (const std::string& l : lines) {
    if (l.rfind("\\  30", 0) == 0) {
      if (in) break;
      if (l.size() >= 13 && l.substr(13) == heading && --occurrence == 0) in = true;
      continue;
    }
    if (in && !l.empty() && l[0] != '\\') out.push_back(l);
  }
  return out;
}

inline ::testing::AssertionResult near_all(const std::vector<double>& got, const std::vector<double>& expected,
                                    const std::vector<double>& tolerance) {
  if (got.size() != expected.size())
    return ::testing::AssertionFailure() << got.size() << " numbers, expected " << expected.size();
  for (std::size_t i = 0; i < got.size(); ++i)
    if (std::fabs(got[i] - expected[i]) > tolerance[i])
      return ::testing::AssertionFailure() << "number " << i + 1 << ": " << got[i] << " is not within "
                                           << tolerance[i] << " of " << expected[i];
  return ::testing::AssertionSuccess();
}

// The folder as the current directory, with the stroke font in it, for
// the length of a listing: kuvi2 runs in the program directory, where the
// drawings find the font for their texts.
struct InFolder {
  const fs::path previous = fs::current_path();
  explicit InFolder(const fs::path& folder) {
    fs::copy_file(fs::path(QUENDRA_SOURCE_DIR) / "data" / "fonts" / "ZGRA.DAT", folder / "ZGRA.DAT");
    fs::current_path(folder);
  }
  ~InFolder() { fs::current_path(previous); }
};

}  // namespace listing_test
