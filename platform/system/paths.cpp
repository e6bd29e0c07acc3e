#include "platform/system/paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>
#include "platform/system/names.h"

namespace platform {
namespace {

// The longest name and the longest single component a name may have; a
// longer one names no file here (the file systems of this machine refuse
// them anyway).
constexpr std::size_t max_name_length = 4095;
constexpr std::size_t max_component_length = 255;

struct DriveRoots {
  std::mutex lock;
  std::array<std::filesystem::path, 26> roots;
};

DriveRoots& drive_roots() {
  static DriveRoots roots;
  return roots;
}

int drive_index(char drive) {
  const int index = std::toupper(static_cast<unsigned char>(drive)) - 'A';
  return index >= 0 && index < 26 ? index : -1;
}

// The folder standing for the drive; empty when the installation gives the
// drive none.
std::filesystem::path root_of(char drive) {
  const int index = drive_index(drive);
  if (index < 0) return {};
  {
    auto& roots = drive_roots();
    std::lock_guard guard(roots.lock);
    if (!roots.roots[index].empty()) return roots.roots[index];
  }
  const std::string variable = std::string("QUENDRA_DRIVE_") + static_cast<char>('A' + index);
  if (const char* value = std::getenv(variable.c_str()); value != nullptr && *value != '\0') return value;
  return {};
}

// How many folders a relative name may climb with "..": up to the top of the
// drive folder that holds the current directory, not at all when the
// current directory lies on no drive.
int climb_allowed() {
  std::error_code ec;
  const std::filesystem::path here = std::filesystem::current_path(ec);
  if (ec) return 0;
  int allowed = 0;
  for (char drive = 'A'; drive <= 'Z'; ++drive) {
    const std::filesystem::path root = root_of(drive);
    if (root.empty()) continue;
    const std::filesystem::path top = std::filesystem::weakly_canonical(std::filesystem::absolute(root, ec), ec);
    if (ec) continue;
    const std::filesystem::path below = here.lexically_relative(top);
    if (below.empty() || *below.begin() == "..") continue;
    int depth = 0;
    for (const auto& part : below)
      if (part != ".") ++depth;
    allowed = std::max(allowed, depth);
  }
  return allowed;
}

// The entries found by another spelling: the installation's own names
// ("\\quendra\\p1w\\quendra.ini", "ARB1") meet its folders and files in
// another spelling ("QUENDRA/P1W", "arb1") in nearly every name a program
// opens, and scanning a folder each time costs more than the rest of the
// lookup. An entry found once is taken again while it is still there (a
// folder on the way as a folder) and the exact spelling has not turned up;
// a name that matches no entry is looked up anew each time. (Of two entries
// that differ in case only, neither the exact one, the one found first
// stays chosen.)
constexpr std::size_t max_found_entries = 4096;

struct FoundEntries {
  std::mutex lock;
  std::map<std::pair<std::string, std::string>, std::filesystem::path> found;
};

FoundEntries& found_entries() {
  static FoundEntries entries;
  return entries;
}

bool still_there(const std::filesystem::path& path, bool folder) {
  struct stat info {};
  if (folder) return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
  return ::lstat(path.c_str(), &info) == 0;
}

// The existing entry of dir whose name equals component without regard to
// case; the exact spelling wins when both exist. `folder`: a folder on the
// way to the last component.
std::filesystem::path match_component(const std::filesystem::path& dir, const std::string& component, bool folder) {
  std::error_code ec;
  const auto exact = dir / component;
  if (std::filesystem::exists(exact, ec)) return exact;
  auto& entries = found_entries();
  const std::pair<std::string, std::string> key(dir.native(), component);
  std::filesystem::path before;
  {
    std::lock_guard guard(entries.lock);
    if (const auto it = entries.found.find(key); it != entries.found.end()) before = it->second;
  }
  if (!before.empty() && still_there(before, folder)) return before;
  for (const FolderEntry& entry : folder_entries(dir)) {
    if (!same_name_nocase(entry.name, component)) continue;
    std::filesystem::path match = dir / entry.name;
    if (still_there(match, folder)) {
      std::lock_guard guard(entries.lock);
      if (entries.found.size() >= max_found_entries) entries.found.clear();
      entries.found[key] = match;
    }
    return match;
  }
  return exact;
}

}  // namespace

std::vector<FolderEntry> folder_entries(const std::filesystem::path& dir) {
  std::vector<FolderEntry> entries;
  DIR* folder = ::opendir(dir.empty() ? "." : dir.c_str());
  if (folder == nullptr) return entries;
  while (const dirent* e = ::readdir(folder)) {
    const std::string_view name(e->d_name);
    if (name == "." || name == "..") continue;
    FolderEntry entry{std::string(name), e->d_type == DT_REG};
    if (e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) {
      struct stat info {};
      entry.regular = ::fstatat(::dirfd(folder), e->d_name, &info, 0) == 0 && S_ISREG(info.st_mode);
    }
    entries.push_back(std::move(entry));
  }
  ::closedir(folder);
  return entries;
}

bool has_drive_root(char drive) { return !root_of(drive).empty(); }

void set_drive_root(char drive, const std::filesystem::path& root) {
  const int index = drive_index(drive);
  if (index < 0) return;
  auto& roots = drive_roots();
  std::lock_guard guard(roots.lock);
  roots.roots[index] = root;
}

std::filesystem::path host_path(std::string_view name) {
  // A NUL ends a name; trailing blanks of fixed-length texts are no part of it.
  if (const std::size_t nul = name.find('\0'); nul != std::string_view::npos) name = name.substr(0, nul);
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  if (name.size() > max_name_length) return {};
  std::string text(name);
  for (char& c : text)
    if (c == '\\') c = '/';

  // "C:\QUENDRA\W1\ARB1" on the folder of drive C; "\quendra\p1w\nampr.txt"
  // (or "/quendra/...") rooted but without a drive, so on the current drive,
  // which is C. A drive the installation has no folder for holds no file.
  std::filesystem::path base;
  std::string rest = text;
  bool on_drive = false;
  if (text.size() >= 2 && std::isalpha(static_cast<unsigned char>(text[0])) && text[1] == ':') {
    base = root_of(text[0]);
    rest = text.substr(2);
    on_drive = true;
  } else if (!text.empty() && text.front() == '/') {
    base = root_of('C');
    on_drive = true;
  }
  if (on_drive && base.empty()) return {};

  // Components added below the base: ".." takes the last one back. On a
  // drive ".." at its top stays there, as on the drive itself; a relative
  // name climbs above the current directory at most to the top of the drive
  // folder holding it. So no name leads out of the folders standing for the
  // drives.
  std::filesystem::path result = base;
  int depth = 0;
  std::optional<int> climb;
  std::size_t start = 0;
  while (start <= rest.size()) {
    const std::size_t slash = rest.find('/', start);
    const std::string component = rest.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (component.size() > max_component_length) return {};
    if (component.empty() || component == ".") {
      // nothing to add
    } else if (component == "..") {
      if (depth > 0) {
        result = result.parent_path();
        --depth;
      } else if (!on_drive) {
        if (!climb) climb = climb_allowed();
        if (*climb > 0) {
          result /= "..";
          --*climb;
        }
      }
    } else {
      result = match_component(result, component, slash != std::string::npos);
      ++depth;
    }
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  if (result.empty()) result = ".";
  return result;
}

}  // namespace platform
