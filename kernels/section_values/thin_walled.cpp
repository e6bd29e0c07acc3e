// Thin-walled beam theory on the mid-line model.
//
// Conventions: s runs along every wall from end 0 to end 1. The spanning tree
// of the walls of each separate part is rooted at the node where most walls
// meet; a tree wall runs from its child node (end 0) to its parent node
// (end 1), a wall outside the tree (a chord, one per closed cell) from its
// node a to its node b. Cell c is the chord c followed
// by the tree path back to its start; a wall's incidence delta(w, c) is +1
// when the cell runs along the wall's s, -1 against it, 0 when not in it.
//
// Saint-Venant torsion (unit twist, G = 1): the circulating flows q_c of the
// cells satisfy sum_d K_cd q_d = 2 A_c with K_cd = sum_w delta_wc delta_wd l/t
// and A_c the signed area the cell encloses; the torsion constant of the
// cells is sum_c 2 A_c q_c (Bredt, multi-cell).
//
// Warping: d omega_P / ds = rho_P - q / t, with rho_P = (y - yP) dz/ds -
// (z - zP) dy/ds the lever arm about the pole P and q the Bredt flow of the
// wall (zero in open walls). Moving the pole to M changes omega by
// -(yM - yP) z + (zM - zP) y + C; the shear centre is the pole for which
// omega is orthogonal to y and z, the principal sectorial coordinate is
// further shifted to zero mean. A section of separate parts has one pole for
// all parts and a constant C of its own in each part (see below).
//
// Static moments: S_f(s) = integral of f t_net ds from the free ends (open
// tree) plus, in closed sections, the constant circulating part of each cell
// that makes the integral of S_f / t around every cell vanish (no twist from
// shear flow), for f = z, y (about the exact centroid) and omega. In a
// section of separate parts they grow from the free ends of each part, y and
// z measured from the centroid of the whole section (the parts bend
// together, with the whole section's Iy and Iz); what reaches the root joint
// of a part is the longitudinal shear that the battens pass between parts.
#include "kernels/section_values/thin_walled.h"

#include <algorithm>
#include <cmath>
#include <queue>

