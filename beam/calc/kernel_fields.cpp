/*
 * Turns numbers and letters into the blank-led text fields from which the kernel input lines are
 * joined. A real is tried in fixed form first, which stays only if it is shorter than its field
 * and parses back to the same double; otherwise the shortest round-trip form takes its place. No
 * state is kept between calls.
 */
#include "beam/calc/kernel_fields.h"

#include <array>
#include <charconv>

namespace kavo2 {

namespace {

// The text right-aligned in |width| columns, with at least one blank.
std::string right_aligned(const std::string& text, int width) {
  const std::size_t w = static_cast<std::size_t>(width);
  // A text that fills its field is not cut: 1000 in width 3 becomes " 1000", and the line grows.
  if (text.size() + 1 > w) return " " + text;
  return std::string(w - text.size(), ' ') + text;
}

// Guards against lost digits: 1e-12 with 8 decimals prints as 0.00000000, reads back as 0 and is
// refused.
bool reads_back(const std::string& text, double value) {
  double v = 0.0;
  std::size_t start = text.find_first_not_of(' ');
  if (start == std::string::npos) return false;
  const char* first = text.data() + start;
  const char* last = text.data() + text.size();
  bool negative = false;
  if (*first == '-') negative = true, ++first;
  const auto [end, ec] = std::from_chars(first, last, v, std::chars_format::general);
  return ec == std::errc{} && end == last && (negative ? -v : v) == value;
}

}  // namespace

std::string real_field(double value, int width, int decimals) {
  // (to_chars: the decimal point whatever the locale)
  std::array<char, 400> buffer{};
  {
    const auto [end, ec] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, decimals);
    if (ec == std::errc{}) {
      const std::string digits(buffer.data(), end);
      if (digits.size() < static_cast<std::size_t>(width) && reads_back(digits, value))
        return right_aligned(digits, width);
    }
  }
  const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return right_aligned(std::string(buffer.data(), ec == std::errc{} ? end : buffer.data()), width);
}

std::string int_field(int value, int width) { return right_aligned(std::to_string(value), width); }

std::string letter_field(char letter) { return std::string(" ") + letter; }

double input_value(float value) {
  std::array<char, 32> buffer{};
  // The float overload matters: widened to double first, 1.35f would print as 1.350000023841858.
  const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  double v = value;
  if (ec == std::errc{}) std::from_chars(buffer.data(), end, v, std::chars_format::general);
  return v;
}

}  // namespace kavo2
