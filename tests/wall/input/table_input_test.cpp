// The table header of the coded masks: the header rows from the labels, a
// separator line of dashes dropped, the buttons, the header lines; and the
// wall mask's table as the screen shows it.
#include <gtest/gtest.h>

#include <string>

#include "framework/core/mask_header.h"
#include "incl/rdmsk.h"
#include "tests/wall/input/input_fixture.h"
#include "wall/input/mask_engine.h"
#include "wall/input/table_input.h"
#include "wall/input/wall_mask.h"

namespace {

using input_test::esc;
using input_test::InputScreen;
using input_test::row_of;

// Title in engine row 4, header labels in rows 10 and 11, a line of dashes
// in row 12, the table's columns in row 13 (columns 6 and 14, "(F6.2)").
void small_table(int separator_text) {
  wall::new_mask(5, 2);
  wall::label(1) = {4, 10, 1};
  wall::label(2) = {10, 6, 2};
  wall::label(3) = {11, 6, 3};
  wall::label(4) = {12, 6, separator_text};
  wall::label(5) = {6, 6, 5};
  for (int k = 1; k <= 2; ++k) {
    MaskField& f = wall::field(k);
    f.row = 13;
    f.column = k == 1 ? 6 : 14;
    f.kind = 2;
    f.format = "(F6.2)";
    f.order = k;
  }
  wall::Velm01(1);
  wall::Velm04();
}

TEST_F(InputScreen, SeparatorOfDashesIsDroppedFromTheHeader) {
  load_texts("1 TITEL\n2 Punkte\n3 \"  x [m]   y [m]\"\n4 \"------  ------\"\n5 Oben\n", 1400, 9800);
  small_table(4);
  int insert_column = 0, delete_column = 0, button_row = 0, first_data_row = 0;
  wall::Veltbi(insert_column, delete_column, button_row, first_data_row);
  // Screen rows 8 and 9 are the header; row 10's dashes are no text.
  EXPECT_EQ(wall::label(4).text, 0);
  EXPECT_EQ(framework::mskpar(1), 8);
  EXPECT_EQ(framework::mskpar(3), 2);
  // Columns 6..20 of labels and fields, 2 more on the left and 3 on the right.
  EXPECT_EQ(framework::mskpar(2), 4);
  EXPECT_EQ(framework::mskpar(4), 20);
  EXPECT_EQ(framework::mskpar(5), 25 - 9 - 5);
  EXPECT_EQ(framework::mskpar(6), 0);
  EXPECT_EQ(framework::mskpar(7), 0);
  // The header lines from column p2 + 1 = 5: the labels stay in their columns.
  EXPECT_EQ(rdmsk_com.texts[0].str().substr(0, 7), " Punkte");
  EXPECT_EQ(rdmsk_com.texts[1].str().substr(0, 16), "   x [m]   y [m]");
  // The header labels are the table's now; the label above stays the mask's.
  EXPECT_EQ(wall::label(2).text, 0);
  EXPECT_EQ(wall::label(3).text, 0);
  EXPECT_EQ(wall::label(5).text, 5);
  EXPECT_EQ(first_data_row, 12);
  EXPECT_EQ(button_row, 9 + 11 + 3);
  EXPECT_EQ(insert_column, 5);
  EXPECT_EQ(delete_column, 12);
}

TEST_F(InputScreen, ButtonsGivenAsMinusOneAreNotDrawn) {
  load_texts("1 TITEL\n2 Punkte\n3 Spalten\n4 Unten\n5 Oben\n", 1400, 9800);
  small_table(4);
  const std::string before = input_test::Screen::text();
  int insert_column = -1, delete_column = -1, button_row = 0, first_data_row = 0;
  wall::Veltbi(insert_column, delete_column, button_row, first_data_row);
  EXPECT_EQ(insert_column, -1);
  EXPECT_EQ(delete_column, -1);
  EXPECT_EQ(input_test::Screen::text(), before);
  // Without a separator the lowest label row belongs to the header.
  EXPECT_EQ(framework::mskpar(3), 3);
}

TEST(TableHeaderLine, NumbersBeyondTwentyFourStoreNothing) {
  rdmsk_com = RdmskCom{};
  wall::Tabtxt(24, "letzte Zeile");
  wall::Tabtxt(25, "zu viel");
  wall::Tabtxt(0, "keine");
  EXPECT_EQ(rdmsk_com.texts[23].str().substr(0, 12), "letzte Zeile");
  for (int k = 0; k < 23; ++k) EXPECT_EQ(rdmsk_com.texts[static_cast<std::size_t>(k)].str(), std::string(80, ' '));
  rdmsk_com = RdmskCom{};
}

// The wall mask's table: header rows 13 and 14 (engine rows 15 and 16),
// columns 2 to 39, six rows; on the screen the frame's top at row 13, the
// header lines in rows 14 and 15, the rows from 17, the buttons in row 23.
TEST_F(InputScreen, WallMaskTableHeaderOnTheScreen) {
  kuvicm.Nwp = 4;
  kuvicm.Iwp1 = 2;
  kuvicm.Iwp2 = 3;
  kuvicm.Wandw1 = 24.0f;
  kuvicm.Wandw2 = 30.0f;
  const float x[] = {23, 23, 20, 20}, y[] = {15, 10, 10, 15};
  for (int i = 1; i <= 4; ++i) kuvicm.Xw(i) = x[i - 1], kuvicm.Yw(i) = y[i - 1];
  kuviex.Mstat.fill(0);
  keys({esc()});
  wall::Stuetz();
  EXPECT_EQ(kuviex.Mret, 3);
  const int expected[] = {13, 2, 2, 38, 6, 0, 0};
  for (int k = 1; k <= 7; ++k) EXPECT_EQ(framework::mskpar(k), expected[k - 1]) << "parameter " << k;
  ASSERT_FALSE(reads.empty());
  const std::string& screen = reads.front();
  EXPECT_EQ(row_of(screen, 14).substr(7, 23), "Punkte des Wandpolygons");
  EXPECT_EQ(row_of(screen, 15).substr(3, 33), "Nr.   x [m]   y [m] dx [m] dy [m]");
  EXPECT_EQ(row_of(screen, 17).substr(3, 33), "  1   23.00   15.00    .00  -5.00");
  EXPECT_EQ(row_of(screen, 20).substr(3, 26), "  4   20.00   15.00    .00");
  EXPECT_EQ(row_of(screen, 21).find_first_not_of(' '), std::string::npos);
  EXPECT_EQ(row_of(screen, 23).substr(3, 10), "EINFG  LOE");
}

}  // namespace
