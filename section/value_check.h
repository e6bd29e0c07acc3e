// The check of a typed or stored width, thickness or diameter in the section
// masks: a value below 0.00001 is refused with a message.
#pragma once

namespace section {

// True, after message n of the current mask, when value lies below
// 0.00001; false, showing nothing, otherwise.
bool Sterrl(const float& value, const int& n);

}  // namespace section
