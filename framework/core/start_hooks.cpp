/*
 * Holds the hook tables and the start notes as single shared instances, and carries error
 * messages, chaining and the program stop from the core to other layers. Unset end hooks have a
 * fallback here, down to std::exit in stop_program.
 */
#include "framework/core/start_hooks.h"

#include <cstdio>
#include <cstdlib>

#include "services/general/messages.h"

namespace framework {

StartHooks& start_hooks() {
  // Built on the first call, so a layer can register hooks even during static initialisation.
  static StartHooks hooks;
  return hooks;
}

EndHooks& end_hooks() {
  static EndHooks hooks;
  return hooks;
}

std::vector<std::string>& start_notes() {
  static std::vector<std::string> notes;
  return notes;
}

void show_open_error(const std::string& full_name, int code) { services::Error_Message_Openan(full_name, code); }

void show_error_box(const std::string& text, const std::string& title) {
  services::MessageRequest request;
  request.title = title;
  request.text = text;
  request.buttons = services::MessageButtons::ok;
  request.icon = services::MessageIcon::error;
  services::message_box(request);
}

void chain_short(const std::string& command) {
  if (end_hooks().chaiet) {
    end_hooks().chaiet(command);
    return;
  }
  // Without the chaining layer the end command stops the program at once.
  if (command.rfind("ENDE", 0) == 0) stop_program(1);
  // Any other command is only reported, and the caller goes on.
  std::fprintf(stderr, "Programmkette nicht verfügbar: %s\n", command.c_str());
}

void end_and_chain(const std::string& command) {
  if (end_hooks().end_and_chain) end_hooks().end_and_chain(command);
  if (start_hooks().end_mask) start_hooks().end_mask();
  std::fprintf(stderr, "Programmkette nicht verfügbar: %s\n", command.c_str());
  stop_program(0);
}

void stop_program(int exit_code) {
  if (end_hooks().stop) end_hooks().stop(exit_code);
  std::fflush(stdout);
  // Reached when no stop hook is set or the hook returns, which keeps the noreturn promise.
  std::exit(exit_code);
}

}  // namespace framework
