// Cost of the thin-walled beam solver over the number of elements: a beam on
// four spans (fork supports), IPE 300 values, 20 load cases of distributed and
// point loads; second order with an axial compression and a bow imperfection.
// The whole program as a process, and the cost of the iterative refinement
// of fine meshes.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "fe_analysis.h"
#include "fe_fork_beam.h"
#include "fe_output.h"
#include "malvex.h"

extern char** environ;

namespace {

using namespace kernels;

FeModel model(int n_elements, int n_load_cases, bool second_order) {
  FeModel m;
  m.order = second_order ? 3 : 1;
  const double L = 24.0;
  const int n_nodes = n_elements + 1;
  m.nodes.resize(n_nodes);
  for (int i = 0; i < n_nodes; ++i) {
    auto& k = m.nodes[i];
    k.defined = true;
    k.xyz = {L * i / n_elements, 0, 0};
    // Bow of L/6/300 per span in both directions.
    const double s = std::sin(3.14159265358979 * 4 * k.xyz[0] / L);
    if (second_order) k.imperfection_offset = {0, 0.02 / 3 * s, 0.02 / 3 * s};
  }
  m.has_imperfection = second_order;
  m.materials.resize(1);
  m.materials[0] = {true, 2.1e8, 2.1e8 / 8.1e7 / 2 - 1, 0, 1.2e-5};
  m.properties.resize(1);
  m.properties[0] = {true, 53.8e-4, 8356e-8, 603.8e-8, 20.12e-8, 125900e-12, 0, 0, 1, 12};
  m.beams.resize(n_elements);
  for (int e = 0; e < n_elements; ++e) {
    auto& b = m.beams[e];
    b.defined = true;
    b.node_a = e + 1;
    b.node_e = e + 2;
    b.material = 1;
    b.property = 1;
    b.ref_node = e + 1;
    m.ref_nodes.push_back({true, {L * e / n_elements, 1, 0}});
  }
  // Fork supports at the span ends, axial support at the first node.
  for (int f = 0; f <= 4; ++f) {
    const int k = f * n_elements / 4 + 1;
    const double x = L * (k - 1) / n_elements;
    const int rx = static_cast<int>(m.ref_nodes.size()) + 1;
    m.ref_nodes.push_back({true, {x + 1, 0, 0}});
    m.ref_nodes.push_back({true, {x, 1, 0}});
    m.ref_nodes.push_back({true, {x, 0, 1}});
    int n = 1;
    if (f == 0) m.supports.push_back({k, 'T', n++, rx, 1e15});
    m.supports.push_back({k, 'R', n++, rx, 1e15});
    m.supports.push_back({k, 'T', n++, rx + 1, 1e15});
    m.supports.push_back({k, 'T', n++, rx + 2, 1e15});
  }
  const double le = L / n_elements;
  for (int lc = 1; lc <= n_load_cases; ++lc) {
    for (int e = 1; e <= n_elements; ++e) {
      // Every load case loads a different part of the beam.
      if ((e * 7 + lc) % 3 == 0) m.loads.push_back({e, lc, "SWL", 5.0 + lc, 0, 5.0 + lc, le, 0});
      if ((e + lc) % 5 == 0) m.loads.push_back({e, lc, "SVL", 0.5, 0, 0.5, le, 0});
    }
    m.loads.push_back({n_elements / 2, lc, "PW", 10.0 * lc, le / 2, 0, 0, 0});
    if (second_order) m.loads.push_back({n_elements, lc, "PU", -100.0, le, 0, 0, 0});
  }
  return m;
}

// The input file text of a model, in the layout the beam calculation writes.
std::string input_text(const FeModel& m) {
  std::string s;
  char z[256];
  auto line = [&](int n) { s.append(z, static_cast<std::size_t>(n)); };
  line(std::snprintf(z, sizeof z, "STEUER\nBERECHNUNG=%d\n", m.order));
  if (m.order == 3) line(std::snprintf(z, sizeof z, "LAST_SCHRITTE=1\nBALANCE_SCHRITTE=300\nITERATION_SCHRITTE=0\n"));
  line(std::snprintf(z, sizeof z, "\nRANDB TYP=12\n\nSYSKNOTEN\n"));
  for (std::size_t i = 0; i < m.nodes.size(); ++i)
    line(std::snprintf(z, sizeof z, " %zu %lf %lf %lf\n", i + 1, m.nodes[i].xyz[0], m.nodes[i].xyz[1],
                       m.nodes[i].xyz[2]));
  if (m.has_imperfection) {
    line(std::snprintf(z, sizeof z, "\nIMPERFECTION\n"));
    for (std::size_t i = 0; i < m.nodes.size(); ++i) {
      const auto& d = m.nodes[i].imperfection_offset;
      line(std::snprintf(z, sizeof z, " %zu %lf %lf %lf\n", i + 1, d[0], d[1], d[2]));
    }
  }
  line(std::snprintf(z, sizeof z, "\nREFKNOTEN\n"));
  for (std::size_t i = 0; i < m.ref_nodes.size(); ++i)
    line(std::snprintf(z, sizeof z, " %zu %lf %lf %lf\n", i + 1, m.ref_nodes[i].xyz[0], m.ref_nodes[i].xyz[1],
                       m.ref_nodes[i].xyz[2]));
  line(std::snprintf(z, sizeof z, "\nSTAHLBALKEN\n"));
  for (std::size_t i = 0; i < m.beams.size(); ++i) {
    const auto& b = m.beams[i];
    line(std::snprintf(z, sizeof z, " %zu %d %d %d %d %d %d %d\n", i + 1, b.node_a, b.node_e, b.material, b.property,
                       b.ref_node, b.release_start, b.release_end));
  }
  const auto& mat = m.materials[0];
  line(std::snprintf(z, sizeof z, "\nMATERIAL\n 1 %lg %lg %lg %lg\n", mat.E, mat.nu, mat.gamma, mat.alpha_T));
  const auto& p = m.properties[0];
  line(std::snprintf(z, sizeof z, "\nPROPERTY\n 1 %lg %lg %lg %lg %lg %lg %lg %d %d\n", p.A, p.Iy, p.Iz, p.It, p.Iw,
                     p.ym, p.zm, p.type, p.dof_count));
  int nodes = 0;
  for (const auto& l : m.supports) {
    if (l.node != nodes) line(std::snprintf(z, sizeof z, "\nAUFLAGER KNOTEN=%d\n", nodes = l.node));
    line(std::snprintf(z, sizeof z, " %c %d %d %lf\n", l.kind, l.number, l.ref_node, l.spring));
  }
  line(std::snprintf(z, sizeof z, "\nSTBALKLAST\n"));
  for (const auto& l : m.loads)
    line(std::snprintf(z, sizeof z, " %d %d %s %lf %lf %lf %lf\n", l.beam, l.load_case, l.code.c_str(), l.value_a, l.a,
                       l.value_e, l.e));
  s += "\nTEMPERATUR\n\n";
  return s;
}

// Writes the input file of a model into a folder of its own (per name) and
// returns its path.
std::string input_file(const std::string& folder, const FeModel& m) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "fea_bench" / folder;
  std::filesystem::create_directories(dir);
  const std::string input = (dir / (m.order == 3 ? "fe000001.000" : "fe000000.000")).string();
  std::ofstream(input) << input_text(m);
  return input;
}

