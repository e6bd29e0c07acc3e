// The shipped profile library: every row of the dimension tables in its
// family, the file reproduced byte for byte, the masses of the tables, and
// the section values of one profile per kind by hand from the dimensions.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>

#include "incl/prnam.h"
#include "platform/records/records.h"
#include "section/outlines.h"
#include "section/profile_builder.h"
#include "section/profile_library.h"
#include "tests/test_folder.h"

namespace {

using namespace section;

constexpr double pi = std::numbers::pi;
const std::string tables = std::string(QUENDRA_SOURCE_DIR) + "/data/profiles";
const std::string shipped = std::string(QUENDRA_SOURCE_DIR) + "/data/qwerte_n.bib";

std::string bytes_of(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The rows of a table: name and the text of each cell.
std::vector<std::map<std::string, std::string>> table_rows(const std::string& file) {
  std::ifstream in(tables + "/" + file);
  std::string line;
  std::vector<std::string> header;
  std::vector<std::map<std::string, std::string>> rows;
  while (std::getline(in, line)) {
    std::vector<std::string> cells;
    std::stringstream s(line);
    std::string cell;
    while (std::getline(s, cell, ',')) cells.push_back(cell);
    if (header.empty()) {
      header = cells;
      continue;
    }
    std::map<std::string, std::string> row;
    for (std::size_t i = 0; i < cells.size(); ++i) row[header[i]] = cells[i];
    rows.push_back(row);
  }
  return rows;
}

// A profile of the shipped library as Pr_lese and the readers see it.
struct LibraryProfile {
  std::string family, name;
  int kind = 0, record = 0;
  std::array<float, 28> v{};
};

std::vector<LibraryProfile> read_shipped() {
  std::vector<LibraryProfile> all;
  auto& files = platform::records();
  EXPECT_EQ(files.open_host(library_unit, shipped, platform::Status::Old, platform::Form::Unformatted,
                            platform::Access::Direct, library_record_length),
            0);
  Pr_lese(library_unit);
  for (int i = 0; i < prnam.count; ++i) {
    for (int j = 1; j <= prnam.profiles[i]; ++j) {
      LibraryProfile p;
      p.record = prnam.head[i] + j;
      p.family = prnam.name[i].trimmed();
      platform::Text<16> name;
      Prnamles(name, p.record, library_unit);
      p.name = name.trimmed();
      p.kind = Prcodeles(p.record, library_unit, 3);
      Prwertles(p.record, library_unit, p.v);
      all.push_back(p);
    }
  }
  files.close(library_unit);
  return all;
}

const std::vector<LibraryProfile>& shipped_profiles() {
  static const std::vector<LibraryProfile> all = read_shipped();
  return all;
}

const LibraryProfile& find(const std::string& name) {
  for (const LibraryProfile& p : shipped_profiles())
    if (p.name == name) return p;
  static const LibraryProfile none;
  ADD_FAILURE() << name << " not in the library";
  return none;
}

TEST(ShippedLibrary, IsReproducedByteForByte) {
  TestFolder folder;
  std::vector<BuiltFamily> families;
  std::string error;
  ASSERT_TRUE(build_families(tables, families, error)) << error;
  ASSERT_TRUE(write_library(families, folder.file("qwerte_n.bib"), error)) << error;
  const std::string built = folder.read("qwerte_n.bib");
  EXPECT_EQ(built.size(), (2u + 13u + 463u) * 128u);
  EXPECT_TRUE(built == bytes_of(shipped)) << "data/qwerte_n.bib is not what mkprofiles builds";
}

TEST(ShippedLibrary, ThirteenFamiliesWithEveryRowOfTheirTables) {
  struct Family {
    const char* name;
    const char* table;
    int kind;
    int angle_class;
  };
  const Family families[] = {{"IPE", "ipe.csv", 1, 1},        {"IPE A", "ipea.csv", 1, 1}, {"IPE O", "ipeo.csv", 1, 1},
                             {"IPE 750", "ipe750.csv", 1, 1}, {"HE A", "hea.csv", 1, 1},   {"HE B", "heb.csv", 1, 1},
                             {"HE M", "hem.csv", 1, 1},       {"UPN", "upn.csv", 2, 2},    {"UPE", "upe.csv", 2, 2},
                             {"L", "angles_equal.csv", 3, 3}, {"CHS", "chs.csv", 4, 0},    {"SHS", "shs.csv", 5, 1},
                             {"RHS", "rhs.csv", 5, 1}};
  const auto& all = shipped_profiles();
  ASSERT_EQ(prnam.count, 13);
  std::size_t at = 0;
  auto& files = platform::records();
  ASSERT_EQ(files.open_host(library_unit, shipped, platform::Status::Old, platform::Form::Unformatted,
                            platform::Access::Direct, library_record_length),
            0);
  for (int i = 0; i < 13; ++i) {
    const Family& f = families[i];
    const auto rows = table_rows(f.table);
    EXPECT_EQ(prnam.name[i].trimmed(), f.name);
    ASSERT_EQ(prnam.profiles[i], static_cast<int>(rows.size())) << f.name;
    const int first = prnam.head[i] + 1;
    EXPECT_EQ(Prcodeles(first, library_unit, 3), f.kind) << f.name;
    EXPECT_EQ(Prcodeles(first, library_unit, 4), f.angle_class) << f.name;
    EXPECT_EQ(Prcodeles(first, library_unit, 5), 1) << f.name;
    for (int k : {1, 2, 6, 7, 8, 9, 10}) EXPECT_EQ(Prcodeles(first, library_unit, k), 0) << f.name << " code " << k;
    for (const auto& row : rows) {
      ASSERT_LT(at, all.size());
      EXPECT_EQ(all[at].name, row.at("name"));
      EXPECT_EQ(all[at].family, f.name);
      ++at;
    }
  }
  files.close(library_unit);
  EXPECT_EQ(at, all.size());
}

TEST(ShippedLibrary, AreaTimesDensityGivesTheTabulatedMassOfEveryRow) {
  // The tabulated masses are rounded catalogue values: within 0.6 % or half
  // a unit of their last digit, whichever is larger.
  std::map<std::string, std::string> mass;
  for (const char* file : {"ipe.csv", "ipea.csv", "ipeo.csv", "ipe750.csv", "hea.csv", "heb.csv", "hem.csv", "upn.csv",
                           "upe.csv", "angles_equal.csv", "chs.csv", "shs.csv", "rhs.csv"})
    for (const auto& row : table_rows(file)) mass[row.at("name")] = row.at("mass_kg_per_m");
  ASSERT_EQ(mass.size(), 463u);
  for (const LibraryProfile& p : shipped_profiles()) {
    const std::string& text = mass.at(p.name);
    const double tabulated = std::stod(text);
    const auto point = text.find('.');
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
    const double tolerance = std::max(0.006 * tabulated, 0.5 * std::pow(10.0, -decimals));
    EXPECT_NEAR(p.v[0] * 7850.0, tabulated, tolerance) << p.name;
  }
}

TEST(ShippedLibrary, ValuesTheCalculationRequires) {
  // values 1 to 6 and 11 to 16 positive, 22 not negative; the centroid
  // distances 11, 12 repeated in 23, 24; 20, 21 slopes in per cent
  for (const LibraryProfile& p : shipped_profiles()) {
    for (int k : {1, 2, 3, 4, 5, 6, 11, 12, 13, 14, 15, 16}) EXPECT_GT(p.v[k - 1], 0.0f) << p.name << " value " << k;
    EXPECT_GE(p.v[21], 0.0f) << p.name;
    EXPECT_EQ(p.v[22], p.v[10]) << p.name;
    EXPECT_EQ(p.v[23], p.v[11]) << p.name;
    EXPECT_NEAR(p.v[26], std::sqrt(p.v[4] / p.v[0]), 1e-6f) << p.name;
  }
  EXPECT_EQ(find("UPN 200").v[19], 8.0f);
  EXPECT_EQ(find("UPN 320").v[19], 5.0f);
  EXPECT_EQ(find("UPE 200").v[19], 0.0f);
  EXPECT_EQ(find("IPE 300").v[9], 0.0f);  // doubly symmetric: no product moment
}

// Area integrals about the origin: A, int z, int y, int z^2, int y^2.
struct Integrals {
  double A = 0, Sy = 0, Sz = 0, Iyy = 0, Izz = 0;
  void add(const Integrals& o, double sign = 1) {
    A += sign * o.A;
    Sy += sign * o.Sy;
    Sz += sign * o.Sz;
    Iyy += sign * o.Iyy;
    Izz += sign * o.Izz;
  }
  double Iy() const { return Iyy - Sy * Sy / A; }  // about the centroid
  double Iz() const { return Izz - Sz * Sz / A; }
};

Integrals rectangle(double y0, double y1, double z0, double z1) {
  const double b = y1 - y0, h = z1 - z0, yc = (y0 + y1) / 2, zc = (z0 + z1) / 2;
  return {b * h, b * h * zc, b * h * yc, b * h * h * h / 12 + b * h * zc * zc, h * b * b * b / 12 + b * h * yc * yc};
}

// Closed polygon (either orientation), Green's formulas.
Integrals polygon(const std::vector<std::pair<double, double>>& p) {
  Integrals s;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const auto [y1, z1] = p[i];
    const auto [y2, z2] = p[(i + 1) % p.size()];
    const double c = y1 * z2 - y2 * z1;
    s.A += c / 2;
    s.Sz += (y1 + y2) * c / 6;
    s.Sy += (z1 + z2) * c / 6;
    s.Izz += (y1 * y1 + y1 * y2 + y2 * y2) * c / 12;
    s.Iyy += (z1 * z1 + z1 * z2 + z2 * z2) * c / 12;
  }
  if (s.A < 0) s.add(s, -2);
  return s;
}

// The spandrel between a right-angled corner at (cy, cz) and a fillet of
// radius r, lying towards (dy, dz) = (+-1, +-1) from the corner: area
// (1 - pi/4) r^2, centroid e = r (5/6 - pi/4) / (1 - pi/4) from both sides,
// second moment about a side r^4 (1 - 5 pi / 16). |area| overrides the area
// for a corner of another angle (the centroid then taken as for 90 degrees).
Integrals spandrel(double cy, double cz, double dy, double dz, double r, double area = 0) {
  const double Af = (1 - pi / 4) * r * r;
  const double e = r * (5.0 / 6 - pi / 4) / (1 - pi / 4);
  const double Ic = std::pow(r, 4) * (1 - 5 * pi / 16) - Af * e * e;
  const double A = area > 0 ? area : Af;
  const double yc = cy + dy * e, zc = cz + dz * e;
  return {A, A * zc, A * yc, Ic * A / Af + A * zc * zc, Ic * A / Af + A * yc * yc};
}

// The spandrel between two faces meeting at the interior angle theta.
double spandrel_area(double r, double theta) { return r * r * (1 / std::tan(theta / 2) - (pi - theta) / 2); }

void expect_values(const std::string& name, const Integrals& hand, double tolerance_A, double tolerance_I) {
  const LibraryProfile& p = find(name);
  EXPECT_NEAR(p.v[0] / hand.A, 1.0, tolerance_A) << name << " A " << p.v[0] << " by hand " << hand.A;
  EXPECT_NEAR(p.v[4] / hand.Iy(), 1.0, tolerance_I) << name << " Iy " << p.v[4] << " by hand " << hand.Iy();
  EXPECT_NEAR(p.v[5] / hand.Iz(), 1.0, tolerance_I) << name << " Iz " << p.v[5] << " by hand " << hand.Iz();
}

// The fillets of the library's shapes are chords of at most 3 degrees,
// short of each fillet's spandrel by a few per mille of its own small area:
// 2e-4 relative on A, Iy and Iz of the whole section (and the values are
// single-precision reals).
constexpr double chord_tolerance = 2e-4;

TEST(ShippedLibraryByHand, IPE300) {
  const double h = 0.3, b = 0.15, tw = 0.0071, tf = 0.0107, r = 0.015;
  Integrals s;
  s.add(rectangle(-b / 2, b / 2, -h / 2, -h / 2 + tf));
  s.add(rectangle(-b / 2, b / 2, h / 2 - tf, h / 2));
  s.add(rectangle(-tw / 2, tw / 2, -h / 2 + tf, h / 2 - tf));
  for (double sy : {-1.0, 1.0})
    for (double sz : {-1.0, 1.0}) s.add(spandrel(sy * tw / 2, sz * (h / 2 - tf), sy, -sz, r));
  expect_values("IPE 300", s, chord_tolerance, chord_tolerance);  // 53.81 cm2, 8356, 604 cm4
}

TEST(ShippedLibraryByHand, UPN200) {
  // flanges 8 %, tf = 11.5 at b/2 from the tip; root radius 11.5 between the
  // web and the sloped face, toe radius 6 between the tip and the sloped
  // face: the sloped line crosses the two parallel faces, the void at the
  // root and the material at the toe both at 90 + 4.57 degrees
  const double h = 0.2, b = 0.075, tw = 0.0085, tf = 0.0115, r1 = 0.0115, r2 = 0.006, k = 0.08;
  const double t_tip = tf - b / 2 * k, t_web = tf + (b - b / 2 - tw) * k;
  Integrals s = polygon({{0, -h / 2},
                         {b, -h / 2},
                         {b, -h / 2 + t_tip},
                         {tw, -h / 2 + t_web},
                         {tw, h / 2 - t_web},
                         {b, h / 2 - t_tip},
                         {b, h / 2},
                         {0, h / 2}});
  const double slope = std::atan(k);
  for (double sz : {-1.0, 1.0}) {
    s.add(spandrel(tw, sz * (h / 2 - t_web), 1, -sz, r1, spandrel_area(r1, pi / 2 + slope)));
    s.add(spandrel(b, sz * (h / 2 - t_tip), -1, -sz, r2, spandrel_area(r2, pi / 2 + slope)), -1);
  }
  // A exact; the spandrels' centroids taken as at a right angle: 1e-3 on the
  // second moments
  expect_values("UPN 200", s, 5e-4, 1e-3);  // 32.2 cm2, 1910, 148 cm4
}

TEST(ShippedLibraryByHand, L100x100x10) {
  // heel at the origin, legs along +y and -z; root 12, toes 6
  const double b = 0.1, t = 0.01, r1 = 0.012, r2 = 0.006;
  Integrals s;
  s.add(rectangle(0, b, -t, 0));
  s.add(rectangle(0, t, -b, -t));
  s.add(spandrel(t, -t, 1, -1, r1));
  s.add(spandrel(b, -t, -1, 1, r2), -1);
  s.add(spandrel(t, -b, -1, 1, r2), -1);
  expect_values("L 100x100x10", s, chord_tolerance, chord_tolerance);  // 19.15 cm2, 177 cm4
  const LibraryProfile& p = find("L 100x100x10");
  EXPECT_NEAR(p.v[10], s.Sz / s.A, 1e-6);   // D1 from the back of the vertical leg
  EXPECT_NEAR(p.v[11], -s.Sy / s.A, 1e-6);  // D2 from the outer face of the horizontal leg
}

TEST(ShippedLibraryByHand, SHS100x100x5) {
  // corners: outside 1.5 t, inside t, each about its own centre
  const double b = 0.1, t = 0.005, ro = 1.5 * t, ri = t, bi = b - 2 * t;
  Integrals s;
  s.add(rectangle(-b / 2, b / 2, -b / 2, b / 2));
  s.add(rectangle(-bi / 2, bi / 2, -bi / 2, bi / 2), -1);
  for (double sy : {-1.0, 1.0})
    for (double sz : {-1.0, 1.0}) {
      s.add(spandrel(sy * b / 2, sz * b / 2, -sy, -sz, ro), -1);
      s.add(spandrel(sy * bi / 2, sz * bi / 2, -sy, -sz, ri));
    }
  expect_values("SHS 100x100x5", s, chord_tolerance, chord_tolerance);  // 18.73 cm2, 279 cm4
  const LibraryProfile& p = find("SHS 100x100x5");
  EXPECT_FLOAT_EQ(p.v[16], 0.005f);   // D7 the inner corner radius
  EXPECT_FLOAT_EQ(p.v[17], 0.0075f);  // D8 the outer corner radius
}

TEST(ShippedLibraryByHand, RHS100x50x4SideBAlongY) {
  // h = 100 the larger side along z, b = 50 along y: Iy about the axis
  // parallel to b is the larger
  const double b = 0.05, h = 0.1, t = 0.004, ro = 1.5 * t, ri = t, bi = b - 2 * t, hi = h - 2 * t;
  Integrals s;
  s.add(rectangle(-b / 2, b / 2, -h / 2, h / 2));
  s.add(rectangle(-bi / 2, bi / 2, -hi / 2, hi / 2), -1);
  for (double sy : {-1.0, 1.0})
    for (double sz : {-1.0, 1.0}) {
      s.add(spandrel(sy * b / 2, sz * h / 2, -sy, -sz, ro), -1);
      s.add(spandrel(sy * bi / 2, sz * hi / 2, -sy, -sz, ri));
    }
  expect_values("RHS 100x50x4", s, chord_tolerance, chord_tolerance);
  EXPECT_GT(find("RHS 100x50x4").v[4], find("RHS 100x50x4").v[5]);
}

TEST(ShippedLibraryByHand, CHS168x5) {
  const double D = 0.1683, d = D - 2 * 0.005;
  const LibraryProfile& p = find("CHS 168.3x5");
  const double A = pi / 4 * (D * D - d * d), I = pi / 64 * (std::pow(D, 4) - std::pow(d, 4));
  EXPECT_NEAR(p.v[0] / A, 1.0, 1e-6);  // 25.65 cm2
  EXPECT_NEAR(p.v[4] / I, 1.0, 1e-6);  // 856 cm4
  EXPECT_NEAR(p.v[5] / I, 1.0, 1e-6);
  EXPECT_NEAR(p.v[3] / (2 * I), 1.0, 1e-6);  // It = Ip of the ring
}

TEST(ShippedLibrary, ListingAsCsv) {
  std::ostringstream out;
  std::string error;
  ASSERT_TRUE(list_library(shipped, out, error)) << error;
  std::istringstream in(out.str());
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "name,family,kind,A_cm2,Iy_cm4,Iz_cm4,It_cm4,Iw_cm6,mass_kg_per_m");
  int rows = 0;
  std::string ipe300;
  while (std::getline(in, line)) {
    ++rows;
    if (line.rfind("IPE 300,", 0) == 0) ipe300 = line;
  }
  EXPECT_EQ(rows, 463);
  // IPE 300: A 53.81 cm2, Iy 8356 cm4, Iz 603.8 cm4, mass 42.2 kg/m
  std::vector<std::string> cells;
  std::stringstream s(ipe300);
  for (std::string cell; std::getline(s, cell, ',');) cells.push_back(cell);
  ASSERT_EQ(cells.size(), 9u);
  EXPECT_EQ(cells[1], "IPE");
  EXPECT_EQ(cells[2], "1");
  EXPECT_NEAR(std::stod(cells[3]), 53.81, 0.01);
  EXPECT_NEAR(std::stod(cells[4]), 8356, 1);
  EXPECT_NEAR(std::stod(cells[5]), 603.8, 0.1);
  EXPECT_NEAR(std::stod(cells[8]), 53.81e-4 * 7850, 0.01);
}

}  // namespace
