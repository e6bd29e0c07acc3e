// The bind table of the current position: which input fields take their
// value from a reaction of another position (load transfer) or hold an own
// value with a factor. A three-dimensional table of cells, dimensions
// chosen by the program (field group, row, column of its masks).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One cell, the 64-byte record the load-transfer store keeps:
//   0-3 i, 4-7 j, 8-11 k, 12-15 marker, 16-19 support, 20-23 load case,
//   24-27 reaction (the three 0-based), 28-31 filler, 32-39 factor,
//   40-47 own value, 48-51 zero, 52-55 first, 56-59 third, 60-63 second
//   dialog number (all little-endian).
struct IBindStruct {
  std::int32_t i = 0;
  std::int32_t j = 0;
  std::int32_t k = 0;
  // 0 free, above 0 bound to a reaction of another position ("V" + number),
  // below 0 an own value.
  std::int32_t marker = 0;
  std::int32_t support = 0;
  std::int32_t load_case = 0;
  std::int32_t reaction = 0;
  double factor = 0.0;
  double own_value = 0.0;
  std::int32_t zero = 0;
  std::int32_t dialog_1 = 0;
  std::int32_t dialog_3 = 0;
  std::int32_t dialog_2 = 0;
};

struct LoadBind {
  std::int32_t dimension_1 = 0;
  std::int32_t dimension_2 = 0;
  std::int32_t dimension_3 = 0;
  bool allocated = false;
  std::vector<IBindStruct> cells;
  // The stored source reference of each cell (relative to the project
  // directory, up to 260 characters): what is written back and what the
  // value is read from.
  std::vector<std::string> references;
  // The source position's name for markers, dialog and printout (17
  // characters from the store's name query), beside the reference.
  std::vector<std::string> source_names;
  std::vector<std::int16_t> kinds;
};

inline LoadBind load_bind;
