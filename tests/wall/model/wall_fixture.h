// A small fixture wall for the tests of the position data: a block wall of
// four points in one sand layer with groundwater, one strip load, one
// anchor and one design section, described twice: as the model, and as the
// records W1 to W44 of its position data, encoded byte by byte here in the
// segmented layout of the record run time (marker 0x4B; segments of at most
// 128 bytes between equal length bytes, 0x81 for a full segment that goes
// on; 0x82 after the last record), so that the reader is tried on bytes
// that do not come from the writer.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "incl/kuvicm.h"
#include "wall/model/position_data.h"

namespace wall_test {

// The values that the rows of the reader's table vary.
struct FixtureWall {
  std::int32_t opt1 = 1;   // groundwater given
  std::int32_t opt17 = 2;  // redistribution figure
  std::int32_t nsch = 1;   // as written in W8 (the layer records follow for min(nsch, 1))
  std::int32_t ibem = 2;   // design code
  float ank5 = 5.0f;       // free length of the anchor
  std::int32_t nrv = 0;    // rows of the redistribution figure
};

// One record with the group it belongs to.
struct Rec {
  int w;
  std::string bytes;
};

inline std::string i32(std::int32_t v) {
  std::string b(4, '\0');
  for (int k = 0; k < 4; ++k)
    b[static_cast<std::size_t>(k)] = static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * k)) & 0xFF);
  return b;
}
inline std::string f32(float v) {
  std::uint32_t u = 0;
  std::memcpy(&u, &v, 4);
  return i32(static_cast<std::int32_t>(u));
}
inline std::string text(const std::string& s, std::size_t n) {
  std::string t = s.substr(0, n);
  t.resize(n, ' ');
  return t;
}

inline std::vector<Rec> fixture_records(const FixtureWall& f) {
  std::vector<Rec> r;
  auto add = [&r](int w, std::string bytes) { r.push_back({w, std::move(bytes)}); };
  add(1, text("Probewand", 80));
  add(2, text("", 80));
  add(3, text("", 80));
  add(4, f32(24.0f) + f32(30.0f));
  add(5, i32(4) + i32(2) + i32(3));
  const float wall[4][2] = {{3.0f, 5.0f}, {3.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 5.0f}};
  for (const auto& p : wall) add(6, f32(p[0]) + f32(p[1]));
  add(7, f32(0.0f) + f32(100.0f) + f32(0.0f));
  add(8, i32(f.nsch));
  add(9, text("Sand, mitteldicht", 80));
  add(10, i32(2));
  add(10, f32(-10.0f) + f32(5.0f));
  add(10, f32(20.0f) + f32(5.0f));
  add(10, i32(2));
  add(10, f32(-10.0f) + f32(-5.0f));
  add(10, f32(20.0f) + f32(-5.0f));
  add(11, f32(18.0f) + f32(10.0f) + f32(0.0f) + f32(30.0f) + f32(20.0f) + f32(0.0f) + f32(60000.0f));
  const std::int32_t opt[21] = {0, f.opt1, 2, 2, 1, 2, 2, 1, 1, 2, 1, 1, 1, 1, 1, 1, 2, f.opt17, 2, 2, 2};
  for (int k = 1; k <= 20; ++k) add(12, i32(opt[k]));
  if (f.opt1 == 1) {
    add(13, i32(2));
    add(13, f32(-10.0f) + f32(2.0f));
    add(13, f32(20.0f) + f32(2.0f));
  }
  add(15, i32(1));
  add(15, f32(3.0f) + f32(20.0f) + f32(10.0f) + i32(2));
  add(16, i32(1));
  add(16, f32(3.0f) + f32(4.0f) + f32(50.0f) + f32(-10.0f) + f32(f.ank5));
  add(17, f32(0.25f) + f32(0.5f) + f32(0.5f));
  add(18, f32(1.0f));
  for (int k = 1; k <= 4; ++k) add(19, f32(static_cast<float>(k)) + f32(static_cast<float>(-k)));
  add(20, i32(1) + i32(1));
  for (int k = 1; k <= 40; ++k) add(21, i32(k == 19 ? 2 : (k <= 27 ? 1 : 0)));
  add(22, f32(100.0f) + f32(0.0f));
  add(23, i32(1));
  add(24, i32(2));
  add(25, i32(1));
  add(26, i32(1));
  add(27, f32(0.1f));
  add(28, f32(1.2f));
  add(29, f32(1.4f));
  add(30, i32(f.nrv));
  for (int i = 1; i <= f.nrv; ++i) add(31, f32(5.0f - static_cast<float>(i)) + f32(static_cast<float>(i)));
  add(32, i32(2));
  add(33, i32(1));
  add(34, text("probe", 40));
  std::string mstat;
  for (int k = 1; k <= 100; ++k) mstat += i32(k % 3);
  add(35, mstat);
  add(36, i32(f.ibem) + i32(2) + i32(3) + i32(3));
  if (f.ibem == 4) {
    add(37, i32(2) + i32(2) + i32(1) + i32(2));
    add(38, f32(85.0f) + f32(7.5f));
  }
  add(39, f32(25.0f) + f32(4.0f) + f32(4.5f) + f32(5.5f) + f32(6.0f) + f32(1.75f));
  add(40, i32(1));
  add(41, f32(0.5f) + f32(5.0f) + f32(6.0f));
  add(41, i32(2) + i32(7));
  add(42, i32(0));
  add(44, i32(3) + i32(3) + i32(4) + i32(3));
  return r;
}

// The records up to and including the last of group w.
inline std::vector<Rec> up_to(std::vector<Rec> r, int w) {
  std::erase_if(r, [w](const Rec& x) { return x.w > w; });
  return r;
}

