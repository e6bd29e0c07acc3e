/*
 * Asks the beam module first, the wall module when that gives nothing.
 */
#include "positions/programs/more_listings.h"

std::optional<positions::FileListing> list_program_file(const std::string& kind, const std::string& file) {
  if (auto listing = list_beam_program_file(kind, file)) return listing;
  return list_wall_program_file(kind, file);
}
