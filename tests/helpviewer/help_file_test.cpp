// The help files of the help viewer: what a file must look like, how a
// topic's text is laid into the viewer's column, and what the search and the
// index find; the shipped help files all read.
#include "helpviewer/help_file.h"

#include <gtest/gtest.h>

#include "helpviewer/help_install.h"
#include "tests/test_folder.h"

namespace {

using helpviewer::HelpFile;

// An empty message marks the text that must read; for the others parsing must fail. The message is
// searched for within the error, so the parser may put more text around it.
TEST(HelpFile, MalformedFilesAreRefusedWithTheirLine) {
  struct Case {
    const char* text;
    const char* message;  // "" for a file that reads
  };
  // The number of equals signs is the level of a topic, and it may grow by one at a time: level 3
  // straight after level 1 is refused. A title of blanks counts as none. A file without topics is
  // a fault of the whole file, so no line is named.
  const Case cases[] = {
      {"#! Titel\n= Eins\nText\n== Zwei\n@ Wort\n", ""},
      {"Text vorn\n= Eins\n", "Zeile 1: Text vor dem ersten Thema"},
      {"@ Wort\n= Eins\n", "Zeile 1: Text vor dem ersten Thema"},
      {"= Eins\n=== Drei\n", "Zeile 2: Thema \"Drei\" springt eine Ebene über"},
      {"= Eins\n==  \n", "Zeile 2: Thema ohne Titel"},
      {"# nur Kommentar\n", "keine Themen"},
  };
  for (const Case& c : cases) {
    HelpFile f;
    f.name = "probe.hlp";
    std::string error;
    const bool ok = helpviewer::parse_help_file(c.text, f, error);
    EXPECT_EQ(ok, std::string(c.message).empty()) << c.text;
    if (!ok) {
      EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
  }
}

// The text has CR LF line ends, unlike the other tests, and no CR may remain in titles, words or
// lines. Index words are separated by semicolons and lose the blanks around them; the comment line
// does not become text.
TEST(HelpFile, TopicsIndexAndTitle) {
  HelpFile f;
  f.name = "x.hlp";
  std::string error;
  ASSERT_TRUE(helpviewer::parse_help_file("#! Hilfe zur Stütze\r\n# Kommentar\r\n= Stütze\r\n@ Knicken; Länge\r\n"
                                          "Text eins\r\n== Lasten\r\nText zwei\r\n",
                                          f, error))
      << error;
  EXPECT_EQ(f.title, "Hilfe zur Stütze");
  ASSERT_EQ(f.topics.size(), 2u);
  EXPECT_EQ(f.topics[0].title, "Stütze");
  EXPECT_EQ(f.topics[0].index_words, (std::vector<std::string>{"Knicken", "Länge"}));
  EXPECT_EQ(f.topics[0].lines, std::vector<std::string>{"Text eins"});
  EXPECT_EQ(f.topics[1].level, 2);
}

// Neighbouring text lines are joined and wrapped anew: "Größe und Länge der" has 19 characters, so
// "Träger" moves down, where "Träger gehen weiter." fills exactly 20. List items and lines that
// begin with a blank are not joined, and a list item is cut at 20.
TEST(HelpFile, ParagraphsAreWrappedListsAndTablesKept) {
  helpviewer::Topic t;
  t.lines = {"Größe und Länge der Träger", "gehen weiter.", "", "- ein Punkt der Liste, lang genug zum Schneiden",
             " Tabelle  Spalte", "Ende"};
  const std::vector<std::string> lines = helpviewer::laid_out(t, 20);
  const std::vector<std::string> expected = {"Größe und Länge der", "Träger gehen weiter.", "",
                                             "- ein Punkt der List", " Tabelle  Spalte", "Ende"};
  EXPECT_EQ(lines, expected);
  // Counts characters, not bytes: in UTF-8 the first line takes 22 bytes for its 19 characters.
  for (const std::string& l : lines) EXPECT_LE(helpviewer::characters(l), 20u) << l;
}

// Only the first topic of a.hlp has both words, "KNICK" as the beginning of "Knicklänge". The
// topic in b.hlp has "Stütze" alone, so it is found only by the second search.
TEST(HelpFile, SearchNeedsEveryWordInAnyCaseAndTheIndexIsSorted) {
  std::vector<HelpFile> files(2);
  std::string error;
  files[0].name = "a.hlp";
  files[1].name = "b.hlp";
  ASSERT_TRUE(helpviewer::parse_help_file("= Stütze\n@ Zebra\nDie Knicklänge der STÜTZE.\n= Träger\n@ Auflager\n"
                                          "Ein Träger auf zwei Auflagern.\n",
                                          files[0], error));
  ASSERT_TRUE(helpviewer::parse_help_file("= Stirnplatte\n@ ähnlich\nSchrauben der Stütze.\n", files[1], error));
  const auto hits = helpviewer::search(files, "stütze KNICK");
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].file, 0u);
  EXPECT_EQ(hits[0].topic, 0u);
  EXPECT_EQ(helpviewer::search(files, "Stütze").size(), 2u);
  EXPECT_TRUE(helpviewer::search(files, "   ").empty());
  const auto index = helpviewer::index_of(files);
  ASSERT_EQ(index.size(), 3u);
  // By bytes the umlaut would come after Z; sorted as an a, without regard to case, it stands
  // before "Auflager" because h comes before u.
  EXPECT_EQ(index[0].word, "ähnlich") << "an umlaut sorts as its letter";
  EXPECT_EQ(index[1].word, "Auflager");
  EXPECT_EQ(index[2].word, "Zebra");
}

TEST(HelpFile, TheShippedHelpFilesRead) {
  // The help directory of an installation: every file the frame's help
  // commands name, and the program help files that helpquen.ini names.
  TestFolder dir;
  std::vector<std::string> written, errors;
  ASSERT_TRUE(helpviewer::install_help_files(QUENDRA_SOURCE_DIR "/data/help/hilfe", dir.path.string(), written, errors))
      << (errors.empty() ? "" : errors.front());
  // The spelling matters, capital O included, because the files are opened by these names and a
  // file system may tell the cases apart.
  for (const char* name : {"onld0000.hlp", "onld0012.hlp", "Onld0104.hlp", "onld0011.hlp", "kavo1.hlp", "kavo3.hlp",
                           "drelwik4.hlp", "textavo.hlp"}) {
    HelpFile f;
    std::string error;
    EXPECT_TRUE(helpviewer::read_help_file(dir.file(name), f, error)) << name << ": " << error;
    EXPECT_NE(f.title, f.name) << name << " has a title";
  }
  const std::string ini = dir.read("helpquen.ini");
  EXPECT_NE(ini.find("[K.418]\r\nname=kavo1.hlp"), std::string::npos) << ini;
  EXPECT_NE(ini.find("[K.206]\r\nname=drelwik4.hlp"), std::string::npos) << ini;
}

}  // namespace
