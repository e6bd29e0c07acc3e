// The demo installation: the generated binary files byte for byte against
// hand-written records, and the start job on it.

#include "framework/core/demo_installation.h"
#include "framework/core/start_job.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/system/codepage.h"
#include "program_identity_fixture.h"
#include "start_fixture.h"

namespace {

namespace fs = std::filesystem;
using fixture::le16;
using fixture::padded;

// The rest of a short unformatted direct record is zeros.
std::string pad52(const std::string& bytes) { return bytes + std::string(52 - bytes.size(), '\0'); }

class Demo : public fixture::Installation {
 protected:
  void SetUp() override {
    Installation::SetUp();
    target = root / "demo";
    result = framework::build_demo_installation(std::string(QUENDRA_SOURCE_DIR) + "/data/demo", target.string());
    platform::set_drive_root('C', target / "C");
  }
  fs::path target;
  framework::DemoResult result;
};

TEST_F(Demo, BinaryFilesOfTheProgramDirectory) {
  ASSERT_TRUE(result.ok) << (result.errors.empty() ? "" : result.errors.front());
  const fs::path p1w = target / "C" / "QUENDRA" / "P1W";

  // rechnen: record 1, two records of seven program-code slots (number and
  // code), record 4 unused, the ten directory entries; 52 bytes each.
  const std::string empty_slot = le16(0) + "     ";
  std::string slots_2 = le16(418) + "K.418";
  std::string slots_3;
  for (int k = 0; k < 6; ++k) slots_2 += empty_slot;
  for (int k = 0; k < 7; ++k) slots_3 += empty_slot;
  std::string rechnen = pad52(le16(1)) + pad52(slots_2) + pad52(slots_3) + std::string(52, ' ');
  const char* entries[10] = {"C:\\QUENDRA\\P1W\\",
                             "C:\\QUENDRA\\W1\\D1\\",
                             "",
                             "C:\\QUENDRA\\P1W\\",
                             "",
                             "",
                             "",
                             "C:\\QUENDRA\\P1W\\",
                             "",
                             ""};
  for (const char* e : entries) rechnen += fixture::directory_record(e);
  EXPECT_EQ(fixture::read_bytes(p1w / "rechnen"), rechnen);

  // versv: record 418 - 64 = 354, version and date; record 990 - 64 = 926
  // the test programs' version.
  const std::string versv = fixture::read_bytes(p1w / "versv");
  ASSERT_EQ(versv.size(), 926u * 15u);
  EXPECT_EQ(versv.substr(353 * 15, 15), "4.50c15.05.1997");
  EXPECT_EQ(versv.substr(925 * 15), "1.00 23.12.2026");

  // pronamew: record 354 of 58 bytes, OEM text.
  const std::string pronamew = fixture::read_bytes(p1w / "pronamew");
  ASSERT_GE(pronamew.size(), 354u * 58u);
  EXPECT_EQ(pronamew.substr(353 * 58, 58),
            padded("kavo1.EXE", 12) + padded("KAVO", 12) + padded("Stahltr\x84ger DIN 18800", 30) + "    ");

  // PLANN: 20 records of 400; position 1 with its head and texts.
  const std::string plann = fixture::read_bytes(target / "C" / "QUENDRA" / "W1" / "D1" / "PLANN");
  ASSERT_EQ(plann.size(), 8000u);
  EXPECT_EQ(plann.substr(0, 20), "10000000000000000000");
  std::string numbers_1_to_12;
  for (int n = 1; n <= 12; ++n) numbers_1_to_12 += "    0";
  EXPECT_EQ(plann.substr(20, 60), numbers_1_to_12);
  EXPECT_EQ(plann.substr(80, 5), "4.50c");
  EXPECT_EQ(plann.substr(85, 10), "    0    0");
  EXPECT_EQ(plann.substr(195, 25), padded("21/12/2026 09:00:00", 25));
  EXPECT_EQ(plann.substr(345, 16), padded("1.01", 16));
  EXPECT_EQ(plann.substr(361, 5), "K.418");
  // Position 1.02 of the test calculation in record 2 with its result
  // values and its load-transfer data set (program flags 1, 7 and 17) and
  // its two texts; record 3 free.
  EXPECT_EQ(plann.substr(400, 20), "10000010000000001000");
  EXPECT_EQ(plann.substr(400 + 345, 21), padded("1.02", 16) + "K.990");
  EXPECT_EQ(plann.substr(400 + 245, 100), padded("Einfeldtr\x84ger Pos. 1.02", 50) + padded("Dach \x81"
                                                                                            "ber OG",
                                                                                            50));
  EXPECT_EQ(plann.substr(800, 400), std::string(400, ' '));

  // The profile library and the help files of the masks as they are shipped.
  for (const char* name : {"proskein.num", "proskein.hlp"})
    EXPECT_EQ(fixture::read_bytes(p1w / name),
              fixture::read_bytes(fs::path(QUENDRA_SOURCE_DIR) / "data" / "masks" / name));
  EXPECT_EQ(fixture::read_bytes(p1w / "qwerte_n.bib"),
            fixture::read_bytes(fs::path(QUENDRA_SOURCE_DIR) / "data" / "qwerte_n.bib"));

  // Texts of the suite are OEM with CR LF.
  EXPECT_EQ(fixture::read_bytes(target / "C" / "QUENDRA" / "W1" / "$.NAM"),
            "Demoprojekt B\x81rohaus S\x81"
            "d\r\n1\r\n");
}

TEST_F(Demo, StartJobReportsTheInstallation) {
  ASSERT_TRUE(result.ok);
  std::ostringstream out;
  EXPECT_EQ(framework::start_job_main(fixture::demo_input_program(), out), 0);
  const std::string report = out.str();
  for (const char* expected :
       {"Projektverzeichnis: C:\\QUENDRA\\W1\\D1\\\n", "Nr. 1 auf C:  Demoprojekt Bürohaus Süd\n",
        "   6  (13)  \\quendra\\p1w\\\n", "Version (versv):    4.50   vom 15.05.1997\n",
        "Bezeichnung:        Stahlträger DIN 18800\n",
        "  |              Ingenieurbüro Muster & Partner, Tragwerksplanung",
        "Fenstertitel:       Stahlträger DIN 18800  V4.50\n"}) {
    EXPECT_NE(report.find(expected), std::string::npos) << expected << "\n---\n" << report;
  }
  // The start registered the version without its print-version letter.
  EXPECT_EQ(fixture::read_bytes(target / "C" / "QUENDRA" / "P1W" / "versv").substr(353 * 15, 15), "4.50 15.05.1997");
}

}  // namespace
