// Member analysis of the column (see member_analysis.h).
#include "column/kernel/member_analysis.h"

#include "column/kernel/loads.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace orvastil {

// ---------------------------------------------------------------------------
// Field matrix of a segment. State z = (w, phi, V, M); with eps = N l^2/EI
// (N < 0 compression) the functions c_k are those of the beam-column:
// alpha = sqrt(-eps), c0 = cos alpha, c1 = sin alpha/alpha,
// c2 = (1 - cos alpha)/alpha^2, c3 = (alpha - sin alpha)/alpha^3, ...;
// for -1 <= eps < 0 the same by their power series sum eps^n/(k + 2n)!,
// which avoids the cancellation of the closed forms for small alpha.

FieldMatrix abma4(float l, float N, float E, float I, float phi0, float qa, float qb, float alpha, float dT, float d,
                  float kappa0) {
  const float EI = E * I;
  float c[6];
  if (N >= 0.0f) {
    N = 0.0f;
    const float series[6] = {1.0f, 1.0f, 1.0f / 2.0f, 1.0f / 6.0f, 1.0f / 24.0f, 1.0f / 120.0f};
    for (int k = 0; k < 6; ++k) c[k] = series[k];
  } else {
    const float eps = N * l * l / EI;
    if (eps < -1.0f) {
      const float a = std::sqrt(-eps);
      const float ca = std::cos(a), sa = std::sin(a);
      c[0] = ca;
      c[1] = sa / a;
      c[2] = (1.0f - ca) / (a * a);
      c[3] = (a - sa) / (a * a * a);
      c[4] = (a * a / 2.0f + ca - 1.0f) / (a * a * a * a);
      c[5] = (a * a * a / 6.0f - a + sa) / (a * a * a * a * a);
    } else {
      for (int k = 0; k < 6; ++k) {
        float factorial = 1.0f;  // k!
        for (int i = 2; i <= k; ++i) factorial *= static_cast<float>(i);
        float power = 1.0f, sum = 0.0f;
        for (int n = 0; n <= 8; ++n) {
          sum += power / factorial;
          power *= eps;
          factorial *= static_cast<float>((k + 2 * n + 1) * (k + 2 * n + 2));
        }
        c[k] = sum;
      }
    }
  }
  FieldMatrix m;
  auto& F = m.F;
  F[0] = {1.0f, l * c[1], -l * l * l * c[3] / EI, -l * l * c[2] / EI};
  F[1] = {0.0f, c[0], -l * l * c[2] / EI, -l * c[1] / EI};
  F[2] = {0.0f, 0.0f, 1.0f, 0.0f};
  F[3] = {0.0f, -N * l * c[1], l * c[1], c[0]};
  const float q0 = qa;
  const float dq = qb - qa;
  // curvature offset less the thermal curvature alpha dT/d
  const float kappa = d > 0.0f ? kappa0 - alpha * dT / d : kappa0;
  const float l2 = l * l, l3 = l2 * l, l4 = l3 * l;
  m.t[0] = (1.0f - c[1]) * l * phi0 + l2 * c[2] * kappa + l4 * (c[4] * q0 + c[5] * dq) / EI;
  m.t[1] = (1.0f - c[0]) * phi0 + l * c[1] * kappa + l3 * (c[3] * q0 + c[4] * dq) / EI;
  m.t[2] = -l * (qa + qb) / 2.0f;
  m.t[3] = N * (l * c[1] * phi0 - l2 * c[2] * kappa) - l2 * (c[2] * q0 + c[3] * dq);
  return m;
}

int gausj4(int n, int m, Mat4 A, Mat45& B) {
  for (int col = 0; col < n; ++col) {
    int pivot_row = col;
    for (int r = col + 1; r < n; ++r) {
      if (std::fabs(A[r][col]) > std::fabs(A[pivot_row][col])) pivot_row = r;
    }
    const float pivot = A[pivot_row][col];
    if (pivot == 0.0f) return 1;
    std::swap(A[col], A[pivot_row]);
    std::swap(B[col], B[pivot_row]);
    for (int j = 0; j < n; ++j) A[col][j] /= pivot;
    for (int j = 0; j < m; ++j) B[col][j] /= pivot;
    for (int r = 0; r < n; ++r) {
      if (r == col) continue;
      const float factor = A[r][col];
      if (factor == 0.0f) continue;
      for (int j = 0; j < n; ++j) A[r][j] -= factor * A[col][j];
      for (int j = 0; j < m; ++j) B[r][j] -= factor * B[col][j];
    }
  }
  return 0;
}

