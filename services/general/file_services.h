// File and user services of the general-services library. File names are
// names of the programs (see platform::host_path); a NUL ends them.
#pragma once

#include <string>
#include <string_view>

#include "platform/system/files.h"

namespace services {

// Copy status of copyf.
inline constexpr int copy_done = 0;
inline constexpr int copy_source_unreadable = 1;  // missing or cannot be read
inline constexpr int copy_target_unwritable = 2;  // write-protected or cannot be written

// Copies the source file onto the target. The copy goes into a temporary
// file beside the target, reaches the disk (unless the target is a work
// file that is only renamed, see platform::Durability) and then replaces
// the target in one step: the target is never seen half written, and on
// any failure the old target stays as it was. A write-protected target is
// not replaced.
int copyf(std::string_view source, std::string_view target,
          platform::Durability durability = platform::Durability::on_disk);

// Nonzero when the file (e.g. project directory + "plann") is
// write-protected: it exists and this user may not write it, or it does
// not exist and its folder may not be written.
int Is_Projekt_Schreibgeschuzt(std::string_view path);

// The user name of this session, blank-filled to 50 characters.
std::string get_name();

// The change date of the file as "dd/mm/yyyy hh:mm:ss", blank-filled to
// 25 characters; 25 blanks when the file does not exist.
std::string modify_date(std::string_view path);

// The decimal separator of the user's number settings ("," or ".").
char punkt_line();

// The page switch and page number of the print settings, kept between runs
// in the user's settings file "quendra-user.ini" (folder $XDG_CONFIG_HOME
// /quendra, else ~/.config/quendra), section "Seiten", keys "Schalter" and
// "Nummer". Mode 1 reads (nothing stored yet: switch 0, number 1), mode 0
// writes. Returns 0, or -1 when the settings cannot be written or the mode
// is another.
int RW_Page_dbs(int mode, int& page_switch, int& number);

// Pixel offsets of the table frames for a resolution code (0 EGA, 1 VGA,
// 2 SVGA, 3 XRES, 4 and others as 2). The box routine of the mask screen
// places the corners of a frame or rule at the centre of a cell (half the
// cell width right of its left edge, half the cell height less one below its
// top) and adds these offsets to that point. The outer line of a table frame
// lies on the outer edges of its corner cells, so that the frame encloses
// every cell from the top row to the bottom row, the scroll bar in its last
// two columns included (the bar's own outline lies on the same edges). A rule
// starts on the frame's left line and, with the one pixel the callers take
// off, stops just before the left edge of its last column: at the scroll bar,
// or on the frame's right line where the table has no bar.
struct FrameOffsets {
  int x1 = 0;
  int y1 = 0;
  int x2 = 0;
  int y2 = 0;
};

struct RuleOffsets {
  int x1 = 0;
  int x2 = 0;
};

FrameOffsets TAB_N1(int resolution);  // the frame of a table
RuleOffsets TAB_N2(int resolution);   // left and right ends of a rule through the middle of a row
FrameOffsets TAB_N3(int resolution);  // rule along the last pixel row of the first row (under a head)
FrameOffsets TAB_N4(int resolution);  // rule along the last pixel row of a row (above a title)

}  // namespace services
