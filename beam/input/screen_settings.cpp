#include "beam/input/screen_settings.h"

#include <memory>

namespace beam {

Strein ScreenSettings::user_input() const {
  Strein copy = strein;
  // Last set first, so that a word set twice gets the user's own value.
  for (auto it = restore_.rbegin(); it != restore_.rend(); ++it) (*it)(copy);
  return copy;
}

void ScreenSettings::end() {
  for (auto it = restore_.rbegin(); it != restore_.rend(); ++it) (*it)(strein);
  restore_.clear();
}

ScreenSettings& screen_settings() {
  static ScreenSettings settings;
  return settings;
}

}  // namespace beam
