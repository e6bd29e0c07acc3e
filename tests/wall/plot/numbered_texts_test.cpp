// The numbered texts: the index and text files written here byte by byte,
// opened by Intxtn and handed out by Extvel with its cache.
#include <gtest/gtest.h>

#include <string>

#include "tests/wall/plot/plot_fixture.h"

namespace {

using plot_test::PlotProject;

class NumberedTexts : public PlotProject {
 protected:
  // "kuvi.sqn" with the count, "kuvi.rnn" with the records as given (each
  // padded with blanks to 80 bytes unless it is 80 already).
  void write_files(int count, const std::vector<std::string>& records) {
    std::string sqn = std::to_string(count);
    sqn = std::string(5 - sqn.size(), ' ') + sqn + "\r\n";
    fixture::write_bytes(program_dir / "kuvi.sqn", sqn);
    std::string rnn;
    for (std::string r : records) {
      r.resize(80, ' ');
      rnn += r;
    }
    fixture::write_bytes(program_dir / "kuvi.rnn", rnn);
  }
  void open(int capacity = 1300, int pool = 9800) {
    txtvel.text_capacity = capacity;
    txtvel.pool_size = pool;
    wall::Intxtn();
  }
  struct Got {
    std::string text;
    int len = -1;
  };
  static Got get(int n, std::size_t variable = 80) {
    Got g;
    g.text.assign(variable, '#');
    wall::Extvel(n, g.text, g.len);
    return g;
  }
};

TEST_F(NumberedTexts, CountUpToTheCapacityIsAcceptedOneMoreStops) {
  struct Case {
    int count;
    bool stops;
  };
  const Case cases[] = {{1300, false}, {1301, true}};
  for (const Case& c : cases) {
    write_files(c.count, {"Erdruck\0"});
    host.boxes.clear();
    bool stopped = false;
    try {
      open(1300);
    } catch (const fixture::Stopped& s) {
      stopped = true;
      EXPECT_EQ(s.exit_code, 1);
    }
    EXPECT_EQ(stopped, c.stops) << c.count;
    if (c.stops) {
      ASSERT_EQ(host.boxes.size(), 1u);
      EXPECT_EQ(host.boxes[0].text,
                "Fehler: Anzahl der Texte ueberschreitet die moegliche\n        Anzahl von 1300: 1301");
    } else {
      EXPECT_TRUE(host.boxes.empty());
      EXPECT_EQ(txtvel.text_count, 1300);
    }
    platform::records().close_all();
  }
}

TEST_F(NumberedTexts, TextsOutsideTheFileAreEmpty) {
  write_files(2, {std::string("Wand\0", 5), std::string("Sohle\0", 6)});
  open();
  for (int n : {0, -1, 3}) {
    const Got g = get(n);
    EXPECT_EQ(g.len, 0) << n;
    EXPECT_EQ(g.text[0], '\0') << n;
  }
  const Got g = get(2);
  EXPECT_EQ(g.len, 5);
  EXPECT_EQ(g.text.substr(0, 6), std::string("Sohle\0", 6));
}

TEST_F(NumberedTexts, TerminatorsAndTheTextWithout) {
  // Record 1 ends with 0xFF, record 2 holds 80 characters and no
  // terminator, record 3 a NUL with garbage after it.
  const std::string full(80, 'x');
  write_files(3, {std::string("B\x94schung\xFF", 9), full, std::string("Anker\0Rest", 10)});
  open();
  for (int request = 1; request <= 2; ++request) {  // from the file, then from the cache
    const Got a = get(1);
    EXPECT_EQ(a.len, 8) << request;
    EXPECT_EQ(a.text.substr(0, 9), std::string("B\x94schung\0", 9)) << request;
    const Got b = get(2);
    EXPECT_EQ(b.len, 80) << request;
    EXPECT_EQ(b.text, full) << request;  // no room for a terminator in 80 characters
    const Got wide = get(2, 100);
    EXPECT_EQ(wide.len, 80) << request;
    EXPECT_EQ(wide.text[80], '\0') << request;
    EXPECT_EQ(wall::Strlen(b.text), 80) << request;
    EXPECT_EQ(wall::text_of(3), "Anker") << request;
  }
  // Each costs its length and a NUL in the cache: 9 + 81 + 6.
  EXPECT_EQ(txtvel.pool_used, 9 + 81 + 6);
}

TEST_F(NumberedTexts, ATextIsReadFromTheFileOnceWhileTheCacheHoldsIt) {
  write_files(1, {std::string("alt\0", 4)});
  open();
  EXPECT_EQ(wall::text_of(1), "alt");
  // The file changes under the program: the cached copy is handed out.
  write_files(1, {std::string("neu\0", 4)});
  EXPECT_EQ(wall::text_of(1), "alt");
}

TEST_F(NumberedTexts, ATextThatDoesNotFitEmptiesTheCacheFirst) {
  // 120 texts of 80 characters fill 120 x 81 = 9720 characters; text 121
  // has 79. At 9720, 9720 + 79 + 1 is not below 9800: the cache is emptied
  // and holds text 121 alone. With text 120 one character shorter the pool
  // is at 9719 and 9719 + 80 = 9799 still fits.
  for (int shorter = 0; shorter <= 1; ++shorter) {
    std::vector<std::string> records(120, std::string(80, 'a'));
    if (shorter == 1) records[119] = std::string(79, 'a') + '\0';
    records.push_back(std::string(79, 'b') + '\0');
    write_files(121, records);
    open();
    for (int n = 1; n <= 120; ++n) wall::text_of(n);
    EXPECT_EQ(txtvel.pool_used, 9720 - shorter);
    EXPECT_EQ(wall::text_of(121), std::string(79, 'b'));
    if (shorter == 0) {
      EXPECT_EQ(txtvel.pool_used, 80);
      EXPECT_EQ(txtvel.text_offset[120], 1);
      EXPECT_EQ(txtvel.text_offset[0], 0);
    } else {
      EXPECT_EQ(txtvel.pool_used, 9799);
      EXPECT_EQ(txtvel.text_offset[120], 9720);
      EXPECT_EQ(txtvel.text_offset[0], 1);
    }
    platform::records().close_all();
  }
}

TEST_F(NumberedTexts, StrlenStopsAtTheTerminatorOrTheTextsEnd) {
  struct Case {
    std::string text;
    int length;
  };
  const Case cases[] = {{std::string("Wand\0xx", 7), 4},
                        {std::string("Wand\xFFxx", 7), 4},
                        {"Wand", 4},
                        {std::string(300, 'x'), 255},
                        {"", 0}};
  for (const Case& c : cases) EXPECT_EQ(wall::Strlen(c.text), c.length) << c.text.size();
}

}  // namespace
