/*
 * Plays a recorded drawing into a text-cell window of the screen. Metzei sets the pen defaults,
 * then runs three steps that stop at the first failure: Metbcf reads screen and window sizes,
 * Metzgr the stroke font, and Metrec works out the window in pixels and feeds the records to play.
 * Records change the scale, offsets and pen held in qwmeta.player, or they draw; lines, dots, arcs
 * and texts all end in Metlin, which rounds, flips, clips through Metclp and repeats the stroke
 * for wide pens. The sheet record must come before the plot area, which refines its scale.
 */
#include "framework/window/metafile_player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "framework/core/graphics_config.h"
#include "framework/core/metafile_messages.h"
#include "framework/core/metafile_records.h"
#include "framework/core/metafile_writer.h"
#include "framework/core/stroke_font.h"
#include "framework/core/vector_layer.h"
#include "framework/window/mask_reader.h"
#include "framework/window/screen_state.h"
#include "framework/window/text_cells.h"
#include "incl/maske.h"
#include "incl/metcom.h"
#include "incl/que_mqw.h"
#include "incl/qwmeta.h"
#include "platform/records/records.h"
#include "platform/screen/surface.h"
#include "platform/system/files.h"
#include "platform/system/text.h"

namespace framework {

namespace {

constexpr int metafile_unit = 26;
constexpr int bconf_unit = 28;
constexpr float pi = 3.141593f;

MetafilePlayerState& state() { return qwmeta.player; }

// Copies the player's font arrays into the table type that walk_text takes; Metzgr does the
// reverse copy when it loads the font.
FontTables font_tables() {
  FontTables t;
  const MetafilePlayerState& p = state();
  std::copy(p.start.begin(), p.start.end(), t.start.begin());
  std::copy(p.last.begin(), p.last.end(), t.last.begin());
  std::copy(p.stroke.begin(), p.stroke.end(), t.stroke.begin());
  return t;
}

int truncated(float v) { return static_cast<int>(v); }

// Pixel point of a plot point.
void to_pixels(float x, float y, float& px, float& py) {
  // ox and oy are already pixels, because the origin record multiplies them by the scale, so they
  // are added here unscaled like xoff and yoff.
  const MetafilePlayerState& p = state();
  px = x * p.sx + p.ox + p.xoff;
  py = y * p.sy + p.oy + p.yoff;
}

// Guards the divisions of the sheet and plot area records: when this holds, the window has a width
// and a height, and so PW and PH are not zero either.
bool window_known() {
  const MetafilePlayerState& p = state();
  return p.s10 != 0 && p.s11 != 0 && p.right != static_cast<float>(p.left) && p.bottom != static_cast<float>(p.top) &&
         p.P64 != 0 && p.P65 != 0;
}

// Pen widths in millimetres.
float pen_mm(int pen) {
  switch (pen) {
    case 2: return 0.25f;
    case 3: return 0.35f;
    case 4: return 0.5f;
    case 5: return 0.7f;
    case 6: return 1.0f;
    // Pen 1 and every number outside 2 to 6 get the thinnest width.
    default: return 0.18f;
  }
}

// A segment of no length: Metclp drops it when the point is outside the window, and a wide pen
// thickens it like any other line.
void dot_at_current() { Metlin(state().cx, state().cy, state().cx, state().cy); }

// One record of the play; false ends the play.
bool play(const MetafileRecord& r) {
  MetafilePlayerState& p = state();
  const std::vector<double>& v = r.values;
  // f() indexes without a check, so each case that reads values asks needs() first. A record that
  // is too short or unreadable is skipped and the play goes on; false comes back for end_play
  // alone.
  auto needs = [&](std::size_t n) { return r.values_ok && v.size() >= n; };
  auto f = [&](std::size_t i) { return static_cast<float>(v[i]); };
  switch (r.opcode) {
    case metafile_op::sheet: {
      if (!needs(2) || !window_known() || v[0] == 0 || v[1] == 0) return true;
      p.sheet_w = f(0) * 2.54f;
      p.sheet_h = f(1) * 2.54f;
      // The smaller of the two fits, so that the whole sheet goes into the window in both
      // directions. Metmas then rounds the ratio up, which keeps 1 / R below this fit.
      const float x = std::min(p.PW / p.sheet_w, p.PH / p.sheet_h);
      if (x <= 0) return true;
      p.R = Metmas(x);
      p.sx = p.sy = 1 / p.R;
      // A smallest_ratio record sets a floor for R, so it takes effect only if it comes before the
      // sheet record.
      if (p.Rmin_flag == 1 && p.Rmin >= p.R) {
        p.R = p.Rmin;
        p.sx = p.sy = 1 / p.R;
      }
      return true;
    }
    case metafile_op::plot_area: {
      if (!needs(4) || !window_known() || v[1] == v[0] || v[3] == v[2] || p.sheet_w == 0 || p.sheet_h == 0) return true;
      const float xmin = f(0), xmax = f(1), ymin = f(2), ymax = f(3);
      const float w = p.right - static_cast<float>(p.left);
      const float h = p.bottom - static_cast<float>(p.top);
      // Turns the sheet scale into pixels per plot unit: sheet size per unit, divided by window
      // size per pixel, times the scale so far. With sheet_w 40, x from 0 to 400, PW 20, w 500 and
      // sx 0.4 this gives 0.1 / 0.04 * 0.4 = 1 pixel per unit.
      p.sx = (p.sheet_w / (xmax - xmin)) / (p.PW / w) * p.sx;
      p.sy = (p.sheet_h / (ymax - ymin)) / (p.PH / h) * p.sy;
      // Half of the unused width becomes the left margin, but not less than 0. In the example
      // above 400 of 500 pixels are used, so mx is 50.
      const int mx = std::max(0, truncated((w - (xmax - xmin) * p.sx) / 2.0f));
      p.xoff = -xmin * p.sx + static_cast<float>(p.left) + static_cast<float>(mx) - static_cast<float>(p.s2);
      const int my = std::max(0, truncated((h - (ymax - ymin) * p.sy) / 2.0f));
      // Plot y grows upward from the last screen line s3, so the window's bottom lies s3 - bottom
      // above it. With s3 479 and bottom 399, ymin comes to 80 + my, which Metlin flips to 399 -
      // my.
      p.yoff = -ymin * p.sy + (static_cast<float>(p.s3) - p.bottom) + static_cast<float>(my);
      p.flip = p.s5 < p.s3 ? 1 : 0;
      return true;
    }
    case metafile_op::origin:
      if (!needs(2)) return true;
      // Stored in pixels at the scale of this moment; a later change of sx or sy does not move the
      // origin.
      p.ox = f(0) * p.sx;
      p.oy = f(1) * p.sy;
      return true;
    case metafile_op::move:
    case metafile_op::dot:
      if (!needs(2)) return true;
      to_pixels(f(0), f(1), p.cx, p.cy);
      if (r.opcode == metafile_op::dot) dot_at_current();
      return true;
    case metafile_op::step_line: {
      if (!needs(2)) return true;
      // A relative step uses the scale alone: origin and offsets are already in the current point.
      const float x = p.cx + f(0) * p.sx, y = p.cy + f(1) * p.sy;
      Metlin(p.cx, p.cy, x, y);
      p.cx = x;
      p.cy = y;
      return true;
    }
    case metafile_op::line: {
      if (!needs(2)) return true;
      float x = 0, y = 0;
      to_pixels(f(0), f(1), x, y);
      Metlin(p.cx, p.cy, x, y);
      p.cx = x;
      p.cy = y;
      return true;
    }
    case metafile_op::step_move:
    case metafile_op::step_dot:
      if (!needs(2)) return true;
      p.cx += f(0) * p.sx;
      p.cy += f(1) * p.sy;
      if (r.opcode == metafile_op::step_dot) dot_at_current();
      return true;
    case metafile_op::text: Mettxt(r.text); return true;
    case metafile_op::char_size:
      if (!needs(3)) return true;
      p.chw = f(0) * 2.54f;
      p.chh = f(1) * 2.54f;
      // The angle goes straight into cos and sin in Mettxt, so it is in radians, unlike the
      // rotation of an arc.
      p.angle = f(2);
      return true;
    case metafile_op::end_play: return false;
    case metafile_op::pen: {
      if (!needs(1) || p.P64 == 0 || p.right + 1 == 0) return true;
      // Pen width divided by the millimetres per pixel, plus 1 and cut. With P64 24 and right 639
      // a pixel is 0.375 mm, so pen 5 gives 0.7 / 0.375 + 1 = 2.87, that is 2 lines, and pen 1
      // gives 1.
      p.width = truncated(pen_mm(static_cast<int>(v[0])) / (p.P64 * 10 / (p.right + 1)) + 1);
      return true;
    }
    case metafile_op::line_type:
      if (!needs(1)) return true;
      p.style = Mdrwsty(static_cast<int>(v[0]));
      Cglsty(static_cast<std::uint16_t>(p.style));
      return true;
    case metafile_op::arc:
      if (!needs(8)) return true;
      Metbog(f(0), f(1), f(2), f(3), f(4), f(5), f(6), f(7));
      return true;
    case metafile_op::text_mode:
      if (!needs(1)) return true;
      p.text_mode = static_cast<int>(v[0]);
      return true;
    case metafile_op::smallest_ratio:
      if (!needs(1)) return true;
      p.Rmin_flag = 1;
      p.Rmin = f(0);
      return true;
    case metafile_op::colour: {
      if (!needs(1)) return true;
      const int c = static_cast<int>(v[0]);
      if (c < 0 || c > 15) return true;
      // Colour 7 is drawn as colour 0; numbers outside 0 to 15 leave the current colour as it was.
      p.colour = c == 7 ? 0 : c;
      Cgfarb(p.colour);
      return true;
    }
    default: return true;
  }
}

}  // namespace

// Adds a half and cuts towards zero: 2.5 becomes 3 and 2.4 becomes 2, while -2.6 becomes -2.
int Metrnd(float value) { return truncated(value + 0.5f); }

// Counts whole steps of 0.05 in 1 / x and takes one more. A ratio of 1.27 is 25.4 steps and
// becomes 26 * 0.05 = 1.30; an exact 2.0 still moves up to 2.05.
float Metmas(float x) { return static_cast<float>(truncated((1 / x) / 0.05f + 1.0f)) * 0.05f; }

std::uint16_t Cglsty(std::uint16_t style) {
  platform::Surface& s = platform::screen();
  const std::uint16_t previous = s.line_style();
  s.set_line_style(style);
  return previous;
}

// The surface holds an RGB colour, so the previous one is translated back to its table index; a
// caller can hand that index in again to restore it.
int Cgfarb(int colour) {
  platform::Surface& s = platform::screen();
  const int previous = platform::ega_index(s.color());
  s.set_color_rgb(platform::ega_color(colour));
  return previous;
}

void Cgmove(int x, int y) { platform::screen().move_to(x, y); }
void Cgline(int x, int y) { platform::screen().line_to(x, y); }

void Metfre() {}

int Metbcf() {
  MetafilePlayerState& p = state();
  platform::RecordFiles& files = platform::records();
  if (files.open(bconf_unit, bconf_full_name(), platform::Status::Old, platform::Form::Formatted,
                 platform::Access::Sequential) != platform::ios::ok)
    return -1;
  // The file's window goes into locals first, so that the slots can replace all four values
  // together before the player sees them.
  int s6 = 0, s7 = 0, s8 = 0, s9 = 0;
  // Lines are told apart by their number alone, so those without a case are still read to keep the
  // count. A short file leaves the fields of its absent lines at their earlier values.
  for (int n = 1;; ++n) {
    std::string line;
    if (files.read(bconf_unit, "(A)", {line}) != platform::ios::ok) break;
    switch (n) {
      case 1: std::sscanf(line.c_str(), "%i", &p.c1); break;
      case 2: std::sscanf(line.c_str(), "%f %f", &p.P64, &p.P65); break;
      case 3: std::sscanf(line.c_str(), "%i %i %i %i", &p.s2, &p.s3, &p.s4, &p.s5); break;
      case 4: std::sscanf(line.c_str(), "%f", &p.s66); break;
      case 5: std::sscanf(line.c_str(), "%i %i %i %i %i %i", &s6, &s7, &s8, &s9, &p.s10, &p.s11); break;
      case 14:
        std::sscanf(line.c_str(), "%i %i %i %i %i %i", &p.t[0], &p.t[1], &p.t[2], &p.t[3], &p.t[4], &p.t[5]);
        break;
      default: break;
    }
  }
  files.close(bconf_unit);
  // The picture window is the one this program stored: another program may
  // have written its own into the file meanwhile.
  if (qwmeta.slots[8] > 0 || qwmeta.slots[7] > 0) {
    s6 = static_cast<int>(qwmeta.slots[6]);
    s7 = static_cast<int>(qwmeta.slots[7]);
    s8 = static_cast<int>(qwmeta.slots[8]);
    s9 = static_cast<int>(qwmeta.slots[9]);
  }
  p.s6 = s6;
  p.s7 = s7;
  p.s8 = s8;
  p.s9 = s9;
  return 0;
}

int Metzgr() {
  const platform::FileBytes bytes = platform::read_file_bytes("zgra.dat");
  if (bytes.status != platform::ReadStatus::ok) return -1;
  // The font is decoded into a local table, so a failed read leaves the player's previous font
  // untouched.
  FontTables t;
  if (font_from_words(bytes.bytes, t) != FontRead::ok) return -2;
  MetafilePlayerState& p = state();
  std::copy(t.start.begin(), t.start.end(), p.start.begin());
  std::copy(t.last.begin(), t.last.end(), p.last.begin());
  std::copy(t.stroke.begin(), t.stroke.end(), p.stroke.begin());
  return 0;
}

int Metzei(std::string_view name) {
  MetafilePlayerState& p = state();
  const std::size_t nul = name.find('\0');
  // Without a NUL, find returns npos and substr takes the whole name.
  p.name = std::string(name.substr(0, nul));
  p.text_mode = 1;
  p.width = 1;
  p.colour = 0;
  p.style = 0xFFFF;
  Cglsty(0xFFFF);
  p.left = p.top = 0;
  int result = 0;
  // The configuration has to be read first: Metrec derives the pixel window and its physical size
  // from those values.
  if (Metbcf() != 0) {
    Metmsg(message_no_configuration);
    result = -1;
  } else if (const int font = Metzgr(); font != 0) {
    Metmsg(font == -1 ? message_no_font : message_font_read_error);
    result = -1;
  } else if (Metrec() != 0) {
    Metmsg(message_no_metafile);
    result = -1;
  }
  // Line type records change the style of the shared surface, so it is set back to solid whether
  // or not the play worked.
  Cglsty(0xFFFF);
  return result;
}

int Metrec() {
  MetafilePlayerState& p = state();
  std::string name = p.name;
  if (!name.empty() && name[0] == ' ') name.erase(0, 1);
  MetafileReader reader(metafile_unit, MetafileRules{2, 253});
  if (!reader.open(name)) return -1;
  // Pixels per text cell. With s4 639 and s11 80 a column has 8 pixels, so window columns 11 to 60
  // become the pixels 80 to 479, both ends included. A column or row count of 0 gives an empty
  // window instead of a division by zero.
  const int column_px = p.s11 != 0 ? (p.s4 + 1) / p.s11 : 0;
  const int row_px = p.s10 != 0 ? (p.s3 + 1) / p.s10 : 0;
  p.left = column_px * (p.s6 - 1);
  p.right = static_cast<float>(column_px * p.s8 - 1);
  p.bottom = static_cast<float>(row_px * p.s7 - 1);
  p.top = row_px * (p.s9 - 1);
  p.PW = p.P64 / static_cast<float>(p.s4 + 1) * (p.right - static_cast<float>(p.left));
  p.PH = p.P65 / static_cast<float>(p.s3 + 1) * (p.bottom - static_cast<float>(p.top));
  // Zero marks that no sheet record has been seen in this play; plot area records are skipped
  // until one has.
  p.sheet_w = p.sheet_h = 0;
  // A metafile that opens but has no usable header draws nothing and still counts as played.
  if (!reader.header()) return 0;
  Cgfarb(p.colour);
  MetafileRecord record;
  // Anything but a record ends the loop, and what has been drawn so far stays on the screen.
  while (reader.next(record) == MetafileRead::record) {
    if (record.opcode < 0 || record.opcode > 140) continue;
    if (!play(record)) break;
  }
  return 0;
}

int Metclp(int& x1, int& y1, int& x2, int& y2) {
  const MetafilePlayerState& p = state();
  const int left = p.left, top = p.top;
  const float right = p.right, bottom = p.bottom;
  auto inside = [&](int x, int y) {
    return x >= left && static_cast<float>(x) <= right && y >= top && static_cast<float>(y) <= bottom;
  };
  if (inside(x1, y1) && inside(x2, y2)) return 1;
  const float fx1 = static_cast<float>(x1), fx2 = static_cast<float>(x2);
  const float fy1 = static_cast<float>(y1), fy2 = static_cast<float>(y2);
  // Both ends beyond the same border: the segment cannot touch the window. The cases below rely on
  // this having been ruled out.
  if ((x1 < left && x2 < left) || (fx1 > right && fx2 > right) || (y1 < top && y2 < top) ||
      (fy1 > bottom && fy2 > bottom))
    return 0;
  // Vertical lines have no slope. Their x is within the window by now, so clamping y is enough;
  // horizontal lines are treated alike, which also keeps m from being 0 in the divisions below.
  if (x1 == x2) {
    const int b = truncated(bottom);
    y1 = std::clamp(y1, top, b);
    y2 = std::clamp(y2, top, b);
    return 1;
  }
  if (y1 == y2) {
    const int r = truncated(right);
    x1 = std::clamp(x1, left, r);
    x2 = std::clamp(x2, left, r);
    return 1;
  }
  const float m = (fy2 - fy1) / (fx2 - fx1);
  const float b = fy1 - m * fx1;
  const float y_left = m * static_cast<float>(left) + b, y_right = m * right + b;
  const float ftop = static_cast<float>(top);
  if ((y_left < ftop && y_right < ftop) || (y_left > bottom && y_right > bottom)) return 0;
  // The two ends and the crossings with the four borders, sorted by x. If the segment meets the
  // window, the middle two bound the visible part. For a window 0 to 100 by 0 to 50 and a segment
  // (-20,10) to (80,60), x sorts to -40, -20, 0, 60, 80, 100, which leaves (0,20) to (60,50).
  float pts[6][2] = {{fx1, fy1},
                     {fx2, fy2},
                     {(ftop - b) / m, ftop},
                     {static_cast<float>(left), y_left},
                     {right, y_right},
                     {(bottom - b) / m, bottom}};
  for (int i = 0; i < 5; ++i)
    for (int j = i + 1; j < 6; ++j)
      if (pts[j][0] < pts[i][0]) std::swap(pts[i], pts[j]);
  const int nx1 = truncated(pts[2][0]), ny1 = truncated(pts[2][1]);
  const int nx2 = truncated(pts[3][0]), ny2 = truncated(pts[3][1]);
  // A segment that stops short of the window has middle points outside it; the caller's end points
  // are then left unchanged.
  if (!(inside(nx1, ny1) && inside(nx2, ny2))) return 0;
  x1 = nx1;
  y1 = ny1;
  x2 = nx2;
  y2 = ny2;
  return 1;
}

void Metlin(float x1, float y1, float x2, float y2) {
  const MetafilePlayerState& p = state();
  int ix1 = Metrnd(x1), iy1 = Metrnd(y1), ix2 = Metrnd(x2), iy2 = Metrnd(y2);
  if (p.flip == 1) {
    iy1 = p.s3 - iy1;
    iy2 = p.s3 - iy2;
  }
  // The ends come in by value because Metclp overwrites them; each parallel stroke must start from
  // the unclipped line.
  auto draw = [](int a, int b, int c, int d) {
    if (Metclp(a, b, c, d) == 1) {
      Cgmove(a, b);
      Cgline(c, d);
    }
  };
  draw(ix1, iy1, ix2, iy2);
  if (p.width <= 1) return;
  const bool steep = std::abs(iy2 - iy1) > std::abs(ix2 - ix1);
  const float aspect = p.t[1] != 0 ? static_cast<float>(p.t[0]) / static_cast<float>(p.t[1]) : 1.0f;
  int offset = 0;
  for (int i = 1; i <= p.width - 1; ++i) {
    // The growing steps with changing sign put strokes on both sides in turn: offsets -1, +1, -2,
    // +2. Width 4 draws the line itself and the first three of these.
    const int d = (i % 2 == 1 ? -1 : 1) * i;
    offset += d;
    if (steep) {
      draw(ix1 + offset, iy1, ix2 + offset, iy2);
    } else {
      // Flat lines are widened in y, where the aspect t[0] / t[1] limits the number of strokes: at
      // aspect 2 and width 4 the loop ends at i = 3, after two extra strokes.
      if (static_cast<float>(i) * aspect > static_cast<float>(p.width)) break;
      draw(ix1, iy1 + offset, ix2, iy2 + offset);
    }
  }
}

void Metbog(float step, float xc, float yc, float rx, float ry, float start, float sweep, float rotation) {
  MetafilePlayerState& p = state();
  if (step <= 0) step = 10;
  // step is in degrees but start and sweep are in radians. A sweep of 1.5708 with step 10 gives 9
  // chords; a tiny sweep still gets one.
  const int count = std::max(1, Metrnd(std::fabs(sweep) * 180 / pi / step));
  const float rho = rotation * pi / 180;
  auto point = [&](float t, float& px, float& py) {
    // The ellipse is turned about its centre in plot units, before the axes are scaled.
    const float x = xc + std::cos(rho) * rx * std::cos(t) - std::sin(rho) * ry * std::sin(t);
    const float y = yc + std::sin(rho) * rx * std::cos(t) + std::cos(rho) * ry * std::sin(t);
    px = p.ox + p.xoff + p.sx * x;
    py = p.oy + p.yoff + p.sy * y;
  };
  float x0 = 0, y0 = 0;
  point(start, x0, y0);
  for (int i = 1; i <= count; ++i) {
    float x = 0, y = 0;
    // The sweep is divided by the rounded count, so the last chord ends at start + sweep, and a
    // negative sweep runs the other way.
    point(start + static_cast<float>(i) * sweep / static_cast<float>(count), x, y);
    Metlin(x0, y0, x, y);
    x0 = x;
    y0 = y;
  }
  // The current point is left at the centre, in plot units.
  p.cx = xc;
  p.cy = yc;
}

void Mettxt(std::string_view text) {
  MetafilePlayerState& p = state();
  // Both are divisors below: P64 for the pixels per millimetre, sx for the ratio of the axis
  // scales.
  if (p.P64 == 0 || p.sx == 0) return;
  const float screen = static_cast<float>(p.s4 - p.s2 + 1) / (p.P64 * 10);
  float ux = p.chw / 60 * screen;
  float uy = p.chh / 60 * screen;
  // In text mode 1 the characters shrink with the sheet's ratio R; in other modes they keep their
  // size on the screen.
  if (p.text_mode == 1) {
    ux /= p.R;
    uy /= p.R;
  }
  const float ca = std::cos(p.angle), sa = std::sin(p.angle);
  const float ox = p.cx, oy = p.cy;
  float px = ox, py = oy;
  const std::size_t nul = text.find('\0');
  // The callback gets each pen position counted from the start of the text, not from the previous
  // point, so rounding in Metlin does not add up along the text.
  walk_text(font_tables(), text.substr(0, nul), [&](bool draw, int fx, int fy) {
    float x = ux * static_cast<float>(fx), y = uy * static_cast<float>(fy);
    if (p.angle != 0) {
      const float rx = x * ca - y * sa;
      y = x * sa + y * ca;
      x = rx;
    }
    const float nx = ox + x, ny = oy + y * p.sy / p.sx;
    if (draw) Metlin(px, py, nx, ny);
    px = nx;
    py = ny;
  });
  // The current point moves to the last pen position, where a following text record goes on.
  p.cx = px;
  p.cy = py;
}

void Bs_kres(std::string_view mask_file, int mask_number) {
  std::string name(mask_file.substr(0, std::min<std::size_t>(mask_file.size(), 12)));
  name.resize(12, ' ');
  // The mask must be loaded before mskpar and msktxt are asked, since they describe the current
  // mask.
  rdmsk(name, mask_number);
  qwmeta.slots[6] = mskpar(7) + 1;
  qwmeta.slots[7] = mskpar(8) + 1;
  qwmeta.slots[8] = mskpar(9);
  qwmeta.slots[9] = mskpar(6) + 1;
  write_picture_window_back();
  const int n = std::clamp(mskpar(4), 0, 80);
  Metzei(msktxt(1).substr(0, static_cast<std::size_t>(n)));
}

void Lzeich(int row, int column) {
  const int cw = que_mqw.cell_width, ch = que_mqw.cell_height;
  // One pixel less than the cell's start, because j and k count from 1: in column 1 without an
  // offset x0 is -1 and the first dot falls on pixel 0.
  const int x0 = (column - 1) * cw - 1 + maske.left_offset;
  const int y0 = (row - 1) * ch - 1 + (ch - 14) / 2 + maske.top_offset;
  const int rows = mskpar(3), columns = mskpar(4);
  const int one_role = std::max(1, mskpar(5));
  const int other_role = mskpar(6);
  platform::Surface& s = platform::screen();
  for (int k = 1; k <= std::min(rows, 24); ++k) {
    const std::string line = msktxt(k);
    for (int j = 1; j <= std::min(columns, 80); ++j) {
      // msktxt(k) has to be at least min(columns, 80) characters long, since it is indexed without
      // a check.
      const bool one = line[static_cast<std::size_t>(j - 1)] == '1';
      const int role = one ? one_role : other_role;
      // Role 0 leaves the pixel alone, so the background shows through; the dots for '1' have at
      // least role 1.
      if (role == 0) continue;
      s.set_color_rgb(platform::ega_color(role_colour(role)));
      s.set_pixel(x0 + j, y0 + k);
    }
  }
}

void Zeiini() {
  Metini(0, "", 0, 0, 0, 0, 0);
  Mwscal(0, 240, 0, 180, metcom.plot_xmin, metcom.plot_xmax, metcom.plot_ymin, metcom.plot_ymax, 0);
}

// Clamps n to the text before cutting: "AB  " with n = 4 gives 2.
int Lmstrl(int n, std::string_view text) {
  const std::string_view first_n =
      text.substr(0, static_cast<std::size_t>(std::clamp(n, 0, static_cast<int>(text.size()))));
  return std::max(1, static_cast<int>(platform::trim_right_blanks(first_n).size()));
}

void install_picture_player() {
  vector_device().line = [](int x1, int y1, int x2, int y2, int role, std::uint16_t style) {
    platform::Surface& s = platform::screen();
    s.set_color(role_colour(role));
    s.set_line_style(style);
    s.line(x1, y1, x2, y2);
    // Back to solid after each vector line, so that the style does not carry over into other
    // drawing on the screen.
    s.set_line_style(platform::line_solid);
  };
  mask_hooks().play_metafile = [](const std::string& name) { Metzei(name); };
}

}  // namespace framework
