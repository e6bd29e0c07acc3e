/*
 * Cuts keyword files into fixed 80-character lines, finds a line by its key, reads the value from
 * it, and formats values back into such lines. Reading runs from split_lines through find_key and
 * value_text to read_real or read_int; writing passes the text from a format function to
 * format_line. The functions share no state, and text that is no number or a value that does not
 * fit comes back as an empty optional, so the caller must test it.
 */
#include "kernels/keyword_file/keyword_line.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace keyword_file {

namespace {

// Columns count from 1, string indexes from 0: column 12 is index 11, hence the "- 1" wherever a
// column is used as a position.
constexpr std::size_t key_columns = 9;  // columns 1 to 9
constexpr std::size_t equals_column = 10;
constexpr std::size_t value_column = 12;
constexpr std::size_t number_width = 8;  // columns 12 to 19
constexpr std::size_t max_decimals = 7;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool all_digits(std::string_view s) {
  // An empty string fails, which is how a lone sign is refused by both number readers.
  if (s.empty()) return false;
  for (char c : s)
    if (!is_digit(c)) return false;
  return true;
}

}  // namespace

std::string line80(std::string_view raw) {
  // Left in place, the carriage return of a short line would stick to its last word, and "12"
  // would no longer read as a number.
  if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
  std::string line(raw.substr(0, std::min(raw.size(), line_length)));
  line.resize(line_length, ' ');
  return line;
}

std::vector<std::string> split_lines(std::string_view bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    lines.push_back(line80(bytes.substr(start, end - start)));
    start = end + 1;
  }
  return lines;
}

bool key_matches(std::string_view line, std::string_view key) {
  const std::string padded_line = line80(line);
  std::string compare(key.substr(0, std::min(key.size(), line_length)));
  if (compare.find_first_not_of(' ') == std::string::npos) return true;
  // The padding keeps a short key from matching a longer one: "M" is compared as "M" and seven
  // blanks, so a line starting "M1" differs in column 2.
  const std::size_t m = std::max<std::size_t>(compare.size(), 8);
  compare.resize(m, ' ');
  return padded_line.compare(0, m, compare) == 0;
}

std::string value_text(std::string_view line, FileKind kind) {
  const std::string padded = line80(line);
  std::size_t from = value_column - 1;
  if (kind == FileKind::arb3) {
    // Starting at column 12 skips the separator in column 10. An "=" in column 80 leaves an empty
    // value, which the resize below fills with blanks.
    const std::size_t eq = padded.find('=', value_column - 1);
    if (eq != std::string::npos) from = eq + 1;
  }
  std::string value = padded.substr(from);
  value.resize(line_length - (value_column - 1), ' ');
  return value;
}

std::optional<std::size_t> find_key(const std::vector<std::string>& lines, std::string_view key, std::size_t start) {
  const std::size_t n = lines.size();
  if (n == 0) return std::nullopt;
  if (start >= n) start = 0;
  for (std::size_t k = 0; k < n; ++k) {
    // With 5 lines and start 3 the order is 3, 4, 0, 1, 2. A search resumed after the last hit can
    // therefore return that same line again.
    const std::size_t i = (start + k) % n;
    if (key_matches(lines[i], key)) return i;
  }
  return std::nullopt;
}

std::string first_word(std::string_view value) {
  const std::size_t begin = value.find_first_not_of(' ');
  if (begin == std::string_view::npos) return {};
  const std::size_t end = value.find(' ', begin);
  return std::string(value.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin));
}

std::optional<double> read_real(std::string_view value) {
  const std::string word = first_word(value);
  if (word.empty()) return std::nullopt;
  std::string_view body = word;
  if (body.front() == '+' || body.front() == '-') body.remove_prefix(1);
  const std::size_t point = body.find('.');
  if (point == std::string_view::npos) {
    if (!all_digits(body)) return std::nullopt;
  } else {
    const std::string_view before = body.substr(0, point);
    const std::string_view after = body.substr(point + 1);
    if (!before.empty() && !all_digits(before)) return std::nullopt;
    // ".5" passes, "5." does not; "1.2.3" fails because the second point is no digit.
    if (after.empty() || after.size() > max_decimals || !all_digits(after)) return std::nullopt;
  }
  // The checks come first because strtod alone would also take "1e5", "inf" or hexadecimal text.
  return std::strtod(word.c_str(), nullptr);
}

std::optional<long> read_int(std::string_view value) {
  const std::string word = first_word(value);
  std::string_view body = word;
  if (!body.empty() && (body.front() == '+' || body.front() == '-')) body.remove_prefix(1);
  // Nine digits at most: every such value fits the integer.
  if (!all_digits(body) || body.size() > 9) return std::nullopt;
  return std::strtol(word.c_str(), nullptr, 10);
}

std::string format_line(std::string_view key, std::string_view value) {
  std::string line(value_column - 1, ' ');
  const std::string_view k = key.substr(0, std::min(key.size(), key_columns));
  line.replace(0, k.size(), k);
  line[equals_column - 1] = '=';
  line += value;
  return line;
}

std::optional<std::string> format_int(long value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%8ld", value);
  std::string s(buf);
  // The 8 in the format is only a minimum width: -12345678 prints nine characters and is refused
  // here.
  if (s.size() > number_width) return std::nullopt;
  return s;
}

std::optional<std::string> format_real(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  for (int decimals = 3; decimals >= 1; --decimals) {
    // A value that rounds to zero is written without a sign.
    const double shown = std::fabs(value) < 0.5 * std::pow(10.0, -decimals) ? 0.0 : value;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%8.*f", decimals, shown);
    std::string s(buf);
    // Measuring the printed text also catches a carry: 99999.999 becomes "100000.00" with 2
    // decimals, nine characters, and ends as "100000.0".
    if (s.size() <= number_width) return s;
  }
  return std::nullopt;
}

std::optional<std::string> format_real_wide(double value) {
  if (auto fits = format_real(value)) return fits;
  if (!std::isfinite(value)) return std::nullopt;
  // The largest double has 309 digits before the point, so sign, point, decimal and terminator
  // still fit.
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.1f", value);
  return std::string(buf);
}

}  // namespace keyword_file
