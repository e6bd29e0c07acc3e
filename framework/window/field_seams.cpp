/*
 * Holds the one shared set of hooks and counts beeps even when no beep hook is set.
 */
#include "framework/window/field_seams.h"

namespace framework {

namespace {
int beeps = 0;
}

FieldSeams& field_seams() {
  static FieldSeams seams;
  return seams;
}

void field_beep(int n) {
  beeps += n;
  if (field_seams().beep) field_seams().beep(n);
}

int beep_count() { return beeps; }
void reset_beep_count() { beeps = 0; }

}  // namespace framework
