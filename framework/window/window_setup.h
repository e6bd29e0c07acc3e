// Window and graphics set-up: the frame and its mask window sized from the
// product ini file "quendra.ini" (section "Graphic"), the resolution fitted to
// the screen, the font of the mask window, and the mask state taken from the
// graphics configuration at start.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace framework {

inline constexpr std::string_view default_font_option = "t'Terminal'h8w8b";

// One row of the resolution table.
struct Resolution {
  int width = 0, height = 0;       // window and cell area in pixels
  const char* screen_window = "";  // line 3 of the graphics configuration
  const char* scale = "";          // line 4
  const char* font_section = "";
};
// Codes 0 to 3 (the ones Resfit writes back); code 4 takes its size from the
// ini file and its font from "ZRESFont".
const Resolution& resolution_row(int code);
// The font section of a resolution code ("EGAFont" for any code not in the table).
std::string font_section_of(int code);
// The highest resolution code a screen of this height in pixels can show;
// -1 for a height the table does not know (nothing changes).
int allowed_resolution(int screen_height);

// What the window set-up asks of the display; replaced in tests.
struct DisplayInfo {
  std::function<int()> screen_height;  // pixels; 0 when unknown
  std::function<int()> colour_depth;   // bits per pixel
};
DisplayInfo& display_info();

// Lowers "Res" to what the screen can show; then rewrites "Res", "xpixels",
// "x", "ypixels", "y" of the ini file and lines 3 and 4 of "bconf" in the
// current directory.
void Resfit();

// Sets up the frame and mask window: Resfit, window size and cell metrics
// from the ini file, the grey mask window, captions, the window procedures
// (menu commands, help files, project dialogs), the font. A window size the
// ini file does not give sets the resolution code to -1, which ends the
// program after the set-up.
void iniqwwin(const std::string& caption, const std::string& program_code);
// The input-list window of a batch run's listing: the program number (three
// characters of its code) and the position named on the command line (at
// most 16 characters, OEM 850) in a small window in place of the frame.
void Create_Listen_der_Eingabe_Dialog(const std::string& program_number, std::intptr_t frame,
                                      const std::string& argument);

// The mask state from the graphics configuration "BCONF" of the current
// directory: mouse limits, colour roles, mouse-present flag, mouse start
// position, the list state cleared, the status line drawn.
void Inimsk(int arrow_code_flag, int spare1 = 0, int spare2 = 0, int spare3 = 0, int spare4 = 0);

// Colour depth of the screen in bits per pixel.
int Farbtief();

// Geometry from "quendra.ini" [Graphic].
int Pixbr();   // "xpixels"
int Pixho();   // "ypixels"
int Zelbr();   // "x" / 80
int Zelho();   // "y" / 25
int Linksr();  // ("xpixels" - "x") / 2
int Obenr();   // ("ypixels" - "y") / 2
// Mouse limits: x-min = left offset, y-max = "y" - 1, x-max = "x" - 1, y-min = top offset.
void Mlimit(int& x_min, int& y_max, int& x_max, int& y_min);

// Registers the steps of the window set-up with the program start:
// iniqwwin, Endmsk, Inimsk, Lbconf, the status line, the menu items, the
// short chaining and the stop through the window host; the mask drawing's
// clock, wait, menu, mouse, screen save and write-back hooks. Called first
// by the main routine of a program that runs under the window host.
void install_window_start();

}  // namespace framework
