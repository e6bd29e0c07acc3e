// The readers of the kernel input file and of the candidate file: what
// they take, and the lines they refuse with which error.
#include <gtest/gtest.h>

#include <string>

#include "beam/calc/kernel_model.h"
#include "tests/beam/calc/kernel_fixture.h"

namespace {

using namespace kavo2;
using kernel_test::find_line;
using kernel_test::fixture;
using kernel_test::KernelFolder;
using kernel_test::Lines;
using kernel_test::replace_section;

Fehlersatz error(std::int32_t detail) {
  Fehlersatz f;
  set_error(f, step_files, detail);
  return f;
}

TEST(Arb2les, ReadsTheFixtureBeam) {
  KernelFolder folder;
  folder.write(kernel_input_file, fixture("simple.arb2"));
  Rechkern kern;
  ASSERT_EQ(kern.Arb2les(kernel_input_file), 0);
  EXPECT_EQ(kern.fehler, Fehlersatz{});
  const Eingabemodell& m = kern.eingabe;
  EXPECT_EQ(m.theorie, 0);
  EXPECT_DOUBLE_EQ(m.werkstoff1[0], 2.1e8);
  EXPECT_DOUBLE_EQ(m.werkstoff1[1], 8.1e7);
  EXPECT_DOUBLE_EQ(m.werkstoff2[1], 360000.0);
  EXPECT_DOUBLE_EQ(m.werkstoff3[1], 1.35);
  EXPECT_DOUBLE_EQ(m.werkstoff4[1], 68.2);
  EXPECT_EQ(m.nachweisVerfahren[0], 747);
  EXPECT_DOUBLE_EQ(m.durchbiegung[1], 0.02);
  const Richtung& z = m.richtung[direction_z];
  ASSERT_EQ(z.felder.size(), 1u);
  EXPECT_DOUBLE_EQ(z.felder[0].length, 6.0);
  EXPECT_EQ(z.felder[0].divisions, 10);
  ASSERT_EQ(z.knoten.size(), 2u);
  EXPECT_DOUBLE_EQ(z.knoten[1].translational, -1.0);
  EXPECT_TRUE(z.bereiche.empty() && z.loecher.empty() && z.qsWechsel.empty() && z.gelenke.empty() && z.vouten.empty() &&
              z.absaetze.empty());
  const Richtung& x = m.richtung[direction_x];
  ASSERT_EQ(x.knoten.size(), 2u);
  EXPECT_DOUBLE_EQ(x.knoten[0].axial, -1.0);
  EXPECT_DOUBLE_EQ(x.knoten[1].torsion, -1.0);
  ASSERT_EQ(m.qsGruppen.size(), 1u);
  EXPECT_EQ(m.qsGruppen[0].K, 4);
  ASSERT_EQ(m.qsGruppen[0].items.size(), 1u);
  const QsItem& ipe = m.qsGruppen[0].items[0];
  EXPECT_EQ(ipe.kind, 1);
  EXPECT_DOUBLE_EQ(ipe.values[0], 0.3);
  EXPECT_DOUBLE_EQ(ipe.values[11], 83.56);
  EXPECT_DOUBLE_EQ(ipe.values[22], 0.422);
  ASSERT_EQ(m.lasten.size(), 1u);
  EXPECT_EQ(m.lasten[0].kind, 'Q');
  EXPECT_EQ(m.lasten[0].direction, 'Z');
  EXPECT_DOUBLE_EQ(m.lasten[0].values[3], 8.0);
  EXPECT_DOUBLE_EQ(m.lasten[0].further[0], 6.0);
  ASSERT_EQ(m.einwirkungen.size(), 1u);
  EXPECT_EQ(m.einwirkungen[0].letter, 'G');
  EXPECT_TRUE(m.stirnstoesse.empty() && m.auswertungspunkte.empty());
  // Every line read, headers included, is echoed into the scratch file.
  // (the run time ends its lines with CR LF)
  std::string echo = folder.dir.read("kavo.tmp");
  std::erase(echo, '\r');
  EXPECT_EQ(echo, kernel_test::joined(fixture("simple.arb2")));
}

// The node, part and candidate shapes: how many lines each takes.
TEST(Arb2les, NodeAndPartShapes) {
  KernelFolder folder;
  Lines lines = fixture("simple.arb2");
  // No field in z: one joint line all the same. The six lists follow.
  Lines z = {"  0", "  0          -1.00000000          0.00000000          0.00000000"};
  for (int i = 0; i < 6; ++i) z.push_back("  0");
  replace_section(lines, "#Z-Richtung", "#Y-Richtung", z);
  // Joints in y: a column below (kind word 1) and a column below and above
  // with a hinged far end above (kind word 3 + 8).
  replace_section(lines, "#Y-Richtung", "#X-Richtung",
                  {"  1", "          6.00000000", "  1          0.50000000", "  0          3.50000000",
                   " 11          0.25000000", "  1          3.50000000", "  2          3.00000000", "  0", "  0"});
  // A plate with one hole (no integer for a plate) and the rolled part of
  // the fixture with one hole.
  Lines sections = {"  2",
                    "  1  4",
                    "  0          0.00000000          0.00000000          0.00000000",
                    "          0.20000000          0.01000000  1",
                    "          0.05000000          0.02200000",
                    "  1  4"};
  Lines rolled(lines.begin() + static_cast<std::ptrdiff_t>(find_line(lines, "#Querschnitte") + 3),
               lines.begin() + static_cast<std::ptrdiff_t>(find_line(lines, "#Belastungen")));
  rolled.back().replace(rolled.back().size() - 3, 3, "  1");
  sections.insert(sections.end(), rolled.begin(), rolled.end());
  sections.push_back("          0.10000000          0.05000000  7");
  replace_section(lines, "#Querschnitte", "#Belastungen", sections);
  folder.write(kernel_input_file, lines);
  Rechkern kern;
  ASSERT_EQ(kern.Arb2les(kernel_input_file), 0) << kern.fehler.Code3;
  const Eingabemodell& m = kern.eingabe;
  EXPECT_TRUE(m.richtung[direction_z].felder.empty());
  ASSERT_EQ(m.richtung[direction_z].knoten.size(), 1u);
  EXPECT_DOUBLE_EQ(m.richtung[direction_z].knoten[0].translational, -1.0);
  const auto& y = m.richtung[direction_y].knoten;
  ASSERT_EQ(y.size(), 2u);
  ASSERT_EQ(y[0].columns.size(), 1u);
  EXPECT_DOUBLE_EQ(y[0].third, 0.5);
  EXPECT_DOUBLE_EQ(y[0].columns[0].length, 3.5);
  ASSERT_EQ(y[1].columns.size(), 2u);
  EXPECT_EQ(y[1].kind, 11);
  EXPECT_EQ(y[1].columns[1].section, 2);
  EXPECT_DOUBLE_EQ(y[1].columns[1].length, 3.0);
  ASSERT_EQ(m.qsGruppen.size(), 2u);
  const QsItem& plate = m.qsGruppen[0].items.at(0);
  EXPECT_DOUBLE_EQ(plate.values[plate_width_slot], 0.2);
  EXPECT_DOUBLE_EQ(plate.values[plate_thickness_slot], 0.01);
  ASSERT_EQ(plate.holes.size(), 1u);
  EXPECT_DOUBLE_EQ(plate.holes[0].b, 0.022);
  const QsItem& ipe = m.qsGruppen[1].items.at(0);
  EXPECT_DOUBLE_EQ(ipe.values[22], 0.422);
  ASSERT_EQ(ipe.holes.size(), 1u);
  EXPECT_EQ(ipe.holes[0].word, 7);
  EXPECT_EQ(m.lasten.size(), 1u);
}

// A kind word 3 announces two column lines: a second line that is not one
// fails, and what came before stays.
TEST(Arb2les, SecondColumnLineMissing) {
  KernelFolder folder;
  Lines lines = fixture("simple.arb2");
  replace_section(lines, "#Y-Richtung", "#X-Richtung",
                  {"  1", "          6.00000000", "  3          0.00000000", "  0          3.50000000",
                   "  0          -1.00000000          0.00000000          0.00000000", "  0", "  0"});
  // The next line "  0          -1.0 ..." reads as a column; then the end
  // of y gives "  0" as the second joint's first line, and so on: the
  // reader runs into a pattern that fails.
  folder.write(kernel_input_file, lines);
  Rechkern kern;
  EXPECT_EQ(kern.Arb2les(kernel_input_file), -1);
  EXPECT_EQ(kern.fehler, error(error_bad_line));
  EXPECT_EQ(kern.eingabe.richtung[direction_y].knoten.size(), 2u);
  EXPECT_EQ(kern.eingabe.richtung[direction_z].felder.size(), 1u);
}

struct Refusal {
  const char* what;
  std::string find;     // the line to change
  std::string replace;  // its replacement ("" removes the rest of the file)
  std::int32_t detail;
};

TEST(Arb2les, RefusedInput) {
  const Lines base = fixture("simple.arb2");
  const std::string material_1 = base[find_line(base, "#Werkstoff") + 1];
  const std::string material_2 = base[find_line(base, "#Werkstoff") + 2];
  // Material lines 1 and 2 run together: the second starts at column 255,
  // where a buffer of 254 characters would have cut a second good line.
  std::string merged = material_1 + std::string(254 - material_1.size(), ' ') + material_2;
  merged += std::string(300 - merged.size(), ' ');
  const Refusal cases[] = {
      {"a line of blanks", "  0", "     ", error_bad_line},
      {"nan for E", material_1, "                 nan   81000000.00000000          0.04000000", error_bad_line},
      {"inf for G", material_1, "  210000000.00000000                 inf          0.04000000", error_bad_line},
      {"a count of -1", "#Belastungen", "#Belastungen\n -1", error_bad_line},
      {"51 loads", "#Belastungen", "#Belastungen\n 51", error_bad_line},
      {"11 fields", "#Z-Richtung", "#Z-Richtung\n 11", error_bad_line},
      {"two lines of 300 characters merged", material_1, merged, error_bad_line},
      {"a file that ends early", "#Belastungen", "", error_line_missing},
  };
  for (const Refusal& c : cases) {
    KernelFolder folder;
    Lines lines = base;
    const std::size_t at = find_line(lines, c.find);
    ASSERT_LT(at, lines.size()) << c.what;
    if (c.replace.empty()) {
      lines.resize(at);
    } else if (c.replace.rfind(c.find + "\n", 0) == 0) {
      // a header followed by a new count in place of the old one
      lines[at + 1] = c.replace.substr(c.find.size() + 1);
    } else {
      lines[at] = c.replace;
      if (c.replace == merged) lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at) + 1);
    }
    folder.write(kernel_input_file, lines);
    Rechkern kern;
    EXPECT_EQ(kern.Arb2les(kernel_input_file), -1) << c.what;
    EXPECT_EQ(kern.fehler, error(c.detail)) << c.what;
  }
}

