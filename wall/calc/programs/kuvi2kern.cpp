// kuvi2kern: the step driver of kuvi2 without the framework's window, in a
// directory that stands for kuvi2's work directory and the project
// directory of the position.
//   kuvi2kern --lauf WANDDAT DIR [--liste]
// reads the position data, runs Kuvirk and prints "Ifehl: n", one line
// "Schritt: NAME" per step driver run, "Fehler: TEXT" per line of every
// error window and "Hinweis: TEXT" per note of the calculation. The step
// windows draw nothing (the picture layer's messages are left out). The plot primitives draw nothing and no window
// waits. With
// --liste, after a run without failure, it also writes the input listing
// and the result listing and leaves the list file "ARB2" and the print
// list "dat0000.003" (with its drawing files) in DIR. The numbered texts
// kuvi.sqn and kuvi.rnn come from DIR when they lie there, else from the
// program directory of the installation (drive C as QUENDRA_DRIVE_C names
// it), and so does the graphics configuration bconf that the step windows
// read. The program directory (path-table entry 6), where the
// coefficient files of the bearing-capacity rules 1 and 3 lie when a site
// installs them, is that of the installation.
// Exit 0 when the driver ran, 1 when the position data or the texts cannot
// be read, 2 for bad arguments.
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "framework/core/file_open.h"
#include "framework/core/graphics_config.h"
#include "framework/core/path_table.h"
#include "framework/core/print_list.h"
#include "incl/comdru.h"
#include "incl/comfilgr.h"
#include "incl/commal.h"
#include "incl/compos.h"
#include "incl/gracom.h"
#include "incl/kuvicm.h"
#include "incl/txtvel.h"
#include "platform/records/records.h"
#include "platform/system/codepage.h"
#include "platform/system/text.h"
#include "services/general/message_host.h"
#include "wall/calc/base_checks.h"
#include "wall/calc/calculation_notes.h"
#include "wall/calc/listing_driver.h"
#include "wall/calc/step_driver.h"
#include "wall/model/position_data.h"
#include "wall/plot/list_file.h"
#include "wall/plot/numbered_texts.h"
#include "wall/plot/plot_windows.h"

namespace {

namespace fs = std::filesystem;
using platform::Text;

constexpr int data_unit = 30;
constexpr int print_unit = 31;
// Path-table entry of the installation's program directory, which holds
// the numbered texts when the run's directory does not.
constexpr int texts_entry = 1;
constexpr const char* installation_programs = "C:\\QUENDRA\\P1W\\";

// The message boxes of the run: those of the picture layer ("DAVIV", a
// font for drawings that are not made here) are left out, the others go to
// the standard error as without a host.
class QuietPictures : public services::MessageHost {
 public:
  services::MessageAnswer message_box(const services::MessageRequest& request) override {
    if (request.title != "DAVIV") std::cerr << request.title << ": " << request.text << "\n";
    return services::default_answer(request.buttons);
  }
};

int usage() {
  std::cerr << "Aufruf: kuvi2kern --lauf WANDDAT VERZEICHNIS [--liste]\n";
  return 2;
}

bool read_model(const fs::path& file) {
  auto& records = platform::records();
  if (records.open_host(data_unit, file, platform::Status::Old, platform::Form::Unformatted,
                        platform::Access::Sequential) != platform::ios::ok) {
    std::cerr << "Positionsdaten " << file.string() << " nicht lesbar\n";
    return false;
  }
  wall::MaskState mask_state{};
  const wall::PositionDataRead read = wall::read_position_data(data_unit, kuvicm, mask_state);
  records.close(data_unit);
  if (!read.ok()) {
    std::cerr << wall::damaged_position_data_text(read.record) << "\n";
    return false;
  }
  if (read.end == wall::PositionDataEnd::earlier_version)
    std::cout << "Hinweis: " << wall::earlier_version_text << "\n";
  return true;
}

// The numbered texts of the run's directory, else of the installation.
bool load_texts() {
  if (!fs::exists("kuvi.sqn") || !fs::exists("kuvi.rnn")) {
    const std::string entry = installation_programs;
    framework::Pfadset(texts_entry, static_cast<int>(entry.size()), Text<80>(entry));
    comfilgr.group[0] = texts_entry;
    const platform::NameInquiry sqn = platform::records().inquire(entry + "kuvi.sqn");
    if (!sqn.exists) {
      std::cerr << "Numerierte Texte kuvi.sqn, kuvi.rnn weder im Verzeichnis noch in " << entry << "\n";
      return false;
    }
  }
  txtvel.pool_size = 9800;
  txtvel.text_capacity = 1300;
  wall::Intxtn();
  return true;
}

// The graphics configuration "bconf" that the step windows read (they draw
// nothing here): the run's directory's, else the installation's.
bool find_graphics_configuration() {
  if (fs::exists("bconf")) return true;
  const std::string entry = installation_programs;
  framework::Pfadset(texts_entry, static_cast<int>(entry.size()), Text<80>(entry));
  comfilgr.group[framework::bconf_group - 1] = texts_entry;
  if (platform::records().inquire(entry + "bconf").exists) return true;
  std::cerr << "Grafikeinstellungen bconf weder im Verzeichnis noch in " << entry << "\n";
  return false;
}

void listings() {
  int unused = 0;
  comdru.base_output_unit = print_unit;
  framework::Zeilzn(12, 1, unused, 1, " ");
  Text<14> name;
  framework::Posnsr(0, 3, name);
  int status = 0;
  framework::Openan(print_unit, status, 11, name.view().substr(0, 11), framework::open_unknown,
                    framework::form_formatted, framework::access_sequential, 0, 0);
  framework::Zeilzn(26, 0, unused, 1, " ");
  gracom.plot_mode = 2;
  gracom.list_unit = kuvicm.Unit2;
  gracom.device_code = 3;
  wall::open_list_file();
  wall::listing_steps().Geninp(2);
  wall::write_result_listing();
  framework::Closan(print_unit, status);
  std::cout << "Liste: ARB2, " << name.trimmed() << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4 || argc > 5 || std::string(argv[1]) != "--lauf") return usage();
  const bool with_listing = argc == 5;
  if (with_listing && std::string(argv[4]) != "--liste") return usage();
  const fs::path data_file = fs::absolute(argv[2]);
  std::error_code ec;
  fs::current_path(argv[3], ec);
  if (ec) {
    std::cerr << "Verzeichnis " << argv[3] << " nicht vorhanden\n";
    return 1;
  }
  kuvicm.Unit1 = commal.unit_selection_scratch;
  kuvicm.Unit2 = commal.unit_work_files;
  kuvicm.Unit3 = commal.unit_manager_e;
  kuvicm.Unit4 = commal.unit_manager_f;
  if (!read_model(data_file) || !load_texts() || !find_graphics_configuration()) return 1;
  const std::string programs = installation_programs;
  framework::Pfadset(wall::program_path_index, static_cast<int>(programs.size()), Text<80>(programs));

  QuietPictures quiet;
  services::set_message_host(&quiet);
  wall::step_observer() = [](const std::string& step) { std::cout << "Schritt: " << step << "\n"; };
  wall::error_window_observer() = [](const std::string& text) {
    std::cout << "Fehler: " << platform::oem_to_utf8(platform::trim_right_blanks(text)) << "\n";
  };
  const int Ifehl = wall::Kuvirk();
  for (const std::string& note : wall::calculation_notes())
    std::cout << "Hinweis: " << platform::oem_to_utf8(note) << "\n";
  std::cout << "Ifehl: " << Ifehl << "\n";
  if (with_listing && Ifehl != 1) listings();
  return 0;
}
