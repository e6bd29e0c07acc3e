// Polygonal section design (see polygon_design.h).
#include "column/kernel/polygon_design.h"

#include "column/kernel/design_search.h"
#include "column/kernel/material_laws.h"

#include <algorithm>
#include <cmath>

namespace orvastil {

namespace {

float degrees_to_radians() { return std::atan(1.0f) / 45.0f; }

// The outline and the bars turned by alpha: v across the neutral axis.
struct RotatedPolygon {
  float v_min = 1e10f, v_max = -1e10f, bar_v_min = 1e10f, bar_v_max = -1e10f;
  float h = 0, d_eff = 0, dc = 0;
};

RotatedPolygon rotate(PolygonData& p, float cos_a, float sin_a) {
  RotatedPolygon r;
  const int n = p.n_outline - 1;
  for (int i = 0; i <= n; ++i) {
    PolygonVertex& q = p.vertices[i];
    q.u = q.x * cos_a + q.y * sin_a;
    q.v = q.y * cos_a - q.x * sin_a;
    if (i < n) {
      r.v_min = std::min(r.v_min, q.v);
      r.v_max = std::max(r.v_max, q.v);
    }
  }
  for (int i = 0; i < p.n_bars; ++i) {
    const float v = p.bar_y[i] * cos_a - p.bar_x[i] * sin_a;
    r.bar_v_min = std::min(r.bar_v_min, v);
    r.bar_v_max = std::max(r.bar_v_max, v);
  }
  r.h = r.v_max - r.v_min;
  r.d_eff = r.bar_v_max - r.v_min;
  r.dc = r.bar_v_min - r.v_min;
  return r;
}

// Geometry check: a bar on the far side of the compressed edge, none at or
// beyond the outline.
bool geometry_fits(const RotatedPolygon& g, int n_bars) {
  return n_bars > 0 && g.d_eff < g.h && g.d_eff >= g.dc && g.dc > 0.0f;
}

}  // namespace

bool innsgr(const PolygonMaterial& m, PolygonData& p, const BarAreas& areas, const DesignLimits& lim, float alpha,
            float& xi, float s, PlaneResistance& out) {
  // 1. The parabola's vertex strain of the law and the design stress.
  const float eps_c2 = m.law == 0 ? 2.0f : 2.2f;
  const float f = m.strength / m.gamma_c * m.factor * 1000.0f;
  // 2. The outline and the bars turned by alpha.
  const float rad = degrees_to_radians();
  const float cos_a = std::cos(alpha * rad), sin_a = std::sin(alpha * rad);
  const RotatedPolygon g = rotate(p, cos_a, sin_a);
  // 3. Geometry check.
  if (!geometry_fits(g, p.n_bars)) return false;
  // 4. Lower end of xi, strain plane and safety factor as for the rectangle.
  lower_end_of_xi(m.fyk, m.gamma_s, m.Es, lim.eps_su * s, g.dc, g.d_eff, xi, out);
  float gamma;
  const float kappa = strain_plane(xi, g.h, g.d_eff, eps_c2, lim, gamma) * s;
  auto strain = [&](float v) { return kappa * (v - xi * g.d_eff - g.v_min); };
  // 5. Concrete.
  const int n = p.n_outline - 1;
  float u[polygon_max_outline], v[polygon_max_outline], eps[polygon_max_outline];
  for (int i = 0; i <= n; ++i) {
    u[i] = p.vertices[i].u;
    v[i] = p.vertices[i].v;
    eps[i] = strain(v[i]);
  }
  EdgeSums sums;
  float N = 0.0f, M_v = 0.0f, M_u = 0.0f;
  if (m.law == 0) {
    out.eps_conc_min = law_p_zone_sums(u, v, eps, n, sums);
    const ZoneResultants c = law_p_resultants(sums, f, -(xi * g.d_eff + g.v_min) * kappa, kappa);
    N = c.N;
    M_v = c.M_v;
    M_u = c.M_u;
  } else {
    clear_edge_sums(sums);
    out.eps_conc_min = 0.0f;
    for (int i = 0; i < n; ++i) out.eps_conc_min = std::min(out.eps_conc_min, eps[i]);
    if (xi > 0.0f) {
      // Law E over the zone eps <= 0: the distance from the neutral axis
      // w = -(v + offset) with offset = -(v_min + xi d_eff).
      const float k = 1.1f * m.Ec * 2.2f / f;
      const float p_eta = kappa / 2.2f;
      const float offset = -(g.v_min + xi * g.d_eff);
      std::int16_t error = 0;
      for (int i = 0; i < n && error == 0; ++i) {
        const float e1 = eps[i], e2 = eps[i + 1];
        if (e1 <= 0.0f) schbe3(sums, u[i], v[i], offset, k, p_eta, error);
        if ((e1 < 0.0f && e2 > 0.0f) || (e1 > 0.0f && e2 < 0.0f)) {
          const float t = -e1 / (e2 - e1);
          schbe3(sums, u[i] + t * (u[i + 1] - u[i]), v[i] + t * (v[i + 1] - v[i]), offset, k, p_eta, error);
        }
      }
      if (error == 0 && sums.parabolic.started) {
        schbe3(sums, sums.parabolic.u_first, sums.parabolic.v_first, offset, k, p_eta, error);
      }
      if (error != 0) return false;
      N = -f * sums.K0;
      M_v = -f * sums.K1;  // sum of sigma v, sigma = -f F
      M_u = f * sums.K2;   // -sum of sigma u
    }
  }
  // 6. Concrete moments back into the section axes.
  float Mx = M_v * cos_a - M_u * sin_a;
  float My = M_u * cos_a + M_v * sin_a;
  // 7. Bars, each with its own area (the plane written as schsta's with the
  //    depth -2 v_min).
  out.eps_bar_min = lim.eps_su;
  out.eps_bar_max = -lim.eps_su;
  for (int i = 0; i < p.n_bars; ++i) {
    schsta(m.fyk, m.gamma_s, m.Es, out.eps_bar_min, out.eps_bar_max, kappa, p.bar_y[i], p.bar_x[i], cos_a, sin_a, xi,
           g.d_eff, -2.0f * g.v_min, areas[i], N, Mx, My);
  }
  // 8. Design resistances.
  out.NR = N / gamma;
  out.MxR = Mx / gamma;
  out.MyR = My / gamma;
  out.MR = std::sqrt(out.MxR * out.MxR + out.MyR * out.MyR);
  out.dir = fnatan(out.MyR, out.MxR);
  if (xi == out.xi_low) {
    out.NR_low = out.NR;
    out.MR_low = out.MR;
    out.dir_low = out.dir;
  }
  return true;
}

bool minbwp(int option, PolygonData& p, const PartValues& values, float gamma1_N, float alpha, float xi,
            BarAreas& areas, float& As, const SectionMaterial& m, bool& minimum_governs) {
  minimum_governs = false;
  if (option == 0) return true;
  const float Ac = values.A;
  auto scale = [&](float factor) {
    for (int i = 0; i < p.n_bars; ++i) areas[i] *= factor;
    As *= factor;
    minimum_governs = true;
  };
  // 1. Columns (ENV 1992-1-1 5.4.1.2.1): 0.3 % of Ac and 0.15 |N|/fyd.
  if (option == 3) {
    const float Amin = std::max(30.0f * Ac, -1.5f * gamma1_N * m.gamma_s / m.fyk);
    if (As < 0.000001f) {
      As = Amin;
      for (int i = 0; i < p.n_bars; ++i) areas[i] = Amin / p.n_bars;
      minimum_governs = true;
    } else if (As < Amin) {
      scale(Amin / As);
    }
    return true;
  }
  // 2. The tension steel.
  if (xi >= 0.9999f) return true;  // no tension zone
  const float h = std::max(values.hx, values.hy);
  float d_eff;
  float At = 0.0f;
  if (xi < 0.0001f) {
    d_eff = 0.95f * h;
    for (int i = 0; i < p.n_bars; ++i) At += areas[i];
  } else {
    const float rad = degrees_to_radians();
    const float cos_a = std::cos(alpha * rad), sin_a = std::sin(alpha * rad);
    const RotatedPolygon g = rotate(p, cos_a, sin_a);
    if (!geometry_fits(g, p.n_bars)) return false;
    d_eff = g.d_eff;
    const float axis = xi * g.d_eff + g.v_min;
    auto intercept = [](float value, float divisor) {
      float v = std::fabs(divisor) < 0.000001f ? 1e7f : value / divisor;
      return std::fabs(v) >= 9999.99f ? 9999.99f : v;
    };
    const float x0 = intercept(-axis, sin_a);
    const float y0 = intercept(axis, cos_a);
    for (int i = 0; i < p.n_bars; ++i) {
      const int side = zugdr(p.bar_x[i], p.bar_y[i], x0, y0, alpha);
      if (side < 0) break;
      if (side == 1) At += areas[i];
    }
  }
  // 3. Flexural members (ENV 1992-1-1 5.4.2.1.1): max(0.15 %, 0.6/fyk) of
  //    bt d_eff with bt = Ac/h.
  if (option == 4) {
    const float bt = Ac / h;
    const float Amin = std::max(15.0f * d_eff * bt, 6000.0f * d_eff * bt / m.fyk);
    if (std::fabs(As) < 0.000001f || At == 0.0f) return true;
    if (At < Amin) scale(Amin / At);
  }
  return true;
}

namespace {

class PolygonResistance : public SectionResistance {
 public:
  PolygonResistance(const PolygonMaterial& m, PolygonData& polygon, const DesignLimits& lim)
      : m_(m), p_(polygon), lim_(lim) {
    for (int i = 0; i < p_.n_bars; ++i) sum_w_ += p_.bar_w[i];
  }
  bool plane(float alpha, float& xi, float As, PlaneResistance& out) override {
    set_areas(As);
    return innsgr(m_, p_, areas_, lim_, alpha, xi, 1.0f, out);
  }
  // From the bar group: the bar forces of the moments on the weighted bars
  // about their centroid, the largest of them at fyd.
  float start_steel(float As0, float Mx, float My, float fyd) override {
    float swx = 0, swy = 0;
    for (int i = 0; i < p_.n_bars; ++i) {
      swx += p_.bar_w[i] * p_.bar_x[i];
      swy += p_.bar_w[i] * p_.bar_y[i];
    }
    const float xb = swx / sum_w_, yb = swy / sum_w_;
    float Sxx = 0, Syy = 0, Sxy = 0;
    for (int i = 0; i < p_.n_bars; ++i) {
      const float dx = p_.bar_x[i] - xb, dy = p_.bar_y[i] - yb;
      Sxx += p_.bar_w[i] * dx * dx * 0.0001f;
      Syy += p_.bar_w[i] * dy * dy * 0.0001f;
      Sxy += p_.bar_w[i] * dx * dy * 0.0001f;
    }
    const float D = Sxx * Syy - Sxy * Sxy;
    const float a = (Mx * Sxx + My * Sxy) * 0.001f;
    const float b = (Mx * Sxy + My * Syy) * 0.001f;
    float F_max = 0.0f;
    if (D != 0.0f) {
      for (int i = 0; i < p_.n_bars; ++i) {
        F_max = std::max(F_max, std::fabs(((p_.bar_y[i] - yb) * a - (p_.bar_x[i] - xb) * b) / D));
      }
    }
    const float t = 1.1f * std::max(As0 / sum_w_, 0.0f) + F_max / fyd;
    return t * sum_w_;
  }
  // The bar areas A_i = w_i As/sum w.
  void set_areas(float As) {
    for (int i = 0; i < p_.n_bars; ++i) areas_[i] = p_.bar_w[i] * As / sum_w_;
  }
  const BarAreas& areas() const { return areas_; }

