// Private profile (ini) files as the programs know them from Windows:
// "[section]" lines, "key=value" lines, ";" comment lines. Sections and keys
// are matched without regard to case and surrounding blanks; the first of
// several equal sections or keys counts. Texts stay in the character set in
// which the file holds them (no conversion). File names go through host_path.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The value of the key, blanks around it removed and one pair of enclosing
// quotes ('...' or "...") taken off; the default when the file, the section
// or the key does not exist.
std::string get_profile_string(std::string_view section, std::string_view key, std::string_view default_value,
                               std::string_view file);

// The same lookup in a file named by a path of this machine, not by a name
// of the programs (the installation's own settings, which say where the
// drives are).
std::string get_host_profile_string(std::string_view section, std::string_view key, std::string_view default_value,
                                    const std::filesystem::path& host_file);

// The value read as a decimal integer (leading blanks, a sign, digits up to
// the first other character; no digits give 0); the default only when the
// key does not exist. The host form reads a path of this machine.
int get_profile_int(std::string_view section, std::string_view key, int default_value, std::string_view file);
int get_host_profile_int(std::string_view section, std::string_view key, int default_value,
                         const std::filesystem::path& host_file);

// The keys of a section in file order; empty when it does not exist.
std::vector<std::string> get_profile_keys(std::string_view section, std::string_view file);

// Sets the key: an existing key line is replaced in place, a new key goes
// after the last entry of its section, a new section to the end of the file,
// a missing file is created. Every other line (comments, order, other
// sections) stays as it was; the file is replaced atomically. False when the
// file cannot be written or when it exists but cannot be read (it is then
// left as it is, never replaced by the one entry), and (nothing written) for
// an entry that does not fit on one line: a line end in a text, "=" or
// nothing in the key, "]" or nothing in the section.
bool write_profile_string(std::string_view section, std::string_view key, std::string_view value,
                          std::string_view file);
// The same in a file named by a path of this machine (the user's own
// settings, which lie outside every drive of the programs).
bool write_host_profile_string(std::string_view section, std::string_view key, std::string_view value,
                               const std::filesystem::path& host_file);

// Removes the key line; true also when there was none. False, nothing
// changed, for a file that exists but cannot be read (also below).
bool delete_profile_key(std::string_view section, std::string_view key, std::string_view file);

// Removes the section header and every line up to the next section.
bool delete_profile_section(std::string_view section, std::string_view file);

}  // namespace platform
