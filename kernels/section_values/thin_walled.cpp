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

// The state of one analysis, filled phase by phase.
struct Midline {
  Midline(const MidlineModel& m, const AreaValues& a, ThinWalledValues& o)
      : model(m),
        area(a),
        out(o),
        n_nodes(static_cast<int>(m.nodes.size())),
        n_walls(static_cast<int>(m.walls.size())) {}
  const MidlineModel& model;
  const AreaValues& area;
  ThinWalledValues& out;
  int n_nodes, n_walls;
  std::vector<double> length;  // of each wall
  double extent = 0.0;         // the longest wall
  // The spanning forest: per node its parent, the wall to it, its depth and
  // its part; the nodes in breadth-first order; per wall its part.
  std::vector<std::vector<int>> walls_at;
  std::vector<int> parent, parent_wall, depth, part_of, order, part_of_wall;
  std::vector<bool> in_tree;
  int n_parts = 0;
  std::vector<int> chords;  // the walls outside the tree, one per cell
  // The closed cells, their areas, the flexibility K of their flows and the
  // Bredt flow of every wall for unit twist.
  int n_cells = 0;
  std::vector<std::vector<Incidence>> cells, cells_of_wall;
  std::vector<double> cell_area, K, q_wall;
  // Mid-line area values of each part; the section's centroid P.
  std::vector<double> A_part, yc_part, zc_part;
  double yP = 0.0, zP = 0.0;
  std::vector<double> omega_p, omega;  // sectorial coordinate about P, principal
  // f = z, y, omega at both ends of each wall and their static moments.
  static constexpr int nf = 3;
  std::vector<double> f0, f1, S0, S1;

  const MidlineNode& node_of(int w, int end) const {
    return model.nodes[end == 0 ? out.walls[w].end0 : out.walls[w].end1];
  }
};

// Lengths of the walls; a wall without length or thickness fails (3).
bool measure_walls(Midline& m) {
  m.length.assign(m.n_walls, 0.0);
  for (int w = 0; w < m.n_walls; ++w) {
    const MidlineWall& wall = m.model.walls[w];
    const MidlineNode& pa = m.model.nodes[wall.a];
    const MidlineNode& pb = m.model.nodes[wall.b];
    m.length[w] = std::hypot(pb.y - pa.y, pb.z - pa.z);
    m.extent = std::max(m.extent, m.length[w]);
  }
  for (int w = 0; w < m.n_walls; ++w) {
    if (!(m.length[w] > 1e-9 * std::max(m.extent, 1.0)) || !(m.model.walls[w].t > 0.0)) {
      m.out.failure = 3;
      m.out.text = "Blech ohne Laenge oder Dicke im Querschnitt";
      return false;
    }
  }
  return true;
}

