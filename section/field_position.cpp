#include "section/field_position.h"

#include <array>

#include "framework/window/text_cells.h"

namespace section {

namespace {

struct FieldPosition {
  int row = 0, column = 0;
};

std::array<FieldPosition, field_position_slots>& slots() {
  static std::array<FieldPosition, field_position_slots> saved{};
  return saved;
}

}  // namespace

// Screen-state items: 1 event state, 3 and 4 cursor row and column, 5 clock
// mode, 6 and 7 row and column of the field being edited.
void Savepos(const int& mode, const int& slot) {
  if (slot < 0 || slot >= field_position_slots) return;
  FieldPosition& p = slots()[static_cast<std::size_t>(slot)];
  if (mode == 1) {
    framework::Lmgpma(0, 6, p.row);
    framework::Lmgpma(0, 7, p.column);
  } else if (mode == 2) {
    int value = 2;
    framework::Lmgpma(1, 1, value);
    value = 0;
    framework::Lmgpma(1, 3, value);
    framework::Lmgpma(1, 4, value);
    framework::Lmgpma(1, 5, value);
    framework::Lmgpma(1, 6, p.row);
    framework::Lmgpma(1, 7, p.column);
  }
}

}  // namespace section
