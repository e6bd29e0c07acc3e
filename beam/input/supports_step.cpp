#include "beam/input/supports_step.h"

#include "beam/input/supports.h"
#include "framework/field_help.h"
#include "framework/text_utils.h"

namespace beam {

int Federtest(float spring, int wanted, int& current) {
  if (framework::Sgntol(spring) == 1) return 0;
  framework::Pomoc(message_spring_missing);
  if (wanted == current) return 2;
  current = wanted;
  return 1;
}

}  // namespace beam
