// The keyword-file routines of the end-plate program on small files in a
// test folder (the current directory while a test runs): the cyclic key
// search, the value start of ARB3 against ARB1, the number readers and
// writers, the text routines, and the ends of a search that finds nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "endplate/keyword_files.h"
#include "platform/records/records.h"
#include "tests/test_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace joint;

// Runs a test in its own folder, collecting the messages of the routines.
struct KeywordFolder {
  TestFolder folder;
  fs::path before = fs::current_path();
  std::vector<std::string> messages;
  KeywordFolder() {
    fs::current_path(folder.path);
    keyword_message_sink() = [this](const std::string& m) { messages.push_back(m); };
  }
  ~KeywordFolder() {
    platform::records().close_all();
    fs::current_path(before);
  }
  void write(const std::string& name, const std::vector<std::string>& lines) {
    std::ofstream out(folder.path / name, std::ios::binary);
    for (const auto& l : lines) out << l << "\r\n";
  }
  std::string read(const std::string& name) {
    std::ifstream in(folder.path / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

std::string value_of(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

TEST(KeywordFiles, KeyMatchWrappingSearchAndMessages) {
  KeywordFolder f;
  f.write("arb1", {"Mydx     =   99.000", "Myd      =   12.500", "Nd       =    3.000", "Vzd      =    7.000",
                   "Myd     X=    1.000", "BeginErrorX", "BeginError"});
  int status = 0;
  Arb1_open(status);
  ASSERT_EQ(status, 0);
  // A 3-character key needs blanks to column 8: Mydx is no Myd; column 9
  // is not compared ("Myd     X").
  EXPECT_DOUBLE_EQ(Arb1_rrea(3, "Myd", status), 12.5);
  EXPECT_EQ(status, keyword_found);
  EXPECT_DOUBLE_EQ(Arb1_rrea(3, "Vzd", status), 7.0);
  EXPECT_DOUBLE_EQ(Arb1_rrea(3, "Myd", status), 1.0);
  // "Nd" stands before the previous hit: found after wrapping.
  EXPECT_DOUBLE_EQ(Arb1_rrea(2, "Nd", status), 3.0);
  EXPECT_EQ(status, keyword_found);
  // "BeginError" (10 characters) is matched on columns 1 to 10.
  Arb1_rtxt(10, "BeginError", status);
  EXPECT_EQ(status, keyword_found);
  ASSERT_TRUE(f.messages.empty());
  // An absent key: every line read once, status 2, the message with a bell.
  Arb1_rtxt(2, "la", status);
  EXPECT_EQ(status, keyword_missing);
  ASSERT_EQ(f.messages.size(), 1u);
  EXPECT_EQ(f.messages[0], "ARB1 FEHLER: Schl\x81sselwort \"la\" nicht gefunden!\a");
  // Status -1 on entry: the same result without a message.
  status = keyword_quiet;
  Arb1_rtxt(2, "la", status);
  EXPECT_EQ(status, keyword_missing);
  EXPECT_EQ(f.messages.size(), 1u);
  Arb1_clos(status);
  EXPECT_EQ(status, 0);
}

TEST(KeywordFiles, BlankKeyEmptyFileAndValueStart) {
  KeywordFolder f;
  f.write("arb1", {"K        = 12.5", "x        = x = 12.5"});
  f.write("arb3", {"K        = 12.5", "x        = x = 12.5", "y        = 4"});
  int status = 0;
  Arb3_open(status);
  // ARB3: after the first "=" from column 12 on; else from column 12.
  EXPECT_EQ(value_of(Arb3_rtxt(1, "K", status)), "12.5");
  EXPECT_EQ(value_of(Arb3_rtxt(1, "x", status)), " 12.5");
  EXPECT_EQ(Arb3_rint(1, "y", status), 4);
  // The blank key returns the lines in turn and starts again at the first.
  EXPECT_EQ(value_of(Arb3_rtxt(1, " ", status)), "K        = 12.5");
  EXPECT_EQ(value_of(Arb3_rtxt(1, " ", status)), "x        = x = 12.5");
  EXPECT_EQ(value_of(Arb3_rtxt(1, " ", status)), "y        = 4");
  EXPECT_EQ(value_of(Arb3_rtxt(1, " ", status)), "K        = 12.5");
  EXPECT_EQ(Arb3_line_counter(), 2);
  Arb3_clos(status);
  Arb1_open(status);
  EXPECT_EQ(value_of(Arb1_rtxt(1, "x", status)), "x = 12.5");
  Arb1_clos(status);

  // An empty file: every search, the blank key too, finds nothing.
  f.write("arb1", {});
  Arb1_open(status);
  status = keyword_quiet;
  Arb1_rtxt(3, "Myd", status);
  EXPECT_EQ(status, keyword_missing);
  status = keyword_quiet;
  Arb1_rtxt(1, " ", status);
  EXPECT_EQ(status, keyword_missing);
  Arb1_clos(status);
}

TEST(KeywordFiles, NumberFormsAndWriters) {
  KeywordFolder f;
  f.write("arb1", {"a        =   12.5   kN", "b        =  7", "c        = 12.", "d        = abc", "e        ="});
  int status = 0;
  Arb1_open(status);
  EXPECT_DOUBLE_EQ(Arb1_rrea(1, "a", status), 12.5);
  EXPECT_EQ(status, keyword_found);
  EXPECT_DOUBLE_EQ(Arb1_rrea(1, "b", status), 7.0);
  // A trailing point or letters: no number of these files.
  EXPECT_DOUBLE_EQ(Arb1_rrea(1, "c", status), 0.0);
  EXPECT_EQ(status, keyword_not_a_number);
  status = 0;
  EXPECT_EQ(Arb1_rint(1, "d", status), 0);
  EXPECT_EQ(status, keyword_not_a_number);
  // No word at all reads 0.
  status = 0;
  EXPECT_DOUBLE_EQ(Arb1_rrea(1, "e", status), 0.0);
  EXPECT_EQ(status, keyword_found);
  Arb1_clos(status);

  // Writers after a rewind replace the file from there on.
  Arb1_open(status);
  struct Case {
    const char* key;
    double value;
    const char* line;
  };
  const std::vector<Case> reals = {
      {"Myd", 12.3456, "Myd      =   12.346"},  {"Myd", -0.0001, "Myd      =    0.000"},
      {"Myd", 12345.6, "Myd      = 12345.60"},   // too wide for 3 decimals: 2
      {"Myd", 123456.7, "Myd      = 123456.7"},  // and 1
      {"Myd", -99999.9, "Myd      = -99999.9"},
  };
  std::string expected;
  for (const auto& c : reals) {
    Arb1_wrea(3, c.key, c.value, status);
    EXPECT_EQ(status, 0) << c.value;
    expected += std::string(c.line) + "\r\n";
  }
  // Values that fit no form: nothing written, status 1 and the message.
  for (double bad : {1e6, -1e5, std::nan(""), std::numeric_limits<double>::infinity()}) {
    Arb1_wrea(3, "Myd", bad, status);
    EXPECT_EQ(status, keyword_io_error) << bad;
  }
  EXPECT_EQ(f.messages.back(), "FEHLER: Allgemeiner Schreibfehler in \"ARB1.\"!");
  Arb1_wint(6, "Profil", 2, status);
  expected += "Profil   =        2\r\n";
  // A 10-character key loses its 10th character to the "=", an 11th stands
  // in column 11.
  Arb1_wtxt(11, "BeginErrorX", 1, "1", status);
  expected += "BeginErro=X1\r\n";
  Arb1_clos(status);
  EXPECT_EQ(f.read("arb1"), expected);
  // Every written real reads back by the readers' rule.
  Arb1_open(status);
  EXPECT_DOUBLE_EQ(Arb1_rrea(3, "Myd", status), 12.346);
  EXPECT_DOUBLE_EQ(Arb1_rrea(3, "Myd", status), 0.0);
  EXPECT_DOUBLE_EQ(Arb1_rrea(3, "Myd", status), 12345.6);
  EXPECT_DOUBLE_EQ(Arb1_rrea(3, "Myd", status), 123456.7);
  Arb1_clos(status);
}

TEST(KeywordFiles, TextRoutines) {
  int status = -5;
  EXPECT_EQ(Strnzahl(6, "  12  E", 1, status), 12);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(Strnzahl(2, "-5", 1, status), 5);
  EXPECT_EQ(Strnzahl(9, "a 1 bb 23", 2, status), 23);
  EXPECT_EQ(Strnzahl(3, "1 2", 3, status), 0);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(Strnzahl(5, "abcde", 1, status), 0);
  EXPECT_EQ(status, 1);
  // Nine digits at most.
  EXPECT_EQ(Strnzahl(9, "123456789", 1, status), 123456789);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(Strnzahl(20, "12345678901234567890", 1, status), 0);
  EXPECT_EQ(status, 1);
  // Only text(1:n) counts.
  EXPECT_EQ(Strnzahl(3, " 24XX37", 1, status), 24);

  EXPECT_EQ(Strziff(5, "   7x"), 1);
  EXPECT_EQ(Strziff(5, "  x7 "), 0);
  EXPECT_EQ(Strziff(3, "   "), 0);

  EXPECT_EQ(Strpos(2, "ab", 6, "xabyab", 1), 2);
  EXPECT_EQ(Strpos(2, "ab", 6, "xabyab", 2), 5);
  EXPECT_EQ(Strpos(2, "ab", 6, "xabyab", 3), 0);
  EXPECT_EQ(Strpos(2, "aa", 4, "aaaa", 2), 2);  // from the character after the previous start
  EXPECT_EQ(Strpos(7, "xabyabz", 6, "xabyab", 1), 0);
}

TEST(KeywordFiles, SearchesThatEnd) {
  KeywordFolder f;
  // A result file without "EndError": reading with the blank key comes back
  // to the first line, which the line counter shows.
  f.write("arb3", {"BeginError", " 24  3 Fehler"});
  int status = 0;
  Arb3_open(status);
  Arb3_rtxt(10, "BeginError", status);
  EXPECT_EQ(Arb3_line_counter(), 2);
  Arb3_rtxt(1, " ", status);
  EXPECT_EQ(Arb3_line_counter(), 3);
  const std::string wrapped = Arb3_rtxt(1, " ", status);
  EXPECT_EQ(Arb3_line_counter(), 2);
  EXPECT_EQ(wrapped.substr(0, 10), "BeginError");
  Arb3_clos(status);

  // 1500 lines read without a hit and without coming back: not found.
  std::vector<std::string> many(keyword_search_limit + 100, "zz       =        1");
  f.write("arb1", many);
  Arb1_open(status);
  Arb1_rtxt(2, "Nd", status);
  EXPECT_EQ(status, keyword_missing);
  EXPECT_EQ(f.messages.back(), "ARB1 FEHLER: Schl\x81sselwort \"Nd\" nicht gefunden!\a");
  Arb1_clos(status);

  // A write that cuts the file below the line counter: the next search
  // still ends.
  f.write("arb1", {"a        =        1", "b        =        2", "c        =        3"});
  Arb1_open(status);
  Arb1_rtxt(1, "c", status);
  platform::records().rewind(41);
  Arb1_wint(1, "a", 5, status);
  status = keyword_quiet;
  Arb1_rtxt(1, "q", status);
  EXPECT_EQ(status, keyword_missing);
  Arb1_clos(status);
}

}  // namespace
