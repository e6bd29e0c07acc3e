// Fields of the result file read back in the tests, little-endian from a
// byte position.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

namespace result_test {

// Builds an unsigned word from up to 8 bytes, which the typed readers narrow to their width or
// copy bitwise into a real; reading past the end throws.
inline std::uint64_t le_at(const std::string& b, std::size_t at, int n) {
  std::uint64_t v = 0;
  // Highest byte first: 2C 01 gives 1, then 256 + 44 = 300. Without the unsigned cast, a byte from
  // 80 hex up could sign-extend over the higher ones.
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b.at(at + static_cast<std::size_t>(i)));
  return v;
}
inline std::int32_t i32_at(const std::string& b, std::size_t at) { return static_cast<std::int32_t>(le_at(b, at, 4)); }
// A stored -1 becomes the largest size_t, not a position in the file.
inline std::size_t pos_at(const std::string& b, std::size_t at) { return static_cast<std::size_t>(i32_at(b, at)); }
inline std::int16_t i16_at(const std::string& b, std::size_t at) { return static_cast<std::int16_t>(le_at(b, at, 2)); }
inline std::uint16_t u16_at(const std::string& b, std::size_t at) {
  return static_cast<std::uint16_t>(le_at(b, at, 2));
}
inline double r8_at(const std::string& b, std::size_t at) {
  const std::uint64_t v = le_at(b, at, 8);
  double d = 0.0;
  // Keeps the bit pattern; a cast would convert the integer's value.
  std::memcpy(&d, &v, sizeof d);
  return d;
}
inline float f32_at(const std::string& b, std::size_t at) {
  const auto v = static_cast<std::uint32_t>(le_at(b, at, 4));
  float f = 0.0F;
  std::memcpy(&f, &v, sizeof f);
  return f;
}

}  // namespace result_test
