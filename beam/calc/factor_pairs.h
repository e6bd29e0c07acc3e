// Bbbbb: the distinct pairs of combination factors of the load cases of one
// action kind, for the combination tables of the listing and the selection
// of the governing combinations; Bbdoppel removes one pair.
#pragma once

#include <string_view>
#include <vector>

namespace kavo3 {

// Action kinds by their place k (1-based) in this text: blank, permanent,
// variable, accidental.
inline constexpr std::string_view action_kinds = " GQF";

// letters: one kind letter per load case (n of them); a, b: the load-bearing
// and the serviceability factor of each load case in the combination. For
// every load case i of kind k and every load case r the pair (a(i), b(r))
// is appended; pairs with a factor of 0 (below 1e-5) and repeats of an
// earlier pair (both factors within 1e-5) go again, the first occurrence of
// each pair staying. p, s receive the pairs (sized n x n), count their
// number.
void Bbbbb(int k, std::string_view letters, const std::vector<float>& a, const std::vector<float>& b,
           std::vector<float>& p, std::vector<float>& s, int n, int& count);

// Removes pair |position| (1-based) of count pairs, moving the later ones up.
void Bbdoppel(std::vector<float>& p, std::vector<float>& s, int position, int& count, int n);

}  // namespace kavo3