// The file bytes of the records in the segmented layout.
inline std::string encoded(const std::vector<Rec>& records) {
  std::string out(1, '\x4B');
  for (const Rec& rec : records) {
    std::size_t at = 0;
    do {
      const std::size_t n = std::min<std::size_t>(128, rec.bytes.size() - at);
      const bool more = at + n < rec.bytes.size();
      const char lead = more ? '\x81' : static_cast<char>(n);
      out += lead;
      out += rec.bytes.substr(at, n);
      out += lead;
      at += n;
    } while (at < rec.bytes.size());
  }
  out += '\x82';
  return out;
}

// Byte offset of the first record of group w in the encoded file.
inline std::size_t offset_of(const std::vector<Rec>& records, int w) {
  std::vector<Rec> before;
  for (const Rec& rec : records) {
    if (rec.w == w) break;
    before.push_back(rec);
  }
  return encoded(before).size() - 1;  // without the end byte
}

// The model the complete fixture records describe (the copies and Ngw2 as
// the reader makes them).
inline void fixture_model(Kuvicm& m, wall::MaskState& mstat, const FixtureWall& f = {}) {
  m.Titel(1) = platform::Text<80>("Probewand");
  m.Wandw1 = 24.0f;
  m.Wandw2 = 30.0f;
  m.Nwp = 4;
  m.Iwp1 = 2;
  m.Iwp2 = 3;
  const float wall[4][2] = {{3.0f, 5.0f}, {3.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 5.0f}};
  for (int i = 1; i <= 4; ++i) {
    m.Xw(i) = m.Xw0(i) = wall[i - 1][0];
    m.Yw(i) = m.Yw0(i) = wall[i - 1][1];
    m.Iwpart(i) = i == 3 ? 4 : 3;
  }
  m.Nwp0 = 4;
  m.Iwp10 = 2;
  m.Iwp20 = 3;
  m.Bgr(2) = 100.0f;
  m.Nsch = 1;
  m.Schname(1) = platform::Text<80>("Sand, mitteldicht");
  m.Nlp(0) = m.Nlp(1) = 2;
  m.Xl(0, 1) = m.Xl(1, 1) = -10.0f;
  m.Xl(0, 2) = m.Xl(1, 2) = 20.0f;
  m.Yl(0, 1) = m.Yl(0, 2) = 5.0f;
  m.Yl(1, 1) = m.Yl(1, 2) = -5.0f;
  const float kennw[7] = {18.0f, 10.0f, 0.0f, 30.0f, 20.0f, 0.0f, 60000.0f};
  for (int k = 1; k <= 7; ++k) m.Kennw(1, k) = kennw[k - 1];
  const std::int32_t opt[21] = {0, f.opt1, 2, 2, 1, 2, 2, 1, 1, 2, 1, 1, 1, 1, 1, 1, 2, f.opt17, 2, 2, 2};
  for (int k = 1; k <= 20; ++k) m.Opt(k) = opt[k];
  m.Ngw = m.Ngw2 = 2;
  m.Xgw(1) = -10.0f;
  m.Xgw(2) = 20.0f;
  m.Ygw(1) = m.Ygw(2) = 2.0f;
  m.Nlb = 1;
  m.Lbx(1, 1) = 3.0f;
  m.Lbx(2, 1) = 20.0f;
  m.Lbq(1) = 10.0f;
  m.Lbk(1) = 2;
  m.Nank = 1;
  m.Ank1(1) = 3.0f;
  m.Ank2(1) = 4.0f;
  m.Ank3(1, 1) = 50.0f;
  m.Ank3(2, 1) = -10.0f;
  m.Ank5(1) = f.ank5;
  m.Bv1 = 0.25f;
  m.Bv2 = m.Bv3 = 0.5f;
  m.Bv4 = 1.0f;
  for (int k = 1; k <= 4; ++k) {
    m.Bva(k) = static_cast<float>(k);
    m.Bvb(k) = static_cast<float>(-k);
  }
  m.Bi1 = m.Bi2 = 1;
  for (int k = 1; k <= 40; ++k) m.Listschalter(k) = k == 19 ? 2 : (k <= 27 ? 1 : 0);
  m.Bv5 = 100.0f;
  m.Bv6 = 0.0f;
  m.Bi3 = 1;
  m.Bi4 = 2;
  m.Bi5 = m.Bi6 = 1;
  m.Bv7 = 0.1f;
  m.Bv8 = 1.2f;
  m.Bv9 = 1.4f;
  m.Nrv = f.nrv;
  for (int i = 1; i <= f.nrv; ++i) {
    m.Rva(i) = 5.0f - static_cast<float>(i);
    m.Rvb(i) = static_cast<float>(i);
  }
  m.Ankint(1) = 2;
  m.Iexport = 1;
  m.Exportname = platform::Text<40>("probe");
  for (int k = 1; k <= 100; ++k) mstat[static_cast<std::size_t>(k - 1)] = k % 3;
  m.Ibem = f.ibem;
  m.Ibo(1) = 2;
  m.Ibo(2) = m.Ibo(3) = 3;
  if (f.ibem == 4) {
    m.Ib47(1) = m.Ib47(2) = m.Ib47(4) = 2;
    m.Ib47(3) = 1;
    m.Bv47(1) = 85.0f;
    m.Bv47(2) = 7.5f;
  }
  const float bmat[6] = {25.0f, 4.0f, 4.5f, 5.5f, 6.0f, 1.75f};
  for (int k = 1; k <= 6; ++k) m.Bmat(k) = bmat[k - 1];
  m.Nbs = 1;
  m.Bsa(1) = 0.5f;
  m.Bsb(1) = 5.0f;
  m.Bsc(1) = 6.0f;
  m.Bsi(1) = 2;
  m.Bsj(1) = 7;
  m.Nbt = 0;
}

}  // namespace wall_test
