// Kavo4: the kernel's status text in its sunken frame at row 11, column 32.
#include <gtest/gtest.h>

#include <string>

#include "beam/calc/main_routine.h"
#include "tests/framework/mask_screen_fixture.h"

namespace {

class StatusText : public fixture::MaskScreen {
 public:
  static std::string expected_rows(int row, const std::string& text) { return rows({{row, text}}); }
  static std::string screen() { return dump(); }
};

// The whole screen: row 11 with the frame's text from column 32 (the
// dump drops trailing blanks).
std::string screen_with(const std::string& text) { return StatusText::expected_rows(11, std::string(31, ' ') + text); }

TEST_F(StatusText, ShownUpToItsNulAndBlankFilled) {
  using namespace std::string_literals;
  // 24 characters and the NUL: shown behind one blank.
  const std::string longest = "Kombination 1024/1024 ab"s;
  ASSERT_EQ(longest.size(), 24u);
  kavo2::Kavo4(longest + '\0');
  EXPECT_EQ(screen(), screen_with(" " + longest));
  // A shorter text leaves nothing of the longer one before it.
  kavo2::Kavo4("Eingaben \0"s);
  EXPECT_EQ(screen(), screen_with(" Eingaben"));
  // 25 characters without a NUL among them: the frame stays as it was.
  kavo2::Kavo4(std::string(25, 'X') + '\0');
  EXPECT_EQ(screen(), screen_with(" Eingaben"));
}

}  // namespace
