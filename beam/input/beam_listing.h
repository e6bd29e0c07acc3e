// Read-only listing of a beam work file for quendra-files.
#pragma once

#include <string>
#include <vector>

namespace beam {

// "format = F", "version = V", a line per control word, then every record
// in file order; false with the German message for a damaged file.
bool list_beam_file(const std::string& name, std::vector<std::string>& lines, std::string& error);

// A German message for a work file that failed to read (status and reason
// of read_beam_file).
std::string damaged_file_text(int status, const std::string& reason);

}  // namespace beam
