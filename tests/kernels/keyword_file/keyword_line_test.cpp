// Line rules of the kernel keyword files: key match up to column 8 (10 for
// "BeginError"), the value start of ARB1 and ARB3, the number forms, the
// writer with its wide forms instead of asterisks, the cyclic search.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "kernels/keyword_file/keyword_line.h"

namespace {

using namespace keyword_file;

TEST(KeywordLine, KeyMatchesUpToColumnEightOrTheKeyLength) {
  struct Case {
    const char* line;
    const char* key;
    bool match;
  };
  const Case cases[] = {
      {"Myd      =   12.000", "Myd", true},
      {"Mydx     =   12.000", "Myd", false},  // column 4 not blank
      {"Myd     x=   12.000", "Myd", true},   // column 9 is not tested
      {"myd      =   12.000", "Myd", false},  // case-sensitive
      {" Myd     =   12.000", "Myd", false},  // key from column 1
      {"BeginError", "BeginError", true},     // 10 characters: columns 1 to 10
      {"BeginErrorX", "BeginError", true},
      {"BeginErro", "BeginError", false},
      {"EndError", "EndError", true},
      {"Druckzone=        1", "Druckzone", true},  // 9 characters
      {"K        =   12.5", "K", true},
      {"KK       =   12.5", "K", false},
      {"anything", "", true},  // blank key: every line
      {"anything", "   ", true},
  };
  for (const Case& c : cases) EXPECT_EQ(key_matches(c.line, c.key), c.match) << c.line << " / " << c.key;
}

TEST(KeywordLine, ValueStartDiffersBetweenArb1AndArb3) {
  // "=" in column 10, 12.5 from column 12.
  EXPECT_EQ(first_word(value_text("K        = 12.5", FileKind::arb3)), "12.5");
  EXPECT_EQ(first_word(value_text("K        = 12.5", FileKind::arb1)), "12.5");
  // A second "=" in the value: ARB3 starts after it, ARB1 keeps columns 12 on.
  const std::string line = "K        = x = 12.5";
  EXPECT_EQ(value_text(line, FileKind::arb3).substr(0, 5), " 12.5");
  EXPECT_EQ(value_text(line, FileKind::arb1).substr(0, 8), "x = 12.5");
  EXPECT_EQ(value_text(line, FileKind::arb1).size(), 69u);
  // A line cut after column 80.
  const std::string long_line = "Pr.Name  = " + std::string(80, 'A');
  EXPECT_EQ(value_text(long_line, FileKind::arb1), std::string(69, 'A'));
}

TEST(KeywordLine, NumberForms) {
  struct Case {
    const char* value;
    bool real;  // read_real gives a value
    double expected;
  };
  const Case cases[] = {
      {"   12.346", true, 12.346},
      {"12345.60 ", true, 12345.6},
      {"123456.7", true, 123456.7},
      {"    .500", true, 0.5},  // classic F8.3 without the leading zero
      {"-0.250", true, -0.25},
      {"      40", true, 40.0},  // integer read as real
      {"  -5", true, -5.0},
      {"1.1234567", true, 1.1234567},  // 7 characters after the point
      {"1.12345678", false, 0},        // 8
      {"12.", false, 0},               // trailing point
      {"1.2e3", false, 0},             // exponent
      {"********", false, 0},          // the asterisks of a too narrow F8.3
      {"IPE", false, 0},
      {"", false, 0},
      {"   ", false, 0},
  };
  for (const Case& c : cases) {
    const auto v = read_real(c.value);
    EXPECT_EQ(v.has_value(), c.real) << c.value;
    if (v && c.real) {
      EXPECT_DOUBLE_EQ(*v, c.expected) << c.value;
    }
  }
  EXPECT_EQ(read_int("       4").value_or(-99), 4);
  EXPECT_EQ(read_int("-3 rest").value_or(-99), -3);
  EXPECT_FALSE(read_int("1.0").has_value());
  EXPECT_FALSE(read_int("1234567890").has_value());  // more than 9 digits
  EXPECT_FALSE(read_int("").has_value());
}

TEST(KeywordLine, RealWriterKeepsEightColumnsWithoutAsterisks) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double value;
    const char* text;  // nullptr: not writable
  };
  const Case cases[] = {
      {12.3456, "  12.346"},  {0.5, "   0.500"},     {-0.0001, "   0.000"},  // rounds to zero: no sign
      {9999.999, "9999.999"}, {12345.6, "12345.60"}, {12345.678, "12345.68"}, {123456.7, "123456.7"},
      {-999.999, "-999.999"}, {-1234.5, "-1234.50"}, {-99999.9, "-99999.9"},  {999999.9, "999999.9"},
      {1000000.0, nullptr},   {999999.96, nullptr},  // rounds up to 7 digits before the point
      {-100000.0, nullptr},   {nan, nullptr},        {HUGE_VAL, nullptr},
  };
  for (const Case& c : cases) {
    const auto s = format_real(c.value);
    if (c.text == nullptr) {
      EXPECT_FALSE(s.has_value()) << c.value;
    } else {
      ASSERT_TRUE(s.has_value()) << c.value;
      EXPECT_EQ(*s, c.text) << c.value;
      // Every written form is read back by the number rule within its last decimal.
      const double back = read_real(*s).value();
      EXPECT_NEAR(back, c.value, 0.051) << c.value;
    }
  }
  // The kernel's wide form: 8 columns where they suffice, else 1 decimal.
  EXPECT_EQ(format_real_wide(12.3456).value_or("-"), "  12.346");
  EXPECT_EQ(format_real_wide(1122595.04).value_or("-"), "1122595.0");
  EXPECT_EQ(format_real_wide(-123456.74).value_or("-"), "-123456.7");
  EXPECT_NEAR(read_real(*format_real_wide(1122595.04)).value(), 1122595.0, 1e-9);
  EXPECT_FALSE(format_real_wide(nan).has_value());
  EXPECT_EQ(format_int(1).value_or("-"), "       1");
  EXPECT_EQ(format_int(-1234567).value_or("-"), "-1234567");
  EXPECT_FALSE(format_int(-12345678).has_value());  // 9 columns: too wide
  EXPECT_FALSE(format_int(123456789).has_value());
}

