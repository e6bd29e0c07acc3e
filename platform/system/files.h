// Whole files as bytes: the few places of the system layer and the outside
// libraries that keep files of their own read and write them through here.
// Names are the programs' names; they go through host_path.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace platform {

// Result of reading a whole file.
enum class ReadStatus { ok, missing, cannot_open, read_error };

struct FileBytes {
  ReadStatus status = ReadStatus::missing;
  std::string bytes;
};

// Reads the whole file named by a name of the programs (see host_path).
FileBytes read_file_bytes(std::string_view name);
// The same for a path of this machine that is already mapped (the
// installation's own settings, which say where the drives are).
FileBytes read_host_file_bytes(const std::filesystem::path& path);

// Writes the file so that a reader sees either the old or the new content,
// never a part: the bytes go into a temporary file beside the target, which
// is flushed to disk and then renamed over the target. False on any failure;
// the old target is then untouched and the temporary file removed.
bool write_file_atomic(std::string_view name, std::string_view bytes);

// The same for a host path that is already mapped.
bool write_host_file_atomic(const std::string& host_path, std::string_view bytes);

// Puts the finished file |from| in the place of |to| (names of the
// programs, in one folder): its bytes reach the disk first, then the rename
// replaces |to| at once (a link under that name is replaced, not followed).
// False when a step fails; |to| is then as it was.
bool replace_file(std::string_view from, std::string_view to);
// The same, with the system's reason of a failure (ENOSPC for a full disk).
bool write_host_file_atomic(const std::string& host_path, std::string_view bytes, std::error_code& error);

}  // namespace platform
