/*
 * Answers nothing for each kind, so the caller tries its next listing.
 */
#include "positions/programs/more_listings.h"

std::optional<positions::FileListing> list_wall_program_file(const std::string&, const std::string&) {
  return std::nullopt;
}
