#include "platform/screen/cell_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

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
  if (FT_Init_FreeType(&lib->library) != 0 || FT_New_Face(lib->library, screen_font_file.c_str(), 0, &lib->face) != 0) {
    if (lib->library != nullptr) FT_Done_FreeType(lib->library);
    delete lib;
    load_failed_ = true;
    return false;
  }
  library_ = lib;
  return true;
}

double CellFont::cap_height_ratio() const {
  // Height of the capitals over the em, from the font's OS/2 table; with a
  // small margin for the round letters that overshoot it.
  FT_Face face = library_->face;
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  const double cap = (os2 != nullptr && os2->version >= 2 && os2->sCapHeight > 0)
                         ? os2->sCapHeight / static_cast<double>(face->units_per_EM)
                         : 0.73;
  return cap + 0.03;
}

bool CellFont::select(int width, int height) {
  if (!load()) return false;
  if (width == width_ && height == height_) return true;
  FT_Face face = library_->face;
  // Scaled to the cell: across so that the advance fills the cell width, up
  // so that ascender and descender fit its height. Cells below 12 pixels
  // cannot hold the accents above capitals as well; there the capitals and
  // the descenders fill the height and accents above capitals are cut.
  const double units = face->units_per_EM;
  const double advance = face->max_advance_width / units;
  const double ascender = height >= 12 ? face->ascender / units : cap_height_ratio();
  const double descender = -face->descender / units;
  const int em_x = std::max(1, static_cast<int>(width / advance));
  const int em_y = std::max(1, static_cast<int>(height / (ascender + descender)));
  FT_Set_Pixel_Sizes(face, static_cast<FT_UInt>(em_x), static_cast<FT_UInt>(em_y));
  const int ascent = static_cast<int>(std::lround(ascender * em_y));
  const int descent = static_cast<int>(std::lround(descender * em_y));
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
      if (slot->format != FT_GLYPH_FORMAT_BITMAP || slot->bitmap.pixel_mode != FT_PIXEL_MODE_MONO) {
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
