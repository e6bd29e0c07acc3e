// Section pictures: the extents of plate sections against their plates, the
// drawing window that fits them (one scale, the 10 % and 30 % margins), the
// shared scale of all sections, the picture window in cells and pixels, the
// profile window about the origin, the turned point and the 2-digit text.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "framework/core/metafile_records.h"
#include "framework/core/metafile_writer.h"
#include "framework/window/text_cells.h"
#include "incl/maske.h"
#include "section/meta.h"
#include "incl/metcom.h"
#include "incl/que_mqw.h"
#include "incl/quer_psk.h"
#include "section/field_position.h"
#include "section/section_drawing.h"
#include "tests/framework/drawing_fixture.h"

namespace {

using namespace section;

constexpr float tol = 1e-4f;

Qsteil plate(float b, float t, float y, float z, float angle) {
  Qsteil p;
  p.values = {b, t, y, z, angle};
  return p;
}

// Section s as an S section of the given plates.
void set_plates(int s, std::initializer_list<Qsteil> plates) {
  Qseintrag& e = quer_psk.sections[static_cast<std::size_t>(s - 1)];
  e = Qseintrag{};
  e.type_letter = 'S';
  int k = 1;
  for (const Qsteil& p : plates) e.parts[static_cast<std::size_t>(k++)] = p;
  e.plate_count = k - 1;
}

struct Extents {
  float Ymax = 0, Vmax = 0, Ymin = 0, Vmin = 0;
  int kind = 2;
};

Extents extents(int s, int kind = 2) {
  Extents x;
  x.kind = kind;
  Qsgrenz(s, x.Ymax, x.Vmax, x.Ymin, x.Vmin, x.kind);
  return x;
}

class SectionDrawing : public fixture::Drawing {
 protected:
  void SetUp() override {
    fixture::Drawing::SetUp();
    quer_psk = QuerPsk{};
    meta = Meta{};
    que_mqw.width = 640;
    que_mqw.height = 350;
  }
  void TearDown() override {
    beam_sections() = BeamSections{};
    quer_psk = QuerPsk{};
    meta = Meta{};
    que_mqw = QueMqw{};
    fixture::Drawing::TearDown();
  }
};

// Plates: the flat plate spans its width in y and its thickness in V = -z,
// the upright one the other way round; z points down in the picture.
TEST_F(SectionDrawing, ExtentsOfPlates) {
  struct Case {
    const char* what;
    Qsteil p;
    Extents expected;
  };
  const Case cases[] = {
      {"flat 100 x 10 at the origin", plate(100, 10, 0, 0, 0), {50, 5, -50, -5, 2}},
      {"upright 100 x 10 at the origin", plate(100, 10, 0, 0, 90), {5, 50, -5, -50, 2}},
      {"flat 0.2 x 0.01 at y 0.1, z 0.3", plate(0.2f, 0.01f, 0.1f, 0.3f, 0), {0.2f, -0.295f, 0.0f, -0.305f, 2}},
      // No width in y: nothing to draw, y extents a fifth of the V extents.
      {"upright with no thickness", plate(0.2f, 0, 0, 0, 90), {0.1f / 5, 0.1f, -0.1f / 5, -0.1f, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set_plates(1, {c.p});
    const Extents x = extents(1);
    EXPECT_NEAR(x.Ymax, c.expected.Ymax, tol);
    EXPECT_NEAR(x.Vmax, c.expected.Vmax, tol);
    EXPECT_NEAR(x.Ymin, c.expected.Ymin, tol);
    EXPECT_NEAR(x.Vmin, c.expected.Vmin, tol);
    EXPECT_EQ(x.kind, c.expected.kind);
  }
}

// A welded I (flanges 200 x 10 at z = -/+0.145, web 280 x 8) spans the
// flange width and the full height 0.3; without plates the square of 20
// units about the origin and nothing to draw.
TEST_F(SectionDrawing, ExtentsOfWeldedIAndOfEmptySection) {
  set_plates(1, {plate(0.2f, 0.01f, 0, -0.145f, 0), plate(0.28f, 0.008f, 0, 0, 90), plate(0.2f, 0.01f, 0, 0.145f, 0)});
  Extents x = extents(1);
  EXPECT_NEAR(x.Ymax, 0.1f, tol);
  EXPECT_NEAR(x.Ymin, -0.1f, tol);
  EXPECT_NEAR(x.Vmax, 0.15f, tol);
  EXPECT_NEAR(x.Vmin, -0.15f, tol);
  EXPECT_EQ(x.kind, 2);

  set_plates(2, {});
  x = extents(2);
  EXPECT_EQ(x.kind, -1);
  EXPECT_FLOAT_EQ(x.Ymax, 10);
  EXPECT_FLOAT_EQ(x.Vmax, 10);
  EXPECT_FLOAT_EQ(x.Ymin, -10);
  EXPECT_FLOAT_EQ(x.Vmin, -10);
}

// A negative section number takes the extents of every section of the beam,
// so that the pictures share one scale; a beam without sections none.
TEST_F(SectionDrawing, NegativeSectionSharesTheScaleOfAllSections) {
  set_plates(1, {plate(0.1f, 0.01f, 0, 0, 0)});
  set_plates(2, {plate(0.3f, 0.02f, 0.5f, 0.2f, 90)});
  set_plates(3, {plate(5, 5, 0, 0, 0)});  // not a section of the beam
  beam_sections().count = [] { return 2; };
  const Extents all = extents(-2);
  EXPECT_NEAR(all.Ymax, 0.51f, tol);
  EXPECT_NEAR(all.Ymin, -0.05f, tol);
  EXPECT_NEAR(all.Vmax, 0.005f, tol);
  EXPECT_NEAR(all.Vmin, -0.35f, tol);

  beam_sections() = BeamSections{};
  EXPECT_EQ(extents(-2).kind, -1);
}

// Centroid of a T of plates: flange 0.2 x 0.01 at z = -0.145, web
// 0.28 x 0.008 at z = 0: zs = -0.145 x 0.002 / 0.00424.
TEST_F(SectionDrawing, CentroidOfPlateSection) {
  set_plates(1, {plate(0.2f, 0.01f, 0.02f, -0.145f, 0), plate(0.28f, 0.008f, 0, 0, 90)});
  float ys = 0, zs = 0;
  Psk_sspu(1, ys, zs);
  EXPECT_NEAR(zs, -0.145 * 0.002 / 0.00424, 1e-6);
  EXPECT_NEAR(ys, 0.02 * 0.002 / 0.00424, 1e-6);
  set_plates(2, {});
  Psk_sspu(2, ys, zs);
  EXPECT_FLOAT_EQ(ys, 0);
  EXPECT_FLOAT_EQ(zs, 0);
}

// Picture window of the plate-section mask: columns 49 to 75, rows 3 to 21
// of 8 x 14 pixel cells with the window offset (2, 3).
TEST_F(SectionDrawing, PictureWindowInCellsAndPixels) {
  que_mqw.cell_width = 8;
  que_mqw.cell_height = 14;
  que_mqw.left_offset = 2;
  que_mqw.top_offset = 3;
  Winini(49, 5, 4, 3, 1);
  EXPECT_EQ(meta.X1, 8 * 49 + 2);
  EXPECT_EQ(meta.Y1, 14 * 3 + 3);
  EXPECT_EQ(meta.X2, 75 * 8 + 2);
  EXPECT_EQ(meta.Y2, 21 * 14 + 3);
  EXPECT_EQ(meta.width, 26 * 8);
  EXPECT_EQ(meta.height, 18 * 14);
  EXPECT_EQ(meta.last_row, 22);
  EXPECT_EQ(meta.last_column, 75);
  EXPECT_EQ(meta.mode, 1);
  EXPECT_FLOAT_EQ(meta.left, 49);
  EXPECT_FLOAT_EQ(meta.bottom, 4);
}

// The 100 x 10 plate on the whole sheet: the width limits the one scale for
// both directions, so the world window of enlargement f maps onto the 240
// plot units: f = 1 in a mask, 1.3 with option 1, 1.1 in a listing (even
// with option 1).
TEST_F(SectionDrawing, DrawingWindowFitsTheExtents) {
  struct Case {
    int mode, option;
    float f;
  };
  for (const Case c : {Case{1, 0, 1.0f}, Case{1, 1, 1.3f}, Case{2, 0, 1.1f}, Case{2, 1, 1.1f}}) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " option " << c.option);
    Winini(0, 0, 0, 0, c.mode);
    int unit = 20;
    Fenster("sec.met", 7, unit, c.option, -50, 50, -5, 5);
    EXPECT_EQ(unit, 20);
    const float half = 50 + (c.f - 1) * 100;
    EXPECT_NEAR(metcom.scale_x, 240 / (2 * half), 1e-4);
    EXPECT_NEAR(metcom.scale_y, metcom.scale_x, 1e-6);
    EXPECT_NEAR(framework::Mwtran(-half, 0).x, 0, 1e-3);
    EXPECT_NEAR(framework::Mwtran(half, 0).x, 240, 1e-3);
    EXPECT_NEAR(framework::Mwtran(0, 0).y, 90, 1e-3);
    framework::Metend();
  }
}

// A vertical plate gives its thickness in Y: drawn normally. Extents without
// width and height open no world window.
TEST_F(SectionDrawing, DrawingWindowOfVerticalPlateAndOfNothing) {
  Winini(0, 0, 0, 0, 1);
  int unit = 20;
  Fenster("sec.met", 7, unit, 0, -5, 5, -50, 50);
  EXPECT_EQ(unit, 20);
  EXPECT_NEAR(metcom.scale_x, 1.8f, 1e-5);
  EXPECT_NEAR(framework::Mwtran(0, 50).y, 180, 1e-3);
  framework::Metend();

  unit = 20;
  Fenster("sec.met", 7, unit, 0, 0, 0.0005f, 0, 0.0005f);
  EXPECT_EQ(unit, -1);
  framework::Metend();
}

// The profile window takes in the origin: a lower bound above zero moves to
// a third of the larger extent below it; zero stays.
TEST_F(SectionDrawing, ProfileWindowContainsTheOrigin) {
  struct Case {
    float ymin, ymax, zmin, zmax;
    float ymin_out, ymax_out, zmin_out, zmax_out;
  };
  const Case cases[] = {
      {0, 0.2f, 0, 0.1f, 0, 0.2f, 0, 0.1f},
      {5, 35, 0, 10, -10, 35, 0, 10},
      {-35, -5, -4, 0, -35, 10, -4, 0},
  };
  for (const Case& c : cases) {
    float ymin = c.ymin, ymax = c.ymax, zmin = c.zmin, zmax = c.zmax;
    Qswelt(ymin, ymax, zmin, zmax, 0);
    EXPECT_NEAR(ymin, c.ymin_out, tol);
    EXPECT_NEAR(ymax, c.ymax_out, tol);
    EXPECT_NEAR(zmin, c.zmin_out, tol);
    EXPECT_NEAR(zmax, c.zmax_out, tol);
  }
}

// A listing picture of one flat plate 100 x 10 with a hole of 10 at 20 from
// its centre: the window of 1.1 x the extents gives 2 plot units a unit with
// the origin in the middle of the sheet; the plate's corners, the hole's
// corners (after the hole colour) and the tip of the y arrow lie where the
// scale puts them.
TEST_F(SectionDrawing, PlatePictureWithHoleInListing) {
  const Maske saved = maske;
  for (int role = 1; role <= 19; ++role) maske.colour_roles[static_cast<std::size_t>(role - 1)] = role;
  Qsteil p = plate(100, 10, 0, 0, 0);
  p.hole_count = 1;
  p.holes[0] = {1, 20, 10};
  set_plates(1, {p});
  Winini(0, 0, 0, 0, 2);
  float Ymax = 0, Vmax = 0, Ymin = 0, Vmin = 0;
  int kind = 2;
  Qsgrenz(1, Ymax, Vmax, Ymin, Vmin, kind);
  int unit = 20;
  Fenster("sec.met", 7, unit, 0, Ymin, Ymax, Vmin, Vmax);
  Psk_szei(1, 2, 0);
  framework::Metend();

  framework::MetafileReader reader(21, {});
  ASSERT_TRUE(reader.open("sec.met"));
  ASSERT_TRUE(reader.header());
  framework::MetafileRecord r;
  struct Point {
    double x, y;
  };
  std::vector<Point> ends, hole_ends;
  Point at{0, 0};
  bool in_hole_colour = false;
  const int hole_index = framework::role_colour(6);
  while (reader.next(r) == framework::MetafileRead::record) {
    const auto& v = r.values;
    if (r.opcode == framework::metafile_op::colour) in_hole_colour = static_cast<int>(v.at(0)) == hole_index;
    if (r.opcode == framework::metafile_op::move) at = {v.at(0), v.at(1)};
    if (r.opcode == framework::metafile_op::step_move) at = {at.x + v.at(0), at.y + v.at(1)};
    if (r.opcode == framework::metafile_op::line || r.opcode == framework::metafile_op::step_line) {
      if (r.opcode == framework::metafile_op::line) at = {v.at(0), v.at(1)};
      else at = {at.x + v.at(0), at.y + v.at(1)};
      (in_hole_colour ? hole_ends : ends).push_back(at);
    }
  }
  auto has = [](const std::vector<Point>& points, double x, double y) {
    for (const Point& q : points)
      if (std::abs(q.x - x) < 1e-2 && std::abs(q.y - y) < 1e-2) return true;
    return false;
  };
  for (const Point c : {Point{20, 80}, Point{220, 80}, Point{220, 100}, Point{20, 100}})
    EXPECT_TRUE(has(ends, c.x, c.y)) << c.x << " " << c.y;
  for (const Point c : {Point{150, 80}, Point{170, 80}, Point{170, 100}, Point{150, 100}})
    EXPECT_TRUE(has(hole_ends, c.x, c.y)) << c.x << " " << c.y;
  EXPECT_TRUE(has(ends, 127.5, 90));
  maske = saved;
}

// The field being edited survives a sub-mask: restoring puts it back and
// starts the skip to it (event state 2, no cursor, clock mode 0).
TEST(FieldPosition, SavedFieldIsRestoredInItsSlot) {
  const Maske saved = maske;
  maske.field_row = 7;
  maske.field_column = 30;
  Savepos(1, 1);
  maske.field_row = 12;
  maske.field_column = 5;
  Savepos(1, 0);
  maske.field_row = maske.field_column = 1;
  maske.cursor_row = maske.cursor_column = 9;
  maske.event_state = 0;
  Savepos(2, 1);
  EXPECT_EQ(maske.field_row, 7);
  EXPECT_EQ(maske.field_column, 30);
  EXPECT_EQ(maske.event_state, 2);
  EXPECT_EQ(maske.cursor_row, 0);
  EXPECT_EQ(maske.cursor_column, 0);
  EXPECT_EQ(maske.clock_mode, 0);
  Savepos(2, 0);
  EXPECT_EQ(maske.field_row, 12);
  EXPECT_EQ(maske.field_column, 5);
  Savepos(2, 6);  // no such slot
  EXPECT_EQ(maske.field_row, 12);
  maske = saved;
}

TEST(SectionDrawingText, TwoDigitText) {
  EXPECT_EQ(Int2txt(7), " 7");
  EXPECT_EQ(Int2txt(12), "12");
}

// Turning about the origin, in every quadrant and on the axes.
TEST(SectionDrawingTurn, TurnsPointsByTheAngle) {
  constexpr float pi = 3.14159265f;
  struct Case {
    float x, y, a, ox, oy;
  };
  const Case cases[] = {
      {1, 0, pi / 2, 0, 1}, {-1, 0, 0, -1, 0},  {0, -2, 0, 0, -2},
      {0, 0, 1, 0, 0},      {-1, -1, pi, 1, 1}, {3, 4, -pi / 2, 4, -3},
  };
  for (const Case& c : cases) {
    float ox = 0, oy = 0;
    Qsdreh(c.x, c.y, ox, oy, c.a);
    EXPECT_NEAR(ox, c.ox, 1e-5) << c.x << " " << c.y;
    EXPECT_NEAR(oy, c.oy, 1e-5) << c.x << " " << c.y;
  }
}

}  // namespace
