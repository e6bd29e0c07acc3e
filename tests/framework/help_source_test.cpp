/*
 * Turns help source text into a list of topics with read_help_source and compares the bytes that
 * write_help_files makes of it, an index (.num) and a text file (.hlp) in a temporary folder. The
 * list keeps the order of the source; the writer sorts by topic number. Both report faults through
 * the error string.
 */
#include "framework/core/help_source.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/test_folder.h"

namespace {

// Binary mode keeps every byte, so sizes and offsets hold; a file that cannot be opened gives an
// empty string.
std::string file_text(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(HelpSource, TopicsBecomeIndexRecordsAndCodePageLines) {
  std::string error;
  const auto topics = framework::read_help_source(
      "# Kommentar\n"
      "@ -3\n"
      "Der Wert muß größer als 0 sein.\n"
      "zweite Zeile\n"
      "\n"
      "@ 2 bild stahtr16.met 45 3 33 12\n"
      "@ -1 10 9 62\n"
      "Erste Meldung\n",
      error);
  ASSERT_EQ(topics.size(), 3u) << error;
  EXPECT_EQ(topics[0].lines.size(), 2u);  // the trailing blank line is dropped
  const TestFolder folder;
  const std::filesystem::path dir = folder.path;
  ASSERT_TRUE(framework::write_help_files(dir, "probe", topics, error)) << error;
  // Records in index order 1, 2, 3; the lines of topic 1 first.
  EXPECT_EQ(file_text(dir / "probe.num"),
            "   1   1            10 962 1"
            "   0   0stahtr16.met45 33312"
            "   2   3             31176 2");
  const std::string hlp = file_text(dir / "probe.hlp");
  // Three records of 78 bytes: one line of topic 1, two of topic 3, none for the picture. Topic 3
  // thus starts at offset 78.
  ASSERT_EQ(hlp.size(), 3u * 78u);
  // The literal is split because "\xe1" would take the following "e" as another hex digit.
  EXPECT_EQ(hlp.substr(78, 31), "Der Wert mu\xe1 gr\x94\xe1" "er als 0 sein.");
  // A shorter source leaves no records of the longer file behind.
  ASSERT_TRUE(framework::write_help_files(dir, "probe", {topics[2]}, error)) << error;
  EXPECT_EQ(file_text(dir / "probe.hlp").size(), 78u);
}

TEST(HelpSource, FaultsAreNamed) {
  struct Case {
    const char* source;
    const char* fault;
  } cases[] = {
      {"@ -1\na\n@ 1\nb\n", "doppelt"},         // the index record of 1 twice
      {"Text\n@ -1\n", "vor dem ersten"},        // text without a topic
      {"@ x\n", "nicht lesbar"},                 // no number
      {"@ 2 bild name.met 1 2 3\n", "nicht lesbar"},  // a picture without its height
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_TRUE(framework::read_help_source(c.source, error).empty()) << c.source;
    EXPECT_NE(error.find(c.fault), std::string::npos) << c.source << ": " << error;
  }
  std::string error;
  // The last number is the width, 10; the text has 11 characters. Reading accepts this, only
  // writing refuses it.
  const auto wide = framework::read_help_source("@ -1 3 11 10\nelf Zeichen\n", error);
  ASSERT_EQ(wide.size(), 1u);
  const TestFolder folder;
  EXPECT_FALSE(framework::write_help_files(folder.path, "wide_probe", wide, error));
  EXPECT_NE(error.find("breiter als 10"), std::string::npos) << error;
}

}  // namespace