// Spanning forest by breadth-first search, one tree per part of the
// section (a group of walls joined to one another).
// Each tree is rooted at the node of its part where most walls meet: every
// free end is then the start (end 0) of its wall, where its static moments
// are exactly zero; the small imbalance between the mid-line model and the
// exact area (their centroids differ by the overlaps at the joints)
// gathers at the root joint.
void spanning_forest(Midline& m) {
  const MidlineModel& model = m.model;
  const int n_nodes = m.n_nodes, n_walls = m.n_walls;
  m.walls_at.assign(n_nodes, {});
  for (int w = 0; w < n_walls; ++w) {
    m.walls_at[model.walls[w].a].push_back(w);
    m.walls_at[model.walls[w].b].push_back(w);
  }
  m.parent.assign(n_nodes, -1);
  m.parent_wall.assign(n_nodes, -1);
  m.depth.assign(n_nodes, -1);
  m.part_of.assign(n_nodes, -1);
  m.in_tree.assign(n_walls, false);
  m.order.reserve(n_nodes);
  std::queue<int> pending;
  for (int start = 0; start < n_nodes; ++start) {
    if (m.part_of[start] >= 0 || m.walls_at[start].empty()) continue;
    // the nodes of this part, to find its root
    std::vector<int> members{start};
    m.part_of[start] = m.n_parts;
    for (std::size_t k = 0; k < members.size(); ++k)
      for (int w : m.walls_at[members[k]]) {
        const int other = model.walls[w].a == members[k] ? model.walls[w].b : model.walls[w].a;
        if (m.part_of[other] < 0) {
          m.part_of[other] = m.n_parts;
          members.push_back(other);
        }
      }
    int root = start;
    for (int n : members)
      if (m.walls_at[n].size() > m.walls_at[root].size()) root = n;
    m.depth[root] = 0;
    pending.push(root);
    while (!pending.empty()) {
      const int n = pending.front();
      pending.pop();
      m.order.push_back(n);
      for (int w : m.walls_at[n]) {
        const int other = model.walls[w].a == n ? model.walls[w].b : model.walls[w].a;
        if (m.depth[other] < 0) {
          m.depth[other] = m.depth[n] + 1;
          m.parent[other] = n;
          m.parent_wall[other] = w;
          m.in_tree[w] = true;
          pending.push(other);
        }
      }
    }
    ++m.n_parts;
  }
  m.out.parts = m.n_parts;
  m.part_of_wall.assign(n_walls, 0);
  for (int w = 0; w < n_walls; ++w) m.part_of_wall[w] = m.part_of[model.walls[w].a];
}

// The ends of every wall: a tree wall from its child to its parent, a
// chord from a to b.
void orient_walls(Midline& m) {
  m.out.walls.resize(m.n_walls);
  for (int w = 0; w < m.n_walls; ++w) {
    const MidlineWall& wall = m.model.walls[w];
    if (m.in_tree[w]) {
      const int child = m.parent_wall[wall.a] == w ? wall.a : wall.b;
      m.out.walls[w].end0 = child;
      m.out.walls[w].end1 = m.parent[child];
    } else {
      m.out.walls[w].end0 = wall.a;
      m.out.walls[w].end1 = wall.b;
      m.chords.push_back(w);
    }
  }
}

// Cells: chord a -> b, then the tree path from b back to a; a cell without
// area fails (2).
bool closed_cells(Midline& m) {
  const int n_cells = static_cast<int>(m.chords.size());
  m.n_cells = n_cells;
  m.out.cells = n_cells;
  m.cells.assign(n_cells, {});
  m.cell_area.assign(n_cells, 0.0);
  for (int c = 0; c < n_cells; ++c) {
    const int w = m.chords[c];
    std::vector<Incidence>& cell = m.cells[c];
    cell.push_back({w, 1.0});
    int up = m.out.walls[w].end1;    // b, climbs along wall direction
    int down = m.out.walls[w].end0;  // a, its path is walked backwards
    std::vector<Incidence> descent;
    while (up != down) {
      if (m.depth[up] >= m.depth[down]) {
        cell.push_back({m.parent_wall[up], 1.0});
        up = m.parent[up];
      } else {
        descent.push_back({m.parent_wall[down], -1.0});
        down = m.parent[down];
      }
    }
    cell.insert(cell.end(), descent.rbegin(), descent.rend());
    // Signed area (shoelace) along the cell's direction.
    double twice_area = 0.0;
    for (const Incidence& in : cell) {
      const MidlineNode& p = m.node_of(in.wall, in.sign > 0 ? 0 : 1);
      const MidlineNode& q = m.node_of(in.wall, in.sign > 0 ? 1 : 0);
      twice_area += p.y * q.z - q.y * p.z;
    }
    m.cell_area[c] = 0.5 * twice_area;
    if (!(std::fabs(m.cell_area[c]) > 1e-6 * m.extent * m.extent)) {
      m.out.failure = 2;
      m.out.text = "Geschlossene Zelle ohne Flaeche im Querschnitt";
      return false;
    }
  }
  m.cells_of_wall.assign(m.n_walls, {});
  for (int c = 0; c < n_cells; ++c)
    for (const Incidence& in : m.cells[c]) m.cells_of_wall[in.wall].push_back({c, in.sign});
  return true;
}

