// The writer of the kernel input file: its rule cases, each written by
// Kavodat and read back by Arb2les, so that writer and reader agree; and
// the number fields against the values that do not fit the fixed forms.
#include "beam/calc/kernel_input_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "beam/calc/kernel_fields.h"
#include "beam/calc/line_scan.h"
#include "beam/calc/section_step.h"
#include "beam/input/defaults.h"
#include "incl/prnam.h"
#include "incl/quer_psk.h"
#include "beam/input/strein.h"
#include "section/profile_library.h"
#include "tests/beam/calc/kernel_fixture.h"
#include "tests/hand_values.h"

namespace {

using namespace kavo2;
using kernel_test::KernelFolder;

// Two fields of 6.00 m with a plate section (no profile record needed),
// pinned in z and y, fork supports in x; one action G; no loads.
void small_beam() {
  strein = Strein{};
  beam::set_new_position_words(strein);
  quer_psk = QuerPsk{};
  auto istr = [](int k, int v) { strein.Istr[static_cast<std::size_t>(k - 1)] = v; };
  istr(19, 1), istr(20, 1), istr(22, 0), istr(25, 0), istr(26, 0), istr(45, 1), istr(46, 1);
  istr(47, 1), istr(48, 1), istr(49, 2), istr(9, 0), istr(18, 0);
  strein.Qszuord[0][0] = 1;
  Qseintrag& q = quer_psk.sections[0];
  q.type_letter = 'S';
  q.plate_count = 1;
  q.parts[1].profile_type = 0;
  q.parts[1].values = {0.2f, 0.01f, 0.0f, 0.0f, 0.0f};
  for (int f = 0; f < 2; ++f) strein.Feld[static_cast<std::size_t>(f)] = Feldsatz{6.0f, 1, 12};
  strein.Abschn1[0].length = 12.0f;
  strein.Abschn2[0].length = 12.0f;
  for (auto& k : strein.Knoten3) k = Knotsatz{1, 2, 0, 0, 0};
  for (auto& k : strein.Knoten2) k = Knotsatz{1, 2, 0, 0, 0};
  for (auto& k : strein.Knoten1) k = Knotsatz{1, 2, 0, 0, 0};
  strein.Knoten1[0].ground_code = -1;
  strein.Einw[0] = Einwsatz{1, platform::Text<16>("G"), platform::Text<2>("G "), 1.35f, 1.0f, 0, 1.0f, 1.0f};
}

Lastsatz load(int action, const char* code, char kind, float position, float value) {
  Lastsatz l;
  l.action = action;
  l.reference_field = 1;
  l.code = platform::Text<3>(code);
  l.kind = kind;
  l.position = position;
  l.value_1 = value;
  l.value_2 = value;
  return l;
}

// Writes and reads back; the model of the kernel.
struct Written {
  KernelFolder folder;
  Rechkern kern;
  WriterResult result;
  explicit Written(const BoundValues& bound = nullptr) {
    folder.dir.write("pr_tmp.tmp", "");
    result = Kavodat(bound);
    if (result.ok()) {
      EXPECT_EQ(kern.Arb2les(kernel_input_file), 0) << kern.fehler.Code3;
    }
  }
};

TEST(Kavodat, SmallBeamReadsBack) {
  small_beam();
  Written w;
  ASSERT_TRUE(w.result.ok()) << w.result.message;
  const Eingabemodell& m = w.kern.eingabe;
  EXPECT_DOUBLE_EQ(m.werkstoff1[0], 2.1e8);
  EXPECT_DOUBLE_EQ(m.werkstoff1[1], 8.1e7);
  EXPECT_DOUBLE_EQ(m.werkstoff3[1], 1.35);  // 1.35f taken as the 1.35 entered
  EXPECT_DOUBLE_EQ(m.werkstoff3[4], 1.1);
  const Richtung& z = m.richtung[direction_z];
  ASSERT_EQ(z.felder.size(), 2u);
  EXPECT_EQ(z.felder[1].divisions, 12);
  EXPECT_EQ(z.felder[1].section, 0);
  ASSERT_EQ(z.knoten.size(), 3u);
  EXPECT_DOUBLE_EQ(z.knoten[2].translational, -1.0);  // kind 2: force rigid, rotation free
  EXPECT_DOUBLE_EQ(z.knoten[2].rotational, 0.0);
  const Richtung& x = m.richtung[direction_x];
  EXPECT_DOUBLE_EQ(x.knoten[0].axial, -1.0);
  EXPECT_DOUBLE_EQ(x.knoten[1].axial, 0.0);
  EXPECT_DOUBLE_EQ(x.knoten[1].warping, 0.0);   // kind 2: warping free
  EXPECT_DOUBLE_EQ(x.knoten[1].torsion, -1.0);  // torsion held
  ASSERT_EQ(m.qsGruppen.size(), 1u);
  ASSERT_EQ(m.qsGruppen[0].items.size(), 1u);
  EXPECT_DOUBLE_EQ(m.qsGruppen[0].items[0].values[plate_width_slot], 0.2);
}

// Kind 9 with columns given by A, I and E becomes springs; with a column
// given by its section, the kind word with the bits and the column lines.
TEST(Kavodat, ColumnSupports) {
  small_beam();
  strein.Knoten3[1].support_type = 9;
  Lagersatz& direct = strein.Lager3[1];
  direct.below = 1, direct.length_below = 3.5f, direct.area_below = 78.1e-4f, direct.I_below = 5696e-8f;
  direct.E_below = 210000.0f, direct.rigid_below = 1;
  strein.Knoten2[1].support_type = 9;
  Lagersatz& sections = strein.Lager2[1];
  sections.below = 1, sections.above = 1, sections.length_below = 3.5f, sections.length_above = 3.0f;
  sections.section_below = 1, sections.section_above = 1, sections.rigid_below = 1, sections.rigid_above = 0;
  Written w;
  ASSERT_TRUE(w.result.ok());
  const Knoten& z = w.kern.eingabe.richtung[direction_z].knoten[1];
  EXPECT_EQ(z.kind, 0);
  // EA/L = 210000·78.1e-4/3.5 MN/m = 468 600 kN/m; 4EI/L = 13.6704 MNm = 13 670.4 kNm
  EXPECT_NEAR(z.translational, 468600.0, 468600.0 * 1e-6);
  EXPECT_NEAR(z.rotational, 13670.4, 13670.4 * 1e-6);
  const Knoten& y = w.kern.eingabe.richtung[direction_y].knoten[1];
  EXPECT_EQ(y.kind, 1 + 2 + 8);  // below, above, the far end above not fixed
  ASSERT_EQ(y.columns.size(), 2u);
  EXPECT_EQ(y.columns[0].section, 0);
  EXPECT_DOUBLE_EQ(y.columns[1].length, 3.0);
}

TEST(Kavodat, LoadRules) {
  struct Case {
    const char* what;
    int geometry;  // control word 46
    Lastsatz load;
    char direction;
    int application;
  };
  const Case cases[] = {
      {"SD with geometry 2", 2, load(1, "ZSD", 'q', 0, 1), 'Z', 0},
      {"SD with geometry 3", 3, load(1, "ZSD", 'q', 0, 1), 'Z', 1},
      {"VD", 1, load(1, "ZVD", 'q', 0, 1), 'Z', 1},
      {"PD", 1, load(1, "YPD", 'P', 0, 1), 'Y', 2},
      {"HD", 1, load(1, "YHD", 'P', 0, 1), 'Y', 2},
      {"SG", 1, load(1, "ZSG", 'q', 0, 1), 'Z', 3},
      {"SA", 1, load(1, "ZSA", 'q', 0, 1), 'Z', 4},
      {"a moment about Y is written about Z", 1, load(1, "Y  ", 'M', 0, 1), 'Z', 0},
      {"a moment about Z is written about Y", 1, load(1, "Z  ", 'M', 0, 1), 'Y', 0},
      {"a moment about X stays", 1, load(1, "X  ", 'M', 0, 1), 'X', 0},
  };
  for (const Case& c : cases) {
    small_beam();
    strein.Istr[45] = c.geometry;
    strein.Istr[8] = 1;
    strein.Last[0] = c.load;
    Written w;
    ASSERT_EQ(w.kern.eingabe.lasten.size(), 1u) << c.what;
    EXPECT_EQ(w.kern.eingabe.lasten[0].direction, c.direction) << c.what;
    EXPECT_EQ(w.kern.eingabe.lasten[0].application, c.application) << c.what;
    EXPECT_EQ(w.kern.eingabe.lasten[0].kind, c.load.kind) << c.what;
  }
}

// Cells 1 and 3 of load 1 bound: the value of cell 3 is written.
TEST(Kavodat, LaterBoundCellWins) {
  small_beam();
  strein.Istr[8] = 1;
  strein.Last[0] = load(1, "Z  ", 'P', 3.0f, 5.0f);
  const std::map<int, double> bound = {{1, 11.0}, {3, 33.0}};
  Written w([&bound](int l, int cell) {
    const auto it = bound.find(cell);
    return l == 1 && it != bound.end() ? BoundValue{true, it->second} : BoundValue{};
  });
  ASSERT_EQ(w.kern.eingabe.lasten.size(), 1u);
  EXPECT_DOUBLE_EQ(w.kern.eingabe.lasten[0].further[0], 33.0);
  EXPECT_DOUBLE_EQ(w.kern.eingabe.lasten[0].further[1], 5.0);
  EXPECT_DOUBLE_EQ(w.kern.eingabe.lasten[0].values[0], 3.0);
}

// With the self weight included the self-weight action (number 0) is not
// written and every action index moves down by one; a load of an action
// that does not exist gets -1.
TEST(Kavodat, SelfWeightShiftsActionIndexes) {
  for (const bool self_weight : {false, true}) {
    small_beam();
    strein.Istr[21] = self_weight ? 1 : 0;
    strein.Istr[44] = 3;
    strein.Einw[0].number = self_weight ? 0 : 5;
    strein.Einw[1] = strein.Einw[0];
    strein.Einw[1].number = 1;
    strein.Einw[2] = strein.Einw[0];
    strein.Einw[2].number = 2;
    strein.Einw[2].type = platform::Text<2>("Q ");
    strein.Istr[8] = 2;
    strein.Last[0] = load(2, "Z  ", 'q', 0, 1);
    strein.Last[1] = load(7, "Z  ", 'q', 0, 1);
    Written w;
    const Eingabemodell& m = w.kern.eingabe;
    ASSERT_EQ(m.lasten.size(), 2u);
    EXPECT_EQ(m.lasten[0].action, self_weight ? 1 : 2) << self_weight;
    EXPECT_EQ(m.lasten[1].action, -1) << self_weight;
    EXPECT_EQ(m.einwirkungen.size(), self_weight ? 2u : 3u);
    EXPECT_EQ(m.einwirkungen.back().letter, 'Q');
    EXPECT_DOUBLE_EQ(m.werkstoff3[0], self_weight ? 78.5 : 0.0);
  }
}

// An evaluation point measured from the beam start at exactly the end of
// field 1 stays in field 1 at its full length; beyond the beam it goes one
// past the last field, unchanged.
TEST(Kavodat, EvaluationPoints) {
  small_beam();
  strein.Nopt1[11] = 1;
  strein.Istr[25] = 4;
  strein.Paramtab[0] = Parampaar{0, 6.0f};
  strein.Paramtab[1] = Parampaar{0, 7.5f};
  strein.Paramtab[2] = Parampaar{2, 1.0f};
  strein.Paramtab[3] = Parampaar{0, 13.0f};
  Written w;
  const auto& p = w.kern.eingabe.auswertungspunkte;
  ASSERT_EQ(p.size(), 4u);
  EXPECT_EQ(p[0].field, 0);
  EXPECT_DOUBLE_EQ(p[0].position, 6.0);
  EXPECT_EQ(p[1].field, 1);
  EXPECT_DOUBLE_EQ(p[1].position, 1.5);
  EXPECT_EQ(p[2].field, 1);
  EXPECT_DOUBLE_EQ(p[2].position, 1.0);
  EXPECT_EQ(p[3].field, 2);
  EXPECT_DOUBLE_EQ(p[3].position, 13.0);
}

// A spring of 10¹² kN/m fills F20.8 and more: written with a blank before
// it and read back exactly.
TEST(Kavodat, StiffSpringReadsBack) {
  small_beam();
  strein.Knoten3[0].support_type = 4;
  strein.Knoten3[0].spring_1 = 1e12f;
  strein.Knoten3[0].spring_2 = 12345678901.0f;
  Written w;
  const Knoten& k = w.kern.eingabe.richtung[direction_z].knoten[0];
  EXPECT_EQ(k.translational, input_value(1e12f));
  EXPECT_EQ(k.rotational, input_value(12345678901.0f));
}

TEST(Kavodat, MissingTemporaryProfileFile) {
  small_beam();
  KernelFolder folder;
  const WriterResult r = Kavodat(nullptr);
  Fehlersatz expected;
  set_error(expected, step_files, error_file_open);
  EXPECT_EQ(r.fehler, expected);
}

// A rolled section whose profile record is missing from the temporary
// profile file is not written with the values of another profile.
TEST(Kavodat, MissingProfileRecord) {
  small_beam();
  Qseintrag& q = quer_psk.sections[0];
  q = Qseintrag{};
  q.type_letter = 'W';
  q.w_name = platform::Text<16>("IPE 300");
  q.parts[0].profile_type = 1;
  profil_com.values.fill(7.0f);  // a profile read before
  KernelFolder folder;
  folder.dir.write("pr_tmp.tmp", "");
  const WriterResult r = Kavodat(nullptr);
  Fehlersatz expected;
  set_error(expected, step_files, error_file_open);
  EXPECT_EQ(r.fehler, expected);
  EXPECT_FALSE(std::filesystem::exists(folder.dir.path / kernel_input_file));  // no half file left
}

// Every value of the shipped library, in every field form the writer
// uses, reads back as the same number with a blank before it.
TEST(KernelFields, LibraryValuesReadBack) {
  KernelFolder folder;
  const std::string library = std::string(QUENDRA_SOURCE_DIR) + "/data/qwerte_n.bib";
  std::filesystem::copy_file(library, folder.dir.path / "qwerte_n.bib");
  ASSERT_EQ(
      platform::records().open(section::library_unit, "qwerte_n.bib", platform::Status::Old,
                               platform::Form::Unformatted, platform::Access::Direct, section::library_record_length),
      platform::ios::ok);
  section::Pr_lese(section::library_unit);
  int checked = 0;
  for (int f = 0; f < prnam.count; ++f) {
    for (int j = 1; j <= prnam.profiles[static_cast<std::size_t>(f)]; ++j) {
      std::array<float, 28> values{};
      section::Prwertles(prnam.head[static_cast<std::size_t>(f)] + j, section::library_unit, values);
      for (float value : values) {
        const double x = input_value(value);
        for (const int decimals : {18, 8, 6}) {
          const std::string field = real_field(x, 20, decimals);
          ASSERT_EQ(field.front(), ' ') << field;
          double back = 0.0;
          ASSERT_TRUE(LineScan(field).real(back)) << field;
          ASSERT_EQ(back, x) << field;
          ++checked;
        }
      }
    }
  }
  platform::records().close(section::library_unit);
  EXPECT_GT(checked, 1000);
  for (const double big : {1e10, 1e11, 1e12, -1e12, -123456789012.5})
    EXPECT_EQ(real_field(big, 20, 8).front(), ' ') << big;
  EXPECT_EQ(real_field(-1.0, 20, 18), "                  -1");  // F20.18 would give no blank
  EXPECT_EQ(real_field(6.0, 20, 8), "          6.00000000");
  EXPECT_EQ(int_field(747, 3), " 747");
}

}  // namespace

