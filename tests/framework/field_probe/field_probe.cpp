// A fixture mask on the window host for the field-input tests: a numeric
// field, an integer field, a yes/no field and a text field with a list of
// materials, run through the two passes of a mask with the host's event
// reader. The values and the outcome go to the log file named in
// QUENDRA_PROBE_LOG; the host writes the screen at exit.
//
// The first field carries the help topics of QUENDRA_PROBE_HELP ("-1 3" when
// unset) in the help files of the mask name "probe" (probe.num, probe.hlp in
// the current directory). QUENDRA_PROBE_MASK names a mask of "probe.msk"
// drawn before the fields (a mask with a picture).
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/graphics_config.h"
#include "framework/window/field_help.h"
#include "framework/window/field_input.h"
#include "framework/window/host_messages.h"
#include "framework/window/mask_reader.h"
#include "framework/window/mask_steps.h"
#include "framework/window/metafile_player.h"
#include "framework/window/pulldown.h"
#include "framework/window/screen_state.h"
#include "framework/window/text_cells.h"
#include "incl/maske.h"
#include "incl/mpull.h"
#include "incl/mskcom.h"
#include "incl/que_mqw.h"
#include "incl/rdpull.h"
#include "platform/host/host.h"
#include "platform/records/records.h"
#include "platform/screen/surface.h"

namespace {

void set_up_screen() {
  static constexpr int roles[19] = {0, 7, 1, 15, 0, 1, 0, 3, 8, 15, 0, 14, 1, 4, 0, 0, 15, 5, 12};
  for (int i = 0; i < 19; ++i) maske.colour_roles[static_cast<std::size_t>(i)] = roles[i];
  que_mqw.font_1.assign("t'Terminal'h8w8b");
  que_mqw.font_2.assign("t'Terminal'h8w8b");
  que_mqw.line_characters = 0;
  que_mqw.current_font = 2;
  framework::set_mask_geometry(640, 350, 640, 350, 0);
  platform::screen().clear(platform::ega_color(7));
  maske.rows = 25;
  maske.event_state = 1;
  maske.mouse_present = 1;
  mpull.marks.assign(std::string(125, '\0'));
}

void material_list() {
  rdpull_com.kind[0] = 1;
  rdpull_com.row[0] = 7;
  rdpull_com.column[0] = 45;
  rdpull_com.count[0] = 4;
  rdpull_com.width[0] = 10;
  rdpull_com.value_code[0] = 105;
  const char* lines[] = {"STAHL     ST", "STEIN     SN", "HOLZ      HO", "BETON     BE"};
  for (int k = 0; k < 4; ++k) rdpull_com.items[0][static_cast<std::size_t>(k)].assign(lines[k]);
}

// Help topics 1 and 2 of the first field.
std::pair<int, int> first_field_topics() {
  int t1 = -1, t2 = 3;
  if (const char* help = std::getenv("QUENDRA_PROBE_HELP")) std::sscanf(help, "%d %d", &t1, &t2);
  return {t1, t2};
}

void probe() {
  set_up_screen();
  material_list();
  framework::install_picture_player();
  framework::install_field_help();
  // The graphics configuration, when there, as a program reads it at its start.
  if (platform::records().inquire(framework::bconf_full_name()).exists) {
    int status = 0;
    framework::Lbconf(status, 111, 0);
  }
  framework::mask_hooks().write_configuration = [] { framework::write_picture_window_back(); };
  mpull.mask_name.assign("probe");
  if (const char* mask = std::getenv("QUENDRA_PROBE_MASK")) framework::rdmsk("probe.msk", std::atoi(mask));
  // (named, not bound: a lambda below takes them)
  const std::pair<int, int> topics = first_field_topics();
  const int topic_1 = topics.first, topic_2 = topics.second;
  framework::Fnw(5, 2, 40, "Fixture-Maske der Feldeingabe");
  framework::Fnw(5, 4, 20, "Laenge L [m]");
  framework::Fnw(5, 5, 20, "Anzahl n");
  framework::Fnw(5, 6, 20, "Mit Nachweis");
  framework::Fnw(5, 7, 20, "Werkstoff");

  float length = 1.5f, count = 20.0f, check = 1.0f;
  std::string material = "TR1 ";
  const std::vector<framework::MaskStep> steps = {
      [&](int mode) {
        int iret = 0;
        float r = length;
        mpull.help_topic_1 = topic_1;
        mpull.help_topic_2 = topic_2;
        std::string buffer;
        framework::Fne(30, 4, 4, "f6.2", length, "N", 0.0f, "", iret, mode, r, buffer);
        if (iret == 0) length = r;
        return iret;
      },
      [&](int mode) {
        int iret = 0;
        float r = count;
        mpull.help_topic_1 = 0;
        mpull.help_topic_2 = 0;
        std::string buffer;
        framework::Fne(30, 5, 4, "f5.0", count, "N", 12.0f, "", iret, mode, r, buffer);
        if (iret == 0) count = r;
        return iret;
      },
      [&](int mode) {
        int iret = 0;
        float r = check;
        std::string buffer;
        framework::rdpull(101);
        framework::Fne(30, 6, 4, "f1.0", check, "N", 0.0f, "", iret, mode, r, buffer);
        if (iret == 0) check = r;
        return iret;
      },
      [&](int mode) {
        int iret = 0;
        float r = 0;
        std::string buffer;
        framework::rdpull(1);
        framework::Fne(30, 7, 4, material, 0.0f, "A", 0.0f, "", iret, mode, r, buffer);
        if (iret == 0) material = buffer;
        return iret;
      },
  };
  const framework::MaskOutcome outcome = framework::run_mask(steps);
  std::ofstream log(std::getenv("QUENDRA_PROBE_LOG") ? std::getenv("QUENDRA_PROBE_LOG") : "/dev/null");
  char line[160];
  std::snprintf(line, sizeof line, "outcome %d length %.2f count %.0f check %.0f material [%s]",
                static_cast<int>(outcome), static_cast<double>(length), static_cast<double>(count),
                static_cast<double>(check), material.c_str());
  log << line << std::endl;
  platform::exit_program(0);
}

}  // namespace

int main(int argc, char** argv) {
  return framework::run_in_window(argc, argv, [] { probe(); });
}
