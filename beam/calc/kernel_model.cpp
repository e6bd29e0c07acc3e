/*
 * Errors and warnings share one record, which a reset clears with state and results.
 */
#include "beam/calc/kernel_model.h"

namespace kavo2 {

// Warnung, word5 and word7 keep their values.
void set_error(Fehlersatz& record, std::int32_t step, std::int32_t detail) {
  record.Code1 = 20;
  record.Code2 = step;
  record.Code3 = detail;
  record.Code4 = 0;
}

void add_warning(Fehlersatz& record, std::int32_t bit) {
  record.Code1 = 20;
  record.Warnung |= bit;
}

// Kind 5 gives 1, since bit 2 adds no column.
int column_count(std::int16_t kind) { return ((kind & 1) != 0 ? 1 : 0) + ((kind & 2) != 0 ? 1 : 0); }

Rechkern::Rechkern() {
  Kmodinit();
  eingabe = Eingabemodell{};
}

// Leaves eingabe untouched, so the input outlasts a reset.
void Rechkern::Kmodinit() {
  rechzustand = Rechzustand{};
  ergebnis = Ergebnismodell{};
  fehler = Fehlersatz{};
}

void Rechkern::Kmodfrei() { Kmodinit(); }

}  // namespace kavo2
