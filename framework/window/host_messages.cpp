/*
 * Routes the general services' message boxes to the window host while a main routine runs.
 * run_in_window wraps the routine in a lambda for the platform's program runner; inside it a
 * scoped Registration installs the one static HostMessages object and clears the pointer on the
 * way out. HostMessages keeps no state of its own and translates buttons, icon and answer between
 * the two sets of enumerations.
 */
#include "framework/window/host_messages.h"

#include <utility>

#include "platform/host/host.h"
#include "services/general/message_host.h"

namespace framework {
namespace {

class HostMessages : public services::MessageHost {
 public:
  services::MessageAnswer message_box(const services::MessageRequest& request) override {
    using platform::MessageButtons;
    using platform::MessageIcon;
    MessageButtons buttons = MessageButtons::ok;
    switch (request.buttons) {
      case services::MessageButtons::ok: buttons = MessageButtons::ok; break;
      case services::MessageButtons::ok_cancel: buttons = MessageButtons::ok_cancel; break;
      case services::MessageButtons::yes_no: buttons = MessageButtons::yes_no; break;
      case services::MessageButtons::yes_no_cancel: buttons = MessageButtons::yes_no_cancel; break;
    }
    MessageIcon icon = MessageIcon::information;
    switch (request.icon) {
      case services::MessageIcon::information: icon = MessageIcon::information; break;
      case services::MessageIcon::warning: icon = MessageIcon::warning; break;
      case services::MessageIcon::error: icon = MessageIcon::error; break;
      case services::MessageIcon::question: icon = MessageIcon::question; break;
    }
    // Abort has no counterpart among the services' answers and counts as cancel; an answer not
    // listed here comes back as ok.
    switch (platform::message_box(request.text, request.title, buttons, icon)) {
      case platform::MessageAnswer::yes: return services::MessageAnswer::yes;
      case platform::MessageAnswer::no: return services::MessageAnswer::no;
      case platform::MessageAnswer::cancel:
      case platform::MessageAnswer::abort: return services::MessageAnswer::cancel;
      default: return services::MessageAnswer::ok;
    }
  }
};

HostMessages host_messages;

// Registers the host's boxes for its lifetime; the main routine ends through
// exit_program, which unwinds through it.
struct Registration {
  Registration() { services::set_message_host(&host_messages); }
  ~Registration() { services::set_message_host(nullptr); }
  Registration(const Registration&) = delete;
  Registration& operator=(const Registration&) = delete;
};

}  // namespace

int run_in_window(int argc, char** argv, std::function<void()> main_routine) {
  return platform::run_program(argc, argv, [routine = std::move(main_routine)] {
    // Built inside the lambda, so the host is registered only once the runner calls it; the
    // destructor clears the pointer on a normal return and during unwinding alike.
    const Registration registration;
    routine();
  });
}

}  // namespace framework
