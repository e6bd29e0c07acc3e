/*
 * Interprets mask files: rdmsk looks for the numbered mask, then reads it element by element and
 * draws or stores each one as soon as its lines are in. Parameters and text lines go through an
 * array and a persistent line buffer, which the drawing helpers receive; header and pull-down
 * lists stay in rdmsk_com and rdpull_com for later use. draw_mask_table works from that stored
 * header, not from the current element, so the header must be filled first. An end of file or a
 * read error goes to a failure panel, which also closes the mask unit. Listwin uses the same
 * reader for the background of its progress window.
 */
#include "framework/window/mask_reader.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

#include "framework/core/file_open.h"
#include "framework/core/text_utils.h"
#include "framework/window/buttons_frames.h"
#include "framework/window/screen_state.h"
#include "framework/window/text_cells.h"
#include "incl/compos.h"
#include "incl/que_mqw.h"
#include "incl/rdmsk.h"
#include "incl/rdpull.h"
#include "platform/records/records.h"
#include "platform/system/codepage.h"
#include "services/general/file_services.h"
#include "services/general/message_host.h"

namespace framework {

namespace {

constexpr int max_parameters = 15;
constexpr int max_texts = 24;

// The element text buffer keeps its lines from call to call: lines after an
// element's own text lines still hold what earlier elements left there.
std::array<std::string, max_texts>& element_buffer() {
  static std::array<std::string, max_texts> buffer = [] {
    std::array<std::string, max_texts> b;
    b.fill(std::string(80, ' '));
    return b;
  }();
  return buffer;
}

// Cuts or fills to exactly 80 characters; the helpers rely on this when they take substrings of up
// to 80 from a buffer line.
std::string padded80(std::string s) {
  s.resize(80, ' ');
  return s;
}

// Integer k of a blank-separated line; 0 when missing.
int token(int k, const std::string& line) { return Idp13(k, 80, line); }

std::string format_i(int width, int value) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%*d", width, value);
  std::string s(buf);
  if (static_cast<int>(s.size()) > width) s.assign(static_cast<std::size_t>(width), '*');
  return s;
}

// Columns count from 1. The field replaces as many characters as it has, so the message keeps its
// length as long as the field ends within it.
void put(std::string& text, int column, const std::string& field) {
  text.replace(static_cast<std::size_t>(column - 1), field.size(), field);
}

std::string name12(std::string_view file_name) {
  std::string s(file_name.substr(0, std::min<std::size_t>(file_name.size(), 12)));
  s.resize(12, ' ');
  return s;
}

// The failure panel: the message in the mask, a wait for a key or a click,
// the screen put back; the message stays in header line 24.
void show_failure(const std::string& message) {
  rdmsk_com.texts[23] = platform::Text<80>(message);
  // Mode 0 here and mode 1 after the wait form a pair around the panel; every path between them
  // must reach the second call.
  pop_up_screen(0);
  Lmphel(15, 13, 1, 56, 0);
  Lmprin(17, 18, 13, 15, 56, message, 1);
  Lmphel(15, 13, 1, 56, 1);
  if (mask_hooks().wait_key_or_click) mask_hooks().wait_key_or_click();
  pop_up_screen(1);
  int status = 0;
  // The callers in rdmsk return straight after the panel, so the unit has to be closed here.
  Closan(mask_unit, status);
}

void not_found(int n, std::string_view file_name) {
  std::string m = "    Maskennummer.... in ............ nicht gefunden!    ";
  put(m, 17, format_i(4, n));
  put(m, 25, name12(file_name));
  show_failure(m);
}

// The template is 56 characters, the width of the panel, and the columns below point at its dotted
// places. Mask 12 after 7 lines shows as "  12/  7".
void read_error(int n, std::string_view file_name, int lines, int code) {
  std::string m = " Lesefehler in ............ Nr.:..../... - ERROR= ..... ";
  put(m, 16, name12(file_name));
  put(m, 33, format_i(4, n));
  put(m, 38, format_i(3, lines));
  put(m, 51, format_i(5, code));
  show_failure(m);
}

// One line of the mask file; status of the run time.
int read_line(std::string& line) {
  line.clear();
  return platform::records().read(mask_unit, "(A)", {line});
}

void draw_framed_text(const std::array<int, max_parameters>& p, const std::array<std::string, max_texts>& b,
                      bool as_message) {
  // The message box takes only the first text line, cut to the element's width p[3], without
  // trailing blanks and converted from the OEM code page to UTF-8.
  if (as_message) {
    const std::string_view text =
        trim_right_blanks_and_nul(std::string_view(b[0]).substr(0, static_cast<std::size_t>(std::clamp(p[3], 0, 80))));
    services::MessageRequest request;
    request.title = "Fehler";
    request.text = platform::oem_to_utf8(text);
    request.buttons = services::MessageButtons::ok;
    request.icon = services::MessageIcon::error;
    request.owner = static_cast<services::FrameWindow>(que_mqw.frame_window);
    services::message_box(request);
    return;
  }
  // A colour role of 0 in the mask file selects the defaults 17 for text and 18 for background,
  // the pair the failure panel uses.
  const int text_role = p[4] == 0 ? 17 : p[4];
  const int background_role = p[5] == 0 ? 18 : p[5];
  Lmphel(p[0], p[1], p[2], p[3], 0);
  // Line k goes to row p[0] + k - 1: with p[0] = 5 and three lines, rows 5, 6 and 7.
  for (int k = 1; k <= std::min(p[2], max_texts); ++k)
    Lmprin(text_role, background_role, p[1], p[0] + k - 1, p[3], b[static_cast<std::size_t>(k - 1)], 1);
  Lmphel(p[0], p[1], p[2], p[3], 1);
}

void draw_picture(const std::array<int, max_parameters>& p, const std::array<std::string, max_texts>& b) {
  PictureWindow w;
  w.left = p[6] + 1;
  w.bottom = p[7] + 1;
  w.right = p[8];
  w.top = p[5] + 1;
  store_picture_window(w);
  const std::string name = b[0].substr(0, static_cast<std::size_t>(std::clamp(p[3], 0, 80)));
  if (mask_hooks().play_metafile) mask_hooks().play_metafile(name);
}

void draw_boxes(const std::array<int, max_parameters>& p, const std::array<std::string, max_texts>& b) {
  for (int k = p[0] + 1; k <= std::min(p[2], max_texts); ++k) {
    if (k < 1) continue;
    const std::string& line = b[static_cast<std::size_t>(k - 1)];
    int v[10];
    for (int i = 0; i < 10; ++i) v[i] = token(i + 1, line);
    // Pixel offsets are given for the 640 x 350 screen.
    Lmumra(v[0], v[1], v[2], v[3], Dosqwx(v[4]), Dosqwy(v[5]), Dosqwx(v[6]), Dosqwy(v[7]), v[8], v[9]);
  }
}

void store_pull_down(const std::array<int, max_parameters>& p, const std::array<std::string, max_texts>& b) {
  // The definitions hold 10 lists; a further list of the mask is not kept.
  if (rdpull_com.lists >= 10) return;
  const auto i = static_cast<std::size_t>(rdpull_com.lists);
  ++rdpull_com.lists;
  rdpull_com.row[i] = p[0];
  rdpull_com.column[i] = p[1];
  // A negative count becomes 0, since it is compared as an unsigned number further down.
  rdpull_com.count[i] = std::clamp(p[2], 0, max_texts);
  rdpull_com.width[i] = p[3];
  rdpull_com.kind[i] = p[4];
  rdpull_com.value_code[i] = p[5];
  rdpull_com.shown[i] = p[6];
  // Places beyond the count are blanked explicitly, because the buffer there may still hold lines
  // of earlier elements.
  for (std::size_t k = 0; k < static_cast<std::size_t>(max_texts); ++k)
    rdpull_com.items[i][k] =
        platform::Text<80>(k < static_cast<std::size_t>(rdpull_com.count[i]) ? b[k] : std::string());
}

}  // namespace

