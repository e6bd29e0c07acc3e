/*
 * Wraps the position save in a shared flag that ends at 0 whatever it held before.
 */
#include "wall/plot/intermediate_save.h"

#include "incl/que_mqw.h"
#include "positions/save_position.h"

namespace wall {

void Ippa() {
  const int status_word = 0;
  que_mqw.temporary_save = 1;
  positions::Pabspr(status_word);
  que_mqw.temporary_save = 0;
}

}  // namespace wall
