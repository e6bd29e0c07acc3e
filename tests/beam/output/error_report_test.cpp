// The error report of the listing: which texts of the message file it
// prints for an error record, and whether the listing goes on; the line
// breaking of the texts; the bit test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "beam/output/error_report.h"
#include "beam/output/kavo3com.h"
#include "tests/beam/output/listing_capture.h"

namespace {

using namespace kavo3;
using arb8_test::ListingCapture;
using Lines = std::vector<std::string>;

// A message file of its own: two errors, the warnings 1, 2, 4 and 6 (6 shares
// bits with 2 and 4), the line of the end-plate joints (value 16, for every
// bit from 4 up), a line of another program, a line that does not read.
const char* const messages =
    "  20  3  5   Ergebnisdatei unvollständig\n"
    "  20 0   2   Warnung zwei\n"
    "  20  5  1   Nachweise fehlgeschlagen\n"
    "  21  3  5   Meldung eines anderen Programms\n"
    "  20 0   1   Warnung eins\n"
    "  20 0  16   Stoß ## nicht bemessen\n"
    "  20 0   6   Warnung sechs\n"
    "  20  x  y   keine Zahlen\n"
    "  20 0   4   Warnung vier\n";

Fehlersatz record(std::int32_t code2, std::int32_t code3, std::int32_t warning) {
  Fehlersatz f;
  f.Code1 = 20;
  f.Code2 = code2;
  f.Code3 = code3;
  f.Warnung = warning;
  return f;
}

TEST(Kavo_er, TextsAndStop) {
  struct Case {
    const char* what;
    int mode;
    Fehlersatz fehler;
    bool message_file;
    int stop;
    Lines printed;
    int warning_2;
  };
  const Case cases[] = {
      {"20/3/5 without warnings", 0, record(3, 5, 0), true, 1, {"", "Ergebnisdatei unvollständig"}, 0},
      {"warnings 6: codes 2, 6 and 4 in file order",
       0,
       record(0, 0, 6),
       true,
       0,
       {"", "Warnung zwei", "", "Warnung sechs", "", "Warnung vier"},
       1},
      {"mode -2 with bit 32: the joints' line with the number 2", -2, record(0, 0, 32), true, 1,
       {"", "Stoß 2 nicht bemessen"}, 0},
      {"mode -2 with bit 16: nothing", -2, record(0, 0, 16), true, 0, {}, 0},
      {"warnings 16 and 64: joints 1 and 3 from the joints' line",
       0,
       record(0, 0, 16 | 64),
       true,
       0,
       {"", "Stoß 1 nicht bemessen", "", "Stoß 3 nicht bemessen"},
       0},
      {"mode 1 with an error: no message file needed", 1, record(3, 5, 0), false, 1, {}, 0},
      {"mode 1 with a warning", 1, record(0, 0, 4), false, 0, {}, 0},
      {"error with warning 4: its text, the warnings sharing bit 4, then stop",
       0,
       record(5, 1, 4),
       true,
       1,
       {"", "Nachweise fehlgeschlagen", "", "Warnung sechs", "", "Warnung vier"},
       0},
      {"unknown code", 0, record(3, 77, 0), true, 1, {"", "Fehler 20/3/77 (kein Text in kavo.err)"}, 0},
      {"unknown code with warning 1",
       0,
       record(3, 77, 1),
       true,
       1,
       {"", "Fehler 20/3/77 (kein Text in kavo.err)", "", "Warnung eins"},
       0},
      {"message file missing", 0, record(3, 5, 0), false, 1, {"", "Die Meldungsdatei kavo.err fehlt."}, 0},
      {"no remark", 0, Fehlersatz{}, false, 0, {}, 0},
  };
  for (const Case& c : cases) {
    ListingCapture listing;
    if (c.message_file) listing.dir.write("kavo.err", messages);
    kavo3com.warning_2_printed = 7;
    EXPECT_EQ(report_error_record(c.mode, c.fehler), c.stop) << c.what;
    EXPECT_EQ(listing.lines(), c.printed) << c.what;
    EXPECT_EQ(kavo3com.warning_2_printed, c.warning_2) << c.what;
  }
}

// Lines of at most 65 characters: a 100-character text with a blank in
// column 60 gives columns 1-59 and the rest; a text of 66 characters breaks
// at its last blank before column 67; a word of 70 characters is cut after
// its 65th.
TEST(Erzeile, BreaksAtTheLastBlank) {
  struct Case {
    const char* what;
    std::string text;
    Lines printed;
  };
  const std::string a59(59, 'a'), b40(40, 'b');
  const std::string w70(70, 'w');
  const Case cases[] = {
      {"100 characters, blank at 60", a59 + " " + b40, {a59, b40}},
      {"65 characters", std::string(65, 'c'), {std::string(65, 'c')}},
      {"66 characters, blank at 66", std::string(65, 'd') + " " + "e", {std::string(65, 'd'), "e"}},
      {"a word above 65", w70, {w70.substr(0, 65), w70.substr(65)}},
      {"blank text", std::string(150, ' '), {""}},
  };
  for (const Case& c : cases) {
    ListingCapture listing;
    Erzeile(c.text);
    EXPECT_EQ(listing.lines(), c.printed) << c.what;
  }
}

TEST(Bittest, CommonBits) {
  EXPECT_EQ(Bittest(6, 2), 1);
  EXPECT_EQ(Bittest(6, 4), 1);
  EXPECT_EQ(Bittest(6, 1), 0);
  EXPECT_EQ(Bittest(6, 9), 0);
  EXPECT_EQ(Bittest(static_cast<std::int32_t>(0x80000000u), static_cast<std::int32_t>(0x80000001u)), 1);
  EXPECT_EQ(Bittest(0, -1), 0);
}

}  // namespace
