/*
 * Turns a dot by the drawing angle, then either writes it as a metafile record of two lines or
 * passes it on at once. The direct path runs from Mdot through Odot, which maps and clips it, to
 * Msdot, which paints the pixel.
 */
#include "wall/plot/dot.h"

#include <array>
#include <cmath>

#include "framework/core/metafile_writer.h"
#include "framework/core/vector_layer.h"
#include "incl/metcom.h"
#include "incl/olicom.h"
#include "platform/records/records.h"

namespace wall {

void Mdot(float x, float y) {
  const float a = metcom.angle;
  const float xr = std::cos(a) * x - std::sin(a) * y;
  const float yr = std::sin(a) * x + std::cos(a) * y;
  if (metcom.direct == 1) return Odot(xr, yr);
  std::string opcode;
  platform::write_internal(opcode, "(I2)", {std::int32_t{framework::metafile_op::dot}});
  platform::records().write(metcom.unit, "(A)", {opcode});
  platform::records().write(metcom.unit, "(A)", {framework::packed_reals(2, std::array<float, 10>{xr, yr})});
}

void Odot(float x, float y) {
  // One scale S serves both axes: x = 15 with xmin = 10, S = 20 and device_x1 = 100 gives X = 200.
  const float X = (x - olicom.xmin) * olicom.S + olicom.device_x1;
  const float Y = (y - olicom.ymin) * olicom.S + olicom.device_y1;
  if (X >= olicom.device_x1 && X <= olicom.device_x2 && Y >= olicom.device_y1 && Y <= olicom.device_y2)
    Msdot(framework::nint(X), framework::nint(Y));
  olicom.x = x;
  olicom.y = y;
}

void Msdot(int ix, int iy, int /*spare*/) {
  const framework::VectorDevice& device = framework::vector_device();
  if (!device.line) return;
  // The layer's device rows count upwards where the screen's rows count
  // downwards; the dot is turned over as the layer's lines are.
  if (metcom.screen[3] < metcom.screen[1]) iy = metcom.screen[1] - iy;
  // The cast drops the fraction, so column 7 with a factor of 0.5 becomes 3. A line with equal
  // ends stands for the dot.
  const int c = static_cast<int>(metcom.x_pixel_factor * static_cast<float>(ix));
  device.line(c, iy, c, iy, metcom.colour, framework::Mdrwsty(1));
}

void Plsetfa(int /*colour*/) {}

}  // namespace wall
