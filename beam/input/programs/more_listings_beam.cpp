// quendra-files: the beam work file ("beam") and the options file
// ("beamopt") of the steel-beam input.
#include "beam/input/beam_listing.h"
#include "beam/input/options_file.h"
#include "positions/programs/more_listings.h"

std::optional<positions::FileListing> list_beam_program_file(const std::string& kind, const std::string& file) {
  positions::FileListing listing;
  if (kind == "beam") {
    listing.ok = beam::list_beam_file(file, listing.lines, listing.error);
  } else if (kind == "beamopt") {
    listing.ok = beam::list_options_file(file, listing.lines, listing.error);
  } else {
    return std::nullopt;
  }
  if (!listing.ok) listing.lines.clear();
  return listing;
}
