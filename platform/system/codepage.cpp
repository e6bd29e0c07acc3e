/*
 * Converts text between code page 850 and Unicode, with one table serving both directions. Bytes
 * below 128 equal their code points and bypass the table; the others are indexed by byte minus
 * 128, or searched for on the way back. The whole-text functions run each character through these
 * single-character conversions and add the UTF-8 coding.
 */
#include "platform/system/codepage.h"

#include <array>

namespace platform {
namespace {

// Upper half of code page 850 (bytes 128 to 255).
constexpr std::array<char32_t, 128> upper_half = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,  // B0
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,  // D0
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,  // E0
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,  // F0
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

// The size of the code point picks one to four bytes; the lead byte carries the top bits and each
// following byte six more.
void append_utf8(std::string& out, char32_t u) {
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else if (u < 0x10000) {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (u >> 18));
    out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
}

}  // namespace

char32_t oem_to_unicode(unsigned char c) { return c < 0x80 ? char32_t{c} : upper_half[c - 0x80]; }

unsigned char unicode_to_oem(char32_t u) {
  if (u < 0x80) return static_cast<unsigned char>(u);
  // The position found is the byte less 128: U+00E9 stands at index 2 and gives 0x82.
  for (std::size_t i = 0; i < upper_half.size(); ++i)
    if (upper_half[i] == u) return static_cast<unsigned char>(0x80 + i);
  return '?';
}

std::string oem_to_utf8(std::string_view oem) {
  std::string out;
  // Only a starting size: each byte from 128 up grows to two or three in UTF-8.
  out.reserve(oem.size());
  for (char c : oem) append_utf8(out, oem_to_unicode(static_cast<unsigned char>(c)));
  return out;
}

std::string utf8_to_oem(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    // Where char is signed, bytes from 0x80 up would be negative and miss the range tests below.
    const auto b = static_cast<unsigned char>(utf8[i]);
    char32_t u = b;
    std::size_t extra = 0;
    // Tested from the highest range down, because each test checks only a lower bound.
    if (b >= 0xF0) {
      u = b & 0x07;
      extra = 3;
    } else if (b >= 0xE0) {
      u = b & 0x0F;
      extra = 2;
    } else if (b >= 0xC0) {
      u = b & 0x1F;
      extra = 1;
    } else if (b >= 0x80) {
      out += '?';
      ++i;
      continue;
    }                                // stray continuation byte
    // Keeps the loop below from reading past the end; one '?' stands for the whole remainder.
    if (i + extra >= utf8.size()) {  // sequence cut off at the end
      out += '?';
      break;
    }
    // Appends six bits per byte: C3 A9 starts with u = 3 and ends as 0xE9.
    for (std::size_t k = 1; k <= extra; ++k) u = (u << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    out += static_cast<char>(unicode_to_oem(u));
    i += extra + 1;
  }
  return out;
}

}  // namespace platform
