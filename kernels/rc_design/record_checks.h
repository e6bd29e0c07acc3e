// The common handling of one library call: the result array and the error
// record, and the section record.
#pragma once

#include <cmath>
#include <cstdint>

#include "kernels/rc_design/rc_design.h"

namespace kernels::rc {

// Clears the result words and the error record at the start of a call and
// fills them at its end: success returns 0 with a zero error record; a
// failure returns -1 with e1 = the function's number, e2 = 0, e3 = the code.
class RecordCall {
 public:
  RecordCall(std::int32_t function_number, float* result, int words, std::int32_t* error)
      : function_number_(function_number), result_(result), words_(words), error_(error) {
    if (result_ != nullptr)
      for (int k = 0; k < words_; ++k) result_[k] = 0.0f;
    if (error_ != nullptr) error_[0] = error_[1] = error_[2] = 0;
  }
  bool usable() const { return result_ != nullptr && error_ != nullptr; }
  // Word w (1-based) as a 4-byte real.
  void set(int w, double value) {
    if (result_ != nullptr && w >= 1 && w <= words_) result_[w - 1] = static_cast<float>(value);
  }
  std::int32_t fail(std::int32_t code) {
    if (result_ != nullptr)
      for (int k = 0; k < words_; ++k) result_[k] = 0.0f;
    return fail_keeping_results(code);
  }
  std::int32_t fail_keeping_results(std::int32_t code) {
    if (error_ != nullptr) {
      error_[0] = function_number_;
      error_[1] = 0;
      error_[2] = code;
    }
    return -1;
  }
  std::int32_t succeed() { return 0; }

 private:
  std::int32_t function_number_;
  float* result_;
  int words_;
  std::int32_t* error_;
};

// The depth h of a section record of kind 1 (rectangle, b = 1 m); false for
// another kind, a missing dimension or h <= 0.
inline bool section_depth(const SectionRecord* section, double& h) {
  if (section == nullptr || section->kind != 1 || section->count < 1 || section->dims == nullptr) return false;
  h = section->dims[0];
  return std::isfinite(h) && h > 0.0;
}

}  // namespace kernels::rc
