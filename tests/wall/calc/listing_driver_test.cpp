// The result listing with the stand-in sections behind the input listing
// (every section replaced by its stand-in for these tests): one line per
// section, every group still read, the print list closed with
// control record 2; a scratch file cut short or missing ends the sections
// with the line "Die Zwischenergebnisse sind unvollständig.".
#include "wall/calc/listing_driver.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "framework/core/print_list.h"
#include "incl/comdru.h"
#include "platform/system/codepage.h"
#include "tests/wall/calc/calc_fixture.h"
#include "tests/wall/calc/scratch_fixture.h"

namespace {

using namespace wall;
using calc_test::CalcFolder;

constexpr int print_unit = 44;

std::vector<std::string> lines_of(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(platform::oem_to_utf8(line));
  }
  return lines;
}

// The fixture's kuvi.tmp, cut to its first `records` records (all: -1).
void write_scratch(const CalcFolder& f, const scratch_test::Fixture& x, int records = -1) {
  platform::records().open(70, f.file("full.tmp").string(), platform::Status::Unknown, platform::Form::Unformatted,
                           platform::Access::Sequential);
  ASSERT_EQ(scratch_test::write_fixture(70, x), 0);
  platform::records().close(70);
  platform::records().open(70, f.file("full.tmp").string(), platform::Status::Old, platform::Form::Unformatted,
                           platform::Access::Sequential);
  platform::records().open(71, f.file("kuvi.tmp").string(), platform::Status::New, platform::Form::Unformatted,
                           platform::Access::Sequential);
  std::string bytes;
  for (int n = 0; (records < 0 || n < records) && platform::records().read_record_bytes(70, bytes) == 0; ++n)
    platform::records().write_record_bytes(71, bytes);
  platform::records().close(70);
  platform::records().close(71);
  std::filesystem::remove(f.file("full.tmp"));
}

// The input listing and the result listing of the model in kuvicm; the
// lines of the print list.
std::vector<std::string> listing(const CalcFolder& f, int& result) {
  f.graphics_configuration();
  comdru.record_unit = print_unit;
  platform::records().open(print_unit, f.file("print.003").string(), platform::Status::Unknown,
                           platform::Form::Formatted, platform::Access::Sequential);
  gracom.plot_mode = 2;
  gracom.list_unit = kuvicm.Unit2;
  gracom.device_code = 3;
  open_list_file();
  listing_steps().Geninp(2);
  result = write_result_listing();
  platform::records().close(print_unit);
  return lines_of(f.file("print.003"));
}

// The stand-ins of every section for the length of a test (the sections
// of this build are registered in listing_steps()).
struct StandInSections {
  const ListingSteps registered = listing_steps();
  StandInSections() { listing_steps() = listing_not_available(); }
  ~StandInSections() { listing_steps() = registered; }
};

const std::vector<std::string> section_lines = {
    "Wandgewicht und Bodenkörper: in dieser Ausgabe noch nicht verfügbar.",
    "Erddruck und Erdwiderstand: in dieser Ausgabe noch nicht verfügbar.",
    "Wasserdruck: in dieser Ausgabe noch nicht verfügbar.",
    "Anker und Resultierende: in dieser Ausgabe noch nicht verfügbar.",
    "Sohlpressung: in dieser Ausgabe noch nicht verfügbar.",
    "Bemessung: in dieser Ausgabe noch nicht verfügbar.",
    "Tragfähigkeitsbeiwerte: in dieser Ausgabe noch nicht verfügbar.",
    "Grundbruch, Gleiten, Kippen: in dieser Ausgabe noch nicht verfügbar.",
    "Gleitkreise: in dieser Ausgabe noch nicht verfügbar.",
    "Lamellen des Gleitkreises: in dieser Ausgabe noch nicht verfügbar.",
    "Setzungen: in dieser Ausgabe noch nicht verfügbar.",
};
const std::string incomplete = "Die Zwischenergebnisse sind unvollständig.";

// The text lines of the print list behind the input listing (its results
// marker, control record 23), without its control records.
std::vector<std::string> texts(const std::vector<std::string>& lines) {
  std::vector<std::string> t;
  bool results = false;
  for (const std::string& line : lines) {
    if (line.rfind("\\  23", 0) == 0) results = true;
    if (results && !line.empty() && line[0] != '\\') t.push_back(line.substr(0, line.find_last_not_of(' ') + 1));
  }
  return t;
}
// Whether the input listing stands before the results: its first page
// heading.
bool input_listing_first(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    if (line.rfind("\\  23", 0) == 0) return false;
    if (line.rfind("\\  30   0  15Wandquerschnitt", 0) == 0) return true;
  }
  return false;
}

// The model of the fixture with the units of the calculation.
scratch_test::Fixture take_fixture() {
  const scratch_test::Fixture x = scratch_test::fixtures()[0];
  const Kuvicm units = kuvicm;
  kuvicm = x.model;
  kuvicm.Unit1 = units.Unit1;
  kuvicm.Unit2 = units.Unit2;
  kuvicm.Unit3 = units.Unit3;
  kuvicm.Unit4 = units.Unit4;
  return x;
}

TEST(ResultListing, StandInsWriteTheirLinesAndReadEveryGroup) {
  CalcFolder f;
  const StandInSections stand_ins;
  const scratch_test::Fixture x = take_fixture();
  write_scratch(f, x);
  int result = -1;
  const std::vector<std::string> lines = listing(f, result);
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(input_listing_first(lines));
  EXPECT_EQ(texts(lines), section_lines);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "\\   2   0   1 ") << "closing control record";
  // What the sections read: the groups of every block, in step.
  EXPECT_EQ(kuvicm.Nwp, 5) << "A3";
  EXPECT_EQ(kuvikr.passive_force, 12.5f) << "A4";
  EXPECT_EQ(kuvicm.anchor_force(1, 2), 80.0f) << "A8";
  EXPECT_EQ(kuvicm.Bgr(3), 400.0f) << "B";
  EXPECT_EQ(kuvikr.base_pressure_mean, 160.0f) << "C";
  EXPECT_EQ(kuvikr.repeat_Eta, 2.25f) << "E behind both design tables";
}

TEST(ResultListing, AScratchFileCutShortEndsTheSections) {
  struct Case {
    const char* name;
    int records;           // of the fixture's file, -2: no file
    std::size_t sections;  // section lines before the incomplete line
  };
  // Records 1 to 11 hold A1 to A4 of the fixture: OMAGEW reads its groups,
  // OERDDR meets the end inside the earth-pressure steps.
  const Case cases[] = {{"cut inside A5", 12, 2}, {"no kuvi.tmp", -2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CalcFolder f;
    const StandInSections stand_ins;
    const scratch_test::Fixture x = take_fixture();
    if (c.records != -2) write_scratch(f, x, c.records);
    int result = -1;
    const std::vector<std::string> lines = listing(f, result);
    EXPECT_EQ(result, scratch_incomplete);
    EXPECT_TRUE(input_listing_first(lines));
    std::vector<std::string> expected(section_lines.begin(),
                                      section_lines.begin() + static_cast<std::ptrdiff_t>(c.sections));
    expected.push_back(incomplete);
    EXPECT_EQ(texts(lines), expected);
    EXPECT_EQ(lines.back(), "\\   2   0   1 ") << "the conversion and the closing record follow";
  }
}

}  // namespace
