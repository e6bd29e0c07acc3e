#include "platform/system/paths.h"

#include "platform/system/names.h"
#include <array>
#include <cctype>
#include <cstdlib>
#include <mutex>
#include <system_error>

namespace platform {
namespace {

struct DriveRoots {
  std::mutex lock;
  std::array<std::filesystem::path, 26> roots;
};

DriveRoots& drive_roots() {
  static DriveRoots roots;
  return roots;
}

std::filesystem::path root_of(char drive) {
  const int index = std::toupper(static_cast<unsigned char>(drive)) - 'A';
  if (index < 0 || index >= 26) return "/";
  {
    auto& roots = drive_roots();
    std::lock_guard guard(roots.lock);
    if (!roots.roots[index].empty()) return roots.roots[index];
  }
  const std::string variable = std::string("QUENDRA_DRIVE_") + static_cast<char>('A' + index);
  if (const char* value = std::getenv(variable.c_str()); value != nullptr && *value != '\0') return value;
  return "/";
}

// The existing entry of dir whose name equals component without regard to
// case; the exact spelling wins when both exist.
std::filesystem::path match_component(const std::filesystem::path& dir, const std::string& component) {
  std::error_code ec;
  const auto exact = dir / component;
  if (std::filesystem::exists(exact, ec)) return exact;
  for (std::filesystem::directory_iterator it(dir.empty() ? "." : dir, ec), end; !ec && it != end; it.increment(ec)) {
    const auto name = it->path().filename().string();
    if (same_name_nocase(name, component)) return dir / name;
  }
  return exact;
}

}  // namespace

bool has_drive_root(char drive) {
  const int index = std::toupper(static_cast<unsigned char>(drive)) - 'A';
  if (index < 0 || index >= 26) return false;
  {
    auto& roots = drive_roots();
    std::lock_guard guard(roots.lock);
    if (!roots.roots[index].empty()) return true;
  }
  const std::string variable = std::string("QUENDRA_DRIVE_") + static_cast<char>('A' + index);
  const char* value = std::getenv(variable.c_str());
  return value != nullptr && *value != '\0';
}

void set_drive_root(char drive, const std::filesystem::path& root) {
  const int index = std::toupper(static_cast<unsigned char>(drive)) - 'A';
  if (index < 0 || index >= 26) return;
  auto& roots = drive_roots();
  std::lock_guard guard(roots.lock);
  roots.roots[index] = root;
}

std::filesystem::path host_path(std::string_view name) {
  std::string text(name);
  // Trailing blanks and NULs of fixed-length texts are no part of a name.
  while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.pop_back();
  // "\quendra\p1w\nampr.txt": rooted but without a drive, so on the current
  // drive, which is C.
  if (!text.empty() && text.front() == '\\') text.insert(0, "C:");
  for (char& c : text)
    if (c == '\\') c = '/';

  std::filesystem::path base;
  std::string rest = text;
  if (text.size() >= 2 && std::isalpha(static_cast<unsigned char>(text[0])) && text[1] == ':') {
    base = root_of(text[0]);
    rest = text.substr(2);
    while (!rest.empty() && rest.front() == '/') rest.erase(rest.begin());
  } else if (!text.empty() && text.front() == '/') {
    base = "/";
    rest = text.substr(1);
  }

  std::filesystem::path result = base;
  // Components added below the base: ".." takes the last one back. At the top
  // of a drive (or of the file system) ".." stays there, as on the drive
  // itself, so that no name leads out of the folder standing for a drive; a
  // relative name may climb above the current directory.
  int depth = 0;
  std::size_t start = 0;
  while (start <= rest.size()) {
    const std::size_t slash = rest.find('/', start);
    const std::string component = rest.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (component.empty() || component == ".") {
      // nothing to add
    } else if (component == "..") {
      if (depth > 0) {
        result = result.parent_path();
        --depth;
      } else if (base.empty()) {
        result /= "..";
      }
    } else {
      result = match_component(result, component);
      ++depth;
    }
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  if (result.empty()) result = ".";
  return result;
}

}  // namespace platform
