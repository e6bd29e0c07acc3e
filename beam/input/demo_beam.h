// The data files of a steel-beam position of the demo installation, from a
// text description (the source "dat####.001.src" with "art traeger"):
// the beam work file (code 1), written by the work-file writer, an empty
// bind table (code 16) and the names-only load-transfer data set (code 17)
// beside it.
//
// Entries of the description, one a line ("|" separates fields):
//   istr K V                 control word K
//   rstr K V                 real word K
//   einheiten EL | EQ | EK | ES | EM    unit texts in double quotes
//   querschnitt S | NAME | B | H   section S, the rolled profile NAME of
//                            the library (type W), total width and height
//                            in m
//   querschnitt_auto S | NAME | B | H   section S chosen automatically
//                            from the family of the rolled profile NAME,
//                            which stands as its candidate
//   feld I | L | S | N       field I: length in m, section, elements
//   abschnitt1 I | L         segment I of list 1 (x), abschnitt2 of list 2
//   knoten1 J | G | T [| C1 | C2]   node J of list 1: ground code, support
//                            type, springs; knoten2, knoten3 likewise
//   einwirkung I | NR | NAME | TYP | F1 | F2 | MARK | F3 | F4
//   last I | EINW | FELD | CODE | ART | X | Y | Z | LAENGE | W1 | W2
//   stirnplatte I | VORH | XST | VARDO | RUND | SCHRART | DD | REIHE | UEBERST
//   nopt1 K V, nopt2 K V, nopt3 K V   check options
//   parlen L1 | L2           the lengths Parlen1 and Parlen2 in m (the
//                            admissible deflections when Istr(25) = 1)
//   zusatz_y G | FIRST | LAST | START | END | LENGTH | SIGN | VALUE
//                            group G of the additional division in y (m),
//                            zusatz_z likewise in z
// The counts (fields, segments, loads, actions, sections, end plates,
// groups of the additional divisions) and the total length follow from
// the entries.
#pragma once

#include "framework/core/demo_installation.h"

namespace beam {

// The writer of "art traeger".
void write_demo_beam(const std::vector<std::string>& lines, const std::filesystem::path& target,
                     const std::filesystem::path& data_dir, framework::DemoResult& result);

}  // namespace beam
