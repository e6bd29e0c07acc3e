#include "section/value_check.h"

#include "framework/field_help.h"
#include "framework/text_utils.h"

namespace section {

bool Sterrl(const float& value, const int& n) {
  if (framework::Sgntol(value) == 1) return false;
  framework::Pomoc(n);
  return true;
}

}  // namespace section
