// The input text of the finite-element solver: the reader reports anything
// it does not understand with its own failure, never another exception, a
// crash or a hang.
#include "fe_input.h"
#include "fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    kernels::read_fe_input(std::string(fuzz::as_text(data, size)));
  } catch (const kernels::FeError&) {
    // a reported input failure
  }
  return 0;
}
