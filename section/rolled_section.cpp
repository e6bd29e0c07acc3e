// The rolled-profile section mask (mask 7 of "proskein.msk") and the hole
// mask of a library profile (mask 8).
#include "section/rolled_section.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/core/file_open.h"
#include "framework/core/mask_header.h"
#include "framework/core/text_utils.h"
#include "framework/window/buttons_frames.h"
#include "framework/window/events.h"
#include "framework/window/field_display.h"
#include "framework/window/field_help.h"
#include "framework/window/field_input.h"
#include "framework/window/mask_reader.h"
#include "framework/window/pulldown.h"
#include "framework/window/screen_images.h"
#include "framework/window/text_cells.h"
#include "incl/mpull.h"
#include "incl/prnam.h"
#include "incl/profil.h"
#include "incl/quer_psk.h"
#include "platform/records/records.h"
#include "section/field_position.h"
#include "section/outlines.h"
#include "section/plate_holes.h"
#include "section/profile_library.h"
#include "section/section_drawing.h"
#include "section/section_listing.h"
#include "section/section_table.h"
#include "section/value_check.h"

namespace section {

namespace {

// Upper bound for hole(k), for the lines of the hole mask and for the shifts in insert and delete.
constexpr int max_holes = 6;
// Below this a diameter counts as not entered; refused also allows it as a margin above the
// largest diameter.
constexpr float tolerance = 0.00001f;
constexpr int last_screen_row = 25;
constexpr int field_row = 11;

using framework::normalised_iret;
using framework::screen_item;
using framework::set_event_state;

// The profile library (unit 35) and the temporary profile file (unit 36),
// opened for the masks unless their caller holds them open already.
class ProfileFiles {
 public:
  // Opens just the units that are not yet open and notes which ones. Psk_wloc called from within
  // Psk_wtyp finds both units open, so its own object leaves both flags false and the outer mask
  // keeps its files.
  ProfileFiles() {
    if (!platform::records().inquire(library_unit).opened) {
      int status = 0;
      framework::Openan(library_unit, status, static_cast<int>(library_file.size()), library_file, framework::open_old,
                        framework::form_unformatted, framework::access_direct, library_record_length, 0);
      library_ = true;
    }
    if (!platform::records().inquire(temporary_unit).opened) {
      int status = 0;
      framework::Openan(temporary_unit, status, static_cast<int>(temporary_file.size()), temporary_file,
                        framework::open_unknown, framework::form_unformatted, framework::access_direct,
                        temporary_record_length, 0);
      temporary_ = true;
    }
  }
  // Closes what this object opened, so the end of a nested mask does not take the units from its
  // caller.
  ~ProfileFiles() {
    int status = 0;
    if (library_) framework::Closan(library_unit, status);
    if (temporary_) framework::Closan(temporary_unit, status);
  }
  // A copy would carry the same flags and close the units a second time.
  ProfileFiles(const ProfileFiles&) = delete;
  ProfileFiles& operator=(const ProfileFiles&) = delete;

 private:
  bool library_ = false, temporary_ = false;
};

// Record of "pr_tmp.tmp" that holds the profile of part slot `slot`.
int temporary_record(int s, int slot) { return slot <= 1 ? 21 * s - 20 : 21 * s - 20 + (slot - 13); }

void clear_holes(Qsteil& p) {
  p.hole_count = 0;
  // Side 1 rather than 0, so that an empty hole already carries a valid plate number when its line
  // is entered.
  for (QsLoch& h : p.holes) h = QsLoch{1, 0, 0};
}

// The items of a list of the mask shown from the first item on.
void set_up_list(int kind, int column, int row, int width, int shown, int total) {
  mpull.kind = kind;
  mpull.width = width;
  mpull.list_column = column;
  mpull.list_row = row;
  mpull.item_count = shown;
  // The total is set just for a list longer than its window: 20 items with 12 shown give 20, 8
  // items with 8 shown give 0.
  mpull.total_count = total > shown ? total : 0;
  mpull.scroll_mode = 0;
  for (int v = 1; v <= shown; ++v) {
    const auto i = static_cast<std::size_t>(v - 1);
    mpull.item_columns[i] = column;
    mpull.item_rows[i] = row + v - 1;
    mpull.item_codes[i] = 0;
    mpull.not_selectable[i] = 0;
  }
}

// Bits of the position angles that a shape kind does not offer (bit 0 the
// first item, 0 degrees): a doubly symmetric shape 0 and 90 degrees, a
// singly symmetric one the four right angles, an angle all eight, a tube
// only 0.
int disabled_angles(int kind) {
  // The items go in steps of 45 degrees. 250 is 11111010 in binary, so bits 0 and 2 are clear and
  // leave 0 and 90 degrees; 170 is 10101010 and leaves 0, 90, 180 and 270.
  switch (kind) {
    case 1:
    case 5:
    case 7: return 250;
    case 2:
    case 6: return 170;
    case 3: return 0;
    case 4: return 254;
    default: return 0;
  }
}

// ---------------------------------------------------------------- W mask

enum class WStep { family, profile, take, angle, hole_item, end_button, leave };

// State of the rolled-profile mask. Each step method returns the step that Psk_wtyp runs next, and
// what one step hands to another lies in the fields: family_field sets family_changed for
// profile_field, and profile_field sets record and chosen_name for take_profile. Entries go
// straight into the section's entry, so leaving the mask does not undo them.
struct RolledMask {
  int s = 1, automatic = 0;
  Qseintrag* e = nullptr;
  int T = 0, B = 0, L = 0, R = 0;
  // 1 is the display run, in which hole_item just draws its button and goes on; in the input run
  // the button can be hit.
  int mode = 1;
  int family_changed = 0;
  // Set together with mode 1 when a new family is taken; angle_field passes both to Aktcod, whose
  // nonzero answer leads back to the profile field.
  int action = 0;
  int record = 0;           // library record to take
  std::string chosen_name;  // W name that goes with it
  std::string auto_text;    // the automatic-choice text (16 characters)

