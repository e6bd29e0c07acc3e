// The polygon-section library ORVDAT.POL (see polygon_library.h).
#include "column/kernel/polygon_library.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace orvastil {

namespace {

// Turns section records into the little-endian bytes of the library file and finds one record
// again by its key. Encoding builds the whole file in memory with the two put helpers, and the
// writer hands that string to a stream in one piece. Reading goes the other way: polles locates
// the file, steps through fixed-size records and decodes the matching one into the caller's
// arrays. Nothing is kept between calls, so each lookup opens the file afresh.
void put_int16(std::string& out, std::int16_t value) {
  const auto u = static_cast<std::uint16_t>(value);
  out.push_back(static_cast<char>(u & 0xff));
  out.push_back(static_cast<char>(u >> 8));
}

void put_real(std::string& out, float value) {
  // The bits are copied, not converted, and go out lowest byte first by shifts, so the file does
  // not depend on the host's byte order.
  std::uint32_t u;
  std::memcpy(&u, &value, sizeof u);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((u >> (8 * i)) & 0xff));
}

std::int16_t get_int16(const unsigned char* p) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
}

float get_real(const unsigned char* p) {
  const std::uint32_t u = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                          (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
  float value;
  std::memcpy(&value, &u, sizeof value);
  return value;
}

template <std::size_t n>
void get_reals(const unsigned char* p, std::array<float, n>& values) {
  for (std::size_t i = 0; i < n; ++i) values[i] = get_real(p + 4 * i);
}

// The library in the current directory: "ORVDAT.POL" itself, or the one
// entry whose name equals it without regard to case.
std::filesystem::path library_path() {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::exists(polygon_library_name, ec)) return polygon_library_name;
  auto lower = [](std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  };
  const std::string wanted = lower(polygon_library_name);
  for (fs::directory_iterator it(".", ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (lower(name) == wanted) return it->path();
  }
  return polygon_library_name;
}

}  // namespace

std::string encode_polygon_library(const std::vector<PolygonRecord>& records) {
  std::string out;
  put_int16(out, static_cast<std::int16_t>(records.size()));
  for (const PolygonRecord& r : records) {
    // Three int16, two arrays of 51 reals and three of 100 give 6 + 408 + 1200 = 1614 bytes;
    // polles decodes at these offsets, so the field order must not change.
    put_int16(out, r.number);
    put_int16(out, r.nA);
    put_int16(out, r.nB);
    for (float v : r.x) put_real(out, v);
    for (float v : r.y) put_real(out, v);
    for (float v : r.bar_x) put_real(out, v);
    for (float v : r.bar_y) put_real(out, v);
    for (float v : r.bar_w) put_real(out, v);
  }
  return out;
}

bool write_polygon_library(const std::string& path, const std::vector<PolygonRecord>& records) {
  const std::string bytes = encode_polygon_library(records);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing first flushes the buffer, so a write error that shows up at that point still reaches
  // the returned state.
  out.close();
  return static_cast<bool>(out);
}

int polles(int mode, const std::array<char, 4>& key, std::array<float, polygon_max_outline>& outline_x,
           std::array<float, polygon_max_outline>& outline_y, std::array<float, polygon_max_bars>& bar_x,
           std::array<float, polygon_max_bars>& bar_y, std::array<float, polygon_max_bars>& bar_w, int& nA, int& nB) {
  std::ifstream in(library_path(), std::ios::binary);
  if (!in) return 1;
  unsigned char count_bytes[2];
  if (!in.read(reinterpret_cast<char*>(count_bytes), 2)) return 1;
  const int R = get_int16(count_bytes);
  unsigned char record[polygon_record_bytes];
  for (int r = 0; r < R; ++r) {
    if (!in.read(reinterpret_cast<char*>(record), polygon_record_bytes)) return 1;
    char text[16];
    // Number 7 becomes "0007"; 12345 or -7 ("-0007") gives five characters and can match no key.
    // Of two records with the same number the first is taken.
    const int length = std::snprintf(text, sizeof text, "%4.4d", static_cast<int>(get_int16(record)));
    if (length != 4 || std::memcmp(text, key.data(), 4) != 0) continue;
    // The limits are checked before any output is written, so a bad record leaves the caller's
    // arrays as they were.
    const int record_nA = get_int16(record + 2);
    const int record_nB = get_int16(record + 4);
    // A count beyond the record's arrays: the record is unreadable.
    if (record_nA < 0 || record_nA > polygon_max_outline || record_nB < 0 || record_nB > polygon_max_bars) return 1;
    // A mode other than 1 or 2 copies nothing and still returns 0 for a record within its limits.
    if (mode == 1 || mode == 2) {
      get_reals(record + 6, outline_x);
      get_reals(record + 210, outline_y);
      nA = record_nA;
    }
    if (mode == 2) {
      get_reals(record + 414, bar_x);
      get_reals(record + 814, bar_y);
      get_reals(record + 1214, bar_w);
      nB = record_nB;
    }
    return 0;
  }
  return 1;
}

}  // namespace orvastil
