// Time of 10^4 calls of Laengsbewehrung, as for the sections of many walls:
// rule 0 (DIN 1045) and rule 3 (B 4700), M from 10 to 400 kNm/m, N from -2000
// to +500 kN/m, h 0.30 and 0.50 (a1 = a2 = 0.05). The goal is under 0.2 s for
// the 10^4 calls on one core. The counters give how many calls returned 0
// and how many each error code.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "kernels/rc_design/rc_design.h"

namespace {

struct Load {
  int rule;
  float h, M, N;
};

std::vector<Load> loads() {
  std::vector<Load> all;
  constexpr int steps = 50;  // 2 rules x 2 depths x 50 x 50 = 10^4
  for (int rule : {0, 3})
    for (float h : {0.30f, 0.50f})
      for (int i = 0; i < steps; ++i)
        for (int j = 0; j < steps; ++j)
          all.push_back({rule, h, 10.0f + 390.0f * i / (steps - 1), -2000.0f + 2500.0f * j / (steps - 1)});
  return all;
}

void TenThousandBendingDesigns(benchmark::State& state) {
  const std::vector<Load> all = loads();
  std::map<int, long> outcome;  // 0 success, else the error code
  for (auto _ : state) {
    outcome.clear();
    for (const Load& load : all) {
      float h = load.h;
      kernels::SectionRecord section;
      section.dims = &h;
      kernels::LaengsInput in;
      in.regel = load.rule;
      in.beton = load.rule == 0 ? -17500.0f : 15000.0f;
      in.stahl = load.rule == 0 ? 500000.0f : 435000.0f;
      in.eps_c = -0.0035f;
      in.eps_s = load.rule == 0 ? 0.005f : 0.01f;
      in.section = &section;
      in.a1 = in.a2 = 0.05f;
      in.M = load.rule == 0 ? 1.75f * load.M : load.M;
      in.N = load.rule == 0 ? 1.75f * load.N : load.N;
      float result[8];
      std::int32_t error[3];
      const std::int32_t status = kernels::Laengsbewehrung(&in, result, error);
      benchmark::DoNotOptimize(result);
      ++outcome[status == 0 ? 0 : error[2]];
    }
  }
  state.counters["calls"] = static_cast<double>(all.size());
  for (const auto& [code, count] : outcome)
    state.counters[code == 0 ? "ok" : "code" + std::to_string(code)] = static_cast<double>(count);
}
BENCHMARK(TenThousandBendingDesigns)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