TEST(Arb2les, MissingFile) {
  KernelFolder folder;
  Rechkern kern;
  EXPECT_EQ(kern.Arb2les(kernel_input_file), -1);
  EXPECT_EQ(kern.fehler, error(error_file_open));
}

// The counts and records read before a bad line stay in the model.
TEST(Arb2les, KeepsWhatWasReadBeforeABadLine) {
  KernelFolder folder;
  Lines lines = fixture("simple.arb2");
  lines[find_line(lines, "#Beiwerte") + 2] = " G  0  1.35  x";
  folder.write(kernel_input_file, lines);
  Rechkern kern;
  EXPECT_EQ(kern.Arb2les(kernel_input_file), -1);
  EXPECT_EQ(kern.fehler, error(error_bad_line));
  EXPECT_EQ(kern.eingabe.lasten.size(), 1u);
  EXPECT_EQ(kern.eingabe.qsGruppen.size(), 1u);
  EXPECT_EQ(kern.eingabe.einwirkungen.size(), 1u);  // allocated with its count, the line refused
}

Lines two_automatic_sections() {
  Lines lines = fixture("simple.arb2");
  replace_section(lines, "#Querschnitte", "#Belastungen", {"  2", "  0  4", "  0  4"});
  return lines;
}

TEST(Arb4les, TwoAutomaticSectionsGetTheSameCandidate) {
  KernelFolder folder;
  folder.write(kernel_input_file, two_automatic_sections());
  folder.write(candidate_file, fixture("three.arb4"));
  Rechkern kern;
  ASSERT_EQ(kern.Arb2les(kernel_input_file), 0);
  std::uint16_t n = 1;
  ASSERT_EQ(kern.Arb4les(candidate_file, 1, n), 0);
  EXPECT_EQ(n, 3);
  for (const Qsgruppe& g : kern.eingabe.qsGruppen) {
    ASSERT_EQ(g.items.size(), 1u);
    EXPECT_EQ(g.items[0].kind, 1);
    EXPECT_DOUBLE_EQ(g.items[0].values[0], 0.2);  // candidate 1 of 0.1, 0.2, 0.3
    EXPECT_DOUBLE_EQ(g.items[0].values[23], 0.0);
    EXPECT_DOUBLE_EQ(g.items[0].values[22], 0.422);
  }
}