namespace kernels {

namespace {

struct Incidence {
  int wall = 0;
  double sign = 0.0;
};

// Solves the symmetric positive system K x = r in place (Gauss elimination);
// false when a pivot is not positive.
bool solve_symmetric(std::vector<double> K, std::vector<double>& x, int n) {
  double scale = 0.0;
  for (int i = 0; i < n; ++i) scale = std::max(scale, std::fabs(K[i * n + i]));
  for (int k = 0; k < n; ++k) {
    const double pivot = K[k * n + k];
    if (!(pivot > 1e-12 * scale)) return false;
    for (int i = k + 1; i < n; ++i) {
      const double f = K[i * n + k] / pivot;
      for (int j = k; j < n; ++j) K[i * n + j] -= f * K[k * n + j];
      x[i] -= f * x[k];
    }
  }
  for (int k = n - 1; k >= 0; --k) {
    double sum = x[k];
    for (int j = k + 1; j < n; ++j) sum -= K[k * n + j] * x[j];
    x[k] = sum / K[k * n + k];
  }
  return true;
}

// integral over a wall of f g t ds for f, g linear along the wall.
double product_integral(double f0, double f1, double g0, double g1, double t, double l) {
  return t * l * (f0 * g0 / 3.0 + (f0 * g1 + f1 * g0) / 6.0 + f1 * g1 / 3.0);
}

}  // namespace

ThinWalledValues analyse_midline(const MidlineModel& model, const AreaValues& area) {
  ThinWalledValues out;
  const int n_nodes = static_cast<int>(model.nodes.size());
  const int n_walls = static_cast<int>(model.walls.size());
  if (n_walls == 0 || n_nodes < 2) {
    out.failure = 3;
    out.text = "Querschnitt ohne Bleche";
    return out;
  }

  std::vector<double> length(n_walls);
  double extent = 0.0;
  for (int w = 0; w < n_walls; ++w) {
    const MidlineWall& wall = model.walls[w];
    const MidlineNode& pa = model.nodes[wall.a];
    const MidlineNode& pb = model.nodes[wall.b];
    length[w] = std::hypot(pb.y - pa.y, pb.z - pa.z);
    extent = std::max(extent, length[w]);
  }
  for (int w = 0; w < n_walls; ++w) {
    if (!(length[w] > 1e-9 * std::max(extent, 1.0)) || !(model.walls[w].t > 0.0)) {
      out.failure = 3;
      out.text = "Blech ohne Laenge oder Dicke im Querschnitt";
      return out;
    }
  }

  // Spanning forest by breadth-first search, one tree per part of the
  // section (a group of walls joined to one another).
  std::vector<std::vector<int>> walls_at(n_nodes);
  for (int w = 0; w < n_walls; ++w) {
    walls_at[model.walls[w].a].push_back(w);
    walls_at[model.walls[w].b].push_back(w);
  }
  std::vector<int> parent(n_nodes, -1), parent_wall(n_nodes, -1), depth(n_nodes, -1), part_of(n_nodes, -1);
  std::vector<int> order;
  std::vector<bool> in_tree(n_walls, false);
  order.reserve(n_nodes);
  std::queue<int> pending;
  // Each tree is rooted at the node of its part where most walls meet: every
  // free end is then the start (end 0) of its wall, where its static moments
  // are exactly zero; the small imbalance between the mid-line model and the
  // exact area (their centroids differ by the overlaps at the joints)
  // gathers at the root joint.
  int n_parts = 0;
  for (int start = 0; start < n_nodes; ++start) {
    if (part_of[start] >= 0 || walls_at[start].empty()) continue;
    // the nodes of this part, to find its root
    std::vector<int> members{start};
    part_of[start] = n_parts;
    for (std::size_t k = 0; k < members.size(); ++k)
      for (int w : walls_at[members[k]]) {
        const int other = model.walls[w].a == members[k] ? model.walls[w].b : model.walls[w].a;
        if (part_of[other] < 0) {
          part_of[other] = n_parts;
          members.push_back(other);
        }
      }
    int root = start;
    for (int n : members)
      if (walls_at[n].size() > walls_at[root].size()) root = n;
    depth[root] = 0;
    pending.push(root);
    while (!pending.empty()) {
      const int n = pending.front();
      pending.pop();
      order.push_back(n);
      for (int w : walls_at[n]) {
        const int other = model.walls[w].a == n ? model.walls[w].b : model.walls[w].a;
        if (depth[other] < 0) {
          depth[other] = depth[n] + 1;
          parent[other] = n;
          parent_wall[other] = w;
          in_tree[w] = true;
          pending.push(other);
        }
      }
    }
    ++n_parts;
  }
  out.parts = n_parts;
  std::vector<int> part_of_wall(n_walls);
  for (int w = 0; w < n_walls; ++w) part_of_wall[w] = part_of[model.walls[w].a];

  out.walls.resize(n_walls);
  std::vector<int> chords;
  for (int w = 0; w < n_walls; ++w) {
    const MidlineWall& wall = model.walls[w];
    if (in_tree[w]) {
      const int child = parent_wall[wall.a] == w ? wall.a : wall.b;
      out.walls[w].end0 = child;
      out.walls[w].end1 = parent[child];
    } else {
      out.walls[w].end0 = wall.a;
      out.walls[w].end1 = wall.b;
      chords.push_back(w);
    }
  }
  auto node_of = [&](int w, int end) -> const MidlineNode& {
    return model.nodes[end == 0 ? out.walls[w].end0 : out.walls[w].end1];
  };

  // Cells: chord a -> b, then the tree path from b back to a.
  const int n_cells = static_cast<int>(chords.size());
  out.cells = n_cells;
  std::vector<std::vector<Incidence>> cells(n_cells);
  std::vector<double> cell_area(n_cells, 0.0);
  for (int c = 0; c < n_cells; ++c) {
    const int w = chords[c];
    std::vector<Incidence>& cell = cells[c];
    cell.push_back({w, 1.0});
    int up = out.walls[w].end1;    // b, climbs along wall direction
    int down = out.walls[w].end0;  // a, its path is walked backwards
    std::vector<Incidence> descent;
    while (up != down) {
      if (depth[up] >= depth[down]) {
        cell.push_back({parent_wall[up], 1.0});
        up = parent[up];
      } else {
        descent.push_back({parent_wall[down], -1.0});
        down = parent[down];
      }
    }
    cell.insert(cell.end(), descent.rbegin(), descent.rend());
    // Signed area (shoelace) along the cell's direction.
    double twice_area = 0.0;
    for (const Incidence& in : cell) {
      const MidlineNode& p = node_of(in.wall, in.sign > 0 ? 0 : 1);
      const MidlineNode& q = node_of(in.wall, in.sign > 0 ? 1 : 0);
      twice_area += p.y * q.z - q.y * p.z;
    }
    cell_area[c] = 0.5 * twice_area;
    if (!(std::fabs(cell_area[c]) > 1e-6 * extent * extent)) {
      out.failure = 2;
      out.text = "Geschlossene Zelle ohne Flaeche im Querschnitt";
      return out;
    }
  }
  std::vector<std::vector<Incidence>> cells_of_wall(n_walls);
  for (int c = 0; c < n_cells; ++c)
    for (const Incidence& in : cells[c]) cells_of_wall[in.wall].push_back({c, in.sign});

  std::vector<double> K(static_cast<std::size_t>(n_cells) * n_cells, 0.0);
  for (int w = 0; w < n_walls; ++w)
    for (const Incidence& ci : cells_of_wall[w])
      for (const Incidence& cj : cells_of_wall[w])
        K[ci.wall * n_cells + cj.wall] += ci.sign * cj.sign * length[w] / model.walls[w].t;

  // Bredt flows for unit twist.
  std::vector<double> q_cell(n_cells);
  for (int c = 0; c < n_cells; ++c) q_cell[c] = 2.0 * cell_area[c];
  if (n_cells > 0 && !solve_symmetric(K, q_cell, n_cells)) {
    out.failure = 2;
    out.text = "Geschlossene Zellen des Querschnitts sind entartet";
    return out;
  }
  std::vector<double> q_wall(n_walls, 0.0);
  for (int w = 0; w < n_walls; ++w)
    for (const Incidence& ci : cells_of_wall[w]) q_wall[w] += ci.sign * q_cell[ci.wall];
  for (int c = 0; c < n_cells; ++c) out.It_cells += 2.0 * cell_area[c] * q_cell[c];
  for (int w = 0; w < n_walls; ++w) out.It_open += length[w] * std::pow(model.walls[w].t, 3) / 3.0;

  // Mid-line area values (gross thickness), for the shear centre: of the
  // whole section (its centroid P is the pole) and of each part.
  double Am = 0.0, Sym = 0.0, Szm = 0.0;
  std::vector<double> A_part(n_parts, 0.0), Sy_part(n_parts, 0.0), Sz_part(n_parts, 0.0);
  for (int w = 0; w < n_walls; ++w) {
    const MidlineNode& p = node_of(w, 0);
    const MidlineNode& q = node_of(w, 1);
    const double dA = model.walls[w].t * length[w];
    const int k = part_of_wall[w];
    Am += dA;
    Sym += dA * 0.5 * (p.z + q.z);
    Szm += dA * 0.5 * (p.y + q.y);
    A_part[k] += dA;
    Sy_part[k] += dA * 0.5 * (p.z + q.z);
    Sz_part[k] += dA * 0.5 * (p.y + q.y);
  }
  const double yP = Szm / Am, zP = Sym / Am;
  // Centroid of each part; one part: the section's centroid P.
  std::vector<double> yc_part(n_parts, yP), zc_part(n_parts, zP);
  if (n_parts > 1)
    for (int k = 0; k < n_parts; ++k) {
      yc_part[k] = Sz_part[k] / A_part[k];
      zc_part[k] = Sy_part[k] / A_part[k];
    }

  // Sectorial coordinate about the pole P, node by node from the root of
  // each part: omega(end 1) - omega(end 0) = rho l - q l / t.
  std::vector<double> omega_p(n_nodes, 0.0);
  for (int n : order) {
    if (parent_wall[n] < 0) continue;
    const int w = parent_wall[n];
    const MidlineNode& p = node_of(w, 0);
    const MidlineNode& q = node_of(w, 1);
    const double lever = (p.y - yP) * (q.z - p.z) - (p.z - zP) * (q.y - p.y);
    const double increase = lever - q_wall[w] * length[w] / model.walls[w].t;
    omega_p[n] = omega_p[parent[n]] - increase;
  }

  // Separate parts (a battened member): the parts keep their places in the
  // section, so they twist about one axis, that of the one pole for all
  // parts. Each part's sectorial coordinate carries its own constant, such
  // that its integral over that part vanishes (no part takes a net axial
  // force from warping). Moving the pole from P by (dy, dz) then changes the
  // coordinate of part k by -dy (z - zk) + dz (y - yk), about the part's own
  // centroid (yk, zk); the shear centre, the pole for which omega is
  // orthogonal to y and z over the whole section, follows with the sum of
  // the parts' second moments about their own centroids, and the warping
  // constant is the integral of omega^2 over all parts. For one part this is
  // the usual principal sectorial coordinate.
  auto subtract_part_means = [&](std::vector<double>& values) {
    std::vector<double> mean(n_parts, 0.0);
    for (int w = 0; w < n_walls; ++w)
      mean[part_of_wall[w]] +=
          model.walls[w].t * length[w] * 0.5 * (values[out.walls[w].end0] + values[out.walls[w].end1]);
    for (int k = 0; k < n_parts; ++k) mean[k] /= A_part[k];
    for (int n = 0; n < n_nodes; ++n)
      if (part_of[n] >= 0) values[n] -= mean[part_of[n]];
  };
  if (n_parts > 1) subtract_part_means(omega_p);

  double Iym = 0.0, Izm = 0.0, Iyzm = 0.0, Iwy = 0.0, Iwz = 0.0;
  for (int w = 0; w < n_walls; ++w) {
    const int k = part_of_wall[w];
    const double y0 = node_of(w, 0).y - yc_part[k], y1 = node_of(w, 1).y - yc_part[k];
    const double z0 = node_of(w, 0).z - zc_part[k], z1 = node_of(w, 1).z - zc_part[k];
    const double t = model.walls[w].t, l = length[w];
    const double w0 = omega_p[out.walls[w].end0], w1 = omega_p[out.walls[w].end1];
    Iym += product_integral(z0, z1, z0, z1, t, l);
    Izm += product_integral(y0, y1, y0, y1, t, l);
    Iyzm += product_integral(y0, y1, z0, z1, t, l);
    Iwy += product_integral(w0, w1, y0, y1, t, l);
    Iwz += product_integral(w0, w1, z0, z1, t, l);
  }
  const double Dm = Iym * Izm - Iyzm * Iyzm;
  double dy = 0.0, dz = 0.0;
  if (Dm > 1e-30 * std::max(1.0, Iym * Izm) && Dm > 0.0) {
    dy = (Izm * Iwz - Iyzm * Iwy) / Dm;
    dz = (Iyzm * Iwz - Iym * Iwy) / Dm;
  }
  out.yM = yP + dy;
  out.zM = zP + dz;
  std::vector<double> omega(n_nodes, 0.0);
  for (int n = 0; n < n_nodes; ++n) {
    const int k = part_of[n] >= 0 ? part_of[n] : 0;
    omega[n] = omega_p[n] - dy * (model.nodes[n].z - zc_part[k]) + dz * (model.nodes[n].y - yc_part[k]);
  }
  subtract_part_means(omega);
  double scale_omega = 0.0;
  for (int w = 0; w < n_walls; ++w) {
    const double w0 = omega[out.walls[w].end0], w1 = omega[out.walls[w].end1];
    out.Iom += product_integral(w0, w1, w0, w1, model.walls[w].t, length[w]);
    scale_omega = std::max({scale_omega, std::fabs(w0), std::fabs(w1)});
  }
  // Round-off of a section without warping (omega zero in theory: every
  // wall through one point, or a circle) gives noise of the order 1e-12 of
  // the square of the section's size.
  const double omega_noise = 1e-9 * extent * extent;
  if (scale_omega < omega_noise) {
    std::fill(omega.begin(), omega.end(), 0.0);
    out.Iom = 0.0;
  }

  // Static moments of f = z, y (exact centroid) and omega along the walls.
  const int nf = 3;
  std::vector<double> f0(n_walls * nf), f1(n_walls * nf);
  for (int w = 0; w < n_walls; ++w) {
    f0[w * nf + 0] = node_of(w, 0).z - area.zc;
    f1[w * nf + 0] = node_of(w, 1).z - area.zc;
    f0[w * nf + 1] = node_of(w, 0).y - area.yc;
    f1[w * nf + 1] = node_of(w, 1).y - area.yc;
    f0[w * nf + 2] = omega[out.walls[w].end0];
    f1[w * nf + 2] = omega[out.walls[w].end1];
  }
  std::vector<double> S0(n_walls * nf, 0.0), S1(n_walls * nf, 0.0);
  for (int k = 0; k < nf; ++k) {
    std::vector<double> inflow(n_nodes, 0.0);
    for (int w : chords) {
      S0[w * nf + k] = 0.0;
      S1[w * nf + k] = model.walls[w].t_net * length[w] * 0.5 * (f0[w * nf + k] + f1[w * nf + k]);
      inflow[out.walls[w].end1] += S1[w * nf + k];
    }
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
      const int n = *it;
      const int w = parent_wall[n];
      if (w < 0) continue;
      S0[w * nf + k] = inflow[n];
      S1[w * nf + k] = inflow[n] + model.walls[w].t_net * length[w] * 0.5 * (f0[w * nf + k] + f1[w * nf + k]);
      inflow[parent[n]] += S1[w * nf + k];
    }
    if (n_cells > 0) {
      // integral of S / t along the wall: S linear start plus the
      // integral of the linear f: S0 l + t_net l^2 (f0/3 + f1/6).
      std::vector<double> x(n_cells, 0.0);
      for (int w = 0; w < n_walls; ++w) {
        const double l = length[w];
        const double integral =
            (S0[w * nf + k] * l + model.walls[w].t_net * l * l * (f0[w * nf + k] / 3.0 + f1[w * nf + k] / 6.0)) /
            model.walls[w].t;
        for (const Incidence& ci : cells_of_wall[w]) x[ci.wall] -= ci.sign * integral;
      }
      solve_symmetric(K, x, n_cells);
      for (int w = 0; w < n_walls; ++w) {
        double circulation = 0.0;
        for (const Incidence& ci : cells_of_wall[w]) circulation += ci.sign * x[ci.wall];
        S0[w * nf + k] += circulation;
        S1[w * nf + k] += circulation;
      }
    }
  }

