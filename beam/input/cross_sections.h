// Input step 2 of the steel-beam input: the list of the beam's
// cross-sections with their type panels, the sketch of the current section
// and the buttons that delete, insert, pair and edit sections.
#pragma once

namespace beam {

// The cross-sections step: 5 back, 3 left with Esc, else forwards.
int St_m2();

// Sketch-area header: with full not 0 the type boxes of mask 323 for kind
// k; always the name of section s and its centroid line.
void St_m2a(int k, int full, int s);

// The picture of section s in the sketch area; frame 0 sets up the area
// and draws its frame first.
void Qs_bild(int s, int frame);

// The marker of section s ("#" partner, "*" automatic, else blank) at the
// list's first column + 4 of the row.
void Qs_marke(int s, int first_column, int row);

// The haunch partner window of section s.
void Vou_wahl(int s);

// The question whether the partner's geometry is copied again: choice 1
// leaves the section as it is, 2 copies.
void Vou_fens(int& choice, int number, int partner);

}  // namespace beam
