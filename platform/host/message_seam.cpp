// The services show their message boxes through the window host.
#include "platform/host/message_seam.h"

#include "platform/host/host.h"
#include "services/general/message_host.h"

namespace platform {
namespace {

// Translates a request of the services into the host's own enumerations, shows the box and
// translates the answer back. The two sets of enumerations are separate types, so a new value has
// to be added to the switches here.
class HostMessages : public services::MessageHost {
 public:
  services::MessageAnswer message_box(const services::MessageRequest& request) override {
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
    // The qualification is needed: inside the class the plain name finds this method and not the
    // function of the host.
    switch (platform::message_box(request.text, request.title, buttons, icon)) {
      case MessageAnswer::yes: return services::MessageAnswer::yes;
      case MessageAnswer::no: return services::MessageAnswer::no;
      case MessageAnswer::cancel:
      // Abort is folded into cancel. The button sets chosen above offer neither abort, retry nor
      // ignore, so the default stands for ok.
      case MessageAnswer::abort: return services::MessageAnswer::cancel;
      default: return services::MessageAnswer::ok;
    }
  }
};

// Has static lifetime, so the pointer handed to the services stays valid between registration and
// removal.
HostMessages host_messages;

}  // namespace

void register_message_seam(bool on) { services::set_message_host(on ? &host_messages : nullptr); }

}  // namespace platform
