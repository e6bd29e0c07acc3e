// Section values of one cross-section from its items.
//
// Area, centroid and second moments come from the exact outlines of the items
// (rolled shapes with their radii and sloped flanges), less the holes. Shear
// centre, warping constant, sectorial coordinate, static moments and shear
// areas come from thin-walled theory on the mid-line model of all items
// joined where they meet. The torsion constant is the sum of the items' own
// values (rolled open shapes with their fillets, tubes closed) plus the
// circulating flow of the cells that the items form together.
//
// Joints of the mid-line model: the free end of a plate that stands on the
// face of another item (within half that item's thickness of its mid-line)
// is drawn onto that mid-line; a plate in line with another, end to end, is
// butt-jointed; a plate lying flat on another is tied to it at the middle of
// their contact by a link without area or stiffness of its own (stacked
// plates are not taken as one thicker plate). Items whose areas overlap are
// refused.
//
// Section type: a single item gives its own type (0 plate, 1..7 rolled);
// plates only give 20 a doubly symmetric I (web with two equal flanges, each
// met at its centre), 21 an I with unequal flanges, 22 a channel (two flanges
// met at their ends on one side), 25 a closed section, else 24; plates mixed
// with rolled shapes give 45 when closed, else 44.
#include "kernels/section_values/section_values.h"

#include "kernels/section_values/section_shapes.h"
#include "kernels/section_values/thin_walled.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace kernels {

