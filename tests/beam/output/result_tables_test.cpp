// The table sections of the result listing on the kernel's golden result
// files of the demo beams, each read from its demo description:
//   1.11  IPE 300, one span of 6 m, G 8 and Q 10 kN/m (the actions 1, 2);
//   1.12  IPE 300, two spans of 6 m, G 8 kN/m and Q 10 kN/m field by field;
//   1.15  as 1.11 with the self weight, the profile chosen automatically
//         (candidate 11 of the IPE family).
//
// Hand values. Reactions (the calculation's axes: z downward, a reaction is
// what the support exerts on the beam, so a downward load gives a negative
// Fz): one span q L / 2 = 24 kN (G) and 30 kN (Q); two spans under q on
// both fields 3/8 q L at the ends and 10/8 q L in the middle, under q on one
// field 7/16 q L at its end, 10/16 q L in the middle and -1/16 q L at the
// far end (q L = 60 kN for Q). Design combination GK2 on both fields of
// 1.12: q = 1.35 x 8 + 1.5 x 10 = 25.8 kN/m, 3/8 q L = 58.05 kN, 10/8 q L =
// 193.5 kN. IPE 300 of S 235: sigma R,d = 240 / 1.1 = 218.18 N/mm2.
// Reactions are compared within 0.1 % (the solver's exact beam elements
// carry float rounding only).
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "beam/input/st_bd.h"
#include "beam/input/strein_words.h"
#include "beam/output/named_values.h"
#include "beam/output/reaction_export.h"
#include "beam/output/result_tables.h"
#include "beam/output/stress_tables.h"
#include "framework/window/mask_reader.h"
#include "section/profile_library.h"
#include "services/loadtransfer/reaction_data.h"
#include "tests/beam/output/result_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace kavo3;
using platform::records;

constexpr double reaction_tolerance = 1e-3;  // relative

