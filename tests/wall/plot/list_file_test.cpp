// The list file "Wandliste": the lines of the writers and the plot records
// of the primitives in list mode, each line of 72 characters, against lines
// edited by hand from the formats (E15.8 and F10.3 of the classic run time
// without a zero before the point).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/wall/plot/plot_fixture.h"
#include "wall/plot/plot_primitives.h"

namespace {

using plot_test::PlotProject;

class ListFile : public PlotProject {
 protected:
  void SetUp() override {
    PlotProject::SetUp();
    load_texts(
        "1 Eingabedaten\n"
        "2   Bodenschichten\n"
        "3     Nr.  Höhe\n"
        "4   Schicht   Wichte  Reibung\n");
    open_list();
  }
  // The lines written, each of them 72 characters.
  std::vector<std::string> written() {
    std::vector<std::string> lines = list_lines();
    for (const std::string& l : lines) EXPECT_EQ(l.size(), 72u) << "[" << l << "]";
    return lines;
  }
  std::vector<std::string> expected(std::initializer_list<std::string> texts) {
    std::vector<std::string> lines;
    for (const std::string& t : texts) lines.push_back(line72(platform::utf8_to_oem(t)));
    return lines;
  }
};

TEST_F(ListFile, LinesOfTheWriters) {
  std::string text = "Schicht 1 Ton";
  wall::DRZEIL(text, 9);
  EXPECT_EQ(text, "Schicht 1" + std::string(71, ' '));  // the caller's buffer is blanked from column 10
  std::string none = "weg";
  wall::DRZEIL(none, 0);
  std::string long_text;
  for (int i = 0; i < 80; ++i) long_text += static_cast<char>('0' + i % 10);
  wall::DRZEIL(long_text, 80);
  wall::DRLEER();
  wall::DRFREI(5);
  wall::DRFREI(-3);
  wall::DRFREI(35);   // 30 and more: kept at 29, which the conversion still reads as a count
  wall::DRFREI(-12);  // below -9: kept at -9
  wall::DRUEBE(1, 8);
  wall::DRUEB2(2, 4);
  EXPECT_EQ(written(), expected({"Schicht 1", "", long_text.substr(0, 72), "$ 1", "", "$ 5", "$-3", "$29", "$-9",
                                 // page heading
                                 "$ 8", "$ 1", "", "$UEBER", "Eingabedaten", "$ 1", "", "$ 1", "",
                                 // second-level heading
                                 "$ 4", "  Bodenschichten", "$ 1", ""}));
}

TEST_F(ListFile, TableHeadingUnderlinedFromTheLeftmostColumn) {
  // Text 3 starts in column 5, text 4 in column 3 and ends in column 27.
  wall::DRTBUE(3, 2);
  wall::DRTBUE(3, 28);  // 30 lines: the count is kept at 29
  const std::vector<std::string> lines = written();
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 6),
            expected({"$ 4", "$TBON", "    Nr.  Höhe", "  Schicht   Wichte  Reibung",
                      "  " + std::string(25, '-'), "$TBOF"}));
  EXPECT_EQ(lines[6], line72("$29"));
}

TEST_F(ListFile, PlotRecordsOfThePrimitives) {
  std::string label = std::string("Wand\0Rest", 9);
  const std::string eighty(80, 'x');
  float x1 = 0, x2 = 10, y1 = 0, y2 = 5;  // written as given; the equal-scale step is the drawing tests'
  for (int i = 0; i < 2; ++i) {
    gracom.fill_x[static_cast<std::size_t>(i)] = i == 0 ? 0.0f : 10.0f;
    gracom.fill_y[static_cast<std::size_t>(i)] = i == 0 ? 0.0f : 1.5f;
  }
  wall::Grawin(22, 1);
  wall::Grascl(0, 10, -2.25f, 1.5f);
  wall::Gramst(x1, x2, y1, y2);
  wall::Gramov(1.5f, -2.25f);
  wall::Graplt(10, 0, 4);
  wall::Grapss(0.5f, 1.5f, 2, 12);
  wall::Grapst(0.5f, 0.5f, 3);
  wall::Gracrc(1.5f, 0.5f, 0.5f, 4, 5, 11);
  wall::Grapfl(0, 1, 2, 3);
  wall::Grapfl(2, 1, 2, 12);
  wall::Gratxt(5, 7, 12.5f, 3, 1, label, 4, 1, 2);    // pixel position: x and y written as 0
  wall::Gratxt(5, 7, 12.5f, 3, 2, eighty, 4, 1, 1);   // world position, 80 characters cut to 72
  wall::Gratxi(5, 7, 12.5f, 3, 2, 708, 4, 1, 1);
  wall::Gramtx(10, 20, 3, 1, 1);
  wall::Grapen(7);
  wall::Grablk(20, -30, 2.5f, 1.25f, 708, 709, 1);
  wall::Graclo(0, 0);
  EXPECT_EQ(written(),
            expected({"$GRAPH",
                      "$PLOTA    22     1",
                      "$SCALE  .00000000E+00  .10000000E+02 -.22500000E+01  .15000000E+01",
                      "$MSTAB  .00000000E+00  .10000000E+02  .00000000E+00  .50000000E+01",
                      "$MOVE   .15000000E+01 -.22500000E+01",
                      "$PLOT   .10000000E+02  .00000000E+00     4",
                      "$PLSS   .50000000E+00  .15000000E+01     2    12",
                      "$POINT  .50000000E+00  .50000000E+00     3",
                      "$CIRCL  .15000000E+01  .50000000E+00  .50000000E+00     4     5    11",
                      "$POLYF     0     1     2     3",
                      "$POLYF     2     1     2    12",
                      "  .00000000E+00  .00000000E+00",
                      "  .10000000E+02  .15000000E+01",
                      "$TEXT       .000      .000     5     7     1     4     1     2     4",
                      "Wand",
                      "$TEXT     12.500     3.000     0     0     2     4     1     1    72",
                      eighty.substr(0, 72),
                      "$TEXTI    12.500     3.000     0     0     2   708     4     1     1",
                      "$MTEXT    10    20     3     1     1",
                      "$PENNR     7",
                      "$MBALK   20  -30     2.50000     1.25000  708  709    1",
                      "$PLOTE"}));
}

TEST_F(ListFile, AListingReplacesTheOlderOne) {
  platform::records().close(plot_test::list_unit);
  fixture::write_bytes(program_dir / "ARB2", std::string(500, 'a') + "\r\n");
  wall::open_list_file();
  wall::DRFREI(1);
  EXPECT_EQ(written(), expected({"$ 1"}));
}

}  // namespace
