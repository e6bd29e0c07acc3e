/*
 * Saves pixels of the screen surface in memory and puts them back by plain overwriting. The stores
 * live in one static ScreenImages and share save_into, put_back and release; they differ in what
 * follows a restore: the whole-window buffer and the region keep their image, a numbered slot
 * gives it up. A restore thus needs an earlier save into the same store.
 */
#include "framework/window/screen_images.h"

#include <string>

#include "incl/que_mqw.h"
#include "platform/records/records.h"

namespace framework {
namespace {

// The whole window: (0, 0) to (width, height) of the window state; before
// the window is set up, the surface as it stands.
void whole_window(int& x2, int& y2) {
  const platform::Surface& s = platform::screen();
  x2 = que_mqw.width > 0 ? que_mqw.width : s.width() - 1;
  y2 = que_mqw.height > 0 ? que_mqw.height : s.height() - 1;
}

void save_into(ImageRecord& record, int x1, int y1, int x2, int y2) {
  record.image = platform::screen().get_image(x1, y1, x2, y2);
  record.allocated = true;
  record.status = 0;
}

void release(ImageRecord& record) {
  record.image = platform::ImageBuffer{};
  record.allocated = false;
}

void put_back(const ImageRecord& record, int x, int y) {
  // Without a saved image the screen stays as it is.
  if (!record.allocated) return;
  platform::screen().put_image(x, y, record.image, platform::RasterOp::pset);
}

}  // namespace

ScreenImages& screen_images() {
  static ScreenImages images;
  return images;
}

void pacopy(int mode) {
  ImageRecord& record = screen_images().whole;
  if (mode == 0) {
    release(record);
    int x2 = 0, y2 = 0;
    whole_window(x2, y2);
    save_into(record, 0, 0, x2, y2);
  } else {
    put_back(record, 0, 0);
  }
}

void Pacfre() { release(screen_images().whole); }

void egawinf(int mode, int slot) {
  if (slot < 0 || slot > 9) return;
  ImageRecord& record = screen_images().slots[static_cast<std::size_t>(slot)];
  if (mode == 1) {
    if (record.allocated) {
      // The slot still holds an image: the allocation fails, the old image stays.
      record.status = 1;
      return;
    }
    int x2 = 0, y2 = 0;
    whole_window(x2, y2);
    save_into(record, 0, 0, x2, y2);
  } else {
    // Put back before releasing, since release empties the image; the freed slot can then take the
    // next save.
    put_back(record, 0, 0);
    release(record);
  }
}

void savwin(std::int16_t slot, int, int, int, int) { egawinf(1, slot); }
void reswin(std::int16_t slot, int, int, int, int) { egawinf(2, slot); }

void Sarewin(int mode, int slot, int, int) {
  if (mode == 1) {
    savwin(static_cast<std::int16_t>(slot));
  } else if (mode == 2) {
    reswin(static_cast<std::int16_t>(slot));
    Delwn(slot);
  }
}

void Delwin(char character) {
  // A wildcard character would widen the deletion beyond the one file.
  if (character == '*' || character == '?' || character == '\\' || character == '/' || character == '\0') return;
  std::string name = "window .tmp";
  // Index 6 is the blank, right after the six letters of "window".
  name[6] = character;
  platform::delete_matching(name);
}

// 48 is the code of '0', so n 3 deletes window3.tmp; only 0 to 9 give a digit.
void Delwn(int n) { Delwin(static_cast<char>(48 + n)); }

void Regcop(int mode, std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  ImageRecord& record = screen_images().region;
  if (mode == 0) {
    release(record);
    save_into(record, x1, y1, x2, y2);
  } else {
    // The corner comes from this call, not from the save, so another x1, y1 moves the image; x2
    // and y2 are ignored here.
    put_back(record, x1, y1);
  }
}

void Regfre() { release(screen_images().region); }

}  // namespace framework
