// The input listing of a beam: the fixture beam's print list and sketch
// files byte for byte, and the cases that choose tables, sketches and the
// restraint columns of the supports.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "beam/input/input_listing.h"
#include "beam/input/system_sketch.h"
#include "beam/input/work_file.h"
#include "framework/core/file_open.h"
#include "framework/core/graphics_config.h"
#include "framework/core/print_list.h"
#include "framework/window/mask_reader.h"
#include "incl/comdru.h"
#include "incl/comfilgr.h"
#include "incl/commal.h"
#include "incl/compos.h"
#include "positions/loadbind.h"
#include "incl/quer_psk.h"
#include "beam/input/st_bd.h"
#include "beam/input/strein.h"
#include "platform/records/records.h"
#include "positions/bind_table.h"
#include "tests/beam/input/beam_fixture.h"
#include "tests/beam/input/beam_program_fixture.h"

namespace {

using namespace beam;
using beam_test::BeamProgram;
using platform::Text;
namespace fs = std::filesystem;

const fs::path golden = fs::path(QUENDRA_SOURCE_DIR) / "tests" / "beam" / "input" / "fixtures" / "listing";

class InputListing : public BeamProgram {
 protected:
  void SetUp() override {
    BeamProgram::SetUp();
    const fs::path masks = fs::path(QUENDRA_SOURCE_DIR) / "data" / "masks";
    fixture::write_bytes(program_dir / "proskaus.msk",
                         platform::utf8_to_oem(fixture::read_bytes(masks / "proskaus.msk")));
    // The print masks of the transferred loads lie in the product root.
    fixture::write_bytes(program_dir.parent_path() / "druqf.msk",
                         platform::utf8_to_oem(fixture::read_bytes(masks / "druqf.msk")));
    // The graphics configuration and the font of the drawings.
    set_entry(8, "C:\\QUENDRA\\P1W\\");
    comfilgr.group[7] = 8;
    fixture::write_bytes(program_dir / "bconf", framework::mask_grid_bconf());
    fixture::write_bytes(program_dir / "ZGRA.DAT",
                         fixture::read_bytes(fs::path(QUENDRA_SOURCE_DIR) / "data" / "fonts" / "ZGRA.DAT"));
    compos.position_number = 1;
    compos.position_name = Text<16>("1.07");
    compos.program_code = Text<5>("K.418");
    compos.file_counter = 0;
    commal.manager_state = 5;
    quer_psk = QuerPsk{};
    beam_test::fixture_beam(strein, quer_psk.sections);
    beam_test::write_fixture_profiles();
  }
  void TearDown() override {
    quer_psk = QuerPsk{};
    comdru = Comdru{};
    comfilgr = Comfilgr{};
    BeamProgram::TearDown();
  }

  // The input as the work file "ARB1", the listing of mode 1 into the
  // print list "liste"; its bytes.
  std::string listing() {
    const int unit = commal.unit_work_files;
    int status = 0;
    framework::Openan(unit, status, 4, "ARB1", framework::open_unknown, framework::form_unformatted,
                      framework::access_sequential, 0, 0);
    EXPECT_EQ(write_input(unit), 0);
    framework::Closan(unit, status);
    comdru.record_unit = 10;
    platform::records().open(10, "liste", platform::Status::Unknown, platform::Form::Formatted,
                             platform::Access::Sequential);
    status = 0;
    const SupportValues none{};
    try {
      Kavoi(status, 1, none, none);
    } catch (const fixture::Stopped& s) {
      ADD_FAILURE() << "stopped " << s.exit_code << ": " << testing::PrintToString(box_texts());
    }
    int unused = 0;
    framework::Zeilzn(2, 0, unused, 1, " ");
    platform::records().close(10);
    EXPECT_EQ(status, 0);
    return fixture::read_bytes(program_dir / "liste");
  }
  static std::vector<std::string> lines_of(const std::string& bytes) {
    std::vector<std::string> lines;
    std::istringstream in(bytes);
    for (std::string l; std::getline(in, l);) {
      if (!l.empty() && l.back() == '\r') l.pop_back();
      lines.push_back(l);
    }
    return lines;
  }
  // The line after the control record with this text, or "".
  static std::string after(const std::vector<std::string>& lines, const std::string& heading, int n) {
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (lines[i].find(heading) != std::string::npos && i + static_cast<std::size_t>(n) < lines.size())
        return lines[i + static_cast<std::size_t>(n)];
    return "";
  }
  static int count_of(const std::vector<std::string>& lines, const std::string& text) {
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(text, 0) == 0; }));
  }
  std::vector<std::string> drawing_files() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(project))
      if (e.path().filename().string().rfind("dat0001.1", 0) == 0) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

