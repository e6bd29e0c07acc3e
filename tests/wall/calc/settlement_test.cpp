// The settlement of the base edges against the closed form of the stress
// under the edge of a strip load (Boussinesq):
//   sigma_z = q_v/pi (alpha + sin(alpha) cos(alpha)) +- q_h/pi sin²(alpha),
//   tan(alpha) = B/z, sin²(alpha) = 1/(1 + (z/B)²),
// taken at the lower end of each sublayer.
//
// Demo wall 1.18: base forces V = 382.88, H = 62.86 kN/m (the earth
// pressure of the wall, checked by the earth-pressure tests), base
// B = 3.0 m at y = 10, one layer Es = 60000 kN/m² down to y = 0, Bv3 = 0.5:
// 20 sublayers. The sums by hand: S(toe) = 0.7270 cm, S(heel) = 0.6468 cm
// (the integral over the depth would give 0.7466 and 0.6613 cm).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "tests/wall/calc/slip_fixture.h"

namespace {

using namespace slip_test;

constexpr double pi = 3.1415925;  // the calculation's pi after the earth pressure

TEST(Settlement, Demo118AgainstTheStressUnderTheEdgeOfAStripLoad) {
  SlipRun run;
  auto m = std::make_unique<Kuvicm>();
  earth_test::demo_118(*m);
  m->Opt(15) = 1;
  use(*m);
  run.go();
  ASSERT_EQ(run.Ifehl, 0) << (run.errors.empty() ? "" : run.errors.front());
  const Kuvikr& c = kuvikr;
  ASSERT_EQ(c.Nsub(1), 20);
  ASSERT_EQ(c.Nsub(2), 20);
  EXPECT_EQ(c.Zsub(0, 1), 10.0f);
  EXPECT_EQ(c.Zsub(20, 1), 0.0f);
  // At z = B = 3 m (point 6): alpha = 45 degrees.
  const double qv = 382.88 / 3.0, qh = 62.86 / 3.0;
  const double at_B = (pi / 4.0 + 0.5) * qv / pi;
  EXPECT_NEAR(c.Sigz(6, 1), at_B + qh / pi / 2.0, 0.002 * at_B);
  EXPECT_NEAR(c.Sigz(6, 2), at_B - qh / pi / 2.0, 0.002 * at_B);
  // The settlements in cm, within 0.5 %; below the integral (the stress at
  // the lower end of each sublayer is the least in it).
  EXPECT_NEAR(100.0 * run.S1, 0.7270, 0.005 * 0.7270);
  EXPECT_NEAR(100.0 * run.S2, 0.6468, 0.005 * 0.6468);
  EXPECT_LT(100.0 * run.S1, 0.98 * 0.7466);
  EXPECT_LT(100.0 * run.S2, 0.98 * 0.6613);
}

// The sublayer division at one edge (x = 20, from the base at y = 10):
// the water level splits a sublayer, a point on a boundary line belongs to
// the layer above, and the failures.
TEST(Settlement, SublayerDivision) {
  struct Case {
    float water;     // groundwater level (0: none)
    float line1;     // boundary line 1 (between layers 1 and 2); lowest line 2 at 0
    float Bv3;
    float Es2;       // stiffness of layer 2
    float line_end;  // x of the last point of boundary line 1
    int points;      // expected count, or 0 for a failure
    int text;        // failure text
    const char* why;
  };
  const Case cases[] = {
      {7.25f, 5.0f, 0.5f, 60000.0f, 50.0f, 21, 0, "the water level at 7.25 splits the sublayer 7.5 .. 7.0"},
      {0.0f, 5.0f, 0.5f, 60000.0f, 50.0f, 20, 0, "a point on line 1 (y = 5) belongs to layer 1"},
      {0.0f, 5.0f, 0.05f, 60000.0f, 50.0f, 0, 255, "200 sublayers: more than 150 points"},
      {0.0f, 5.0f, 0.5f, 60000.0f, 19.0f, 0, 253, "line 1 ends before the base corner"},
      {0.0f, 5.0f, 0.5f, 0.0f, 50.0f, 0, 978, "layer 2 without stiffness"},
      {0.0f, 5.0f, 0.5f, 60000.0f, 20.0f, 20, 0, "the corner at the line's last point is found"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.why);
    earth_test::EarthFolder f;
    auto m = std::make_unique<Kuvicm>();
    earth_test::demo_118(*m);
    m->Opt(15) = 1;
    m->Nsch = 2;
    for (int j = 1; j <= 2; ++j) {
      m->Nlp(j) = 2;
      m->Xl(j, 1) = 0.0f, m->Xl(j, 2) = j == 1 ? k.line_end : 50.0f;
      m->Yl(j, 1) = m->Yl(j, 2) = j == 1 ? k.line1 : 0.0f;
      for (int v = 1; v <= 7; ++v) m->Kennw(j, v) = m->Kennw(1, v);
    }
    m->Kennw(2, 7) = k.Es2;
    if (k.water > 0.0f) {
      m->Opt(1) = 1;
      m->Ngw = m->Ngw2 = 2;
      m->Xgw(1) = 0.0f, m->Ygw(1) = k.water;
      m->Xgw(2) = 50.0f, m->Ygw(2) = k.water;
    }
    m->Bv3 = k.Bv3;
    m->Bgry = 10.0f;
    m->Bgr(2) = 62.86f, m->Bgr(3) = 382.88f;
    prepared(*m);
    wall::Sd6100(20.0f, 10.0f, 1);
    if (k.text == 978 && kuvicm.Ifehl != 1) {
      kuvikr.Nsub(2) = 0;
      wall::Sd6400();
      wall::Sd6600();
    }
    if (k.points == 0) {
      EXPECT_EQ(kuvicm.Ifehl, 1);
      const std::string text = platform::oem_to_utf8(platform::trim_right_blanks(wall::text_of(k.text)));
      if (k.text == 978) {
        // The layer's number in the text's value field "(I2)".
        EXPECT_TRUE(f.shown("Steifemodul der Schicht  2    fehlt.")) << (f.errors.empty() ? "" : f.errors.front());
      } else {
        EXPECT_TRUE(f.shown(text)) << text;
      }
      continue;
    }
    ASSERT_EQ(kuvicm.Ifehl, 0);
    const Kuvikr& c = kuvikr;
    ASSERT_EQ(c.Nsub(1), k.points);
    if (k.water > 0.0f) {
      EXPECT_EQ(c.Zsub(5, 1), 7.5f);
      EXPECT_EQ(c.Zsub(6, 1), 7.25f);
      EXPECT_EQ(c.Zsub(7, 1), 7.0f);
      EXPECT_EQ(c.Lsub(6, 1), c.Lsub(7, 1));
    } else {
      EXPECT_EQ(c.Zsub(10, 1), 5.0f);
      EXPECT_EQ(c.Lsub(10, 1), 1);
      EXPECT_EQ(c.Lsub(11, 1), 2);
    }
  }
}

}  // namespace
