// Boundary line q of the model as a polyline for the meeting-point routines
// of wall/model/geometry.h (point k at LineX{m, q}(k), LineY{m, q}(k)).
#pragma once

#include "incl/kuvicm.h"

namespace wall {

struct LineX {
  const Kuvicm& m;
  int q;
  float operator()(int k) const { return m.Xl(q, k); }
};
struct LineY {
  const Kuvicm& m;
  int q;
  float operator()(int k) const { return m.Yl(q, k); }
};

}  // namespace wall
