// A second program for the tests of the general services.
//   (environment QUENDRA_TEST_RECORD set) writes its arguments, one a line,
//       to that file and ends: a stand-in for a suite program
//   hold DIR POS USER READY         takes the lock, writes the result to READY, waits to be killed
//   race DIR POS USER START DONE RELEASE
//                                   waits for START, takes the lock, writes DONE, waits for
//                                   RELEASE; exit code 0 won, 1 held by another, 2 failed
#include "platform/system/paths.h"
#include "services/general/position_lock.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

namespace {

void write_file(const std::string& name, const std::string& text) {
  const std::string temp = name + ".part";
  if (std::FILE* out = std::fopen(temp.c_str(), "wb")) {
    std::fputs(text.c_str(), out);
    std::fclose(out);
    std::rename(temp.c_str(), name.c_str());
  }
}

void wait_for(const std::string& name, int seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!std::filesystem::exists(name) && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

}  // namespace

int main(int argc, char** argv) {
  // The installation of the tests: drive C is the root of this machine, so
  // that the tests' folders are named by their host paths.
  platform::set_drive_root('C', "/");
  if (const char* record = std::getenv("QUENDRA_TEST_RECORD"); record != nullptr && *record != '\0') {
    std::string text;
    for (int i = 1; i < argc; ++i) text += std::string(argv[i]) + "\n";
    write_file(record, text);
    return 0;
  }
  if (argc >= 6 && std::strcmp(argv[1], "hold") == 0) {
    const int result = services::LockPosition(std::atoi(argv[3]), argv[4], argv[2]);
    write_file(argv[5], std::to_string(result));
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
  }
  if (argc >= 8 && std::strcmp(argv[1], "race") == 0) {
    wait_for(argv[5], 20);
    const int result = services::LockPosition(std::atoi(argv[3]), argv[4], argv[2]);
    write_file(argv[6], std::to_string(result));
    wait_for(argv[7], 20);
    return result == 0 ? 0 : result == 1 ? 1 : 2;
  }
  return 99;
}
