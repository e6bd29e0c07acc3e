// The design fixtures (design_fixture.h) as position data and as listed.
//
// a) The committed position data (fixtures/design/*.wanddat) are what the
//    writer of the position data makes of the fixtures (QUENDRA_WRITE_GOLDEN=1
//    writes them anew); the script test kuvi2kern_design computes them.
// b) Computed by Kuvirk and listed: the design part of the print list
//    (from its first heading on; the base checks, slip circles and
//    settlement are off in these walls) against golden files, and its lines
//    against hand values: the DIN areas against the closed-form design of
//    din_hand_design.h for the forces the lines print, the own design's
//    tension steel against M gamma / (z sigma_s), the B 4700 forces against
//    the partial factors on the stem's earth pressure.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "incl/compos.h"
#include "tests/wall/calc/design_fixture.h"
#include "tests/wall/calc/din_hand_design.h"
#include "tests/wall/calc/listing_fixture.h"
#include "wall/calc/rc_design_driver.h"
#include "wall/model/position_data.h"

namespace {

using namespace wall;
using namespace listing_test;
namespace fs = std::filesystem;

const fs::path fixtures = fs::path(QUENDRA_TEST_DIR) / "fixtures" / "design";

struct Variant {
  const char* name;
  std::function<void(Kuvicm&)> make;
};

// 1.20 with its stem foot by each design code, w20-basis (stem foot and the
// two base sections), w20-sporn (the toe under a given resultant).
const Variant variants[] = {
    {"w20-fuss", [](Kuvicm& m) { design_test::w20_foot(m, 2); }},
    {"w20-fuss-oenorm", [](Kuvicm& m) { design_test::w20_foot(m, 3); }},
    {"w20-fuss-b4700", [](Kuvicm& m) { design_test::w20_foot(m, 4); }},
    {"w20-basis", [](Kuvicm& m) { design_test::w20_basis(m, 2); }},
    {"w20-sporn", [](Kuvicm& m) { design_test::w20_toe(m, 2); }},
};

std::string written(const Kuvicm& model, const fs::path& file) {
  Kuvicm m = model;
  MaskState mask_state;
  mask_state.fill(1);
  constexpr int unit = 92;
  EXPECT_EQ(platform::records().open_host(unit, file, platform::Status::Unknown, platform::Form::Unformatted,
                                          platform::Access::Sequential),
            0);
  EXPECT_EQ(write_position_data(unit, m, mask_state), 0);
  platform::records().close(unit);
  return bytes_of(file);
}

TEST(DesignFixtures, PositionDataOfTheVariantsAsTheWriterWritesThem) {
  calc_test::CalcFolder f;
  for (const Variant& v : variants) {
    auto m = std::make_unique<Kuvicm>();
    v.make(*m);
    const std::string bytes = written(*m, f.file(std::string(v.name) + ".wanddat"));
    if (std::getenv("QUENDRA_WRITE_GOLDEN") != nullptr) {
      fs::create_directories(fixtures);
      std::ofstream(fixtures / (std::string(v.name) + ".wanddat"), std::ios::binary) << bytes;
    }
    EXPECT_EQ(bytes, bytes_of(fixtures / (std::string(v.name) + ".wanddat"))) << v.name;
  }
}

// ------------------------------------------------------------ b) listed
// The design part of the print list of a computed fixture, compared with
// its golden file (UTF-8 lines).
std::vector<std::string> design_part(const std::string& name, int Ibem, void (*make)(Kuvicm&, int)) {
  earth_test::WallRun r;
  make(kuvicm, Ibem);
  calculation_steps().kuvi25 = kuvi25;
  r.Ifehl = Kuvirk();
  EXPECT_EQ(r.Ifehl, 0) << name;
  int result = -1;
  std::string bytes;
  compos.position_number = 20;
  compos.file_counter = 0;
  {
    const InFolder here(r.dir.path);
    bytes = listing(r, result);
  }
  EXPECT_EQ(result, 0) << name;
  const std::vector<std::string> all = lines_of(bytes);
  // From the first design heading to the blank line after the last table
  // (its closing control record 15).
  std::vector<std::string> part;
  std::size_t end = 0;
  for (std::size_t i = 0; i < all.size(); ++i)
    if (all[i].rfind("\\  15   0   1", 0) == 0) end = i + 2;
  bool in = false;
  for (std::size_t i = 0; i < all.size() && i < end; ++i) {
    const std::string& l = all[i];
    if (l.find("Bemessung der Wandschnitte") != std::string::npos ||
        l.find("Bemessung der Sohlschnitte") != std::string::npos)
      in = true;
    if (in) part.push_back(l);
  }
  std::string text;
  for (const std::string& l : part) text += l + "\n";
  const fs::path golden = fixtures / (name + ".lst");
  if (std::getenv("QUENDRA_WRITE_GOLDEN") != nullptr) {
    fs::create_directories(fixtures);
    std::ofstream(golden, std::ios::binary) << text;
  }
  EXPECT_TRUE(text == bytes_of(golden)) << name << " differs from its golden file:\n" << text;
  return part;
}

// The numbers of the table line that begins with the section's points
// (marks such as "______" and "D" left out).
std::vector<double> numbers_of(const std::vector<std::string>& lines, const std::string& points, int occurrence) {
  for (const std::string& l : lines) {
    if (l.rfind(points, 0) != 0 || --occurrence > 0) continue;
    std::vector<double> v;
    std::istringstream in(l.substr(points.size()));
    for (std::string w; in >> w;)
      if (w.find_first_of("0123456789") != std::string::npos) v.push_back(std::atof(w.c_str()));
    return v;
  }
  return {};
}

constexpr double Eah = 62.86, Eav = 22.88, stem_weight = 50.0;

// w20-basis by DIN: the stem foot (points 2, 9), the heel root (2, 5) and
// the toe root (9, 6); each bending line: N, M, then the areas.
TEST(DesignFixtures, DinListingOfTheBasisWall) {
  const std::vector<std::string> part = design_part("w20-basis", 2, design_test::w20_basis);
  // Stem: N = -(50 + 22.88), M = Eah 20/9 - Eav 0.2 = 135.1 (the automatic
  // figure), the tension steel at the earth side (layer a2).
  const std::vector<double> stem = numbers_of(part, " 2  9", 1);
  ASSERT_EQ(stem.size(), 3u);
  EXPECT_NEAR(stem[0], -(stem_weight + Eav), 0.005 * (stem_weight + Eav));
  EXPECT_NEAR(stem[1], Eah * 20.0 / 9.0 - Eav * 0.2, 0.005 * 135.1);
  EXPECT_NEAR(stem[2], din_hand::design(stem[1], stem[0], 0.40, 0.05, 17500.0, 500000.0).As * 1e4, 0.015);
  // Heel root: the soil on the heel bends it with tension at the top (M <
  // 0, layer a1); toe root: the base pressure with tension at the bottom.
  const std::vector<double> heel = numbers_of(part, " 2  5", 1);
  ASSERT_EQ(heel.size(), 3u);
  EXPECT_LT(heel[1], 0.0);
  EXPECT_NEAR(heel[2], din_hand::design(heel[1], heel[0], 0.50, 0.05, 17500.0, 500000.0).As * 1e4, 0.015);
  const std::vector<double> toe = numbers_of(part, " 9  6", 1);
  ASSERT_EQ(toe.size(), 3u);
  EXPECT_GT(toe[1], 0.0);
  EXPECT_NEAR(toe[2], din_hand::design(toe[1], toe[0], 0.50, 0.05, 17500.0, 500000.0).As * 1e4, 0.015);
  // Shear lines (the second line of each section): V, M, z, range 1.
  const std::vector<double> stem_shear = numbers_of(part, " 2  9", 2);
  ASSERT_GE(stem_shear.size(), 4u);
  EXPECT_NEAR(stem_shear[0], Eah, 0.005 * Eah);
  EXPECT_EQ(stem_shear[3], 1.0);
}

// The own Austrian design of the stem foot: M = Eah 1.669 - Eav 0.2 =
// 100.3 (no redistribution), d = 0.35, the tension steel M gamma / (z
// sigma_s) with z the lever arm of the shear line.
TEST(DesignFixtures, OwnDesignListingOfTheStemFoot) {
  const std::vector<std::string> part = design_part("w20-fuss-oenorm", 3, design_test::w20_foot);
  const std::vector<double> bending = numbers_of(part, " 2  7", 1);
  ASSERT_EQ(bending.size(), 7u);  // M, d, eps_c, eps_s, rho %, min, As1
  EXPECT_NEAR(bending[0], 100.3, 0.5);
  EXPECT_NEAR(bending[1], 0.35, 0.0005);
  EXPECT_NEAR(bending[3], 4.0, 0.005);
  const std::vector<double> shear = numbers_of(part, " 2  7", 2);
  ASSERT_EQ(shear.size(), 7u);  // V, z, tau0, tau0/tau1, q4, q5, q3
  const double z = shear[1];
  EXPECT_NEAR(bending[6], bending[0] * 1.7 / (z * 420000.0) * 1e4, 0.05);
  EXPECT_NEAR(bending[5], 1.9 * 0.35 * 10.0, 0.005) << "rho_min 1.9 per mille of B 300 with steel 42";
}

// B 4700: the stem foot with 1.35 on the earth pressure and 1.0 on the
// wall weight: NSd = -(50 + 1.35 Eav), MSd = 1.35 (Eah 1.669 - Eav 0.2);
// Ib47(2) = 3 adds the symmetric area per layer under "*".
TEST(DesignFixtures, B4700ListingOfTheStemFoot) {
  const std::vector<std::string> part = design_part("w20-fuss-b4700", 4, design_test::w20_foot);
  const std::vector<double> bending = numbers_of(part, " 2  7", 1);
  ASSERT_GE(bending.size(), 2u);
  EXPECT_NEAR(bending[0], -(stem_weight + 1.35 * Eav), 0.005 * 80.9);
  EXPECT_NEAR(bending[1], 1.35 * (Eah * 1.669 - Eav * 0.2), 0.005 * 135.4);
  bool star = false, note = false;
  for (const std::string& l : part) {
    if (l.size() > 51 && l[51] == '*') star = true;
    if (l == "* symmetrische Bewehrung je Lage, zum Vergleich") note = true;
  }
  EXPECT_TRUE(star);
  EXPECT_TRUE(note);
}

}  // namespace
