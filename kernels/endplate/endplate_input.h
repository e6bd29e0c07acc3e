// Reading and validating the kernel input "arb1".
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "kernels/endplate/endplate_model.h"

namespace endplate {

// Fatal codes of the error block (the texts of "DRELWIKA.MSK" blocks
// 1000 + code say the same).
namespace fault {
constexpr int unreadable = 23;         // 23: input missing or unreadable
constexpr int option_range = 24;       // option outside its range
constexpr int bad_value = 25;          // not a number, not positive, out of range
constexpr int web_height = 32;         // h <= t1 + t2
constexpr int web_thickness = 33;      // web not narrower than a flange
constexpr int root_radius = 34;        // root radius does not fit the section
constexpr int product_thickness = 35;  // part thicker than 80 mm
constexpr int weld_too_thick = 36;     // given throat above 0.7 t
constexpr int bolts_width = 37;        // bolt gauge does not fit the flange
constexpr int bolts_height = 38;       // inner bolt rows do not fit between the flanges
constexpr int no_value = 47;           // a result does not fit the result file
}  // namespace fault

// The input keys in the order of their second codes (key k has second code
// k + 1).
const std::vector<std::string>& input_keys();

// The joint, or the faults that stop the design.
using InputResult = std::variant<JointInput, std::vector<Fault>>;
InputResult read_input(const std::vector<std::string>& lines);

}  // namespace endplate
