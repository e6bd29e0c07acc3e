// quendra-files: the position data of a retaining structure ("wall").
#include "positions/programs/more_listings.h"
#include "wall/model/position_data.h"

std::optional<positions::FileListing> list_wall_program_file(const std::string& kind, const std::string& file) {
  if (kind != "wall") return std::nullopt;
  positions::FileListing listing;
  listing.ok = wall::list_position_data(file, listing.lines, listing.error);
  if (!listing.ok) listing.lines.clear();
  return listing;
}
