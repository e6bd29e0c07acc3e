// Material and bolt data of the end-plate kernel, typed from DIN 18800-1
// (11/90) with the clause beside each value.
#pragma once

#include <array>
#include <string_view>

namespace endplate {

// Partial safety factor of the resistance: DIN 18800-1 Element 720,
// gamma_M = 1.1. An input gm of 0 means this value.
inline constexpr double gamma_M_default = 1.1;

// Preloadable high-strength bolt of the table behind the input option
// Schr_art (0 to 8).
struct BoltType {
  std::string_view name;  // "M20 10.9"
  double d;               // shank diameter [mm]
  double A_Sp;            // stress area of the thread [mm2]
  double fy_b_k;          // yield strength of the bolt material [N/mm2]
  double fu_b_k;          // tensile strength of the bolt material [N/mm2]
  double alpha_a;         // shear factor with the thread in the shear plane
  double F_v;             // regular preload [kN]
};

inline constexpr int bolt_type_count = 9;

// Schr_art 0 to 8. A shank area A_Sch = pi d^2 / 4 goes with each.
const BoltType& bolt_type(int schr_art);

// Shank area pi d^2 / 4 [mm2].
double shank_area(const BoltType& bolt);

// Tension resistance of one bolt, DIN 18800-1 Element 809:
// N_R,d = min(A_Sch fy,b,k / (1.1 gamma_M), A_Sp fu,b,k / (1.25 gamma_M)) [kN].
double tension_resistance(const BoltType& bolt, double gamma_M);

// Structural steel of the input option Material: 0 St 37-2, 1 St 52-3.
struct Steel {
  std::string_view name;
  double fy_k_40;  // yield strength, t <= 40 mm [N/mm2]
  double fy_k_80;  // yield strength, 40 mm < t <= 80 mm [N/mm2]
  double fu_k;     // tensile strength, t <= 80 mm [N/mm2]
  double alpha_w;  // fillet welds, all stresses
};

inline constexpr double max_product_thickness = 80.0;  // end of DIN 18800-1 Table 1

const Steel& steel(int material);

// fy,k of a product of thickness t (DIN 18800-1 Table 1); a thickness above
// 80 mm takes the 80 mm value (Table 1 ends there; the callers say so).
double fy_k(const Steel& st, double t);

// Limit weld stress of the fillet welds, DIN 18800-1 Element 829:
// sigma_w,R,d = alpha_w fy,k / gamma_M [N/mm2], fy,k of the thinner part.
double weld_limit_stress(const Steel& st, double t, double gamma_M);

// The plate thicknesses the kernel chooses from [mm] (ours: the usual flat
// and plate thicknesses up to the end of DIN 18800-1 Table 1).
inline constexpr std::array<double, 16> plate_series = {10, 12, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 80};

}  // namespace endplate
