// Reakexport: the beam's supports, load cases and reaction slots published
// to the load-transfer store.
#pragma once

#include "beam/input/reactions.h"

namespace beam {

// Values flag 0: names and slots only, into the work file "Arb17"; any
// other value also writes the values (taken from |values|) into the
// position's own load-transfer file in the project directory. The second
// argument is not read. Failures are shown in the load-transfer error box;
// after a failure no data set of this run is left behind ("Arb17" is
// removed, so that no set of an earlier calculation passes for current).
// True when the data set was written; after a failure the work file goes
// and the error box was shown.
bool Reakexport(int values_flag, int unused = 0, const ReactionValues* values = nullptr);

}  // namespace beam
