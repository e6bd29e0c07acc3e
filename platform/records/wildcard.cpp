// Deletion of files by a wildcard pattern, as the programs remove their
// scratch and work files ("C:\QUENDRA\W1\*.tmp", "ARB?").
#include <cctype>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/records/records.h"
#include "platform/system/paths.h"

namespace platform {

namespace {

char fold(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

}  // namespace

bool wildcard_match(std::string_view pattern, std::string_view name) {
  if (pattern == "*.*") return true;  // every name, with or without an extension
  // Greedy match with backtracking to the last star.
  std::size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || fold(pattern[p]) == fold(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

namespace {

// The regular files of the pattern's folder whose names match its last
// component.
std::vector<std::filesystem::path> matching_files(std::string_view pattern) {
  // Trailing blanks and NULs of a fixed-length text are no part of the name
  // (as for an open with it).
  pattern = trim_right_blanks_and_nul(pattern);
  // The folder is the part before the last separator; only the last
  // component may hold wildcards.
  std::size_t cut = pattern.find_last_of("\\/");
  std::string_view folder = cut == std::string_view::npos ? std::string_view() : pattern.substr(0, cut + 1);
  std::string_view leaf = cut == std::string_view::npos ? pattern : pattern.substr(cut + 1);
  if (folder.size() == 0 && leaf.size() >= 2 && leaf[1] == ':') {  // "C:ARB1"
    folder = leaf.substr(0, 2);
    leaf = leaf.substr(2);
  }
  std::vector<std::filesystem::path> files;
  if (leaf.empty()) return files;
  std::error_code ec;
  std::filesystem::path dir = folder.empty() ? std::filesystem::current_path(ec) : host_path(folder);
  if (dir.empty() || !std::filesystem::is_directory(dir, ec)) return files;
  for (const FolderEntry& entry : folder_entries(dir))
    if (entry.regular && wildcard_match(leaf, entry.name)) files.push_back(dir / entry.name);
  return files;
}

}  // namespace

int delete_matching(std::string_view pattern) {
  int deleted = 0;
  std::error_code ec;
  for (const auto& v : matching_files(pattern))
    if (std::filesystem::remove(v, ec)) ++deleted;
  return deleted;
}

int count_matching(std::string_view pattern) { return static_cast<int>(matching_files(pattern).size()); }

}  // namespace platform
