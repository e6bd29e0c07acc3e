// Rectangular section design (see rectangular_design.h).
#include "column/kernel/rectangular_design.h"

#include "column/kernel/design_search.h"
#include "column/kernel/material_laws.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace orvastil {

namespace {

float degrees_to_radians() { return std::atan(1.0f) / 45.0f; }

// Depth across the neutral axis, edge distance of the bars and effective
// depth for the angle alpha.
struct RotatedDepths {
  float h, dc, d_eff;
};

RotatedDepths rotated_depths(const Rectangle& r, float cos_a, float sin_a) {
  RotatedDepths g;
  g.h = std::fabs(r.d * cos_a) + std::fabs(r.b * sin_a);
  g.dc = (std::fabs((r.d - r.sy) * cos_a) + std::fabs((r.b - r.sx) * sin_a)) / 2.0f;
  g.d_eff = g.h - g.dc;
  return g;
}

int bar_count(const Rectangle& r) { return 2 * r.nx + 2 * r.ny - 4; }

// The bars in the order of the resultants: the two rows (for each x from
// -sx/2: y = +sy/2, then -sy/2), then the two columns between the rows (for
// each intermediate y: x = +sx/2, then -sx/2).
template <typename Visit>
void for_each_bar(const Rectangle& r, Visit visit) {
  for (int i = 0; i < r.nx; ++i) {
    const float x = -r.sx / 2.0f + i * r.sx / static_cast<float>(r.nx - 1);
    visit(x, r.sy / 2.0f);
    visit(x, -r.sy / 2.0f);
  }
  for (int k = 1; k <= r.ny - 2; ++k) {
    const float y = -r.sy / 2.0f + k * r.sy / static_cast<float>(r.ny - 1);
    visit(r.sx / 2.0f, y);
    visit(-r.sx / 2.0f, y);
  }
}

}  // namespace

void innsch(const SectionMaterial& m, const Rectangle& r, const DesignLimits& lim, float alpha, float& xi,
            float bar_area, float s, PlaneResistance& out) {
  // 1. Design stress and the direction of the neutral axis.
  const float f = m.strength / m.gamma_c * 0.85f * 1000.0f;
  const float rad = degrees_to_radians();
  const float cos_a = std::cos(alpha * rad);
  const float sin_a = std::sin(alpha * rad);
  // 2. Depths across the neutral axis.
  const RotatedDepths g = rotated_depths(r, cos_a, sin_a);
  // 3. Lower end of xi.
  lower_end_of_xi(m.fyk, m.gamma_s, m.Es, lim.eps_su * s, g.dc, g.d_eff, xi, out);
  // 4. Strain plane (gradient kappa, permille per m) and safety factor.
  float gamma;
  const float kappa = strain_plane(xi, g.h, g.d_eff, 2.0f, lim, gamma) * s;
  auto strain = [&](float v) { return kappa * (v + g.h / 2.0f - xi * g.d_eff); };
  // 5. Corners in the rotated system (u along the neutral axis, v across).
  const float hb = r.b / 2.0f, hd = r.d / 2.0f;
  const float cx[5] = {hb, hb, -hb, -hb, hb}, cy[5] = {-hd, hd, hd, -hd, -hd};
  float u[5], v[5], eps[5];
  for (int i = 0; i < 5; ++i) {
    u[i] = cx[i] * cos_a + cy[i] * sin_a;
    v[i] = cy[i] * cos_a - cx[i] * sin_a;
    eps[i] = strain(v[i]);
  }
  // 6. The parabolic (-2..0) and the constant (< -2) zones, edge by edge.
  EdgeSums sums;
  out.eps_conc_min = law_p_zone_sums(u, v, eps, 4, sums);
  // 7. Concrete resultants, moments back into the section axes.
  const float e0 = (g.h / 2.0f - xi * g.d_eff) * kappa;
  const ZoneResultants c = law_p_resultants(sums, f, e0, kappa);
  float N = c.N;
  float Mx = c.M_v * cos_a - c.M_u * sin_a;
  float My = c.M_u * cos_a + c.M_v * sin_a;
  // 8. Bars.
  out.eps_bar_min = lim.eps_su;
  out.eps_bar_max = -lim.eps_su;
  for_each_bar(r, [&](float x, float y) {
    schsta(m.fyk, m.gamma_s, m.Es, out.eps_bar_min, out.eps_bar_max, kappa, y, x, cos_a, sin_a, xi, g.d_eff, g.h,
           bar_area, N, Mx, My);
  });
  // 9. Design resistances.
  out.NR = N / gamma;
  out.MxR = Mx / gamma;
  out.MyR = My / gamma;
  out.MR = std::sqrt(out.MxR * out.MxR + out.MyR * out.MyR);
  out.dir = fnatan(out.MyR, out.MxR);
  // 10. The values at xi_low.
  if (std::fabs(xi - out.xi_low) < 1e-8f) {
    out.NR_low = out.NR;
    out.MR_low = out.MR;
    out.dir_low = out.dir;
  }
}

