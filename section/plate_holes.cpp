// The hole mask of one plate (mask 11 of "proskein.msk") and its picture.
#include "section/plate_holes.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/core/mask_header.h"
#include "framework/core/metafile_writer.h"
#include "framework/core/text_utils.h"
#include "framework/window/buttons_frames.h"
#include "framework/window/field_display.h"
#include "framework/window/field_help.h"
#include "framework/window/field_input.h"
#include "framework/window/mask_reader.h"
#include "framework/window/screen_images.h"
#include "framework/window/text_cells.h"
#include "incl/mpull.h"
#include "incl/quer_psk.h"
#include "section/field_position.h"
#include "section/section_drawing.h"
#include "section/section_table.h"
#include "section/value_check.h"

namespace section {

namespace {

constexpr int max_holes = 6;
constexpr float tolerance = 0.00001f;
constexpr int last_screen_row = 25;

bool flat(const Qsteil& p) { return std::lround(p.values[4]) == 0; }

// d/2 + |e| - b/2 below the tolerance: the hole lies inside the plate.
bool inside_plate(float e, float d, float b) { return d / 2 + std::fabs(e) - b / 2 < tolerance; }

using framework::normalised_iret;
using framework::screen_item;
using framework::set_event_state;

// The steps of the mask.
enum class Step { next_row, position, diameter, buttons, row_end, end_button, checks, leave };

struct HoleMask {
  int s = 1, m = 2;
  Qsteil* part = nullptr;
  int T = 0, B = 0, L = 0, R = 0;
  int a = 0;  // 0 flat, 1 upright
  float f = 1;
  std::string format_position, format_diameter;
  int mode = 1;  // 1 display run, 2 input run
  int j = 0;     // current hole row
  int M = 1;     // rows offered
  int pending = 0;
  int new_hole = 0;

  int& n() { return part->hole_count; }
  QsLoch& hole(int k) { return part->holes[static_cast<std::size_t>(k - 1)]; }
  float width() const { return part->values[0]; }
  int row(int k) const { return T + k + 4; }

  void set_help() {
    mpull.help_topic_1 = -13 - 2 * a;
    mpull.help_topic_2 = 12 + 2 * a;
  }

  void write_number(int k) { framework::Lmprin(1, 2, L + 1, row(k), 2, Int2txt(k), 1); }

  void draw() {
    framework::Lmfens(T - 1, L - 1, B - T + 3, R - L + 34);
    framework::Lmtueb(T + 1, L + 2, 14, framework::msktxt(1));
    int top = T;
    framework::Lmtum2(top, B, L, R, 15, " ");
    top = T;
    framework::Lmtum2(top, B, R + 2, R + 30, 0, " ");
    framework::Lmumra(T + 4, L + 1, T + 4, R, framework::Dosqwx(-4), 0, framework::Dosqwx(2), 0, 1, 1);
    framework::Fnw(L + 1, T + 2, R - L - 1, framework::msktxt(2 + a));
    framework::Fnw(L + 1, T + 3, R - L - 1, framework::msktxt(quer_psk.decimals_code + 3));
    Psk_szlo(s, m);
  }

  // Holes from k on move up one place; the last one becomes empty.
  void remove_hole(int k) {
    for (int i = k; i < n() && i < max_holes; ++i) {
      hole(i).position = hole(i + 1).position;
      hole(i).diameter = hole(i + 1).diameter;
    }
    hole(n()).position = 0;
    hole(n()).diameter = 0;
    --n();
  }

