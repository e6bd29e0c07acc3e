// Sections of plates: the rectangle tests of two plates, the checks of a
// section, the moves of plates with their holes and the input mask.
#include "section/plate_section.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/core/mask_header.h"
#include "framework/core/text_utils.h"
#include "framework/window/buttons_frames.h"
#include "framework/window/field_display.h"
#include "framework/window/field_help.h"
#include "framework/window/field_input.h"
#include "framework/window/mask_reader.h"
#include "framework/window/pulldown.h"
#include "framework/window/screen_images.h"
#include "framework/window/text_cells.h"
#include "incl/mpull.h"
#include "incl/que_mqw.h"
#include "incl/quer_psk.h"
#include "section/field_position.h"
#include "section/plate_holes.h"
#include "section/section_drawing.h"
#include "section/section_table.h"
#include "section/value_check.h"
#include "services/general/file_services.h"

namespace section {

namespace {

using framework::Sgntol;

constexpr int max_plates = 12;

// A plate's rectangle: lower and upper ends in y and in z.
struct Ranges {
  float L = 0, U = 0;  // y
  float l = 0, u = 0;  // z
};

Ranges ranges_of(float y, float z, float b, float t, float angle) {
  std::array<float, 2> yr{}, zr{};
  Blechbox(y, z, b, t, angle, yr, zr);
  return {yr[1], yr[0], zr[0], zr[1]};
}

// x within [lo, hi], the ends included within the tolerance.
bool within(float x, float lo, float hi) { return Sgntol(x - lo) != -1 && Sgntol(x - hi) != 1; }

// The two ranges [lo1, hi1] and [lo2, hi2] meet (an end of one within the
// other).
bool ranges_meet(float lo1, float hi1, float lo2, float hi2) {
  return within(lo1, lo2, hi2) || within(hi1, lo2, hi2) || within(lo2, lo1, hi1) || within(hi2, lo1, hi1);
}

// An end of plate 2's range [lo2, hi2] lies inside plate 1's [lo1, hi1]
// by more than the tolerance.
bool end_inside(float lo1, float hi1, float lo2, float hi2) {
  return (Sgntol(lo2 - lo1) != -1 && Sgntol(lo2 - hi1) == -1) || (Sgntol(hi2 - lo1) == 1 && Sgntol(hi2 - hi1) != 1);
}

// Plate 2 reaches into plate 1 with an end in z and an end in y.
bool reaches_into(const Ranges& p1, const Ranges& p2) {
  return end_inside(p1.l, p1.u, p2.l, p2.u) && end_inside(p1.L, p1.U, p2.L, p2.U);
}

// Plate 2's z range holds plate 1's and the y ranges cross.
bool spans_across(const Ranges& p1, const Ranges& p2) {
  return Sgntol(p2.l - p1.l) != 1 && Sgntol(p2.u - p1.u) != -1 && Sgntol(p1.U - p2.L) == 1 && Sgntol(p1.L - p2.U) == -1;
}

bool same_end(float a1, float b1, float a2, float b2) {
  return Sgntol(a1 - a2) == 0 || Sgntol(a1 - b2) == 0 || Sgntol(b1 - a2) == 0 || Sgntol(b1 - b2) == 0;
}

const Qsteil& plate(const Qseintrag& e, int k) { return e.parts[static_cast<std::size_t>(k)]; }

bool plates_overlap(const Qsteil& a, const Qsteil& b) {
  return Blechdeck(a.values[2], a.values[3], a.values[0], a.values[1], a.values[4], b.values[2], b.values[3],
                   b.values[0], b.values[1], b.values[4]);
}

bool plates_touch(const Qsteil& a, const Qsteil& b) {
  return Blechkont(a.values[2], a.values[3], a.values[0], a.values[1], a.values[4], b.values[2], b.values[3],
                   b.values[0], b.values[1], b.values[4]);
}

float hole_diameter_sum(const Qsteil& p) {
  float sum = 0;
  const int holes = std::clamp(p.hole_count, 0, 6);
  for (int j = 0; j < holes; ++j) sum += p.holes[static_cast<std::size_t>(j)].diameter;
  return sum;
}

}  // namespace

void Blechbox(const float& y, const float& z, const float& b, const float& t, const float& angle,
              std::array<float, 2>& yr, std::array<float, 2>& zr) {
  const bool flat = std::lround(angle) == 0;
  const float wy = flat ? b : t;
  const float wz = flat ? t : b;
  yr[0] = y + wy / 2.0f;
  yr[1] = y - wy / 2.0f;
  zr[0] = z - wz / 2.0f;
  zr[1] = z + wz / 2.0f;
}

// Blechdeck: built from end-inside tests so that every comparison carries
// the tolerance; a plate crossing another like a plus sign has no end
// inside it and is caught by the spanning test.
bool Blechdeck(const float& y1, const float& z1, const float& b1, const float& t1, const float& angle1, const float& y2,
               const float& z2, const float& b2, const float& t2, const float& angle2) {
  const Ranges p1 = ranges_of(y1, z1, b1, t1, angle1);
  const Ranges p2 = ranges_of(y2, z2, b2, t2, angle2);
  return reaches_into(p1, p2) || reaches_into(p2, p1) || spans_across(p1, p2) || spans_across(p2, p1);
}

// Blechkont:
//  1. a y edge of one plate on a y edge of the other and the z ranges meet;
//  2. else a z edge on a z edge and the y ranges meet;
//  3. else no contact.
bool Blechkont(const float& y1, const float& z1, const float& b1, const float& t1, const float& angle1, const float& y2,
               const float& z2, const float& b2, const float& t2, const float& angle2) {
  const Ranges p1 = ranges_of(y1, z1, b1, t1, angle1);
  const Ranges p2 = ranges_of(y2, z2, b2, t2, angle2);
  if (same_end(p1.L, p1.U, p2.L, p2.U) && ranges_meet(p1.l, p1.u, p2.l, p2.u)) return true;
  return same_end(p1.l, p1.u, p2.l, p2.u) && ranges_meet(p1.L, p1.U, p2.L, p2.U);
}

// Psk_stes: the checks in the order of the header; the first failure shows
// its message and returns. The table is not changed.
int Psk_stes(const int& s, int& i) {
  if (s < 1 || s > static_cast<int>(quer_psk.sections.size())) return plate_check_passed;
  const SectionHelp help;
  const Qseintrag& e = quer_psk.sections[static_cast<std::size_t>(s - 1)];
  const int n = std::clamp(e.plate_count, 0, max_plates);
  // 1. Sizes (plate k is part slot k + 1, parts[k]).
  for (int k = 1; k <= n; ++k) {
    const Qsteil& p = plate(e, k);
    i = k - 1;
    if (Sterrl(p.values[0], -11) || Sterrl(p.values[1], -11)) return plate_check_resume_row;
    if (Sgntol(p.values[1] - p.values[0]) != -1) {
      framework::Pomoc(-28);
      return plate_check_resume_row;
    }
  }
  // 2. Count.
  if (n < 2) {
    framework::Pomoc(-29);
    i = 1;
    return plate_check_resume_row;
  }
  // 3. Directions: -30 all flat, -31 all upright. The row after the last
  //    plate is offered only while fewer than 12 plates exist.
  const bool first_flat = std::lround(plate(e, 1).values[4]) == 0;
  bool mixed = false;
  for (int k = 2; k <= n && !mixed; ++k) mixed = (std::lround(plate(e, k).values[4]) == 0) != first_flat;
  if (!mixed) {
    framework::Pomoc(first_flat ? -30 : -31);
    i = std::min(n, max_plates - 1);
    return plate_check_resume_row;
  }
  // 4. Overlaps.
  for (int k = 1; k < n; ++k)
    for (int m = k + 1; m <= n; ++m)
      if (plates_overlap(plate(e, k), plate(e, m))) {
        framework::Pomoc(-18);
        i = m - 1;
        return plate_check_resume_row;
      }
  // 5. Contact: every plate touches at least one other.
  std::vector<bool> touching(static_cast<std::size_t>(n + 1), false);
  for (int k = 1; k <= n; ++k) {
    if (touching[static_cast<std::size_t>(k)]) continue;
    for (int m = 1; m <= n; ++m)
      if (m != k && plates_touch(plate(e, k), plate(e, m))) {
        touching[static_cast<std::size_t>(k)] = true;
        touching[static_cast<std::size_t>(m)] = true;
      }
  }
  for (int k = 1; k <= n; ++k)
    if (!touching[static_cast<std::size_t>(k)]) {
      framework::Pomoc(-19);
      i = k - 1;
      return plate_check_end_button;
    }
  // 6. Holes taking up the whole width.
  for (int k = 1; k <= n; ++k) {
    const Qsteil& p = plate(e, k);
    if (p.hole_count > 0 && Sgntol(hole_diameter_sum(p) - p.values[0]) == 0) {
      framework::Pomoc(-37);
      i = k - 1;
      return plate_check_resume_row;
    }
  }
  return plate_check_passed;
}

std::string edited_name(std::string field, std::string stored) {
  field.resize(13, ' ');
  stored.resize(16, ' ');
  return field + stored.substr(13);
}

// Plate items that move with a plate: y, z, b, t, angle, the number of
// holes and the position and diameter of each hole.
namespace {

void take_plate(Qsteil& to, const Qsteil& from) {
  to.values = from.values;
  to.hole_count = from.hole_count;
  for (std::size_t j = 0; j < to.holes.size(); ++j) {
    to.holes[j].position = from.holes[j].position;
    to.holes[j].diameter = from.holes[j].diameter;
  }
}

void clear_plate(Qsteil& p) {
  p.values = {};
  p.hole_count = 0;
  for (QsLoch& h : p.holes) {
    h.position = 0;
    h.diameter = 0;
  }
}

}  // namespace

void remove_plate(int s, int i) {
  if (s < 1 || s > static_cast<int>(quer_psk.sections.size())) return;
  Qseintrag& e = quer_psk.sections[static_cast<std::size_t>(s - 1)];
  const int n = std::clamp(e.plate_count, 0, max_plates);
  if (i < 1 || i > n) return;
  for (int k = i; k < n; ++k)
    take_plate(e.parts[static_cast<std::size_t>(k)], e.parts[static_cast<std::size_t>(k + 1)]);
  clear_plate(e.parts[static_cast<std::size_t>(n)]);
  e.plate_count = n - 1;
}

void insert_plate(int s, int i) {
  if (s < 1 || s > static_cast<int>(quer_psk.sections.size())) return;
  Qseintrag& e = quer_psk.sections[static_cast<std::size_t>(s - 1)];
  const int n = std::clamp(e.plate_count, 0, max_plates);
  if (i < 1 || i > n || n >= max_plates) return;
  e.plate_count = n + 1;
  for (int k = n + 1; k > i; --k)
    take_plate(e.parts[static_cast<std::size_t>(k)], e.parts[static_cast<std::size_t>(k - 1)]);
  clear_plate(e.parts[static_cast<std::size_t>(i)]);
}

}  // namespace section

