// The defaults of a new steel-beam position.
#pragma once

#include "beam/input/strein.h"

namespace beam {

// Kavofeld: a field of length 0 without section, of 10 elements, with
// empty detail lists (haunch and section-change letters "Z", hole letters
// NUL, haunch numbers 5).
void Kavofeld(Feldsatz& field);
// Kavoabs: a segment of length 0 without hinges.
void Kavoabs(Abschnsatz& segment);

// Every word of the input that does not come from the options file, the
// profile library or the mask texts, as a new position has it: Nopt3(2..21),
// the parameter pairs, end plates, loads, actions, section numbers, nodes
// (ground code -1 at node 1 of segment list 1), columns, fields and
// segments, extra segment lists, units and formats, control and real words.
void set_new_position_words(Strein& s);

}  // namespace beam
