// What the tests of the slip circles and the settlement share: the model
// "gleitkreis" (level terrain at y = 15 from x = 0 to 40, the lowest line at
// y = 0, a thin wall 19.9 .. 20.1 from y = 12 to 15 weighing as the soil,
// 18 kN/m³, a strip load from x = 20 to 26.25, the grid reduced to the
// single centre (20, 20), a given vertical resultant), demo wall 1.18 with
// the slip circles switched on, and a folder in which Kuvirk runs the
// earth-pressure, slip-circle and settlement steps of the build and reads
// block F back.
#pragma once

#include <array>
#include <cmath>
#include <vector>

#include "tests/wall/calc/earth_fixture.h"
#include "wall/calc/settlement.h"
#include "wall/calc/slip_circles.h"
#include "wall/model/geometry.h"

namespace slip_test {

// The circle about (20, 20) through the wall's lowest corners: R =
// sqrt(0.1² + 8²); it leaves the terrain y = 15 at 20 -+ sqrt(R² - 5²).
inline const double R_gleitkreis = std::sqrt(0.1 * 0.1 + 8.0 * 8.0);
inline const double a_gleitkreis = std::sqrt(R_gleitkreis * R_gleitkreis - 25.0);

// The model gleitkreis in the units of the position data (degrees), soil
// of cohesion c (kN/m²) and friction angle phi (degrees), strip load q
// (kN/m²).
inline void gleitkreis(Kuvicm& m, float c, float phi, float q) {
  wall::Kuvini(m);
  for (int k = 1; k <= 20; ++k) m.Opt(k) = 2;
  m.Wandw1 = 18.0f;
  m.Wandw2 = 30.0f;
  earth_test::wall_polygon(m, 2, 3, {{20.1f, 15.0f}, {20.1f, 12.0f}, {19.9f, 12.0f}, {19.9f, 15.0f}});
  earth_test::terrain(m, {{0.0f, 15.0f}, {40.0f, 15.0f}});
  m.Nsch = 1;
  const float values[7] = {18.0f, 10.0f, c, phi, 0.0f, 0.0f, 60000.0f};
  for (int k = 1; k <= 7; ++k) m.Kennw(1, k) = values[k - 1];
  m.Nlp(1) = 2;
  m.Xl(1, 1) = 0.0f, m.Yl(1, 1) = 0.0f;
  m.Xl(1, 2) = 40.0f, m.Yl(1, 2) = 0.0f;
  m.Opt(10) = 2;  // resultant given
  m.Bgr(1) = 20.0f, m.Bgr(2) = -1.0f, m.Bgr(3) = 54.0f;
  m.Opt(14) = 1;  // slip circles
  m.Opt(7) = 1;   // grid of centres
  m.Opt(20) = 1;
  m.Bi5 = 1;
  m.Bv2 = 0.5f, m.Bv3 = 0.5f, m.Bv9 = 1.5f;
  m.Bva(1) = m.Bva(3) = 20.0f;
  m.Bvb(1) = m.Bvb(3) = 20.0f;
  m.Bi1 = m.Bi2 = 0;
  m.Bi3 = 1, m.Bi4 = 2, m.Bi6 = 1;
  m.Opt(4) = 1;
  m.Nlb = 1;
  m.Lbx(1, 1) = 20.0f, m.Lbx(2, 1) = 26.25f, m.Lbq(1) = q, m.Lbk(1) = 2;
  m.Ibem = 1;
  for (int k = 1; k <= 40; ++k) m.Listschalter(k) = 1;
  m.Iexport = 2;
}

// Demo wall 1.18 with the slip circles: a grid of centres from (bx1, by1)
// to (bx3, by3) with ni, nk inner lines.
inline void demo_118_grid(Kuvicm& m, float bx1, float by1, float bx3, float by3, int ni, int nk) {
  earth_test::demo_118(m);
  m.Opt(14) = 1;
  m.Opt(7) = 1;
  m.Bva(1) = bx1, m.Bvb(1) = by1, m.Bva(3) = bx3, m.Bvb(3) = by3;
  m.Bi1 = ni, m.Bi2 = nk;
}

// A horizontal anchor with its head on the back face of gleitkreis at
// y = 14, force Fx (towards the front positive), free length 10 m.
inline void anchor_at_14(Kuvicm& m, float Fx, int Ankint) {
  m.Opt(8) = 1;
  m.Nank = 1;
  m.Ank1(1) = 20.1f, m.Ank2(1) = 14.0f;
  m.Ank3(1, 1) = Fx, m.Ank3(2, 1) = 0.0f;
  m.Ank5(1) = 10.0f;
  m.Ankint(1) = Ankint;
}

// The model m in use, with the units of the folder.
inline void use(const Kuvicm& m) {
  const auto units = std::array{kuvicm.Unit1, kuvicm.Unit2, kuvicm.Unit3, kuvicm.Unit4};
  kuvicm = m;
  kuvicm.Unit1 = units[0], kuvicm.Unit2 = units[1], kuvicm.Unit3 = units[2], kuvicm.Unit4 = units[3];
}

// A folder in which Kuvirk runs the steps of the build that the model asks
// for, the evaluations of the run recorded.
struct SlipRun : earth_test::EarthFolder {
  earth_test::QuietPictures quiet;
  wall::SlipCircles F;
  float S1 = 0.0f, S2 = 0.0f;  // settlements of the toe and the heel edge, m
  struct Evaluation {
    float Xm, Ym, Rk;
    int mode;
  };
  std::vector<Evaluation> evaluations;
  int Ifehl = -1;
  SlipRun() {
    platform::records().close(kuvicm.Unit3);
    graphics_configuration();
    services::set_message_host(&quiet);
    wall::calculation_steps().Kuvi21 = wall::Kuvi21;
    wall::calculation_steps().Kuvi23 = wall::Kuvi23;
    wall::calculation_steps().Kuvi24 = wall::Kuvi24;
    wall::slip_circle_counts() = {};
    wall::circle_observer() = [this](float x, float y, float r, int mode) { evaluations.push_back({x, y, r, mode}); };
  }
  ~SlipRun() {
    services::set_message_host(nullptr);
    wall::circle_observer() = nullptr;
  }
  // Runs the calculation; blocks F and G read back when it succeeded.
  void go() {
    Ifehl = wall::Kuvirk();
    if (Ifehl == 1) return;
    const int unit = kuvicm.Unit3;
    EXPECT_EQ(wall::reposition_before_slip_circles(), 0);
    if (kuvicm.Opt(14) != 2) {
      EXPECT_EQ(wall::read_slip_circles(unit, kuvicm.Opt(8) == 1 && kuvicm.Opt(18) == 1, F), 0);
    }
    if (kuvicm.Opt(15) == 1) {
      EXPECT_EQ(wall::read_settlement(unit, S1, S2), 0);
    }
    platform::records().close(unit);
  }
  int evaluations_of_mode(int mode) const {
    int n = 0;
    for (const Evaluation& e : evaluations) n += e.mode == mode ? 1 : 0;
    return n;
  }
};

// The model prepared as the calculation has it when the slip circles run
// (angles in radians, the polygon as read, the segment tables), for tests
// of one evaluation.
inline void prepared(const Kuvicm& m) {
  use(m);
  wall::prepare_earth_pressure();
  wall::Sb1500(kuvicm, kuvikr);
  wall::Sb1700(kuvicm, kuvikr);
  kuvikr.Fmin = 1e11f;
}

// Evaluates the circle (xm, ym, r) in mode `mode`.
inline void evaluate(float xm, float ym, float r, int mode = 1) {
  kuvikr.Xm = xm, kuvikr.Ym = ym, kuvikr.Rk = r;
  wall::Sc2500(mode);
}

}  // namespace slip_test
