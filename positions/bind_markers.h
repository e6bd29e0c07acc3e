// New marker numbers of bind-table cells, by the field input's search for
// the smallest free numbers.
#pragma once

namespace positions {

// Gives an occupied cell a new marker: the smallest own-value number not in
// use (negated) for a negative marker, the smallest bound number not in use
// for a positive one; nothing for a free cell or an index outside the table.
void Lwneunr(int i, int j, int k);

}  // namespace positions
