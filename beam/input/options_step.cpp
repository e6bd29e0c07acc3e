#include "beam/input/options_step.h"

#include "framework/field_help.h"
#include "framework/text_utils.h"

namespace beam {

bool Sterrl(float value, int message) {
  if (framework::Sgntol(value) == 1) return false;
  framework::Pomoc(message);
  return true;
}

}  // namespace beam
