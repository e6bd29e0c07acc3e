// The services the field input, the line editor and the lists reach outside
// their own files: the event reader of the mask screen, the beep, the field
// help, the list of values from other positions ("L" key) and the
// load-transfer dialog of a field. Each is one hook, set by the part of the
// framework that owns the service; an empty hook means the service is not
// there (no beep, no help, no list); without a reader of its own the line
// editor waits with the event reader Reakbd.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace framework {

struct FieldSeams {
  // Reakbd: waits for one input event; returns the character (0 for special
  // keys and commands), leaves the scan code in maske.last_scan_code and may
  // change the text (paste), mskcom.iret, the event state and the list state.
  std::function<int(std::string& text, int n)> read_event;
  // Belmsk: n beeps.
  std::function<void(int n)> beep;
  // Lmhelp(-1): shows the help topics of the current field.
  std::function<void()> field_help;
  // Lmlast(buffer, n, result): values from other positions for the "L" key.
  std::function<int(std::string& buffer, int n)> l_key_list;
  // The load-transfer dialog of a field with a marker; returns the new marker.
  std::function<int(int marker)> transfer_dialog;
  // The markers in the cells of the bind table (for the free marker numbers).
  std::function<std::vector<int>()> bind_table_cells;
};

FieldSeams& field_seams();

// One beep through the seam (counted, so that a mask run can be checked).
void field_beep(int n = 1);
int beep_count();
void reset_beep_count();

}  // namespace framework