// Bredt flows for unit twist: K q = 2 A; the torsion constants of the cells
// and of the open walls. Degenerate cells fail (2).
bool bredt_flows(Midline& m) {
  const int n_cells = m.n_cells, n_walls = m.n_walls;
  m.K.assign(static_cast<std::size_t>(n_cells) * n_cells, 0.0);
  for (int w = 0; w < n_walls; ++w)
    for (const Incidence& ci : m.cells_of_wall[w])
      for (const Incidence& cj : m.cells_of_wall[w])
        m.K[ci.wall * n_cells + cj.wall] += ci.sign * cj.sign * m.length[w] / m.model.walls[w].t;
  std::vector<double> q_cell(n_cells);
  for (int c = 0; c < n_cells; ++c) q_cell[c] = 2.0 * m.cell_area[c];
  if (n_cells > 0 && !solve_symmetric(m.K, q_cell, n_cells)) {
    m.out.failure = 2;
    m.out.text = "Geschlossene Zellen des Querschnitts sind entartet";
    return false;
  }
  m.q_wall.assign(n_walls, 0.0);
  for (int w = 0; w < n_walls; ++w)
    for (const Incidence& ci : m.cells_of_wall[w]) m.q_wall[w] += ci.sign * q_cell[ci.wall];
  for (int c = 0; c < n_cells; ++c) m.out.It_cells += 2.0 * m.cell_area[c] * q_cell[c];
  for (int w = 0; w < n_walls; ++w) m.out.It_open += m.length[w] * std::pow(m.model.walls[w].t, 3) / 3.0;
  return true;
}

// Mid-line area values (gross thickness), for the shear centre: of the
// whole section (its centroid P is the pole) and of each part.
void part_centroids(Midline& m) {
  const int n_parts = m.n_parts;
  double Am = 0.0, Sym = 0.0, Szm = 0.0;
  m.A_part.assign(n_parts, 0.0);
  std::vector<double> Sy_part(n_parts, 0.0), Sz_part(n_parts, 0.0);
  for (int w = 0; w < m.n_walls; ++w) {
    const MidlineNode& p = m.node_of(w, 0);
    const MidlineNode& q = m.node_of(w, 1);
    const double dA = m.model.walls[w].t * m.length[w];
    const int k = m.part_of_wall[w];
    Am += dA;
    Sym += dA * 0.5 * (p.z + q.z);
    Szm += dA * 0.5 * (p.y + q.y);
    m.A_part[k] += dA;
    Sy_part[k] += dA * 0.5 * (p.z + q.z);
    Sz_part[k] += dA * 0.5 * (p.y + q.y);
  }
  m.yP = Szm / Am;
  m.zP = Sym / Am;
  // Centroid of each part; one part: the section's centroid P.
  m.yc_part.assign(n_parts, m.yP);
  m.zc_part.assign(n_parts, m.zP);
  if (n_parts > 1)
    for (int k = 0; k < n_parts; ++k) {
      m.yc_part[k] = Sz_part[k] / m.A_part[k];
      m.zc_part[k] = Sy_part[k] / m.A_part[k];
    }
}

// Each part's values of a sectorial coordinate shifted to zero mean over
// that part.
void subtract_part_means(const Midline& m, std::vector<double>& values) {
  std::vector<double> mean(m.n_parts, 0.0);
  for (int w = 0; w < m.n_walls; ++w)
    mean[m.part_of_wall[w]] +=
        m.model.walls[w].t * m.length[w] * 0.5 * (values[m.out.walls[w].end0] + values[m.out.walls[w].end1]);
  for (int k = 0; k < m.n_parts; ++k) mean[k] /= m.A_part[k];
  for (int n = 0; n < m.n_nodes; ++n)
    if (m.part_of[n] >= 0) values[n] -= mean[m.part_of[n]];
}

