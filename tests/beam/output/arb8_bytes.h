// Result files built byte by byte in the tests, by the record layout of the
// result file (little-endian, packed, absolute byte positions), with no code
// of the access layer: put a value at a position, append a record.
#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace arb8_test {

class Bytes {
 public:
  std::string data;

  std::int32_t size() const { return static_cast<std::int32_t>(data.size()); }
  void reserve_to(std::size_t n) {
    if (data.size() < n) data.resize(n, '\0');
  }
  void put(std::int32_t at, std::uint64_t v, int width) {
    reserve_to(static_cast<std::size_t>(at) + static_cast<std::size_t>(width));
    for (int i = 0; i < width; ++i) data[static_cast<std::size_t>(at + i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
  }
  void i16(std::int32_t at, std::int32_t v) { put(at, static_cast<std::uint16_t>(v), 2); }
  void i32(std::int32_t at, std::int32_t v) { put(at, static_cast<std::uint32_t>(v), 4); }
  void f32(std::int32_t at, float v) { put(at, std::bit_cast<std::uint32_t>(v), 4); }
  void r8(std::int32_t at, double v) { put(at, std::bit_cast<std::uint64_t>(v), 8); }
  void c1(std::int32_t at, char v) { put(at, static_cast<unsigned char>(v), 1); }
  // Room for a record of n bytes at the end; returns its position.
  std::int32_t append(int n) {
    const std::int32_t at = size();
    reserve_to(data.size() + static_cast<std::size_t>(n));
    return at;
  }
};

// A section as the result file holds it: type, the 27 values, no parts.
struct Section {
  std::int16_t type = 1;
  double Ax = 0.0;  // m2
  double Iy = 0.0;  // m4
};

// A station of a load case.
struct Station {
  std::int16_t section = 0;
  double x = 0.0;
  std::vector<float> forces = std::vector<float>(9, 0.0f);
};

// A whole result file: error record, nY + 1 and nZ + 1 joints, the general
// block, the sections, one load case (the self weight) with its
// stations, the tail.
struct ResultFile {
  std::int32_t code2 = 0, code3 = 0, warning = 0;
  bool error_set = false;  // Code1 20
  int y_fields = 1, z_fields = 1;
  std::vector<Section> sections;
  std::vector<Station> stations;
  std::int16_t sigma_result = 0;
};

inline std::string build(const ResultFile& f) {
  Bytes b;
  b.append(12);
  // error record
  const std::int32_t error = b.append(28);
  b.i32(0, error);
  if (f.error_set) b.i32(error, 20);
  b.i32(error + 4, f.code2);
  b.i32(error + 8, f.code3);
  b.i32(error + 20, f.warning);
  // joints: rigid supports
  const std::int32_t joints = b.size();
  b.i32(4, joints);
  for (int j = 0; j < (f.y_fields + 1) + (f.z_fields + 1); ++j) {
    const std::int32_t at = b.append(36);
    b.r8(at + 8, -1.0);
  }
  // general block
  const std::int32_t g = b.append(320);
  b.i32(8, g);
  b.i16(g + 40, f.sigma_result);
  if (!f.sections.empty()) {
    b.i16(g, static_cast<std::int32_t>(f.sections.size()));
    b.i32(g + 6, b.size());
    for (const Section& s : f.sections) {
      const std::int32_t at = b.append(224);
      b.i16(at, s.type);
      b.r8(at + 2 + 8 * 5, s.Ax);
      b.r8(at + 2 + 8 * 8, s.Iy);
    }
  }
  auto write_stations = [&](std::int32_t count_at, std::int32_t position_at) {
    b.i16(count_at, static_cast<std::int32_t>(f.stations.size()));
    b.i32(position_at, b.size());
    for (const Station& s : f.stations) {
      const std::int32_t at = b.append(74);
      b.i16(at, s.section);
      b.r8(at + 2, s.x);
      for (int k = 0; k < 9; ++k) b.f32(at + 38 + 4 * k, s.forces[static_cast<std::size_t>(k)]);
    }
  };
  if (!f.stations.empty()) {
    b.i16(g + 16, 1);
    const std::int32_t lc = b.append(62);
    b.i32(g + 18, lc);
    b.c1(lc, 'G');
    b.i16(lc + 1, -1);
    b.i16(lc + 3, -1);
    b.c1(lc + 5, 'Z');
    b.r8(lc + 6, 1.35);
    b.r8(lc + 14, 1.0);
    b.r8(lc + 22, 1.0);
    b.r8(lc + 30, 1.0);
    write_stations(lc + 56, lc + 58);
  }
  b.append(16);
  return b.data;
}

}  // namespace arb8_test
