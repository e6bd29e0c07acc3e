/*
 * Reads the work file into a scratch copy of the current input, which is handed over only when the
 * read gives status 0.
 */
#include "beam/input/kavol.h"

#include <memory>

#include "beam/input/strein_words.h"
#include "section/section_table.h"

namespace beam {

ReadResult Kavol(int unit) {
  auto file = std::make_unique<BeamFile>();
  file->data = strein;
  file->sections = quer_psk.sections;
  ReadResult result = read_beam_file(unit, *file);
  if (result.status != 0) return result;
  if (const int status = take_beam_file(*file); status != 0) return {status, "pr_tmp.tmp"};
  // Comes after the hand-over because the factor must be the one of the newly read input.
  section::Qs_abmes(word(strein, rstr::dimension_factor));
  return result;
}

}  // namespace beam
