// Listings of quendra-files that belong to the programs of a position kind
// (the beam work file and options file of the steel-beam input, the
// position data of a retaining structure), when those programs are part of
// the build.
#pragma once

#include <optional>
#include <string>

#include "positions/file_listing.h"

// The listing of a file of a program's kind; nothing for a kind that no
// program of the build knows.
std::optional<positions::FileListing> list_program_file(const std::string& kind, const std::string& file);

// The same per module: beam/input/programs/more_listings_beam.cpp and
// wall/model/programs/more_listings_wall.cpp, or the empty ones of this
// folder when the module is not built.
std::optional<positions::FileListing> list_beam_program_file(const std::string& kind, const std::string& file);
std::optional<positions::FileListing> list_wall_program_file(const std::string& kind, const std::string& file);
