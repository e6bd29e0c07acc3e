/*
 * Checks the byte-for-byte conversion between the OEM 850 and Windows 1252 code pages, and one
 * lookup from Windows to Unicode.
 */
#include "platform/system/windows_codepage.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowsCodePage, GermanLettersAndSignsBetweenOemAndWindows) {
  struct Case {
    unsigned char oem;
    unsigned char windows;
    const char* what;
  };
  const Case cases[] = {
      {0x84, 0xE4, "ae"},      {0x94, 0xF6, "oe"},    {0x81, 0xFC, "ue"},  {0x8E, 0xC4, "Ae"},
      {0x99, 0xD6, "Oe"},      {0x9A, 0xDC, "Ue"},    {0xE1, 0xDF, "sz"},  {0xF8, 0xB0, "degree"},
      {0xFD, 0xB2, "squared"}, {0xE6, 0xB5, "micro"}, {'A', 'A', "ascii"},
  };
  // Each pair is converted in both directions, so 0x84 must become 0xE4 and 0xE4 must become 0x84
  // again.
  for (const Case& c : cases) {
    EXPECT_EQ(platform::oem_to_windows(std::string(1, static_cast<char>(c.oem))),
              std::string(1, static_cast<char>(c.windows)))
        << c.what;
    EXPECT_EQ(platform::windows_to_oem(std::string(1, static_cast<char>(c.windows))),
              std::string(1, static_cast<char>(c.oem)))
        << c.what;
  }
  EXPECT_EQ(platform::windows_to_unicode(0x80), U'\u20AC');  // euro sign
  // A character the target code page lacks turns into one question mark instead of being dropped.
  EXPECT_EQ(platform::windows_to_oem("\x80"), "?");          // not in OEM 850
  EXPECT_EQ(platform::oem_to_windows("\xC9"), "?");          // box corner: not in 1252
}

}  // namespace
