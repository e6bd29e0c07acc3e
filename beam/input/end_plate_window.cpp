/*
 * Runs the end-plate window as a small state machine: each step of PlateWindow draws or reads one
 * part of the mask and returns the step to go to next, until one returns leave. In mode 1 the
 * steps display, in mode 2 they also take clicks and typed values. Input goes straight into the
 * plate records of strein, typed values after the end_plates functions accept them, so there is no
 * working copy to discard. The beam sketch and the bolt picture are redrawn from those records.
 */
#include "beam/input/end_plate_window.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "beam/input/end_plates.h"
#include "beam/input/sketch_numbers.h"
#include "beam/input/st_bd.h"
#include "beam/input/strein_words.h"
#include "beam/input/system_division.h"
#include "beam/input/system_sketch.h"
#include "beam/input/table_step.h"
#include "framework/core/mask_header.h"
#include "framework/core/metafile_writer.h"
#include "framework/window/buttons_frames.h"
#include "framework/window/events.h"
#include "framework/window/field_display.h"
#include "framework/window/field_help.h"
#include "framework/window/field_input.h"
#include "framework/window/mask_reader.h"
#include "framework/window/metafile_player.h"
#include "framework/window/pulldown.h"
#include "framework/window/screen_images.h"
#include "framework/window/text_cells.h"
#include "incl/maske.h"
#include "incl/metcom.h"
#include "incl/mpull.h"
#include "incl/que_mqw.h"
#include "platform/records/records.h"
#include "platform/system/text.h"
#include "section/field_position.h"
#include "services/general/file_services.h"

namespace beam {
namespace {

namespace rc = framework::iret_code;

// open() saves and run() restores with the same slot number; the two must agree.
constexpr int slot = 2;
constexpr int help_plate = -61;
constexpr int help_bolts = -63;
constexpr int sketch_unit = 45;

using platform::first_chars;

// The front view of the plate lies in the picture space from y = 31 to 98
// (the plate) about x = 50. On the screen it must keep within the lower
// card, between the tab row and the frame above the delete button: the
// view is scaled about its top centre by s (never enlarged) and its top
// put one unit below the card's top.
struct FrontView {
  // With s = 1 and top = 98 at() returns its input unchanged. With s = 0.5 and top = 90 the point
  // (30, 40) goes to (40, 61): half its distance from x = 50 and half its depth below the plate's
  // top edge.
  float s = 1, top = 98;
  framework::PlotPoint at(float x, float y) const { return {50 + s * (x - 50), top - s * (98 - y)}; }
};
// Shared by open(), which draws plate and section, and Schrsym(), which draws the bolts, so that
// the bolts land on the plate.
FrontView front;

// The card's rows first_row to last_row (screen rows) in picture units.
void fit_front_view(int first_row, int last_row) {
  const framework::CellRect upper = framework::Lmxypi(1, 1, first_row);
  const framework::CellRect lower = framework::Lmxypi(1, 1, last_row);
  const float y_top = framework::Mpixel(upper.x1, upper.y1).y;
  const float y_bottom = framework::Mpixel(lower.x1, lower.y2).y;
  constexpr float plate_height = 98 - 31;
  // The 2 leaves one unit free above and one below. Rows reaching from y = 90 down to 30 give s =
  // 58 / 67, about 0.87, and top = 89, so the plate ends at 31. The view does not shrink below
  // 0.5, even if the rows are lower than that.
  front.s = std::clamp((y_top - y_bottom - 2) / plate_height, 0.5f, 1.0f);
  front.top = std::min(98.0f, y_top - 1);
}

// The fields of the plate in their order, then the buttons of the card.
enum class Pos { pass, buttons, position, vardo, rund, bolts, clearance, pair, boxes, remove, end, leave };

// pass() starts a display round for the current field; the field buttons, the five value fields,
// the bolt pair, the projection boxes and the delete button follow in turn up to end_control().
class PlateWindow {
 public:
  void run();

 private:
  void open();
  Pos pass();
  Pos field_buttons();
  Pos edit(Pos field);
  Pos pair();
  Pos boxes();
  Pos remove();
  Pos end_control();
  void show_values();
  // Fields count from 1, the array from 0, so current_ must be at least 1 here. remove() therefore
  // tests for the 0 of delete_plate() before storing it.
  Stirnsatz& plate() { return strein.Stplatte[static_cast<std::size_t>(current_ - 1)]; }
  std::string text(int line) const { return texts_[static_cast<std::size_t>(line)]; }

