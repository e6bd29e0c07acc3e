// Screen images of the mask window: the framework never asks a program to
// redraw, so whoever covers part of the screen saves the covered pixels first
// and puts them back afterwards. Three stores: one buffer for the whole
// window, ten numbered slots for the whole window, one buffer for a
// rectangle. The images are kept as pixel buffers of the screen surface
// (with the text cells they cover), so putting one back reproduces the saved
// pixels exactly; no bitmap header is needed for that.
#pragma once

#include <array>
#include <cstdint>

#include "platform/screen/surface.h"

namespace framework {

// One store: the allocated flag, the status of the last allocation (0 the
// buffer is allocated, 1 it failed) and the image.
struct ImageRecord {
  bool allocated = false;
  int status = 0;
  platform::ImageBuffer image;
};

struct ScreenImages {
  ImageRecord whole;                  // pacopy
  std::array<ImageRecord, 10> slots;  // egawinf, savwin, reswin, Sarewin
  ImageRecord region;                 // Regcop
};

ScreenImages& screen_images();

// Mode 0 saves the whole window into the single buffer (an earlier image is
// released first); any other mode puts it back at (0, 0), the buffer staying.
void pacopy(int mode);
void Pacfre();

// Mode 1 saves the whole window into the slot (0 to 9); any other mode puts
// the slot back at (0, 0) and releases it. Saving into a slot that still
// holds an image fails and keeps the old image; slots outside 0 to 9 and a
// restore of an empty slot do nothing.
void egawinf(int mode, int slot);
void savwin(std::int16_t slot, int spare1 = 0, int spare2 = 0, int spare3 = 0, int spare4 = 0);
void reswin(std::int16_t slot, int spare1 = 0, int spare2 = 0, int spare3 = 0, int spare4 = 0);
// Mode 1 savwin(slot); mode 2 reswin(slot) and the file "window<slot>.tmp"
// deleted; other modes nothing.
void Sarewin(int mode, int slot, int spare1 = 0, int spare2 = 0);

// Deletes "window .tmp" with the character in place of the blank, in the
// current directory (no error when it does not exist). Delwn(n) for the digit n.
void Delwin(char character);
void Delwn(int n);

// Mode 0 saves the rectangle (x1, y1)-(x2, y2) into the rectangle buffer (an
// earlier image is released first); any other mode puts it at (x1, y1), the
// buffer staying.
void Regcop(int mode, std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
void Regfre();

}  // namespace framework
