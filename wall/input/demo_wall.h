// The position data of a retaining-structure position of the demo
// installation, from a text description (the source "dat####.001.src"
// with "art wand"), written by the position-data writer (Datout with its
// check flag 1) onto the defaults of a new position (Kuvini, every wall
// point's word 1, every mask state word 1).
//
// Entries of the description, one a line ("|" separates fields; texts in
// UTF-8, written in the suite's character set):
//   titel K | TEXT                    Titel(K)
//   wand W1 | W2 | IWP1 | IWP2        Wandw1, Wandw2, Iwp1, Iwp2
//   wandpunkt X | Y                   the next wall point
//   bgr B1 | B2 | B3                  Bgr(1..3)
//   schicht NAME | K1 | ... | K7      the next layer with its soil values Kennw
//   linienpunkt J | X | Y             the next point of boundary line J (0 the terrain)
//   opt K | V                         option word K
//   grundwasser X | Y                 the next point of the groundwater line
//   linienlast X | P | MARK           the next row of load table A
//   streifenlast X1 | X2 | Q | MARK   the next row of load table B
//   anker X | Y | FX | FY | LENGTH | KIND   the next anchor
//   bv K | V, bi K | V                Bv1..Bv9, Bi1..Bi6
//   bvab K | A | B                    Bva(K), Bvb(K)
//   umlagerung A | B                  the next row of the redistribution figure
//   listschalter K[-L] | V            listing switches K (to L)
//   export V | NAME                   Iexport, Exportname
//   bemessung IBEM | IBO1 | IBO2 | IBO3
//   b4700 I1 | I2 | I3 | I4 | V1 | V2 Ib47(1..4), Bv47(1..2)
//   bmat K | V                        Bmat(K)
//   schnitt A | B | C | I | J         the next row of design table 1 (Bsa, Bsb, Bsc, Bsi, Bsj)
//   sohlschnitt A | B | C | I | J     the next row of design table 2
// The counts follow from the entries.
#pragma once

#include "framework/core/demo_installation.h"

namespace wall {

// The writer of "art wand".
void write_demo_wall(const std::vector<std::string>& lines, const std::filesystem::path& target,
                     const std::filesystem::path& data_dir, framework::DemoResult& result);

}  // namespace wall
