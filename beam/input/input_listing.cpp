/*
 * Writes the printed listing of the beam input as a series of text lines and control records.
 * Kavoi drives it: in mode 1 it first reads the work file into strein, otherwise it takes strein
 * as it stands; then come Kavoi1 for sections and system, Kavoi2 for the loads, the sketches, and
 * Kavoi2 for the actions. The table functions load a listing mask, write the head, call
 * rows_start, write the rows and close with record 15. Text lines and parameters come from the
 * mask loaded last, so they depend on the listing_mask call before them. Unit words pick among
 * neighbouring text lines.
 */
#include "beam/input/input_listing.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "beam/input/column_springs.h"
#include "beam/input/kavol.h"
#include "beam/input/loads.h"
#include "beam/input/sketch_numbers.h"
#include "beam/input/st_bd.h"
#include "beam/input/strein_words.h"
#include "beam/input/system_sketch.h"
#include "framework/core/file_open.h"
#include "framework/core/mask_header.h"
#include "framework/core/metafile_writer.h"
#include "framework/core/print_list.h"
#include "framework/core/program_start.h"
#include "framework/core/text_utils.h"
#include "framework/window/buttons_frames.h"
#include "framework/window/mask_reader.h"
#include "framework/window/text_cells.h"
#include "incl/commal.h"
#include "platform/records/records.h"
#include "platform/system/codepage.h"
#include "positions/batch_window.h"
#include "positions/bind_table.h"
#include "positions/load_printout.h"
#include "positions/load_transfer_fields.h"
#include "section/section_listing.h"
#include "section/section_table.h"

