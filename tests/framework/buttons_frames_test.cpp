// Buttons, panels, sunken fields, table frames, scroll bar and status line,
// checked as whole text dumps and at the pixels that the edge rules name.
#include <gtest/gtest.h>

#include "framework/window/buttons_frames.h"
#include "framework/window/events.h"
#include "mask_screen_fixture.h"

namespace {

using framework::CellRect;
using framework::Lmxypi;

class Widgets : public fixture::MaskScreen {};

// Colour index of role r in the test table.
int role(int r) { return fixture::test_roles[r - 1]; }

TEST_F(Widgets, StatusLineDumpAndEdges) {
  int clock = 0;
  framework::mask_hooks().redraw_clock = [&] { ++clock; };
  framework::Eas();
  save_png("status_line.png");

  EXPECT_EQ(dump(), rows({{25, std::string(13, ' ') + " Position : " + std::string(45, ' ') + " [«]  [»]"}}));
  EXPECT_EQ(maske.button_state, 0);
  EXPECT_EQ(clock, 1);

  // Rows 1 to 24 cleared in role 2 up to y = 24 * 14 - 1 = 335.
  EXPECT_EQ(pixel(300, 100), role(2));
  EXPECT_EQ(pixel(300, 334), role(2));
  // Separator lines: y = top offset in role 9, y = top offset + 1 in role 10,
  // y = maximum y - cell height = 335 in role 10.
  EXPECT_EQ(pixel(300, 0), role(9));
  EXPECT_EQ(pixel(300, 1), role(10));
  EXPECT_EQ(pixel(300, 335), role(10));

  // The blank button of 12 cells at column 1: x 0..95, y 336..349.
  EXPECT_EQ(pixel(0, 340), role(11));   // outline
  EXPECT_EQ(pixel(1, 340), role(10));   // light edge at x1 + 1
  EXPECT_EQ(pixel(50, 337), role(10));  // light edge at y1 + 1
  EXPECT_EQ(pixel(94, 340), role(9));   // dark edge at x2 - 1
  EXPECT_EQ(pixel(93, 340), role(9));   // and x2 - 2
  EXPECT_EQ(pixel(50, 348), role(9));   // dark edge at y2 - 1
  EXPECT_EQ(pixel(50, 347), role(9));   // and y2 - 2
  EXPECT_EQ(pixel(50, 342), role(8));   // face

  // Sunken field at column 27 (x 208..551): dark top at y1 + 1, light bottom at y2 - 1.
  EXPECT_EQ(pixel(400, 337), role(9));
  EXPECT_EQ(pixel(400, 348), role(10));
  EXPECT_EQ(pixel(207, 340), role(9));   // dark left at x1 - 1
  EXPECT_EQ(pixel(550, 340), role(10));  // light right at x2 - 1
  EXPECT_EQ(pixel(400, 342), role(8));

  // The hot characters << and >> in role 19 in columns 73 and 78.
  auto lit_in_cell = [&](int column, int index) {
    const CellRect c = Lmxypi(column, 1, 25);
    for (int y = c.y1; y <= c.y2; ++y)
      for (int x = c.x1; x <= c.x2; ++x)
        if (pixel(x, y) == index) return true;
    return false;
  };
  EXPECT_TRUE(lit_in_cell(73, role(19)));
  EXPECT_TRUE(lit_in_cell(78, role(19)));
  EXPECT_FALSE(lit_in_cell(72, role(19)));
}

TEST_F(Widgets, StatusLineAtEveryResolution) {
  struct Case {
    int w, h, res;
    const char* font;
  };
  const Case cases[] = {
      {640, 475, 1, "t'Terminal'h19w8"}, {800, 600, 2, "t'Terminal'h24w10"}, {960, 750, 3, "t'Terminal'h30w12"}};
  for (const Case& c : cases) {
    set_up(c.w, c.h, c.w, c.h, c.res);
    que_mqw.font_1 = platform::Text<30>(c.font);
    que_mqw.font_2 = platform::Text<30>(c.font);
    framework::Lmfont(2);
    framework::Eas();
    save_png("status_line_" + std::to_string(c.res) + ".png");
    EXPECT_EQ(dump(), rows({{25, std::string(13, ' ') + " Position : " + std::string(45, ' ') + " [«]  [»]"}}))
        << c.res;
    // The separator above the status line at maximum y - cell height.
    EXPECT_EQ(pixel(c.w / 2, c.h - 1 - c.h / 25), role(10)) << c.res;
    EXPECT_EQ(pixel(c.w / 2, c.h - 2 - c.h / 25), role(2)) << c.res;
  }
}

TEST_F(Widgets, StatusLineOfTheSeriesProgramsNamesThePlan) {
  que_pos.variant = 1;
  framework::Eas();
  EXPECT_EQ(dump(), rows({{25, std::string(13, ' ') + " Plan Nr. : " + std::string(45, ' ') + " [«]  [»]"}}));
}

TEST_F(Widgets, StatusStateMinusTwoKeepsTheScreenAndRedrawsTheClock) {
  framework::Fnw(5, 10, 6, "Bleibt");
  int clock = 0;
  framework::mask_hooks().redraw_clock = [&] { ++clock; };
  maske.button_state = -2;
  framework::Eas();
  EXPECT_EQ(dump(), rows({{10, "    Bleibt"}}));
  EXPECT_EQ(pixel(50, 342), fixture::clear_index);   // row 25 not drawn
  EXPECT_EQ(pixel(300, 100), fixture::clear_index);  // mask area not cleared
  EXPECT_EQ(pixel(300, 335), role(10));              // separator drawn every time
  EXPECT_EQ(clock, 1);
  EXPECT_EQ(maske.button_state, -2);
}

TEST_F(Widgets, SeparatorLinesOnWindowsNt3) {
  framework::mask_hooks().windows_version = [] { return 2; };
  framework::Easlin();
  EXPECT_EQ(pixel(300, 0), fixture::clear_index);
  EXPECT_EQ(pixel(300, 1), fixture::clear_index);
  EXPECT_EQ(pixel(300, 335), role(10));
}

TEST_F(Widgets, RaisedAndPressedButtons) {
  // Raised "OK" of 4 cells at row 3, column 11: x 80..111, y 28..41.
  framework::Lmknop(11, 3, 4, " OK ", 2, 0);
  // Pressed copy at row 6: y 70..83.
  framework::Lmknop(11, 6, 4, " OK ", 2, 1);
  save_png("buttons.png");
  EXPECT_EQ(dump(), rows({{3, "           OK"}, {6, "           OK"}}));

  EXPECT_EQ(pixel(106, 30), role(8));  // raised face
  EXPECT_EQ(pixel(80, 28), role(11));  // outline
  EXPECT_EQ(pixel(81, 35), role(10));  // light left
  EXPECT_EQ(pixel(110, 35), role(9));  // dark right
  EXPECT_EQ(pixel(90, 40), role(9));   // dark bottom

  EXPECT_EQ(pixel(108, 78), role(13));  // pressed face
  EXPECT_EQ(pixel(80, 70), role(11));   // outline
  EXPECT_EQ(pixel(81, 75), role(9));    // second outline one pixel inside
  EXPECT_EQ(pixel(110, 75), role(9));
  EXPECT_EQ(pixel(90, 82), role(9));

  // The hot letter O in role 19; the K in role 7 (raised) and role 12 (pressed).
  EXPECT_EQ(platform::screen().cell(3, 12).text_index, role(19));
  EXPECT_EQ(platform::screen().cell(3, 13).text_index, role(7));
  EXPECT_EQ(platform::screen().cell(6, 12).text_index, role(19));
  EXPECT_EQ(platform::screen().cell(6, 13).text_index, role(12));
}

TEST_F(Widgets, TwoCellButtonFaces) {
  // The thumb (254, blank) is a blank raised face; "A " prints its letter
  // 4 pixels to the right, so that it sits in the middle of the two cells.
  framework::Lmknoa(4, 21, "\xFE ", 2);
  framework::Lmknoa(8, 21, "A ", 2);
  const CellRect t = Lmxypi(21, 2, 4);
  for (int y = t.y1 + 3; y <= t.y2 - 3; ++y)
    for (int x = t.x1 + 3; x <= t.x2 - 3; ++x) ASSERT_EQ(pixel(x, y), role(8)) << x << "," << y;
  EXPECT_EQ(dump(), rows({{8, std::string(21, ' ') + "A"}}));
}

TEST_F(Widgets, PanelAndWindow) {
  // Panel rows 5..7, columns 10..29: x 72..231, y 56..97.
  framework::Lmphel(5, 10, 3, 20, 0);
  EXPECT_EQ(pixel(150, 75), role(18));
  EXPECT_EQ(pixel(150, 97), role(9));
  EXPECT_EQ(pixel(150, 96), role(9));
  EXPECT_EQ(pixel(231, 75), role(9));
  EXPECT_EQ(pixel(230, 75), role(9));
  EXPECT_EQ(pixel(150, 56), role(10));
  EXPECT_EQ(pixel(72, 75), role(10));
  EXPECT_EQ(pixel(71, 75), role(2));  // outline one pixel outside
  EXPECT_EQ(pixel(232, 75), role(2));
  EXPECT_EQ(pixel(150, 55), role(2));
  EXPECT_EQ(pixel(150, 98), role(2));

  // The no-fill flag redraws the edges only.
  framework::eboxf(100, 60, 200, 90, 13);
  framework::Lmphel(5, 10, 3, 20, 1);
  EXPECT_EQ(pixel(150, 75), 13);
  EXPECT_EQ(pixel(150, 97), role(9));

  // Window rows 12..15, columns 41..60: x 320..479, y 154..209.
  framework::Lmfens(12, 41, 4, 20);
  save_png("panel_window.png");
  EXPECT_EQ(pixel(400, 180), role(2));               // fill
  EXPECT_EQ(pixel(320, 180), role(10));              // outer edge, left
  EXPECT_EQ(pixel(479, 180), role(9));               // outer edge, right redrawn dark
  EXPECT_EQ(pixel(400, 209), role(9));               // outer edge, bottom redrawn dark
  EXPECT_EQ(pixel(324, 180), role(9));               // inner edge, left
  EXPECT_EQ(pixel(475, 180), role(10));              // inner edge, right redrawn light
  EXPECT_EQ(pixel(483, 200), role(9));               // shadow right (x 480..487)
  EXPECT_EQ(pixel(483, 158), fixture::clear_index);  // starts half a row below the top (161)
  EXPECT_EQ(pixel(483, 161), role(9));
  EXPECT_EQ(pixel(400, 218), role(9));  // shadow below, 9 pixels high (210..218)
  EXPECT_EQ(pixel(400, 219), fixture::clear_index);
  EXPECT_EQ(pixel(325, 214), fixture::clear_index);  // begins one cell right of the left edge (328)
  EXPECT_EQ(pixel(328, 214), role(9));
}

TEST_F(Widgets, SunkenFieldAndCentredText) {
  // Sunken field row 10, columns 20..29: x 152..231, y 126..139.
  framework::Lmtief(10, 20, 10, "Wert");
  EXPECT_EQ(pixel(220, 133), role(8));
  EXPECT_EQ(pixel(151, 133), role(9));   // left at x1 - 1
  EXPECT_EQ(pixel(200, 127), role(9));   // top at y1 + 1
  EXPECT_EQ(pixel(200, 138), role(10));  // bottom at y2 - 1
  EXPECT_EQ(pixel(230, 133), role(10));  // right at x2 - 1
  EXPECT_EQ(platform::screen().cell(10, 20).text_index, role(7));

  // Lmtext centres: (10 - 4) div 2 = 3 cells from the left, text role 6.
  framework::Lmtext(12, 20, 10, 4, "Last");
  EXPECT_EQ(dump(), rows({{10, std::string(19, ' ') + "Wert"}, {12, std::string(22, ' ') + "Last"}}));
  EXPECT_EQ(platform::screen().cell(12, 23).text_index, role(6));
}

TEST_F(Widgets, CentredTextOutsideItsBoundsDrawsNothing) {
  const auto before = platform::screen().get_image(0, 0, 639, 349);
  struct Case {
    int width, length;
  };
  const Case cases[] = {{4, 5}, {2, 1}, {81, 3}};
  for (const Case& c : cases) framework::Lmtext(5, 1, c.width, c.length, "Texte");
  EXPECT_TRUE(platform::screen().get_image(0, 0, 639, 349) == before);
}

TEST_F(Widgets, ScrollBarModes) {
  // Bar in columns 60..61 (x 472..487) from row 5 (y 56) to row 15 (y 196..209).
  int thumb = 8;
  framework::Lmbalk(0, thumb, 60, 5, 15);
  save_png("scroll_bar.png");
  EXPECT_EQ(pixel(480, 150), role(9));  // trough, row 11
  EXPECT_EQ(pixel(476, 104), role(8));  // thumb face, row 8
  EXPECT_EQ(pixel(476, 62), role(8));   // up button face
  // Outline by the offsets (-4, -8, 3, 10): (472, 54) to (487, 212).
  EXPECT_EQ(pixel(472, 130), role(11));
  EXPECT_EQ(pixel(487, 130), role(11));
  EXPECT_EQ(pixel(480, 54), role(11));
  EXPECT_EQ(pixel(480, 212), role(11));
  // The arrows: the up arrow's tip is at the top, the down arrow's at the bottom.
  auto lit = [&](int y) {
    int n = 0;
    for (int x = 474; x <= 485; ++x) n += pixel(x, y) == role(7);
    return n;
  };
  const CellRect up = Lmxypi(60, 2, 5);
  const CellRect down = Lmxypi(60, 2, 15);
  int up_first = 0, up_last = 0, down_first = 0, down_last = 0;
  for (int y = up.y1 + 2; y <= up.y2 - 3; ++y)
    if (lit(y)) {
      if (!up_first) up_first = lit(y);
      up_last = lit(y);
    }
  for (int y = down.y1 + 2; y <= down.y2 - 3; ++y)
    if (lit(y)) {
      if (!down_first) down_first = lit(y);
      down_last = lit(y);
    }
  EXPECT_GT(up_first, 0);
  EXPECT_LT(up_first, up_last);
  EXPECT_GT(down_last, 0);
  EXPECT_GT(down_first, down_last);

  // Mode -1 leaves the thumb out, mode -2 the arrow buttons.
  set_up(640, 350, 640, 350, 0);
  framework::Lmbalk(-1, thumb, 60, 5, 15);
  EXPECT_EQ(pixel(476, 104), role(9));
  EXPECT_EQ(pixel(476, 62), role(8));
  set_up(640, 350, 640, 350, 0);
  framework::Lmbalk(-2, thumb, 60, 5, 15);
  EXPECT_EQ(pixel(476, 104), role(8));
  EXPECT_EQ(pixel(476, 62), fixture::clear_index);
}

TEST_F(Widgets, ThumbDragFollowsTheMouse) {
  // The mouse moves down 56 pixels in two turns, then the button is released.
  int turn = 0;
  framework::mask_hooks().mouse_motion = [&](int& dx, int& dy, int& button) {
    dx = 0;
    dy = turn < 2 ? 28 : 0;
    button = turn < 2 ? 1 : 0;
    ++turn;
  };
  maske.mouse_y = 100;  // row truncate(25 * 100 / 350 + 1) = 8
  maske.cursor_column = 60;
  int thumb = 8;
  framework::Lmbalk(0, thumb, 60, 5, 15);
  framework::Lmbalk(1, thumb, 60, 5, 15);
  // 156 pixels: row truncate(25 * 156 / 350 + 1) = 12.
  EXPECT_EQ(thumb, 12);
  EXPECT_EQ(maske.cursor_row, 12);
  EXPECT_EQ(pixel(476, 104), role(9));  // old thumb refilled
  EXPECT_EQ(pixel(476, 160), role(8));  // new thumb at row 12 (y 154..167)
  EXPECT_EQ(maske.pointer_move_request, 1);
  EXPECT_EQ(maske.requested_x, 472);
  EXPECT_EQ(maske.requested_y, 154);
}

TEST_F(Widgets, TableFrames) {
  const auto trough = [&] { return pixel(Lmxypi(49, 1, 10).x1 + 4, Lmxypi(49, 1, 10).y1 + 7); };
  // Frame rows 3..20, columns 4..50 without the bar: only the three outlines.
  framework::Lmtumr(3, 20, 4, 50, 1, 5);
  EXPECT_EQ(trough(), fixture::clear_index);
  set_up(640, 350, 640, 350, 0);
  framework::Lmtumr(3, 20, 4, 50, 0, 5);
  save_png("table_frame.png");
  EXPECT_EQ(trough(), role(9));

  // The three outlines lie between the border cells and the cells they
  // enclose; the middle one is dark. Left border: columns 4 (x 24..31).
  const int y = Lmxypi(4, 1, 10).y1 + 7;
  int outer = -1;
  for (int x = 24; x <= 40; ++x)
    if (pixel(x, y) == role(11)) {
      outer = x;
      break;
    }
  ASSERT_GE(outer, 24);
  EXPECT_EQ(pixel(outer + 1, y), role(9));
  EXPECT_EQ(pixel(outer + 2, y), role(11));

  // With the bar the frame still runs on the top edge of row 3 (y 28) up to
  // the bar in columns 49 and 50 (x 384..399), whose up button covers its
  // corner cell whole.
  EXPECT_EQ(pixel(383, 28), role(11));
  EXPECT_EQ(pixel(383, 29), role(9));
  EXPECT_EQ(pixel(383, 30), role(11));
  EXPECT_EQ(pixel(387, 33), role(8));
}

TEST_F(Widgets, TableFrameEnclosesItsCornerCells) {
  // Rows 3..20 (y 28..279), columns 4..50 (x 24..399) at 8 x 14 pixels: the
  // outer line on the outer cell edges, the dark one and the inner one
  // inside them, and nothing of the frame inside the enclosed cells.
  framework::Lmtumr(3, 20, 4, 50, 1, 5);
  struct Edge {
    int x, y, step_x, step_y;
  };
  const Edge edges[] = {{24, 133, 1, 0}, {399, 133, -1, 0}, {200, 28, 0, 1}, {200, 279, 0, -1}};
  for (const Edge& e : edges) {
    EXPECT_EQ(pixel(e.x, e.y), role(11)) << e.x << "," << e.y;
    EXPECT_EQ(pixel(e.x + e.step_x, e.y + e.step_y), role(9)) << e.x << "," << e.y;
    EXPECT_EQ(pixel(e.x + 2 * e.step_x, e.y + 2 * e.step_y), role(11)) << e.x << "," << e.y;
    EXPECT_EQ(pixel(e.x + 3 * e.step_x, e.y + 3 * e.step_y), fixture::clear_index) << e.x << "," << e.y;
  }
  // Nothing outside the corner cells.
  EXPECT_EQ(pixel(23, 133), fixture::clear_index);
  EXPECT_EQ(pixel(200, 27), fixture::clear_index);
}

TEST_F(Widgets, TableFrameRulesUnderTheFirstRowAndAboveTheTitle) {
  // Rows 3..12, columns 4..40 (x 24..319). The negative top row draws a rule
  // under row 3 (its last pixel row, y 41) from the frame's left line to one
  // pixel inside its right line, and lifts the frame by a pixel (y 27); the
  // right and bottom outlines stand one pixel outside the cells (x 320,
  // y 168). The title rule runs along the last pixel row of row 11 (y 153)
  // to the right edge of column 40.
  int top = -3;
  framework::Lmtum2(top, 12, 4, 40, 2, "Titel");
  EXPECT_EQ(pixel(24, 41), role(11));
  EXPECT_EQ(pixel(200, 41), role(11));
  EXPECT_EQ(pixel(318, 41), role(11));
  EXPECT_EQ(pixel(200, 40), fixture::clear_index);
  EXPECT_EQ(pixel(200, 42), fixture::clear_index);
  EXPECT_EQ(pixel(200, 27), role(11));
  EXPECT_EQ(pixel(200, 28), role(9));
  EXPECT_EQ(pixel(200, 29), role(11));
  EXPECT_EQ(pixel(320, 100), role(11));
  EXPECT_EQ(pixel(319, 100), role(9));
  EXPECT_EQ(pixel(319, 153), role(10));
  EXPECT_EQ(pixel(200, 168), role(11));
  EXPECT_EQ(pixel(200, 153), role(10));
  EXPECT_EQ(pixel(30, 153), role(10));
  EXPECT_EQ(pixel(200, 152), fixture::clear_index);
}

TEST_F(Widgets, TableFrameWithRuleAndTitle) {
  int top = -3;
  framework::Lmtum2(top, 12, 4, 40, 2, "Titel");
  EXPECT_EQ(top, 3);
  EXPECT_EQ(dump(), rows({{12, std::string(5, ' ') + "Titel"}}));
  EXPECT_EQ(platform::screen().cell(12, 6).text_index, role(7));
}

TEST_F(Widgets, FocusFrame) {
  // Field row 10, columns 20..29 (x 152..231), inset 3: widened by 2 pixels.
  framework::Lmeumr(10, 20, 10, 14, 3);
  EXPECT_EQ(pixel(150, 130), role(14));
  EXPECT_EQ(pixel(233, 130), role(14));
  EXPECT_EQ(pixel(200, 126), role(14));
  // Not on the status row, not while a multiple-choice list is active.
  framework::Lmeumr(25, 20, 10, 14, 3);
  EXPECT_EQ(pixel(200, 336), fixture::clear_index);
  mpull.kind = 4;
  framework::Lmeumr(5, 20, 10, 14, 3);
  EXPECT_EQ(pixel(200, 56), fixture::clear_index);
  // Inset 1 draws always.
  framework::Lmeumr(5, 20, 10, 14, 1);
  EXPECT_EQ(pixel(152, 60), role(14));
}

TEST_F(Widgets, TitleStraddlesTheRowAbove) {
  framework::Lmtueb(6, 10, 6, "Lasten");
  save_png("title.png");
  // The panel moved up half a row: its top edge (light) now lies above row 6.
  const CellRect r = Lmxypi(10, 8, 6);
  bool light_above = false;
  for (int y = r.y1 - 7; y < r.y1; ++y) light_above = light_above || pixel(r.x1 + 20, y) == role(10);
  EXPECT_TRUE(light_above);
  // The lower half of row 6 cleared in role 2 (offsets -4, 7, 3, 1: y 69 .. 76).
  EXPECT_EQ(pixel(r.x1 + 20, r.y1 + 13), role(2));
}

}  // namespace

