// The column record and the stage order of the kernel's entry.
#include "column/kernel/entry.h"
#include "column/kernel/polygon_library.h"
#include "column/kernel/stuedat.h"
#include "column_records.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace orvastil {
namespace {

using testing::blank_record;
using testing::cantilever;

// The first and the last element of a field, read through the struct.
struct Element {
  double first, last;
};
using Reader = std::function<Element(const stuedat&)>;

template <typename T>
Reader scalar(T stuedat::*field) {
  return [field](const stuedat& r) { return Element{double(r.*field), double(r.*field)}; };
}
template <typename T, std::size_t n>
Reader elements(std::array<T, n> stuedat::*field) {
  return [field](const stuedat& r) { return Element{double((r.*field)[0]), double((r.*field)[n - 1])}; };
}
template <std::size_t width, std::size_t n>
Reader characters(std::array<std::array<char, width>, n> stuedat::*field) {
  return [field](const stuedat& r) { return Element{double((r.*field)[0][0]), double((r.*field)[n - 1][width - 1])}; };
}

// The record's table, typed from the interface: name, offset, element type
// ('s' int16, 'r' real, 'c' characters), element count, element width, and
// the field of the struct.
struct FieldLayout {
  const char* name;
  int offset;
  char type;
  int count;
  int width;
  Reader read;
};

const std::vector<FieldLayout>& layout() {
  static const std::vector<FieldLayout> table = {
      {"n_sections", 0, 's', 1, 2, scalar(&stuedat::n_sections)},
      {"n_parts", 2, 's', 1, 2, scalar(&stuedat::n_parts)},
      {"n_loads", 4, 's', 1, 2, scalar(&stuedat::n_loads)},
      {"n_points", 6, 's', 1, 2, scalar(&stuedat::n_points)},
      {"design_code", 8, 's', 1, 2, scalar(&stuedat::design_code)},
      {"f_ck", 12, 'r', 1, 4, scalar(&stuedat::f_ck)},
      {"conc_b", 16, 'r', 1, 4, scalar(&stuedat::conc_b)},
      {"eps_cu", 20, 'r', 1, 4, scalar(&stuedat::eps_cu)},
      {"conc_law", 24, 's', 1, 2, scalar(&stuedat::conc_law)},
      {"conc_divisor", 28, 'r', 1, 4, scalar(&stuedat::conc_divisor)},
      {"eps_c1", 32, 'r', 1, 4, scalar(&stuedat::eps_c1)},
      {"f_ct", 36, 'r', 1, 4, scalar(&stuedat::f_ct)},
      {"f_yk", 40, 'r', 1, 4, scalar(&stuedat::f_yk)},
      {"gamma_s", 44, 'r', 1, 4, scalar(&stuedat::gamma_s)},
      {"e_s", 48, 'r', 1, 4, scalar(&stuedat::e_s)},
      {"eps_s_design", 52, 'r', 1, 4, scalar(&stuedat::eps_s_design)},
      {"e_c_first_order", 56, 'r', 1, 4, scalar(&stuedat::e_c_first_order)},
      {"eps_s_second_order", 60, 'r', 1, 4, scalar(&stuedat::eps_s_second_order)},
      {"creep_phi", 64, 'r', 1, 4, scalar(&stuedat::creep_phi)},
      {"bending_option", 68, 'c', 1, 1, scalar(&stuedat::bending_option)},
      {"imperfection", 72, 'r', 1, 4, scalar(&stuedat::imperfection)},
      {"head_spring_x_w", 76, 'r', 1, 4, scalar(&stuedat::head_spring_x_w)},
      {"head_spring_y_w", 80, 'r', 1, 4, scalar(&stuedat::head_spring_y_w)},
      {"head_spring_y_phi", 84, 'r', 1, 4, scalar(&stuedat::head_spring_y_phi)},
      {"head_spring_x_phi", 88, 'r', 1, 4, scalar(&stuedat::head_spring_x_phi)},
      {"sec_key", 92, 'c', 15, 4, characters(&stuedat::sec_key)},
      {"sec_type", 152, 'c', 15, 1, elements(&stuedat::sec_type)},
      {"sec_dim1", 168, 'r', 15, 4, elements(&stuedat::sec_dim1)},
      {"sec_dim2", 228, 'r', 15, 4, elements(&stuedat::sec_dim2)},
      {"sec_dim3", 288, 'r', 15, 4, elements(&stuedat::sec_dim3)},
      {"sec_dim4", 348, 'r', 15, 4, elements(&stuedat::sec_dim4)},
      {"sec_nx", 408, 's', 15, 2, elements(&stuedat::sec_nx)},
      {"sec_ny", 438, 's', 15, 2, elements(&stuedat::sec_ny)},
      {"sec_rho_min", 468, 'r', 15, 4, elements(&stuedat::sec_rho_min)},
      {"sec_rho_max", 528, 'r', 15, 4, elements(&stuedat::sec_rho_max)},
      {"sec_option", 588, 's', 15, 2, elements(&stuedat::sec_option)},
      {"rho_lower", 620, 'r', 270, 4, elements(&stuedat::rho_lower)},
      {"part_length", 1700, 'r', 15, 4, elements(&stuedat::part_length)},
      {"part_segments", 1760, 's', 15, 2, elements(&stuedat::part_segments)},
      {"part_section", 1790, 's', 15, 2, elements(&stuedat::part_section)},
      {"part_group_first", 1820, 's', 15, 2, elements(&stuedat::part_group_first)},
      {"part_group_last", 1850, 's', 15, 2, elements(&stuedat::part_group_last)},
      {"part_ecc_x", 1880, 'r', 15, 4, elements(&stuedat::part_ecc_x)},
      {"part_ecc_y", 1940, 'r', 15, 4, elements(&stuedat::part_ecc_y)},
      {"node_spring_x_w", 2000, 'r', 15, 4, elements(&stuedat::node_spring_x_w)},
      {"node_spring_y_w", 2060, 'r', 15, 4, elements(&stuedat::node_spring_y_w)},
      {"node_spring_y_phi", 2120, 'r', 15, 4, elements(&stuedat::node_spring_y_phi)},
      {"node_spring_x_phi", 2180, 'r', 15, 4, elements(&stuedat::node_spring_x_phi)},
      {"load_first_part", 2240, 's', 80, 2, elements(&stuedat::load_first_part)},
      {"load_last_part", 2400, 's', 80, 2, elements(&stuedat::load_last_part)},
      {"load_kind", 2560, 'c', 80, 2, characters(&stuedat::load_kind)},
      {"load_v1", 2720, 'r', 80, 4, elements(&stuedat::load_v1)},
      {"load_v2", 3040, 'r', 80, 4, elements(&stuedat::load_v2)},
      {"load_factor", 3360, 'r', 80, 4, elements(&stuedat::load_factor)},
      {"load_factor_perm", 3680, 'r', 80, 4, elements(&stuedat::load_factor_perm)},
      {"pt_theory", 4000, 'c', 270, 2, characters(&stuedat::pt_theory)},
      {"pt_part", 4540, 's', 270, 2, elements(&stuedat::pt_part)},
      {"pt_segment", 5080, 's', 270, 2, elements(&stuedat::pt_segment)},
      {"pt_end", 5620, 's', 270, 2, elements(&stuedat::pt_end)},
      {"pt_n", 6160, 'r', 270, 4, elements(&stuedat::pt_n)},
      {"pt_mx", 7240, 'r', 270, 4, elements(&stuedat::pt_mx)},
      {"pt_my", 8320, 'r', 270, 4, elements(&stuedat::pt_my)},
      {"pt_vx", 9400, 'r', 270, 4, elements(&stuedat::pt_vx)},
      {"pt_vy", 10480, 'r', 270, 4, elements(&stuedat::pt_vy)},
      {"pt_rho", 11560, 'r', 270, 4, elements(&stuedat::pt_rho)},
      {"creep_done", 12640, 's', 1, 2, scalar(&stuedat::creep_done)},
      {"pt_stiff_a", 12644, 'r', 270, 4, elements(&stuedat::pt_stiff_a)},
      {"pt_stiff_b", 13724, 'r', 270, 4, elements(&stuedat::pt_stiff_b)},
      {"pt_stiff_c", 14804, 'r', 270, 4, elements(&stuedat::pt_stiff_c)},
      {"pt_ex0", 15884, 'r', 270, 4, elements(&stuedat::pt_ex0)},
      {"pt_ey0", 16964, 'r', 270, 4, elements(&stuedat::pt_ey0)},
      {"pt_ex_creep", 18044, 'r', 270, 4, elements(&stuedat::pt_ex_creep)},
      {"pt_ey_creep", 19124, 'r', 270, 4, elements(&stuedat::pt_ey_creep)},
      {"pt_ux", 20204, 'r', 270, 4, elements(&stuedat::pt_ux)},
      {"pt_uy", 21284, 'r', 270, 4, elements(&stuedat::pt_uy)},
      {"sec_area", 22364, 'r', 15, 4, elements(&stuedat::sec_area)},
      {"pt_code", 22424, 's', 270, 2, elements(&stuedat::pt_code)},
      {"status", 22964, 's', 1, 2, scalar(&stuedat::status)},
      {"first_order_only", 22966, 's', 1, 2, scalar(&stuedat::first_order_only)},
  };
  return table;
}

// Each field written by its offset into the bytes of a record (a distinct
// value in its first and its last element) reads back through the struct,
// and the fields tile the 22,968 bytes but for the pads.
TEST(ColumnRecord, EveryFieldLiesAtItsOffset) {
  EXPECT_EQ(sizeof(stuedat), 22968u);
  ASSERT_EQ(layout().size(), 79u);
  int covered = 0;
  for (const FieldLayout& f : layout()) {
    std::vector<unsigned char> bytes(sizeof(stuedat), 0);
    // the last element's offset (a text: its last character)
    const int last = f.offset + (f.count - 1) * f.width + (f.type == 'c' ? f.width - 1 : 0);
    const bool one = last == f.offset;
    double first_value = 0, last_value = 0;
    if (f.type == 's') {
      const std::int16_t a = 1234, b = -4321;
      if (!one) std::memcpy(&bytes[last], &b, 2);
      std::memcpy(&bytes[f.offset], &a, 2);
      first_value = a;
      last_value = one ? a : b;
    } else if (f.type == 'r') {
      const float a = 1.5f, b = -2.25f;
      if (!one) std::memcpy(&bytes[last], &b, 4);
      std::memcpy(&bytes[f.offset], &a, 4);
      first_value = a;
      last_value = one ? a : b;
    } else {
      if (!one) bytes[last] = 'Z';
      bytes[f.offset] = 'A';
      first_value = 'A';
      last_value = one ? 'A' : 'Z';
    }
    stuedat r;
    std::memcpy(&r, bytes.data(), sizeof r);
    const Element e = f.read(r);
    EXPECT_EQ(e.first, first_value) << f.name;
    EXPECT_EQ(e.last, last_value) << f.name;
    covered += f.count * f.width;
  }
  // pads: 2 after design_code, conc_law, sec_option, creep_done; 3 after
  // bending_option; 1 after sec_type
  EXPECT_EQ(covered + 2 + 2 + 2 + 2 + 3 + 1, 22968);
}

// first_order_only = 1: the first-order block alone, sum of (segments + 1)
// points of "I ", not designed, code 0; three parts of 2, 3 and 1 segments.
TEST(ColumnStages, FirstOrderOnlyBlock) {
  stuedat r = cantilever();
  r.n_parts = 3;
  const std::int16_t segments[] = {2, 3, 1};
  for (int p = 0; p < 3; ++p) {
    r.part_length[p] = 1.0f + p;
    r.part_segments[p] = segments[p];
    r.part_section[p] = 1;
    r.node_spring_x_w[p] = r.node_spring_x_phi[p] = r.node_spring_y_w[p] = r.node_spring_y_phi[p] = 0.0f;
  }
  r.node_spring_x_w[2] = r.node_spring_x_phi[2] = r.node_spring_y_w[2] = r.node_spring_y_phi[2] = -1.0f;
  r.pt_rho.fill(7.0f);
  r.pt_code.fill(9);
  orvstue(r);
  EXPECT_EQ(r.status, 0);
  ASSERT_EQ(r.n_points, 9);
  const int part[] = {1, 1, 1, 2, 2, 2, 2, 3, 3};
  const int segment[] = {1, 2, 2, 1, 2, 3, 3, 1, 1};
  const int end[] = {0, 0, 1, 0, 0, 0, 1, 0, 1};
  for (int k = 0; k < 9; ++k) {
    EXPECT_EQ(std::string(r.pt_theory[k].data(), 2), "I ") << k;
    EXPECT_EQ(r.pt_part[k], part[k]) << k;
    EXPECT_EQ(r.pt_segment[k], segment[k]) << k;
    EXPECT_EQ(r.pt_end[k], end[k]) << k;
    EXPECT_EQ(r.pt_rho[k], -3.3e38f) << k;
    EXPECT_EQ(r.pt_code[k], 0) << k;
  }
  EXPECT_EQ(r.pt_rho[9], 7.0f);  // nothing behind the block
  // The head moment arm: 10 kN over the 6 m to the clamp.
  EXPECT_NEAR(r.pt_my[8], 60.0f, 0.06f);
}

// Bending option "X" leaves the y results at 0, "Y" the x results; a load
// acting in both directions shows which analysis ran.
TEST(ColumnStages, BendingOptionLeavesOneDirectionOut) {
  for (const char option : {'X', 'Y', ' '}) {
    stuedat r = cantilever();
    r.bending_option = option;
    r.load_v2[0] = 5.0f;  // "H": v1 in x, v2 in y
    r.pt_mx.fill(3.0f);
    r.pt_my.fill(3.0f);
    r.pt_vy.fill(3.0f);
    r.pt_vx.fill(3.0f);
    r.pt_uy.fill(3.0f);
    r.pt_ux.fill(3.0f);
    r.pt_ey0.fill(3.0f);
    r.pt_ex0.fill(3.0f);
    orvstue(r);
    ASSERT_EQ(r.status, 0);
    const bool x = option != 'Y', y = option != 'X';
    for (int k = 0; k < 3; ++k) {
      if (!y) {
        EXPECT_EQ(r.pt_mx[k], 0.0f);
        EXPECT_EQ(r.pt_vy[k], 0.0f);
        EXPECT_EQ(r.pt_uy[k], 0.0f);
        EXPECT_EQ(r.pt_ey0[k], 0.0f);
      }
      if (!x) {
        EXPECT_EQ(r.pt_my[k], 0.0f);
        EXPECT_EQ(r.pt_vx[k], 0.0f);
        EXPECT_EQ(r.pt_ux[k], 0.0f);
        EXPECT_EQ(r.pt_ex0[k], 0.0f);
      }
    }
    if (x) {
      EXPECT_NEAR(r.pt_my[2], 40.0f, 0.04f);
    }
    if (y) {  // 5 kN over 4 m, the moment negated (Mx), I = Ix = 1.6e-3
      EXPECT_NEAR(std::fabs(r.pt_mx[2]), 20.0f, 0.02f);
      EXPECT_NEAR(r.pt_uy[0], 5.0 * 64 / (3 * 3e7 * 1.6e-3), 0.001 * 2.22e-3);
    }
  }
}

// Records refused before anything is computed: counts and codes outside
// their limits give status 11 and leave the results untouched.
TEST(ColumnStages, RecordOutsideItsLimits) {
  struct Case {
    const char* what;
    void (*change)(stuedat&);
  };
  const Case cases[] = {
      {"n_sections 0", [](stuedat& r) { r.n_sections = 0; }},
      {"n_sections 16", [](stuedat& r) { r.n_sections = 16; }},
      {"n_parts 0", [](stuedat& r) { r.n_parts = 0; }},
      {"n_parts 16", [](stuedat& r) { r.n_parts = 16; }},
      {"n_loads -1", [](stuedat& r) { r.n_loads = -1; }},
      {"n_loads 81", [](stuedat& r) { r.n_loads = 81; }},
      {"part_segments 0", [](stuedat& r) { r.part_segments[0] = 0; }},
      {"part_segments 9", [](stuedat& r) { r.part_segments[0] = 9; }},
      {"part_section 2 of 1", [](stuedat& r) { r.part_section[0] = 2; }},
      {"load_first_part 0", [](stuedat& r) { r.load_first_part[0] = 0; }},
      {"load_last_part 2 of 1", [](stuedat& r) { r.load_last_part[0] = 2; }},
      {"sec_type X", [](stuedat& r) { r.sec_type[0] = 'X'; }},
      {"sec_nx 1 of an R",
       [](stuedat& r) {
         r.sec_type[0] = 'R';
         r.sec_nx[0] = 1;
         r.sec_ny[0] = 2;
       }},
      {"design_code 2", [](stuedat& r) { r.design_code = 2; }},
      {"conc_law -1", [](stuedat& r) { r.conc_law = -1; }},
      {"creep_phi 10", [](stuedat& r) { r.creep_phi = 10.0f; }},
  };
  for (const Case& c : cases) {
    stuedat r = cantilever();
    c.change(r);
    r.n_points = 77;
    r.sec_area.fill(5.0f);
    orvstue(r);
    EXPECT_EQ(r.status, 11) << c.what;
    EXPECT_EQ(r.n_points, 77) << c.what;
    EXPECT_EQ(r.sec_area[0], 5.0f) << c.what;
  }
  // A load whose first part lies behind its last acts on no part.
  stuedat r = testing::two_part_cantilever();
  r.n_loads = 2;
  testing::set_kind(r, 1, "H");
  r.load_first_part[1] = 2;
  r.load_last_part[1] = 1;
  r.load_v1[1] = 1000.0f;
  r.load_factor[1] = 1.0f;
  orvstue(r);
  EXPECT_EQ(r.status, 0);
  EXPECT_NEAR(r.pt_my[5], 40.0f, 0.04f);
}

// A polygon section whose key is not in the library ends the call with
// status 9 before any point is generated; sec_area is 0 for sections that no
// part uses.
TEST(ColumnStages, MissingPolygonAndUnusedSections) {
  testing::CurrentFolder folder("stages");
  PolygonRecord square;
  square.number = 1;
  square.nA = 5;
  const float xs[] = {0, 0.4f, 0.4f, 0, 0}, ys[] = {0, 0, 0.4f, 0.4f, 0};
  for (int i = 0; i < 5; ++i) square.x[i] = xs[i], square.y[i] = ys[i];
  ASSERT_TRUE(write_polygon_library("ORVDAT.POL", {square}));

  stuedat r = cantilever();
  r.n_sections = 3;
  r.sec_type[1] = 'P';
  testing::set_key(r, 1, "0002");
  r.sec_type[2] = 'P';
  testing::set_key(r, 2, "0001");
  r.part_section[0] = 2;
  r.n_points = 55;
  orvstue(r);
  EXPECT_EQ(r.status, 9);
  EXPECT_EQ(r.n_points, 55);

  r.part_section[0] = 3;
  orvstue(r);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.sec_area[0], 0.0f);
  EXPECT_EQ(r.sec_area[1], 0.0f);
  EXPECT_NEAR(r.sec_area[2], 0.16f, 1e-6f);
}

