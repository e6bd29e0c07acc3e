// The result tables of the protocol "arb9", between its lines "AUSGABE : "
// and "ENDE : ": the section values with the parts' corners, per load case
// its reactions and stations, per combination its factors, the seven check
// kinds with their governing stresses, and the end-plate joints. Each table
// is a title line (where it has one), a column header, a separator (a blank
// and a row of dashes), its rows and an empty line; a table whose list the
// kernel does not hold is left out with its title. The header texts stand
// byte for byte as the protocol has always printed them, slips included
// ("Fz [m]", "Egebniss", "Unbekantes Typ"): the protocol is read and
// printed unchanged.
#pragma once

#include <string>
#include <vector>

#include "beam/calc/kernel_model.h"

namespace kavo2 {

// Appends the tables of the results the kernel holds, one line each
// (code page 850, without line ends).
void append_result_tables(const Rechkern& kern, std::vector<std::string>& lines);

}  // namespace kavo2
