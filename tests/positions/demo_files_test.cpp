// The project files of the demo installation: the listings of quendra-files,
// the position slots, the description of position 1.02 and its results as
// the test calculation computes them, the manager's mask file in the
// product root. (The program start on the demo reading its start files:
// tests/tools/start_job_test.cpp.)

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>

#include "framework/core/demo_installation.h"
#include "framework/core/position_description.h"
#include "platform/system/codepage.h"
#include "platform/system/paths.h"
#include "positions/demo_positions.h"
#include "positions/file_listing.h"
#include "positions/probe_beam.h"
#include "positions/values_from_positions.h"
#include "positions_fixture.h"
#include "services/loadtransfer/reaction_data.h"
#include "tests/captured_run.h"

namespace {

namespace fs = std::filesystem;
using fixture::Captured;
using fixture::lines_of;
using fixture::padded;
using fixture::run_capturing;

class DemoFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("quendra-demofiles-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    const framework::DemoResult demo =
        framework::build_demo_installation(std::string(QUENDRA_SOURCE_DIR) + "/data/demo", (dir / "demo").string());
    ASSERT_TRUE(demo.ok) << (demo.errors.empty() ? "" : demo.errors.front());
    c = dir / "demo" / "C";
    platform::set_drive_root('C', c);
  }
  void TearDown() override {
    platform::set_drive_root('C', "");
    fs::remove_all(dir);
  }
  fs::path project() const { return c / "QUENDRA" / "W1" / "D1"; }
  fs::path program_dir() const { return c / "QUENDRA" / "P1W"; }

  fs::path dir;
  fs::path c;
};

