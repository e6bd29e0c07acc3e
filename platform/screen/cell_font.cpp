#include "platform/screen/cell_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

namespace platform {

struct CellFont::Library {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
};

CellFont::CellFont() = default;

CellFont::~CellFont() {
  if (library_ == nullptr) return;
  if (library_->face != nullptr) FT_Done_Face(library_->face);
  if (library_->library != nullptr) FT_Done_FreeType(library_->library);
  delete library_;
}

bool CellFont::load() {
  if (library_ != nullptr) return true;
  if (load_failed_) return false;
  auto lib = new Library;
  if (FT_Init_FreeType(&lib->library) != 0 ||
      FT_New_Face(lib->library, screen_font_file.c_str(), 0, &lib->face) != 0) {
    if (lib->library != nullptr) FT_Done_FreeType(lib->library);
    delete lib;
    load_failed_ = true;
    return false;
  }
  library_ = lib;
  return true;
}

bool CellFont::select(int width, int height) {
  if (!load()) return false;
  if (width == width_ && height == height_) return true;
  FT_Face face = library_->face;
  // Em size so that the advance fits the cell width and ascender plus
  // descender fit the cell height.
  const double units = face->units_per_EM;
  const double advance = face->max_advance_width / units;
  const double extent = (face->ascender - face->descender) / units;
  const int em = std::max(1, static_cast<int>(std::min(width / advance, height / extent)));
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(em));
  const int ascent = static_cast<int>(std::lround(face->ascender / units * em));
  const int descent = static_cast<int>(std::lround(-face->descender / units * em));
  // Centre the line box vertically in the cell.
  baseline_ = ascent + std::max(0, height - ascent - descent) / 2;
  width_ = width;
  height_ = height;
  cache_.clear();
  return true;
}

const std::vector<std::uint8_t>& CellFont::glyph(char32_t code_point) {
  auto found = cache_.find(code_point);
  if (found != cache_.end()) return found->second;
  std::vector<std::uint8_t> cell(static_cast<std::size_t>(width_) * height_, 0);
  if (library_ != nullptr) {
    FT_Face face = library_->face;
    const FT_UInt index = FT_Get_Char_Index(face, code_point);
    if (index != 0 && FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) == 0) {
      const FT_GlyphSlot slot = face->glyph;
      if (slot->format != FT_GLYPH_FORMAT_BITMAP ||
          slot->bitmap.pixel_mode != FT_PIXEL_MODE_MONO) {
        FT_Render_Glyph(slot, FT_RENDER_MODE_MONO);
      }
      const FT_Bitmap& bitmap = slot->bitmap;
      // Centre the advance in the cell (the fitted em may leave a column free).
      const int pen = (width_ - static_cast<int>(slot->advance.x >> 6)) / 2;
      for (unsigned int row = 0; row < bitmap.rows; ++row) {
        const int y = baseline_ - slot->bitmap_top + static_cast<int>(row);
        if (y < 0 || y >= height_) continue;
        const unsigned char* line = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        for (unsigned int col = 0; col < bitmap.width; ++col) {
          const int x = pen + slot->bitmap_left + static_cast<int>(col);
          if (x < 0 || x >= width_) continue;
          if ((line[col / 8] >> (7 - col % 8)) & 1) cell[static_cast<std::size_t>(y) * width_ + x] = 1;
        }
      }
    }
  }
  return cache_.emplace(code_point, std::move(cell)).first->second;
}

}  // namespace platform
