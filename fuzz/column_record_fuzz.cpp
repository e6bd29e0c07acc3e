// The column record as an outside caller may fill it: any bytes (padded
// with zeros to the record's size) through entry1. Counts and codes outside
// their limits are refused with a status; every other record is computed.
#include "column/kernel/stuedat.h"
#include "fuzz_file.h"

#include <algorithm>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  orvastil::stuedat record;
  std::memset(&record, 0, sizeof record);
  std::memcpy(&record, data, std::min(size, sizeof record));
  entry1(&record);
  return 0;
}
