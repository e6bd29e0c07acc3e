// Femgang: the finite-element step of a calculation pass, the third step
// after the cross-section values and the input checks. By first-order
// theory one analysis run with one FE load case per action (or loaded
// field); by second-order theory a first-order run for the shape of the
// imperfections, then the second-order run, and the warning when the
// second-order effect stays small. Femrech: one analysis run.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "beam/calc/fe_results.h"
#include "beam/calc/kernel_model.h"

namespace kavo2 {

// The planes of the beam that carry real loads: y (loads in v or y, moments
// about w or z: Mz and Wy) and z (loads in w or z, moments about v or y,
// self weight: My and Wz).
struct LoadedPlanes {
  bool y = true;
  bool z = true;
};

// The model side of an analysis run: builds the FE model of the run given
// by theorie and writes its solver input file (0, or -1 with the error
// record set); the FE nodes as the result reader needs them; the planes
// with real loads of the model built; and the release of the node list
// between the two runs of a second-order calculation.
struct FeModelSteps {
  std::function<int(Rechkern&)> build;
  std::function<std::vector<ResultNode>(const Rechkern&)> result_nodes;
  std::function<LoadedPlanes(const Rechkern&)> loaded_planes;
  std::function<void(Rechkern&)> release;
};

// The model side of this build.
FeModelSteps built_fe_model();
// The FE nodes of the current run as the result reader needs them.
std::vector<ResultNode> result_nodes(const Rechkern& kern);
// The planes with real loads among the load items of the current run.
LoadedPlanes loaded_planes(const Rechkern& kern);

// The largest magnitudes of My, Mz [kNm], Wy and Wz [m] over every station
// of every load case.
struct ResponseMaxima {
  double My = 0.0;
  double Mz = 0.0;
  double Wy = 0.0;
  double Wz = 0.0;
};
ResponseMaxima response_maxima(const std::vector<Lastfall>& lastfaelle);

// The first-order deflection table: the stations of the first load case,
// with Wy and Wz of the last one.
std::vector<Erstordnung> deflection_table(const std::vector<Lastfall>& lastfaelle);

// Whether the second-order response stays within 1/0.9 of the first-order
// one in each of My, Mz, Wy and Wz (equality counts as within). The
// first-order maxima of a plane without real loads come from the unit
// loads for the imperfection shape and count as 0 there.
bool second_order_effect_small(const ResponseMaxima& first, const ResponseMaxima& second, const LoadedPlanes& planes);

// One analysis run by the theory in kern.eingabe.theorie: 0, or -1 with the
// error record set.
int Femrech(Rechkern& kern, const FeModelSteps& model);

// The step: -1 on failure, 0, or the new warning word when the
// second-order effect is small (at least 4).
int Femgang(Rechkern& kern, const FeModelSteps& model);
int Femgang(Rechkern& kern);

}  // namespace kavo2
