// Cost of the kernel of kavo2 per candidate profile: the automatic choice
// of a two-span beam (2 x 6 m, G and Q field by field, first order) over
// the IPE family of the profile library, from the kernel input files
// through every step of the build; and one candidate of the second-order
// column (two FE runs). The finite-element step is timed on its own, so
// that the share of the solver shows: counters "Kandidat" (time per
// candidate), "FE-Lauf" (time per analysis run) and "FE-Anteil".
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "beam/calc/fe_step.h"
#include "beam/calc/kernel_driver.h"
#include "beam/calc/kernel_files.h"

namespace {

using namespace kavo2;
using Clock = std::chrono::steady_clock;

std::vector<std::string> fixture(const std::string& name) {
  std::vector<std::string> lines;
  std::ifstream in(std::string(QUENDRA_FIXTURES) + "/" + name);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

void write(const std::string& name, const std::vector<std::string>& lines) {
  std::ofstream out(name, std::ios::binary);
  for (const std::string& l : lines) out << l << "\n";
}

// The two spans of 1.12 with the section chosen from the candidates of
// 1.15 (the IPE family).
void two_spans_with_choice() {
  std::vector<std::string> lines = fixture("dat0012.arb2");
  std::size_t a = 0, b = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind("#Querschnitte", 0) == 0) a = i;
    if (lines[i].rfind("#Belastungen", 0) == 0) b = i;
  }
  lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(a + 1), lines.begin() + static_cast<std::ptrdiff_t>(b));
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(a + 1), {"  1\r", "  0  4\r"});
  write(kernel_input_file, lines);
  write(candidate_file, fixture("dat0015.arb4"));
}

// A work folder of its own as the current directory.
struct Folder {
  std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::path path;
  Folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kavo2-bench-XXXXXX").string();
    path = ::mkdtemp(pattern.data());
    std::filesystem::current_path(path);
  }
  ~Folder() {
    std::filesystem::current_path(previous);
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

// The driver over every candidate, the FE step timed on its own.
void run(benchmark::State& state) {
  KernelSteps steps = built_steps();
  double fe_seconds = 0.0;
  std::size_t fe_runs = 0, candidates = 0;
  steps.Femgang = [&](Rechkern& kern) {
    const auto start = Clock::now();
    const int result = Femgang(kern);
    fe_seconds += std::chrono::duration<double>(Clock::now() - start).count();
    fe_runs += kern.rechzustand.zweiteOrdnung != 0 ? 2 : 1;
    return result;
  };
  double total = 0.0;
  for (auto _ : state) {
    const auto start = Clock::now();
    const KernelTrace trace = Kernlauf(steps, built_output());
    total += std::chrono::duration<double>(Clock::now() - start).count();
    candidates += trace.candidates.size();
    benchmark::DoNotOptimize(trace.fehler);
  }
  state.counters["Kandidaten"] = static_cast<double>(candidates) / static_cast<double>(state.iterations());
  state.counters["Kandidat [ms]"] = 1e3 * total / static_cast<double>(candidates);
  state.counters["FE-Lauf [ms]"] = fe_runs > 0 ? 1e3 * fe_seconds / static_cast<double>(fe_runs) : 0.0;
  state.counters["FE-Anteil [%]"] = total > 0 ? 100.0 * fe_seconds / total : 0.0;
}

void BM_ProfileChoiceTwoSpans(benchmark::State& state) {
  Folder folder;
  two_spans_with_choice();
  run(state);
}
BENCHMARK(BM_ProfileChoiceTwoSpans)->Unit(benchmark::kMillisecond);

void BM_SecondOrderColumn(benchmark::State& state) {
  Folder folder;
  write(kernel_input_file, fixture("dat0014.arb2"));
  run(state);
}
BENCHMARK(BM_SecondOrderColumn)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
