// Built without the general services: no message seam to register.
#include "platform/host/message_seam.h"

namespace platform {

void register_message_seam(bool) {}

}  // namespace platform
