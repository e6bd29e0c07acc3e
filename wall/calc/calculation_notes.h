// Notes of the calculation for the result listing: lines that a step
// leaves when it repaired the input or ended in a state the engineer must
// know of (a vertical segment moved, the export file not written, the
// anchor-force iteration ended without reaching its target). Kuvirk
// forgets them at its start; the result listing writes them at its head;
// kuvi2kern prints them.
#pragma once

#include <string>
#include <vector>

namespace wall {

std::vector<std::string>& calculation_notes();
// Numbered text n as a note, each "%" in it replaced by the next value.
void add_calculation_note(int n, const std::vector<int>& values = {});

}  // namespace wall
