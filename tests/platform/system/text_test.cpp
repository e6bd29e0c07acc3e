// The trims: each strips its own set of characters at its own ends and
// nothing else, so that a caller that depends on a NUL, a tab or a leading
// blank staying in the text keeps it.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/system/text.h"

namespace {

using namespace std::string_view_literals;

struct Case {
  std::string_view text;
  std::string_view blanks;                  // trim_blanks
  std::string_view left_blanks;             // trim_left_blanks
  std::string_view right_blanks;            // trim_right_blanks
  std::string_view right_blanks_and_nul;    // trim_right_blanks_and_nul
  std::string_view right_blanks_nul_lines;  // trim_right_blanks_nul_and_line_ends
  std::string_view whitespace;              // trim_whitespace
};

const Case cases[] = {
    {""sv, ""sv, ""sv, ""sv, ""sv, ""sv, ""sv},
    {"   "sv, ""sv, ""sv, ""sv, ""sv, ""sv, ""sv},
    {"abc"sv, "abc"sv, "abc"sv, "abc"sv, "abc"sv, "abc"sv, "abc"sv},
    {"  a b  "sv, "a b"sv, "a b  "sv, "  a b"sv, "  a b"sv, "  a b"sv, "a b"sv},
    // A fixed-length text with a C string in it: NULs after the blanks, and
    // blanks after the NULs.
    {"POS1 \0\0"sv, "POS1 \0\0"sv, "POS1 \0\0"sv, "POS1 \0\0"sv, "POS1"sv, "POS1"sv, "POS1 \0\0"sv},
    {"POS1\0  "sv, "POS1\0"sv, "POS1\0  "sv, "POS1\0"sv, "POS1"sv, "POS1"sv, "POS1\0"sv},
    {"\0 \0"sv, "\0 \0"sv, "\0 \0"sv, "\0 \0"sv, ""sv, ""sv, "\0 \0"sv},
    // A NUL inside the text is kept.
    {"a\0b "sv, "a\0b"sv, "a\0b "sv, "a\0b"sv, "a\0b"sv, "a\0b"sv, "a\0b"sv},
    // Line ends: only the line-end trim and the white-space trim take them.
    {" name\r\n"sv, "name\r\n"sv, "name\r\n"sv, " name\r\n"sv, " name\r\n"sv, " name"sv, "name"sv},
    {"name \n \r"sv, "name \n \r"sv, "name \n \r"sv, "name \n \r"sv, "name \n \r"sv, "name"sv, "name"sv},
    // A line end in front stays for all but the white-space trim.
    {"\r\nname"sv, "\r\nname"sv, "\r\nname"sv, "\r\nname"sv, "\r\nname"sv, "\r\nname"sv, "name"sv},
    // Tabs, vertical tabs and form feeds are white space, no blanks.
    {"\t key \v\f"sv, "\t key \v\f"sv, "\t key \v\f"sv, "\t key \v\f"sv, "\t key \v\f"sv, "\t key \v\f"sv, "key"sv},
    {" \tx"sv, "\tx"sv, "\tx"sv, " \tx"sv, " \tx"sv, " \tx"sv, "x"sv},
    // Characters of the suite's code page above 127 are no white space
    // (0xFF is the OEM 850 non-breaking blank).
    {"\xff"
     "a\xff"sv,
     "\xff"
     "a\xff"sv,
     "\xff"
     "a\xff"sv,
     "\xff"
     "a\xff"sv,
     "\xff"
     "a\xff"sv,
     "\xff"
     "a\xff"sv,
     "\xff"
     "a\xff"sv},
};

TEST(Trim, EachTrimStripsItsOwnCharactersAtItsOwnEnds) {
  for (const Case& c : cases) {
    const std::string shown = "\"" + std::string(c.text) + "\" (" + std::to_string(c.text.size()) + " characters)";
    EXPECT_EQ(platform::trim_blanks(c.text), c.blanks) << shown;
    EXPECT_EQ(platform::trim_left_blanks(c.text), c.left_blanks) << shown;
    EXPECT_EQ(platform::trim_right_blanks(c.text), c.right_blanks) << shown;
    EXPECT_EQ(platform::trim_right_blanks_and_nul(c.text), c.right_blanks_and_nul) << shown;
    EXPECT_EQ(platform::trim_right_blanks_nul_and_line_ends(c.text), c.right_blanks_nul_lines) << shown;
    EXPECT_EQ(platform::trim_whitespace(c.text), c.whitespace) << shown;
  }
}

TEST(Trim, TheResultIsAViewIntoTheArgument) {
  const std::string text = "  Stuetze 1  ";
  const std::string_view trimmed = platform::trim_blanks(text);
  EXPECT_EQ(trimmed.data(), text.data() + 2);
  EXPECT_EQ(trimmed.size(), 9u);
}

}  // namespace
