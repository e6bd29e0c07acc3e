// A program run in its window for the message-box tests: every key "s" asks
// a yes/no question through the general services and logs "services N"
// (1 yes, 0 no) to the file named in QUENDRA_PROBE_LOG; Esc from the frame
// ends the run. After the run one more question logs "after N": the window
// is gone, so the services answer it themselves.
#include <cstdlib>
#include <fstream>
#include <string>

#include "framework/host_messages.h"
#include "platform/host/event_record.h"
#include "platform/host/host.h"
#include "services/general/message_host.h"

namespace {

std::ofstream& log_file() {
  static std::ofstream out(std::getenv("QUENDRA_PROBE_LOG") ? std::getenv("QUENDRA_PROBE_LOG") : "/dev/null");
  return out;
}

int services_question() {
  services::MessageRequest request;
  request.title = "Frage";
  request.text = "Position überschreiben?";
  request.buttons = services::MessageButtons::yes_no;
  request.icon = services::MessageIcon::question;
  return services::message_box(request) == services::MessageAnswer::yes ? 1 : 0;
}

void main_routine() {
  for (;;) {
    const platform::WaitedEvent e = platform::wait_event("");
    if (e.result == 0 || e.kind != platform::kind_character) continue;
    if (e.scan_code == 27 && e.character_code == 0) platform::exit_program(0);
    if (e.character_code == 's') log_file() << "services " << services_question() << std::endl;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int code = framework::run_in_window(argc, argv, main_routine);
  log_file() << "after " << services_question() << std::endl;
  return code;
}