 private:
  const PolygonMaterial m_;
  PolygonData& p_;
  const DesignLimits lim_;
  BarAreas areas_{};
  float sum_w_ = 0;
};

}  // namespace

PolygonDesign polyp(const SectionMaterial& m, PolygonData& polygon, const PartValues& values, float Mx, float My,
                    float N, int option, const DesignLimits& lim, int design_code) {
  PolygonMaterial pm;
  pm.strength = m.strength;
  pm.gamma_c = m.gamma_c;
  pm.law = 0;
  pm.factor = 0.85f;
  pm.fyk = m.fyk;
  pm.gamma_s = m.gamma_s;
  pm.Es = m.Es;
  PolygonResistance section(pm, polygon, lim);
  SearchSection shape;
  shape.Ac = values.A;
  shape.hx = values.hx;
  shape.hy = values.hy;
  shape.ex_limit = 3.5f * std::sqrt(12.0f * values.Ix / values.A);  // |Mx/N|
  shape.ey_limit = 3.5f * std::sqrt(12.0f * values.Iy / values.A);  // |My/N|
  shape.polygon = true;
  const SearchResult s = design_search(section, shape, m, Mx, My, N, option, lim, design_code);
  PolygonDesign d;
  d.alpha = s.alpha;
  d.code = s.code;
  if (s.end == SearchResult::End::failed) return d;  // As, bar areas and strains 0
  d.eps_bar_min = s.plane.eps_bar_min;
  d.eps_bar_max = s.plane.eps_bar_max;
  d.eps_conc_min = s.plane.eps_conc_min;
  d.As = s.As;
  section.set_areas(d.As);
  d.bar_area = section.areas();
  if (s.end == SearchResult::End::reduced) return d;
  d.code = 0;
  if (design_code == 0 && option != 0) {
    bool governs = false;
    if (!minbwp(option, polygon, values, lim.gamma1 * N, s.alpha, s.xi, d.bar_area, d.As, m, governs)) {
      d.code = 5;
    } else if (governs) {
      d.code = 1;
    }
  }
  return d;
}

}  // namespace orvastil
