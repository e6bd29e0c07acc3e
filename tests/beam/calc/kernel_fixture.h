// Kernel input files for the reader and driver tests: the fixture beam
// "simple.arb2" (one field of 6 m, IPE-like rolled section, one load, one
// action) as lines to change, written into a folder of their own.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "beam/calc/kernel_files.h"
#include "platform/records/records.h"
#include "tests/test_folder.h"

namespace kernel_test {

using Lines = std::vector<std::string>;

inline Lines read_lines(const std::string& path) {
  Lines lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

inline Lines fixture(const std::string& name) {
  return read_lines(std::string(QUENDRA_TEST_DIR) + "/fixtures/" + name);
}

inline std::string joined(const Lines& lines) {
  std::string text;
  for (const auto& l : lines) text += l + "\n";
  return text;
}

// The index of the line that equals |text| (the first from |from| on).
inline std::size_t find_line(const Lines& lines, const std::string& text, std::size_t from = 0) {
  for (std::size_t i = from; i < lines.size(); ++i)
    if (lines[i] == text) return i;
  return lines.size();
}

// Replaces the lines between the header |from| and the header |to| (both
// kept) by |body|.
inline void replace_section(Lines& lines, const std::string& from, const std::string& to, const Lines& body) {
  const std::size_t a = find_line(lines, from) + 1;
  const std::size_t b = find_line(lines, to, a);
  lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(a), lines.begin() + static_cast<std::ptrdiff_t>(b));
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(a), body.begin(), body.end());
}

// The current directory is the test folder while it lives.
struct KernelFolder {
  TestFolder dir;
  std::filesystem::path previous = std::filesystem::current_path();
  KernelFolder() { std::filesystem::current_path(dir.path); }
  ~KernelFolder() {
    platform::records().close_all();
    std::filesystem::current_path(previous);
  }
  void write(const std::string& name, const Lines& lines) const { dir.write(name, joined(lines)); }
};

}  // namespace kernel_test