// Sectorial coordinate about the pole P, node by node from the root of
// each part: omega(end 1) - omega(end 0) = rho l - q l / t.
//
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
void sectorial_coordinate(Midline& m) {
  m.omega_p.assign(m.n_nodes, 0.0);
  for (int n : m.order) {
    if (m.parent_wall[n] < 0) continue;
    const int w = m.parent_wall[n];
    const MidlineNode& p = m.node_of(w, 0);
    const MidlineNode& q = m.node_of(w, 1);
    const double lever = (p.y - m.yP) * (q.z - p.z) - (p.z - m.zP) * (q.y - p.y);
    const double increase = lever - m.q_wall[w] * m.length[w] / m.model.walls[w].t;
    m.omega_p[n] = m.omega_p[m.parent[n]] - increase;
  }
  if (m.n_parts > 1) subtract_part_means(m, m.omega_p);
}

// The shear centre M, the principal sectorial coordinate about it and the
// warping constant.
void shear_centre(Midline& m) {
  double Iym = 0.0, Izm = 0.0, Iyzm = 0.0, Iwy = 0.0, Iwz = 0.0;
  for (int w = 0; w < m.n_walls; ++w) {
    const int k = m.part_of_wall[w];
    const double y0 = m.node_of(w, 0).y - m.yc_part[k], y1 = m.node_of(w, 1).y - m.yc_part[k];
    const double z0 = m.node_of(w, 0).z - m.zc_part[k], z1 = m.node_of(w, 1).z - m.zc_part[k];
    const double t = m.model.walls[w].t, l = m.length[w];
    const double w0 = m.omega_p[m.out.walls[w].end0], w1 = m.omega_p[m.out.walls[w].end1];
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
  m.out.yM = m.yP + dy;
  m.out.zM = m.zP + dz;
  m.omega.assign(m.n_nodes, 0.0);
  for (int n = 0; n < m.n_nodes; ++n) {
    const int k = m.part_of[n] >= 0 ? m.part_of[n] : 0;
    m.omega[n] = m.omega_p[n] - dy * (m.model.nodes[n].z - m.zc_part[k]) + dz * (m.model.nodes[n].y - m.yc_part[k]);
  }
  subtract_part_means(m, m.omega);
  double scale_omega = 0.0;
  for (int w = 0; w < m.n_walls; ++w) {
    const double w0 = m.omega[m.out.walls[w].end0], w1 = m.omega[m.out.walls[w].end1];
    m.out.Iom += product_integral(w0, w1, w0, w1, m.model.walls[w].t, m.length[w]);
    scale_omega = std::max({scale_omega, std::fabs(w0), std::fabs(w1)});
  }
  // Round-off of a section without warping (omega zero in theory: every
  // wall through one point, or a circle) gives noise of the order 1e-12 of
  // the square of the section's size.
  const double omega_noise = 1e-9 * m.extent * m.extent;
  if (scale_omega < omega_noise) {
    std::fill(m.omega.begin(), m.omega.end(), 0.0);
    m.out.Iom = 0.0;
  }
}

// Static moments of f = z, y (exact centroid) and omega along the walls.
void static_moments(Midline& m) {
  constexpr int nf = Midline::nf;
  const int n_walls = m.n_walls, n_cells = m.n_cells;
  const MidlineModel& model = m.model;
  const std::vector<double>& length = m.length;
  std::vector<double>& f0 = m.f0;
  std::vector<double>& f1 = m.f1;
  f0.assign(n_walls * nf, 0.0);
  f1.assign(n_walls * nf, 0.0);
  for (int w = 0; w < n_walls; ++w) {
    f0[w * nf + 0] = m.node_of(w, 0).z - m.area.zc;
    f1[w * nf + 0] = m.node_of(w, 1).z - m.area.zc;
    f0[w * nf + 1] = m.node_of(w, 0).y - m.area.yc;
    f1[w * nf + 1] = m.node_of(w, 1).y - m.area.yc;
    f0[w * nf + 2] = m.omega[m.out.walls[w].end0];
    f1[w * nf + 2] = m.omega[m.out.walls[w].end1];
  }
  std::vector<double>& S0 = m.S0;
  std::vector<double>& S1 = m.S1;
  S0.assign(n_walls * nf, 0.0);
  S1.assign(n_walls * nf, 0.0);
  for (int k = 0; k < nf; ++k) {
    std::vector<double> inflow(m.n_nodes, 0.0);
    for (int w : m.chords) {
      S0[w * nf + k] = 0.0;
      S1[w * nf + k] = model.walls[w].t_net * length[w] * 0.5 * (f0[w * nf + k] + f1[w * nf + k]);
      inflow[m.out.walls[w].end1] += S1[w * nf + k];
    }
    for (auto it = m.order.rbegin(); it != m.order.rend(); ++it) {
      const int n = *it;
      const int w = m.parent_wall[n];
      if (w < 0) continue;
      S0[w * nf + k] = inflow[n];
      S1[w * nf + k] = inflow[n] + model.walls[w].t_net * length[w] * 0.5 * (f0[w * nf + k] + f1[w * nf + k]);
      inflow[m.parent[n]] += S1[w * nf + k];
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
        for (const Incidence& ci : m.cells_of_wall[w]) x[ci.wall] -= ci.sign * integral;
      }
      solve_symmetric(m.K, x, n_cells);
      for (int w = 0; w < n_walls; ++w) {
        double circulation = 0.0;
        for (const Incidence& ci : m.cells_of_wall[w]) circulation += ci.sign * x[ci.wall];
        S0[w * nf + k] += circulation;
        S1[w * nf + k] += circulation;
      }
    }
  }
}

