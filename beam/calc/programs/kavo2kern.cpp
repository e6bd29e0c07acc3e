// kavo2kern: the kernel of kavo2 without the framework, in a directory
// that stands for kavo2's work directory.
//   kavo2kern --eingabe WORKFILE DIR   the kernel input files from a beam
//                                      work file
//   kavo2kern --lauf DIR               the kernel driver on them
//   kavo2kern --fe-eingabe DIR [--kandidat K]
//                                      the solver input file of the first
//                                      analysis run of candidate K (from 1)
#include <filesystem>
#include <iostream>
#include <new>
#include <string>

#include "beam/calc/fe_input_file.h"
#include "beam/calc/fe_results.h"
#include "beam/calc/input_checks.h"
#include "beam/calc/kernel_driver.h"
#include "beam/calc/kernel_files.h"
#include "beam/calc/kernel_input_writer.h"
#include "beam/calc/section_step.h"
#include "beam/input/defaults.h"
#include "beam/input/work_file.h"
#include "platform/records/records.h"

namespace {

constexpr int work_unit = 10;
// The program directory of the installation (drive C as QUENDRA_DRIVE_C
// names it), where the profile library is shipped.
constexpr const char* installation_library = "C:\\QUENDRA\\P1W\\qwerte_n.bib";

// Returns the exit code for a wrong call, so main can return the result of this function directly.
int usage() {
  std::cerr << "Aufruf: kavo2kern --eingabe TRAEGERDATEI VERZEICHNIS | kavo2kern --lauf VERZEICHNIS\n"
               "       kavo2kern --fe-eingabe VERZEICHNIS [--kandidat K]\n";
  return 2;
}

// Changes the working directory of the whole process. The kernel file names used afterwards are
// relative, so nothing that reads or writes them may run before this has returned true.
bool enter(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::current_path(dir, ec);
  if (ec) std::cerr << "Verzeichnis " << dir.string() << " nicht vorhanden\n";
  return !ec;
}

// Result names go to standard output and messages to standard error. The exit code is 1 for each
// failure reported here and 0 once the kernel input is written.
int input_files(const std::filesystem::path& work_file, const std::filesystem::path& dir) {
  // Made absolute before enter() changes the directory; a relative name such as "a.dat" would
  // otherwise be looked up in DIR instead of the caller's directory.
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
  // Closed before the status is looked at, so the unit is released on the failure path too.
  records.close(work_unit);
  if (read.status != 0) {
    std::cerr << "Trägerdatei fehlerhaft: " << read.reason << "\n";
    return 1;
  }
  if (beam::take_beam_file(beam_file) != 0) {
    std::cerr << "Datei pr_tmp.tmp nicht geschrieben\n";
    return 1;
  }
  // Removing a file that does not exist is no error. Because an old one is gone, the existence
  // test at the end reports a candidate file only if this run wrote it.
  std::filesystem::remove(kavo2::candidate_file);  // one of an earlier beam
  // Looked up in DIR, since enter() has already run: a library lying there takes precedence over
  // the installed one.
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

void print_record(const kavo2::Fehlersatz& f) {
  std::cout << "Fehlersatz: " << f.Code1 << " " << f.Code2 << " " << f.Code3 << " " << f.Code4 << " " << f.word5 << " "
            << f.Warnung << " " << f.word7 << "\n";
}

// A missing directory gives 2. Once the driver has run the exit code is 0 even when the
// calculation failed; the outcome is in the printed error record.
int driver_run(const std::filesystem::path& dir) {
  if (!enter(dir)) return 2;
  const kavo2::KernelTrace trace = kavo2::Kernlauf(kavo2::built_steps(), kavo2::built_output());
  for (const kavo2::CandidateTrace& c : trace.candidates) {
    if (!c.computed) continue;
    std::cout << "Kandidat " << c.k + 1 << " von " << c.n << ": ";
    // An error of the candidate is tested first, so its failed checks are listed only when no
    // error code is set. Candidates and joints count from 0 in the trace and from 1 in the output.
    if (c.fehler.Code2 != 0 || c.fehler.Code3 != 0) {
      std::cout << "Fehler " << c.fehler.Code1 << "/" << c.fehler.Code2 << "/" << c.fehler.Code3 << "\n";
    } else if (!c.failed_kinds.empty() || !c.failed_joints.empty()) {
      std::cout << "nicht erfüllt (";
      for (std::size_t i = 0; i < c.failed_kinds.size(); ++i)
        std::cout << (i > 0 ? ", " : "") << kavo2::check_kind_names[static_cast<std::size_t>(c.failed_kinds[i])];
      // Continues the list begun by the check kinds, so the first joint needs a comma only if a
      // kind precedes it: two kinds and joint 0 end in ", Stirnplattenstoß 1".
      for (std::size_t i = 0; i < c.failed_joints.size(); ++i)
        std::cout << (i > 0 || !c.failed_kinds.empty() ? ", " : "") << "Stirnplattenstoß " << c.failed_joints[i] + 1;
      std::cout << ")\n";
    } else {
      std::cout << "erfüllt\n";
    }
  }
  // A negative index means that no candidate was chosen; it must be ruled out before the cast to
  // an unsigned index.
  if (trace.chosen >= 0) {
    const kavo2::CandidateTrace& c = trace.candidates[static_cast<std::size_t>(trace.chosen)];
    std::cout << "Gewählt: Kandidat " << c.k + 1 << " von " << c.n << "\n";
  }
  const kavo2::Fehlersatz& f = trace.fehler;
  if (f.Code1 == 20 && f.Code2 == kavo2::step_fe && f.Code3 == kavo2::fe_solver_failed)
    std::cout << "Rechenkern: " << trace.solver_text << " (Status " << trace.solver_status << ")\n";
  print_record(trace.fehler);
  return 0;
}

// The kernel input of candidate k (0-based), its section values and input
// checks, and the model of the first analysis run: for a second-order beam
// the first-order file with the unit loads of the imperfection shape. A
// failing step leaves no solver file.
int fe_input(const std::filesystem::path& dir, std::uint16_t k) {
  if (!enter(dir)) return 2;
  const std::string file = kavo2::fe_input_name(false);
  auto& records = platform::records();
  // Deletes the solver file of an earlier run first, so that a file found afterwards comes from
  // this call.
  records.open(98, file, platform::Status::Delete, platform::Form::Formatted, platform::Access::Sequential);
  kavo2::Rechkern kern;
  std::uint16_t n = 1;
  bool written = false;
  try {
    if (kern.Arb2les(kavo2::kernel_input_file) == 0 && kern.Arb4les(kavo2::candidate_file, k, n) == 0) {
      // k counts from 0 and n is the number of candidates: "--kandidat 3" gives k = 2, which is
      // refused when n is 2.
      if (k >= n) {
        kavo2::set_error(kern.fehler, kavo2::step_files, kavo2::error_bad_line);
      } else if (kavo2::Qsgang(kern) != -1 && kavo2::Eingpruef(kern) != -1) {
        // The theory is saved before it is set to 0. With the two lines swapped, zweiteOrdnung
        // would be 0 for every beam and the second-order request would be lost.
        kern.rechzustand.zweiteOrdnung = kern.eingabe.theorie;
        kern.eingabe.theorie = 0;
        written = kavo2::Femodell(kern, std::filesystem::current_path()) == 0;
      }
    }
  } catch (const std::bad_alloc&) {
    kavo2::set_error(kern.fehler, kavo2::step_files, kavo2::error_no_memory);
  } catch (...) {
    // Any other exception becomes an error record as well, so the cleanup and the record's output
    // below still run.
    kavo2::set_error(kern.fehler, kavo2::step_files, kavo2::error_file_open);
  }
  if (written) {
    std::cout << file << "\n";
  } else {
    // Femodell may have begun the file before it failed, so a partial one is deleted here.
    records.open(98, file, platform::Status::Delete, platform::Form::Formatted, platform::Access::Sequential);
  }
  print_record(kern.fehler);
  return 0;
}

}  // namespace

// The mode decides the exact argument count; anything else ends in the usage text with exit code
// 2.
int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "--eingabe" && argc == 4) return input_files(argv[2], argv[3]);
  if (mode == "--lauf" && argc == 3) return driver_run(argv[2]);
  if (mode == "--fe-eingabe" && (argc == 3 || argc == 5)) {
    int k = 1;
    if (argc == 5) {
      const std::string option = argv[3];
      const std::string number = argv[4];
      // Digits only and at most four of them: std::stoi cannot throw, and the largest index, 9999
      // - 1 = 9998, fits into 16 bits.
      if (option != "--kandidat" || number.empty() || number.size() > 4 ||
          number.find_first_not_of("0123456789") != std::string::npos)
        return usage();
      k = std::stoi(number);
      // "0" passes the digit test but would become -1 and wrap to 65535 in the cast below.
      if (k < 1) return usage();
    }
    return fe_input(argv[2], static_cast<std::uint16_t>(k - 1));
  }
  return usage();
}
