// The polygon-section library ORVDAT.POL of the column kernel: its binary
// layout, its reader `polles` and the writer that `mkorvdat` builds it with.
//
// Layout (little-endian, int16 and real4): the record count R (int16), then R
// records of 1,614 bytes:
//   0     int16       section number; its key is the number written "%4.4d"
//   2     int16       nA: outline vertices including the closing repetition
//                     of the first, at most 51
//   4     int16       nB: bars, at most 100
//   6     real4 x 51  outline x, m, counter-clockwise
//   210   real4 x 51  outline y, m
//   414   real4 x 100 bar x, m
//   814   real4 x 100 bar y, m
//   1214  real4 x 100 bar weights (the polygon design distributes the steel in
//                     proportion to them)
// Entries beyond nA and nB are filler. Coordinates may refer to any origin.
//
// The library is read from the process's current directory, the name matched
// without regard to case. The file shipped with the suite is our own
// (data/column/orvdat.txt, five sections); a site with a library of its own
// puts it in the program directory in place of ours.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace orvastil {

inline constexpr const char* polygon_library_name = "ORVDAT.POL";
inline constexpr int polygon_max_outline = 51;
inline constexpr int polygon_max_bars = 100;
inline constexpr int polygon_record_bytes = 1614;

struct PolygonRecord {
  std::int16_t number = 0;
  std::int16_t nA = 0;
  std::int16_t nB = 0;
  std::array<float, polygon_max_outline> x{}, y{};
  std::array<float, polygon_max_bars> bar_x{}, bar_y{}, bar_w{};
};

// The bytes of a library with these records, in their order.
std::string encode_polygon_library(const std::vector<PolygonRecord>& records);
// Writes the library file; false when it cannot be written.
bool write_polygon_library(const std::string& path, const std::vector<PolygonRecord>& records);

// Reads the record whose key (four characters, e.g. "0007") matches. Mode 1
// fills the outline arrays and nA, mode 2 also the three bar arrays and nB;
// nothing else is touched. Returns 0 when the record was read, 1 when the
// library is missing or unreadable, a record is short or out of its limits,
// or no record carries the key.
int polles(int mode, const std::array<char, 4>& key, std::array<float, polygon_max_outline>& outline_x,
           std::array<float, polygon_max_outline>& outline_y, std::array<float, polygon_max_bars>& bar_x,
           std::array<float, polygon_max_bars>& bar_y, std::array<float, polygon_max_bars>& bar_w, int& nA, int& nB);

}  // namespace orvastil
