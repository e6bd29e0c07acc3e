// Monochrome glyphs of the fixed-pitch screen font, rendered by FreeType from
// the DejaVu Sans Mono file and fitted into a character cell. One bit per
// pixel, no smoothing: the same text always gives the same pixels.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace platform {

class CellFont {
 public:
  CellFont();
  ~CellFont();
  CellFont(const CellFont&) = delete;
  CellFont& operator=(const CellFont&) = delete;

  // Fits the font into cells of width x height pixels; false when the font
  // file cannot be loaded.
  bool select(int width, int height);

  // The lit pixels of one character in its cell, row by row (width * height).
  const std::vector<std::uint8_t>& glyph(char32_t code_point);

  int width() const { return width_; }
  int height() const { return height_; }

 private:
  bool load();
  double cap_height_ratio() const;
  struct Library;
  Library* library_ = nullptr;
  bool load_failed_ = false;
  int width_ = 0, height_ = 0, baseline_ = 0;
  std::map<char32_t, std::vector<std::uint8_t>> cache_;
};

// The font file of the screen text.
inline const std::string screen_font_file = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

}  // namespace platform
