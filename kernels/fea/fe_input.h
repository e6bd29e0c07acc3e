// Reader of the finite-element solver input file.
#pragma once

#include <stdexcept>
#include <string>

#include "fe_model.h"

namespace kernels {

// A failure of the solver: bad input, a kinematic system, a load above the
// critical load. The text is the solver's German message.
class FeError : public std::runtime_error {
 public:
  explicit FeError(const std::string& text) : std::runtime_error(text) {}
};

// Reads and checks the input file text; throws FeError with the line number
// on anything it does not understand or that leaves the model incomplete.
FeModel read_fe_input(const std::string& text);

// Reads the file; throws FeError when it cannot be opened.
FeModel read_fe_input_file(const std::string& file_path);

// Load type codes understood in STBALKLAST.
bool is_known_load_code(const std::string& code);

// Length of element b (1-based) between its two nodes [m].
double element_length(const FeModel& model, int b);

}  // namespace kernels
