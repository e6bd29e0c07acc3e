#include "platform/system/installation.h"

#include "platform/system/ini.h"
#include "platform/system/paths.h"

namespace platform {

int load_installation_settings(const std::filesystem::path& program_dir) {
  // An absolute host path: it must not itself depend on a drive root.
  const std::filesystem::path file = std::filesystem::absolute(program_dir) / installation_settings_file;
  int count = 0;
  for (char drive = 'A'; drive <= 'Z'; ++drive) {
    const std::string root = get_host_profile_string("Laufwerke", std::string(1, drive), "", file);
    if (root.empty()) continue;
    std::filesystem::path folder(root);
    if (folder.is_relative()) folder = std::filesystem::absolute(program_dir) / folder;
    set_drive_root(drive, folder);
    ++count;
  }
  return count;
}

}  // namespace platform
