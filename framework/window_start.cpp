#include "framework/window_start.h"

#include <iostream>

#include "framework/events.h"
#include "framework/exit_chain.h"
#include "framework/start_hooks.h"
#include "framework/start_job.h"
#include "framework/window_setup.h"
#include "platform/host/host.h"

namespace framework {

int window_start_main(int argc, char** argv) {
  return platform::run_program(argc, argv, [] {
    install_window_start();
    end_hooks().stop = [](int code) { platform::exit_program(code); };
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
