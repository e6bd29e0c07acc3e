// The batch list "stap": the list the batch writes for one position, and
// the count and share of started positions the progress window shows.
#include "positions/batch_list.h"

#include <gtest/gtest.h>

#include <string>

#include "incl/commal.h"
#include "incl/qwmeta.h"
#include "positions/temporary_save.h"
#include "tests/positions/positions_fixture.h"

namespace {

using namespace positions;
namespace fs = std::filesystem;

class BatchList : public positions_fixture::Project {
 protected:
  std::string stap() const { return fixture::read_bytes(program_dir / "STAP"); }
};

TEST_F(BatchList, OnePositionInRecordOneAndFiftyNineEmptyRecords) {
  ASSERT_TRUE(write_batch_list(commal.unit_batch_list, Text<16>("1.03"), Text<5>("K.990"), 3));
  // A record is 36 characters: name 16, code 5, number 4, start mark 4 and 7 blanks. An empty one
  // has x in the first 25 and blanks from the mark on, so the list is 60 * 36 = 2160 bytes long.
  std::string expected = "1.03            K.990   3   0       ";
  for (int r = 2; r <= 60; ++r) expected += "xxxxxxxxxxxxxxxxxxxxxxxxx           ";
  EXPECT_EQ(stap(), expected);
  EXPECT_EQ(count_batch_list(commal.unit_batch_list).entries, 1);
}

TEST_F(BatchList, StartedShareOfTheBatch) {
  const std::string entry = "1.01            K.990   1";
  struct Case {
    const char* what;
    std::vector<std::string> marks;  // start mark of each entry, "" for an empty record
    int entries;
    int started;
    int percentage;
  };
  // The share is one less than the started entries, over all entries, cut to a whole number: two
  // of three give 1 * 100 / 3 = 33, four of four give 75, one of one gives 0. Nothing started and
  // no entry at all both give 0. The marks 0 to 3 all count as started, and empty records are not
  // entries.
  const Case cases[] = {
      {"one position, its own mark", {"   0"}, 1, 1, 0},
      {"three entries, two started", {"   0", "   0", "    "}, 3, 2, 33},
      {"nothing started: no negative share", {"    ", "    "}, 2, 0, 0},
      {"all of four started", {"   0", "   1", "   2", "   3"}, 4, 4, 75},
      {"empty records between entries", {"   0", "", "   0", "", "    "}, 3, 2, 33},
      {"no entry at all", {"", ""}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bytes;
    for (const std::string& mark : c.marks)
      bytes += mark.empty() ? empty_batch_record() : entry + mark + std::string(7, ' ');
    fixture::write_bytes(program_dir / "stap", bytes);
    const BatchCount count = count_batch_list(commal.unit_batch_list);
    EXPECT_EQ(count.entries, c.entries);
    EXPECT_EQ(count.started, c.started);
    EXPECT_EQ(batch_percentage(count), c.percentage);
  }
}

}  // namespace

namespace {

TEST(ProjectChangeLock, OnlyZeroAndOneAreTaken) {
  struct Case {
    int value;
    int lock;
  };
  qwmeta.project.change_lock = 1;
  // The lock carries over from case to case: 2 and -1 leave the 0 set before them, 7 leaves the 1.
  for (const Case c : {Case{0, 0}, Case{2, 0}, Case{-1, 0}, Case{1, 1}, Case{7, 1}, Case{0, 0}}) {
    SCOPED_TRACE(c.value);
    positions::Tempsflag(c.value);
    EXPECT_EQ(qwmeta.project.change_lock, c.lock);
  }
  qwmeta.project.change_lock = 1;
}

}  // namespace
