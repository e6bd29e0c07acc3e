// Files of the steel-beam input as a damaged or foreign file may hold them:
// the input read as a beam work file of any format (with the listing of
// every record read) and as an options file.
#include "beam/input/beam_listing.h"
#include "beam/input/options_file.h"
#include "fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = fuzz::as_text(data, size);
  std::vector<std::string> lines;
  std::string error;
  beam::list_beam_file(fuzz::put_file("ARB1", bytes), lines, error);
  lines.clear();
  beam::list_options_file(fuzz::put_file("KAVO_EIN.OPT", bytes), lines, error);
  return 0;
}
