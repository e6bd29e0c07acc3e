/*
 * Turns the results in the scratch file into the result listing and records the outcome for the
 * position. GENOUT runs write_result_listing, which opens the scratch file, calls the section
 * functions held in one shared step table in a fixed order, and converts the finished list file
 * into the print list. Each section returns 0 or an error code, and the first nonzero code ends
 * the run. GENOUT then passes that result to mark_position, so the listing must come first.
 */
#include "wall/calc/listing_driver.h"

#include "framework/core/file_open.h"
#include "framework/core/print_list.h"
#include "incl/comdru.h"
#include "incl/comfilgr.h"
#include "incl/commal.h"
#include "incl/compos.h"
#include "incl/gracom.h"
#include "incl/kuvicm.h"
#include "incl/kuvikr.h"
#include "positions/plan_file.h"
#include "wall/calc/calculation_notes.h"
#include "wall/calc/listing_base.h"
#include "wall/calc/listing_base_checks.h"
#include "wall/calc/listing_design.h"
#include "wall/calc/listing_stability.h"
#include "wall/calc/listing_weights.h"
#include "wall/calc/scratch_file.h"
#include "wall/plot/input_listing.h"
#include "wall/plot/list_conversion.h"
#include "wall/plot/list_file.h"
#include "wall/plot/numbered_texts.h"
#include "wall/plot/plot_windows.h"

