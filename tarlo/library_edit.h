// The profile library "qwerte_n.bib" as the profile-library editor TARLO_N
// holds it: every family of the file in the order of its index, the rolled
// families shipped from the dimension tables and the user's own families,
// which alone may change.
//
// A user family is marked by code 10 = 1 of its head record (the library
// keeps no family kind of its own for the user's profiles; the shipped
// families leave code 10 at 0). The editor makes one per shape kind when the
// first profile of that kind is added: "Eigene I", "Eigene U", "Eigene L",
// "Eigene RO", "Eigene RR".
#pragma once

#include <array>
#include <string>
#include <vector>

#include "section/profile_builder.h"

namespace tarlo {

using Library = std::vector<section::BuiltFamily>;

inline constexpr int user_family_code = 10;  // code 10 (1-based) marks a user family

// Reads every family of the library file (host path); false with a German
// message when the file cannot be read or its index points outside it.
bool read_library(const std::string& path, Library& library, std::string& error);

bool is_user_family(const section::BuiltFamily& family);

// The user family of a shape kind (1 to 5), made at the end of the library
// when there is none yet; nullptr for a kind without one or a library that
// holds 50 families already.
section::BuiltFamily* user_family(Library& library, int kind);

// One dimension a user types for a profile of a shape kind: its label, the
// column name of the dimension tables (mm) and whether it may be 0.
struct Dimension {
  const char* label;   // UTF-8
  const char* column;  // "h_mm"
  bool may_be_zero;
};
std::vector<Dimension> dimensions_of_kind(int kind);

// The dimensions of a profile (mm) from its library values, in the order of
// dimensions_of_kind.
std::vector<double> dimensions_of_profile(int kind, const std::array<float, 28>& values);

// The 28 values of a profile of the kind from the typed dimensions (mm):
// the section values computed from them as for the shipped families; false
// with a German message when they make no section.
bool profile_of_dimensions(int kind, const std::vector<double>& mm, std::array<float, 28>& values, std::string& error);

// Writes the library in place of the file: first beside it, then read back
// through the section module's reader (every family it offers, every
// profile's name and values), then the old file replaced through the
// atomic writer. False with a German message, the old file unchanged.
bool save_library(const Library& library, const std::string& path, std::string& error);

}  // namespace tarlo
