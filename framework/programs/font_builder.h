// Builds the suite's stroke font ZGRA.DAT from a public-domain stroke font in
// the Hershey text form (one glyph a line: a number, the count of coordinate
// pairs, the left and right bounds and the pairs, " R" lifting the pen;
// letters stand for coordinates as their distance from "R", y downward).
//
// The glyphs of printable ASCII are taken from the source at twice its size
// (cap height 42 of the 60 nominal units, baseline at 0); the umlauts, sharp
// s, degree, squares, micro and plus-minus signs of code page 850 are
// composed from them. Curves are simplified with the smallest tolerance that
// lets all characters fit the 1250 stroke words.
#pragma once

#include <string>
#include <string_view>

#include "framework/core/stroke_font.h"

namespace font_builder {

struct BuildResult {
  bool ok = false;
  std::string message;  // why it failed, or the tolerance taken
  framework::FontTables tables;
  int words = 0;         // stroke words used
  double tolerance = 0;  // font units
};

// The font from the text of the source font file (glyphs 32 to 126 in order).
BuildResult build_font(std::string_view source);

// The codes of code page 850 that the font draws.
std::string glyph_codes();

}  // namespace font_builder
