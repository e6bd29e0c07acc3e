// One call of the column kernel on a column of 15 parts with 8 segments each
// (135 points a block): rectangles 0.40 x 0.60 m, springs at every node, a
// head force, wind along the whole height and self-weight; the first-order
// analysis in both directions and the design of every point (DIN 1045).
// The counter "points" is the number of points the call wrote.
#include "column/kernel/entry.h"
#include "column/kernel/stuedat.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

orvastil::stuedat tall_column() {
  orvastil::stuedat r{};
  r.bending_option = ' ';
  r.sec_type.fill(' ');
  for (auto& kind : r.load_kind) kind.fill(' ');
  r.n_sections = 1;
  r.n_parts = 15;
  r.design_code = 1;
  r.f_ck = 30;
  r.conc_b = 1.0f;
  r.eps_cu = 3.5f;
  r.f_yk = 500;
  r.gamma_s = 1.0f;
  r.e_s = 200000;
  r.eps_s_design = 5.0f;
  r.e_c_first_order = 30000;
  r.sec_type[0] = 'R';
  r.sec_dim1[0] = 0.40f;
  r.sec_dim2[0] = 0.60f;
  r.sec_dim3[0] = 0.30f;
  r.sec_dim4[0] = 0.50f;
  r.sec_nx[0] = 3;
  r.sec_ny[0] = 4;
  r.sec_rho_min[0] = 0.8f;
  r.sec_rho_max[0] = 9.0f;
  r.sec_option[0] = 2;
  for (int p = 0; p < 15; ++p) {
    r.part_length[p] = 3.0f;
    r.part_segments[p] = 8;
    r.part_section[p] = 1;
    r.part_group_first[p] = r.part_group_last[p] = 1;
    r.node_spring_x_w[p] = r.node_spring_y_w[p] = 2000.0f;  // floor slabs
  }
  r.node_spring_x_w[14] = r.node_spring_y_w[14] = r.node_spring_x_phi[14] = r.node_spring_y_phi[14] = -1.0f;
  auto load = [&](int l, const char* kind, int first, int last, float v1, float v2) {
    std::memcpy(r.load_kind[l].data(), kind, std::strlen(kind));
    r.load_first_part[l] = static_cast<std::int16_t>(first);
    r.load_last_part[l] = static_cast<std::int16_t>(last);
    r.load_v1[l] = v1;
    r.load_v2[l] = v2;
    r.load_factor[l] = r.load_factor_perm[l] = 1.0f;
  };
  r.n_loads = 4;
  load(0, "V", 1, 15, 25.0f, 600.0f);  // self-weight and the head load
  load(1, "H", 1, 1, 20.0f, 10.0f);
  load(2, "LX", 1, 15, 4.0f, 4.0f);
  load(3, "LY", 1, 15, 2.0f, 2.0f);
  return r;
}

void BM_FirstOrderAndDesign(benchmark::State& state) {
  const orvastil::stuedat input = tall_column();
  int points = 0;
  for (auto _ : state) {
    orvastil::stuedat r = input;
    entry1(&r);
    benchmark::DoNotOptimize(r.pt_rho[100]);
    points = r.n_points;
    if (r.pt_code[134] < 0) state.SkipWithError("not designed");
  }
  state.counters["points"] = points;
}
BENCHMARK(BM_FirstOrderAndDesign)->Unit(benchmark::kMillisecond);

}  // namespace
