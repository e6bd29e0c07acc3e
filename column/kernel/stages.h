// The stages of the kernel's main routine that both blocks share: the points
// of a block and the analyses of a pass.
#pragma once

#include "column/kernel/stuedat.h"
#include "column/kernel/work.h"

namespace orvastil {

// The points of the current block and their axial forces; on the block's
// first pass (pass number 0) every point is initialised.
void generate_block(stuedat& record, Work& work);

// Both direction analyses (unless the bending option leaves one out), the
// status reset first unless it is 6; records which direction was unstable.
// false when a part's end-force relation was singular.
bool analyse(stuedat& record, Work& work);

}  // namespace orvastil