  // Shear flow integrals with three-point Gauss quadrature (the integrand
  // is of degree four in s).
  const double gx[3] = {0.5 - 0.5 * std::sqrt(0.6), 0.5, 0.5 + 0.5 * std::sqrt(0.6)};
  const double gw[3] = {5.0 / 18.0, 8.0 / 18.0, 5.0 / 18.0};
  for (int w = 0; w < n_walls; ++w) {
    const MidlineWall& wall = model.walls[w];
    WallValues& v = out.walls[w];
    v.omega[0] = f0[w * nf + 2];
    v.omega[1] = f1[w * nf + 2];
    v.Sy[0] = S0[w * nf + 0];
    v.Sy[1] = S1[w * nf + 0];
    v.Sz[0] = S0[w * nf + 1];
    v.Sz[1] = S1[w * nf + 1];
    v.Somega[0] = S0[w * nf + 2];
    v.Somega[1] = S1[w * nf + 2];
    v.q_twist = q_wall[w];
    if (!(wall.t_net > 0.0)) continue;
    const double l = length[w];
    for (int g = 0; g < 3; ++g) {
      const double s = gx[g] * l;
      auto S = [&](int k) {
        const double a = f0[w * nf + k], b = f1[w * nf + k];
        return S0[w * nf + k] + wall.t_net * (a * s + (b - a) * s * s / (2.0 * l));
      };
      const double Sy = S(0), Sz = S(1);
      const double qz = area.Iz * Sy - area.Iyz * Sz;
      const double qy = area.Iy * Sz - area.Iyz * Sy;
      out.shear_integral_z += gw[g] * l * qz * qz / wall.t_net;
      out.shear_integral_y += gw[g] * l * qy * qy / wall.t_net;
    }
  }
  out.ok = true;
  return out;
}

}  // namespace kernels
