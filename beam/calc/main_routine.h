// Kavo2main: the main routine of the steel-beam calculation kavo2, and
// Kavo4: the kernel's status text on the screen.
#pragma once

#include <string_view>

namespace kavo2 {

// Never returns: ends with the chain to the output program "kavo3.exe",
// whatever the calculation did.
[[noreturn]] void Kavo2main();

// Shows a status text (up to its NUL, which must lie within the first 25
// characters) in the sunken frame at row 11, column 32, 27 cells wide,
// behind one blank and blank-filled; a text without a NUL there is not
// shown.
void Kavo4(std::string_view text);

}  // namespace kavo2
