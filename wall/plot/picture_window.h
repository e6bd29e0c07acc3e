// The picture window that Grawin opens on the screen and Grawou opens for a
// drawing file: window 5 of the window table over text rows 2 to row - 2,
// columns col to the right column; the plot window in pixels; the plot area
// of the metafile from the same cells (margins in text cells: left col - 1,
// right 1, bottom text_rows - row + 2, top 1).
#pragma once

#include <string_view>

namespace wall {

// Window 5 and the plot window in pixels; `right_col` is the window's
// right column (text_cols on the screen, text_cols - 1 in a drawing file).
void set_picture_window(int row, int col, int right_col);
// Metini with the margins of the picture window: name length 0 draws
// directly on the screen, any other writes the drawing file `name`.
void start_picture_drawing(int unit, std::string_view name, int name_length, int row, int col);

}  // namespace wall
