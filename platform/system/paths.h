// File names of the suite on this machine. The programs name files the way
// the installation on Windows did ("C:\QUENDRA\W1\ARB1", "..\HOQF.MSK",
// "arb1"); this is the one place where such a name becomes a path here.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Sets the folder that stands for a drive letter ("C" -> "/home/ing/quendra-c").
// Without a setting a drive letter maps to the folder named in the
// environment variable QUENDRA_DRIVE_<letter>, else to none: the drive is
// not present in this installation.
void set_drive_root(char drive, const std::filesystem::path& root);

// True when the drive has a root of its own (set_drive_root or the
// environment variable): the drive is present in this installation.
bool has_drive_root(char drive);

// Maps a name of the programs to a path of this machine: the drive letter to
// its root (a name that starts with "\" or "/" lies on the current drive,
// C), "\" to "/", relative names against the current directory; then
// every component that exists is matched without regard to case, so "ARB1",
// "arb1" and "Arb1" name one file. Components that do not exist yet (a file
// about to be created) keep the spelling given. A NUL ends the name.
//
// Names are data (path-table entries, project lines, references in files),
// so none leads out of the folders standing for the drives: ".." stops at
// the top of a drive, and a relative name climbs at most to the top of the
// drive holding the current directory. A name on a drive without a folder,
// or too long for the file system, gives an empty path, which names no file:
// every operation with it fails as for a file that does not exist.
std::filesystem::path host_path(std::string_view name);

// One entry of a folder as the file system lists it.
struct FolderEntry {
  std::string name;
  bool regular = false;  // a regular file (a link followed to one)
};

// The entries of the folder ("." for an empty path), without "." and "..",
// in the order the file system lists them; none when it cannot be read.
std::vector<FolderEntry> folder_entries(const std::filesystem::path& dir);

}  // namespace platform