  Qsteil& p() { return e->parts[0]; }
  int family() const { return e->parts[0].family; }
  // The test looks at the stored name, so the automatic-choice text of the mask has to begin with
  // "auto" for the hole mask to stay shut.
  bool uses_automatic() const { return e->w_name.view().substr(0, 4) == "auto"; }

  // Takes the frame T, B, L, R from mask 7 before anything is placed by it. hole_item runs it
  // again after the hole mask, which has read mask 8 in the meantime.
  void draw() {
    framework::rdmsk(input_mask_file, 7);
    framework::Mxxx(T, B, L, R);
    framework::Lmfens(T - 1, L - 1, B - T + 3, R - L + 4);
    framework::Lmtueb(T + 1, L + 2, 18, framework::msktxt(1));
    int top = T;
    framework::Lmtum2(top, B - 1, L, R, 0, " ");
    framework::Fnw(L + 1, T + 2, R - L - 1, framework::msktxt(2));
    framework::Fnw(L + 1, T + 3, R - L - 1, framework::msktxt(3));
    std::string line5 = framework::msktxt(5);
    // Padding to 17 characters makes the substr below valid for a short text too and gives exactly
    // 16 characters after the first one is dropped.
    line5.resize(17, ' ');
    auto_text = line5.substr(1, 16);
  }

  // Item k of the profile list of a family whose profiles follow library
  // record head: the automatic choice first where it is offered (extra 1).
  std::string item_name(int k, int extra, int head) const {
    // With head 100 and extra 1, item 1 is the automatic text and item 2 reads record 100 + 2 - 1
    // = 101, the first profile; with extra 0, item 1 reads record 101.
    if (k <= extra) return auto_text;
    platform::Text<16> t;
    Prnamles(t, head + k - extra, library_unit);
    return t.str();
  }

  void draw_hole_item(int selected) { framework::Lmknop(L + 1, B, 6, psk_texte.caption4.view(), 2, selected); }

