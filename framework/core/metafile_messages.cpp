/*
 * Shows an error text in a message box, centred by characters first and converted to UTF-8 last,
 * since a UTF-8 character may take several bytes.
 */
#include "framework/core/metafile_messages.h"

#include "platform/system/codepage.h"
#include "services/general/message_host.h"

namespace framework {

std::string centred_80(const std::string& text) {
  const std::string t = text.substr(0, 80);
  std::string line(80, ' ');
  // An odd remainder goes to the right: 5 characters start at index 37 and 38 blanks follow.
  line.replace((80 - t.size()) / 2, t.size(), t);
  return line;
}

void Metmsg(const std::string& text) {
  services::MessageRequest request;
  request.title = "DAVIV";
  request.text = platform::oem_to_utf8(centred_80(text));
  request.buttons = services::MessageButtons::ok;
  request.icon = services::MessageIcon::error;
  services::message_box(request);
}

}  // namespace framework
