#include "wall/plot/screen_mapping.h"

#include "incl/gracom.h"
#include "incl/metcom.h"
#include "incl/paracm.h"

namespace wall {

namespace {

// The width and height of the world window; a window of no width or height
// (never set by the drawings) is taken as one unit, so that no conversion
// divides by zero.
float world_width() {
  const float w = gracom.world_xmax - gracom.world_xmin;
  return w != 0 ? w : 1.0f;
}
float world_height() {
  const float h = gracom.world_ymax - gracom.world_ymin;
  return h != 0 ? h : 1.0f;
}
float nonzero(int pixels) { return pixels != 0 ? static_cast<float>(pixels) : 1.0f; }

}  // namespace

int Grapix(int x) {
  return static_cast<int>(static_cast<float>(gracom.screen_px_x) / 640.0f * static_cast<float>(x) + 0.5f);
}

int Grapiy(int y) {
  return static_cast<int>(static_cast<float>(gracom.screen_px_y) / 350.0f * static_cast<float>(y) + 0.5f);
}

float Grafix(int px) {
  return gracom.world_xmin +
         static_cast<float>(px - gracom.win_px_left) / nonzero(gracom.win_px_width) * world_width();
}

float Grafiy(int py) {
  return gracom.world_ymin - static_cast<float>(py - gracom.win_px_top - gracom.win_px_height) /
                                 nonzero(gracom.win_px_height) * world_height();
}

float Grafbx(float x) {
  const float xa = metcom.plot_xmin, xb = metcom.plot_xmax;
  return xb - (xb - xa) / world_width() * (gracom.world_xmax - x);
}

float Grafby(float y) {
  const float ya = metcom.plot_ymin, yb = metcom.plot_ymax;
  return yb - (yb - ya) / world_height() * (gracom.world_ymax - y);
}

int Grafnx(float x) { return static_cast<int>(Grafbx(x) / 240.0f * static_cast<float>(gracom.screen_px_x - 2)); }

void Locate(int window, int /*spare*/, int col) {
  if (window == 8) paracm.msg_col = paracm.text_cols / 4 + col - 4;
}

}  // namespace wall