// The fixture beam: every table, the own grade values, the sketches of the
// chosen actions; the print list and each drawing file as stored.
TEST_F(InputListing, TheFixtureBeamGivesItsGoldenPrintList) {
  strein.Istr[0] = 7;
  strein.Rstr[0] = 2.05e8f, strein.Rstr[24] = 7.9e7f, strein.Rstr[1] = 235000, strein.Rstr[2] = 360000;
  strein.Rstr[3] = 78.5f, strein.Rstr[16] = 1.2e-5f;
  strein.Istr[14] = 2;                 // own divisions
  strein.Lager3[1].section_above = 0;  // the upper column by A, I and E
  strein.Istr[49] = 4;                 // combinations
  strein.Last[2] = {2, 0, Text<3>("Z"), 't', 1.0f, 0.0f, 0.0f, 2.0f, 20.0f, 5.0f};
  strein.Last[3] = {1, 1, Text<3>("ZSD"), 'M', 3.0f, 0.0f, 0.0f, 0.0f, 7.5f, 0.0f};
  strein.Istr[8] = 4;
  strein.Feld[0].Voutyp = {'U', 'Z'}, strein.Feld[0].Sprtyp = {'B', 'Z'}, strein.Feld[0].Lochtyp = {'Z', 'E'};
  const std::string bytes = listing();
  EXPECT_EQ(bytes, fixture::read_bytes(golden / "fixture_beam.lst"));
  const std::vector<std::string> files = drawing_files();
  // In the output state the drawings of the position are numbered from 102.
  ASSERT_EQ(files, (std::vector<std::string>{"dat0001.102"}));
  for (const std::string& f : files) EXPECT_EQ(fixture::read_bytes(project / f), fixture::read_bytes(golden / f)) << f;
}

// A point load whose value is an own value of the load transfer shows the
// cell's marker at the end of its value field (columns 46-55) in place of
// the value; the free cells of the other loads change nothing.
TEST_F(InputListing, TheBindMarkerOfAPointLoad) {
  load_bind = LoadBind{};
  positions::Lwinit(0, 1, 50, 3);
  IBindStruct own;
  own.marker = -1;
  own.own_value = -40.0;
  own.factor = 1.0;
  *positions::bind_cell(1, 2, 1) = own;  // load 2, a force
  positions::Lwsichern(0);
  positions::Lwverwerfen();
  const auto lines = lines_of(listing());
  const std::string row = after(lines, "Belastungen", 9);
  ASSERT_GE(row.size(), 56u) << row;
  EXPECT_EQ(row.substr(0, 16), "   2  YPD P   2 ");
  EXPECT_EQ(row.substr(45, 10), std::string("        \x9a") + "1") << row;
  EXPECT_EQ(after(lines, "Belastungen", 8).substr(45, 10), "     12.50");
}

// The batch listing of the result program lists the data in memory and
// gives a column support given by its section the stiffnesses it was
// handed (node 2 of the fields: axial 1250 MN/m, rotational 33.5 MNm).
TEST_F(InputListing, TheBatchListingTakesTheColumnStiffnessesItIsGiven) {
  // The batch list of the run: this one position, started.
  fixture::write_bytes(program_dir / "stap", "1.07            K.418   1   0" + std::string(7, ' '));
  comdru.record_unit = 10;
  platform::records().open(10, "liste", platform::Status::Unknown, platform::Form::Formatted,
                           platform::Access::Sequential);
  SupportValues values_1{}, values_2{};
  values_1[1] = {0.0f, 33.5f};
  values_2[1] = {0.0f, 1250.0f};
  int status = 0;
  try {
    Kavoi(status, 2, values_1, values_2);
  } catch (const fixture::Stopped& s) {
    ADD_FAILURE() << "stopped " << s.exit_code << ": " << testing::PrintToString(box_texts());
  }
  platform::records().close(10);
  const auto lines = lines_of(fixture::read_bytes(program_dir / "liste"));
  const std::string row = after(lines, "Auflager in z-Richtung", 5);
  ASSERT_GE(row.size(), 48u) << row;
  EXPECT_EQ(row.substr(0, 24), "   2       6.000       9") << row;
  EXPECT_EQ(row.substr(30, 18), "  1250.00    33.50") << row;
}

