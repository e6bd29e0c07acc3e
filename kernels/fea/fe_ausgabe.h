// Writer of the solver result file: the station block and the reaction block.
#pragma once

#include <string>

#include "fe_modell.h"
#include "fe_rechnung.h"

namespace kernels {

// The result file text.
std::string Feergebnistext(const FeModell& modell, const FeErgebnis& ergebnis);

// Writes the result file; throws FeFehler when it cannot be written. The file
// appears complete or not at all (written beside and renamed).
void FeergebnisSchreiben(const std::string& pfad, const FeModell& modell, const FeErgebnis& ergebnis);

}  // namespace kernels
