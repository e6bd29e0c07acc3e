/*
 * Converts characters between code page 1252 and Unicode, using a table for the bytes 0x80 to 0x9F
 * and equal values elsewhere. Whole texts go to and from the OEM set through Unicode, one byte for
 * one byte, so their length stays the same.
 */
#include "platform/system/windows_codepage.h"

#include "platform/system/codepage.h"

#include <array>

namespace platform {
namespace {

// Bytes 128 to 159 of code page 1252; 160 to 255 equal Latin-1.
constexpr std::array<char32_t, 32> high_controls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

char32_t windows_to_unicode(unsigned char c) {
  if (c >= 0x80 && c < 0xA0) return high_controls[c - 0x80];
  return char32_t{c};
}

unsigned char unicode_to_windows(char32_t u) {
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<unsigned char>(u);
  // The table is searched backwards: 0x201A stands at index 2 and gives 0x82. The code point 0x80
  // is in no entry and gives '?', while 0x81 finds itself at index 1.
  for (std::size_t i = 0; i < high_controls.size(); ++i)
    if (high_controls[i] == u) return static_cast<unsigned char>(0x80 + i);
  return '?';
}

std::string oem_to_windows(std::string_view oem) {
  std::string out;
  out.reserve(oem.size());
  for (char c : oem) out += static_cast<char>(unicode_to_windows(oem_to_unicode(static_cast<unsigned char>(c))));
  return out;
}

std::string windows_to_oem(std::string_view windows) {
  std::string out;
  out.reserve(windows.size());
  for (char c : windows) out += static_cast<char>(unicode_to_oem(windows_to_unicode(static_cast<unsigned char>(c))));
  return out;
}

}  // namespace platform
