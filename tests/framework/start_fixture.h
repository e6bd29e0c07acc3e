// A small installation on temporary drive folders for the tests of program
// start, path table and file open: drive roots, the path-table file, project
// folders, and a recording of the messages and of the end of the program.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "framework/core/start_hooks.h"
#include "incl/allgpf.h"
#include "platform/records/records.h"
#include "platform/system/paths.h"
#include "services/general/message_host.h"

namespace fixture {

namespace fs = std::filesystem;

// The program stopped; thrown by the recording stop hook.
struct Stopped {
  int exit_code;
};

struct RecordingHost : services::MessageHost {
  std::vector<services::MessageRequest> boxes;
  services::MessageAnswer message_box(const services::MessageRequest& request) override {
    boxes.push_back(request);
    return services::MessageAnswer::ok;
  }
};

inline std::string read_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void write_bytes(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// 16-bit little-endian integer followed by a blank-padded text.
inline std::string le16(int value) {
  const auto v = static_cast<std::uint16_t>(static_cast<std::int16_t>(value));
  return std::string{static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
}
inline std::string padded(const std::string& text, std::size_t n) {
  std::string s = text.substr(0, n);
  s.resize(n, ' ');
  return s;
}

// A path-table record of a directory: length and 50 characters, in 52 bytes.
inline std::string directory_record(const std::string& directory) {
  return le16(static_cast<int>(directory.size())) + padded(directory, 50);
}

class Installation : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("quendra-start-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    for (char d : std::string("CDEFGHIJKLMNOPQRSTUVWXYZ")) platform::set_drive_root(d, "");
    set_drive('C');
    program_dir = root / "C" / "QUENDRA" / "P1W";
    fs::create_directories(program_dir);
    previous_dir = fs::current_path();
    fs::current_path(program_dir);
    services::set_message_host(&host);
    framework::end_hooks().chaiet = [this](const std::string& command) { commands.push_back(command); };
    framework::end_hooks().stop = [](int code) { throw Stopped{code}; };
    framework::start_hooks() = framework::StartHooks{};
    allgpf = Allgpf{};
  }

  void TearDown() override {
    platform::records().close_all();
    services::set_message_host(nullptr);
    framework::end_hooks() = framework::EndHooks{};
    framework::start_hooks() = framework::StartHooks{};
    fs::current_path(previous_dir);
    for (char d : std::string("CDEFGHIJKLMNOPQRSTUVWXYZ")) platform::set_drive_root(d, "");
    fs::remove_all(root);
  }

  fs::path drive(char d) const { return root / std::string(1, d); }
  void set_drive(char d) {
    fs::create_directories(drive(d));
    platform::set_drive_root(d, drive(d));
  }

  // Project n on the drive with its plan list and name file.
  void make_project(char d, int n, const std::string& name) {
    const fs::path folder = drive(d) / "QUENDRA" / ("W" + std::to_string(n));
    write_bytes(folder / "D1" / "PLANN", std::string(400, ' '));
    write_bytes(folder / "$.NAM", name + "\n" + std::to_string(n) + "\n");
  }

  // "rechnen" with the ten directory entries (index 0 = entry 1).
  void write_path_file(const std::vector<std::string>& entries) {
    std::string bytes = padded(le16(1), 52) + std::string(3 * 52, ' ');
    for (std::size_t k = 0; k < 10; ++k) bytes += directory_record(k < entries.size() ? entries[k] : "");
    write_bytes(program_dir / "rechnen", bytes);
  }

  // Sets entry k of the path table in memory.
  static void set_entry(int k, const std::string& text) {
    allgpf.entries[static_cast<std::size_t>(k - 1)] = platform::Text<80>(text);
    allgpf.lengths[static_cast<std::size_t>(k - 1)] = static_cast<std::int16_t>(text.size());
  }

  fs::path root;
  fs::path program_dir;
  fs::path previous_dir;
  RecordingHost host;
  std::vector<std::string> commands;
};

}  // namespace fixture
