// Column records for the kernel's tests: blank texts, and the cantilever of
// the hand calculations.
#pragma once

#include "column/kernel/stuedat.h"

#include <cstring>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace orvastil::testing {

inline stuedat blank_record() {
  stuedat r{};
  r.bending_option = ' ';
  r.sec_type.fill(' ');
  for (auto& key : r.sec_key) key.fill(' ');
  for (auto& kind : r.load_kind) kind.fill(' ');
  return r;
}

inline void set_kind(stuedat& r, int l, const char* kind) {
  r.load_kind[l].fill(' ');
  std::memcpy(r.load_kind[l].data(), kind, std::strlen(kind));
}

inline void set_key(stuedat& r, int s, const char* key) { std::memcpy(r.sec_key[s].data(), key, 4); }

// One part of length L in the given segments, clamped at its foot (node 2),
// free at its head; section 1 of type "0" with the values of a rectangle
// b = 0.30 (x) by h = 0.40 (y); E = 30000 MN/m^2; one "H" load of 10 kN in x
// at the head; first order only; EC2 with load factors 1.0.
inline stuedat cantilever(float L = 4.0f, int segments = 2) {
  stuedat r = blank_record();
  r.n_sections = 1;
  r.n_parts = 1;
  r.n_loads = 1;
  r.design_code = 0;
  r.f_ck = 30;
  r.conc_b = 1.5f;
  r.eps_cu = 3.5f;
  r.f_yk = 500;
  r.gamma_s = 1.15f;
  r.e_s = 200000;
  r.e_c_first_order = 30000;
  r.conc_divisor = 1.0f;  // the stiffness routines' material
  r.eps_c1 = 2.0f;
  r.eps_s_design = r.eps_s_second_order = 10.0f;
  r.sec_type[0] = '0';
  r.sec_dim1[0] = 0.12f;
  r.sec_dim3[0] = 1.6e-3f;
  r.sec_dim4[0] = 9.0e-4f;
  r.sec_rho_min[0] = 0.30f;
  r.sec_rho_max[0] = 0.40f;
  r.part_length[0] = L;
  r.part_segments[0] = static_cast<std::int16_t>(segments);
  r.part_section[0] = 1;
  r.node_spring_x_w[0] = r.node_spring_x_phi[0] = -1.0f;
  r.node_spring_y_w[0] = r.node_spring_y_phi[0] = -1.0f;
  set_kind(r, 0, "H");
  r.load_first_part[0] = r.load_last_part[0] = 1;
  r.load_v1[0] = 10.0f;
  r.load_factor[0] = r.load_factor_perm[0] = 1.0f;
  r.first_order_only = 1;
  return r;
}

// The same cantilever in two parts of L/2, each in two segments, clamped at
// node 3, free at node 1.
inline stuedat two_part_cantilever(float L = 4.0f) {
  stuedat r = cantilever(L / 2.0f, 2);
  r.n_parts = 2;
  r.part_length[1] = L / 2.0f;
  r.part_segments[1] = 2;
  r.part_section[1] = 1;
  r.node_spring_x_w[0] = r.node_spring_x_phi[0] = r.node_spring_y_w[0] = r.node_spring_y_phi[0] = 0.0f;
  r.node_spring_x_w[1] = r.node_spring_x_phi[1] = r.node_spring_y_w[1] = r.node_spring_y_phi[1] = -1.0f;
  return r;
}

// A fresh folder, made the current directory for the test's lifetime (the
// kernel reads its polygon library from the current directory).
struct CurrentFolder {
  std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::path path;
  explicit CurrentFolder(const std::string& name) {
    path = std::filesystem::temp_directory_path() / ("quendra-column-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    std::filesystem::current_path(path);
  }
  ~CurrentFolder() {
    std::filesystem::current_path(previous);
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

}  // namespace orvastil::testing
