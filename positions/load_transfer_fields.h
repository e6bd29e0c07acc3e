// The load-transfer side of a numeric field: the marker text of a bound
// field, the value text of the load-transfer dialog, and the saved
// parameters the dialog works on.
#pragma once

#include <string>
#include <string_view>

#include "incl/loadmenu.h"

namespace positions {

// Writes the marker text of cell (i, j, k) into the field text of
// field_length characters: blanks, then "V" (bound) or U-umlaut (own
// value, code page 850) and the marker's digits ending at last_column
// (1-based). Nothing when an index is below 1, the cell is free or the
// marker has six digits or more.
void Lwmarke(std::string& field_text, int field_length, int last_column, int i, int j, int k);

// The value text of the dialog: value x factor in 8 columns with 2
// decimals and the unit (" [kN]", " [kNm]", " [kNm2]" for unit kind 1, 2,
// 3); "nicht vorhanden" for a bound marker whose source has published no
// data (or whose data cannot be read).
void Lwwert(int marker, int unit_kind, int support, int load_case, int reaction, double factor, double own_value,
            std::string_view source_path, std::string& text);

// Flag not 0 saves the parameters as the dialog's working set; 0 restores
// them (all but the take-over flag and the unit kind), the source path as
// the reference relative to the project directory.
void Ltdlgpar(int flag, LoadMenu& parameters);
// The dialog's working set.
LoadMenu& saved_load_menu();

// The source reference of a source path relative to the project directory:
// the path with the project directory cut off when it lies in it, else
// climbing with "..\" to the common folder ("..\..\W2\D1\dat0001"). A path
// on another drive stays as it is.
std::string relative_reference(std::string_view project_directory, std::string_view source_path);

}  // namespace positions