TEST_F(DemoFiles, PlanListAndCommandFileListed) {
  const auto plann = positions::list_project_file("plann", "C:\\QUENDRA\\W1\\D1\\PLANN");
  ASSERT_TRUE(plann.ok) << plann.error;
  const std::vector<std::string> expected = {
      "1 | 1.01 | K.418 | 10000000000000000000 | 4.50c 0 0 |  | Demo | 21/12/2026 09:00:00 | 21/12/2026 09:00:00 | "
      "Durchlaufträger Achse A | Decke über EG | ",
      "2 | 1.02 | K.990 | 10000010000000001000 | 1.00 0 0 |  | Demo | 22/12/2026 10:15:00 | 22/12/2026 10:15:00 | "
      "Einfeldträger Pos. 1.02 | Dach über OG | ",
      "5 | 1.05 | K.206 | 10000000000000000000 | 1.00 0 0 |  | Demo | 24/12/2026 11:00:00 | 24/12/2026 11:00:00 | "
      "Stirnplattenstoß IPE 300 | bündige Stirnplatte, M20 10.9 | ",
      "6 | 1.06 | K.990 | 10000000000000000000 | 1.00 0 0 |  | Demo | 23/12/2026 08:30:00 | 23/12/2026 08:30:00 | "
      "Einfeldträger Testrechnung | Prüfweg Berechnung und Ausgabe | ",
      "8 | 1.08 | K.206 | 10000000000000010000 | 1.00 0 0 |  | Demo | 26/12/2026 09:00:00 | 26/12/2026 09:00:00 | "
      "Stirnplattenstoß IPE 300, Vzd aus 1.01 | bündige Stirnplatte, M20 10.9 | ",
      "11 | 1.11 | K.418 | 10000000000000000000 | 4.50c 0 0 |  | Demo | 27/12/2026 08:00:00 | 27/12/2026 08:00:00 | "
      "Einfeldträger IPE 300 | ein Feld 6,00 m | ",
      "12 | 1.12 | K.418 | 10000000000000000000 | 4.50c 0 0 |  | Demo | 27/12/2026 08:00:00 | 27/12/2026 08:00:00 | "
      "Zweifeldträger IPE 300 | zwei Felder 6,00 m | ",
      "13 | 1.13 | K.418 | 10000000000000000000 | 4.50c 0 0 |  | Demo | 27/12/2026 08:00:00 | 27/12/2026 08:00:00 | "
      "Kragarm IPE 300, Torsion | Einzellast außermittig | ",
      "14 | 1.14 | K.418 | 10000000000000000000 | 4.50c 0 0 |  | Demo | 27/12/2026 08:00:00 | 27/12/2026 08:00:00 | "
      "Stütze HEB 200, Th. II. O. | N = -800 kN, Vorkrümmung L/300 | ",
      "15 | 1.15 | K.418 | 10000000000000000000 | 4.50c 0 0 |  | Demo | 27/12/2026 08:00:00 | 27/12/2026 08:00:00 | "
      "Einfeldträger, Profilwahl IPE | automatische Wahl aus IPE | ",
      "16 | 1.16 | K.418 | 10000000000000000000 | 4.50c 0 0 |  | Demo | 27/12/2026 08:00:00 | 27/12/2026 08:00:00 | "
      "Dreifeldträger IPE 300, Kombinationsauswahl | drei Felder 6,00 m | ",
      "17 | 1.17 | K.418 | 10000000000000000000 | 4.50c 0 0 |  | Demo | 28/12/2026 08:00:00 | 28/12/2026 08:00:00 | "
      "Zweifeldträger mit Stirnplattenstoß | IPE 300, Stoß über dem Mittelauflager | ",
      "18 | 1.18 | K.731 | 10000000000000000000 | 1.00 0 0 |  | Demo | 28/12/2026 08:00:00 | 28/12/2026 08:00:00 | "
      "Schwergewichtsmauer, Sand | Block 3,00 x 5,00 m, ohne Grundwasser | ",
      "19 | 1.19 | K.731 | 10000000000000000000 | 1.00 0 0 |  | Demo | 28/12/2026 08:00:00 | 28/12/2026 08:00:00 | "
      "Schwergewichtsmauer, Grundwasser, Streifenlast | Block 3,00 x 5,00 m, Streifenlast 10 kN/m² | ",
      "20 | 1.20 | K.731 | 10000000000000000000 | 1.00 0 0 |  | Demo | 28/12/2026 08:00:00 | 28/12/2026 08:00:00 | "
      "Winkelstützmauer, Bemessung DIN 1045 | Wand 0,40 x 5,00 m auf Platte 0,50 m | ",
  };
  EXPECT_EQ(plann.lines, expected);

  const auto stapcom = positions::list_project_file("stapcom", "C:\\QUENDRA\\P1W\\stapcom");
  ASSERT_TRUE(stapcom.ok) << stapcom.error;
  ASSERT_EQ(stapcom.lines.size(), 43u);
  EXPECT_EQ(stapcom.lines[21], "22 1");
  EXPECT_EQ(stapcom.lines[33], "34 1.01");
  EXPECT_EQ(stapcom.lines[34], "35 kavo1.EXE");
  EXPECT_EQ(stapcom.lines[35], "36 Durchlaufträger Achse A");

  const auto lposn = positions::list_project_file("lposn", "C:\\QUENDRA\\W1\\D1\\LPOSN");
  EXPECT_EQ(lposn.lines,
            (std::vector<std::string>{"1 1", "2 1.01", "3 Durchlaufträger Achse A", "4 Decke über EG", "5 K.418"}));

  // The program prints the same.
  const Captured run = run_capturing(QUENDRA_FILES_PATH, {"plann", (project() / "PLANN").string()}, dir);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(lines_of(run.out), expected);
  const Captured bad = run_capturing(QUENDRA_FILES_PATH, {"plann", (dir / "fehlt").string()}, dir);
  EXPECT_EQ(bad.exit_code, 1);
  EXPECT_NE(bad.err.find("fehlt"), std::string::npos);
}

TEST_F(DemoFiles, PositionSlotsDescriptionAndMaskFile) {
  std::string positn = padded("1.01", 30) + padded("1.02", 30);
  for (int k = 3; k <= 20; ++k) {
    const bool beam = k >= 11 && k <= 17;
    const bool wall = k >= 18;
    const std::string name = k == 5 ? "1.05" : k == 6 ? "1.06" : k == 8 ? "1.08" : beam || wall ? "1." + std::to_string(k) : "xxxxxxxxxxxxxxxx";
    positn += padded(name, 30);
  }
  EXPECT_EQ(fixture::read_bytes(project() / "POSITN"), positn);

  const std::string description = fixture::read_bytes(project() / "dat0002.000");
  ASSERT_EQ(description.size(), 25u * 68u);  // 25 lines of 66 characters with CR LF
  EXPECT_EQ(description.substr(0, 68), padded("Position 1.02: Einfeldtr\x84ger unter dem Dach \x81"
                                              "ber dem Obergeschoss",
                                              66) +
                                           "\r\n");

  EXPECT_TRUE(fs::exists(c / "QUENDRA" / "hoqf.msk"));
  EXPECT_FALSE(fs::exists(program_dir() / "hoqf.msk"));
}

