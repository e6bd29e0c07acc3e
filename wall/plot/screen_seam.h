// What the plot library needs of the mask screen, as one seam: the text-cell
// drawing, the waits and the batch progress window of the framework and the
// position manager. The library's core (everything but this seam's filling)
// needs no window: the screen part fills the seam with the framework's
// routines (install_plot_screen, wall/plot/plot_screen.h). With an empty
// seam nothing is drawn on the screen and nothing waits: the error windows
// then leave their texts in the protocol, the choice takes its first
// button.
#pragma once

#include <functional>
#include <string_view>

namespace wall {

struct PlotScreen {
  // Status line in the last row.
  std::function<void()> Eas;
  // Fills cells (row .. row + height - 1, column .. column + width - 1) with a colour role.
  std::function<void(int row, int column, int height, int width, int role)> Lmfill;
  // Mode 1: a line between two cells shifted by pixel offsets, in a colour role.
  std::function<void(int row1, int col1, int row2, int col2, int dx1, int dy1, int dx2, int dy2, int role, int mode)>
      Lmumra;
  // Push button with its hot character, pressed when selected is 1.
  std::function<void(int column, int row, int width, std::string_view text, int hot_position, int selected)> Lmknop;
  // Window frame around cells; no_fill 0 fills the rectangle first.
  std::function<void(int row, int column, int height, int width, int no_fill)> Lmphel;
  // Text in cells with text and background colour roles (mode 3: a 3-D frame).
  std::function<void(int text_role, int background_role, int column, int row, int length, std::string_view text,
                     int mode)>
      Lmprin;
  std::function<void(int n)> Belmsk;
  // 0 saves the whole mask screen, any other value restores it.
  std::function<void(int mode)> Lmpaco;
  // Waits for one key or mouse event (the framework's event reader).
  std::function<void()> Lmtama;
  // Whether the last key or click chose the hot-key item (1) or not (0).
  std::function<int(int column, int row, int width, std::string_view text, int hot_position)> Lmtein;
  // The end and confirm control; iret the key that ended it.
  std::function<void(int& first, int& iret)> Endc;
  // The batch progress window, counting the batch entries (Berwin) or only
  // its two text lines (Berwin0).
  std::function<void(std::string_view text_1, std::string_view text_2)> Berwin;
  std::function<void(std::string_view text_1, std::string_view text_2)> Berwin0;
};

PlotScreen& plot_screen();

}  // namespace wall
