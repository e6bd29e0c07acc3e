// The plausibility checks of kuvi1: before the input of a position is
// written, Contrl checks the whole model group by group, in the order of the
// input-group menu; each fault is shown in the error window with the
// choice "korrigieren" (the mask concerned opens), "übergehen" or "alle
// übergehen". A few checks repair a value first (a zero that would later
// divide becomes a small value, two points of the same x are moved apart).
// When a fault was passed over, texts 713 to 715 say so at the end.
#pragma once

namespace wall {

// Runs the checks on the model; may open masks and change the model.
void Contrl();

// The error window of a row message: texts first..last, a "$(format)" in a
// text shows the value (the row) written with that format, without its
// blanks.
void Winern(int first, int last, float value);

// A point against the terrain (boundary line 0): 0 when x lies on no
// segment of the line or the point lies above it, 2 below it, 1 within
// 0.0001 of it.
int Pkonts(float x, float y);

// The y of boundary line j at x on the first segment that holds x; false
// when none does.
bool line_y(int j, float x, float& y);

inline constexpr int unchecked_first = 713, unchecked_last = 715;
// Ours: a design section of the stem (of the base) without its wall points.
inline constexpr int stem_section_without_points = 939;
inline constexpr int base_section_without_points = 945;

}  // namespace wall
