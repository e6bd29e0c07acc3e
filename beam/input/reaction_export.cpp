/*
 * Picks the target file, loads the mask with the reaction names, runs the export and, on failure,
 * deletes the work file before showing the error.
 */
#include "beam/input/reaction_export.h"

#include <string>

#include "framework/core/file_open.h"
#include "framework/core/mask_header.h"
#include "framework/core/path_table.h"
#include "framework/window/mask_reader.h"
#include "incl/commal.h"
#include "incl/compos.h"
#include "beam/input/st_bd.h"
#include "positions/bind_table.h"

namespace beam {

namespace {
constexpr std::string_view work_file = "Arb17";
}  // namespace

bool Reakexport(int values_flag, int /*unused*/, const ReactionValues* values) {
  std::string file(work_file);
  if (values_flag != 0) {
    platform::Text<14> position_file;
    framework::Posnsr(compos.position_number, 17, position_file);
    file = framework::full_file_name(2, 11, position_file.view());
  }
  // Must precede the export, whose callback takes its name lines from the mask read here.
  framework::rdmsk(st_bd.listing_mask_file, 127);
  // Null values are allowed: the export then uses an empty set, and each value is written as 0.
  const ReactionExportFailure failure = export_reactions(
      values_flag, [](int line) { return framework::msktxt(line); }, values, file);
  if (failure.text.empty()) return true;
  // No half or stale data set stays as the position's current one.
  int status = framework::caller_handles_missing;
  // Opening with the delete mode is the removal itself; the resulting status is not looked at, so
  // the box reports the export's own failure.
  framework::Openan(commal.unit_work_files, status, static_cast<int>(work_file.size()), work_file,
                    framework::open_delete, framework::form_unformatted, framework::access_sequential, 0, 0);
  positions::Lwfehler(failure.text + " - Arb17 entfernt", failure.status);
  return false;
}

}  // namespace beam
