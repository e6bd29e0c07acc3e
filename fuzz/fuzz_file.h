// What the fuzz targets share: the input as a file on drive Q of a scratch
// installation, so that the readers meet it by a name of the programs.
#pragma once

#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/system/paths.h"

namespace fuzz {

// The folder standing for drive Q, made once per run and removed at its end.
inline const std::filesystem::path& drive_q() {
  static const std::filesystem::path root = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "quendra-fuzz-XXXXXX").string();
    std::filesystem::path made = ::mkdtemp(pattern.data());
    platform::set_drive_root('Q', made);
    return made;
  }();
  static const bool removed_at_exit = [] {
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(drive_q(), ec);
    });
    return true;
  }();
  (void)removed_at_exit;
  return root;
}

// Writes the bytes to Q:\<name> and returns that name of the programs.
inline std::string put_file(const std::string& name, std::string_view bytes) {
  std::ofstream(drive_q() / name, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return "Q:\\" + name;
}

inline std::string_view as_text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
