// The polygon library ORVDAT.POL as a damaged or foreign file may hold it:
// read for a few keys and, when a record is read, the section values of the
// polygon formed in both modes; failures come back as a status.
#include "column/kernel/section_values.h"
#include "fuzz_file.h"

#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // the kernel reads the library from the current directory
  static const bool in_scratch = [] {
    std::filesystem::current_path(fuzz::drive_q());
    return true;
  }();
  (void)in_scratch;
  fuzz::put_file("ORVDAT.POL", fuzz::as_text(data, size));
  orvastil::stuedat record{};
  record.sec_type[0] = 'P';
  for (const char* key : {"0001", "0002", "0007", "9999"}) {
    for (int i = 0; i < 4; ++i) record.sec_key[0][i] = key[i];
    orvastil::PolygonData polygon;
    orvastil::PartValues values;
    if (orvastil::qwerte(0, record, 0, polygon, values) == 0) orvastil::qwerte(1, record, 0, polygon, values);
  }
  return 0;
}