TEST(KeywordLine, LineWriterPutsKeyEqualsAndValueInTheirColumns) {
  EXPECT_EQ(format_line("Myd", *format_real(12.3456)), "Myd      =   12.346");
  // Key in columns 1 to 3, "=" in column 10, 12.346 in columns 14 to 19.
  const std::string line = format_line("Myd", *format_real(12.3456));
  EXPECT_EQ(line.substr(0, 3), "Myd");
  EXPECT_EQ(line[9], '=');
  EXPECT_EQ(line.substr(13, 6), "12.346");
  EXPECT_EQ(format_line("Druckzone", "       2"), "Druckzone=        2");
  // A key of 10 characters loses its 10th to the "=".
  EXPECT_EQ(format_line("BeginErrorX", "1"), "BeginErro= 1");
  EXPECT_EQ(format_line("Typ", "M20 10.9"), "Typ      = M20 10.9");
}

TEST(KeywordLine, SplitAndCyclicSearch) {
  const auto lines = split_lines("Nd       =    1.0\r\nMyd      =    2.0\nVzd      =    3.0");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].size(), 80u);
  EXPECT_EQ(lines[0].find('\r'), std::string::npos);
  EXPECT_EQ(find_key(lines, "Vzd").value_or(99), 2u);
  // Nd stands before the start line: found after wrapping.
  EXPECT_EQ(find_key(lines, "Nd", 2).value_or(99), 0u);
  EXPECT_FALSE(find_key(lines, "la").has_value());
  EXPECT_FALSE(find_key({}, "").has_value());  // empty file: also a blank key finds nothing
  EXPECT_EQ(find_key(lines, "", 1).value_or(99), 1u);
  EXPECT_TRUE(split_lines("").empty());
}

}  // namespace
