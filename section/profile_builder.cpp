#include "section/profile_builder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>

#include "incl/prnam.h"
#include "kernels/section_values/section_values.h"
#include "platform/records/records.h"
#include "section/profile_library.h"

namespace section {

// The 28 values of a library profile (lengths in m):
//
//   value  quantity
//    1     A      area [m2]
//    2     Ay     shear area for a shear force along y [m2]
//    3     Az     shear area for a shear force along z [m2]
//    4     It     Saint-Venant torsion constant [m4]
//    5     Iy     second moment about the centroidal axis parallel to the
//                 flanges (hollow sections: parallel to the side b; angles:
//                 parallel to the horizontal leg) [m4]
//    6     Iz     second moment about the centroidal axis parallel to the
//                 web (angles: parallel to the vertical leg) [m4]
//    7     Ip     polar second moment about the shear centre,
//                 Iy + Iz + A (ym^2 + zm^2) [m4]
//    8     ym     shear centre from the centroid, along y [m]
//    9     zm     shear centre from the centroid, along z [m]
//   10     Iyz    product moment about the centroid [m4]; with values 5 and
//                 6 it gives the principal angle, tan 2a = 2 Iyz / (Iz - Iy)
//   11     D1     centroid from the left edge of the bounding rectangle
//                 (channel, angle: from the back of the web)
//   12     D2     centroid from the outer face of the horizontal leg (angle)
//                 or from the lower edge (I, channel, tubes: half the height)
//   13     D3     width (flange width, side b, outside diameter)
//   14     D4     height
//   15     D5     web or wall thickness
//   16     D6     flange thickness (angle: horizontal leg; tubes: the wall)
//   17     D7     root radius (rectangular hollow section: inner corner
//                 radius)
//   18     D8     toe radius (rectangular hollow section: outer corner
//                 radius)
//   19     D9     distance from the flange tip at which D6 holds (channel)
//   20            flange slope times 100 [%]
//   21            web slope times 100 [%]
//   22     Iw     warping constant about the shear centre [m6], not negative
//   23     D1     again, as the section-values library reads its item
//   24     D2     again, likewise
//   25     Wy     elastic section modulus Iy / max |z| [m3]
//   26     Wz     elastic section modulus Iz / max |y| [m3]
//   27     iy     radius of gyration sqrt(Iy / A) [m]
//   28     iz     radius of gyration sqrt(Iz / A) [m]
//
// Values 1 to 10 and 22 to 28 are computed with the section-values library
// for the shape with its radii and slopes (kernels/section_values).
//
// Families and their codes: code 3 the shape kind, code 4 the class of the
// angle list of the composite-section mask (circular hollow sections 0; I,
// rectangular hollow and Z sections 1; channels and T sections 2; angles 3),
// code 5 the factor of a part's profile-type word (1), the others 0.
//
// UPN channels (DIN 1026-1): flanges tapered 8 % up to UPN 300, the
// tabulated flange thickness at b/2 from the flange tip; tapered 5 % from
// UPN 320 on, the thickness at (b - tw)/2 from the tip, in the middle of the
// outstand. The dimension tables give neither; both are the series'
// standard, and the masses of every row confirm them (the mass test: with
// the thickness at b/2 the 5 % sizes come out 0.8 % to 1 % light).
//
// Hollow sections (EN 10210-2): outer corner radius 1.5 t, inner corner
// radius 1.0 t, the radii with which the published section tables are
// calculated.

namespace {

constexpr double mm = 0.001;

struct FamilySource {
  const char* name;
  const char* table;
  int kind;
};

constexpr FamilySource family_sources[] = {
    {"IPE", "ipe.csv", 1},  {"IPE A", "ipea.csv", 1},     {"IPE O", "ipeo.csv", 1}, {"IPE 750", "ipe750.csv", 1},
    {"HE A", "hea.csv", 1}, {"HE B", "heb.csv", 1},       {"HE M", "hem.csv", 1},   {"UPN", "upn.csv", 2},
    {"UPE", "upe.csv", 2},  {"L", "angles_equal.csv", 3}, {"CHS", "chs.csv", 4},    {"SHS", "shs.csv", 5},
    {"RHS", "rhs.csv", 5}};

constexpr int build_unit = 35;

// The class of the angle list by shape kind.
short angle_list_class(int kind) {
  switch (kind) {
    case 4: return 0;
    case 1:
    case 5:
    case 7: return 1;
    case 2:
    case 6: return 2;
    default: return 3;
  }
}

std::vector<std::string> split_csv(const std::string& line) {
  std::vector<std::string> cells;
  std::string cell;
  for (char c : line) {
    if (c == ',') {
      cells.push_back(cell);
      cell.clear();
    } else if (c != '\r' && c != '\n') {
      cell += c;
    }
  }
  cells.push_back(cell);
  return cells;
}

// Half a unit of the last digit of a tabulated number.
double half_last_digit(const std::string& number) {
  const auto point = number.find('.');
  const int decimals = point == std::string::npos ? 0 : static_cast<int>(number.size() - point - 1);
  return 0.5 * std::pow(10.0, -decimals);
}

// A table's rows as maps from column name to text.
bool read_table(const std::string& path, std::vector<std::map<std::string, std::string>>& rows, std::string& error) {
  auto& files = platform::records();
  if (files.open_host(build_unit, path, platform::Status::Old, platform::Form::Formatted,
                      platform::Access::Sequential) != platform::ios::ok) {
    error = "Tabelle fehlt: " + path;
    return false;
  }
  std::vector<std::string> header;
  for (;;) {
    std::string line;
    const int code = files.read(build_unit, "(A)", {platform::InItem(line)});
    if (code != platform::ios::ok) break;
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
    if (line.empty()) continue;
    const auto cells = split_csv(line);
    if (header.empty()) {
      header = cells;
      continue;
    }
    if (cells.size() != header.size()) {
      files.close(build_unit);
      error = "Zeile mit falscher Spaltenzahl in " + path + ": " + line;
      return false;
    }
    std::map<std::string, std::string> row;
    for (std::size_t i = 0; i < cells.size(); ++i) row[header[i]] = cells[i];
    rows.push_back(row);
  }
  files.close(build_unit);
  return true;
}

double number(const std::map<std::string, std::string>& row, const std::string& column) {
  const auto it = row.find(column);
  return it == row.end() ? 0.0 : std::stod(it->second);
}

// The dimension values 11..21 (index 10..20) of a row, lengths in m; D1 of
// the channel and the angle follows from the section values.
std::array<double, 11> dimensions(int kind, const std::string& family, const std::map<std::string, std::string>& row) {
  std::array<double, 11> d{};  // D1..D9, slopes in per cent
  switch (kind) {
    case 1: {
      const double h = number(row, "h_mm") * mm, b = number(row, "b_mm") * mm;
      d = {b / 2, h / 2, b, h, number(row, "tw_mm") * mm, number(row, "tf_mm") * mm, number(row, "r_mm") * mm};
      break;
    }
    case 2: {
      const double h = number(row, "h_mm") * mm, b = number(row, "b_mm") * mm;
      const double tw = number(row, "tw_mm") * mm, tf = number(row, "tf_mm") * mm;
      if (family == "UPN") {
        const bool steep = h <= 0.300 + 1e-9;  // UPN 80 to UPN 300
        const double slope = steep ? 8.0 : 5.0;
        const double D9 = steep ? b / 2 : (b - tw) / 2;
        d = {0, h / 2, b, h, tw, tf, number(row, "r1_mm") * mm, number(row, "r2_mm") * mm, D9, slope, 0};
      } else {
        d = {0, h / 2, b, h, tw, tf, number(row, "r_mm") * mm, 0, 0, 0, 0};
      }
      break;
    }
    case 3: {
      const double t = number(row, "t_mm") * mm;
      d = {0, 0, number(row, "b_mm") * mm,  number(row, "h_mm") * mm,
           t, t, number(row, "r1_mm") * mm, number(row, "r2_mm") * mm};
      break;
    }
    case 4: {
      const double D = number(row, "D_mm") * mm, t = number(row, "t_mm") * mm;
      d = {D / 2, D / 2, D, D, t, t};
      break;
    }
    case 5: {
      const double h = number(row, "h_mm") * mm, b = number(row, "b_mm") * mm, t = number(row, "t_mm") * mm;
      d = {b / 2, h / 2, b, h, t, t, 1.0 * t, 1.5 * t};
      break;
    }
    default: break;
  }
  return d;
}

// The section values of one shape from the section-values library.
bool section_values(int kind, const std::array<double, 11>& d, kernels::DqsErgebnis& result, std::string& error) {
  kernels::DqsTeil item;
  item.typ = static_cast<std::uint16_t>(kind);
  for (int k = 0; k < 11; ++k) item.v[13 + k] = d[k];
  kernels::DqsKopf head;
  head.item_count = 1;
  head.items = &item;
  kernels::DqsFehler err;
  const int code = kernels::DuenQuerSchnitt(head, result, err);
  kernels::DuenQuerSchnittAusFrei(result);
  if (code != 0) error = err.text;
  return code == 0;
}

}  // namespace

bool profile_values_of_row(int kind, const std::string& family, const std::map<std::string, std::string>& row,
                    std::array<float, 28>& values, std::string& error) {
  std::array<double, 11> d = dimensions(kind, family, row);
  kernels::DqsErgebnis r;
  if (!section_values(kind, d, r, error)) return false;
  if (kind == 2 || kind == 3) {
    // back of the web (and the angle's horizontal leg) at the origin: the
    // centroid gives D1 (and D2 of the angle)
    d[0] = r.ys;
    if (kind == 3) d[1] = -r.zs;
    if (!section_values(kind, d, r, error)) return false;
  }
  // Rounding noise of the integration (1e-20 in a product moment of a
  // symmetric section) would read as a principal angle or an eccentric shear
  // centre: values below 1e-9 of their scale are 0.
  const double size = std::max(d[2], d[3]);
  if (std::fabs(r.Iyz) < 1e-9 * std::sqrt(r.Iy * r.Iz)) r.Iyz = 0.0;
  if (std::fabs(r.ym) < 1e-9 * size) r.ym = 0.0;
  if (std::fabs(r.zm) < 1e-9 * size) r.zm = 0.0;
  const double zmax = std::max(std::fabs(r.zmin), std::fabs(r.zmax));
  const double ymax = std::max(std::fabs(r.ymin), std::fabs(r.ymax));
  const double computed[10] = {r.A,  r.Ay, r.Az, r.It, r.Iy, r.Iz, r.Iy + r.Iz + r.A * (r.ym * r.ym + r.zm * r.zm),
                               r.ym, r.zm, r.Iyz};
  for (int k = 0; k < 10; ++k) values[k] = static_cast<float>(computed[k]);
  for (int k = 0; k < 11; ++k) values[10 + k] = static_cast<float>(d[k]);
  values[21] = static_cast<float>(std::max(r.Iom, 0.0));
  values[22] = static_cast<float>(d[0]);
  values[23] = static_cast<float>(d[1]);
  values[24] = static_cast<float>(r.Iy / zmax);
  values[25] = static_cast<float>(r.Iz / ymax);
  values[26] = static_cast<float>(std::sqrt(r.Iy / r.A));
  values[27] = static_cast<float>(std::sqrt(r.Iz / r.A));
  return true;
}

bool build_families(const std::string& dir, std::vector<BuiltFamily>& families, std::string& error) {
  families.clear();
  for (const FamilySource& source : family_sources) {
    std::vector<std::map<std::string, std::string>> rows;
    if (!read_table(dir + "/" + source.table, rows, error)) return false;
    BuiltFamily family;
    family.name = source.name;
    family.table = source.table;
    family.codes[2] = static_cast<short>(source.kind);
    family.codes[3] = angle_list_class(source.kind);
    family.codes[4] = 1;
    for (const auto& row : rows) {
      BuiltProfile p;
      p.name = row.at("name");
      if (!profile_values_of_row(source.kind, family.name, row, p.values, error)) {
        error = p.name + ": " + error;
        return false;
      }
      p.mass = number(row, "mass_kg_per_m");
      p.mass_tolerance = half_last_digit(row.at("mass_kg_per_m"));
      family.profiles.push_back(p);
    }
    families.push_back(family);
  }
  return true;
}

// The library: records 1 and 2 the family index, then for each family its
// head record and its profiles.
bool write_library(const std::vector<BuiltFamily>& families, const std::string& out, std::string& error) {
  std::size_t records = 2;
  for (const BuiltFamily& family : families) records += 1 + family.profiles.size();
  if (families.size() > static_cast<std::size_t>(index_entries)) {
    error = "Mehr als 50 Familien";
    return false;
  }
  if (records > 32767) {  // the index holds 16-bit record numbers
    error = "Mehr als 32767 Saetze";
    return false;
  }
  auto& files = platform::records();
  std::error_code ec;
  std::filesystem::remove(out, ec);  // a library of fewer records than the old one leaves no tail
  if (files.open_host(build_unit, out, platform::Status::New, platform::Form::Unformatted, platform::Access::Direct,
                      library_record_length) != platform::ios::ok) {
    error = "Bibliothek nicht anzulegen: " + out;
    return false;
  }
  std::array<std::int16_t, 2 * index_entries> index{};
  int record = 3;
  for (std::size_t i = 0; i < families.size(); ++i) {
    index[2 * i] = static_cast<std::int16_t>(record);
    index[2 * i + 1] = static_cast<std::int16_t>(families[i].profiles.size());
    record += 1 + static_cast<int>(families[i].profiles.size());
  }
  platform::OutItems first, second;
  for (int k = 0; k < 64; ++k) first.emplace_back(index[k]);
  for (int k = 64; k < 2 * index_entries; ++k) second.emplace_back(index[k]);
  int code = files.write_direct(build_unit, 1, first);
  if (code == 0) code = files.write_direct(build_unit, 2, second);
  record = 3;
  for (const BuiltFamily& family : families) {
    const platform::Text<10> family_name(family.name);
    platform::OutItems head{platform::OutItem(family_name)};
    for (short c : family.codes) head.emplace_back(static_cast<std::int16_t>(c));
    if (code == 0) code = files.write_direct(build_unit, record++, head);
    for (const BuiltProfile& p : family.profiles) {
      const platform::Text<16> profile_name(p.name);
      platform::OutItems items{platform::OutItem(profile_name)};
      for (float v : p.values) items.emplace_back(v);
      if (code == 0) code = files.write_direct(build_unit, record++, items);
    }
  }
  files.close(build_unit);
  if (code != 0) error = "Schreibfehler in " + out;
  return code == 0;
}

bool list_library(const std::string& file, std::ostream& out, std::string& error) {
  auto& files = platform::records();
  if (files.open_host(library_unit, file, platform::Status::Old, platform::Form::Unformatted, platform::Access::Direct,
                      library_record_length) != platform::ios::ok) {
    error = "Bibliothek fehlt: " + file;
    return false;
  }
  Pr_lese(library_unit);
  out << "name,family,kind,A_cm2,Iy_cm4,Iz_cm4,It_cm4,Iw_cm6,mass_kg_per_m\n";
  for (int i = 0; i < prnam.count; ++i) {
    const int head = prnam.head[i];
    const int kind = Prcodeles(head + 1, library_unit, 3);
    for (int j = 1; j <= prnam.profiles[i]; ++j) {
      platform::Text<16> name;
      std::array<float, 28> v{};
      Prnamles(name, head + j, library_unit);
      Prwertles(head + j, library_unit, v);
      char line[200];
      std::snprintf(line, sizeof line, "%s,%s,%d,%.4f,%.4f,%.4f,%.4f,%.4f,%.4f\n", name.trimmed().c_str(),
                    prnam.name[i].trimmed().c_str(), kind, v[0] * 1e4, v[4] * 1e8, v[5] * 1e8, v[3] * 1e8, v[21] * 1e12,
                    v[0] * 7850.0);
      out << line;
    }
  }
  files.close(library_unit);
  return true;
}

int mkprofiles_main(int argc, char** argv) {
  std::string error;
  if (argc == 3 && std::string(argv[1]) == "--list") {
    if (list_library(argv[2], std::cout, error)) return 0;
  } else if (argc == 3) {
    std::vector<BuiltFamily> families;
    if (build_families(argv[1], families, error) && write_library(families, argv[2], error)) return 0;
  } else {
    std::cerr << "Aufruf: mkprofiles TABELLENVERZEICHNIS BIBLIOTHEK | mkprofiles --list BIBLIOTHEK\n";
    return 2;
  }
  std::cerr << "mkprofiles: " << error << "\n";
  return 1;
}

}  // namespace section