// ---------------------------------------------------------------------------
// The input mask of a section of plates
// ---------------------------------------------------------------------------

namespace section {

namespace {

using framework::iret_code::accepted;
using framework::iret_code::leave_mask;
using framework::iret_code::next_field;
using framework::iret_code::next_page;
using framework::iret_code::previous_field;
using framework::iret_code::previous_page;

constexpr int first_plate_row = 8;  // plate row i on screen row 8 + i
constexpr int last_plate_row = 20;
constexpr int status_row = 25;
constexpr int name_row = 5;

// Pixel offsets of the cleared picture area by screen-resolution code.
constexpr int picture_clear[5][4] = {
    {-2, -5, 3, -7}, {-2, -7, 3, -10}, {-3, -10, 4, -12}, {-4, -13, 5, -15}, {-6, -17, 7, -20}};

enum class Step {
  name,
  next_row,
  row_start,
  y,
  z,
  width,
  thickness,
  direction,
  picture,
  holes,
  buttons,
  row_end,
  end_button,
  leave
};

using framework::screen_item;
using framework::set_screen_item;

class PlateMask {
 public:
  PlateMask(int s, int flag) : s_(s), flag_(flag), e_(quer_psk.sections[static_cast<std::size_t>(s - 1)]) {}
  void run();

