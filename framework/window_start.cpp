/*
 * Runs the start job inside the window host, once a display or a script run is established. The
 * hooks are installed before the job, which needs them; a failed job closes the mask and exits
 * with its code, while a good one waits for the user and then chains to the end.
 */
#include "framework/window_start.h"

#include <stdlib.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "framework/events.h"
#include "framework/exit_chain.h"
#include "framework/start_job.h"
#include "framework/window_setup.h"
#include "platform/host/host.h"

namespace framework {

namespace {

bool set(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

// A window needs a display; a run from a script without one draws off the
// screen.
bool display_available(int argc, char** argv) {
  if (set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM")) return true;
  bool script = set("QUENDRA_SCRIPT");
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--script") script = true;
  }
  // The overwrite argument 1 matters: set() counts an empty variable as unset, and an empty value
  // must be replaced too.
  if (script) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  return script;
}

}  // namespace

int window_start_main(int argc, char** argv) {
  if (!display_available(argc, argv)) {
    std::cerr << "Kein Bildschirm für das Programmfenster: DISPLAY setzen, oder ohne Fenster mit "
                 "\"--script DATEI\" starten.\n";
    return 2;
  }
  return platform::run_program(argc, argv, [] {
    install_window_start();
    const int code = start_job_main(std::cout);
    if (code != 0) {
      Endmsk();
      platform::exit_program(code);
    }
    Lmtama();
    Endmsk();
    Chaend("ENDE ");
  });
}

}  // namespace framework
