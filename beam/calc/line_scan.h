// The blank-separated items of a kernel input line, read in the manner of
// the patterns "%hi", "%lf" and " %c": each item skips the blanks before
// it; a number ends at the first character that cannot continue it. Reals
// are read independent of the locale, and only finite ones: "nan" and
// "inf" do not count as numbers here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kavo2 {

class LineScan {
 public:
  explicit LineScan(std::string_view line) : rest_(line) {}
  // Each returns false (and leaves the target) when the item is missing.
  bool i16(std::int16_t& value);
  bool real(double& value);
  bool letter(char& value);
  // A run of characters up to the next blank ("%s").
  bool word(std::string& value);

 private:
  void skip_blanks();
  std::string_view rest_;
};

}  // namespace kavo2
