// A fresh temporary folder per test, removed afterwards (the tests of the
// system layer and of the general and load-transfer services share it).
#pragma once

#include "platform/system/paths.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Drive C of the test installation is the root of this machine, so that the
// host path of a file in the folder ("/tmp/quendra-test-x/arb1") is also a
// name of the programs for it (rooted, on the current drive C).
struct TestFolder {
  std::filesystem::path path;
  TestFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quendra-test-XXXXXX").string();
    path = ::mkdtemp(pattern.data());
    platform::set_drive_root('C', "/");
  }
  ~TestFolder() {
    std::error_code ec;
    std::filesystem::permissions(path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path, ec);
  }
  std::string file(const std::string& name) const { return (path / name).string(); }
  void write(const std::string& name, const std::string& bytes) const {
    std::ofstream(path / name, std::ios::binary) << bytes;
  }
  // The names in the folder, sorted (to see that no temporary file is left).
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(path)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string read(const std::string& name) const {
    std::ifstream in(path / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
};