void matrm4(const Mat4& A, const Mat45& B, Mat45& R, int n, int m) {
  Mat45 out{};
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < m; ++j) {
      float sum = 0.0f;
      for (int k = 0; k < n; ++k) sum += A[i][k] * B[k][j];
      out[i][j] = sum;
    }
  }
  R = out;
}

void tria(BandMatrix& m) {
  for (int i = 0; i < m.n; ++i) {
    const float diagonal = m.a[i][0];
    if (diagonal == 0.0f) continue;
    for (int j = 1; j < 4 && i + j < m.n; ++j) {
      const float factor = m.a[i][j] / diagonal;
      if (factor == 0.0f) continue;
      // row i + j -= factor * row i, on the band's upper part
      for (int k = j; k < 4 && i + k < m.n; ++k) m.a[i + j][k - j] -= factor * m.a[i][k];
    }
  }
}

void backs(const BandMatrix& m, BandVector& b) {
  for (int i = 0; i < m.n; ++i) {
    const float diagonal = m.a[i][0];
    if (diagonal == 0.0f) continue;
    for (int j = 1; j < 4 && i + j < m.n; ++j) b[i + j] -= m.a[i][j] / diagonal * b[i];
  }
  for (int i = m.n - 1; i >= 0; --i) {
    float value = b[i];
    for (int j = 1; j < 4 && i + j < m.n; ++j) value -= m.a[i][j] * b[i + j];
    const float diagonal = m.a[i][0];
    b[i] = diagonal != 0.0f ? value / diagonal : value;
  }
}

// ---------------------------------------------------------------------------
// End-force relation of a part: the transfer relation z_end = T z_start + t
// over its segments solved for the end forces in terms of the end
// displacements.

namespace {

FieldMatrix segment_matrix(const MemberSystem& s, int p, int j) {
  return abma4(s.dl[p], s.N[p][j], s.E[p], s.I[p][j], s.phi0[p][j], s.qa[p][j], s.qb[p][j], s.alpha[p], s.dT[p][j],
               s.d[p][j], s.kappa0[p][j]);
}

}  // namespace

bool stama(const MemberSystem& s, int p, Mat4& K, Vec4& f) {
  // 1. [T | t] := F_j [T | t] + [0 | t_j] over the segments.
  Mat45 Tt{};
  for (int i = 0; i < 4; ++i) Tt[i][i] = 1.0f;
  for (int j = 0; j < s.segments[p]; ++j) {
    if (!(s.E[p] * s.I[p][j] > 0.0f) || !std::isfinite(s.E[p] * s.I[p][j])) return false;  // no bending stiffness
    const FieldMatrix fm = segment_matrix(s, p, j);
    matrm4(fm.F, Tt, Tt, 4, 5);
    for (int i = 0; i < 4; ++i) Tt[i][4] += fm.t[i];
  }
  // 2. The eccentric axial force at the part's end.
  if (std::fabs(s.ecc[p]) > 1e-10f) Tt[3][4] -= s.ecc[p] * s.N_end[p];
  // 3. A X = B with A = [-T_3, T_4, -u_3, u_4], B = [T_1, T_2, -u_1, -u_2, t]:
  //    X = [S | s] gives (V_start, -M_start, -V_end, M_end) = S (w_s, phi_s,
  //    w_e, phi_e) + s.
  Mat4 A{};
  Mat45 B{};
  for (int r = 0; r < 4; ++r) {
    A[r][0] = -Tt[r][2];
    A[r][1] = Tt[r][3];
    B[r][0] = Tt[r][0];
    B[r][1] = Tt[r][1];
    B[r][4] = Tt[r][4];
  }
  A[2][2] = -1.0f;
  A[3][3] = 1.0f;
  B[0][2] = -1.0f;
  B[1][3] = -1.0f;
  if (gausj4(4, 5, A, B) != 0) return false;
  // 4. K := -S, f := -s with the node loads of the part's start node.
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) K[r][c] = -B[r][c];
    f[r] = -B[r][4];
  }
  f[0] -= s.H[p];
  f[1] += s.M[p];
  return true;
}

// ---------------------------------------------------------------------------
// Solution of one direction.

