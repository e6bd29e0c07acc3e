// Time of kavo2's end-plate step: demo beam 1.17 (two spans of 6 m, a
// flush end plate over the middle support, whose two stations every
// combination is designed at) with its four combinations repeated to 100,
// so that the step makes 200 kernel runs, each a process of trovix_k in
// the scratch folder as the calculation starts it (goal: the step of a
// beam with 1000 combinations and two stations, 2000 runs, within some
// 10 s; a run about 5 ms). The counters give the time per joint and per
// kernel run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "beam/calc/combinations.h"
#include "beam/calc/end_plate_step.h"
#include "beam/calc/fe_step.h"
#include "beam/calc/input_checks.h"
#include "beam/calc/kernel_model.h"
#include "beam/calc/section_step.h"
#include "platform/records/records.h"
#include "platform/system/process.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t combinations = 100;

void EndPlateStep100Combinations(benchmark::State& state) {
  std::string pattern = (fs::temp_directory_path() / "quendra-bench-XXXXXX").string();
  const fs::path dir = ::mkdtemp(pattern.data());
  const fs::path previous = fs::current_path();
  fs::current_path(dir);
  fs::copy_file(fs::path(QUENDRA_SOURCE_DIR) / "tests" / "beam" / "calc" / "fixtures" / "dat0017.arb2", "arb2");
  kavo2::Rechkern kern;
  if (kern.Arb2les("arb2") != 0 || kavo2::Qsgang(kern) != 0 || kavo2::Eingpruef(kern) != 0 ||
      kavo2::Femgang(kern) != 0 || kavo2::Kombgang(kern) != 0) {
    state.SkipWithError("1.17 not computed");
    fs::current_path(previous);
    return;
  }
  std::vector<kavo2::Lastkombination>& k = kern.ergebnis.kombinationen;
  const std::vector<kavo2::Lastkombination> four = k;
  while (k.size() < combinations) k.push_back(four[k.size() % four.size()]);
  const fs::path kernel = fs::path(QUENDRA_BINARY_DIR) / "bin" / "trovix_k";
  int runs = 0;
  kavo2::end_plate_kernel() = [&](const fs::path& folder) {
    ++runs;
    return platform::start_process(kernel, {}, true, -1, folder).exit_code;
  };
  for (auto _ : state) {
    runs = 0;
    if (kavo2::Stirngang(kern) != 0) {
      state.SkipWithError("end-plate step failed");
      break;
    }
  }
  const double steps = static_cast<double>(state.iterations());
  state.counters["per_joint"] =
      benchmark::Counter(steps * static_cast<double>(kern.eingabe.stirnstoesse.size()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["per_run"] = benchmark::Counter(steps * runs, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["runs"] = runs;
  platform::records().close_all();
  fs::current_path(previous);
  fs::remove_all(dir);
}
BENCHMARK(EndPlateStep100Combinations)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