 private:
  Qsteil& plate(int k) { return e_.parts[static_cast<std::size_t>(k)]; }
  int n() const { return e_.plate_count; }
  int row() const { return first_plate_row + i_; }
  float f() const { return quer_psk.length_factor; }
  std::string format(int k) const { return quer_psk.formats[static_cast<std::size_t>(k - 1)].str(); }
  static std::string letter(float angle) { return std::lround(angle) == 0 ? "Y" : "Z"; }

  void draw_mask();
  void draw_frame();
  void draw_bottom_row();
  enum class Clear { none, scaled, by_resolution };
  void draw_picture(Clear clear);
  void write_number(int k);
  void rewrite_numbers();
  void take_proposals();
  // A numeric field of the current row at column `column`.
  int number_field(int column, int value_index, int format_index, float proposal, float& typed);
  static void field_help() {
    mpull.help_topic_1 = -9;
    mpull.help_topic_2 = 8;
  }

  Step name_field();
  Step y_field();
  Step z_step();
  Step width_field();
  Step thickness_field();
  Step direction_step();
  Step picture_step();
  Step holes_step();
  Step buttons_step();
  Step end_button();

  int s_, flag_;
  Qseintrag& e_;
  int mode_ = 1, i_ = 0, N_ = 0, pending_ = 0, new_plate_ = 0;
  int last_code_ = accepted;
  int T_ = 0, B_ = 0, L_ = 0, R_ = 0;
  float proposal_y_ = 0, proposal_z_ = 0, proposal_b_ = 0, proposal_t_ = 0;
  std::string proposal_letter_ = "Y";
  std::string work_line_ = std::string(80, ' ');
};

// The table frame with its head and foot rules and the triple line between
// the table and the picture.
void PlateMask::draw_frame() {
  int top = T_;
  framework::Lmtum2(top, B_, L_, R_, 0, "");
  const int res = que_mqw.resolution;
  const services::RuleOffsets head = services::TAB_N2(res);
  framework::Lmumra(T_ + 5, L_, T_ + 5, L_ + 44, head.x1, 0, head.x2 - 1, 0, 10, 1);
  const services::FrameOffsets foot = services::TAB_N4(res);
  framework::Lmumra(B_ - 1, L_, B_ - 1, L_ + 44, foot.x1, foot.y1, foot.x2 - 1, foot.y2, 10, 1);
  // The triple line between the table and the picture.
  const services::FrameOffsets u = services::TAB_N1(res);
  const int roles[3] = {11, 9, 11};
  for (int k = 0; k < 3; ++k)
    framework::Lmumra(T_, L_ + 43, B_, L_ + 43, u.x2 - 2 + k, u.y1, u.x2 - 2 + k, u.y2, roles[k], 1);
}

void PlateMask::draw_mask() {
  framework::rdmsk(input_mask_file, 10);
  framework::Mxxx(T_, B_, L_, R_);
  framework::Lmfens(T_ - 1, L_ - 1, B_ - T_ + 3, R_ - L_ + 4);
  framework::Lmtueb(T_ + 1, L_ + 10, 19, framework::msktxt(1));
  draw_frame();
  framework::Fnw(L_ + 1, T_ + 2, 42, framework::msktxt(6));
  framework::Fnw(L_ + 1, T_ + 3, 42, framework::msktxt(2));
  framework::Fnw(L_ + 1, T_ + 4, 42, framework::msktxt(quer_psk.decimals_code + 2));
  draw_bottom_row();
}

// The sunken field and the buttons of the bottom row, as the display run
// draws them.
void PlateMask::draw_bottom_row() {
  if (flag_ == 0) {
    framework::Lmtief(B_, L_ + 15, 18, work_line_);
    framework::Lmknop(L_ + 1, B_, 6, psk_texte.caption1.str(), 3, 0);
    framework::Lmknop(L_ + 7, B_, 7, psk_texte.caption2.str(), 2, 0);
  } else {
    framework::Lmtief(B_, L_ + 2, 31, work_line_);
  }
  framework::Lmknop(L_ + 34, B_, 10, psk_texte.caption5.str(), 2, 0);
}

// The picture area (rows T to B + 1, columns L + 44 to R) cleared inside
// the frame, then the section drawn. After a row the offsets of the
// 640 x 350 screen are scaled; the picture button takes those of the
// screen-resolution code.
void PlateMask::draw_picture(Clear clear) {
  if (clear == Clear::scaled) {
    framework::Lmumra(T_, L_ + 44, B_ + 1, R_, framework::Dosqwx(-2), framework::Dosqwy(-5), framework::Dosqwx(2),
                      framework::Dosqwy(-7), 2, -4);
  } else if (clear == Clear::by_resolution) {
    const int res = std::clamp(que_mqw.resolution, 0, 4);
    framework::Lmumra(T_, L_ + 44, B_ + 1, R_, picture_clear[res][0], picture_clear[res][1], picture_clear[res][2],
                      picture_clear[res][3], 2, -4);
  }
  if (clear != Clear::none) {
    // The cleared box reaches into the frame lines, which cross the bottom
    // row: frame and bottom row are drawn again.
    draw_frame();
    draw_bottom_row();
  }
  Psk_szei(s_, 0, 0);
}

void PlateMask::write_number(int k) { framework::Lmprin(1, 2, 6, first_plate_row + k, 2, Int2txt(k), 1); }

// The plate numbers of the rows from the current one to the last shown.
void PlateMask::rewrite_numbers() {
  for (int k = i_; k <= std::min(N_ + first_plate_row, last_plate_row) - first_plate_row; ++k) write_number(k);
}

void PlateMask::take_proposals() {
  const Qsteil& p = plate(framework::Felvor(i_));
  proposal_y_ = p.values[2] * f();
  proposal_z_ = p.values[3] * f();
  proposal_b_ = p.values[0] * f();
  proposal_t_ = p.values[1] * f();
  proposal_letter_ = letter(p.values[4]);
}

int PlateMask::number_field(int column, int value_index, int format_index, float proposal, float& typed) {
  field_help();
  int iret = 0;
  std::string buffer;
  typed = 0;
  framework::Fne(column, row(), 4, format(format_index), plate(i_).values[static_cast<std::size_t>(value_index)] * f(),
                 "N", proposal, "", iret, mode_, typed, buffer);
  last_code_ = iret;
  return iret;
}

// The name field: the stored 16 characters edited in 13 cells.
Step PlateMask::name_field() {
  field_help();
  int iret = 0;
  float unused = 0;
  std::string buffer;
  const std::string name = e_.s_name.str();
  framework::Fne(19, name_row, 13, name, 0, "S", 0, name, iret, mode_, unused, buffer);
  switch (iret) {
    case next_field: i_ = 0; return Step::next_row;
    case next_page: return Step::end_button;
    case previous_field: return Step::name;
    case leave_mask: return Step::leave;
    case previous_page: {
      int result = Psk_stes(s_, i_);
      if (result == plate_check_resume_row) return Step::next_row;
      if (result == plate_check_end_button) return Step::end_button;
      return Step::leave;
    }
    default:
      e_.s_name.assign(edited_name(buffer, name));
      i_ = 0;
      return Step::next_row;
  }
}

Step PlateMask::y_field() {
  float typed = 0;
  const int iret = number_field(9, 2, 2, proposal_y_, typed);
  switch (iret) {
    case next_page: return Step::end_button;
    case leave_mask: return Step::leave;
    case previous_page: return Step::name;
    case previous_field:
      if (i_ == 1) return Step::name;
      --i_;
      take_proposals();
      return Step::direction;
    case next_field: return Step::z;
    default:
      plate(i_).values[2] = typed / f();
      if (i_ == n() + 1) {
        // A plate exists from its first accepted value on.
        e_.plate_count = n() + 1;
        plate(i_).profile_type = 0;
        mode_ = 1;
        pending_ = 1;
        new_plate_ = 1;
      }
      return Step::z;
  }
}

Step PlateMask::z_step() {
  if (i_ == n() + 1 && new_plate_ == 0) {
    // Nothing entered on the empty row: the rest of it is not offered.
    if (mode_ == 1 || screen_item(1) == 1) framework::Lmfill(row(), 17, 1, 30, 2);
    return Step::buttons;
  }
  float typed = 0;
  switch (number_field(17, 3, 2, proposal_z_, typed)) {
    case next_page: return Step::end_button;
    case leave_mask: return Step::leave;
    case previous_page: return Step::name;
    case previous_field: return Step::y;
    case next_field: return Step::width;
    default: plate(i_).values[3] = typed / f(); return Step::width;
  }
}

Step PlateMask::width_field() {
  float typed = 0;
  switch (number_field(25, 0, 1, proposal_b_, typed)) {
    case next_page: return Step::end_button;
    case leave_mask: return Step::leave;
    case previous_page: return Step::name;
    case previous_field: return Step::z;
    case next_field: return Step::thickness;
    default: {
      const float b = typed / f();
      if (Sterrl(typed, -1)) return Step::width;  // the value as typed
      const Qsteil& p = plate(i_);
      for (int j = 0; j < std::clamp(p.hole_count, 0, 6); ++j) {
        const QsLoch& h = p.holes[static_cast<std::size_t>(j)];
        if (Sgntol(h.diameter / 2.0f + std::fabs(h.position) - b / 2.0f) == 1) {
          framework::Pomoc(-10);
          return Step::width;
        }
      }
      plate(i_).values[0] = b;
      return Step::thickness;
    }
  }
}

Step PlateMask::thickness_field() {
  float typed = 0;
  switch (number_field(32, 1, 1, proposal_t_, typed)) {
    case next_page: return Step::end_button;
    case leave_mask: return Step::leave;
    case previous_page: return Step::name;
    case previous_field: return Step::width;
    case next_field: return Step::direction;
    default: {
      const float t = typed / f();
      if (Sterrl(typed, -1)) return Step::thickness;
      if (Sgntol(t - plate(i_).values[0]) != -1) {
        framework::Pomoc(-28);
        return Step::thickness;
      }
      plate(i_).values[1] = t;
      return Step::direction;
    }
  }
}

Step PlateMask::direction_step() {
  Qsteil& p = plate(i_);
  if (flag_ != 0) {
    // The direction of a fixed layout is only shown.
    framework::Lmprin(1, 2, 39, row(), 1, letter(p.values[4]), 1);
    if (last_code_ == previous_field) return Step::thickness;
    if (last_code_ == next_field) return Step::holes;
    return Step::picture;
  }
  field_help();
  framework::rdpull(1);
  mpull.list_row = row();
  int iret = 0;
  float unused = 0;
  std::string buffer;
  framework::Fne(39, row(), 1, letter(p.values[4]), 0, "S", 0, proposal_letter_, iret, mode_, unused, buffer);
  last_code_ = iret;
  switch (iret) {
    case next_page: return Step::end_button;
    case leave_mask: return Step::leave;
    case previous_page: return Step::name;
    case previous_field: return Step::thickness;
    case next_field: return Step::holes;
    default:
      buffer.resize(1, ' ');
      p.values[4] = buffer == "Y" ? 0.0f : 90.0f;
      if (Sterrl(p.values[0], -1)) return Step::width;
      if (Sterrl(p.values[1], -1)) return Step::thickness;
      return Step::picture;
  }
}

Step PlateMask::picture_step() {
  draw_picture(Clear::scaled);
  if (i_ == n() && flag_ == 0) {
    if (N_ == i_ && N_ < max_plates) ++N_;  // a further empty row
    new_plate_ = 0;
  }
  return Step::holes;
}

Step PlateMask::holes_step() {
  const std::string caption = psk_texte.caption4.str();
  const framework::HotKey hot = framework::Lmtein(41, row(), 6, caption, 2, mode_, 1);
  const int action = framework::Aktcod(pending_, mode_);
  if (action == 1) return Step::z;
  if (action == 3) return Step::y;
  Qsteil& p = plate(i_);
  if (hot.hit != 0 && (screen_item(6) == row() || screen_item(8) > 0)) {
    framework::Lmknop(41, row(), 6, caption, 2, 1);
    const bool without_size = Sgntol(p.values[0]) == 0 || Sgntol(p.values[1]) == 0;
    if (without_size) framework::Pomoc(-11);
    else Psk_sloc(s_, i_ + 1);
    if (p.hole_count <= 0) framework::Lmknop(41, row(), 6, caption, 2, 0);
    framework::rdmsk(input_mask_file, 10);
    if (without_size) return N_ > i_ ? Step::next_row : Step::end_button;
    framework::Lmknop(L_ + 34, B_, 10, psk_texte.caption5.str(), 2, 1);
    draw_picture(Clear::by_resolution);
    framework::Lmknop(L_ + 34, B_, 10, psk_texte.caption5.str(), 2, 0);
    const int edited_row = screen_item(6);
    if (edited_row == name_row) return Step::name;
    if (edited_row == status_row) return Step::end_button;
    return Step::y;
  }
  if (mode_ == 1 && p.hole_count > 0) framework::Lmknop(41, row(), 6, caption, 2, 1);
  return Step::buttons;
}

// The buttons of the bottom row: delete, insert and picture.
Step PlateMask::buttons_step() {
  if (mode_ == 1 && i_ != 1) return Step::row_end;
  const int edited_row = screen_item(6);
  const bool rows_fixed = flag_ != 0 || (mode_ == 2 && (edited_row == 6 || edited_row == status_row));
  if (!rows_fixed) {
    const framework::HotKey del = framework::Lmtein(L_ + 1, B_, 6, psk_texte.caption1.str(), 3, mode_, 1);
    if (del.hit != 0) {
      if (i_ == n() + 1 || n() == 0) {
        framework::Pomoc(-5);
        return Step::name;
      }
      remove_plate(s_, i_);
      if (first_plate_row + i_ < last_plate_row)
        framework::Lmscro(2, first_plate_row + 1 + i_, 6, max_plates - i_, 41, -1, 0);
      if (N_ == max_plates && n() + 1 == N_) framework::Lmfill(last_plate_row, 17, 1, 30, 2);
      else framework::Lmfill(last_plate_row, 6, 1, 41, 2);
      if ((n() == i_ - 1 || n() == 0) && N_ == i_) {
        framework::Lmfill(row(), 17, 1, 30, 2);
        set_screen_item(1, 1);
        new_plate_ = 0;
        return Step::row_start;
      }
      N_ = n() == max_plates - 1 ? max_plates : N_ - 1;
      rewrite_numbers();
      if (n() < i_) set_screen_item(1, 1);
      return Step::row_start;
    }
    const framework::HotKey ins = framework::Lmtein(L_ + 7, B_, 7, psk_texte.caption2.str(), 2, mode_, 1);
    if (ins.hit != 0) {
      if (i_ == n() + 1 || n() == 0) {
        framework::Pomoc(-23);
        return Step::name;
      }
      if (n() >= max_plates) {
        framework::Pomoc(-6);
        return Step::name;
      }
      insert_plate(s_, i_);
      if (first_plate_row + i_ < last_plate_row) framework::Lmscro(2, row(), 6, max_plates - i_, 41, 1, 0);
      N_ = n() == max_plates ? max_plates : N_ + 1;
      rewrite_numbers();
      set_screen_item(1, 1);
      mode_ = 1;
      pending_ = 3;
      return Step::row_start;
    }
  }
  const std::string caption = psk_texte.caption5.str();
  const framework::HotKey pic = framework::Lmtein(L_ + 34, B_, 10, caption, 2, mode_, 1);
  if (pic.hit != 0) {
    framework::Lmknop(L_ + 34, B_, 10, caption, 2, 1);
    draw_picture(Clear::by_resolution);
    framework::Lmknop(L_ + 34, B_, 10, caption, 2, 0);
    const int edited = screen_item(6);
    if (edited == name_row) return Step::name;
    if (edited == status_row) return Step::end_button;
    return Step::row_start;
  }
  return Step::row_end;
}

Step PlateMask::end_button() {
  int iret = 0;
  framework::Endc(mode_, iret);
  switch (iret) {
    case previous_page: return Step::name;
    case previous_field: return i_ >= 1 ? Step::row_start : Step::name;
    case leave_mask: return Step::leave;
    case next_field: return Step::end_button;
    default: {
      const int result = Psk_stes(s_, i_);
      if (result == plate_check_resume_row) return Step::next_row;
      if (result == plate_check_end_button) return Step::end_button;
      return Step::leave;
    }
  }
}

// Psk_styp: a display run over the whole table, ended by the end button's
// first call, then the input from the name field; every accepted value is
// stored at once, the checks run when the mask is left through its end.
void PlateMask::run() {
  Savepos(1, 0);
  N_ = flag_ == 0 ? std::min(n() + 1, max_plates) : n();
  framework::Sarewin(1, 1, 1, 24);
  Winini(49, 5, 4, 3, 1);
  draw_mask();
  draw_picture(Clear::none);
  Step step = Step::name;
  while (step != Step::leave) {
    switch (step) {
      case Step::name: step = name_field(); break;
      case Step::next_row:
        if (i_ + 1 > N_) {
          step = Step::end_button;
          break;
        }
        ++i_;
        [[fallthrough]];
      case Step::row_start:
        take_proposals();
        write_number(i_);
        step = Step::y;
        break;
      case Step::y: step = y_field(); break;
      case Step::z: step = z_step(); break;
      case Step::width: step = width_field(); break;
      case Step::thickness: step = thickness_field(); break;
      case Step::direction: step = direction_step(); break;
      case Step::picture: step = picture_step(); break;
      case Step::holes: step = holes_step(); break;
      case Step::buttons: step = buttons_step(); break;
      case Step::row_end: step = N_ > i_ ? Step::next_row : Step::end_button; break;
      case Step::end_button: step = end_button(); break;
      case Step::leave: break;
    }
  }
  framework::Sarewin(2, 1, 1, 24);
  Savepos(2, 0);
}

}  // namespace

void Psk_styp(const int& s, int& flag) {
  if (s < 1 || s > static_cast<int>(quer_psk.sections.size())) return;
  const SectionHelp help;
  PlateMask(s, flag).run();
}

}  // namespace section
