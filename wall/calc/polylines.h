// Polylines of the model for the meeting-point routines of
// wall/model/geometry.h: boundary line q (point k at LineX{m, q}(k),
// LineY{m, q}(k)), the groundwater line and the envelope of the sliding
// lines.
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

struct GroundwaterX {
  const Kuvicm& m;
  float operator()(int k) const { return m.Xgw(k); }
};
struct GroundwaterY {
  const Kuvicm& m;
  float operator()(int k) const { return m.Ygw(k); }
};
struct EnvelopeX {
  const Kuvicm& m;
  float operator()(int k) const { return m.envelope_x(k); }
};
struct EnvelopeY {
  const Kuvicm& m;
  float operator()(int k) const { return m.envelope_y(k); }
};

}  // namespace wall
