// The chain test of load transfer: which position that the current one
// takes loads from (directly or through further positions) is out of date,
// and the programs that compute positions of a program code.
//
// CheckTree walks the bound cells (marker above 0) of the current
// position's bind table (its file with code 016) depth first through the
// bind tables of the source positions, so that the deepest source that is
// out of date is reported first. For each bound cell, in the order of the
// table, after the sources of its source have been checked:
//   -4  the source position no longer exists, or its plan list or its
//       load-transfer data set (code 017) cannot be read; P1 = the source
//       reference as a path, P2 = the bind file that holds the cell.
//   -10 the cell leads back to a position on the way from the current one
//       (a cycle); P1 = that position's file with code 017, P2 = the bind
//       file that holds the cell.
//   -12 no program computes positions of the source's program code;
//       P1 = the source's file with code 017, P2 = the bind file.
//   -11 the source is not computed: its data set (code 017) is missing or
//       holds names only; P1 = the source's file with code 017, P2 = the
//       bind file of the position that depends on it.
//   -13 the source is computed but the value stored in the cell differs
//       from the reaction it names; P1 = the source's file with code 017,
//       P2 = the bind file that holds the cell.
// 0 when every source is current; store errors return their codes (-1 a
// damaged bind table or data set, -2 a cell that names a reaction the
// source does not have, -3 a file of another version). A missing bind file
// is a table without cells. Paths come back with their "." and ".." parts
// resolved; the path of the current position is taken as given.
#pragma once

#include "services/loadtransfer/load_status.h"

#include <string>
#include <string_view>

namespace services {

inline constexpr LoadStatus chain_source_missing = -4;
inline constexpr LoadStatus chain_cycle = -10;
inline constexpr LoadStatus chain_not_computed = -11;
inline constexpr LoadStatus chain_no_program = -12;
inline constexpr LoadStatus chain_value_stale = -13;

LoadStatus CheckTree(std::string_view bind_file, std::string& source_file, std::string& dependent_bind_file);

// The program that computes positions of a program code ("K.418" and a
// NUL): its name (up to 50 characters) and its program file name (up to
// 31); the length of the program file name, 0 for a code no program of
// the installation computes. The table names the calculation program of a
// code, not its input program: a chain recomputes a position without
// opening its input masks.
//   K.418 steel beam                kavo2.exe
//   K.206 end-plate joint           drelwik4.exe
//   K.731 retaining structure       kuvi2.exe
//   K.990 test positions            qprobe2.exe
LoadStatus Get_Program_Name(std::string_view program_code, std::string& name, std::string& program_file);

// The project of a position file path of the shape
//   <drive>:\<product folder>\W<n>\D1\<file>
// : the drive letter and n (1 to 9999). False for a path of any other
// shape.
bool project_of_file(std::string_view path, char& drive, int& project);

// The path with its "." and ".." folder parts resolved; empty when a ".."
// would climb above the drive.
std::string resolved_path(std::string_view path);

}  // namespace services
