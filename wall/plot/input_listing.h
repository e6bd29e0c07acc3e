// The input listing of a retaining structure: Geninp writes the whole input
// of the model kuvicm into the list file "Wandliste" ("ARB2" on
// kuvicm.Unit2) in nine sections, one per input group, each switched by its
// listing switch (and, for an optional group, by its presence option), with
// the system drawing and the drawing of the design sections as plot blocks.
// Every label and heading is a numbered text; values stand at fixed columns
// of the 72-character lines.
//
// Both retaining-structure programs call it: the input program with mode 1
// (the list file is converted into the position's print list at once, which
// must be open on comdru.record_unit), the calculation program with mode 2
// (the list file ends with "$AUSO" and stays open for the result listing).
// Geninp writes in list mode (plot mode 2, device code 3); with mode 1 it
// gives the plot common its plot mode and device code back afterwards.
#pragma once

namespace wall {

void Geninp(int mode);

// The sections, in the order Geninp calls them.
void OSTUET();  // wall cross-section (switch 1)
void OSCHIG();  // soil layers and their boundary lines (switch 2)
void OSCHIK();  // soil values (switch 3)
void OGRUND();  // groundwater (switch 4, with groundwater)
void OLASTE();  // terrain loads (switch 5, with line or strip loads)
void OANKER();  // anchors (switch 6, with anchors)
void OBEMES();  // reinforced-concrete design data and the section drawing (switches 30, 31, design code above 1)
void OBERAR();  // calculation type and checks (switch 9)
void OGEOME();  // system drawing (switch 10)

}  // namespace wall
