// The seam between the services and the window host. The services show
// their message boxes through the host that the program registers at start;
// without a host (batch runs, tests) the text goes to standard error and the
// default answer comes back.
#pragma once

#include <cstdint>
#include <string>

namespace services {

// The window a box belongs to, as the host hands it out (0 = the host's
// own frame window).
using FrameWindow = std::uintptr_t;

enum class MessageButtons { ok, ok_cancel, yes_no, yes_no_cancel };
enum class MessageIcon { information, warning, error, question };
enum class MessageAnswer { ok, cancel, yes, no };

struct MessageRequest {
  std::string title;  // UTF-8
  std::string text;   // UTF-8, lines separated by "\n"
  MessageButtons buttons = MessageButtons::ok;
  MessageIcon icon = MessageIcon::information;
  FrameWindow owner = 0;
};

class MessageHost {
 public:
  virtual ~MessageHost() = default;
  // Shows the box modally and returns the button the user chose.
  virtual MessageAnswer message_box(const MessageRequest& request) = 0;
};

// Registers the host (nullptr: none). The host outlives its registration.
void set_message_host(MessageHost* host);

// The answer without a host: the first button (OK or Yes).
MessageAnswer default_answer(MessageButtons buttons);

// Shows the box through the host, or writes title and text to standard
// error and returns the default answer.
MessageAnswer message_box(const MessageRequest& request);

}  // namespace services
