// Writer of the solver result file: the station block and the reaction block.
#pragma once

#include <string>

#include "fe_modell.h"
#include "fe_rechnung.h"

namespace kernels {

// Writes x in exponent form with ten significant digits, the text of
// printf "%.9e" (correctly rounded, ties to even, no locale): "-1.234567890e-05".
// Needs 24 characters at p; returns the end of the text written.
char* FeExponentform(char* p, double x);

// The result file text.
std::string Feergebnistext(const FeModell& modell, const FeErgebnis& ergebnis);

// Writes the result file; throws FeFehler when it cannot be written. The file
// appears complete or not at all (written beside and renamed).
void FeergebnisSchreiben(const std::string& pfad, const FeModell& modell, const FeErgebnis& ergebnis);

}  // namespace kernels
