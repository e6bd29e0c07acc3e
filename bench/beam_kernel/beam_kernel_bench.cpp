// Cost of the steel-beam kernel from its input files to the result file:
// the automatic profile choice of a two-span beam (2 x 6 m, G 8 kN/m and
// Q 10 kN/m field by field, self weight) over the IPE family of the
// profile library, first order, and one second-order candidate (the
// column HEB 200 of demo beam 1.14). The counters give the time per
// candidate and per finite-element run, so that the solver's share shows.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "beam/calc/fe_step.h"
#include "beam/calc/kernel_driver.h"
#include "beam/calc/kernel_files.h"
#include "platform/records/records.h"

namespace {

using Clock = std::chrono::steady_clock;

std::vector<std::string> lines_of(const std::string& name) {
  std::ifstream in(std::string(QUENDRA_SOURCE_DIR) + "/tests/beam/calc/fixtures/" + name);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

void write_lines(const std::filesystem::path& file, const std::vector<std::string>& lines) {
  std::ofstream out(file, std::ios::binary);
  for (const std::string& line : lines) out << line << "\n";
}

// The kernel input of demo beam 1.12 (two spans) with the automatic
// section and the self weight of demo beam 1.15.
std::vector<std::string> two_span_automatic() {
  std::vector<std::string> beam = lines_of("dat0012.arb2");
  const std::vector<std::string> automatic = lines_of("dat0015.arb2");
  beam[5] = automatic[5];  // unit weight 78.5 kN/m³ with its factors
  auto header = [](const std::vector<std::string>& lines, const std::string& name) {
    std::size_t i = 0;
    while (i < lines.size() && lines[i].rfind(name, 0) != 0) ++i;
    return i;
  };
  const std::size_t from = header(beam, "#Querschnitte");
  const std::size_t to = header(beam, "#Belastungen");
  beam.erase(beam.begin() + static_cast<std::ptrdiff_t>(from), beam.begin() + static_cast<std::ptrdiff_t>(to));
  const std::size_t a = header(automatic, "#Querschnitte");
  const std::size_t b = header(automatic, "#Belastungen");
  beam.insert(beam.begin() + static_cast<std::ptrdiff_t>(from), automatic.begin() + static_cast<std::ptrdiff_t>(a),
              automatic.begin() + static_cast<std::ptrdiff_t>(b));
  return beam;
}

// A folder of its own as the kernel's current directory.
struct Folder {
  std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::path path;
  explicit Folder(const char* name) : path(std::filesystem::temp_directory_path() / name) {
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    std::filesystem::copy_file(std::string(QUENDRA_SOURCE_DIR) + "/data/kavo.err", path / "kavo.err");
    std::filesystem::current_path(path);
  }
  ~Folder() {
    platform::records().close_all();
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(path);
  }
};

// The driver over every candidate with the FE step timed on its own.
void run_kernel(benchmark::State& state, const char* folder, const std::vector<std::string>& input,
                const char* candidates) {
  Folder dir(folder);
  write_lines(dir.path / kavo2::kernel_input_file, input);
  if (candidates != nullptr) write_lines(dir.path / kavo2::candidate_file, lines_of(candidates));
  kavo2::KernelSteps steps = kavo2::built_steps();
  double fe_seconds = 0.0;
  int fe_steps = 0;
  steps.Femgang = [&fe_seconds, &fe_steps](kavo2::Rechkern& kern) {
    const auto start = Clock::now();
    const int result = kavo2::Femgang(kern);
    fe_seconds += std::chrono::duration<double>(Clock::now() - start).count();
    fe_steps += kern.rechzustand.zweiteOrdnung != 0 ? 2 : 1;
    return result;
  };
  std::size_t computed = 0;
  std::size_t chosen = 0;
  double seconds = 0.0;
  for (auto _ : state) {
    const auto start = Clock::now();
    const kavo2::KernelTrace trace = kavo2::Kernlauf(steps, kavo2::built_output());
    seconds += std::chrono::duration<double>(Clock::now() - start).count();
    computed += trace.candidates.size();
    chosen = static_cast<std::size_t>(trace.chosen + 1);
    if (trace.fehler.Code2 != 0 || trace.fehler.Code3 != 0) {
      state.SkipWithError("the kernel reported an error");
      break;
    }
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["candidates"] = static_cast<double>(computed) / runs;
  state.counters["chosen"] = static_cast<double>(chosen);
  state.counters["ms_per_candidate"] = computed > 0 ? 1000.0 * seconds / static_cast<double>(computed) : 0.0;
  state.counters["ms_per_fe_run"] = fe_steps > 0 ? 1000.0 * fe_seconds / fe_steps : 0.0;
}

// First order: the candidates of the IPE family until one meets sigma and
// L/300.
void BM_AutomaticChoiceTwoSpans(benchmark::State& state) {
  run_kernel(state, "quendra_beam_kernel_bench_1", two_span_automatic(), "dat0015.arb4");
}
BENCHMARK(BM_AutomaticChoiceTwoSpans)->Unit(benchmark::kMillisecond);

// The same beam under Q 200 kN/m, which no IPE carries: every candidate
// of the family is computed and the last one is written.
void BM_AutomaticChoiceEveryCandidate(benchmark::State& state) {
  std::vector<std::string> beam = two_span_automatic();
  for (std::string& line : beam)
    if (line.rfind("         10.00000000         10.00000000", 0) == 0)
      line = "        200.00000000        200.00000000" + line.substr(40);
  run_kernel(state, "quendra_beam_kernel_bench_3", beam, "dat0015.arb4");
}
BENCHMARK(BM_AutomaticChoiceEveryCandidate)->Unit(benchmark::kMillisecond);

// Second order: one candidate in two finite-element runs.
void BM_SecondOrderCandidate(benchmark::State& state) {
  run_kernel(state, "quendra_beam_kernel_bench_2", lines_of("dat0014.arb2"), nullptr);
}
BENCHMARK(BM_SecondOrderCandidate)->Unit(benchmark::kMillisecond);

}  // namespace
