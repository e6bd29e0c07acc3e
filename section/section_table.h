// The cross-section table quer_psk: its reset with the library's default
// profile and the temporary profile file, the number formats of the section
// dimensions, and the kind of a section from its type letter.
#pragma once

#include <array>
#include <string_view>

#include "incl/quer_psk.h"

namespace section {

// The edit descriptors that the masks use as formats of their numeric
// fields; entry k in Format_d[k - 1].
inline constexpr std::array<std::string_view, 38> Format_d{
    "f1.0", "f2.0", "f3.0", "f3.1", "f4.0", "f4.1", "f4.2", "f5.0", "f5.1", "f5.2", "f5.3", "f6.0", "f6.1",
    "f6.2", "f6.3", "f6.4", "f7.0", "f7.1", "f7.2", "f7.3", "f7.4", "f7.5", "f7.6", "f8.0", "f8.1", "f8.2",
    "f8.3", "f8.4", "f8.5", "f8.6", "f9.0", "f9.1", "f9.2", "f9.3", "f9.4", "f9.5", "f9.6", "f9.7"};

// Names of the module's files.
inline constexpr std::string_view input_mask_file = "proskein.msk";
inline constexpr std::string_view library_file = "qwerte_n.bib";
inline constexpr std::string_view temporary_file = "pr_tmp.tmp";

// Message of the input masks shown when the profile library is missing.
inline constexpr int message_no_library = -99;

// Mode 1 rebuilds the default profile (the second profile of the first
// accepted family of the library) and the temporary profile file, then
// resets the table; any other mode only resets the table. A missing library
// shows message -99 and changes nothing.
void Psk_ini(int mode);

// Resets one entry of the table as Psk_ini does: a "W" section of the
// profile in the profile buffer, without plates and parts.
void reset_entry(Qseintrag& e);

// Stores the length-unit factor and, for 1, 100 or 1000, sets the three
// dimension formats and the decimals code.
void Qs_abmes(float factor);

// The kind of section s from its type letter: 1 "W", 2 "S", 3 "G", 0 any
// other letter (or a section number outside 1..16).
int Iq_typ(const int& s);

}  // namespace section