  WStep family_field();
  WStep profile_field();
  WStep take_profile();
  WStep angle_field();
  WStep hole_item();
  WStep end_button();
};

// Offers the accepted families in a window of up to 12 lines and stores the chosen number, counted
// from 1 in prnam. A refused number leaves the stored family as it was.
WStep RolledMask::family_field() {
  mpull.help_topic_1 = -3;
  mpull.help_topic_2 = 0;
  const int count = prnam.count;
  const int shown = std::min(count, 12);
  set_up_list(1, 30, field_row, 16, shown, count);
  mpull.first_shown = std::max(family() - 11, 1);
  // Reads first_shown afresh at each call, so the same function can fill the window again for
  // another scroll position.
  auto fill = [shown] {
    for (int v = 1; v <= shown; ++v) {
      const auto i = static_cast<std::size_t>(v - 1);
      const int f = mpull.first_shown + v - 1;
      mpull.item_texts[i].assign(f <= prnam.count ? " " + prnam.name[static_cast<std::size_t>(f - 1)].str() : "");
      mpull.item_values[i] = static_cast<float>(f);
      mpull.not_selectable[i] = f <= prnam.count ? 0 : 1;
    }
  };
  framework::list_fill_hook() = fill;
  fill();
  // The sign changes after fill has run, because fill counts the family numbers upward from a
  // positive first_shown.
  if (mpull.first_shown > 1) mpull.first_shown = -mpull.first_shown;
  int iret = 0;
  float r = 0;
  std::string buffer;
  framework::Fne(26, field_row, 4, "f2.0", static_cast<float>(family()), "N", static_cast<float>(family()), "", iret,
                 mode, r, buffer);
  // Taken out at once, so that the next list is not filled with family names.
  framework::list_fill_hook() = nullptr;
  switch (normalised_iret(iret)) {
    case 1: return WStep::end_button;
    case 2:
    case 5: return WStep::family;
    case 3: return WStep::leave;
    case 4: return WStep::profile;
    default: break;
  }
  const int f = static_cast<int>(std::lround(r));
  // profile_field indexes prnam with family - 1 without a test of its own, so a number outside 1
  // to count must stop here.
  if (f < 1 || f > count) {
    framework::Belmsk(1);
    return WStep::family;
  }
  // Compared before the new number is stored. Entering the same family again therefore keeps its
  // profile, holes and angle.
  if (f != family()) family_changed = 1;
  p().family = f;
  return WStep::profile;
}

// Finds the library record and the W name for the profile and leaves the taking to take_profile. A
// new family with profiles passes through without input; otherwise the name typed or picked is
// looked up in the family.
WStep RolledMask::profile_field() {
  const int f = family();
  const int head = prnam.head[static_cast<std::size_t>(f - 1)];
  const int count = prnam.profiles[static_cast<std::size_t>(f - 1)];
  // A family without profiles is left out, since head + 1 would then lie outside its records.
  if (family_changed == 1 && count > 0) {
    // A new family: its first profile, no holes, angle 0.
    family_changed = 0;
    record = head + 1;
    platform::Text<16> name;
    Prnamles(name, record, library_unit);
    chosen_name = name.str();
    clear_holes(p());
    p().values[4] = 0;
    draw_hole_item(0);
    action = 1;
    // Goes through take_profile to the angle as a display run; from there control comes back to
    // this field, now with the new profile shown.
    mode = 1;
    return WStep::take;
  }
  family_changed = 0;
  mpull.help_topic_1 = -3;
  mpull.help_topic_2 = 0;
  const int extra = automatic == 1 ? 1 : 0;
  const int total = count + extra;
  const int shown = std::min(total, 12);
  // The typed name must be one of the family's profiles: tested below
  // against the whole family, also the items scrolled out of the list.
  set_up_list(1, 50, field_row, 18, shown, total);
  // The item of the current W name.
  int current = 1;
  // Without a match the first item stays current. Each item but the automatic one costs a read of
  // the library.
  for (int k = 1; k <= total; ++k)
    if (platform::Text<16>(item_name(k, extra, head)).view() == e->w_name.view()) current = k;
  mpull.first_shown = std::max(current - 10, 1);
  auto fill = [this, shown, total, extra, head] {
    for (int v = 1; v <= shown; ++v) {
      const auto i = static_cast<std::size_t>(v - 1);
      const int k = mpull.first_shown + v - 1;
      const std::string name = k <= total ? item_name(k, extra, head) : std::string();
      mpull.item_texts[i].assign(k <= total ? " " + name : "");
      mpull.value_texts[i].assign(name);
      mpull.item_values[i] = 0;
      mpull.not_selectable[i] = k <= total ? 0 : 1;
    }
  };
  framework::list_fill_hook() = fill;
  fill();
  if (mpull.first_shown > 1) mpull.first_shown = -mpull.first_shown;
  int iret = 0;
  float r = 0;
  std::string buffer;
  const std::string stored = e->w_name.str();
  framework::Fne(32, field_row, 16, stored, 0, "A", 0, stored, iret, mode, r, buffer);
  // The function holds the address of this mask and must not remain in the hook after it.
  framework::list_fill_hook() = nullptr;
  switch (normalised_iret(iret)) {
    case 1: return WStep::end_button;
    case 2:
    case 5: return WStep::family;
    case 3: return WStep::leave;
    case 4: return WStep::angle;
    default: break;
  }
  const platform::Text<16> typed(buffer);
  // Tested before the library names, as this text belongs to no record. Record head + 1 gives the
  // later steps a real profile to work with, while chosen_name keeps the text as the W name.
  if (extra == 1 && typed.view() == platform::Text<16>(auto_text).view()) {
    // The automatic choice: the family's first profile stands for it.
    clear_holes(p());
    record = head + 1;
    chosen_name = auto_text;
    return WStep::take;
  }
  // Searches all records of the family, so a name outside the window of 12 lines is found as well.
  for (int k = 1; k <= count; ++k) {
    platform::Text<16> t;
    Prnamles(t, head + k, library_unit);
    if (t.view() != typed.view()) continue;
    // Holes belong to the profile they were placed in, so they survive just when the same name is
    // confirmed. This relies on w_name still being the old name; take_profile replaces it
    // afterwards.
    if (t.view() != e->w_name.view()) clear_holes(p());
    record = head + k;
    chosen_name = t.str();
    return WStep::take;
  }
  framework::Belmsk(1);
  return WStep::profile;
}

WStep RolledMask::take_profile() {
  // Must come first: it leaves the profile in profil_com, from which the type and the name below
  // are read. Section 1 uses record 1, section 2 record 22.
  Prtmpbib(record, library_unit, temporary_unit, 21 * s - 20);
  // Product of codes 3 and 5 of the family: shape kind 2 with a code 5 of 1 gives 2.
  p().profile_type = profil_com.codes[2] * profil_com.codes[4];
  p().name = profil_com.profile_name;
  e->library_record = record;
  // With the automatic choice this differs from p().name, which holds the name of the actual
  // library profile.
  e->w_name.assign(chosen_name);
  return WStep::angle;
}

WStep RolledMask::angle_field() {
  // profil_com is shared and may hold another profile by now, while the angles on offer depend on
  // this section's shape kind.
  Pr_tmp(temporary_unit, 2, 21 * s - 20);
  mpull.help_topic_1 = -3;
  mpull.help_topic_2 = 0;
  framework::rdpull(1);
  framework::Pulloe("N", disabled_angles(profil_com.codes[2]));
  int iret = 0;
  float r = 0;
  std::string buffer;
  framework::Fne(52, field_row, 4, "f3.0", p().values[4], "N", p().values[4], "", iret, mode, r, buffer);
  // Asked before the key codes, so that the display run after a change of family returns to the
  // profile whatever iret holds.
  if (framework::Aktcod(action, mode) != 0) return WStep::profile;
  switch (normalised_iret(iret)) {
    case 1: return WStep::end_button;
    case 2: return WStep::profile;
    case 3: return WStep::leave;
    case 4: return WStep::hole_item;
    case 5: return WStep::family;
    default: break;
  }
  p().values[4] = r;
  return WStep::hole_item;
}

WStep RolledMask::hole_item() {
  if (mode == 1) {
    draw_hole_item(p().hole_count > 0 ? 1 : 0);
    return WStep::end_button;
  }
  // The button is served in either case, but a hit has no effect while the W name is the automatic
  // choice, which has no fixed profile to place holes in.
  if (framework::Lmtein(L + 1, B, 6, psk_texte.caption4.view(), 2, mode, 1).hit == 1 && !uses_automatic()) {
    draw_hole_item(1);
    Psk_wloc(s, 1);
    draw();
    mode = 1;
    // The count may have changed in the hole mask, so the mark on the button is set from it anew.
    draw_hole_item(p().hole_count > 0 ? 1 : 0);
    mode = 2;
  }
  return WStep::end_button;
}

WStep RolledMask::end_button() {
  int iret = 0;
  framework::Endc(mode, iret);
  switch (normalised_iret(iret)) {
    case 2: return WStep::angle;
    case 4: return WStep::end_button;
    case 5: return WStep::family;
    default: return WStep::leave;
  }
}

// ------------------------------------------------------------ hole mask

enum class HStep { next_row, side, position, diameter, buttons, row_end, end_button, confirm, leave };

// State of the hole mask. Holes and lines count from 1, and the holes are edited in place in the
// part. Below the last hole stands one empty line while fewer than six exist; line count() + 1
// becomes a hole as soon as its first field is accepted, which is the side, or the angle for a
// tube.
struct RolledHoleMask {
  int s = 1, slot = 1;
  Qsteil* part = nullptr;
  int T = 0, B = 0, L = 0, R = 0;
  int kind = 1;
  Masse dims;
  // Factor from stored to displayed lengths: with 10, a stored 2.5 shows as 25 and a typed 30 is
  // stored as 3. Angles of a tube are not scaled.
  float f = 1;
  std::string format_position, format_diameter;
  int mode = 1;
  int n = 0;      // current line
  int shown = 1;  // lines shown
  int action = 0;
  // 1 from the moment the empty line becomes a hole until the diameter of the last hole is
  // accepted.
  int new_hole = 0;

