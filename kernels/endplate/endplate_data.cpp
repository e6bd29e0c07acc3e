#include "kernels/endplate/endplate_data.h"

#include <algorithm>
#include <numbers>

namespace endplate {

namespace {

// Bolt materials, DIN 18800-1 Table 2: 8.8 fy,b,k 640, fu,b,k 800 N/mm2;
// 10.9 fy,b,k 900, fu,b,k 1000 N/mm2.
// Stress areas A_Sp of the ISO metric coarse thread (DIN 13): M16 157, M20
// 245, M22 303, M24 353, M27 459, M30 561 mm2.
// Shear factor alpha_a with the thread in the shear plane (the kernel does
// not rely on the shank lying in the joint between the two plates): 0.44,
// the value of DIN 18800-1 Element 804 for 10.9 with A = A_Sp, taken for 8.8
// as well, on the safe side.
// Preload F_v: 10.9 the regular preload of the HV bolts (DIN 18800-7 (05/83)
// Table 1): M16 100, M20 160, M22 190, M24 220, M27 290, M30 350 kN. DIN 18800 gives no preload for 8.8; there the
// kernel takes EN 1993-1-8 (3.7), F_p,C = 0.7 fu,b,k A_Sp.
constexpr std::array<BoltType, bolt_type_count> bolts = {{
    {"M16 8.8", 16, 157, 640, 800, 0.44, 0.7 * 800 * 157 / 1000.0},
    {"M20 8.8", 20, 245, 640, 800, 0.44, 0.7 * 800 * 245 / 1000.0},
    {"M24 8.8", 24, 353, 640, 800, 0.44, 0.7 * 800 * 353 / 1000.0},
    {"M16 10.9", 16, 157, 900, 1000, 0.44, 100},
    {"M20 10.9", 20, 245, 900, 1000, 0.44, 160},
    {"M22 10.9", 22, 303, 900, 1000, 0.44, 190},
    {"M24 10.9", 24, 353, 900, 1000, 0.44, 220},
    {"M27 10.9", 27, 459, 900, 1000, 0.44, 290},
    {"M30 10.9", 30, 561, 900, 1000, 0.44, 350},
}};

// DIN 18800-1 Table 1 (fy,k, fu,k) and Table 21 (alpha_w of fillet welds:
// St 37-2 0.95, St 52-3 0.80).
constexpr std::array<Steel, 2> steels = {{
    {"St 37-2", 240, 215, 360, 0.95},
    {"St 52-3", 360, 325, 510, 0.80},
}};

}  // namespace

const BoltType& bolt_type(int schr_art) { return bolts.at(static_cast<std::size_t>(schr_art)); }

double shank_area(const BoltType& bolt) { return std::numbers::pi * bolt.d * bolt.d / 4.0; }

double tension_resistance(const BoltType& bolt, double gamma_M) {
  const double shank = shank_area(bolt) * bolt.fy_b_k / (1.1 * gamma_M);
  const double thread = bolt.A_Sp * bolt.fu_b_k / (1.25 * gamma_M);
  return std::min(shank, thread) / 1000.0;
}

const Steel& steel(int material) { return steels.at(static_cast<std::size_t>(material)); }

double fy_k(const Steel& st, double t) { return t <= 40.0 ? st.fy_k_40 : st.fy_k_80; }

double weld_limit_stress(const Steel& st, double t, double gamma_M) { return st.alpha_w * fy_k(st, t) / gamma_M; }

}  // namespace endplate
