// Schubbewehrung_DIN against DIN 1045 (1988) 17.5 with Tabelle 13, and
// Schubbewehrung_ONORM against hand calculations of the variable strut
// inclination method of ENV 1992-1-1, 4.3.2.
#include <gtest/gtest.h>

#include <cmath>

#include "kernels/rc_design/rc_design.h"

namespace kernels {
namespace {

constexpr double cm2 = 1e-4;
constexpr double pi = 3.14159265358979323846;

struct DinShear {
  double beton = -17500, stahl = 500000;
  double V = 0, z = 0.30;
  int art = 1;  // 1 slab, 2 beam
  double alpha = 1.571;
  double h = 0.40;
};

struct DinCall {
  std::int32_t status = 0;
  float w[13] = {};
  std::int32_t e[3] = {};
};

DinCall run(const DinShear& s) {
  float h = static_cast<float>(s.h);
  SectionRecord section;
  section.dims = &h;
  SchubDinInput in;
  in.beton = static_cast<float>(s.beton);
  in.stahl = static_cast<float>(s.stahl);
  in.V = in.V13 = static_cast<float>(s.V);
  in.section = &section;
  in.d = static_cast<float>(s.h - 0.05);
  in.z = static_cast<float>(s.z);
  in.alpha = static_cast<float>(s.alpha);
  in.art = s.art;
  in.a_other = 0.05f;
  DinCall c;
  c.status = Schubbewehrung_DIN(&in, c.w, c.e);
  return c;
}

DinShear din_case(double V, int art, double beton = -17500) {
  DinShear s;
  s.V = V, s.art = art, s.beton = beton;
  return s;
}

// B 25, BSt 500, z = 0.30 m. tau0 = V / z; the stirrups a = tau 1.75 / 500000
// (m2 per m of length and m of wall).
TEST(DinShear, HandCases) {
  struct Case {
    const char* what;
    DinShear s;
    std::int32_t status, code, range;
    double tau0, tau2;  // MN/m2
    double a1, a2, a3;  // cm2/m per m of the three ranges
  };
  const Case cases[] = {
      // tau0 = 0.50 > tau011 = 0.35: range 2, tau = max(0.50^2/1.80, 0.4 0.50) = 0.20
      {"slab, range 2", din_case(150, 1), 0, 0, 2, 0.50, 0.20, 0.0, 7.00, 17.50},
      // tau0 = 0.30 <= 0.35: range 1, no stirrups in a slab
      {"slab, range 1", din_case(90, 1), 0, 0, 1, 0.30, 0.12, 0.0, 4.20, 10.50},
      // tau0 = 2.00 > tau02 = 1.80: code 1, range code 4
      {"slab above tau02", din_case(600, 1), -1, 1, 4, 2.00, 2.00 * 2.00 / 1.80, 0.0, 77.78, 70.00},
      // beam: tau0 = 0.60 <= tau012 = 0.75: range 1, tau = 0.4 tau0 = 0.24
      {"beam, range 1", din_case(180, 2), 0, 0, 1, 0.60, 0.24, 8.40, 8.40, 21.00},
      // tau0 = 2.30 in range 3 (<= tau03 = 3.00): tau = tau0
      {"beam, range 3", din_case(690, 2), 0, 0, 3, 2.30, 2.30 * 2.30 / 1.80, 32.20, 102.86, 80.50},
      // tau0 = 3.20 > tau03: code 5, range code 5
      {"beam above tau03", din_case(960, 2), -1, 5, 5, 3.20, 3.20 * 3.20 / 1.80, 44.80, 199.11, 112.00},
      {"negative V", din_case(-150, 1), 0, 0, 2, 0.50, 0.20, 0.0, 7.00, 17.50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const DinCall r = run(c.s);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.e[0], c.status == 0 ? 0 : 2);
    EXPECT_EQ(r.e[1], 0);
    EXPECT_EQ(r.e[2], c.code);
    EXPECT_EQ(r.w[11], static_cast<float>(c.range));
    EXPECT_NEAR(r.w[7], 1000 * c.tau0, 1e-3);  // kN/m2
    EXPECT_NEAR(r.w[8], 1000 * c.tau2, 1e-2);
    EXPECT_NEAR(r.w[9], 0.30, 1e-7);  // z
    // 1.571 rad is 0.0002 rad past vertical: sin + cos = 0.9998
    EXPECT_NEAR(r.w[3] / cm2, c.a1, 5e-4 * c.a1 + 0.005);
    EXPECT_NEAR(r.w[4] / cm2, c.a2, 5e-4 * c.a2 + 0.005);
    EXPECT_NEAR(r.w[5] / cm2, c.a3, 5e-4 * c.a3 + 0.005);
    for (int w : {0, 1, 2, 6, 10, 12}) EXPECT_EQ(r.w[w], 0.0f) << "w" << w + 1;
  }
}

// Tabelle 13 by class: just below each limit (1e-5, for the 4-byte words)
// tau0 belongs to the lower range, 1 % above it to the next (or the code).
TEST(DinShear, Tabelle13Limits) {
  struct Row {
    const char* klasse;
    double beta_R;                        // kN/m2, as the caller passes it
    double tau011, tau012, tau02, tau03;  // MN/m2
  };
  const Row rows[] = {
      {"B 15", -10500, 0.25, 0.50, 1.20, 2.00}, {"B 25", -17500, 0.35, 0.75, 1.80, 3.00},
      {"B 35", -23000, 0.40, 1.00, 2.40, 4.00}, {"B 45", -27000, 0.50, 1.10, 2.70, 4.50},
      {"B 55", -30000, 0.55, 1.25, 3.00, 5.00},
  };
  const double z = 0.30;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.klasse);
    struct Step {
      int art;
      double limit;
      int below, above;  // range codes
    };
    const Step steps[] = {
        {1, row.tau011, 1, 2}, {1, row.tau02, 2, 4}, {2, row.tau012, 1, 2}, {2, row.tau02, 2, 3}, {2, row.tau03, 3, 5},
    };
    for (const Step& s : steps) {
      const double V = 1000 * s.limit * z;
      EXPECT_EQ(run(din_case(V * (1 - 1e-5), s.art, row.beta_R)).w[11], static_cast<float>(s.below))
          << "art " << s.art << " limit " << s.limit;
      EXPECT_EQ(run(din_case(V * 1.01, s.art, row.beta_R)).w[11], static_cast<float>(s.above))
          << "art " << s.art << " limit " << s.limit;
    }
  }
  // A beta_R between two classes takes the lower class.
  EXPECT_EQ(run(din_case(1000 * 0.38 * z, 1, -20000)).w[11], 2.0f);  // B 25: 0.38 > 0.35
}

