// The detail sub-masks of a field of the structural system (steps,
// hinges, hole regions, section changes, haunches): the working copy of a
// detail block, the tests of a taken field and of the accepted window, and
// the write-back into the beam input data. No screen.
#pragma once

#include <array>
#include <vector>

#include "beam/input/strein.h"

namespace beam {

// The sub-masks: Ss_abs, Ss_gel, Ss_loch, Ss_spr, Ss_vout.
enum class Detail { steps, hinges, hole_regions, section_changes, haunches };

// One entry row of a sub-mask. a: start (hinges: position), b: length,
// d: step size, w: whole number of a haunch; qa, qe: section numbers
// (Ss_spr uses qa); all lengths in m.
struct DetailRow {
  char kind = 'Z';
  float a = 0.0f, b = 0.0f, d = 0.0f;
  int w = 0;
  float qa = 0.0f, qe = 0.0f;
};

struct DetailBlock {
  int count = 0;
  std::array<DetailRow, 2> rows{};
};

// The fields of a row (the row jump codes of the sub-masks where they
// have one): the kind letter, a, b, the third field (d of a step, w of a
// haunch, the section of a section change) and the start section of a
// haunch.
enum class DetailField { kind = 0, a = 1, b = 2, third = 3, start_section = 4 };

// A refused field or window: the message (0: edited again without a
// message), the row and the field where the cursor goes.
struct DetailRefusal {
  bool refused = false;
  int message = 0;
  int row = 0;
  DetailField field = DetailField::a;
};

// What the tests of a field need besides the block: the length L of the
// record, the largest hole dx and the step-size limit H (the section
// height; has_H false when no defined section has the field's number).
struct DetailLimits {
  float L = 0.0f;
  float dx = 0.0f;
  float H = 0.0f;
  bool has_H = false;
};

// The working copy of the block of field (or segment) p as the window
// shows it after its display pass: the rows behind the count cleared.
// Ss_gel takes the record of the direction Richtung.
DetailBlock load_detail(const Strein& s, Detail member, int p);

// The limits of field p for the member (L of the record edited, dx by
// Dxloch, H of the field's section).
DetailLimits detail_limits(const Strein& s, Detail member, int p);

// A cleared row: values and sections 0, the letter "Z", Ss_vout's whole
// number 5.
void clear_row(DetailBlock& block, Detail member, int r);

// A typed count v: -104 outside 0 .. 2 (Ss_gel: -15 above 1 in direction
// X or 2, and below 0); else the count becomes the whole part of v and the
// rows behind it are cleared. count_changed when the rounded value differs.
int take_count(DetailBlock& block, Detail member, float v, int Richtung, bool& count_changed);

// The test of field f of row r when its value is taken (the value already
// in the working copy, in m).
DetailRefusal test_field(const Strein& s, Detail member, const DetailBlock& block, int r, DetailField f,
                         const DetailLimits& limits);

// The tests when the window is accepted, in the member's order.
DetailRefusal accept_detail(const Strein& s, Detail member, const DetailBlock& block, const DetailLimits& limits);

// Writes the block into the record of field p with its flag word (Ss_gel:
// by Richtung and the field division).
void store_detail(Strein& s, Detail member, int p, const DetailBlock& block);

// The end section of a haunch with start section number start: the
// partner of the start section, or the one section that names it as its
// partner. pick: none or several sections name it, the end section is
// picked from the candidates; number 0 without pick: the start section or
// its partner is not defined and the end section stays as it is.
struct EndSection {
  int number = 0;
  bool pick = false;
  std::vector<int> candidates;  // section numbers
};
EndSection haunch_end_section(const Strein& s, int start);

// The sections that the start-section list of Ss_vout offers (numbers, in
// table order): those with a partner and those named as a partner.
std::vector<int> haunch_sections(const Strein& s);

}  // namespace beam
