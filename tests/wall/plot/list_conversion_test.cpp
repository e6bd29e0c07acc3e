// The list conversion on a fixture list file: 150 lines of text with a page
// heading, a table, two drawing blocks and the results marker become the
// print list and two drawing files, byte for byte against their fixtures;
// the progress message twice; records that cannot be read are passed over
// with a protocol note.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "framework/core/print_list.h"
#include "tests/wall/plot/plot_fixture.h"
#include "wall/plot/list_conversion.h"

namespace {

using plot_test::PlotProject;
namespace fs = std::filesystem;

const fs::path fixtures = fs::path(QUENDRA_SOURCE_DIR) / "tests" / "wall" / "plot" / "fixtures";

class ListConversion : public PlotProject {
 protected:
  void SetUp() override {
    PlotProject::SetUp();
    load_texts("708 Eingabeliste  x100:\n709 Ergebnisliste x100:\n");
    // What the conversion shows: the message line's texts.
    wall::plot_screen().Lmprin = [this](int, int, int, int, int length, std::string_view text, int) {
      shown.emplace_back(text.substr(0, static_cast<std::size_t>(length)));
    };
    gracom.device_code = 3;
    gracom.list_unit = plot_test::list_unit;
    comdru.record_unit = 10;
  }

  // Converts the list file (its bytes as "ARB2") into the print list "liste"
  // of the project directory; the print list's bytes.
  std::string convert(const std::string& list, int mode) {
    fixture::write_bytes(program_dir / "ARB2", list);
    fs::remove(project / "liste");
    int status = 0;
    framework::Openan(plot_test::list_unit, status, 4, "ARB2", framework::open_old, framework::form_formatted,
                      framework::access_sequential, 0, 4);
    platform::records().open(10, "C:\\QUENDRA\\W1\\D1\\liste", platform::Status::Unknown,
                             platform::Form::Formatted, platform::Access::Sequential);
    wall::Ausdru(mode);
    platform::records().close(10);
    platform::records().close(plot_test::list_unit);
    return fixture::read_bytes(project / "liste");
  }

  // The file compared with its fixture; a differing file is left in the
  // build folder to be looked at.
  void expect_fixture(const std::string& bytes, const std::string& name) {
    const bool same = bytes == fixture::read_bytes(fixtures / name);
    EXPECT_TRUE(same) << name;
    if (!same) fixture::write_bytes(fs::path(QUENDRA_BINARY_DIR) / "wall_plot" / name, bytes);
  }

  std::vector<std::string> shown;
};

TEST_F(ListConversion, FixtureListIntoThePrintListAndTwoDrawingFiles) {
  const std::string list = convert(fixture::read_bytes(fixtures / "wandliste"), 1);
  // The print list: the count 3 as control 9; the page heading as control
  // 30; 150 text lines ("$X..." and "$35" among them as text); the table
  // 13, head lines, 14, rows, 9 with 3 for "$-3" with the table still
  // open, 15 at the first "$ 1", nothing at the second, 9 with 5; two
  // blanks, then the five picture records of drawing file 101; the line
  // after it; control 23 for the results; 20 lines; drawing file 102.
  expect_fixture(list, "druckliste");
  expect_fixture(fixture::read_bytes(project / "dat0001.101"), "dat0001.101");
  expect_fixture(fixture::read_bytes(project / "dat0001.102"), "dat0001.102");
  EXPECT_EQ(gracom.drawing_count, 2);
  EXPECT_EQ(gracom.plot_mode, 0);  // the player leaves drawing mode on

  // Lines counted from 1: after 99 text lines the count passes 100 (first
  // message); 51 text lines and 12 table lines leave 64, the first drawing
  // block 164, and the line after it passes 100 again (second message);
  // 20 lines and the second block end at 185, with no further line.
  const std::vector<std::string> progress = {"Eingabeliste  x100:    1", "Eingabeliste  x100:    2"};
  EXPECT_EQ(shown, progress);

  // The line of asterisks and the polygon of 101 points are passed over.
  ASSERT_EQ(wall::protocol_notes().size(), 2u);
  EXPECT_NE(wall::protocol_notes()[0].find("$PLOT ****"), std::string::npos);
  EXPECT_NE(wall::protocol_notes()[1].find("101 Punkten"), std::string::npos);
}

TEST_F(ListConversion, TableRecordsAndCounts) {
  // Lines of the list file -> control records of the print list
  // ("\code sub-code length text"); plain lines as they stand.
  struct Case {
    std::vector<std::string> list;
    std::vector<std::string> print;
  };
  const Case cases[] = {
      {{"$TBON", "Kopf", "$TBOF", "Zeile", "$ 1", "$ 1", "$ 5"},
       {"\\  13   0   1 ", "Kopf", "\\  14   0   1 ", "Zeile", "\\  15   0   1 ", "\\   9   5   1 "}},
      // A negative count keeps the table open.
      {{"$TBON", "$TBOF", "$-3", "$ 2"}, {"\\  13   0   1 ", "\\  14   0   1 ", "\\   9   3   1 ",
                                           "\\  15   0   1 ", "\\   9   2   1 "}},
      {{"$AUSO", "$UEBER", "  Erddruck   "}, {"\\  23   2   1 ", "\\  30   0  10  Erddruck"}},
      {{"$29", "$30", "$Text", "   "}, {"\\   9  29   1 ", "$30", "$Text", " "}},
      {{}, {}},  // an empty list file: an empty print list
  };
  for (const Case& c : cases) {
    txtvel.table_open = 0;
    std::string list;
    for (const std::string& l : c.list) list += line72(l) + "\r\n";
    const std::vector<std::string> print = lines_of(convert(list, 2));
    EXPECT_EQ(print, c.print) << (c.list.empty() ? "" : c.list.front());
  }
}

TEST_F(ListConversion, TheTableFlagLastsFromOneConversionToTheNext) {
  convert(line72("$TBON") + "\r\n", 1);
  EXPECT_EQ(lines_of(convert(line72("$ 1") + "\r\n", 2)), std::vector<std::string>{"\\  15   0   1 "});
}

TEST_F(ListConversion, ABlockCutByTheEndOfTheFileIsClosedAndEmbedded) {
  const std::string list = line72("$GRAPH") + "\r\n" + line72("$PLOTA    22     1") + "\r\n" +
                           line72("$SCALE  .00000000E+00  .10000000E+02  .00000000E+00  .50000000E+01") + "\r\n";
  const std::vector<std::string> print = lines_of(convert(list, 2));
  // The two blanks, then the picture records: window 80 10 10 20 0; cells
  // 1 22 79 3 25 80; the end of the set; 20 lines kept free; the file name.
  EXPECT_EQ(print, (std::vector<std::string>{"  ", "\\  27  15  15 80 10 10 20  0",
                                             "\\  27   5  18  1 22 79  3 25 80", "\\  27  99   1 ",
                                             "\\  24  20   1 ", "\\  25   0  11dat0001.101"}));
  // The drawing file holds the frame of the plot area.
  EXPECT_NE(fixture::read_bytes(project / "dat0001.101").find("ANFANG METAFILE"), std::string::npos);
}

}  // namespace
