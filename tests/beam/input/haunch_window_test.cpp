// The haunch-partner window of the cross-section step driven by keys: a
// long candidate list scrolls and every item picks its own section; the
// partner chosen again asks first whether its geometry is copied again.
#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>
#include <string>

#include "beam/input/cross_sections.h"
#include "beam/input/section_list.h"
#include "framework/window/field_seams.h"
#include "framework/window/pulldown.h"
#include "incl/maske.h"
#include "incl/mpull.h"
#include "incl/quer_psk.h"
#include "beam/input/strein.h"
#include "platform/records/records.h"
#include "section/profile_library.h"
#include "tests/beam/input/beam_program_fixture.h"

namespace {

constexpr int enter = 13, down = 80;

class HaunchWindow : public beam_test::BeamProgram {
 protected:
  void SetUp() override {
    BeamProgram::SetUp();
    quer_psk = QuerPsk{};
    mpull.mask_name = platform::Text<10>("stahtr");
    ASSERT_EQ(platform::records().open_host(section::temporary_unit, program_dir / "pr_tmp.tmp",
                                            platform::Status::Unknown, platform::Form::Unformatted,
                                            platform::Access::Direct, section::temporary_record_length),
              0);
    framework::field_seams().read_event = [this](std::string&, int) { return read(); };
  }
  void TearDown() override {
    platform::records().close(section::temporary_unit);
    framework::field_seams() = framework::FieldSeams{};
    framework::list_fill_hook() = nullptr;
    BeamProgram::TearDown();
  }
  // Section 1 welded (S) with the number 1; the list's sections 2 .. n
  // built of parts (G), section i + 1 with i + 1 parts and the number
  // 32 - i: candidates in list order, not number order.
  void define(int n) {
    strein.Istr[19] = n;
    for (int i = 0; i < n; ++i) {
      auto& q = quer_psk.sections[static_cast<std::size_t>(i)];
      strein.Qszuord[static_cast<std::size_t>(i)] = {i == 0 ? 1 : 32 - i, 0};
      q.type_letter = i == 0 ? 'S' : 'G';
      q.part_count = static_cast<std::int16_t>(i == 0 ? 0 : i + 1);
      q.plate_count = static_cast<std::int16_t>(i == 0 ? 3 : 0);
      for (int k = 1; k <= 21; ++k)
        platform::records().write_direct_bytes(section::temporary_unit, 21 * i + k,
                                               std::string(section::temporary_record_length, 'a' + i));
    }
  }
  // Scan codes of special keys, Enter, or a typed character; Esc once the
  // keys are used up.
  int read() {
    maske.event_state = 1;
    maske.button_state = 0;
    if (keys.empty()) {
      if (++reads_after > 30) throw std::runtime_error("the window does not end");
      maske.last_scan_code = 1;
      return 27;
    }
    const Key k = keys.front();
    keys.pop_front();
    maske.last_scan_code = k.scan;
    return k.character;
  }
  struct Key {
    int character = 0, scan = 0;
  };
  static Key scan(int code) { return {0, code}; }
  static Key character(char c) { return {static_cast<unsigned char>(c), 0}; }
  std::deque<Key> keys;
  int reads_after = 0;
};

TEST_F(HaunchWindow, TwelveCandidatesScrollAndEachPicksItsSection) {
  // Twelve G candidates for section 1; the list shows nine at a time.
  define(13);
  ASSERT_EQ(beam::haunch_candidates(1).size(), 12u);
  for (int moves : {1, 9, 10, 12}) {
    strein.Qszuord[0][1] = 0;
    keys.clear();
    for (int m = 0; m < moves; ++m) keys.push_back(scan(down));
    keys.push_back(character(enter));  // the partner
    keys.push_back(character(enter));  // the end button
    reads_after = 0;
    beam::Vou_wahl(1);
    // m moves below "0 - keine Voute" reach candidate m, the list's
    // section m + 1 with the number 32 - m.
    EXPECT_EQ(beam::section_partner(1), 32 - moves) << moves << " moves down";
  }
}

TEST_F(HaunchWindow, ThePartnerChosenAgainAsksWhetherToCopyItsGeometry) {
  define(3);  // section 1 (S), 31 (G, 2 parts), 30 (G, 3 parts)
  struct Case {
    const char* what;
    bool second_button;
    int parts_after;
  } cases[] = {
      {"keep the own geometry (first button)", false, 0},
      {"copy the partner's geometry again (second button)", true, 3},
  };
  for (const Case& c : cases) {
    strein.Qszuord[0][1] = 30;  // section 1 has 30 as its partner already
    quer_psk.sections[0].part_count = 0;
    keys.clear();
    for (char ch : std::string("30")) keys.push_back(character(ch));
    keys.push_back(character(enter));  // the partner again: the question window
    if (c.second_button) keys.push_back(scan(down));
    keys.push_back(character(enter));  // the answer
    keys.push_back(character(enter));  // the end button
    reads_after = 0;
    beam::Vou_wahl(1);
    EXPECT_EQ(beam::section_partner(1), 30) << c.what;
    EXPECT_EQ(quer_psk.sections[0].part_count, c.parts_after) << c.what;
  }
}

}  // namespace
