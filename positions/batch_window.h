// The progress window of a batch run: the position being computed, two
// lines of progress text from the program and, for a batch of more than one
// position, a bar with the share of positions already started.
#pragma once

#include <string_view>

namespace positions {

// Counts "stap" once per program run (que_pos) and shows the window with
// the current position (compos) and the two texts (25 characters each).
void Berwin(std::string_view text_1, std::string_view text_2);
// Shows or updates only the two text lines.
void Berwin0(std::string_view text_1, std::string_view text_2);
// Count 0: the two text lines only; 1: the position window without a bar;
// above 1: the position window and the bar; negative: name, texts and bar
// (absolute value 1: no bar) redrawn without the window frames.
void Stapaus(std::string_view text_1, std::string_view text_2, int count);

}  // namespace positions
