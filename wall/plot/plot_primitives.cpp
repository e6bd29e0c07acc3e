#include "wall/plot/plot_primitives.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/metafile_writer.h"
#include "incl/gracom.h"
#include "incl/maske.h"
#include "incl/metcom.h"
#include "incl/paracm.h"
#include "incl/txtvel.h"
#include "incl/wincom.h"
#include "platform/records/records.h"
#include "wall/plot/dot.h"
#include "wall/plot/numbered_texts.h"
#include "wall/plot/picture_window.h"
#include "wall/plot/plot_windows.h"
#include "wall/plot/screen_mapping.h"

namespace wall {

namespace {

using platform::OutItems;
using std::int32_t;

// The colour role in which the screen paints the primitives' lines, fills
// and texts; it holds the pen of the element being painted.
constexpr int pen_role = 15;
// Unit of the metafile of direct drawing (nothing is written on it).
constexpr int direct_unit = 77;
// Plot-unit height of one pixel row of the 350-row screen (180 / 350).
constexpr float pixel_row = 0.5142857f;
// Two scan-line crossings or ends closer than this are one (plot units).
constexpr float crossing_tolerance = 0.0001f;

bool list_mode() { return gracom.plot_mode == 2; }

// A plot record: the keyword and its values in a blanked 80-character
// buffer, written with its first 72 characters.
void list_record(std::string_view format, const OutItems& items) {
  txtvel.line_buffer.assign(80, ' ');
  platform::write_internal(txtvel.line_buffer, format, items);
  platform::records().write(gracom.list_unit, "(A72)", {txtvel.line_buffer});
}

void list_keyword(std::string_view keyword) {
  txtvel.line_buffer.assign(80, ' ');
  txtvel.line_buffer.replace(0, keyword.size(), keyword);
  platform::records().write(gracom.list_unit, "(A72)", {txtvel.line_buffer});
}

// The pen into the painting colour role, the drawing colour word to it.
void select_pen(int pen) {
  maske.colour_roles[pen_role - 1] = pen;
  framework::Msetco(pen_role);
}

// One segment in plot units, painted with the pen.
void paint(int pen, float x1, float y1, float x2, float y2) {
  select_pen(pen);
  framework::Mline({x1, x2}, {y1, y2}, 2);
}

// The clip rectangle of the lines: the plot area less one unit at the
// bottom and 1.1 at the top.
struct Clip {
  float xmin, xmax, ymin, ymax;
};
Clip line_clip() { return {metcom.plot_xmin, metcom.plot_xmax, metcom.plot_ymin + 1, metcom.plot_ymax - 1.1f}; }

// The part of the segment inside the rectangle (Liang-Barsky); false when
// none of it lies inside.
bool clip_segment(const Clip& c, float& x0, float& y0, float& x1, float& y1) {
  const float dx = x1 - x0, dy = y1 - y0;
  float t0 = 0, t1 = 1;
  const float p[4] = {-dx, dx, -dy, dy};
  const float q[4] = {x0 - c.xmin, c.xmax - x0, y0 - c.ymin, c.ymax - y0};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const float t = q[i] / p[i];
    if (p[i] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
  }
  if (t0 > t1) return false;
  const float ax = x0 + t0 * dx, ay = y0 + t0 * dy;
  const float bx = x0 + t1 * dx, by = y0 + t1 * dy;
  x0 = ax, y0 = ay, x1 = bx, y1 = by;
  return true;
}

void draw_line(float x0, float y0, float x1, float y1, int pen) {
  float X0 = Grafbx(x0), X1 = Grafbx(x1), Y0 = Grafby(y0), Y1 = Grafby(y1);
  const Clip c = line_clip();
  if ((X0 <= c.xmin && X1 <= c.xmin) || (X0 >= c.xmax && X1 >= c.xmax) || (Y0 <= c.ymin && Y1 <= c.ymin) ||
      (Y0 >= c.ymax && Y1 >= c.ymax))
    return;
  if (X0 == X1) {
    Y0 = std::clamp(Y0, c.ymin, c.ymax);
    Y1 = std::clamp(Y1, c.ymin, c.ymax);
  } else if (Y0 == Y1) {
    X0 = std::clamp(X0, c.xmin, c.xmax);
    X1 = std::clamp(X1, c.xmin, c.xmax);
  } else if (!clip_segment(c, X0, Y0, X1, Y1)) {
    return;
  }
  paint(pen, X0, Y0, X1, Y1);
}

// One scan line of a filled polygon: the crossings of the edges with the
// line at height y, each with its direction (+1 rising, -1 falling).
struct Crossing {
  float x;
  int mark;
};

std::vector<Crossing> crossings(const std::vector<float>& X, const std::vector<float>& Y, float y) {
  std::vector<Crossing> c;
  const std::size_t n = X.size() - 1;  // the last point repeats the first
  for (std::size_t i = 0; i < n; ++i) {
    const float ya = Y[i], yb = Y[i + 1];
    if (std::fabs(yb - ya) < crossing_tolerance) {
      if (std::fabs(ya - y) < crossing_tolerance) c.push_back({X[i], +1});
    } else if (y >= std::min(ya, yb) && y <= std::max(ya, yb)) {
      c.push_back({X[i] + (y - ya) / (yb - ya) * (X[i + 1] - X[i]), yb > ya ? +1 : -1});
    }
  }
  // A vertex shared by two edges that run the same way is crossed once.
  for (std::size_t k = 1; k < c.size();) {
    if (c[k].mark == c[k - 1].mark) c.erase(c.begin() + static_cast<std::ptrdiff_t>(k));
    else ++k;
  }
  if (c.size() >= 2 && std::fabs(c.back().x - c.front().x) < crossing_tolerance && c.back().mark == c.front().mark)
    c.pop_back();
  // Exchange sort by x, ascending.
  for (std::size_t i = 0; i + 1 < c.size(); ++i)
    for (std::size_t j = i + 1; j < c.size(); ++j)
      if (c[j].x < c[i].x) std::swap(c[i], c[j]);
  return c;
}

// Fills the polygon by scan lines s plot units apart: solid lines, or
// dashes of length h at the pitch (hatch pitch 0: solid).
void fill_scan(const std::vector<float>& X, const std::vector<float>& Y, float s, float h, float pitch, int fill_pen) {
  const auto [low, high] = std::minmax_element(Y.begin(), Y.end());
  const int lines = static_cast<int>((*high - *low) / s);
  const float xa = metcom.plot_xmin, xb = metcom.plot_xmax;
  for (int j = 1; j <= lines; ++j) {
    const float y = *low + static_cast<float>(j) * s;
    const std::vector<Crossing> c = crossings(X, Y, y);
    for (std::size_t k = 0; k + 1 < c.size(); k += 2) {
      float x1 = c[k].x, x2 = c[k + 1].x;
      if (pitch <= 0) {
        if ((x1 <= xa && x2 <= xa) || (x1 >= xb && x2 >= xb)) continue;
        paint(fill_pen, std::clamp(x1, xa, xb), y, std::clamp(x2, xa, xb), y);
      } else {
        for (float d = xa; d <= x2; d += pitch)
          if (d >= x1 && d + h <= x2) paint(fill_pen, d, y, d + h, y);
      }
    }
  }
}

float direction_angle(int dir) {
  switch (dir) {
    case 2: return 1.5707963f;
    case 3: return 3.1415925f;
    case 4: return 4.712389f;
    default: return 0.0f;
  }
}

// The text's characters before its terminator, at most 72 (a list line).
int list_text_length(std::string_view text) { return std::min(Strlen(text), 72); }

// Number of the scale bar's value text: F10.1 from 1, F10.2 from 0.1,
// F10.3 from 0.01, E10.2 below; leading blanks removed.
std::string bar_value(float v) {
  const char* format = v >= 1 ? "(F10.1)" : v >= 0.1f ? "(F10.2)" : v >= 0.01f ? "(F10.3)" : "(E10.2)";
  std::string field(10, ' ');
  platform::write_internal(field, format, {v});
  field.erase(0, field.find_first_not_of(' ') == std::string::npos ? field.size() : field.find_first_not_of(' '));
  return field;
}

}  // namespace

void set_picture_window(int row, int col, int right_col) {
  wincom.win_top[5] = 2;
  wincom.win_left[5] = col;
  wincom.win_bottom[5] = row - 2;
  wincom.win_right[5] = right_col;
  const int rows = std::max(paracm.text_rows, 1), cols = std::max(paracm.text_cols, 1);
  const int ch = gracom.screen_px_y / rows;
  const int cw = gracom.screen_px_x / cols;
  gracom.win_px_left = (col - 1) * cw + 1;
  gracom.win_px_top = ch + 1;
  gracom.win_px_width = (right_col - col + 1) * cw - 2;
  gracom.win_px_height = (row - 3) * ch - 3;
}

void start_picture_drawing(int unit, std::string_view name, int name_length, int row, int col) {
  framework::Metini(unit, name, name_length, static_cast<float>(col - 1), 1.0f,
                    static_cast<float>(paracm.text_rows - row + 2), 1.0f);
}

void Grawin(int row, int col) {
  if (list_mode()) {
    list_keyword("$GRAPH");
    list_record("('$PLOTA',2I6)", {int32_t{row}, int32_t{col}});
  } else if (col < 5 && row > 22 && gracom.device_code == 0) {
    // The picture window of the table, cleared before it is set anew.
    Winclr(5, 0);
  }
  set_picture_window(row, col, paracm.text_cols);
  start_picture_drawing(direct_unit, std::string(40, ' '), 0, row, col);
}

void Graclo(int wait, int /*spare*/) {
  if (list_mode()) {
    list_keyword("$PLOTE");
    return;
  }
  if (wait == 1) Winerr(0, 0);
  framework::Metend();
  wincom.win_top[5] = wincom.win_left[5] = wincom.win_bottom[5] = wincom.win_right[5] = 0;
}

void Grascl(float xmin, float xmax, float ymin, float ymax) {
  if (list_mode()) list_record("('$SCALE',4E15.8)", {xmin, xmax, ymin, ymax});
  gracom.world_xmin = xmin;
  gracom.world_xmax = xmax;
  gracom.world_ymin = ymin;
  gracom.world_ymax = ymax;
}

void Gramst(float& xmin, float& xmax, float& ymin, float& ymax) {
  if (list_mode()) list_record("('$MSTAB',4E15.8)", {xmin, xmax, ymin, ymax});
  // A range without width or height is widened by 1 on both sides.
  if (xmax == xmin) xmin -= 1, xmax += 1;
  if (ymax == ymin) ymin -= 1, ymax += 1;
  const auto& area = gracom.device_code == 3 ? gracom.aspect_print : gracom.aspect_screen;
  const float r = area[1] / area[0];
  const float b = (ymax - ymin) / (xmax - xmin);
  if (b > r) xmin = xmax - (ymax - ymin) / r;
  ymax = (xmax - xmin) * r + ymin;
  const float dx = xmax - xmin, dy = ymax - ymin;
  xmin -= dx / 10;
  xmax += dx / 10;
  ymin -= dy / 10;
  ymax += dy / 10;
  gracom.world_xmin = xmin;
  gracom.world_xmax = xmax;
  gracom.world_ymin = ymin;
  gracom.world_ymax = ymax;
}

void Gramov(float x, float y) {
  if (list_mode()) return list_record("('$MOVE ',2E15.8)", {x, y});
  gracom.cur_x = x;
  gracom.cur_y = y;
}

void Graplt(float x, float y, int pen) {
  if (list_mode()) return list_record("('$PLOT ',2E15.8,I6)", {x, y, int32_t{pen}});
  const float x0 = gracom.cur_x, y0 = gracom.cur_y;
  gracom.cur_x = x;
  gracom.cur_y = y;
  draw_line(x0, y0, x, y, pen);
}

void Grapss(float x, float y, int style, int pen) {
  if (list_mode()) return list_record("('$PLSS ',2E15.8,2I6)", {x, y, int32_t{style}, int32_t{pen}});
  if (style == 1) framework::Mltype(4);
  if (style == 2) framework::Mltype(5);
  Graplt(x, y, pen);
  framework::Mltype(1);
}

void Grapst(float x, float y, int pen) {
  if (list_mode()) return list_record("('$POINT',2E15.8,I6)", {x, y, int32_t{pen}});
  gracom.cur_x = x;
  gracom.cur_y = y;
  // The dot is painted in the colour that role `pen` itself holds.
  framework::Msetco(pen);
  Mdot(Grafbx(x), Grafby(y));
}

void Gracrc(float x, float y, float radius, int pen, int fill_pen, int fill_mode) {
  if (list_mode())
    return list_record("('$CIRCL',3E15.8,3I6)",
                       {x, y, radius, int32_t{pen}, int32_t{fill_pen}, int32_t{fill_mode}});
  constexpr float pi = 3.14159f;
  Gramov(x + radius, y);
  for (int k = 5; k <= 360; k += 5) {
    const float a = static_cast<float>(k) * pi / 180.0f;
    const float px = x + radius * std::cos(a), py = y + radius * std::sin(a);
    gracom.fill_x[static_cast<std::size_t>(k / 5 - 1)] = px;
    gracom.fill_y[static_cast<std::size_t>(k / 5 - 1)] = py;
    Graplt(px, py, pen);
  }
  if (fill_mode != 0) Grapfl(72, pen, fill_pen, fill_mode);
}

void Grapfl(int n, int outline_pen, int fill_pen, int fill_mode) {
  // The point buffer holds 100 points.
  n = std::clamp(n, 0, fill_points);
  if (list_mode()) {
    list_record("('$POLYF',4I6)", {int32_t{n}, int32_t{outline_pen}, int32_t{fill_pen}, int32_t{fill_mode}});
    for (int i = 0; i < n; ++i)
      list_record("(2E15.8)", {gracom.fill_x[static_cast<std::size_t>(i)], gracom.fill_y[static_cast<std::size_t>(i)]});
    return;
  }
  if (n == 0) return;
  const int f = fill_mode > 10 ? fill_mode - 10 : fill_mode;
  const bool solid = f == 1 || fill_mode >= 11;
  const bool hatched = f >= 2 && fill_mode < 10;
  // Fill mode 10 fills nothing (and would scan for nothing).
  if ((f >= 2 || fill_mode >= 10) && (solid || hatched)) {
    std::vector<float> X, Y;
    for (int i = 0; i < n; ++i) {
      X.push_back(Grafbx(gracom.fill_x[static_cast<std::size_t>(i)]));
      Y.push_back(Grafby(gracom.fill_y[static_cast<std::size_t>(i)]));
    }
    X.push_back(X.front());
    Y.push_back(Y.front());
    const float h = (metcom.plot_xmax - metcom.plot_xmin) / 320.0f;
    const float s = static_cast<float>(f) * pixel_row;
    fill_scan(X, Y, s, h, solid ? 0.0f : 2.0f * static_cast<float>(f) * h, fill_pen);
  }
  framework::Mltype(1);
  if (outline_pen < 0) return;
  Gramov(gracom.fill_x[0], gracom.fill_y[0]);
  for (int i = 1; i < n; ++i)
    Graplt(gracom.fill_x[static_cast<std::size_t>(i)], gracom.fill_y[static_cast<std::size_t>(i)], outline_pen);
  Graplt(gracom.fill_x[0], gracom.fill_y[0], outline_pen);
}

void Gratxt(int col, int row, float x, float y, int mode, std::string_view text, int pen, int size, int dir) {
  if (list_mode()) {
    const int length = list_text_length(text);
    const bool pixels = mode == 1;
    list_record("('$TEXT ',2F10.3,7I6)",
                {pixels ? 0.0f : x, pixels ? 0.0f : y, int32_t{pixels ? col : 0}, int32_t{pixels ? row : 0},
                 int32_t{mode}, int32_t{pen}, int32_t{size}, int32_t{dir}, int32_t{length}});
    txtvel.line_buffer.assign(80, ' ');
    txtvel.line_buffer.replace(0, static_cast<std::size_t>(length), text.substr(0, static_cast<std::size_t>(length)));
    platform::records().write(gracom.list_unit, "(A72)", {txtvel.line_buffer});
    return;
  }
  float wx = x, wy = y;
  if (mode != 2) {
    wx = Grafix(gracom.win_px_left + col);
    wy = Grafiy(gracom.win_px_top + row);
  }
  framework::Mmove(Grafbx(wx), Grafby(wy));
  const int length = Strlen(text);
  framework::Mcsize(0.9f, 1.3f, direction_angle(dir));
  select_pen(pen);
  framework::Mcplot(text, length, 0, "", 0);
}

void Gratxi(int col, int row, float x, float y, int mode, int n, int pen, int size, int dir) {
  if (list_mode()) {
    const bool pixels = mode == 1;
    list_record("('$TEXTI',2F10.3,7I6)",
                {pixels ? 0.0f : x, pixels ? 0.0f : y, int32_t{pixels ? col : 0}, int32_t{pixels ? row : 0},
                 int32_t{mode}, int32_t{n}, int32_t{pen}, int32_t{size}, int32_t{dir}});
    return;
  }
  std::string text;
  int len = 0;
  Extvel(n, text, len);
  Gratxt(col, row, x, y, mode, text, pen, size, dir);
}

void Gramtx(int col, int row, int pen, int size, int dir) {
  if (list_mode()) {
    list_record("('$MTEXT',5I6)", {int32_t{col}, int32_t{row}, int32_t{pen}, int32_t{size}, int32_t{dir}});
    return;
  }
  std::string number(10, ' ');
  platform::write_internal(number, "(I10)", {int32_t{gracom.number_word}});
  number.erase(std::remove(number.begin(), number.end(), ' '), number.end());
  Gratxt(col, row, 0, 0, 1, number + '\0', pen, size, dir);
}

void Grapen(int pen) {
  if (list_mode()) return list_record("('$PENNR',I6)", {int32_t{pen}});
  if (gracom.device_code == 3) Plsetfa(pen);
  framework::Mpen(pen);
}

void Grablk(int x, int y, float value, float length, int unit_text, int title_text, int pen) {
  if (list_mode()) {
    list_record("('$MBALK',2I5,2F12.5,3I5)", {int32_t{x}, int32_t{y}, value, length, int32_t{unit_text},
                                               int32_t{title_text}, int32_t{pen}});
    return;
  }
  // A bar needs a positive value (its decade is log10 of it).
  if (!(value > 0)) return;
  const int e = static_cast<int>(std::log10(value));
  const float decade = std::pow(10.0f, static_cast<float>(e));
  float L = length * decade / value;  // world length of the value 10^e
  float m = 1;
  auto pixels = [](float world) { return Grafnx(world) - Grafnx(0); };
  const int t = gracom.win_px_width / 5;
  // Down to the target length in steps of 1/2 and 1/5, then up in steps of
  // 5 and 2 while the bar stays within it (bounded: the window may be tiny).
  for (int step = 0; step < 40 && pixels(L) > t; ++step) {
    L /= 2, m /= 2;
    if (pixels(L) <= t) break;
    L /= 5, m /= 5;
  }
  for (int step = 0; step < 80; ++step) {
    bool grown = false;
    if (5 * pixels(L) <= t) L *= 5, m *= 5, grown = true;
    if (2 * pixels(L) <= t) L *= 2, m *= 2, grown = true;
    if (!grown) break;
  }
  const std::string label = bar_value(decade * m) + " " + text_of(unit_text) + '\0';

  const int px = Grapix(x);
  const int py = y >= 0 ? Grapiy(y) : gracom.win_px_height + Grapiy(y) - Grapiy(20);
  const float X = Grafix(Grapix(5) + px);
  const float Y = Grafiy(gracom.win_px_height + gracom.win_px_top - py);
  Gramov(X, Y + L / 20);
  Graplt(X, Y, pen);
  Graplt(X + L, Y, pen);
  Graplt(X + L, Y + L / 20, pen);
  const int text_row = gracom.win_px_height - py - Grapiy(8);
  Gratxt(px + Grapix(5), text_row, 0, 0, 1, label, pen, 1, 1);
  Gratxi(px, text_row - Grapiy(12), 0, 0, 1, title_text, pen, 1, 1);
}

}  // namespace wall