SolveOutcome schnlo(const MemberSystem& s, PointResults& results) {
  SolveOutcome outcome;
  BandMatrix band;
  band.n = 2 * (s.n_parts + 1);
  BandVector rhs{};
  std::array<Mat4, max_parts> K{};
  std::array<Vec4, max_parts> f{};
  // Assembly.
  for (int p = 0; p < s.n_parts; ++p) {
    if (!stama(s, p, K[p], f[p])) {
      outcome.singular = true;
      return outcome;
    }
    const int base = 2 * p;
    for (int r = 0; r < 4; ++r) {
      for (int c = r; c < 4; ++c) band.a[base + r][c - r] += K[p][r][c];
      rhs[base + r] += f[p][r];
    }
  }
  // Supports: exactly -1.0 fixes the degree of freedom at its imposed value,
  // any other value is a spring.
  auto fix = [&](int dof, float value) {
    for (int i = dof - 3; i < dof; ++i) {  // rows above: entry (i, dof)
      if (i < 0) continue;
      float& a = band.a[i][dof - i];
      rhs[i] -= a * value;
      a = 0.0f;
    }
    for (int j = 1; j < 4 && dof + j < band.n; ++j) {  // rows below: entry (dof, dof + j)
      float& a = band.a[dof][j];
      rhs[dof + j] -= a * value;
      a = 0.0f;
    }
    band.a[dof][0] = 1.0f;
    rhs[dof] = value;
  };
  for (int k = 0; k <= s.n_parts; ++k) {
    if (s.support_w[k] == -1.0f) {
      fix(2 * k, s.imposed_w[k]);
    } else {
      band.a[2 * k][0] += s.support_w[k];
    }
    if (s.support_phi[k] == -1.0f) {
      fix(2 * k + 1, s.imposed_phi[k]);
    } else {
      band.a[2 * k + 1][0] += s.support_phi[k];
    }
  }
  tria(band);
  for (int i = 0; i < band.n; ++i) {
    if (band.a[i][0] <= 0.0f) ++outcome.non_positive_pivots;
  }
  backs(band, rhs);
  // State recovery part by part; the imperfection ordinate of a point is the
  // sum of phi0 l over the segments below it.
  float total = 0.0f;
  for (int p = 0; p < s.n_parts; ++p) {
    for (int j = 0; j < s.segments[p]; ++j) total += s.phi0[p][j] * s.dl[p];
  }
  float running = 0.0f;
  int k = 0;
  auto store = [&](const Vec4& z) {
    results.ordinate[k] = total - running;
    results.deflection[k] = z[0] + results.ordinate[k];
    results.rotation[k] = z[1];
    results.shear[k] = -z[2];
    results.moment[k] = -z[3];
    ++k;
  };
  for (int p = 0; p < s.n_parts; ++p) {
    const Vec4 u = {rhs[2 * p], rhs[2 * p + 1], rhs[2 * p + 2], rhs[2 * p + 3]};
    Vec4 z{};
    z[0] = -u[0];
    z[1] = -u[1];
    float V = 0.0f, M = 0.0f;
    for (int r = 0; r < 4; ++r) {
      V += K[p][r][0] * u[r];
      M += K[p][r][1] * u[r];
    }
    z[2] = V - f[p][0] - s.H[p];
    z[3] = f[p][1] - M - s.M[p];
    store(z);
    for (int j = 0; j < s.segments[p]; ++j) {
      const FieldMatrix fm = segment_matrix(s, p, j);
      Mat45 state{};
      for (int i = 0; i < 4; ++i) state[i][0] = z[i];
      matrm4(fm.F, state, state, 4, 1);
      for (int i = 0; i < 4; ++i) z[i] = state[i][0] + fm.t[i];
      running += s.phi0[p][j] * s.dl[p];
      store(z);
    }
  }
  results.count = k;
  return outcome;
}

// ---------------------------------------------------------------------------
// Points and axial forces.

