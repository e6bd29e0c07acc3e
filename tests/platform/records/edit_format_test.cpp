// Edit formats on internal files: output editing, input conversion,
// repeat groups, reversion, list-directed input. Expected texts are written
// by hand from the editing rules of the classic run time.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/records/format_io.h"
#include "platform/records/records.h"

namespace {

using platform::ios::ok;
namespace fio = platform::format_io;

// Writes with an empty target text, so the record comes back as written.
std::string out(std::string_view format, const platform::OutItems& items) {
  std::string text;
  int rc = platform::write_internal(text, format, items);
  EXPECT_EQ(rc, ok) << format;
  return text;
}

TEST(EditOutput, RealDescriptors) {
  struct Case {
    const char* format;
    double value;
    const char* expected;
  };
  const Case cases[] = {
      {"(F8.3)", 12.5, "  12.500"},
      {"(F8.3)", -3.14159, "  -3.142"},
      {"(F8.3)", 0.5, "    .500"},  // no zero before the point
      {"(F8.3)", -0.25, "   -.250"},
      {"(F8.3)", -0.0001, "    .000"},    // rounds to zero: no sign
      {"(F8.3)", 1234567.0, "********"},  // 1234567.000 needs 11 columns
      {"(F8.3)", 9999.9999, "********"},  // rounds to 10000.000
      {"(F8.3)", 9999.999, "9999.999"},
      {"(F5.0)", 12.0, "  12."},
      {"(F6.2)", 100.0, "100.00"},
      {"(F5.1)", -12.25, "-12.3"},  // an exact tie rounds away from zero
      {"(5F7.1)", 1.25, "    1.3"},
      {"(G15.7)", 0.05, "   .5000000E-01"},
      {"(G15.7)", 0.5, "   .5000000    "},
      {"(G15.7)", 1234.5, "   1234.500    "},
      {"(G15.7)", -2.0, "  -2.000000    "},
      {"(G15.7)", 12345678.0, "   .1234568E+08"},
      {"(G15.7)", 0.0, "   .0000000E+00"},
      {"(G15.7)", 9999999.6, "   .1000000E+08"},  // rounds to 8 integer digits
      {"(E9.3)", 1234.5, " .123E+04"},
      {"(E9.3)", -0.00123, "-.123E-02"},
      {"(E9.3)", 123456.0, " .123E+06"},
      {"(E7.1)", 5.0, " .5E+01"},
      {"(E10.4)", 1.0e-120, " .1000-119"},
      {"(E15.8)", 1.0, "  .10000000E+01"},
      {"(E20.8)", -1.5, "      -.15000000E+01"},
      {"(E12.4E3)", 2.5, "  .2500E+001"},
      {"(E8.3)", -1234.0, "********"},
  };
  for (const Case& c : cases) EXPECT_EQ(out(c.format, {c.value}), c.expected) << c.format << " " << c.value;
  // A 32-bit real is edited from its own value.
  EXPECT_EQ(out("(F8.3)", {0.1f}), "    .100");
}

TEST(EditOutput, IntegerAndTextDescriptors) {
  struct Case {
    const char* format;
    int value;
    const char* expected;
  };
  const Case cases[] = {
      {"(I5)", 42, "   42"}, {"(I5)", -42, "  -42"},  {"(I3)", 1000, "***"},   {"(I2)", -10, "**"},
      {"(i3.3)", 7, "007"},  {"(I4.4)", 123, "0123"}, {"(I5.3)", -7, " -007"}, {"(I3.0)", 0, "   "},
      {"(I2.2)", 5, "05"},   {"(I1)", 0, "0"},        {"(I05)", 12, "   12"},  // a width with a leading zero
  };
  for (const Case& c : cases) EXPECT_EQ(out(c.format, {c.value}), c.expected) << c.format;
  EXPECT_EQ(out("(I5)", {std::int16_t{-32768}}), "*****");
  EXPECT_EQ(out("(I6)", {std::int16_t{-32768}}), "-32768");

  // Aw: right-justified when wider, leftmost characters when narrower.
  EXPECT_EQ(out("(A6)", {"abc"}), "   abc");
  EXPECT_EQ(out("(A2)", {"abc"}), "ab");
  EXPECT_EQ(out("(A)", {"abc"}), "abc");
  platform::Text<5> t("ab");
  EXPECT_EQ(out("(A,'|')", {t}), "ab   |");
}

TEST(EditOutput, LiteralsPositionsGroupsAndReversion) {
  EXPECT_EQ(out("('\\',I4,I4,I4,A)", {30, 0, 21, "POSITIONSBESCHREIBUNG"}), "\\  30   0  21POSITIONSBESCHREIBUNG");
  EXPECT_EQ(out("('dat',I4.4,'.',I3.3)", {17, 102}), "dat0017.102");
  EXPECT_EQ(out("(1X,I2.2,':',I2.2,':',I2.2,1X)", {9, 5, 0}), " 09:05:00");  // a trailing X writes nothing
  EXPECT_EQ(out("(' EW: ',I4,1X,A16,1X)", {3, "HEB 200"}), " EW:    3          HEB 200");
  EXPECT_EQ(out("('it''s',I2)", {1}), "it's 1");
  EXPECT_EQ(out("(3HABC,I2)", {1}), "ABC 1");
  EXPECT_EQ(out("(T5,'x',TL3,'y',TR2,'z')", {}), "  y xz");
  EXPECT_EQ(out("(15(I5))", {1, 2, 3}), "    1    2    3");
  EXPECT_EQ(out("(2(I2,'-'),I3)", {1, 2, 3}), " 1- 2-  3");
  // Output stops at the first data descriptor without an item; the
  // literal before it is still written.
  EXPECT_EQ(out("(I2,'/',I2)", {5}), " 5/");
  // ":" ends the record when no items remain.
  EXPECT_EQ(out("(I2,:,'/',I2)", {5}), " 5");
  // A run-time format, e.g. from a data line or built by the program.
  std::string fmt = "(I00)";
  fmt[2] = '0';
  fmt[3] = '3';
  EXPECT_EQ(out(fmt, {7}), "  7");
  // Text after the closing parenthesis is not part of the format.
  EXPECT_EQ(out("(I5)(A)", {12}), "   12");
}

TEST(EditOutput, RecordsFromSlashAndReversion) {
  std::vector<std::string> records;
  auto sink = [&](std::string_view r) {
    records.emplace_back(r);
    return ok;
  };
  // "/" starts a new record.
  ASSERT_EQ(fio::write("(I4,/,I4)", {1, 2}, sink), ok);
  EXPECT_EQ(records, (std::vector<std::string>{"   1", "   2"}));
  // Reversion: items left at the end of the format go on in a new record
  // from the last group of the top level, with its repeat count.
  records.clear();
  ASSERT_EQ(fio::write("('H',2(I2))", {1, 2, 3, 4, 5}, sink), ok);
  EXPECT_EQ(records, (std::vector<std::string>{"H 1 2", " 3 4", " 5"}));
  records.clear();
  ASSERT_EQ(fio::write("(10G15.7)", {1.0, 2.0}, sink), ok);
  EXPECT_EQ(records, (std::vector<std::string>{"   1.000000       2.000000    "}));
  records.clear();
  ASSERT_EQ(fio::write("(I3)", {1, 2}, sink), ok);
  EXPECT_EQ(records, (std::vector<std::string>{"  1", "  2"}));
}

TEST(EditOutput, Failures) {
  std::string text;
  EXPECT_EQ(platform::write_internal(text, "(I5", {1}), platform::ios::bad_format);
  EXPECT_EQ(platform::write_internal(text, "(F8)", {1.0}), platform::ios::bad_format);
  EXPECT_EQ(platform::write_internal(text, "(I5)", {1.0}), platform::ios::bad_item_kind);
  EXPECT_EQ(platform::write_internal(text, "(A5)", {3}), platform::ios::bad_item_kind);
  EXPECT_EQ(platform::write_internal(text, "('x')", {3}), platform::ios::bad_format);  // no descriptor for the item
  std::string fixed(3, ' ');
  EXPECT_EQ(platform::write_internal(fixed, "(I5)", {1}), platform::ios::record_too_long);
  std::string four(4, '#');
  EXPECT_EQ(platform::write_internal(four, "(I2)", {7}), ok);
  EXPECT_EQ(four, " 7  ");  // an internal record is blank-filled to its length
}

TEST(EditInput, NumericFields) {
  struct Case {
    const char* format;
    const char* text;
    double expected;
  };
  const Case reals[] = {
      {"(F8.3)", "  12.500", 12.5},    {"(F8.3)", "   12345", 12.345},  // implied decimal point
      {"(F8.3)", "        ", 0.0},                                      // all blank reads 0
      {"(F8.3)", "1 2 .5  ", 12.5},                                     // blanks ignored
      {"(F8.3)", "  -.5   ", -0.5},    {"(F8.0)", "1.5E2   ", 150.0},
      {"(F8.2)", "  1234-2", 0.1234},                                   // 12.34 * 10**-2: exponent without letter
      {"(E9.3)", " .123E+04", 1230.0}, {"(F20.0)", "12.5,  99", 12.5},  // comma ends the field
      {"(E20.0)", "-3e-1,", -0.3},     {"(G15.7)", "   .5000000E-01", 0.05},
      {"(F5.1)", "1D1  ", 1.0},  // implied point applies with an exponent too
  };
  for (const Case& c : reals) {
    double x = -99.0;
    ASSERT_EQ(platform::read_internal(c.text, c.format, {x}), ok) << c.format << " [" << c.text << "]";
    EXPECT_NEAR(x, c.expected, 1e-12) << c.format << " [" << c.text << "]";
  }
  struct ICase {
    const char* format;
    const char* text;
    int expected;
  };
  const ICase ints[] = {
      {"(I5)", "   42", 42}, {"(I5)", "  -42", -42}, {"(I5)", "     ", 0}, {"(I5)", "4 2  ", 42},
      {"(I2)", "12345", 12}, {"(i3)", "7", 7},       {"(I5)", "", 0},      {"(I3)", "+5,", 5},
  };
  for (const ICase& c : ints) {
    int n = -99;
    ASSERT_EQ(platform::read_internal(c.text, c.format, {n}), ok) << c.format << " [" << c.text << "]";
    EXPECT_EQ(n, c.expected) << c.format << " [" << c.text << "]";
  }
  // BZ makes embedded and trailing blanks zeros.
  int n = 0;
  ASSERT_EQ(platform::read_internal("1 2  ", "(BZ,I5)", {n}), ok);
  EXPECT_EQ(n, 10200);

  float f = 0;
  EXPECT_EQ(platform::read_internal("12a45", "(F5.0)", {f}), platform::ios::bad_number);
  EXPECT_EQ(platform::read_internal("12.5", "(I4)", {n}), platform::ios::bad_number);
  EXPECT_EQ(platform::read_internal("1.5", "(I3)", {f}), platform::ios::bad_item_kind);
  std::int16_t s = 0;
  EXPECT_EQ(platform::read_internal("40000", "(I5)", {s}), platform::ios::number_out_of_range);
}

TEST(EditInput, TextsPositionsAndRecords) {
  // Aw into a shorter item takes the rightmost characters, into a longer one
  // the field left-justified and blank-padded.
  platform::Text<3> t3;
  platform::Text<6> t6;
  ASSERT_EQ(platform::read_internal("abcdefgh", "(A5,A3)", {t3, t6}), ok);
  EXPECT_EQ(t3.str(), "cde");
  EXPECT_EQ(t6.str(), "fgh   ");
  // A without a width reads the declared length; a short record pads with blanks.
  std::string name(16, ' ');
  ASSERT_EQ(platform::read_internal("HEB 200", "(A)", {name}), ok);
  EXPECT_EQ(name, "HEB 200         ");
  // "(80A1)": each character of a line.
  std::string line(5, '.');
  ASSERT_EQ(platform::read_internal("xyz", "(80A1)", platform::each_char(line)), ok);
  EXPECT_EQ(line, "xyz  ");
  // Columns skipped with X and T, a literal's columns passed over.
  int a = 0, b = 0, c = 0;
  ASSERT_EQ(platform::read_internal("  1  2  3", "(I3,3X,T7,I3)", {a, b}), ok);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 3);
  ASSERT_EQ(platform::read_internal("$PL 12", "('$PL',I3)", {c}), ok);
  EXPECT_EQ(c, 12);
  // A second record of an internal text is the end of the file.
  EXPECT_EQ(platform::read_internal("   1", "(I4,/,I4)", {a, b}), platform::ios::end_of_file);
  // The line of "arbi": numbers and a text field in one record.
  int v[3] = {0, 0, 0};
  std::string code(5, ' ');
  ASSERT_EQ(platform::read_internal("    1    2  xyz    3", "(2I5,A5,I5)", {v[0], v[1], code, v[2]}), ok);
  EXPECT_EQ(v[0], 1);
  EXPECT_EQ(v[1], 2);
  EXPECT_EQ(code, "  xyz");
  EXPECT_EQ(v[2], 3);
}

