/*
 * Reduces a program name, however the caller spells it, to an entry of the fixed suite table, and
 * from there to a title or an executable on disk. The title and file lookups both go through
 * suite_program, so a name outside the table ends with an empty result before the directory is
 * read. No state is kept; the directory is listed anew at each call.
 */
#include "services/general/program_table.h"

#include "platform/system/names.h"
#include "platform/system/process.h"

#include <unistd.h>

namespace services {

std::string program_base_name(std::string_view name) {
  if (const std::size_t nul = name.find('\0'); nul != std::string_view::npos) name = name.substr(0, nul);
  if (const std::size_t sep = name.find_last_of("\\/:"); sep != std::string_view::npos) name = name.substr(sep + 1);
  // The size test leaves a bare ".exe" as it is instead of making it empty. One ending is removed:
  // "a.pif.exe" gives "a.pif".
  if (name.size() > 4 && (platform::same_name_nocase(name.substr(name.size() - 4), ".exe") ||
                          platform::same_name_nocase(name.substr(name.size() - 4), ".pif")))
    name = name.substr(0, name.size() - 4);
  return std::string(name);
}

std::optional<std::string_view> suite_program(std::string_view name) {
  const std::string base = program_base_name(name);
  for (std::string_view program : suite_programs)
    if (platform::same_name_nocase(base, program)) return program;
  // The view returned above points into the table, not into the local base, so it outlives the
  // call.
  return std::nullopt;
}

std::string_view suite_program_title(std::string_view name) {
  const auto program = suite_program(name);
  if (!program) return {};
  for (std::size_t k = 0; k < suite_programs.size(); ++k)
    if (suite_programs[k] == *program) return suite_program_titles[k];
  return {};
}

std::optional<std::filesystem::path> find_suite_program(std::string_view name) {
  const auto program = suite_program(name);
  if (!program) return std::nullopt;
  const std::string with_exe = std::string(*program) + ".exe";
  std::optional<std::filesystem::path> found;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(platform::program_directory(), ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    if (!platform::same_name_nocase(entry, *program) && !platform::same_name_nocase(entry, with_exe)) continue;
    // A separate error code keeps a failed type query on one entry from ending the loop, which
    // stops as soon as ec is set.
    std::error_code type_ec;
    if (!it->is_regular_file(type_ec) || ::access(it->path().c_str(), X_OK) != 0) continue;
    // The plain name of a host executable wins over a ".exe" spelling.
    if (!found || platform::same_name_nocase(entry, *program)) found = it->path();
  }
  return found;
}

}  // namespace services
