// The protocol of the retaining-structure plot library: what the library
// passed over or did not show, one line a note (a damaged record of the list
// file, an error window of a batch run that waits for nobody). Each note goes
// to the sink that the program connects (its protocol file) and is kept for
// the run; without a sink it goes to standard error.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace wall {

// Adds one note (UTF-8).
void protocol_note(const std::string& text);
// The notes of the run so far, in order.
const std::vector<std::string>& protocol_notes();
void clear_protocol();
// Where each note goes besides the list; empty: standard error.
std::function<void(const std::string&)>& protocol_sink();

}  // namespace wall
