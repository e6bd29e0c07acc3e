// The graphics configuration "bconf": its 35 lines parsed into the slots of
// the table, written back byte for byte, and the picture window set through
// its line.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "framework/core/graphics_config.h"
#include "incl/comfilgr.h"
#include "incl/qwmeta.h"
#include "start_fixture.h"

namespace {

namespace fs = std::filesystem;

const fs::path fixture_file = fs::path(QUENDRA_TEST_DIR) / "graphics" / "bconf";

class GraphicsConfiguration : public fixture::Installation {
 protected:
  void SetUp() override {
    Installation::SetUp();
    set_entry(8, "C:\\QUENDRA\\P1W\\");
    comfilgr.group[7] = 8;
    qwmeta = Qwmeta{};
  }
  void TearDown() override {
    comfilgr = Comfilgr{};
    qwmeta = Qwmeta{};
    Installation::TearDown();
  }
  void install(const std::string& bytes) { fixture::write_bytes(program_dir / "bconf", bytes); }
  void load() {
    int status = -7;
    framework::Lbconf(status, 111, 0);
    EXPECT_EQ(status, 0);
  }
  std::string written() {
    int status = -7;
    framework::Sbconf(status, 111, 0);
    EXPECT_EQ(status, 0);
    return fixture::read_bytes(program_dir / "bconf");
  }
};

TEST_F(GraphicsConfiguration, LinesFillTheSlotsOfTheTable) {
  install(fixture::read_bytes(fixture_file));
  load();
  struct Case {
    int slot;
    double value;
  };
  // Each value read off the fixture's line by hand.
  const Case cases[] = {
      {1, 1},   {64, 24.0}, {65, 18.0}, {2, 0},    {3, 599},  {4, 799}, {5, 0},   {66, 1.0}, {6, 10},
      {7, 340}, {8, 630},   {9, 20},    {10, 350}, {11, 640}, {12, 0},  {13, 66}, {77, 0.5}, {78, 0.25},
      {14, 72}, {15, 1},    {16, 2},    {17, 1},   {19, 3},   {20, 4},  {22, 6},  {23, 2},   {28, 0},
      {29, 1},  {33, 5},    {34, 7},    {36, 9},   {63, 12},  {37, 1},  {41, 1},  {42, 0},   {43, 7},
      {57, 0},  {74, 8},    {75, 15},   {76, 2},   {58, 1},   {59, 60}, {60, 72}, {62, 0},   {67, 7},
      {68, 77}, {73, 0},    {86, 5},    {87, 6},   {88, 7},   {85, 3},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(framework::Bcfget(c.slot), c.value) << "slot " << c.slot;
  // Slots outside the table stay untouched.
  for (int slot : {79, 80, 84, 89, 100}) EXPECT_EQ(framework::Bcfget(slot), 0.0) << "slot " << slot;
  EXPECT_EQ(framework::Bcfgetx(22, 17), "Drucker: Standard");
  EXPECT_EQ(framework::Bcfgetx(35, 80).substr(0, 28), "Ende der Grafikkonfiguration");
}

TEST_F(GraphicsConfiguration, ReadAndWrittenBackByteForByte) {
  const std::string original = fixture::read_bytes(fixture_file);
  install(original);
  load();
  EXPECT_EQ(written(), original);
  // Read again from what was written: the same lines and slots.
  const Qwmeta first = qwmeta;
  load();
  EXPECT_EQ(qwmeta.lines, first.lines);
  EXPECT_EQ(qwmeta.slots, first.slots);
}

TEST_F(GraphicsConfiguration, WrittenBackAsAWholeNewFile) {
  // Another program reading "bconf" while it is written must see a whole
  // file: the lines go into a new file that replaces the old one at once.
  // Lines the file holds already leave it as it is (every picture writes
  // its window back, mostly the same one).
  const std::string original = fixture::read_bytes(fixture_file);
  install(original);
  load();
  auto inode = [this] {
    struct stat info {};
    EXPECT_EQ(::stat((program_dir / "bconf").c_str(), &info), 0);
    return info.st_ino;
  };
  const ino_t first = inode();
  EXPECT_EQ(written(), original);
  EXPECT_EQ(inode(), first);
  framework::Bcfsetp(7, 1000);
  const std::string bytes = written();
  EXPECT_NE(inode(), first);
  EXPECT_NE(bytes, original);
  load();
  EXPECT_EQ(framework::Bcfget(7), 1000);
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(program_dir)) names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"bconf"});
}