  int& count() { return part->hole_count; }
  // k is not tested; callers keep it within 1 to max_holes.
  QsLoch& hole(int k) { return part->holes[static_cast<std::size_t>(k - 1)]; }
  int row(int k) const { return T + 4 + k; }

  void set_help() {
    mpull.help_topic_1 = -3;
    mpull.help_topic_2 = 0;
  }

  void draw() {
    framework::rdmsk(input_mask_file, 8);
    framework::Mxxx(T, B, L, R);
    framework::Lmfens(T - 1, L - 1, B - T + 3, R - L + 34);
    framework::Lmtueb(T + 1, L + 2, 24, framework::msktxt(1));
    int top = T;
    framework::Lmtum2(top, B, L, R, 0, " ");
    top = T;
    framework::Lmtum2(top, B, R + 2, R + 30, 0, " ");
    const int dc = quer_psk.decimals_code;
    framework::Fnw(L + 1, T + 2, R - L - 1, framework::msktxt(kind == 4 ? 6 : 2));
    // Kind 4 has heading texts of its own, because its position is an angle; the second heading
    // line depends on the decimals code.
    framework::Fnw(L + 1, T + 3, R - L - 1, framework::msktxt(kind == 4 ? 6 + dc : 2 + dc));
    for (int k = 1; k <= shown; ++k) write_number(k);
    Psk_wzlo(s, slot);
  }

