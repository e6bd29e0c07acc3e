// A program run in its window for the message-box tests: a key asks a
// question through the general services and logs "services ANSWER" to the
// file named in QUENDRA_PROBE_LOG: "s" yes/no, "c" yes/no/cancel, "o"
// OK/cancel. Esc from the frame ends the run. After the run one more yes/no
// question logs "after ANSWER": the window is gone, so the services answer
// it themselves.
#include <cstdlib>
#include <fstream>
#include <string>

#include "framework/window/host_messages.h"
#include "platform/host/event_record.h"
#include "platform/host/host.h"
#include "services/general/message_host.h"

namespace {

std::ofstream& log_file() {
  static std::ofstream out(std::getenv("QUENDRA_PROBE_LOG") ? std::getenv("QUENDRA_PROBE_LOG") : "/dev/null");
  return out;
}

std::string services_question(services::MessageButtons buttons) {
  services::MessageRequest request;
  request.title = "Frage";
  request.text = "Position überschreiben?";
  request.buttons = buttons;
  request.icon = services::MessageIcon::question;
  switch (services::message_box(request)) {
    case services::MessageAnswer::ok: return "ok";
    case services::MessageAnswer::cancel: return "cancel";
    case services::MessageAnswer::yes: return "yes";
    case services::MessageAnswer::no: return "no";
  }
  return "?";
}

void main_routine() {
  for (;;) {
    const platform::WaitedEvent e = platform::wait_event("");
    if (e.result == 0 || e.kind != platform::kind_character) continue;
    if (e.scan_code == 27 && e.character_code == 0) platform::exit_program(0);
    using services::MessageButtons;
    const char key = static_cast<char>(e.character_code);
    if (key == 's') log_file() << "services " << services_question(MessageButtons::yes_no) << std::endl;
    if (key == 'c') log_file() << "services " << services_question(MessageButtons::yes_no_cancel) << std::endl;
    if (key == 'o') log_file() << "services " << services_question(MessageButtons::ok_cancel) << std::endl;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int code = framework::run_in_window(argc, argv, main_routine);
  log_file() << "after " << services_question(services::MessageButtons::yes_no) << std::endl;
  return code;
}
