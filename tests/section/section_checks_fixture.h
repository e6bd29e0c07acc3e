// A small installation for the checks of the plate and composite sections:
// the messages they show are recorded by their help topic (the dialog of
// the field help is answered at once, as by a key).
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "framework/window/field_seams.h"
#include "framework/window/help_dialog.h"
#include "framework/window/screen_state.h"
#include "incl/maske.h"
#include "incl/mpull.h"
#include "incl/profil.h"
#include "incl/quer_psk.h"
#include "platform/records/records.h"
#include "tests/framework/drawing_fixture.h"

namespace fixture {

class SectionChecks : public Drawing {
 protected:
  void SetUp() override {
    Drawing::SetUp();
    maske = Maske{};
    mpull = Mpull{};
    framework::mask_hooks() = framework::MaskHooks{};
    framework::set_mask_geometry(640, 350, 640, 350, 0);
    framework::help_dialog_show() = [this](int, const framework::HelpDialogGeometry&, const platform::Surface&) {
      topics.push_back(mpull.help_topic_1);
      maske.event_state = 1;  // the key that closes the dialog
      return 1;
    };
    quer_psk = QuerPsk{};
    profil_com = Profilsatz{};
  }
  void TearDown() override {
    framework::help_dialog_show() = framework::HelpDialogShow{};
    platform::records().close_all();
    Drawing::TearDown();
  }
  std::vector<int> topics;
};

// Plate k of section s: width b, thickness t at (y, z), angle 0 or 90.
inline void set_plate(Qsteil& p, float b, float t, float y, float z, float angle) {
  p.profile_type = 0;
  p.values = {b, t, y, z, angle};
}

}  // namespace fixture
