/*
 * Keeps one process-wide pointer to the registered host and routes message boxes through it; the
 * pointer is atomic, so registering a host and showing a box may happen on different threads.
 */
#include "services/general/message_host.h"

#include <atomic>
#include <cstdio>

namespace services {
namespace {

std::atomic<MessageHost*>& registered_host() {
  static std::atomic<MessageHost*> host{nullptr};
  return host;
}

}  // namespace

void set_message_host(MessageHost* host) { registered_host().store(host); }

MessageAnswer default_answer(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::yes_no:
    case MessageButtons::yes_no_cancel: return MessageAnswer::yes;
    case MessageButtons::ok:
    case MessageButtons::ok_cancel: break;
  }
  return MessageAnswer::ok;
}

MessageAnswer message_box(const MessageRequest& request) {
  // The pointer is read once, so a change of host meanwhile cannot turn it null between test and
  // use.
  if (MessageHost* host = registered_host().load()) return host->message_box(request);
  std::fprintf(stderr, "%s: %s\n", request.title.c_str(), request.text.c_str());
  return default_answer(request.buttons);
}

}  // namespace services