namespace beam {
namespace {

using platform::OutItems;

// Counts from strein are held within the limit the caller names, so a wrong count cannot lead a
// loop past the records.
int count(istr::Word k, int most) { return std::clamp(word(strein, k), 0, most); }

// The progress window of the listing: the input program's list window or
// the batch window of the result program.
struct Progress {
  int mode;
  std::string title;
  void show(const std::string& text) const {
    if (mode == 1) {
      int line = 2;
      framework::Listwin(st_bd.input_mask_file, 250, text, line);
    } else {
      positions::Berwin0(title, text);
    }
  }
};

void record(int code, int sub_code) {
  int unused = 0;
  framework::Zeilzn(code, sub_code, unused, 1, " ");
}

void heading_record(const std::string& text) {
  const std::string t(framework::trim_blanks(text));
  int unused = 0;
  framework::Zeilzn(30, 0, unused, static_cast<int>(t.size()), t);
}

void listing_mask(int n) { framework::rdmsk(st_bd.listing_mask_file, n); }

// The first characters of |text| into |line| from column |column| on.
void place(std::string& line, int column, std::string_view text, int last_column = 80) {
  line.resize(80, ' ');
  for (std::size_t n = 0; n < text.size(); ++n) {
    const int c = column + static_cast<int>(n);
    // Columns count from 1, and characters outside 1 to last_column are dropped, not wrapped. With
    // column 79 and last column 80, "abc" leaves "ab".
    if (c < 1 || c > last_column) continue;
    line[static_cast<std::size_t>(c - 1)] = text[n];
  }
}

// Both end columns are included. The tables format a whole row and then blank the parts that do
// not apply, which keeps the remaining columns in place.
void blank(std::string& line, int from, int to) {
  line.resize(80, ' ');
  for (int c = std::max(from, 1); c <= std::min(to, 80); ++c) line[static_cast<std::size_t>(c - 1)] = ' ';
}

// An 80-character line written with |format| (a text line of the mask,
// parentheses included).
std::string row(const std::string& format, const OutItems& items) {
  std::string line(80, ' ');
  platform::write_internal(line, framework::trim_blanks(format), items);
  return line;
}

// Text line n of the current mask with text line m placed from column p.
std::string joined(int n, int m, int p) {
  std::string line = framework::msktxt(n);
  // Trailing blanks of line m are cut first, as they would erase the text of line n behind the
  // insertion.
  place(line, p, framework::trim_right_blanks_and_nul(framework::msktxt(m)));
  return line;
}

// The head of a table: the empty line, the block record, the heading,
// the empty line and the record before the column head.
void table_start(int block) {
  framework::Txtsch(0);
  record(9, block);
  Listtext(1);
  framework::Txtsch(0);
  record(13, 0);
}

// Record 14 stands between the column head and the rows; each caller ends its rows with record 15.
void rows_start() {
  framework::Txtsch(0);
  record(14, 0);
}

// The text line 9 + k of the kind letter of a detail: k its place in
// |letters|; a letter that is none of them has no text.
std::string kind_text(char letter, std::string_view letters) {
  const std::size_t k = letters.find(letter);
  if (letter == '\0' || k == std::string_view::npos) return std::string(16, ' ');
  return framework::msktxt(10 + static_cast<int>(k));
}

// ---- general data, system and details ----------------------------------

void general_data() {
  listing_mask(10);
  framework::Txtsch(0);
  framework::Wprint(row(framework::msktxt(1), {word(strein, rstr::angle)}));
  framework::Txtsch(word(strein, istr::calculation_variant) + 3);
  framework::Txtsch(0);
  // A grade word outside the table names no grade: its values are listed
  // as own values, never under the name of another grade.
  const bool own = word(strein, istr::steel_grade) < 1 || word(strein, istr::steel_grade) >= 7;
  framework::Wprint(row(framework::msktxt(6), {framework::msktxt(own ? 13 : word(strein, istr::steel_grade) + 6)}));
  if (own) {
    framework::Wprint(row(framework::msktxt(14), {word(strein, rstr::E) / 1000}));
    framework::Wprint(row(framework::msktxt(15), {word(strein, rstr::G) / 1000}));
    framework::Wprint(row(framework::msktxt(16), {word(strein, rstr::fy) / 1000}));
    framework::Wprint(row(framework::msktxt(17), {word(strein, rstr::fu) / 1000}));
    framework::Wprint(row(framework::msktxt(18), {word(strein, rstr::density)}));
    framework::Wprint(row(framework::msktxt(19), {word(strein, rstr::alpha_T)}));
  }
  framework::Wprint(row(framework::msktxt(21), {word(strein, rstr::stiffness_factor)}));
  if (!(word(strein, istr::calculation_variant) == 2 && word(strein, istr::deflection_check) == 1))
    framework::Wprint(row(framework::msktxt(22), {word(strein, rstr::gamma_M)}));
}

void cross_sections(int& status) {
  section::Qs_abmes(word(strein, rstr::dimension_factor));
  // Pictures are on for option 1, or for option 3 when the separate choice for sections, entry 2,
  // is set; sketches reads the same option with entry 3.
  const int pictures = nopt2(strein, 1) == 1 || (nopt2(strein, 1) == 3 && nopt2(strein, 2) == 1) ? 1 : 0;
  for (int s = 1; s <= count(istr::section_count, 16); ++s) {
    const int partner = strein.Qszuord[static_cast<std::size_t>(s - 1)][1];
    section::Psk_i(s, status, pictures, partner);
  }
}

void system_table() {
  listing_mask(20);
  framework::Txtsch(0);
  record(9, 5);
  std::string heading = framework::msktxt(9);
  place(heading, 35,
        row(framework::msktxt(word(strein, istr::length_unit) + 12),
            {word(strein, rstr::system_length) * word(strein, rstr::length_factor)}));
  heading_record(heading);
  framework::Txtsch(0);
  record(13, 0);
  // With field division 1 the lists of Y and X are not printed: the unit line and the rows are
  // blanked from column 27 on.
  const bool common = word(strein, istr::field_division) == 1;
  if (common) framework::Txtsch(5);
  else framework::Txtschb(3, 4);
  std::string units = framework::msktxt(word(strein, istr::length_unit) + 5);
  if (common) blank(units, 27, 80);
  framework::Wprint(units);
  rows_start();
  const int fields = count(istr::field_count, 10), list_2 = count(istr::segment_count_y, 10),
            list_1 = count(istr::segment_count_x, 10);
  // One row serves three lists, so the longest sets the number of rows. With separate lists of 3
  // fields, 1 segment of Y and 2 of X, row 2 blanks columns 27 to 46 and row 3 blanks 27 to 66.
  const int rows = std::max({fields, list_2, list_1});
  for (int r = 1; r <= rows; ++r) {
    const std::size_t i = static_cast<std::size_t>(r - 1);
    const Feldsatz& f = strein.Feld[i];
    std::int32_t n = r;
    std::string line = row(framework::msktxt(word(strein, istr::length_unit) + 9),
                           {n, f.length * word(strein, rstr::length_factor), f.elements, f.section, n,
                            strein.Abschn2[i].length * word(strein, rstr::length_factor), n,
                            strein.Abschn1[i].length * word(strein, rstr::length_factor)});
    if (r > fields) blank(line, 1, 26);
    if (r > list_2 || common) blank(line, 27, 46);
    if (r > list_1 || common) blank(line, 47, 66);
    framework::Wprint(line);
  }
  record(15, 0);
}

std::vector<float> first(const std::array<float, 2>& values, int n) {
  // The array holds two values, so a larger or negative count is cut to the range 0 to 2.
  return std::vector<float>(values.begin(), values.begin() + std::clamp(n, 0, 2));
}

void hinges() {
  const int fields = count(istr::field_count, 10), list_2 = count(istr::segment_count_y, 10),
            list_1 = count(istr::segment_count_x, 10);
  bool any = false;
  for (int i = 0; i < fields; ++i) any = any || strein.Feld[static_cast<std::size_t>(i)].Gelflag == 1;
  for (int i = 0; i < list_2; ++i) any = any || strein.Abschn2[static_cast<std::size_t>(i)].hinge_flag == 1;
  for (int i = 0; i < list_1; ++i) any = any || strein.Abschn1[static_cast<std::size_t>(i)].hinge_flag == 1;
  if (!any) return;
  listing_mask(21);
  table_start(5);
  framework::Txtsch(word(strein, istr::length_unit) + 1);
  rows_start();
  // first_row stays true until Kavoi1pos writes a row, so the direction letter stands once per
  // list; it is set again before Y and X.
  bool first_row = true;
  for (int i = 1; i <= fields; ++i) {
    const Feldsatz& f = strein.Feld[static_cast<std::size_t>(i - 1)];
    if (f.Gelflag == 1) Kavoi1pos('Z', i, first(f.Gelpos, f.Gelanz), first_row);
  }
  first_row = true;
  for (int i = 1; i <= list_2; ++i) {
    const Abschnsatz& a = strein.Abschn2[static_cast<std::size_t>(i - 1)];
    if (a.hinge_flag == 1) Kavoi1pos('Y', i, first(a.hinge_positions, a.hinge_count), first_row);
  }
  first_row = true;
  for (int i = 1; i <= list_1; ++i) {
    const Abschnsatz& a = strein.Abschn1[static_cast<std::size_t>(i - 1)];
    if (a.hinge_flag == 1) Kavoi1pos('X', i, first(a.hinge_positions, a.hinge_count), first_row);
  }
  record(15, 0);
}

// A detail table of the fields whose flag is set; |rows_of| writes the
// rows of one field (its first row keeps the field number).
template <typename Flag, typename Rows>
void detail_table(int mask, int block, Flag flag, Rows rows_of, int head_tail_line = 0, int head_tail_column = 0) {
  const int fields = count(istr::field_count, 10);
  bool any = false;
  for (int i = 0; i < fields; ++i) any = any || flag(strein.Feld[static_cast<std::size_t>(i)]) == 1;
  if (!any) return;
  listing_mask(mask);
  table_start(block);
  framework::Txtsch(2);
  // A head_tail_line above 0 names a text line with a second unit that is placed into the column
  // head; with the default 0 the head is printed as it is.
  if (head_tail_line > 0)
    framework::Wprint(joined(word(strein, istr::length_unit) + 2, head_tail_line, head_tail_column));
  else framework::Txtsch(word(strein, istr::length_unit) + 2);
  rows_start();
  for (int i = 1; i <= fields; ++i) {
    const Feldsatz& f = strein.Feld[static_cast<std::size_t>(i - 1)];
    // rows_of reads its formats from the mask loaded above, so it must leave that mask current for
    // the next field.
    if (flag(f) == 1) rows_of(i, f);
  }
  record(15, 0);
}

void detail_tables() {
  const float f6 = word(strein, rstr::length_factor);
  detail_table(
      22, 6, [](const Feldsatz& f) { return f.Vouflag; },
      [&](int i, const Feldsatz& f) {
        // A field has room for two of these details, and the count is clamped to that. In the
        // second row the field number is blanked, so both rows read as one field.
        for (int k = 0; k < std::clamp(f.Vouanz, 0, 2); ++k) {
          const std::size_t h = static_cast<std::size_t>(k);
          std::string line = row(framework::msktxt(word(strein, istr::length_unit) + 6),
                                 {std::int32_t{i}, kind_text(f.Voutyp[h], "ZUOB"), f.Voua[h] * f6, f.Voul[h] * f6,
                                  f.Vouint[h], f.Vouqa[h], f.Vouqe[h]});
          if (k > 0) blank(line, 1, 5);
          framework::Wprint(line);
        }
      });
  // Mask 23 is loaded here although detail_table loads it again, because its parameters 4 and 5
  // are needed to build the arguments of that call.
  listing_mask(23);
  const int p4 = framework::mskpar(4), p5 = framework::mskpar(5);
  detail_table(
      23, 6, [](const Feldsatz& f) { return f.Absflag; },
      [&](int i, const Feldsatz& f) {
        const std::string format =
            joined(word(strein, istr::length_unit) + 9, word(strein, istr::dimension_unit) + 12, p5);
        for (int k = 0; k < std::clamp(f.Absanz, 0, 2); ++k) {
          const std::size_t h = static_cast<std::size_t>(k);
          std::string line = row(format, {std::int32_t{i}, f.Absa[h] * f6, f.Absl[h] * f6,
                                          f.Absd[h] * word(strein, rstr::dimension_factor)});
          if (k > 0) blank(line, 1, 5);
          framework::Wprint(line);
        }
      },
      word(strein, istr::dimension_unit) + 5, p4);
  detail_table(
      24, 6, [](const Feldsatz& f) { return f.Sprflag; },
      [&](int i, const Feldsatz& f) {
        for (int k = 0; k < std::clamp(f.Spranz, 0, 2); ++k) {
          const std::size_t h = static_cast<std::size_t>(k);
          std::string line =
              row(framework::msktxt(word(strein, istr::length_unit) + 6),
                  {std::int32_t{i}, kind_text(f.Sprtyp[h], "ZUOB"), f.Spra[h] * f6, f.Sprl[h] * f6, f.Sprq[h]});
          if (k > 0) blank(line, 1, 5);
          framework::Wprint(line);
        }
      });
  detail_table(
      25, 6, [](const Feldsatz& f) { return f.Lochflag; },
      [&](int i, const Feldsatz& f) {
        for (int k = 0; k < std::clamp(f.Lochanz, 0, 2); ++k) {
          const std::size_t h = static_cast<std::size_t>(k);
          std::string line = row(framework::msktxt(word(strein, istr::length_unit) + 6),
                                 {std::int32_t{i}, kind_text(f.Lochtyp[h], "ZE"), f.Locha[h] * f6, f.Lochl[h] * f6});
          if (k > 0) blank(line, 1, 5);
          framework::Wprint(line);
        }
      });
}

void end_plates() {
  if (word(strein, istr::end_plate_count) <= 0) return;
  listing_mask(46);
  for (int i = 1; i <= count(istr::field_count, 10); ++i) {
    const Stirnsatz& p = strein.Stplatte[static_cast<std::size_t>(i - 1)];
    if (p.Vorh == 0) continue;
    framework::Txtsch(0);
    // The sub code is 7 instead of 6 when Ueberst adds a text line of its own below.
    record(9, p.Ueberst == 0 ? 6 : 7);
    heading_record(row(framework::msktxt(word(strein, istr::length_unit)),
                       {std::int32_t{i}, p.Xst * word(strein, rstr::length_factor)}));
    if (p.Ueberst > 0) framework::Txtsch(p.Ueberst + 5);
    framework::Txtsch(p.Sreihe + 9);
    framework::Txtsch(p.Svardo + 4);
    framework::Txtsch(p.Srund + 11);
    if (p.Schrart != 0) {
      // The bolt type's code stands in the line's list of codes: its two
      // characters are moved to column 33 and the rest of the list cut.
      std::string line = framework::msktxt(14);
      // Code 1 already stands at column 33; code 2 is taken from column 35 (2 * 2 + 31) and moved.
      // The clamp ends at 79 so that two characters stay within the 80 columns.
      const std::size_t from = static_cast<std::size_t>(std::clamp(2 * p.Schrart + 31, 33, 79) - 1);
      const std::string code = line.substr(from, 2);
      place(line, 33, code);
      blank(line, 35, 80);
      framework::Wprint(line);
    } else {
      framework::Txtsch(13);
    }
    framework::Wprint(row(framework::msktxt(15), {p.Dd * 1000}));
  }
}

// The rows of the supports of one level (y or z).
void support_rows(int level, int nodes, const SupportValues& values_1, const SupportValues& values_2, int mode) {
  const std::string format = joined(word(strein, istr::length_unit) + 8, 12, framework::mskpar(6));
  const auto& knoten = level == 3 ? strein.Knoten3 : strein.Knoten2;
  const auto& lager = level == 3 ? strein.Lager3 : strein.Lager2;
  // Level 3 is Z and any other level is treated as Y; the result values keep Y in place 0 and Z in
  // place 1. The callers pass one node more than the direction has fields.
  const std::size_t direction = level == 3 ? 1 : 0;
  for (int i = 1; i <= nodes; ++i) {
    const std::size_t n = static_cast<std::size_t>(i - 1);
    const Knotsatz& k = knoten[n];
    std::string line = row(format, {std::int32_t{i}, Laengsum(level, i - 1) * word(strein, rstr::length_factor),
                                    std::int32_t{k.support_type}, k.spring_1 / 1000, k.spring_2 / 1000});
    Kavoi1lag(line, k.support_type, k.spring_1, k.spring_2, 31, 40, mode, values_1[n][direction],
              values_2[n][direction], lager[n]);
    framework::Wprint(line);
  }
}

void supports(int mode, const SupportValues& values_1, const SupportValues& values_2) {
  listing_mask(30);
  framework::Txtsch(0);
  // Option 1 prints 20 further lines, texts 2 to 20 of mask 29 and an empty line, and the sub code
  // grows by the same 20.
  record(9, 6 + 20 * nopt3(strein, 1));
  Listtext(1);
  framework::Txtsch(0);
  if (nopt3(strein, 1) == 1) {
    listing_mask(29);
    framework::Txtschb(2, 20);
    framework::Txtsch(0);
  }

  listing_mask(31);
  const std::string head = joined(word(strein, istr::length_unit) + 1, 5, framework::mskpar(4));
  record(9, 4);
  record(13, 0);
  framework::Txtsch(18);
  framework::Wprint(head);
  rows_start();
  support_rows(3, count(istr::field_count, 10) + 1, values_1, values_2, mode);
  record(15, 0);

  framework::Txtsch(0);
  record(9, 4);
  record(13, 0);
  framework::Txtsch(1);
  framework::Wprint(head);
  rows_start();
  support_rows(2, count(istr::segment_count_y, 10) + 1, values_1, values_2, mode);
  record(15, 0);

  listing_mask(30);
  record(9, 4);
  record(13, 0);
  framework::Txtsch(2);
  framework::Wprint(joined(word(strein, istr::length_unit) + 2, 8, framework::mskpar(4)));
  rows_start();
  const std::string format =
      joined(word(strein, istr::length_unit) + 9, word(strein, istr::force_unit) + 12, framework::mskpar(5));
  for (int i = 1; i <= count(istr::segment_count_x, 10) + 1; ++i) {
    const Knotsatz& k = strein.Knoten1[static_cast<std::size_t>(i - 1)];
    const int t = k.support_type;
    // The springs are passed in the order 2, 1 here, the reverse of support_rows.
    std::string line = row(format, {std::int32_t{i}, Laengsum(1, i - 1) * word(strein, rstr::length_factor),
                                    std::int32_t{t}, k.spring_2 / 1000, k.spring_1 / 1000});
    // The beam axis: no force taken where the node slides.
    place(line, 31, k.ground_code == 1 ? "     0   " : "     1   ");
    // Where none of these types matches, the formatted spring value stays: type 5 gets 0 at column
    // 40 and keeps what the row has at column 49.
    if (t == 0 || t == 2 || t == 7) place(line, 40, "     1   ");
    if (t == 1 || t == 3 || t == 5) place(line, 40, "     0   ");
    if (t == 0 || t == 1 || t == 8) place(line, 49, "     1   ");
    if (t == 2 || t == 3 || t == 6) place(line, 49, "     0   ");
    framework::Wprint(line);
  }
  record(15, 0);
}

void columns() {
  const int nodes = count(istr::field_count, 10) + 1;
  bool any = false;
  for (int i = 0; i < nodes; ++i) any = any || strein.Knoten3[static_cast<std::size_t>(i)].support_type == 9;
  if (!any) return;
  listing_mask(40);
  table_start(6);
  framework::Txtsch(2);
  framework::Txtsch(word(strein, istr::length_unit) + 2);
  rows_start();
  for (int i = 1; i <= nodes; ++i) {
    const std::size_t n = static_cast<std::size_t>(i - 1);
    if (strein.Knoten3[n].support_type != 9) continue;
    const Lagersatz& c = strein.Lager3[n];
    const auto column_row = [&](int format_line, std::int32_t section, std::int32_t rigid, float L, float A, float I,
                                float E) {
      std::string line =
          row(framework::msktxt(format_line), {std::int32_t{i}, L * word(strein, rstr::length_factor), section,
                                               framework::msktxt(std::clamp(rigid, 0, 1) + 14), A, I, E});
      // A row with a section number shows that number and loses columns 38 to 80; a row without
      // one keeps the values passed in.
      if (section != 0) blank(line, 38, 80);
      framework::Wprint(line);
    };
    // A node may have both columns and then gives two rows, the one below first. They use
    // different text lines, 10 to 12 below and 7 to 9 above.
    if (c.below != 0)
      column_row(word(strein, istr::length_unit) + 9, c.section_below, c.rigid_below, c.length_below, c.area_below,
                 c.I_below, c.E_below);
    if (c.above != 0)
      column_row(word(strein, istr::length_unit) + 6, c.section_above, c.rigid_above, c.length_above, c.area_above,
                 c.I_above, c.E_above);
  }
  record(15, 0);
}

void extra_segment_lists() {
  if (word(strein, istr::extra_lists) != 1) return;
  listing_mask(26);
  framework::Txtsch(0);
  record(9, 7);
  Listtext(1);
  framework::Txtsch(0);
  record(9, 5);
  record(13, 0);
  framework::Txtsch(3 * std::clamp(word(strein, istr::extra_option_z), 0, 2) +
                    std::clamp(word(strein, istr::extra_option_y), 0, 2) + 2);
  framework::Txtschb(11, 12);
  rows_start();
  const int z_groups = count(istr::extra_groups_z, 10), y_groups = count(istr::extra_groups_y, 10);
  for (int i = 1; i <= std::max(z_groups, y_groups); ++i) {
    const auto& g = strein.Zusatz[static_cast<std::size_t>(i - 1)];
    const Zusatzsatz& z = g[1];
    const Zusatzsatz& y = g[0];
    std::string line = row(framework::msktxt(14), {std::int32_t{i}, z.first_field, z.last_field, z.value * 1000,
                                                   y.first_field, y.last_field, y.value * 1000});
    if (i > z_groups) blank(line, 6, 26);
    if (i > y_groups) blank(line, 36, 56);
    framework::Wprint(line);
  }
  record(15, 0);
}

// ---- loads and sketches -------------------------------------------------

void loads(int mode) {
  listing_mask(50);
  table_start(6);
  framework::Txtsch(2);
  std::string head =
      joined(word(strein, istr::length_unit) + 2, word(strein, istr::force_unit) + 5, framework::mskpar(4));
  // The parameters 6 and 7 bound the column of the dimension unit. Its text is cut to that width,
  // with 0 as the least, so that substr gets no negative count.
  const int p6 = framework::mskpar(6), p7 = framework::mskpar(7);
  place(head, p6,
        framework::msktxt(word(strein, istr::dimension_unit) + 17)
            .substr(0, static_cast<std::size_t>(std::max(p7 - p6 + 1, 0))),
        p7);
  framework::Wprint(head);
  rows_start();
  std::string format =
      joined(word(strein, istr::length_unit) + 10, word(strein, istr::force_unit) + 13, framework::mskpar(5));
  // The number format of the load values, Gcode(9), is set into the row format, so the decimals
  // follow the force unit, f8.2 for kN.
  place(format, framework::mskpar(8), strein.Gcode[8].view(), framework::mskpar(9));
  // In mode 1 a fixed text line stands for the self weight; otherwise the function held by
  // self_weight_lines writes the lines, and when none is set nothing is printed.
  if (word(strein, istr::self_weight) == 1 && mode == 1) framework::Txtsch(10);
  else if (word(strein, istr::self_weight) == 1 && self_weight_lines()) self_weight_lines()(mode, format);
  // Lwinit has to come before the Lwmarke calls of the rows, and Lwverwerfen after lw_ausg has
  // printed.
  positions::Lwinit(mode == 1 ? 0 : 1, 1, 50, 3);
  const float f5 = word(strein, rstr::dimension_factor), f6 = word(strein, rstr::length_factor),
              f8 = word(strein, rstr::force_factor);
  for (int i = 1; i <= count(istr::load_count, 50); ++i) {
    const Lastsatz& l = strein.Last[static_cast<std::size_t>(i - 1)];
    std::string line =
        row(format, {l.action, l.code, std::string_view(&l.kind, 1), l.reference_field, l.position * f6,
                     l.coordinate_1 * f5, l.coordinate_2 * f5, l.length * f6, l.value_1 * f8, l.value_2 * f8});
    // These kinds keep columns 46 to 55 and lose columns 38 to 44 and 57 to 80. Lwmarke works on a
    // copy of those ten characters, which is then put back into the line.
    if (l.kind == 'P' || l.kind == 'M' || l.kind == 'B') {
      blank(line, 57, 80);
      blank(line, 38, 44);
      std::string field = line.substr(45, 10);
      for (int k = 1; k <= 3; ++k) positions::Lwmarke(field, 10, 10, 1, i, k);
      line.replace(45, 10, field);
    } else if (l.kind == 't') {
      blank(line, 24, 37);
      blank(line, 47, 80);
      // The values of kind t are written again without the force factor, which would turn 20 into
      // 20000 when the unit is N.
      place(line, 47, row(framework::msktxt(17), {l.value_1, l.value_2}));
    }
    framework::Wprint(line);
  }
  record(15, 0);
  int printed = 0;
  positions::lw_ausg(printed, 1);
  positions::Lwverwerfen();
}

void actions() {
  listing_mask(60);
  table_start(6);
  // There are three layouts: variant 1 shows the factors 1 and 2, with the check on also 3 and 4;
  // variant 2 shows one pair, 3 and 4 with the check on, else 1 and 2. Head and rows have to
  // choose alike.
  const bool first_variant = word(strein, istr::calculation_variant) == 1;
  const bool further = word(strein, istr::deflection_check) == 1;
  if (!first_variant) framework::Txtsch(10);
  else if (further) framework::Txtschb(13, 14);
  else framework::Txtsch(2);
  rows_start();
  bool marked = false;
  for (int i = 1; i <= count(istr::action_count, 20); ++i) {
    const Einwsatz& e = strein.Einw[static_cast<std::size_t>(i - 1)];
    const char type = e.type.view()[0];
    const std::string type_text = framework::msktxt(type == 'G' ? 7 : type == 'Q' ? 8 : 9);
    std::string line;
    if (first_variant && further) {
      line = row(framework::msktxt(16), {e.number, e.name, type_text, e.factor_1, e.factor_2, e.factor_3, e.factor_4});
      if (type == 'G') {
        blank(line, 42, 46);
        blank(line, 52, 80);
      } else if (type == 'Q') {
        if (e.mark == 0) blank(line, 57, 80);
      } else {
        blank(line, 37, 80);
      }
    } else if (first_variant) {
      line = row(framework::msktxt(4), {e.number, e.name, type_text, e.factor_1, e.factor_2});
      if (type == 'G') blank(line, 47, 80);
      else if (type == 'Q') {
        if (e.mark == 0) blank(line, 55, 80);
      } else {
        blank(line, 40, 80);
      }
    } else {
      line = further ? row(framework::msktxt(12), {e.number, e.name, e.factor_3, e.factor_4})
                     : row(framework::msktxt(12), {e.number, e.name, e.factor_1, e.factor_2});
    }
    if (type == 'Q' && e.mark == 1) marked = true;
    framework::Wprint(line);
  }
  record(15, 0);
  if (first_variant) {
    // The number of combinations follows from the actions: a work file that
    // did not pass the loads step (a temporary save before it, or a beam
    // written by another program) holds no count.
    Kombanz();
    framework::Txtsch(0);
    framework::Wprint(row(framework::msktxt(marked ? 6 : 5), {word(strein, istr::combination_count)}));
  }
}

// One system sketch of the shown action Istr(51) into a new drawing file
// of the position, and its picture records.
void sketch(int mode, const Progress& progress) {
  const std::string label = Ss_ewtext();
  progress.show(std::string(framework::trim_blanks(label)));
  std::string heading(80, ' ');
  place(heading, 1, "Einwirkungsdefinition");
  place(heading, 27, label);
  framework::Txtsch(0);
  record(9, 25);
  heading_record(heading);

  int unit = 0;
  platform::Text<14> name;
  // Str_ze returns the name of the new drawing file. The drawing calls that follow belong to it
  // until Metend, and the picture records below then refer to the file by that name.
  Str_ze(1, unit, name);
  Ss_zei2();
  Str_vvf();
  Str_la();
  positions::Lwinit(mode == 1 ? 0 : 1, 1, 50, 3);
  Str_be();
  positions::Lwverwerfen();
  framework::Metend();

  int unused = 0;
  // The fourth argument is the length of the text and has to match it: 11 and then 15 characters
  // here.
  framework::Zeilzn(27, 15, unused, 11, "80 6 8 24 0");
  framework::Zeilzn(27, 5, unused, 15, "1 24 79 1 25 80");
  record(27, 99);
  record(24, 24);
  framework::Zeilzn(25, 0, unused, 11, name.view().substr(0, 11));
}

void sketches(int mode, const Progress& progress) {
  if (!(nopt2(strein, 1) == 1 || (nopt2(strein, 1) == 3 && nopt2(strein, 3) == 1))) return;
  // The sketch takes its action from this word, so the word is changed for each drawing and the
  // value found here is put back at the end.
  const int kept = word(strein, istr::sketch_action);
  for (int i = 1; i <= count(istr::action_count, 20); ++i) {
    // Option 9 makes a single sketch with the action word -1 and leaves the loop after it.
    if (nopt2(strein, 9) == 1) {
      word(strein, istr::sketch_action) = -1;
    } else {
      // Under option 3 an action is drawn when its own entry is set; action 1 has entry 2, since
      // supports reads entry 1.
      if (nopt2(strein, 1) == 3 && nopt3(strein, i + 1) == 0) continue;
      word(strein, istr::sketch_action) = strein.Einw[static_cast<std::size_t>(i - 1)].number;
    }
    sketch(mode, progress);
    if (nopt2(strein, 9) == 1) break;
  }
  word(strein, istr::sketch_action) = kept;
}

}  // namespace

void Listtext(int n) { heading_record(framework::msktxt(n)); }

// first_row belongs to the caller: the letter is printed with the first row of a list and blanked
// afterwards, the number with the first position of an entry. An empty list of positions writes
// nothing and leaves first_row as it was, so the letter goes to the next entry that has a row.
void Kavoi1pos(char letter, int number, const std::vector<float>& positions, bool& first_row) {
  for (std::size_t k = 0; k < positions.size(); ++k) {
    std::string line =
        row(framework::msktxt(word(strein, istr::length_unit) + 5),
            {std::string_view(&letter, 1), std::int32_t{number}, positions[k] * word(strein, rstr::length_factor)});
    if (!first_row) blank(line, 4, 4);
    if (k > 0) blank(line, 16, 17);
    first_row = false;
    framework::Wprint(line);
  }
}

// Settles both stiffness columns of a support row. The type decides on 1 or 0 first, a spring of
// zero gives 0, and otherwise the number already in the line stays. Type 5 with spring_2 = 0 thus
// shows 0 in both columns.
void Kavoi1lag(std::string& line, int type, float spring_1, float spring_2, int column_1, int column_2, int mode,
               float value_1, float value_2, const Lagersatz& columns) {
  line.resize(80, ' ');
  const bool zero_1 = framework::Sgntol(spring_1) == 0;
  const bool zero_2 = framework::Sgntol(spring_2) == 0;
  if (type == 0 || type == 2 || type == 7) place(line, column_1, "     1   ");
  else if (type == 1 || type == 3 || type == 5 || zero_1) place(line, column_1, "     0   ");
  if (type == 0 || type == 1 || type == 8) place(line, column_2, "     1   ");
  else if (type == 2 || type == 3 || type == 6 || zero_2) place(line, column_2, "     0   ");
  if (type != 9) return;

  // A column support: its stiffnesses from the columns below and above.
  const float axial = St_m4a(2, columns);
  const float rotational = St_m4a(1, columns);
  const std::string format = framework::msktxt(21);
  // Both stiffnesses have to be 0 or more to be printed. Each is cut to 9 characters, so with
  // columns 31 and 40 the first ends just before the second begins.
  if (axial >= 0 && rotational >= 0) {
    place(line, column_1, row(format, {axial}).substr(0, 9));
    place(line, column_2, row(format, {rotational}).substr(0, 9));
    return;
  }
  const bool by_section =
      (columns.below != 0 && columns.section_below != 0) || (columns.above != 0 && columns.section_above != 0);
  if (!by_section) return;
  if (mode == 1) {
    place(line, column_1, "   stiele");
    place(line, column_2, "   stiele");
  } else {
    // The passed values follow the numbering of St_m4a: value_2 goes to the axial column and
    // value_1 to the rotational one.
    place(line, column_1, row(format, {value_2}).substr(0, 9));
    place(line, column_2, row(format, {value_1}).substr(0, 9));
  }
}

void Kavoi1(int& status, int mode, const SupportValues& values_1, const SupportValues& values_2,
            const std::string& title, std::string& progress_text) {
  const Progress progress{mode, title};
  listing_mask(1);
  const std::string heading = framework::msktxt(std::clamp(word(strein, istr::load_code_scheme), 1, 4));
  const int p = std::clamp(framework::mskpar(4), 0, 40);
  framework::Potxa(status, 0, 1, p, heading);
  record(26, 0);

  general_data();
  cross_sections(status);
  progress_text = "Statisches System";
  progress.show(progress_text);
  system_table();
  hinges();
  detail_tables();
  end_plates();
  supports(mode, values_1, values_2);
  columns();
  extra_segment_lists();
}

SelfWeightLines& self_weight_lines() {
  // The object is created at the first call and kept, so a program can assign its function through
  // the returned reference before a listing runs.
  static SelfWeightLines lines;
  return lines;
}

void Kavoi2(int& /*status*/, int part, int mode) {
  // Part 1 writes the loads, any other part the actions. status is left untouched, so a code set
  // by Kavoi1 reaches the caller of Kavoi.
  if (part == 1) loads(mode);
  else actions();
}

void Kavoi(int& status, int mode, const SupportValues& values_1, const SupportValues& values_2) {
  if (mode == 1) {
    const int unit = commal.unit_work_files;
    int open_status = framework::caller_handles_missing;
    framework::Openan(unit, open_status, static_cast<int>(st_bd.work_file.size()), st_bd.work_file,
                      framework::open_unknown, framework::form_unformatted, framework::access_sequential, 0, 0);
    // The result starts with the open status, so a file that cannot be opened is reported by the
    // same test as a read error. An opened file is closed even when Kavol fails.
    ReadResult result{open_status, "ARB1"};
    if (open_status == 0) {
      result = Kavol(unit);
      int close_status = 0;
      framework::Closan(unit, close_status);
    }
    if (result.status != 0) {
      status = result.status;
      return;
    }
  }
  int clock = 1;
  framework::Lmgpma(1, 5, clock);
  const Progress progress{mode, "Formatierung Eingabedaten"};
  std::string progress_text = " ";
  if (mode == 1) {
    framework::Eas();
    int line = 0;
    framework::Listwin(st_bd.input_mask_file, 250, progress.title, line);
    progress.show(progress_text);
  } else {
    positions::Berwin(progress.title, progress_text);
  }
  progress_text = "Querschnittsdefinition";
  progress.show(progress_text);
  Kavoi1(status, mode, values_1, values_2, progress.title, progress_text);
  progress_text = "Einwirkungsdefinition";
  progress.show(progress_text);
  Kavoi2(status, 1, mode);
  // The sketches stand between the loads and the actions in the listing, which is why Kavoi2 is
  // called in two parts.
  sketches(mode, progress);
  Kavoi2(status, 2, mode);
}

}  // namespace beam
