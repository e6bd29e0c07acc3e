// Time of kavo2's automatic profile choice, from the kernel input files
// "arb2." and "arb4." to the result file "arb8." and the protocol:
//
// - first order: a two-span beam (2 x 6 m, G 8 kN/m, Q field by field,
//   self weight, deflection limit 20 mm) over the first 20 profiles of the
//   HEA family (HEA 100 to HEA 650), under a Q of 250 kN/m that none of
//   them carries, so that every candidate is computed and the last one is
//   written (goal: the whole choice under 1 s on one core); the same on
//   three spans (1.16), with every combination and with the governing
//   ones only (goal: the selection is not slower);
// - second order, one candidate each (two FE runs; goal: under 0.2 s): the
//   column HEB 200 of demo beam 1.14 and the single span IPE 300 of demo
//   beam 1.11 with a lateral sine imperfection of 20 mm at 10.8 kN/m, which
//   the solver follows in bending about both axes and in torsion.
//
// The counters give the time per candidate, per FE run (node list, loads,
// model, solver input file, solver, result file read back) and of the FE
// model side alone, and the FE step's share of the whole; the benchmarks
// "Solver_*" time the solver alone on the input files that the kernel
// wrote for the last candidate, so that the solver's share shows.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "beam/calc/fe_input_file.h"
#include "beam/calc/fe_step.h"
#include "beam/calc/kernel_driver.h"
#include "beam/calc/kernel_files.h"
#include "beam/calc/kernel_input_writer.h"
#include "beam/input/defaults.h"
#include "incl/prnam.h"
#include "incl/quer_psk.h"
#include "beam/input/strein.h"
#include "kernels/fea/malvex.h"
#include "platform/records/records.h"
#include "section/profile_library.h"

namespace {

using Clock = std::chrono::steady_clock;
using Lines = std::vector<std::string>;

const std::string source_dir = QUENDRA_SOURCE_DIR;

Lines read_lines(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  Lines lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

Lines fixture(const std::string& name) { return read_lines(source_dir + "/tests/beam/calc/fixtures/" + name); }

// Lines are kept with their CR; written back with LF they are the file.
void write_lines(const std::filesystem::path& file, const Lines& lines) {
  std::ofstream out(file, std::ios::binary);
  for (const std::string& line : lines) out << line << "\n";
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

std::size_t find_header(const Lines& lines, const std::string& header) {
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].rfind(header, 0) == 0) return i;
  throw std::runtime_error("no " + header);
}

// Replaces the body between |from| and the next header |to|.
void replace_section(Lines& lines, const std::string& from, const std::string& to, const Lines& body) {
  const std::size_t a = find_header(lines, from) + 1;
  std::size_t b = a;
  while (b < lines.size() && lines[b].rfind(to, 0) != 0) ++b;
  lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(a), lines.begin() + static_cast<std::ptrdiff_t>(b));
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(a), body.begin(), body.end());
}

// A fresh folder as the kernel's current directory, with the message file.
struct WorkFolder {
  std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::path path;
  WorkFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "profile-choice-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no work folder");
    path = pattern;
    std::filesystem::copy_file(source_dir + "/data/kavo.err", path / "kavo.err");
    std::filesystem::current_path(path);
  }
  ~WorkFolder() {
    platform::records().close_all();
    std::filesystem::current_path(previous);
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;
};

