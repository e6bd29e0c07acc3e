// Units of the record run time: open codes, byte layouts of every access
// kind, positioning, inquiry and wildcard deletion. Expected file contents
// are written byte by byte from the layout rules.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/records/records.h"
#include "platform/system/paths.h"
#include "platform/system/process.h"

namespace {

namespace fs = std::filesystem;
using platform::Access;
using platform::Disposition;
using platform::Form;
using platform::Status;
namespace ios = platform::ios;

std::string bytes_of(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void put_file(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

std::string b(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += static_cast<char>(v);
  return s;
}

// Each test works in a folder of its own that stands for drive Q.
class RecordFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("quendra-records-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "W1");
    platform::set_drive_root('Q', root_);
  }
  void TearDown() override {
    rt_.close_all();
    fs::remove_all(root_);
  }
  fs::path root_;
  platform::RecordFiles rt_;
};

TEST_F(RecordFilesTest, FormattedSequentialWriteReadAndEnd) {
  ASSERT_EQ(rt_.open(7, "Q:\\W1\\LISTE", Status::New, Form::Formatted, Access::Sequential), ios::ok);
  int n = 12;
  double x = 12.5;
  ASSERT_EQ(rt_.write(7, "(I5,F8.3)", {n, x}), ios::ok);
  ASSERT_EQ(rt_.write(7, "(A)", {"zweite Zeile"}), ios::ok);
  ASSERT_EQ(rt_.write(7, "(I4,/,I4)", {1, 2}), ios::ok);
  ASSERT_EQ(rt_.close(7), ios::ok);
  EXPECT_EQ(bytes_of(root_ / "W1" / "LISTE"), "   12  12.500\r\nzweite Zeile\r\n   1\r\n   2\r\n");

  ASSERT_EQ(rt_.open(7, "Q:\\W1\\LISTE", Status::Old, Form::Formatted, Access::Sequential), ios::ok);
  int m = 0;
  double y = 0;
  ASSERT_EQ(rt_.read(7, "(I5,F8.3)", {m, y}), ios::ok);
  EXPECT_EQ(m, 12);
  EXPECT_DOUBLE_EQ(y, 12.5);
  std::string text(20, ' ');
  ASSERT_EQ(rt_.read(7, "(A)", {text}), ios::ok);
  EXPECT_EQ(text, "zweite Zeile        ");
  ASSERT_EQ(rt_.read(7, "(I4)", {m}), ios::ok);
  EXPECT_FALSE(rt_.at_end(7));
  ASSERT_EQ(rt_.read(7, "(I4)", {m}), ios::ok);
  EXPECT_EQ(m, 2);
  EXPECT_TRUE(rt_.at_end(7));
  EXPECT_EQ(rt_.read(7, "(I4)", {m}), ios::end_of_file);
  EXPECT_EQ(m, 2);
}

TEST_F(RecordFilesTest, FormattedLinesWithLfAndWithoutEnd) {
  put_file(root_ / "W1" / "arbi", "    3\n  7.25\r\nletzte");
  ASSERT_EQ(rt_.open(3, "Q:\\W1\\arbi", Status::Old, Form::Formatted, Access::Sequential), ios::ok);
  int n = 0;
  float f = 0;
  std::string last;
  ASSERT_EQ(rt_.read(3, "(I5)", {n}), ios::ok);
  ASSERT_EQ(rt_.read(3, "(F6.2)", {f}), ios::ok);
  ASSERT_EQ(rt_.read(3, "(A)", {last}), ios::ok);
  EXPECT_EQ(n, 3);
  EXPECT_FLOAT_EQ(f, 7.25f);
  EXPECT_EQ(last, "letzte");
  EXPECT_EQ(rt_.read(3, "(A)", {last}), ios::end_of_file);
}

TEST_F(RecordFilesTest, RecordWrittenAfterALastLineWithoutEndStartsALineOfItsOwn) {
  // Another editor may leave the last line without its end; a record
  // appended, or written after reading that line, must not merge into it.
  put_file(root_ / "W1" / "liste", "eins\r\nletzte");
  ASSERT_EQ(rt_.open(3, "Q:\\W1\\liste", Status::Old, Form::Formatted, Access::Append), ios::ok);
  ASSERT_EQ(rt_.write(3, "(A)", {"drei"}), ios::ok);
  rt_.close(3);
  EXPECT_EQ(bytes_of(root_ / "W1" / "liste"), "eins\r\nletzte\r\ndrei\r\n");

  put_file(root_ / "W1" / "liste", "letzte");
  ASSERT_EQ(rt_.open(3, "Q:\\W1\\liste", Status::Old, Form::Formatted, Access::Sequential), ios::ok);
  std::string line;
  ASSERT_EQ(rt_.read(3, "(A)", {line}), ios::ok);
  ASSERT_EQ(rt_.write(3, "(A)", {"neu"}), ios::ok);
  ASSERT_EQ(rt_.backspace(3), ios::ok);
  std::string again;
  ASSERT_EQ(rt_.read(3, "(A)", {again}), ios::ok);
  EXPECT_EQ(again, "neu");
  rt_.close(3);
  EXPECT_EQ(bytes_of(root_ / "W1" / "liste"), "letzte\r\nneu\r\n");
}

TEST_F(RecordFilesTest, FormatTakenFromADataLine) {
  put_file(root_ / "W1" / "steuer", "(2I3)\r\n 12 34\r\n");
  ASSERT_EQ(rt_.open(3, "Q:\\W1\\steuer", Status::Old, Form::Formatted, Access::Sequential), ios::ok);
  std::string format;
  ASSERT_EQ(rt_.read(3, "(A)", {format}), ios::ok);
  int a = 0, c = 0;
  ASSERT_EQ(rt_.read(3, format, {a, c}), ios::ok);
  EXPECT_EQ(a, 12);
  EXPECT_EQ(c, 34);
}

TEST_F(RecordFilesTest, ListDirectedReadFromAUnit) {
  put_file(root_ / "W1" / "werte", "1 2.5, 'HEB 200'\r\n3*0.5\r\n");
  ASSERT_EQ(rt_.open(4, "Q:\\W1\\werte", Status::Old, Form::Formatted, Access::Sequential), ios::ok);
  int n = 0;
  double x = 0;
  platform::Text<10> name;
  ASSERT_EQ(rt_.read_list(4, {n, x, name}), ios::ok);
  EXPECT_EQ(n, 1);
  EXPECT_DOUBLE_EQ(x, 2.5);
  EXPECT_EQ(name.str(), "HEB 200   ");
  double r[3] = {};
  ASSERT_EQ(rt_.read_list(4, {r[0], r[1], r[2]}), ios::ok);  // the next read starts a new record
  EXPECT_DOUBLE_EQ(r[2], 0.5);
}

TEST_F(RecordFilesTest, AppendAndRewriteFromTheMiddle) {
  put_file(root_ / "W1" / "log", "eins\r\nzwei\r\n");
  ASSERT_EQ(rt_.open(9, "Q:\\W1\\log", Status::Old, Form::Formatted, Access::Append), ios::ok);
  ASSERT_EQ(rt_.write(9, "(A)", {"drei"}), ios::ok);
  rt_.close(9);
  EXPECT_EQ(bytes_of(root_ / "W1" / "log"), "eins\r\nzwei\r\ndrei\r\n");

  // A sequential write makes its record the last one of the file.
  ASSERT_EQ(rt_.open(9, "Q:\\W1\\log", Status::Old, Form::Formatted, Access::Sequential), ios::ok);
  std::string line;
  ASSERT_EQ(rt_.read(9, "(A)", {line}), ios::ok);
  ASSERT_EQ(rt_.write(9, "(A)", {"2"}), ios::ok);
  rt_.close(9);
  EXPECT_EQ(bytes_of(root_ / "W1" / "log"), "eins\r\n2\r\n");
}

TEST_F(RecordFilesTest, OpenStatusCodes) {
  put_file(root_ / "W1" / "DA", "x\r\n");
  EXPECT_EQ(rt_.open(1, "Q:\\W1\\DA", Status::New, Form::Formatted, Access::Sequential), ios::file_exists);
  EXPECT_EQ(rt_.open(1, "Q:\\W1\\FEHLT", Status::Old, Form::Formatted, Access::Sequential), ios::file_not_found);
  EXPECT_FALSE(fs::exists(root_ / "W1" / "FEHLT"));
  EXPECT_EQ(rt_.open(1, "Q:\\W1\\DA", Status::Test, Form::Formatted, Access::Sequential), ios::ok);
  EXPECT_EQ(rt_.open(1, "Q:\\W1\\FEHLT", Status::Test, Form::Formatted, Access::Sequential), ios::file_not_found);
  EXPECT_FALSE(rt_.inquire(1).opened);  // a test opens nothing
  EXPECT_EQ(rt_.open(1, "Q:\\W1\\NEU", Status::Unknown, Form::Formatted, Access::Sequential), ios::ok);
  EXPECT_TRUE(fs::exists(root_ / "W1" / "NEU"));
  EXPECT_EQ(rt_.open(2, "Q:\\W1\\neu", Status::Unknown, Form::Formatted, Access::Sequential), ios::file_already_open);
  EXPECT_EQ(rt_.open(2, "Q:\\W1\\X", Status::Unknown, Form::Unformatted, Access::Direct, 0), ios::bad_record_length);
  EXPECT_EQ(rt_.open(-1, "Q:\\W1\\X", Status::Unknown, Form::Formatted, Access::Sequential), ios::bad_unit);
  EXPECT_EQ(rt_.write(5, "(I2)", {1}), ios::unit_not_open);
  // Delete: every file matching the name as a pattern; nothing is opened.
  EXPECT_EQ(rt_.open(3, "Q:\\W1\\D*", Status::Delete, Form::Formatted, Access::Sequential), ios::ok);
  EXPECT_FALSE(fs::exists(root_ / "W1" / "DA"));
  EXPECT_FALSE(rt_.inquire(3).opened);
  // A folder where a file is expected cannot be opened: the refusal code.
  fs::create_directories(root_ / "W1" / "ORDNER");
  EXPECT_EQ(rt_.open(3, "Q:\\W1\\ORDNER", Status::Old, Form::Formatted, Access::Sequential), ios::open_refused);
}

TEST_F(RecordFilesTest, CaseInsensitiveNamesAndInquiry) {
  ASSERT_EQ(rt_.open(11, "Q:\\W1\\Arb1", Status::New, Form::Formatted, Access::Sequential), ios::ok);
  ASSERT_EQ(rt_.write(11, "(A)", {"x"}), ios::ok);
  EXPECT_TRUE(fs::exists(root_ / "W1" / "Arb1"));  // a new file keeps the spelling given
  platform::UnitInquiry u = rt_.inquire(11);
  EXPECT_TRUE(u.opened);
  EXPECT_EQ(u.name, "Q:\\W1\\Arb1");
  platform::NameInquiry q = rt_.inquire("q:\\w1\\ARB1");
  EXPECT_TRUE(q.exists);
  EXPECT_TRUE(q.opened);
  EXPECT_EQ(q.unit, 11);
  EXPECT_EQ(q.size, 3u);
  rt_.close(11);
  ASSERT_EQ(rt_.open(12, "q:\\W1\\ARB1", Status::Old, Form::Formatted, Access::Sequential), ios::ok);
  std::string line;
  ASSERT_EQ(rt_.read(12, "(A)", {line}), ios::ok);
  EXPECT_EQ(line, "x");
  EXPECT_FALSE(rt_.inquire("Q:\\W1\\ARB2").exists);
}

TEST_F(RecordFilesTest, CloseWithDeleteAndScratch) {
  ASSERT_EQ(rt_.open(5, "Q:\\W1\\tmp1", Status::New, Form::Formatted, Access::Sequential), ios::ok);
  ASSERT_EQ(rt_.close(5, Disposition::Delete), ios::ok);
  EXPECT_FALSE(fs::exists(root_ / "W1" / "tmp1"));

  ASSERT_EQ(rt_.open(6, "", Status::Scratch, Form::Unformatted, Access::Sequential), ios::ok);
  fs::path scratch = rt_.inquire(6).path;
  EXPECT_TRUE(fs::exists(scratch));
  ASSERT_EQ(rt_.write_record(6, {1}), ios::ok);
  ASSERT_EQ(rt_.rewind(6), ios::ok);
  int v = 0;
  ASSERT_EQ(rt_.read_record(6, {v}), ios::ok);
  EXPECT_EQ(v, 1);
  rt_.close(6);
  EXPECT_FALSE(fs::exists(scratch));
}

// A write that the file system refuses (here: beyond the file size limit
// of the process, as a full disk would) makes the close fail as well, even
// when later writes went through: the file is not what was written.
TEST_F(RecordFilesTest, CloseReportsAFailedWrite) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{100, 100};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    int code = 0;
    if (rt_.open(5, "Q:\\W1\\liste", Status::New, Form::Formatted, Access::Sequential) != ios::ok) code = 1;
    if (code == 0 && rt_.write(5, "(A)", {std::string(200, 'x')}) == ios::ok) code = 2;  // refused
    if (code == 0 && rt_.rewind(5) != ios::ok) code = 3;
    if (code == 0 && rt_.write(5, "(A)", {"kurz"}) != ios::ok) code = 4;  // fits
    if (code == 0 && rt_.close(5) != ios::io_error) code = 5;
    if (code == 0 && rt_.open(5, "Q:\\W1\\zweite", Status::New, Form::Formatted, Access::Sequential) != ios::ok)
      code = 6;
    if (code == 0 && rt_.write(5, "(A)", {"gut"}) != ios::ok) code = 7;
    if (code == 0 && rt_.close(5) != ios::ok) code = 8;  // a unit of its own starts clean
    ::_exit(code);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Lines held in memory (a picture being drawn) are the file's lines all the
// same: an inquiry of the file and a read see them, the file ends with the
// last of them (the tail of an older, longer file is gone), and it holds
// the bytes lines written one by one give; a write the file system refuses
// fails the close.
TEST_F(RecordFilesTest, HeldLinesAreTheFilesLines) {
  put_file(root_ / "W1" / "bild", std::string(500, 'o'));
  ASSERT_EQ(rt_.open(4, "Q:\\W1\\bild", Status::Unknown, Form::Formatted, Access::Sequential), ios::ok);
  ASSERT_EQ(rt_.hold_writes(4), ios::ok);
  for (int i = 1; i <= 3; ++i) ASSERT_EQ(rt_.write(4, "(I4)", {i}), ios::ok);
  EXPECT_EQ(rt_.inquire("Q:\\W1\\BILD").size, 18u);
  ASSERT_EQ(rt_.rewind(4), ios::ok);
  int first = 0;
  ASSERT_EQ(rt_.read(4, "(I4)", {first}), ios::ok);
  EXPECT_EQ(first, 1);
  ASSERT_EQ(rt_.write(4, "(A)", {"neu"}), ios::ok);
  ASSERT_EQ(rt_.write(4, "(A)", {"zwei"}), ios::ok);
  ASSERT_EQ(rt_.close(4), ios::ok);
  EXPECT_EQ(bytes_of(root_ / "W1" / "bild"), "   1\r\nneu\r\nzwei\r\n");
  // A file too large for the process: the lines are taken, the close fails.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{100, 100};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    int code = 0;
    if (rt_.open(5, "Q:\\W1\\gross", Status::New, Form::Formatted, Access::Sequential) != ios::ok) code = 1;
    if (code == 0 && rt_.hold_writes(5) != ios::ok) code = 2;
    for (int i = 0; i < 30 && code == 0; ++i)
      if (rt_.write(5, "(A)", {"zeile"}) != ios::ok) code = 3;
    if (code == 0 && rt_.close(5) != ios::io_error) code = 4;
    ::_exit(code);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(RecordFilesTest, UnformattedDirectRecords) {
  ASSERT_EQ(rt_.open(35, "Q:\\W1\\pr_tmp.tmp", Status::New, Form::Unformatted, Access::Direct, 16), ios::ok);
  platform::Text<6> name("AB");
  ASSERT_EQ(rt_.write_direct(35, 2, {std::int16_t{-2}, std::int32_t{70000}, 1.5f, name}), ios::ok);
  ASSERT_EQ(rt_.write_direct(35, 1, {1.0}), ios::ok);
  rt_.close(35);
  // Record 1: the double 1.0 and 8 zero bytes of padding; record 2 field by field.
  const std::string expected = b({0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0}) +
                               b({0xFE, 0xFF, 0x70, 0x11, 0x01, 0x00, 0x00, 0x00, 0xC0, 0x3F}) + "AB    ";
  EXPECT_EQ(bytes_of(root_ / "W1" / "pr_tmp.tmp"), expected);

  ASSERT_EQ(rt_.open(35, "Q:\\W1\\PR_TMP.TMP", Status::Old, Form::Unformatted, Access::Direct, 16), ios::ok);
  std::int16_t i16 = 0;
  std::int32_t i32 = 0;
  float f = 0;
  platform::Text<6> t;
  ASSERT_EQ(rt_.read_direct(35, 2, {i16, i32, f, t}), ios::ok);
  EXPECT_EQ(i16, -2);
  EXPECT_EQ(i32, 70000);
  EXPECT_EQ(f, 1.5f);
  EXPECT_EQ(t.str(), "AB    ");
  ASSERT_EQ(rt_.read_direct(35, 2, {i16}), ios::ok);  // fewer items than the record holds
  double d[3];
  EXPECT_EQ(rt_.read_direct(35, 1, {d[0], d[1], d[2]}), ios::past_end_of_record);
  EXPECT_EQ(rt_.read_direct(35, 3, {i16}), ios::no_record);
  EXPECT_EQ(rt_.read_direct(35, 0, {i16}), ios::bad_record_number);
  EXPECT_EQ(rt_.write_direct(35, 1, {1.0, 2.0, 3.0}), ios::record_too_long);
  EXPECT_EQ(rt_.write(35, "(I2)", {1}), ios::wrong_access);
  std::string whole;
  ASSERT_EQ(rt_.read_direct_bytes(35, 1, whole), ios::ok);
  EXPECT_EQ(whole.size(), 16u);
}

TEST_F(RecordFilesTest, FormattedDirectRecords) {
  ASSERT_EQ(rt_.open(8, "Q:\\W1\\stap", Status::New, Form::Formatted, Access::Direct, 6), ios::ok);
  ASSERT_EQ(rt_.write_direct(8, 2, "(I3)", {42}), ios::ok);
  ASSERT_EQ(rt_.write_direct(8, 1, "(A)", {"abc"}), ios::ok);
  EXPECT_EQ(rt_.write_direct(8, 3, "(A)", {"1234567"}), ios::record_too_long);
  int n = 0;
  ASSERT_EQ(rt_.read_direct(8, 2, "(I3)", {n}), ios::ok);
  EXPECT_EQ(n, 42);
  rt_.close(8);
  EXPECT_EQ(bytes_of(root_ / "W1" / "stap"), "abc    42   ");
}

// Records of 0, 1, 128, 129 and 300 bytes in the segmented layout.
TEST_F(RecordFilesTest, SegmentedSequentialLayout) {
  const std::string r1 = "A";
  std::string r128(128, 'x'), r129(129, 'y'), r300(300, 'z');
  r129[128] = 'Y';
  r300[299] = 'Z';
  ASSERT_EQ(rt_.open(1, "Q:\\W1\\SEG", Status::New, Form::Unformatted, Access::Sequential), ios::ok);
  for (const std::string& r : {std::string(), r1, r128, r129, r300}) ASSERT_EQ(rt_.write_record_bytes(1, r), ios::ok);
  rt_.close(1);
  const std::string expected = b({0x4B}) +                                      // marker
                               b({0x00, 0x00}) +                                // empty record
                               b({0x01}) + "A" + b({0x01}) +                    // 1 byte
                               b({0x80}) + std::string(128, 'x') + b({0x80}) +  // 128: one segment
                               b({0x81}) + std::string(128, 'y') + b({0x81}) +  // 129: full segment,
                               b({0x01}) + "Y" + b({0x01}) +                    //   then 1 byte
                               b({0x81}) + std::string(128, 'z') + b({0x81}) +  // 300 = 128 + 128 + 44
                               b({0x81}) + std::string(128, 'z') + b({0x81}) + b({0x2C}) + std::string(43, 'z') + "Z" +
                               b({0x2C}) + b({0x82});  // end of the file
  EXPECT_EQ(bytes_of(root_ / "W1" / "SEG"), expected);

  ASSERT_EQ(rt_.open(1, "Q:\\W1\\SEG", Status::Old, Form::Unformatted, Access::Sequential), ios::ok);
  std::string rec;
  ASSERT_EQ(rt_.read_record_bytes(1, rec), ios::ok);
  EXPECT_EQ(rec, "");
  ASSERT_EQ(rt_.read_record_bytes(1, rec), ios::ok);
  EXPECT_EQ(rec, r1);
  // A partial read skips the rest of the record.
  platform::Text<2> two;
  ASSERT_EQ(rt_.read_record(1, {two}), ios::ok);
  EXPECT_EQ(two.str(), "xx");
  // Reading more than the record holds is an error.
  platform::Text<130> too_long;
  EXPECT_EQ(rt_.read_record(1, {too_long}), ios::past_end_of_record);
  ASSERT_EQ(rt_.read_record_bytes(1, rec), ios::ok);
  EXPECT_EQ(rec, r300);
  EXPECT_TRUE(rt_.at_end(1));
  EXPECT_EQ(rt_.read_record_bytes(1, rec), ios::end_of_file);
  // Backspace and rewind.
  ASSERT_EQ(rt_.backspace(1), ios::ok);
  ASSERT_EQ(rt_.read_record_bytes(1, rec), ios::ok);
  EXPECT_EQ(rec, r300);
  ASSERT_EQ(rt_.rewind(1), ios::ok);
  ASSERT_EQ(rt_.read_record_bytes(1, rec), ios::ok);
  EXPECT_EQ(rec, "");
}

// The font file layout: three records of 16-bit words (510, 510, 2500
// bytes), as shipped; the framing falls into whole words.
TEST_F(RecordFilesTest, SegmentedRecordsOfSixteenBitWords) {
  ASSERT_EQ(rt_.open(1, "Q:\\W1\\ZGRA.DAT", Status::New, Form::Unformatted, Access::Sequential), ios::ok);
  for (int count : {255, 255, 1250}) {
    platform::OutItems words;
    for (int i = 1; i <= count; ++i) words.emplace_back(static_cast<std::int16_t>(i));
    ASSERT_EQ(rt_.write_record(1, words), ios::ok);
  }
  rt_.close(1);
  const std::string file = bytes_of(root_ / "W1" / "ZGRA.DAT");
  // 1 marker + records of 510 + 2*4 framing, 510 + 8, 2500 + 2*20 + end byte.
  ASSERT_EQ(file.size(), 1u + 518u + 518u + 2540u + 1u);
  auto word = [&](std::size_t k) {
    return static_cast<unsigned char>(file[2 * k]) | (static_cast<unsigned char>(file[2 * k + 1]) << 8);
  };
  EXPECT_EQ(word(0), 0x814B);  // marker, first length byte
  EXPECT_EQ(word(1), 1);       // START(1)
  EXPECT_EQ(word(64), 64);
  EXPECT_EQ(word(65), 0x8181);
  EXPECT_EQ(word(66), 65);
  // Last segment of record 1: 126 bytes; the closing length 126 and the
  // next record's opening length share a word.
  EXPECT_EQ(word(195), 0x7E81);  // closing 129 of segment 3, opening 126 of the last one
  EXPECT_EQ(word(196), 193);     // START(193) opens the fourth segment
  EXPECT_EQ(word(258), 255);     // START(255)
  EXPECT_EQ(word(259), 0x817E);

  ASSERT_EQ(rt_.open(1, "Q:\\W1\\zgra.dat", Status::Old, Form::Unformatted, Access::Sequential), ios::ok);
  std::int16_t first = 0, second = 0;
  ASSERT_EQ(rt_.read_record(1, {first, second}), ios::ok);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
}

TEST_F(RecordFilesTest, SegmentedFixtureWithoutEndByteAndCorruptFraming) {
  // A file as another writer may leave it: no end byte after the last record.
  put_file(root_ / "W1" / "alt", b({0x4B, 0x02, 0x05, 0x00, 0x02}));
  ASSERT_EQ(rt_.open(2, "Q:\\W1\\alt", Status::Old, Form::Unformatted, Access::Sequential), ios::ok);
  std::int16_t v = 0;
  ASSERT_EQ(rt_.read_record(2, {v}), ios::ok);
  EXPECT_EQ(v, 5);
  EXPECT_EQ(rt_.read_record(2, {v}), ios::end_of_file);
  // Appending to it continues after the last record.
  rt_.close(2);
  ASSERT_EQ(rt_.open(2, "Q:\\W1\\alt", Status::Old, Form::Unformatted, Access::Append), ios::ok);
  ASSERT_EQ(rt_.write_record(2, {std::int16_t{6}}), ios::ok);
  rt_.close(2);
  EXPECT_EQ(bytes_of(root_ / "W1" / "alt"), b({0x4B, 0x02, 0x05, 0x00, 0x02, 0x02, 0x06, 0x00, 0x02, 0x82}));
  // Appending to a file with an end byte writes over the end byte.
  ASSERT_EQ(rt_.open(2, "Q:\\W1\\alt", Status::Old, Form::Unformatted, Access::Append), ios::ok);
  ASSERT_EQ(rt_.write_record_bytes(2, "k"), ios::ok);
  rt_.close(2);
  EXPECT_EQ(bytes_of(root_ / "W1" / "alt"),
            b({0x4B, 0x02, 0x05, 0x00, 0x02, 0x02, 0x06, 0x00, 0x02, 0x01, 'k', 0x01, 0x82}));

  put_file(root_ / "W1" / "kaputt", b({0x4B, 0x03, 'a', 'b', 'c', 0x04}));  // closing length differs
  ASSERT_EQ(rt_.open(3, "Q:\\W1\\kaputt", Status::Old, Form::Unformatted, Access::Sequential), ios::ok);
  std::string rec;
  EXPECT_EQ(rt_.read_record_bytes(3, rec), ios::corrupt_record);
  put_file(root_ / "W1" / "kurz", b({0x4B, 0x05, 'a', 'b'}));  // cut in the middle of a segment
  ASSERT_EQ(rt_.open(4, "Q:\\W1\\kurz", Status::Old, Form::Unformatted, Access::Sequential), ios::ok);
  EXPECT_EQ(rt_.read_record_bytes(4, rec), ios::corrupt_record);
  put_file(root_ / "W1" / "fremd", "text\r\n");  // no marker byte
  ASSERT_EQ(rt_.open(5, "Q:\\W1\\fremd", Status::Old, Form::Unformatted, Access::Sequential), ios::ok);
  EXPECT_EQ(rt_.read_record_bytes(5, rec), ios::corrupt_record);
}

TEST_F(RecordFilesTest, BackspaceOverFormattedRecords) {
  put_file(root_ / "W1" / "z", "1\r\n2\r\n");
  ASSERT_EQ(rt_.open(2, "Q:\\W1\\z", Status::Old, Form::Formatted, Access::Sequential), ios::ok);
  int n = 0;
  ASSERT_EQ(rt_.read(2, "(I1)", {n}), ios::ok);
  ASSERT_EQ(rt_.read(2, "(I1)", {n}), ios::ok);
  ASSERT_EQ(rt_.backspace(2), ios::ok);
  ASSERT_EQ(rt_.read(2, "(I1)", {n}), ios::ok);
  EXPECT_EQ(n, 2);
}

TEST_F(RecordFilesTest, WildcardDeletion) {
  for (const char* name : {"a.tmp", "B.TMP", "c.tmpx", "ARB1", "arb2", "ARB12", "keep"})
    put_file(root_ / "W1" / name, "x");
  EXPECT_EQ(platform::delete_matching("Q:\\W1\\*.tmp"), 2);
  EXPECT_EQ(platform::delete_matching("Q:\\w1\\ARB?"), 2);
  EXPECT_TRUE(fs::exists(root_ / "W1" / "c.tmpx"));
  EXPECT_TRUE(fs::exists(root_ / "W1" / "ARB12"));
  EXPECT_TRUE(fs::exists(root_ / "W1" / "keep"));
  EXPECT_FALSE(fs::exists(root_ / "W1" / "arb2"));
  EXPECT_EQ(platform::delete_matching("Q:\\FEHLT\\*.*"), 0);
  // A name of fixed length, padded with blanks or NULs, names the same file
  // that an open with it reaches.
  EXPECT_EQ(platform::delete_matching(std::string("Q:\\W1\\keep   \0\0", 15)), 1);
  EXPECT_FALSE(fs::exists(root_ / "W1" / "keep"));

  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  };
  const Case cases[] = {
      {"*.tmp", "X.TMP", true}, {"*.tmp", "x.tmp.bak", false},     {"ARB?", "arb1", true},
      {"ARB?", "arb", false},   {"dat*.1??", "dat0017.102", true}, {"*.*", "plann", true},
      {"*", "", true},          {"a*b*c", "aXbYbc", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::wildcard_match(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

}  // namespace

namespace {

// A name on a drive the installation has no folder for names no file: every
// open fails as for a missing file, nothing is created or deleted anywhere,
// also when the rest of the name is a host path ("Z:/tmp/...") or the name
// is rooted without a drive and there is no drive C.
TEST_F(RecordFilesTest, NameOnADriveWithoutFolderNamesNoFile) {
  platform::set_drive_root('Z', {});
  ::unsetenv("QUENDRA_DRIVE_Z");
  platform::set_drive_root('C', {});
  ::unsetenv("QUENDRA_DRIVE_C");
  put_file(root_ / "W1" / "ALT", "alt\r\n");
  const fs::path previous = fs::current_path();
  fs::current_path(root_ / "W1");
  const std::string here = (root_ / "W1").string();
  for (const std::string& name :
       std::vector<std::string>{"Z:" + here + "\\NEU", "Z:" + here + "\\ALT", here + "\\NEU", "\\NEU"}) {
    for (Status status : {Status::Old, Status::New, Status::Unknown, Status::Test})
      EXPECT_EQ(rt_.open(7, name, status, Form::Formatted, Access::Sequential), ios::file_not_found) << name;
    EXPECT_EQ(rt_.open(7, name, Status::Unknown, Form::Unformatted, Access::Direct, 16), ios::file_not_found) << name;
    EXPECT_FALSE(rt_.inquire(name).exists) << name;
  }
  EXPECT_EQ(platform::delete_matching("Z:" + here + "\\*.*"), 0);
  EXPECT_EQ(rt_.open(7, "Z:" + here + "\\*.*", Status::Delete, Form::Formatted, Access::Sequential), ios::ok);
  fs::current_path(previous);
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(root_ / "W1")) left.push_back(e.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"ALT"});
  EXPECT_EQ(bytes_of(root_ / "W1" / "ALT"), "alt\r\n");
}

// The descriptors of this process that refer to the file.
std::vector<int> descriptors_of(const fs::path& file) {
  std::vector<int> fds;
  const fs::path target = fs::weakly_canonical(file);
  for (const auto& e : fs::directory_iterator("/proc/self/fd")) {
    std::error_code ec;
    const fs::path link = fs::read_symlink(e.path(), ec);
    if (!ec && link == target) fds.push_back(std::stoi(e.path().filename().string()));
  }
  return fds;
}

// A program started from this one (the next program of the chain, a viewer)
// holds none of its units: every unit is opened with close-on-exec, and the
// process start passes on only standard input, output and error, even a
// descriptor some library opened without close-on-exec.
TEST_F(RecordFilesTest, StartedProgramHoldsNoUnit) {
  put_file(root_ / "W1" / "ALT", "alt\r\n");
  ASSERT_EQ(rt_.open(7, "Q:\\W1\\ALT", Status::Old, Form::Formatted, Access::Sequential), ios::ok);
  ASSERT_EQ(rt_.open(8, "Q:\\W1\\NEU", Status::New, Form::Unformatted, Access::Direct, 8), ios::ok);
  ASSERT_EQ(rt_.open(9, "Q:\\W1\\SEQ", Status::Unknown, Form::Unformatted, Access::Sequential), ios::ok);
  ASSERT_EQ(rt_.open(10, "", Status::Scratch, Form::Formatted, Access::Sequential), ios::ok);
  const fs::path scratch = rt_.inquire(10).path;
  for (const fs::path& file : {root_ / "W1" / "ALT", root_ / "W1" / "NEU", root_ / "W1" / "SEQ", scratch}) {
    const std::vector<int> fds = descriptors_of(file);
    ASSERT_FALSE(fds.empty()) << file;
    for (int fd : fds) EXPECT_NE(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0) << file;
  }
  const int plain = ::open((root_ / "W1" / "ALT").c_str(), O_RDONLY);  // as a library might
  ASSERT_GE(plain, 0);

  const fs::path list = root_ / "fds.txt";
  const auto started = platform::start_process(SYSTEM_TEST_HELPER, {"fds", list.string()}, true);
  ::close(plain);
  ASSERT_TRUE(started.started);
  EXPECT_EQ(started.exit_code, 0);
  // Each line: descriptor number and what it refers to.
  std::ifstream in(list);
  std::string line;
  std::vector<std::string> beyond_standard;
  while (std::getline(in, line))
    if (std::stoi(line) > 2) beyond_standard.push_back(line);
  EXPECT_TRUE(beyond_standard.empty()) << beyond_standard.front();
}

}  // namespace
