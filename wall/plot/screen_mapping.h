// Coordinates of the plot library. Everything is placed relative to the old
// text screen of 80 x 25 cells and a virtual graphics screen of 640 x 350
// pixels, mapped onto the real graphics window (`gracom.screen_px_x` x
// `screen_px_y`); drawings work in world units (the world window of
// `gracom`) inside the plot window (`win_px_*`, pixels) and reach the
// metafile in plot units of the 240 x 180 sheet, whose plot area xa..xb,
// ya..yb (`metcom.plot_*`, y upwards) Metini set. All conversions compute
// in single precision; those that give an integer truncate toward zero.
#pragma once

namespace wall {

// Pixel x of a virtual x (0..640): trunc(screen_px_x / 640 x + 0.5).
int Grapix(int x);
// Pixel y of a virtual y (0..350): trunc(screen_px_y / 350 y + 0.5).
int Grapiy(int y);
// World x of a pixel column of the graphics window.
float Grafix(int px);
// World y of a pixel row (rows grow downwards, world y upwards).
float Grafiy(int py);
// Plot-unit x and y of a world point.
float Grafbx(float x);
float Grafby(float y);
// Screen pixel x of a world x: trunc(Grafbx(x) / 240 (screen_px_x - 2)).
int Grafnx(float x);
// The column of the message line's text: text_cols / 4 + col - 4 for
// window 8 (other windows: nothing). The second argument is not used.
void Locate(int window, int spare, int col);

}  // namespace wall
