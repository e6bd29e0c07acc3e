// What the steel-beam output program notes for the batch program at the
// end of its run (positions/calculation_outcome.h): the position computed
// when its listing holds the results and the print list is in place;
// otherwise failed, with the reason the listing gives first (the error of
// the result file's error record with its text from "kavo.err", a result
// file missing or cut short, a beam that cannot be read, a print list that
// could not be written).
#pragma once

#include "beam/input/work_file.h"

namespace kavo3 {

// |read|: how the beam work file was read; |listing_status|: the listing's
// status (0: the results are listed); |print_list_written|: the new print
// list is in place.
void note_outcome(const beam::ReadResult& read, int listing_status, bool print_list_written);

}  // namespace kavo3
