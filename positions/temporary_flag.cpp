/*
 * Sets the project-change lock word in qwmeta; values other than 0 and 1 leave it alone.
 */
#include "incl/qwmeta.h"
#include "positions/temporary_save.h"

namespace positions {

void Tempsflag(int value) {
  if (value == 0 || value == 1) qwmeta.project.change_lock = value;
}

}  // namespace positions
