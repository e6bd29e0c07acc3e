// The screen part of the plot library: connects the library's screen seam
// to the framework's mask screen (cells, frames, buttons, the event reader
// and the end control) and to the batch progress window of the position
// manager. A program that shows its windows calls it once at start; the
// library's core draws nothing on the screen without it.
#pragma once

namespace wall {

void install_plot_screen();

}  // namespace wall
