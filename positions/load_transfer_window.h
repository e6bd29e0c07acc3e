// The window side of load transfer: the choice of a source for a numeric
// field (DoModalLoadTransferDialog) on the window host's dialogs, and its
// installation as the load-transfer dialog of the masks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace positions {

// Which reactions a field of a unit kind (1 kN, 2 kNm, 3 kNm2) may take
// over. The data sets give each reaction a kind code, the degree of freedom
// it holds, as the steel beam publishes them: 1, 2, 3 the forces in x, y,
// z; 4, 5, 6 the moments about x, y, z; 7 the warping (a bimoment); a
// negative code the same with the sign of the rotation turned (the beam's
// My is -5). The test calculation publishes its support forces with 1. A
// force suits a kN field, a moment a kNm field, a bimoment a kNm2 field;
// any other code (0 unset, above 7) suits no field, so that a value never
// lands in a field of another unit.
bool reaction_suits_unit_kind(int reaction_kind, int unit_kind);

// A position that published a load-transfer data set (".017"): in the
// current project or in another project of the installation on the same
// drive.
struct TransferSourcePosition {
  std::string name;   // the position's name (OEM 850, trimmed)
  std::string label;  // the list line: project and position (OEM 850)
  std::string file;   // the store's position file without extension ("C:\QUENDRA\W2\D1\dat0001")
};
// The current project's sources first (in plan order), then those of the
// installation's other projects in the order of their numbers.
std::vector<TransferSourcePosition> transfer_sources(const std::string& project_directory);

// DoModalLoadTransferDialog: the choice of a source or an own value, with
// the arguments of the load-transfer parameters. Returns 1 when the values
// are to be stored, 0 when cancelled. A binding gives a positive marker
// (the old one when it was positive, else the lowest free bound number), an
// own value a negative one. The three dialog numbers keep the choice for
// the next opening: number 1 the source's place in the list of sources,
// number 2 the support and number 3 the load case (as shown last).
int DoModalLoadTransferDialog(int& marker, std::int16_t unit_kind, int& support, int& load_case, int& reaction,
                              double& factor, double& own_value, int& number_1, int& number_2, int& number_3,
                              std::string& source_path, std::string& position_name);

// Installs the window host's dialogs as the masks' load-transfer dialog:
// the marker button of a field and the frame's command 120.
void install_window_load_transfer_dialog();

// Everything of load transfer that an input program needs in its masks:
// dialog 122 and the choice of a source on the window host (the marker
// button of a field, the frame's command 120 and Ctrl+L), the bind table's
// markers for the free numbers and its write after a temporary save, and
// the "L" key's lists of values from other positions.
void install_input_program_load_transfer();

}  // namespace positions
