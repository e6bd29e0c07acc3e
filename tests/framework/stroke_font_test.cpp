// The stroke font ZGRA.DAT: the committed file read by both readers to the
// same tables, every glyph of the set within the coordinate limits and its
// own advance, and the file rebuilt by the font tool from the source package.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "framework/core/stroke_font.h"
#include "framework/programs/font_builder.h"
#include "start_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace framework;

const fs::path committed_font = fs::path(QUENDRA_SOURCE_DIR) / "data" / "fonts" / "ZGRA.DAT";
const fs::path source_font = "/usr/share/hershey-fonts/futural.jhf";

// The record run time names files inside the installation: the font is read
// by its bare name from a folder of its own.
FontTables read_as_records(const fs::path& file) {
  const fs::path folder = fs::temp_directory_path() / ("quendra-font-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  fs::copy_file(file, folder / "ZGRA.DAT", fs::copy_options::overwrite_existing);
  const fs::path previous = fs::current_path();
  fs::current_path(folder);
  FontTables t;
  EXPECT_EQ(font_from_records(7, "ZGRA.DAT", t), FontRead::ok);
  fs::current_path(previous);
  fs::remove_all(folder);
  return t;
}

TEST(StrokeFont, BothReadersGiveTheSameTables) {
  FontTables words;
  ASSERT_EQ(font_from_words(fixture::read_bytes(committed_font), words), FontRead::ok);
  EXPECT_EQ(words, read_as_records(committed_font));
  // A file cut inside the second table is a short read; the stroke table may end early.
  FontTables cut;
  EXPECT_EQ(font_from_words(fixture::read_bytes(committed_font).substr(0, 700), cut), FontRead::short_tables);
  EXPECT_EQ(font_from_words(fixture::read_bytes(committed_font).substr(0, 1200), cut), FontRead::ok);
}

TEST(StrokeFont, EveryGlyphOfTheSetFitsItsLimits) {
  const FontTables t = read_as_records(committed_font);
  int used = 0;
  for (const char ch : font_builder::glyph_codes()) {
    const int c = static_cast<unsigned char>(ch);
    const int first = t.start[static_cast<std::size_t>(c - 1)];
    const int last = t.last[static_cast<std::size_t>(c - 1)];
    ASSERT_GE(first, 1) << c;
    ASSERT_GE(last, first) << c;
    ASSERT_LE(last, font_stroke_count) << c;
    used = std::max(used, last);
    EXPECT_FALSE(decode_stroke(t.stroke[static_cast<std::size_t>(first - 1)]).draw) << "first word moves, code " << c;
    const int advance = decode_stroke(t.stroke[static_cast<std::size_t>(last - 1)]).x;
    EXPECT_GT(advance, 0) << c;
    for (int i = first; i <= last; ++i) {
      const StrokeWord s = decode_stroke(t.stroke[static_cast<std::size_t>(i - 1)]);
      // Within the word's limits, and within the character's own advance so
      // that neighbours never touch.
      EXPECT_GE(s.x, 0) << c;
      EXPECT_LE(s.x, advance) << c;
      EXPECT_GE(s.y, -29) << c;
      EXPECT_LE(s.y, 70) << c;
    }
  }
  EXPECT_LE(used, font_stroke_count);
  // Backspace and code 0 have no strokes.
  EXPECT_EQ(t.start[7], 0);
  // Umlauts carry two more strokes than their letters.
  auto words = [&](int c) {
    return t.last[static_cast<std::size_t>(c - 1)] - t.start[static_cast<std::size_t>(c - 1)];
  };
  EXPECT_EQ(words(0x84), words('a') + 4);
}

TEST(StrokeFont, TextWalkOverprintsAfterABackspace) {
  FontTables t;
  // A: move (0,0), line (20,40), line (40,0); "_": move (0,-5), line (40,-5).
  t.start['A' - 1] = 1;
  t.last['A' - 1] = 3;
  t.stroke[0] = encode_stroke(false, 0, 0);
  t.stroke[1] = encode_stroke(true, 20, 40);
  t.stroke[2] = encode_stroke(true, 40, 0);
  t.start['_' - 1] = 4;
  t.last['_' - 1] = 5;
  t.stroke[3] = encode_stroke(false, 0, -5);
  t.stroke[4] = encode_stroke(true, 40, -5);
  std::vector<int> xs;
  walk_text(t, "A\b_A", [&](bool, int x, int) { xs.push_back(x); });
  EXPECT_EQ(xs, (std::vector<int>{0, 20, 40, 0, 40, 40, 60, 80}));
}

TEST(StrokeFont, ToolRebuildsTheCommittedFileFromTheSourcePackage) {
  if (!fs::exists(source_font)) GTEST_SKIP() << "hershey-fonts-data is not installed";
  const font_builder::BuildResult font = font_builder::build_font(fixture::read_bytes(source_font));
  ASSERT_TRUE(font.ok) << font.message;
  EXPECT_LE(font.words, font_stroke_count);
  EXPECT_EQ(font.tables, read_as_records(committed_font));
  // Too little of the source is refused.
  EXPECT_FALSE(font_builder::build_font(fixture::read_bytes(source_font).substr(0, 400)).ok);
}

}  // namespace
