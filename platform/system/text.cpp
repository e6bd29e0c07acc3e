/*
 * Trims with two helpers that take the set of characters to strip; each public trim function picks
 * a set and the ends. They only narrow the view and copy nothing, while first_chars builds a new
 * string.
 */
#include "platform/system/text.h"

#include <algorithm>

namespace platform {
namespace {

using namespace std::string_view_literals;

constexpr std::string_view blank = " "sv;
// The sv suffix keeps the NUL in the set; built from a plain C string, the view would end before
// it.
constexpr std::string_view blank_and_nul = " \0"sv;
constexpr std::string_view blank_nul_and_line_ends = " \0\r\n"sv;
constexpr std::string_view whitespace = " \t\n\v\f\r"sv;

std::string_view trim_left(std::string_view text, std::string_view stripped) {
  const std::size_t first = text.find_first_not_of(stripped);
  // A text made up of stripped characters alone gives a default view, whose data pointer is null.
  return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

std::string_view trim_right(std::string_view text, std::string_view stripped) {
  const std::size_t last = text.find_last_not_of(stripped);
  return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

}  // namespace

std::string_view trim_blanks(std::string_view text) { return trim_left(trim_right(text, blank), blank); }

std::string_view trim_left_blanks(std::string_view text) { return trim_left(text, blank); }

std::string_view trim_right_blanks(std::string_view text) { return trim_right(text, blank); }

std::string_view trim_right_blanks_and_nul(std::string_view text) { return trim_right(text, blank_and_nul); }

std::string_view trim_right_blanks_nul_and_line_ends(std::string_view text) {
  return trim_right(text, blank_nul_and_line_ends);
}

std::string_view trim_whitespace(std::string_view text) { return trim_left(trim_right(text, whitespace), whitespace); }

std::string first_chars(std::string_view text, std::size_t n) {
  std::string s(text.substr(0, std::min(text.size(), n)));
  // Only pads, since s holds at most n characters here: "AB" with n = 4 becomes "AB" and two
  // blanks.
  s.resize(n, ' ');
  return s;
}

}  // namespace platform
