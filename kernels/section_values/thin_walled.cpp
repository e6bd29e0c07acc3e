// Thin-walled beam theory on the mid-line model.
//
// Conventions: s runs along every wall from end 0 to end 1. The spanning tree
// of the walls is rooted at the node where most walls meet; a tree wall runs from its child node (end
// 0) to its parent node (end 1), a wall outside the tree (a chord, one per
// closed cell) from its node a to its node b. Cell c is the chord c followed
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
// further shifted to zero mean.
//
// Static moments: S_f(s) = integral of f tNet ds from the free ends (open
// tree) plus, in closed sections, the constant circulating part of each cell
// that makes the integral of S_f / t around every cell vanish (no twist from
// shear flow), for f = z, y (about the exact centroid) and omega.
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
bool solveSymmetric(std::vector<double> K, std::vector<double>& x, int n)
{
    double scale = 0.0;
    for (int i = 0; i < n; ++i)
        scale = std::max(scale, std::fabs(K[i * n + i]));
    for (int k = 0; k < n; ++k) {
        const double pivot = K[k * n + k];
        if (!(pivot > 1e-12 * scale))
            return false;
        for (int i = k + 1; i < n; ++i) {
            const double f = K[i * n + k] / pivot;
            for (int j = k; j < n; ++j)
                K[i * n + j] -= f * K[k * n + j];
            x[i] -= f * x[k];
        }
    }
    for (int k = n - 1; k >= 0; --k) {
        double sum = x[k];
        for (int j = k + 1; j < n; ++j)
            sum -= K[k * n + j] * x[j];
        x[k] = sum / K[k * n + k];
    }
    return true;
}

// integral over a wall of f g t ds for f, g linear along the wall.
double productIntegral(double f0, double f1, double g0, double g1, double t, double l)
{
    return t * l * (f0 * g0 / 3.0 + (f0 * g1 + f1 * g0) / 6.0 + f1 * g1 / 3.0);
}

}  // namespace

