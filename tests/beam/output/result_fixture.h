// A project for the tests of the result listing: the listing masks in the
// program directory, the print list on unit 10, a demo beam read from its
// description (data/demo/.../dat00nn.001.src) and the kernel's golden result
// file of it (tests/beam/calc/fixtures/dat00nn.arb8) opened on unit 30.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "beam/calc/bilcom.h"
#include "beam/calc/result_access.h"
#include "beam/input/defaults.h"
#include "beam/input/demo_beam.h"
#include "beam/input/strein.h"
#include "beam/input/work_file.h"
#include "beam/output/diagrams.h"
#include "incl/comdru.h"
#include "incl/commal.h"
#include "incl/compos.h"
#include "incl/maske.h"
#include "incl/quer_psk.h"
#include "platform/records/records.h"
#include "platform/system/codepage.h"
#include "tests/framework/drawing_fixture.h"

namespace arb8_test {

namespace fs = std::filesystem;

class ResultListing : public fixture::Drawing {
 protected:
  void SetUp() override {
    Drawing::SetUp();
    project = drive('C') / "QUENDRA" / "W1" / "D1";
    fs::create_directories(project);
    set_entry(2, "C:\\QUENDRA\\W1\\D1\\");
    compos = Compos{};
    commal = Commal{};
    for (int k = 1; k <= 19; ++k) maske.colour_roles[static_cast<std::size_t>(k - 1)] = k;
    const fs::path data = fs::path(QUENDRA_SOURCE_DIR) / "data";
    fixture::write_bytes(program_dir / "stahtaus.msk",
                         platform::utf8_to_oem(fixture::read_bytes(data / "masks" / "stahtaus.msk")));
    comdru.record_unit = print_unit;
    platform::records().open(print_unit, "liste", platform::Status::Unknown, platform::Form::Formatted,
                             platform::Access::Sequential);
    work_allocation_saved = kavo3::work_allocation();
  }
  void TearDown() override {
    kavo3::work_allocation() = work_allocation_saved;
    platform::records().close_all();
    strein = Strein{};
    quer_psk = QuerPsk{};
    Drawing::TearDown();
  }

  // The bytes of the golden result file of demo position 1.nn.
  static std::string golden_result(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "dat%04d.arb8", number);
    return fixture::read_bytes(fs::path(QUENDRA_SOURCE_DIR) / "tests" / "beam" / "calc" / "fixtures" / name);
  }

  // Demo position 1.nn: its beam and its result file, opened; |patch|
  // changes the result file's bytes first.
  void load(int number, const std::function<void(std::string&)>& patch = {}) {
    char name[32];
    std::snprintf(name, sizeof name, "dat%04d", number);
    const fs::path data = fs::path(QUENDRA_SOURCE_DIR) / "data";
    std::vector<std::string> lines;
    std::istringstream in(fixture::read_bytes(data / "demo" / "C" / "QUENDRA" / "W1" / "D1" /
                                              (std::string(name) + ".001.src")));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    framework::DemoResult result;
    beam::write_demo_beam(lines, program_dir / "ARB1", data, result);
    ASSERT_TRUE(result.errors.empty()) << result.errors.front();
    beam::BeamFile file;
    beam::set_new_position_words(file.data);
    ASSERT_EQ(platform::records().open(8, "ARB1", platform::Status::Old, platform::Form::Unformatted,
                                       platform::Access::Sequential),
              0);
    ASSERT_EQ(beam::read_beam_file(8, file).status, 0);
    platform::records().close(8);
    strein = file.data;
    quer_psk.sections = file.sections;
    std::string bytes = golden_result(number);
    if (patch) patch(bytes);
    fixture::write_bytes(program_dir / "ARB8", bytes);
    ASSERT_EQ(platform::records().open(30, "ARB8", platform::Status::Old, platform::Form::Unformatted,
                                       platform::Access::Direct, 8),
              0);
    bilcom.unit = 30;
    bilcom.failed_reads = 0;
    compos.position_number = number;
    compos.file_counter = 0;
    kavo3::Sl_allg(general, kavo3::Bil_i4(8));
  }

  kavo3::CombinationRecord combination(int c) const {
    kavo3::CombinationRecord r;
    kavo3::Sl_kombi(r, general.combinations.position + (c - 1) * kavo3::record_size<kavo3::arb8::Combination>);
    return r;
  }
  int station_count() const { return combination(1).station_count; }

  // The print list so far, lines without trailing blanks (the print unit
  // is closed).
  std::vector<std::string> listing() {
    platform::records().close(print_unit);
    std::vector<std::string> out;
    std::istringstream in(fixture::read_bytes(program_dir / "liste"));
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      out.emplace_back(platform::trim_right_blanks(line));
    }
    return out;
  }
  // The heading records (code 30) of the print list.
  std::vector<std::string> headings() {
    std::vector<std::string> out;
    for (const std::string& l : listing())
      if (l.rfind("\\  30", 0) == 0) out.push_back(platform::oem_to_utf8(l.substr(13)));
    return out;
  }

  static constexpr int print_unit = 10;
  fs::path project;
  kavo3::GeneralBlock general;
  kavo3::WorkAllocation work_allocation_saved;
};

}  // namespace arb8_test
