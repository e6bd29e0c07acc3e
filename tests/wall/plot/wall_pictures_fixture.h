// The fixture wall of the listing and drawing tests, and a reader of the
// plot records that a drawing leaves in the list file.
//
// Cantilever wall, 5.0 m stem of 0.5 m on a base slab 4.0 m wide and 0.6 m
// thick (x from the toe towards the backfill, y up):
//   1 (1.5, 5.6) head, back     2 (1.5, 0.6) stem foot, back   3 (4.0, 0.6) heel, top
//   4 (4.0, 0.0) heel, bottom   5 (0.0, 0.0) toe, bottom       6 (0.0, 0.6) toe, top
//   7 (1.0, 0.6) stem foot, front                               8 (1.0, 5.6) head, front
// base from point 4 to point 5. Two layers: the terrain (line 0) at 1.0 in
// front of the wall and 5.6 behind it; line 1 at 3.0 from the back face;
// line 2 at -8.0. Groundwater from (-10, 0.5) to (20, 2.0); a line load of
// 20 kN/m at x = 6 (not variable), a strip load of 10 kN/m2 from 3 to 8
// (variable); one anchor at (1.5, 4.5) with the force (-50, 15) and a
// 6 m body (its tendon down into the backfill); design code 2 (B 25, BSt 500, BSt 500) with two horizontal
// sections: at the stem's foot through points 2 and 7, and at 3.5 m by its
// height (points 0). Earth pressure computed, bearing capacity by the DIN
// formulas, slip circles on a given grid, settlement; every listing switch
// on except 19.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "incl/kuvicm.h"

