/*
 * Keeps the one installed display in a function-local static, built on first use, so Kstatus works
 * before any installation.
 */
#include "beam/calc/kernel_status.h"

#include <utility>

namespace kavo2 {

namespace {
StatusDisplay& status_display() {
  static StatusDisplay display;
  return display;
}
}  // namespace

void Kstatus(const char* text) {
  if (status_display()) status_display()(text);
}

void set_status_display(StatusDisplay display) { status_display() = std::move(display); }

}  // namespace kavo2
