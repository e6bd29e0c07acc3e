// The print-list reader on sound and damaged lines, and the pages it gives:
// page breaks, keep-together blocks, repeated table heads, headings for the
// outline, the lines reserved for a drawing. A fuzz run over mutated print
// lists checks that any bytes give pages within their bounds.
#include <gtest/gtest.h>

#include <random>

#include "textavo/control_codes.h"
#include "textavo/page_layout.h"
#include "textavo/print_list_reader.h"
#include "textavo_fixture.h"

namespace {

using textavo::lay_out;
using textavo::read_print_list;
using textavo_fixture::record;

// Numbers the lines from 1, so a line's text tells its place in the input: "Zeile 57" at the top
// of a page proves that 56 lines came before it.
std::string lines(int n, const std::string& stem) {
  std::string text;
  for (int k = 1; k <= n; ++k) text += stem + " " + std::to_string(k) + "\r\n";
  return text;
}

// Counts every byte except the UTF-8 continuation bytes 10xxxxxx. "ä" is C3 A4: C3 counts, A4 does
// not, so the result is 1. The page width is a limit in characters, and a byte count would reject
// sound lines with umlauts or box lines.
std::size_t characters(const std::string& utf8) {
  std::size_t n = 0;
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
  return n;
}

// Mixes CR LF, a bare LF and a last line without an end; each of the six lines must give one item.
// Trailing blanks go, so " " becomes an empty text, while the blanks inside "1.01   Träger" stay.
// The texts are compared as OEM bytes, because the reader does not convert them.
TEST(PrintListReader, LinesAndRecords) {
  const std::string bytes = record(30, 0, "POSITIONSBESCHREIBUNG") + "\r\n" + " \r\n" +
                            platform::utf8_to_oem("POS.: 1.01   Träger") + "   \r\n" + record(9, 5) + "\n" +
                            record(25, 0, "dat0001.101") + "\r\n" + "letzte Zeile ohne Zeilenende";
  const textavo::PrintList list = read_print_list(bytes);
  EXPECT_TRUE(list.notes.empty());
  ASSERT_EQ(list.items.size(), 6u);
  EXPECT_TRUE(list.items[0].control);
  EXPECT_EQ(list.items[0].code, 30);
  EXPECT_EQ(list.items[0].sub_code, 0);
  EXPECT_EQ(list.items[0].text, "POSITIONSBESCHREIBUNG");
  EXPECT_EQ(list.items[1].text, "");
  EXPECT_EQ(list.items[2].text, platform::utf8_to_oem("POS.: 1.01   Träger"));
  EXPECT_EQ(list.items[3].code, 9);
  EXPECT_EQ(list.items[3].sub_code, 5);
  EXPECT_EQ(list.items[4].text, "dat0001.101");
  EXPECT_EQ(list.items[5].text, "letzte Zeile ohne Zeilenende");
  // Line numbers count from 1, unlike the index of the items.
  EXPECT_EQ(list.items[5].line_number, 6);
}

TEST(PrintListReader, DamagedLinesGiveANoteAndReadingGoesOn) {
  struct Case {
    std::string line;
    bool kept;              // an item is made of it
    const char* text;       // its text
    const char* note_part;  // nullptr: no note
  };
  // A record is a backslash, three numbers of four columns each, and the text, whose length is the
  // third number. Without usable numbers, or with a negative length, the line is dropped. A length
  // past the end of the line keeps what is there ("99kurz" gives "kurz"), and a text over 80
  // characters is cut. An unknown code or a negative sub code is no damage and gives no note.
  const Case cases[] = {
      {"\\  3X   0   1 ", false, "", "ungültigen Zahlen"},
      {"\\  30   0", false, "", "ungültigen Zahlen"},
      {"\\", false, "", "ungültigen Zahlen"},
      {"\\  30   0  -5abc", false, "", "ungültigen Zahlen"},
      {"\\  30        5abcde", false, "", "ungültigen Zahlen"},
      {"\\  30   0  99kurz", true, "kurz", "über das Zeilenende"},
      {"\\  25   0 200" + std::string(200, 'x'), true, "xxxxxxxx", "länger als 80"},
      {std::string(100, 'a'), true, "aaaaaaaa", "länger als 80"},
      {std::string("mit\0NUL", 7), true, "mit", nullptr},
      {"\\  77  -3   2ab", true, "ab", nullptr},
  };
  for (const Case& c : cases) {
    const textavo::PrintList list = read_print_list("vorher\r\n" + c.line + "\r\nnachher\r\n");
    ASSERT_EQ(list.items.size(), c.kept ? 3u : 2u) << c.line;
    EXPECT_EQ(list.items.front().text, "vorher");
    EXPECT_EQ(list.items.back().text, "nachher");
    if (c.kept) {
      // Compares only the beginning, since the table holds 8 characters of the texts that are cut
      // at 80.
      EXPECT_EQ(list.items[1].text.substr(0, std::string(c.text).size()), c.text) << c.line;
      EXPECT_LE(list.items[1].text.size(), 80u) << c.line;
    }
    if (c.note_part) {
      ASSERT_EQ(list.notes.size(), 1u) << c.line;
      EXPECT_NE(list.notes[0].find(c.note_part), std::string::npos) << list.notes[0];
      EXPECT_NE(list.notes[0].find("Zeile 2"), std::string::npos) << list.notes[0];
    } else {
      EXPECT_TRUE(list.notes.empty()) << c.line;
    }
  }
}

TEST(ControlCodes, OneMeaningPerCode) {
  using textavo::Control;
  EXPECT_EQ(textavo::meaning_of(1), Control::part_begins);
  EXPECT_EQ(textavo::meaning_of(30), Control::heading);
  EXPECT_EQ(textavo::meaning_of(25), Control::play_picture);
  // Codes without an effect and numbers outside the known range, negative ones included, must end
  // in the same harmless meaning.
  for (int code : {12, 23, 26, 0, 99, -1, 1000}) EXPECT_EQ(textavo::meaning_of(code), Control::nothing) << code;
}

TEST(PageLayout, FullPagesBreak) {
  const textavo::Report r = lay_out(read_print_list(lines(120, "Zeile")), 56);
  // 120 lines at 56 a page are 56 + 56 + 8.
  ASSERT_EQ(r.pages.size(), 3u);
  EXPECT_EQ(r.pages[0].lines.size(), 56u);
  EXPECT_EQ(r.pages[1].lines.front().text, "Zeile 57");
  EXPECT_EQ(r.pages[2].lines.size(), 8u);
}

TEST(PageLayout, PartsAndKeepTogether) {
  // A part at the top of a page opens no empty page; after lines it does.
  textavo::Report r = lay_out(read_print_list(record(1, 0) + "\n" + lines(3, "a") + record(1, 0) + "\n" + "b\n"), 56);
  ASSERT_EQ(r.pages.size(), 2u);
  EXPECT_EQ(r.pages[0].lines.size(), 3u);
  EXPECT_EQ(r.pages[1].lines[0].text, "b");
  // 50 lines, then a block of 7 kept together: 6 lines are left, so a new page.
  r = lay_out(read_print_list(lines(50, "a") + record(9, 7) + "\n" + lines(7, "b")), 56);
  ASSERT_EQ(r.pages.size(), 2u);
  EXPECT_EQ(r.pages[0].lines.size(), 50u);
  EXPECT_EQ(r.pages[1].lines[0].text, "b 1");
  // A block of 6 fits.
  r = lay_out(read_print_list(lines(50, "a") + record(9, 6) + "\n" + lines(6, "b")), 56);
  EXPECT_EQ(r.pages.size(), 1u);
  // An endless run of keep-together records longer than a page: one page
  // break at most, no loop.
  std::string run = "a\n";
  // Each record asks for 100 to 106 lines, more than a whole page, so no page break can ever
  // satisfy it.
  for (int k = 0; k < 20000; ++k) run += record(9, 100 + k % 7) + "\n";
  r = lay_out(read_print_list(run + "b\n"), 56);
  ASSERT_EQ(r.pages.size(), 2u);
  // The break comes once, after "a"; on the page that is still empty the remaining records must
  // not break again, so "b" stands alone there.
  EXPECT_EQ(r.pages[1].lines.size(), 1u);
}

// Page 1 holds 10 lines, the head of 2 and 44 rows, together 56. Page 2 repeats the head and takes
// rows 45 to 60, which makes 18 lines, so 38 of the "nach" lines fit and page 3 begins with "nach
// 39".
TEST(PageLayout, TableHeadRepeatedOnTheContinuationPage) {
  const std::string bytes = lines(10, "vor") + record(13, 0) + "\n" + "Kopf 1\nKopf 2\n" + record(14, 0) + "\n" +
                            lines(60, "Reihe") + record(15, 0) + "\n" + lines(60, "nach");
  const textavo::Report r = lay_out(read_print_list(bytes), 56);
  ASSERT_EQ(r.pages.size(), 3u);
  EXPECT_EQ(r.pages[0].lines[10].text, "Kopf 1");
  EXPECT_EQ(r.pages[0].lines.back().text, "Reihe 44");
  EXPECT_EQ(r.pages[1].lines[0].text, "Kopf 1");
  EXPECT_EQ(r.pages[1].lines[1].text, "Kopf 2");
  EXPECT_EQ(r.pages[1].lines[2].text, "Reihe 45");
  // After the table ends its head is not repeated any more.
  EXPECT_EQ(r.pages[2].lines[0].text, "nach 39");
}

TEST(PageLayout, HeadingsVersionAndCodesWithoutEffect) {
  const std::string bytes = record(21, 0, "4.50c") + "\n" + "a\n" + record(30, 0, "Schnittgrößen") + "\n" +
                            record(12, 2) + "\n" + record(23, 1) + "\n" + record(26, 0) + "\n" + record(88, 4, "x") +
                            "\n" + record(2, 0) + "\n" + "b\n";
  const textavo::Report r = lay_out(read_print_list(bytes), 56);
  EXPECT_EQ(r.version, "4.50c");
  ASSERT_EQ(r.pages.size(), 1u);
  // Only "a", the heading and "b" become lines; the version record and the codes without effect,
  // even the one with the text "x", take no room.
  ASSERT_EQ(r.pages[0].lines.size(), 3u);
  EXPECT_TRUE(r.pages[0].lines[1].emphasised);
  EXPECT_EQ(r.pages[0].lines[1].text, "Schnittgrößen");
  EXPECT_EQ(r.pages[0].lines[2].text, "b");
  ASSERT_EQ(r.outline.size(), 1u);
  EXPECT_EQ(r.outline[0].title, "Schnittgrößen");
  // Page and line of an outline entry count from 0: the heading is the second line of the first
  // page.
  EXPECT_EQ(r.outline[0].page, 0);
  EXPECT_EQ(r.outline[0].line, 1);
}

TEST(PageLayout, DrawingInItsReservedLines) {
  // Of the three window records only the one with sub code 5 carries the 79 expected below as the
  // right edge. Record 24 reserves the lines and record 25 names the file that is drawn in them.
  const std::string picture = record(27, 15, "80 6 8 12 0") + "\n" + record(27, 5, "1 12 79 1 25 80") + "\n" +
                              record(27, 99) + "\n" + record(24, 12) + "\n" + record(25, 0, "dat0001.101") + "\n";
  // 40 lines leave 16: the drawing fits.
  textavo::Report r = lay_out(read_print_list(lines(40, "a") + picture + "b\n"), 56);
  ASSERT_EQ(r.pages.size(), 1u);
  ASSERT_EQ(r.pages[0].pictures.size(), 1u);
  const textavo::PagePicture& p = r.pages[0].pictures[0];
  EXPECT_EQ(p.first_line, 40);
  EXPECT_EQ(p.lines, 12);
  EXPECT_EQ(p.window.left, 1);
  EXPECT_EQ(p.window.right, 79);
  EXPECT_EQ(p.file, "dat0001.101");
  // The reserved lines are entries of the page like any others: 40 + 12 puts "b" at index 52.
  EXPECT_EQ(r.pages[0].lines[52].text, "b");
  // 50 lines leave 6: the drawing goes to the next page.
  r = lay_out(read_print_list(lines(50, "a") + picture), 56);
  ASSERT_EQ(r.pages.size(), 2u);
  ASSERT_EQ(r.pages[1].pictures.size(), 1u);
  EXPECT_EQ(r.pages[1].pictures[0].first_line, 0);
  // Without a window line: the full width.
  r = lay_out(read_print_list(record(24, 5) + "\n" + record(25, 0, "x.101") + "\n"), 56);
  EXPECT_EQ(r.pages[0].pictures[0].window.left, 1);
  EXPECT_EQ(r.pages[0].pictures[0].window.right, 80);
  EXPECT_EQ(r.pages[0].pictures[0].lines, 5);
}

// Any bytes, however mutated, give at least one page, no page longer than
// its lines, no line wider than 80 characters, pictures within their page.
TEST(PageLayout, FuzzedPrintListsStayWithinThePage) {
  std::string seed;
  for (int k = 0; k < 30; ++k) seed += "Zeile " + std::to_string(k) + " mit Text ─┼─\r\n";
  seed += record(13, 0) + "\r\nKopf\r\n" + record(14, 0) + "\r\n" + lines(70, "Reihe") + record(15, 0) + "\r\n";
  seed += record(30, 0, "Überschrift") + "\r\n" + record(9, 30) + "\r\n" + record(24, 12) + "\r\n" +
          record(27, 5, "1 12 79 1 25 80") + "\r\n" + record(25, 0, "dat0001.101") + "\r\n" + record(1, 0) + "\r\n";
  // A fixed seed, so that a failing run number comes up again when the test is repeated.
  std::mt19937 random(15);
  for (int run = 0; run < 3000; ++run) {
    std::string bytes = seed;
    const int mutations = 1 + static_cast<int>(random() % 12);
    // A cut at position 0 can empty the text, and the remainder by a size of 0 below would be
    // undefined.
    for (int m = 0; m < mutations && !bytes.empty(); ++m) {
      const std::size_t at = random() % bytes.size();
      switch (random() % 5) {
        case 0: bytes[at] = static_cast<char>(random() % 256); break;
        // The 15 characters that records and line ends are made of, so that many mutations hit the
        // number columns and the line structure instead of plain text.
        case 1: bytes.insert(at, 1, "\\0123456789 -\r\n"[random() % 15]); break;
        case 2: bytes.erase(at, 1 + random() % 20); break;
        // Up to 199 equal letters, enough to push a line past the 80 characters.
        case 3: bytes.insert(at, std::string(random() % 200, static_cast<char>('a' + random() % 26))); break;
        case 4: bytes.resize(at); break;
      }
    }
    const textavo::Report r = lay_out(read_print_list(bytes), 56);
    ASSERT_GE(r.pages.size(), 1u);
    for (const textavo::Page& page : r.pages) {
      ASSERT_LE(page.lines.size(), 56u) << "run " << run;
      for (const textavo::PageLine& line : page.lines) ASSERT_LE(characters(line.text), 80u) << "run " << run;
      for (const textavo::PagePicture& p : page.pictures) {
        ASSERT_GE(p.first_line, 0);
        ASSERT_LE(p.first_line + p.lines, 56) << "run " << run;
        ASSERT_LE(p.window.left, p.window.right);
      }
    }
  }
}

}  // namespace
