// The vector layer's line state: current point, window of the sheet after the
// aspect fit, its copy, the scale and the device window in pixels.
#pragma once

struct Olicom {
  float x = 0, y = 0;                            // current point, plot units
  float xmin = 0, xmax = 0, ymin = 0, ymax = 0;  // window after the aspect fit
  float copy_xmin = 0, copy_xmax = 0, copy_ymin = 0, copy_ymax = 0;
  float S = 0;                                                       // pixels per plot unit
  float device_x1 = 0, device_x2 = 0, device_y1 = 0, device_y2 = 0;  // device window, pixels
  // What is drawn is clipped to this part of the device window (pixels):
  // the device window itself, or a part of it set by Oclip.
  float clip_x1 = 0, clip_x2 = 0, clip_y1 = 0, clip_y2 = 0;
  float A = 0;                                                       // aspect (y2 - y1) / (x2 - x1)
};

inline Olicom olicom;