// The values of every wall and the shear flow integrals, with three-point
// Gauss quadrature (the integrand is of degree four in s).
void shear_flow_integrals(Midline& m) {
  constexpr int nf = Midline::nf;
  const std::vector<double>& f0 = m.f0;
  const std::vector<double>& f1 = m.f1;
  const std::vector<double>& S0 = m.S0;
  const std::vector<double>& S1 = m.S1;
  ThinWalledValues& out = m.out;
  const AreaValues& area = m.area;
  const double gx[3] = {0.5 - 0.5 * std::sqrt(0.6), 0.5, 0.5 + 0.5 * std::sqrt(0.6)};
  const double gw[3] = {5.0 / 18.0, 8.0 / 18.0, 5.0 / 18.0};
  for (int w = 0; w < m.n_walls; ++w) {
    const MidlineWall& wall = m.model.walls[w];
    WallValues& v = out.walls[w];
    v.omega[0] = f0[w * nf + 2];
    v.omega[1] = f1[w * nf + 2];
    v.Sy[0] = S0[w * nf + 0];
    v.Sy[1] = S1[w * nf + 0];
    v.Sz[0] = S0[w * nf + 1];
    v.Sz[1] = S1[w * nf + 1];
    v.Somega[0] = S0[w * nf + 2];
    v.Somega[1] = S1[w * nf + 2];
    v.q_twist = m.q_wall[w];
    if (!(wall.t_net > 0.0)) continue;
    const double l = m.length[w];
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
}

}  // namespace

// Steps:
//  1. the walls measured;
//  2. the spanning forest of the parts and the ends of every wall;
//  3. the closed cells and their Bredt flows for unit twist;
//  4. the centroids of the parts, the sectorial coordinate about P;
//  5. the shear centre, the principal sectorial coordinate, the warping
//     constant;
//  6. the static moments and the shear flow integrals.
ThinWalledValues analyse_midline(const MidlineModel& model, const AreaValues& area) {
  ThinWalledValues out;
  Midline m(model, area, out);
  if (m.n_walls == 0 || m.n_nodes < 2) {
    out.failure = 3;
    out.text = "Querschnitt ohne Bleche";
    return out;
  }
  if (!measure_walls(m)) return out;
  spanning_forest(m);
  orient_walls(m);
  if (!closed_cells(m) || !bredt_flows(m)) return out;
  part_centroids(m);
  sectorial_coordinate(m);
  shear_centre(m);
  static_moments(m);
  shear_flow_integrals(m);
  out.ok = true;
  return out;
}

}  // namespace kernels
