// The text-cell drawing's view of the window state, and the hooks through
// which the mask drawing reaches the parts of the framework that own the
// clock, the wait for a key, the screen save, the menu, the mouse and the
// graphics configuration.
//
// Cell metrics, resolution code, the current font and the line-character flag
// are those of the window state `que_mqw`; the few drawing items the window
// state does not carry (the third font, the no-background flag, the shared
// image buffer) are kept in TextCellState.
#pragma once

#include <functional>
#include <string>

#include "platform/screen/surface.h"

namespace framework {

struct TextCellState {
  std::string font_3 = "t'Terminal'h8w8b";  // third font description
  bool no_background = false;               // texts drawn without a background fill
  platform::ImageBuffer image;              // shared image buffer of Getbox/Putbox
  bool image_allocated = false;
  int image_status = 0;  // 1 when the last allocation failed
};

TextCellState& text_cell_state();

// Window and mask-area size as the window set-up fixes them: fills the window
// state (size, cell metrics, offsets, resolution code), the mask area of
// `maske` (offsets, maximum x and y, 25 rows) and the cell geometry of the
// screen surface, which is resized to the window.
void set_mask_geometry(int window_width, int window_height, int area_width, int area_height, int resolution_code);

// The picture window of a mask picture element (graphics-configuration slots
// 6 left, 7 bottom, 8 right, 9 top).
struct PictureWindow {
  int left = 0, bottom = 0, right = 0, top = 0;
};

struct MaskHooks {
  std::function<void()> redraw_clock;                               // clock of the status line
  std::function<void()> wait_key_or_click;                          // Lmtama
  std::function<void(int item, bool enabled)> menu_item;            // grey (false) or enable a frame-menu item
  std::function<int()> windows_version;                             // Winver (2 = Windows NT 3)
  std::function<void()> write_configuration;                        // Sbconf: graphics configuration back to "bconf"
  std::function<void(const std::string&)> play_metafile;            // Metzei
  std::function<void(int& dx, int& dy, int& button)> mouse_motion;  // Mauspos
  std::function<void(int mode)> save_restore_screen;                // Lmpaco: 0 save, other restore
};

// The hooks; an empty hook means the service is not there: no clock, no wait
// (no event source), no menu, Windows version 0, the picture is not played,
// no mouse button held, and the screen image kept by pop_up_screen itself.
MaskHooks& mask_hooks();

// Stores the picture window in slots 6 to 9 of the graphics configuration and
// writes the configuration back.
void store_picture_window(const PictureWindow& window);

// Whole-window image save (mode 0) and restore (other modes) around a pop-up.
void pop_up_screen(int mode);

}  // namespace framework
