// The model of an IPE 300 of 6 m on fork supports in n equal elements,
// without loads: the beam of the fine-mesh test and of the benchmark of
// the refinement.
#pragma once

#include "fe_model.h"

namespace fe_test {

constexpr double fork_beam_length = 6.0;  // m

inline kernels::FeModel fork_beam_model(int n) {
  const double L = fork_beam_length;
  kernels::FeModel m;
  m.nodes.resize(n + 1);
  for (int i = 0; i <= n; ++i) m.nodes[i] = {true, {L * i / n, 0, 0}, {}};
  m.materials = {{true, 2.1e8, 2.1e8 / 8.1e7 / 2 - 1, 0, 1.2e-5}};
  m.properties = {{true, 53.8e-4, 8356e-8, 603.8e-8, 20.12e-8, 125900e-12, 0, 0, 1, 12}};
  // 1: v axis of the elements; 2 .. 4: x, y, z at the start; 5 .. 7 at the end.
  m.ref_nodes = {{true, {0, 1, 0}},     {true, {1, 0, 0}}, {true, {0, 1, 0}}, {true, {0, 0, 1}},
                 {true, {L + 1, 0, 0}}, {true, {L, 1, 0}}, {true, {L, 0, 1}}};
  m.beams.resize(n);
  for (int e = 0; e < n; ++e) m.beams[e] = {true, e + 1, e + 2, 1, 1, 1, 0, 0, {}, {}, {}};
  m.supports = {{1, 'T', 1, 2, 1e15},     {1, 'R', 2, 2, 1e15},     {1, 'T', 3, 3, 1e15},    {1, 'T', 4, 4, 1e15},
                {n + 1, 'R', 1, 5, 1e15}, {n + 1, 'T', 2, 6, 1e15}, {n + 1, 'T', 3, 7, 1e15}};
  return m;
}

}  // namespace fe_test
