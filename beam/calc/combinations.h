// The combination step of kavo2: the load cases of the finite-element
// step get the kind and the factors of their actions (Einwlist), and the
// table of load combinations to DIN 18800-1 is built from them (Kombtab):
// basic combination 1 (permanent actions with all variable ones, each with
// gamma_F psi), basic combination 2 (permanent actions with one variable
// action at gamma_F alone) and the accidental combinations (permanent
// actions at 1.0, one accidental action, the variable ones at psi).
#pragma once

#include <cstdint>

#include "beam/calc/kernel_model.h"

namespace kavo2 {

// Details of the combination step (Code2 = 4).
inline constexpr std::int32_t combinations_no_memory = 1;
inline constexpr std::int32_t combinations_too_many_variable = 2;  // 16 or more variable load cases
inline constexpr std::int32_t combinations_too_many = 3;           // the table would exceed 65535 entries

// Factor slots of a load case: partial and combination factor for the
// load-bearing checks, then for the serviceability checks.
inline constexpr int gamma_T = 0;
inline constexpr int psi_T = 1;
inline constexpr int gamma_G = 2;
inline constexpr int psi_G = 3;

// Einwlist, Kombtab and the combination file with the selection of the
// governing combinations (Arb7schr); 0, or -1 with the error record set.
int Kombgang(Rechkern& kern);

// The head of every load case (kind, action, group, direction, factors)
// from the element load items of the node list and the actions of the
// input model; second order makes every load case "G" with factors 1.0.
void Einwlist(const Eingabemodell& eingabe, Rechkern& kern, Ergebnismodell& ergebnis);

// The combination table from the heads of the load cases; 0, or -1 with
// 20/4/1, 2 or 3.
int Kombtab(Ergebnismodell& ergebnis, Fehlersatz& fehler);

// The number of combinations that Kombtab builds from load cases of these
// heads (kind, action, group): before any selection; 0 when Kombtab would
// refuse them (16 or more variable load cases, too many combinations).
std::size_t combination_count(const std::vector<Lastfall>& cases);

}  // namespace kavo2