void lower_end_of_xi(float fyk, float gamma_s, float Es, float eps_su, float dc, float d_eff, float& xi,
                     PlaneResistance& out) {
  out.xi_low = -1e20f;
  const float eps_yd = 1000.0f * fyk / gamma_s / Es;
  if (eps_yd < eps_su) out.xi_low = std::min(0.0f, (eps_su * dc / d_eff - eps_yd) / (eps_su - eps_yd));
  if (out.xi_low >= xi) {
    out.xi_low_pending = false;
    xi = out.xi_low;
  }
}

void take_xi_low(float& xi, PlaneResistance& plane) {
  xi = plane.xi_low;
  plane.NR = plane.NR_low;
  plane.MR = plane.MR_low;
  plane.dir = plane.dir_low;
}

float strain_plane(float xi, float h, float d_eff, float eps_c2, const DesignLimits& lim, float& gamma) {
  if (xi > h / d_eff) {  // whole section compressed: the pivot at eps_c2
    gamma = lim.gamma2;
    return eps_c2 / (xi * d_eff - (lim.eps_cu - eps_c2) / lim.eps_cu * h);
  }
  if (xi > lim.eps_cu / (lim.eps_su + lim.eps_cu)) {  // concrete edge at -eps_cu
    const float eps_s = lim.eps_cu * (1.0f - xi) / xi;
    gamma = std::clamp(lim.gamma2 - (lim.gamma2 - lim.gamma1) * eps_s / 3.0f, std::min(lim.gamma1, lim.gamma2),
                       std::max(lim.gamma1, lim.gamma2));
    return lim.eps_cu / (xi * d_eff);
  }
  gamma = lim.gamma1;  // bars at eps_su
  return lim.eps_su / ((1.0f - xi) * d_eff);
}

int zugdr(float x, float y, float x0, float y0, float alpha) {
  if (x0 >= 9999.0f && y0 >= 9999.0f) return -1;
  auto near = [&](float angle) { return std::fabs(alpha - angle) <= 0.05f; };
  if (near(90.0f)) return x0 > x ? 1 : 0;
  if (near(-90.0f)) return x0 < x ? 1 : 0;
  if (near(180.0f)) return y0 > y ? 1 : 0;
  if (near(0.0f)) return y0 < y ? 1 : 0;
  const float line = (1.0f - x / x0) * y0;
  if (alpha >= -90.0f && alpha <= 90.0f) return y > line ? 1 : 0;
  return y < line ? 1 : 0;
}

