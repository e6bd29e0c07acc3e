// Input group 9 of kuvi1, the listing switches: which sections of the input
// listing and of the result listing are printed and which diagrams go with
// them (Listschalter, 1 print, 2 do not, slot 19 also 3), and the optional
// export file of the trial-wedge calculation ("<Name>.bem" in the project
// directory).
//
// Slots and the mask's fields (field number: slot):
//   input listing   1..6: 1..6 (wall, layers, soil values, groundwater, loads,
//                   anchors), 7: 30 and 9: 31 (design data), 8: 9 (calculation
//                   type), 10: 10 (system drawing)
//   results         11..16: 11..16 (wall weight, earth pressure in two parts,
//                   water pressure, resultants, base pressure), 28: 32 and
//                   29: 33 (design results), 17: 17 (bearing-capacity table),
//                   18: 18 (bearing-capacity failure), 19: 19 (slip circles:
//                   1 all, 2 without details, 3 none), 20: 20 (slices),
//                   21: 21 (settlement)
//   diagrams        22..27: 22..27 (earth pressure, water pressure, resultants,
//                   base pressure, bearing-capacity failure, slip circle)
//   export          31: Iexport, 30: Exportname (8 characters)
// Slots 7, 8, 28, 29 and 34 to 39 have no meaning; slot 40 belongs to the
// calculation.
#pragma once

#include <array>
#include <string_view>

#include "incl/kuvicm.h"

namespace wall {

// Runs the mask on the current model; changes only the switches named
// above, Iexport, Exportname and Mstat(18).
void Kuvi31();

// 1 when the text, up to its first NUL or 0xFF and never beyond `length`
// characters, holds one of . , ; : + * # \ / ? = < > | ~ ^ ! " ' (blanks
// are allowed anywhere), else 0.
int CHRCON(std::string_view text, int length);

// The values of the mask's first visit of a new position: slots 1 to 18,
// 20 to 27 and 30 to 33 print, slot 19 prints all but the details of the
// slip circles, no export file. Only slots (and Iexport) that still hold 0
// take them: a position saved before the mask was completed keeps its
// switches (a new position's defaults are these values already).
void first_visit_switches(Kuvicm& m);

// The fields 1..31 of the mask that are edited for this model (index 0
// unused): the switches of sections the model cannot print are skipped.
std::array<bool, 32> active_switch_fields(const Kuvicm& m);

// The listing switch of field n (1..29), 0 for the export fields.
int switch_slot(int n);

// Numbered texts of the mask.
inline constexpr int switches_title_text = 364;
inline constexpr int all_switches_off_first = 387, all_switches_off_last = 388;
inline constexpr int forbidden_name_text = 736;
inline constexpr int name_not_written_text = 992;

}  // namespace wall
