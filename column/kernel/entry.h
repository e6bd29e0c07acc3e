// The main routine of the column kernel: the stage order of one call.
#pragma once

#include "column/kernel/stuedat.h"
#include "column/kernel/work.h"

namespace orvastil {

// Runs the calculation of the column in the record: section values, member
// analysis by first order, the first design, and the second-order passes;
// writes the results and the status word into the record.
void orvstue(stuedat& record);
// The same in the caller's working object (to look into it afterwards).
void orvstue(stuedat& record, Work& work);

}  // namespace orvastil
