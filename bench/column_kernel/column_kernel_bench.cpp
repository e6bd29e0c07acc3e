// Calls of the column kernel:
// - the first order and the first design of a tall column of 15 parts with
//   8 segments each (135 points a block): rectangles 0.40 x 0.60 m, springs
//   at every node, a head force, wind along the whole height and
//   self-weight (DIN 1045); and the whole column with its second-order
//   block (270 points) to the end of its passes;
// - to convergence, the circular cantilever of the hand calculation in 2
//   parts of 8 segments (uncracked, f_ct 3.0) and a rectangular column of 3
//   parts with cracked sections.
// The counters: the points written, the second-order passes, the status.
#include "column/kernel/design_driver.h"
#include "column/kernel/entry.h"
#include "column/kernel/stuedat.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

using orvastil::stuedat;

stuedat blank() {
  stuedat r{};
  r.bending_option = ' ';
  r.sec_type.fill(' ');
  for (auto& kind : r.load_kind) kind.fill(' ');
  r.f_ck = 30;
  r.conc_b = 1.5f;
  r.eps_cu = 3.5f;
  r.conc_divisor = 1.0f;
  r.eps_c1 = 2.0f;
  r.f_yk = 500;
  r.gamma_s = 1.15f;
  r.e_s = 200000;
  r.eps_s_design = 10.0f;
  r.eps_s_second_order = 10.0f;
  r.e_c_first_order = 30000;
  return r;
}

void load(stuedat& r, int l, const char* kind, int first, int last, float v1, float v2, float factor, float perm) {
  std::memcpy(r.load_kind[l].data(), kind, std::strlen(kind));
  r.load_first_part[l] = static_cast<std::int16_t>(first);
  r.load_last_part[l] = static_cast<std::int16_t>(last);
  r.load_v1[l] = v1;
  r.load_v2[l] = v2;
  r.load_factor[l] = factor;
  r.load_factor_perm[l] = perm;
}

void clamp_foot(stuedat& r, int p) {
  r.node_spring_x_w[p] = r.node_spring_y_w[p] = r.node_spring_x_phi[p] = r.node_spring_y_phi[p] = -1.0f;
}

stuedat tall_column() {
  stuedat r = blank();
  r.n_sections = 1;
  r.n_parts = 15;
  r.design_code = 1;
  r.conc_b = 1.0f;
  r.gamma_s = 1.0f;
  r.eps_s_design = r.eps_s_second_order = 5.0f;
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
  clamp_foot(r, 14);
  r.n_loads = 4;
  load(r, 0, "V", 1, 15, 25.0f, 600.0f, 1.0f, 1.0f);  // self-weight and the head load
  load(r, 1, "H", 1, 1, 20.0f, 10.0f, 1.0f, 0.0f);
  load(r, 2, "LX", 1, 15, 4.0f, 4.0f, 1.0f, 0.0f);
  load(r, 3, "LY", 1, 15, 2.0f, 2.0f, 1.0f, 0.0f);
  return r;
}

stuedat circular_cantilever() {
  stuedat r = blank();
  r.n_sections = 1;
  r.n_parts = 2;
  r.f_ct = 3.0f;
  r.sec_type[0] = 'K';
  r.sec_dim1[0] = 0.25f;
  r.sec_dim3[0] = 0.20f;
  r.sec_rho_min[0] = 1.0f;
  r.sec_rho_max[0] = 9.0f;
  for (int p = 0; p < 2; ++p) {
    r.part_length[p] = 2.0f;
    r.part_segments[p] = 8;
    r.part_section[p] = 1;
  }
  clamp_foot(r, 1);
  r.n_loads = 2;
  load(r, 0, "H", 1, 1, 10.0f, 0.0f, 1.0f, 1.0f);
  load(r, 1, "V", 1, 1, 0.0f, 500.0f, 1.0f, 1.0f);
  return r;
}

stuedat cracked_rectangle() {
  stuedat r = blank();
  r.n_sections = 1;
  r.n_parts = 3;
  r.eps_s_second_order = -10.0f;
  r.imperfection = 0.02f;
  r.sec_type[0] = 'R';
  r.sec_dim1[0] = 0.30f;
  r.sec_dim2[0] = 0.40f;
  r.sec_dim3[0] = 0.20f;
  r.sec_dim4[0] = 0.30f;
  r.sec_nx[0] = 2;
  r.sec_ny[0] = 3;
  r.sec_rho_min[0] = 0.3f;
  r.sec_rho_max[0] = 8.0f;
  for (int p = 0; p < 3; ++p) {
    r.part_length[p] = 1.0f;
    r.part_segments[p] = 4;
    r.part_section[p] = 1;
    r.part_group_first[p] = r.part_group_last[p] = 1;
  }
  clamp_foot(r, 2);
  r.n_loads = 3;
  load(r, 0, "H", 1, 1, 15.0f, 0.0f, 1.5f, 0.0f);
  load(r, 1, "V", 1, 1, 0.0f, 600.0f, 1.35f, 1.0f);
  load(r, 2, "H", 1, 1, 0.0f, 5.0f, 1.5f, 0.0f);
  return r;
}

void run(benchmark::State& state, const stuedat& input) {
  int points = 0, passes = 0, status = 0;
  for (auto _ : state) {
    stuedat r = input;
    orvastil::Work work;
    orvastil::orvstue(r, work);
    benchmark::DoNotOptimize(r.pt_rho[r.n_points - 1]);
    points = r.n_points;
    passes = work.pass;
    status = r.status;
  }
  state.counters["status"] = status;
  state.counters["points"] = points;
  state.counters["passes"] = passes;
}

void BM_FirstOrderAndDesign(benchmark::State& state) {
  stuedat input = tall_column();
  input.first_order_only = 1;
  int points = 0;
  for (auto _ : state) {
    stuedat r = input;
    orvastil::Work work;
    orvastil::orvstue(r, work);
    orvastil::bemssg(1, r, work);
    benchmark::DoNotOptimize(r.pt_rho[100]);
    points = r.n_points;
  }
  state.counters["points"] = points;
}
void BM_TallColumn(benchmark::State& state) { run(state, tall_column()); }
void BM_CircularCantilever(benchmark::State& state) { run(state, circular_cantilever()); }
void BM_CrackedRectangle(benchmark::State& state) { run(state, cracked_rectangle()); }
BENCHMARK(BM_FirstOrderAndDesign)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TallColumn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CircularCantilever)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrackedRectangle)->Unit(benchmark::kMillisecond);

}  // namespace
