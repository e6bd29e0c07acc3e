// The three drawings of the end-plate report against golden metafiles
// (tests/endplate/drawings/*.met, with the player's pictures *.png beside
// them to look at), on the drawing installation of the framework tests.
// QUENDRA_UPDATE_GOLDEN=1 writes the golden files anew instead; such a run
// fails, so that a rewrite never counts as a pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "../framework/drawing_fixture.h"
#include "endplate/drawings.h"

namespace {

using joint::DrawingValues;
namespace fs = std::filesystem;
using fixture::read_bytes;
using fixture::write_bytes;

// The drawing against its golden file; with QUENDRA_UPDATE_GOLDEN=1 the
// golden file is written anew and the test fails.
void expect_golden(const std::string& bytes, const std::string& file) {
  const fs::path golden = fs::path(QUENDRA_TEST_DIR) / "drawings" / file;
  const char* update = std::getenv("QUENDRA_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    write_bytes(golden, bytes);
    ADD_FAILURE() << golden.string() << " neu geschrieben: ein Lauf, der die Vorlagen schreibt, ist kein Bestehen";
    return;
  }
  EXPECT_EQ(bytes, read_bytes(golden)) << file;
}

class EndPlateDrawings : public fixture::Drawing {
 protected:
  enum class Kind { section, plate, welds };

  // Draws into the program directory and compares with the golden file.
  std::string draw(Kind kind, const std::string& name, const DrawingValues& v, bool drawn = true) {
    const std::string file = name + ".met";
    int status = 0;
    bool done = false;
    const int n = static_cast<int>(file.size());
    switch (kind) {
      case Kind::section: done = joint::Profil(20, file, n, 1, status, v); break;
      case Kind::plate: done = joint::Drelwikzei(20, file, n, 1, status, v); break;
      case Kind::welds: done = joint::Stirnsch(20, file, n, 1, status, v); break;
    }
    EXPECT_EQ(done, drawn) << name;
    platform::records().close(20);
    if (!drawn) {
      EXPECT_FALSE(fs::exists(program_dir / file)) << name;
      return {};
    }
    const std::string bytes = read_bytes(program_dir / file);
    expect_golden(bytes, file);
    return bytes;
  }

  static DrawingValues values(std::initializer_list<std::pair<int, float>> list) {
    DrawingValues v{};
    for (const auto& [k, x] : list) v[static_cast<std::size_t>(k - 1)] = x;
    return v;
  }

  // The text records of a metafile (opcode 8: length line, text line).
  static std::vector<std::string> texts(const std::string& bytes) {
    std::vector<std::string> lines, out;
    std::string l;
    for (char c : bytes) {
      if (c == '\n') {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        lines.push_back(l);
        l.clear();
      } else {
        l += c;
      }
    }
    for (std::size_t i = 0; i + 2 < lines.size(); ++i)
      if (lines[i] == " 8") out.push_back(lines[i + 2]);
    return out;
  }

