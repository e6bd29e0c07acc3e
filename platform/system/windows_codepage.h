// The Windows character set (code page 1252), in which the outside
// libraries of the suite hand back texts, and its conversion to and from
// the suite's OEM 850.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The Unicode code point of a code page 1252 byte (the five bytes the code
// page leaves free stand for themselves, as control characters).
char32_t windows_to_unicode(unsigned char c);

// The code page 1252 byte of a code point; '?' where the code page has none.
unsigned char unicode_to_windows(char32_t u);

// Whole texts between the two character sets; a character the other set
// lacks becomes '?'.
std::string oem_to_windows(std::string_view oem);
std::string windows_to_oem(std::string_view windows);

}  // namespace platform
