// The retaining-structure input program kuvi1: its main routine, the
// open/edit dispatcher, the printed input and the intermediate save.
#pragma once

#include "framework/core/program_start.h"

namespace wall {

// Starts the framework and runs the positions the position manager hands
// over (with one position name on the command line that position alone);
// ends the program by chaining, never returns.
[[noreturn]] void kuvimw();

// The input of the current position: mode 0 a new position, 1 a new
// position on the model as it is, 2 the stored position ("ARB1" read).
// Returns 0 when the input was ended through the menu and "ARB1" written,
// 3 when it was abandoned (nothing written).
int Kuvie(int mode, int& status);

// The input of the current position into the open print list: the
// position description, the input listing, the closing control record.
// False (after the message) when "ARB1" is damaged: nothing is written.
bool Kuvil(int unit, int& status);

// The intermediate save: the model as it stands into "arb1" without the
// plausibility checks, the position saved as a temporary save with the
// current input group.
void Ippa();

// The identity kuvi1 hands to the framework's start.
framework::ProgramIdentity kuvi1_identity();

}  // namespace wall
