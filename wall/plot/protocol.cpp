/*
 * Keeps the notes in one list and passes each on at once, to the connected sink or else to
 * standard error; clearing the list leaves the sink connected.
 */
#include "wall/plot/protocol.h"

#include <cstdio>

namespace wall {

namespace {

std::vector<std::string>& notes() {
  static std::vector<std::string> list;
  return list;
}

}  // namespace

std::function<void(const std::string&)>& protocol_sink() {
  static std::function<void(const std::string&)> sink;
  return sink;
}

void protocol_note(const std::string& text) {
  // Stored first, so a sink that reads protocol_notes() already finds this note.
  notes().push_back(text);
  if (protocol_sink()) protocol_sink()(text);
  else std::fprintf(stderr, "%s\n", text.c_str());
}

const std::vector<std::string>& protocol_notes() { return notes(); }

void clear_protocol() { notes().clear(); }

}  // namespace wall