// Runs the command-line program on the input file; its exit status.
int run_program(const std::string& input) {
  char* argv[] = {const_cast<char*>(FEA_PROGRAM), const_cast<char*>(input.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, FEA_PROGRAM, nullptr, nullptr, argv, environ) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The program fea as a process (start, input file, analysis, result file):
// first order with 30 load cases at 20, 200 and 2000 elements, and the
// second order of 200 elements with 30 load cases.
void Program_first_order_30_load_cases(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string input = input_file("program_" + std::to_string(n), model(n, 30, false));
  for (auto _ : state)
    if (run_program(input) != 0) state.SkipWithError("fea failed");
}
BENCHMARK(Program_first_order_30_load_cases)->Arg(20)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

void Program_second_order_200_elements_30_load_cases(benchmark::State& state) {
  const std::string input = input_file("program_second_order", model(200, 30, true));
  for (auto _ : state)
    if (run_program(input) != 0) state.SkipWithError("fea failed");
}
BENCHMARK(Program_second_order_200_elements_30_load_cases)->Unit(benchmark::kMillisecond);

// The iterative refinement of fine meshes: an IPE 300 of 6 m on fork
// supports, n elements, 30 load cases of uniform loads in the weak axis
// (where the assembly error is larger) and a point load in the strong
// axis. At 200 and at 2000 elements the first correction exceeds the
// bound, so that the refinement runs; against the same analysis without it.
FeModel fine_mesh_model(int n) {
  FeModel m = fe_test::fork_beam_model(n);
  const double le = fe_test::fork_beam_length / n;
  for (int lc = 1; lc <= 30; ++lc) {
    for (int e = 1; e <= n; ++e) m.loads.push_back({e, lc, "SYL", 1.0 + lc, 0, 1.0 + lc, le, 0});
    m.loads.push_back({1 + (lc * n) / 31, lc, "PZ", 10.0, 0, 0, 0, 0});
  }
  return m;
}

void First_order_refinement_30_load_cases(benchmark::State& state) {
  const FeModel m = fine_mesh_model(static_cast<int>(state.range(0)));
  const FeRefinement refinement = state.range(1) ? FeRefinement::automatic : FeRefinement::never;
  for (auto _ : state) benchmark::DoNotOptimize(compute_fe(m, refinement));
}
BENCHMARK(First_order_refinement_30_load_cases)
    ->ArgNames({"elements", "refined"})
    ->Args({200, 0})
    ->Args({200, 1})
    ->Args({2000, 0})
    ->Args({2000, 1})
    ->Unit(benchmark::kMillisecond);

// The whole run as the calculation program starts it: input file read,
// computed, result file written.
void Whole_run_200_elements_30_load_cases(benchmark::State& state) {
  const bool second_run = state.range(0) == 2;
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "fea_bench";
  std::filesystem::create_directories(dir);
  const std::string input = (dir / (second_run ? "fe000001.000" : "fe000000.000")).string();
  std::ofstream(input) << input_text(model(200, 30, second_run));
  std::string message;
  for (auto _ : state) {
    if (run_fe(input, fe_result_name(input), message) != 0) state.SkipWithError(message.c_str());
  }
}
BENCHMARK(Whole_run_200_elements_30_load_cases)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void First_order_20_load_cases(benchmark::State& state) {
  const FeModel m = model(static_cast<int>(state.range(0)), 20, false);
  for (auto _ : state) benchmark::DoNotOptimize(compute_fe(m));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(First_order_20_load_cases)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void Second_order_20_load_cases(benchmark::State& state) {
  const FeModel m = model(static_cast<int>(state.range(0)), 20, true);
  for (auto _ : state) benchmark::DoNotOptimize(compute_fe(m));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(Second_order_20_load_cases)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The typical beam: 200 elements, 30 load cases, result file text included.
void Typical_200_elements_30_load_cases(benchmark::State& state) {
  const bool second_run = state.range(0) == 2;
  const FeModel m = model(200, second_run ? 1 : 30, second_run);
  for (auto _ : state) benchmark::DoNotOptimize(fe_result_text(m, compute_fe(m)));
}
BENCHMARK(Typical_200_elements_30_load_cases)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The calculation alone and the result text alone of the typical beam.
void Typical_analysis_only(benchmark::State& state) {
  const FeModel m = model(200, 30, false);
  for (auto _ : state) benchmark::DoNotOptimize(compute_fe(m));
}
BENCHMARK(Typical_analysis_only)->Unit(benchmark::kMillisecond);

void Typical_result_text_only(benchmark::State& state) {
  const FeModel m = model(200, 30, false);
  const FeResult e = compute_fe(m);
  for (auto _ : state) benchmark::DoNotOptimize(fe_result_text(m, e));
}
BENCHMARK(Typical_result_text_only)->Unit(benchmark::kMillisecond);

// Second order with 30 load cases, each iterated on its own.
void Typical_200_elements_30_load_cases_second_order(benchmark::State& state) {
  const FeModel m = model(200, 30, true);
  for (auto _ : state) benchmark::DoNotOptimize(fe_result_text(m, compute_fe(m)));
}
BENCHMARK(Typical_200_elements_30_load_cases_second_order)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
