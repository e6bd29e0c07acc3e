// What the control records of a print list mean to the text output
// program: one table for all listings of the suite.
#pragma once

#include <string_view>

namespace textavo {

enum class Control {
  part_begins,      // 1: a listing part begins, new page unless at the top of one
  part_ends,        // 2
  keep_together,    // 9 n: the next n lines on one page
  table_head,       // 13: the head lines of a table follow
  table_rows,       // 14: its rows follow; the head is repeated on a continuation page
  table_end,        // 15
  heading,          // 30 text: an emphasised heading line and an outline entry
  program_version,  // 21 text: the version of the writing program, in the page head
  reserve_picture,  // 24 r: r lines for the picture that follows
  picture_config,   // 27 k text: line k of the picture's graphics configuration (99 ends it)
  play_picture,     // 25 name: the metafile played into the reserved lines
  nothing,          // 12, 23, 26 and every code not in the table
};

struct ControlMeaning {
  int code;
  Control meaning;
};

inline constexpr ControlMeaning control_codes[] = {
    {1, Control::part_begins},      {2, Control::part_ends},        {9, Control::keep_together},
    {12, Control::nothing},         {13, Control::table_head},      {14, Control::table_rows},
    {15, Control::table_end},       {21, Control::program_version}, {23, Control::nothing},
    {24, Control::reserve_picture}, {25, Control::play_picture},    {26, Control::nothing},
    {27, Control::picture_config},  {30, Control::heading},
};

constexpr Control meaning_of(int code) {
  for (const ControlMeaning& c : control_codes)
    if (c.code == code) return c.meaning;
  return Control::nothing;
}

}  // namespace textavo
