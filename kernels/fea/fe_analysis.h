// Analysis of the finite-element model: first order with all load cases on one
// factorisation, second order by iteration in the deformed state.
#pragma once

#include <array>
#include <vector>

#include "fe_model.h"

namespace kernels {

// Results at one output station of an element, in the element axes.
//   deformation: Wx, Wy, Wz of the system line [m], Fix, Fiy, Fiz [rad], Fix' [1/m]
//   internal_forces: Nx, Vy, Vz [kN], Mx, My, Mz [kNm], Bx [kNm2], Mp [kNm]
// Internal forces are the stress resultants on the face whose normal points
// along +u: N tension positive, My positive with tension at +w, Mz positive
// with tension at -v (sigma = N/A + My z/Iy - Mz y/Iz + Bx omega/Iw),
// Mp the St Venant part of the torque Mx. In a second-order run the values
// are those of the deformed state: Vy, Vz, My, Mz in the principal axes of
// the section twisted by Fix (so that the stresses follow from them), the
// others referred to the undeformed element axes; deformations there are
// those caused by the loads, without the initial imperfection.
struct FeStation {
  double x = 0;  // local position along the element [m]
  std::array<double, 7> deformation{};
  std::array<double, 8> internal_forces{};
};

// A support reaction: the force or moment that restraint `supports` (index into
// FeModel::supports) exerts on the beam, along or about the direction of its
// reference node; for W the bimoment, with the sense of the other components:
// at a restraint at the start of an element the negative internal force
// (-Nx, -Mx, -Bx, ...).
struct FeReaction {
  int supports = 0;
  int load_case = 0;  // 1-based
  double value = 0;
};

struct FeResult {
  int n_load_cases = 0;
  // stations[element][load_case] - element and load case 0-based.
  std::vector<std::vector<std::vector<FeStation>>> stations;
  std::vector<FeReaction> reactions;  // restraint by restraint, load cases ascending
  int iterations = 0;                 // equilibrium iterations of the second order (largest)
};

// The iterative refinement of the first-order solution of fine meshes:
// where the assembly error calls for it (automatic, the solver's form), or
// never (the form without it, for the benchmark of its cost).
enum class FeRefinement { automatic, never };

// Computes the model; throws FeError for a kinematic system, a singular
// matrix, a load above the critical load or an iteration that does not
// converge within the step limit.
FeResult compute_fe(const FeModel& model, FeRefinement refinement = FeRefinement::automatic);

}  // namespace kernels
