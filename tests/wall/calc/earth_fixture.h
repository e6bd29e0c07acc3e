// What the tests of the earth-pressure step share: the demo walls 1.18
// (block wall 3 x 5 m in level sand), 1.19 (the same with groundwater, a
// strip load and the passive resistance) and 1.20 (angle wall with a heel)
// in the model as the position data hold them (angles in degrees, shares
// in per cent), a folder with kuvi.tmp open on Unit3, the error-window
// texts of the run, a reader of the raw records of kuvi.tmp, and a folder
// in which Kuvirk runs the earth-pressure step.
#pragma once

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/file_open.h"
#include "incl/kuvicm.h"
#include "incl/kuvikr.h"
#include "platform/system/codepage.h"
#include "platform/system/text.h"
#include "services/general/message_host.h"
#include "tests/wall/calc/calc_fixture.h"
#include "wall/calc/calculation_notes.h"
#include "wall/calc/earth_pressure_driver.h"
#include "wall/calc/scratch_file.h"
#include "wall/calc/step_driver.h"
#include "wall/model/position_data.h"

namespace earth_test {

// One soil layer "sand": 18 / 10 kN/m³, c = 0, phi 30, delta 20, at-rest
// inclination 0 degrees, down to boundary line 1 at y = 0.
inline void sand(Kuvicm& m) {
  m.Nsch = 1;
  const float values[7] = {18.0f, 10.0f, 0.0f, 30.0f, 20.0f, 0.0f, 60000.0f};
  for (int k = 1; k <= 7; ++k) m.Kennw(1, k) = values[k - 1];
  m.Nlp(1) = 2;
  m.Xl(1, 1) = 0.0f, m.Yl(1, 1) = 0.0f;
  m.Xl(1, 2) = 50.0f, m.Yl(1, 2) = 0.0f;
}

inline void terrain(Kuvicm& m, std::initializer_list<std::pair<float, float>> points) {
  m.Nlp(0) = 0;
  for (const auto& [x, y] : points) {
    ++m.Nlp(0);
    m.Xl(0, m.Nlp(0)) = x;
    m.Yl(0, m.Nlp(0)) = y;
  }
}

inline void wall_polygon(Kuvicm& m, int Iwp1, int Iwp2, std::initializer_list<std::pair<float, float>> points) {
  m.Nwp = 0;
  for (const auto& [x, y] : points) {
    ++m.Nwp;
    m.Xw(m.Nwp) = x;
    m.Yw(m.Nwp) = y;
    m.Iwpart(m.Nwp) = 1;
  }
  m.Iwp1 = Iwp1;
  m.Iwp2 = Iwp2;
}

// The options of the demo walls: earth pressure computed, no groundwater,
// loads, anchors, passive resistance, redistribution; the checks off.
inline void demo_options(Kuvicm& m) {
  for (int k = 1; k <= 20; ++k) m.Opt(k) = 2;
  m.Opt(10) = 1;
  m.Opt(20) = 1;
  m.Bgr(1) = 0.0f, m.Bgr(2) = 100.0f, m.Bgr(3) = 0.0f;
  m.Bv1 = 0.25f, m.Bv2 = 0.5f, m.Bv3 = 0.5f, m.Bv4 = 1.0f, m.Bv5 = 100.0f, m.Bv6 = 0.0f;
  m.Bv7 = 0.0f, m.Bv8 = 1.0f, m.Bv9 = 1.5f;
  m.Bi1 = 1, m.Bi2 = 1, m.Bi3 = 1, m.Bi4 = 2, m.Bi5 = 1, m.Bi6 = 1;
  m.Ibem = 1;
  for (int k = 1; k <= 40; ++k) m.Listschalter(k) = k <= 27 || (k >= 30 && k <= 33) ? 1 : 0;
  m.Listschalter(19) = 2;
  m.Iexport = 2;
}

// Demo wall 1.18: block 3.0 x 5.0 m of 24 kN/m³, back face x = 23 from
// y = 15 down to 10, base to x = 20; level backfill at y = 15.
inline void demo_118(Kuvicm& m) {
  wall::Kuvini(m);
  m.Wandw1 = 24.0f;
  m.Wandw2 = 30.0f;
  wall_polygon(m, 2, 3, {{23.0f, 15.0f}, {23.0f, 10.0f}, {20.0f, 10.0f}, {20.0f, 15.0f}});
  terrain(m, {{0.0f, 11.0f}, {20.0f, 11.0f}, {23.0f, 15.0f}, {50.0f, 15.0f}});
  sand(m);
  demo_options(m);
}

// Demo wall 1.19: the wall of 1.18 with groundwater behind it at 13.0 and
// in front at 10.5 (the line through the wall from (20, 10.5) to
// (23, 13.0)), a strip load of 10 kN/m² on the backfill from x = 23 to 50
// (taking part), and the passive resistance in front of the toe by slices
// (Opt(20) = 2) on the ground at y = 11.
inline void demo_119(Kuvicm& m) {
  demo_118(m);
  m.Opt(1) = 1;
  m.Ngw = m.Ngw2 = 4;
  const float gw[4][2] = {{0.0f, 10.5f}, {20.0f, 10.5f}, {23.0f, 13.0f}, {50.0f, 13.0f}};
  for (int i = 1; i <= 4; ++i) m.Xgw(i) = gw[i - 1][0], m.Ygw(i) = gw[i - 1][1];
  m.Opt(4) = 1;
  m.Nlb = 1;
  m.Lbx(1, 1) = 23.0f, m.Lbx(2, 1) = 50.0f, m.Lbq(1) = 10.0f, m.Lbk(1) = 2;
  m.Opt(20) = 2;
}

// Demo wall 1.20: angle wall, stem x 21.0..21.4 up to 15.5, heel from the
// stem to x = 23.4 (top 10.5, underside 10.0), toe to x = 20.
inline void demo_120(Kuvicm& m) {
  wall::Kuvini(m);
  m.Wandw1 = 25.0f;
  m.Wandw2 = 30.0f;
  wall_polygon(m, 4, 5,
               {{21.4f, 15.5f},
                {21.4f, 10.5f},
                {23.4f, 10.5f},
                {23.4f, 10.0f},
                {20.0f, 10.0f},
                {20.0f, 10.5f},
                {21.0f, 10.5f},
                {21.0f, 15.5f}});
  terrain(m, {{0.0f, 11.0f}, {21.0f, 11.0f}, {21.4f, 15.5f}, {50.0f, 15.5f}});
  sand(m);
  demo_options(m);
}

// A folder with the units, texts and kuvi.tmp of a calculation; the error
// windows' texts and the calculation notes of the run (UTF-8).
struct EarthFolder : calc_test::CalcFolder {
  std::vector<std::string> errors;
  EarthFolder() {
    wall::error_window_observer() = [this](const std::string& text) {
      errors.push_back(platform::oem_to_utf8(platform::trim_right_blanks(text)));
    };
    wall::calculation_notes().clear();
    int status = 0;
    framework::Openan(kuvicm.Unit3, status, 8, wall::scratch_file_name, framework::open_unknown,
                      framework::form_unformatted, framework::access_sequential, 0, wall::project_path_index);
  }
  // The records of kuvi.tmp as words (each 4 bytes read as a real and as an
  // integer).
  struct Word {
    float r = 0.0f;
    std::int32_t i = 0;
  };
  std::vector<std::vector<Word>> scratch_records() {
    platform::records().close(kuvicm.Unit3);
    std::vector<std::vector<Word>> out;
    auto& rec = platform::records();
    const int unit = kuvicm.Unit3;
    int status = 0;
    framework::Openan(unit, status, 8, wall::scratch_file_name, framework::open_old, framework::form_unformatted,
                      framework::access_sequential, 0, wall::project_path_index);
    std::string bytes;
    while (rec.read_record_bytes(unit, bytes) == 0) {
      std::vector<Word> words;
      for (std::size_t k = 0; k + 4 <= bytes.size(); k += 4) {
        std::uint32_t u = 0;
        for (int b = 3; b >= 0; --b) u = (u << 8) | static_cast<unsigned char>(bytes[k + static_cast<std::size_t>(b)]);
        Word w;
        w.i = static_cast<std::int32_t>(u);
        std::memcpy(&w.r, &u, 4);
        words.push_back(w);
      }
      out.push_back(words);
    }
    rec.close(unit);
    return out;
  }
  bool shown(const std::string& text) const {
    for (const std::string& e : errors)
      if (e.find(text) != std::string::npos) return true;
    return false;
  }
};

// The picture layer's messages (no font in the test folder) are left out.
class QuietPictures : public services::MessageHost {
 public:
  services::MessageAnswer message_box(const services::MessageRequest& request) override {
    return services::default_answer(request.buttons);
  }
};

// A folder in which Kuvirk runs the earth-pressure step of this build (the
// other steps are the stand-ins: the demo walls switch them off).
struct WallRun : EarthFolder {
  QuietPictures quiet;
  wall::EarthPressureBlock a;
  wall::ResultantRecord b;
  wall::BasePressureRecord c;
  int Ifehl = -1;
  WallRun() {
    platform::records().close(kuvicm.Unit3);
    graphics_configuration();
    services::set_message_host(&quiet);
    wall::calculation_steps().Kuvi21 = wall::Kuvi21;
  }
  ~WallRun() { services::set_message_host(nullptr); }
  // Runs the calculation and reads blocks A to C back.
  void go() {
    Ifehl = wall::Kuvirk();
    if (Ifehl == 1) return;
    const int unit = kuvicm.Unit3;
    int status = 0;
    framework::Openan(unit, status, 8, wall::scratch_file_name, framework::open_old, framework::form_unformatted,
                      framework::access_sequential, 0, wall::project_path_index);
    if (kuvicm.Opt(10) == 1) {
      EXPECT_EQ(wall::read_earth_pressure(unit, kuvicm, a), 0);
    }
    EXPECT_EQ(wall::read_resultant(unit, b), 0);
    EXPECT_EQ(wall::read_base_pressure(unit, c), 0);
    platform::records().close(unit);
  }
  // The earth pressure alone, as the earth-pressure resultant step summed
  // it from the step records.
  double Eah() const { return kuvikr.Eah_h; }
  double Eav() const { return kuvikr.Eah_v; }
  double resultant_height() const { return kuvikr.Eah_hy / kuvikr.Eah_h - 10.0; }
};

// A variant of a fixture's position data: its file name (without
// ".wanddat") and how it changes a model.
struct FixtureVariant {
  const char* name;
  std::function<void(Kuvicm&)> make;
};

// The position data of the variants as the writer (Datout's, without its
// checks) writes them are the committed files of the fixture folder
// (QUENDRA_TEST_DIR/fixtures/<folder>); QUENDRA_WRITE_GOLDEN=1 writes them
// anew.
inline void expect_committed_fixtures(const std::string& folder, const std::vector<FixtureVariant>& variants) {
  calc_test::CalcFolder f;
  const std::string fixtures = std::string(QUENDRA_TEST_DIR) + "/fixtures/" + folder + "/";
  for (const FixtureVariant& v : variants) {
    auto m = std::make_unique<Kuvicm>();
    v.make(*m);
    const std::filesystem::path file = f.file(std::string(v.name) + ".wanddat");
    wall::MaskState mask_state;
    mask_state.fill(1);
    constexpr int unit = 92;
    EXPECT_EQ(platform::records().open_host(unit, file, platform::Status::Unknown, platform::Form::Unformatted,
                                            platform::Access::Sequential),
              0);
    EXPECT_EQ(wall::write_position_data(unit, *m, mask_state), 0);
    platform::records().close(unit);
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    if (std::getenv("QUENDRA_WRITE_GOLDEN") != nullptr) {
      std::filesystem::create_directories(fixtures);
      std::ofstream(fixtures + v.name + ".wanddat", std::ios::binary) << bytes.str();
    }
    std::ifstream committed_file(fixtures + v.name + ".wanddat", std::ios::binary);
    std::stringstream committed;
    committed << committed_file.rdbuf();
    EXPECT_EQ(bytes.str(), committed.str()) << v.name;
  }
}

// Degrees of an angle in radians with the pi of the calculation.
inline double degrees(double rad) { return rad / 3.14159 * 180.0; }
inline double radians(double deg) { return deg / 180.0 * 3.14159; }

}  // namespace earth_test
