// Reader of the finite-element solver input file.
#pragma once

#include <stdexcept>
#include <string>

#include "fe_modell.h"

namespace kernels {

// A failure of the solver: bad input, a kinematic system, a load above the
// critical load. The text is the solver's German message.
class FeFehler : public std::runtime_error {
 public:
  explicit FeFehler(const std::string& text) : std::runtime_error(text) {}
};

// Reads and checks the input file text; throws FeFehler with the line number
// on anything it does not understand or that leaves the model incomplete.
FeModell Feeinlesen(const std::string& text);

// Reads the file; throws FeFehler when it cannot be opened.
FeModell FeeinlesenDatei(const std::string& pfad);

// Load type codes understood in STBALKLAST.
bool FeLastcodeBekannt(const std::string& code);

// Length of element b (1-based) between its two nodes [m].
double FeElementlaenge(const FeModell& modell, int b);

}  // namespace kernels
