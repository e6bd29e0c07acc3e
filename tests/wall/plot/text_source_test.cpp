// The source of the numbered texts and the files written from it: the lines
// of the source, the records of "kuvi.rnn" and the texts as Extvel hands
// them out; the shipped source fits both programs.
#include <gtest/gtest.h>

#include <string>

#include "platform/system/codepage.h"
#include "platform/system/files.h"
#include "tests/wall/plot/plot_fixture.h"

namespace {

using plot_test::PlotProject;

TEST(TextSource, LinesOfTheSource) {
  struct Case {
    const char* source;
    int number;
    const char* text;  // nullptr: the source is refused
  };
  const Case cases[] = {
      {"708 Eingabeliste  x100:\n", 708, "Eingabeliste  x100:"},
      {"# Kommentar\n\n711    Höhe [m]\n", 711, "   Höhe [m]"},   // leading blanks belong to the text
      {"712 \"Wand  \"\r\n", 712, "Wand  "},                    // quotes keep trailing blanks
      {"713\n", 713, ""},                                       // the empty text
      {"Text ohne Nummer\n", 0, nullptr},
      {"0 null\n", 0, nullptr},
      {"12x Text\n", 0, nullptr},
      {"5 a\n5 b\n", 0, nullptr},                                // number repeated
      {"6 Zeichen \u20ac außerhalb\n", 0, nullptr},             // no euro sign in code page 850
  };
  for (const Case& c : cases) {
    wall::NumberedTexts texts;
    std::string error;
    const bool read = wall::read_text_source(c.source, texts, error);
    EXPECT_EQ(read, c.text != nullptr) << c.source << error;
    if (!read) {
      EXPECT_NE(error.find("Zeile"), std::string::npos) << c.source;
      continue;
    }
    ASSERT_EQ(texts.size(), 1u) << c.source;
    EXPECT_EQ(texts.begin()->first, c.number);
    EXPECT_EQ(texts.begin()->second, c.text);
  }
  // 79 characters of code page 850 fit a record with its NUL, 80 do not.
  wall::NumberedTexts texts;
  std::string error;
  EXPECT_TRUE(wall::read_text_source("1 " + std::string(78, 'a') + "ä\n", texts, error)) << error;
  EXPECT_FALSE(wall::read_text_source("1 " + std::string(79, 'a') + "ä\n", texts, error));
}

TEST(TextSource, RecordsOfTheTextFile) {
  wall::NumberedTexts texts;
  std::string error;
  ASSERT_TRUE(wall::read_text_source("3 Bö\n1 A\n", texts, error)) << error;
  const std::string bytes = wall::text_records(texts);
  // Three records: "A", the empty text 2, "Bö" with ö as 0x94; each ended by
  // a NUL and filled with blanks.
  ASSERT_EQ(bytes.size(), 240u);
  EXPECT_EQ(bytes.substr(0, 80), std::string("A\0", 2) + std::string(78, ' '));
  EXPECT_EQ(bytes.substr(80, 80), std::string(1, '\0') + std::string(79, ' '));
  EXPECT_EQ(bytes.substr(160, 80), std::string("B\x94\0", 3) + std::string(77, ' '));
}

class TextFiles : public PlotProject {};

TEST_F(TextFiles, TheProgramsReadWhatTheWriterWrote) {
  load_texts("2 Bodenkennwerte für Schicht\n4 \"  Nr.  \"\n");
  EXPECT_EQ(fixture::read_bytes(program_dir / "kuvi.sqn"), "    4\r\n");
  EXPECT_EQ(txtvel.text_count, 4);
  EXPECT_EQ(wall::text_of(2), platform::utf8_to_oem("Bodenkennwerte für Schicht"));
  EXPECT_EQ(wall::text_of(3), "");
  EXPECT_EQ(wall::text_of(4), "  Nr.  ");
}

TEST(ShippedTexts, TheSourceReadsAndFitsBothPrograms) {
  const platform::FileBytes source =
      platform::read_host_file_bytes(std::filesystem::path(QUENDRA_SOURCE_DIR) / "data" / "texts" / "kuvi.txt");
  ASSERT_EQ(source.status, platform::ReadStatus::ok);
  wall::NumberedTexts texts;
  std::string error;
  ASSERT_TRUE(wall::read_text_source(source.bytes, texts, error)) << error;
  ASSERT_FALSE(texts.empty());
  // kuvi2 accepts 1300 texts, kuvi1 1400; both read the same file.
  EXPECT_LE(texts.rbegin()->first, 1300);
  // The conversion's progress texts, followed by a five-digit count, fit
  // the 25 characters of the batch progress window.
  for (int n : {708, 709}) {
    ASSERT_TRUE(texts.count(n)) << n;
    EXPECT_LE(platform::utf8_to_oem(texts[n]).size() + 5, 25u) << n;
  }
}

}  // namespace
