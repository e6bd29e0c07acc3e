/*
 * Takes items one after another off the front of a line held as a view, so the line's characters
 * must outlive the scan. The number reads parse a copy of the view and advance the real one only
 * on success; a failed read has still skipped the leading blanks.
 */
#include "beam/calc/line_scan.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace kavo2 {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// The sign in front of a number ("-" or "+"), taken off the text.
bool take_sign(std::string_view& text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  return negative;
}

}  // namespace

void LineScan::skip_blanks() {
  while (!rest_.empty() && is_blank(rest_.front())) rest_.remove_prefix(1);
}

bool LineScan::i16(std::int16_t& value) {
  skip_blanks();
  std::string_view text = rest_;
  const bool negative = take_sign(text);
  // from_chars accepts a minus itself, so without this test "--5" would read as 5.
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) return false;
  long v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, 10);
  if (ec != std::errc{}) return false;
  if (negative) v = -v;
  // Tested after the sign is applied, so -32768 passes and 32768 fails.
  if (v < std::numeric_limits<std::int16_t>::min() || v > std::numeric_limits<std::int16_t>::max()) return false;
  value = static_cast<std::int16_t>(v);
  // end points into the same characters as rest_, so the difference includes the sign: "-12.5"
  // drops three and leaves ".5".
  rest_.remove_prefix(static_cast<std::size_t>(end - rest_.data()));
  return true;
}

bool LineScan::real(double& value) {
  skip_blanks();
  std::string_view text = rest_;
  const bool negative = take_sign(text);
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) return false;
  double v = 0.0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
  // from_chars parses "inf" and "nan" without an error, hence the isfinite test.
  if (ec != std::errc{} || !std::isfinite(v)) return false;
  value = negative ? -v : v;
  rest_.remove_prefix(static_cast<std::size_t>(end - rest_.data()));
  return true;
}

bool LineScan::letter(char& value) {
  skip_blanks();
  if (rest_.empty()) return false;
  value = rest_.front();
  rest_.remove_prefix(1);
  return true;
}

bool LineScan::word(std::string& value) {
  skip_blanks();
  if (rest_.empty()) return false;
  std::size_t n = 0;
  while (n < rest_.size() && !is_blank(rest_[n])) ++n;
  value.assign(rest_.substr(0, n));
  rest_.remove_prefix(n);
  return true;
}

}  // namespace kavo2
