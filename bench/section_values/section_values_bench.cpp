// Time per cross-section: a welded section of 20 plates (a two-cell box with
// stiffeners and outstands), a rolled I with its fillets and a rolled channel
// with sloped flanges (their mid-line pieces cut from the outline).
#include "kernels/section_values/section_values.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

kernels::DqsTeil plate(double y, double z, double angle, double b, double t) {
  kernels::DqsTeil item;
  item.y = y;
  item.z = z;
  item.winkel = angle;
  item.v[15] = b;
  item.v[18] = t;
  return item;
}

void run(benchmark::State& state, std::vector<kernels::DqsTeil> items) {
  kernels::DqsKopf input_head;
  input_head.item_count = static_cast<std::uint16_t>(items.size());
  input_head.items = items.data();
  for (auto _ : state) {
    kernels::DqsErgebnis output;
    kernels::DqsFehler err;
    const int status = kernels::DuenQuerSchnitt(input_head, output, err);
    benchmark::DoNotOptimize(status);
    benchmark::DoNotOptimize(output.Iom);
    kernels::DuenQuerSchnittAusFrei(output);
    if (status != 0) state.SkipWithError("section failed");
  }
}

// Two-cell box 600 x 400 (3 webs, 2 flanges), flange outstands on both
// sides, 8 web stiffeners and 4 flange stiffeners, one bottom plate strip:
// 20 plates.
void BM_TwentyPlates(benchmark::State& state) {
  std::vector<kernels::DqsTeil> p;
  p.push_back(plate(0, -0.2, 0, 0.600, 0.020));                                  // top flange
  p.push_back(plate(0, 0.2, 0, 0.600, 0.020));                                   // bottom flange
  for (double y : {-0.3, 0.0, 0.3}) p.push_back(plate(y, 0, 90, 0.380, 0.012));  // webs
  p.push_back(plate(-0.4, -0.2, 0, 0.200, 0.020));                               // outstands
  p.push_back(plate(0.4, -0.2, 0, 0.200, 0.020));
  for (double z : {-0.1, 0.1}) {  // web stiffeners
    p.push_back(plate(-0.356, z, 0, 0.100, 0.010));
    p.push_back(plate(-0.244, z, 0, 0.100, 0.010));
    p.push_back(plate(0.244, z, 0, 0.100, 0.010));
    p.push_back(plate(0.356, z, 0, 0.100, 0.010));
  }
  for (double y : {-0.15, 0.15}) {  // flange stiffeners
    p.push_back(plate(y, -0.15, 90, 0.080, 0.010));
    p.push_back(plate(y, 0.15, 90, 0.080, 0.010));
  }
  p.push_back(plate(0, 0.225, 0, 0.300, 0.030));  // strip under the bottom flange
  run(state, p);
}
BENCHMARK(BM_TwentyPlates);

void BM_RolledI(benchmark::State& state) {
  kernels::DqsTeil heb;
  heb.typ = 1;
  heb.v[15] = 0.300;  // D3 width
  heb.v[16] = 0.300;  // D4 height
  heb.v[17] = 0.011;  // D5 web
  heb.v[18] = 0.019;  // D6 flange
  heb.v[19] = 0.027;  // D7 root radius
  run(state, {heb});
}
BENCHMARK(BM_RolledI);

void BM_RolledChannelSlopedFlanges(benchmark::State& state) {
  kernels::DqsTeil upn;  // UPN 200, flanges 8 %
  upn.typ = 2;
  upn.v[13] = 0.0201;  // D1 centroid from the back of the web
  upn.v[15] = 0.075;   // D3 width
  upn.v[16] = 0.200;   // D4 height
  upn.v[17] = 0.0085;  // D5 web
  upn.v[18] = 0.0115;  // D6 flange, at D9 from the tip
  upn.v[19] = 0.0115;  // D7 root radius
  upn.v[20] = 0.006;   // D8 toe radius
  upn.v[21] = 0.0375;  // D9
  upn.v[22] = 8.0;     // flange slope [%]
  run(state, {upn});
}
BENCHMARK(BM_RolledChannelSlopedFlanges);

}  // namespace
