// The extra segment lists step of the steel-beam input: the groups of
// consecutive fields of direction Y or Z with their value f, the options
// of the direction and the sketch of the lists.
#pragma once

namespace beam {

// The step. iret receives the code that ended it: 1 forward, 3 Esc, 5 back
// from the first row.
void St_m3_1(int& iret);

}  // namespace beam
