/*
 * Turns input items, which point at variables, into output items or listing text by visiting the
 * target variant, with one overload for each kind it can hold.
 */
#include <charconv>

#include "platform/records/records.h"
#include "platform/system/codepage.h"

namespace platform {

OutItem out_item(const InItem& item) {
  struct Visitor {
    OutItem operator()(std::int16_t* p) const { return *p; }
    OutItem operator()(std::int32_t* p) const { return *p; }
    OutItem operator()(float* p) const { return *p; }
    OutItem operator()(double* p) const { return *p; }
    // Numbers are copied, but a text is only viewed, so the variable must outlive the returned
    // item and keep its buffer.
    OutItem operator()(std::string* p) const { return std::string_view(*p); }
    OutItem operator()(TextSpan t) const { return std::string_view(t.data, t.length); }
  };
  return std::visit(Visitor{}, item.target());
}

std::string shortest_text(float v) {
  char buffer[32];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
  // to_chars writes no terminating NUL, so r.ptr marks the end of the text.
  return std::string(buffer, r.ptr);
}

std::string item_text(const InItem& item, TextItems texts) {
  struct Visitor {
    TextItems texts;
    std::string quoted(std::string_view text) const {
      // Shortens only the local view, so the variable keeps its blanks: "AB  " is listed as "AB".
      if (texts == TextItems::trimmed) text = trim_right_blanks(text);
      return "\"" + oem_to_utf8(text) + "\"";
    }
    std::string operator()(std::int16_t* p) const { return std::to_string(*p); }
    std::string operator()(std::int32_t* p) const { return std::to_string(*p); }
    // Widening to double first would list 0.1f as 0.10000000149011612 instead of 0.1.
    std::string operator()(float* p) const { return shortest_text(*p); }
    std::string operator()(double* p) const {
      char buffer[40];
      const auto r = std::to_chars(buffer, buffer + sizeof buffer, *p);
      return std::string(buffer, r.ptr);
    }
    std::string operator()(std::string* p) const { return quoted(*p); }
    std::string operator()(TextSpan t) const { return quoted(std::string_view(t.data, t.length)); }
  };
  return std::visit(Visitor{texts}, item.target());
}

}  // namespace platform
