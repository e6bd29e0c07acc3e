// The batch progress window: the position window alone for a batch of one,
// the bar with the share of started positions for a longer batch.
#include "positions/batch_window.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/window/text_cells.h"
#include "incl/commal.h"
#include "incl/compos.h"
#include "incl/que_pos.h"
#include "positions/batch_list.h"
#include "tests/framework/mask_screen_fixture.h"
#include "tests/positions/positions_fixture.h"

namespace {

using namespace positions;

struct ProgressScreen : fixture::MaskScreen {
  void TestBody() override {}
  void prepare() { set_up(640, 350, 640, 350, 0); }
  static std::string text() { return dump(); }
  static std::string row(int n) {
    const std::string all = dump();
    std::size_t at = 0;
    for (int r = 1; r < n; ++r) at = all.find('\n', at) + 1;
    return all.substr(at, all.find('\n', at) - at);
  }
};

class BatchWindow : public positions_fixture::Project {
 protected:
  void SetUp() override {
    Project::SetUp();
    screen.prepare();
    compos.position_name = Text<16>("1.03");
  }
  void write_stap(int entries, int started) {
    std::string bytes;
    for (int k = 0; k < entries; ++k)
      bytes += "1.0" + std::to_string(k + 1) + "            K.990   " + std::to_string(k + 1) +
               (k < started ? "   0" : "    ") + std::string(7, ' ');
    fixture::write_bytes(program_dir / "stap", bytes);
  }
  // Pixels of the bar's colour along the bar's middle line.
  static int bar_pixels() {
    const framework::CellRect field = framework::Lmxypi(14, 50, 18);
    const int colour = framework::role_colour(11);
    int n = 0;
    for (int x = field.x1; x <= field.x2; ++x) n += ProgressScreen::pixel_of(x, field.y2 - 6) == colour;
    return n;
  }
  ProgressScreen screen;
};

TEST_F(BatchWindow, OnePositionShowsNameAndTextsWithoutBar) {
  write_stap(1, 1);
  Berwin("Lastfall 1",
         "Schnittgr\x94\xe1"
         "en");
  EXPECT_NE(ProgressScreen::row(6).find(" BERECHNUNG"), std::string::npos) << ProgressScreen::text();
  EXPECT_NE(ProgressScreen::row(8).find("Position"), std::string::npos);
  EXPECT_NE(ProgressScreen::row(8).find("1.03"), std::string::npos);
  EXPECT_NE(ProgressScreen::row(10).find("Lastfall 1"), std::string::npos);
  EXPECT_EQ(ProgressScreen::text().find("Berechnete Positionen"), std::string::npos);
  EXPECT_EQ(que_pos.batch_entry_count, 1);
  EXPECT_EQ(que_pos.batch_percentage, 0);
}

TEST_F(BatchWindow, BarOfThreeEntriesTwoStarted) {
  write_stap(3, 2);
  Berwin("Lastfall 1", "");
  EXPECT_NE(ProgressScreen::row(16).find("Berechnete Positionen"), std::string::npos) << ProgressScreen::text();
  EXPECT_EQ(que_pos.batch_percentage, 33);
  // 33 % of 50 cells: 16 cells, the bar from one pixel inside the first cell
  // to three pixels before the end of the sixteenth.
  const framework::CellRect sixteen = framework::Lmxypi(14, 16, 18);
  EXPECT_EQ(bar_pixels(), (sixteen.x2 - 3) - (sixteen.x1 + 1) + 1);
  // The count is fixed by the first call of the run.
  write_stap(5, 5);
  Berwin("Lastfall 2", "");
  EXPECT_EQ(que_pos.batch_entry_count, 3);
  EXPECT_NE(ProgressScreen::row(10).find("Lastfall 2"), std::string::npos);
}

TEST_F(BatchWindow, FirstPositionOfABatchShowsAShortBar) {
  write_stap(4, 1);
  Berwin("", "");
  const framework::CellRect none = framework::Lmxypi(14, 0, 18);
  EXPECT_EQ(que_pos.batch_percentage, 0);
  EXPECT_EQ(bar_pixels(), (none.x1 + 6 - 3) - (none.x1 + 1) + 1);
}

}  // namespace
