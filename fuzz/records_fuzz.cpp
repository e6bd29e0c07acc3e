// Files of the record run time as a damaged or planted file may hold them:
// the input read as formatted sequential lines (edit format and list
// directed), as segmented unformatted records, and as direct records of
// both forms, with a backspace between the reads.
#include "fuzz_file.h"
#include "platform/records/records.h"

namespace {

using platform::Access;
using platform::Form;
using platform::Status;

constexpr int unit = 31;

void read_all_lines(platform::RecordFiles& rt, const std::string& name) {
  if (rt.open(unit, name, Status::Old, Form::Formatted, Access::Sequential) != platform::ios::ok) return;
  // The bound ends the loop even if no read reports the end of the file; reads that fail for
  // another reason go on with the next one.
  for (int n = 0; n < 10000; ++n) {
    std::string line;
    std::int32_t i = 0;
    double x = 0;
    const int rc = n % 3 == 2 ? rt.read_list(unit, {i, x, line}) : rt.read(unit, "(I5,F10.3,A)", {i, x, line});
    if (rc == platform::ios::end_of_file) break;
    // Stepping back after each seventh read has a record read again, at times in the other format:
    // the read with n = 13 uses the edit format, the one with n = 14 is list directed.
    if (n % 7 == 6) rt.backspace(unit);
  }
  rt.write(unit, "(A)", {"angehängt"});
  rt.close(unit);
}

void read_all_records(platform::RecordFiles& rt, const std::string& name) {
  if (rt.open(unit, name, Status::Old, Form::Unformatted, Access::Sequential) != platform::ios::ok) return;
  for (int n = 0; n < 10000; ++n) {
    std::string bytes;
    const int rc = rt.read_record_bytes(unit, bytes);
    // Here any failure ends the reading, not just the end of the file.
    if (rc != platform::ios::ok) break;
    if (n % 5 == 4) rt.backspace(unit);
  }
  rt.close(unit);
  // Opened again at its end, so that a record is written behind whatever the input left there.
  if (rt.open(unit, name, Status::Old, Form::Unformatted, Access::Append) != platform::ios::ok) return;
  rt.write_record_bytes(unit, "angehängt");
  rt.close(unit);
}

void read_direct(platform::RecordFiles& rt, const std::string& name, Form form, int length) {
  if (rt.open(unit, name, Status::Old, form, Access::Direct, length) != platform::ios::ok) return;
  for (int record = 1; record < 200; ++record) {
    std::string bytes;
    int rc = 0;
    if (form == Form::Formatted) {
      std::int32_t i = 0;
      double x = 0;
      rc = rt.read_direct(unit, record, "(I4,E12.4,A)", {i, x, bytes});
    } else {
      rc = rt.read_direct_bytes(unit, record, bytes);
    }
    // Other errors go on to the next record number, up to 199.
    if (rc == platform::ios::no_record) break;
  }
  rt.close(unit);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Kept from one input to the next, so each reader must close the unit before the following one
  // opens it.
  static platform::RecordFiles rt;
  const std::string_view bytes = fuzz::as_text(data, size);
  // The first byte also chooses the record length, 1 to 64: 200 gives 1 + 200 % 64 = 9. Empty
  // input takes 8.
  const int length = size > 0 ? 1 + data[0] % 64 : 8;
  read_all_lines(rt, fuzz::put_file("LINES", bytes));
  read_all_records(rt, fuzz::put_file("SEGMENTS", bytes));
  read_direct(rt, fuzz::put_file("DIRECT", bytes), Form::Formatted, length);
  read_direct(rt, fuzz::put_file("DIRECT", bytes), Form::Unformatted, length);
  return 0;
}
