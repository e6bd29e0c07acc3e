// The vector font: first and last stroke index of each character code, the
// stroke words, and the character size and text angle of the vector layer.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int font_codes = 255;
inline constexpr int font_strokes = 1250;

struct Ogracom {
  std::array<std::int16_t, font_codes> start{};     // START(1..255) at index 0..254
  std::array<std::int16_t, font_codes> last{};      // LAST(1..255)
  std::array<std::int16_t, font_strokes> stroke{};  // STROKE(1..1250)
  bool loaded = false;                              // false: no font, texts are not drawn
  float char_width = 1, char_height = 1;            // plot units
  float text_angle = 0;                             // radians
};

inline Ogracom ogracom;
