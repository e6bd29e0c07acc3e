#include "wall/input/previews.h"

#include "incl/gracom.h"
#include "incl/kuvicm.h"
#include "wall/plot/axes_loads.h"
#include "wall/plot/numbered_texts.h"
#include "wall/plot/picture_frame.h"
#include "wall/plot/plot_primitives.h"
#include "wall/plot/plot_windows.h"
#include "wall/plot/screen_mapping.h"
#include "wall/plot/system_picture.h"

namespace wall {

namespace {

constexpr int axis_unit_text = 712;
constexpr int world_position = 2;
constexpr int pixel_position = 1;

// The picture window cleared, the range of drawing kind `kind` with its
// margins as the scale.
void preview_scale(int kind) {
  Winclr(5, 0);
  float xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  Werber(kind, xmin, xmax, ymin, ymax);
  const bool large = large_plot_window();
  xmin -= (xmax - xmin) / (large ? 16.0f : 8.0f);
  ymin -= (ymax - ymin) / (large ? 8.0f : 4.0f);
  Grascl(xmin, xmax, ymin, ymax);
}

// The axes over the world window (steps: its width / x_parts, its height /
// 40), the second with its top lowered by a sixth of the height, and the
// unit text.
void preview_axes(float x_parts, int pen) {
  const float x2 = gracom.world_xmax, y2 = gracom.world_ymax;
  const float dx = (x2 - gracom.world_xmin) / x_parts, dy = (y2 - gracom.world_ymin) / 40.0f;
  float x1 = gracom.world_xmin, y1 = gracom.world_ymin;
  graaxe(2, x1, x2, y1, y2, dx, dy, pen);
  x1 = gracom.world_xmin, y1 = gracom.world_ymin;
  graaxe(3, x1, x2, y1, y2 - (y2 - y1) / 6.0f, dx, dy, pen);
  Gratxt(0, 0, gracom.world_xmin + dx / 2.0f, gracom.world_ymin + dy, world_position, text_of(axis_unit_text), pen, 2,
         1);
}

void preview_title(int text, int pen) {
  Grapen(2);
  Gratxi(Grapix(10), Grapiy(15), 0.0f, 0.0f, pixel_position, text, pen, 1, 1);
}

// The layers with no line marked; the marked line is kept.
void unmarked_layers(int pen, int pen2) {
  const int kept = gracom.highlight;
  gracom.highlight = -1;
  Ppschi(pen, pen2);
  gracom.highlight = kept;
}

}  // namespace

void Plschi() {
  preview_scale(1);
  const int p1 = picture_pen(1), p2 = picture_pen(2);
  preview_axes(50.0f, p2);
  preview_title(layers_picture_title, p1);
  Ppmaue(p2, 2);
  Ppschi(picture_pen(3), p2);
}

void Plener() {
  if (kuvicm.Opt(1) == 2) return;
  preview_scale(1);
  const int p1 = picture_pen(1), p2 = picture_pen(2);
  preview_axes(50.0f, p2);
  preview_title(groundwater_picture_title, p1);
  Ppmaue(p2, 2);
  unmarked_layers(picture_pen(3), p2);
  Ppener(picture_pen(4));
}

void Plober() {
  if (kuvicm.Opt(3) == 2 && kuvicm.Opt(4) == 2) return;
  preview_scale(2);
  const int p1 = picture_pen(1), p2 = picture_pen(2);
  preview_axes(50.0f, p2);
  preview_title(loads_picture_title, p1);
  Ppmaue(p2, 2);
  gracom.highlight = -1;
  Ppschi(picture_pen(3), p2);
  Ppener(picture_pen(4));
  Ppober(picture_pen(6));
}

void Planke() {
  preview_scale(2);
  const int p1 = picture_pen(1), p2 = picture_pen(2);
  preview_title(anchors_picture_title, p1);
  Ppmaue(p2, 2);
  gracom.highlight = -1;
  Ppschi(picture_pen(3), p2);
  preview_axes(60.0f, p2);
  Ppener(picture_pen(4));
  Ppanke(picture_pen(6));
}

}  // namespace wall
