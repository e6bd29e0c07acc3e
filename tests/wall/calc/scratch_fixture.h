// Fixture scratch files kuvi.tmp with the walls whose position data give
// their conditions, written through the group writers:
//   full      earth pressure with groundwater and two anchors (A8, A9),
//             design code 2 with both tables, base checks with the repeat
//             pass, slip circles with both end pieces and the anchor
//             iteration, settlement;
//   plain     earth pressure without groundwater and anchors, design code 3
//             with table 1 only, base checks of one pass, slip circles
//             without end pieces and without the iteration, no settlement;
//   given     Opt(10) = 2 (the file starts with block B), design code 4, a
//             negative H (no base checks), no slip circles, settlement;
//   no_iteration  as full, but the run left the anchor iteration out (every
//             anchor root inside the governing circle).
// The values are exact in single precision so that the dump shows them as
// written. The earth-pressure list holds a step at (2, -2) and the water
// list a segment from (0, 0): values whose sum is 0 and which an end record
// tested by x + y would take for the end of the list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "incl/kuvicm.h"
#include "incl/kuvikr.h"
#include "wall/calc/scratch_file.h"

namespace scratch_test {

using namespace wall;

struct Fixture {
  std::string name;
  Kuvicm model;  // the position data's conditions (written as Wanddat)
  bool anchor_iteration_run = false;
  EarthPressureBlock a;
  ResultantRecord b;
  BasePressureRecord c;
  DesignTable d1, d2;
  Kuvikr e;  // the base-check block
  std::int32_t Iexz = 0;
  SlipCircles f;
  float s1 = 0.0f, s2 = 0.0f;
};

// A record of `items` words from `first` in steps of `step`: the items
// whose bit is set in integer_items as integers (item 1 the section k).
inline ScratchRecord words_of(std::int32_t k, int items, std::uint32_t integer_items, float first, float step) {
  ScratchRecord r;
  for (int i = 0; i < items; ++i) {
    const float v = first + step * static_cast<float>(i);
    if ((integer_items >> i & 1u) == 0) r.emplace_back(v);
    else if (i == 0) r.emplace_back(k);
    else r.emplace_back(static_cast<std::int32_t>(v));
  }
  return r;
}

// A design table of design code Ibem with n sections.
inline DesignTable design_table(int Ibem, int n, float base) {
  const DesignLayout& l = design_layout(Ibem);
  DesignTable t;
  for (int k = 1; k <= n; ++k) {
    t.bending.push_back(
        words_of(k, l.bending.items, l.bending.integer_items, base + static_cast<float>(k) - 0.5f, 0.5f));
    DesignShear s{words_of(k, l.shear.items, l.shear.integer_items, base + 10.0f * static_cast<float>(k) - 0.5f, 0.5f),
                  {}};
    if (l.shear_results > 0) s.results = words_of(0, l.shear_results, l.result_integer_items, base + 20.0f, 0.25f);
    t.shear.push_back(s);
  }
  return t;
}

inline void base_model(Kuvicm& m) {
  m.Nwp = 4;
  m.Iwp1 = 2;
  m.Iwp2 = 3;
  const float wall[4][2] = {{3.0f, 5.0f}, {3.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 5.0f}};
  for (int i = 1; i <= 4; ++i) {
    m.Xw(i) = wall[i - 1][0];
    m.Yw(i) = wall[i - 1][1];
    m.Iwpart(i) = 1;
  }
  m.Nsch = 1;
  m.Nlp(0) = m.Nlp(1) = 2;
  m.Xl(0, 2) = m.Xl(1, 2) = 20.0f;
  m.Yl(0, 1) = m.Yl(0, 2) = 5.0f;
  for (int k = 1; k <= 20; ++k) m.Opt(k) = 2;
  m.Opt(10) = 1;
  m.Opt(20) = 1;
  m.Opt(19) = 1;
  m.Opt(17) = 2;
  for (int k = 1; k <= 40; ++k) m.Listschalter(k) = 1;
  m.Iexport = 2;
  m.Ibem = 1;
  m.Bgr(2) = 100.0f;
}

inline EarthPressureBlock earth_pressure(bool water, int anchors) {
  EarthPressureBlock a;
  a.wall_area = 15.0f;
  a.wall_weight = 360.0f;
  a.soil_bodies = {{1.5f, -27.0f}, {0.25f, -2.5f}};
  a.polygon.Nwp = 5;
  a.polygon.Iwp1 = 3;
  a.polygon.Iwp2 = 4;
  a.polygon.points = {{3.0f, 5.0f}, {3.0f, 2.5f}, {3.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 5.0f}};
  a.passive = {0.0f, 0.75f, 12.5f};
  a.steps = {
      {3.0f, 5.0f, 0.0f, -0.25f, 0.5f, 1.25f, 1.0f, 0.5f, 1.5f, 1.75f, 0.125f},
      // x + y = 0: the end record of a list without counts would stop here.
      {2.0f, -2.0f, 0.0f, -0.25f, 0.5f, 2.5f, 3.0f, 1.5f, 1.5f, 1.625f, 0.375f},
      {3.0f, 4.5f, 0.0f, -0.25f, 0.5f, 3.75f, 6.0f, 3.0f, 1.5f, 1.25f, 0.75f},
  };
  a.wedge = {{3.0f, 5.0f}, {6.5f, 5.0f}};
  a.outline = {{3.0f, 0.0f}, {4.5f, 2.5f}, {6.5f, 5.0f}};
  for (int i = 1; i <= anchors; ++i) a.anchor_forces.push_back({40.0f * static_cast<float>(i), -5.0f});
  if (water) {
    a.Opt2 = 1;
    a.water = {
        // from (0, 0): an end record tested by x + y would stop here.
        {{0.0f, 0.0f}, {3.0f, -1.0f}, -1.0f, 0.0f, 0.0f, 10.0f, 15.0f, 0.0f, {3.0f, -0.5f}},
        {{3.0f, 1.0f}, {3.0f, 0.0f}, -1.0f, 0.0f, 10.0f, 20.0f, 15.0f, 0.0f, {3.0f, 0.5f}},
    };
  }
  return a;
}

inline void base_checks(Kuvikr& e, int pass) {
  e.Igpass = pass;
  e.Bw = e.Bw2 = 2.5f;
  e.Alfa = 0.0f;
  e.Delta = 0.25f;
  e.Deltas = 0.5f;
  e.Deltak = 0.125f;
  e.Xe = 1.25f;
  e.Ye = -1.0f;
  e.Xb2 = 0.0f;
  e.Xb1 = 2.5f;
  e.Yb2 = e.Yb1 = 0.0f;
  e.Neg = 3;
  for (int i = 1; i <= 3; ++i) {
    e.Xeg(i) = static_cast<float>(i) - 4.0f;
    e.Yeg(i) = 0.0f;
  }
  e.Omega = 1.5f;
  e.Beta = 0.0f;
  e.Nsp = 2;
  e.Xsp(1) = 1.25f;
  e.Ysp(1) = -1.0f;
  e.Xsp(2) = -0.5f;
  e.Ysp(2) = -1.5f;
  e.Xp = -3.0f;
  e.Yp = 0.0f;
  e.Gamm = 18.0f;
  e.Cm = 0.0f;
  e.Phim = -0.5f;  // negative: a layer deviates from the mean by more than 5 degrees
  e.Nd = 18.5f;
  e.Nc = 30.0f;
  e.Nb = 10.0f;
  e.Nud = e.Nuc = e.Nub = 1.0f;
  e.Kad = 0.75f;
  e.Kac = 0.625f;
  e.Kab = 0.5f;
  e.Lmd = e.Lmc = e.Lmb = 1.0f;
  e.Xid = e.Xic = e.Xib = 1.0f;
  e.Abr(1) = 0.0f;
  e.Abr(2) = 5.0f;
  e.Bbr(1) = 0.0f;
  e.Bbr(2) = 5.0f;
  e.Dbr(1) = 10.0f;
  e.Dbr(2) = 15.0f;
  e.Pbr(1) = 30.0f;
  e.Pbr(2) = 32.5f;
  float v = 1.0f;
  for (int p = 1; p <= 2; ++p)
    for (int q = 1; q <= 2; ++q)
      for (int r = 1; r <= 2; ++r)
        for (int s = 1; s <= 2; ++s) {
          e.corners(p)(q)(r)(s) = {v, v + 0.5f, v + 0.25f};
          v += 1.0f;
        }
  e.Rend = 3.5f;
  e.Dmax = 1.5f;
  e.Sigf = 120.0f;
  e.Vb = 1200.0f;
  e.Eta = 2.5f;
  e.Tr = 100.0f;
  e.Nr = 480.0f;
  e.Etag = 1.75f;
  if (pass == 1) {
    e.Nalt = 2;
    e.Xalt(1) = -10.0f;
    e.Yalt(1) = 1.0f;
    e.Xalt(2) = 0.0f;
    e.Yalt(2) = 1.0f;
    e.repeat_Sigf = 110.0f;
    e.repeat_Vb = 1100.0f;
    e.repeat_Eta = 2.25f;
  }
}

inline SlipCircles slip_circles(int code, bool iteration) {
  SlipCircles f;
  f.search = {{1, 2.0f, 8.0f, 9.0f, 1.75f, 50.0f, 30.0f, 11},
              {1, 2.0f, 8.0f, 9.5f, 1.625f, 52.0f, 32.0f, 11},
              {1, 2.5f, 8.5f, 9.5f, 1.5f, 54.0f, 36.0f, code}};
  f.governing = {6, 2.5f, 8.5f, 9.5f, 1.5f, 54.0f, 36.0f, code};
  f.ends.x_left = -6.0f;
  f.ends.x_right = 11.5f;
  if (code / 10 == 2) f.ends.left_piece = {{-6.0f, 5.0f}, {-5.0f, 4.0f}};
  if (code % 10 == 2) f.ends.right_piece = {{10.5f, 4.0f}, {11.5f, 5.0f}, {12.0f, 5.0f}};
  f.anchor_iteration_run = iteration;
  if (iteration) f.anchor_iteration = {2, 1.5f, {{45.0f, -5.0f}, {90.0f, -10.0f}}};
  FinalPass& p = f.final_pass;
  p.Blm = 0.5f;
  p.Xm = 2.5f;
  p.Ym = 8.5f;
  p.Wl = 5.0f;
  p.Zl = 7.5f;
  p.Wr = 0.0f;
  p.Zr = 0.0f;
  p.Za = 1.0f;
  p.Ha = 3.0f;
  p.Zb = 2.0f;
  p.Hb = 4.0f;
  for (int j = 1; j <= 3; ++j) {
    const float x = static_cast<float>(j);
    p.slices.push_back({10.0f * x, 0.0f, 0.0f, 2.0f * x, 0.25f * x, 0.0f, 1.0f, x - 0.5f, -x});
  }
  p.circle_Xm = 2.5f;
  p.circle_Ym = 8.5f;
  p.Rk = 9.5f;
  p.Fk = 1.5f;
  p.Mr = 513.0f;
  p.Ms = 342.0f;
  return f;
}

inline std::vector<Fixture> fixtures() {
  std::vector<Fixture> list(4);
  {
    Fixture& x = list[0];
    x.name = "full";
    base_model(x.model);
    x.model.Opt(1) = 1;
    x.model.Ngw = 2;
    x.model.Xgw(2) = 20.0f;
    x.model.Ygw(1) = x.model.Ygw(2) = 1.0f;
    x.model.Opt(8) = 1;
    x.model.Opt(19) = 2;
    x.model.Nank = 2;
    for (int i = 1; i <= 2; ++i) {
      x.model.Ank1(i) = 3.0f;
      x.model.Ank2(i) = 4.0f - static_cast<float>(i);
      x.model.Ank5(i) = 6.0f;
      x.model.Ankint(i) = 1;
    }
    x.model.Ibem = 2;
    x.model.Nbs = 1;
    x.model.Nbt = 1;
    x.model.Opt(11) = x.model.Opt(12) = x.model.Opt(13) = 1;
    x.model.Opt(14) = 1;
    x.model.Opt(18) = 1;
    x.model.Opt(15) = 1;
    x.anchor_iteration_run = true;
    x.a = earth_pressure(true, 2);
    x.b = {1.5f, 0.0f, 100.0f, 400.0f, 1};
    x.c = {160.0f, {0.0f, 0.0f, 20.0f, 200.0f, 201.0f}, {2.5f, 0.0f, 5.0f, 50.0f, 50.25f}};
    x.d1 = design_table(2, 1, 100.0f);
    x.d2 = design_table(2, 1, 200.0f);
    base_checks(x.e, 1);
    x.Iexz = 1;
    x.f = slip_circles(22, true);
    x.s1 = 0.015625f;
    x.s2 = 0.0078125f;
  }
  {
    Fixture& x = list[1];
    x.name = "plain";
    base_model(x.model);
    x.model.Ibem = 3;
    x.model.Nbs = 1;
    x.model.Opt(11) = 1;
    x.model.Opt(14) = 1;
    x.a = earth_pressure(false, 0);
    x.b = {1.25f, 0.0f, 50.0f, 300.0f, 1};
    x.c = {130.0f, {0.0f, 0.0f, 10.0f, 150.0f, 150.5f}, {2.5f, 0.0f, 2.5f, 40.0f, 40.0f}};
    x.d1 = design_table(3, 1, 300.0f);
    base_checks(x.e, 0);
    x.Iexz = 2;
    x.f = slip_circles(11, false);
  }
  {
    Fixture& x = list[2];
    x.name = "given";
    base_model(x.model);
    x.model.Opt(10) = 2;
    x.model.Bgr(1) = 1.5f;
    x.model.Bgr(2) = -0.5f;
    x.model.Bgr(3) = 250.0f;
    x.model.Ibem = 4;
    x.model.Nbs = 1;
    x.model.Nbt = 1;
    x.model.Opt(11) = 1;
    x.model.Opt(15) = 1;
    x.b = {1.5f, 0.0f, -0.5f, 250.0f, 1};
    x.c = {100.0f, {0.0f, 0.0f, 0.0f, 100.0f, 100.0f}, {2.5f, 0.0f, 0.0f, 100.0f, 100.0f}};
    x.d1 = design_table(4, 1, 400.0f);
    x.d2 = design_table(4, 1, 500.0f);
    x.s1 = 0.03125f;
    x.s2 = 0.03125f;
  }
  {
    Fixture& x = list[3];
    x = list[0];
    x.name = "no_iteration";
    x.anchor_iteration_run = false;
    x.f.anchor_iteration_run = false;
    x.f.anchor_iteration = {};
  }
  return list;
}

// Writes the groups of the fixture in file order on the open unit, each
// only under the condition the calculation writes it under.
inline int write_fixture(int unit, const Fixture& x) {
  int rc = 0;
  auto step = [&rc](int code) {
    if (rc == 0) rc = code;
  };
  const Kuvicm& m = x.model;
  if (m.Opt(10) == 1) {
    step(write_wall_weight(unit, x.a.wall_area, x.a.wall_weight));
    step(write_soil_bodies(unit, x.a.soil_bodies));
    step(write_working_polygon(unit, x.a.polygon));
    step(write_passive_resistance(unit, x.a.passive));
    step(write_earth_pressure_steps(unit, x.a.steps));
    step(write_wedge_outline(unit, x.a.wedge));
    step(write_body_outline(unit, x.a.outline));
    if (anchor_forces_present(m)) step(write_anchor_forces(unit, x.a.anchor_forces));
    if (m.Opt(1) == 1) step(write_water_pressure(unit, x.a.Opt2, x.a.water));
  }
  step(write_resultant(unit, x.b));
  step(write_base_pressure(unit, x.c));
  if (m.Ibem > 1) {
    if (m.Nbs > 0) step(write_design_table(unit, m.Ibem, x.d1));
    if (m.Nbt > 0) step(write_design_table(unit, m.Ibem, x.d2));
  }
  if (x.b.H >= 0.0f && (m.Opt(11) == 1 || m.Opt(12) == 1 || m.Opt(13) == 1)) {
    step(write_base_checks(unit, x.e, x.Iexz));
    if (x.e.Igpass == 1)
      step(write_base_checks_repeat(unit, [&x] {
        Kuvikr repeat;
        repeat.Sigf = x.e.repeat_Sigf;
        repeat.Vb = x.e.repeat_Vb;
        repeat.Eta = x.e.repeat_Eta;
        return repeat;
      }()));
  }
  if (m.Opt(14) != 2) {
    step(write_circle_search(unit, x.f.search));
    step(write_governing_circle(unit, x.f.governing));
    step(write_circle_ends(unit, x.f.governing.code, x.f.ends));
    if (x.anchor_iteration_run) step(write_anchor_iteration(unit, x.f.anchor_iteration));
    step(write_final_pass(unit, x.f.final_pass));
  }
  if (m.Opt(15) == 1) step(write_settlement(unit, x.s1, x.s2));
  return rc;
}

}  // namespace scratch_test