// The grade's name from its word; the own values (and those of a word
// that names no grade) listed with their values in N/mm².
TEST_F(InputListing, TheGradeAndItsValues) {
  struct Case {
    int grade;
    const char* name;
    bool values;
  };
  const Case cases[] = {{1, "St 37-2", false},
                        {2, "St 52-3", false},
                        {3, "Feinkornbaustahl StE 355", false},
                        {6, "Vergütungsstahl C 35 N", false},
                        {7, "eigene Werte", true},
                        {0, "eigene Werte", true}};
  for (const Case& c : cases) {
    beam_test::fixture_beam(strein, quer_psk.sections);
    strein.Istr[0] = c.grade;
    strein.Rstr[1] = 235000;
    const auto lines = lines_of(listing());
    const std::string werkstoff = after(lines, platform::utf8_to_oem("Berechnung nach"), 2);
    const std::string name = platform::utf8_to_oem(c.name);
    EXPECT_EQ(std::string(platform::trim_right_blanks(werkstoff)), " Werkstoff" + std::string(20, ' ') + name)
        << c.grade;
    const std::string next = after(lines, platform::utf8_to_oem("Berechnung nach"), 5);
    EXPECT_EQ(next.find("235.0 N/mm2") != std::string::npos, c.values) << c.grade << ": " << next;
  }
}

// With one common division the system table has only the field columns
// and its one-line head.
TEST_F(InputListing, OneCommonDivisionShowsOnlyTheFieldColumns) {
  strein.Istr[14] = 1;
  const auto lines = lines_of(listing());
  const std::string row_1 = after(lines, "Statisches System  L", 7);
  ASSERT_GE(row_1.size(), 26u) << row_1;
  EXPECT_EQ(row_1.substr(0, 26), "   1     6.000    12     1");
  EXPECT_EQ(row_1.find_first_not_of(' ', 26), std::string::npos) << row_1;
  EXPECT_EQ(after(lines, "Statisches System  L", 3).substr(0, 27),
            platform::utf8_to_oem("  Nr     Länge Elem.   Qs. "));
}

// A table of field details is written only when a field has its flag.
TEST_F(InputListing, DetailTablesOnlyWhenAFlagIsSet) {
  struct Case {
    const char* heading;
    int Feldsatz::*flag;
  };
  const Case cases[] = {{"Vouten", &Feldsatz::Vouflag},
                        {"Absätze", &Feldsatz::Absflag},
                        {"Querschnittswechsel", &Feldsatz::Sprflag},
                        {"Lochbereiche", &Feldsatz::Lochflag}};
  const auto with = lines_of(listing());
  for (const Case& c : cases) {
    bool found = false;
    for (const auto& l : with) found = found || l.find(platform::utf8_to_oem(c.heading)) != std::string::npos;
    EXPECT_TRUE(found) << c.heading;
  }
  for (auto& f : strein.Feld) {
    for (const Case& c : cases) f.*(c.flag) = 0;
  }
  const auto without = lines_of(listing());
  for (const Case& c : cases) {
    bool found = false;
    for (const auto& l : without) found = found || l.find(platform::utf8_to_oem(c.heading)) != std::string::npos;
    EXPECT_FALSE(found) << c.heading;
  }
}

// Which sketches and section pictures the check options ask for: one
// picture group (27/15 .. 25/0) per sketch, the section pictures only
// with the pictures chosen.
TEST_F(InputListing, TheCheckOptionsChooseTheSketches) {
  struct Case {
    const char* what;
    int preset, section_pictures, per_action, all_actions;
    std::array<int, 2> chosen;
    int sketches;
    bool section_picture;
  };
  const Case cases[] = {
      {"all pictures: one sketch per action", 1, 0, 0, 0, {0, 0}, 2, true},
      {"no pictures", 2, 1, 1, 1, {1, 1}, 0, false},
      {"own choice, action 2 only", 3, 0, 1, 0, {0, 1}, 1, false},
      {"own choice, both actions, with sections", 3, 1, 1, 0, {1, 1}, 2, true},
      {"own choice, all actions in one", 3, 0, 1, 1, {0, 0}, 1, false},
      {"own choice, the choice selects nothing", 3, 0, 0, 0, {1, 1}, 0, false},
  };
  for (const Case& c : cases) {
    beam_test::fixture_beam(strein, quer_psk.sections);
    strein.Nopt2[0] = c.preset, strein.Nopt2[1] = c.section_pictures, strein.Nopt2[2] = c.per_action;
    strein.Nopt2[8] = c.all_actions;
    strein.Nopt3[1] = c.chosen[0], strein.Nopt3[2] = c.chosen[1];
    for (const auto& f : drawing_files()) fs::remove(project / f);
    compos.file_counter = 0;
    const int shown = strein.Istr[50];
    const auto lines = lines_of(listing());
    EXPECT_EQ(count_of(lines, "\\  27  15  1180 6 8 24 0"), c.sketches) << c.what;
    EXPECT_EQ(count_of(lines, "\\   9  25"), c.sketches) << c.what;
    // Section pictures are picture records that are no sketches.
    const int pictures = count_of(lines, "\\  25   0");
    EXPECT_EQ(pictures > c.sketches, c.section_picture) << c.what;
    EXPECT_EQ(strein.Istr[50], shown) << c.what << ": the shown action restored";
  }
}

