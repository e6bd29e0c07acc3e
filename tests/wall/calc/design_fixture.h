// The walls of the design tests: demo wall 1.20 (angle wall, stem 0.40 x
// 5.0 m on a slab 3.4 x 0.5 m, toe 1.0 m, heel 2.0 m, level sand) with its
// design sections, in the model as the position data hold them.
//   w20-fuss      the stem foot at 10.5 (points 2 and 7), by design code Ibem
//   w20-basis     1.20 with the points (21.4, 10.0) and (21.0, 10.0) on the
//                 base, the stem foot and the two base sections at the heel
//                 root (x 21.4) and the toe root (x 21.0, the last row)
//   w20-sporn     the toe section alone under a given resultant (Opt(10) 2,
//                 Bgr (21.408, 0, 336.6)): base pressure 150 at the toe to
//                 48 kN/m² at the heel
//   w18-sporn     demo wall 1.18 (block 3.0 x 5.0 m) with a toe 1.0 x 0.5 m
//                 in front, under the resultant of the earth-pressure run,
//                 the toe section alone
// Materials by design code: 2 B 25 / BSt 500 / BSt 500 (Ibo 2, 3, 3);
// 3 B 300, steel 42 (Ibo 3, 2, 2, Bmat(1) 300, gamma 1.7); 4 Ibo (3, 3, 3),
// Ib47 (1, 3, 1, 2), Bv47 (90, 45). Reinforcement 5 cm from both faces.
#pragma once

#include <algorithm>
#include <initializer_list>

#include "incl/kuvicm.h"
#include "tests/wall/calc/earth_fixture.h"

namespace design_test {

inline void materials(Kuvicm& m, int Ibem) {
  m.Ibem = Ibem;
  const int ibo[3][3] = {{2, 3, 3}, {3, 2, 2}, {3, 3, 3}};
  for (int k = 1; k <= 3; ++k) m.Ibo(k) = ibo[Ibem - 2][k - 1];
  for (int k = 2; k <= 5; ++k) m.Bmat(k) = 5.0f;
  m.Bmat(1) = Ibem == 3 ? 300.0f : 0.0f;
  m.Bmat(6) = 1.7f;
  const int ib47[4] = {1, 3, 1, 2};
  for (int k = 1; k <= 4; ++k) m.Ib47(k) = Ibem == 4 ? ib47[k - 1] : 1;
  m.Bv47(1) = 90.0f;
  m.Bv47(2) = 45.0f;
}

inline void stem_section(Kuvicm& m, int k, float level, int back, int front) {
  m.Nbs = std::max(m.Nbs, k);
  m.Bsa(k) = level;
  m.Bsb(k) = m.Bsc(k) = 5.0f;
  m.Bsi(k) = back;
  m.Bsj(k) = front;
}

inline void base_section(Kuvicm& m, int k, float x, int upper, int lower) {
  m.Nbt = std::max(m.Nbt, k);
  m.Bta(k) = x;
  m.Btb(k) = m.Btc(k) = 5.0f;
  m.Bti(k) = upper;
  m.Btj(k) = lower;
}

// 1.20 with the stem foot, designed by code Ibem.
inline void w20_foot(Kuvicm& m, int Ibem) {
  earth_test::demo_120(m);
  materials(m, Ibem);
  stem_section(m, 1, 10.5f, 2, 7);
}

// 1.20 with points inserted on the base at x (marked 0, as the section
// finder inserts them).
inline void w20_base_points(Kuvicm& m, std::initializer_list<float> xs) {
  for (const float x : xs) {
    int at = m.Iwp1 + 1;
    while (at <= m.Iwp2 && m.Xw(at) > x) ++at;
    for (int i = m.Nwp; i >= at; --i) {
      m.Xw(i + 1) = m.Xw(i);
      m.Yw(i + 1) = m.Yw(i);
      m.Iwpart(i + 1) = m.Iwpart(i);
    }
    m.Xw(at) = x;
    m.Yw(at) = 10.0f;
    m.Iwpart(at) = 0;
    ++m.Nwp;
    ++m.Iwp2;
  }
}

// w20-basis: points 1 (21.4, 15.5), 2 (21.4, 10.5), 3 (23.4, 10.5),
// 4 (23.4, 10.0) heel corner, 5 (21.4, 10.0), 6 (21.0, 10.0), 7 (20.0, 10.0)
// toe, 8 (20.0, 10.5), 9 (21.0, 10.5), 10 (21.0, 15.5).
inline void w20_basis(Kuvicm& m, int Ibem) {
  earth_test::demo_120(m);
  w20_base_points(m, {21.4f, 21.0f});
  materials(m, Ibem);
  stem_section(m, 1, 10.5f, 2, 9);
  base_section(m, 1, 21.4f, 2, 5);
  base_section(m, 2, 21.0f, 9, 6);
}

// w20-sporn: points 1 .. 4 as 1.20, 5 (21.0, 10.0), 6 (20.0, 10.0) toe,
// 7 (20.0, 10.5), 8 (21.0, 10.5), 9 (21.0, 15.5); the toe section at 21.0
// from point 8 to point 5.
inline void w20_toe(Kuvicm& m, int Ibem) {
  earth_test::demo_120(m);
  w20_base_points(m, {21.0f});
  materials(m, Ibem);
  m.Opt(10) = 2;
  m.Bgr(1) = 21.408f;
  m.Bgr(2) = 0.0f;
  m.Bgr(3) = 336.6f;
  base_section(m, 1, 21.0f, 8, 5);
}

// w18-sporn: the block of 1.18 (x 20 .. 23, y 10 .. 15, 24 kN/m³) with a
// toe from x 19 to 20 (top 10.5) under the ground at 11.0 in front; points
// 1 (23, 15), 2 (23, 10) heel corner, 3 (20, 10), 4 (19, 10) toe,
// 5 (19, 10.5), 6 (20, 10.5), 7 (20, 15); the toe section at 20.0 from
// point 6 to point 3. toe_x moves the toe's end (16.0: a toe 4.0 m long,
// more than half the base of 7.0 m).
inline void w18_toe(Kuvicm& m, int Ibem, float toe_x = 19.0f) {
  earth_test::demo_118(m);
  earth_test::wall_polygon(m, 2, 4,
                           {{23.0f, 15.0f},
                            {23.0f, 10.0f},
                            {20.0f, 10.0f},
                            {toe_x, 10.0f},
                            {toe_x, 10.5f},
                            {20.0f, 10.5f},
                            {20.0f, 15.0f}});
  m.Iwpart(3) = 0;
  materials(m, Ibem);
  base_section(m, 1, 20.0f, 6, 3);
}

}  // namespace design_test