namespace pictures_test {

inline Kuvicm fixture_wall() {
  Kuvicm m;
  m.Titel(1).assign("Stützwand Probe");
  m.Schname(0).assign(std::string("GOK") + '\0');
  m.Schname(1).assign("Kiessand, mitteldicht gelagert");  // 30 characters: listed as 20
  m.Schname(2).assign("Schluff");
  m.Wandw1 = 25.0f;
  m.Wandw2 = 30.0f;
  m.Nwp = 8, m.Iwp1 = 4, m.Iwp2 = 5;
  const float wall[8][2] = {{1.5f, 5.6f}, {1.5f, 0.6f}, {4.0f, 0.6f}, {4.0f, 0.0f},
                            {0.0f, 0.0f}, {0.0f, 0.6f}, {1.0f, 0.6f}, {1.0f, 5.6f}};
  for (int i = 1; i <= 8; ++i) {
    m.Xw(i) = wall[i - 1][0];
    m.Yw(i) = wall[i - 1][1];
    m.Iwpart(i) = 1;
  }
  m.Bgr(1) = 2.0f, m.Bgr(2) = 100.0f, m.Bgr(3) = 1000.0f;
  m.Nsch = 2;
  const float terrain[4][2] = {{-10.0f, 1.0f}, {1.0f, 1.0f}, {1.5f, 5.6f}, {20.0f, 5.6f}};
  m.Nlp(0) = 4;
  for (int k = 1; k <= 4; ++k) m.Xl(0, k) = terrain[k - 1][0], m.Yl(0, k) = terrain[k - 1][1];
  m.Nlp(1) = 2;
  m.Xl(1, 1) = 1.5f, m.Yl(1, 1) = 3.0f, m.Xl(1, 2) = 20.0f, m.Yl(1, 2) = 3.0f;
  m.Nlp(2) = 2;
  m.Xl(2, 1) = -10.0f, m.Yl(2, 1) = -8.0f, m.Xl(2, 2) = 20.0f, m.Yl(2, 2) = -8.0f;
  const float soil[2][7] = {{18, 10, 0, 30, 20, 0, 20000}, {19, 11, 5, 27.5f, 18, 0, 30000}};
  for (int i = 1; i <= 2; ++i)
    for (int k = 1; k <= 7; ++k) m.Kennw(i, k) = soil[i - 1][k - 1];
  const int opt[21] = {0, 1, 1, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 1, 1};
  for (int k = 1; k <= 20; ++k) m.Opt(k) = opt[k];
  m.Ngw = 2, m.Ngw2 = 2;
  m.Xgw(1) = -10.0f, m.Ygw(1) = 0.5f, m.Xgw(2) = 20.0f, m.Ygw(2) = 2.0f;
  m.Nla = 1;
  m.Laa(1) = 6.0f, m.Lab(1) = 20.0f, m.Lak(1) = 2;
  m.Nlb = 1;
  m.Lbx(1, 1) = 3.0f, m.Lbx(2, 1) = 8.0f, m.Lbq(1) = 10.0f, m.Lbk(1) = 1;
  m.Nank = 1;
  m.Ank1(1) = 1.5f, m.Ank2(1) = 4.5f, m.Ank3(1, 1) = -50.0f, m.Ank3(2, 1) = 15.0f, m.Ank5(1) = 6.0f;
  m.Ankint(1) = 1;
  m.Bv1 = 0.25f, m.Bv2 = 0.5f, m.Bv3 = 0.5f, m.Bv4 = 1.0f;
  m.Bva(1) = 0.0f, m.Bvb(1) = 6.0f, m.Bva(2) = 3.0f, m.Bvb(2) = 6.0f;
  m.Bva(3) = 3.0f, m.Bvb(3) = 9.0f, m.Bva(4) = 0.0f, m.Bvb(4) = 9.0f;
  m.Bi1 = 2, m.Bi2 = 1;
  for (int k = 1; k <= 40; ++k) m.Listschalter(k) = k == 19 ? 2 : 1;
  m.Bv5 = 100.0f, m.Bv6 = 0.0f;
  m.Bi3 = 1, m.Bi4 = 2, m.Bi5 = 1, m.Bi6 = 1;
  m.Bv7 = 0.0f, m.Bv8 = 1.0f, m.Bv9 = 1.5f;
  m.Nrv = 0;
  m.Iexport = 2;
  m.Ibem = 2;
  m.Ibo(1) = 2, m.Ibo(2) = 3, m.Ibo(3) = 3;
  m.Bmat(1) = 0.0f;
  for (int k = 2; k <= 5; ++k) m.Bmat(k) = 5.0f;
  m.Bmat(6) = 1.7f;
  m.Nbs = 2;
  m.Bsa(1) = 0.6f, m.Bsb(1) = 5.0f, m.Bsc(1) = 5.0f, m.Bsi(1) = 2, m.Bsj(1) = 7;
  m.Bsa(2) = 3.5f, m.Bsb(2) = 4.0f, m.Bsc(2) = 4.5f, m.Bsi(2) = 0, m.Bsj(2) = 0;
  m.Nbt = 0;
  return m;
}

// One plot record of the list file: its keyword and its numbers, the text
// of a "$TEXT" record.
struct PlotRecord {
  std::string key;
  std::vector<float> v;
  std::string text;
};

// The plot records of the list file's lines from `first` on (a "$TEXT"
// record takes its text from the next line).
inline std::vector<PlotRecord> plot_records(const std::vector<std::string>& lines, std::size_t first = 0) {
  std::vector<PlotRecord> records;
  for (std::size_t i = first; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    if (l.size() < 6 || l[0] != '$') continue;
    PlotRecord r;
    r.key = l.substr(0, 6);
    while (!r.key.empty() && r.key.back() == ' ') r.key.pop_back();
    std::istringstream in(l.substr(6));
    for (float x; in >> x;) r.v.push_back(x);
    if (r.key == "$TEXT" && i + 1 < lines.size()) {
      const int n = static_cast<int>(r.v.back());
      r.text = lines[++i].substr(0, static_cast<std::size_t>(n));
    }
    records.push_back(r);
  }
  return records;
}

// The records of one kind.
inline std::vector<PlotRecord> of_kind(const std::vector<PlotRecord>& records, const std::string& key) {
  std::vector<PlotRecord> out;
  for (const PlotRecord& r : records)
    if (r.key == key) out.push_back(r);
  return out;
}

}  // namespace pictures_test
