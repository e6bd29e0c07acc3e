/*
 * Tells a writer whether its next write should go through, fail or end the program, as set for a
 * test in the environment. The setting is read once, and all matching files share one count of
 * writes.
 */
#include "platform/system/write_fault.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <mutex>
#include <string>

namespace platform {
namespace {

struct FaultSetting {
  std::string name;  // lower case; empty: no fault
  long from = 0;     // the first write that fails
  bool kill = false;
  long writes = 0;  // writes to matching files so far
  std::mutex lock;
};

// tolower is undefined for negative values, hence the cast to unsigned char.
std::string lower(std::string_view text) {
  std::string s(text);
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

FaultSetting& setting() {
  static FaultSetting s;
  static std::once_flag read;
  std::call_once(read, [] {
    const char* value = std::getenv("QUENDRA_WRITE_FAULT");
    if (value == nullptr) return;
    const std::string text(value);
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos || colon == 0) return;
    const std::string rest = text.substr(colon + 1);
    char* end = nullptr;
    const long n = std::strtol(rest.c_str(), &end, 10);
    // The fields are filled only after every check, so a malformed value leaves the name empty,
    // which means no fault.
    if (n < 1 || end == rest.c_str()) return;
    s.name = lower(text.substr(0, colon));
    s.from = n;
    s.kill = std::string_view(end) == ":kill";
  });
  return s;
}

}  // namespace

WriteFault write_fault(std::string_view path) {
  FaultSetting& s = setting();
  if (s.name.empty()) return WriteFault::none;
  const std::size_t slash = path.find_last_of('/');
  const std::string file = lower(slash == std::string_view::npos ? path : path.substr(slash + 1));
  if (file.find(s.name) == std::string::npos) return WriteFault::none;
  std::lock_guard guard(s.lock);
  ++s.writes;
  if (s.writes < s.from) return WriteFault::none;
  // With "ARB1:3:kill" writes 1 and 2 pass and write 3 gives killed; without ":kill" write 3 and
  // all later ones give disk_full.
  return s.kill && s.writes == s.from ? WriteFault::killed : WriteFault::disk_full;
}

void kill_by_write_fault() {
  ::kill(::getpid(), SIGKILL);
  // Keeps the promise not to return; 137 is 128 + 9, the code of a SIGKILL.
  std::_Exit(137);
}

}  // namespace platform
