/*
 * Runs the ordinary beam-file reader on a throwaway record, just to collect the listing lines it
 * produces on the way, and puts a failed read into a German sentence.
 */
#include "beam/input/beam_listing.h"

#include <memory>

#include "beam/input/defaults.h"
#include "beam/input/work_file.h"
#include "platform/records/records.h"

namespace beam {

std::string damaged_file_text(int status, const std::string& reason) {
  if (status == platform::ios::end_of_file) return "Trägerdatei unvollständig: sie endet vor " + reason;
  if (status == damaged_file) return "Trägerdatei beschädigt: " + reason;
  return "Trägerdatei nicht lesbar (Status " + std::to_string(status) + "): " + reason;
}

bool list_beam_file(const std::string& name, std::vector<std::string>& lines, std::string& error) {
  constexpr int unit = 93;
  if (platform::records().open(unit, name, platform::Status::Old, platform::Form::Unformatted,
                               platform::Access::Sequential) != platform::ios::ok) {
    error = "Trägerdatei nicht lesbar: " + name;
    return false;
  }
  auto file = std::make_unique<BeamFile>();
  set_new_position_words(file->data);
  BeamListing listing;
  const ReadResult result = read_beam_file(unit, *file, &listing);
  // Closed before the result is looked at, so that the unit is free again after a failed read too.
  platform::records().close(unit);
  if (result.status != 0) {
    error = damaged_file_text(result.status, result.reason);
    return false;
  }
  // Reached only after a complete read: on failure the caller's lines stay untouched, on success
  // earlier entries are kept.
  lines.insert(lines.end(), listing.begin(), listing.end());
  return true;
}

}  // namespace beam