ThinWalledValues analyseMidline(const MidlineModel& model, const AreaValues& area)
{
    ThinWalledValues out;
    const int nNodes = static_cast<int>(model.nodes.size());
    const int nWalls = static_cast<int>(model.walls.size());
    if (nWalls == 0 || nNodes < 2) {
        out.failure = 3;
        out.text = "Querschnitt ohne Bleche";
        return out;
    }

    std::vector<double> length(nWalls);
    double extent = 0.0;
    for (int w = 0; w < nWalls; ++w) {
        const MidlineWall& wall = model.walls[w];
        const MidlineNode& pa = model.nodes[wall.a];
        const MidlineNode& pb = model.nodes[wall.b];
        length[w] = std::hypot(pb.y - pa.y, pb.z - pa.z);
        extent = std::max(extent, length[w]);
    }
    for (int w = 0; w < nWalls; ++w) {
        if (!(length[w] > 1e-9 * std::max(extent, 1.0)) || !(model.walls[w].t > 0.0)) {
            out.failure = 3;
            out.text = "Blech ohne Laenge oder Dicke im Querschnitt";
            return out;
        }
    }

    // Spanning tree by breadth-first search from node 0.
    std::vector<std::vector<int>> wallsAt(nNodes);
    for (int w = 0; w < nWalls; ++w) {
        wallsAt[model.walls[w].a].push_back(w);
        wallsAt[model.walls[w].b].push_back(w);
    }
    std::vector<int> parent(nNodes, -1), parentWall(nNodes, -1), depth(nNodes, -1);
    std::vector<int> order;
    std::vector<bool> inTree(nWalls, false);
    order.reserve(nNodes);
    std::queue<int> pending;
    // Root at the node where most walls meet: every free end is then the
    // start (end 0) of its wall, where its static moments are exactly zero;
    // the small imbalance between the mid-line model and the exact area
    // (their centroids differ by the overlaps at the joints) gathers at the
    // root joint.
    int root = model.walls[0].a;
    for (int n = 0; n < nNodes; ++n)
        if (wallsAt[n].size() > wallsAt[root].size())
            root = n;
    depth[root] = 0;
    pending.push(root);
    while (!pending.empty()) {
        const int n = pending.front();
        pending.pop();
        order.push_back(n);
        for (int w : wallsAt[n]) {
            const int other = model.walls[w].a == n ? model.walls[w].b : model.walls[w].a;
            if (depth[other] < 0) {
                depth[other] = depth[n] + 1;
                parent[other] = n;
                parentWall[other] = w;
                inTree[w] = true;
                pending.push(other);
            }
        }
    }
    for (int n = 0; n < nNodes; ++n) {
        if (depth[n] < 0 && !wallsAt[n].empty()) {
            out.failure = 1;
            out.text = "Querschnittsteile sind nicht miteinander verbunden";
            return out;
        }
    }

    out.walls.resize(nWalls);
    std::vector<int> chords;
    for (int w = 0; w < nWalls; ++w) {
        const MidlineWall& wall = model.walls[w];
        if (inTree[w]) {
            const int child = parentWall[wall.a] == w ? wall.a : wall.b;
            out.walls[w].end0 = child;
            out.walls[w].end1 = parent[child];
        } else {
            out.walls[w].end0 = wall.a;
            out.walls[w].end1 = wall.b;
            chords.push_back(w);
        }
    }
    auto nodeOf = [&](int w, int end) -> const MidlineNode& {
        return model.nodes[end == 0 ? out.walls[w].end0 : out.walls[w].end1];
    };

    // Cells: chord a -> b, then the tree path from b back to a.
    const int nCells = static_cast<int>(chords.size());
    out.cells = nCells;
    std::vector<std::vector<Incidence>> cells(nCells);
    std::vector<double> cellArea(nCells, 0.0);
    for (int c = 0; c < nCells; ++c) {
        const int w = chords[c];
        std::vector<Incidence>& cell = cells[c];
        cell.push_back({w, 1.0});
        int up = out.walls[w].end1;    // b, climbs along wall direction
        int down = out.walls[w].end0;  // a, its path is walked backwards
        std::vector<Incidence> descent;
        while (up != down) {
            if (depth[up] >= depth[down]) {
                cell.push_back({parentWall[up], 1.0});
                up = parent[up];
            } else {
                descent.push_back({parentWall[down], -1.0});
                down = parent[down];
            }
        }
        cell.insert(cell.end(), descent.rbegin(), descent.rend());
        // Signed area (shoelace) along the cell's direction.
        double twiceArea = 0.0;
        for (const Incidence& in : cell) {
            const MidlineNode& p = nodeOf(in.wall, in.sign > 0 ? 0 : 1);
            const MidlineNode& q = nodeOf(in.wall, in.sign > 0 ? 1 : 0);
            twiceArea += p.y * q.z - q.y * p.z;
        }
        cellArea[c] = 0.5 * twiceArea;
        if (!(std::fabs(cellArea[c]) > 1e-6 * extent * extent)) {
            out.failure = 2;
            out.text = "Geschlossene Zelle ohne Flaeche im Querschnitt";
            return out;
        }
    }
    std::vector<std::vector<Incidence>> cellsOfWall(nWalls);
    for (int c = 0; c < nCells; ++c)
        for (const Incidence& in : cells[c])
            cellsOfWall[in.wall].push_back({c, in.sign});

    std::vector<double> K(static_cast<std::size_t>(nCells) * nCells, 0.0);
    for (int w = 0; w < nWalls; ++w)
        for (const Incidence& ci : cellsOfWall[w])
            for (const Incidence& cj : cellsOfWall[w])
                K[ci.wall * nCells + cj.wall] += ci.sign * cj.sign * length[w] / model.walls[w].t;

    // Bredt flows for unit twist.
    std::vector<double> qCell(nCells);
    for (int c = 0; c < nCells; ++c)
        qCell[c] = 2.0 * cellArea[c];
    if (nCells > 0 && !solveSymmetric(K, qCell, nCells)) {
        out.failure = 2;
        out.text = "Geschlossene Zellen des Querschnitts sind entartet";
        return out;
    }
    std::vector<double> qWall(nWalls, 0.0);
    for (int w = 0; w < nWalls; ++w)
        for (const Incidence& ci : cellsOfWall[w])
            qWall[w] += ci.sign * qCell[ci.wall];
    for (int c = 0; c < nCells; ++c)
        out.ItCells += 2.0 * cellArea[c] * qCell[c];
    for (int w = 0; w < nWalls; ++w)
        out.ItOpen += length[w] * std::pow(model.walls[w].t, 3) / 3.0;

    // Mid-line area values (gross thickness), for the shear centre.
    double Am = 0.0, Sym = 0.0, Szm = 0.0;
    for (int w = 0; w < nWalls; ++w) {
        const MidlineNode& p = nodeOf(w, 0);
        const MidlineNode& q = nodeOf(w, 1);
        const double dA = model.walls[w].t * length[w];
        Am += dA;
        Sym += dA * 0.5 * (p.z + q.z);
        Szm += dA * 0.5 * (p.y + q.y);
    }
    const double yP = Szm / Am, zP = Sym / Am;
    double Iym = 0.0, Izm = 0.0, Iyzm = 0.0;
    for (int w = 0; w < nWalls; ++w) {
        const double y0 = nodeOf(w, 0).y - yP, y1 = nodeOf(w, 1).y - yP;
        const double z0 = nodeOf(w, 0).z - zP, z1 = nodeOf(w, 1).z - zP;
        const double t = model.walls[w].t, l = length[w];
        Iym += productIntegral(z0, z1, z0, z1, t, l);
        Izm += productIntegral(y0, y1, y0, y1, t, l);
        Iyzm += productIntegral(y0, y1, z0, z1, t, l);
    }

    // Sectorial coordinate about the pole P (the mid-line centroid), node by
    // node from the root: omega(end 1) - omega(end 0) = rho l - q l / t.
    std::vector<double> omegaP(nNodes, 0.0);
    for (int n : order) {
        if (parentWall[n] < 0)
            continue;
        const int w = parentWall[n];
        const MidlineNode& p = nodeOf(w, 0);
        const MidlineNode& q = nodeOf(w, 1);
        const double lever = (p.y - yP) * (q.z - p.z) - (p.z - zP) * (q.y - p.y);
        const double increase = lever - qWall[w] * length[w] / model.walls[w].t;
        omegaP[n] = omegaP[parent[n]] - increase;
    }
    double Iwy = 0.0, Iwz = 0.0;
    for (int w = 0; w < nWalls; ++w) {
        const double w0 = omegaP[out.walls[w].end0], w1 = omegaP[out.walls[w].end1];
        const double y0 = nodeOf(w, 0).y - yP, y1 = nodeOf(w, 1).y - yP;
        const double z0 = nodeOf(w, 0).z - zP, z1 = nodeOf(w, 1).z - zP;
        Iwy += productIntegral(w0, w1, y0, y1, model.walls[w].t, length[w]);
        Iwz += productIntegral(w0, w1, z0, z1, model.walls[w].t, length[w]);
    }
    const double Dm = Iym * Izm - Iyzm * Iyzm;
    double dy = 0.0, dz = 0.0;
    if (Dm > 1e-30 * std::max(1.0, Iym * Izm) && Dm > 0.0) {
        dy = (Izm * Iwz - Iyzm * Iwy) / Dm;
        dz = (Iyzm * Iwz - Iym * Iwy) / Dm;
    }
    out.yM = yP + dy;
    out.zM = zP + dz;
    std::vector<double> omega(nNodes, 0.0);
    for (int n = 0; n < nNodes; ++n)
        omega[n] = omegaP[n] - dy * (model.nodes[n].z - zP) + dz * (model.nodes[n].y - yP);
    double meanOmega = 0.0;
    for (int w = 0; w < nWalls; ++w)
        meanOmega += model.walls[w].t * length[w] * 0.5 * (omega[out.walls[w].end0] + omega[out.walls[w].end1]);
    meanOmega /= Am;
    for (double& value : omega)
        value -= meanOmega;
    double scaleOmega = 0.0;
    for (int w = 0; w < nWalls; ++w) {
        const double w0 = omega[out.walls[w].end0], w1 = omega[out.walls[w].end1];
        out.Iom += productIntegral(w0, w1, w0, w1, model.walls[w].t, length[w]);
        scaleOmega = std::max({scaleOmega, std::fabs(w0), std::fabs(w1)});
    }
    // Round-off of a section without warping (omega zero in theory: every
    // wall through one point, or a circle) gives noise of the order 1e-12 of
    // the square of the section's size.
    const double omegaNoise = 1e-9 * extent * extent;
    if (scaleOmega < omegaNoise) {
        std::fill(omega.begin(), omega.end(), 0.0);
        out.Iom = 0.0;
    }

    // Static moments of f = z, y (exact centroid) and omega along the walls.
    const int nf = 3;
    std::vector<double> f0(nWalls * nf), f1(nWalls * nf);
    for (int w = 0; w < nWalls; ++w) {
        f0[w * nf + 0] = nodeOf(w, 0).z - area.zc;
        f1[w * nf + 0] = nodeOf(w, 1).z - area.zc;
        f0[w * nf + 1] = nodeOf(w, 0).y - area.yc;
        f1[w * nf + 1] = nodeOf(w, 1).y - area.yc;
        f0[w * nf + 2] = omega[out.walls[w].end0];
        f1[w * nf + 2] = omega[out.walls[w].end1];
    }
    std::vector<double> S0(nWalls * nf, 0.0), S1(nWalls * nf, 0.0);
    for (int k = 0; k < nf; ++k) {
        std::vector<double> inflow(nNodes, 0.0);
        for (int w : chords) {
            S0[w * nf + k] = 0.0;
            S1[w * nf + k] = model.walls[w].tNet * length[w] * 0.5 * (f0[w * nf + k] + f1[w * nf + k]);
            inflow[out.walls[w].end1] += S1[w * nf + k];
        }
        for (auto it = order.rbegin(); it != order.rend(); ++it) {
            const int n = *it;
            const int w = parentWall[n];
            if (w < 0)
                continue;
            S0[w * nf + k] = inflow[n];
            S1[w * nf + k] = inflow[n] + model.walls[w].tNet * length[w] * 0.5 * (f0[w * nf + k] + f1[w * nf + k]);
            inflow[parent[n]] += S1[w * nf + k];
        }
        if (nCells > 0) {
            // integral of S / t along the wall: S linear start plus the
            // integral of the linear f: S0 l + tNet l^2 (f0/3 + f1/6).
            std::vector<double> x(nCells, 0.0);
            for (int w = 0; w < nWalls; ++w) {
                const double l = length[w];
                const double integral = (S0[w * nf + k] * l + model.walls[w].tNet * l * l *
                                        (f0[w * nf + k] / 3.0 + f1[w * nf + k] / 6.0)) / model.walls[w].t;
                for (const Incidence& ci : cellsOfWall[w])
                    x[ci.wall] -= ci.sign * integral;
            }
            solveSymmetric(K, x, nCells);
            for (int w = 0; w < nWalls; ++w) {
                double circulation = 0.0;
                for (const Incidence& ci : cellsOfWall[w])
                    circulation += ci.sign * x[ci.wall];
                S0[w * nf + k] += circulation;
                S1[w * nf + k] += circulation;
            }
        }
    }

    // Shear flow integrals with three-point Gauss quadrature (the integrand
    // is of degree four in s).
    const double gx[3] = {0.5 - 0.5 * std::sqrt(0.6), 0.5, 0.5 + 0.5 * std::sqrt(0.6)};
    const double gw[3] = {5.0 / 18.0, 8.0 / 18.0, 5.0 / 18.0};
    for (int w = 0; w < nWalls; ++w) {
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
        if (!(wall.tNet > 0.0))
            continue;
        const double l = length[w];
        for (int g = 0; g < 3; ++g) {
            const double s = gx[g] * l;
            auto S = [&](int k) {
                const double a = f0[w * nf + k], b = f1[w * nf + k];
                return S0[w * nf + k] + wall.tNet * (a * s + (b - a) * s * s / (2.0 * l));
            };
            const double Sy = S(0), Sz = S(1);
            const double qz = area.Iz * Sy - area.Iyz * Sz;
            const double qy = area.Iy * Sz - area.Iyz * Sy;
            out.shearIntegralZ += gw[g] * l * qz * qz / wall.tNet;
            out.shearIntegralY += gw[g] * l * qy * qy / wall.tNet;
        }
    }
    out.ok = true;
    return out;
}

}  // namespace kernels
