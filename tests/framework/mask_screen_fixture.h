// The mask screen at 640 x 350 (resolution code 0, cells of 8 x 14 pixels)
// with a colour-role table whose roles are told apart by their colours, a
// cleared screen and no hooks: each test draws into platform::screen().
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "framework/window/field_display.h"
#include "framework/window/screen_state.h"
#include "framework/window/text_cells.h"
#include "incl/maske.h"
#include "incl/mpull.h"
#include "incl/que_mqw.h"
#include "incl/que_pos.h"
#include "platform/screen/surface.h"

namespace fixture {

// Roles 1..19 -> colour indices.
inline constexpr int test_roles[19] = {0, 7, 1, 15, 0, 1, 0, 3, 8, 15, 0, 14, 1, 4, 0, 0, 15, 5, 12};

// Background the screen is cleared to: colour index 6 (no role uses it).
inline constexpr int clear_index = 6;

class MaskScreen : public ::testing::Test {
 protected:
  void SetUp() override { set_up(640, 350, 640, 350, 0); }

  void set_up(int window_w, int window_h, int area_w, int area_h, int res) {
    maske = Maske{};
    mpull = Mpull{};
    que_pos.variant = 0;
    for (int i = 0; i < 19; ++i) maske.colour_roles[static_cast<std::size_t>(i)] = test_roles[i];
    que_mqw.font_1 = platform::Text<30>("t'Terminal'h8w8b");
    que_mqw.font_2 = platform::Text<30>("t'Terminal'h8w8b");
    que_mqw.line_characters = 0;
    que_mqw.current_font = 2;
    framework::mask_hooks() = framework::MaskHooks{};
    framework::text_cell_state().no_background = false;
    framework::set_mask_geometry(window_w, window_h, area_w, area_h, res);
    // The surface keeps the font a previous test selected until one is chosen.
    framework::Lmfont(2);
    platform::Surface& s = platform::screen();
    s.clear(platform::ega_color(clear_index));
    s.set_text_role(0);
  }

  static int pixel(int x, int y) { return pixel_of(x, y); }

 public:
  static int pixel_of(int x, int y) { return platform::ega_index(platform::screen().get_pixel(x, y)); }

 protected:
  static std::string dump() { return platform::screen().text_dump(); }

  // A dump of 25 rows: the rows given (1-based) with their texts, the others empty.
  static std::string rows(std::initializer_list<std::pair<int, std::string>> lines) {
    std::string out;
    for (int r = 1; r <= 25; ++r) {
      std::string line;
      for (const auto& [row, text] : lines)
        if (row == r) line = text;
      out += line + "\n";
    }
    return out;
  }

  static void save_png(const std::string& name) {
    platform::screen().save_png(std::string(QUENDRA_BINARY_DIR) + "/" + name);
  }
};

}  // namespace fixture
