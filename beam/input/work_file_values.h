// The values of a beam that the input steps check when the engineer types
// them, checked again by the same rules on a beam read from its work file:
// the calculation program reads a file that may have been damaged after
// the input (a value the input would never have taken gives a calculation
// that still prints success). Each rule is the one of its input field: the
// steel grade (1 to 7), the material values (positive), the partial factors
// gamma_M and of the stiffness (at least 1), the factors of the actions that
// the variant offers (in variant 1 the partial safety factors positive, the
// combination factors not negative: stored positions hold a combination
// factor of 0, which the input field keeps although a typed 0 is refused),
// the admissible deflections
// (positive when checked); and every value must fit the field it is typed
// into (its edit format: a factor 1e30 cannot have come from a field
// "f4.2"). The reader of the work file refuses values that are not finite.
#pragma once

#include <string>

#include "beam/input/strein.h"

namespace beam {

// Which value failed.
enum class BeamValue : int {
  none = 0,
  steel_grade = 1,       // number: the grade
  material = 2,          // number: 1 E, 2 G, 3 fy, 4 fu, 5 density, 6 alpha_T
  gamma_M = 3,           // the partial factor of the material
  stiffness_factor = 4,  // the partial factor of the stiffness
  action_factor = 5,     // number: the action's row; factor: 1 to 4
  deflection_limit = 6,  // number: 1 Parlen1 (wy), 2 Parlen2 (wz)
  load_value = 7,        // number: the load's row; factor: value 1 or 2
};

struct BeamValueCheck {
  BeamValue what = BeamValue::none;
  int number = 0;
  int factor = 0;
  bool failed() const { return what != BeamValue::none; }
};

// The first value of the beam that fails its input rule.
BeamValueCheck check_beam_values(const Strein& s);

// The value named for the engineer (German), e.g. "Einwirkung 1 (Nr. 1),
// Beiwert gamma F der Tragfähigkeit = 1.6E-38".
std::string beam_value_text(const Strein& s, const BeamValueCheck& check);

}  // namespace beam
