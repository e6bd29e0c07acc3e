// kavo2kern: the kernel of kavo2 without the framework, in a directory
// that stands for kavo2's work directory.
//   kavo2kern --eingabe WORKFILE DIR   the kernel input files from a beam
//                                      work file
//   kavo2kern --lauf DIR               the kernel driver on them
#include <filesystem>
#include <iostream>
#include <string>

#include "beam/calc/fe_results.h"
#include "beam/calc/kernel_driver.h"
#include "beam/calc/kernel_files.h"
#include "beam/calc/kernel_input_writer.h"
#include "beam/input/defaults.h"
#include "beam/input/work_file.h"
#include "platform/records/records.h"

namespace {

constexpr int work_unit = 10;
// The program directory of the installation (drive C as QUENDRA_DRIVE_C
// names it), where the profile library is shipped.
constexpr const char* installation_library = "C:\\QUENDRA\\P1W\\qwerte_n.bib";

int usage() {
  std::cerr << "Aufruf: kavo2kern --eingabe TRAEGERDATEI VERZEICHNIS | kavo2kern --lauf VERZEICHNIS\n";
  return 2;
}

bool enter(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::current_path(dir, ec);
  if (ec) std::cerr << "Verzeichnis " << dir.string() << " nicht vorhanden\n";
  return !ec;
}

int input_files(const std::filesystem::path& work_file, const std::filesystem::path& dir) {
  const std::filesystem::path file = std::filesystem::absolute(work_file);
  if (!enter(dir)) return 1;
  auto& records = platform::records();
  if (records.open_host(work_unit, file, platform::Status::Old, platform::Form::Unformatted,
                        platform::Access::Sequential) != platform::ios::ok) {
    std::cerr << "Trägerdatei " << file.string() << " nicht lesbar\n";
    return 1;
  }
  beam::BeamFile beam_file;
  beam::set_new_position_words(beam_file.data);
  const beam::ReadResult read = beam::read_beam_file(work_unit, beam_file);
  records.close(work_unit);
  if (read.status != 0) {
    std::cerr << "Trägerdatei fehlerhaft: " << read.reason << "\n";
    return 1;
  }
  if (beam::take_beam_file(beam_file) != 0) {
    std::cerr << "Datei pr_tmp.tmp nicht geschrieben\n";
    return 1;
  }
  std::filesystem::remove(kavo2::candidate_file);  // one of an earlier beam
  const bool local_library = std::filesystem::exists("qwerte_n.bib");
  const kavo2::WriterResult result = kavo2::Kavodat(nullptr, local_library ? "qwerte_n.bib" : installation_library);
  if (!result.ok()) {
    std::cerr << result.message << "\n";
    return 1;
  }
  std::cout << "pr_tmp.tmp\n" << kavo2::kernel_input_file << "\n";
  if (std::filesystem::exists(kavo2::candidate_file)) std::cout << kavo2::candidate_file << "\n";
  return 0;
}

int driver_run(const std::filesystem::path& dir) {
  if (!enter(dir)) return 2;
  const kavo2::KernelTrace trace = kavo2::Kernlauf(kavo2::built_steps(), kavo2::built_output());
  for (const kavo2::CandidateTrace& c : trace.candidates) {
    if (!c.computed) continue;
    std::cout << "Kandidat " << c.k + 1 << " von " << c.n << ": ";
    if (c.fehler.Code2 != 0 || c.fehler.Code3 != 0) {
      std::cout << "Fehler " << c.fehler.Code1 << "/" << c.fehler.Code2 << "/" << c.fehler.Code3 << "\n";
    } else if (!c.failed_kinds.empty()) {
      std::cout << "nicht erfüllt (";
      for (std::size_t i = 0; i < c.failed_kinds.size(); ++i)
        std::cout << (i > 0 ? ", " : "") << kavo2::check_kind_names[static_cast<std::size_t>(c.failed_kinds[i])];
      std::cout << ")\n";
    } else {
      std::cout << "erfüllt\n";
    }
  }
  if (trace.chosen >= 0) {
    const kavo2::CandidateTrace& c = trace.candidates[static_cast<std::size_t>(trace.chosen)];
    std::cout << "Gewählt: Kandidat " << c.k + 1 << " von " << c.n << "\n";
  }
  const kavo2::Fehlersatz& f = trace.fehler;
  if (f.Code1 == 20 && f.Code2 == kavo2::step_fe && f.Code3 == kavo2::fe_solver_failed)
    std::cout << "Rechenkern: " << trace.solver_text << " (Status " << trace.solver_status << ")\n";
  std::cout << "Fehlersatz: " << f.Code1 << " " << f.Code2 << " " << f.Code3 << " " << f.Code4 << " " << f.word5 << " "
            << f.Warnung << " " << f.word7 << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "--eingabe" && argc == 4) return input_files(argv[2], argv[3]);
  if (mode == "--lauf" && argc == 3) return driver_run(argv[2]);
  return usage();
}
