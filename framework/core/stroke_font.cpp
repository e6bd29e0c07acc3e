/*
 * Reads, writes and walks the three tables of the stroke font. Both readers clear the caller's
 * tables first and deliver values widened without sign, so the results of the two ways can be
 * compared with ==. walk_text takes a character's range from start and last, decodes each stroke
 * word of that range and passes the shifted point to the callback. Character codes and stroke
 * numbers count from 1, so 1 is subtracted at each table access.
 */
#include "framework/core/stroke_font.h"

#include <cstddef>

#include "platform/records/records.h"

namespace framework {

namespace {

std::size_t at(int n) { return static_cast<std::size_t>(n); }

// Takes words into the table while the framing test (k + offset) mod 65
// leaves them as data; false when the words run out first.
bool take_words(std::string_view bytes, std::size_t& k, int offset, int* table, int n, bool may_end) {
  // An odd byte at the end is ignored.
  const std::size_t words = bytes.size() / 2;
  int filled = 0;
  while (filled < n) {
    if (k >= words) return may_end;
    const unsigned lo = static_cast<unsigned char>(bytes[2 * k]);
    const unsigned hi = static_cast<unsigned char>(bytes[2 * k + 1]);
    // A framing word is consumed but not stored. With offset 0 these are the words 0, 65, 130 and
    // so on; k runs on from one table to the next.
    if ((k + static_cast<std::size_t>(offset)) % font_words_per_frame != 0)
      table[filled++] = static_cast<int>(lo | (hi << 8));
    ++k;
  }
  return true;
}

}  // namespace

StrokeWord decode_stroke(int word) {
  StrokeWord s;
  s.draw = word / 10000 == 1;
  // The remainder drops the pen digit. 13969 gives draw, x = 139 mod 100 - 39 = 0 and y = 69 - 29
  // = 40.
  s.x = (word / 100) % 100 - 39;
  s.y = word % 100 - 29;
  return s;
}

// Reverses decode_stroke for x from -39 to 60 and y from -29 to 70. Nothing is checked: a value
// outside carries into the neighbouring digits.
int encode_stroke(bool draw, int x, int y) { return (draw ? 10000 : 0) + (x + 39) * 100 + (y + 29); }

FontRead font_from_words(std::string_view bytes, FontTables& tables) {
  tables = FontTables{};
  std::size_t k = 0;
  if (!take_words(bytes, k, 0, tables.start.data(), font_code_count, false)) return FontRead::short_tables;
  // START has used up words 0 to 258, four of them framing, so k is 259 here. 259 + 1 is divisible
  // by 65, so LAST skips that word and begins at word 260.
  if (!take_words(bytes, k, 1, tables.last.data(), font_code_count, false)) return FontRead::short_tables;
  // k goes from 518 to 519, the first stroke word.
  ++k;
  take_words(bytes, k, 2, tables.stroke.data(), font_stroke_count, true);
  return FontRead::ok;
}

FontRead font_from_records(int unit, std::string_view name, FontTables& tables) {
  tables = FontTables{};
  platform::RecordFiles& files = platform::records();
  if (files.open(unit, name, platform::Status::Old, platform::Form::Unformatted, platform::Access::Sequential) !=
      platform::ios::ok)
    return FontRead::missing;
  // The records hold signed 16-bit items. A stored 40000 arrives as -25536, and the cast through
  // uint16_t below restores it.
  std::array<std::int16_t, font_code_count> start{}, last{};
  std::array<std::int16_t, font_stroke_count> stroke{};
  auto items = [](auto& array) {
    platform::InItems in;
    for (auto& v : array) in.emplace_back(v);
    return in;
  };
  FontRead result = FontRead::ok;
  // The strokes are read once both index records have arrived. The result of that third read is
  // not examined, so an early end is no error here either.
  if (files.read_record(unit, items(start)) != platform::ios::ok ||
      files.read_record(unit, items(last)) != platform::ios::ok)
    result = FontRead::short_tables;
  else files.read_record(unit, items(stroke));
  files.close(unit);
  if (result != FontRead::ok) return result;
  for (int c = 0; c < font_code_count; ++c) {
    tables.start[at(c)] = static_cast<std::uint16_t>(start[at(c)]);
    tables.last[at(c)] = static_cast<std::uint16_t>(last[at(c)]);
  }
  for (int i = 0; i < font_stroke_count; ++i) tables.stroke[at(i)] = static_cast<std::uint16_t>(stroke[at(i)]);
  return FontRead::ok;
}

bool write_font_records(int unit, std::string_view name, const FontTables& tables) {
  platform::RecordFiles& files = platform::records();
  if (files.open(unit, name, platform::Status::Unknown, platform::Form::Unformatted, platform::Access::Sequential) !=
      platform::ios::ok)
    return false;
  auto items = [](const auto& array) {
    platform::OutItems out;
    for (int v : array) out.emplace_back(static_cast<std::int16_t>(v));
    return out;
  };
  const bool ok = files.write_record(unit, items(tables.start)) == platform::ios::ok &&
                  files.write_record(unit, items(tables.last)) == platform::ios::ok &&
                  files.write_record(unit, items(tables.stroke)) == platform::ios::ok;
  // close stands first so that it also runs after a failed write; with the operands exchanged, &&
  // would skip it.
  return files.close(unit) == platform::ios::ok && ok;
}

void walk_text(const FontTables& tables, std::string_view text,
               const std::function<void(bool draw, int x, int y)>& point) {
  int shift = 0;
  int advance = 0;
  for (const char ch : text) {
    const int c = static_cast<unsigned char>(ch);
    if (c == 8) {
      // After two characters of advance 40 the shift is 40; a backspace makes it 0, and the next
      // character adds 40 again and lands on top of the second.
      shift -= advance;
      continue;
    }
    // Added before the checks, so a character without strokes still takes up the last advance.
    shift += advance;
    if (c < 1 || c > font_code_count) continue;
    const int first = tables.start[at(c - 1)];
    const int last = tables.last[at(c - 1)];
    // Keeps the stroke index inside the table; a last below first simply gives no pass of the
    // loop.
    if (first < 1 || last > font_stroke_count) continue;
    for (int i = first; i <= last; ++i) {
      const StrokeWord s = decode_stroke(tables.stroke[at(i - 1)]);
      point(s.draw, s.x + shift, s.y);
      advance = s.x;
    }
  }
}

}  // namespace framework
