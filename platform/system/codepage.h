// OEM code page 850: the character set of every text inside the suite (masks,
// help, print lists, data files). Converted to Unicode only at the edges:
// the screen font, the clipboard, file names of the host.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The Unicode code point of an OEM 850 byte.
char32_t oem_to_unicode(unsigned char c);

// The OEM 850 byte of a code point; '?' where the code page has none.
unsigned char unicode_to_oem(char32_t u);

// Whole texts: OEM 850 bytes to UTF-8 and back.
std::string oem_to_utf8(std::string_view oem);
std::string utf8_to_oem(std::string_view utf8);

}  // namespace platform
