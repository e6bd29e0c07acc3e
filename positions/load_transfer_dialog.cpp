/*
 * Runs the dialog steps of a numeric field's load transfer on one shared set of parameters,
 * saved_load_menu(). The window part must first install its two hooks; without them a choice
 * counts as cancelled and Ltdialog returns the marker unchanged. Ltdialog puts the field's marker
 * into the shared set, hands Ltdlgproc to the hook as the procedure and returns the marker left
 * there, while load_transfer_command goes straight to the choice.
 */
#include "positions/load_transfer_dialog.h"

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "framework/window/field_input.h"
#include "framework/window/field_seams.h"
#include "platform/host/host.h"
#include "positions/bind_table.h"
#include "positions/load_transfer_fields.h"

namespace positions {
namespace {

// The minus sign is dropped, as the wording already tells the kind: -3 reads "Eigener Wert Ü3", 4
// reads "Lastübernahme V4".
std::string title_of(int marker) {
  char title[64];
  if (marker < 0) std::snprintf(title, sizeof title, title_format_own, -marker);
  else std::snprintf(title, sizeof title, title_format_bound, marker);
  return title;
}

std::string value_text_of(const LoadMenu& p) {
  std::string text;
  Lwwert(p.marker, p.unit_kind, p.support, p.load_case, p.reaction, p.factor, p.own_value, p.source_path, text);
  return text;
}

int choose(LoadMenu& p) {
  auto& hook = load_transfer_dialog_hooks().choose;
  if (!hook) return 0;
  return hook(p.marker, p.unit_kind, p.support, p.load_case, p.reaction, p.factor, p.own_value, p.number_1, p.number_2,
              p.number_3, p.source_path, p.position_name);
}

}  // namespace

LoadTransferDialogHooks& load_transfer_dialog_hooks() {
  static LoadTransferDialogHooks hooks;
  return hooks;
}

void install_load_transfer_dialog(LoadTransferDialogHooks hooks) {
  load_transfer_dialog_hooks() = std::move(hooks);
  framework::field_seams().transfer_dialog = [](int marker) { return Ltdialog(marker); };
  platform::set_load_transfer_hook([] { return load_transfer_command(); });
}

int Ltdlgproc(int control, Dialog122& dialog, int& end_result) {
  LoadMenu& p = saved_load_menu();
  switch (control) {
    case 0:
      dialog.title = title_of(p.marker);
      dialog.value_text = value_text_of(p);
      return 1;
    case 1020: {
      const int old_marker = p.marker;
      const int result = choose(p);
      p.copy = result;
      // Multiplied in 64 bits, since the product of two markers can overflow 32. A change from 3
      // to -3 gives -9 and so a new number, while an old marker of 0 gives 0 and keeps the chosen
      // one.
      if (result != 0 && static_cast<long long>(old_marker) * p.marker < 0) {
        // Own value turned into a binding or back: the lowest free number of the new kind.
        int free_negative = 1, free_positive = 1;
        const std::vector<int> markers = bind_table_markers();
        framework::Lastfla(markers, free_negative, free_positive);
        p.marker = p.marker < 0 ? -free_negative : free_positive;
        dialog.title = title_of(p.marker);
      }
      dialog.value_text = value_text_of(p);
      return 1;
    }
    case 1021: end_result = 0; return 0;
    case 1:
    case 2: end_result = 1; return 0;
    default: return 1;
  }
}

int Ltdialog(int marker) {
  LoadMenu& p = saved_load_menu();
  p.marker = marker;
  auto& run = load_transfer_dialog_hooks().run_122;
  if (!run) return marker;
  const int result = run(Ltdlgproc);
  if (result == 0) {
    p.marker = 0;
  }
  return p.marker;
}

int load_transfer_command() {
  LoadMenu& p = saved_load_menu();
  // Starting from 0 keeps an earlier field's marker out of the choice, whose sign then selects 1
  // or 2 below.
  p.marker = 0;
  const int result = choose(p);
  if (result == 0) return 0;
  p.copy = result;
  return p.marker < 0 ? 1 : 2;
}

}  // namespace positions
