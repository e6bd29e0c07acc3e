// The three drawings of the end-plate report, each a metafile of its own:
// the beam section given by its plates (Profil), the end plate with its
// bolt holes and design cuts (Drelwikzei) and the fillet welds between beam
// and plate (Stirnsch). World coordinates are millimetres, so the dimension
// chains print millimetres. The listing fills the value list from the
// kernel files; value k of the lists below is values[k - 1].
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "framework/core/metafile_writer.h"

namespace joint {

using DrawingValues = std::array<float, 30>;

// Section: 1 h, 2 b1, 3 t1, 4 b2, 5 t2, 6 s (flange 1 upper, flange 2
// lower). False, with nothing drawn, when h or the wider flange is not
// positive (a world window without size).
bool Profil(int unit, std::string_view file_name, int name_length, int mode, int& status, const DrawingValues& v);

// End plate: 1-6 the section, 7 zug (1 upper side in tension), 8 druck (2
// no compression side), 9 berechn (1 cut I, 0 cut III), 10 hole diameter,
// 11 yS (lower plate edge to the section), 12 plate thickness, 13-17 r1 to
// r5 (lower edge to row 1, rows to rows, row 4 to the upper edge), 18 w1,
// 19 w2, 20 w3. False, with nothing drawn, when the plate has no height or
// no width.
bool Drelwikzei(int unit, std::string_view file_name, int name_length, int mode, int& status, const DrawingValues& v);

// Welds: 1-6 the section, 7 hp, 8 bp, 9 yS, 10 aS, 11 aF1, 12 aF2, 13 bn1,
// 14 bm1, 15 lfn1, 16 lfm1, 17 bn2, 18 bm2, 19 lfn2, 20 lfm2, 21 lsn1, 22
// lsm1, 23 lsn2, 24 lsm2, 27 zug, 28 druck. False, with nothing drawn, when
// the plate has no height or no width.
bool Stirnsch(int unit, std::string_view file_name, int name_length, int mode, int& status, const DrawingValues& v);

// A chain of dimension lines through the world points: kind 0 the distinct
// x (a horizontal chain), kind 1 the distinct y (vertical); at most 31
// distinct coordinates (closer than 0.01 is one), further ones dropped. q
// (plot units, not 0) places the chain below or left (< 0), above or right
// (> 0) of the points; r is the extension length; f the number format of
// the dimension line.
void Mwmasl(const std::vector<framework::PlotPoint>& points, int n, int kind, float q, float r, int f);

}  // namespace joint
