// The vector layer of direct drawing: points in plot units of the 240 x 180
// sheet are fitted undistorted into a device window of the screen, every
// segment is clipped to that window, lines are drawn in three widths and five
// line types, elliptic arcs as chains of segments and texts in the stroke
// font ZGRA.DAT. State in OLICOM (lines and window), OGRACOM (font) and
// CHVCOM (clipping result); pen, line type, colour role and screen window
// come from metcom.
//
// The layer draws through the device seam, which the window side of the
// framework sets to the line primitive of the mask screen; without it
// nothing is drawn (a calculation program without a window).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

#include "framework/core/metafile_writer.h"
#include "framework/core/stroke_font.h"

namespace framework {

struct VectorDevice {
  // One device line in pixels in the colour role, with the 16-bit line style.
  std::function<void(int x1, int y1, int x2, int y2, int role, std::uint16_t style)> line;
};
VectorDevice& vector_device();

// Starts the layer for one drawing: clears current point, window, copy and
// scale, sets the device window (pixels) and its aspect, loads the font.
void Oinioli(int x1, int x2, int y1, int y2);
// Reads ZGRA.DAT from the current directory (unit 1) into OGRACOM. A missing
// or unreadable file shows the player's message and leaves the layer without
// a font: texts are not drawn, the program goes on.
void Ograles();
// Fits the window (plot units) into the device window without distortion; a
// side below 0.000001 leaves the previous fit.
void Oscale(float xmin, float xmax, float ymin, float ymax);
// Clips every later line and text to the part of the window between the
// plot coordinates given (within the device window); Oclip_off, and every
// Oinioli, clip to the device window again.
void Oclip(float xmin, float xmax, float ymin, float ymax);
void Oclip_off();
// The plot point (plot units of the sheet) of a pixel of the screen.
PlotPoint Opixel(int x, int y);
void Omove(float x, float y);
void Oplot(float x, float y);
void Oimove(float dx, float dy);
void Oiplot(float dx, float dy);
void Ocsize(float width, float height, float angle);
// Draws n characters of the text at the current point, which does not move.
void Ocplot(int n, std::string_view text);
// Arc from the current point; returns 1 when drawn, 0 when it lay wholly
// outside the window. A step of 0 or less is taken as 10 degrees; the number
// of segments comes from the magnitude of the sweep.
int Okreis(float step, float xc, float yc, float rx, float ry, float start, float sweep, float rotation);
void Ocircl(float step, float xc, float yc, float rx, float ry, float start, float sweep, float rotation);

struct LineEllipse {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool failed = true;
};
// Intersections of the straight line through two points with an ellipse.
LineEllipse Ozschn2(float px1, float py1, float px2, float py2, float xc, float yc, float rx, float ry, float rotation);

struct QuadraticRoots {
  double t1 = 0, t2 = 0;
  bool failed = true;
};
QuadraticRoots Ozquad(double a, double b, double k);

// Clips a segment (pixels) to the device window; -1 invisible, 1 visible
// with the end points replaced by the clipped ones.
int Ochkvec(float& x1, float& y1, float& x2, float& y2);

struct MiddlePoints {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
// Exchange sort of the first n points by their first coordinate; rows
// n div 2 and n div 2 + 1 (counted from 1).
MiddlePoints Osorpoi(int n, std::array<std::array<float, 2>, 6> points);

// A device line with the pen width and the line type of metcom.
void Mdrwvec(int x1, int y1, int x2, int y2);
// The 16-bit line style of a line type: 1 solid, 2 0xCCCC, 3 0xFFF0,
// 4 0xFF00, 5 0xC7F8, any other solid.
std::uint16_t Mdrwsty(int line_type);

struct Rotated {
  float x = 0, y = 0;
};
// Rotation by minus a: x' = x cos a + y sin a, y' = y cos a - x sin a.
Rotated Mtrwin(float x, float y, float a);

// Rounding half away from zero.
int nint(float value);

}  // namespace framework