namespace wall {
namespace {

// One line of text n in the list file.
void text_line(int n) {
  std::string text;
  int length = 0;
  Extvel(n, text, length);
  DRZEIL(text, length);
}

// A section that is not built: its line, then its groups read past.
ListingSection missing(int text, std::function<int()> read) {
  // The text number and the reader are captured by value because the returned function runs long
  // after this call has ended. The reader's code becomes the section's result, so a failed read
  // stops the listing here too.
  return [text, read] {
    text_line(text);
    return read();
  };
}

int nothing() { return 0; }

ListingSteps stand_ins() {
  ListingSteps s;
  s.Geninp = Geninp;
  // Text numbers are handed out by t++ in the order of the assignments: OMAGEW gets first_section,
  // OERDDR first_section + 1, and so on to OSETZU with first_section + 10. Moving or inserting a
  // line shifts the text of every section after it.
  int t = listing_texts::first_section;
  // Evaluated when a section runs, not when the table is built, so it sees the model as it stands
  // at that moment.
  const auto earth = [] { return earth_pressure_block_present(kuvicm); };
  s.OMAGEW = missing(t++, [earth] { return earth() ? load_wall_groups(kuvicm.Unit3, kuvicm) : 0; });
  s.OERDDR = missing(t++, [earth] { return earth() ? load_earth_pressure_groups(kuvicm.Unit3, kuvicm, kuvikr) : 0; });
  s.OWASDR = missing(t++, [earth] { return earth() ? load_anchor_and_water_groups(kuvicm.Unit3, kuvicm) : 0; });
  s.ORESKR = missing(t++, [] { return RDERGE(2); });
  s.OSOHLD = missing(t++, [] { return RDERGE(3); });
  s.OBEMER = missing(t++, [] { return RDERGE(5); });
  // Reads nothing: the real OTRAGF puts the file back in front of block E, which is left for
  // OGRBRU to read.
  s.OTRAGF = missing(t++, nothing);
  s.OGRBRU = missing(t++, [] { return base_checks_block_present(kuvicm) ? RDERGE(4) : 0; });
  s.OGLEIT = missing(t++, [] {
    // Without this option no read is attempted and the section counts as successful.
    if (kuvicm.Opt(14) != 1) return 0;
    SlipCircles circles;
    return read_slip_circles(kuvicm.Unit3, kuvicm.Opt(8) == 1 && kuvicm.Opt(18) == 1, circles);
  });
  s.OLAMEL = missing(t++, nothing);  // the final pass is read with the circles
  s.OSETZU = missing(t++, [] {
    if (kuvicm.Opt(15) != 1) return 0;
    float s1 = 0.0f, s2 = 0.0f;
    return read_settlement(kuvicm.Unit3, s1, s2);
  });
  return s;
}

}  // namespace

ListingSteps listing_not_available() { return stand_ins(); }

ListingSteps& listing_steps() {
  // Built once, on the first call. The reference is not const, so a step replaced by a caller
  // stays in force for later listings.
  static ListingSteps steps = [] {
    ListingSteps s = stand_ins();
    s.OMAGEW = OMAGEW;
    s.OERDDR = OERDDR;
    s.OWASDR = OWASDR;
    s.ORESKR = ORESKR;
    s.OSOHLD = OSOHLD;
    s.OBEMER = OBEMER;
    s.OTRAGF = OTRAGF;
    s.OGRBRU = OGRBRU;
    s.OGLEIT = OGLEIT;
    s.OLAMEL = OLAMEL;
    s.OSETZU = OSETZU;
    return s;
  }();
  return steps;
}

int write_result_listing() {
  Kuvicm& m = kuvicm;
  const ListingSteps& l = listing_steps();
  // Set before the call because Openan takes status as input as well as returning the outcome in
  // it.
  int status = framework::caller_handles_missing;
  framework::Openan(m.Unit3, status, 8, scratch_file_name, framework::open_old, framework::form_unformatted,
                    framework::access_sequential, 0, project_path_index);
  // A failed open does not return early: the loop below then runs no section, but the notes and
  // the line for an incomplete listing are still written and converted.
  int result = status == 0 ? 0 : scratch_incomplete;
  // The notes the calculation left (repaired input, an export file not
  // written, an anchor iteration that did not reach its target).
  for (std::string note : calculation_notes()) DRZEIL(note, static_cast<int>(note.size()));
  if (!calculation_notes().empty()) DRLEER();
  struct Section {
    int progress_text;
    const ListingSection& run;
  };
  // The order follows the blocks in the sequential scratch file, which is why OBEMER (block D)
  // stands before OTRAGF and OGRBRU (block E) although its progress text has a higher number.
  const Section sections[] = {{352, l.OMAGEW}, {353, l.OERDDR}, {354, l.OWASDR}, {355, l.ORESKR},
                              {356, l.OSOHLD}, {369, l.OBEMER}, {357, l.OTRAGF}, {358, l.OGRBRU},
                              {359, l.OGLEIT}, {360, l.OLAMEL}, {361, l.OSETZU}};
  for (const Section& s : sections) {
    if (result != 0) break;
    Anzeig(1, 1, s.progress_text, 0, 0, 0, 0.0f);
    result = s.run();
  }
  // A listing cut short says so, never a stop with the position locked.
  if (result != 0) text_line(listing_texts::incomplete);
  // The list file is closed here and reopened below on the same unit, this time as an existing
  // file for Ausdru to work from.
  int closed = 0;
  framework::Closan(m.Unit2, closed);
  framework::Closan(m.Unit3, closed);

  // The list file into the print list.
  status = 0;
  framework::Openan(m.Unit2, status, 4, "ARB2", framework::open_old, framework::form_formatted,
                    framework::access_sequential, 0, comfilgr.group[work_file_group - 1]);
  gracom.list_unit = m.Unit2;
  Ausdru(2);
  framework::Closan(m.Unit2, closed);
  int unused = 0;
  framework::Zeilzn(2, 0, unused, 1, " ");
  return result;
}

void mark_position(positions::StartInterface& start, bool computed) {
  positions::Pllir(commal.unit_work_files, start);
  const std::int16_t drawings = static_cast<std::int16_t>(gracom.drawing_count);
  positions::change_plan_record(compos.position_number, [computed, drawings](positions::PlanRecordFields& r) {
    // A result of 0 gives '1'; a listing cut short gives '0', yet the record is still updated.
    r.flags[2] = computed ? '1' : '0';
    r.numbers[0] = drawings;
  });
}

int GENOUT(positions::StartInterface& start) {
  const int result = write_result_listing();
  mark_position(start, result == 0);
  return result;
}

}  // namespace wall
