// The bearing-capacity factors of the base checks by the three rules, the
// inclination factors, the bearing pressure with the failure load and the
// safety against bearing failure, the safety against sliding and the
// eccentricity class; the readers of the coefficient files of rules 1 and
// 3.
//
// Rule 2 is DIN 4017 (bearing capacity of shallow foundations, Parts 1
// and 2): for a strip foundation of effective width b'
//   sigma_f = b' gamma Nb kappa_b lambda_b xi_b + P0 Nd kappa_d lambda_d xi_d
//           + c Nc kappa_c lambda_c xi_c
// with Nd = tan²(45° + phi/2) e^(pi tan phi), Nb = (Nd - 1) tan phi,
// Nc = (Nd - 1) / tan phi (phi = 0: Nc = 5, Nd = 1, Nb = 0), shape
// factors 1, and the factors of load inclination kappa, ground
// inclination lambda and base inclination xi below.
//
// The coefficient files are data of the installation: they are read from
// the program directory, where a site that owns them puts them. A project
// directory never holds them, and nothing from the position names them.
#include <algorithm>
#include <cmath>
#include <string>

#include "framework/core/file_open.h"
#include "incl/kuvicm.h"
#include "incl/kuvikr.h"
#include "platform/records/records.h"
#include "wall/calc/base_checks.h"
#include "wall/plot/plot_windows.h"

