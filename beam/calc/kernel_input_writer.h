// Kavodat: the writer of the kernel input files "arb2" (the calculation
// model) and "arb4" (the candidates of an automatic profile choice) from
// the beam input (strein, the cross-section table quer_psk), the
// position's temporary profile file "pr_tmp.tmp", the profile library
// "qwerte_n.bib" and the load-transfer bind table. Qsindex: the index of a
// section number.
//
// Units: the kernel files hold m, kN, kN/m² and degrees. The beam input
// keeps its values in m and kN (MN/m² for the moduli, N/mm² = 1000 kN/m²
// for the strengths) and the column records E in MN/m², which the writer
// converts. The profile library and "pr_tmp.tmp" keep the 28 section
// values of a profile in metres (A m², Iy, Iz m⁴, the dimensions 11 to 21
// m, It m⁴, Iw m⁶): they go to the kernel unchanged, in the order of the
// ten value lines (1, 2, 3 | 8, 9, 7 | 5, 6, 10 | 4, 22 | 11, 12 | 23, 24 |
// 13, 14 | 15, 16 | 17, 18, 19 | 20, 21).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "beam/calc/kernel_model.h"

namespace kavo2 {

// The 1-based position in the beam's section list of the last section of
// that number; 0 when none.
int Qsindex(int section_number);

// What the writer found: an empty record when the files were written; an
// error record (20/0/1 a file that cannot be opened or written, 20/1/24
// two automatically chosen sections of different families, 20/1/27 a
// column support whose springs cannot be computed) with the
// message for "kavo.err" otherwise.
struct WriterResult {
  Fehlersatz fehler;
  std::string message;
  bool ok() const { return fehler.Code1 == 0; }
};

// The bound value of a load's cell (load l, cell c): whether the cell is
// bound, and its value. The program takes them from the bind table.
struct BoundValue {
  bool bound = false;
  double value = 0.0;
};
using BoundValues = std::function<BoundValue(int load, int cell)>;

// Writes "arb2" and, for an automatic section, "arb4" in the current
// directory. The library and "pr_tmp.tmp" are opened in the current
// directory as well, the library under the name given.
WriterResult Kavodat(const BoundValues& bound_values, std::string_view library = "qwerte_n.bib");
// The same with the position's bind table (work file "Arb16").
WriterResult Kavodat();

inline constexpr std::int32_t error_families_differ = 24;
// A support of kind 9 with a column of its own values whose length or
// modulus is not positive: its springs cannot be computed.
inline constexpr std::int32_t error_column_not_computable = 27;

}  // namespace kavo2
