// Bending stiffness of rectangular and polygonal sections (see
// rect_polygon_stiffness.h).
#include "column/kernel/rect_polygon_stiffness.h"

#include "column/kernel/polygon_strain.h"

#include <algorithm>
#include <cmath>

namespace orvastil {

ElasticStresses spanni(float A_i, float I_x, float I_y, float I_xy, float N, float Mx, float My,
                       const PolygonData& outline) {
  ElasticStresses out;
  const float sigma_N = N / A_i;
  const float D = I_x * I_y - I_xy * I_xy;
  const float g_y = (I_y * Mx - I_xy * My) / D;
  const float g_x = (I_x * My - I_xy * Mx) / D;
  out.sigma_max = -1e10f;
  out.sigma_min = 1e10f;
  for (int i = 0; i + 1 < outline.n_outline; ++i) {
    const float sigma = sigma_N + outline.vertices[i].y * g_y - outline.vertices[i].x * g_x;
    out.sigma_max = std::max(out.sigma_max, sigma);
    out.sigma_min = std::min(out.sigma_min, sigma);
  }
  out.angle = std::fabs(g_x) < 1e-6f && std::fabs(g_y) < 1e-6f ? 0.0f : std::atan2(g_x, g_y) * 57.29578f;
  return out;
}

namespace {

// The rectangle's outline and its bars: for each of the ny levels a bar at
// x = -sx/2 and one at +sx/2, then the inner positions of the rows at
// y = -sy/2 and +sy/2; false when more than 100 bars.
bool rectangle_layout(const stuedat& r, int s, const PartValues& v, PolygonData& p) {
  const int nx = r.sec_nx[s], ny = r.sec_ny[s];
  const int count = 2 * nx + 2 * ny - 4;
  if (count > polygon_max_bars) return false;
  const float hx = v.hx / 2.0f, hy = v.hy / 2.0f;
  const float xs[5] = {hx, hx, -hx, -hx, hx}, ys[5] = {-hy, hy, hy, -hy, -hy};
  p.n_outline = 5;
  for (int i = 0; i < 5; ++i) {
    p.x[i] = p.vertices[i].x = xs[i];
    p.y[i] = p.vertices[i].y = ys[i];
  }
  const float sx = r.sec_dim3[s], sy = r.sec_dim4[s];
  int k = 0;
  for (int j = 1; j <= ny; ++j) {
    const float y = -sy / 2.0f + (j - 1) * sy / (ny - 1);
    p.bar_x[k] = -sx / 2.0f;
    p.bar_y[k++] = y;
    p.bar_x[k] = sx / 2.0f;
    p.bar_y[k++] = y;
  }
  for (int j = 2; j <= nx - 1; ++j) {
    const float x = -sx / 2.0f + (j - 1) * sx / (nx - 1);
    p.bar_x[k] = x;
    p.bar_y[k++] = -sy / 2.0f;
    p.bar_x[k] = x;
    p.bar_y[k++] = sy / 2.0f;
  }
  p.n_bars = count;
  for (int i = 0; i < count; ++i) p.bar_w[i] = 1.0f;
  return true;
}

}  // namespace

SectionStiffness steirp(const stuedat& rec, int s, const PartValues& values, PolygonData& p, const StiffnessMaterial& m,
                        float Mx, float My, float N, float lambda, float rho, bool Ux, bool Uy, int& status) {
  SectionStiffness out;
  const float E = m.conc_law == 0 ? 1e6f * m.f_ck / m.conc_divisor : 1000.0f * m.Ec_law_e;  // kN/m^2
  const float sigma_cap = lambda < 0.0f ? m.f_yk : 1e10f;                                   // MN/m^2
  const float eps_lim = std::fabs(lambda);                                                  // permille
  // 1. The outline and the bars, the bar areas summing to 100 rho A cm^2
  //    (every bar its share of the weights).
  if (rec.sec_type[s] == 'R') {
    if (!rectangle_layout(rec, s, values, p)) {
      status = 10;  // "ZU VIELE STAHLEINLAGEN"
      return out;
    }
  } else {
    PartValues loaded = values;
    if (qwerte(1, rec, s, p, loaded) != 0) {
      status = 9;
      return out;
    }
  }
  BarAreas areas{};
  float sum_w = 0.0f;
  for (int i = 0; i < p.n_bars; ++i) sum_w += p.bar_w[i];
  const float A = rec.sec_type[s] == 'R' ? values.hx * values.hy : values.A;
  for (int i = 0; i < p.n_bars; ++i) areas[i] = sum_w > 0.0f ? p.bar_w[i] / sum_w * 100.0f * rho * A : 0.0f;
  // 2. The ideal section and the uncracked check.
  float I_x = values.Ix, I_y = values.Iy;
  float sigma_sr = 0.0f, eps_cr = 0.0f;
  float eps_s = 0.0f, eps_c = 0.0f, theta = 0.0f, lever = 0.0f;
  bool curvature_known = false;
  const PolygonMaterial pm{m.f_ck, m.conc_divisor, m.conc_law, m.Ec_law_e, 1.0f, sigma_cap, m.gamma_s, m.e_s};
  const DesignLimits lim{1.0f, 1.0f, m.eps_c1, eps_lim};
  bool cracked = true;
  if (m.f_ct > 0.0f) {
    float A_i = values.A, I_xy = 0.0f;
    const float n1 = 1000.0f * m.e_s / E - 1.0f;
    for (int i = 0; i < p.n_bars; ++i) {
      const float dA = n1 * areas[i] * 0.0001f;
      A_i += dA;
      I_x += p.bar_y[i] * p.bar_y[i] * dA;
      I_y += p.bar_x[i] * p.bar_x[i] * dA;
      I_xy += p.bar_x[i] * p.bar_y[i] * dA;
    }
    const ElasticStresses el = spanni(A_i, I_x, I_y, I_xy, N, Mx, My, p);
    if (0.001f * el.sigma_max <= m.f_ct) {
      cracked = false;
      eps_s = 1000.0f * el.sigma_max / E;
      eps_c = 1000.0f * el.sigma_min / E;
      theta = el.angle;
    } else {
      // 3. The state at first cracking: the steel stress sigma_sr.
      const float factor = m.f_ct / (0.001f * el.sigma_max);
      const PolygonStrainState first = denwpo(pm, p, areas, Mx * factor, My * factor, N * factor, false, true, lim);
      sigma_sr = std::min(m.e_s * first.eps_bar_max, 1000.0f * sigma_cap / m.gamma_s);
      if (first.error) out.flag = 2;
      eps_cr = 1e6f * m.f_ct / E;
    }
  }
  if (cracked) {
    const PolygonStrainState full = denwpo(pm, p, areas, Mx, My, N, false, true, lim);
    eps_s = full.eps_bar_max;
    eps_c = full.eps_conc_min;
    theta = full.alpha;
    lever = full.d_eff;
    // 4. The codes of the strain state.
    bool curvature = true;
    if (full.code > 5) {
      out.flag = 2;
      curvature = false;
    } else if (full.code == 2) {
      out.flag = 1.03f * full.M_Ru > full.M ? 0 : 1;
    } else if (full.code == 1) {
      out.flag = 1;
    }
    if (out.flag == 1) {  // the moments scaled to the ultimate moment
      const float Mp = std::max(full.M, 1e-8f);
      Mx = Mx / Mp * full.M_Ru;
      My = My / Mp * full.M_Ru;
    }
    // 5. Beyond the steel limit; the curvature with tension stiffening
    //    (eps_m = eps_s (1 - (sigma_sr/sigma_s)^2) + eps_cr, the mean steel
    //    strain between the cracks with beta = 1, CEB-FIP Model Code 1990).
    if (eps_s > 1.1f * eps_lim) {
      out.flag = 1;
      eps_s = 1.1f * eps_lim;
    }
    if (!curvature || full.code == 3 || lever <= 0.0f) {
      theta = 0.0f;
    } else {
      const float sigma_s = m.e_s * eps_s;  // kN/m^2
      if (m.f_ct > 0.0f && 0.001f * sigma_s < sigma_cap / m.gamma_s) {
        const float ratio = sigma_sr / sigma_s;
        const float eps_m = eps_s * (1.0f - ratio * ratio) + eps_cr;
        if (eps_m > 0.0f && eps_m < eps_s) eps_s = eps_m;
      }
      curvature_known = true;
    }
  }
  const float kappa = curvature_known ? (eps_s - eps_c) / lever * 0.001f : 0.0f;
  // 6. The stiffness about each axis: the secant M/kappa in the direction of
  //    the neutral axis, otherwise the ideal (or gross) stiffness, 0.3 of it
  //    without a cracked state, doubled in an unstable direction. The
  //    curvature offset makes the analysis reproduce the curvature of the
  //    strain state; without one (uncracked, no state found) it is 0.
  const float t = theta * 0.01745329f;
  const float kappa_a = kappa * std::cos(t), kappa_b = kappa * std::sin(t);
  auto fallback = [&](float I, bool unstable) {
    float EI = E * I;
    if (out.flag == 2) EI *= 0.3f;
    if (unstable) EI *= 2.0f;
    return EI;
  };
  if (std::fabs(kappa_a) > 1e-8f && std::fabs(Mx) > 0.05f && Mx / kappa_a > 0.0f) {
    out.EI_y = Mx / kappa_a;
  } else {
    out.EI_y = fallback(I_x, Uy);
  }
  if (std::fabs(kappa_b) > 1e-8f && std::fabs(My) > 0.05f && My / kappa_b > 0.0f) {
    out.EI_x = My / kappa_b;
  } else {
    out.EI_x = fallback(I_y, Ux);
  }
  if (curvature_known) {
    out.kappa0_y = Mx / out.EI_y - kappa_a;
    out.kappa0_x = kappa_b - My / out.EI_x;
  }
  out.stiff_a = eps_s;
  out.stiff_b = eps_c;
  out.stiff_c = theta;
  out.Mx = Mx;
  out.My = My;
  return out;
}

}  // namespace orvastil
