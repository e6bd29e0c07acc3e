// Listings of quendra-files that belong to the programs of a position kind
// (the beam work file and options file of the steel-beam input), when
// those programs are part of the build.
#pragma once

#include <optional>
#include <string>

#include "positions/file_listing.h"

// The listing of a file of a program's kind; nothing for a kind that no
// program of the build knows.
std::optional<positions::FileListing> list_program_file(const std::string& kind, const std::string& file);
