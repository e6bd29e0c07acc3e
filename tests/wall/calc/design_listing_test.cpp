// The result section of the design (OBEMER).
//
// a) Block D written by hand into kuvi.tmp (single-precision values that
//    print exactly), OBEMER alone into the list file: the lines worked out
//    from the formats and columns of the three layouts by hand, the
//    failure texts, the notes after the tables, the headings of a design
//    without stem sections, and switches 32 and 33 both off reading the
//    block to its end.
// b) The fixtures of the design (design_fixture.h) computed by Kuvirk and
//    listed: the design part of the print list against golden files, and
//    its lines against hand values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "framework/core/file_open.h"
#include "incl/compos.h"
#include "incl/gracom.h"
#include "tests/wall/calc/design_fixture.h"
#include "tests/wall/calc/din_hand_design.h"
#include "tests/wall/calc/listing_fixture.h"
#include "tests/wall/calc/scratch_fixture.h"
#include "wall/calc/listing_design.h"
#include "wall/calc/rc_design_driver.h"
#include "wall/calc/scratch_file.h"
#include "wall/plot/list_file.h"

namespace {

using namespace wall;
using namespace listing_test;

// ------------------------------------------------------------ a) by hand
ScratchRecord record(std::initializer_list<ScratchWord> words) { return ScratchRecord(words); }

// The model's sections: table 1 k = 1 .. 5 with the points (k + 1, 10 - k),
// table 2 k = 1, 2 with (8 + k, 5).
struct HandListing : calc_test::CalcFolder {
  std::vector<std::string> lines;
  int result = -1;
  float s1 = 0.0f, s2 = 0.0f;  // the settlement record after the block
  HandListing(int Ibem, int Nbs, int Nbt) {
    Kuvicm& m = kuvicm;
    m.Ibem = Ibem;
    m.Nbs = Nbs;
    m.Nbt = Nbt;
    for (int k = 1; k <= 5; ++k) m.Bsi(k) = k + 1, m.Bsj(k) = 10 - k;
    for (int k = 1; k <= 2; ++k) m.Bti(k) = 8 + k, m.Btj(k) = 5;
    for (int k = 1; k <= 40; ++k) m.Listschalter(k) = 1;
  }
  void go(const DesignTable& t1, const DesignTable& t2) {
    Kuvicm& m = kuvicm;
    int status = 0;
    framework::Openan(m.Unit3, status, 8, scratch_file_name, framework::open_unknown, framework::form_unformatted,
                      framework::access_sequential, 0, project_path_index);
    if (m.Ibem > 1 && m.Nbs > 0) {
      ASSERT_EQ(write_design_table(m.Unit3, m.Ibem, t1), 0);
    }
    if (m.Ibem > 1 && m.Nbt > 0) {
      ASSERT_EQ(write_design_table(m.Unit3, m.Ibem, t2), 0);
    }
    ASSERT_EQ(write_settlement(m.Unit3, 0.0125f, 0.0375f), 0);
    framework::Closan(m.Unit3, status);
    framework::Openan(m.Unit3, status, 8, scratch_file_name, framework::open_old, framework::form_unformatted,
                      framework::access_sequential, 0, project_path_index);
    gracom.plot_mode = 2;
    gracom.list_unit = m.Unit2;
    gracom.device_code = 3;
    open_list_file();
    result = OBEMER();
    EXPECT_EQ(read_settlement(m.Unit3, s1, s2), 0) << "the block read to its end";
    framework::Closan(m.Unit3, status);
    framework::Closan(m.Unit2, status);
    for (const std::string& l : lines_of(bytes_of(file("ARB2"))))
      if (l.empty() || l[0] != '$') lines.push_back(l);
  }
  bool has(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
  std::string dump() const {
    std::string s;
    for (const std::string& l : lines) s += "|" + l + "|\n";
    return s;
  }
};

// DIN 1045, table 1 (B: k, h, -N, M, As1, As2, eps_s, code; S: k, h, M,
// V, z; R: r1 .. r8, r5 the range):
//   k 1  M 135.25 > 0: M from column 29, As2 13.00 from 54 and "______"
//        from 61;
//   k 2  points 0: not designed, no record;
//   k 3  M -80.5 < 0: M from 18, As1 8.00 from 40, "______" from 47, the
//        compression layer As2 2.00 from 54 with "D" in 60;
//   k 4  M 0.003: the line ends after M (.00 from 18);
//   k 5  code 4: text 887 from column 40 in place of the areas.
// Shear: k 1 range 1 (tau0 .19, 0.4 tau0 .08, r1 .00 from 61); k 3 range 4
// (999.99, tau0 0: "Tau-0>Tau-02" from 54); k 4 range 5; k 5 range 2 with
// r4 -3 ("1)" in 56, 57; r7 / 1000 = .20 from 47; r2 5.00 from 61).
TEST(DesignListing, DinTablesByHand) {
  HandListing f(2, 5, 1);
  kuvicm.Bsi(2) = kuvicm.Bsj(2) = 0;
  DesignTable t1;
  t1.bending = {record({1, .40f, -72.5f, 135.25f, 0.0f, .0013f, 5.0f, 0.0f}),
                record({3, .40f, -50.0f, -80.5f, .0008f, .0002f, 3.0f, 0.0f}),
                record({4, .40f, -10.0f, .003f, 0.0f, 0.0f, 0.0f, 0.0f}),
                record({5, .30f, 0.0f, 250.0f, 0.0f, 0.0f, 0.0f, 4.0f})};
  t1.shear = {
      {record({1, .40f, 135.25f, 62.5f, .325f}), record({0.0f, .0005f, .001f, -2.0f, 1, 193.75f, 50.0f, .4f})},
      {record({3, .40f, -80.5f, 600.0f, .3f}), record({999.99f, 999.99f, 999.99f, -2.0f, 4, 0.0f, 2000.0f, .4f})},
      {record({4, .40f, .003f, 900.0f, .3f}), record({0.0f, 0.0f, 0.0f, -2.0f, 5, 0.0f, 0.0f, .4f})},
      {record({5, .30f, 250.0f, 150.0f, .3f}), record({.0001f, .0005f, .0009f, -3.0f, 2, 500.0f, 200.0f, .3f})}};
  DesignTable t2;
  t2.bending = {record({1, .50f, 0.0f, 59.25f, 0.0f, .00048f, 5.0f, 0.0f})};
  t2.shear = {{record({1, .50f, 59.25f, 113.5f, .433f}), record({0.0f, 0.0f, 0.0f, -2.0f, 1, 275.0f, 0.0f, .5f})}};
  f.go(t1, t2);
  ASSERT_EQ(f.result, 0);
  EXPECT_EQ(f.s1, 0.0125f);
  const std::vector<std::string> expected = {
      "Bemessung der Wandschnitte (Tabelle 1)",
      "Bemessungsschnitt 2 ohne Wandpunkte: nicht bemessen",
      // bending
      " 2  9     -72.50                135.25                13.00 ______",
      " 4  7     -50.00     -80.50              8.00 ______   2.00D",
      " 5  6     -10.00        .00",
      " 6  5        .00                250.00 Bewehrung über Höchstwert",
      "D: Druckbewehrung; ______: hinter der Zugbewehrung",
      // shear
      " 2  9        62.50     135.25   .325 1    .19    .08           .00",
      " 4  7       600.00     -80.50   .300      .00        Tau-0>Tau-02",
      " 5  6       900.00        .00   .300      .00        Tau-0>Tau-03",
      " 6  5       150.00     250.00   .300 2    .50    .20   1)     5.00",
      "1) Schubbewehrung nicht nachgewiesen",
      "Bemessung der Sohlschnitte (Tabelle 2)",
      " 9  5        .00                 59.25                 4.80 ______",
      " 9  5       113.50      59.25   .433 1    .28    .11           .00",
  };
  for (const std::string& e : expected) EXPECT_TRUE(f.has(e)) << e << "\n" << f.dump();
  // Heads of both tables: 895/896 for the stem, 870/871 for the base.
  EXPECT_TRUE(f.has("hi vo       kN/m      kNm/m      kNm/m  cm²/m         cm²/m")) << f.dump();
  EXPECT_TRUE(f.has("ob un       kN/m      kNm/m      kNm/m  cm²/m         cm²/m")) << f.dump();
}

// The own Austrian design without stem sections: only table 2, under its
// own heading (873) and heads (879/880, 881/882). O: k, M, h, d, eps_c,
// eps_s, ratio, min, As1, As2; P: k, z, V, h, tau_1, tau_0, q3, q4, q5.
// A section too thin for its distance (1.0E11) shows the overflow marks.
TEST(DesignListing, OwnDesignOfTheBaseOnly) {
  HandListing f(3, 0, 2);
  DesignTable t2;
  t2.bending = {record({1, 100.0f, .40f, .35f, -.853f, 4.0f, .0035f, 6.65f, 12.32f, 0.0f}),
                record({2, 10.0f, .20f, 1.0e11f, 1.0e11f, 1.0e11f, 1.0e11f, 1.0e11f, 1.0e11f, 1.0e11f})};
  t2.shear = {{record({1, .3286f, 150.0f, .40f, .4f, .4566f, 2.29f, 16.19f, 9.24f}), {}},
              {record({2, 0.0f, 10.0f, .20f, 1.0e11f, 1.0e11f, 1.0e11f, 1.0e11f, 1.0e11f}), {}}};
  f.go({}, t2);
  ASSERT_EQ(f.result, 0);
  const std::vector<std::string> expected = {
      "Bemessung der Sohlschnitte (Tabelle 2)",
      "ob un        kNm/m       m   o/oo   o/oo    %  cm²/m  cm²/m  cm²/m",
      " 9  5       100.00    .350   -.85   4.00  .35   6.65  12.32",
      "10  5        10.00 ******* ****** ****** **** ****** ****** ******",
      " 9  5       150.00   .329    .457  1.14   16.19     9.24      2.29",
  };
  for (const std::string& e : expected) EXPECT_TRUE(f.has(e)) << e << "\n" << f.dump();
  EXPECT_FALSE(f.has("Bemessung der Wandschnitte (Tabelle 1)"));
}

// B 4700 (Q: k, code, h, -N, M, As1, As2, As3, eps_s, z, eps_c, Fc; T: k,
// code, h, M, V; U: V_Rd1, V_Rd2, theta, asw, asw,min, dAsl, adopted):
//   k 1 with Ib47(2) = 3 and As3 11.25: the "*" line with it from 54 and
//       61, As1 .00 printed; z, eps_s < 10, eps_c, Fc;
//   k 2 code 2: text 886 from column 25 (the moment's field, to column 23,
//       stays whole).
// Shear: k 1 theta 0.5 rad = 28.6 degrees; k 2 code 6: text 893 from 20.
TEST(DesignListing, B4700TablesByHand) {
  HandListing f(4, 2, 0);
  kuvicm.Ib47(2) = 3;
  DesignTable t1;
  t1.bending = {record({1, 0, .40f, -20.0f, 150.0f, 0.0f, 10.5f, 11.25f, 9.5f, .332f, 1.75f, -350.0f}),
                record({2, 2, .10f, 0.0f, 150.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f})};
  t1.shear = {{record({1, 0, .40f, 150.0f, 250.0f}), record({150.0f, 1181.0f, .5f, 18.25f, 8.25f, 2.875f, 18.25f})},
              {record({2, 6, .10f, 150.0f, 250.0f}), record({0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f})}};
  f.go(t1, {});
  ASSERT_EQ(f.result, 0);
  const std::vector<std::string> expected = {
      "Bemessung nach B 4700: Nachweisformen nach ENV 1992-1-1 mit den",
      "übergebenen Bemessungswerten (nu = 0,5; Mindestbügel 0,16 fctm/fyk)",
      " 2  9   -20.00   150.00  .332 9.500 1.750    -350.00  10.50    .00",
      "                                                   *  11.25  11.25",
      " 3  8      .00   150.00 Querschnitt unzulässig",
      "* symmetrische Bewehrung je Lage, zum Vergleich",
      " 2  9       250.00     150.00    1181.00 28.6  18.25   8.25  18.25",
      " 3  8       250.00 Druckstrebenneigung unzulässig",
  };
  for (const std::string& e : expected) EXPECT_TRUE(f.has(e)) << e << "\n" << f.dump();
}

// Switches 32 and 33 both 2: nothing printed, the block still read to its
// end (the settlement record behind it reads as written).
TEST(DesignListing, BothSwitchesOffStillReadTheBlock) {
  for (const int Ibem : {2, 3, 4}) {
    SCOPED_TRACE(Ibem);
    HandListing f(Ibem, 1, 1);
    kuvicm.Listschalter(32) = kuvicm.Listschalter(33) = 2;
    const DesignTable t = scratch_test::design_table(Ibem, 1, 1.0f);
    f.go(t, t);
    EXPECT_EQ(f.result, 0);
    EXPECT_EQ(f.s1, 0.0125f);
    EXPECT_EQ(f.s2, 0.0375f);
    EXPECT_TRUE(f.lines.empty()) << f.dump();
  }
  // Design code 1: no block, nothing read.
  HandListing f(1, 1, 1);
  f.go({}, {});
  EXPECT_EQ(f.result, 0);
  EXPECT_EQ(f.s1, 0.0125f);
}

// A block cut short: the section says so to the listing driver.
TEST(DesignListing, IncompleteBlock) {
  HandListing f(2, 1, 1);
  Kuvicm& m = kuvicm;
  int status = 0;
  framework::Openan(m.Unit3, status, 8, scratch_file_name, framework::open_unknown, framework::form_unformatted,
                    framework::access_sequential, 0, project_path_index);
  ASSERT_EQ(write_design_table(m.Unit3, 2, scratch_test::design_table(2, 1, 1.0f)), 0);
  framework::Closan(m.Unit3, status);
  framework::Openan(m.Unit3, status, 8, scratch_file_name, framework::open_old, framework::form_unformatted,
                    framework::access_sequential, 0, project_path_index);
  gracom.list_unit = m.Unit2;
  gracom.plot_mode = 2;
  open_list_file();
  EXPECT_EQ(OBEMER(), scratch_incomplete);
}

}  // namespace
