// Test helper started by the process tests:
//   system_test_helper exit N          exits with code N
//   system_test_helper record FILE ... writes the further arguments, one a line, to FILE
//   system_test_helper sleep MS        sleeps, then exits with 0
//   system_test_helper fds FILE        writes its open descriptors, "number target" a line, to FILE
//   system_test_helper env FILE NAME.. writes "NAME=value" (or "NAME unset") for each name, one a line
#include <dirent.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "exit") == 0) return std::atoi(argv[2]);
  if (argc >= 3 && std::strcmp(argv[1], "record") == 0) {
    const std::string temp = std::string(argv[2]) + ".part";
    std::FILE* out = std::fopen(temp.c_str(), "wb");
    if (out == nullptr) return 90;
    for (int i = 3; i < argc; ++i) std::fprintf(out, "%s\n", argv[i]);
    std::fclose(out);
    return std::rename(temp.c_str(), argv[2]) == 0 ? 0 : 91;
  }
  if (argc >= 3 && std::strcmp(argv[1], "env") == 0) {
    std::FILE* out = std::fopen(argv[2], "wb");
    if (out == nullptr) return 90;
    for (int i = 3; i < argc; ++i) {
      const char* value = std::getenv(argv[i]);
      if (value != nullptr) std::fprintf(out, "%s=%s\n", argv[i], value);
      else std::fprintf(out, "%s unset\n", argv[i]);
    }
    std::fclose(out);
    return 0;
  }
  if (argc >= 3 && std::strcmp(argv[1], "fds") == 0) {
    // Listed before the list file is opened; the folder's own descriptor
    // is left out.
    std::string text;
    DIR* folder = ::opendir("/proc/self/fd");
    if (folder == nullptr) return 92;
    while (const dirent* entry = ::readdir(folder)) {
      if (entry->d_name[0] == '.' || std::atoi(entry->d_name) == ::dirfd(folder)) continue;
      char target[4096] = {};
      const std::string link = std::string("/proc/self/fd/") + entry->d_name;
      const ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
      text +=
          std::string(entry->d_name) + " " + (n > 0 ? std::string(target, static_cast<std::size_t>(n)) : "?") + "\n";
    }
    ::closedir(folder);
    std::FILE* out = std::fopen(argv[2], "wb");
    if (out == nullptr) return 90;
    std::fputs(text.c_str(), out);
    return std::fclose(out) == 0 ? 0 : 91;
  }
  if (argc >= 3 && std::strcmp(argv[1], "sleep") == 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(argv[2])));
    return 0;
  }
  return 99;
}
