// The load-transfer parameters of the numeric field being edited: the
// binding of its bind-table cell while the field is open, what the
// load-transfer dialog works on, and whether the dialog's values are to be
// stored when the field is left.
#pragma once

#include <cstdint>
#include <string>

struct LoadMenu {
  // 1 when the field's input ended by taking the proposal (Tab, or "+" in
  // a numeric field).
  std::int32_t take_over = 0;
  // As in IBindStruct: 0 free, above 0 bound, below 0 an own value.
  std::int32_t marker = 0;
  // Set by the program for the field: 0 no load transfer, 1 force (kN),
  // 2 moment (kNm), 3 bimoment (kNm2).
  std::int16_t unit_kind = 0;
  std::int32_t support = 0;
  std::int32_t load_case = 0;
  std::int32_t reaction = 0;
  double factor = 0.0;
  double own_value = 0.0;
  // The cell's dialog numbers (bytes 52, 60, 56 of its record, in this order).
  std::int32_t number_1 = 0;
  std::int32_t number_2 = 0;
  std::int32_t number_3 = 0;
  // Project directory + the cell's source reference (up to 260 characters).
  std::string source_path;
  // The current position's name.
  std::string position_name;
  // Not 0: the dialog's values are to be stored in the cell.
  std::int32_t copy = 0;
};

inline LoadMenu load_menu;
