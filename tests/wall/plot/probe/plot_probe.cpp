// The plot library's windows in a program on the window host, for the
// headless script tests: a choice error window, a value window and the key
// prompt alone, each ended by the script through the framework's event
// reader. The numbered texts are written into the folder QUENDRA_PROBE_DIR,
// which becomes the current directory; the choice and the end go to
// log.txt there.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "framework/window/field_display.h"
#include "framework/window/host_messages.h"
#include "framework/window/screen_state.h"
#include "incl/maske.h"
#include "incl/que_mqw.h"
#include "incl/txtvel.h"
#include "platform/host/host.h"
#include "platform/screen/surface.h"
#include "wall/plot/numbered_texts.h"
#include "wall/plot/plot_screen.h"
#include "wall/plot/plot_windows.h"
#include "wall/plot/text_source.h"

namespace {

void probe() {
  static constexpr int roles[19] = {0, 7, 1, 15, 0, 1, 0, 3, 8, 15, 0, 14, 1, 4, 0, 0, 15, 5, 12};
  for (int i = 0; i < 19; ++i) maske.colour_roles[static_cast<std::size_t>(i)] = roles[i];
  que_mqw.font_1.assign("t'Terminal'h8w8b");
  que_mqw.font_2.assign("t'Terminal'h8w8b");
  que_mqw.current_font = 2;
  framework::set_mask_geometry(640, 350, 640, 350, 0);
  framework::Lmfont(2);
  platform::screen().clear(platform::ega_color(7));
  maske.rows = 25;

  const char* dir = std::getenv("QUENDRA_PROBE_DIR");
  std::filesystem::current_path(dir ? dir : ".");
  wall::NumberedTexts texts{{5, "Die Wandhöhe muß größer als 0 sein."}, {6, "Wert $(F6.2) m"}};
  std::string error;
  wall::write_text_files(".", "kuvi", texts, error);
  txtvel.text_capacity = 1300;
  txtvel.pool_size = 9800;
  wall::Intxtn();
  wall::install_plot_screen();

  std::ofstream log("log.txt");
  txtvel.choice_mode = 1;
  wall::Winerr(5, 5);
  log << "choice " << txtvel.choice_mode << std::endl;
  txtvel.choice_mode = 0;
  wall::Winerz(6, 6, 12.5f);
  wall::Winerr(0, 0);
  log << "end" << std::endl;
  platform::exit_program(0);
}

}  // namespace

int main(int argc, char** argv) {
  return framework::run_in_window(argc, argv, [] { probe(); });
}