// Every position of the demo has its description; those of the beams and
// the walls begin with the two texts of their plan-list record, so that a
// report's position block says what the plan list says.
TEST_F(DemoFiles, EveryPositionDescribedAsThePlanListNamesIt) {
  const auto plann = positions::list_project_file("plann", "C:\\QUENDRA\\W1\\D1\\PLANN");
  ASSERT_TRUE(plann.ok) << plann.error;
  ASSERT_FALSE(plann.lines.empty());
  for (const std::string& line : plann.lines) {
    std::vector<std::string> fields;
    for (std::size_t from = 0;;) {
      const std::size_t bar = line.find(" | ", from);
      fields.push_back(line.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
      if (bar == std::string::npos) break;
      from = bar + 3;
    }
    ASSERT_GE(fields.size(), 11u) << line;
    const int number = std::stoi(fields[0]);
    SCOPED_TRACE(fields[1]);
    char name[16];
    std::snprintf(name, sizeof name, "dat%04d.000", number);
    const std::string description = fixture::read_bytes(project() / name);
    ASSERT_EQ(description.size(), 25u * 68u);  // 25 lines of 66 characters with CR LF
    const auto line_of = [&](int k) {
      std::string text = description.substr(static_cast<std::size_t>(k - 1) * 68, 66);
      while (!text.empty() && text.back() == ' ') text.pop_back();
      return platform::oem_to_utf8(text);
    };
    EXPECT_FALSE(line_of(1).empty());
    // The beams and walls open with the two texts; the test programs' and
    // the joints' positions describe themselves in their own words.
    if (fields[2] != "K.418" && fields[2] != "K.731") continue;
    EXPECT_EQ(line_of(1), fields[9]);
    EXPECT_EQ(line_of(2), fields[10]);
  }
}

// Position 1.02 is a position of the test calculation shipped computed:
// L = 6.000 m, q = 9.000 kN/m, by hand max M = q L^2 / 8 = 9 * 36 / 8 =
// 40.500 kNm and A = B = q L / 2 = 27.000 kN. Position 1.06 (the same
// program, no result values in its record) stays uncomputed.
TEST_F(DemoFiles, Position102ShippedWithItsResultsAndLoadTransfer) {
  framework::DemoResult computed;
  positions::compute_demo_positions((dir / "demo").string(), computed);
  ASSERT_TRUE(computed.ok) << (computed.errors.empty() ? "" : computed.errors.front());
  EXPECT_EQ(computed.written.size(), 2u);

  EXPECT_EQ(fixture::read_bytes(project() / "DAT0002.007"),
            "max M          M     40.500 \r\n"
            "Auflager A     V     27.000 \r\n"
            "Auflager B     V     27.000 \r\n");
  // The "L" key's reading: characters 20-27 with "(F8.3)".
  const positions::LKeyValues supports = positions::l_key_values("C:\\QUENDRA\\W1\\D1\\", 2, "V  ");
  ASSERT_TRUE(supports.ok);
  ASSERT_EQ(supports.values.size(), 2u);
  EXPECT_DOUBLE_EQ(supports.values[0].value, 27.0);

  // The data set: two supports, one load case, a force of 27 kN each.
  int handle = 0;
  ASSERT_EQ(services::LoadSerializeData(1, "C:\\QUENDRA\\W1\\D1\\dat0002.017", handle), 0);
  ASSERT_NE(handle, 0);
  EXPECT_EQ(services::LoadGetSupportCount(handle), 2);
  for (int s = 0; s < 2; ++s) {
    std::string name;
    services::LoadGetSupportName(s, name, handle);
    EXPECT_EQ(name, "Ri-Z Nr." + std::to_string(s + 1));
    int kind = 0;
    services::LoadGetReactionName(s, 0, 0, kind, name, handle);
    EXPECT_EQ(kind, 1);  // a force, for the fields of unit kind 1 (kN)
    EXPECT_EQ(name, "Fz");
    double value = 0.0;
    EXPECT_EQ(services::LoadGetReactionValue(s, 0, 0, value, handle), 0);
    EXPECT_NEAR(value, 27.0, 1e-12);
  }
  services::LoadFreeData(handle);

  EXPECT_FALSE(fs::exists(project() / "DAT0006.007"));
  EXPECT_FALSE(fs::exists(project() / "dat0006.017"));
}

TEST_F(DemoFiles, Position102WithoutItsDataFileIsAnError) {
  fs::remove(project() / "dat0002.001");
  framework::DemoResult computed;
  positions::compute_demo_positions((dir / "demo").string(), computed);
  EXPECT_FALSE(computed.ok);
  ASSERT_EQ(computed.errors.size(), 1u);
  EXPECT_NE(computed.errors[0].find("dat0002.001"), std::string::npos) << computed.errors[0];
  EXPECT_FALSE(fs::exists(project() / "DAT0002.007"));
  EXPECT_FALSE(fs::exists(project() / "dat0002.017"));
}

// The test calculation's beam against hand calculations (equilibrium and
// the moment at the governing point), tolerance 1e-9 relative.
TEST(ProbeBeam, ReactionsAndGreatestMomentByHand) {
  struct Case {
    positions::BeamInput in;
    double A, B, M_max;
  };
  const Case cases[] = {
      // q alone: A = B = 9 * 6 / 2 = 27 kN, max M = 9 * 36 / 8 = 40.5 kNm at mid-span.
      {{6.0, 9.0, 0.0, 0.0}, 27.0, 27.0, 40.5},
      // F1 alone at L/3 = 2 m: A = 30 * 2/3 = 20, B = 10, M = 20 * 2 = 40 kNm under the load.
      {{6.0, 0.0, 30.0, 0.0}, 20.0, 10.0, 40.0},
      // q = 9 and F1 = 40.5 (27 kN x 1.5): A = 27 + 27 = 54, B = 27 + 13.5 = 40.5;
      // V = 0 right of L/3 at x = (54 - 40.5) / 9 = 1.5 < 2, so the maximum is
      // at the load: M(2) = 54 * 2 - 9 * 4 / 2 = 90 kNm.
      {{6.0, 9.0, 40.5, 0.0}, 54.0, 40.5, 90.0},
      // q = 2 and F2 = 12 at 4 m of L = 6: A = 6 + 4 = 10, B = 6 + 8 = 14;
      // V = 10 - 2 x = 0 at x = 5 > 4; in the last segment V = 10 - 12 - 2 x < 0;
      // at x = 4: M = 40 - 16 = 24 kNm; mid-span M(3) = 30 - 9 = 21: max 24.
      {{6.0, 2.0, 0.0, 12.0}, 10.0, 14.0, 24.0},
      // F1 = F2 = 10: A = B = 10, constant M = 10 * 2 = 20 kNm between the loads.
      {{6.0, 0.0, 10.0, 10.0}, 10.0, 10.0, 20.0},
      // An uplift load: the moment of greatest magnitude, -q L^2 / 8.
      {{4.0, -3.0, 0.0, 0.0}, -6.0, -6.0, -6.0},
  };
  for (const Case& c : cases) {
    const positions::BeamResults r = positions::simply_supported_beam(c.in);
    EXPECT_NEAR(r.A, c.A, 1e-9 * std::fabs(c.A) + 1e-12) << c.in.q << " " << c.in.F1 << " " << c.in.F2;
    EXPECT_NEAR(r.B, c.B, 1e-9 * std::fabs(c.B) + 1e-12);
    EXPECT_NEAR(r.M_max, c.M_max, 1e-9 * std::fabs(c.M_max) + 1e-12);
    // Vertical equilibrium.
    EXPECT_NEAR(r.A + r.B, c.in.q * c.in.L + c.in.F1 + c.in.F2, 1e-9);
  }
}

}  // namespace
