// Words of the input that a step sets for its own screens only (the
// supports step shows its springs with one common division and in MN):
// the step registers them here and puts them back on every way out, and
// a temporary save in between writes the user's values, not the screens'.
#pragma once

#include <functional>
#include <vector>

#include "beam/input/strein.h"

namespace beam {

class ScreenSettings {
 public:
  // Sets the word of strein (reached through |word|) to the screens'
  // value and keeps the user's value.
  template <class T>
  void set(const std::function<T&(Strein&)>& word, T screen_value) {
    T& w = word(strein);
    const T user = w;
    w = screen_value;
    restore_.push_back([word, user](Strein& s) { word(s) = user; });
  }
  // The input as the user has it: strein with the user's values of the
  // registered words.
  Strein user_input() const;
  // Puts the user's values back into strein and forgets them.
  void end();
  bool empty() const { return restore_.empty(); }

 private:
  std::vector<std::function<void(Strein&)>> restore_;
};

// The settings of the step being shown.
ScreenSettings& screen_settings();

}  // namespace beam