// A full run: the second-order block behind the first, the same points
// with "II" (three parts of 2, 3 and 1 segments: points 10 to 18).
TEST(ColumnStages, BothBlocks) {
  stuedat r = cantilever();
  r.n_parts = 3;
  const std::int16_t segments[] = {2, 3, 1};
  for (int p = 0; p < 3; ++p) {
    r.part_length[p] = 1.0f;
    r.part_segments[p] = segments[p];
    r.part_section[p] = 1;
    r.node_spring_x_w[p] = r.node_spring_x_phi[p] = r.node_spring_y_w[p] = r.node_spring_y_phi[p] = 0.0f;
  }
  r.node_spring_x_w[2] = r.node_spring_x_phi[2] = r.node_spring_y_w[2] = r.node_spring_y_phi[2] = -1.0f;
  r.first_order_only = 0;
  orvstue(r);
  EXPECT_EQ(r.status, 0);
  ASSERT_EQ(r.n_points, 18);
  for (int k = 0; k < 18; ++k) {
    EXPECT_EQ(std::string(r.pt_theory[k].data(), 2), k < 9 ? "I " : "II") << k;
    EXPECT_EQ(r.pt_part[k], r.pt_part[k % 9]) << k;
  }
  // without axial force the second order equals the first
  EXPECT_NEAR(r.pt_my[17], r.pt_my[8], 1e-4f);
}

