// The named result values of a steel-beam position: per action the
// extreme support reactions as short named lines of the position's file
// with code 7 ("DAT####.007"), which the "LL" list of any input field
// offers (name in columns 1-15, key in 16-18, value in 20-27 read "(F8.3)").
// The lines come from the formats of mask 128 of the listing masks: line
// (3 - d) x 2 + k for the direction d (3 Z, 2 Y, 1 X) and the component k
// (1 force, 2 moment, 3 third value of x), with the items action number,
// the action's kind field, the joint letter ("A" for joint 1) and the value
// in kN and kNm (as the calculation holds them; the listing's units do not
// enter).
#pragma once

#include <string_view>

#include "beam/calc/result_access.h"

namespace kavo3 {

// Nwzeile: one line of action |action_number| (kind field |kind|, two
// characters) for joint j of direction d, component k, with the tag t (0
// none, 1 "max", 2 "min" in columns 13-15) and the value v, to |unit|
// ("(a28)"). Nothing for a value that is zero (below 1e-5) or prints as
// zero. Returns the write status (ios::ok when nothing was written).
int Nwzeile(int unit, int action_number, std::string_view kind, int d, int j, int t, float v, int k);

// Kavo_07: the lines of action a (1-based) from its extreme reactions with
// the sign turned (the loads on the supports): -MIN of a plain action;
// of a max/min action the "max" line -MIN and the "min" line -MAX. An
// action without load-case records writes nothing. Mask 128 is loaded.
// Returns the first failing write status, else ios::ok.
int Kavo_07(const GeneralBlock& general, int a, int unit);

// What the driver did with the named values.
enum class NamedValues {
  written,        // the work file and the position's file with code 7 hold this run's values
  not_computed,   // second order: no values per action, none written
  write_failed,   // a write failed: the position's file stays as it was
};
// The driver's step: the work file "ARB7" with the lines of every action,
// then copied to the position's file with code 7 (replaced whole or not at
// all). Under second-order theory nothing is written: its load cases are
// not the actions'.
NamedValues write_named_values(const GeneralBlock& general);

}  // namespace kavo3
