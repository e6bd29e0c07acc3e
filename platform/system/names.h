// Names of files and programs are compared as on the system the suite comes
// from: without regard to the case of their letters.
#pragma once

#include <cctype>
#include <string_view>

namespace platform {

inline bool same_name_nocase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace platform
