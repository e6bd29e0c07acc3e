/*
 * Shows message n and returns true unless Sgntol gives exactly 1 for the value.
 */
#include "section/value_check.h"

#include "framework/core/text_utils.h"
#include "framework/window/field_help.h"

namespace section {

bool Sterrl(const float& value, const int& n) {
  if (framework::Sgntol(value) == 1) return false;
  framework::Pomoc(n);
  return true;
}

}  // namespace section