// The candidate file of an automatically chosen section of the HEA family,
// written by the kernel input writer from the profile library the way
// kavo2 writes it, cut to the first |count| profiles: "#Anzahl", the
// count, "#Querschnitte", then 11 lines a candidate. Written in the
// current directory, which it leaves with the library and the writer's
// files in it.
Lines hea_candidates(std::size_t count) {
  std::filesystem::copy_file(source_dir + "/data/qwerte_n.bib", "qwerte_n.bib");
  std::ofstream("pr_tmp.tmp").flush();
  platform::records().open(section::library_unit, "qwerte_n.bib", platform::Status::Old, platform::Form::Unformatted,
                           platform::Access::Direct, section::library_record_length);
  section::Pr_lese(section::library_unit);
  platform::records().close(section::library_unit);
  int family = 0;
  for (int f = 0; f < prnam.count; ++f)
    if (prnam.name[static_cast<std::size_t>(f)].trimmed() == "HE A") family = f + 1;
  if (family == 0) throw std::runtime_error("no family HE A in the library");

  // Two fields of 6 m, pinned; fork supports; one action; section 1 chosen
  // automatically from the family. The writer's arb2 is not used.
  strein = Strein{};
  beam::set_new_position_words(strein);
  quer_psk = QuerPsk{};
  auto istr = [](int k, int v) { strein.Istr[static_cast<std::size_t>(k - 1)] = v; };
  istr(19, 1), istr(20, 1), istr(22, 0), istr(25, 0), istr(26, 0), istr(45, 1), istr(46, 1);
  istr(47, 1), istr(48, 1), istr(49, 2), istr(9, 0), istr(18, 0);
  for (int f = 0; f < 2; ++f) strein.Feld[static_cast<std::size_t>(f)] = Feldsatz{6.0f, 1, 12};
  strein.Abschn1[0].length = 12.0f;
  strein.Abschn2[0].length = 12.0f;
  for (auto& k : strein.Knoten3) k = Knotsatz{1, 2, 0, 0, 0};
  for (auto& k : strein.Knoten2) k = Knotsatz{1, 2, 0, 0, 0};
  for (auto& k : strein.Knoten1) k = Knotsatz{1, 2, 0, 0, 0};
  strein.Knoten1[0].ground_code = -1;
  strein.Einw[0] = Einwsatz{1, platform::Text<16>("G"), platform::Text<2>("G "), 1.35f, 1.0f, 0, 1.0f, 1.0f};
  Qseintrag& q = quer_psk.sections[0];
  q.type_letter = 'W';
  q.w_name = platform::Text<16>("automatisch");
  q.parts[0].profile_type = 1;
  q.parts[0].family = family;
  strein.Qszuord[0][0] = 1;
  const kavo2::WriterResult written = kavo2::Kavodat(nullptr);
  if (!written.ok()) throw std::runtime_error("kernel input writer: " + written.message);

  Lines lines = read_lines(kavo2::candidate_file);
  const std::size_t head = 3, per_candidate = 11;
  if (lines.size() < head + per_candidate * count) throw std::runtime_error("fewer HEA profiles than asked");
  lines.resize(head + per_candidate * count);
  const bool cr = !lines[1].empty() && lines[1].back() == '\r';
  std::array<char, 16> number{};
  std::snprintf(number.data(), number.size(), "%3zu", count);
  lines[1] = std::string(number.data()) + (cr ? "\r" : "");
  return lines;
}

// The two spans of demo beam 1.12 (G 8 kN/m on both, Q field by field)
// with the section chosen automatically, the self weight and the
// deflection limit of demo beam 1.15, and Q raised to 250 kN/m. HEA 650,
// the last candidate, fails Sigma: 1.35 (8 + 78.5 * 0.02416) + 1.5 * 250 =
// 388.4 kN/m give the support moment qL²/8 = 1748 kNm against
// Wy σRd = 6136 cm³ * 218.2 N/mm² = 1339 kNm.
Lines two_spans_automatic() {
  Lines lines = fixture("dat0012.arb2");
  const Lines automatic = fixture("dat0015.arb2");
  lines.at(5) = automatic.at(5);                                // 78.5 kN/m³; serviceability factors 1.0
  lines.at(10) = "          0.02000000          0.02000000\r";  // wy = wz = 20 mm
  replace_section(lines, "#Querschnitte", "#Belastungen", {"  1\r", "  0  4\r"});
  for (std::string& line : lines)
    if (line.rfind("         10.00000000         10.00000000", 0) == 0) line = "250.0 250.0\r";
  const std::size_t factors = find_header(lines, "#Beiwerte");
  lines.at(factors + 2) = " G  0 1.35 1.0 1.0 1.0\r";
  lines.at(factors + 3) = " Q  1 1.5 0.9 1.0 1.0\r";
  return lines;
}

// The three spans of demo beam 1.16 (G 8 kN/m, Q field by field: 8
// combinations, of which the selection keeps 6) made like the two spans
// above: the section chosen automatically, self weight, Q of 250 kN/m
// that no HEA carries.
Lines three_spans_automatic() {
  Lines lines = fixture("dat0016.arb2");
  const Lines automatic = fixture("dat0015.arb2");
  lines.at(5) = automatic.at(5);
  lines.at(10) = "          0.02000000          0.02000000\r";
  replace_section(lines, "#Querschnitte", "#Belastungen", {"  1\r", "  0  4\r"});
  for (std::string& line : lines)
    if (line.rfind("         10.00000000         10.00000000", 0) == 0) line = "250.0 250.0\r";
  const std::size_t factors = find_header(lines, "#Beiwerte");
  lines.at(factors + 2) = " G  0 1.35 1.0 1.0 1.0\r";
  lines.at(factors + 3) = " Q  1 1.5 0.9 1.0 1.0\r";
  return lines;
}

