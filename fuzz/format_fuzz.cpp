// Edit formats built at run time: the first line of the input is the
// format, the rest the record it reads; the format also writes items of
// every kind. Every outcome must be a status.
#include "fuzz_file.h"
#include "platform/records/records.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = fuzz::as_text(data, size);
  const std::size_t line_end = input.find('\n');
  const std::string_view format = input.substr(0, line_end);
  const std::string_view record = line_end == std::string_view::npos ? std::string_view() : input.substr(line_end + 1);

  std::string text;
  const std::int16_t i2 = -1234;
  const std::int32_t i4 = 2147483647;
  const float r4 = 1.5e-30f;
  const double r8 = -12345.678901234567;
  platform::write_internal(text, format, {i4, r8, "Text", r4, i2, 0.0, 1e300, "x"});
  std::string fixed(12, ' ');
  platform::write_internal(fixed, format, {r8, i4});

  std::int16_t a = 0;
  std::int32_t b = 0;
  float c = 0;
  double d = 0;
  std::string e(5, ' ');
  std::string f;
  platform::read_internal(record, format, {b, d, e, a, c, f});
  platform::read_list_internal(record, {b, d, e, a, c, f});
  return 0;
}
