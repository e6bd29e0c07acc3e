// The graphics configuration file "bconf": 35 text lines of up to 80
// characters describing the screen window, the scale of the old 640 x 350
// screen, the picture window of mask pictures, print page values, line data,
// the 19 colour roles and the mouse settings. Its lines and the numbers parsed
// from them are kept in the common area `qwmeta` for the whole run.
#pragma once

#include <string>

namespace framework {

// Number of text lines and numeric slots of the configuration.
inline constexpr int bconf_lines = 35;
inline constexpr int bconf_slots = 100;
// File name and its group in the path table (group 8 of comfilgr).
inline constexpr const char* bconf_name = "bconf";
inline constexpr int bconf_group = 8;

// Reads "bconf" (old, formatted, sequential, path group 8) on the unit into
// the 35 text lines (each blank-filled first) and parses them into the slots.
// A missing file ends the program through the central open.
void Lbconf(int& status, int unit, int spare);
// Writes the 35 text lines back, each cut after its last non-blank character
// (an empty line as a single blank). The file is replaced as a whole (a new
// file renamed over it), so that a program reading it meanwhile never sees a
// part; a missing file takes the central open's failure path.
void Sbconf(int& status, int unit, int spare);

// The full name of "bconf" through its path group, as Lbconf opens it.
std::string bconf_full_name();

// The bytes of a "bconf" (35 lines, each ended by CR LF) for drawing on the
// 80 x 25 mask grid of a 640 x 350 screen (y downward), slot 66 set to 1:
// the configuration pictures are drawn with outside an installation.
std::string mask_grid_bconf();

// Slot n (1 to 100); 0 outside.
double Bcfget(int n);
// Sets slot n (1 to 100); outside nothing happens.
void Bcfset(int n, double value);
// Sets slot n and, for the slots that stand in a text line, the number in
// that line: 6..11 in line 5, 29..33 in line 15, 63 in line 17. Outside 1 to
// 100 nothing happens.
void Bcfsetp(int n, double value);
// Text line n (1 to 35) becomes the first `length` characters of the text,
// blank-filled.
void Uwbcx(int n, int length, const std::string& text);
// The first `length` characters of text line n.
std::string Bcfgetx(int n, int length);

// Parses the 35 text lines of qwmeta into the slots (the second half of
// Lbconf, for lines set in memory).
void parse_graphics_configuration();

// The graphics configuration as the players of pictures read it: slots 6 to
// 9 carried into line 5, then the file written when it is there (a missing
// file is not made and does not end the program). Registered as the mask
// drawing's write-back of the picture window.
void write_picture_window_back();

}  // namespace framework