// Demo beam 1.11 by second order without deflection check (E/1.1, the
// design factors as the run's factors), a lateral sine imperfection of
// 20 mm over the span, and G alone: 1.35 * 8 = 10.8 kN/m, about half the
// critical load of lateral-torsional buckling.
Lines laterally_imperfect_span() {
  Lines lines = fixture("dat0011.arb2");
  lines.at(1) = "  1\r";
  lines.at(5) = "          0.00000000 1.35 1.35 1.1 1.1\r";
  lines.at(10) = "          0.00000000          0.00000000\r";
  const std::size_t y = find_header(lines, "#Y-Richtung");
  lines.at(y + 5) = "  1\r";
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(y + 6), "  0  0  0.0  6.0  0.02\r");
  const std::size_t factors = find_header(lines, "#Beiwerte");
  lines.at(factors + 2) = " G  0 1.35 1.0 1.35 1.0\r";
  lines.at(factors + 3) = " Q  0 1.5 0.0 1.5 0.0\r";
  return lines;
}

// Time spent and how often.
struct Tally {
  double seconds = 0.0;
  long count = 0;
  double ms_each() const { return count > 0 ? 1000.0 * seconds / static_cast<double>(count) : 0.0; }
};

// The driver over every candidate with the FE step and its model side
// (node list to solver input file, once per FE run) timed on their own.
void run_kernel(benchmark::State& state, std::size_t expected_candidates) {
  Tally candidates, fe_step, fe_model, whole;
  kavo2::KernelSteps steps = kavo2::built_steps();
  steps.Femgang = [&](kavo2::Rechkern& kern) {
    kavo2::FeModelSteps model = kavo2::built_fe_model();
    const auto build = model.build;
    model.build = [&fe_model, build](kavo2::Rechkern& k) {
      const auto start = Clock::now();
      const int result = build(k);
      fe_model.seconds += std::chrono::duration<double>(Clock::now() - start).count();
      ++fe_model.count;
      return result;
    };
    const auto start = Clock::now();
    const int result = kavo2::Femgang(kern, model);
    fe_step.seconds += std::chrono::duration<double>(Clock::now() - start).count();
    return result;
  };
  const kavo2::KernelOutput output = kavo2::built_output();
  int chosen = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    const kavo2::KernelTrace trace = kavo2::Kernlauf(steps, output);
    whole.seconds += std::chrono::duration<double>(Clock::now() - start).count();
    ++whole.count;
    candidates.count += static_cast<long>(trace.candidates.size());
    chosen = trace.chosen + 1;
    if (trace.fehler.Code2 != 0 || trace.fehler.Code3 != 0) {
      state.SkipWithError(("kernel error 20/" + std::to_string(trace.fehler.Code2) + "/" +
                           std::to_string(trace.fehler.Code3) + " " + trace.solver_text)
                              .c_str());
      break;
    }
    if (trace.candidates.size() != expected_candidates) {
      state.SkipWithError(("computed " + std::to_string(trace.candidates.size()) + " candidates").c_str());
      break;
    }
    if (expected_candidates > 1 && trace.candidates.back().failed_kinds.empty()) {
      state.SkipWithError("a candidate carries the load");
      break;
    }
    if (!std::filesystem::exists(kavo2::result_file)) {
      state.SkipWithError("no result file");
      break;
    }
  }
  candidates.seconds = whole.seconds;
  fe_step.count = fe_model.count;
  state.counters["Kandidaten"] = whole.count > 0 ? static_cast<double>(candidates.count / whole.count) : 0.0;
  state.counters["gewaehlt"] = chosen;
  state.counters["ms_Kandidat"] = candidates.ms_each();
  state.counters["FE_Laeufe"] = whole.count > 0 ? static_cast<double>(fe_model.count / whole.count) : 0.0;
  state.counters["ms_FE_Lauf"] = fe_step.ms_each();
  state.counters["ms_FE_Modell"] = fe_model.ms_each();
  state.counters["FE_Anteil_%"] = whole.seconds > 0 ? 100.0 * fe_step.seconds / whole.seconds : 0.0;
}

