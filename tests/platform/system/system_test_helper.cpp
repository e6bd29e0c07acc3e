// Test helper started by the process tests:
//   system_test_helper exit N          exits with code N
//   system_test_helper record FILE ... writes the further arguments, one a line, to FILE
//   system_test_helper sleep MS        sleeps, then exits with 0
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
  if (argc >= 3 && std::strcmp(argv[1], "sleep") == 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(argv[2])));
    return 0;
  }
  return 99;
}