  Step position();
  Step diameter();
  Step buttons();
  Step end_button();
  Step checks();
  void leave();
};

Step HoleMask::position() {
  set_help();
  const QsLoch& proposal = hole(framework::Felvor(j));
  int iret = 0;
  float r = 0;
  std::string buffer;
  framework::Fne(L + 4, row(j), 4, format_position, hole(j).position * f, "N", proposal.position * f, "", iret, mode, r,
                 buffer);
  switch (normalised_iret(iret)) {
    case 1: return Step::end_button;
    case 2:
      if (j > 1) {
        --j;
        return Step::diameter;
      }
      j = 0;
      return Step::next_row;
    case 3: return Step::leave;
    case 4: return Step::diameter;
    case 5: j = 0; return Step::next_row;
    default: break;
  }
  const float e = r / f;
  if (!inside_plate(e, hole(j).diameter, width())) {
    framework::Pomoc(-16);
    return Step::position;
  }
  hole(j).position = e;
  if (j == n() + 1) {
    ++n();
    mode = 1;
    pending = 1;
    new_hole = 1;
  }
  return Step::diameter;
}

Step HoleMask::diameter() {
  if (j == n() + 1 && new_hole == 0) {
    // Nothing entered on the empty row: its diameter is not offered.
    if (mode == 1 || screen_item(1) == 1) framework::Lmfill(row(j), L + 12, 1, 6, 2);
    return Step::buttons;
  }
  set_help();
  const QsLoch& proposal = hole(framework::Felvor(j));
  int iret = 0;
  float r = 0;
  std::string buffer;
  framework::Fne(L + 12, row(j), 4, format_diameter, hole(j).diameter * f, "N", proposal.diameter * f, "", iret, mode,
                 r, buffer);
  switch (framework::Aktcod(pending, mode)) {
    case 1: return Step::diameter;
    case 3: return Step::position;
    default: break;
  }
  switch (normalised_iret(iret)) {
    case 1: return Step::end_button;
    case 2: return Step::position;
    case 3: return Step::leave;
    case 4: return Step::buttons;
    case 5: j = 0; return Step::next_row;
    default: break;
  }
  if (Sterrl(r, -1)) return Step::diameter;
  const float d = r / f;
  if (framework::Sgntol(d - largest_hole_diameter) == 1) {
    framework::Pomoc(-35);
    return Step::diameter;
  }
  if (!inside_plate(hole(j).position, d, width())) {
    framework::Pomoc(-16);
    return Step::diameter;
  }
  hole(j).diameter = d;
  Psk_szlo(s, m);
  if (j == n()) {
    new_hole = 0;
    if (M == j && M < max_holes) ++M;
  }
  return Step::buttons;
}

Step HoleMask::buttons() {
  if (mode == 1 && j != 1) return Step::row_end;
  if (mode == 2 && screen_item(6) == last_screen_row) return Step::row_end;
  // Delete.
  if (framework::Lmtein(L + 1, B, 6, psk_texte.caption1.view(), 3, mode, 1).hit == 1) {
    if (j == n() + 1 || n() == 0) {
      framework::Pomoc(-5);
      return Step::position;
    }
    remove_hole(j);
    if (row(j) < 17) framework::Lmscro(2, row(j) + 1, 25, 17 - row(j), 17, -1, 0);
    if (M == max_holes && n() + 1 == M) framework::Lmfill(17, L + 12, 1, 6, 2);
    else framework::Lmfill(17, 25, 1, 17, 2);
    Psk_szlo(s, m);
    if ((n() == j - 1 || n() == 0) && M == j) {
      framework::Lmfill(row(j), L + 12, 1, 6, 2);
      set_event_state(1);
      new_hole = 0;
      return Step::position;
    }
    M = n() == max_holes - 1 ? max_holes : M - 1;
    for (int k = j; k <= std::min(M, 13 - T); ++k) write_number(k);
    if (n() < j) set_event_state(1);
    return Step::position;
  }
  // Insert.
  if (framework::Lmtein(L + 7, B, 7, psk_texte.caption2.view(), 2, mode, 1).hit == 1) {
    if (j == n() + 1 || n() == 0) {
      framework::Pomoc(-23);
      return Step::position;
    }
    if (n() == max_holes) {
      framework::Pomoc(-6);
      return Step::position;
    }
    ++n();
    for (int k = std::min(n() + 1, max_holes); k >= j + 1; --k) {
      hole(k).position = hole(k - 1).position;
      hole(k).diameter = hole(k - 1).diameter;
    }
    hole(j).position = 0;
    hole(j).diameter = 0;
    if (row(j) < 17) framework::Lmscro(2, row(j), 25, 17 - row(j), 17, 1, 0);
    M = std::min(M + 1, max_holes);
    for (int k = j; k <= std::min(M, 13 - T); ++k) write_number(k);
    set_event_state(1);
    mode = 1;
    pending = 3;
    return Step::position;
  }
  return Step::row_end;
}

Step HoleMask::end_button() {
  int iret = 0;
  framework::Endc(mode, iret);
  switch (normalised_iret(iret)) {
    case 5: j = 0; return Step::next_row;
    case 2: return Step::position;
    case 3: return Step::leave;
    case 4: return Step::end_button;
    default: return Step::checks;
  }
}

// The whole list: every diameter given and at most 0.037, the diameters
// not filling the width, no two holes overlapping. A failure resumes at
// the row concerned (j is the row before it).
Step HoleMask::checks() {
  auto resume_at = [&](int k, int message) {
    framework::Pomoc(message);
    j = std::clamp(k, 1, max_holes) - 1;
    return Step::next_row;
  };
  for (int k = 1; k <= n(); ++k)
    if (std::fabs(hole(k).diameter) < tolerance) return resume_at(k, -1);
  for (int k = 1; k <= n(); ++k)
    if (hole(k).diameter - largest_hole_diameter > tolerance) return resume_at(k, -35);
  float sum = 0;
  for (int k = 1; k <= n(); ++k) sum += hole(k).diameter;
  // With six holes there is no row after the last one: the last row.
  if (n() > 0 && std::fabs(sum - width()) < tolerance) return resume_at(std::min(n() + 1, max_holes), -37);
  for (int k = 1; k < n(); ++k)
    for (int l = k + 1; l <= n(); ++l)
      if (Lochdeck(hole(k).position, hole(k).diameter, hole(l).position, hole(l).diameter)) return resume_at(l, -17);
  return Step::leave;
}

// Holes without a diameter are dropped, the screen put back.
void HoleMask::leave() {
  for (int k = n(); k >= 1; --k)
    if (std::fabs(hole(k).diameter) < tolerance) remove_hole(k);
  framework::Sarewin(2, 2, 1, 24);
  Savepos(2, 1);
}

}  // namespace

// Psk_sloc:
//  1. field position saved, display run, M = min(n + 1, 6) rows; the screen
//     kept in image slot 2; mask 11 drawn with the plate's picture;
//  2. each row: position (inside the plate, else -16; a position on the
//     empty row creates the hole), diameter (-1, -35, -16), the delete and
//     insert buttons;
//  3. the end button runs the checks of the whole list (-1, -35, -37, -17);
//  4. leaving drops the holes without a diameter.
void Psk_sloc(const int& s, const int& m) {
  if (s < 1 || s > 16 || m < 2 || m > 33) return;
  SectionHelp help;
  HoleMask mask;
  mask.s = s;
  mask.m = m;
  mask.part = &quer_psk.sections[static_cast<std::size_t>(s - 1)].parts[static_cast<std::size_t>(m - 1)];
  mask.n() = std::clamp(mask.n(), 0, max_holes);
  Savepos(1, 1);
  mask.M = std::min(mask.n() + 1, max_holes);
  mask.a = flat(*mask.part) ? 0 : 1;
  mask.f = quer_psk.length_factor;
  mask.format_position = std::string(quer_psk.formats[1].view());
  mask.format_diameter = std::string(quer_psk.formats[0].view());
  framework::Sarewin(1, 2, 1, 24);
  framework::rdmsk(input_mask_file, 11);
  framework::Mxxx(mask.T, mask.B, mask.L, mask.R);
  mask.draw();
  Step step = Step::next_row;
  while (step != Step::leave) {
    switch (step) {
      case Step::next_row:
        ++mask.j;
        mask.write_number(mask.j);
        step = Step::position;
        break;
      case Step::position: step = mask.position(); break;
      case Step::diameter: step = mask.diameter(); break;
      case Step::buttons: step = mask.buttons(); break;
      case Step::row_end: step = mask.M > mask.j ? Step::next_row : Step::end_button; break;
      case Step::end_button: step = mask.end_button(); break;
      case Step::checks: step = mask.checks(); break;
      case Step::leave: break;
    }
  }
  mask.leave();
}

// Psk_szlo: the plate W x H (flat: width x thickness, upright: thickness x
// width) with its axis arrows and its holes as strips across the thickness.
void Psk_szlo(const int& s, const int& m) {
  if (s < 1 || s > 16 || m < 1 || m > 33) return;
  const Qsteil& p = quer_psk.sections[static_cast<std::size_t>(s - 1)].parts[static_cast<std::size_t>(m - 1)];
  framework::Metini(0, " ", 0, 45, 9, 7, 7);
  const bool is_flat = flat(p);
  const float W = is_flat ? p.values[0] : p.values[1];
  const float H = is_flat ? p.values[1] : p.values[0];
  float ymin = 0, ymax = W, zmin = 0, zmax = H;
  Qswelt(ymin, ymax, zmin, zmax, 0);
  framework::Mpen(4);
  framework::Mltype(1);
  framework::Lmumra(7, 45, 19, 72, -4, -5, 2, 7, 2, -4);
  Qs_zeihl(W / 2, H / 2, 1, 1);
  framework::Mwbox(4, 1, 0, 0, W, H, 0);
  if (p.hole_count <= 0) return;
  framework::Msetco(6);
  for (int k = 0; k < std::min(p.hole_count, max_holes); ++k) {
    const QsLoch& h = p.holes[static_cast<std::size_t>(k)];
    if (is_flat) framework::Mwbox(4, 1, W / 2 + h.position + h.diameter / 2, 0, -h.diameter, H, 0);
    else framework::Mwbox(4, 1, 0, H / 2 - h.position - h.diameter / 2, W, h.diameter, 0);
  }
  framework::Msetco(1);
}

}  // namespace section
