// Torsionbemesung_D: the torsion design is not part of this library (the
// wall calculation never calls it). It reports "nicht verfügbar": -3 with
// e2 = 99.
#include "kernels/rc_design/rc_design.h"

namespace kernels {

extern "C" std::int32_t Torsionbemesung_D(const void* /*input*/, float* /*result*/, std::int32_t error[3]) {
  constexpr std::int32_t function_number = 4, not_available = 99;
  if (error != nullptr) {
    error[0] = function_number;
    error[1] = not_available;
    error[2] = 0;
  }
  return -3;
}

}  // namespace kernels
