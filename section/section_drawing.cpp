// Pictures of the cross-sections, through the metafile writer.
#include "section/section_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "framework/core/metafile_writer.h"
#include "framework/core/number_picture.h"
#include "framework/core/text_utils.h"
#include "framework/window/buttons_frames.h"
#include "framework/window/field_input.h"
#include "framework/window/screen_images.h"
#include "framework/window/text_cells.h"
#include "section/meta.h"
#include "incl/metcom.h"
#include "incl/profil.h"
#include "incl/que_mqw.h"
#include "incl/quer_psk.h"
#include "section/field_position.h"
#include "section/outlines.h"
#include "section/profile_library.h"
#include "section/rolled_drawing.h"
#include "section/section_table.h"

namespace section {

namespace {

// Draws cross-sections of three kinds (1 one rolled profile, 2 plates, 3 plates and rolled
// profiles mixed) and the hole sketch of a single profile. For a section picture the extents come
// first, then the world scale, the axes and centroid mark, and last the parts with their holes.
// Rolled parts pass through one shared profile buffer, profil_com, so a part must be read in again
// right before it is measured or drawn. Part positions count z downwards while the plot counts V
// upwards, so z is negated on the way to the plot. Drawing helpers that change the pen colour set
// it back to the line colour before they return.
constexpr int first_plate_slot = 2;
constexpr int first_part_slot = 14;
constexpr int colour_axes = 16;
constexpr int colour_holes = 6;
constexpr int colour_lines = 1;

// Sections count from 1; entry() subtracts 1 without a check of its own, so callers test the
// number here first.
bool valid_section(int s) { return s >= 1 && s <= static_cast<int>(quer_psk.sections.size()); }

Qseintrag& entry(int s) { return quer_psk.sections[static_cast<std::size_t>(s - 1)]; }
Qsteil& slot_part(int s, int slot) { return entry(s).parts[static_cast<std::size_t>(slot - 1)]; }

// Record of the temporary profile file holding part j of section s (j = 0:
// the section's own profile).
int temporary_record(int s, int j) { return 21 * s - 20 + j; }

// Part slots of section s by its kind: first and last (last < first: none).
void part_slots(int s, int kind, int& first, int& last) {
  // The empty range stands for an invalid section or an unknown kind, so callers can loop over it
  // without a test.
  first = 1;
  last = 0;
  if (!valid_section(s)) return;
  const Qseintrag& e = entry(s);
  if (kind == 1) {
    last = 1;
  } else if (kind == 2) {
    first = first_plate_slot;
    // Twelve plates fill slots 2 to 13; with none, last is 1 and the range is empty. The cap keeps
    // the plates out of the part slots that start at 14.
    last = std::min(e.plate_count, 12) + 1;
  } else if (kind == 3) {
    first = first_part_slot;
    // Twenty parts fill slots 14 to 33; with none, last is 13 and the range is empty.
    last = std::min(e.part_count, 20) + 13;
  }
}

// Describes whatever profile was read last, so it is meaningful only after the buffer has been
// filled.
int shape_kind() { return profil_com.codes[2]; }

// The profile of slot `slot` of section s read into the buffer.
void read_profile(int s, int slot) {
  // Slot 14 gives j = 1 and slot 33 gives j = 20; a lower slot falls back to j = 0. Each section
  // owns 21 records, so part 1 of section 2 is record 21 * 2 - 20 + 1 = 23.
  const int j = slot >= first_part_slot ? slot - 13 : 0;
  Pr_tmp(temporary_unit, 2, temporary_record(s, j));
}

// Widens the extents by the parts of section s of kind `kind`.
void widen_by_parts(int s, int kind, float& Ymax, float& Vmax, float& Ymin, float& Vmin) {
  // The extents are only ever widened, so the caller must give them start values; this lets
  // several sections add up to one common range.
  int first = 0, last = 0;
  part_slots(s, kind, first, last);
  for (int slot = first; slot <= last; ++slot) {
    const Qsteil& p = slot_part(s, slot);
    const float y = p.values[2], z = p.values[3];
    float ymax = 0, ymin = 0, vmax = 0, vmin = 0;
    if (p.profile_type == 0) {
      // For a plate, values[4] is a flag: zero lays the width along Y, anything else stands it
      // upright. A plate of 100 by 10 gives half sizes 50 and 5 when flat, 5 and 50 when upright.
      // For a rolled profile the same field is an angle in degrees.
      const bool flat = p.values[4] == 0.0f;
      const float hy = flat ? p.values[0] / 2 : p.values[1] / 2;
      const float hv = flat ? p.values[1] / 2 : p.values[0] / 2;
      ymax = hy;
      ymin = -hy;
      vmax = hv;
      vmin = -hv;
    } else {
      read_profile(s, slot);
      const Masse m = Prmasse(profil_com.values, shape_kind());
      // The angle goes in with its sign reversed, as it does for the hole boxes in draw_rolled.
      Drehbox(m.D12, m.D4, profil_com.values[10], m.D13, -p.values[4] * Pikonst() / 180.0f, ymax, ymin, vmax, vmin);
    }
    Ymax = std::max(Ymax, y + ymax);
    Ymin = std::min(Ymin, y + ymin);
    // Turning z into V flips the sign: a part at z = 30 lies around V = -30.
    Vmax = std::max(Vmax, -z + vmax);
    Vmin = std::min(Vmin, -z + vmin);
  }
}

// A plate and its holes; the position of a hole runs along the width from
// the plate's centre (to the right when flat, downwards in z when upright).
void draw_plate(const Qsteil& p) {
  const float b = p.values[0], t = p.values[1], y = p.values[2], z = p.values[3];
  const bool flat = p.values[4] == 0.0f;
  // The box starts at the lower right corner and runs left by the negative width. With b = 100, t
  // = 10, y = 0 and z = 20 it starts at (50, -25) and reaches (-50, -15).
  if (flat) framework::Mwbox(1, 1, y + b / 2, -z - t / 2, -b, t, 0);
  else framework::Mwbox(1, 1, y + t / 2, -z - b / 2, -t, b, 0);
  if (p.hole_count <= 0) return;
  Qsstift(colour_holes);
  // The count is capped at 6 so that a larger stored value reads no further hole entries.
  for (int h = 0; h < std::min(p.hole_count, 6); ++h) {
    const QsLoch& l = p.holes[static_cast<std::size_t>(h)];
    if (flat) framework::Mwbox(1, 1, y + l.position + l.diameter / 2, -z - t / 2, -l.diameter, t, 0);
    else framework::Mwbox(1, 1, y + t / 2, -z - l.position - l.diameter / 2, -t, l.diameter, 0);
  }
  Qsstift(colour_lines);
}

// The rolled shape of kind `kind` about the plot point P, turned by a.
void draw_shape(int kind, const Masse& m, framework::PlotPoint P, float a) {
  switch (kind) {
    case 1: Pr_1_typ(m.D3, m.D4, m.D5, m.D6, m.D7, m.D8, m.D10, P, a); break;
    case 2: Pr_2_typ(m.D1, m.D3, m.D4, m.D5, m.D6, m.D7, m.D8, m.D9, m.D10, P, a); break;
    case 3: Pr_3_typ(m.D1, m.D2, m.D3, m.D4, m.D5, m.D7, m.D8, P, a); break;
    case 4: Pr_4_typ(m.D3, m.D5, P); break;
    case 5: Pr_5_typ(m.D3, m.D4, m.D5, m.D6, m.D7, m.D8, P, a); break;
    case 6: Pr_6_typ(m.D2, m.D3, m.D4, m.D5, m.D6, m.D7, m.D8, m.D9, m.D10, m.D11, P, a); break;
    case 7: Pr_7_typ(m.D3, m.D4, m.D5, m.D6, m.D7, m.D8, P, a); break;
    default: break;
  }
}

// The profile in the buffer with the holes of part p, its centroid at the
// world point (Y, V), turned by the part's angle.
void draw_rolled(const Qsteil& p, float Y, float V) {
  const int kind = shape_kind();
  const Masse m = Prmasse(profil_com.values, kind);
  // Stored in degrees, used in radians from here on.
  const float a = p.values[4] * Pikonst() / 180.0f;
  draw_shape(kind, m, framework::Mwtran(Y, V), a);
  if (p.hole_count <= 0) return;
  Qsstift(colour_holes);
  for (int h = 0; h < std::min(p.hole_count, 6); ++h) {
    const QsLoch& l = p.holes[static_cast<std::size_t>(h)];
    // Kind 4 has its own hole routine, which takes no side and no angle.
    if (kind == 4) {
      Lochrohr(m.D3, m.D5, l.position, l.diameter, Y, V);
      continue;
    }
    HoleBox box;
    // A hole for which no valid box results is left out; the remaining holes are still drawn.
    if (Lochbox(kind, m.D1, m.D3, m.D4, m.D5, m.D6, m.D9, m.D10, m.D11, m.D12, l.side, l.position, l.diameter, box) !=
        hole_box_ok)
      continue;
    float x = 0, y = 0;
    // The box corner is taken relative to the shape's reference point (D1, D13), turned about it
    // and then moved to (Y, V). The box itself must be turned by the same -a, or it would sit at
    // the right place with the wrong slope.
    Qsdreh(box.u - m.D1, box.v - m.D13, x, y, -a);
    framework::Mwbox(1, 1, x + Y, y + V, box.width, box.height, -a);
  }
  Qsstift(colour_lines);
}

// The picture of section s of kind `kind` (1 W, 2 S, 3 G).
void draw_picture(int s, int mode, int axis_flag, int kind) {
  // A negative number draws section |s| but scales it to the extents of all sections, so that
  // their pictures share one scale.
  const int sa = std::abs(s);
  if (!valid_section(sa)) return;
  if (kind == 1) read_profile(sa, 1);
  float Ymax = 0, Vmax = 0, Ymin = 0, Vmin = 0;
  // Qsgrenz may overwrite the kind with -1; the copy keeps the real kind for the choices below.
  int extent_kind = kind;
  Qsgrenz(s, Ymax, Vmax, Ymin, Vmin, extent_kind);
  // Mode 1 ends before anything is drawn.
  if (mode == 1) return;
  // Only modes 0 and 4 set up a new window and scale; the others draw in the scale that is already
  // in force.
  if (mode == 0 || mode == 4) {
    int unit = 0;
    Fenster("", 0, unit, 0, Ymin, Ymax, Vmin, Vmax);
  }
  framework::Mpen(1);
  framework::Mltype(1);
  if (axis_flag == 0) {
    if (kind == 1) {
      Qs_zeihl(0, 0, 1, 1);
      Qsspkt(0, 0);
    } else {
      // The axes appear only when the origin lies strictly inside the extents; the centroid mark
      // is drawn in either case.
      if (Ymin < 0 && 0 < Ymax && Vmin < 0 && 0 < Vmax) Qs_zeihl(0, 0, 1, 1);
      float ys = 0, zs = 0;
      if (kind == 2) Psk_sspu(sa, ys, zs);
      else Psk_vspu(sa, ys, zs);
      Qsspkt(ys, zs);
    }
  }
  // Without usable extents the picture ends with the axes and the centroid mark.
  if (extent_kind == -1) return;
  if (kind == 1) {
    // Measuring all sections for a negative s leaves another profile in the buffer, so the
    // section's own one is read again.
    read_profile(sa, 1);
    draw_rolled(slot_part(sa, 1), 0, 0);
    return;
  }
  int first = 0, last = 0;
  part_slots(sa, kind, first, last);
  for (int slot = first; slot <= last; ++slot) {
    const Qsteil& p = slot_part(sa, slot);
    if (p.profile_type == 0) {
      draw_plate(p);
    } else if (kind == 3) {
      // The centroid calculation has also used the buffer, and each part needs its own profile
      // there.
      read_profile(sa, slot);
      draw_rolled(p, p.values[2], -p.values[3]);
    }
  }
}

// Mode 4 shows the picture in a pop-up window over the mask until the end
// button is pressed, then restores the mask and the field being edited.
void draw_section(int s, int mode, int axis_flag, int kind) {
  if (mode != 4) return draw_picture(s, mode, axis_flag, kind);
  // Position and screen area are saved before the pop-up covers them; the calls with 2 at the end
  // bring them back in reverse order.
  Savepos(1, 1);
  int event_state = 1;
  framework::Lmgpma(1, 1, event_state);
  framework::Sarewin(1, 2, 2, 23);
  framework::Lmfens(2, 3, 22, 76);
  framework::Lmtumr(3, 22, 4, 76, 1, 0);
  draw_picture(s, mode, axis_flag, kind);
  int first = 1, iret = 0;
  // Keys that move between fields or to the previous page do not close the picture.
  do {
    framework::Endc(first, iret);
  } while (iret == framework::iret_code::previous_field || iret == framework::iret_code::next_field ||
           iret == framework::iret_code::previous_page);
  framework::Sarewin(2, 2, 2, 23);
  Savepos(2, 1);
}

}  // namespace

// One shared object, created on first use; the rest of the program enters its section count
// function here.
BeamSections& beam_sections() {
  static BeamSections registration;
  return registration;
}

int beam_section_count() {
  if (!beam_sections().count) return 0;
  // The clamp keeps loops from 1 to this count inside the section table.
  return std::clamp(beam_sections().count(), 0, static_cast<int>(quer_psk.sections.size()));
}

// Turns margins given in text cells of an 80 by 25 screen into pixels. Right and bottom are
// measured inwards from the far edges: right = 9 with cells 8 wide gives X2 = 71 * 8 plus the
// offset. Fenster reads the margins and the mode from meta, so this must run before it.
void Winini(const float& left, const float& right, const float& bottom, const float& top, const int& mode) {
  const int cw = que_mqw.cell_width, ch = que_mqw.cell_height;
  const int ox = que_mqw.left_offset, oy = que_mqw.top_offset;
  meta.spare = {0, 0};
  meta.X1 = static_cast<int>(static_cast<float>(cw) * left) + ox;
  meta.Y1 = static_cast<int>(static_cast<float>(ch) * top) + oy;
  meta.X2 = static_cast<int>((80.0f - right) * static_cast<float>(cw)) + ox;
  meta.Y2 = static_cast<int>((25.0f - bottom) * static_cast<float>(ch)) + oy;
  meta.width = meta.X2 - meta.X1;
  meta.height = meta.Y2 - meta.Y1;
  meta.left = left;
  meta.right = right;
  meta.bottom = bottom;
  meta.top = top;
  meta.last_row = static_cast<int>(26.0f - bottom);
  meta.last_column = static_cast<int>(80.0f - right);
  meta.mode = mode;
}

void Fenster(std::string_view title, const int& n, int& unit, const int& option, const float& Ymin, const float& Ymax,
             const float& Vmin, const float& Vmax) {
  // Plot units per pixel of the mask window (none before the window exists).
  const float px = que_mqw.width > 0 ? 240.0f / static_cast<float>(que_mqw.width) : 0.0f;
  const float py = que_mqw.height > 0 ? 180.0f / static_cast<float>(que_mqw.height) : 0.0f;
  std::string_view name;
  int length = 0;
  if (n > 0) {
    name = title.substr(0, std::min<std::size_t>(static_cast<std::size_t>(n), title.size()));
    length = static_cast<int>(name.size());
  } else {
    // Without a title the unit passed in is replaced by 25.
    unit = 25;
  }
  if (metcom.pen == 1) metcom.pen = 2;
  framework::Metini(unit, name, length, meta.left, meta.right, meta.bottom, meta.top);
  float dY = Ymax - Ymin, dV = Vmax - Vmin;
  // A missing extent is taken as a tenth of the other, here only to size the margin: dV = 200 with
  // dY = 0 gives dY = 20.
  if (dY < 0.001f) dY = 0.1f * dV;
  if (dV < 0.001f) dV = 0.1f * dY;
  // With no size in either direction no scale is set, and unit = -1 tells the caller so.
  if (dY < 0.001f && dV < 0.001f) {
    unit = -1;
    return;
  }
  float f = 1.0f;
  if (option == 1) f = 1.3f;
  // Mode 2 overrides the option. The factor adds its excess on both sides: with 1.3, a range of
  // -50 to 50 becomes -80 to 80.
  if (meta.mode == 2) f = 1.1f;
  const float wxmin = Ymin - (f - 1.0f) * dY, wxmax = Ymax + (f - 1.0f) * dY;
  const float wymin = Vmin - (f - 1.0f) * dV, wymax = Vmax + (f - 1.0f) * dV;
  framework::Mwscal(wxmin, wxmax, wymin, wymax, metcom.plot_xmin, metcom.plot_xmax, metcom.plot_ymin, metcom.plot_ymax,
                    0);
  const framework::PlotPoint corner = framework::Mwtran(wxmin, wymin);
  // Distance in pixels between the corner of the plot area and that of the drawn world; zero pixel
  // size would otherwise be a division by zero.
  meta.offset_x = px > 0 ? (corner.x - metcom.plot_xmin) / px : 0.0f;
  meta.offset_y = py > 0 ? (corner.y - metcom.plot_ymin) / py : 0.0f;
}

void Gr_kavo(float& Ymax, float& Vmax, float& Ymin, float& Vmin) {
  const int n = beam_section_count();
  // Each section is measured by its own kind, not by the kind of the picture being drawn.
  for (int s = 1; s <= n; ++s) widen_by_parts(s, Iq_typ(s), Ymax, Vmax, Ymin, Vmin);
}

void Qsgrenz(const int& s, float& Ymax, float& Vmax, float& Ymin, float& Vmin, int& kind) {
  // Reversed limits let the first part replace them. If no part follows, both differences stay
  // negative, which marks the section as empty.
  Ymax = Vmax = -100000.0f;
  Ymin = Vmin = 100000.0f;
  if (s < 0) Gr_kavo(Ymax, Vmax, Ymin, Vmin);
  else widen_by_parts(s, kind, Ymax, Vmax, Ymin, Vmin);
  const float dY = Ymax - Ymin, dV = Vmax - Vmin;
  // Reports a section without width or without parts. A height of zero alone does not set -1, so
  // such a section is still drawn.
  if (framework::Sgntol(dY) == 0 || framework::Sgntol(dV) < 0) kind = -1;
  if (dY > 0 && dV > 0) return;
  if (dY <= 0) {
    if (dV > 0) {
      // A missing width is filled in from the height: V from -50 to 50 gives Y from -10 to 10.
      Ymax = Vmax / 5.0f;
      Ymin = Vmin / 5.0f;
    } else {
      Ymax = Vmax = 10.0f;
      Ymin = Vmin = -10.0f;
    }
  } else {
    Vmax = Ymax / 5.0f;
    Vmin = Ymin / 5.0f;
  }
}

void Psk_sspu(const int& s, float& ys, float& zs) {
  ys = zs = 0;
  if (!valid_section(s)) return;
  const int n = std::min(entry(s).plate_count, 12);
  float A = 0;
  for (int k = 1; k <= n; ++k) {
    const Qsteil& p = slot_part(s, k + 1);
    // Each plate counts with its area. Two equal plates at z = 0 and z = 50 give zs = 25.
    const float a = p.values[0] * p.values[1];
    zs += p.values[3] * a;
    ys += p.values[2] * a;
    A += a;
  }
  // With a total area of zero the division is skipped.
  if (framework::Sgntol(A) != 0) {
    ys /= A;
    zs /= A;
  }
}

void Psk_vspu(const int& s, float& ys, float& zs) {
  ys = zs = 0;
  if (!valid_section(s)) return;
  const int n = std::min(entry(s).part_count, 20);
  float A = 0;
  for (int j = 1; j <= n; ++j) {
    const Qsteil& p = slot_part(s, j + 13);
    float a = p.values[0] * p.values[1];
    if (p.profile_type != 0) {
      // The area of a rolled part comes from its profile, so this call leaves the last rolled part
      // in the shared buffer.
      Pr_tmp(temporary_unit, 2, temporary_record(s, j));
      a = profil_com.values[0];
    }
    zs += p.values[3] * a;
    ys += p.values[2] * a;
    A += a;
  }
  if (framework::Sgntol(A) != 0) {
    ys /= A;
    zs /= A;
  }
}

void Psk_szei(const int& s, const int& mode, const int& axis_flag) { draw_section(s, mode, axis_flag, 2); }
void Psk_vzei(const int& s, const int& mode, const int& axis_flag) { draw_section(s, mode, axis_flag, 3); }
void Psk_wzei(const int& s, const int& mode, const int& axis_flag) { draw_section(s, mode, axis_flag, 1); }

// Sketches the profile that is already in the buffer; section and slot supply only the holes, so
// the caller must have read the matching profile before.
void Psk_wzlo(const int& s, const int& slot) {
  if (!valid_section(s) || slot < 1 || slot > 33) return;
  const int kind = shape_kind();
  const Masse m = Prmasse(profil_com.values, kind);
  framework::Metini(0, "", 0, 45, 9, 7, 7);
  // The sketch is not turned: the shape fills the box from (0, 0) to (D12, D4), and hole boxes can
  // be used without any conversion.
  float ymin = 0, ymax = m.D12, zmin = 0, zmax = m.D4;
  Qswelt(ymin, ymax, zmin, zmax, 0);
  framework::Lmumra(7, 45, 19, 72, -4, -5, 2, 7, 2, -4);
  framework::Mpen(1);
  framework::Mltype(1);
  // The direct drawing starts in colour 15, the mask's light background:
  // the shape is drawn in the colour of the section lines.
  Qsstift(colour_lines);
  draw_shape(kind, m, framework::Mwtran(m.D1, m.D13), 0);
  struct Arrow {
    float y, v;
    int with_y, with_z;
  };
  // Points on the shape that get an arrow to the right, downwards or both, chosen by shape kind.
  std::vector<Arrow> arrows;
  switch (kind) {
    case 1: arrows = {{m.D1, 0, 1, 0}, {m.D1, m.D2, 0, 1}, {m.D1, m.D4, 1, 0}}; break;
    case 2: arrows = {{0, m.D4, 1, 0}, {0, m.D2, 0, 1}, {0, 0, 1, 0}}; break;
    case 3: arrows = {{0, m.D4, 0, 1}, {0, 0, 1, 0}}; break;
    case 4: arrows = {{m.D1, m.D2, 1, 1}}; break;
    case 5: arrows = {{0, m.D4 / 2, 0, 1}, {m.D3 / 2, 0, 1, 0}, {m.D3, m.D4 / 2, 0, 1}, {m.D3 / 2, m.D4, 1, 0}}; break;
    case 6: arrows = {{m.D1, m.D4, 0, 1}, {m.D1, m.D4, 1, 0}}; break;
    case 7: arrows = {{m.D1, m.D2, 0, 1}, {0, m.D4, 1, 0}, {m.D12 - m.D3, 0, 1, 0}}; break;
    default: break;
  }
  for (const Arrow& a : arrows) Qs_zeihl(a.y, a.v, a.with_y, a.with_z);
  const Qsteil& p = slot_part(s, slot);
  if (p.hole_count <= 0) return;
  Qsstift(colour_holes);
  for (int h = 0; h < std::min(p.hole_count, 6); ++h) {
    const QsLoch& l = p.holes[static_cast<std::size_t>(h)];
    if (kind == 4) {
      Lochrohr(m.D3, m.D5, l.position, l.diameter, m.D3 / 2, m.D3 / 2);
      continue;
    }
    HoleBox box;
    if (Lochbox(kind, m.D1, m.D3, m.D4, m.D5, m.D6, m.D9, m.D10, m.D11, m.D12, l.side, l.position, l.diameter, box) ==
        hole_box_ok)
      framework::Mwbox(1, 1, box.u, box.v, box.width, box.height, 0);
  }
  Qsstift(colour_lines);
}

void Qswelt(float& ymin, float& ymax, float& zmin, float& zmax, const int& mode) {
  const float dy = ymax - ymin, dz = zmax - zmin;
  const float m = std::max(dy, dz);
  // A range that misses zero is stretched past it by a third of the larger side. From 20 to 50
  // with m = 30, ymin becomes -10. The caller gets the changed limits back.
  if (framework::Sgntol(ymin) == 1) ymin = -m / 3.0f;
  if (framework::Sgntol(ymax) == -1) ymax = m / 3.0f;
  if (framework::Sgntol(zmin) == 1) zmin = -m / 3.0f;
  if (framework::Sgntol(zmax) == -1) zmax = m / 3.0f;
  float wy0 = ymin, wy1 = ymax, wz0 = zmin, wz1 = zmax;
  if (mode == 3) {
    // The five per cent margin goes only into the plot scale, not into the caller's limits.
    wy0 -= 0.05f * dy;
    wy1 += 0.05f * dy;
    wz0 -= 0.05f * dz;
    wz1 += 0.05f * dz;
  }
  framework::Mwscal(wy0, wy1, wz0, wz1, metcom.plot_xmin, metcom.plot_xmax, metcom.plot_ymin, metcom.plot_ymax, 0);
}

void Qs_zeihl(const float& y, const float& v, const int& with_y, const int& with_z) {
  const framework::PlotPoint P = framework::Mwtran(y, v);
  constexpr float arrow = 7.5f;
  // A cross that lies wholly off the plot area up and to the left while its
  // arrow tips reach beyond the right and bottom edges is left out.
  if (P.x < metcom.plot_xmin && P.y > metcom.plot_ymax && P.x + arrow > metcom.plot_xmax + 1.0f &&
      P.y - arrow < metcom.plot_ymin - 1.0f)
    return;
  framework::Mpen(1);
  Qsstift(colour_axes);
  // Lengths are in plot units, so the arrows keep their size at any scale. The head strokes add up
  // to zero and end at the tip again.
  if (with_y == 1) {
    framework::Mmove(P.x, P.y);
    framework::Miplot(arrow, 0);
    framework::Miplot(-3, 1);
    framework::Mimove(0, -2);
    framework::Miplot(3, 1);
    framework::Mcsize(1.0f, 1.0f, 0);
    framework::Mmove(P.x + arrow - 3, P.y - 5);
    // Two arrows together are labelled Y and Z; a single one is labelled X whatever its direction.
    framework::Mcplot(with_z == 1 ? "Y" : "X", 1, 0, "", 0);
  }
  if (with_z == 1) {
    framework::Mmove(P.x, P.y);
    framework::Miplot(0, -arrow);
    framework::Miplot(-1, 3);
    framework::Mimove(2, 0);
    framework::Miplot(-1, -3);
    framework::Mmove(P.x + 2, P.y - arrow);
    framework::Mcplot(with_y == 1 ? "Z" : "X", 1, 0, "", 0);
  }
  Qsstift(colour_lines);
}

void Qsspkt(const float& y, const float& z) {
  Qsstift(colour_axes);
  // Takes z downwards, unlike Qs_zeihl, which expects v upwards.
  const framework::PlotPoint P = framework::Mwtran(y, -z);
  framework::Mcirc(10, P.x, P.y, 1, 1, 0, 6.28f, 0);
  framework::Mcsize(2.0f, 2.0f, 0);
  framework::Mmove(P.x - 4, P.y + 1);
  framework::Mcplot("s", 1, 0, "", 0);
  Qsstift(colour_lines);
}

void Qsstift(const int& colour) {
  // Direct drawing takes the colour number itself; otherwise the number plus 100 is first turned
  // into an index, so colour 6 is looked up as 106.
  if (metcom.direct == 1) {
    framework::Msetco(colour);
    return;
  }
  int index = 0;
  framework::Lmgpma(0, colour + 100, index);
  framework::Msetfa(index);
}

// Turns (x, y) about the origin by a in radians, through length and direction.
void Qsdreh(const float& x, const float& y, float& out_x, float& out_y, const float& a) {
  const float r = std::sqrt(x * x + y * y);
  float phi = 0;
  if (framework::Sgntol(x) == 0) {
    phi = static_cast<float>(framework::Sgntol(y)) * Pikonst() / 2.0f + a;
  } else {
    phi = std::atan(y / x) + a;
    // The arc tangent covers only the right half plane, so points with negative x need half a turn
    // more: (-1, 0) gets the direction pi, not 0.
    if (framework::Sgntol(x) == -1) phi += Pikonst();
  }
  out_x = r * std::cos(phi);
  out_y = r * std::sin(phi);
}

std::string Int2txt(const int& n) {
  std::string picture;
  framework::Susing(picture, Format_d[1]);
  // The picture string is overwritten with the formatted number. The value passes through float,
  // which holds whole numbers exactly only up to 16777216.
  framework::using_picture(static_cast<int>(picture.size()), picture, static_cast<float>(n));
  return picture;
}

}  // namespace section
