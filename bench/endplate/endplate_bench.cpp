// Cost of one end-plate kernel run as the steel-beam calculation sees it:
// process start, reading arb1, the design, writing arb3, exit; 200 runs in a
// row, as for the stations and combinations of one beam (a run must stay
// well under 50 ms). For comparison the design alone, in process.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "kernels/endplate/endplate_design.h"
#include "platform/system/files.h"
#include "platform/system/process.h"

namespace {

namespace fs = std::filesystem;

// A projecting joint of an IPE 300 with M20 10.9, welds designed, listing on.
const char* const arb1 =
    "Profil   = 1\nPr.Name  = STAHLTRAEGER\nPr.h     =  300.000\nPr.b1    =  150.000\n"
    "Pr.b2    =  150.000\nPr.t1    =   10.700\nPr.t2    =   10.700\nPr.s     =    7.100\n"
    "Pr.r     =   15.000\nNachweis = 0\nMaterial = 0\nBuendig  = 0\nVardo    = 1\nReihe    = 0\n"
    "Oben     = 0\nRund     = 0\nSchr_art = 4\nMyd      =   80.000\nVzd      =  100.000\n"
    "Nd       =    0.000\ndd       =    2.000\nu        =    0.900\nla       = 0.0\n"
    "gm       =    1.100\nas       = 0.0\naf1      = 0.0\naf2      = 0.0\nGrafik   = 0\n"
    "Drucken  = 0\nDatei    = 1\n";

void KernelProcess200Runs(benchmark::State& state) {
  std::string pattern = (fs::temp_directory_path() / "quendra-bench-XXXXXX").string();
  const fs::path dir = ::mkdtemp(pattern.data());
  platform::write_host_file_atomic((dir / "arb1").string(), arb1);
  const fs::path kernel = fs::path(QUENDRA_BINARY_DIR) / "bin" / "trovix_k";
  constexpr int runs = 200;
  for (auto _ : state) {
    for (int i = 0; i < runs; ++i) {
      const auto p = platform::start_process(kernel, {dir.string()}, true);
      if (!p.started || p.exit_code != 0) {
        state.SkipWithError("kernel run failed");
        break;
      }
    }
  }
  state.counters["per_run"] = benchmark::Counter(static_cast<double>(runs) * static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  fs::remove_all(dir);
}
BENCHMARK(KernelProcess200Runs)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();

void DesignInProcess(benchmark::State& state) {
  endplate::JointInput j;
  j.h = 300, j.b1 = 150, j.t1 = 10.7, j.b2 = 150, j.t2 = 10.7, j.s = 7.1, j.r = 15;
  j.buendig = 0, j.oben = 0, j.schr_art = 4, j.Myd = 80, j.Vzd = 100, j.dd = 2, j.gm = 1.1, j.u = 0.9;
  for (auto _ : state) benchmark::DoNotOptimize(endplate::design_joint(j));
}
BENCHMARK(DesignInProcess)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
