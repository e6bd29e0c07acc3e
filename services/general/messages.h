// The message boxes of the general services. Texts that callers pass are in
// the suite's character set (OEM 850) and end at a NUL; they are shown
// through the registered message host (message_host.h).
#pragma once

#include "services/general/message_host.h"

#include <string_view>

namespace services {

// A file cannot be opened: names the file and the run time's error code.
// The caller ends the program afterwards.
void Error_Message_Openan(std::string_view file_name, int error_code);

// An error message with an OK button.
void Error_Message(std::string_view text);

// A notice with an OK button.
void mesbox(std::string_view text);

// The position is held by another program; names its user when known.
void Message_LockPosition(FrameWindow frame);

// The position holds a temporary save and is not offered for this action.
void Message_Temporary_Speichern(FrameWindow frame);

}  // namespace services
