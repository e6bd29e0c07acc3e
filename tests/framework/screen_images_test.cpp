// Screen images: whole-window images in the single buffer and in the ten
// numbered slots, the rectangle buffer, and the temporary screen files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "framework/window/screen_images.h"
#include "incl/que_mqw.h"
#include "platform/screen/surface.h"

namespace {

namespace fs = std::filesystem;

// Checks that window images survive being overdrawn. A test draws a picture, keeps a copy of the
// screen, saves through the framework, scribbles over everything, restores and compares. The
// screen, the window state and the image store are globals shared by the tests, so they are reset
// around every test. Each test also runs in a temporary working directory, because the screen
// files are looked up by relative name.
class ScreenImages : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::screen().resize(640, 350);
    que_mqw = QueMqw{};
    que_mqw.width = 640;
    que_mqw.height = 350;
    framework::screen_images() = framework::ScreenImages{};
    // The process id keeps test processes running at the same time out of each other's directory.
    dir = fs::temp_directory_path() / ("quendra-images-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    previous = fs::current_path();
    fs::current_path(dir);
  }
  void TearDown() override {
    // Leave the directory before deleting it; otherwise the process would stand in a removed
    // folder and later relative paths would fail.
    fs::current_path(previous);
    fs::remove_all(dir);
    framework::screen_images() = framework::ScreenImages{};
    que_mqw = QueMqw{};
  }
  // A picture that differs from slot to slot: a frame, a filled box at a
  // place of its own and a text.
  static void draw_picture(int k) {
    platform::Surface& s = platform::screen();
    s.clear(platform::ega_color(k % 16));
    s.set_color((k + 3) % 16);
    // Place and size both depend on k, so a mixed-up slot shows: k = 3 fills (70,36) to (135,117)
    // in colour 6, k = 4 fills (90,43) to (160,126) in colour 7.
    s.rectangle(platform::Fill::interior, 10 + 20 * k, 15 + 7 * k, 60 + 25 * k, 90 + 9 * k);
    s.set_color((k + 9) % 16);
    s.rectangle(platform::Fill::border, 0, 0, 639, 349);
    s.out_text(8 * (k + 1), 14 * 20, "Bild " + std::to_string(k));
  }
  // Corners are inclusive: 0 to 639 and 0 to 349 cover the full 640 x 350 screen.
  static platform::ImageBuffer whole() { return platform::screen().get_image(0, 0, 639, 349); }
  static void scribble() {
    platform::Surface& s = platform::screen();
    s.clear(platform::ega_color(15));
    s.set_color(4);
    s.line(0, 0, 639, 349);
  }
  fs::path dir, previous;
};

TEST_F(ScreenImages, EverySlotRestoresItsPicturePixelExactly) {
  std::vector<platform::ImageBuffer> expected;
  for (int k = 0; k <= 9; ++k) {
    draw_picture(k);
    expected.push_back(whole());
    // All ten slots are filled before the first restore, so slots that shared storage would return
    // a wrong picture.
    framework::savwin(static_cast<std::int16_t>(k));
  }
  // Restored in another order, each over a scribbled screen.
  for (int k : {3, 9, 0, 5, 1, 8, 2, 7, 4, 6}) {
    scribble();
    framework::reswin(static_cast<std::int16_t>(k));
    EXPECT_EQ(whole(), expected[static_cast<std::size_t>(k)]) << "slot " << k;
    // Restoring also releases the slot.
    EXPECT_FALSE(framework::screen_images().slots[static_cast<std::size_t>(k)].allocated);
  }
}

TEST_F(ScreenImages, SavingIntoAnOccupiedSlotKeepsTheOldImage) {
  draw_picture(1);
  const platform::ImageBuffer first = whole();
  framework::egawinf(1, 4);
  draw_picture(2);
  // Mode 1 saves and mode 2 restores; this save meets an occupied slot and must leave the first
  // picture in it.
  framework::egawinf(1, 4);
  EXPECT_EQ(framework::screen_images().slots[4].status, 1);
  scribble();
  framework::egawinf(2, 4);
  EXPECT_EQ(whole(), first);
  // The slot is free again: the next save takes the new picture.
  draw_picture(2);
  const platform::ImageBuffer second = whole();
  framework::egawinf(1, 4);
  scribble();
  framework::egawinf(2, 4);
  EXPECT_EQ(whole(), second);
}

TEST_F(ScreenImages, SingleBufferKeepsTheSecondOfTwoSaves) {
  draw_picture(1);
  framework::pacopy(0);
  draw_picture(2);
  const platform::ImageBuffer second = whole();
  // Unlike a numbered slot, the single buffer takes the newer picture when it is already full.
  framework::pacopy(0);
  scribble();
  framework::pacopy(1);
  EXPECT_EQ(whole(), second);
  // The buffer stays: a second put draws it once more.
  scribble();
  framework::pacopy(1);
  EXPECT_EQ(whole(), second);
  framework::Pacfre();
  scribble();
  const platform::ImageBuffer scribbled = whole();
  framework::pacopy(1);
  EXPECT_EQ(whole(), scribbled);  // released: nothing is drawn
}

TEST_F(ScreenImages, TextCellsComeBackWithThePixels) {
  draw_picture(3);
  const std::string text = platform::screen().text_dump();
  framework::Sarewin(1, 2);
  scribble();
  framework::Sarewin(2, 2);
  // Compares characters instead of pixels: the slot has to bring back both.
  EXPECT_EQ(platform::screen().text_dump(), text);
}

TEST_F(ScreenImages, RestoreOfASlotDeletesItsScreenFile) {
  // The unnamed stream closes at the end of the statement, so the file is complete before the
  // restore looks for it.
  std::ofstream(dir / "window1.tmp") << "x";
  std::ofstream(dir / "window2.tmp") << "x";
  draw_picture(5);
  const platform::ImageBuffer picture = whole();
  framework::Sarewin(1, 1);
  scribble();
  framework::Sarewin(2, 1);
  EXPECT_EQ(whole(), picture);
  EXPECT_FALSE(fs::exists(dir / "window1.tmp"));
  EXPECT_TRUE(fs::exists(dir / "window2.tmp"));
  // No file: no error; other modes do nothing.
  framework::Sarewin(1, 1);
  // Mode 3 must neither draw nor release: the slot saved just before stays allocated.
  framework::Sarewin(3, 1);
  EXPECT_TRUE(framework::screen_images().slots[1].allocated);
  framework::Sarewin(2, 1);
  // Deletes the file directly, with no restore of slot 2.
  framework::Delwn(2);
  EXPECT_FALSE(fs::exists(dir / "window2.tmp"));
}

TEST_F(ScreenImages, RectangleBufferPutsItsImageAtTheGivenCorner) {
  draw_picture(6);
  const platform::ImageBuffer region = platform::screen().get_image(100, 50, 219, 149);
  framework::Regcop(0, 100, 50, 219, 149);
  scribble();
  // A put reads only the target corner; the size comes from the saved image. 120 x 100 pixels
  // placed at (300,200) end at (419,299).
  framework::Regcop(1, 300, 200, 0, 0);
  EXPECT_EQ(platform::screen().get_image(300, 200, 419, 299).pixels, region.pixels);
  // A second put shows that the first one did not use up the buffer.
  framework::Regcop(1, 100, 50, 0, 0);
  EXPECT_EQ(platform::screen().get_image(100, 50, 219, 149).pixels, region.pixels);
  framework::Regfre();
  EXPECT_FALSE(framework::screen_images().region.allocated);
}

}  // namespace