  void write_number(int k) { framework::Lmprin(1, 2, L + 2, row(k), 2, Int2txt(k), 1); }

  // Lines from k on as they now stand: number and values of each hole, the
  // number alone on the empty line, nothing below.
  void redraw_rows(int k) {
    for (int line = k; line <= max_holes; ++line) {
      framework::Lmfill(row(line), L + 1, 1, R - L - 1, 2);
      if (line > shown) continue;
      write_number(line);
      if (line > count()) continue;
      int iret = 0;
      float r = 0;
      std::string buffer;
      const QsLoch& h = hole(line);
      if (kind != 4)
        framework::Fne(L + 7, row(line), 4, "f1.0", static_cast<float>(h.side), "N", 0, "", iret, 1, r, buffer);
      if (kind == 4) framework::Fne(L + 12, row(line), 4, "f3.0", h.position, "N", 0, "", iret, 1, r, buffer);
      else framework::Fne(L + 11, row(line), 4, format_position, h.position * f, "N", 0, "", iret, 1, r, buffer);
      framework::Fne(L + 20, row(line), 4, format_diameter, h.diameter * f, "N", 0, "", iret, 1, r, buffer);
    }
  }

  // The tests of one hole: 0 passes, else the message.
  int refused(const QsLoch& h) const {
    // The missing diameter comes first, since the later tests need one. The result is the message
    // number that the callers give to Pomoc.
    if (h.diameter < tolerance) return -1;
    if (h.diameter - largest_hole_diameter > tolerance) return -35;
    if (Psk_wtlo(h.side, h.position, h.diameter) == 1) return -7;
    if (kind == 4) {
      // The angle the hole takes on the mean circumference, read from the profile buffer, which
      // must therefore hold this part's profile. With a mean diameter of 100, a hole of 10 takes
      // 360 * 10 / 314.16 = 11.5 degrees and passes, while one of 14 takes 16.0 and is refused.
      const float arc = 360.0f * h.diameter / ((profil_com.values[12] - profil_com.values[14]) * Pikonst());
      if (arc > 15.0f) return -32;
    }
    return 0;
  }

  void remove_hole(int k) {
    // Closes the gap by moving the higher holes down one place. The last one is then cleared while
    // count() still points to it, so at least one hole must exist.
    for (int i = k; i < count() && i < max_holes; ++i) hole(i) = hole(i + 1);
    hole(count()) = QsLoch{1, 0, 0};
    --count();
  }

