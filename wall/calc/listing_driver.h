// The result listing of kuvi2: GENOUT appends the result sections to the
// list file "Wandliste" after the input listing, reading the scratch file
// kuvi.tmp in calculation order, converts the list file into the
// position's print list and marks the position computed in the plan list.
// The input listing and the sections are registered: a section whose
// module is not part of this build writes one line saying so and still
// reads its groups, so that the sections after it find theirs.
#pragma once

#include <functional>

#include "positions/start_interface.h"

namespace wall {

// A section reads its groups of kuvi.tmp (open on Unit3) and writes its
// lines into the list file; 0, or scratch_incomplete when a record is
// missing or a count lies beyond its capacity.
using ListingSection = std::function<int()>;

struct ListingSteps {
  // The input listing of the model into the list file; mode 2 (the
  // calculation program) ends it with "$AUSO".
  std::function<void(int mode)> Geninp;
  ListingSection OMAGEW, OERDDR, OWASDR, ORESKR, OSOHLD, OBEMER, OTRAGF, OGRBRU, OGLEIT, OLAMEL, OSETZU;
};

// The listing in use: the modules of the build register theirs.
ListingSteps& listing_steps();
// The input listing (Geninp of the plot library) and the stand-ins of the
// sections that are not part of this build: each one line (its text below)
// and the groups it would read.
ListingSteps listing_not_available();

namespace listing_texts {
inline constexpr int first_section = 946;  // 946 .. 956, in the order of the sections
inline constexpr int incomplete = 960;     // "Die Zwischenergebnisse sind unvollständig."
}  // namespace listing_texts

// Steps 1 to 6 of GENOUT on the list file open on Unit2 and the print
// list open on comdru.record_unit: kuvi.tmp opened (it must exist), the
// sections in order, each after its progress text (352 .. 361, 369);
// kuvi.tmp and the list file closed; the list file converted into the print
// list (Ausdru mode 2); the closing control record 2. A missing scratch
// file, a missing record or an overfull count ends the sections with the
// line "Die Zwischenergebnisse sind unvollständig."; the conversion and the
// closing record follow. Returns 0 or scratch_incomplete.
int write_result_listing();

// Step 7: the start interface read again; the position's plan record with
// the computed flag (print-list flag of code 3) "1" or "0" and the number
// of drawings played into the print list in this run.
void mark_position(positions::StartInterface& start, bool computed);

// The whole result listing; the position marked computed unless the
// listing ended incomplete. Returns what write_result_listing returned.
int GENOUT(positions::StartInterface& start);

}  // namespace wall