TEST(DinShear, StirrupAngleAndInputs) {
  // Stirrups at 45 degrees: a = tau 1.75 / (500000 (sin 45 + cos 45)).
  DinShear inclined = din_case(150, 1);
  inclined.alpha = pi / 4;
  const DinCall r = run(inclined);
  ASSERT_EQ(r.status, 0);
  EXPECT_NEAR(r.w[4] / cm2, 7.00 / std::sqrt(2.0), 1e-3);

  struct Case {
    const char* what;
    DinShear s;
    std::int32_t code;
  };
  DinShear flat = din_case(150, 1);
  flat.alpha = pi / 6;
  DinShear no_z = din_case(150, 1);
  no_z.z = 0;
  DinShear kind3 = din_case(150, 3);
  DinShear weak = din_case(150, 1, -8000);  // below B 15
  DinShear no_section = din_case(150, 1);
  no_section.h = 0;
  const Case cases[] = {
      {"stirrups at 30 degrees", flat, 7}, {"z = 0", no_z, 2},       {"member kind 3", kind3, 2},
      {"beta_R below B 15", weak, 2},      {"h = 0", no_section, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const DinCall f = run(c.s);
    EXPECT_EQ(f.status, -1);
    EXPECT_EQ(f.e[0], 2);
    EXPECT_EQ(f.e[2], c.code);
    for (float w : f.w) EXPECT_EQ(w, 0.0f);
  }
}

// ---------------------------------------------------------------------------
// B 4700: fcd 15, fyd = fywd = 435 N/mm2, h 0.40, d 0.35 (z = 0.315),
// tau_Rd 0.26, fctm 2.6, As_t 10.40 cm2/m, V_Sd 250 kN/m, vertical stirrups.
// rho_l = 0.297 %, k = 1.25:
// V_Rd1 = 0.26 1.25 (1.2 + 40 0.00297) 350 = 150.0 kN/m;
// asw_min = 0.16 2.6 / (1.15 435) = 8.32 cm2/m per m.

struct OnormShear {
  int verfahren = 4, art = 0;
  double V = 250, N = 0;
  double alpha_deg = 90, theta_deg = 45;
  double d = 0.35, h = 0.40;
};

struct OnormCall {
  std::int32_t status = 0;
  float w[7] = {};
  std::int32_t e[3] = {};
};

OnormCall run(const OnormShear& s) {
  float h = static_cast<float>(s.h);
  SectionRecord section;
  section.dims = &h;
  SchubOnormInput in;
  in.verfahren = s.verfahren;
  in.art = s.art;
  in.fcd = 15000;
  in.fyd = 435000;
  in.fctm = 2600;
  in.fywd = 435000;
  in.tau_Rd = 260;
  in.N = static_cast<float>(s.N);
  in.V = static_cast<float>(s.V);
  in.section = &section;
  in.d = static_cast<float>(s.d);
  in.alpha = static_cast<float>(s.alpha_deg * pi / 180);
  in.As_t = static_cast<float>(10.40 * cm2);
  in.As_c = 0;
  in.theta = static_cast<float>(s.theta_deg * pi / 180);
  OnormCall c;
  c.status = Schubbewehrung_ONORM(&in, c.w, c.e);
  return c;
}

OnormShear onorm(int verfahren, double V = 250, int art = 0) {
  OnormShear s;
  s.verfahren = verfahren, s.V = V, s.art = art;
  return s;
}

TEST(OnormShear, HandCases) {
  struct Case {
    const char* what;
    OnormShear s;
    double w1, w2, w3;  // adopted stirrups, dAsl, minimum (cm2/m)
    double VRd1, VRd2;  // kN/m
    double theta, w7;   // degrees, asw (cm2/m)
  };
  OnormShear given30 = onorm(1);
  given30.theta_deg = 30;
  OnormShear inclined = onorm(4);
  inclined.alpha_deg = 45;
  OnormShear compressed = onorm(4, 140);
  compressed.N = -400;
  const double min = 0.16 * 2600 / (1.15 * 435000) / cm2;  // 8.316
  const double cot30 = std::sqrt(3.0);
  const Case cases[] = {
      // theta = 45: asw = 250/(0.315 435000), V_Rd2 = 0.5 15000 0.315 / 2,
      // dAsl = 0.5 250 / 435000
      {"45 degrees", onorm(4), 18.24, 2.87, min, 150.0, 1181.25, 45.0, 18.24},
      // cot theta = 2.5 (21.8 degrees): asw = 7.30 below the minimum;
      // V_Rd2 = 2362.5 2.5 / 7.25 = 814.7; dAsl = 0.5 250 2.5 / 435000
      {"least stirrups", onorm(3), min, 7.18, min, 150.0, 814.66, 21.80, 7.30},
      // standard method: (250 - 150.0)/(0.315 435000) = 7.30, below the minimum
      {"standard method", onorm(2), min, 2.87, min, 150.0, 1181.25, 45.0, 7.30},
      // given 30 degrees: asw = 250/(0.315 435000 cot 30), V_Rd2 = 2362.5 cot 30 / 4
      {"given 30 degrees", given30, 10.53, 0.5 * 250 * cot30 / 435000 / cm2, min, 150.0, 2362.5 * cot30 / 4, 30.0,
       10.53},
      // stirrups at 45 degrees, theta 45: cot theta + cot alpha = 2,
      // asw = 250/(0.315 435000 2 sin 45), no additional tension steel
      {"inclined stirrups", inclined, 12.90, 0.0, min * std::sin(pi / 4), 150.0, 2362.5, 45.0, 12.90},
      // a slab with V_Sd = 140 <= V_Rd1: no stirrups, no minimum; the shift
      // a_l = d: dAsl = 140 0.35 / (0.315 435000)
      {"slab below V_Rd1", onorm(4, 140, 1), 0.0, 3.58, 0.0, 150.0, 1181.25, 45.0, 0.0},
      // a beam with V_Sd <= V_Rd1: no calculated stirrups, the minimum
      {"beam below V_Rd1", onorm(4, 140, 0), min, 0.5 * 140 / 435000 / cm2, min, 150.0, 1181.25, 45.0, 0.0},
      // compression: V_Rd1 + 0.15 (400/0.40) 0.35 = 150.0 + 52.5
      {"normal compression", compressed, min, 0.5 * 140 / 435000 / cm2, min, 202.5, 1181.25, 45.0, 0.0},
      // V_Sd = 1000 > V_Rd2(2.5): cot theta from 2362.5 c / (1 + c^2) = 1000,
      // c = (2.3625 + sqrt(2.3625^2 - 4)) / 2 = 1.8100 (28.92 degrees)
      {"least stirrups, steeper strut", onorm(3, 1000), 1000 / (0.315 * 435000 * 1.8100) / cm2,
       0.5 * 1000 * 1.8100 / 435000 / cm2, min, 150.0, 1000.0, 28.92, 1000 / (0.315 * 435000 * 1.8100) / cm2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const OnormCall r = run(c.s);
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.e[2], 0);
    // hand values to 3 or 4 digits: 0.1 %
    EXPECT_NEAR(r.w[0] / cm2, c.w1, 1e-3 * c.w1 + 0.005);
    EXPECT_NEAR(r.w[1] / cm2, c.w2, 1e-3 * c.w2 + 0.005);
    EXPECT_NEAR(r.w[2] / cm2, c.w3, 1e-3 * c.w3 + 0.005);
    EXPECT_NEAR(r.w[3], c.VRd1, 1e-3 * c.VRd1);
    EXPECT_NEAR(r.w[4], c.VRd2, 1e-3 * c.VRd2);
    EXPECT_NEAR(r.w[5], c.theta, 0.01);
    EXPECT_NEAR(r.w[6] / cm2, c.w7, 1e-3 * c.w7 + 0.005);
  }
}

TEST(OnormShear, Failures) {
  struct Case {
    const char* what;
    OnormShear s;
    std::int32_t code;
  };
  OnormShear steep = onorm(1);
  steep.theta_deg = 20;
  OnormShear upright = onorm(1);
  upright.theta_deg = 70;
  OnormShear flat_stirrups = onorm(4);
  flat_stirrups.alpha_deg = 30;
  OnormShear back_stirrups = onorm(4);
  back_stirrups.alpha_deg = 140;
  OnormShear deep = onorm(4);
  deep.d = 0.45;
  const Case cases[] = {
      // the largest V_Rd2 (theta = 45) is 1181 kN/m
      {"V_Rd2 exceeded at 45 degrees", onorm(4, 1300), 1},
      {"V_Rd2 exceeded for every strut", onorm(3, 1300), 1},
      {"theta 20 degrees", steep, 6},
      {"theta 70 degrees", upright, 6},
      {"stirrups at 30 degrees", flat_stirrups, 7},
      {"stirrups at 140 degrees", back_stirrups, 7},
      {"d > h", deep, 2},
      {"choice 5", onorm(5), 2},
      {"member kind 2", onorm(4, 250, 2), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const OnormCall r = run(c.s);
    EXPECT_EQ(r.status, -1);
    EXPECT_EQ(r.e[0], 3);
    EXPECT_EQ(r.e[1], 0);
    EXPECT_EQ(r.e[2], c.code);
    EXPECT_EQ(r.w[0], 0.0f);  // no stirrups are reported for a failed design
  }
  // The limits themselves are accepted: 21.8 and 68.2 degrees, 45 and 135.
  OnormShear at_limit = onorm(1, 250);
  at_limit.theta_deg = 21.8;
  EXPECT_EQ(run(at_limit).status, 0);
  at_limit.theta_deg = 68.2;
  EXPECT_EQ(run(at_limit).status, 0);
  OnormShear back = onorm(1, 100);
  back.alpha_deg = 135;
  back.theta_deg = 30;  // cot theta + cot alpha = 0.732 > 0
  EXPECT_EQ(run(back).status, 0);
}

}  // namespace
}  // namespace kernels