void First_order_choice_20_HEA_two_spans(benchmark::State& state) {
  WorkFolder folder;
  write_lines(kavo2::candidate_file, hea_candidates(20));
  write_lines(kavo2::kernel_input_file, two_spans_automatic());
  run_kernel(state, 20);
}
BENCHMARK(First_order_choice_20_HEA_two_spans)->Unit(benchmark::kMillisecond);

// The same choice on three spans: every combination designed (selection
// mode 0), and the governing ones only (mode 1, the work file "ARB1" of
// 1.16 that the selection reads): the selection (combination file, time
// trial on 4 combinations, the tests) must cost less than the 2 of 8
// combinations it saves in every candidate.
void three_spans(benchmark::State& state, const char* work_file) {
  WorkFolder folder;
  write_lines(kavo2::candidate_file, hea_candidates(20));
  write_lines(kavo2::kernel_input_file, three_spans_automatic());
  std::filesystem::copy_file(source_dir + "/tests/beam/calc/fixtures/" + work_file, "ARB1");
  run_kernel(state, 20);
}
void First_order_choice_20_HEA_three_spans_every_combination(benchmark::State& state) {
  three_spans(state, "dat0016_alle.001");
}
BENCHMARK(First_order_choice_20_HEA_three_spans_every_combination)->Unit(benchmark::kMillisecond);
void First_order_choice_20_HEA_three_spans_governing_combinations(benchmark::State& state) {
  three_spans(state, "dat0016.001");
}
BENCHMARK(First_order_choice_20_HEA_three_spans_governing_combinations)->Unit(benchmark::kMillisecond);

void Second_order_candidate_column_HEB200(benchmark::State& state) {
  WorkFolder folder;
  write_lines(kavo2::kernel_input_file, fixture("dat0014.arb2"));
  run_kernel(state, 1);
}
BENCHMARK(Second_order_candidate_column_HEB200)->Unit(benchmark::kMillisecond);

void Second_order_candidate_span_lateral_imperfection(benchmark::State& state) {
  WorkFolder folder;
  write_lines(kavo2::kernel_input_file, laterally_imperfect_span());
  run_kernel(state, 1);
}
BENCHMARK(Second_order_candidate_span_lateral_imperfection)->Unit(benchmark::kMillisecond);

// The solver alone (startFea and endeFea) on the input file of one run
// that the kernel wrote for the last candidate of |input|.
void run_solver(benchmark::State& state, const Lines& candidates, const Lines& input, bool second_order) {
  WorkFolder folder;
  if (!candidates.empty()) write_lines(kavo2::candidate_file, candidates);
  write_lines(kavo2::kernel_input_file, input);
  const kavo2::KernelTrace trace = kavo2::Kernlauf(kavo2::built_steps(), kavo2::built_output());
  const std::string file = (folder.path / kavo2::fe_input_name(second_order)).string();
  if (trace.fehler.Code2 != 0 || !std::filesystem::exists(file)) {
    state.SkipWithError("the kernel wrote no solver input file");
    return;
  }
  for (auto _ : state) {
    int status = 0;
    std::array<char, kernels::fe_text_length> text{};
    if (kernels::startFea(0, file.c_str(), &status, text.data()) != 1 || kernels::endeFea(&status, text.data()) != 1) {
      text.back() = '\0';
      state.SkipWithError(text.data());
      break;
    }
  }
}

void Solver_first_order_two_spans(benchmark::State& state) {
  WorkFolder setup;  // the library and the writer's files stay out of the run's folder
  const Lines candidates = hea_candidates(20);
  run_solver(state, candidates, two_spans_automatic(), false);
}
BENCHMARK(Solver_first_order_two_spans)->Unit(benchmark::kMillisecond);

void Solver_second_order_column_HEB200(benchmark::State& state) {
  run_solver(state, {}, fixture("dat0014.arb2"), true);
}
BENCHMARK(Solver_second_order_column_HEB200)->Unit(benchmark::kMillisecond);

void Solver_second_order_span_lateral_imperfection(benchmark::State& state) {
  run_solver(state, {}, laterally_imperfect_span(), true);
}
BENCHMARK(Solver_second_order_span_lateral_imperfection)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
