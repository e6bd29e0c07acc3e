// The small routines of the output program: the factor pairs of one action
// kind, the section extents for a negative index, the two metafile
// primitives, and the self-weight lines of the input echo on result files
// built byte by byte (g = A gamma by hand).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "beam/output/drawing_primitives.h"
#include "beam/calc/factor_pairs.h"
#include "beam/output/input_echo.h"
#include "beam/output/main_routine.h"
#include "beam/output/output_driver.h"
#include "beam/calc/result_access.h"
#include "beam/calc/bilcom.h"
#include "framework/core/metafile_writer.h"
#include "incl/quer_psk.h"
#include "beam/input/strein.h"
#include "tests/beam/output/arb8_bytes.h"
#include "tests/beam/output/listing_capture.h"
#include "tests/framework/drawing_fixture.h"

namespace {

using namespace kavo3;

struct Pair {
  float p, s;
  bool operator==(const Pair&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Pair& x) { return out << "(" << x.p << ", " << x.s << ")"; }

std::vector<Pair> pairs_of(int k, const std::string& letters, const std::vector<float>& a,
                           const std::vector<float>& b) {
  std::vector<float> p, s;
  int count = -1;
  Bbbbb(k, letters, a, b, p, s, static_cast<int>(letters.size()), count);
  std::vector<Pair> out;
  for (int i = 0; i < count; ++i) out.push_back({p[static_cast<std::size_t>(i)], s[static_cast<std::size_t>(i)]});
  return out;
}

// Three permanent load cases (two with one pair), one variable one, and a
// variable one without a serviceability factor: the "G" list takes every
// permanent factor a with every factor b, first occurrences in order; never
// the variable factor a 1.5, but its b 0.7; no pair with the factor 0.
TEST(Bbbbb, DistinctPairsOfOneKind) {
  const std::string letters = "GGGQQ";
  const std::vector<float> a = {1.35f, 1.35f, 1.0f, 1.5f, 1.5f};
  const std::vector<float> b = {1.0f, 1.0f, 0.9f, 0.7f, 0.0f};
  struct Case {
    int k;
    std::vector<Pair> expected;
  };
  const Case cases[] = {
      {2, {{1.35f, 1.0f}, {1.35f, 0.9f}, {1.35f, 0.7f}, {1.0f, 1.0f}, {1.0f, 0.9f}, {1.0f, 0.7f}}},
      {3, {{1.5f, 1.0f}, {1.5f, 0.9f}, {1.5f, 0.7f}}},
      {4, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(pairs_of(c.k, letters, a, b), c.expected) << c.k;
}

TEST(Bbdoppel, RemovesOnePair) {
  std::vector<float> p = {1, 2, 3, 4}, s = {5, 6, 7, 8};
  int count = 4;
  Bbdoppel(p, s, 2, count, 2);
  EXPECT_EQ(count, 3);
  EXPECT_EQ((std::vector<float>{p[0], p[1], p[2]}), (std::vector<float>{1, 3, 4}));
  EXPECT_EQ((std::vector<float>{s[0], s[1], s[2]}), (std::vector<float>{5, 7, 8}));
  Bbdoppel(p, s, 3, count, 2);  // the last pair: nothing moves
  EXPECT_EQ(count, 2);
  EXPECT_EQ(p[1], 3.0f);
}

TEST(Qsgrenz3, NegativeIndexVisitsNoSection) {
  float ymax = 0, zmax = 0, ymin = 0, zmin = 0;
  int status = 1;
  Qsgrenz3(-1, ymax, zmax, ymin, zmin, status);
  EXPECT_EQ(status, -1);
  EXPECT_EQ(ymax, 10.0f);
  EXPECT_EQ(zmax, 10.0f);
  EXPECT_EQ(ymin, -10.0f);
  EXPECT_EQ(zmin, -10.0f);
}

class Primitives : public fixture::Drawing {};

// The records behind the header: Mbline with both points equal is a move
// and a plot to that point; Mwpoly sets pen and line type, then moves to
// the first world point and plots to the others (world = plot units here).
TEST_F(Primitives, MblineAndMwpoly) {
  framework::Metini(20, "bild.met", 8, 0, 0, 0, 0);
  Mbline(30, 40, 30, 40);
  framework::Mwscal(0, 240, 0, 180, 0, 240, 0, 180, 0);
  Mwpoly(3, 2, {10, 20, 30}, {5, 15, 5}, 3);
  framework::Metend();
  const std::vector<std::string> lines = file_lines("bild.met");
  const std::vector<std::string> expected = {" 4", "30. 40.", " 6",     "30. 40.", "13",      " 3", "14",
                                             " 2", " 4",      "10. 5.", " 6",      "20. 15.", " 6", "30. 5."};
  ASSERT_GE(lines.size(), expected.size());
  const std::vector<std::string> tail(lines.end() - static_cast<std::ptrdiff_t>(expected.size()), lines.end());
  EXPECT_EQ(tail, expected);
}

// Self weight: strein of a beam with the unit weight 78.5 kN/m3, lengths in
// m and forces in kN (factors 1), and a load-line format whose columns 24 to
// 37 (blanked in the line) hold the two further values.
struct SelfWeight : ::testing::Test {
  void SetUp() override {
    strein = Strein{};
    strein.Istr[21] = 1;     // control word 22: self weight included
    strein.Istr[45] = 1;     // control word 46: plane beam
    strein.Rstr[3] = 78.5f;  // unit weight
    strein.Rstr[5] = 1.0f;
    strein.Rstr[7] = 1.0f;
  }
  static constexpr const char* format = "(I3,A3,A1,I5,F10.3,1X,2F7.2,F10.3,2F9.3)";
  std::vector<std::string> lines_of(const arb8_test::ResultFile& f) {
    arb8_test::ListingCapture listing;
    listing.dir.write("arb8", arb8_test::build(f));
    bilcom.unit = 30;
    bilcom.failed_reads = 0;
    EXPECT_EQ(platform::records().open(30, "arb8", platform::Status::Old, platform::Form::Unformatted,
                                       platform::Access::Direct, 8),
              platform::ios::ok);
    GeneralBlock general;
    Sl_allg(general, Bil_i4(8));
    kavo_eg(general, format);
    platform::records().close(30);
    return listing.lines();
  }
  // The line of a run by the run time's edit descriptors (no zero before
  // the point of a value below 1).
  static std::string line(double from, double length, double g) {
    std::string numbers;
    platform::write_internal(
        numbers, "(F10.3,15X,F10.3,2F9.3)",
        {static_cast<float>(from), static_cast<float>(length), static_cast<float>(g), static_cast<float>(g)});
    return "  0Eigengew." + numbers;
  }
};

// IPE 300, 240, 200: A = 53.8, 39.1, 28.5 cm2; g = 78.5 A = 0.4223, 0.3069,
// 0.2237 kN/m. Stations every element end, doubled at the section changes.
TEST_F(SelfWeight, OneLinePerRunOfOneSection) {
  arb8_test::ResultFile f;
  f.sections = {{1, 53.8e-4, 8356e-8}, {1, 39.1e-4, 3892e-8}, {1, 28.5e-4, 1943e-8}};
  const double x[] = {0, 2, 4, 4, 5.5, 7, 7, 8.5, 10};
  const int s[] = {0, 0, 0, 1, 1, 1, 2, 2, 2};
  for (int i = 0; i < 9; ++i) f.stations.push_back({static_cast<std::int16_t>(s[i]), x[i]});
  EXPECT_EQ(lines_of(f), (std::vector<std::string>{line(0, 4, 0.4223), line(4, 3, 0.3069), line(7, 3, 0.2237)}));
  f.sections.resize(1);
  f.stations = {{0, 0.0}, {0, 3.0}, {0, 6.0}};
  EXPECT_EQ(lines_of(f), std::vector<std::string>{line(0, 6, 0.4223)});
}

// At 60 degrees the inclined geometry (scheme 2) carries g / cos 60 = 2 A
// gamma on the plan length; the others A gamma.
TEST_F(SelfWeight, InclinedOnlyForTheInclinedGeometry) {
  arb8_test::ResultFile f;
  f.sections = {{1, 53.8e-4, 8356e-8}};
  f.stations = {{0, 0.0}, {0, 3.0}, {0, 6.0}};
  strein.Rstr[27] = 60.0f;
  struct Case {
    int scheme;
    double g;
  };
  for (const Case c : {Case{2, 0.8447}, Case{3, 0.4223}, Case{4, 0.4223}}) {
    strein.Istr[45] = c.scheme;
    EXPECT_EQ(lines_of(f), std::vector<std::string>{line(0, 6, c.g)}) << c.scheme;
  }
}

// A file cut inside the stations lists no zeros: one line says so.
TEST_F(SelfWeight, TruncatedFileListsNoZeros) {
  arb8_test::ResultFile f;
  f.sections = {{1, 53.8e-4, 8356e-8}};
  f.stations = {{0, 0.0}, {0, 3.0}, {0, 6.0}};
  std::string bytes = arb8_test::build(f);
  bytes.resize(bytes.size() - 16 - 74 + 4);  // the last station cut after its section index
  arb8_test::ListingCapture listing;
  listing.dir.write("arb8", bytes);
  bilcom.unit = 30;
  bilcom.failed_reads = 0;
  platform::records().open(30, "arb8", platform::Status::Old, platform::Form::Unformatted, platform::Access::Direct, 8);
  GeneralBlock general;
  Sl_allg(general, Bil_i4(8));
  kavo_eg(general, format);
  platform::records().close(30);
  EXPECT_EQ(listing.lines(), std::vector<std::string>{"Die Ergebnisdatei ARB8 ist unvollst\x84ndig."});
}

// A picture of 12 rows announced to the text output program: its frame and
// window records with the row count in place, its height, its file.
TEST(Mf_zeilz, PictureRecords) {
  arb8_test::ListingCapture listing;
  Mf_zeilz(12, "dat0011.101   ");
  Mf_zeilz(7, "dat0011.102");
  EXPECT_EQ(listing.lines(),
            (std::vector<std::string>{"\\  27  15  1180 6 8 12 0", "\\  27   5  151 12 79 1 25 80", "\\  27  99   1",
                                      "\\  24  12   1", "\\  25   0  11dat0011.101", "\\  27  15  1180 6 8  7 0",
                                      "\\  27   5  151  7 79 1 25 80", "\\  27  99   1", "\\  24   7   1",
                                      "\\  25   0  11dat0011.102"}));
}

// With 30 combinations or fewer every one is shown, above that every tenth.
TEST(OutputDriver, ProgressOfTheCombinations) {
  struct Case {
    int combinations;
    std::vector<int> shown;
  };
  std::vector<int> all(30);
  for (int c = 1; c <= 30; ++c) all[static_cast<std::size_t>(c - 1)] = c;
  const Case cases[] = {{30, all}, {31, {1, 11, 21, 31}}, {45, {1, 11, 21, 31, 41}}, {1, {1}}};
  for (const Case& k : cases) {
    int counter = 9;
    std::vector<int> shown;
    for (int c = 1; c <= k.combinations; ++c)
      if (combination_progress_shown(counter, k.combinations)) shown.push_back(c);
    EXPECT_EQ(shown, k.shown) << k.combinations;
  }
}

// gov(k) = combination index + 1; the deflection kinds only with the
// deflection check and a value code; the local kinds never.
TEST(OutputDriver, GoverningCombinations) {
  GeneralBlock g;
  for (int k = 1; k <= 7; ++k) {
    g.kinds[static_cast<std::size_t>(k - 1)].combination = static_cast<std::int16_t>(10 * k);
    g.kinds[static_cast<std::size_t>(k - 1)].value_code = 1;
  }
  strein = Strein{};
  EXPECT_EQ(governing_combinations(g), (GoverningTable{-1, 11, 21, 31, -1, -1, -1, -1}));
  strein.Istr[24] = 1;  // control word 25: deflection check
  EXPECT_EQ(governing_combinations(g), (GoverningTable{-1, 11, 21, 31, 41, 51, -1, -1}));
  g.kinds[slot_wz - 1].value_code = 0;
  EXPECT_EQ(governing_combinations(g), (GoverningTable{-1, 11, 21, 31, 41, -1, -1, -1}));
}

// A "W" section named "automatisch" forces the section values only when a
// field uses it; second order takes no governing-combination sections.
TEST(OutputDriver, SwitchesOfTheListing) {
  strein = Strein{};
  quer_psk = QuerPsk{};
  strein.Istr[19] = 2;  // two sections
  strein.Istr[48] = 1;  // one field
  strein.Istr[18] = 1;  // first order
  strein.Qszuord[0][0] = 1;
  strein.Qszuord[1][0] = 2;
  quer_psk.sections[1].type_letter = 'W';
  quer_psk.sections[1].w_name = platform::Text<16>("automatisch");
  strein.Feld[0].section = 1;
  strein.Nopt1[7] = strein.Nopt1[8] = strein.Nopt1[9] = 1;  // A7, A8, A9
  strein.Nopt2[4] = 1;                                      // B4
  OutputSwitches s = output_switches();
  EXPECT_EQ(s.A[1], 0);
  EXPECT_EQ(s.A[7] + s.A[8] + s.A[9], 3);
  EXPECT_EQ(s.B[4], 1);
  strein.Feld[0].section = 2;
  EXPECT_EQ(output_switches().A[1], 1);
  strein.Istr[18] = 2;
  s = output_switches();
  EXPECT_EQ(s.A[7] + s.A[8] + s.A[9], 0);
}

}  // namespace
