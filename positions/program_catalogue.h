// The programs of the suite by the program code of their positions: which
// program enters a position (program-table slot 1, started with the
// position's name for one position or without it for its manager), which
// one computes it (slot 2, started by the batch), and the further file
// codes the input program registers for its positions. The manager program
// and the batch program take them from here; the input programs name the
// same in their own program tables.
#pragma once

#include <array>
#include <string_view>

namespace positions {

struct CatalogueProgram {
  std::string_view code;         // "K.418"
  std::string_view input;        // the input program, empty when it is no program of the suite
  std::string_view calculation;  // the calculation program
  std::array<int, 2> further_codes{};
  int further_count = 0;
};

inline constexpr std::array<CatalogueProgram, 4> program_catalogue{{
    {"K.418", "kavo1.EXE", "kavo2.EXE", {16, 17}, 2},  // steel beam
    // The joint input program that writes the kernel input of an end-plate
    // joint is no program of the suite; drelwik4 computes its positions.
    {"K.206", "", "DRELWIK4", {16, 0}, 1},             // end-plate joint
    {"K.731", "kuvi1.EXE", "kuvi2.EXE", {0, 0}, 0},    // retaining structure
    {"K.990", "qprobe1.EXE", "qprobe2.EXE", {16, 17}, 2},  // test programs of the position manager
}};

// The entry of a program code; nullptr for a code no program of the suite
// handles.
const CatalogueProgram* catalogue_program(std::string_view code);

}  // namespace positions
