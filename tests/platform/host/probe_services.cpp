// The probe's message box through the general services' seam.
#include "probe_services.h"

#include "services/general/message_host.h"

int probe_services_box() {
  services::MessageRequest request;
  request.title = "Frage";
  request.text = "Position überschreiben?";
  request.buttons = services::MessageButtons::yes_no;
  request.icon = services::MessageIcon::question;
  return services::message_box(request) == services::MessageAnswer::no ? 0 : 1;
}
