/*
 * Draws and toggles a single option box, cuts mask text lines at column 35 and tests values for
 * being positive, with the screen and message work left to the framework.
 */
#include "beam/input/options_step.h"

#include <algorithm>
#include <cstdlib>

#include "framework/core/mask_header.h"
#include "framework/core/text_utils.h"
#include "framework/window/buttons_frames.h"
#include "framework/window/field_display.h"
#include "framework/window/field_help.h"

namespace beam {

void Optknopf(int column, int row, std::string_view caption, int length, int hot_key, int& code, int mode, int& word) {
  const std::string_view text =
      caption.substr(0, std::min<std::size_t>(caption.size(), static_cast<std::size_t>(std::max(length, 0))));
  bool hit = false;
  if (mode == 2 && hot_key != 0) {
    const framework::HotKey h = framework::Lmtein(column, row, option_box_width, text, hot_key, mode, 1);
    if (h.hit == 1) {
      hit = true;
      code = h.iret;
      word = std::abs(word - 1);
    }
  }
  // By now a hit has flipped the word (0 gives |0 - 1| = 1, 1 gives 0), so the box shows its new
  // state; mode 2 without a hit draws nothing.
  if (mode == 1 || hit) framework::Lmknop(column, row, option_box_width, text, hot_key, word == 1 ? 1 : 0);
}

std::string Opttext(int n, int half) {
  const std::string line = framework::msktxt(n);
  // The size test comes first because substr throws when its start lies beyond the end of a short
  // line.
  if (half == 1) return line.size() > 34 ? line.substr(34) : std::string();
  return line;
}

bool Sterrl(float value, int message) {
  if (framework::Sgntol(value) == 1) return false;
  framework::Pomoc(message);
  return true;
}

}  // namespace beam
