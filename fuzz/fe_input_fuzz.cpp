// The input text of the finite-element solver: the reader reports anything
// it does not understand with its own failure, never another exception, a
// crash or a hang.
#include "fe_eingabe.h"
#include "fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    kernels::Feeinlesen(std::string(fuzz::as_text(data, size)));
  } catch (const kernels::FeFehler&) {
    // a reported input failure
  }
  return 0;
}
