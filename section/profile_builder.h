// The builder of the shipped profile library "qwerte_n.bib" from the
// dimension tables of the rolled sections and hollow sections (mkprofiles),
// and its listing as CSV.
#pragma once

#include <array>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace section {

// One profile of a family as the library holds it.
struct BuiltProfile {
  std::string name;
  std::array<float, 28> values{};
  double mass = 0.0;          // tabulated mass per metre [kg/m]
  double mass_tolerance = 0;  // half a unit of its last digit [kg/m]
};

// One family: its name, its ten codes and its profiles.
struct BuiltFamily {
  std::string name;
  std::string table;  // the dimension table it comes from
  std::array<short, 10> codes{};
  std::vector<BuiltProfile> profiles;
};

// The families of the library from the tables in |dir|, in library order;
// false with |error| set when a table is missing or a row makes no section.
bool build_families(const std::string& dir, std::vector<BuiltFamily>& families, std::string& error);

// The 28 values of a profile of shape kind 1 to 5 from one row of a
// dimension table (column names as in the tables: "h_mm", "b_mm", "tw_mm",
// "tf_mm", "r_mm", ...; a family "UPN" takes the tapered flanges of the
// series); false with the section-values library's message when the
// dimensions make no section.
bool profile_values_of_row(int kind, const std::string& family, const std::map<std::string, std::string>& row,
                           std::array<float, 28>& values, std::string& error);

// Writes the library file; false with |error| on a failing write.
bool write_library(const std::vector<BuiltFamily>& families, const std::string& out, std::string& error);

// The library file as CSV: one line per profile,
// name,family,kind,A_cm2,Iy_cm4,Iz_cm4,It_cm4,Iw_cm6,mass_kg_per_m.
bool list_library(const std::string& file, std::ostream& out, std::string& error);

// mkprofiles DIR OUT | mkprofiles --list FILE.
int mkprofiles_main(int argc, char** argv);

}  // namespace section
