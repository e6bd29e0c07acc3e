// Text description of one cross-section for the command-line front and the
// tests, and the printed form of the section values.
//
// Format: one item or hole per line; blanks separate the items of a line;
// "#" starts a comment to the end of the line; empty lines are skipped.
// Lengths in m, angles in degrees.
//
//   blech  Y Z WINKEL  B T
//       a plate of width B and thickness T, its centre at (Y, Z), its width
//       turned by WINKEL from the y axis towards z;
//   profil TYP Y Z WINKEL  NAME=WERT ...
//       a rolled shape of type TYP (1 I, 2 U, 3 L, 4 round tube, 5 rectangular
//       tube, 6 T, 7 Z) placed with its reference point (D1, D2) at (Y, Z);
//       NAME is D1 .. D9 (the dimensions D1 .. D9 of the shape, see
//       section_values.h), N (flange slope in per cent), NS (web slope in per
//       cent) or L1 .. L24 (a value of the item by its number);
//   loch   POSITION DURCHMESSER [CODE]
//       a hole in the item of the line before (CODE the plate of the shape,
//       default 1).
//
// Example (welded I, flanges 200 x 10, web 280 x 8):
//   blech 0  0.145 0  0.200 0.010
//   blech 0  0     90 0.280 0.008
//   blech 0 -0.145 0  0.200 0.010
#pragma once

#include "kernels/section_values/section_values.h"

#include <string>
#include <vector>

namespace kernels {

struct SectionText {
  std::vector<DqsTeil> items;
  std::vector<std::vector<DqsLoch>> holes;  // per item

  // The library's input head over these items (valid while this object
  // lives and is not changed).
  DqsKopf input_head();
};

// Reads a description; false with `error` naming the line.
bool parse_section_text(const std::string& text, SectionText& section, std::string& error);

// Every value of the output record with its unit, then the plate segments.
std::string format_section_values(const DqsErgebnis& output);

}  // namespace kernels