void norkra(stuedat& rec, Work& work) {
  const int n_parts = rec.n_parts;
  std::array<float, max_parts> increment{}, point_force{}, gradient{};
  auto range_length = [&](int from, int to) {
    float L = 0.0f;
    for (int q = from; q <= to; ++q) L += rec.part_segments[q] * work.dl[q];
    return L;
  };
  for (int p = 0; p < n_parts; ++p) {
    for (int l = 0; l < rec.n_loads; ++l) {
      const int first = rec.load_first_part[l] - 1;
      const int last = rec.load_last_part[l] - 1;
      if (p < first || p > last) continue;
      float Q;
      if (work.phase == 1) {
        Q = rec.design_code == 1 ? 1.0f : rec.load_factor[l];
      } else {
        Q = work.creep_flag == 1 ? rec.load_factor_perm[l] : rec.load_factor[l];
      }
      const LoadKind kind = load_kind(rec.load_kind[l]);
      if (kind == LoadKind::V) {
        // self-weight of unit weight v1 per segment, point force v2 at the
        // start of the part
        increment[p] -= work.dl[p] * work.values[p].A * rec.load_v1[l] * Q;
        point_force[p] -= Q * rec.load_v2[l];
      } else if (kind == LoadKind::LZ) {
        // axial line load from v1 at the range's start to v2 at its end:
        // each load its own linear distribution, the increments add up
        const float L = range_length(first, last);
        if (L <= 0.0f) continue;
        const float U = range_length(p, last);
        const float G = (rec.load_v2[l] - rec.load_v1[l]) / L * Q;
        gradient[p] += G;
        increment[p] -= (Q * rec.load_v2[l] - U * G) * work.dl[p];
      }
    }
  }
  int k = work.block_offset;  // 0-based index of the next point
  float N = 0.0f;
  for (int p = 0; p < n_parts; ++p) {
    const int segments = rec.part_segments[p];
    const float dl = work.dl[p];
    N = (k == work.block_offset) ? point_force[p] : N + point_force[p];
    auto point = [&](int segment, int end) {
      rec.pt_part[k] = static_cast<std::int16_t>(p + 1);
      rec.pt_segment[k] = static_cast<std::int16_t>(segment);
      rec.pt_end[k] = static_cast<std::int16_t>(end);
      rec.pt_n[k] = N;
      ++k;
    };
    point(1, 0);
    float N_start = N;
    for (int i = 1; i <= segments; ++i) {
      N += increment[p] + (1.0f - 2.0f * i) * dl * dl * gradient[p] / 2.0f;
      const bool last = i == segments;
      point(last ? i : i + 1, last ? 1 : 0);
      work.N[p][i - 1] = work.phase == 2 ? (N_start + N) / 2.0f : 0.0f;
      N_start = N;
    }
    work.N_end[p] = N;
  }
  rec.n_points = static_cast<std::int16_t>(k);
}

// ---------------------------------------------------------------------------
// One direction.