void draw_mask_table() {
  const auto& h = rdmsk_com.par;
  const int p1 = h[0], p2 = h[1], p3 = h[2], p4 = h[3], p6 = h[5], p7 = h[6], p8 = h[7];
  int p5 = h[4];
  // p5 carries two flags on top of its row count: 1000 sets A, 100 sets B. 1103 gives A = 1, B = 1
  // and 3 rows. The thousand must be taken off first, or the test for 100 would succeed for every
  // value with A.
  const int A = p5 >= 1000 ? 1 : 0;
  if (A) p5 -= 1000;
  const int B = p5 >= 100 ? 1 : 0;
  if (B) p5 -= 100;
  const int title = (p3 >= 1 && p7 >= 1) ? 1 : 0;
  const int bar_column = p2 + p4 - 2;
  // Flag A moves the top up a row, and a table without header lines starts one lower. With p1 = 5,
  // p3 = 2 and p5 = 1103 the frame runs from row 4 to row 13.
  const int bar_top = p1 - A + (p3 == 0 ? 1 : 0);
  const int bar_bottom = p1 + p3 + p5 + B + 2;
  const int res = que_mqw.resolution;

  const services::FrameOffsets u = services::TAB_N1(res);
  // Three nested frames, each one pixel further inside than the one before; A and B widen all of
  // them by a pixel at the top and bottom.
  Lmumra(bar_top, p2, bar_bottom, bar_column + 1, u.x1, u.y1 - A, u.x2, u.y2 + B, 11, 2);
  Lmumra(bar_top, p2, bar_bottom, bar_column + 1, u.x1 + 1, u.y1 + 1 - A, u.x2 - 1, u.y2 - 1 + B, 9, 2);
  Lmumra(bar_top, p2, bar_bottom, bar_column + 1, u.x1 + 2, u.y1 + 2 - A, u.x2 - 2, u.y2 - 2 + B, 11, 2);
  if (p8 != 1) {
    int thumb = bar_top + 1;
    Lmbalk(0, thumb, bar_column, bar_top, bar_bottom);
  }
  if (p3 > 0) {
    const services::RuleOffsets r = services::TAB_N2(res);
    // With p8 = 1 there is no scroll bar and the rule runs two columns further right: for p2 = 10
    // and p4 = 60 it ends at column 70, not 68. The flag rules below do the same.
    Lmumra(p1 + p3 + 1, p2, p1 + p3 + 1, p2 + p4 - 2 + 2 * p8, r.x1, 0, r.x2 - 1, 0, 11, 1);
  }
  if (A) {
    const services::FrameOffsets n3 = services::TAB_N3(res);
    Lmumra(bar_top, p2, bar_top, p2 + p4 - 2 + 2 * p8, n3.x1, n3.y1, n3.x2 - 1 - p8, n3.y2, 9, 1);
  }
  if (B) {
    const services::FrameOffsets n4 = services::TAB_N4(res);
    Lmumra(bar_bottom - 1, p2, bar_bottom - 1, p2 + p4 - 2 + 2 * p8, n4.x1, n4.y1, n4.x2 - 1 - p8, n4.y2, 10, 1);
  }
  if (title) Lmtueb(p1 + 1, p2 + p6, p7, rdmsk_com.texts[0].str());
  for (int j = title + 1; j <= std::min(p3, max_texts); ++j)
    Fnw(p2 + 1, p1 + j, p4 - 3, rdmsk_com.texts[static_cast<std::size_t>(j - 1)].str());
}

