// The position data of the slip-circle fixtures, written through the
// writer of the position data (Datout's, without its checks: the grid of
// one centre would not pass them): the committed files are what the writer
// makes of the variants (QUENDRA_WRITE_GOLDEN=1 writes them anew). The
// script test kuvi2kern_slip runs kuvi2kern on them and checks the scratch
// file against the hand values.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "tests/wall/calc/slip_fixture.h"
#include "wall/model/position_data.h"

namespace {

using namespace wall;

struct Variant {
  const char* name;
  std::function<void(Kuvicm&)> make;
};

const Variant variants[] = {
    {"gleitkreis", [](Kuvicm& m) { slip_test::gleitkreis(m, 20.0f, 0.0f, 50.0f); }},
    {"gleitkreis-reibung", [](Kuvicm& m) { slip_test::gleitkreis(m, 10.0f, 20.0f, 100.0f); }},
};

std::string written(const Kuvicm& model, const std::filesystem::path& file) {
  auto m = std::make_unique<Kuvicm>(model);
  MaskState mask_state;
  mask_state.fill(1);
  constexpr int unit = 92;
  EXPECT_EQ(platform::records().open_host(unit, file, platform::Status::Unknown, platform::Form::Unformatted,
                                          platform::Access::Sequential),
            0);
  EXPECT_EQ(write_position_data(unit, *m, mask_state), 0);
  platform::records().close(unit);
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST(SlipFixtures, PositionDataOfTheVariantsAsTheWriterWritesThem) {
  calc_test::CalcFolder f;
  const std::string fixtures = std::string(QUENDRA_TEST_DIR) + "/fixtures/slip/";
  for (const Variant& v : variants) {
    auto m = std::make_unique<Kuvicm>();
    v.make(*m);
    const std::string bytes = written(*m, f.file(std::string(v.name) + ".wanddat"));
    if (std::getenv("QUENDRA_WRITE_GOLDEN") != nullptr) {
      std::filesystem::create_directories(fixtures);
      std::ofstream(fixtures + v.name + ".wanddat", std::ios::binary) << bytes;
    }
    std::ifstream in(fixtures + v.name + ".wanddat", std::ios::binary);
    std::stringstream committed;
    committed << in.rdbuf();
    EXPECT_EQ(bytes, committed.str()) << v.name;
  }
}

}  // namespace