TEST(EditInput, ReversionReadsFurtherRecords) {
  std::vector<std::string> lines = {"    1    2", "    3"};
  std::size_t next = 0;
  auto source = [&](std::string& r) {
    if (next >= lines.size()) return platform::ios::end_of_file;
    r = lines[next++];
    return ok;
  };
  int x[3] = {0, 0, 0};
  ASSERT_EQ(fio::read("(2I5)", {x[0], x[1], x[2]}, source), ok);
  EXPECT_EQ(x[2], 3);
  next = 0;
  int y[4] = {};
  EXPECT_EQ(fio::read("(2I5)", {y[0], y[1], y[2], y[3], y[3]}, source), platform::ios::end_of_file);
}

TEST(ListInput, ValuesRepeatsNullsAndSlash) {
  double r[4] = {0, 0, 0, 0};
  int n = 0;
  ASSERT_EQ(platform::read_list_internal(" 12  3*1.5 ", {n, r[0], r[1], r[2]}), ok);
  EXPECT_EQ(n, 12);
  EXPECT_DOUBLE_EQ(r[0], 1.5);
  EXPECT_DOUBLE_EQ(r[2], 1.5);

  double a = 7, b = 7, c = 7;
  ASSERT_EQ(platform::read_list_internal("1.0,,3e2", {a, b, c}), ok);
  EXPECT_DOUBLE_EQ(a, 1.0);
  EXPECT_DOUBLE_EQ(b, 7.0);  // null value: unchanged
  EXPECT_DOUBLE_EQ(c, 300.0);

  a = b = c = 7;
  ASSERT_EQ(platform::read_list_internal("2 / 5 6", {a, b, c}), ok);
  EXPECT_DOUBLE_EQ(a, 2.0);
  EXPECT_DOUBLE_EQ(b, 7.0);  // the slash ends the list

  std::string s1(6, ' '), s2;
  int k = 0;
  ASSERT_EQ(platform::read_list_internal("'it''s', 4 , word", {s1, k, s2}), ok);
  EXPECT_EQ(s1, "it's  ");
  EXPECT_EQ(k, 4);
  EXPECT_EQ(s2, "word");

  a = b = 0;
  ASSERT_EQ(platform::read_list_internal("2*", {a, b}), ok);
  EXPECT_EQ(a, 0.0);

  EXPECT_EQ(platform::read_list_internal("1 2", {a, b, c}), platform::ios::end_of_file);
  EXPECT_EQ(platform::read_list_internal("1.5", {k}), platform::ios::bad_number);
  EXPECT_EQ(platform::read_list_internal("x1", {a}), platform::ios::bad_number);
}

