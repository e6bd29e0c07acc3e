/*
 * Scans the leading characters of a text for one from a fixed forbidden set; a negative length
 * counts as 0, so nothing is examined.
 */
#include "wall/model/name_check.h"

#include <algorithm>

namespace wall {

int CHRCON(std::string_view text, int length) {
  constexpr std::string_view forbidden = ".,;:+*#\\/?=<>|~^!\"'";
  const std::size_t n = std::min(text.size(), static_cast<std::size_t>(std::max(length, 0)));
  for (std::size_t k = 0; k < n; ++k) {
    const char ch = text[k];
    if (ch == '\0' || static_cast<unsigned char>(ch) == 0xFF) break;
    if (forbidden.find(ch) != std::string_view::npos) return 1;
  }
  return 0;
}

}  // namespace wall