namespace {

class RectangleResistance : public SectionResistance {
 public:
  RectangleResistance(const SectionMaterial& m, const Rectangle& r, const DesignLimits& lim)
      : m_(m), r_(r), lim_(lim) {}
  bool plane(float alpha, float& xi, float As, PlaneResistance& out) override {
    innsch(m_, r_, lim_, alpha, xi, As / bar_count(r_), 1.0f, out);
    return true;
  }
  // From the bar forces needed for each moment, with the effective number of
  // bars for one direction n_eff(n1, n2) = n1 + (n2 - 2)^3/(3 (n2 - 1)^2).
  float start_steel(float As0, float Mx, float My, float fyd) override {
    auto n_eff = [](int n1, int n2) {
      return static_cast<float>(n1) +
             std::pow(static_cast<float>(n2 - 2), 3.0f) / (3.0f * std::pow(static_cast<float>(n2 - 1), 2.0f));
    };
    const float Fx = std::fabs(Mx) / (n_eff(r_.nx, r_.ny) * r_.sy);
    const float Fy = std::fabs(My) / (n_eff(r_.ny, r_.nx) * r_.sx);
    return 1.1f * std::max(As0, 0.0f) + (Fx + Fy) * bar_count(r_) * 10.0f / fyd;
  }

 private:
  const SectionMaterial m_;
  const Rectangle r_;
  const DesignLimits lim_;
};

}  // namespace

RectangleDesign rechtk(const SectionMaterial& m, const Rectangle& r, float Mx, float My, float N, int option,
                       const DesignLimits& lim, int design_code) {
  RectangleResistance section(m, r, lim);
  SearchSection shape;
  shape.Ac = r.b * r.d;
  shape.hx = r.b;
  shape.hy = r.d;
  shape.ex_limit = 3.5f * r.d;  // |Mx/N|
  shape.ey_limit = 3.5f * r.b;  // |My/N|
  const SearchResult s = design_search(section, shape, m, Mx, My, N, option, lim, design_code);
  RectangleDesign d;
  d.alpha = s.alpha;
  d.xi = s.xi;
  d.code = s.code;
  if (s.end == SearchResult::End::failed) return d;  // all results 0
  d.eps_bar_min = s.plane.eps_bar_min;
  d.eps_bar_max = s.plane.eps_bar_max;
  d.eps_conc_min = s.plane.eps_conc_min;
  d.As = s.As;
  if (s.end == SearchResult::End::reduced) return d;
  // 14. Intercepts of the neutral axis.
  const float rad = degrees_to_radians();
  const float cos_a = std::cos(s.alpha * rad), sin_a = std::sin(s.alpha * rad);
  const RotatedDepths g = rotated_depths(r, cos_a, sin_a);
  const float offset = s.xi * g.d_eff - g.h / 2.0f;
  auto intercept = [](float value, float divisor) {
    if (std::fabs(divisor) < 1e-8f) return 9999.99f;
    const float v = value / divisor;
    return std::fabs(v) >= 9999.99f ? 9999.99f : v;
  };
  d.x0 = intercept(-offset, sin_a);
  d.y0 = intercept(offset, cos_a);
  d.code = 0;
  // 15. EC2 minimum rules.
  const int nb = bar_count(r);
  const float fyd = m.fyk / m.gamma_s;
  if (design_code == 0) {
    if (option == 3) {  // columns, ENV 1992-1-1 5.4.1.2.1
      const float Amin = std::max(30.0f * r.b * r.d, -1.5f * lim.gamma1 * N / fyd);
      if (Amin > d.As) {
        d.As = Amin;
        d.code = 1;
      }
    } else if (option == 4) {  // flexural members, ENV 1992-1-1 5.4.2.1.1
      int sum = 0;
      for_each_bar(r, [&](float x, float y) { sum += zugdr(x, y, d.x0, d.y0, s.alpha); });
      int count = 0;
      if (sum > 0) count = sum;
      if (sum < 0 && N >= 0.0f) count = nb;
      if (count > 0) {
        const float At = d.As * count / nb;
        const float bt = std::min(r.b, r.d);
        const float Amin = std::max(15.0f * g.d_eff * bt, 6000.0f * g.d_eff * bt / m.fyk);
        if (Amin > At) {
          d.As = Amin * nb / count;
          d.code = 1;
        }
      }
    }
  }
  // 16. No steel needed.
  if (d.As < 0.001f) d.code = -2;
  return d;
}

}  // namespace orvastil
