// The rolled-shape drawings read back from their metafiles: every arc meets
// two edges and is tangent to them, the contours close, and chosen edges lie
// where the dimensions put them; the hole rectangles and the tube's hole.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "framework/core/metafile_records.h"
#include "framework/core/metafile_writer.h"
#include "incl/metcom.h"
#include "incl/prnam.h"
#include "platform/records/records.h"
#include "section/outlines.h"
#include "section/profile_library.h"
#include "section/rolled_drawing.h"
#include "tests/framework/drawing_fixture.h"

namespace {

using namespace section;
namespace fs = std::filesystem;

constexpr float pi = 3.1415927f;

struct Point {
  double x, y;
};

struct Segment {
  Point a, b;
  double length() const { return std::hypot(b.x - a.x, b.y - a.y); }
};

struct ArcRecord {
  Point centre;
  double rx, ry, start, sweep;
  Point at(double angle) const { return {centre.x + rx * std::cos(angle), centre.y + ry * std::sin(angle)}; }
  Point first() const { return at(start); }
  Point last() const { return at(start + sweep); }
};

struct Picture {
  std::vector<Segment> segments;
  std::vector<ArcRecord> arcs;
};

bool near(Point p, Point q, double tol = 2e-3) { return std::hypot(p.x - q.x, p.y - q.y) < tol; }

// The world window -0.2..0.2 x -0.15..0.15 m on the sheet: 600 plot units a
// metre, the origin at (120, 90).
constexpr double SX = 600.0;
const Point P0{120.0, 90.0};

class RolledDrawing : public fixture::Drawing {
 protected:
  Picture draw(const std::function<void(PlotPoint)>& shape) {
    framework::Metini(20, "prof.met", 8, 0, 0, 0, 0);
    EXPECT_EQ(framework::Mwscal(-0.2f, 0.2f, -0.15f, 0.15f, 0, 240, 0, 180, 0), 0);
    EXPECT_FLOAT_EQ(metcom.scale_x, 600.0f);
    shape(framework::Mwtran(0, 0));
    framework::Metend();
    return read("prof.met");
  }
  // Moves, lines and arcs of the metafile in plot units.
  Picture read(const std::string& name) {
    Picture picture;
    framework::MetafileReader reader(21, {});
    EXPECT_TRUE(reader.open(name));
    EXPECT_TRUE(reader.header());
    framework::MetafileRecord r;
    Point at{0, 0};
    while (reader.next(r) == framework::MetafileRead::record) {
      const auto& v = r.values;
      switch (r.opcode) {
        case framework::metafile_op::move: at = {v[0], v[1]}; break;
        case framework::metafile_op::step_move: at = {at.x + v[0], at.y + v[1]}; break;
        case framework::metafile_op::line:
          picture.segments.push_back({at, {v[0], v[1]}});
          at = {v[0], v[1]};
          break;
        case framework::metafile_op::step_line: {
          const Point to{at.x + v[0], at.y + v[1]};
          picture.segments.push_back({at, to});
          at = to;
          break;
        }
        case framework::metafile_op::arc:
          EXPECT_FLOAT_EQ(static_cast<float>(v[7]), 0.0f);  // arcs are not turned by the drawing angle
          picture.arcs.push_back({{v[1], v[2]}, v[3], v[4], v[5], v[6]});
          break;
        default: break;
      }
    }
    return picture;
  }
};

// Every arc ends where an edge ends and is tangent to it there; every end of
// the contour meets another (the contour is closed).
void expect_closed_and_tangent(const Picture& p, const std::string& what) {
  std::vector<Point> ends;
  for (const Segment& s : p.segments) {
    if (s.length() < 1e-6) continue;
    ends.push_back(s.a);
    ends.push_back(s.b);
  }
  for (const ArcRecord& arc : p.arcs) {
    if (arc.rx < 1e-6) continue;
    for (double angle : {arc.start, arc.start + arc.sweep}) {
      const Point e = arc.at(angle);
      ends.push_back(e);
      bool tangent = false;
      for (const Segment& s : p.segments) {
        if (s.length() < 1e-6) continue;
        if (!near(s.a, e) && !near(s.b, e)) continue;
        const double dot = ((s.b.x - s.a.x) * std::cos(angle) + (s.b.y - s.a.y) * std::sin(angle)) / s.length();
        if (std::fabs(dot) < 2e-3) tangent = true;
      }
      EXPECT_TRUE(tangent) << what << ": arc about (" << arc.centre.x << ", " << arc.centre.y << ") r " << arc.rx
                           << " at " << angle << " meets no edge tangentially";
    }
  }
  for (const Point& e : ends) {
    int meeting = 0;
    for (const Point& f : ends) meeting += near(e, f) ? 1 : 0;
    EXPECT_GE(meeting, 2) << what << ": open end at (" << e.x << ", " << e.y << ")";
  }
}

// The segments lying on the line x = const (vertical) or y = const.
std::vector<Segment> on_line(const Picture& p, bool vertical, double at) {
  std::vector<Segment> out;
  for (const Segment& s : p.segments) {
    const double c1 = vertical ? s.a.x : s.a.y, c2 = vertical ? s.b.x : s.b.y;
    if (std::fabs(c1 - at) < 2e-3 && std::fabs(c2 - at) < 2e-3 && s.length() > 1e-6) out.push_back(s);
  }
  return out;
}

// IPE 300-like I: b 150, h 300, tw 7.1, tf 10.7, r 15 (mm).
constexpr float b1 = 0.15f, h1 = 0.3f, s1 = 0.0071f, t1 = 0.0107f, r1 = 0.015f;

TEST_F(RolledDrawing, ISectionWithParallelFlanges) {
  for (float degrees : {0.0f, 30.0f, 90.0f}) {
    const float a = degrees * pi / 180;
    const Picture p = draw([&](PlotPoint P) { Pr_1_typ(b1, h1, s1, t1, r1, 0.006f, 0.0f, P, a); });
    EXPECT_EQ(p.segments.size(), 12u) << degrees;
    EXPECT_EQ(p.arcs.size(), 4u) << degrees;
    expect_closed_and_tangent(p, "I at " + std::to_string(degrees));
  }
  // unturned: the upper flange's outer face across the full width at h/2,
  // the flange tips tf high (sharp corners)
  const Picture p = draw([&](PlotPoint P) { Pr_1_typ(b1, h1, s1, t1, r1, 0.006f, 0.0f, P, 0.0f); });
  const auto top = on_line(p, false, P0.y + SX * h1 / 2);
  ASSERT_EQ(top.size(), 1u);
  EXPECT_NEAR(top[0].length(), SX * b1, 1e-3);
  const auto tip = on_line(p, true, P0.x + SX * b1 / 2);
  ASSERT_EQ(tip.size(), 2u);
  EXPECT_NEAR(tip[0].length(), SX * t1, 1e-3);
  for (const ArcRecord& arc : p.arcs) EXPECT_NEAR(arc.rx, SX * r1, 1e-3);
  // turned by 90 degrees (clockwise in the picture): the upper flange's face
  // becomes the vertical line at x = h/2
  const Picture q = draw([&](PlotPoint P) { Pr_1_typ(b1, h1, s1, t1, r1, 0.006f, 0.0f, P, pi / 2); });
  const auto face = on_line(q, true, P0.x + SX * h1 / 2);
  ASSERT_EQ(face.size(), 1u);
  EXPECT_NEAR(face[0].length(), SX * b1, 1e-3);
}

TEST_F(RolledDrawing, ISectionWithSlopedFlanges) {
  // slope 14 %, toe radius 6 mm: eight arcs, the tips T = tf - r2 tan(beta/2)
  // high with beta = pi/2 - atan(0.14)
  const float k = 0.14f, r2 = 0.006f;
  for (float degrees : {0.0f, 30.0f, 90.0f}) {
    const Picture p = draw([&](PlotPoint P) { Pr_1_typ(b1, h1, s1, t1, r1, r2, k, P, degrees * pi / 180); });
    EXPECT_EQ(p.arcs.size(), 8u);
    expect_closed_and_tangent(p, "sloped I at " + std::to_string(degrees));
  }
  const Picture p = draw([&](PlotPoint P) { Pr_1_typ(b1, h1, s1, t1, r1, r2, k, P, 0.0f); });
  const double beta = pi / 2 - std::atan(k);
  const double T = (t1 - b1 / 4 * k) - r2 * std::tan(beta / 2);
  const auto tip = on_line(p, true, P0.x + SX * b1 / 2);
  ASSERT_EQ(tip.size(), 2u);
  EXPECT_NEAR(tip[0].length(), SX * T, 1e-3);
}

TEST_F(RolledDrawing, ChannelDrawsItsToesAlso) {
  // UPN 200 (slope 8 %) and UPE 200 (parallel flanges, toe radius 0 is then
  // a point arc; with a toe radius it is drawn)
  struct Case {
    float e, b, h, s, t, r1, r2, D9, k;
  };
  const Case cases[] = {{0.0201f, 0.075f, 0.2f, 0.0085f, 0.0115f, 0.0115f, 0.006f, 0.0375f, 0.08f},
                        {0.0228f, 0.08f, 0.2f, 0.006f, 0.011f, 0.013f, 0.004f, 0.0f, 0.0f}};
  for (const Case& c : cases) {
    for (float degrees : {0.0f, 30.0f, 90.0f}) {
      const Picture p =
          draw([&](PlotPoint P) { Pr_2_typ(c.e, c.b, c.h, c.s, c.t, c.r1, c.r2, c.D9, c.k, P, degrees * pi / 180); });
      ASSERT_EQ(p.arcs.size(), 4u);
      int toes = 0;
      for (const ArcRecord& arc : p.arcs) toes += std::fabs(arc.rx - SX * c.r2) < 1e-3 ? 1 : 0;
      EXPECT_EQ(toes, 2);
      expect_closed_and_tangent(p, "channel at " + std::to_string(degrees));
    }
  }
  // the back of the web at -e
  const Picture p = draw([&](PlotPoint P) {
    Pr_2_typ(0.0201f, 0.075f, 0.2f, 0.0085f, 0.0115f, 0.0115f, 0.006f, 0.0375f, 0.08f, P, 0.0f);
  });
  const auto back = on_line(p, true, P0.x - SX * 0.0201);
  ASSERT_EQ(back.size(), 1u);
  EXPECT_NEAR(back[0].length(), SX * 0.2, 1e-3);
}

TEST_F(RolledDrawing, Angle) {
  for (float degrees : {0.0f, 30.0f, 90.0f}) {
    const Picture p = draw(
        [&](PlotPoint P) { Pr_3_typ(0.0282f, 0.0282f, 0.1f, 0.1f, 0.01f, 0.012f, 0.006f, P, degrees * pi / 180); });
    EXPECT_EQ(p.arcs.size(), 3u);
    expect_closed_and_tangent(p, "angle at " + std::to_string(degrees));
  }
  // the outer face of the horizontal leg D2 below the centroid
  const Picture p = draw([&](PlotPoint P) { Pr_3_typ(0.0282f, 0.0282f, 0.1f, 0.1f, 0.01f, 0.012f, 0.006f, P, 0.0f); });
  const auto bottom = on_line(p, false, P0.y - SX * 0.0282);
  ASSERT_EQ(bottom.size(), 1u);  // from the tip of the horizontal leg to the heel
  EXPECT_NEAR(bottom[0].length(), SX * 0.1, 1e-3);
}

TEST_F(RolledDrawing, CircularHollowSectionTwoCircles) {
  const Picture p = draw([&](PlotPoint P) { Pr_4_typ(0.1683f, 0.005f, P); });
  ASSERT_EQ(p.arcs.size(), 2u);
  EXPECT_TRUE(p.segments.empty());
  EXPECT_NEAR(p.arcs[0].rx, SX * 0.08415, 1e-3);
  EXPECT_NEAR(p.arcs[1].rx, SX * 0.07915, 1e-3);
  for (const ArcRecord& arc : p.arcs) {
    EXPECT_TRUE(near(arc.centre, P0));
    EXPECT_NEAR(arc.sweep, 2 * pi, 1e-6);
  }
}

TEST_F(RolledDrawing, RectangularHollowSectionWithItsWallThick) {
  // RHS 100x60x5 (h 100 along v, b 60): inner radius t, outer 1.5 t; the wall
  // between the outer and the inner edges is t, the inner arcs of radius t
  // about their own centres
  const float b = 0.06f, h = 0.1f, t = 0.005f, ri = t, ro = 1.5f * t;
  for (float degrees : {0.0f, 30.0f, 90.0f}) {
    const Picture p = draw([&](PlotPoint P) { Pr_5_typ(b, h, t, t, ri, ro, P, degrees * pi / 180); });
    EXPECT_EQ(p.segments.size(), 8u);
    EXPECT_EQ(p.arcs.size(), 8u);
    expect_closed_and_tangent(p, "RHS at " + std::to_string(degrees));
  }
  const Picture p = draw([&](PlotPoint P) { Pr_5_typ(b, h, t, t, ri, ro, P, 0.0f); });
  const auto outer_top = on_line(p, false, P0.y + SX * h / 2);
  const auto inner_top = on_line(p, false, P0.y + SX * (h / 2 - t));
  ASSERT_EQ(outer_top.size(), 1u);
  ASSERT_EQ(inner_top.size(), 1u);
  EXPECT_NEAR(outer_top[0].length(), SX * (b - 2 * ro), 1e-3);
  EXPECT_NEAR(inner_top[0].length(), SX * (b - 2 * t - 2 * ri), 1e-3);
  const auto outer_right = on_line(p, true, P0.x + SX * b / 2);
  const auto inner_right = on_line(p, true, P0.x + SX * (b / 2 - t));
  ASSERT_EQ(outer_right.size(), 1u);
  ASSERT_EQ(inner_right.size(), 1u);
  int inner_arcs = 0;
  for (const ArcRecord& arc : p.arcs) {
    if (std::fabs(arc.rx - SX * ri) > 1e-3) continue;
    ++inner_arcs;
    EXPECT_NEAR(std::fabs(arc.centre.x - P0.x), SX * (b / 2 - t - ri), 1e-3);
    EXPECT_NEAR(std::fabs(arc.centre.y - P0.y), SX * (h / 2 - t - ri), 1e-3);
  }
  EXPECT_EQ(inner_arcs, 4);
}

TEST_F(RolledDrawing, SquareHollowSectionFromTheShippedLibrary) {
  // SHS 100x100x5 read from qwerte_n.bib: D7 the inner radius t, D8 the
  // outer 1.5 t, both read the way the drawing and the section values read
  // them; the wall between the outer and the inner edges is t
  auto& files = platform::records();
  ASSERT_EQ(files.open_host(library_unit, fs::path(QUENDRA_SOURCE_DIR) / "data" / "qwerte_n.bib", platform::Status::Old,
                            platform::Form::Unformatted, platform::Access::Direct, library_record_length),
            0);
  Pr_lese(library_unit);
  std::array<float, 28> v{};
  bool found = false;
  for (int i = 0; i < prnam.count && !found; ++i) {
    for (int j = 1; j <= prnam.profiles[i] && !found; ++j) {
      platform::Text<16> name;
      Prnamles(name, prnam.head[i] + j, library_unit);
      if (name.trimmed() != "SHS 100x100x5") continue;
      found = true;
      Prwertles(prnam.head[i] + j, library_unit, v);
      EXPECT_EQ(Prcodeles(prnam.head[i] + j, library_unit, 3), 5);
    }
  }
  files.close(library_unit);
  ASSERT_TRUE(found);
  const Masse d = Prmasse(v, 5);
  EXPECT_FLOAT_EQ(d.D7, 0.005f);
  EXPECT_FLOAT_EQ(d.D8, 0.0075f);
  const Picture p = draw([&](PlotPoint P) { Pr_5_typ(d.D3, d.D4, d.D5, d.D6, d.D7, d.D8, P, 0.0f); });
  expect_closed_and_tangent(p, "SHS of the library");
  const auto outer = on_line(p, true, P0.x + SX * 0.05);
  const auto inner = on_line(p, true, P0.x + SX * 0.045);
  ASSERT_EQ(outer.size(), 1u);
  ASSERT_EQ(inner.size(), 1u);
  EXPECT_NEAR(outer[0].length(), SX * (0.1 - 2 * 0.0075), 1e-3);
  EXPECT_NEAR(inner[0].length(), SX * (0.09 - 2 * 0.005), 1e-3);
}

TEST_F(RolledDrawing, TeeSection) {
  struct Case {
    float k_flange, k_web;
  };
  // parallel faces, both sloped 2 %, and a sloped web under a flange without
  // slope (root point at the flange, no division by the flange's slope)
  const Case cases[] = {{0, 0}, {0.02f, 0.02f}, {0, 0.02f}};
  for (const Case& c : cases) {
    for (float degrees : {0.0f, 30.0f, 90.0f}) {
      const Picture p = draw([&](PlotPoint P) {
        Pr_6_typ(0.0283f, 0.1f, 0.1f, 0.011f, 0.011f, 0.011f, 0.003f, 0.003f, c.k_flange, c.k_web, P,
                 degrees * pi / 180);
      });
      for (const Segment& s : p.segments) {
        ASSERT_TRUE(std::isfinite(s.a.x) && std::isfinite(s.b.y));
      }
      EXPECT_EQ(p.arcs.size(), c.k_flange > 0 ? 6u : 4u);
      expect_closed_and_tangent(
          p, "T " + std::to_string(c.k_flange) + "/" + std::to_string(c.k_web) + " at " + std::to_string(degrees));
    }
  }
}

TEST_F(RolledDrawing, ZSection) {
  for (float degrees : {0.0f, 30.0f, 90.0f}) {
    const Picture p =
        draw([&](PlotPoint P) { Pr_7_typ(0.06f, 0.12f, 0.007f, 0.009f, 0.008f, 0.0045f, P, degrees * pi / 180); });
    EXPECT_EQ(p.arcs.size(), 4u);
    expect_closed_and_tangent(p, "Z at " + std::to_string(degrees));
  }
}

TEST(Lochbox, HoleRectanglesByKindAndSide) {
  // D1 0.02, D3 0.1, D4 0.2, D5 0.008, D6 0.012, D9 0.04, D10 0.08, D11 0.02,
  // D12 0.12; position 0.01, diameter 0.022
  const float D1 = 0.02f, D3 = 0.1f, D4 = 0.2f, D5 = 0.008f, D6 = 0.012f, D9 = 0.04f, D10 = 0.08f, D11 = 0.02f,
              D12 = 0.12f, p = 0.01f, d = 0.022f;
  const float th1 = (D3 / 4 - p) * D10 + D6;  // sloped flange of an I or T at the hole
  const float th2 = (D9 - p) * D10 + D6;      // sloped flange of a channel
  const float tw6 = (D4 / 2 - p) * D11 + D5;  // sloped web of a T
  struct Case {
    int kind, side;
    float cu, cv, w, h;  // centre and size
  };
  const Case cases[] = {
      {1, 1, D3 / 2 + p, D4 - th1 / 2, d, th1},
      {1, 2, D3 / 2, D4 / 2 - p, D5, d},
      {1, 3, D3 / 2 + p, th1 / 2, d, th1},
      {2, 1, p, D4 - th2 / 2, d, th2},
      {2, 2, D5 / 2, D4 / 2 - p, D5, d},
      {2, 3, p, th2 / 2, d, th2},
      {3, 1, p, D6 / 2, d, D6},
      {3, 2, D5 / 2, D4 - p, D5, d},
      {5, 1, D3 / 2 + p, D4 - D6 / 2, d, D6},
      {5, 2, D5 / 2, D4 / 2 - p, D5, d},
      {5, 3, D3 / 2 + p, D6 / 2, d, D6},
      {5, 4, D3 - D5 / 2, D4 / 2 - p, D5, d},
      {6, 1, D3 / 2 + p, D4 - th1 / 2, d, th1},
      {6, 2, D3 / 2, D4 - p, tw6, d},
      {7, 1, p, D4 - D6 / 2, d, D6},
      {7, 2, D1, D4 / 2 - p, D5, d},
      {7, 3, D12 - D3 + p, D6 / 2, d, D6},
  };
  for (const Case& c : cases) {
    HoleBox box;
    ASSERT_EQ(Lochbox(c.kind, D1, D3, D4, D5, D6, D9, D10, D11, D12, c.side, p, d, box), hole_box_ok)
        << c.kind << "/" << c.side;
    EXPECT_FLOAT_EQ(box.u, c.cu - c.w / 2) << c.kind << "/" << c.side;
    EXPECT_FLOAT_EQ(box.v, c.cv - c.h / 2) << c.kind << "/" << c.side;
    EXPECT_FLOAT_EQ(box.width, c.w) << c.kind << "/" << c.side;
    EXPECT_FLOAT_EQ(box.height, c.h) << c.kind << "/" << c.side;
  }
  // sides that the shapes do not have, and the tube: a status, no rectangle
  const std::pair<int, int> unknown[] = {{1, 4}, {2, 0}, {3, 3}, {5, 5}, {6, 3}, {7, 4}, {4, 1}, {0, 1}};
  for (const auto& [kind, side] : unknown) {
    HoleBox box{1, 2, 3, 4};
    EXPECT_EQ(Lochbox(kind, D1, D3, D4, D5, D6, D9, D10, D11, D12, side, p, d, box), hole_box_unknown);
    EXPECT_EQ(box.u, 1.0f);
    EXPECT_EQ(box.height, 4.0f);
  }
}

TEST_F(RolledDrawing, HoleOfACircularHollowSection) {
  // CHS 168.3x5, a hole of 22 mm at 90 degrees (on the +z side, below the
  // centre in the picture): the sector as wide as the hole at the mean
  // radius, a = d / (D - t) either side of the position
  const float D = 0.1683f, t = 0.005f, d = 0.022f;
  const Picture p = draw([&](PlotPoint) { Lochrohr(D, t, 90.0f, d, 0.0f, 0.0f); });
  ASSERT_EQ(p.segments.size(), 2u);
  ASSERT_EQ(p.arcs.size(), 2u);
  const double a = d / (D - t);
  const double rm = (D - t) / 2;
  EXPECT_NEAR(2 * a * rm, d, 1e-9);
  for (const Segment& s : p.segments) {
    EXPECT_NEAR(s.length(), SX * t, 1e-3);    // across the wall
    EXPECT_LT(std::max(s.a.y, s.b.y), P0.y);  // below the centre
    EXPECT_NEAR(std::fabs(s.a.x - P0.x), SX * (D / 2 - t) * std::sin(a), 1e-3);
  }
  EXPECT_NEAR(p.arcs[0].rx, SX * (D / 2 - t), 1e-3);
  EXPECT_NEAR(p.arcs[1].rx, SX * D / 2, 1e-3);
  EXPECT_NEAR(p.arcs[0].start, -pi / 2 - a, 1e-6);
  EXPECT_NEAR(p.arcs[0].sweep, 2 * a, 1e-6);
}

}  // namespace
