// The names of the kernel's files. They lie in the current directory,
// which the framework's start sets to the program directory: the writer,
// the kernel and the output program open them there under one spelling,
// lower case without a point (letter case and a trailing point do not
// count on the suite's original platform; here they would).
#pragma once

namespace kavo2 {

inline constexpr const char* kernel_input_file = "arb2";  // the calculation model
inline constexpr const char* candidate_file = "arb4";     // candidates of the automatic profile choice
inline constexpr const char* combination_file = "arb7";
inline constexpr const char* result_file = "arb8";
inline constexpr const char* protocol_file = "arb9";
inline constexpr const char* message_file = "kavo.err";

}  // namespace kavo2
