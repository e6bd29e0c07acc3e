// The load-transfer dialog of a numeric field (dialog 122: OK 1, the choice
// of the source 1020, removal 1021, the value text 1025, the title formats
// 1027 and 1028) and the frame's command 120, both on the saved parameters
// of the field being edited. The window part supplies the dialog itself and
// the choice of the source (DoModalLoadTransferDialog).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace positions {

// The choice of a source position, its support, load case, reaction and
// factor, or of an own value with a factor. A nonzero result means the
// values are to be stored; the marker's sign tells bound (+) or own (-).
// The three dialog numbers are the choice's own: the indices of the
// source position, support and load case in the lists it showed last.
using LoadTransferChoice = std::function<int(
    int& marker, std::int16_t unit_kind, int& support, int& load_case, int& reaction, double& factor, double& own_value,
    int& number_1, int& number_2, int& number_3, std::string& source_path, std::string& position_name)>;

// What dialog 122 shows.
struct Dialog122 {
  std::string title;
  std::string value_text;  // control 1025
};

struct LoadTransferDialogHooks {
  LoadTransferChoice choose;
  // Runs dialog 122 modally: calls the procedure with control 0 on opening
  // and with each pressed control; a procedure result of 0 after a control
  // means the dialog ended. Returns the dialog's result.
  std::function<int(const std::function<int(int control, Dialog122& dialog, int& end_result)>& procedure)> run_122;
};
LoadTransferDialogHooks& load_transfer_dialog_hooks();

// Installs the window part's dialogs: the marker button of a field then
// opens dialog 122 (field_seams().transfer_dialog) and the frame's command
// 120 the choice on the saved parameters. Without it command 120 says that
// load transfer is not set up in the program.
void install_load_transfer_dialog(LoadTransferDialogHooks hooks);

// The title formats of controls 1027 (bound value) and 1028 (own value).
inline constexpr const char* title_format_bound = "Lastübernahme V%d";
inline constexpr const char* title_format_own = "Eigener Wert Ü%d";

// The procedure of dialog 122: control 0 opens it (title and value text),
// 1020 lets the user choose, 1021 ends it with 0 (the binding is removed),
// 1 and 2 (OK, close) end it with 1. Returns 1 while the dialog goes on,
// 0 when it ended with end_result.
int Ltdlgproc(int control, Dialog122& dialog, int& end_result);

// Runs dialog 122 for the field with the marker; returns the marker after
// it (0 when the binding was removed).
int Ltdialog(int marker);

// The frame's command 120 on the saved parameters: 0 cancelled, 1 own
// value, 2 bound value (the host raises event -89 or -88).
int load_transfer_command();

}  // namespace positions
