/*
 * Turns the beam work data and the calculation results into plain decisions for the output. The
 * switches and the governing table are built afresh on each call and returned by value; only the
 * progress counter lives on between calls, held by the caller.
 */
#include "beam/output/output_driver.h"

#include <string>

#include "beam/input/strein_words.h"
#include "incl/quer_psk.h"

namespace kavo3 {

namespace {

// A field k = 1 .. control word 49 whose section has its profile chosen
// automatically ("W" section named "automatisch").
bool automatic_section_used() {
  const int sections = std::min(word(strein, istr::section_count), static_cast<int>(quer_psk.sections.size()));
  const int fields = std::min(word(strein, istr::field_count), static_cast<int>(strein.Feld.size()));
  for (int i = 1; i <= sections; ++i) {
    const Qseintrag& q = quer_psk.sections[static_cast<std::size_t>(i - 1)];
    if (q.type_letter != 'W' || q.w_name.trimmed() != "automatisch") continue;
    // Fields refer to a section by this number, not by its index i, so the match goes through the
    // assignment table.
    const int number = strein.Qszuord[static_cast<std::size_t>(i - 1)][0];
    for (int k = 1; k <= fields; ++k)
      if (strein.Feld[static_cast<std::size_t>(k - 1)].section == number) return true;
  }
  return false;
}

}  // namespace

OutputSwitches output_switches() {
  OutputSwitches s;
  for (std::size_t k = 1; k <= 15; ++k) {
    s.A[k] = strein.Nopt1[k];
    s.B[k] = strein.Nopt2[k];
  }
  if (automatic_section_used()) s.A[1] = 1;
  if (word(strein, istr::calculation_variant) == 2) s.A[7] = s.A[8] = s.A[9] = 0;
  return s;
}

GoverningTable governing_combinations(const GeneralBlock& general) {
  GoverningTable gov{};
  gov[0] = -1;
  // The stored combination counts from 0, the table from 1: stored 4 becomes 5. The -1 overrides
  // below must follow this loop, which fills all seven slots.
  for (int k = 1; k <= 7; ++k) gov[static_cast<std::size_t>(k)] = general.slot(k).combination + 1;
  if (word(strein, istr::deflection_check) == 0) {
    gov[slot_wy] = gov[slot_wz] = -1;
  } else {
    if (general.slot(slot_wy).value_code == 0) gov[slot_wy] = -1;
    if (general.slot(slot_wz).value_code == 0) gov[slot_wz] = -1;
  }
  gov[slot_local_y] = gov[slot_local_z] = -1;
  return gov;
}

bool combination_progress_shown(int& counter, int combinations) {
  counter += 1;
  // With 40 combinations and counter 9, call 1 reaches 10 and shows; calls 2 to 10 count 1 to 9
  // and stay silent.
  if (counter < 10 && combinations > 30) return false;
  counter = 0;
  return true;
}

}  // namespace kavo3
