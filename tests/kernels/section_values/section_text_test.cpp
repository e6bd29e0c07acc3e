// The text description of a section and the shipped example files.
#include "kernels/section_values/section_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

namespace kernels {
namespace {

std::string read_file(const std::string& name) {
  std::ifstream in(std::string(QUENDRA_TEST_DIR) + "/" + name);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(SectionText, WeldedIExample) {
  SectionText section;
  std::string error;
  ASSERT_TRUE(parse_section_text(read_file("welded_i.txt"), section, error)) << error;
  ASSERT_EQ(section.items.size(), 3u);
  const DqsKopf input_head = section.input_head();
  DqsErgebnis output;
  DqsFehler err;
  ASSERT_EQ(DuenQuerSchnitt(input_head, output, err), 0) << err.text;
  // 2 x 200 x 10 + 280 x 8 mm2; Iy = 2 (200 x 10^3 / 12 + 2000 x 145^2) + 8 x 280^3 / 12 mm4
  EXPECT_NEAR(output.A, 6.24e-3, 1e-12);
  EXPECT_NEAR(output.Iy, 98.768e-6, 1e-13);
  const std::string printed = format_section_values(output);
  EXPECT_NE(printed.find("Querschnittstyp                    20"), std::string::npos);
  EXPECT_NE(printed.find("Blechabschnitte                    5"), std::string::npos);
  DuenQuerSchnittAusFrei(output);
}

TEST(SectionText, RolledShapeWithHolesExample) {
  SectionText section;
  std::string error;
  ASSERT_TRUE(parse_section_text(read_file("ipe300_holes.txt"), section, error)) << error;
  ASSERT_EQ(section.items.size(), 1u);
  ASSERT_EQ(section.holes[0].size(), 2u);
  EXPECT_EQ(section.items[0].typ, 1);
  EXPECT_DOUBLE_EQ(section.items[0].v[16], 0.300);  // D4
  EXPECT_EQ(section.holes[0][1].code, 3);
  const DqsKopf input_head = section.input_head();
  DqsErgebnis output;
  DqsFehler err;
  ASSERT_EQ(DuenQuerSchnitt(input_head, output, err), 0) << err.text;
  // IPE 300: 53.81 cm2 less 2 x 2.2 x 1.07 cm2
  EXPECT_NEAR(output.A * 1e4, 53.81 - 2 * 2.2 * 1.07, 0.005 * 53.81);
  DuenQuerSchnittAusFrei(output);
}

// Plates of lengths and places far beyond any member: the input that the
// fuzz target found (plates of 3e34 m, whose contact length on the grid of
// the order of the ties lay beyond every 64-bit integer), a plate of 2e10
// m, a plate placed 100 km away. The status names the item.
TEST(SectionText, PartsBeyondEveryCrossSectionAreRefused) {
  struct Case {
    std::string text;
    const char* message;
  };
  const Case cases[] = {
      {read_file("../../../fuzz/corpus/fuzz_section_text/tie_order_huge_length"),
       "Abmessung des Teils ausserhalb jedes Querschnitts"},
      {"blech 0 0 0 2e10 0.01\nblech 0 0.01 0 0.2 0.01\n", "Abmessung des Teils ausserhalb jedes Querschnitts"},
      {"blech 0 0 0 0.2 0.01\nblech 1e5 0.01 0 0.2 0.01\n", "Lage des Teils ausserhalb jedes Querschnitts"},
  };
  for (const Case& c : cases) {
    SectionText section;
    std::string error;
    ASSERT_FALSE(c.text.empty());
    ASSERT_TRUE(parse_section_text(c.text, section, error)) << error;
    DqsErgebnis output;
    DqsFehler err;
    EXPECT_EQ(DuenQuerSchnitt(section.input_head(), output, err), 1) << c.text;
    EXPECT_NE(std::string(err.text).find(c.message), std::string::npos) << err.text;
    DuenQuerSchnittAusFrei(output);
  }
}

TEST(SectionText, FaultyLinesAreNamed) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"blech 0 0 0 0.2\n", "Zeile 1: zu wenige Werte"},
      {"# x\nblech 0 0 0 0.2 x\n", "Zeile 2: keine Zahl: x"},
      {"loch 0 0.01\n", "Zeile 1: Loch ohne Teil"},
      {"profil 8 0 0 0\n", "Zeile 1: Profiltyp 1 bis 7 erwartet"},
      {"profil 1 0 0 0 D0=1\n", "Zeile 1: NAME=WERT erwartet: D0=1"},
      {"stab 1\n", "Zeile 1: unbekannt: stab"},
      {"\n# nur Kommentar\n", "Kein Teil beschrieben"},
  };
  for (const Case& c : cases) {
    SectionText section;
    std::string error;
    EXPECT_FALSE(parse_section_text(c.text, section, error)) << c.text;
    EXPECT_EQ(error, c.message);
  }
}

}  // namespace
}  // namespace kernels
