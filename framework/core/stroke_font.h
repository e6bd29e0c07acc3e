// The suite's stroke font ZGRA.DAT: the stroke words of its characters, the
// two ways the font is read (three unformatted records through the record
// run time, or the file's 16-bit words skipping the framing words), and the
// walk along a text that both text drawers share.
//
// Stroke word K (0 to 19999): K div 10000 is 1 for a line from the previous
// point, 0 for a move; (K div 100) mod 100 - 39 is x and K mod 100 - 29 is y
// in font units (60 units nominal size, y up). Character c (1 to 255) has the
// words STROKE(START(c)) .. STROKE(LAST(c)); the x of its last word is its
// advance. A START of 0 means the character has no strokes.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace framework {

inline constexpr const char* font_file_name = "ZGRA.DAT";
inline constexpr int font_code_count = 255;
inline constexpr int font_stroke_count = 1250;
// Stroke words per segment of the file's record framing, plus its framing word.
inline constexpr int font_words_per_frame = 65;

struct FontTables {
  std::array<int, font_code_count> start{};     // START(1..255) at index 0..254
  std::array<int, font_code_count> last{};      // LAST(1..255)
  std::array<int, font_stroke_count> stroke{};  // STROKE(1..1250)
  friend bool operator==(const FontTables&, const FontTables&) = default;
};

struct StrokeWord {
  bool draw = false;
  int x = 0, y = 0;  // font units
};

StrokeWord decode_stroke(int word);
int encode_stroke(bool draw, int x, int y);

// Result of reading the font.
enum class FontRead { ok, missing, short_tables };

// The font file as 16-bit little-endian words (each widened without sign):
// START takes the words k (counted from 0) with k mod 65 not 0, LAST then
// those with (k + 1) mod 65 not 0, STROKE after one more count step those
// with (k + 2) mod 65 not 0, up to 1250 words or the end of the file. A short
// read inside START or LAST gives short_tables; an early end of the stroke
// table is no error (the rest stays 0).
FontRead font_from_words(std::string_view bytes, FontTables& tables);

// The font through the record run time: three unformatted sequential
// records of 16-bit integers on the unit (the file is opened and closed
// here, by name in the current directory).
FontRead font_from_records(int unit, std::string_view name, FontTables& tables);

// Writes the three records (for the font tool).
bool write_font_records(int unit, std::string_view name, const FontTables& tables);

// The strokes of a text in font units: for each character, a backspace
// (code 8) moves the shift back by the last advance; any other code adds the
// last advance to the shift and then gives each of its stroke words with
// x + shift. The last advance is the x of the last stroke word given.
// `point` receives (draw, x + shift, y).
void walk_text(const FontTables& tables, std::string_view text,
               const std::function<void(bool draw, int x, int y)>& point);

}  // namespace framework