// A print-list line without its control records as the shell tests see
// it: blanks run together, none at either end.
std::string collapsed(const std::string& line) {
  std::string out;
  for (char c : line) {
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

class ResultTables : public arb8_test::ResultListing {
 protected:
  // The rows of the tables of the print list (between the control
  // records 14 and 15), table by table, in UTF-8 with blanks run together.
  std::vector<std::vector<std::string>> tables() {
    std::vector<std::vector<std::string>> out;
    bool inside = false;
    for (const std::string& l : listing()) {
      if (l.rfind("\\  14", 0) == 0) {
        out.emplace_back();
        inside = true;
      } else if (l.rfind("\\  15", 0) == 0) {
        inside = false;
      } else if (inside && !l.empty()) {
        out.back().push_back(collapsed(platform::oem_to_utf8(l)));
      }
    }
    return out;
  }
  // The print list's lines that are no control record, in UTF-8, blanks
  // run together.
  std::vector<std::string> text_lines() {
    std::vector<std::string> out;
    for (const std::string& l : listing())
      if (l.rfind("\\", 0) != 0 && !l.empty()) out.push_back(collapsed(platform::oem_to_utf8(l)));
    return out;
  }
  // The lines that Kavo_07 writes for action a, in a work file of the
  // test's folder.
  std::vector<std::string> named_values(int a) {
    framework::rdmsk(st_bd.listing_mask_file, 128);
    const int unit = 35;
    EXPECT_EQ(records().open(unit, "werte", platform::Status::Unknown, platform::Form::Formatted,
                             platform::Access::Sequential),
              0);
    EXPECT_EQ(Kavo_07(general, a, unit), platform::ios::ok);
    records().close(unit);
    std::vector<std::string> out;
    std::istringstream in(fixture::read_bytes(program_dir / "werte"));
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      out.emplace_back(platform::trim_right_blanks(line));
    }
    return out;
  }
};

// ---- extreme reactions and their signs -------------------------------------

// Aufextr against the hand values: the records keep the solver's sign (a
// downward load: negative Fz); one record per plain action; the field-wise
// Q of 1.12 in two records, its largest value the largest record plus the
// positive parts of the other, its smallest the smallest record plus the
// negative parts, and, the action being one that may be absent, the
// largest at least 0 and the smallest at most 0 (the middle support: both
// fields push down, so 0 and -75).
TEST_F(ResultTables, ExtremeReactionsAgainstHandValues) {
  struct Case {
    int beam, action, joint;
    float MAX, MIN;
    int count;
  };
  const Case cases[] = {
      {11, 1, 1, -24.0f, -24.0f, 1},  {11, 2, 2, -30.0f, -30.0f, 1},  {12, 1, 1, -18.0f, -18.0f, 1},
      {12, 1, 2, -60.0f, -60.0f, 1},  {12, 2, 1, 3.75f, -26.25f, 2},  {12, 2, 2, 0.0f, -75.0f, 2},
      {12, 2, 3, 3.75f, -26.25f, 2},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    load(c.beam);
    const ExtremeReactions e = Aufextr(3, c.action, general);
    const auto j = static_cast<std::size_t>(c.joint - 1);
    EXPECT_EQ(e.count, c.count) << c.beam << " " << c.action;
    EXPECT_NEAR(e.MAX[j][0], c.MAX, reaction_tolerance * 30) << c.beam << " " << c.action << " " << c.joint;
    EXPECT_NEAR(e.MIN[j][0], c.MIN, reaction_tolerance * 30) << c.beam << " " << c.action << " " << c.joint;
    EXPECT_NEAR(e.MAX[j][1], 0.0f, 1e-3f) << "pinned: no moment";
  }
}

// The loads on the supports are the reactions with the sign turned: 24 kN
// down on each support of 1.11 under G, in the listing (Kavo_rs), in the
// named values (code 7) and in the export (the same -MIN).
TEST_F(ResultTables, DownwardLoadIsPositiveOnTheSupport) {
  load(11);
  Kavo_rs(general, 1);
  const auto t = tables();
  ASSERT_GE(t.size(), 1u);
  EXPECT_EQ(t[0], (std::vector<std::string>{"1 24.00 .00", "2 24.00 .00"}));
  EXPECT_EQ(named_values(1), (std::vector<std::string>{" 1 G  Fz A     V     24.000", " 1 G  Fz B     V     24.000"}));
}

// An action that no load case has (here an action 3 without loads, added
// to 1.11): no values anywhere. Its table says "keine Lasten" and stops
// after its heading,
// it writes no named value, and the export gives its load case no
// reactions while the other load cases keep theirs.
TEST_F(ResultTables, ActionWithoutLoadCasesHasNoValues) {
  load(11);
  Einwsatz& wind = strein.Einw[static_cast<std::size_t>(word(strein, istr::action_count))];
  wind = strein.Einw[1];
  wind.number = 3;
  wind.name = platform::Text<16>("Wind");
  ++word(strein, istr::action_count);

  EXPECT_EQ(Aufextr(3, 3, general).count, 0);
  Kavo_rs(general, 3);
  EXPECT_TRUE(tables().empty());
  const std::vector<std::string> lines = text_lines();
  EXPECT_EQ(lines, std::vector<std::string>{"keine Lasten: die Einwirkung hat keinen Lastfall"});

  EXPECT_TRUE(named_values(3).empty());

  compos.position_number = 11;
  ASSERT_TRUE(Reakexport3(1, general));
  int handle = 0;
  ASSERT_EQ(services::LoadSerializeData(1, "C:\\QUENDRA\\W1\\D1\\dat0011.017", handle), 0);
  ASSERT_NE(handle, 0);
  EXPECT_EQ(services::LoadGetLoadCount(handle), 3);
  for (int support = 0; support < 2; ++support) {
    EXPECT_EQ(services::LoadGetReactionCount(support, 2, handle), 0) << support;
    EXPECT_GT(services::LoadGetReactionCount(support, 1, handle), 0) << support;
  }
  services::LoadFreeData(handle);
}

// ---- joints without reactions ---------------------------------------------

// A free joint (kind 3) of one direction leaves that direction's tables
// and named values, and only those: on 1.12 the last joint of z free, or
// the second joint of y free. Kavo_re under GK2 on both fields, Kavo_rs of
// the field-wise Q (maximum and minimum of Fz and My: four values).
TEST_F(ResultTables, FreeJointsLeftOutOfTheirDirection) {
  struct Case {
    std::string name;
    int z_free, y_free;  // joint (1-based) made free, 0 none
    std::vector<std::string> z_rows, extreme_rows;
    std::size_t y_rows;
    std::vector<std::string> fz_names;
  };
  const std::vector<std::string> all_z = {"1 58.05 .00", "2 193.50 .00", "3 58.05 .00"};
  const std::vector<std::string> all_extreme = {"1 26.25 .00 -3.75 .00", "2 75.00 .00 .00 .00",
                                                "3 26.25 .00 -3.75 .00"};
  const Case cases[] = {
      {"all held", 0, 0, all_z, all_extreme, 2, {"Fz A", "Fz B", "Fz C"}},
      {"z 3 free", 3, 0, {all_z[0], all_z[1]}, {all_extreme[0], all_extreme[1]}, 2, {"Fz A", "Fz B"}},
      {"y 2 free", 0, 2, all_z, all_extreme, 1, {"Fz A", "Fz B", "Fz C"}},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    load(12);
    if (c.z_free > 0) strein.Knoten3[static_cast<std::size_t>(c.z_free - 1)].support_type = 3;
    if (c.y_free > 0) strein.Knoten2[static_cast<std::size_t>(c.y_free - 1)].support_type = 3;
    Kavo_re(combination(4), 4, general);
    Kavo_rs(general, 2);
    const auto t = tables();
    ASSERT_EQ(t.size(), 6u) << c.name;  // Z, Y, X of each
    EXPECT_EQ(t[0], c.z_rows) << c.name;
    EXPECT_EQ(t[1].size(), c.y_rows) << c.name;
    EXPECT_EQ(t[3], c.extreme_rows) << c.name;
    EXPECT_EQ(t[4].size(), c.y_rows) << c.name;
    std::vector<std::string> fz;
    for (const std::string& l : named_values(2))
      if (l.substr(6, 2) == "Fz" && l.substr(12, 3) == "max") fz.push_back(l.substr(6, 4));
    EXPECT_EQ(fz, c.fz_names) << c.name;
  }
}

// ---- the deformation picture ------------------------------------------------

// "verf.101" goes with the first deformation table of a listing only, and
// only with the explanations: its picture record (code 25) once, and the
// first table's page block holds its 12 rows (control 9/12, else 9/6).
TEST_F(ResultTables, DeformationPictureBeforeTheFirstTableOnly) {
  for (const int explanations : {1, 0}) {
    TearDown();
    SetUp();
    load(11);
    nopt3(strein, 1) = explanations;
    fixture::write_bytes(program_dir / "verf.101",
                         fixture::read_bytes(fs::path(QUENDRA_SOURCE_DIR) / "data" / "masks" / "verf.101"));
    int counter = 0;
    Kavo_ve(combination(1), 1, counter);
    Kavo_ve(combination(2), 2, counter);
    int pictures = 0;
    std::vector<std::string> blocks;
    for (const std::string& l : listing()) {
      if (l.rfind("\\  25", 0) == 0 && l.find("verf.101") != std::string::npos) ++pictures;
      if (l.rfind("\\   9", 0) == 0) blocks.push_back(collapsed(l.substr(1, 8)));
    }
    EXPECT_EQ(pictures, explanations) << explanations;
    EXPECT_EQ(blocks, (std::vector<std::string>{explanations == 1 ? "9 12" : "9 6", "9 6"})) << explanations;
    EXPECT_EQ(fs::exists(project / "verf.101"), explanations == 1) << explanations;
  }
}

// ---- the stress summary -----------------------------------------------------

// The check rows of the summary of 1.11 with the governing stress line's
// value replaced: a negative sigma 15 % above sigma R,d (-250.9 N/mm2) is
// compared by its magnitude: 250.9 against 218.2, ratio 1.15, ">" in column
// 34 and "zu groß" from column 59; a negative comparison stress of the same
// size is compared signed and never fails ("<", ratio -1.15).
TEST_F(ResultTables, StressCheckRowMarks) {
  struct Case {
    int slot;
    int value;  // stress 1-13 of the line
    std::string row;
    bool failed;
  };
  const Case cases[] = {
      {slot_sigma, 5, "Sigma 250.9 > 218.2 1.15 747", true},
      {slot_sigma_v, 13, "Sigma-Vergl. -250.9 < 218.2 -1.15 747", false},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    load(11);
    const CheckKindRecord kind = general.slot(c.slot);
    CombinationRecord record = combination(kind.combination + 1);
    StationRecord station;
    Sl_punkt(station, record.station_position + kind.station * record_size<arb8::Station>, 0, 0);
    SectionRecord section;
    Sl_quers(section, general.section_position + station.section * record_size<arb8::Section>);
    ASSERT_NEAR(section.values[value_SigRd] / 1000.0, 240.0 / 1.1, 0.01);
    const float stress = static_cast<float>(-1.15 * section.values[value_SigRd]);  // kN/m2
    const std::size_t at = static_cast<std::size_t>(kind.governing.line_position +
                                                    kind.line * record_size<arb8::StressLine> +
                                                    arb8::StressLine::values[static_cast<std::size_t>(c.value - 1)].offset);
    TearDown();
    SetUp();
    load(11, [&](std::string& bytes) {
      const std::uint32_t b = std::bit_cast<std::uint32_t>(stress);
      for (std::size_t k = 0; k < 4; ++k) bytes[at + k] = static_cast<char>((b >> (8 * k)) & 0xFF);
    });
    Kavo_sp(general);
    // the check row of the kind: its name, then a mark in column 34
    const std::string kind_name = c.row.substr(0, c.row.find(' ')) + " ";
    std::string found;
    for (const std::string& l : listing()) {
      const std::string text = platform::oem_to_utf8(l);
      if (collapsed(text).rfind(kind_name, 0) == 0 && text.size() > 34 && (text[33] == '<' || text[33] == '>'))
        found = text;
    }
    ASSERT_FALSE(found.empty()) << c.row;
    EXPECT_EQ(collapsed(found), c.failed ? c.row + " zu groß" : c.row);
    EXPECT_EQ(found[33], c.failed ? '>' : '<') << "column 34";
    if (c.failed) {
      EXPECT_EQ(found.substr(58), "zu groß") << "from column 59";
    }
  }
}

// ---- section values ----------------------------------------------------------

// The name line of a section: a rolled profile by its name; an automatic
// choice by the candidate that the calculation kept (the kernel's word of
// the general block), also when another profile of the family has the same
// area (IPE 270 given the values of IPE 300 in a copy of the library, ahead
// of it: a search by area would name it); without a candidate the line says
// that the profile cannot be named. A section of placed parts notes that
// its shear areas belong to separate parts.
TEST_F(ResultTables, SectionNameLines) {
  const fs::path shipped = fs::path(QUENDRA_SOURCE_DIR) / "data" / "qwerte_n.bib";
  struct Case {
    std::string name;
    int beam;
    bool twin_area;
    int candidate;  // -1: as the file holds it
    bool placed_parts;
    std::string line;
  };
  const Case cases[] = {
      {"rolled", 11, false, -1, false, "Querschnitt 1: IPE 300"},
      {"automatic", 15, false, -1, false, "Querschnitt 1: IPE 300 automatisch gewählt"},
      {"automatic, twin area", 15, true, -1, false, "Querschnitt 1: IPE 300 automatisch gewählt"},
      {"automatic, no candidate", 15, false, 0, false,
       "Querschnitt 1: automatisch gewählt, Profil nicht bestimmbar"},
      {"placed parts", 11, false, -1, true, "Querschnitt 1"},
  };
  const std::string remark = "Ay, Az: Schubflächen getrennter Teile ohne Verbindungsmittel";
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    fs::copy_file(shipped, program_dir / "qwerte_n.bib");
    load(c.beam);
    if (c.candidate >= 0) general.kernel_word = c.candidate;
    if (c.beam == 15) {
      ASSERT_EQ(general.kernel_word == 11, c.candidate < 0) << "IPE 300 is candidate 11";
    }
    if (c.twin_area) {
      ASSERT_EQ(records().open(section::library_unit, "qwerte_n.bib", platform::Status::Old,
                               platform::Form::Unformatted, platform::Access::Direct, section::library_record_length),
                0);
      section::Pr_lese(section::library_unit);
      const int family = quer_psk.sections[0].parts[0].family;
      const int ipe300 = section::candidate_record(family, 10), ipe270 = section::candidate_record(family, 9);
      platform::Text<16> name;
      section::Prnamles(name, ipe270, section::library_unit);
      ASSERT_EQ(name.trimmed(), "IPE 270");
      records().close(section::library_unit);
      std::string bytes = fixture::read_bytes(program_dir / "qwerte_n.bib");
      const auto record = [](int r) { return static_cast<std::size_t>(r - 1) * section::library_record_length; };
      bytes.replace(record(ipe270) + 16, 112, bytes.substr(record(ipe300) + 16, 112));
      fixture::write_bytes(program_dir / "qwerte_n.bib", bytes);
    }
    if (c.placed_parts) {
      quer_psk.sections[0].type_letter = 'G';
      quer_psk.sections[0].part_count = 2;
    }
    Kavo_qw(general);
    const std::vector<std::string> lines = text_lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end()) << c.name;
    EXPECT_EQ(std::find(lines.begin(), lines.end(), remark) != lines.end(), c.placed_parts) << c.name;
  }
}

}  // namespace
