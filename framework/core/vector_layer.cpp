/*
 * Turns world coordinates into device pixels, clips lines and texts to a window and hands the
 * remaining segments to the line callback of vector_device. olicom holds the scale, the clip
 * window and the current point, ogracom the font and text size, metcom the screen, pen, line type
 * and colour. Oinioli must run first, since it resets olicom and sets the device rectangle; Oscale
 * then derives the scale, which Oclip and the drawing calls need. Oplot goes through to_device and
 * Ochkvec to Mdrwvec, circles are chains of Oplot calls, and Ocplot draws the strokes that
 * walk_text delivers.
 */
#include "framework/core/vector_layer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "framework/core/metafile_messages.h"
#include "incl/chvcom.h"
#include "incl/metcom.h"
#include "incl/ogracom.h"
#include "incl/olicom.h"

namespace framework {

namespace {

constexpr float degree = 0.017453292f;  // radians per degree
// version_from_file uses unit 1 as well; both close it before they return, so they may follow each
// other but not overlap.
constexpr int font_unit = 1;

struct Pixel {
  float x = 0, y = 0;
};

// With xmin = 0, S = 2 and device_x1 = 10, x = 5 becomes 20. Results stay unrounded, and the y
// axis is not turned here; Mdrwvec does both later steps.
Pixel to_device(float x, float y) {
  return {(x - olicom.xmin) * olicom.S + olicom.device_x1, (y - olicom.ymin) * olicom.S + olicom.device_y1};
}

FontTables tables_of_ogracom() {
  FontTables t;
  for (std::size_t c = 0; c < t.start.size(); ++c) {
    // ogracom keeps signed 16-bit values as Ograles stored them; the cast restores those above
    // 32767.
    t.start[c] = static_cast<std::uint16_t>(ogracom.start[c]);
    t.last[c] = static_cast<std::uint16_t>(ogracom.last[c]);
  }
  for (std::size_t i = 0; i < t.stroke.size(); ++i) t.stroke[i] = static_cast<std::uint16_t>(ogracom.stroke[i]);
  return t;
}

// True when both ends lie beyond the same side, so the line cannot cross the window. False proves
// nothing yet: a line may still pass a corner outside. Points on the border count as inside.
bool outside_together(float x1, float y1, float x2, float y2) {
  return (x1 < olicom.clip_x1 && x2 < olicom.clip_x1) || (x1 > olicom.clip_x2 && x2 > olicom.clip_x2) ||
         (y1 < olicom.clip_y1 && y2 < olicom.clip_y1) || (y1 > olicom.clip_y2 && y2 > olicom.clip_y2);
}

// The ends are taken by value because Ochkvec overwrites them; the caller's previous point stays
// unclipped for the next stroke.
void draw_clipped(float x1, float y1, float x2, float y2, bool clip) {
  if (clip && Ochkvec(x1, y1, x2, y2) < 0) return;
  Mdrwvec(nint(x1), nint(y1), nint(x2), nint(y2));
}

}  // namespace

VectorDevice& vector_device() {
  // One device for the whole program. While its line callback is empty, Mdrwvec returns without
  // drawing.
  static VectorDevice device;
  return device;
}

// Rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3. The cast cuts toward zero, so the
// sign needs its own branch.
int nint(float value) { return static_cast<int>(value >= 0 ? value + 0.5f : value - 0.5f); }

void Oinioli(int x1, int x2, int y1, int y2) {
  // Clears scale, window limits and current point as well, so Oscale has to be called again
  // afterwards.
  olicom = Olicom{};
  olicom.device_x1 = static_cast<float>(x1);
  olicom.device_x2 = static_cast<float>(x2);
  olicom.device_y1 = static_cast<float>(y1);
  olicom.device_y2 = static_cast<float>(y2);
  // Height divided by width of the device; x1 and x2 must differ. A device 200 wide and 100 high
  // gives 0.5.
  olicom.A = (olicom.device_y2 - olicom.device_y1) / (olicom.device_x2 - olicom.device_x1);
  Oclip_off();
  Ograles();
}

void Ograles() {
  FontTables t;
  const FontRead read = font_from_records(font_unit, font_file_name, t);
  // Ocplot tests this flag. Without a font the tables are zeroed too, so no strokes of an earlier
  // load remain.
  ogracom.loaded = read == FontRead::ok;
  if (!ogracom.loaded) {
    ogracom.start.fill(0);
    ogracom.last.fill(0);
    ogracom.stroke.fill(0);
    Metmsg(read == FontRead::missing ? message_no_font : message_font_read_error);
    return;
  }
  for (std::size_t c = 0; c < t.start.size(); ++c) {
    ogracom.start[c] = static_cast<std::int16_t>(t.start[c]);
    ogracom.last[c] = static_cast<std::int16_t>(t.last[c]);
  }
  for (std::size_t i = 0; i < t.stroke.size(); ++i) ogracom.stroke[i] = static_cast<std::int16_t>(t.stroke[i]);
}

void Oscale(float xmin, float xmax, float ymin, float ymax) {
  // A range with almost no width or height would lead to a division by nearly zero; the previous
  // scale then stays in force.
  if (std::fabs(ymax - ymin) < 0.000001f || std::fabs(xmax - xmin) < 0.000001f) return;
  const float A = olicom.A;
  // Widens the range that is too narrow for the device, about its centre, so nothing requested is
  // cut off. With A = 0.5 and 0 to 10 on both axes, 10 > 5, half becomes 10 and x runs from -5 to
  // 15.
  if (ymax - ymin > (xmax - xmin) * A) {
    const float centre = (xmin + xmax) / 2;
    const float half = (ymax - ymin) / A / 2;
    xmin = centre - half;
    xmax = centre + half;
  } else {
    const float centre = (ymin + ymax) / 2;
    const float half = (xmax - xmin) * A / 2;
    ymin = centre - half;
    ymax = centre + half;
  }
  olicom.xmin = xmin;
  olicom.xmax = xmax;
  olicom.ymin = ymin;
  olicom.ymax = ymax;
  // One factor serves both axes, since the window now has the shape of the device: 200 pixels over
  // a width of 20 give S = 10, and a height of 10 fills 100 pixels.
  olicom.S = (olicom.device_x2 - olicom.device_x1) / (xmax - xmin);
  olicom.copy_xmin = xmin;
  olicom.copy_xmax = xmax;
  olicom.copy_ymin = ymin;
  olicom.copy_ymax = ymax;
}

void Oclip(float xmin, float xmax, float ymin, float ymax) {
  // Taking min and max allows the limits in either order. Oscale must have run, because the limits
  // are converted with the present S; a later Oscale does not move the clip window.
  const Pixel a = to_device(std::min(xmin, xmax), std::min(ymin, ymax));
  const Pixel b = to_device(std::max(xmin, xmax), std::max(ymin, ymax));
  olicom.clip_x1 = std::max(a.x, olicom.device_x1);
  olicom.clip_x2 = std::min(b.x, olicom.device_x2);
  olicom.clip_y1 = std::max(a.y, olicom.device_y1);
  olicom.clip_y2 = std::min(b.y, olicom.device_y2);
  // Nothing left of the window: a clip that lets nothing through.
  if (olicom.clip_x2 < olicom.clip_x1) olicom.clip_x2 = olicom.clip_x1 - 1;
  if (olicom.clip_y2 < olicom.clip_y1) olicom.clip_y2 = olicom.clip_y1 - 1;
}

void Oclip_off() {
  // Switching off means clipping to the device rectangle, not drawing without limits.
  olicom.clip_x1 = olicom.device_x1;
  olicom.clip_x2 = olicom.device_x2;
  olicom.clip_y1 = olicom.device_y1;
  olicom.clip_y2 = olicom.device_y2;
}

PlotPoint Opixel(int x, int y) {
  // Mdrwvec's way backwards: the pixel factor of x, the turned y axis.
  const float f = metcom.x_pixel_factor;
  // A factor of 0 is treated as 1 to avoid the division.
  const float dx = f != 0 ? static_cast<float>(x) / f : static_cast<float>(x);
  const float dy = metcom.screen[3] < metcom.screen[1] ? static_cast<float>(metcom.screen[1] - y) : static_cast<float>(y);
  // Without a valid scale a default point is returned instead of dividing by S.
  if (olicom.S <= 0) return {};
  return {(dx - olicom.device_x1) / olicom.S + olicom.xmin, (dy - olicom.device_y1) / olicom.S + olicom.ymin};
}

void Omove(float x, float y) {
  olicom.x = x;
  olicom.y = y;
}

void Oplot(float x, float y) {
  Pixel a = to_device(olicom.x, olicom.y);
  Pixel b = to_device(x, y);
  // Ochkvec replaces a and b by the clipped ends. Its result also stays in chvcom.visibility after
  // the call.
  chvcom.visibility = Ochkvec(a.x, a.y, b.x, b.y);
  if (chvcom.visibility > 0) Mdrwvec(nint(a.x), nint(a.y), nint(b.x), nint(b.y));
  // The current point moves to the unclipped target even when nothing was drawn, so the next
  // segment starts at the right place.
  olicom.x = x;
  olicom.y = y;
}

void Oimove(float dx, float dy) { Omove(olicom.x + dx, olicom.y + dy); }
void Oiplot(float dx, float dy) { Oplot(olicom.x + dx, olicom.y + dy); }

// Width and height are in world units, as Ocplot multiplies them by S; the angle is in radians.
void Ocsize(float width, float height, float angle) {
  ogracom.char_width = width;
  ogracom.char_height = height;
  ogracom.text_angle = angle;
}

void Ocplot(int n, std::string_view text) {
  if (n <= 0 || !ogracom.loaded) return;
  std::string chars(text.substr(0, std::min<std::size_t>(text.size(), static_cast<std::size_t>(n))));
  // The text is exactly n characters long: a shorter one is filled with blanks, a longer one was
  // cut above. The test for n <= 0 must precede the casts.
  chars.resize(static_cast<std::size_t>(n), ' ');
  const Pixel origin = to_device(olicom.x, olicom.y);
  const float S = olicom.S;
  // Pixels per font unit, the factor being 1/60 for the nominal size of 60. Width 3 with S = 10
  // gives 0.5, so a stroke at x = 30 lies 15 pixels from the origin.
  const float ux = ogracom.char_width * S * 0.016666666f;
  const float uy = ogracom.char_height * S * 0.016666666f;
  const float a = ogracom.text_angle;
  // The text box: origin, origin + height, origin + width, origin + both.
  const float wx = static_cast<float>(n) * ogracom.char_width * S * std::cos(a);
  const float wy = static_cast<float>(n) * ogracom.char_width * S * std::sin(a);
  // Adding a quarter turn makes the height run at right angles to the writing direction.
  const float hx = ogracom.char_height * S * std::cos(a + 1.570795f);
  const float hy = ogracom.char_height * S * std::sin(a + 1.570795f);
  const float xs[4] = {origin.x, origin.x + hx, origin.x + wx, origin.x + wx + hx};
  const float ys[4] = {origin.y, origin.y + hy, origin.y + wy, origin.y + wy + hy};
  // The upright rectangle around the possibly turned text box.
  float bx1 = xs[0], bx2 = xs[0], by1 = ys[0], by2 = ys[0];
  for (int i = 1; i < 4; ++i) {
    bx1 = std::min(bx1, xs[i]);
    bx2 = std::max(bx2, xs[i]);
    by1 = std::min(by1, ys[i]);
    by2 = std::max(by2, ys[i]);
  }
  if (bx2 < olicom.clip_x1 || bx1 > olicom.clip_x2 || by2 < olicom.clip_y1 || by1 > olicom.clip_y2) return;
  float cx1 = bx1, cy1 = by1, cx2 = bx2, cy2 = by2;
  if (Ochkvec(cx1, cy1, cx2, cy2) < 0) return;
  // The diagonal of the rectangle comes back unchanged when both its corners lie in the clip
  // window. The strokes then go to Mdrwvec without a test of their own.
  const bool clip = cx1 != bx1 || cy1 != by1 || cx2 != bx2 || cy2 != by2;
  const float ca = std::cos(a), sa = std::sin(a);
  Pixel previous = origin;
  walk_text(tables_of_ogracom(), chars, [&](bool draw, int fx, int fy) {
    float x = static_cast<float>(fx) * ux;
    float y = static_cast<float>(fy) * uy;
    if (a != 0) {
      const float rx = x * ca - y * sa;
      y = x * sa + y * ca;
      // rx is assigned last because the line for y still needs the old x.
      x = rx;
    }
    const Pixel p{origin.x + x, origin.y + y};
    if (draw) draw_clipped(previous.x, previous.y, p.x, p.y, clip);
    // Also updated for a move, so the next line starts where the pen was put down.
    previous = p;
  });
}

int Okreis(float step, float xc, float yc, float rx, float ry, float start, float sweep, float rotation) {
  // A centre strictly inside the world window is enough to draw; otherwise the four edges are
  // tried in turn.
  bool draw = xc > olicom.xmin && xc < olicom.xmax && yc > olicom.ymin && yc < olicom.ymax;
  if (!draw) {
    const float corners[5][2] = {{olicom.xmax, olicom.ymin},
                                 {olicom.xmax, olicom.ymax},
                                 {olicom.xmin, olicom.ymax},
                                 {olicom.xmin, olicom.ymin},
                                 {olicom.xmax, olicom.ymin}};
    for (int e = 0; e < 4 && !draw; ++e) {
      // Ozschn2 intersects the whole line through the two corners, not just the edge. An ellipse
      // beside the window can therefore pass this test; Oplot still clips each of its segments.
      const LineEllipse cut =
          Ozschn2(corners[e][0], corners[e][1], corners[e + 1][0], corners[e + 1][1], xc, yc, rx, ry, rotation);
      draw = !cut.failed;
    }
  }
  if (!draw) return 0;
  Ocircl(step, xc, yc, rx, ry, start, sweep, rotation);
  return 1;
}

void Ocircl(float step, float xc, float yc, float rx, float ry, float start, float sweep, float rotation) {
  if (step <= 0) step = 10;
  // step is in degrees, sweep in radians. A full turn of 6.2832 with step 10 gives 36 segments; a
  // tiny sweep still gives one.
  const int count = std::max(1, nint(std::fabs(sweep) / step / degree));
  const float cr = std::cos(rotation), sr = std::sin(rotation);
  // Starts at 1, so the first segment runs from the current point. The caller must first move to
  // the point for start, or a connecting line appears.
  for (int i = 1; i <= count; ++i) {
    // Each parameter is computed from i rather than summed up, so rounding errors do not pile up
    // and the last point falls on start + sweep.
    const float t = start + static_cast<float>(i) * sweep / static_cast<float>(count);
    const float ex = rx * std::cos(t), ey = ry * std::sin(t);
    Oplot(xc + ex * cr - ey * sr, yc + ex * sr + ey * cr);
  }
}

LineEllipse Ozschn2(float px1, float py1, float px2, float py2, float xc, float yc, float rx, float ry,
                    float rotation) {
  LineEllipse out;
  // Into the ellipse's own axes: moved by minus the centre, rotated by minus the rotation.
  const Rotated a = Mtrwin(px1 - xc, py1 - yc, rotation);
  const Rotated b = Mtrwin(px2 - xc, py2 - yc, rotation);
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double rx2 = static_cast<double>(rx) * rx, ry2 = static_cast<double>(ry) * ry;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  // The slope is left at 0 when the line is nearly vertical, which avoids the division; the next
  // test then takes the branch with constant x.
  const double k = std::fabs(dx) < 0.01 ? 0.0 : dy / dx;
  if (std::fabs(dx) < 0.01 || std::fabs(k) > 1000) {
    // Both points coincide, so there is no line; out still says failed, which is cleared just
    // before the end.
    if (std::fabs(dx) < 0.01 && std::fabs(dy) < 0.01) return out;
    const double x = a.x;
    // Solves x²·ry² + y²·rx² = rx²·ry² for y. With rx = 5, ry = 3 and x = 4 this is 25y² - 81 = 0,
    // so y is 1.8 and -1.8.
    const QuadraticRoots r = Ozquad(rx2, 0.0, x * x * ry2 - rx2 * ry2);
    if (r.failed) return out;
    x1 = x2 = x;
    y1 = r.t1;
    y2 = r.t2;
  } else {
    const double n = a.y - k * a.x;
    // The line y = kx + n put into the ellipse equation, ordered by powers of x. For k = 0, n = 0,
    // rx = 5 and ry = 3 it is 9x² - 225 = 0, so x is 5 and -5.
    const QuadraticRoots r = Ozquad(k * k * rx2 + ry2, 2 * k * rx2 * n, n * n * rx2 - rx2 * ry2);
    if (r.failed) return out;
    x1 = r.t1;
    x2 = r.t2;
    y1 = k * x1 + n;
    y2 = k * x2 + n;
  }
  // Back: rotated by the rotation, moved by the centre.
  const double c = std::cos(rotation), s = std::sin(rotation);
  out.x1 = static_cast<float>(x1 * c - y1 * s + xc);
  out.y1 = static_cast<float>(x1 * s + y1 * c + yc);
  out.x2 = static_cast<float>(x2 * c - y2 * s + xc);
  out.y2 = static_cast<float>(x2 * s + y2 * c + yc);
  out.failed = false;
  return out;
}

// Solves a·t² + b·t + k = 0; failed stays set when there is no real solution. Ozquad(1, -3, 2) has
// d = 1 and gives t1 = 2 and t2 = 1.
QuadraticRoots Ozquad(double a, double b, double k) {
  QuadraticRoots r;
  if (std::fabs(a) >= 0.01) {
    const double d = b * b - 4 * a * k;
    if (d > 0.01) {
      r.t1 = (std::sqrt(d) - b) / (2 * a);
      r.t2 = (-b - std::sqrt(d)) / (2 * a);
    } else if (d <= -0.01) {
      return r;
    } else {
      // A discriminant within about 0.01 of zero counts as a touching line with one double root.
      r.t1 = r.t2 = -b / (2 * a);
    }
  } else if (std::fabs(b) > 0.01) {
    // With a close to 0 the equation is linear and both results are the same.
    r.t1 = r.t2 = -k / b;
  } else {
    return r;
  }
  r.failed = false;
  return r;
}

// Returns -1 and leaves the ends alone when nothing is visible, else 1 with the ends replaced by
// the clipped ones. The new ends come in ascending order, so the direction of the line may be
// reversed.
int Ochkvec(float& x1, float& y1, float& x2, float& y2) {
  if (outside_together(x1, y1, x2, y2)) return -1;
  const float dx1 = olicom.clip_x1, dx2 = olicom.clip_x2, dy1 = olicom.clip_y1, dy2 = olicom.clip_y2;
  if (std::fabs(x2 - x1) <= 0.01f) {
    // x and y are exchanged because Osorpoi sorts by the first value. A line from y = 5 to 50 in a
    // window from 10 to 40 sorts to 5, 10, 40, 50, and the middle pair 10 and 40 is the visible
    // part.
    const MiddlePoints m = Osorpoi(4, {{{y1, x1}, {y2, x2}, {dy1, x1}, {dy2, x1}, {0, 0}, {0, 0}}});
    y1 = m.x1;
    x1 = m.y1;
    y2 = m.x2;
    x2 = m.y2;
    return 1;
  }
  if (std::fabs(y2 - y1) <= 0.01f) {
    const MiddlePoints m = Osorpoi(4, {{{x1, y1}, {x2, y2}, {dx1, y1}, {dx2, y1}, {0, 0}, {0, 0}}});
    x1 = m.x1;
    y1 = m.y1;
    x2 = m.x2;
    y2 = m.y2;
    return 1;
  }
  const float m = (y2 - y1) / (x2 - x1);
  const float b = y1 - m * x1;
  const float y_left = m * dx1 + b, y_right = m * dx2 + b;
  // The line is below, or above, the window at both its sides, so it cannot enter in between.
  if ((y_left < dy1 && y_right < dy1) || (y_left > dy2 && y_right > dy2)) return -1;
  // Ends and border crossings all lie on one line, so the middle two of the six bound the visible
  // part. For y = x from -5 to 20 and a window from 0 to 10, x sorts to -5, 0, 0, 10, 10, 20 and
  // leaves 0 to 10.
  const MiddlePoints p =
      Osorpoi(6, {{{x1, y1}, {x2, y2}, {(dy1 - b) / m, dy1}, {dx1, y_left}, {dx2, y_right}, {(dy2 - b) / m, dy2}}});
  // A segment that stops short of the window has a middle pair outside it, which is rejected here.
  if (outside_together(p.x1, p.y1, p.x2, p.y2)) return -1;
  x1 = p.x1;
  y1 = p.y1;
  x2 = p.x2;
  y2 = p.y2;
  return 1;
}

// Sorts its own copy of the first n points by their first value, the second moving along. For n =
// 4 it returns entries 2 and 3, for n = 6 entries 3 and 4, counted from 1.
MiddlePoints Osorpoi(int n, std::array<std::array<float, 2>, 6> points) {
  for (int i = 0; i < n - 1; ++i) {
    for (int j = i + 1; j < n; ++j) {
      if (points[static_cast<std::size_t>(j)][0] < points[static_cast<std::size_t>(i)][0])
        std::swap(points[static_cast<std::size_t>(i)], points[static_cast<std::size_t>(j)]);
    }
  }
  const auto& a = points[static_cast<std::size_t>(n / 2 - 1)];
  const auto& b = points[static_cast<std::size_t>(n / 2)];
  return {a[0], a[1], b[0], b[1]};
}

// The 16 bits are the dash pattern: 0xFF00 has eight set and eight clear, 0xCCCC alternates in
// pairs. Any unlisted type gives the solid line.
std::uint16_t Mdrwsty(int line_type) {
  switch (line_type) {
    case 2: return 0xCCCC;
    case 3: return 0xFFF0;
    case 4: return 0xFF00;
    case 5: return 0xC7F8;
    default: return 0xFFFF;
  }
}

void Mdrwvec(int x1, int y1, int x2, int y2) {
  // Turns the y axis when screen[3] is below screen[1]: with screen[1] = 400, y = 30 becomes 370.
  // Opixel repeats this test and must change with it.
  if (metcom.screen[3] < metcom.screen[1]) {
    y1 = metcom.screen[1] - y1;
    y2 = metcom.screen[1] - y2;
  }
  const std::uint16_t style = Mdrwsty(metcom.line_type);
  const VectorDevice& device = vector_device();
  if (!device.line) return;
  const float f = metcom.x_pixel_factor;
  const int X1 = nint(f * static_cast<float>(x1)), X2 = nint(f * static_cast<float>(x2));
  // Flat lines are thickened in y and steep ones in x, so the parallel lines lie beside the first
  // and not along it.
  const bool offset_in_y = std::abs(x2 - x1) > std::abs(y2 - y1);
  auto one = [&](int d) {
    const int dx = offset_in_y ? 0 : d, dy = offset_in_y ? d : 0;
    device.line(X1 + dx, y1 + dy, X2 + dx, y2 + dy, metcom.colour, style);
  };
  one(0);
  // Pens below 3 draw one line, 3 and 4 two, and from 5 on three.
  if (metcom.pen >= 3) one(-1);
  if (metcom.pen >= 5) one(+1);
}

// Rotates by minus a: a quarter turn takes (0, 1) to (1, 0). Ozschn2 undoes it with the opposite
// signs at its end.
Rotated Mtrwin(float x, float y, float a) {
  const float c = std::cos(a), s = std::sin(a);
  return {x * c + y * s, y * c - x * s};
}

}  // namespace framework