void rdmsk(std::string_view file_name, int mask_number) {
  const int n = std::abs(mask_number);
  const bool as_messages = mask_number < 0;
  bool header_open = true;
  int lines = 0;
  // Lists of the previous mask are dropped even if this one isn't found.
  rdpull_com.lists = 0;

  // The mask-file variables hold 12 characters, some with a leading blank
  // (" ..\hoqf.msk"); as in the file names the run time opens, blanks before
  // the name are no part of it.
  std::string_view name = file_name.substr(0, std::min<std::size_t>(file_name.size(), 12));
  while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
  int status = 1;  // a missing mask file ends the program inside Openan
  Openan(mask_unit, status, static_cast<int>(name.size()), name, 2, 1, 2, 0, 0);

  // Search the "#" line whose number line names mask n.
  std::string line;
  for (;;) {
    int ios = read_line(line);
    if (ios == platform::ios::end_of_file) return not_found(n, file_name);
    if (ios != 0) return read_error(n, file_name, lines, ios);
    if (line.empty() || line[0] != '#') continue;
    std::int32_t number = 0;
    // The number line is consumed whether or not it matches; on a mismatch the search goes on with
    // the line after it.
    ios = platform::records().read(mask_unit, "(15(I5))", {number});
    if (ios == platform::ios::end_of_file) return not_found(n, file_name);
    if (ios != 0) return read_error(n, file_name, lines, ios);
    if (number == n) break;
  }

  auto& buffer = element_buffer();
  for (;;) {
    // Type line and parameter line.
    std::int32_t type = 0;
    std::string marker(1, ' ');
    int ios = platform::records().read(mask_unit, "(I5,A)", {type, marker});
    if (ios == platform::ios::end_of_file) return not_found(n, file_name);
    if (ios != 0) return read_error(n, file_name, lines, ios);
    // Counts lines from the first type line of the mask, for the read-error panel only. An element
    // with three text lines adds 6: type, parameters, three texts and separator.
    ++lines;
    ios = read_line(line);
    if (ios == platform::ios::end_of_file) return not_found(n, file_name);
    if (ios != 0) return read_error(n, file_name, lines, ios);
    ++lines;
    const std::string parameter_line = padded80(line);
    std::array<int, max_parameters> p{};
    for (int k = 0; k < max_parameters; ++k) p[static_cast<std::size_t>(k)] = token(k + 1, parameter_line);
    // Keeps the text loop inside the 24-line buffer; with zero or a negative count no text line is
    // read.
    p[2] = std::min(p[2], max_texts);

    // Text lines; line 1 holds the parameter line when there are none.
    buffer[0] = parameter_line;
    for (int k = 1; k <= p[2]; ++k) {
      ios = read_line(line);
      if (ios == platform::ios::end_of_file) return not_found(n, file_name);
      if (ios != 0) return read_error(n, file_name, lines, ios);
      ++lines;
      buffer[static_cast<std::size_t>(k - 1)] = padded80(line);
    }

    // Until an element is marked "*", each one overwrites the stored header, so the marked element
    // is the one that remains. The copy comes before the marker test so that this element is
    // itself stored, and before the switch so that a table finds its header.
    if (header_open) {
      for (int k = 0; k < max_parameters; ++k)
        rdmsk_com.par[static_cast<std::size_t>(k)] = p[static_cast<std::size_t>(k)];
      for (int k = 0; k < max_texts; ++k)
        rdmsk_com.texts[static_cast<std::size_t>(k)] = platform::Text<80>(buffer[static_cast<std::size_t>(k)]);
      if (marker[0] == '*') header_open = false;
    }

    switch (type) {
      case 1:
        for (int k = 1; k <= p[2]; ++k) Fnw(p[1], p[0] + k - 1, p[3], buffer[static_cast<std::size_t>(k - 1)]);
        break;
      case 2: draw_framed_text(p, buffer, as_messages); break;
      case 3: draw_picture(p, buffer); break;
      case 4: draw_boxes(p, buffer); break;
      case 5: store_pull_down(p, buffer); break;
      case 6: draw_mask_table(); break;
      default: break;  // counts for the header only
    }

    ios = read_line(line);
    if (ios == platform::ios::end_of_file) return not_found(n, file_name);
    if (ios != 0) return read_error(n, file_name, lines, ios);
    ++lines;
    // The only regular way out. Elements are drawn as they are read, so when the file ends before
    // this separator, those already drawn precede the failure panel.
    if (!line.empty() && line[0] == '#') {
      int s = 0;
      Closan(mask_unit, s);
      return;
    }
  }
}

// States 1 and 2 write to rows 10 and 11 (state + 9); 3 clears the second of these and leaves the
// state alone. Any other value first builds the window and sets the state to 1, so the same call
// also writes its text to row 10.
void Listwin(std::string_view mask_file, int mask_number, std::string_view text, int& line_state) {
  if (line_state == 3) {
    Lmfill(11, 31, 1, 28, 2);
    return;
  }
  if (line_state != 1 && line_state != 2) {
    int date_mode = 1;
    Lmgpma(1, 5, date_mode);
    Lmfens(5, 19, 8, 42);
    rdmsk(mask_file, mask_number);
    Lmtief(8, 32, 18, " " + compos.position_name.str());
    line_state = 1;
  }
  std::string shown = " " + std::string(text.substr(0, std::min<std::size_t>(text.size(), 25)));
  // Padding to 26 characters, a leading blank and up to 25 of text, lets a short text overwrite a
  // longer one shown before.
  shown.resize(26, ' ');
  Lmtief(line_state + 9, 32, 27, shown);
}

}  // namespace framework