  std::array<std::string, 25> texts_;  // mask 151, lines 1 .. 24
  int current_ = 1;
  // 1 while a round displays, 2 when input is taken. pass() sets it to 1 and end_control() takes
  // over the value Endc() hands back.
  int mode_ = 1;
  // Inner area of the window in screen cells, rows r0_ to rb_ and columns c0_ to c1_, derived in
  // open() from the mask parameters.
  int r0_ = 0, rb_ = 0, c0_ = 0, c1_ = 0;
  // Working state of the two projection boxes: pass() unpacks it from Ueberst, boxes() packs it
  // again.
  bool box_lower_ = false, box_upper_ = false;
};

// Saves cursor and screen before anything is drawn, so that run() can put them back, then draws
// the parts that do not depend on the field shown.
void PlateWindow::open() {
  section::Savepos(1, slot);
  framework::Sarewin(1, slot);
  framework::Zeiini();
  mode_ = 1;
  framework::set_event_state(1);
  framework::rdmsk(st_bd.input_mask_file, 152);
  framework::rdmsk(st_bd.input_mask_file, 150);
  // The window's place and size are parameters of the mask just read, so they are fetched before
  // mask 151 is read for its texts.
  const int top = framework::mskpar(5), left = framework::mskpar(6);
  const int height = framework::mskpar(7), width = framework::mskpar(8);
  framework::Lmfens(top, left, height, width);
  r0_ = top + 1, rb_ = top + height - 2, c0_ = left + 1, c1_ = width + left - 3;
  const services::FrameOffsets u = services::TAB_N1(que_mqw.resolution);
  // Three frames, each one unit inside the one before, in colours 11, 9 and 11.
  framework::Lmumra(r0_ + 8, c0_, rb_, c1_, u.x1, u.y1 - 1, u.x2, u.y2 + 1, 11, 2);
  framework::Lmumra(r0_ + 8, c0_, rb_, c1_, u.x1 + 1, u.y1, u.x2 - 1, u.y2, 9, 2);
  framework::Lmumra(r0_ + 8, c0_, rb_, c1_, u.x1 + 2, u.y1 + 1, u.x2 - 2, u.y2 - 1, 11, 2);
  const services::FrameOffsets n3 = services::TAB_N3(que_mqw.resolution);
  framework::Lmumra(r0_ + 8, c0_, r0_ + 8, c1_ + 1, n3.x1, n3.y1, n3.x2 - 2, n3.y2, 9, 1);
  const services::FrameOffsets n4 = services::TAB_N4(que_mqw.resolution);
  framework::Lmumra(rb_ - 1, c0_, rb_ - 1, c1_ + 1, n4.x1, n4.y1, n4.x2 - 2, n4.y2, 10, 1);
  framework::rdmsk(st_bd.input_mask_file, 151);
  for (int k = 1; k <= 24; ++k) texts_[static_cast<std::size_t>(k)] = framework::msktxt(k);
  framework::Lmtief(r0_ + 8, c0_ + 2, 11, first_chars(text(2), 11));
  framework::Lmtief(r0_ + 8, c0_ + 28, 12, first_chars(text(3), 12));
  framework::Lmtief(r0_ + 8, c0_ + 64, 7, std::string(7, ' '));
  // The front view of the plate with the beam's section (colour 1: the
  // writer's default colour does not show on the mask background).
  fit_front_view(r0_ + 9, rb_ - 2);
  framework::Msetco(1);
  framework::Mpen(4);
  const framework::PlotPoint corner = front.at(25, 31);
  framework::Mbox(corner.x, corner.y, 50 * front.s, 67 * front.s, 0);
  framework::Mpen(1);
  // Outline of an I-section as one closed line, the 13th point repeating the first: flanges from y
  // = 40 to 43 and 87 to 90, web from x = 49 to 51.
  const std::array<float, 13> xs{30, 70, 70, 51, 51, 70, 70, 30, 30, 49, 49, 30, 30};
  const std::array<float, 13> ys{40, 40, 43, 43, 87, 87, 90, 90, 87, 87, 43, 43, 40};
  std::vector<float> x(13), y(13);
  for (std::size_t k = 0; k < 13; ++k) {
    const framework::PlotPoint p = front.at(xs[k], ys[k]);
    x[k] = p.x, y[k] = p.y;
  }
  framework::Mline(x, y, 13);
  // Must come before any step calls plate(). On a beam without plates it already creates one in
  // field 1.
  current_ = open_plate_field(strein);
}

void PlateWindow::show_values() {
  const Stirnsatz& p = plate();
  framework::Lmprin(1, 2, c0_ + 48, r0_ + 13, 20, first_chars(text(p.Svardo == 1 ? 5 : 6), 20), 1);
  framework::Lmprin(1, 2, c0_ + 48, r0_ + 14, 16, first_chars(text(p.Srund == 1 ? 9 : 10), 16), 1);
  const int bolt = std::clamp(p.Schrart, 0, last_bolt_type);
  framework::Lmprin(1, 2, c0_ + 48, r0_ + 15, 11, first_chars(text(bolt + 15), 11), 1);
  framework::Lmprin(1, 2, c0_ + 52, r0_ + 12, 2, strein.Einhl.str(), 1);
}

// Entered on opening and whenever current_ changes. It goes back to mode 1 so that every following
// step shows the new field's values before input is taken again.
Pos PlateWindow::pass() {
  mode_ = 1;
  show_values();
  Stirnz();
  std::string title;
  platform::write_internal(title, first_chars(text(24), 40), {static_cast<std::int32_t>(current_)});
  framework::Lmtief(r0_ + 10, 30, 36, first_chars(title, 36));
  // Inverse of projection(): 1 is the lower box, 2 the upper, 3 both.
  box_lower_ = plate().Ueberst == 1 || plate().Ueberst == 3;
  box_upper_ = plate().Ueberst == 2 || plate().Ueberst == 3;
  return Pos::buttons;
}

Pos PlateWindow::field_buttons() {
  const int n = field_count(strein, direction_z);
  for (int i = 1; i <= n; ++i) {
    // Buttons stand four columns apart, field 1 in column 5 and field 10 in column 41; the
    // two-digit caption needs a fourth cell.
    const int column = 4 * i + 1, width = i == 10 ? 4 : 3;
    const std::string caption = i == 10 ? " 10 " : " " + std::to_string(i) + " ";
    if (mode_ == 2 && framework::Lmtein(column, r0_ + 2, width, caption, 2, mode_, 1).hit != 0) {
      framework::set_event_state(1);
      if (i != current_) {
        // Choosing a field without a plate creates one there, so a click alone changes strein. The
        // return to pass leaves the loop at once, and the new round redraws all buttons.
        current_ = choose_plate_field(strein, current_, i);
        return Pos::pass;
      }
    }
    // A pressed button means that the field has a plate; which field is being edited shows only in
    // the frame colour.
    const bool has_plate = strein.Stplatte[static_cast<std::size_t>(i - 1)].Vorh == 1;
    framework::Lmknop(column, r0_ + 2, width, caption, 2, has_plate ? 1 : 0);
    // The current field framed in colour 6, the others in the background.
    framework::Lmumra(r0_ + 2, column, r0_ + 2, column + width - 1, -2, -2, 2, 2, i == current_ ? 6 : background, 1);
  }
  return Pos::position;
}

// Shows one value field and, in mode 2, reads it. The value is fetched from the record on every
// entry, so a refused input is replaced by the stored one when the field is entered again.
Pos PlateWindow::edit(Pos field) {
  Stirnsatz& p = plate();
  int row = r0_ + 12, cells = 1, help = help_plate, list = 0;
  std::string format = "f1.0", hint;
  float value = 0.0f;
  switch (field) {
    case Pos::position:
      format = strein.Gcode[6].trimmed();
      // The width is the digit after the format letter: f6.2 gives 6 cells. Only one digit is
      // read, and a format shorter than two characters falls back to 6.
      cells = format.size() >= 2 ? format[1] - '0' : 6;
      value = p.Xst * word(strein, rstr::length_factor);
      break;
    case Pos::vardo: row = r0_ + 13, list = 1, value = static_cast<float>(p.Svardo), hint = text(7); break;
    case Pos::rund: row = r0_ + 14, list = 2, value = static_cast<float>(p.Srund); break;
    case Pos::bolts:
      row = r0_ + 15, list = 3, help = help_bolts, value = static_cast<float>(p.Schrart), hint = text(8);
      break;
    default:
      // Dd is kept in thousandths of the shown unit; take_clearance() divides by 1000 again.
      row = r0_ + 16, format = "f5.3", cells = 5, value = p.Dd * 1000.0f;
      break;
  }
  mpull.help_topic_1 = help;
  mpull.help_topic_2 = 0;
  Feldhin(c0_ + 45, row, cells, mode_, hint);
  if (list != 0) framework::rdpull(list);
  float typed = 0;
  std::string buffer;
  int iret = 0;
  const int nch = field == Pos::position || field == Pos::clearance ? cells : 4;
  framework::Fne(c0_ + 45, row, nch, format, value, "N", value, "", iret, mode_, typed, buffer);
  mpull.kind = 0;
  // Relies on the order of Pos: position, vardo, rund, bolts and clearance must stay adjacent for
  // the steps of plus and minus one to reach the neighbouring field.
  const Pos next = field == Pos::clearance ? Pos::pair : static_cast<Pos>(static_cast<int>(field) + 1);
  const Pos previous = field == Pos::position ? Pos::buttons : static_cast<Pos>(static_cast<int>(field) - 1);
  // A display round ends here, before any key is evaluated or a value stored.
  if (mode_ == 1) return next;
  // The keys listed move on without storing typed; only the other return codes reach the checks
  // below.
  switch (iret) {
    case rc::next_page: return Pos::end;
    case rc::previous_field:
    case rc::previous_field_arrow: return previous;
    case rc::leave_mask: return Pos::leave;
    case rc::next_field:
    case rc::next_field_arrow: return next;
    case rc::previous_page: return Pos::buttons;
    default: break;
  }
  int message = 0;
  switch (field) {
    case Pos::position: {
      const float before = p.Xst;
      message = take_plate_position(strein, current_, typed);
      // The beam sketch depends on the position alone among these values, so it is redrawn only
      // when that really changed.
      if (message == 0 && p.Xst != before) Stirnz();
      break;
    }
    case Pos::vardo: message = take_plate_option(p.Svardo, typed); break;
    case Pos::rund: message = take_plate_option(p.Srund, typed); break;
    case Pos::bolts: message = take_bolt_type(strein, current_, typed); break;
    default: message = take_clearance(strein, current_, typed); break;
  }
  if (message != 0) {
    framework::Pomoc(message);
    return field;
  }
  show_values();
  return next;
}

Pos PlateWindow::pair() {
  Stirnsatz& p = plate();
  const std::string two = first_chars(text(11), 11), four = first_chars(text(12), 11);
  if (mode_ == 2) {
    const bool a = framework::Lmtein(c0_ + 41, r0_ + 8, 11, two, 1, mode_, 1).hit != 0;
    const bool b = framework::Lmtein(c0_ + 52, r0_ + 8, 11, four, 1, mode_, 1).hit != 0;
    // Equal results mean no click, or a hit on both, and leave Sreihe as it is.
    if (a != b) {
      framework::set_event_state(1);
      p.Sreihe = a ? 0 : 1;
    }
  }
  framework::Lmknop(c0_ + 41, r0_ + 8, 11, two, 1, p.Sreihe == 0 ? 1 : 0);
  framework::Lmknop(c0_ + 52, r0_ + 8, 11, four, 1, p.Sreihe == 1 ? 1 : 0);
  // boxes() runs next and draws the bolts again with the final projection.
  Schrbild(p.Ueberst, p.Sreihe);
  return Pos::boxes;
}

Pos PlateWindow::boxes() {
  Stirnsatz& p = plate();
  const std::string lower = first_chars(text(13), 7), upper = first_chars(text(14), 6);
  if (mode_ == 2) {
    if (framework::Lmtein(c0_ + 14, r0_ + 8, 7, lower, 1, mode_, 1).hit != 0) {
      framework::set_event_state(1);
      box_lower_ = !box_lower_;
    }
    if (framework::Lmtein(c0_ + 21, r0_ + 8, 6, upper, 1, mode_, 1).hit != 0) {
      framework::set_event_state(1);
      box_upper_ = !box_upper_;
    }
  }
  framework::Lmknop(c0_ + 14, r0_ + 8, 7, lower, 1, box_lower_ ? 1 : 0);
  framework::Lmknop(c0_ + 21, r0_ + 8, 6, upper, 1, box_upper_ ? 1 : 0);
  // Also runs in mode 1, where it writes back the value pass() has just unpacked.
  p.Ueberst = projection(box_lower_, box_upper_);
  Schrbild(p.Ueberst, p.Sreihe);
  return Pos::remove;
}

Pos PlateWindow::remove() {
  const std::string caption = first_chars(text(1), 26);
  if (mode_ == 2 && framework::Lmtein(c0_ + 1, rb_, 26, caption, 1, mode_, 1).hit != 0) {
    framework::set_event_state(1);
    const int next = delete_plate(strein, current_);
    // With no plate left there is nothing to show or check, so the window closes. Otherwise the
    // first field that still has a plate is shown.
    if (next == 0) return Pos::leave;
    current_ = next;
    return Pos::pass;
  }
  framework::Lmknop(c0_ + 1, rb_, 26, caption, 1, 0);
  return Pos::end;
}

// Lets Endc() decide how the round goes on. The navigation keys are handled first; any other code
// asks to close, which succeeds only if check_plates() finds nothing.
Pos PlateWindow::end_control() {
  int first = mode_, iret = 0;
  framework::Endc(first, iret);
  mode_ = first;
  switch (iret) {
    case rc::leave_mask: return Pos::leave;
    case rc::previous_field:
    case rc::previous_field_arrow: return Pos::clearance;
    case rc::next_field:
    case rc::next_field_arrow: return Pos::end;
    case rc::previous_page: return Pos::buttons;
    default: break;
  }
  const PlateCheck check = check_plates(strein);
  if (check.message == 0) return Pos::leave;
  framework::Pomoc(check.message);
  // A fault in the field shown leads straight to its input, the position serving for all but the
  // clearance. A fault in another field first needs a full round to show that field.
  if (check.field == current_) return check.message == plate_message::clearance ? Pos::clearance : Pos::position;
  current_ = check.field;
  return Pos::pass;
}

// The restore calls after the loop mirror the save calls of open() in reverse order, so each way
// out has to pass through Pos::leave.
void PlateWindow::run() {
  open();
  Pos pos = Pos::pass;
  while (pos != Pos::leave) {
    switch (pos) {
      case Pos::pass: pos = pass(); break;
      case Pos::buttons: pos = field_buttons(); break;
      case Pos::position:
      case Pos::vardo:
      case Pos::rund:
      case Pos::bolts:
      case Pos::clearance: pos = edit(pos); break;
      case Pos::pair: pos = pair(); break;
      case Pos::boxes: pos = boxes(); break;
      case Pos::remove: pos = remove(); break;
      case Pos::end: pos = end_control(); break;
      case Pos::leave: break;
    }
  }
  mpull.help_topic_1 = 0;
  framework::Sarewin(2, slot);
  section::Savepos(2, slot);
}

}  // namespace

void Stirn() {
  PlateWindow window;
  window.run();
}

// Besides drawing, it stores the total length of the Z fields as the system length, even when it
// then returns without a sketch.
void Stirnz() {
  framework::Lmfill(7, 4, 2, 73, background);
  const int n = field_count(strein, direction_z);
  const float L = Laengsum(3, n);
  word(strein, rstr::system_length) = L;
  // A zero length would give the scaling below an empty range.
  if (L <= 0) return;
  framework::Metini(sketch_unit, " ", 0, 0, 0, 0, 0);
  // The range is proportional to the beam: for L = 6 x runs from -0.42 to 6.495 and y from 0 to 2,
  // leaving margins at both ends.
  framework::Mwscal(-0.07f * L, 1.0825f * L, 0, L / 3, metcom.plot_xmin, metcom.plot_xmax, metcom.plot_ymin,
                    metcom.plot_ymax, 0);
  framework::Mpen(1);
  framework::Msetco(1);
  // Two fixed picture heights one unit apart, turned into beam coordinates; they become the two
  // lines of the beam.
  const float ya = framework::Mtranw(0, 130).y, yb = framework::Mtranw(0, 131).y;
  std::array<float, 10> lengths{};
  // n fields have n + 1 boundaries, hence one more symbol than there are fields.
  for (int i = 1; i <= n + 1; ++i) {
    const framework::PlotPoint p = framework::Mwtran(Laengsum(3, i - 1), ya);
    framework::Mmove(p.x, p.y);
    framework::Miplot(0, 1);
  }
  for (int i = 1; i <= n; ++i) {
    const float x = Laengsum(3, i - 1), l = strein.Feld[static_cast<std::size_t>(i - 1)].length;
    framework::Mwline(1, 1, x, ya, x + l, ya);
    framework::Mwline(1, 1, x, yb, x + l, yb);
    lengths[static_cast<std::size_t>(i - 1)] = l;
  }
  set_chain_lengths(lengths.data(), n);
  Bemkette(0, ya, 0, -12, 0);
  for (int i = 1; i <= n; ++i) {
    const Stirnsatz& p = strein.Stplatte[static_cast<std::size_t>(i - 1)];
    // Xst counts from the start of its own field, so the lengths of the fields before it are
    // added.
    if (p.Vorh == 1) Ze_stirn(Laengsum(3, i - 1) + p.Xst, ya);
  }
}

// A square with a cross over it, half side 1.5 and arm 2.5, both scaled with the view so that the
// symbol keeps its proportion to the plate.
void Schrsym(float x0, float y0) {
  const framework::PlotPoint p = front.at(x0, y0);
  const float x = p.x, y = p.y, a = 1.5f * front.s, b = 2.5f * front.s;
  framework::Mline({x - a, x + a, x + a, x - a, x - a}, {y - a, y - a, y + a, y + a, y - a}, 5);
  framework::Mline({x, x}, {y - b, y + b}, 2);
  framework::Mline({x - b, x + b}, {y, y}, 2);
}

// Colour 1 draws a bolt, colour 2 (the sketch area's background) an absent
// one over it.
void Schrbild(int layout, int rows) {
  // rows = 1 gives colour 1 and so four bolts in a row; rows = 0 gives colour 2 and leaves the two
  // outer ones.
  const int inner = 2 - rows;
  const bool lower = layout == 1 || layout == 3, upper = layout == 2 || layout == 3;
  struct Row {
    float y;
    int outer, inner;
  };
  // Rows 83 and 47 lie between the flanges and are always present; 36 lies below the section and
  // 94 above it. Layout 1 with rows 0 thus shows six bolts, two each at 83, 47 and 36. Absent
  // bolts are drawn too, to cover those of the previous layout.
  const std::array<Row, 4> bolt_rows{{{83, 1, inner},
                                      {47, 1, inner},
                                      {36, lower ? 1 : 2, lower ? inner : 2},
                                      {94, upper ? 1 : 2, upper ? inner : 2}}};
  for (const Row& r : bolt_rows) {
    framework::Msetco(r.outer);
    Schrsym(31.5f, r.y);
    Schrsym(68.5f, r.y);
    framework::Msetco(r.inner);
    Schrsym(44.5f, r.y);
    Schrsym(55.5f, r.y);
  }
  framework::Msetco(1);
}

void Feldhin(int column, int row, int width, int mode, std::string_view hint) {
  int state = 0;
  framework::Lmgpma(0, 1, state);
  const int click = framework::Mysclk(row, column, 1, width);
  // The hint appears in input mode when the state read by Lmgpma is 1, or in either mode when
  // Mysclk returns 3 for the field's cells.
  const bool show = (state == 1 && mode == 2) || click == 3;
  if (!show) return;
  std::string text(hint.substr(0, std::min<std::size_t>(hint.size(), 43)));
  while (!text.empty() && text.back() == ' ') text.pop_back();
  // Centres the text in 43 cells: 21 characters get 11 blanks in front. The text is cut to the
  // remaining cells, so both parts together stay within the width.
  const std::size_t pad = (43 - std::min<std::size_t>(text.size(), 43)) / 2;
  framework::Lmtext(22, 32, 43, 43, std::string(pad, ' ') + first_chars(text, 43 - pad));
}

}  // namespace beam
