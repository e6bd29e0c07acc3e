// The shipped help files of the section masks: every message and field help
// that the masks show has its index record with lines of text in the help
// texts, and the plate masks' picture topics name their metafiles.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string shipped(const std::string& name) {
  std::ifstream in(std::string(QUENDRA_SOURCE_DIR) + "/data/masks/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ProskeinHelp, EveryTopicOfTheMasksIsInTheIndex) {
  const std::string index = shipped("proskein.num");
  const std::string lines = shipped("proskein.hlp");
  ASSERT_EQ(index.size() % 28, 0u);
  ASSERT_EQ(lines.size() % 78, 0u);
  const int line_count = static_cast<int>(lines.size() / 78);
  const int text_topics[] = {1,  3,  5,  6,  7,  9,  10, 11, 13, 15, 16, 17, 18, 19,
                             20, 21, 22, 23, 24, 25, 28, 29, 30, 31, 32, 35, 37, 99};
  for (const int t : text_topics) {
    SCOPED_TRACE(t);
    ASSERT_LE(static_cast<std::size_t>(t) * 28, index.size());
    const std::string record = index.substr(static_cast<std::size_t>(t - 1) * 28, 28);
    const int first = std::stoi(record.substr(0, 4)), last = std::stoi(record.substr(4, 4));
    EXPECT_GE(first, 1);
    EXPECT_GE(last, first);
    EXPECT_LE(last, line_count);
    // The help area lies on the screen: column + width - 1 <= 80.
    const int column = std::stoi(record.substr(20, 2)), width = std::stoi(record.substr(24, 2));
    EXPECT_LE(column + width - 1, 80);
  }
  const struct {
    int topic;
    const char* picture;
  } pictures[] = {{8, "psk_08.met"}, {12, "psk_12.met"}, {14, "psk_14.met"}};
  for (const auto& p : pictures) {
    SCOPED_TRACE(p.topic);
    const std::string record = index.substr(static_cast<std::size_t>(p.topic - 1) * 28, 28);
    EXPECT_EQ(record.substr(8, 12), std::string(p.picture) + std::string(12 - std::string(p.picture).size(), ' '));
    EXPECT_EQ(shipped(p.picture).substr(0, 15), "ANFANG METAFILE");
  }
}

}  // namespace