TEST(Arb4les, WithoutAutomaticSectionTheFileIsNotRead) {
  KernelFolder folder;
  folder.write(kernel_input_file, fixture("simple.arb2"));
  Rechkern kern;
  ASSERT_EQ(kern.Arb2les(kernel_input_file), 0);
  std::uint16_t n = 1;
  EXPECT_EQ(kern.Arb4les(candidate_file, 0, n), 0);  // "arb4" does not exist
  EXPECT_EQ(n, 1);
}

TEST(Arb4les, RefusedCandidateFiles) {
  struct Case {
    const char* what;
    std::size_t keep_lines;  // the file cut after this many lines (0: whole)
    std::uint16_t k;
    std::int32_t detail;
  };
  const Case cases[] = {
      {"candidate 2 cut short", 30, 2, error_line_missing},
      {"no candidate file", 0, 0, error_file_open},
  };
  for (const Case& c : cases) {
    KernelFolder folder;
    folder.write(kernel_input_file, two_automatic_sections());
    if (c.keep_lines > 0) {
      Lines cut = fixture("three.arb4");
      cut.resize(c.keep_lines);
      folder.write(candidate_file, cut);
    }
    Rechkern kern;
    ASSERT_EQ(kern.Arb2les(kernel_input_file), 0);
    std::uint16_t n = 1;
    EXPECT_EQ(kern.Arb4les(candidate_file, c.k, n), -1) << c.what;
    EXPECT_EQ(kern.fehler, error(c.detail)) << c.what;
  }
}

}  // namespace