// The clock of the status line is drawn whole each time: the notice "LADE
// PRG" after the date or the time leaves no pixel of their digits, at
// every resolution code with the font the demo installation gives it
// (text drawn at the button's y + 3 plus the code's baseline shift).
TEST_F(Widgets, ClockNoticeLeavesNoTraceOfTheDate) {
  struct Case {
    int code, width, height;
    const char* font;
  };
  const Case cases[] = {{0, 640, 350, "t'Terminal'h14w8b"},  {1, 640, 475, "t'Terminal'h19w8b"},
                        {2, 800, 600, "t'Terminal'h24w10b"}, {3, 960, 750, "t'Terminal'h30w12b"},
                        {4, 1200, 900, "t'Terminal'h36w15b"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    set_up(c.width, c.height, c.width, c.height, c.code);
    platform::screen().set_font(c.font);
    const CellRect button = Lmxypi(1, 12, 25);
    const auto clock_after = [&](int first_mode) {
      platform::screen().clear(platform::ega_color(fixture::clear_index));
      framework::Lmknoa(25, 1, std::string(12, ' '), 12);
      if (first_mode >= 0) {
        maske.clock_mode = first_mode;
        maske.last_clock_value = 0;
        framework::Lmtime();
      }
      maske.clock_mode = 2;
      maske.last_clock_value = 0;
      framework::Lmtime();
      return platform::screen().get_image(button.x1, button.y1, button.x2, button.y2).pixels;
    };
    const auto alone = clock_after(-1);
    EXPECT_TRUE(clock_after(1) == alone) << "after the date";
    EXPECT_TRUE(clock_after(0) == alone) << "after the time";
  }
}
