// The second-order block of the column: the imperfection from the
// first-order deflected shape (ugwaus), the creep pass, and the passes that
// analyse the block with the segment stiffnesses and curvature offsets of
// the section stiffness routines at the reinforcement of the design, until
// stiffness and reinforcement agree.
#pragma once

#include "column/kernel/stuedat.h"
#include "column/kernel/work.h"

namespace orvastil {

// The imperfection rotation of every segment in both directions from the
// deflections of the block's points (ux[k], uy[k] for the block's k-th
// point): scaled to the amplitude (the largest deflection becomes the
// amplitude; none when every deflection is below 1e-20), unscaled when the
// amplitude is negative.
void ugwaus(float amplitude, const float* ux, const float* uy, const stuedat& record, const Work& work,
            SegmentField& rotation_x, SegmentField& rotation_y);

// The steel strain limit (permille) of a pass: for the design |lambda| of
// eps_s_second_order; for the stiffness routines lambda itself, its sign
// selecting the steel law (negative: yielding at f_yk). From pass 31 on a
// negative lambda is bounded by the design yield strain f_yk/(gamma_s E_s).
float design_steel_limit(const stuedat& record, int pass);
float stiffness_steel_limit(const stuedat& record, int pass);

// The passes of the second-order block, generated behind the first-order
// block; ends by convergence, by the instability rules or by the pass limit
// and leaves the status word.
void second_order_passes(stuedat& record, Work& work);

}  // namespace orvastil