// One sketch per action with the self weight switched on: its action
// (number 0, first in the table) has the heading "EW: Eigengewicht", the
// others their number and name.
TEST_F(InputListing, TheSelfWeightSketchIsHeadedEigengewicht) {
  strein.Istr[21] = 1;
  strein.Rstr[3] = 78.5f;
  strein.Einw[2] = strein.Einw[1];
  strein.Einw[1] = strein.Einw[0];
  strein.Einw[0] = {0, Text<16>("Eigengewicht"), Text<2>("G "), 1.35f, 1.0f, 0, 1.0f, 1.0f};
  strein.Istr[44] = 3;
  strein.Nopt2[0] = 1;  // every picture: one sketch per action
  strein.Nopt2[8] = 0;
  const auto lines = lines_of(listing());
  std::vector<std::string> headings;
  for (const std::string& l : lines)
    if (l.find("Einwirkungsdefinition") != std::string::npos) headings.push_back(l.substr(l.find("Einwirkungsdefinition")));
  EXPECT_EQ(headings, (std::vector<std::string>{"Einwirkungsdefinition      EW: Eigengewicht",
                                                "Einwirkungsdefinition      EW:    1 Ausbau",
                                                "Einwirkungsdefinition      EW:    2 Verkehr"}));
  // the shown action 0 without the self weight: no label
  strein.Istr[50] = 0;
  EXPECT_EQ(Ss_ewtext(), std::string(" EW: Eigengewicht ") + std::string(62, ' '));
  strein.Istr[21] = 0;
  EXPECT_EQ(Ss_ewtext(), std::string(80, ' '));
}

// The restraint columns of a support row (columns 31-39 and 40-48).
TEST_F(InputListing, RestraintColumnsOfASupport) {
  Lagersatz none;
  Lagersatz by_section;
  by_section.below = 1, by_section.section_below = 3;
  Lagersatz own;
  // E A / L = 210000 * 0.01 / 3 = 700 MN/m; 4 E I / L = 4 * 210000 * 2e-5 / 3 = 5.6 MNm.
  own.below = 1, own.length_below = 3, own.area_below = 0.01f, own.I_below = 2e-5f, own.E_below = 210000,
  own.rigid_below = 1;
  struct Case {
    int type;
    float spring_1, spring_2;
    int mode;
    const Lagersatz* columns;
    const char* first;
    const char* second;
  };
  const Case cases[] = {
      {0, 0, 0, 1, &none, "     1   ", "     1   "},       {1, 0, 0, 1, &none, "     0   ", "     1   "},
      {2, 0, 0, 1, &none, "     1   ", "     0   "},       {3, 0, 0, 1, &none, "     0   ", "     0   "},
      {4, 0, 7, 1, &none, "     0   ", "WRITTEN_2"},       {4, 5, 0, 1, &none, "WRITTEN_1", "     0   "},
      {5, 5, 7, 1, &none, "     0   ", "WRITTEN_2"},       {6, 5, 7, 1, &none, "WRITTEN_1", "     0   "},
      {7, 5, 7, 1, &none, "     1   ", "WRITTEN_2"},       {8, 5, 7, 1, &none, "WRITTEN_1", "     1   "},
      {9, 0, 0, 1, &by_section, "   stiele", "   stiele"}, {9, 0, 0, 2, &by_section, "     2.25", "    12.50"},
      {9, 0, 0, 1, &own, "   700.00", "     5.60"},
  };
  // The format of the column stiffnesses is line 21 of the current mask.
  framework::rdmsk(st_bd.listing_mask_file, 31);
  for (const Case& c : cases) {
    std::string line(80, ' ');
    line.replace(30, 9, "WRITTEN_1");
    line.replace(39, 9, "WRITTEN_2");
    Kavoi1lag(line, c.type, c.spring_1, c.spring_2, 31, 40, c.mode, 12.5f, 2.25f, *c.columns);
    EXPECT_EQ(line.substr(30, 9), c.first) << "type " << c.type;
    EXPECT_EQ(line.substr(39, 9), c.second) << "type " << c.type;
  }
}

}  // namespace
