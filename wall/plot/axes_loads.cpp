/*
 * Draws coordinate axes with rounded tick steps, and load symbols with their values, as pen
 * strokes and texts in world coordinates. graaxe turns each range into a decade, a tick step and a
 * first and last tick, then draws the axis tick by tick. Gralas chooses the symbol by the size of
 * kind, and its sign decides whether values are written. The strokes depend on their order,
 * because each one continues from the last pen position. The world window in gracom is shared by
 * all of this and must be set beforehand: it limits the tick steps and decides which labels have
 * room.
 */
#include "wall/plot/axes_loads.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "incl/gracom.h"
#include "platform/records/records.h"
#include "wall/plot/plot_primitives.h"

namespace wall {

namespace {

constexpr int horizontal = 1;
constexpr int upwards = 2;
constexpr int world_position = 2;
// Tick steps double or halve at most this often (a range of any size in
// single precision needs far fewer).
constexpr int step_limit = 64;

// A label: the number edited with the format, leading blanks removed, and
// the text terminator.
std::string label(const char* format, float value) {
  std::string field;
  platform::write_internal(field, format, {value});
  const std::size_t first = field.find_first_not_of(' ');
  return (first == std::string::npos ? std::string() : field.substr(first)) + '\0';
}
// Takes off the terminator that label() appends: 12.5 in F10.2 becomes "12.50" plus the
// terminator, length 5.
int label_length(const std::string& text) { return static_cast<int>(text.size()) - 1; }

void text_at(float x, float y, const std::string& text, int pen, int direction) {
  Gratxt(0, 0, x, y, world_position, text, pen, 1, direction);
}

// The decade of a range: trunc(log10(range)), one less when the range is
// below three of it; 1 for a range that is not positive.
int decade(float range) {
  // 50 gives 1, because 50 / 10 is not below 3; 20 gives 0, because 20 / 10 is. A range of 0
  // starts at 1 and leaves with 0 by the same test.
  int e = range > 0 ? static_cast<int>(std::log10(range)) : 1;
  if (range / std::pow(10.0f, static_cast<float>(e)) < 3) --e;
  return e;
}

// The tick step: from the decade, doubled while ten or more steps fit the
// range, halved while fewer than four do, doubled while ten or more fit the
// world window.
float tick_step(float range, float start, float window) {
  float t = start;
  // A range of 0 or below would pass the halving test at each turn and shrink the step up to the
  // limit.
  if (!(range > 0)) return t;
  // Range 250 with start 10 goes through 20 to 40, where 6.25 steps fit. The window has the last
  // word: if it is 1000 wide, the step grows on to 160, and fewer than four steps may then fit the
  // range.
  for (int k = 0; k < step_limit && range / t >= 10; ++k) t *= 2;
  for (int k = 0; k < step_limit && range / t < 4; ++k) t /= 2;
  for (int k = 0; k < step_limit && window / t >= 10; ++k) t *= 2;
  return t;
}

// The arrowhead of kinds 0 and 1: a triangle below the tail onto (x, y).
void arrowhead_down(float x, float y, float s, int pen) {
  // Expects the pen at (x, y), where the arrow's shaft has just ended; the triangle closes there
  // again.
  Graplt(x - s / 2, y + s / 2, pen);
  Graplt(x + s / 2, y + s / 2, pen);
  Graplt(x, y, pen);
}

// Room for one character of a label, as a fixed share of the world window in each direction;
// callers multiply it by the label's length along the writing direction.
struct Margins {
  float hx, hy;
};
Margins label_margins() {
  return {(gracom.world_xmax - gracom.world_xmin) / 80, (gracom.world_ymax - gracom.world_ymin) / 50};
}
// right and top are the room the label needs beyond its starting point. The left edge still counts
// as inside, the lower and upper limits do not.
bool inside(float x, float y, float right, float top) {
  return gracom.world_xmin <= x && x <= gracom.world_xmax - right && gracom.world_ymin < y &&
         y < gracom.world_ymax - top;
}

// Kinds 0, 1 and 4: arrows onto the line, tilted by the angle for kind 4.
void vertical_arrows(int kind, float xa, float ya, float xb, float yb, float va, float vb, float angle, float s,
                     float scale, int pen, bool labels) {
  const bool tilted = std::abs(kind) == 4;
  // Without tilt the tail stands straight above the line, so the formulas below serve both cases.
  const float sn = tilted ? std::sin(angle) : 0, cs = tilted ? std::cos(angle) : 1;
  const Margins m = label_margins();
  // Has to be split off, since the interpolation further down divides by xb - xa.
  if (xb == xa) {
    // A line load: one arrow.
    const float v = scale * va;
    Gramov(xa, ya + v);
    Graplt(xa, ya, pen);
    arrowhead_down(xa, ya, s, pen);
    const std::string t = label("(F10.2)", va);
    const float x = xa - s / 4, y = ya + v + s / 2;
    if (labels && inside(x, y, m.hx, static_cast<float>(label_length(t) + 1) * m.hy)) text_at(x, y, t, pen, upwards);
    return;
  }
  // One arrow per 2 s of length: length 10 with s = 0.5 gives 10 arrows. At least two are needed,
  // because the spacing divides by N - 1. s must be greater than 0.
  int N = static_cast<int>(std::fabs(xb - xa) / 2 / s);
  N = std::max(N, 2);
  // The arrows stand along the line from its start to its end.
  const float d = (xb - xa) / static_cast<float>(N - 1);
  float first_x = 0, first_y = 0, last_x = 0, last_y = 0;
  for (int i = 1; i <= N; ++i) {
    const float x = xa + static_cast<float>(i - 1) * d;
    const float y = ya + (yb - ya) * (x - xa) / (xb - xa);
    const float v = scale * (va + (vb - va) * (x - xa) / (xb - xa));
    const float tx = x + v * sn, ty = y + v * cs;
    if (i == 1) first_x = tx, first_y = ty;
    last_x = tx, last_y = ty;
    Gramov(tx, ty);
    Graplt(x, y, pen);
    if (tilted) {
      // With angle 0 these are the same corners as in arrowhead_down.
      const float px = x - cs * s / 2, py = y + (cs + sn) * s / 2;
      Graplt(px, py, pen);
      Graplt(px + cs * s, py - sn * s, pen);
      Graplt(x, y, pen);
    } else {
      arrowhead_down(x, y, s, pen);
    }
  }
  // One stroke from the first tail to the last is enough, because the tails lie on a straight
  // line: position and load both vary linearly.
  Gramov(first_x, first_y);
  Graplt(last_x, last_y, pen);
  Gramov(xa, ya);
  Graplt(xb, yb, pen);
  if (!labels) return;
  // A uniform load gets one label near the middle, moved left by half its length in units of s:
  // "12.50" moves by 2 s, as 5 / 2 is cut to 2.
  if (va == vb) {
    const std::string t = label("(F10.2)", va);
    const int L = label_length(t);
    const float x = (xa + xb) / 2 - static_cast<float>(L / 2) * s + sn * scale * va;
    const float y = ya + cs * scale * va + s / 2;
    if (inside(x, y, static_cast<float>(L) * m.hx, m.hy)) text_at(x, y, t, pen, horizontal);
    return;
  }
  const std::string ta = label("(F10.2)", va), tb = label("(F10.2)", vb);
  const float x1 = xa + sn * scale * va, y1 = ya + cs * scale * va + s / 4;
  // The second label stays at least s to the right of the start, so on a very short line the two
  // upright labels do not fall on each other.
  const float x2 = std::max(xb, xa + s) + sn * scale * vb, y2 = yb + cs * scale * vb + s / 4;
  if (inside(x1, y1, m.hx, 5 * m.hy)) text_at(x1, y1, ta, pen, upwards);
  if (inside(x2, y2, m.hx, 5 * m.hy)) text_at(x2, y2, tb, pen, upwards);
}

// Kinds 2 and 3: arrows pointing in -x onto the line.
void horizontal_arrows(float xa, float ya, float xb, float yb, float va, float vb, float s, float scale, int pen,
                       bool labels) {
  // As in arrowhead_down, the pen must already be at (x, y); here the triangle opens towards +x.
  auto head = [&](float x, float y) {
    Graplt(x + s / 2, y - s / 2, pen);
    Graplt(x + s / 2, y + s / 2, pen);
    Graplt(x, y, pen);
  };
  // A single arrow again, as the interpolation below divides by yb - ya.
  if (yb == ya) {
    const float v = scale * va;
    Gramov(xa + v, ya);
    Graplt(xa, ya, pen);
    head(xa, ya);
  } else {
    int N = static_cast<int>(std::fabs(yb - ya) / 2 / s);
    N = std::max(N, 2);
    const float d = (yb - ya) / static_cast<float>(N - 1);
    float first_x = 0, last_x = 0;
    for (int i = 1; i <= N; ++i) {
      const float y = ya + static_cast<float>(i - 1) * d;
      const float x = xa + (xb - xa) * (y - ya) / (yb - ya);
      const float v = scale * (va + (vb - va) * (y - ya) / (yb - ya));
      if (i == 1) first_x = x + v;
      last_x = x + v;
      Gramov(x + v, y);
      Graplt(x, y, pen);
      head(x, y);
    }
    Gramov(first_x, ya);
    Graplt(last_x, yb, pen);
    Gramov(xa, ya);
    Graplt(xb, yb, pen);
  }
  if (!labels) return;
  const Margins m = label_margins();
  auto value_label = [&](float x, float y, float value) {
    const std::string t = label("(F10.2)", value);
    if (inside(x, y, static_cast<float>(label_length(t)) * m.hx, m.hy)) text_at(x, y, t, pen, horizontal);
  };
  if (yb == ya) {
    value_label(xa + scale * va + s, ya - s / 2, va);
    return;
  }
  value_label(xa + scale * va + s, ya - s / 2, va);
  value_label(xb + scale * vb + s, yb - s / 2, vb);
}

// Any other kind: the moment symbol, a half circle of radius 3 s with its
// arrowhead on the side of the value's sign.
void moment(float xa, float ya, float va, float s, int pen, bool labels) {
  constexpr float pi = 3.1415f;
  // The size depends on s alone; the value shows only in the label and, by its sign, in the side
  // of the arrowhead.
  const float R = 3 * s;
  Gramov(xa - s / 2, ya);
  Graplt(xa + s / 2, ya, pen);
  Gramov(xa + R, ya);
  // The pen already stands at angle 0, so the arc starts with the point at 5 degrees and reaches
  // 180 after 36 strokes.
  for (int k = 5; k <= 180; k += 5) {
    const float a = static_cast<float>(k) * pi / 180;
    Graplt(xa + R * std::cos(a), ya + R * std::sin(a), pen);
  }
  const float hx = va >= 0 ? xa + R : xa - R;
  Gramov(hx, ya);
  Graplt(hx + s / 2, ya + s / 2, pen);
  Graplt(hx - s / 2, ya + s / 2, pen);
  Graplt(hx, ya, pen);
  if (!labels) return;
  const Margins m = label_margins();
  const std::string t = label("(F10.2)", va);
  const float x = xa + s + R, y = ya;
  if (inside(x, y, static_cast<float>(label_length(t)) * m.hx, m.hy)) text_at(x, y, t, pen, horizontal);
}

}  // namespace

// Kind 1 draws both axes, kind 2 only the x axis and kind 3 only the y axis. x1 and y1 come in as
// the starts of the ranges.
void graaxe(int kind, float& x1, float x2, float& y1, float y2, float dx, float dy, int pen) {
  Grapen(1);
  // A range without extent is widened to 1, which keeps the steps finite; x2 and y2 are copies, so
  // the caller's values do not change.
  if (x2 == x1) x2 = x1 + 1;
  if (y2 == y1) y2 = y1 + 1;
  const float px = std::pow(10.0f, static_cast<float>(decade(x2 - x1)));
  const float py = std::pow(10.0f, static_cast<float>(decade(y2 - y1)));

  float x0 = std::max(px * std::trunc(x1 / px), 0.0f);
  const float tx = tick_step(x2 - x1, px, gracom.world_xmax - gracom.world_xmin);
  float xe = tx * std::trunc(x2 / tx);
  // Adds a tick when the range goes on for more than three quarters of a step: x2 = 98 with tx =
  // 20 gives 80, and the remaining 18 exceeds 15, so xe becomes 100.
  if (std::fabs(xe - x2) > 0.75f * tx) xe += tx;

  float y0 = py * std::trunc(y1 / py);
  const float ty = tick_step(y2 - y1, py, gracom.world_ymax - gracom.world_ymin);
  float ye = ty * std::trunc(y2 / ty);
  // A range that reaches further above zero than below it starts its ticks at 0, as with -5 to 20.
  if (std::fabs(ye) > std::fabs(y0) && y0 < 0) y0 = 0;
  if (std::fabs(ye - y2) > 0.75f * ty) ye += ty;

  // The first ticks inside the range.
  for (int k = 0; k < 100000 && y1 - ty / 2 > y0; ++k) y0 += ty;
  // x1 = 17 with x0 = 10 and tx = 5 moves x0 to 15, since 14.5 lies above 10 but not above 15. The
  // fixed limit ends the loop even when adding the step no longer changes x0.
  for (int k = 0; k < 100000 && x1 - tx / 2 > x0; ++k) x0 += tx;

  float ya = y0 - dy;
  float xa = x0 - dx;
  if (kind == 2) ya = y1 + 2 * dy;
  if (kind == 3) xa = x1 + 2 * dx;

  if (x2 > x1 && (kind == 1 || kind == 2)) {
    Gramov(x0, ya - dy);
    const int ticks = static_cast<int>((xe - x0 + tx) / tx);
    for (int i = 0; i < ticks; ++i) {
      const float v = x0 + static_cast<float>(i) * tx;
      // Ticks too close to the left edge are left out, and the axis then starts from the next one.
      if (kind == 2 && v < gracom.world_xmin + 2 * tx / 3) {
        Gramov(v + tx, ya - dy);
        continue;
      }
      if (v + dx > gracom.world_xmax) continue;
      // Along the axis to the tick, then the tick mark; the move after the label brings the pen
      // back so that the next stroke continues the axis.
      Graplt(v, ya, pen);
      Graplt(v, ya - dy, pen);
      text_at(v + dx, kind == 2 ? ya + dy : gracom.world_ymin + dy, label("(F12.1)", v), pen, upwards);
      Gramov(v, ya);
    }
  }
  if (y2 > y1 && (kind == 1 || kind == 3)) {
    Gramov(xa - dx, y0);
    const int ticks = static_cast<int>((ye - y0 + ty) / ty);
    for (int i = 0; i < ticks; ++i) {
      const float v = y0 + static_cast<float>(i) * ty;
      if (kind == 3 && v < gracom.world_ymin + ty / 3) {
        Gramov(xa - dx, v + ty);
        continue;
      }
      if (v + dy > gracom.world_ymax) continue;
      Graplt(xa, v, pen);
      Graplt(xa - dx, v, pen);
      // The y axis shows magnitudes without a sign, while the x axis keeps it.
      const std::string t = label("(F12.1)", std::fabs(v));
      const float L = static_cast<float>(label_length(t));
      // The text runs horizontally, so beside the axis it has to start to the left by its own
      // length.
      const float x = kind == 3 ? gracom.world_xmin + 3 * dx
                      : gracom.picture_col < 25 ? xa - dx - L * dx
                                                : xa - dx - 2 * L * dx;
      text_at(x, v - dy, t, pen, horizontal);
      Gramov(xa, v);
    }
  }
  // Hands the axis position back in place of the range starts; a caller that still needs those
  // must keep its own copies.
  if (kind == 1) {
    x1 = xa;
    y1 = ya;
  }
}

void Gralas(int kind, float xa, float ya, float xb, float yb, float va, float vb, float angle, float s, float scale,
            int pen) {
  // Kind 0 draws the same arrows as 1 but, like the negative kinds, without values.
  const bool labels = kind > 0;
  switch (std::abs(kind)) {
    case 0:
    case 1:
    case 4: return vertical_arrows(kind, xa, ya, xb, yb, va, vb, angle, s, scale, pen, labels);
    case 2:
    case 3: return horizontal_arrows(xa, ya, xb, yb, va, vb, s, scale, pen, labels);
    default: return moment(xa, ya, va, s, pen, labels);
  }
}

}  // namespace wall
