/*
 * Writes numbers into text, either over a picture of '#' signs or directly by a format descriptor.
 * Susing makes the picture from a descriptor and using_picture then fills it in place, so text
 * around the signs survives.
 */
#include "framework/core/number_picture.h"

#include <algorithm>
#include <cstdint>

#include "platform/records/records.h"

namespace framework {

void using_picture(int n, std::string& picture, float value) {
  // Only the first n characters are searched, and only the first run of signs there is filled.
  n = std::clamp(n, 0, static_cast<int>(picture.size()));
  const std::size_t start = picture.substr(0, static_cast<std::size_t>(n)).find('#');
  if (start == std::string::npos) return;
  std::size_t end = start;
  while (end < static_cast<std::size_t>(n) && (picture[end] == '#' || picture[end] == '.')) ++end;
  const int w = static_cast<int>(end - start);
  const std::size_t point = picture.substr(start, end - start).find('.');
  std::string digits(static_cast<std::size_t>(w), ' ');
  if (point != std::string::npos) {
    int d = 0;
    for (std::size_t i = start + point + 1; i < end; ++i)
      if (picture[i] == '#') ++d;
    // The point counts in the width: "##.##" becomes (F5.2), and 1.5 is written as " 1.50".
    const std::string format = "(F" + std::to_string(w) + "." + std::to_string(d) + ")";
    platform::write_internal(digits, format, {value});
    // The run time writes no zero before the point of a value below 1.
    const std::size_t p = digits.find('.');
    // In "##.##" the field "  .25" becomes " 0.25" and " -.25" becomes "-0.25". Without a column
    // for the zero the field stays as it is.
    if (p != std::string::npos && p >= 1) {
      if (digits[p - 1] == '-' && p >= 2) {
        digits[p - 2] = '-';
        digits[p - 1] = '0';
      } else if (digits[p - 1] == ' ') {
        digits[p - 1] = '0';
      }
    }
  } else {
    // A picture without a point drops the fraction instead of rounding: 2.9 shows as 2.
    const auto truncated = static_cast<std::int32_t>(value);
    platform::write_internal(digits, "(I" + std::to_string(w) + ")", {truncated});
  }
  picture.replace(start, static_cast<std::size_t>(w), digits.substr(0, static_cast<std::size_t>(w)));
}

void Susing(std::string& picture, std::string_view descriptor) {
  if (descriptor.size() < 2) return;
  // Width and decimals are single digits at fixed places, and the letter is not checked: "F8.2"
  // gives "#####.##". A width of 0 leaves the picture alone.
  const int w = descriptor[1] >= '0' && descriptor[1] <= '9' ? descriptor[1] - '0' : 0;
  const int d = descriptor.size() >= 4 && descriptor[3] >= '0' && descriptor[3] <= '9' ? descriptor[3] - '0' : 0;
  if (static_cast<int>(picture.size()) < w) picture.resize(static_cast<std::size_t>(w), ' ');
  for (int i = 0; i < w; ++i) picture[static_cast<std::size_t>(i)] = '#';
  if (d > 0 && w - d >= 1) picture[static_cast<std::size_t>(w - d - 1)] = '.';
}

std::string formatted(std::string_view descriptor, float value) {
  std::string cell;
  platform::write_internal(cell, "(" + std::string(descriptor) + ")", {value});
  return cell;
}

}  // namespace framework