namespace {

constexpr double pi = std::numbers::pi;

Point place(const Point& p, const DqsTeil& item)
{
    const double a = item.winkel * pi / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    return {item.y + p.y * c - p.z * s, item.z + p.y * s + p.z * c};
}

Point turn(const Point& p, const DqsTeil& item)
{
    const double a = item.winkel * pi / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    return {p.y * c - p.z * s, p.y * s + p.z * c};
}

double wallLength(const MidlineModel& m, int w)
{
    const MidlineNode& a = m.nodes[m.walls[w].a];
    const MidlineNode& b = m.nodes[m.walls[w].b];
    return std::hypot(b.y - a.y, b.z - a.z);
}

// Splits wall w at distance s from its node a; the new wall (new node to the
// old node b) follows w in the wall list. Returns the new node.
int splitWall(MidlineModel& m, int w, double s)
{
    const MidlineWall old = m.walls[w];
    const MidlineNode& a = m.nodes[old.a];
    const MidlineNode& b = m.nodes[old.b];
    const double f = s / wallLength(m, w);
    m.nodes.push_back({a.y + (b.y - a.y) * f, a.z + (b.z - a.z) * f});
    const int n = static_cast<int>(m.nodes.size()) - 1;
    m.walls[w].b = n;
    MidlineWall piece = old;
    piece.a = n;
    m.walls.insert(m.walls.begin() + w + 1, piece);
    return n;
}

// Nearest point of wall w to p: distance, parameter along the wall from a.
struct Projection {
    double distance = std::numeric_limits<double>::infinity();
    double s = 0.0;
    double length = 0.0;
};

Projection project(const MidlineModel& m, int w, double py, double pz)
{
    const MidlineNode& a = m.nodes[m.walls[w].a];
    const MidlineNode& b = m.nodes[m.walls[w].b];
    Projection r;
    r.length = wallLength(m, w);
    const double ey = (b.y - a.y) / r.length, ez = (b.z - a.z) / r.length;
    r.s = (py - a.y) * ey + (pz - a.z) * ez;
    const double sc = std::clamp(r.s, 0.0, r.length);
    r.distance = std::hypot(a.y + ey * sc - py, a.z + ez * sc - pz);
    return r;
}

// Takes the interval [s - d/2, s + d/2] around the projection s of `centre`
// out of wall w (clipped to the wall): that piece keeps its stiffness but no
// area (tNet 0).
void cutWall(MidlineModel& m, int w, const Point& centre, double diameter)
{
    const Projection p = project(m, w, centre.y, centre.z);
    const double s1 = std::max(0.0, p.s - diameter / 2);
    const double s2 = std::min(p.length, p.s + diameter / 2);
    if (!(s2 - s1 > 1e-12 * p.length))
        return;
    if (s1 > 1e-12 * p.length) {
        splitWall(m, w, s1);
        ++w;
    }
    const double rest = s2 - s1;
    if (rest < wallLength(m, w) * (1.0 - 1e-12))
        splitWall(m, w, rest);
    m.walls[w].tNet = 0.0;
}

// Takes the hole's width out of the item's mid-line: out of the wall nearest
// to the hole's centre and, where that wall is a piece of a plate of several
// pieces in line (a sloped flange), out of every piece the hole reaches.
void cutHole(MidlineModel& m, const HoleCut& cut)
{
    int best = -1;
    Projection pb;
    for (int w = 0; w < static_cast<int>(m.walls.size()); ++w) {
        const Projection p = project(m, w, cut.centre.y, cut.centre.z);
        if (p.distance < pb.distance - 1e-12) {
            pb = p;
            best = w;
        }
    }
    if (best < 0)
        return;
    const int plate = m.walls[best].plate;
    // from the last wall back, so that splitting keeps the earlier indices
    for (int w = static_cast<int>(m.walls.size()) - 1; w >= 0; --w)
        if (w == best || (plate >= 0 && m.walls[w].plate == plate))
            cutWall(m, w, cut.centre, cut.diameter);
}

struct ItemModel {
    int type = 0;
    ItemShape shape;
    int firstNode = 0, firstWall = 0, nWalls = 0;
};

// A joint where the free end of one item meets another item.
struct Joint {
    int item = 0;       // the item whose free end it is
    int other = 0;      // the item it meets
    double f = 0.0;     // where along that item's plate (0..1 of the wall)
};

// Joins the items' mid-lines: a free end that lies on another item's wall
// (within half that wall's thickness, coming at it at an angle) is moved onto
// that wall; a plate lying flat on another is tied to it at the middle of
// their overlap by a link wall without area.
void joinItems(MidlineModel& m, std::vector<int>& wallItem, std::vector<Joint>& joints, int nItems)
{
    auto degreeOf = [&](int node) {
        int d = 0;
        for (const MidlineWall& w : m.walls)
            d += (w.a == node) + (w.b == node);
        return d;
    };
    std::vector<std::vector<bool>> joined(nItems, std::vector<bool>(nItems, false));
    for (int w0 = 0; w0 < static_cast<int>(m.walls.size()); ++w0) {
        for (int end = 0; end < 2; ++end) {
            const int node = end == 0 ? m.walls[w0].a : m.walls[w0].b;
            if (degreeOf(node) != 1)
                continue;
            const int item = wallItem[w0];
            const MidlineNode p = m.nodes[node];
            const MidlineNode q = m.nodes[end == 0 ? m.walls[w0].b : m.walls[w0].a];
            const double own = std::hypot(p.y - q.y, p.z - q.z);
            const double dy = (p.y - q.y) / own, dz = (p.z - q.z) / own;
            int best = -1;
            Projection pb;
            for (int w = 0; w < static_cast<int>(m.walls.size()); ++w) {
                if (wallItem[w] == item)
                    continue;
                const Projection pr = project(m, w, p.y, p.z);
                const double reach = m.walls[w].t / 2 + 1e-6 + 1e-6 * pr.length;
                const double along = 1e-9 + 1e-9 * pr.length;  // the end must face the wall
                if (pr.s < -along || pr.s > pr.length + along || pr.distance > reach ||
                    pr.distance >= pb.distance)
                    continue;
                const MidlineNode& a = m.nodes[m.walls[w].a];
                const MidlineNode& b = m.nodes[m.walls[w].b];
                const double sinAngle = std::fabs(dy * (b.z - a.z) - dz * (b.y - a.y)) / pr.length;
                const bool butt = pr.distance <= along && (pr.s <= along || pr.s >= pr.length - along);
                if (sinAngle < 0.1 && !butt)
                    continue;  // flat on it: tied below (in line and end to end: a butt joint)
                best = w;
                pb = pr;
            }
            if (best < 0)
                continue;
            const int other = wallItem[best];
            // Meet the other wall at its node when the point lies at it. When
            // the other plate runs on past this plate's mid-line by no more
            // than half this plate's thickness (a flange covering the web's
            // thickness at a corner), its free end is drawn back onto the
            // mid-line: the corner of a mid-line model has no stub. Else the
            // wall is split at the point.
            int target = -1;
            const double at = 1e-9 + 1e-9 * pb.length;
            const double stub = m.walls[w0].t / 2 + at;
            const double s = std::clamp(pb.s, 0.0, pb.length);
            const int wa = m.walls[best].a, wb = m.walls[best].b;
            const MidlineNode foot{m.nodes[wa].y + (m.nodes[wb].y - m.nodes[wa].y) * s / pb.length,
                                   m.nodes[wa].z + (m.nodes[wb].z - m.nodes[wa].z) * s / pb.length};
            if (s <= at)
                target = wa;
            else if (pb.length - s <= at)
                target = wb;
            else if (s <= stub && degreeOf(wa) == 1) {
                target = wa;
                m.nodes[wa] = foot;
            } else if (pb.length - s <= stub && degreeOf(wb) == 1) {
                target = wb;
                m.nodes[wb] = foot;
            } else {
                target = splitWall(m, best, s);
                wallItem.insert(wallItem.begin() + best + 1, other);
                if (best < w0)
                    ++w0;
            }
            joints.push_back({item, other, target == wa ? 0.0 : target == wb ? 1.0 : s / pb.length});
            for (MidlineWall& w : m.walls) {
                if (w.a == node)
                    w.a = target;
                if (w.b == node)
                    w.b = target;
            }
            joined[item][other] = joined[other][item] = true;
        }
    }
    // Plates lying flat on one another.
    for (int wi = 0; wi < static_cast<int>(m.walls.size()); ++wi) {
        for (int wj = 0; wj < static_cast<int>(m.walls.size()); ++wj) {
            const int i = wallItem[wi], j = wallItem[wj];
            if (i < 0 || j < 0 || i >= j || joined[i][j])
                continue;
            const MidlineNode a = m.nodes[m.walls[wi].a];
            const MidlineNode b = m.nodes[m.walls[wi].b];
            const MidlineNode c = m.nodes[m.walls[wj].a];
            const MidlineNode d = m.nodes[m.walls[wj].b];
            const double li = wallLength(m, wi), lj = wallLength(m, wj);
            const double ey = (b.y - a.y) / li, ez = (b.z - a.z) / li;
            // Flat on each other: at most the small angle below which a free
            // end counts as lying on a wall (a plate on the outer face of a
            // sloped flange, whose mid-line runs at half the flange slope),
            // the mid-lines at the middle of the overlap no farther apart
            // than the half thicknesses.
            const double sinAngle = std::fabs(ey * (d.z - c.z) - ez * (d.y - c.y)) / lj;
            if (sinAngle >= 0.1)
                continue;
            const double sc = (c.y - a.y) * ey + (c.z - a.z) * ez;
            const double sd = (d.y - a.y) * ey + (d.z - a.z) * ez;
            const double lo = std::max(0.0, std::min(sc, sd)), hi = std::min(li, std::max(sc, sd));
            if (hi - lo < 1e-6)
                continue;
            const double mid = 0.5 * (lo + hi);
            const Point contact{a.y + ey * mid, a.z + ez * mid};
            const double gap = project(m, wj, contact.y, contact.z).distance;
            if (gap > (m.walls[wi].t + m.walls[wj].t) / 2 + 1e-6 || gap < 1e-9)
                continue;
            // The node of wall w nearest to the contact point, splitting the
            // wall there unless it is at one of its ends.
            auto nodeAt = [&](int w, double s, bool& split) {
                const double l = wallLength(m, w);
                split = false;
                if (s <= 1e-9 * l)
                    return m.walls[w].a;
                if (s >= l * (1 - 1e-9))
                    return m.walls[w].b;
                split = true;
                const int n = splitWall(m, w, s);
                wallItem.insert(wallItem.begin() + w + 1, wallItem[w]);
                return n;
            };
            bool split = false;
            const int n1 = nodeAt(wi, mid, split);
            const int wjNow = (split && wj > wi) ? wj + 1 : wj;
            const Projection pj = project(m, wjNow, contact.y, contact.z);
            const int n2 = nodeAt(wjNow, std::clamp(pj.s, 0.0, pj.length), split);
            // The link only ties the plates' deformation together; it has no
            // area and a vanishing stiffness of its own.
            m.walls.push_back({n1, n2, 1e-9 * std::min(m.walls[wi].t, m.walls[wjNow].t), 0.0});
            wallItem.push_back(-1);
            joined[i][j] = joined[j][i] = true;
        }
    }
}

// Area of the part of `subject` inside the convex polygon `clip`
// (Sutherland-Hodgman clipping; the subject may be concave).
double areaInside(const Outline& clip, const Outline& subject)
{
    double signedArea = 0.0;
    for (std::size_t i = 0; i < clip.size(); ++i)
        signedArea += clip[i].y * clip[(i + 1) % clip.size()].z - clip[(i + 1) % clip.size()].y * clip[i].z;
    const double sense = signedArea >= 0.0 ? 1.0 : -1.0;
    Outline poly = subject;
    for (std::size_t i = 0; i < clip.size() && !poly.empty(); ++i) {
        const Point& a = clip[i];
        const Point& b = clip[(i + 1) % clip.size()];
        auto side = [&](const Point& p) { return sense * ((b.y - a.y) * (p.z - a.z) - (b.z - a.z) * (p.y - a.y)); };
        Outline out;
        for (std::size_t k = 0; k < poly.size(); ++k) {
            const Point& p = poly[k];
            const Point& q = poly[(k + 1) % poly.size()];
            const double sp = side(p), sq = side(q);
            if (sp >= 0.0)
                out.push_back(p);
            if ((sp >= 0.0) != (sq >= 0.0)) {
                const double f = sp / (sp - sq);
                out.push_back({p.y + (q.y - p.y) * f, p.z + (q.z - p.z) * f});
            }
        }
        poly = std::move(out);
    }
    return poly.size() < 3 ? 0.0 : polygonIntegrals(poly).A;
}

bool fail(DqsFehler& fehler, int code, int item, std::string text)
{
    fehler.code = code;
    fehler.teil = item;
    fehler.text = std::move(text);
    return false;
}

bool finite(double x) { return std::isfinite(x); }

// The plate of a shape that a hole code names (as the hole cut reads it).
int holePlate(int type, int code)
{
    switch (type) {
    case 0:
    case 4:
        return 0;
    case 3:
        return code == 2 ? 2 : 1;
    case 6:
        return code == 1 ? 1 : 2;
    default:
        return code == 2 || code == 3 ? code : 1;
    }
}

// Section type of a section of several plates from how they meet.
std::uint16_t weldedType(const std::vector<ItemModel>& items, const std::vector<Joint>& joints,
                         const DqsTeil* teile, DqsErgebnis& aus)
{
    if (items.size() != 3 || joints.size() != 2)
        return 24;
    const int web = joints[0].item;
    if (joints[1].item != web || joints[0].other == joints[1].other)
        return 24;
    const int f1 = joints[0].other, f2 = joints[1].other;
    const auto centred = [&](const Joint& j) { return std::fabs(j.f - 0.5) < 1e-3; };
    const auto atEnd = [&](const Joint& j) { return j.f < 1e-3 || j.f > 1 - 1e-3; };
    // Upper flange: the one with the smaller z.
    const bool firstUpper = teile[f1].z <= teile[f2].z;
    const int up = firstUpper ? f1 : f2, low = firstUpper ? f2 : f1;
    if (centred(joints[0]) && centred(joints[1])) {
        aus.b1 = teile[up].v[15];
        aus.t1 = teile[up].v[18];
        aus.b2 = teile[low].v[15];
        aus.t2 = teile[low].v[18];
        aus.hw = teile[web].v[15];
        aus.s = teile[web].v[18];
        const bool equal = std::fabs(aus.b1 - aus.b2) < 1e-9 && std::fabs(aus.t1 - aus.t2) < 1e-9;
        return equal ? 20 : 21;
    }
    if (atEnd(joints[0]) && atEnd(joints[1])) {
        aus.b1 = teile[up].v[15];
        aus.t1 = teile[up].v[18];
        aus.b2 = teile[low].v[15];
        aus.t2 = teile[low].v[18];
        aus.hw = teile[web].v[15];
        aus.s = teile[web].v[18];
        return 22;
    }
    return 24;
}

// One piece of a plate segment: a wall of the mid-line model, run along its
// own direction (end 0 to end 1) or against it.
struct Piece {
    int wall = 0;
    bool forward = true;
};

// Values at the start (e = 0) or end (e = 1) of a piece, in the direction the
// segment runs. The static moments give the shear flow in the direction of s
// and change sign with it; omega is a coordinate and does not.
struct PieceEnd {
    int node = 0;
    double omega = 0.0;
    double S[3] = {};  // Sy, Sz, Somega
};

PieceEnd pieceEnd(const ThinWalledValues& tw, const Piece& p, int e)
{
    const WallValues& v = tw.walls[p.wall];
    const int k = p.forward ? e : 1 - e;
    const double sign = p.forward ? 1.0 : -1.0;
    PieceEnd out;
    out.node = k == 0 ? v.end0 : v.end1;
    out.omega = v.omega[k];
    out.S[0] = sign * v.Sy[k];
    out.S[1] = sign * v.Sz[k];
    out.S[2] = sign * v.Somega[k];
    return out;
}

std::vector<Piece> reversed(const std::vector<Piece>& chain)
{
    std::vector<Piece> out(chain.rbegin(), chain.rend());
    for (Piece& p : out)
        p.forward = !p.forward;
    return out;
}

// The plates of the mid-line model as chains of pieces: the walls of one
// plate of one item (the pieces between holes and under them, the pieces of
// a tapered plate) that follow one another through nodes where no other wall
// meets. A node where another plate meets ends the chain, so the static
// moments are continuous along every chain. Chains come in the order of
// their first wall; each runs in the direction of that wall.
std::vector<std::vector<Piece>> plateChains(const MidlineModel& m, const std::vector<int>& wallItem,
                                            const ThinWalledValues& tw)
{
    const int nWalls = static_cast<int>(m.walls.size());
    std::vector<std::vector<int>> wallsAt(m.nodes.size());
    for (int w = 0; w < nWalls; ++w) {
        wallsAt[m.walls[w].a].push_back(w);
        wallsAt[m.walls[w].b].push_back(w);
    }
    auto samePlate = [&](int u, int w) {
        return wallItem[u] >= 0 && wallItem[u] == wallItem[w] && m.walls[u].plate >= 0 &&
               m.walls[u].plate == m.walls[w].plate;
    };
    // The piece that continues wall w through node n, -1 where the plate ends.
    auto following = [&](int w, int n) {
        if (wallsAt[n].size() != 2)
            return -1;
        const int u = wallsAt[n][0] == w ? wallsAt[n][1] : wallsAt[n][0];
        return u != w && samePlate(u, w) ? u : -1;
    };
    std::vector<bool> used(nWalls, false);
    std::vector<std::vector<Piece>> chains;
    for (int w0 = 0; w0 < nWalls; ++w0) {
        if (used[w0])
            continue;
        used[w0] = true;
        std::vector<Piece> chain{{w0, true}};
        int w = w0, n = tw.walls[w0].end1, u = -1;
        while ((u = following(w, n)) >= 0 && !used[u]) {
            const bool forward = tw.walls[u].end0 == n;
            chain.push_back({u, forward});
            used[u] = true;
            n = forward ? tw.walls[u].end1 : tw.walls[u].end0;
            w = u;
        }
        std::vector<Piece> before;
        w = w0;
        n = tw.walls[w0].end0;
        while ((u = following(w, n)) >= 0 && !used[u]) {
            const bool forward = tw.walls[u].end1 == n;
            before.push_back({u, forward});
            used[u] = true;
            n = forward ? tw.walls[u].end0 : tw.walls[u].end1;
            w = u;
        }
        chain.insert(chain.begin(), before.rbegin(), before.rend());
        chains.push_back(std::move(chain));
    }
    return chains;
}

// The value of f = z - zs, y - ys, omega (k = 0, 1, 2) at a node.
double fAt(const MidlineModel& m, const AreaValues& av, int node, double omega, int k)
{
    return k == 0 ? m.nodes[node].z - av.zc : k == 1 ? m.nodes[node].y - av.yc : omega;
}

// How far the static moments that a user of the segment rebuilds along it -
// from the start value, growing with the segment's thickness t by
// t * integral(f ds) with f linear between the segment's ends - fall short
// of the net section's exact values: the largest shortfall in the direction
// of the exact value, relative to the largest static moment of its kind in
// the section (scale). Over a hole the rebuild counts the hole's strip as
// material, so beyond it the two differ by t d f at the hole.
double rebuildShortfall(const MidlineModel& m, const AreaValues& av, const ThinWalledValues& tw,
                        const std::vector<Piece>& chain, double t, const double scale[3])
{
    const PieceEnd a = pieceEnd(tw, chain.front(), 0);
    const PieceEnd b = pieceEnd(tw, chain.back(), 1);
    double L = 0.0;
    for (const Piece& p : chain)
        L += wallLength(m, p.wall);
    double worst = 0.0, s0 = 0.0;
    for (const Piece& p : chain) {
        const PieceEnd e0 = pieceEnd(tw, p, 0), e1 = pieceEnd(tw, p, 1);
        const double l = wallLength(m, p.wall), tNet = m.walls[p.wall].tNet;
        const int samples = 8;
        for (int i = 0; i <= samples; ++i) {
            const double sigma = l * i / samples, s = s0 + sigma;
            for (int k = 0; k < 3; ++k) {
                if (!(scale[k] > 0.0))
                    continue;
                const double f0 = fAt(m, av, e0.node, e0.omega, k), f1 = fAt(m, av, e1.node, e1.omega, k);
                const double exact = e0.S[k] + tNet * (f0 * sigma + (f1 - f0) * sigma * sigma / (2.0 * l));
                const double fa = fAt(m, av, a.node, a.omega, k), fb = fAt(m, av, b.node, b.omega, k);
                const double fs = fa + (fb - fa) * s / L;
                const double rebuilt = a.S[k] + t * (fs + fa) / 2.0 * s;
                const double shortfall = exact >= 0.0 ? exact - rebuilt : rebuilt - exact;
                worst = std::max(worst, shortfall / scale[k]);
            }
        }
        s0 += l;
    }
    return worst;
}

// The plate segments of the output: one per plate chain (see the segment
// record in section_values.h), of the plate's gross (for a tapered plate its
// mean) thickness, its end values the exact ones of the net section. A link
// between plates lying flat on one another has no area: thickness 0.
// Direction: a plate with one free end starts there (static moments 0); a
// holed plate between two joints or with two free ends runs in the direction
// in which the rebuild across its holes falls short least (the safe side:
// for a web hole below the neutral axis from the lower flange upwards).
std::vector<DqsSegment> plateSegments(const MidlineModel& m, const std::vector<int>& wallItem,
                                      const AreaValues& av, const ThinWalledValues& tw)
{
    std::vector<int> degree(m.nodes.size(), 0);
    for (const MidlineWall& w : m.walls) {
        ++degree[w.a];
        ++degree[w.b];
    }
    double scale[3] = {};
    for (const WallValues& v : tw.walls)
        for (int e = 0; e < 2; ++e) {
            scale[0] = std::max(scale[0], std::fabs(v.Sy[e]));
            scale[1] = std::max(scale[1], std::fabs(v.Sz[e]));
            scale[2] = std::max(scale[2], std::fabs(v.Somega[e]));
        }
    std::vector<DqsSegment> segments;
    for (std::vector<Piece> chain : plateChains(m, wallItem, tw)) {
        const bool link = wallItem[chain.front().wall] < 0;
        double tl = 0.0, L = 0.0;
        bool holed = false, uniform = true;
        for (const Piece& p : chain) {
            const MidlineWall& wall = m.walls[p.wall];
            const double l = wallLength(m, p.wall);
            tl += wall.t * l;
            L += l;
            holed = holed || wall.tNet < wall.t;
            uniform = uniform && wall.t == m.walls[chain.front().wall].t;
        }
        const double t = link ? 0.0 : uniform ? m.walls[chain.front().wall].t : tl / L;
        if (!link) {
            const bool startFree = degree[pieceEnd(tw, chain.front(), 0).node] == 1;
            const bool endFree = degree[pieceEnd(tw, chain.back(), 1).node] == 1;
            if (endFree && !startFree) {
                chain = reversed(chain);
            } else if (holed && startFree == endFree) {
                const std::vector<Piece> other = reversed(chain);
                if (rebuildShortfall(m, av, tw, other, t, scale) <
                    rebuildShortfall(m, av, tw, chain, t, scale) - 1e-12)
                    chain = other;
            }
        }
        const PieceEnd a = pieceEnd(tw, chain.front(), 0);
        const PieceEnd b = pieceEnd(tw, chain.back(), 1);
        DqsSegment seg;
        seg.o = 0;
        seg.t = t;
        seg.y[0] = m.nodes[a.node].y;
        seg.z[0] = m.nodes[a.node].z;
        seg.y[1] = m.nodes[b.node].y;
        seg.z[1] = m.nodes[b.node].z;
        seg.omega[0] = a.omega;
        seg.omega[1] = b.omega;
        seg.Sy[0] = a.S[0];
        seg.Sy[1] = b.S[0];
        seg.Sz[0] = a.S[1];
        seg.Sz[1] = b.S[1];
        seg.Somega[0] = a.S[2];
        seg.Somega[1] = b.S[2];
        segments.push_back(seg);
    }
    return segments;
}

bool sectionValues(const DqsKopf& kopf, DqsErgebnis& aus, DqsFehler& fehler)
{
    if (kopf.nTeile == 0 || kopf.teile == nullptr)
        return fail(fehler, dqs_keine_teile, -1, "Querschnitt ohne Teile");
    const int nItems = kopf.nTeile;
    std::vector<ItemModel> items(nItems);
    AreaIntegrals area;
    std::vector<Point> outlinePoints;
    MidlineModel model;
    std::vector<int> wallItem;
    std::vector<std::vector<Outline>> placedSolids(nItems), placedVoids(nItems);
    double itTotal = 0.0;
    // The area integrals are taken about the first item's placement point
    // (small coordinates, no cancellation far from the origin).
    const Point ref{kopf.teile[0].y, kopf.teile[0].z};
    auto relative = [&](const Point& p) { return Point{p.y - ref.y, p.z - ref.z}; };
    double tubeCells = 0.0;

    for (int i = 0; i < nItems; ++i) {
        const DqsTeil& item = kopf.teile[i];
        if (item.typ > 7)
            return fail(fehler, dqs_teiltyp, i, "Teiltyp groesser als 7");
        if (!finite(item.y) || !finite(item.z) || !finite(item.winkel))
            return fail(fehler, dqs_abmessung, i, "Lage des Teils ist keine Zahl");
        for (double value : item.v)
            if (!finite(value))
                return fail(fehler, dqs_abmessung, i, "Abmessung des Teils ist keine Zahl");
        ItemModel& im = items[i];
        im.type = item.typ;
        std::string text;
        if (!itemShape(item.typ, item.v, im.shape, text))
            return fail(fehler, dqs_abmessung, i, text);
        if (item.nLoecher > 0 && item.loecher == nullptr)
            return fail(fehler, dqs_loch, i, "Lochliste fehlt");

        // Place the item: exact area and outline.
        for (const Outline& o : im.shape.solids) {
            Outline placed, absolute;
            for (const Point& p : o) {
                placed.push_back(relative(place(p, item)));
                absolute.push_back(place(p, item));
            }
            area.add(polygonIntegrals(placed), 1.0);
            outlinePoints.insert(outlinePoints.end(), absolute.begin(), absolute.end());
            placedSolids[i].push_back(std::move(absolute));
        }
        for (const Outline& o : im.shape.voids) {
            Outline placed, absolute;
            for (const Point& p : o) {
                placed.push_back(relative(place(p, item)));
                absolute.push_back(place(p, item));
            }
            area.add(polygonIntegrals(placed), -1.0);
            placedVoids[i].push_back(std::move(absolute));
        }
        if (im.shape.ring) {
            area.add(ringIntegrals(item.y - ref.y, item.z - ref.z, im.shape.ringRo, im.shape.ringRi), 1.0);
            const double ro = im.shape.ringRo;
            for (const Point& p : std::vector<Point>{{-ro, 0}, {ro, 0}, {0, -ro}, {0, ro}})
                outlinePoints.push_back({item.y + p.y, item.z + p.z});
        }
        MidlineModel local = im.shape.midline;
        for (MidlineNode& n : local.nodes) {
            const Point p = place({n.y, n.z}, item);
            n.y = p.y;
            n.z = p.z;
        }
        // Every wall of the item's own mid-line is one plate; the pieces a hole
        // cuts out of it keep its number and come back as one segment.
        for (int w = 0; w < static_cast<int>(local.walls.size()); ++w)
            if (local.walls[w].plate < 0)
                local.walls[w].plate = w;
        // Two holes in one plate must not overlap (their strips would be taken
        // out twice).
        for (int h = 0; h < item.nLoecher; ++h) {
            for (int g = 0; g < h; ++g) {
                const DqsLoch& a = item.loecher[g];
                const DqsLoch& b = item.loecher[h];
                const bool samePlate = holePlate(item.typ, a.code) == holePlate(item.typ, b.code);
                double gap = std::fabs(a.wert1 - b.wert1);
                if (item.typ == 4) {  // positions are angles on the mean circle
                    double turn = std::fmod(gap, 360.0);
                    turn = std::min(turn, 360.0 - turn);
                    gap = turn * pi / 180.0 * (item.v[15] - item.v[17]) / 2;
                }
                if (samePlate && gap < (a.wert2 + b.wert2) / 2 - 1e-9)
                    return fail(fehler, dqs_loch, i, "Loecher ueberschneiden sich");
            }
        }
        for (int h = 0; h < item.nLoecher; ++h) {
            const DqsLoch& hole = item.loecher[h];
            HoleCut cut;
            if (!holeCut(item.typ, item.v, hole.wert1, hole.wert2, hole.code, cut, text))
                return fail(fehler, dqs_loch, i, text);
            Outline placed;
            for (const Point& p : cut.rectangle)
                placed.push_back(relative(place(p, item)));
            area.add(polygonIntegrals(placed), -1.0);
            cut.centre = place(cut.centre, item);
            cut.direction = turn(cut.direction, item);
            cutHole(local, cut);
        }
        if (im.shape.closed) {
            ThinWalledValues alone = analyseMidline(local, AreaValues{item.y, item.z, 1.0, 1.0, 1.0, 0.0});
            if (alone.ok)
                tubeCells += alone.ItCells;
        }
        // A plate alone: the solid rectangle's torsion constant; in a section
        // of several plates each plate counts b t^3 / 3.
        itTotal += nItems == 1 && item.typ == 0 ? rectangleTorsion(item.v[15], item.v[18]) : im.shape.It;
        im.firstNode = static_cast<int>(model.nodes.size());
        im.firstWall = static_cast<int>(model.walls.size());
        im.nWalls = static_cast<int>(local.walls.size());
        for (const MidlineNode& n : local.nodes)
            model.nodes.push_back(n);
        for (MidlineWall w : local.walls) {
            w.a += im.firstNode;
            w.b += im.firstNode;
            model.walls.push_back(w);
            wallItem.push_back(i);
        }
    }

    // Parts must not overlap (their common area would count twice): each
    // plate against every other item.
    for (int i = 0; i < nItems; ++i) {
        if (items[i].type != 0)
            continue;
        for (int j = 0; j < nItems; ++j) {
            if (j == i || (items[j].type == 0 && j < i))
                continue;
            double common = 0.0;
            for (const Outline& o : placedSolids[j])
                common += areaInside(placedSolids[i][0], o);
            for (const Outline& o : placedVoids[j])
                common -= areaInside(placedSolids[i][0], o);
            if (items[j].shape.ring) {
                const DqsTeil& tube = kopf.teile[j];
                const int n = 96;
                for (double radius : {items[j].shape.ringRo, items[j].shape.ringRi}) {
                    // the circle as a polygon of equal area
                    const double r = radius * std::sqrt(2.0 * pi / n / std::sin(2.0 * pi / n));
                    Outline circle;
                    for (int k = 0; k < n; ++k)
                        circle.push_back({tube.y + r * std::cos(2 * pi * k / n), tube.z + r * std::sin(2 * pi * k / n)});
                    common += (radius == items[j].shape.ringRo ? 1.0 : -1.0) * areaInside(placedSolids[i][0], circle);
                }
            }
            const double plateArea = kopf.teile[i].v[15] * kopf.teile[i].v[18];
            if (common > 1e-6 * plateArea)
                return fail(fehler, dqs_ueberschneidung, j, "Querschnittsteile ueberschneiden sich");
        }
    }

    if (!(area.A > 0.0))
        return fail(fehler, dqs_werte, -1, "Querschnittsflaeche nicht positiv");
    AreaValues av;
    av.A = area.A;
    const double yr = area.Sz / area.A, zr = area.Sy / area.A;  // from ref
    av.yc = ref.y + yr;
    av.zc = ref.z + zr;
    av.Iy = area.Iyy - area.A * zr * zr;
    av.Iz = area.Izz - area.A * yr * yr;
    av.Iyz = area.Iyz - area.A * yr * zr;

    std::vector<Joint> joints;
    if (nItems > 1)
        joinItems(model, wallItem, joints, nItems);
    const ThinWalledValues tw = analyseMidline(model, av);
    if (!tw.ok) {
        const int code = tw.failure == 1 ? dqs_nicht_verbunden : tw.failure == 2 ? dqs_zelle : dqs_abmessung;
        return fail(fehler, code, -1, tw.text);
    }

    const double D = av.Iy * av.Iz - av.Iyz * av.Iyz;
    if (!(av.Iy > 0.0) || !(av.Iz > 0.0) || !(D > 1e-12 * av.Iy * av.Iz))
        return fail(fehler, dqs_werte, -1, "Flaechenmomente 2. Grades nicht positiv");

    // Section type and the flange and web dimensions.
    const bool closed = tw.cells > 0;
    if (nItems == 1) {
        aus.typ = items[0].type;
        const ItemShape& s = items[0].shape;
        aus.b1 = s.b1;
        aus.t1 = s.t1;
        aus.b2 = s.b2;
        aus.t2 = s.t2;
        aus.hw = s.hw;
        aus.s = s.s;
    } else {
        bool plates = true;
        for (const ItemModel& im : items)
            plates = plates && im.type == 0;
        if (plates)
            aus.typ = closed ? 25 : weldedType(items, joints, kopf.teile, aus);
        else
            aus.typ = closed ? 45 : 44;
    }

    aus.ys = av.yc;
    aus.zs = av.zc;
    aus.ym = tw.yM - av.yc;
    aus.zm = tw.zM - av.zc;
    aus.A = av.A;
    const double shearCap = 5.0 / 6.0 * av.A;
    aus.Ay = tw.shearIntegralY > 0.0 ? std::min(shearCap, D * D / tw.shearIntegralY) : shearCap;
    aus.Az = tw.shearIntegralZ > 0.0 ? std::min(shearCap, D * D / tw.shearIntegralZ) : shearCap;
    aus.Iy = av.Iy;
    aus.Iz = av.Iz;
    aus.Iyz = av.Iyz;
    const double mean = 0.5 * (av.Iy + av.Iz);
    const double radius = std::hypot(0.5 * (av.Iy - av.Iz), av.Iyz);
    aus.I1 = mean + radius;
    aus.I2 = mean - radius;
    aus.winkel = radius > 1e-12 * mean ? 0.5 * std::atan2(-2.0 * av.Iyz, av.Iy - av.Iz) : 0.0;
    if (aus.winkel <= -pi / 2 + 1e-12)
        aus.winkel += pi;
    aus.It = itTotal + std::max(0.0, tw.ItCells - tubeCells);
    aus.Iom = (nItems == 1 && items[0].type == 4) ? 0.0 : tw.Iom;
    aus.y0 = 0.0;
    aus.z0 = 0.0;
    aus.ymin = aus.zmin = std::numeric_limits<double>::infinity();
    aus.ymax = aus.zmax = -std::numeric_limits<double>::infinity();
    for (const Point& p : outlinePoints) {
        aus.ymin = std::min(aus.ymin, p.y - av.yc);
        aus.ymax = std::max(aus.ymax, p.y - av.yc);
        aus.zmin = std::min(aus.zmin, p.z - av.zc);
        aus.zmax = std::max(aus.zmax, p.z - av.zc);
    }
    if (!(aus.It > 0.0))
        return fail(fehler, dqs_werte, -1, "Torsionstraegheitsmoment nicht positiv");

    const double checked[] = {aus.winkel, aus.ym, aus.zm, aus.Ay, aus.Az, aus.It, aus.Iom,
                              aus.ymin, aus.ymax, aus.zmin, aus.zmax};
    for (double value : checked)
        if (!finite(value))
            return fail(fehler, dqs_werte, -1, "Querschnittswerte nicht berechenbar");

    std::vector<DqsSegment> segments = plateSegments(model, wallItem, av, tw);
    for (const DqsSegment& seg : segments) {
        const double values[] = {seg.t, seg.y[0], seg.y[1], seg.z[0], seg.z[1], seg.omega[0], seg.omega[1],
                                 seg.Sy[0], seg.Sy[1], seg.Sz[0], seg.Sz[1], seg.Somega[0], seg.Somega[1]};
        for (double value : values)
            if (!finite(value))
                return fail(fehler, dqs_werte, -1, "Querschnittswerte nicht berechenbar");
    }
    if (segments.size() > 65535)
        return fail(fehler, dqs_werte, -1, "Zu viele Blechabschnitte");
    aus.segmente = new DqsSegment[segments.size()];
    aus.nSegmente = static_cast<std::uint16_t>(segments.size());
    std::copy(segments.begin(), segments.end(), aus.segmente);
    return true;
}

}  // namespace

int DuenQuerSchnitt(const DqsKopf& kopf, DqsErgebnis& aus, DqsFehler& fehler)
{
    aus = DqsErgebnis{};
    fehler = DqsFehler{};
    if (sectionValues(kopf, aus, fehler))
        return 0;
    DuenQuerSchnittAusFrei(aus);
    return 1;
}

void DuenQuerSchnittAusFrei(DqsErgebnis& aus)
{
    delete[] aus.segmente;
    aus.segmente = nullptr;
    aus.nSegmente = 0;
}

}  // namespace kernels
