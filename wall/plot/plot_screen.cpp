/*
 * Fills the slots of the single PlotScreen that plot_screen() returns with lambdas that only
 * forward their arguments. The window routines test each slot before calling it, so an unfilled
 * one draws nothing, and without Endc the choice window returns at once with choice 1.
 */
#include "wall/plot/plot_screen.h"

#include "framework/window/buttons_frames.h"
#include "framework/window/events.h"
#include "framework/window/field_display.h"
#include "framework/window/field_help.h"
#include "framework/window/field_input.h"
#include "framework/window/text_cells.h"
#include "positions/batch_window.h"
#include "wall/plot/screen_seam.h"

namespace wall {

void install_plot_screen() {
  PlotScreen& s = plot_screen();
  s.Eas = [] { framework::Eas(); };
  s.Lmfill = [](int row, int column, int height, int width, int role) {
    framework::Lmfill(row, column, height, width, role);
  };
  s.Lmumra = [](int row1, int col1, int row2, int col2, int dx1, int dy1, int dx2, int dy2, int role, int mode) {
    framework::Lmumra(row1, col1, row2, col2, dx1, dy1, dx2, dy2, role, mode);
  };
  // Column comes before row here and in Lmprin and Lmtein, but after it in Lmfill and Lmphel; all
  // are ints, so a swap compiles unnoticed.
  s.Lmknop = [](int column, int row, int width, std::string_view text, int hot_position, int selected) {
    framework::Lmknop(column, row, width, text, hot_position, selected);
  };
  s.Lmphel = [](int row, int column, int height, int width, int no_fill) {
    framework::Lmphel(row, column, height, width, no_fill);
  };
  s.Lmprin = [](int text_role, int background_role, int column, int row, int length, std::string_view text,
                int mode) { framework::Lmprin(text_role, background_role, column, row, length, text, mode); };
  s.Belmsk = [](int n) { framework::Belmsk(n); };
  s.Lmpaco = [](int mode) { framework::Lmpaco(mode); };
  s.Lmtama = [] { framework::Lmtama(); };
  // Only the hit field is passed on; choice_loop selects the button when it equals 1.
  s.Lmtein = [](int column, int row, int width, std::string_view text, int hot_position) {
    return framework::Lmtein(column, row, width, text, hot_position, 0, 1).hit;
  };
  // Both arguments are references: choice_loop ends on iret 0, 1, 3 or 4, and 3 also forces choice
  // 3.
  s.Endc = [](int& first, int& iret) { framework::Endc(first, iret); };
  s.Berwin = [](std::string_view text_1, std::string_view text_2) { positions::Berwin(text_1, text_2); };
  s.Berwin0 = [](std::string_view text_1, std::string_view text_2) { positions::Berwin0(text_1, text_2); };
}

}  // namespace wall
