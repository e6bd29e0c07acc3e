// Registers the host's message boxes with the general services (their
// message-box seam), or removes the registration.
#pragma once

namespace platform {

void register_message_seam(bool on);

}  // namespace platform
