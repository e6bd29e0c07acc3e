// The plot primitives of the retaining-structure drawings. Each has two
// branches chosen by `gracom.plot_mode`: in list mode (2) it writes its plot
// record into the list file and does nothing else (Grawin, Grascl and
// Gramst also set the window state); in any other mode it draws through the
// framework's metafile writer, in direct mode at once on the screen (the
// input program's mask pictures) or into a drawing file (the record player).
// Drawings work in world units (the world window of `gracom`), mapped into
// plot units and clipped to the plot area by the primitives themselves. On
// the screen a line, fill or text is painted in the colour that its pen
// names (the pen goes into colour role 15, which the drawing paints); in a
// drawing file pens act only through Grapen.
//
// Plot records, every line 72 characters:
//   "$GRAPH"                       opens a drawing block (Grawin)
//   "('$PLOTA',2I6)"               row, column of the window (Grawin)
//   "('$SCALE',4E15.8)"            world window (Grascl)
//   "('$MSTAB',4E15.8)"            range before the equal-scale step (Gramst)
//   "('$MOVE ',2E15.8)"            x, y (Gramov)
//   "('$PLOT ',2E15.8,I6)"         x, y, pen (Graplt)
//   "('$PLSS ',2E15.8,2I6)"        x, y, line style, pen (Grapss)
//   "('$POINT',2E15.8,I6)"         x, y, pen (Grapst)
//   "('$CIRCL',3E15.8,3I6)"        centre, radius, pen, fill pen, fill mode (Gracrc)
//   "('$POLYF',4I6)" + n "(2E15.8)" point count, outline pen, fill pen, fill mode; the points (Grapfl)
//   "('$TEXT ',2F10.3,7I6)" + text x, y, column, row, position mode, pen, size, direction, length (Gratxt)
//   "('$TEXTI',2F10.3,7I6)"        x, y, column, row, position mode, text number, pen, size, direction (Gratxi)
//   "('$MTEXT',5I6)"               column, row, pen, size, direction (Gramtx)
//   "('$PENNR',I6)"                pen (Grapen)
//   "('$MBALK',2I5,2F12.5,3I5)"    x, y, value, length, unit text, title text, pen (Grablk)
//   "$PLOTE"                       closes the block (Graclo)
#pragma once

#include <string_view>

namespace wall {

// Greatest number of points of a filled polygon (`gracom.fill_x`, `fill_y`).
inline constexpr int fill_points = 100;

// Opens the picture window: window 5 over text rows 2 to row - 2 from the
// column to the right edge, the plot window in pixels and direct drawing.
void Grawin(int row, int col);
// Closes it (wait 1: the key prompt first); the second argument is not used.
void Graclo(int wait, int spare);
void Grascl(float xmin, float xmax, float ymin, float ymax);
// Equal scale with a tenth added on every side; the range is changed in
// place and becomes the world window (in both modes).
void Gramst(float& xmin, float& xmax, float& ymin, float& ymax);
void Gramov(float x, float y);
// A line from the current point, clipped to the plot area.
void Graplt(float x, float y, int pen);
// The same with line style 1 (line type 4) or 2 (line type 5).
void Grapss(float x, float y, int style, int pen);
// A dot in the colour that colour role `pen` holds.
void Grapst(float x, float y, int pen);
// A circle as a 72-sided polygon, filled by Grapfl when the fill mode is not 0.
void Gracrc(float x, float y, float radius, int pen, int fill_pen, int fill_mode);
// The polygon of points 1..n of `gracom.fill_x`, `fill_y`: fill mode 0 or 1
// the outline, 2 and 3 hatched with scan lines 2 or 3 pixels apart, 11
// solid, 12 solid every second pixel row; an outline pen below 0 draws no
// outline.
void Grapfl(int n, int outline_pen, int fill_pen, int fill_mode);
// A text at pixel offsets (column, row) from the plot window's top-left
// corner (position mode 1) or at a world point (mode 2); direction 1..4
// turns it by 0, 90, 180, 270 degrees; the size word is not used.
void Gratxt(int col, int row, float x, float y, int mode, std::string_view text, int pen, int size, int dir);
// The same with text n of the numbered texts.
void Gratxi(int col, int row, float x, float y, int mode, int n, int pen, int size, int dir);
// `gracom.number_word` as a text at pixel offsets.
void Gramtx(int col, int row, int pen, int size, int dir);
void Grapen(int pen);
// A scale bar for a value whose world length is given, at (x, y) of the
// 640 x 350 screen (a negative y counts from the top), with its value,
// unit text and title text.
void Grablk(int x, int y, float value, float length, int unit_text, int title_text, int pen);

}  // namespace wall
