// The position data of a retaining structure as a damaged or foreign file
// may hold it: read with the listing of every record read.
#include "fuzz_file.h"
#include "wall/model/position_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> lines;
  std::string error;
  wall::list_position_data(fuzz::put_file("ARB1", fuzz::as_text(data, size)), lines, error);
  return 0;
}