TEST(ListInput, SpansRecords) {
  std::vector<std::string> lines = {" 1,", "  2", "3"};
  std::size_t next = 0;
  auto source = [&](std::string& r) {
    if (next >= lines.size()) return platform::ios::end_of_file;
    r = lines[next++];
    return ok;
  };
  int a = 0, b = 0, c = 0;
  ASSERT_EQ(fio::read_list({a, b, c}, source), ok);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);  // the comma at the end of record 1 separates, it is no null value
  EXPECT_EQ(c, 3);
}

}  // namespace

namespace {

// Numbers with more decimals than a short buffer holds: the digits are those
// of the exact binary value (0.1 is 0.1000000000000000055511151231257827
// 021181583404541015625), padded with zeros.
TEST(EditOutput, ManyDecimals) {
  const std::string zeros_92(92, '0');
  const std::string exact_01 = "1000000000000000055511151231257827021181583404541015625";
  struct Case {
    const char* format;
    double value;
    std::string expected;
  };
  const Case cases[] = {
      {"(F100.92)", 1.5, std::string(6, ' ') + "1.5" + std::string(91, '0')},
      {"(E100.92)", 1.5, std::string(3, ' ') + ".15" + std::string(90, '0') + "E+01"},
      {"(D100.92)", -1.5, std::string(2, ' ') + "-.15" + std::string(90, '0') + "D+01"},
      {"(E200.95)", 0.1, std::string(100, ' ') + "." + exact_01 + std::string(95 - exact_01.size(), '0') + "E+00"},
      {"(G100.92)", 1.5, std::string(3, ' ') + "1." + "5" + std::string(90, '0') + "    "},
      {"(E96.95)", 1.5, std::string(96, '*')},  // needs 100 columns
  };
  for (const Case& c : cases) EXPECT_EQ(out(c.format, {c.value}), c.expected) << c.format;
  EXPECT_EQ(out("(G3.1)", {1.0}), "***");  // no column left beside the four blanks
}

// Formats built at run time: every repeat count, width and decimal count is
// bounded, and no statement builds a record beyond the record length limit
// or runs without end; each gives a status, never an exception.
TEST(EditOutput, BoundsOfFormatsBuiltAtRunTime) {
  struct Case {
    const char* format;
    int expected;
  };
  const Case cases[] = {
      {"(100000(100000X),A)", platform::ios::record_too_long},  // 10 GB of blanks before the text
      {"(T100000,100000(100000X),A)", platform::ios::record_too_long},
      {"(2(100000('abcdefghij')),A)", platform::ios::record_too_long},
      {"(100000(100000(100000TL1)),A)", platform::ios::bad_format},  // 10**15 moves
      {"(100000(100000(100000BN)),A)", platform::ios::bad_format},
      {"(A100001)", platform::ios::bad_format},
      {"(100001X,A)", platform::ios::bad_format},
      {"(T100001,A)", platform::ios::bad_format},
      {"(F8.100001)", platform::ios::bad_format},
      {"(E20.5E100001)", platform::ios::bad_format},
      {"(100001(A))", platform::ios::bad_format},
      {"(99999999999999999999A)", platform::ios::bad_format},
  };
  for (const Case& c : cases) {
    std::string text;
    EXPECT_EQ(platform::write_internal(text, c.format, {"x"}), c.expected) << c.format;
    std::string in;
    if (c.expected == platform::ios::bad_format) {
      EXPECT_EQ(platform::read_internal("abc", c.format, {in}), platform::ios::bad_format) << c.format;
    }
  }
  // Within the bounds: a record of 100000 blanks and the text.
  std::string text;
  ASSERT_EQ(platform::write_internal(text, "(10(10000X),A)", {"x"}), ok);
  EXPECT_EQ(text, std::string(100000, ' ') + "x");
  std::string in(1, ' ');
  EXPECT_EQ(platform::read_internal("abc", "(100000(100000X),A1)", {in}), ok);  // past the end reads blanks
  EXPECT_EQ(in, " ");
}

}  // namespace