// A rectangle with more bars on its perimeter than the stiffness routine
// lays out (2 * 30 + 2 * 23 - 4 = 102 > 100) ends the call with status 10
// when the second-order passes reach it.
TEST(ColumnStages, TooManyBars) {
  stuedat r = cantilever();
  r.sec_type[0] = 'R';
  r.sec_dim1[0] = 0.30f;
  r.sec_dim2[0] = 0.40f;
  r.sec_dim3[0] = 0.20f;
  r.sec_dim4[0] = 0.30f;
  r.sec_nx[0] = 30;
  r.sec_ny[0] = 23;
  r.sec_rho_min[0] = 0.5f;
  r.sec_rho_max[0] = 8.0f;
  r.eps_s_design = r.eps_s_second_order = 10.0f;
  r.conc_divisor = 1.0f;
  r.eps_c1 = 2.0f;
  r.first_order_only = 0;
  orvstue(r);
  EXPECT_EQ(r.status, 10);
  r.sec_ny[0] = 22;  // 100 bars
  orvstue(r);
  EXPECT_EQ(r.status, 0);
}

// The shared library as an outside caller uses it: loaded with dlopen,
// entry1 found by name, the cantilever computed through it.
TEST(ColumnLibrary, LoadedByNameComputesTheCantilever) {
  void* handle = dlopen(ORVASTIL_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(handle, nullptr) << dlerror();
  using Entry = std::int32_t (*)(stuedat*);
  const auto entry = reinterpret_cast<Entry>(dlsym(handle, "entry1"));
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(dlsym(handle, "orvstue"), nullptr);
  stuedat r = cantilever();
  EXPECT_EQ(entry(&r), 1);
  EXPECT_EQ(r.status, 0);
  ASSERT_EQ(r.n_points, 3);
  EXPECT_NEAR(r.pt_my[2], 40.0f, 0.04f);                 // 10 * 4.0, 0.1 %
  EXPECT_NEAR(r.pt_ux[0], 7.901e-3f, 0.001f * 7.9e-3f);  // 10 * 4^3/(3 EI)
  dlclose(handle);
}

}  // namespace
}  // namespace orvastil
