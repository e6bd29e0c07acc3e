/*
 * Writes a beam's cross-sections into the print list and shows one library profile with its
 * dimensions in a mask. The listing path prints a section line, then the hole, plate or part
 * tables and on request a picture; row layouts come from text lines of whichever mask was read
 * last, so each table loads its mask before formatting. Profile data reaches both paths through
 * the shared buffer profil_com, which Pr_tmp fills from a record, so its shape code must be read
 * before the next Pr_tmp call. The dimension labels work in the profile's corner frame and go
 * through Prbema, which needs the world window to be set already.
 */
#include "section/section_listing.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "framework/core/file_open.h"
#include "framework/core/mask_header.h"
#include "framework/core/metafile_writer.h"
#include "framework/core/print_list.h"
#include "framework/core/text_utils.h"
#include "framework/window/mask_reader.h"
#include "framework/window/text_cells.h"
#include "incl/metcom.h"
#include "incl/profil.h"
#include "incl/quer_psk.h"
#include "platform/records/records.h"
#include "section/outlines.h"
#include "section/profile_library.h"
#include "section/rolled_drawing.h"
#include "section/section_drawing.h"
#include "section/section_table.h"

namespace section {

namespace {

// Upper bound for the hole rows of one part: the hole loops stop here even if hole_count is
// larger, which also bounds the index into the holes array.
constexpr int max_holes = 6;

// Halves go away from zero on both sides: 2.5 gives 3 and -2.5 gives -3. The negative branch
// mirrors the value first, since floor(x + 0.5) alone would turn -2.5 into -2.
int round_half_away(float x) { return static_cast<int>(x < 0 ? -std::floor(-x + 0.5f) : std::floor(x + 0.5f)); }

// Text line n of the current mask used as the format of one work line.
std::string formatted(int n, const platform::OutItems& items) {
  // The format comes from the mask read last, so a caller must not load another mask between
  // choosing n and calling this.
  std::string line(80, ' ');
  platform::write_internal(line, framework::trim_blanks(framework::msktxt(n)), items);
  return line;
}

// Same as formatted(), but for a format the caller has changed after taking it from the mask, as
// part_table does for tube holes.
std::string formatted_with(const std::string& format, const platform::OutItems& items) {
  std::string line(80, ' ');
  platform::write_internal(line, framework::trim_blanks(format), items);
  return line;
}

// Columns count from 1 and both ends are included; columns past the end of the line are ignored,
// so a short line is not extended.
void blank(std::string& line, int from, int to) {
  for (int c = from; c <= to && c <= static_cast<int>(line.size()); ++c) line[static_cast<std::size_t>(c - 1)] = ' ';
}

// Columns 35 to 80 moved to column 19 (the side column of a tube removed).
void drop_side_column(std::string& line) {
  // Padding first keeps substr(34) valid for short text. Columns 19 to 34 drop out, the same 16
  // columns that side_name fills, and the second resize leaves columns 65 to 80 blank.
  line.resize(80, ' ');
  line = line.substr(0, 18) + line.substr(34);
  line.resize(80, ' ');
}

// The angle is rounded before the test, so 0.4 still counts as Y while 90 gives Z.
char direction_letter(float angle) { return round_half_away(angle) == 0 ? 'Y' : 'Z'; }

std::string side_name(int side, int P) {
  if (side < 1) return std::string(16, ' ');
  return framework::msktxt(side + P);
}

void record(int code, int sub_code, int& status, int length = 1, std::string_view text = " ") {
  framework::Zeilzn(code, sub_code, status, length, text);
}

// The head of a plate or part table: the opening record, the column names
// (text line 1 of the mask) and their units (line 1 + decimals code), the
// record under them.
void table_head(int& status) {
  framework::Txtsch(0);
  record(13, 0, status);
  framework::Txtsch(1);
  framework::Txtsch(quer_psk.decimals_code + 1);
  framework::Txtsch(0);
  record(14, 0, status);
}

// Holes of a rolled-profile section (mask 11).
void rolled_holes(const Qsteil& p, int kind, int& status) {
  framework::rdmsk(listing_mask_file, 11);
  if (p.hole_count <= 0) return;
  const int dc = quer_psk.decimals_code;
  const float f = quer_psk.length_factor;
  framework::Txtsch(0);
  record(9, 5, status);
  framework::Txtsch(1);
  framework::Txtsch(0);
  record(13, 0, status);
  std::string heading = framework::msktxt(2);
  std::string units = framework::msktxt(dc + 2);
  heading.resize(80, ' ');
  units.resize(80, ' ');
  if (kind == 4) {
    const std::string tube = framework::msktxt(21) + std::string(80, ' ');
    heading.replace(6, 6, tube.substr(0, 6));
    drop_side_column(heading);
    units.replace(8, 5, tube.substr(6, 5));
    drop_side_column(units);
  }
  framework::Wprint(heading);
  framework::Wprint(units);
  framework::Txtsch(0);
  record(14, 0, status);
  // Mask parameter kind + 3 tells where the side names of this profile shape begin, so shape 1
  // reads parameter 4. Mask 14 keeps the same offsets one place further on, because plates come
  // first there.
  const int P = framework::mskpar(kind + 3);
  for (int j = 1; j <= std::min(p.hole_count, max_holes); ++j) {
    const QsLoch& h = p.holes[static_cast<std::size_t>(j - 1)];
    // A tube's hole position is an angle and is printed unscaled; only its diameter takes the
    // length factor. The other shapes scale both.
    if (kind == 4) framework::Wprint(formatted(dc + 21, {std::int32_t{j}, h.position, h.diameter * f}));
    else framework::Wprint(formatted(dc + 5, {std::int32_t{j}, side_name(h.side, P), h.position * f, h.diameter * f}));
  }
  record(15, 0, status);
}

// Plate table of a plate section and its holes (mask 12).
void plate_table(const Qseintrag& e, int& status) {
  const int dc = quer_psk.decimals_code;
  const float f = quer_psk.length_factor;
  framework::rdmsk(listing_mask_file, 12);
  table_head(status);
  bool holes = false;
  for (int i = 1; i <= e.plate_count; ++i) {
    // Plates sit in parts[1] to parts[plate_count]; parts[0] belongs to the rolled profile of a W
    // section.
    const Qsteil& p = e.parts[static_cast<std::size_t>(i)];
    framework::Wprint(formatted(dc + 4, {std::int32_t{i}, p.values[2] * f, p.values[3] * f, p.values[0] * f,
                                         p.values[1] * f, std::string(1, direction_letter(p.values[4]))}));
    if (p.hole_count > 0) holes = true;
  }
  record(15, 0, status);
  if (!holes) return;
  framework::Txtsch(0);
  record(9, 6, status);
  framework::Txtsch(8);
  framework::Txtsch(0);
  record(13, 0, status, 0, " ");
  framework::Txtsch(9);
  framework::Txtsch(dc + 9);
  framework::Txtsch(0);
  record(14, 0, status);
  for (int i = 1; i <= e.plate_count; ++i) {
    const Qsteil& p = e.parts[static_cast<std::size_t>(i)];
    for (int j = 1; j <= std::min(p.hole_count, max_holes); ++j) {
      const QsLoch& h = p.holes[static_cast<std::size_t>(j - 1)];
      std::string line = formatted(dc + 12, {std::int32_t{i}, std::int32_t{j}, h.position * f, h.diameter * f});
      // The plate number appears on the first hole row of each plate only; later rows have it
      // blanked.
      if (j > 1) blank(line, 1, 5);
      framework::Wprint(line);
    }
  }
  record(15, 0, status);
}

// Part table of a composite section (mask 13) and its holes (mask 14).
void part_table(int s, const Qseintrag& e, int& status) {
  const int dc = quer_psk.decimals_code;
  const float f = quer_psk.length_factor;
  framework::rdmsk(listing_mask_file, 13);
  table_head(status);
  bool holes = false;
  for (int j = 1; j <= e.part_count; ++j) {
    // Parts of a composite section start at parts[13], after the slots used for the rolled profile
    // and the plates, so part 1 is index 13.
    const Qsteil& p = e.parts[static_cast<std::size_t>(j + 12)];
    const bool plate = p.profile_type == 0;
    std::string line =
        formatted(dc + 4, {std::int32_t{j}, std::string(plate ? "B" : "W"), p.name.str(), p.values[2] * f,
                           p.values[3] * f, std::int32_t{round_half_away(p.values[4])}, p.values[0] * f,
                           p.values[1] * f, std::string(1, direction_letter(p.values[4]))});
    // One format serves both kinds of part, and the columns that do not apply are wiped
    // afterwards: 11 to 26 and 44 to 46 for a plate, everything from 47 on for a profile. These
    // columns must follow any change to the row formats in mask 13.
    if (plate) {
      blank(line, 11, 26);
      blank(line, 44, 46);
    } else {
      blank(line, 47, 80);
    }
    framework::Wprint(line);
    if (p.hole_count > 0) holes = true;
  }
  record(15, 0, status);
  if (!holes) return;
  // Mask 14 replaces mask 13 here, so all part rows have to be printed before this point.
  framework::rdmsk(listing_mask_file, 14);
  framework::Txtsch(0);
  record(9, 6, status);
  framework::Txtsch(1);
  framework::Txtsch(0);
  record(13, 0, status, 0, " ");
  framework::Txtsch(2);
  framework::Txtsch(dc + 2);
  framework::Txtsch(0);
  record(14, 1, status);
  for (int j = 1; j <= e.part_count; ++j) {
    const Qsteil& p = e.parts[static_cast<std::size_t>(j + 12)];
    if (p.hole_count <= 0) continue;
    std::string format = framework::msktxt(dc + 5);
    // Kind 0 stands for a plate, which has no profile record; a rolled part gets its shape code
    // from the buffer below.
    int kind = 0;
    if (p.profile_type != 0) {
      // Each section owns 21 consecutive records: the first for the section's own profile, the
      // following ones for its parts. Part 3 of section 2 is therefore record 42 - 20 + 3 = 25,
      // and section 3 begins at 43.
      Pr_tmp(temporary_unit, 2, 21 * s - 20 + j);
      kind = profil_com.codes[2];
    }
    const int P = framework::mskpar(kind + 4);
    for (int k = 1; k <= std::min(p.hole_count, max_holes); ++k) {
      const QsLoch& h = p.holes[static_cast<std::size_t>(k - 1)];
      float position = h.position * f;
      std::string hole_format = format;
      if (kind == 4) {
        // The angle of a tube hole is listed as stored, without decimals.
        position = h.position;
        // Column 28 of the untrimmed format text has to be the decimals digit of the position
        // item. The change is made on a copy for each hole, so the format taken from the mask
        // stays as it was.
        if (hole_format.size() >= 28) hole_format[27] = '0';
      }
      std::string line = formatted_with(
          hole_format, {std::int32_t{j}, std::int32_t{k}, side_name(h.side, P), position, h.diameter * f});
      if (k > 1) blank(line, 1, 7);
      framework::Wprint(line);
    }
  }
  record(15, 0, status);
}

// The section picture as a numbered metafile of the position (mask 15).
void picture(int s, char type, int& status) {
  framework::rdmsk(listing_mask_file, 15);
  framework::Txtsch(0);
  record(9, 15, status);
  record(30, 0, status, 27, framework::msktxt(1));
  framework::Txtsch(0);
  platform::Text<14> name;
  platform::Text<80> path;
  int unit = 0, path_length = 0;
  // Pofnz supplies the name, path and unit of the metafile. The path goes to Fenster to open the
  // drawing, the name into the listing record that refers to it.
  framework::Pofnz(0, name, 0, unit, status, path, path_length);
  // Cells from column 0 to 80 and row 0 to 25 - 13 = 12, as a listing picture. It comes before
  // Fenster, which fits the extents into this window.
  Winini(0, 0, 13, 0, 2);
  int kind = type == 'W' ? 1 : (type == 'S' ? 2 : 3);
  float Ymax = 0, Vmax = 0, Ymin = 0, Vmin = 0;
  Qsgrenz(s, Ymax, Vmax, Ymin, Vmin, kind);
  Fenster(path.view(), path_length, unit, 0, Ymin, Ymax, Vmin, Vmax);
  // Mode 2 draws into the metafile Fenster has just opened, and axis flag 0 adds the axis cross
  // and centroid mark. Metend must follow the last drawing call.
  if (type == 'W') Psk_wzei(s, 2, 0);
  else if (type == 'S') Psk_szei(s, 2, 0);
  else Psk_vzei(s, 2, 0);
  framework::Metend();
  // The fourth argument is the length of the text after it, here 11 and then 15 characters, and
  // has to change together with the text.
  record(27, 15, status, 11, "80 6 8 12 0");
  record(27, 5, status, 15, "1 12 79 1 25 80");
  record(27, 99, status);
  record(24, 12, status);
  record(25, 0, status, 11, name.view().substr(0, 11));
}

}  // namespace

// Psk_i:
//  1. mask 10, an empty line; the block record (sub-code 1 for a rolled
//     profile, 6 for the others, 2 more for section 1);
//  2. section 1 also gets the heading record;
//  3. "pr_tmp.tmp" opened; the section line by type and link number;
//  4. the holes of a rolled profile, the plate table of a plate section,
//     the part table of a composite section, each with its holes;
//  5. with picture flag 1 the picture; "pr_tmp.tmp" closed.
void Psk_i(const int& s, int& status, const int& picture_flag, const int& link_number) {
  // A number outside 1 to 16 writes nothing and leaves status untouched.
  if (s < 1 || s > 16) return;
  const Qseintrag& e = quer_psk.sections[static_cast<std::size_t>(s - 1)];
  const char type = e.type_letter;
  framework::rdmsk(listing_mask_file, 10);
  framework::Txtsch(0);
  // For example, a rolled profile as section 1 gets 1 + 2 = 3, a plate section as section 3 gets
  // 6.
  record(9, (type == 'W' ? 1 : 6) + (s == 1 ? 2 : 0), status);
  if (s == 1) {
    record(30, 0, status, 21, framework::msktxt(1));
    framework::Txtsch(0);
  }
  framework::Openan(temporary_unit, status, 12, temporary_file, framework::open_unknown, framework::form_unformatted,
                    framework::access_direct, temporary_record_length, 0);
  framework::rdmsk(listing_mask_file, 10);
  const bool linked = link_number != 0;
  // The texts of the items live until the line is written.
  std::string name;
  int line = 0;
  if (type == 'W') {
    // A name beginning with "auto" is printed with the profile's family name in front, which needs
    // the section's record in the buffer. The combined text is padded or cut to 22 columns.
    if (e.w_name.view().substr(0, 4) == "auto") {
      Pr_tmp(temporary_unit, 2, 21 * s - 20);
      std::string family = profil_com.family_name.str();
      family.resize(static_cast<std::size_t>(std::max(framework::Lentri(10, family), 0)));
      name = family + " " + e.w_name.str();
      name.resize(22, ' ');
      line = linked ? 9 : 8;
    } else {
      name = e.w_name.str();
      line = linked ? 5 : 2;
    }
  } else if (type == 'S') {
    name = e.s_name.str();
    line = linked ? 6 : 3;
  } else {
    name = e.g_name.str();
    line = linked ? 7 : 4;
  }
  platform::OutItems items;
  // The order of items must match the chosen format: the link number first if there is one, then
  // the name, then for a rolled profile its whole-degree angle. The linked formats for ordinary
  // names lie three lines after the unlinked ones, 5 to 7 against 2 to 4.
  if (linked) items.emplace_back(std::int32_t{link_number});
  items.emplace_back(name);
  if (type == 'W') items.emplace_back(std::int32_t{round_half_away(e.parts[0].values[4])});
  // This has to be written while mask 10 is current; the table routines below load masks of their
  // own.
  framework::Wprint(formatted(line, items));
  if (type == 'W') {
    // Loaded here in any case, because the branch for ordinary names above has not read the record
    // and rolled_holes needs the shape code.
    Pr_tmp(temporary_unit, 2, 21 * s - 20);
    rolled_holes(e.parts[0], profil_com.codes[2], status);
  } else if (type == 'S') {
    plate_table(e, status);
  } else if (type == 'G') {
    part_table(s, e, status);
  }
  if (picture_flag == 1) picture(s, type, status);
  // The result of closing goes into a local, so status keeps what the earlier calls left in it.
  int closed = 0;
  framework::Closan(temporary_unit, closed);
}

// Prbema: the dimension line at the world x scale, its label centred above
// a horizontal line or left of any other.
void Prbema(const float& L, const float& x, const float& y, const float& dx, const float& dy, const float& a,
            const int& n, std::string_view text) {
  // The length is scaled to plot units first, because the offsets dx, dy and the label shifts are
  // plot units while L, x and y are world values.
  const float Lp = metcom.scale_x * L;
  const framework::PlotPoint P = framework::Mwtran(x, y);
  framework::Mmasli({Lp}, 1, P.x + dx, P.y + dy, a, 1.0f, 0, 0, 0);
  framework::Mmove(P.x + dx, P.y + dy);
  // Each character is taken as 3.81 units wide. On a horizontal line of 40 units, "ys" is 7.62
  // wide and starts (40 - 7.62) / 2 = 16.19 along and 2 above. A label wider than its line gets a
  // negative shift and overhangs equally at both ends.
  const float W = static_cast<float>(n) * 3.81f;
  if (framework::Sgntol(a) == 0) framework::Mimove((Lp - W) / 2, 2.0f);
  else framework::Mimove(-W - 2.0f, (Lp - 3.81f) / 2);
  framework::Mcsize(1.5f, 1.5f, 0);
  framework::Mcplot(text.substr(0, static_cast<std::size_t>(std::max(n, 0))), n, 0, "", 0);
}

namespace {

// One dimension line: length, x and y are in world units of the corner frame, dx and dy in plot
// units, the angle in radians. The text pointer is not owned; string literals are used here.
struct Label {
  const char* text;
  float length, x, y, dx, dy, angle;
};

void draw_labels(const std::vector<Label>& labels) {
  for (const Label& l : labels) {
    const std::string t = l.text;
    Prbema(l.length, l.x, l.y, l.dx, l.dy, l.angle, static_cast<int>(t.size()), t);
  }
}

// The labelled dimensions of the profile picture in the corner frame of the
// profile (x from the left edge, y upward from the bottom edge).
void profile_labels(int kind, const Masse& m) {
  // The directions are -135, 45, -45 and 90 degrees. Radius labels start at the centre of the
  // rounding and run at a slant towards the arc.
  const float down = -2.35619f, right_up = 0.785398f, right_down = -0.785398f, vertical = 1.5708f;
  std::vector<Label> own;
  switch (kind) {
    case 1: {
      own.push_back({"s", m.D5, m.D1 - m.D5 / 2, m.D2, 0, 5, 0});
      // With sloping flanges the outer quarter of the width is marked: for a width of 100 the line
      // runs from 75 to 100.
      if (framework::Sgntol(m.D10) == 1) own.push_back({"b/4", m.D3 / 4, 3 * m.D3 / 4, m.D4, 0, 5, 0});
      break;
    }
    case 2: {
      // H and T of the channel drawing: the root and toe tangent heights.
      const float alpha = std::atan(m.D10), beta = 1.5707964f - alpha;
      // D6 is the flange thickness at distance D9 from the tip, so the tip itself has D6 - D10 *
      // D9: 10 - 0.08 * 50 = 6. g is the horizontal run from the tip to where the root rounding
      // meets the sloping face.
      const float tf = m.D6 - m.D10 * m.D9, o = m.D3 - m.D5, g = o - (1 - std::sin(alpha)) * m.D7;
      const float T2 = tf - std::tan(beta / 2) * m.D8;
      // H2 is the height of the centre of the root rounding and T2 the depth where the toe
      // rounding leaves the tip face. Without slope they reduce to tf + r1 and tf - r2.
      const float H2 = std::cos(alpha) * m.D7 + std::tan(alpha) * g + tf;
      own.push_back({"r1", m.D7, m.D5 + m.D7, H2, 0, 0, down});
      own.push_back({"r2", m.D8, m.D3 - m.D8, m.D4 - T2, 0, 0, right_down});
      own.push_back({"s", m.D5, 0, m.D2, 0, 5, 0});
      own.push_back({"b1", m.D9, m.D3 - m.D9, m.D4, 0, 5, 0});
      break;
    }
    case 3:
      own.push_back({"r1", m.D7, m.D5 + m.D7, m.D6 + m.D7, 0, 0, down});
      own.push_back({"r2", m.D8, m.D3 - m.D8, m.D6 - m.D8, 0, 0, right_up});
      own.push_back({"s", m.D5, 0, m.D4 / 2, 0, 5, 0});
      own.push_back({"t", m.D6, m.D3, 0, 8, 0, vertical});
      break;
    case 6:
      if (framework::Sgntol(m.D10) == 1) own.push_back({"b/4", m.D3 / 4, 3 * m.D3 / 4, m.D4, 0, 5, 0});
      // The centroid distance of this shape is measured from the top edge, so the line begins at
      // D4 - D2 and ends at D4.
      own.push_back({"zs", m.D2, 0, m.D4 - m.D2, -5, 0, vertical});
      own.push_back({"h", m.D4, m.D3, 0, 12, 0, vertical});
      own.push_back({"s", m.D5, (m.D3 - m.D5) / 2, m.D4 / 2, 0, 0, 0});
      if (framework::Sgntol(m.D11) == 1) own.push_back({"h/2", m.D4 / 2, 0, 0, -5, 0, vertical});
      break;
    case 7:
      own.push_back({"r1", m.D7, m.D3 - m.D5 - m.D7, m.D4 - m.D6 - m.D7, 0, 0, right_up});
      own.push_back({"r2", m.D8, 2 * m.D3 - m.D5 - m.D8, m.D6 - m.D8, 0, 0, right_up});
      // The two flanges overlap by the web thickness, which makes the shape 2 * D3 - D5 wide. The
      // lower flange begins at D3 - D5, and the height line stands at the far right edge.
      own.push_back({"b", m.D3, m.D3 - m.D5, 0, 0, -8, 0});
      own.push_back({"h", m.D4, 2 * m.D3 - m.D5, 0, 12, 0, vertical});
      own.push_back({"s", m.D5, m.D3 - m.D5, m.D4 / 2, 0, 5, 0});
      break;
    default: break;
  }
  draw_labels(own);
  std::vector<Label> shared;
  shared.push_back({"ys", m.D1, 0, m.D4, 0, 5, 0});
  // The exclusions below match the switch above: a shape that placed its own zs, b, h or t there
  // must not get the shared one as well.
  if (kind != 6) shared.push_back({"zs", m.D2, 0, 0, -5, 0, vertical});
  if (kind != 7) shared.push_back({"b", m.D3, 0, 0, 0, -8, 0});
  if (kind != 6 && kind != 7) shared.push_back({"h", m.D4, m.D3, 0, 12, 0, vertical});
  if (kind != 3 && kind != 4 && kind != 5) shared.push_back({"t", m.D6, m.D3, m.D4 - m.D6, 8, 0, vertical});
  if (kind == 4 || kind == 5) {
    shared.push_back({"s", m.D5, 0, m.D4 / 2, 0, 0, 0});
    shared.push_back({"t", m.D6, m.D3 / 2, m.D4 - m.D6, 0, 0, vertical});
  }
  if (kind == 1 || kind == 6) {
    // H and T of the I-section drawing (the root and toe tangent heights),
    // k the web-toe distance of the T-section drawing.
    const float alpha = std::atan(m.D10), beta = 1.5707964f - alpha;
    // Here D6 applies a quarter of the width in from the tip: 12 - 100 / 4 * 0.14 = 8.5 at the
    // tip. o is the overhang on one side of the web, hence the division by 2.
    const float tf = m.D6 - m.D3 / 4 * m.D10, o = (m.D3 - m.D5) / 2, g = o - (1 - std::sin(alpha)) * m.D7;
    // S is 0 for parallel flanges, which drops the toe term so that T1 equals the flange
    // thickness.
    const float S = framework::Sgntol(m.D10) == 1 ? 1.0f : 0.0f;
    const float T1 = tf - S * std::tan(beta / 2) * m.D8;
    const float H1 = std::cos(alpha) * m.D7 + std::tan(alpha) * g + tf;
    shared.push_back({"r1", m.D7, m.D1 - m.D5 / 2 - m.D7, m.D4 - H1, 0, 0, right_up});
    if (m.D8 > 0.0001f) shared.push_back({"r2", m.D8, m.D3 / 2 + m.D1 - m.D8, m.D4 - T1, 0, 0, right_down});
    if (m.D9 > 0.0001f) {
      const float gw = (1.5707964f - std::atan(m.D11)) / 2;
      // Half the web thickness at the free end, less the tangent length of the rounding r3. D5
      // holds at half height, so with D5 = 10, D4 = 100 and D11 = 0.02 the half thickness there is
      // 5 - 1 = 4.
      const float k = m.D5 / 2 - m.D4 / 2 * m.D11 - std::tan(gw) * m.D9;
      shared.push_back({"r3", m.D9, k + m.D1, m.D9, 0, 0, right_down});
    }
  }
  draw_labels(shared);
}

}  // namespace

// Pr_help:
//  1. the profile of the record into the profile buffer;
//  2. mask 9 read and drawn;
//  3. the profile name; from row 8 the values 10 to 21 that are not zero,
//     closed up (10 as the principal-axis angle, 11 to 19 in mm, 20 and 21
//     as whole percent);
//  4. the picture: the shape at its centroid with the axis arrows and the
//     labelled dimensions.
void Pr_help(const int& unit, const int& record_number, std::string& work_line, std::string_view mask_file) {
  // Everything below reads the profile buffer this call fills: name, shape code and values.
  Pr_tmp(unit, 2, record_number);
  const int kind = profil_com.codes[2];
  framework::rdmsk(mask_file, 9);
  work_line = formatted(1, {profil_com.profile_name.str()});
  framework::Lmprin(17, 18, 7, 4, 26, work_line, 1);
  int row = 8;
  const auto& v = profil_com.values;
  for (int i = 10; i <= 21; ++i) {
    const float value = v[static_cast<std::size_t>(i - 1)];
    // A zero value is skipped without advancing row, so the printed list has no gaps.
    if (std::fabs(value) < 1e-35f) continue;
    const int line = (i == 19 && kind == 2) ? 14 : i - 8;
    if (i == 10) {
      const float d = v[5] - v[4];
      // Half the arc tangent of 2 * value / d, in degrees: value 1 and d = 2 give 22.5. When d
      // vanishes the quotient is undefined and the limit of 45 is used.
      const float angle = std::fabs(d) < 1e-35f ? 45.0f : std::atan(2 * value / d) / 2 * 180 / 3.1415927f;
      work_line = formatted(line, {angle});
    } else if (i <= 19) {
      work_line = formatted(line, {value * 1000});
    } else {
      // The cast cuts off decimals and does not round, so 12.9 is shown as 12.
      work_line = formatted(line, {std::int32_t{static_cast<std::int32_t>(value)}});
    }
    framework::Lmprin(17, 18, 7, row, 26, work_line, 1);
    ++row;
  }
  const Masse m = Prmasse(v, kind);
  framework::Metini(0, " ", 0, 35, 8, 4, 3);
  float ymin = 0, ymax = m.D12, zmin = 0, zmax = m.D4;
  // Qswelt sets the world window and may change the four limits. It has to run before the arrows,
  // Mwtran and the labels, which all take world points.
  Qswelt(ymin, ymax, zmin, zmax, 0);
  Qs_zeihl(m.D1, m.D13, 1, 1);
  // The shape routines take their reference point in plot units, so the centroid is converted once
  // and handed to whichever one matches the shape code.
  const framework::PlotPoint P = framework::Mwtran(m.D1, m.D13);
  switch (kind) {
    case 1: Pr_1_typ(m.D3, m.D4, m.D5, m.D6, m.D7, m.D8, m.D10, P, 0); break;
    case 2: Pr_2_typ(m.D1, m.D3, m.D4, m.D5, m.D6, m.D7, m.D8, m.D9, m.D10, P, 0); break;
    case 3: Pr_3_typ(m.D1, m.D2, m.D3, m.D4, m.D5, m.D7, m.D8, P, 0); break;
    case 4: Pr_4_typ(m.D3, m.D5, P); break;
    case 5: Pr_5_typ(m.D3, m.D4, m.D5, m.D6, m.D7, m.D8, P, 0); break;
    case 6: Pr_6_typ(m.D2, m.D3, m.D4, m.D5, m.D6, m.D7, m.D8, m.D9, m.D10, m.D11, P, 0); break;
    case 7: Pr_7_typ(m.D3, m.D4, m.D5, m.D6, m.D7, m.D8, P, 0); break;
    default: break;
  }
  profile_labels(kind, m);
}

}  // namespace section
