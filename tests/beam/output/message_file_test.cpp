// The shipped message file kavo.err: its layout, a line for every code that
// the calculation gives, and every line found with its own text by both
// readers: the calculation's protocol (blank-separated integers) and the
// listing's error report (columns), on the file in the suite's character
// set as the installation holds it.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "beam/calc/kernel_model.h"
#include "beam/output/error_report.h"
#include "platform/system/codepage.h"
#include "tests/beam/output/listing_capture.h"

namespace {

using Lines = std::vector<std::string>;

Lines shipped() {
  Lines lines;
  std::ifstream in(std::string(QUENDRA_SOURCE_DIR) + "/data/kavo.err");
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

struct Entry {
  bool warning = false;
  int code2 = 0, code3 = 0, bit = 0;
  std::string text;  // UTF-8
};

// The line by its columns as the layout gives them.
Entry entry_of(const std::string& line) {
  Entry e;
  e.warning = line.substr(4, 2) == " 0";
  if (e.warning) {
    e.bit = std::stoi(line.substr(6, 4));
  } else {
    e.code2 = std::stoi(line.substr(4, 3));
    e.code3 = std::stoi(line.substr(7, 3));
  }
  e.text = line.substr(13);
  return e;
}

std::size_t characters(const std::string& utf8) { return platform::utf8_to_oem(utf8).size(); }

TEST(MessageFile, LayoutAndLengths) {
  for (const std::string& line : shipped()) {
    ASSERT_GE(line.size(), 14u) << line;
    EXPECT_EQ(line.substr(0, 4), "  20") << line;
    EXPECT_EQ(line.substr(10, 3), "   ") << line;
    EXPECT_NE(line[13], ' ') << line;
    const std::string head = line.substr(4, 6);
    const bool warning = head.substr(0, 2) == " 0";
    if (warning) {
      // the value in columns 7-10, right-aligned, a decimal number
      EXPECT_NE(head[5], ' ') << line;
      EXPECT_EQ(head.substr(2).find_first_not_of(" 0123456789"), std::string::npos) << line;
    } else {
      EXPECT_EQ(head.find_first_not_of(" 0123456789"), std::string::npos) << line;
    }
    const std::string text = line.substr(13);
    EXPECT_LE(characters(text), 150u) << line;
    std::istringstream words(text);
    for (std::string word; words >> word;) EXPECT_LE(characters(word), 65u) << word;
    // the protocol's reader takes the first word after the integers
    EXPECT_TRUE(text[0] < '0' || text[0] > '9') << line;
  }
}

TEST(MessageFile, EveryCodeHasALine) {
  std::set<std::pair<int, int>> errors;
  std::set<int> warnings;
  for (const std::string& line : shipped()) {
    const Entry e = entry_of(line);
    if (e.warning) EXPECT_TRUE(warnings.insert(e.bit).second) << line;
    else EXPECT_TRUE(errors.insert({e.code2, e.code3}).second) << line;
  }
  std::vector<std::pair<int, int>> codes;
  for (int d = 1; d <= 6; ++d) codes.emplace_back(0, d);
  for (int d = 1; d <= 25; ++d) codes.emplace_back(1, d);
  codes.emplace_back(1, 27);
  for (int d : {0, 1, 2, 3, 4, 5, 6, 7, 9, 11, 12, 13, 16}) codes.emplace_back(2, d);
  for (int d = 1; d <= 6; ++d) codes.emplace_back(3, d);
  for (int d = 1; d <= 3; ++d) codes.emplace_back(4, d);
  codes.emplace_back(5, 1);
  for (int d = 1; d <= 5; ++d) codes.emplace_back(6, d);
  for (const auto& c : codes) EXPECT_TRUE(errors.count(c)) << "20/" << c.first << "/" << c.second;
  for (int bit : {1, 2, 4, 16}) EXPECT_TRUE(warnings.count(bit)) << "Warnung " << bit;
}

// Each line's codes give that line's text in both readers; the line of
// value 16 serves the warning bit of every end-plate joint (bit 4 + i for
// joint i + 1): 16 gives it with the number 1, 64 with the number 3.
TEST(MessageFile, BothReadersFindEveryText) {
  Lines lines = shipped();
  std::vector<std::pair<Entry, std::string>> cases;  // the entry asked for, its line
  for (const std::string& line : lines) {
    Entry e = entry_of(line);
    if (e.bit == 16) {
      Entry third = e;
      third.bit = 64;
      const std::size_t at = third.text.find("##");
      ASSERT_NE(at, std::string::npos) << line;
      third.text.replace(at, 2, "3");
      e.text.replace(at, 2, "1");
      cases.emplace_back(third, line);
    }
    cases.emplace_back(e, line);
  }
  for (const auto& [e, line] : cases) {
    kavo2::Fehlersatz f;
    f.Code1 = 20;
    f.Code2 = e.code2;
    f.Code3 = e.code3;
    f.Warnung = e.bit;

    arb8_test::ListingCapture folder;
    std::string oem;
    for (const std::string& l : lines) oem += platform::utf8_to_oem(l) + "\r\n";
    folder.dir.write("kavo.err", oem);

    kavo2::Rechkern kern;
    kern.fehler = f;
    std::string protocol;
    kern.Fehltext("kavo.err", protocol);
    EXPECT_EQ(platform::oem_to_utf8(protocol), "\n " + e.text + "\n") << line;

    kavo3::report_error_record(0, f);
    std::string listed;
    for (const std::string& l : folder.lines()) {
      if (l.empty()) continue;
      if (!listed.empty()) listed += " ";
      listed += l;
    }
    EXPECT_EQ(platform::oem_to_utf8(listed), e.text) << line;
  }
}

}  // namespace