namespace wall {

namespace t = base_texts;

namespace {

constexpr float pi = base_pi;
constexpr float degree = pi / 180.0f;
// The brackets of rule 1 go back to degrees with the pi of the listing.
constexpr float listing_degree = 3.1415925f / 180.0f;
// The repetitions of the factor iteration of rule 2 in one pass.
constexpr int factor_repetitions = 25;
// Rows of "oenorm.bwt" at most.
constexpr int rule_1_rows = 140;
// "trbwt.rnd": 12-byte records of three reals.
constexpr int rnd_record_length = 12;
// The base and ground inclinations of rule 3's blocks: 0 .. 35 degrees by 5.
constexpr int inclination_steps = 8;

bool frictionless(float phi) { return phi <= 1.0e-5f; }

int name_length(const char* name) { return static_cast<int>(std::char_traits<char>::length(name)); }

// Opens a coefficient file of the program directory on Unit4; false when
// it is missing.
bool open_coefficient_file(const char* name, int form, int access, int record_length) {
  int status = framework::caller_handles_missing;
  framework::Openan(kuvicm.Unit4, status, name_length(name), name, framework::open_old, form, access, record_length,
                    program_path_index);
  return status == 0;
}

void close_unit4() {
  int status = 0;
  framework::Closan(kuvicm.Unit4, status);
}

// A damaged coefficient file: its two texts with the record, the unit
// closed.
void damaged(int first, int last, int record) {
  close_unit4();
  base_failure_value(first, last, static_cast<float>(record));
}

// Rule 1: record 1 "(I5)" the number of rows (1 to 140), then per row
// "(5F7.1)" friction angle, load inclination (degrees), Nc, Nd, Nb. The
// angles in radians afterwards.
bool read_rule_1_table() {
  Kuvikr& c = kuvikr;
  if (!open_coefficient_file(rule_1_file, framework::form_formatted, framework::access_sequential, 0)) {
    base_failure(t::rule_1_missing, t::rule_1_missing);
    return false;
  }
  auto& rec = platform::records();
  const int unit = kuvicm.Unit4;
  std::int32_t n = 0;
  if (rec.read(unit, "(I5)", {n}) != platform::ios::ok || n <= 0 || n > rule_1_rows) {
    damaged(t::rule_1_damaged_first, t::rule_1_damaged_last, 1);
    return false;
  }
  for (int i = 1; i <= n; ++i) {
    Kuvikr::BearingRow& row = c.bearing_table(i);
    if (rec.read(unit, "(5F7.1)", {row.phi, row.delta, row.Nc, row.Nd, row.Nb}) != platform::ios::ok) {
      damaged(t::rule_1_damaged_first, t::rule_1_damaged_last, i + 1);
      return false;
    }
    row.phi *= degree;
    row.delta *= degree;
  }
  close_unit4();
  c.bearing_rows = n;
  return true;
}

// Rule 3, "trbwt.seq": 64 records "(I10)", record 8 (i_a - 1) + i_b the
// first record in "trbwt.rnd" of the block of base inclination
// 5 (i_a - 1) and ground inclination 5 (i_b - 1) degrees; each must lie in
// "trbwt.rnd", whose record count comes back in `records`.
bool read_rule_3_index(int& records) {
  Kuvikr& c = kuvikr;
  const platform::NameInquiry rnd = platform::records().inquire(
      framework::full_file_name(program_path_index, name_length(rule_3_table_file), rule_3_table_file));
  if (!rnd.exists || !open_coefficient_file(rule_3_index_file, framework::form_formatted,
                                            framework::access_sequential, 0)) {
    base_failure(t::rule_3_missing_first, t::rule_3_missing_last);
    return false;
  }
  records = static_cast<int>(rnd.size / rnd_record_length);
  for (int ia = 1; ia <= inclination_steps; ++ia)
    for (int ib = 1; ib <= inclination_steps; ++ib) {
      const int k = inclination_steps * (ia - 1) + ib;
      std::int32_t start = 0;
      if (platform::records().read(kuvicm.Unit4, "(I10)", {start}) != platform::ios::ok || start < 1 ||
          start > records) {
        damaged(t::seq_damaged_first, t::seq_damaged_last, k);
        return false;
      }
      c.block_start(ia, ib) = start;
    }
  close_unit4();
  return true;
}

// The block of the box's corner (s, t) walked row by row (friction angles
// from the ground inclination up to 40 degrees by 2.5, each row the load
// inclinations 0, 5, .. 40 degrees up to a record of three zeros); the
// records of the box's load inclinations and friction angles become its
// corner coefficients (Tnb half the first value, Tnd the second, Tnc the
// third). The whole block is walked, so that one running past the end of
// the file is found.
bool read_block(int s, int tb, int n_d, int records) {
  Kuvikr& c = kuvikr;
  const int ia = static_cast<int>(std::lround(c.Abr(s) / 5.0f)) + 1;
  const int ib = static_cast<int>(std::lround(c.Bbr(tb) / 5.0f)) + 1;
  if (ia < 1 || ia > inclination_steps || ib < 1 || ib > inclination_steps) {
    close_unit4();
    base_failure(t::block_missing_first, t::block_missing_last);
    return false;
  }
  const float beta = c.Bbr(tb);
  const int rows = static_cast<int>((40.5f - beta + 2.5f) / 2.5f);
  int record = c.block_start(ia, ib);
  for (int r = 0; r < rows; ++r) {
    const float phi = beta + 2.5f * static_cast<float>(r);
    for (int d = 0; d <= 8; ++d) {
      float v[3] = {0.0f, 0.0f, 0.0f};
      if (record > records ||
          platform::records().read_direct(kuvicm.Unit4, record, {v[0], v[1], v[2]}) != platform::ios::ok) {
        damaged(t::rnd_damaged_first, t::rnd_damaged_last, record);
        return false;
      }
      ++record;
      if (v[0] + v[1] + v[2] == 0.0f) break;
      for (int u = 1; u <= n_d; ++u)
        for (int w = 1; w <= 2; ++w)
          if (std::abs(5.0f * static_cast<float>(d) - c.Dbr(u)) < 1.0e-3f && std::abs(phi - c.Pbr(w)) < 0.1f)
            c.corners(s)(tb)(u)(w) = {v[0] / 2.0f, v[2], v[1]};
    }
  }
  return true;
}

// The three coefficients (b, c, d) of a corner, and arithmetic on them.
struct Triple {
  float b = 0.0f, c = 0.0f, d = 0.0f;
};
Triple of(const Kuvikr::Corners& k) { return {k.Tnb, k.Tnc, k.Tnd}; }
Triple linear(float x, float x1, float x2, const Triple& y1, const Triple& y2) {
  return {Fnr(x, x1, x2, y1.b, y2.b), Fnr(x, x1, x2, y1.c, y2.c), Fnr(x, x1, x2, y1.d, y2.d)};
}

void set_factors(const Triple& n) {
  Kuvikr& c = kuvikr;
  c.Nb = n.b;
  c.Nc = n.c;
  c.Nd = n.d;
}

// Rule 1: the table of friction angle and load inclination.
// 1. The table read.
// 2. An angle equal to a table angle is raised by 1e-6, so that its two
//    brackets differ.
// 3. The brackets (the nearest table angles below and above).
// 4. The four corner rows.
// 5. Bilinear interpolation; without the corner (friction below, load
//    inclination above) the plane through the other three; with another
//    corner missing the step ends.
void rule_1() {
  Kuvikr& c = kuvikr;
  if (!read_rule_1_table()) return;
  const int n = c.bearing_rows;
  for (int i = 1; i <= n; ++i) {
    if (c.bearing_table(i).phi == c.Phim) c.Phim += 1.0e-6f;
    if (c.bearing_table(i).delta == c.Delta) c.Delta += 1.0e-6f;
  }
  const float none_above = 100.0f * degree;
  float phi_lo = 0.0f, phi_hi = none_above, delta_lo = 0.0f, delta_hi = none_above;
  for (int i = 1; i <= n; ++i) {
    const Kuvikr::BearingRow& r = c.bearing_table(i);
    if (r.phi <= c.Phim) phi_lo = std::max(phi_lo, r.phi);
    if (r.phi >= c.Phim) phi_hi = std::min(phi_hi, r.phi);
    if (r.delta <= c.Delta) delta_lo = std::max(delta_lo, r.delta);
    if (r.delta >= c.Delta) delta_hi = std::min(delta_hi, r.delta);
  }
  c.Pbr(1) = phi_lo / listing_degree, c.Pbr(2) = phi_hi / listing_degree;
  c.Dbr(1) = delta_lo / listing_degree, c.Dbr(2) = delta_hi / listing_degree;
  c.Abr.fill(0.0f);
  c.Bbr.fill(0.0f);
  // Corner (u, v): u the load-inclination bracket, v the friction bracket.
  bool has[3][3] = {};
  Triple N[3][3];
  for (int i = 1; i <= n; ++i) {
    const Kuvikr::BearingRow& r = c.bearing_table(i);
    for (int u = 1; u <= 2; ++u)
      for (int v = 1; v <= 2; ++v)
        if (r.delta == (u == 1 ? delta_lo : delta_hi) && r.phi == (v == 1 ? phi_lo : phi_hi) && !has[u][v]) {
          has[u][v] = true;
          N[u][v] = {r.Nb, r.Nc, r.Nd};
          c.corners(1)(1)(u)(v) = {r.Nb, r.Nc, r.Nd};
        }
  }
  // N11 (phi_lo, delta_lo), N12 (phi_lo, delta_hi), N21 (phi_hi, delta_lo),
  // N22 (phi_hi, delta_hi).
  const bool h11 = has[1][1], h12 = has[2][1], h21 = has[1][2], h22 = has[2][2];
  const Triple &N11 = N[1][1], &N12 = N[2][1], &N21 = N[1][2], &N22 = N[2][2];
  if (!(h11 && h21 && h22)) {
    base_failure(t::corners_missing_first, t::corners_missing_last);
    if (!h11 && !h21 && !h22) Winerr(t::corners_outside, t::corners_outside);
    return;
  }
  if (!h12) {
    Triple z;
    Linebe(phi_lo, delta_lo, N11.b, phi_hi, delta_lo, N21.b, phi_hi, delta_hi, N22.b, c.Phim, c.Delta, z.b);
    Linebe(phi_lo, delta_lo, N11.c, phi_hi, delta_lo, N21.c, phi_hi, delta_hi, N22.c, c.Phim, c.Delta, z.c);
    Linebe(phi_lo, delta_lo, N11.d, phi_hi, delta_lo, N21.d, phi_hi, delta_hi, N22.d, c.Phim, c.Delta, z.d);
    set_factors(z);
  } else if (phi_hi == phi_lo) {
    set_factors(linear(c.Delta, delta_lo, delta_hi, N11, N12));
  } else if (delta_hi == delta_lo) {
    set_factors(linear(c.Phim, phi_lo, phi_hi, N11, N21));
  } else {
    const Triple at_lo = linear(c.Delta, delta_lo, delta_hi, N11, N12);
    const Triple at_hi = linear(c.Delta, delta_lo, delta_hi, N21, N22);
    set_factors(linear(c.Phim, phi_lo, phi_hi, at_lo, at_hi));
  }
}

// Rule 2: the closed forms of DIN 4017.
void rule_2() {
  Kuvikr& c = kuvikr;
  if (c.Phim > 1.0e-5f) {
    const float tp = std::tan(c.Phim);
    const float k = std::tan(c.Phim / 2.0f + pi / 4.0f);
    c.Nd = k * k * std::exp(pi * tp);
    c.Nb = tp * (c.Nd - 1.0f);
    c.Nc = (c.Nd - 1.0f) / tp;
  } else {
    c.Nc = 5.0f;
    c.Nd = 1.0f;
    c.Nb = 0.0f;
  }
  c.corners(1)(1)(1)(1) = {c.Nb, c.Nc, c.Nd};
}

// Rule 3: the tables of base, ground and load inclination and friction
// angle, linear in each (beyond a bracket extrapolated).
void rule_3() {
  Kuvikr& c = kuvikr;
  const float alpha = c.Alfa / degree, beta = c.Beta / degree, delta = c.Delta / degree, phi = c.Phim / degree;
  const auto within = [](float x, const Kuvikr::Array<float, 1, 2>& br) {
    return br(1) - 1.0e-5f <= x && x <= br(2) + 1.0e-5f;
  };
  const bool reuse = c.box_alpha > 0 && within(alpha, c.Abr) && (beta > 30.0f || within(beta, c.Bbr)) &&
                     within(delta, c.Dbr) && within(phi, c.Pbr) && !(c.Pbr(1) == 0.0f && c.Pbr(2) == 0.0f);
  int n_a = c.box_alpha, n_b = c.box_beta, n_d = c.box_delta;
  if (!reuse && !Sb5700(n_a, n_b, n_d)) return;
  Triple v[3][3];
  for (int s = 1; s <= n_a; ++s)
    for (int tb = 1; tb <= n_b; ++tb) {
      const auto C = [&](int u, int w) { return of(c.corners(s)(tb)(u)(w)); };
      const Kuvikr::Corners& k21 = c.corners(s)(tb)(2)(1);
      if (n_d == 2 && k21.Tnb == 0.0f && k21.Tnc == 0.0f && k21.Tnd == 0.0f) {
        v[s][tb] = linear(phi, c.Pbr(1), c.Pbr(2), C(1, 1), C(2, 2));
      } else {
        const Triple d1 = linear(phi, c.Pbr(1), c.Pbr(2), C(1, 1), C(1, 2));
        v[s][tb] = d1;
        if (n_d == 2) v[s][tb] = linear(delta, c.Dbr(1), c.Dbr(2), d1, linear(phi, c.Pbr(1), c.Pbr(2), C(2, 1), C(2, 2)));
      }
    }
  if (alpha == 0.0f && beta == 0.0f) {
    set_factors(v[1][1]);
  } else if (beta == 0.0f) {
    set_factors(linear(alpha, c.Abr(1), c.Abr(2), v[1][1], v[2][1]));
  } else {
    const Triple w1 = linear(beta, c.Bbr(1), c.Bbr(2), v[1][1], v[1][2]);
    if (alpha != 0.0f) {
      const Triple w2 = linear(beta, c.Bbr(1), c.Bbr(2), v[2][1], v[2][2]);
      set_factors(linear(alpha, c.Abr(1), c.Abr(2), w1, w2));
    } else {
      set_factors(w1);
    }
  }
}

// The lower bracket of an inclination on a 5-degree table up to `top`
// degrees: the table's last step for a value at its top.
float lower_bracket(float x, float top) {
  const float x0 = 5.0f * static_cast<float>(static_cast<int>(x) / 5);
  return x0 >= top ? top - 5.0f : x0;
}

}  // namespace

float Fnr(float x, float x1, float x2, float y1, float y2) { return y1 + (y2 - y1) / (x2 - x1) * (x - x1); }

void Linebe(float x1, float y1, float z1, float x2, float y2, float z2, float x3, float y3, float z3, float x,
            float y, float& z) {
  const float E = ((z3 - z1) * (y2 - y1) - (y3 - y1) * (z2 - z1)) * (x - x1);
  const float F = ((z2 - z1) * (x3 - x1) - (z3 - z1) * (x2 - x1)) * (y - y1);
  const float G = (y3 - y1) * (x2 - x1) - (x3 - x1) * (y2 - y1);
  z = z1 - (F + E) / G;
}

void Sb4100() {
  Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  switch (m.Opt(6)) {
    case 1: rule_1(); break;
    case 3: rule_3(); break;
    default: rule_2(); break;
  }
  if (m.Ifehl == 1) return;
  c.Nud = c.Nuc = c.Nub = 1.0f;
}

// 1. The brackets of base, ground and load inclination (5-degree steps; a
//    ground inclination between 30 and 35 degrees from 25 and 30; a value
//    at the top of its table from the last step below it) and of the
//    friction angle (2.5-degree steps).
// 2. The index file read; the table file opened.
// 3. The corner coefficients of every block the box uses.
// 4. The table file closed.
bool Sb5700(int& n_a, int& n_b, int& n_d) {
  Kuvikr& c = kuvikr;
  const float alpha = c.Alfa / degree, beta = c.Beta / degree, delta = c.Delta / degree, phi = c.Phim / degree;
  c.box_alpha = c.box_beta = c.box_delta = 0;
  n_a = alpha == 0.0f ? 1 : 2;
  c.Abr(1) = alpha == 0.0f ? 0.0f : lower_bracket(alpha, 35.0f);
  c.Abr(2) = alpha == 0.0f ? 0.0f : c.Abr(1) + 5.0f;
  n_b = beta == 0.0f ? 1 : 2;
  c.Bbr(1) = beta == 0.0f ? 0.0f : lower_bracket(beta, 35.0f);
  c.Bbr(2) = beta == 0.0f ? 0.0f : c.Bbr(1) + 5.0f;
  if (c.Bbr(2) == 35.0f) c.Bbr(1) = 25.0f, c.Bbr(2) = 30.0f;
  n_d = delta == 0.0f ? 1 : 2;
  c.Dbr(1) = delta == 0.0f ? 0.0f : lower_bracket(delta, 40.0f);
  c.Dbr(2) = delta == 0.0f ? 0.0f : c.Dbr(1) + 5.0f;
  const float f0 = 2.5f * static_cast<float>(static_cast<int>(phi / 2.5f));
  c.Pbr(1) = f0 >= 40.0f ? 37.5f : f0;
  c.Pbr(2) = c.Pbr(1) + 2.5f;
  for (int s = 1; s <= 2; ++s)
    for (int tb = 1; tb <= 2; ++tb)
      for (int u = 1; u <= 2; ++u)
        for (int w = 1; w <= 2; ++w) c.corners(s)(tb)(u)(w) = {};

  int records = 0;
  if (!read_rule_3_index(records)) return false;
  if (!open_coefficient_file(rule_3_table_file, framework::form_unformatted, framework::access_direct,
                             rnd_record_length)) {
    base_failure(t::rule_3_missing_first, t::rule_3_missing_last);
    return false;
  }
  for (int s = 1; s <= n_a; ++s)
    for (int tb = 1; tb <= n_b; ++tb)
      if (!read_block(s, tb, n_d, records)) return false;
  close_unit4();
  c.box_alpha = n_a, c.box_beta = n_b, c.box_delta = n_d;
  return true;
}

// Rule 1: the ground-inclination factors lambda_d = (1 - tan beta)² and
// lambda_c = lambda_d - (1 - lambda_d) / (tan phi Nc).
void Sb6600() {
  Kuvikr& c = kuvikr;
  const float tb = std::tan(c.Beta);
  c.Lmd = (1.0f - tb) * (1.0f - tb);
  if (c.Lmd == 1.0f) {
    c.Lmc = 1.0f;
    return;
  }
  const float divisor = std::tan(c.Phim) * c.Nc;
  if (!(divisor > 0.0f)) {
    base_failure(t::rule_1_frictionless, t::rule_1_frictionless);
    return;
  }
  c.Lmc = c.Lmd - (1.0f - c.Lmd) / divisor;
}

// Rule 2, the inclination factors of DIN 4017.
// 1. The load inclination to the base normal for the factors,
//    atan(T / (b' c / tan phi + N)) - alpha (0 for a purely cohesive soil).
// 2. Load inclination: kappa_d = (1 - 0.7 tan delta)³,
//    kappa_b = (1 - tan delta)³, kappa_c = (Nd kappa_d - 1) / (Nd - 1).
// 3. phi = 0 with cohesion: kappa_c = 0.5 + 0.5 sqrt(1 - T / (b' c)) (the
//    load beyond the cohesion: texts 239), kappa_b = kappa_d = 1.
// 4. phi = 0 without cohesion: no bearing capacity (texts 237, 238).
// 5. Ground inclination beta: lambda_b = (1 - 0.5 tan beta)^6,
//    lambda_d = (1 - tan beta)^1.9,
//    lambda_c = (Nd e^(-0.0349 beta tan phi) - 1) / (Nd - 1), beta in
//    degrees; phi = 0: lambda_b = lambda_d = 1, lambda_c = 1 - 0.4 tan beta.
// 6. Base inclination alpha (DIN 4017, the factors of the inclined base;
//    the clause is to be checked against the printed standard):
//    xi_b = xi_d = e^(-0.045 alpha tan phi), xi_c = (xi_d Nd - 1) / (Nd - 1),
//    alpha in degrees; phi = 0: xi_b = xi_d = 1, xi_c = 1 - 0.0068 alpha
//    (the limit 1 - 2 alpha / (pi + 2) of the cohesive solution). The d
//    and c terms are reduced as the b term: an inclined base carries less
//    on all three.
void Sb6500() {
  Kuvikr& c = kuvikr;
  const bool cohesive = frictionless(c.Phim);
  c.Deltak = cohesive ? 0.0f : std::atan(c.Tw / (c.Bw2 * c.Cm / std::tan(c.Phim) + c.Nv)) - c.Alfa;
  if (!cohesive) {
    const float td = std::tan(c.Deltak);
    c.Kad = std::pow(1.0f - 0.7f * td, 3.0f);
    c.Kab = std::pow(1.0f - td, 3.0f);
    c.Kac = (c.Nd * c.Kad - 1.0f) / (c.Nd - 1.0f);
  } else if (c.Cm != 0.0f) {
    const float r = c.Tw / c.Bw2 / c.Cm;
    if (r > 1.0f) {
      base_failure(t::cohesion_exceeded, t::cohesion_exceeded);
      return;
    }
    c.Kac = 0.5f + 0.5f * std::sqrt(1.0f - r);
    c.Kab = c.Kad = 1.0f;
  } else {
    base_failure(t::no_cohesion_first, t::no_cohesion_last);
    return;
  }
  if (c.Beta > 0.0f) {
    const float tb = std::tan(c.Beta);
    if (!cohesive) {
      c.Lmb = std::pow(1.0f - 0.5f * tb, 6.0f);
      c.Lmd = std::pow(1.0f - tb, 1.9f);
      c.Lmc = (c.Nd * std::exp(-0.0349f * (c.Beta / degree) * std::tan(c.Phim)) - 1.0f) / (c.Nd - 1.0f);
    } else if (c.Cm > 0.0f) {
      c.Lmb = c.Lmd = 1.0f;
      c.Lmc = 1.0f - 0.4f * tb;
    }
  }
  if (c.Alfa > 0.0f) {
    const float alpha = c.Alfa / degree;
    if (!cohesive) {
      c.Xib = std::exp(-0.045f * alpha * std::tan(c.Phim));
      c.Xid = c.Xib;
      c.Xic = (c.Xid * c.Nd - 1.0f) / (c.Nd - 1.0f);
    } else {
      c.Xib = c.Xid = 1.0f;
      c.Xic = 1.0f - 0.0068f * alpha;
    }
  }
}

// 1. Bearing capacity (Opt(11) = 1): the factors, the bearing pressure
//    sigma_f, the failure load Vb = b' sigma_f and the safety
//    eta = Vb / N (N the resultant's component normal to the base). Rule 2
//    repeats with the failure load's inclination at the limit angle
//    delta_s (T = tan(delta_s) Vb, N = Vb) while sigma_f changes by more
//    than 0.1 %, at most 25 times in the pass; not for a purely cohesive
//    soil, whose kappa_c takes the actual horizontal load.
// 2. Sliding (Opt(12) = 1): eta_g = tan(phi_s) / tan(delta), phi_s the
//    smaller of the base friction angle and the friction angle of the
//    layer under the back base edge; 100 for a vertical resultant.
// 3. The eccentricity class of the resultant: 1 within b/6 of the base's
//    middle, 2 within b/3, else 3.
void Sb4700() {
  Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  const float H = m.Bgr(2), V = m.Bgr(3);
  if (m.Opt(11) == 1) {
    const bool cohesive_inclined = frictionless(c.Phim) && c.Cm > 0.0f;
    c.factor_repetitions = 0;
    for (;;) {
      if (m.Opt(6) == 2) Sb6500();
      if (m.Opt(6) == 1) Sb6600();
      if (m.Ifehl == 1) return;
      const float previous = c.Sigf;
      if (m.Opt(6) == 2) {
        c.Sigf = c.Lmb * c.Bw * c.Gamm * c.Nub * c.Nb * c.Kab * c.Xib + c.Nd * c.Kad * c.Xid * c.Lmd * c.P0 * c.Nud +
                 c.Kac * c.Nc * c.Lmc * c.Nuc * c.Cm * c.Xic;
      } else {
        c.Sigf = c.Lmb * c.Bw * c.Gamm * c.Nub * c.Nb + c.Nc * c.Lmc * c.Nuc * c.Cm + c.Nd * c.Lmd * c.P0 * c.Nud;
      }
      const float change = c.Sigf != 0.0f ? std::abs(previous - c.Sigf) / c.Sigf : 0.0f;
      c.Vb = c.Bw2 * c.Sigf;
      if (!cohesive_inclined) {
        c.Tw = std::tan(c.Deltas) * c.Vb;
        c.Nv = c.Vb;
      }
      const float R = std::sqrt(H * H + V * V);
      c.Tr = std::sin(c.Deltas) * R;
      c.Nr = std::cos(c.Deltas) * R;
      c.Eta = c.Vb / (std::cos(c.Deltas) * R);
      if (!(m.Opt(6) == 2 && c.Delta > 0.0f && change > 0.001f && c.factor_repetitions < factor_repetitions &&
            !cohesive_inclined))
        break;
      ++c.factor_repetitions;
    }
  }
  if (m.Opt(12) == 1) {
    if (c.Delta == 0.0f) {
      c.Etag = 100.0f;
    } else {
      float phi_s = 0.0f;
      bool found = false;
      for (int j = 1; j <= m.Nsch && !found; ++j) {
        float h = 0.0f;
        bool segment = false;
        for (int k = 2; k <= m.Nlp(j) && !segment; ++k)
          if (m.Xl(j, k - 1) <= c.Xb1 && c.Xb1 <= m.Xl(j, k)) {
            h = m.Xl(j, k - 1) == m.Xl(j, k)
                    ? m.Yl(j, k)
                    : m.Yl(j, k - 1) + (m.Yl(j, k) - m.Yl(j, k - 1)) / (m.Xl(j, k) - m.Xl(j, k - 1)) *
                                           (c.Xb1 - m.Xl(j, k - 1));
            segment = true;
          }
        if (!segment) {
          base_failure(t::sliding_segment, t::sliding_segment);
          return;
        }
        if (!(h > c.Yb1)) {
          phi_s = m.Kennw(j, 4);
          found = true;
        }
      }
      if (!found) {
        base_failure(t::sliding_layer, t::sliding_layer);
        return;
      }
      const float base_friction = std::min(m.Wandw2 * degree, phi_s);
      c.Etag = std::tan(base_friction) / std::tan(c.Delta);
    }
  }
  const float b = m.Xw0(m.Iwp10) - m.Xw0(m.Iwp20);
  const float e = std::abs(b / 2.0f - (c.Xb1 - c.Xb2) / 2.0f);
  m.Iexz = e <= b / 6.0f ? 1 : e <= b / 3.0f ? 2 : 3;
}

}  // namespace wall
