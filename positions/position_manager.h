// The position manager that every input program runs first and after every
// input pass, and the single-position start that replaces it when the
// program is started with a position name.
//
// How an input program uses them (its main routine, after the program
// start and after setting COMZUS, the entries it registers in comnam and
// comnam word 11):
//
//   for (;;) {
//     positions::Mask();            // or positions::Modifi(name)
//     switch (commal.manager_state) {
//       case 1: ...new position, input pass...
//       case 3: ...opened or copied position, input pass...
//       case 5: ...write the listing of the position...
//       default: ...a registered entry (e.g. 9)...
//     }
//     // commal.field_return_code: 3 when the user left the input with
//     // Esc, 5 when he paged back out of the first input mask, anything
//     // else after an input pass that ended with a save (Pabspr).
//     // que_mqw.input_changed: 1 when the pass changed a value of the
//     // position (only then is the user asked for a temporary save when
//     // he leaves with Esc).
//   }
//
// Both keep their work values between calls. Picks that never return: the
// batch list (chains to the calculation program), the output of a position
// with a print list (chains "DUVO") and Esc in the menu (chains "ENDE ").
#pragma once

#include "platform/records/records.h"

namespace positions {

using platform::Text;

// The manager's mask file, as the mask-file variable holds it.
inline constexpr std::string_view manager_masks = "..\\HOQF.MSK";

// The menu and the position dialogs. Reads the field return code and the
// state word that the main routine left in commal and returns with the new
// state word there (1 new position, 3 opened or copied, 5 output without
// print list, n + 4 for pick n of 5 or more, or a registered state number).
// The current position is in compos, its work files, "arb0" and "arbi" are
// written. An opened position is held (position lock) until it is handed
// back: Esc in the input (field return code 3), the next call after a saved
// pass, or the chaining.
void Mask();

// The single-position start: the position of the name (16 characters, in
// the window character set, as the command line gave it). Opens it (state
// 3, or 5 with the output flag of the command file), or with the
// new-position flag runs the new-position dialog once (state 1; sixteen "X"
// stand for no name) and sets the caller's name to the sentinel that ends
// the program at the next call. Esc in the input hands the position back
// and ends the program without a chain; a name that is no position of the
// program ends it with "POSITION NICHT VORHANDEN".
void Modifi(Text<16>& name);

// The command-line argument (UTF-8) as Modifi's name, in the window
// character set. False when it can name no position: more than 16
// characters, or a character that the suite's character set does not hold.
// The caller then shows not_found_message and ends, never cutting the
// argument to the name of another position.
bool name_from_argument(std::string_view argument, Text<16>& name);
// "<name> POSITION NICHT VORHANDEN" for the argument as given.
void not_found_message(std::string_view argument);

}  // namespace positions