bool schngr(char direction, stuedat& rec, Work& work) {
  const bool x = direction == 'X';
  DirectionData& dd = x ? work.x : work.y;
  const int n_parts = rec.n_parts;
  MemberSystem sys;
  sys.n_parts = n_parts;
  for (int p = 0; p < n_parts; ++p) {
    sys.segments[p] = rec.part_segments[p];
    sys.dl[p] = work.dl[p];
    sys.E[p] = work.E[p];
    sys.alpha[p] = work.alpha[p];
    sys.ecc[p] = x ? rec.part_ecc_x[p] : rec.part_ecc_y[p];
    sys.N_end[p] = work.N_end[p];
  }
  // Segment second moments, depths, imperfections and curvature offsets.
  int k = 0;  // relative number of the segment's start point
  for (int p = 0; p < n_parts; ++p) {
    const int s = rec.part_section[p] - 1;
    const PartValues& v = work.values[p];
    const float I_gross = x ? v.Iy : v.Ix;
    for (int j = 0; j < rec.part_segments[p]; ++j, ++k) {
      if (work.creep_flag == 1 && rec.sec_type[s] != '0') {
        // creep pass: the reduced stiffness (0.6 + 0.2 rho) I of the
        // first-order reinforcement (rho in percent)
        const float rho = std::max({rec.pt_rho[k], rec.pt_rho[k + 1], work.lower_bound[k]});
        dd.I[p][j] = (0.6f + 0.2f * rho) * I_gross;
      } else if (work.pass == 0) {
        dd.I[p][j] = I_gross;
      }
      sys.I[p][j] = dd.I[p][j];
      sys.d[p][j] = x ? v.hx : v.hy;
      sys.N[p][j] = work.N[p][j];
      sys.phi0[p][j] = dd.phi_imperfection[p][j];
      sys.kappa0[p][j] = dd.kappa0[p][j];
    }
    ++k;  // the part's end point
  }
  // Loads.
  for (int l = 0; l < rec.n_loads; ++l) {
    const LoadKind kind = load_kind(rec.load_kind[l]);
    const bool imperfection_load = kind == LoadKind::V1 || kind == LoadKind::V2;
    float f;
    if (work.phase == 1) {
      f = imperfection_load ? 0.0f : (rec.design_code == 0 ? rec.load_factor[l] : 1.0f);
    } else {
      f = work.creep_flag == 1 ? rec.load_factor_perm[l] : rec.load_factor[l];
      if (imperfection_load && work.creep_flag == 2) f = 0.0f;
    }
    const float a = rec.load_v1[l], b = rec.load_v2[l];
    const int first = rec.load_first_part[l] - 1;
    const int last = rec.load_last_part[l] - 1;
    float range = 0.0f;
    for (int p = first; p <= last; ++p) range += rec.part_length[p];
    float s_run = 0.0f;  // distance from the range's start
    for (int p = first; p <= last; ++p) {
      switch (kind) {
        case LoadKind::H: sys.H[p] += (x ? a : b) * f; break;
        case LoadKind::M: sys.M[p] += x ? -b * f : a * f; break;
        case LoadKind::DT:
          for (int j = 0; j < rec.part_segments[p]; ++j) sys.dT[p][j] += (x ? a : b) * f;
          break;
        case LoadKind::V1:
          for (int j = 0; j < rec.part_segments[p]; ++j) sys.phi0[p][j] += (x ? a : b) * f;
          break;
        case LoadKind::LX:
        case LoadKind::LY:
          // trapezoid from a to b over the range
          if ((kind == LoadKind::LX) == x && range > 0.0f) {
            const float g = (b - a) * f / range;
            for (int j = 0; j < rec.part_segments[p]; ++j) {
              sys.qa[p][j] += a * f + g * s_run;
              s_run += work.dl[p];
              sys.qb[p][j] += a * f + g * s_run;
            }
          }
          break;
        case LoadKind::V2:
          // bow of amplitude e over the range: w(s) = 4 e s (1 - s/L)/L
          if (range > 0.0f) {
            const float e = (x ? a : b) * f;
            auto bow = [&](float t) { return 4.0f * e / range * t * (1.0f - t / range); };
            for (int j = 0; j < rec.part_segments[p]; ++j) {
              sys.phi0[p][j] += (bow(s_run) - bow(s_run + work.dl[p])) / work.dl[p];
              s_run += work.dl[p];
            }
          }
          break;
        case LoadKind::ZX:
          if (x) {
            sys.imposed_w[p] -= a * f;
          } else {
            sys.imposed_phi[p] += b * f;
          }
          break;
        case LoadKind::ZY:
          if (x) {
            sys.imposed_phi[p] += -b * f;
          } else {
            sys.imposed_w[p] -= a * f;
          }
          break;
        default: break;  // "V", "LZ": axial only
      }
    }
  }
  // Supports.
  sys.support_w[0] = x ? rec.head_spring_x_w : rec.head_spring_y_w;
  sys.support_phi[0] = x ? rec.head_spring_x_phi : rec.head_spring_y_phi;
  for (int p = 0; p < n_parts; ++p) {
    sys.support_w[p + 1] = x ? rec.node_spring_x_w[p] : rec.node_spring_y_w[p];
    sys.support_phi[p + 1] = x ? rec.node_spring_x_phi[p] : rec.node_spring_y_phi[p];
  }
  // Solution.
  PointResults results;
  const SolveOutcome outcome = schnlo(sys, results);
  if (outcome.singular) return false;
  if (outcome.non_positive_pivots >= 1) {
    rec.status = static_cast<std::int16_t>(x ? 1 : 2);
    work.instability = 1;
  }
  // Results per point.
  auto& moment_field = x ? rec.pt_my : rec.pt_mx;
  auto& shear_field = x ? rec.pt_vx : rec.pt_vy;
  auto& deflection_field = x ? rec.pt_ux : rec.pt_uy;
  auto& ordinate_field = x ? rec.pt_ex0 : rec.pt_ey0;
  for (int i = 0; i < results.count; ++i) {
    const int pt = work.block_offset + i;
    const float M = x ? results.moment[i] : -results.moment[i];
    if (std::fabs(M) > 1.0f && std::fabs(M - moment_field[pt]) / std::fabs(M) > 0.1f) work.converged = false;
    moment_field[pt] = M;
    shear_field[pt] = results.shear[i];
    deflection_field[pt] = results.deflection[i];
    if (work.ordinate_request) ordinate_field[i] = results.ordinate[i];
  }
  return true;
}

}  // namespace orvastil
