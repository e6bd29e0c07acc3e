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

// How far a finished file is brought before it replaces the old one. A
// file of the project (position data, plan list, load-transfer data, print
// lists, PDFs) and any file kept for the user reaches the disk first
// (on_disk), so that even a power cut leaves the old or the new bytes. A
// scratch or hand-over file of the program directory, which every run makes
// anew and the next program of the chain reads at once, is renamed only
// (renamed): a reader sees the old or the new bytes, never a part, and a
// full disk keeps the old file as well; a power cut may lose the newest.
enum class Durability { on_disk, renamed };

// Writes the file so that a reader sees either the old or the new content,
// never a part: the bytes go into a temporary file beside the target, which
// is flushed to disk (on_disk) and then renamed over the target. False on
// any failure; the old target is then untouched and the temporary file
// removed.
bool write_file_atomic(std::string_view name, std::string_view bytes, Durability durability = Durability::on_disk);

// The same for a host path that is already mapped.
bool write_host_file_atomic(const std::string& host_path, std::string_view bytes,
                            Durability durability = Durability::on_disk);

// Puts the finished file |from| in the place of |to| (names of the
// programs, in one folder): its bytes reach the disk first, then the rename
// replaces |to| at once (a link under that name is replaced, not followed).
// False when a step fails; |to| is then as it was.
bool replace_file(std::string_view from, std::string_view to);
// The same, with the system's reason of a failure (ENOSPC for a full disk).
bool write_host_file_atomic(const std::string& host_path, std::string_view bytes, std::error_code& error,
                            Durability durability = Durability::on_disk);

}  // namespace platform
