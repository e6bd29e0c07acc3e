// The end-plate splice joints of the steel-beam listing: per joint a
// heading with its position, section and the combination of the kernel run
// that the calculation kept, then, unless the joint was not designed, the
// kernel's results and the drawings of plate and welds in the block layout
// of the end-plate program's own report (DRELWIKA.MSK). The kept kernel
// files of joint k lie in the calculation's scratch folder "stp" under the
// names of its end-plate record; they are copied to "arb1" and "arb3"
// there, where the end-plate report reads them.
//
// The kernel designs a joint for N, My and Vz only; when Mz, Vy or Mx at
// the joint exceeds 2 % of the joint's resistance of the same kind (Mz and
// Mx against MyRd, Vy against VzRd: our threshold) the block says so.
#pragma once

#include "beam/calc/result_access.h"

namespace kavo3 {

// Kavo_st: one block per end-plate joint of the result file; nothing
// without joints.
void Kavo_st(const GeneralBlock& general, int print_unit);

// Stirnerg: the kernel's block of the joint whose files are "arb1" and
// "arb3" of the scratch folder; status 1 when a fatal kernel code ended
// it.
void Stirnerg(int print_unit, int& status);

}  // namespace kavo3