  HStep side_field();
  HStep position_field();
  HStep diameter_field();
  HStep buttons();
  HStep end_button();
  HStep confirm();
  void leave();
};

HStep RolledHoleMask::side_field() {
  // A tube has a single wall and no side numbers, so its lines begin with the angle.
  if (kind == 4) return HStep::position;
  set_help();
  // The choice follows the plates of the shape: Lochbox knows two sides for an angle and a T
  // section, four for a rectangular hollow section and three for the other kinds that reach this
  // line.
  const int list = (kind == 3 || kind == 6) ? 2 : (kind == 5 ? 3 : 1);
  framework::rdpull(list);
  mpull.list_column = L + 10;
  mpull.list_row = row(n);
  int iret = 0;
  float r = 0;
  std::string buffer;
  const float proposal = static_cast<float>(hole(framework::Felvor(n)).side);
  framework::Fne(L + 7, row(n), 4, "f1.0", static_cast<float>(hole(n).side), "N", proposal, "", iret, mode, r, buffer);
  switch (normalised_iret(iret)) {
    case 1: return HStep::end_button;
    case 2:
      if (n > 1) {
        --n;
        return HStep::diameter;
      }
      n = 0;
      return HStep::next_row;
    case 3: return HStep::leave;
    case 4: return HStep::position;
    case 5: n = 0; return HStep::next_row;
    default: break;
  }
  hole(n).side = static_cast<int>(std::lround(r));
  // An accepted side turns the empty line into a hole. Action 1 with mode 1 runs on as display to
  // the diameter, where Aktcod's answer 1 brings the input back to the position.
  if (n == count() + 1) {
    ++count();
    mode = 1;
    action = 1;
    new_hole = 1;
  }
  return HStep::position;
}

HStep RolledHoleMask::position_field() {
  set_help();
  int iret = 0;
  float r = 0;
  std::string buffer;
  const QsLoch& proposal = hole(framework::Felvor(n));
  if (kind == 4) {
    framework::Fne(L + 12, row(n), 4, "f3.0", hole(n).position, "N", proposal.position, "", iret, mode, r, buffer);
  } else {
    framework::Fne(L + 11, row(n), 4, format_position, hole(n).position * f, "N", proposal.position * f, "", iret, mode,
                   r, buffer);
  }
  switch (normalised_iret(iret)) {
    case 1: return HStep::end_button;
    case 2:
      if (kind != 4) return HStep::side;
      if (n > 1) {
        --n;
        return HStep::diameter;
      }
      n = 0;
      return HStep::next_row;
    case 3: return HStep::leave;
    case 4: return HStep::diameter;
    case 5: n = 0; return HStep::next_row;
    default: break;
  }
  if (kind == 4) {
    // Stored without a test; refused looks at it once the diameter is known.
    hole(n).position = r;
    if (n == count() + 1) {
      ++count();
      mode = 1;
      action = 2;
      new_hole = 1;
    }
    return HStep::diameter;
  }
  // Back to stored units before the test, which works with the stored diameter. A refused position
  // is not stored. For a new hole the diameter is still 0 here, so diameter_field tests the
  // position again with the real one.
  const float e = r / f;
  if (Psk_wtlo(hole(n).side, e, hole(n).diameter) == 1) {
    framework::Pomoc(-7);
    return HStep::position;
  }
  hole(n).position = e;
  return HStep::diameter;
}

HStep RolledHoleMask::diameter_field() {
  // Passing over the empty line must not create a hole, so the diameter is not asked for.
  if (n == count() + 1 && new_hole == 0) {
    // Nothing entered on the empty line.
    if (mode == 1 || screen_item(1) == 1) framework::Lmfill(row(n), L + 11, 1, 16, 2);
    return HStep::buttons;
  }
  set_help();
  int iret = 0;
  float r = 0;
  std::string buffer;
  const QsLoch& proposal = hole(framework::Felvor(n));
  framework::Fne(L + 20, row(n), 4, format_diameter, hole(n).diameter * f, "N", proposal.diameter * f, "", iret, mode,
                 r, buffer);
  // A hole started at its side goes on at its position, a tube hole started
  // at its angle at its diameter, an inserted hole at its first field.
  switch (framework::Aktcod(action, mode)) {
    case 1: return HStep::position;
    case 2: return HStep::diameter;
    case 3: return kind == 4 ? HStep::position : HStep::side;
    default: break;
  }
  switch (normalised_iret(iret)) {
    case 1: return HStep::end_button;
    case 2: return HStep::position;
    case 3: return HStep::leave;
    case 4: return HStep::buttons;
    case 5: n = 0; return HStep::next_row;
    default: break;
  }
  if (Sterrl(r, -1)) return HStep::diameter;
  // The tests work on a copy, so a refused diameter leaves the hole as it was.
  QsLoch candidate = hole(n);
  candidate.diameter = r / f;
  const int message = refused(candidate);
  if (message != 0) {
    framework::Pomoc(message);
    return HStep::diameter;
  }
  hole(n).diameter = candidate.diameter;
  Psk_wzlo(s, slot);
  if (n == count()) new_hole = 0;
  // Completing the last line opens the next empty one: n = 3 with three lines shown gives four.
  // After hole 6 no line follows.
  if (n == shown && shown < max_holes) {
    ++shown;
    write_number(shown);
  }
  return HStep::buttons;
}

HStep RolledHoleMask::buttons() {
  if (mode == 1 && n != 1) return HStep::row_end;
  if (mode == 2 && screen_item(3) == last_screen_row) return HStep::row_end;
  // Delete.
  if (framework::Lmtein(L + 1, B, 6, psk_texte.caption1.view(), 3, mode, 1).hit == 1) {
    // The empty line holds no hole that could be deleted.
    if (n == count() + 1 || count() == 0) {
      framework::Pomoc(-5);
      return HStep::side;
    }
    remove_hole(n);
    shown = std::min(count() + 1, max_holes);
    redraw_rows(n);
    Psk_wzlo(s, slot);
    if (n > count()) set_event_state(1);
    return HStep::side;
  }
  // Insert.
  if (framework::Lmtein(L + 7, B, 7, psk_texte.caption2.view(), 2, mode, 1).hit == 1) {
    if (n == count() + 1 || count() == 0) {
      framework::Pomoc(-23);
      return HStep::side;
    }
    if (count() == max_holes) {
      framework::Pomoc(-6);
      return HStep::side;
    }
    ++count();
    // Goes from the top down, so that each hole is copied before its place is overwritten.
    // Inserting at 2 into A, B, C moves C to 4 and B to 3, and place 2 is then cleared for the new
    // hole.
    for (int k = std::min(count() + 1, max_holes); k >= n + 1; --k) hole(k) = hole(k - 1);
    hole(n) = QsLoch{1, 0, 0};
    shown = std::min(shown + 1, max_holes);
    redraw_rows(n);
    Psk_wzlo(s, slot);
    set_event_state(1);
    return HStep::side;
  }
  // Profile values.
  if (framework::Lmtein(L + 14, B, 14, psk_texte.caption9.view(), 2, mode, 1).hit == 1) {
    framework::Lmpaco(0);
    framework::Lmphel(2, 3, 22, 76, 0);
    std::string work(80, ' ');
    Pr_help(temporary_unit, temporary_record(s, slot), work, input_mask_file);
    framework::Lmtama();
    framework::Lmpaco(1);
    // The buffer is loaded again after the help, because the tests in refused take the tube's
    // dimensions from it.
    Pr_tmp(temporary_unit, 2, temporary_record(s, slot));
  }
  return HStep::row_end;
}

HStep RolledHoleMask::end_button() {
  int iret = 0;
  framework::Endc(mode, iret);
  switch (normalised_iret(iret)) {
    // Leaves without the tests of confirm. The holes entered so far stay, as they were edited in
    // place.
    case 2: return HStep::side;
    case 3: return HStep::leave;
    case 4: return HStep::end_button;
    case 5: n = 0; return HStep::next_row;
    default: return HStep::confirm;
  }
}

// Every hole tested again, then every pair of holes of the same plate.
HStep RolledHoleMask::confirm() {
  // Needed although each diameter was tested on entry: a side, or the angle of a tube, can be
  // changed later without a test of the whole hole.
  for (int k = 1; k <= count(); ++k) {
    const int message = refused(hole(k));
    if (message == 0) continue;
    framework::Pomoc(message);
    n = k;
    // A missing diameter leads to its own field, the other messages to the position.
    return message == -1 ? HStep::diameter : HStep::position;
  }
  for (int k = 1; k < count(); ++k)
    for (int j = k + 1; j <= count(); ++j)
      if (Psk_wuelo(hole(k).side, hole(k).position, hole(k).diameter, hole(j).side, hole(j).position,
                    hole(j).diameter) == 1) {
        framework::Pomoc(-17);
        // The input goes to the later hole of the pair.
        n = j;
        return HStep::side;
      }
  return HStep::leave;
}

void RolledHoleMask::leave() {
  // Goes backwards, because remove_hole moves the higher holes down and a forward loop would step
  // over the one that moved into place k.
  for (int k = count(); k >= 1; --k)
    if (std::fabs(hole(k).diameter) < tolerance) remove_hole(k);
  // Unused places are kept with side 0; Psk_wloc turns that into 1 again when it opens the mask.
  for (int k = count() + 1; k <= max_holes; ++k) hole(k) = QsLoch{0, 0, 0};
  framework::Sarewin(2, 2, 1, 24);
  Savepos(2, 1);
}

}  // namespace

// Psk_wtyp:
//  1. field position saved, display run; the screen kept in image slot 1;
//     mask 7 drawn;
//  2. family (a new family takes its first profile and drops the holes);
//  3. profile or the automatic choice (a changed profile drops the holes);
//  4. the profile taken into "pr_tmp.tmp" record 21 s - 20;
//  5. the position angle from the angles the shape kind offers;
//  6. the hole item opens the hole mask (not with the automatic choice);
//  7. the end button; leaving restores the screen.
void Psk_wtyp(const int& s, const int& automatic) {
  if (s < 1 || s > 16) return;
  ProfileFiles files;
  // Fills prnam, on which the family test below and the field methods depend, and needs the
  // library unit that files has opened.
  Pr_lese(library_unit);
  SectionHelp help;
  RolledMask mask;
  mask.s = s;
  mask.automatic = automatic;
  mask.e = &quer_psk.sections[static_cast<std::size_t>(s - 1)];
  // A stored number that the present library does not have falls back to the first family.
  if (mask.p().family < 1 || mask.p().family > prnam.count) mask.p().family = 1;
  Savepos(1, 0);
  // The hole mask uses image slot 2, so it can open on top without losing this screen.
  framework::Sarewin(1, 1, 1, 24);
  mask.draw();
  WStep step = WStep::family;
  while (step != WStep::leave) {
    switch (step) {
      case WStep::family: step = mask.family_field(); break;
      case WStep::profile: step = mask.profile_field(); break;
      case WStep::take: step = mask.take_profile(); break;
      case WStep::angle: step = mask.angle_field(); break;
      case WStep::hole_item: step = mask.hole_item(); break;
      case WStep::end_button: step = mask.end_button(); break;
      case WStep::leave: break;
    }
  }
  framework::Sarewin(2, 1, 1, 24);
  Savepos(2, 0);
}

// Psk_wloc:
//  1. the screen kept in image slot 2, field position saved, display run;
//     the part's profile from "pr_tmp.tmp" with its dimensions;
//  2. mask 8 drawn with the profile and its holes;
//  3. each line: side, position (an angle for a tube), diameter, and the
//     insert, delete and profile-values items;
//  4. the end button confirms: each hole again, then the pairs (-17);
//  5. leaving drops the holes without a diameter.
void Psk_wloc(const int& s, const int& slot) {
  // Slot 1 is the section's own profile, slots 14 to 33 its placed parts. For section 2 they lead
  // to record 22 and to records 23 to 42.
  if (s < 1 || s > 16 || (slot != 1 && (slot < 14 || slot > 33))) return;
  ProfileFiles files;
  SectionHelp help;
  RolledHoleMask mask;
  mask.s = s;
  mask.slot = slot;
  mask.part = &quer_psk.sections[static_cast<std::size_t>(s - 1)].parts[static_cast<std::size_t>(slot - 1)];
  // The count serves as an index into the holes, so a stored value outside 0 to 6 is brought into
  // range before use.
  mask.count() = std::clamp(mask.count(), 0, max_holes);
  framework::Sarewin(1, 2, 1, 24);
  Savepos(1, 1);
  mask.shown = std::min(mask.count() + 1, max_holes);
  Pr_tmp(temporary_unit, 2, temporary_record(s, slot));
  // The kind comes from the record just read; it decides on the fields, the side list and the
  // tests of the mask.
  mask.kind = profil_com.codes[2];
  mask.dims = Prmasse(profil_com.values, mask.kind);
  mask.f = quer_psk.length_factor;
  mask.format_position = std::string(quer_psk.formats[1].view());
  mask.format_diameter = std::string(quer_psk.formats[0].view());
  for (int k = mask.count() + 1; k <= max_holes; ++k)
    if (mask.hole(k).side == 0) mask.hole(k).side = 1;
  mask.draw();
  HStep step = HStep::next_row;
  while (step != HStep::leave) {
    switch (step) {
      case HStep::next_row:
        ++mask.n;
        step = HStep::side;
        break;
      case HStep::side: step = mask.side_field(); break;
      case HStep::position: step = mask.position_field(); break;
      case HStep::diameter: step = mask.diameter_field(); break;
      case HStep::buttons: step = mask.buttons(); break;
      // Moves on while a further line is shown, so n stays at or below shown and hole(n) within
      // the six places.
      case HStep::row_end: step = mask.shown > mask.n ? HStep::next_row : HStep::end_button; break;
      case HStep::end_button: step = mask.end_button(); break;
      case HStep::confirm: step = mask.confirm(); break;
      case HStep::leave: break;
    }
  }
  mask.leave();
}

}  // namespace section
