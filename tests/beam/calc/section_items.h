// Cross-section items of the calculation tests: a plate placed at (y, z)
// and turned by its angle, and the steel the tests compute with (St 37:
// E 2.1e8 and G 8.1e7 kN/m2, the yield strength 240000 kN/m2 lowered above
// 40 mm, gammaM 1.1).
#pragma once

#include "beam/calc/kernel_model.h"
#include "beam/calc/section_step.h"

namespace kernel_test {

inline kavo2::QsItem plate(double y, double z, double angle, double b, double t) {
  kavo2::QsItem item;
  item.y = y;
  item.z = z;
  item.angle = angle;
  item.values[kavo2::plate_width_slot] = b;
  item.values[kavo2::plate_thickness_slot] = t;
  return item;
}

inline const kavo2::Werkstoffwerte steel{2.1e8, 8.1e7, 0.04, 240000.0, 1.1};

}  // namespace kernel_test