  static bool has_text(const std::string& bytes, const std::string& text) {
    for (const auto& t : texts(bytes))
      if (t.find(text) != std::string::npos) return true;
    return false;
  }
};

// IPE 300-like section: h 300, b 150, t 10.7, s 7.1.
DrawingValues section(float s, float b1 = 150, float b2 = 150) {
  DrawingValues v{};
  v[0] = 300;
  v[1] = b1;
  v[2] = 10.7f;
  v[3] = b2;
  v[4] = 10.7f;
  v[5] = s;
  return v;
}

TEST_F(EndPlateDrawings, SectionWithWebThicknessTexts) {
  // Equal flanges; the web thickness written "10", "8.5" and "0.5".
  const std::string equal = draw(Kind::section, "section_equal", section(10));
  EXPECT_TRUE(has_text(equal, "10"));
  EXPECT_FALSE(has_text(equal, "10.0"));
  EXPECT_TRUE(has_text(draw(Kind::section, "section_s85", section(8.5f, 200, 150)), "8.5"));
  EXPECT_TRUE(has_text(draw(Kind::section, "section_s05", section(0.5f, 120, 180)), "0.5"));
  // A section without height is not drawn.
  DrawingValues flat = section(10);
  flat[0] = 0;
  draw(Kind::section, "section_flat", flat, false);
}

// The flush plate of the demo joint: two bolts per row (w2 = 0), no row
// below the lower flange (r1 = 0) and none above the upper (r5 = 0).
DrawingValues flush_plate(float zug, float druck, float berechn) {
  DrawingValues v = section(7.1f);
  const std::vector<std::pair<int, float>> rest = {{7, zug}, {8, druck}, {9, berechn}, {10, 22},     {11, 10},
                                                   {12, 20}, {13, 0},    {14, 55.7f},  {15, 208.6f}, {16, 55.7f},
                                                   {17, 0},  {18, 70},   {19, 0},      {20, 50}};
  for (const auto& [k, x] : rest) v[static_cast<std::size_t>(k - 1)] = x;
  return v;
}

TEST_F(EndPlateDrawings, PlateCutsAndSideLabels) {
  // Lower side in tension, compression above, cut III.
  const std::string lower = draw(Kind::plate, "plate_flush_zug0", flush_plate(0, 1, 0));
  EXPECT_TRUE(has_text(lower, "DRUCKSEITE"));
  EXPECT_TRUE(has_text(lower, " ZUGSEITE "));
  EXPECT_TRUE(has_text(lower, "III"));
  EXPECT_TRUE(has_text(lower, "  t =  20 mm"));
  EXPECT_TRUE(has_text(lower, "  d =  22 mm"));
  // Upper side in tension, cut I; no compression side: both labels ZUGSEITE;
  // berechn 2: neither cut I nor cut III.
  const std::string upper = draw(Kind::plate, "plate_flush_zug1", flush_plate(1, 1, 1));
  EXPECT_TRUE(has_text(upper, "I"));
  EXPECT_FALSE(has_text(upper, "III"));
  const std::string both = draw(Kind::plate, "plate_druck2_berechn2", flush_plate(1, 2, 2));
  EXPECT_FALSE(has_text(both, "DRUCKSEITE"));
  EXPECT_FALSE(has_text(both, "III"));
  EXPECT_TRUE(has_text(both, "II"));

  // Four bolts per row on a plate projecting on both sides.
  DrawingValues four = flush_plate(0, 1, 1);
  for (const auto& [k, x] : std::vector<std::pair<int, float>>{
           {11, 90}, {13, 45}, {14, 100}, {16, 100}, {17, 45}, {18, 70}, {19, 55}, {20, 40}})
    four[static_cast<std::size_t>(k - 1)] = x;
  four[14] = 300 - 2 * (100 - 45 - 10.7f) + 0;  // rows inside the flanges
  draw(Kind::plate, "plate_projecting_four", four);

  // No plate width: nothing drawn.
  DrawingValues none = flush_plate(0, 1, 0);
  none[17] = none[18] = none[19] = 0;
  draw(Kind::plate, "plate_no_width", none, false);
}

TEST_F(EndPlateDrawings, Welds) {
  DrawingValues v = section(7.1f);
  const std::vector<std::pair<int, float>> rest = {{7, 320},     {8, 170},     {9, 10},      {10, 4},      {11, 4},
                                                   {12, 5},      {13, 37.1f},  {14, 112.9f}, {15, 0},      {16, 56.45f},
                                                   {17, 37.1f},  {18, 112.9f}, {19, 20},     {20, 36.45f}, {21, 62.15f},
                                                   {22, 62.15f}, {23, 62.15f}, {24, 62.15f}, {27, 0},      {28, 1}};
  for (const auto& [k, x] : rest) v[static_cast<std::size_t>(k - 1)] = x;
  const std::string welds = draw(Kind::welds, "welds_flush", v);
  EXPECT_TRUE(has_text(welds, "         aS =  4.00 mm"));
  EXPECT_TRUE(has_text(welds, "  unten aF2 =  5.00 mm"));
  // Web welds as long as the web start at the inner face of the lower
  // flange; druck 2 gives two ZUGSEITE labels.
  v[20] = v[21] = v[22] = v[23] = (300 - 2 * 10.7f) / 4;
  v[27] = 2;
  const std::string full = draw(Kind::welds, "welds_full_web_druck2", v);
  EXPECT_FALSE(has_text(full, "DRUCKSEITE"));
  DrawingValues none = v;
  none[6] = 0;
  draw(Kind::welds, "welds_no_plate", none, false);
}

TEST_F(EndPlateDrawings, DimensionChainsMergeAndLimitCoordinates) {
  // Coordinates closer than 0.01 are one; more than 31 distinct ones: the
  // first 31 in point order. Drawn into a plain world window.
  framework::Metini(20, "chains.met", 10, 1, 1, 1, 1);
  framework::Mwscal(0, 100, 0, 100, 20, 220, 20, 160, 0);
  std::vector<framework::PlotPoint> close = {{0, 0}, {0.005f, 0}, {50, 0}, {50.009f, 0}, {100, 0}};
  joint::Mwmasl(close, static_cast<int>(close.size()), 0, -15, 0, 2);
  std::vector<framework::PlotPoint> many;
  for (int k = 0; k <= 40; ++k) many.push_back({0, static_cast<float>(k) * 2.5f});
  joint::Mwmasl(many, static_cast<int>(many.size()), 1, 15, 0, 2);
  std::vector<framework::PlotPoint> one = {{10, 10}, {10, 50}};
  joint::Mwmasl(one, 2, 0, 15, 0, 2);  // all on one x: an empty chain
  framework::Metend();
  platform::records().close(20);
  const std::string bytes = read_bytes(program_dir / "chains.met");
  expect_golden(bytes, "chains.met");
  // Two dimensions of 50 below (one decimal, a trailing ".0" dropped), thirty of 2.5 on the right (31 heights).
  const auto t = texts(bytes);
  EXPECT_EQ(std::count(t.begin(), t.end(), "50"), 2);
  EXPECT_EQ(std::count(t.begin(), t.end(), "2.5"), 30);
}

}  // namespace
