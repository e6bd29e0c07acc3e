// Kstatus: the kernel's only way to the screen. The kernel steps hand
// their status texts (NUL-terminated) to the display that the program
// installs (Kavo4 in kavo2); without one the texts go nowhere, as in the
// developer front and the tests.
#pragma once

#include <functional>

namespace kavo2 {

using StatusDisplay = std::function<void(const char* text)>;

void Kstatus(const char* text);
// Installs the display; an empty function removes it.
void set_status_display(StatusDisplay display);

}  // namespace kavo2
