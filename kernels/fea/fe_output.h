// Writer of the solver result file: the station block and the reaction block.
#pragma once

#include <string>

#include "fe_analysis.h"
#include "fe_model.h"

namespace kernels {

// Writes x in exponent form with ten significant digits, the text of
// printf "%.9e" (correctly rounded, ties to even, no locale): "-1.234567890e-05".
// Needs 24 characters at p; returns the end of the text written.
char* write_exponent_form(char* p, double x);

// The result file text.
std::string fe_result_text(const FeModel& model, const FeResult& result_path);

// Writes the result file; throws FeError when it cannot be written. The file
// appears complete or not at all (written beside and renamed).
void write_fe_result(const std::string& file_path, const FeModel& model, const FeResult& result_path);

}  // namespace kernels
