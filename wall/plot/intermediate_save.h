// The intermediate save of the retaining-structure programs without input
// masks of their own: the framework calls it from the window menu's save
// command and for the temporary save. A program registers it as its input
// program's save routine: framework::input_program().ippa = wall::Ippa.
#pragma once

namespace wall {

// Saves the current position from its work files with the temporary-save
// flag set for the duration of the save.
void Ippa();

}  // namespace wall
