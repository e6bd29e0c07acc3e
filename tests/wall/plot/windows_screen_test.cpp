// The plot library on the in-memory mask screen with its screen part: the
// error, choice and value windows drawn by the framework's routines and
// ended by scripted keys and clicks through the framework's event reader;
// lines, fills and dots of direct drawing painted in their pens' colours
// (screenshots in the build folder, looked at once); the dot record played
// by the framework's picture player.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "framework/core/vector_layer.h"
#include "framework/window/field_seams.h"
#include "framework/window/metafile_player.h"
#include "platform/screen/surface.h"
#include "tests/framework/mask_screen_fixture.h"
#include "tests/framework/scripted_events.h"
#include "tests/wall/plot/plot_fixture.h"
#include "wall/plot/dot.h"
#include "wall/plot/plot_primitives.h"
#include "wall/plot/plot_screen.h"
#include "wall/plot/plot_windows.h"

namespace {

using fixture::Ev;
using plot_test::PlotProject;

struct Screen : fixture::MaskScreen {
  void TestBody() override {}
  void prepare() { set_up(640, 350, 640, 350, 0); }
  static std::string text() { return dump(); }
  static void png(const std::string& name) { save_png(name); }
};

std::string row_of(const std::string& dump, int row) {
  std::size_t at = 0;
  for (int r = 1; r < row; ++r) at = dump.find('\n', at) + 1;
  return dump.substr(at, dump.find('\n', at) - at);
}

class PlotScreen : public PlotProject {
 protected:
  void SetUp() override {
    PlotProject::SetUp();
    screen.prepare();
    for (int i = 0; i < 19; ++i) maske.colour_roles[static_cast<std::size_t>(i)] = fixture::test_roles[i];
    load_texts("5 " + std::string(30, 'W') + "\n6 Wert $(F6.2) m\n");
    wall::install_plot_screen();
    framework::install_picture_player();
    // The waits: a key prompt keeps the screen it waits on; the end control
    // reads the scripted events.
    wall::plot_screen().Lmtama = [this] { waits.push_back(Screen::text()); };
    framework::field_seams() = framework::FieldSeams{};
    framework::field_seams().read_event = [this](std::string&, int) {
      waits.push_back(Screen::text());
      return fixture::next_scripted_event(script, 5);
    };
  }
  void TearDown() override {
    framework::field_seams() = framework::FieldSeams{};
    framework::vector_device() = framework::VectorDevice{};
    PlotProject::TearDown();
  }
  // Pixels of the colour in the rows of column x.
  static std::vector<int> rows_of_colour(int x, int colour) {
    std::vector<int> rows;
    for (int y = 0; y < 350; ++y)
      if (Screen::pixel_of(x, y) == colour) rows.push_back(y);
    return rows;
  }
  static int pixels_of_colour(int colour) {
    int n = 0;
    for (int y = 0; y < 350; ++y)
      for (int x = 0; x < 640; ++x)
        if (Screen::pixel_of(x, y) == colour) ++n;
    return n;
  }
  Screen screen;
  std::deque<Ev> script;
  std::vector<std::string> waits;
};

TEST_F(PlotScreen, ErrorWindowShowsItsTextAndRestoresTheScreen) {
  const std::string before = Screen::text();
  wall::Winerr(5, 5);
  ASSERT_EQ(waits.size(), 1u);
  // The 30-character text from column 27 of row 20, the prompt in row 22.
  EXPECT_EQ(row_of(waits[0], 20).substr(26, 30), std::string(30, 'W'));
  EXPECT_EQ(row_of(waits[0], 22).substr(28, 22), "Weiter mit einer Taste");
  EXPECT_EQ(Screen::text(), before);
  // Winerz writes the value in place of the format.
  waits.clear();
  wall::Winerz(6, 6, 12.5f);
  ASSERT_EQ(waits.size(), 1u);
  EXPECT_NE(row_of(waits[0], 20).find("Wert  12.50  m"), std::string::npos) << row_of(waits[0], 20);
}

TEST_F(PlotScreen, ChoiceByKeyOrClick) {
  struct Case {
    const char* name;
    std::vector<Ev> events;
    int choice;
  };
  const Case cases[] = {
      {"Esc", {fixture::sc(1)}, 3},
      {"Enter", {fixture::ch(fixture::enter)}, 1},
      {"click on the second button, Enter", {fixture::click(40, 22), fixture::ch(fixture::enter)}, 2},
  };
  for (const Case& c : cases) {
    waits.clear();
    script.assign(c.events.begin(), c.events.end());
    txtvel.choice_mode = 2;
    wall::Winerr(5, 5);
    EXPECT_EQ(txtvel.choice_mode, c.choice) << c.name;
    ASSERT_FALSE(waits.empty()) << c.name;
    const std::string row = row_of(waits[0], 22);
    EXPECT_NE(row.find("FEHLER"), std::string::npos) << c.name << row;
    EXPECT_NE(row.find("korrigieren"), std::string::npos) << c.name << row;
    EXPECT_NE(row.find("alle "), std::string::npos) << c.name << row;
  }
  txtvel.choice_mode = 0;
}

TEST_F(PlotScreen, LinesFillsAndDotsInTheirPensColours) {
  gracom.device_code = 0;
  gracom.plot_mode = 0;
  wall::Grawin(22, 1);
  wall::Grascl(0, 10, 0, 5);
  // A line with pen 4 is painted in colour 4; role 15 keeps the pen.
  wall::Gramov(1, 0.5f);
  wall::Graplt(9, 0.5f, 4);
  EXPECT_EQ(maske.colour_roles[14], 4);
  // 8 world units are 189.6 plot units, 1.9389 pixels each across the 639
  // pixels of the sheet's width (329.6 plot units after the aspect fit).
  EXPECT_NEAR(pixels_of_colour(4), 368, 3);

  // Squares filled solid (mode 11, pen 12), every second pixel row (mode
  // 12, pen 13) and hatched (mode 2, pen 14): 2 world units high, 106 scan
  // lines of one pixel (0.514 plot units), 53 of two.
  auto square = [](float x1) {
    const float xs[4] = {x1, x1 + 2, x1 + 2, x1}, ys[4] = {1.1f, 1.1f, 3.1f, 3.1f};
    for (std::size_t i = 0; i < 4; ++i) gracom.fill_x[i] = xs[i], gracom.fill_y[i] = ys[i];
  };
  square(0.5f);
  wall::Grapfl(4, 1, 12, 11);
  square(3.5f);
  wall::Grapfl(4, 1, 13, 12);
  square(6.5f);
  wall::Grapfl(4, 1, 14, 2);
  // A dot at the centre of the plot area in the colour that role 3 holds.
  wall::Grapst(5, 4.5f, 3);
  Screen::png("wall_plot_screen.png");

  // Middle columns of the squares: world x 1.5, 4.5 and 7.5.
  auto column = [](float x) {
    return static_cast<int>(std::lround((23.7f * x + 44.78f) * 1.93893f));
  };
  const std::vector<int> solid = rows_of_colour(column(1.5f), 12);
  const std::vector<int> every_second = rows_of_colour(column(4.5f), 13);
  EXPECT_NEAR(static_cast<double>(solid.size()), 106, 2);
  EXPECT_NEAR(static_cast<double>(every_second.size()), 53, 1);
  int adjacent = 0;
  for (std::size_t i = 1; i < every_second.size(); ++i)
    if (every_second[i] - every_second[i - 1] == 1) ++adjacent;
  EXPECT_LE(adjacent, 1);
  // Hatched: dashes, so some columns of the square hold no fill at all.
  int empty_columns = 0;
  for (int x = column(6.6f); x <= column(8.4f); ++x)
    if (rows_of_colour(x, 14).empty()) ++empty_columns;
  EXPECT_GT(empty_columns, 10);
  EXPECT_EQ(pixels_of_colour(fixture::test_roles[2]) > 0, true);  // the dot
  wall::Graclo(0, 0);
  EXPECT_EQ(wincom.win_right[5], 0);
}

TEST_F(PlotScreen, ThePictureWindowCleared) {
  gracom.device_code = 0;
  gracom.plot_mode = 0;
  gracom.picture_row = 22;
  wall::Grawin(22, 1);
  wall::Winclr(5, 0);
  Screen::png("wall_plot_window5.png");
  // Rows 2 to 20 from column 1, 80 wide, filled with role 9; the button
  // " < " in row 2 at column 77.
  const std::string dump = Screen::text();
  EXPECT_NE(row_of(dump, 2).find("<"), std::string::npos) << row_of(dump, 2);
  EXPECT_EQ(Screen::pixel_of(320, 175), fixture::test_roles[8]);
}

TEST_F(PlotScreen, TheFrameworksPlayerDrawsTheDot) {
  start_file_drawing();
  wall::Mdot(120, 100);
  framework::Metend();
  platform::screen().clear(platform::ega_color(fixture::clear_index));
  ASSERT_EQ(framework::Metzei("bild.met"), 0);
  int painted = 0;
  for (int y = 0; y < 350; ++y)
    for (int x = 0; x < 640; ++x)
      if (Screen::pixel_of(x, y) != fixture::clear_index) ++painted;
  EXPECT_GE(painted, 1);
  EXPECT_LE(painted, 9);  // one dot of the pen's width
}

}  // namespace