TEST_F(GraphicsConfiguration, PictureWindowSetThroughItsLine) {
  install(fixture::read_bytes(fixture_file));
  load();
  framework::Bcfsetp(7, 1000);
  EXPECT_EQ(framework::Bcfgetx(5, 25), "10 1000 630 20 350 640   ");
  EXPECT_EQ(framework::Bcfget(7), 1000);
  framework::Bcfsetp(8, 5);
  EXPECT_EQ(framework::Bcfgetx(5, 25), "10 1000 5 20 350 640     ");
  framework::Bcfsetp(63, 4);
  EXPECT_EQ(framework::Bcfgetx(17, 3), "4  ");
  framework::Bcfsetp(31, 99);
  EXPECT_EQ(framework::Bcfgetx(15, 11), "1 2 99 4 5 ");
  // Out of range: nothing changes.
  const Qwmeta before = qwmeta;
  framework::Bcfsetp(0, 3);
  framework::Bcfsetp(101, 3);
  EXPECT_EQ(qwmeta.lines, before.lines);
  EXPECT_EQ(qwmeta.slots, before.slots);
  // Written and read back, the new window comes from the file.
  written();
  qwmeta = Qwmeta{};
  load();
  EXPECT_EQ(framework::Bcfget(7), 1000);
  EXPECT_EQ(framework::Bcfget(8), 5);
  EXPECT_EQ(framework::Bcfget(63), 4);
}

TEST_F(GraphicsConfiguration, PictureWindowOfTheMaskDrawingReachesTheFile) {
  install(fixture::read_bytes(fixture_file));
  load();
  qwmeta.slots[6] = 2;
  qwmeta.slots[7] = 24;
  qwmeta.slots[8] = 79;
  qwmeta.slots[9] = 3;
  framework::write_picture_window_back();
  qwmeta = Qwmeta{};
  load();
  EXPECT_EQ(framework::Bcfgetx(5, 20), "2 24 79 3 350 640   ");
  // Without the file the window stays in the slots; the program goes on and
  // no file is made.
  fs::remove(program_dir / "bconf");
  qwmeta.slots[6] = 5;
  EXPECT_NO_THROW(framework::write_picture_window_back());
  EXPECT_EQ(framework::Bcfget(6), 5);
  EXPECT_FALSE(fs::exists(program_dir / "bconf"));
}

TEST_F(GraphicsConfiguration, ShortLinesEmptyLinesAndColumnEighty) {
  // Line 3 with two numbers only, line 6 empty, line 7 with a number that
  // ends in column 80 (no blank after it), 20 lines in all.
  std::string bytes = "5\r\n1.5\r\n0 349\r\n0.729\r\n\r\n\r\n" + std::string(78, ' ') + "42\r\n";
  for (int n = 8; n <= 20; ++n) bytes += std::to_string(n) + "\r\n";
  install(bytes);
  load();
  EXPECT_EQ(framework::Bcfget(2), 0);
  EXPECT_EQ(framework::Bcfget(3), 349);
  EXPECT_EQ(framework::Bcfget(4), 0);  // missing numbers give 0
  EXPECT_EQ(framework::Bcfget(5), 0);
  EXPECT_FLOAT_EQ(static_cast<float>(framework::Bcfget(66)), 0.729f);
  EXPECT_EQ(framework::Bcfget(13), 0);  // 42 in column 79-80 is not found
  EXPECT_EQ(framework::Bcfget(58), 20);
  // Written back: the empty lines and the 15 missing lines as single blanks.
  const std::string out = written();
  std::string expected = "5\r\n1.5\r\n0 349\r\n0.729\r\n \r\n \r\n" + std::string(78, ' ') + "42\r\n";
  for (int n = 8; n <= 20; ++n) expected += std::to_string(n) + "\r\n";
  for (int n = 21; n <= 35; ++n) expected += " \r\n";
  EXPECT_EQ(out, expected);
}

TEST_F(GraphicsConfiguration, TextLinesSetAndRead) {
  install(fixture::read_bytes(fixture_file));
  load();
  framework::Uwbcx(31, 5, "Farben und mehr");
  EXPECT_EQ(framework::Bcfgetx(31, 8), "Farbe   ");
  framework::Bcfset(90, 2.5);
  EXPECT_EQ(framework::Bcfget(90), 2.5);
  EXPECT_EQ(framework::Bcfgetx(31, 5), "Farbe");
}

}  // namespace
