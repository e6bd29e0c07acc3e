#include "wall/calc/earth_pressure_driver.h"

#include <algorithm>
#include <vector>

#include "incl/gracom.h"
#include "incl/kuvicm.h"
#include "incl/kuvikr.h"
#include "incl/paracm.h"
#include "wall/calc/back_plane.h"
#include "wall/calc/base_pressure.h"
#include "wall/calc/calculation_notes.h"
#include "wall/calc/loads_anchors.h"
#include "wall/calc/passive_resistance.h"
#include "wall/calc/scratch_file.h"
#include "wall/calc/sliding_wedges.h"
#include "wall/calc/step_driver.h"
#include "wall/calc/wall_points.h"
#include "wall/calc/water_pressure.h"
#include "wall/model/geometry.h"
#include "wall/plot/axes_loads.h"
#include "wall/plot/numbered_texts.h"
#include "wall/plot/plot_primitives.h"
#include "wall/plot/plot_windows.h"
#include "wall/plot/screen_mapping.h"
#include "wall/plot/system_picture.h"

namespace wall {

namespace {

constexpr int title_position = 1;  // Gratxi: pixel offsets from the window's top left
constexpr int world_position = 2;  // Gratxt: at a world point

int title_text(int code) {
  switch (code) {
    case title_code::wall: return earth_texts::title_wall;
    case title_code::resultant: return earth_texts::title_resultant;
    case title_code::passive: return earth_texts::title_passive;
    case title_code::wedges: return earth_texts::title_wedges;
    case title_code::earth_pressure: return earth_texts::title_earth_pressure;
    case title_code::water: return earth_texts::title_water;
    case title_code::rerun: return earth_texts::title_rerun;
    default: return 155;  // title code 14: bearing capacity (text of the drawings)
  }
}

// Plot pen k (1..8) of the step drawings.
int plot_pen(int k) { return gracom.picture_pens[static_cast<std::size_t>(std::clamp(k, 1, 8) - 1)]; }

// A plot window wider or higher than three quarters of the screen.
bool large_window() {
  return static_cast<float>(gracom.win_px_width) > 0.75f * static_cast<float>(gracom.screen_px_x) ||
         static_cast<float>(gracom.win_px_height) > 0.75f * static_cast<float>(gracom.screen_px_y);
}

// A vertical segment of a boundary line or of the groundwater line has no
// slope: its end point is moved 0.001 m to the right, as the plausibility
// checks of the input do, and the listing says so. Repeated until no
// segment is vertical.
void repair_vertical_segments() {
  Kuvicm& m = kuvicm;
  for (int round = 0; round <= kuvicm_capacity::line_points; ++round) {
    const std::vector<VerticalSegment> vertical = Sb1500(m, kuvikr);
    if (vertical.empty()) break;
    for (const VerticalSegment& v : vertical) {
      m.Xl(v.line, v.point) += 0.001f;
      add_calculation_note(earth_texts::vertical_segment, {v.line, v.point});
    }
  }
  for (int round = 0; round <= kuvicm_capacity::groundwater_points; ++round) {
    const std::vector<VerticalSegment> vertical = Sb1700(m, kuvikr);
    if (vertical.empty()) break;
    for (const VerticalSegment& v : vertical) {
      m.Xgw(v.point) += 0.001f;
      add_calculation_note(earth_texts::vertical_groundwater, {v.point});
    }
  }
}

}  // namespace

void step_failure(int first, int last) {
  Winerr(first, last);
  Graclo(0, 0);
  Winclr(0, 4);
  kuvicm.Bi4 = 0;
  kuvicm.Ifehl = 1;
}

void capacity_failure(int text) { step_failure(text, text); }

void step_warning(int first, int last) { Winerr(first, last); }

void open_step_window(int kind, int title, int pen_offset) {
  Grawin(paracm.text_rows - 2, 2);
  Winclr(5, 0);
  Sa1500(kind, title, pen_offset);
}

void close_step_window() { Graclo(kuvicm.Bi4, 1); }

// 1. The value range of the picture of the title code (Werber, raw),
//    widened to the left by an eighth and downwards by a quarter (a
//    sixteenth and an eighth in a large window); the scale.
// 2. The axes with ticks of a eightieth of the width and a fortieth of the
//    height; text 712.
// 3. The title.
// 4. The wall polygon filled (kind 2 the working copy); kind 3 the working
//    copy as a line from its second point.
// 5. The soil layers (title code 12 with pen 9, the others with the second
//    plot pen) and the surface loads.
void Sa1500(int kind, int title, int pen_offset) {
  const Kuvicm& m = kuvicm;
  const Kuvikr& c = kuvikr;
  float xmin = 0.0f, xmax = 0.0f, ymin = 0.0f, ymax = 0.0f;
  Werber(-title, xmin, xmax, ymin, ymax);
  const float fx = large_window() ? 16.0f : 8.0f, fy = large_window() ? 8.0f : 4.0f;
  xmin -= (xmax - xmin) / fx;
  ymin -= (ymax - ymin) / fy;
  Grascl(xmin, xmax, ymin, ymax);
  const float dx = (gracom.world_xmax - gracom.world_xmin) / 80.0f;
  const float dy = (gracom.world_ymax - gracom.world_ymin) / 40.0f;
  float x1 = gracom.world_xmin, y1 = gracom.world_ymin;
  graaxe(2, x1, gracom.world_xmax, y1, gracom.world_ymax, dx, dy, plot_pen(2));
  x1 = gracom.world_xmin, y1 = gracom.world_ymin;
  graaxe(3, x1, gracom.world_xmax, y1, gracom.world_ymax, dx, dy, plot_pen(2));
  Gratxt(0, 0, gracom.world_xmin + dx / 2.0f, gracom.world_ymin + dy, world_position, text_of(earth_texts::axis_unit),
         plot_pen(2), 1, 1);
  Gratxi(Grapix(10), Grapiy(15), 0.0f, 0.0f, title_position, title_text(title), plot_pen(1), 1, 1);
  const bool working_copy = kind == 2;
  const int n = std::min(working_copy ? c.Nwk + 1 : m.Nwp, static_cast<int>(gracom.fill_x.size()));
  for (int i = 1; i <= n; ++i) {
    const int k = working_copy && i == c.Nwk + 1 ? 1 : i;
    gracom.fill_x[static_cast<std::size_t>(i - 1)] = working_copy ? c.Xwk(k) : m.Xw(k);
    gracom.fill_y[static_cast<std::size_t>(i - 1)] = working_copy ? c.Ywk(k) : m.Yw(k);
  }
  if (n >= 3) Grapfl(n, plot_pen(2), plot_pen(2), pen_offset + 10);
  if (kind == 3 && c.Nwk >= 2) {
    Gramov(c.Xwk(2), c.Ywk(2));
    for (int i = 3; i <= c.Nwk; ++i) Graplt(c.Xwk(i), c.Ywk(i), plot_pen(2));
  }
  constexpr int configured_pen_9 = 9;  // the ninth of the step drawings' pens
  Ppschi(title == title_code::wall ? configured_pen_9 : plot_pen(2), plot_pen(2));
  Ppober(plot_pen(6));
}

// 1. pi 3.14159, the layer angles in radians, the shares Bv5, Bv6 as
//    fractions.
// 2. Segment tables, sums, soil bodies and the load state cleared.
// 3. The wall polygon saved twice.
// 4. The load tables switched off by their option words; their values
//    saved.
// 5. Passive resistance and warnings cleared; Kmode 1; the design may
//    redistribute the earth pressure.
// 6. Partial factors 1.0; the segment tables (vertical segments repaired
//    first); the base check.
void prepare_earth_pressure() {
  Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  c.Pi = 3.14159f;
  for (int i = 1; i <= m.Nsch; ++i)
    for (const int k : {4, 5, 6}) m.Kennw(i, k) = m.Kennw(i, k) / 180.0f * c.Pi;
  m.Bv5 /= 100.0f;
  m.Bv6 /= 100.0f;

  c.Bsl.fill(0.0f);
  c.Bic.fill(0.0f);
  c.Gsl.fill(0.0f);
  c.Gic.fill(0.0f);
  c.Sumvx = c.Sumhy = c.Sumv = c.Sumh = 0.0f;
  c.Eah_vx = c.Eah_hy = c.Eah_v = c.Eah_h = 0.0f;
  c.Ep_vx = c.Ep_hy = c.Ep_v = c.Ep_h = 0.0f;
  c.Ep_x = c.Ep_y = 0.0f;
  c.Nbody = 0;
  c.row_a.fill({});
  c.row_b.fill({});

  // The polygon as read, and its second copy (the design sections restore
  // theirs from it).
  m.Nwp0 = c.copy_Nwp = m.Nwp;
  m.Iwp10 = c.copy_Iwp1 = m.Iwp1;
  m.Iwp20 = c.copy_Iwp2 = m.Iwp2;
  for (int i = 1; i <= m.Nwp; ++i) {
    m.Xw0(i) = c.copy_Xw(i) = m.Xw(i);
    m.Yw0(i) = c.copy_Yw(i) = m.Yw(i);
  }

  if (m.Opt(3) == 2) m.Nla = 0;
  if (m.Opt(4) == 2) m.Nlb = 0;
  for (int i = 1; i <= m.Nla; ++i) {
    c.saved_Laa(i) = m.Laa(i);
    c.saved_Lab(i) = m.Lab(i);
    c.saved_Lab2(i) = m.Lab(i);
  }
  for (int i = 1; i <= m.Nlb; ++i) {
    c.saved_Lbx(1, i) = m.Lbx(1, i);
    c.saved_Lbx(2, i) = m.Lbx(2, i);
    c.saved_Lbq(i) = m.Lbq(i);
    c.saved_Lbq2(i) = m.Lbq(i);
  }

  c.Ewst = 0;
  c.Epas = c.Zpas = 0.0f;
  c.Npas = 0;
  c.Kmode = 1;
  c.redistribution_permit = 1;

  TEILSI(1);
  repair_vertical_segments();
  Sa1800();
}

bool sliding_wedge_passes(int& terrain_warnings, int& angle_warnings) {
  Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  c.Kpass = 1;
  Sa4000();
  if (m.Ifehl == 1) return false;
  open_step_window(3, title_code::wedges, 2);
  if (m.Nla + m.Nlb > 0 && m.Bv5 != 0.0f) {
    Sa4300(terrain_warnings, angle_warnings);
    if (m.Ifehl == 1) {
      Graclo(0, 0);
      return false;
    }
    Sa6300();
  }
  c.Kpass = 0;
  open_step_window(3, title_code::wedges, 2);
  Sa4300(terrain_warnings, angle_warnings);
  if (m.Ifehl == 1) return false;
  if (m.Ifehl != 2) close_step_window();
  return true;
}

void Kuvi21() {
  Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  prepare_earth_pressure();
  int terrain_warnings = 0, angle_warnings = 0;
  if (m.Opt(10) == 1) {
    // 1. Wall weight, back-face points, fictitious back plane.
    open_step_window(1, title_code::wall, 2);
    Sa1600();
    if (m.Ifehl != 1) Sa1700();
    if (m.Ifehl != 1) Sa1900();
    if (m.Ifehl != 1) Sa2500(terrain_warnings);
    if (m.Ifehl == 1) return;
    if (m.Ifehl != 2) close_step_window();
    // 2. Passive resistance.
    if (m.Opt(20) == 1) {
      write_passive_resistance(m.Unit3, {});
    } else {
      open_step_window(1, title_code::passive, 2);
      Sa8000();
      if (m.Ifehl == 1) return;
      close_step_window();
    }
    // 3. The working copy.
    take_working_copy();
    // 4. Anchor forces.
    if (m.Opt(19) > 1 && m.Opt(8) == 1) {
      Sa3200(terrain_warnings, angle_warnings);
      if (m.Ifehl == 1) return;
    }
    // 5.-7. Load projection, preparatory and main pass.
    if (!sliding_wedge_passes(terrain_warnings, angle_warnings)) return;
    // 8. The earth-pressure resultant.
    open_step_window(3, title_code::earth_pressure, 0);
    Sa5200();
    close_step_window();
    // 9. Water pressure.
    if (m.Opt(1) == 1) {
      open_step_window(3, title_code::water, 2);
      Sa5500();
      if (m.Ifehl == 1) return;
      close_step_window();
    }
    // 10. The anchors into the resultant, the passive resistance out of it.
    Sa8500();
    Sa8450();
  }
  // In every case: the resultant through the base and the base pressure.
  open_step_window(3, title_code::resultant, 0);
  Sa5900();
  close_step_window();
  Winclr(0, 4);
  Sa6500();
  for (int i = 1; i <= m.Nla; ++i) {
    m.Laa(i) = c.saved_Laa(i);
    m.Lab(i) = c.saved_Lab(i);
  }
  for (int i = 1; i <= m.Nlb; ++i) {
    m.Lbx(1, i) = c.saved_Lbx(1, i);
    m.Lbx(2, i) = c.saved_Lbx(2, i);
    m.Lbq(i) = c.saved_Lbq(i);
  }
}

}  // namespace wall
