// The settlement of the two base edges: the vertical stresses that the
// base forces cause under each edge, sublayer by sublayer down to the
// lowest boundary line, divided by the stiffness modulus of the layer.
#include "wall/calc/settlement.h"

#include <cmath>

#include "incl/kuvicm.h"
#include "incl/kuvikr.h"
#include "wall/calc/scratch_file.h"
#include "wall/model/geometry.h"
#include "wall/plot/plot_primitives.h"
#include "wall/plot/plot_windows.h"

namespace wall {

namespace {

// The failure of a settlement step: its texts in the error window (the
// layer's number in the text's value field), the picture closed, window 0
// cleared, Bi4 = 0, Ifehl = 1.
void settlement_failure(int first, int last, float value = 0.0f) {
  Winerz(first, last, value);
  Graclo(0, 0);
  Winclr(0, 4);
  kuvicm.Bi4 = 0;
  kuvicm.Ifehl = 1;
}

}  // namespace

void Kuvi24() {
  if (kuvicm.Opt(15) == 2) return;
  Sd6000();
  if (kuvicm.Ifehl == 1) return;
  Sd6400();
  Sd6600();
}

void Sd6000() {
  const Kuvicm& m = kuvicm;
  Sd6100(m.Xw0(m.Iwp20), m.Bgry, 1);
  if (m.Ifehl == 1) return;
  Sd6100(m.Xw0(m.Iwp10), m.Bgry, 2);
}

// 1. The height of every boundary line at the edge (the first segment that
//    holds x, ends included).
// 2. The groundwater level there (with groundwater).
// 3. Sublayers of Bv3 from the base down: the layer of a point is the one
//    above the first boundary line at or below it (a point on a line
//    belongs to the layer above it); the division ends above the lowest
//    line; a sublayer that straddles the water level is split there.
// 4. At most 150 points.
void Sd6100(float x, float y, int e) {
  const Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  for (int j = 0; j <= m.Nsch; ++j) {
    bool found = false;
    for (int k = 2; k <= m.Nlp(j) && !found; ++k) {
      if (m.Xl(j, k - 1) <= x && x <= m.Xl(j, k)) {
        c.Hline(j) = m.Xl(j, k) == m.Xl(j, k - 1) ? m.Yl(j, k) : Linint(m.Yl(j, k - 1), m.Yl(j, k), m.Xl(j, k - 1), m.Xl(j, k), x);
        found = true;
      }
    }
    if (!found) {
      settlement_failure(settlement_texts::line_short, settlement_texts::line_short);
      return;
    }
  }
  c.Hwat(e) = 0.0f;
  if (m.Opt(1) != 2) {
    bool found = false;
    for (int i = 2; i <= m.Ngw && !found; ++i) {
      if (m.Xgw(i - 1) <= x && x <= m.Xgw(i)) {
        c.Hwat(e) = m.Xgw(i) == m.Xgw(i - 1) ? m.Ygw(i) : Linint(m.Ygw(i - 1), m.Ygw(i), m.Xgw(i - 1), m.Xgw(i), x);
        found = true;
      }
    }
    if (!found) {
      settlement_failure(settlement_texts::groundwater_short, settlement_texts::groundwater_short);
      return;
    }
  }
  const float hw = c.Hwat(e);
  int n = 0;
  c.Zsub(0, e) = y;
  int L = 1;
  const auto add = [&](float z) {
    if (n == kuvikr_capacity::sublayer_points) {
      settlement_failure(settlement_texts::too_many_first, settlement_texts::too_many_last);
      return false;
    }
    ++n;
    c.Zsub(n, e) = z;
    c.Lsub(n, e) = L;
    return true;
  };
  // (A thickness of 0 or less never reaches the lowest line: the capacity
  // ends it.)
  const float dz = m.Bv3;
  for (;;) {
    y -= dz;
    while (L <= m.Nsch && c.Hline(L) > y) ++L;
    if (L > m.Nsch) break;
    if (y + dz > hw && hw > y && !add(hw)) return;
    if (!add(y)) return;
  }
  c.Nsub(e) = n;
}

// Boussinesq under the edge of a strip of width B loaded by q_v = V/B and
// q_h = H/B, at depth z with tan(alpha) = B/z:
//   sigma_z = q_v/pi (alpha + sin(alpha) cos(alpha))
//             +- q_h/pi sin²(alpha), sin²(alpha) = 1/(1 + (z/B)²),
// the horizontal part adding under the edge towards which H points (H
// positive towards the toe: edge 1). The whole base length B.
void Sd6400() {
  const Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  const float B = m.Xw0(m.Iwp10) - m.Xw0(m.Iwp20);
  const float H = m.Bgr(2), V = m.Bgr(3);
  const float qv = V / B, qh = H / B;
  for (int e = 1; e <= 2; ++e) {
    const float s = (e == 1) == (H >= 0.0f) ? 1.0f : -1.0f;
    for (int n = 1; n <= c.Nsub(e); ++n) {
      const float z = c.Zsub(0, e) - c.Zsub(n, e);
      const float alpha = std::atan(B / z);
      c.Sigz(n, e) = (alpha + std::sin(alpha) * std::cos(alpha)) * qv / c.Pi + s * qh / c.Pi / (1.0f + (z / B) * (z / B));
    }
  }
}

// The settlement of each edge, the stress at the lower end of each
// sublayer times its thickness over the stiffness of its layer; the record
// (S1, S2) in m. A layer the division reaches without a stiffness stops
// the step (no division by 0).
void Sd6600() {
  Kuvicm& m = kuvicm;
  const Kuvikr& c = kuvikr;
  float S[2] = {0.0f, 0.0f};
  for (int e = 1; e <= 2; ++e) {
    for (int n = 1; n <= c.Nsub(e); ++n) {
      const int L = c.Lsub(n, e);
      const float Es = m.Kennw(L, 7);
      if (Es <= 0.0f) {
        settlement_failure(settlement_texts::no_stiffness, settlement_texts::no_stiffness, static_cast<float>(L));
        return;
      }
      S[e - 1] += c.Sigz(n, e) * (c.Zsub(n - 1, e) - c.Zsub(n, e)) / Es;
    }
  }
  write_settlement(m.Unit3, S[0], S[1]);
}

}  // namespace wall
