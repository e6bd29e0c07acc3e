// Settings of the installation on this machine. The programs name their
// files with Windows drive letters; which folder stands for which drive is
// set in the file "quendra-host.ini" in the program directory:
//
//   [Laufwerke]
//   C=/srv/quendra/c
//   D=/mnt/projekte
//
// Keys are the drive letters A to Z; a relative folder counts from the
// program directory. A drive without a setting keeps the rule of host_path
// (environment variable QUENDRA_DRIVE_<letter>, else not present).
#pragma once

#include <filesystem>

namespace platform {

// The name of the installation settings file in the program directory.
inline constexpr const char* installation_settings_file = "quendra-host.ini";

// Reads the drive roots from the settings file of that program directory
// and sets them (set_drive_root); returns the number of drives set.
int load_installation_settings(const std::filesystem::path& program_dir);

}  // namespace platform
