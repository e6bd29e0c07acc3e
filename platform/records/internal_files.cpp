// Internal files: formatted and list-directed reads and writes on texts.
#include "platform/records/format_io.h"
#include "platform/records/records.h"

namespace platform {

// Each call hands the format engine a callback that treats the whole text as one record, so asking
// for a second record fails; the spans from each_char point into the caller's text and hold only
// until it is resized.
InItems each_char(std::string& text) {
  InItems items;
  for (std::size_t i = 0; i < text.size(); ++i) items.emplace_back(TextSpan{&text[i], 1});
  return items;
}

int write_internal(std::string& text, std::string_view format, const OutItems& items) {
  const std::size_t length = text.size();
  int records = 0;
  std::string result;
  int rc = format_io::write(format, items, [&](std::string_view record) {
    if (++records > 1) return ios::record_too_long;
    // An empty text sets no limit and takes the record's length; otherwise its size is a fixed
    // width: at 5, a record of 3 gains two blanks and one of 6 is refused.
    if (length > 0 && record.size() > length) return ios::record_too_long;
    result = std::string(record);
    return ios::ok;
  });
  // The record was gathered in result, so an error leaves the caller's text as it was.
  if (rc != ios::ok) return rc;
  if (length > 0) result.resize(length, ' ');
  text = result;
  return ios::ok;
}

int read_internal(std::string_view text, std::string_view format, const InItems& items) {
  bool delivered = false;
  return format_io::read(format, items, [&](std::string& record) {
    if (delivered) return ios::end_of_file;
    delivered = true;
    record = std::string(text);
    return ios::ok;
  });
}

int read_list_internal(std::string_view text, const InItems& items) {
  bool delivered = false;
  return format_io::read_list(items, [&](std::string& record) {
    // The flag outlives each callback call, so the same text is not delivered twice.
    if (delivered) return ios::end_of_file;
    delivered = true;
    record = std::string(text);
    return ios::ok;
  });
}

}  // namespace platform
