// The input listing of the fixture wall, written through the position data
// (Datout, Datinp): the list file and the print list it is converted into
// against golden files (their lines were checked by hand against the
// columns and formats of the sections), and the edge cases of the sections
// as a table of changes to the fixture.
#include "wall/plot/input_listing.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/system/codepage.h"
#include "tests/wall/plot/plot_fixture.h"
#include "tests/wall/plot/wall_pictures_fixture.h"
#include "wall/model/position_data.h"
#include "wall/plot/system_picture.h"

namespace {

using plot_test::PlotProject;
namespace fs = std::filesystem;

const fs::path fixtures = fs::path(QUENDRA_SOURCE_DIR) / "tests" / "wall" / "plot" / "fixtures";
// Units 12 and 10 carry the position data and the print list. take() closes unit 12 after the
// writing and again after the reading, so the next call can open it anew.
constexpr int data_unit = 12;
constexpr int print_unit = 10;

// A file that cannot be opened gives an empty string and no error here; the failure then shows
// only in the tests that use the texts. The golden files rest on this wording too, so a changed
// text in kuvi.txt can change them.
std::string shipped_texts() {
  std::ifstream in(fs::path(QUENDRA_SOURCE_DIR) / "data" / "texts" / "kuvi.txt");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The tests work on the global records kuvicm, gracom and comdru: a test first sends its model
// through take(), then lets Geninp list whatever kuvicm holds.
class InputListing : public PlotProject {
 protected:
  void SetUp() override {
    PlotProject::SetUp();
    load_texts(shipped_texts());
    gracom.picture_pens = {1, 2, 3, 4, 5, 6, 7, 8};
    gracom.list_unit = plot_test::list_unit;
  }

  // The model through its position data, as both programs read it.
  void take(const Kuvicm& model) {
    kuvicm = model;
    const std::string file = "C:\\QUENDRA\\W1\\D1\\Wanddat";
    // The table test calls take() once for each case under the same file name, so the status has
    // to accept a file that is already there.
    platform::records().open(data_unit, file, platform::Status::Unknown, platform::Form::Unformatted,
                             platform::Access::Sequential);
    // A failed ASSERT returns from take() alone, which is why take() has to be void; the calling
    // test runs on after it.
    ASSERT_EQ(wall::Datout(data_unit, 1), 0);
    platform::records().close(data_unit);
    // Clearing the record between writing and reading keeps values that the file does not carry
    // from surviving in memory; the listing then shows only what Datinp brought back.
    kuvicm = Kuvicm{};
    platform::records().open(data_unit, file, platform::Status::Old, platform::Form::Unformatted,
                             platform::Access::Sequential);
    int status = 0;
    ASSERT_TRUE(wall::Datinp(data_unit, status).ok());
    platform::records().close(data_unit);
    // The list unit has to be set after the clearing above, which would otherwise wipe it out
    // before Geninp runs.
    kuvicm.Unit2 = plot_test::list_unit;
  }

  // The list file of Geninp in the calculation program's mode, its lines in UTF-8.
  std::vector<std::string> calculation_listing() {
    // No print list is opened for mode 2; the lines are taken from the list file itself and turned
    // from the OEM code page into UTF-8, the encoding of the expected texts in this source.
    wall::Geninp(2);
    return utf8(list_lines());
  }

  // The lines in UTF-8 without their trailing blanks.
  static std::vector<std::string> utf8(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& l : lines) {
      const std::string u = platform::oem_to_utf8(l);
      // In a line of blanks nothing is found and npos comes back; npos + 1 wraps round to 0, so
      // the line becomes empty. For "ab  " the last position is 1 and two characters are kept.
      out.push_back(u.substr(0, u.find_last_not_of(' ') + 1));
    }
    return out;
  }

  // The bytes are compared as written, code page and line ends included. The check is not fatal,
  // so one run reports and stores both the list file and the print list when both differ.
  void expect_fixture(const std::string& bytes, const std::string& name) {
    const bool same = bytes == fixture::read_bytes(fixtures / name);
    EXPECT_TRUE(same) << name << " differs; the new one is in the build folder";
    if (!same) {
      fs::create_directories(fs::path(QUENDRA_BINARY_DIR) / "wall_plot");
      fixture::write_bytes(fs::path(QUENDRA_BINARY_DIR) / "wall_plot" / name, bytes);
    }
  }
};

TEST_F(InputListing, FixtureWallGivesTheGoldenListAndPrintList) {
  take(pictures_test::fixture_wall());
  // The print list's unit must be known and open before Geninp(1) runs, because that call also
  // converts the finished list into it.
  comdru.record_unit = print_unit;
  platform::records().open(print_unit, "C:\\QUENDRA\\W1\\D1\\liste", platform::Status::Unknown,
                           platform::Form::Formatted, platform::Access::Sequential);
  wall::Geninp(1);
  // Closed here so that the file is complete when its bytes are read below; the list file is
  // closed by Geninp itself.
  platform::records().close(print_unit);
  EXPECT_FALSE(platform::records().inquire(plot_test::list_unit).opened) << "mode 1 closes the list file";
  EXPECT_EQ(gracom.plot_mode, 0) << "the plot mode given back";
  expect_fixture(fixture::read_bytes(program_dir / "ARB2"), "input_listing.arb2");
  expect_fixture(fixture::read_bytes(project / "liste"), "input_listing.liste");
  // Two drawings: the design sections and the system.
  EXPECT_EQ(gracom.drawing_count, 2);
  EXPECT_TRUE(wall::picture_notes().empty());

  // A few lines worked out from the formats by hand.
  const std::vector<std::string> lines = utf8(lines_of(fixture::read_bytes(program_dir / "ARB2")));
  // Whole lines are compared, so leading blanks and column positions count; only trailing blanks
  // have been removed.
  const auto has = [&lines](const std::string& text) {
    return std::find(lines.begin(), lines.end(), text) != lines.end();
  };
  // The number 4 fills columns 1 to 5, 4.00 ends in column 18 and the zero in column 29, printed
  // as .00 without a leading digit.
  EXPECT_TRUE(has("    4         4.00        .00")) << "(I5), (F10.2) at 9, (F10.2) at 20";
  EXPECT_TRUE(has("Sohlfuge von Punkt      4 bis Punkt    5"));
  EXPECT_TRUE(has("  1 Kiessand, mitteldich            1.50      3.00")) << "the name cut to 20 characters";
  EXPECT_TRUE(has("  0                               -10.00      1.00")) << "the terrain has no name in the file";
  // The last column is in exponent form with the mantissa below one: 30000 stands as .300E+05.
  EXPECT_TRUE(has("   2     19.00   11.00     5.00   27.50  18.00     .00  .300E+05"));
  EXPECT_TRUE(has("    1.50      4.50      -50.00     15.00      ja          6.00"));
  EXPECT_TRUE(has("           3.00       8.00      10.00               ja"));
  EXPECT_TRUE(has("Betongüte          B 25"));
  EXPECT_TRUE(has("     3.50     0     0    4.0    4.5"));
  EXPECT_TRUE(has("Lasten mit Kennung veränderlich werden angesetzt"));
}

TEST_F(InputListing, SectionsFollowTheirSwitchesAndOptions) {
  using Change = std::function<void(Kuvicm&)>;
  struct Case {
    const char* what;
    Change change;
    // Both lists hold whole lines. An absent entry has to be spelled exactly like the line it
    // rules out, for a mere part of that line would never match and the check would pass
    // unnoticed.
    std::vector<std::string> present, absent;
  };
  const Case cases[] = {
      {"groundwater option 2 with its switch 1: no groundwater section",
       [](Kuvicm& m) { m.Opt(1) = 2; }, {"Bodenkennwerte"}, {"Grundwasser"}},
      {"no line and no strip loads: not even the page heading",
       [](Kuvicm& m) { m.Opt(3) = 2, m.Opt(4) = 2; }, {"Anker"}, {"Lasten auf dem Gelände", "Linienlasten"}},
      {"design code 1: no design section, no design drawing",
       [](Kuvicm& m) { m.Ibem = 1; }, {"Systemskizze"}, {"Stahlbetonbemessung", "Bemessungsschnitte"}},
      {"design code 3, concrete grade 7 of 25.7: B and the integer part",
       [](Kuvicm& m) { m.Ibem = 3, m.Ibo(1) = 7, m.Bmat(1) = 25.7f; },
       {"Bemessung nach ÖNORM B 4200", "Betongüte          B 25", "Sicherheit      1.70"}, {}},
      {"an anchor of kind 2 shows no length",
       [](Kuvicm& m) { m.Ankint(1) = 2; }, {"    1.50      4.50      -50.00     15.00      nein"}, {}},
      {"design code 4: its options",
       [](Kuvicm& m) {
         m.Ibem = 4, m.Ibo(1) = 1, m.Ibo(2) = 2, m.Ibo(3) = 2;
         // The two angles differ so that an exchange would show: Bv47(2) is printed as theta 45.00
         // and Bv47(1) as alpha 90.00.
         m.Ib47(1) = 2, m.Ib47(2) = 3, m.Ib47(3) = 1, m.Ib47(4) = 2, m.Bv47(1) = 90.0f, m.Bv47(2) = 45.0f;
       },
       {"Betongüte          fcd 10,0 / fctm 1,9 / tauRd 0,22 N/mm²", "Stahl Biegung      BSt 420, fyd 365 N/mm²",
        "   Betondruckzone       Rechteckblock", "   Bewehrung            unsymmetrisch, dazu die symmetrische Bewehrung",
        "   Neigung der Druckstreben      vorgegeben", "   Druckstrebenwinkel theta [Grad]         45.00",
        "   Platte als Bauteil der Querkraftbemessung", "         (Mindestbügel nach ÖNORM B 4700)",
        "   Neigung der Bügel alpha [Grad]          90.00"},
       {}},
      {"a given resultant in place of the earth pressure",
       [](Kuvicm& m) { m.Opt(10) = 2; },
       {"Vorgegebene Resultierende", "Lage x auf der Sohle [m]            2.00",
        "      Vertikalkraft V [kN/m]     1000.00"},
       {"Erddruckberechnung"}},
      {"the automatic search of the slip circles",
       [](Kuvicm& m) { m.Opt(7) = 2, m.Bv7 = 0.5f; },
       {"Gleitkreismittelpunkte: automatische Suche", "Suchschrittweite [m]       .50"}, {"Raster der Mittelpunkte"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a new fixture wall, so changes do not add up from case to case.
    Kuvicm m = pictures_test::fixture_wall();
    c.change(m);
    take(m);
    const std::vector<std::string> lines = calculation_listing();
    // back() on an empty vector is undefined, so an empty listing must end the test here.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "$AUSO") << "mode 2 ends with the results marker";
    for (const std::string& p : c.present)
      EXPECT_NE(std::find(lines.begin(), lines.end(), p), lines.end()) << "missing: " << p;
    for (const std::string& a : c.absent)
      EXPECT_EQ(std::find(lines.begin(), lines.end(), a), lines.end()) << "present: " << a;
  }
}

TEST_F(InputListing, EverySwitchOffLeavesOnlyTheResultsMarker) {
  Kuvicm m = pictures_test::fixture_wall();
  // The value 2 switches a section off. The comparison below is with the complete list, so a stray
  // heading or blank line fails as well.
  for (int k = 1; k <= 40; ++k) m.Listschalter(k) = 2;
  take(m);
  EXPECT_EQ(calculation_listing(), std::vector<std::string>{"$AUSO"});
}

TEST_F(InputListing, EveryTextOfTheListingIsInTheSource) {
  // The wording is ours; the numbers are those the sections call.
  wall::NumberedTexts texts;
  std::string error;
  ASSERT_TRUE(wall::read_text_source(shipped_texts(), texts, error)) << error;
  // These numbers are kept by hand: a text newly used by a section is checked only once its number
  // is added here.
  std::vector<int> asked = {42, 44, 45, 66, 83, 84, 86, 104, 110, 113, 114, 115, 155, 243, 356, 373, 375, 391,
                            399, 400, 403, 406, 407, 408, 411, 414, 416, 417, 420, 422, 423, 426, 427, 433, 435,
                            442, 443, 444, 445, 446, 448, 449, 450, 454, 456, 457, 458, 526, 558, 559, 560, 561,
                            562, 585, 603, 625, 626, 667, 670, 685, 686, 710, 711, 712, 759, 760, 761, 762, 763,
                            764, 765, 766, 767, 806, 807, 810, 811, 812, 813, 819, 820, 821, 824, 827, 828, 833,
                            834, 835, 838, 839, 843, 845, 846, 851, 852, 853, 854, 855, 856, 857, 858, 859, 860,
                            861, 970, 971};
  // For numbers formed from a base and an option, the range has to span the option's values:
  // Opt(6) from 1 to 3 gives 126 to 128. A further option value needs a wider range.
  const auto range = [&asked](int first, int last) {
    for (int n = first; n <= last; ++n) asked.push_back(n);
  };
  range(126, 128);  // 125 + Opt(6)
  range(142, 143);  // 141 + Opt(7)
  range(438, 441);  // 437 + Bi5
  range(627, 629);  // 626 + Opt(20)
  range(689, 692);  // 688 + Opt(19)
  range(755, 758);  // 754 + Ibem
  range(768, 788);  // the grades of the three codes (789 + grade from 790)
  range(790, 800);
  range(822, 823);
  range(829, 832);
  range(836, 837);
  range(915, 917);
  for (const int n : asked) {
    const auto it = texts.find(n);
    // A number that is present with an empty text counts as missing too; the end of the map is
    // tested first, before the entry is looked into.
    EXPECT_TRUE(it != texts.end() && !it->second.empty()) << "text " << n << " missing";
  }
}

}  // namespace