namespace {

// The accepted-family number of a family of the shipped library.
int family_number(const std::string& name) {
  for (int f = 0; f < prnam.count; ++f)
    if (prnam.name[static_cast<std::size_t>(f)].trimmed() == name) return f + 1;
  return 0;
}

void automatic_section(int s, int family) {
  Qseintrag& q = quer_psk.sections[static_cast<std::size_t>(s - 1)];
  q = Qseintrag{};
  q.type_letter = 'W';
  q.w_name = platform::Text<16>("automatisch");
  q.parts[0].profile_type = 1;
  q.parts[0].family = family;
  strein.Qszuord[static_cast<std::size_t>(s - 1)][0] = s;
}

struct LibraryFolder {
  KernelFolder folder;
  LibraryFolder() {
    std::filesystem::copy_file(std::string(QUENDRA_SOURCE_DIR) + "/data/qwerte_n.bib",
                               folder.dir.path / "qwerte_n.bib");
    folder.dir.write("pr_tmp.tmp", "");
    platform::records().open(section::library_unit, "qwerte_n.bib", platform::Status::Old, platform::Form::Unformatted,
                             platform::Access::Direct, section::library_record_length);
    section::Pr_lese(section::library_unit);
    platform::records().close(section::library_unit);
  }
};

// An automatic section of the IPE family: a head with 0 parts and the
// constant 4 in the kernel input, and one candidate block per profile of
// the family, in the library's order, that the candidate reader takes.
TEST(Kavodat, AutomaticSectionWritesTheFamily) {
  LibraryFolder lib;
  small_beam();
  const int ipe = family_number("IPE");
  ASSERT_GT(ipe, 0);
  automatic_section(1, ipe);
  const WriterResult r = Kavodat(nullptr);
  ASSERT_TRUE(r.ok()) << r.message;
  Rechkern kern;
  ASSERT_EQ(kern.Arb2les(kernel_input_file), 0);
  ASSERT_EQ(kern.eingabe.qsGruppen.size(), 1u);
  EXPECT_EQ(kern.eingabe.qsGruppen[0].K, 4);
  EXPECT_TRUE(kern.eingabe.qsGruppen[0].items.empty());
  const std::size_t f = static_cast<std::size_t>(ipe - 1);
  const int count = prnam.profiles[f];
  EXPECT_EQ(count, 18);  // IPE 80 to IPE 600
  // "#Anzahl", the count, "#Querschnitte", 11 lines per candidate
  EXPECT_EQ(kernel_test::read_lines(lib.folder.dir.file(candidate_file)).size(),
            3u + 11u * static_cast<std::size_t>(count));
  // The last candidate read back: the library's values of its last profile.
  std::uint16_t n = 0;
  ASSERT_EQ(kern.Arb4les(candidate_file, static_cast<std::uint16_t>(count - 1), n), 0);
  EXPECT_EQ(n, count);
  std::array<float, 28> last{};
  platform::records().open(section::library_unit, "qwerte_n.bib", platform::Status::Old, platform::Form::Unformatted,
                           platform::Access::Direct, section::library_record_length);
  section::Prwertles(prnam.head[f] + count, section::library_unit, last);
  platform::records().close(section::library_unit);
  const QsItem& item = kern.eingabe.qsGruppen[0].items.at(0);
  EXPECT_EQ(item.kind, 1);
  EXPECT_EQ(item.values[0], input_value(last[0]));    // value 1, A
  EXPECT_EQ(item.values[5], input_value(last[6]));    // value 7
  EXPECT_EQ(item.values[10], input_value(last[21]));  // value 22
  EXPECT_EQ(item.values[23], input_value(last[20]));  // value 21
}

// An angle of the library through the writer's order of the profile
// values, the kernel reader and the cross-section step: L 100x100x10
// (DIN 1028 / EN 10056-1, r1 = 12, r2 = 6 mm) against the section tables:
// A 19.2 cm2, Iy = Iz = 177 cm4 about the axes parallel to the legs, the
// principal axes at 45 degrees with I1 = 280 and I2 = 73.0 cm4 (0.5 %, the
// tables' rounding), the centroid 28.2 mm from the backs of the legs (the
// shear centre at the heel's mid-line corner 28.2 - 5 mm away in y and z).
// The values the library takes as the centroid distances D1, D2 (L14,
// L15) are the record's values 11 and 12 in the kernel input.
TEST(Kavodat, AnAngleOfTheLibraryGetsItsTabulatedSectionValues) {
  LibraryFolder lib;
  small_beam();
  const int angles = family_number("L");
  ASSERT_GT(angles, 0);
  automatic_section(1, angles);
  quer_psk.sections[0].parts[0].profile_type = 3;  // an angle
  const WriterResult r = Kavodat(nullptr);
  ASSERT_TRUE(r.ok()) << r.message;
  const std::size_t f = static_cast<std::size_t>(angles - 1);
  int k = 0;
  platform::records().open(section::library_unit, "qwerte_n.bib", platform::Status::Old, platform::Form::Unformatted,
                           platform::Access::Direct, section::library_record_length);
  for (int j = 1; j <= prnam.profiles[f] && k == 0; ++j) {
    platform::Text<16> name;
    section::Prnamles(name, prnam.head[f] + j, section::library_unit);
    if (name.trimmed() == "L 100x100x10") k = j;
  }
  platform::records().close(section::library_unit);
  ASSERT_GT(k, 0);
  Rechkern kern;
  ASSERT_EQ(kern.Arb2les(kernel_input_file), 0);
  std::uint16_t n = 0;
  ASSERT_EQ(kern.Arb4les(candidate_file, static_cast<std::uint16_t>(k - 1), n), 0);
  const QsItem& item = kern.eingabe.qsGruppen[0].items.at(0);
  EXPECT_EQ(item.kind, 3);
  EXPECT_NEAR(item.values[11], 0.0282, 5e-5);  // d12 = value 11 = D1
  EXPECT_NEAR(item.values[12], 0.0282, 5e-5);  // d13 = value 12 = D2
  ASSERT_EQ(Qsgang(kern), 0) << kern.ergebnis.section_library_text;
  const Qswert& q = kern.ergebnis.section_records.at(0);
  EXPECT_LT(rel(q.Ax, 19.2e-4), 0.005) << q.Ax;
  EXPECT_NEAR(std::fabs(q.Win), 45.0, 1e-6);
  // about the centroidal axes parallel to the legs: Iy = Iz, and the
  // principal values (Iy + Iz) / 2 +- |Iyz|
  const double I1 = (q.Iy + q.Iz) / 2 + std::fabs(q.Iyz), I2 = (q.Iy + q.Iz) / 2 - std::fabs(q.Iyz);
  EXPECT_LT(rel(q.Iy, 177e-8), 0.005) << q.Iy;
  EXPECT_LT(rel(q.Iz, 177e-8), 0.005) << q.Iz;
  EXPECT_LT(rel(I1, 280e-8), 0.005) << I1;
  EXPECT_LT(rel(I2, 73.0e-8), 0.005) << I2;
  EXPECT_NEAR(std::fabs(q.ym - q.ys), 0.0282 - 0.005, 5e-5);
  EXPECT_NEAR(std::fabs(q.zm - q.zs), 0.0282 - 0.005, 5e-5);
}

// A column of its own values with length 0 (from a file) has no springs:
// refused before anything is written, not a division by zero.
TEST(Kavodat, ColumnWithoutLengthRefused) {
  LibraryFolder lib;
  small_beam();
  strein.Knoten3[1].support_type = 9;
  Lagersatz& c = strein.Lager3[1];
  c.below = 1, c.length_below = 0.0f, c.area_below = 78.1e-4f, c.I_below = 5696e-8f;
  c.E_below = 210000.0f, c.rigid_below = 1;
  const WriterResult r = Kavodat(nullptr);
  Fehlersatz expected;
  set_error(expected, step_input_checks, error_column_not_computable);
  EXPECT_EQ(r.fehler, expected);
  EXPECT_FALSE(std::filesystem::exists(lib.folder.dir.path / kernel_input_file));
  c.length_below = 3.5f;
  EXPECT_TRUE(Kavodat(nullptr).ok());
}

// Automatic sections of two families would share one candidate list:
// refused before anything is written.
TEST(Kavodat, AutomaticSectionsOfTwoFamiliesRefused) {
  LibraryFolder lib;
  small_beam();
  strein.Istr[19] = 2;
  const int ipe = family_number("IPE");
  ASSERT_GT(ipe, 0);
  ASSERT_GT(prnam.count, 1);
  automatic_section(1, ipe);
  automatic_section(2, ipe == 1 ? 2 : 1);  // another family of the library
  const WriterResult r = Kavodat(nullptr);
  Fehlersatz expected;
  set_error(expected, step_input_checks, error_families_differ);
  EXPECT_EQ(r.fehler, expected);
  EXPECT_FALSE(std::filesystem::exists(lib.folder.dir.path / kernel_input_file));

  // Two of one family share it.
  automatic_section(2, ipe);
  EXPECT_TRUE(Kavodat(nullptr).ok());
}

}  // namespace
