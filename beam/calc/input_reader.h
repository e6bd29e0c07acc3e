// Zeilles: the line reader of the kernel input files. Rechkern::Arb2les and
// Rechkern::Arb4les (kernel_model.h) read with it.
#pragma once

#include <string>

namespace kavo2 {

// The scratch file that echoes every line read (the protocol takes it
// over), and the units of the readers.
inline constexpr const char* scratch_file = "kavo.tmp";
inline constexpr int input_unit = 81;
inline constexpr int echo_unit = 82;

// A data line holds at most 254 characters.
inline constexpr std::size_t max_line_length = 254;

enum class LineRead { data, end, too_long };

// Reads up to the next data line of the open input unit into |line|,
// skipping section headers ("#...") and empty lines; with an echo unit
// (not -1) every line read goes there unchanged. A line longer than 254
// characters is too_long: it is not split into a second line.
LineRead Zeilles(int input, int echo, std::string& line);

}  // namespace kavo2
