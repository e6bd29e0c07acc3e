// A small program on the window host with the framework's dialogs of the
// frame, for the dialog tests: reports every event it receives to the log
// file named in QUENDRA_PROBE_LOG and ends with the code in
// QUENDRA_PROBE_CODE when the close box (Esc from the frame) arrives.
// The about box is set up for program 418 under the frame title "Prüfträger";
// the project dialog on two projects of drive C, current project 1 "Altbau",
// the change logged as "change DRIVE NUMBER" (QUENDRA_PROBE_LOCKED=1: the
// project-change lock holds).
// QUENDRA_PROBE_INPUT_LIST names a position: the input-list window of
// program K.990 is shown for it first.
//   key "t": the temporary-save question, logs "tempsave N"
//   key "v": the load-transfer source choice on two sources, logs "choice ..."
//   key "w": dialog 122, logs each control it gets and "dialog122 N"
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "framework/window/frame_dialogs.h"
#include "framework/window/load_transfer_dialogs.h"
#include "platform/host/event_record.h"
#include "platform/host/host.h"

namespace {

std::ofstream& log_file() {
  static std::ofstream out(std::getenv("QUENDRA_PROBE_LOG") ? std::getenv("QUENDRA_PROBE_LOG") : "/dev/null");
  return out;
}

void log(const std::string& line) { log_file() << line << std::endl; }

void install_dialogs() {
  platform::set_frame_title("Prüfträger");
  framework::install_about_box(418);
  framework::ProjectDialogHooks hooks;
  hooks.current = [](framework::ProjectChoice& choice) {
    choice = {'C', "Altbau", 1};
    return true;
  };
  hooks.drives = [] { return std::vector<char>{'C'}; };
  hooks.projects = [](char drive) {
    return std::vector<framework::ProjectChoice>{{drive, "Altbau", 1}, {drive, "Neubau", 2}};
  };
  hooks.change = [](const framework::ProjectChoice& choice) {
    log(std::string("change ") + choice.drive + " " + std::to_string(choice.number));
    return true;
  };
  const bool locked = std::getenv("QUENDRA_PROBE_LOCKED") != nullptr;
  hooks.locked = [locked] { return locked; };
  framework::install_project_dialog(std::move(hooks));
}

void choose_source() {
  framework::TransferChoiceData data;
  data.sources = {{"1.02", "1.02"}, {"1.01", "Lager West: 1.01"}};
  data.supports = [](int source) {
    return source == 0 ? std::vector<std::string>{"A", "B", "Ri-Z Nr.1"} : std::vector<std::string>{"A"};
  };
  data.load_cases = [](int) { return std::vector<std::string>{"G", "Q", "Schnee Nord"}; };
  // The second reaction of the data set does not suit the field: it is not offered.
  data.reactions = [](int, int, int) { return std::vector<std::pair<int, std::string>>{{0, "Az"}, {2, "Ay"}}; };
  const framework::TransferChoice c = framework::transfer_choice_dialog(data);
  char line[160];
  std::snprintf(line, sizeof line, "choice %d %d %d %d %d %g %g", static_cast<int>(c.kind), c.source, c.support,
                c.load_case, c.reaction, c.factor, c.own_value);
  log(line);
}

void dialog_122() {
  const int result = framework::transfer_dialog_122([](int control, std::string& title, std::string& text, int& end) {
    log("control " + std::to_string(control));
    title = "Lastübernahme V1";
    text = "   18.75 [kN]";
    if (control == 1021) {
      end = 0;
      return 0;
    }
    if (control == 1 || control == 2) {
      end = 1;
      return 0;
    }
    return 1;
  });
  log("dialog122 " + std::to_string(result));
}

void main_routine() {
  const char* code_text = std::getenv("QUENDRA_PROBE_CODE");
  const int exit_code = code_text ? std::atoi(code_text) : 0;
  install_dialogs();
  if (const char* position = std::getenv("QUENDRA_PROBE_INPUT_LIST")) {
    framework::show_input_list_window("K.990", position);
  }
  for (;;) {
    const platform::WaitedEvent e = platform::wait_event("");
    if (e.result == 0) continue;
    log("event " + std::to_string(e.scan_code) + " " + std::to_string(e.character_code) + " " + std::to_string(e.kind));
    if (e.kind == platform::kind_character && e.scan_code == 27 && e.character_code == 0) {
      log("exit");
      platform::exit_program(exit_code);
    }
    if (e.kind != platform::kind_character) continue;
    switch (e.character_code) {
      case 'v': choose_source(); break;
      case 'w': dialog_122(); break;
      case 't': log("tempsave " + std::to_string(framework::temporary_save_question())); break;
      default: break;
    }
  }
}

}  // namespace

int main(int argc, char** argv) { return platform::run_program(argc, argv, main_routine); }
